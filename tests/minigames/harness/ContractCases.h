// The contract every registered game type must keep, as ten cases over the harness. A case
// answers what broke in words (an empty list: it held); the suite reports it by type and class,
// and the suite's own test shows that each case catches the fault it is there for.
#pragma once
#include <string>
#include <vector>

#include "tests/minigames/harness/MiniGameFixture.h"

class MiniGameHarness;

enum class ContractCase {
    // The factory makes the registered class for the number; a number outside the table, none.
    Factory = 1,
    // The fixture sets up and ten frames run; without sprites the set-up succeeds or fails cleanly
    // (a log line), and the released location leaves no registration of the game behind.
    SetUp,
    // Neither complete nor finished after the set-up and after ten frames without input.
    NotCompleteAtStart,
    // Once the input gate is open the fixture's script changes the saved texts; restored from them
    // and after a frame the game saves them again (or what the played game saves a frame later);
    // restored to the start, the script changes each text it changed from a fresh start.
    SaveRestoreSave,
    // Garbage in each saved text: the set-up fails cleanly or the game plays on, not complete, and
    // its next save parses.
    GarbageTexts,
    // Under the modal dialog clicks and drags change nothing; after its close the fixture's clicks do.
    ModalDialog,
    // The skip ends within the frame cap, once: "finish_mini" once and no game event 18 for the
    // first family, finished for the second; then the flow closes the window (mini-window games only).
    Skip,
    // After the script changed it, the mini window's reset brings the saved texts back to the start's
    // (mini-window games whose reset is to their start: not the field games, which deal anew).
    Reset,
    // The game draws inside its field on the recording device after the set-up and after a restore.
    Drawing,
    // The fixture's solving script ends the game and the flow closes the window (fixtures that
    // have one).
    Solved,
};

inline constexpr ContractCase kContractCases[] = {
    ContractCase::Factory,         ContractCase::SetUp,        ContractCase::NotCompleteAtStart,
    ContractCase::SaveRestoreSave, ContractCase::GarbageTexts, ContractCase::ModalDialog,
    ContractCase::Skip,            ContractCase::Reset,        ContractCase::Drawing,
    ContractCase::Solved};

// "Case4_SaveRestoreSave" and the like.
std::string ContractCaseName(ContractCase which);
// Whether the case concerns a game played so (the skip is the mini window's).
bool ContractCaseApplies(ContractCase which, const MiniGameFixture& fixture);
// Runs the case; what broke, one line each (empty when the case held). The cases of one type may
// share a harness (each starts its game afresh); without one the case makes its own.
std::vector<std::string> RunContractCase(ContractCase which, int type, const MiniGameFixture& fixture);
std::vector<std::string> RunContractCase(ContractCase which, int type, const MiniGameFixture& fixture,
                                         MiniGameHarness& harness);
// Every case that applies to the type, on one harness in a process of its own: what broke, each
// line led by its case's name. A case that crashes or hangs ends the process; its line names the
// case and how the process ended, and the caller goes on.
std::vector<std::string> RunContractCasesApart(int type, const MiniGameFixture& fixture);
