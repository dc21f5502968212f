// The contract every registered game type must keep, as ten cases over the harness. A case
// answers what broke in words (an empty list: it held); the suite reports it by type and class,
// and the suite's own test shows that each case catches the fault it is there for.
#pragma once
#include <functional>
#include <map>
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
    // restored to the start, the script changes each text it changed from a fresh start. A game
    // whose rules keep nothing saves their empty form, is left in play by the script and, restored
    // from the played texts, saves the start's texts as many frames on.
    SaveRestoreSave,
    // Garbage in each saved text: the set-up fails cleanly or the game plays on, not complete, and
    // its next save parses. With nothing saved (every text empty, as when a location's game opens
    // for the first time) the game opens and logs no XML error: an empty text is not read.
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
// share a harness (each starts its game afresh); without one the case makes its own. A case that
// shares its start with others (see RunContractCases) plays that whole start and answers its part.
std::vector<std::string> RunContractCase(ContractCase which, int type, const MiniGameFixture& fixture);
std::vector<std::string> RunContractCase(ContractCase which, int type, const MiniGameFixture& fixture,
                                         MiniGameHarness& harness);

// A line of what broke, with the case it belongs to.
struct ContractFailure {
    ContractCase which;
    std::string line;
};
// Every case that applies to the type, on one harness: what broke, by case. The set-up, start,
// save, reset and drawing cases share one start of the game and its script (each checks what it
// would check on a start of its own); the garbage texts reopen the game in one location; the modal,
// skip and solving cases start it afresh each, and the set-up without sprites comes last. `begins`
// hears each case, or a shared start's step, as it begins (a crash is put on the case last heard).
std::vector<ContractFailure> RunContractCases(int type, const MiniGameFixture& fixture, MiniGameHarness& harness,
                                              const std::function<void(ContractCase)>& begins = nullptr);

// A type and the fixture it is played with.
struct ContractType {
    int type = 0;
    const MiniGameFixture* fixture = nullptr;
};
// The types' cases one type after the other, each type on a harness of its own, in one process of
// their own (the process and its leak check serve them all): what broke, by type, each line led by
// its case's name. A case that crashes or hangs ends the process; its type's line names the case
// and how the process ended, and the other types go on in a new process. When the leak check finds
// a leak, each type is played again in a process of its own, so that the leak is put on the types
// that leak alone (on the first type, naming the others, when none does).
std::map<int, std::vector<std::string>> RunContractTypesApart(const std::vector<ContractType>& types);
// The same for one type.
std::vector<std::string> RunContractCasesApart(int type, const MiniGameFixture& fixture);
