// The contract every registered game type must keep, as seven cases over the harness. A case
// answers what broke in words (an empty list: it held); the suite reports it by type and class,
// and the suite's own test shows that each case catches the fault it is there for.
#pragma once
#include <string>
#include <vector>

#include "tests/minigames/harness/MiniGameFixture.h"

enum class ContractCase {
    // The factory makes the registered class for the number; a number outside the table, none.
    Factory = 1,
    // The fixture sets up and ten frames run; without sprites the set-up succeeds or fails cleanly
    // (a log line), and the released location leaves no registration of the game behind.
    SetUp,
    // Neither complete nor finished after the set-up and after ten frames without input.
    NotCompleteAtStart,
    // save, restore, save gives the same texts (after ten frames of the fixture's clicks).
    SaveRestoreSave,
    // Garbage in each saved text: the set-up fails cleanly or the game plays on, not complete, and
    // its next save parses.
    GarbageTexts,
    // Under the modal dialog clicks and drags change nothing; after its close the fixture's clicks do.
    ModalDialog,
    // The skip ends within the frame cap, once: "finish_mini" once and no game event 18 for the
    // first family, finished for the second (mini-window games only).
    Skip,
};

inline constexpr ContractCase kContractCases[] = {
    ContractCase::Factory,         ContractCase::SetUp,        ContractCase::NotCompleteAtStart,
    ContractCase::SaveRestoreSave, ContractCase::GarbageTexts, ContractCase::ModalDialog,
    ContractCase::Skip};

// "Case4_SaveRestoreSave" and the like.
std::string ContractCaseName(ContractCase which);
// Whether the case concerns a game played so (the skip is the mini window's).
bool ContractCaseApplies(ContractCase which, const MiniGameFixture& fixture);
// Runs the case; what broke, one line each (empty when the case held).
std::vector<std::string> RunContractCase(ContractCase which, int type, const MiniGameFixture& fixture);
