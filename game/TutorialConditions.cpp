// The tutorial's condition tests: the gates every condition passes, the 45 kinds read from the
// event board, the timed test and the object tests.
#include <cstdlib>

#include "core/TutorialEvents.h"
#include "data/LocationRecords.h"
#include "flow/PlayHost.h"
#include "flow/TutorialSplash.h"
#include "game/TutorialHost.h"
#include "game/TutorialManager.h"

namespace {
// Text that does not begin with a number gives 0, so an empty parameter compares equal to game or
// state 0.
int TutorialNumber(const std::string& text) { return std::atoi(text.c_str()); }
}  // namespace

// Serves both ends of a step: an inactive step is tested for activation with param1, param3 and
// param6, an active one for closing with param2, param4 and param7. The gates come first, and
// while one of the early ones fails the step's timers stand still.
bool CTutorialManager::TestCondition(TStepHint& step) {
    ITutorialHost& host = GetTutorialHost();
    const int kind = step.active ? step.closeKind : step.activateKind;
    if (host.DialogEnabled("exit_splash") && kind != kTutorialAcceptLevel) return false;
    if (host.DialogEnabled("laboratory_dialog") && !step.hint_desc.upper_gui) return false;
    if (step.activate_check_dialogs && host.ModalDialogOpen()) return false;
    if (!step.active && step.upper_game_equal != -1 && host.UpperGameNumber() != step.upper_game_equal) return false;
    if (step.active && step.hint_desc.time_close > 0.0f) {
        // Comes before the need_gui gate, so a step whose time is up closes even if its control is
        // not usable. The comparison is strict: with time_close 2 and frames of 0.5, the fourth
        // call reaches 2.0 and the fifth closes.
        step.hint_desc.closeTimer += host.FrameDelta();
        if (step.hint_desc.closeTimer > step.hint_desc.time_close) return true;
    }
    if (!step.need_gui.empty() && host.ControlUsable(step.need_gui) == 0) return false;
    if (step.active) return TestKind(step, kind, step.param2, step.param4, step.param7);
    return TestKind(step, kind, step.param1, step.param3, step.param6);
}

// Compares before it adds. With "1" and frames of 0.25, four calls return false while the timer
// climbs to 1.0, and the fifth returns true and resets it for the next use. An empty or zero text
// holds on the first call. The timer belongs to the step, so the kinds that use it share it.
bool CTutorialManager::TimedTest(TStepHint& step, const std::string& a) {
    float& timer = step.hint_desc.conditionTimer;
    if (static_cast<float>(std::atof(a.c_str())) <= timer) {
        timer = 0.0f;
        return true;
    }
    timer += GetTutorialHost().FrameDelta();
    return false;
}

// Not a pure test: some kinds consume a board flag, clear a name, run the step's timer or enable a
// control. A second call in the same frame can therefore give another answer.
bool CTutorialManager::TestKind(TStepHint& step, int kind, const std::string& a, const std::string& b,
                                const std::string& c) {
    ITutorialHost& host = GetTutorialHost();
    TutorialEvents& board = GetTutorialEvents();
    switch (kind) {
    case 0: return board.shownDialogs.count(a) != 0;
    case 1: return board.closedDialogs.count(a) != 0 && (b.empty() || board.completedTasks.count(b) != 0);
    case 2: return TimedTest(step, a);
    case 6: return board.clickedControls.count(a) != 0 || board.pressedButtons.count(a) != 0;
    case 7: return board.acceptLevel;
    // Needs an active step, so this kind can close a step but cannot activate one.
    case 9: return step.active && IsObjectGone(step.param13);
    case 10: return true;
    case 11:
        if (!(step.active && IsObjectGone(step.param13))) return false;
        // The difference from kind 9: the same test also sets m_advance.
        m_advance = true;
        return true;
    case 12: return board.foundObject == a || (step.active && IsObjectGone(step.param13));
    case 13:
    case 14: {
        bool& flag = kind == 13 ? board.firstPairGame : board.firstFallenGame;
        // The timer starts only once the flag is up, and the flag is lowered only when the time
        // has passed, so the event is kept during the wait.
        if (!flag || !TimedTest(step, a)) return false;
        flag = false;
        return true;
    }
    case 15: return board.combinedItem == a;
    case 16: return host.IsInInventory(a);
    case 17:
        if (!board.notebookFirstWrite || !TimedTest(step, a)) return false;
        board.notebookFirstWrite = false;
        return true;
    case 18: return board.firstHiddenAccept;
    case 19:
        if (board.givenInventoryItem != a) return false;
        host.EnableControl("SearchListBtn", "");
        return true;
    // The parameter is a switch here: empty asks for the button up, any text for the button down.
    case 20: return a.empty() ? host.LeftButtonUp() : host.LeftButtonDown();
    case 21: return board.inventoryOpen;
    case 22: return board.clickedActiveObject == a;
    case 23:
        if (IsGameObjectPastState(a, b)) return true;
        return board.startedGame != -1 &&
               (board.startedGame == TutorialNumber(a) || board.startedGame == TutorialNumber(step.param13));
    // An object that does not exist counts as past its state, so this holds for a missing name
    // too.
    case 24: return IsObjectPastState(a, b) || board.iteratedObjectType == a;
    case 25: return board.combinedDragObject == a;
    case 26: return IsObjectStateChange(a, b, c);
    case 27: return IsObjectInState(a, b);
    case 28:
        // Both items must have left the find list and be in the inventory; an empty b drops the
        // second item from both tests.
        if (host.IsOnFindList(a) || (!b.empty() && host.IsOnFindList(b))) return false;
        return host.IsInInventory(a) && (b.empty() || host.IsInInventory(b));
    case 29: return board.closedMiniGame == TutorialNumber(a);
    case 30: return board.notebookClosed;
    case 31: return board.pressedDragObject == a || board.playedGame == TutorialNumber(a);
    case 32: return board.playedGame == TutorialNumber(a);
    case 33: return IsGameInState(a, b);
    case 37:
        if (board.clickedObject == a) return true;
        // A name that does not match is cleared, so that click is not kept for a later test. Kinds
        // 43 and 44 do the same with their events.
        board.clickedObject.clear();
        return false;
    case 38: return host.CrucibleCreated();
    case 39: return host.CrucibleDragging();
    case 40:
        if (!host.HasSavedGameState(TutorialNumber(b)))
            return host.IsInInventory(a) && host.AdditionalGameNumber() == -1;
        if (!m_first.data.Blocks.empty()) ++m_first.data.Blocks[0].position;
        return false;
    case 41: return host.AdditionalGameNumber() == -1 && host.MorphCast(a);
    case 42: {
        if (host.ModalDialogOpen() || host.MiniWindowBusy()) return false;
        // A negative count fails the test. With 3 required, 2 in the inventory is too few and 3 is
        // enough.
        const int required = host.GlobalObjectRequiredCount(a);
        return required >= 0 && host.IsInInventory(a) && host.InventoryCount(a) >= required;
    }
    case 43:
        if (board.flightEnd == a) return true;
        board.flightEnd.clear();
        return false;
    case 44:
        if (board.movieEnd == a) return true;
        board.movieEnd.clear();
        return false;
    default: return false;  // 3, 4, 5, 8, 34, 35, 36 and unknown kinds never hold
    }
}

// Holds when each object of the type has a nonzero effectMode, and so also when there are none
// left. An empty type is never gone.
bool CTutorialManager::IsObjectGone(const std::string& type) {
    if (type.empty()) return false;
    for (const ITutorialHost::ObjectState& object : GetTutorialHost().ObjectsByType(type)) {
        if (object.effectMode == 0) return false;
    }
    return true;
}

// Reads the first object of that name only. The state must be beyond n: state 3 is past "2" but
// not past "3".
bool CTutorialManager::IsObjectPastState(const std::string& key, const std::string& n) {
    const auto objects = GetTutorialHost().ObjectsByName(key);
    return objects.empty() || objects.front().state > TutorialNumber(n);
}

// Here a missing object fails, unlike in IsObjectPastState. Both the previous and the present
// state must match.
bool CTutorialManager::IsObjectStateChange(const std::string& key, const std::string& p, const std::string& s) {
    const auto objects = GetTutorialHost().ObjectsByName(key);
    if (objects.empty()) return false;
    return objects.front().previous == TutorialNumber(p) && objects.front().state == TutorialNumber(s);
}

bool CTutorialManager::IsObjectInState(const std::string& key, const std::string& s) {
    for (const ITutorialHost::ObjectState& object : GetTutorialHost().ObjectsByName(key)) {
        if (object.state == TutorialNumber(s)) return true;
    }
    return false;
}

bool CTutorialManager::IsGameObjectPastState(const std::string& g, const std::string& s) {
    if (!m_game) return false;
    const int game = TutorialNumber(g);
    const int state = TutorialNumber(s);
    for (const TSubGameDesc& record : m_game->subgames) {
        bool takesPart = false;
        if (!record.states.empty()) {
            bool listed = false, reached = false;
            for (int number : record.states) {
                listed = listed || number == game;
                reached = reached || number <= state;
            }
            takesPart = listed && reached;
        } else {
            takesPart = record.state == game && state >= record.state;
        }
        if (!takesPart) continue;
        const auto objects = GetTutorialHost().ObjectsByName(record.clk_object);
        // Only the first object of that name is read; if it is not past the state, the later
        // records still get their turn.
        if (!objects.empty() && objects.front().state > state) return true;
    }
    return false;
}

bool CTutorialManager::IsGameInState(const std::string& g, const std::string& s) {
    ITutorialHost& host = GetTutorialHost();
    if (!host.HasMainGame()) return false;
    const int game = TutorialNumber(g);
    return host.MainGameNumber() == game && host.GameState(game) == TutorialNumber(s);
}

// Reads the board without changing it, so no event is used up and no timer runs. Close kinds
// without a case here count as not met.
bool CTutorialManager::IsCloseAlreadyMet(const TStepHint& step) {
    ITutorialHost& host = GetTutorialHost();
    const TutorialEvents& board = GetTutorialEvents();
    const std::string& x = step.param2;
    switch (step.closeKind) {
    case 12: return board.foundObject == x || host.IsNameDone(x);
    case 19: return board.givenInventoryItem == x;
    case 23: {
        const int game = TutorialNumber(x);
        return game == host.MainGameNumber() || game == host.AdditionalGameNumber();
    }
    case 28: return !host.IsOnFindList(x) && host.IsInInventory(x);
    default: return false;
    }
}

// Also acts: for a hidden match-3 it switches the splash off and hides it. Without a splash it
// falls through to the movie test.
bool CTutorialManager::IsStepSuspended(const TStepHint& step) {
    ITutorialHost& host = GetTutorialHost();
    if (step.hide_is_match3_play && host.AdditionalGameIsHiddenMatch3()) {
        if (ITutorialSplash* splash = GetPlayHost().TutorialSplash()) {
            splash->SetEnabled(false);
            splash->SetVisible(false);
            return true;
        }
    }
    if (!step.wait_for_movie_end.empty()) return host.MoviePlaying(step.wait_for_movie_end);
    return false;
}
