// The tutorial's conditions: every kind with its board record set and unset, the gates, the timed
// test and the records a failed test clears.
#include "tests/game/TutorialFixture.h"

#include "data/Vocabulary.h"

namespace {

// Pairs a condition's number with the change that makes it hold. The change gets both the host and
// the event board, because some conditions read the state of the run, such as the inventory or an
// object's state, and others read a recorded event. A null change marks a condition that holds
// with nothing recorded. A number without an entry is expected not to hold in the test that walks
// the table.
struct KindCase {
    int kind;
    std::function<void(FakeTutorialHost&, TutorialEvents&)> set;  // makes the condition hold
};

// Activation parameters: A "x", B "" (or "2" where a number is needed), C "", param13 "obj".
const std::vector<KindCase>& KindCases() {
    // Built once and kept for the whole run, so the reference returned here and pointers to its
    // entries stay valid.
    static const std::vector<KindCase> cases = {
        {0, [](FakeTutorialHost&, TutorialEvents& b) { b.shownDialogs.insert("x"); }},
        {1, [](FakeTutorialHost&, TutorialEvents& b) { b.closedDialogs.insert("x"); }},
        {2, nullptr},  // A "0": zero seconds, fires at once
        {6, [](FakeTutorialHost&, TutorialEvents& b) { b.clickedControls.insert("x"); }},
        {7, [](FakeTutorialHost&, TutorialEvents& b) { b.acceptLevel = true; }},
        {10, nullptr},
        {12, [](FakeTutorialHost&, TutorialEvents& b) { b.foundObject = "x"; }},
        {13, [](FakeTutorialHost&, TutorialEvents& b) { b.firstPairGame = true; }},
        {14, [](FakeTutorialHost&, TutorialEvents& b) { b.firstFallenGame = true; }},
        {15, [](FakeTutorialHost&, TutorialEvents& b) { b.combinedItem = "x"; }},
        {16, [](FakeTutorialHost& h, TutorialEvents&) { h.inventory["x"] = 1; }},
        {17, [](FakeTutorialHost&, TutorialEvents& b) { b.notebookFirstWrite = true; }},
        {18, [](FakeTutorialHost&, TutorialEvents& b) { b.firstHiddenAccept = true; }},
        {19, [](FakeTutorialHost&, TutorialEvents& b) { b.givenInventoryItem = "x"; }},
        {20, [](FakeTutorialHost& h, TutorialEvents&) { h.leftDown = true; }},
        {21, [](FakeTutorialHost&, TutorialEvents& b) { b.inventoryOpen = true; }},
        {22, [](FakeTutorialHost&, TutorialEvents& b) { b.clickedActiveObject = "x"; }},
        {23, [](FakeTutorialHost&, TutorialEvents& b) { b.startedGame = 0; }},
        {24, [](FakeTutorialHost& h, TutorialEvents&) { h.byName["x"] = {{3, 0, 0}}; }},
        {25, [](FakeTutorialHost&, TutorialEvents& b) { b.combinedDragObject = "x"; }},
        {26, [](FakeTutorialHost& h, TutorialEvents&) { h.byName["x"] = {{0, 2, 0}}; }},
        {27, [](FakeTutorialHost& h, TutorialEvents&) { h.byName["x"] = {{2, 0, 0}}; }},
        {28, [](FakeTutorialHost& h, TutorialEvents&) { h.inventory["x"] = 1; }},
        {29, [](FakeTutorialHost&, TutorialEvents& b) { b.closedMiniGame = 0; }},
        {30, [](FakeTutorialHost&, TutorialEvents& b) { b.notebookClosed = true; }},
        {31, [](FakeTutorialHost&, TutorialEvents& b) { b.pressedDragObject = "x"; }},
        {32, [](FakeTutorialHost&, TutorialEvents& b) { b.playedGame = 0; }},
        {33, [](FakeTutorialHost& h, TutorialEvents&) { h.mainGame = 0, h.gameStates[0] = 2; }},
        {37, [](FakeTutorialHost&, TutorialEvents& b) { b.clickedObject = "x"; }},
        {38, [](FakeTutorialHost& h, TutorialEvents&) { h.crucible = true; }},
        {39, [](FakeTutorialHost& h, TutorialEvents&) { h.crucibleDrag = true; }},
        {40, [](FakeTutorialHost& h, TutorialEvents&) { h.inventory["x"] = 1; }},
        {41, [](FakeTutorialHost& h, TutorialEvents&) { h.morphCast = "x"; }},
        {42, [](FakeTutorialHost& h, TutorialEvents&) { h.inventory["x"] = 3, h.required["x"] = 2; }},
        {43, [](FakeTutorialHost&, TutorialEvents& b) { b.flightEnd = "x"; }},
        {44, [](FakeTutorialHost&, TutorialEvents& b) { b.movieEnd = "x"; }},
    };
    return cases;
}

// Tests each kind twice, without and with its record, on a clean host and board. The loop runs
// over the list of kind names, so a kind added there needs an entry in the table as soon as it can
// hold for a step that is not yet shown.
TEST_F(TutorialTest, EveryKindHoldsOnlyWithItsRecord) {
    std::set<int> covered;
    for (int kind = 0; kind < static_cast<int>(EventTypeNames.size()); ++kind) {
        const KindCase* found = nullptr;
        for (const KindCase& c : KindCases()) {
            if (c.kind == kind) found = &c;
        }
        for (bool set : {false, true}) {
            FakeTutorialHost fresh;
            // Copies a new fake over the fixture's host, which resets its fields while the host
            // object itself stays in place.
            host = fresh;
            // An object "x" in state 0 has to exist: kind 24 also holds when no object of the name
            // is left, and would then hold without its record.
            host.byName["x"] = {{0, 0, 0}};
            // The board is global and would carry the previous case's record into this one.
            GetTutorialEvents() = TutorialEvents{};
            TStepHint step;
            step.activateKind = kind;
            step.param1 = "x";
            // The numbers fit the table's changes: kind 24 puts the object in state 3, which is
            // past 1, while kinds 26, 27 and 33 set the value 2 that is asked for.
            step.param3 = kind == 24 ? "1" : kind == 26 || kind == 27 || kind == 33 ? "2" : "";
            step.param6 = kind == 26 ? "0" : "";
            if (kind == 23) step.param13 = "9";
            if (kind == 2 || kind == 13 || kind == 14 || kind == 17) step.param1 = "0";
            // The change for kind 33 gives game 0 the state 2, so the first parameter has to name
            // game 0.
            if (kind == 33) step.param1 = "0";
            if (set && found && found->set) found->set(host, GetTutorialEvents());
            // Kind 10 has no change and is expected to hold both times; kind 9 has no entry here
            // and is expected to fail both times.
            const bool expected = found && (set || !found->set);
            EXPECT_EQ(manager.TestCondition(step), expected)
                << "kind " << kind << " " << EventTypeNames[kind] << (set ? " set" : " unset");
        }
        if (found) covered.insert(kind);
    }
    // Kinds 9 and 11 have no entry either, but are left out of this list because they can hold
    // once the step is shown; the next test covers them.
    for (int never : {3, 4, 5, 8, 34, 35, 36}) EXPECT_EQ(covered.count(never), 0u);
}

TEST_F(TutorialTest, ObjectGoneKindsNeedAShownStep) {
    TStepHint step;
    step.param13 = "coin";
    host.byType["coin"] = {{0, 0, 1}};
    for (int kind : {9, 11}) {
        // Both the closing and the activating kind get the number, so the same condition is asked
        // whether the step is waiting or shown.
        step.closeKind = kind;
        step.active = false;
        step.activateKind = kind;
        EXPECT_FALSE(manager.TestCondition(step)) << kind;
        step.active = true;
        EXPECT_TRUE(manager.TestCondition(step)) << kind;
        // A second coin whose last value is 0 is enough to make the condition fail: one coin that
        // is gone does not do while another is left.
        host.byType["coin"] = {{0, 0, 1}, {0, 0, 0}};
        EXPECT_FALSE(manager.TestCondition(step)) << kind;
        // Put back for the next kind in the loop.
        host.byType["coin"] = {{0, 0, 1}};
    }
}

TEST_F(TutorialTest, UnknownKindWordNeverHolds) {
    ASSERT_TRUE(Load(Behaviour(Step("a", "ET_NO_SUCH_KIND", "ET_OK") + Step("b", "et_time_mod", "ET_OK"))));
    EXPECT_EQ(BlockStep(0).activateKind, -1);
    EXPECT_EQ(BlockStep(1).activateKind, -1);  // case counts
    // A step of an unknown kind is not skipped: the block stays at position 0 however many frames
    // pass.
    for (int frame = 0; frame < 3; ++frame) manager.Update(0.1f);
    EXPECT_FALSE(BlockStep(0).active);
    EXPECT_EQ(manager.GetFirstBlockPosition(), 0);
}

TEST_F(TutorialTest, ClickedObjectClearedByAMismatch) {
    TStepHint other, same;
    other.activateKind = same.activateKind = 37;
    other.param1 = "lamp";
    same.param1 = "coin";
    TutorialRecordClickedObject("coin");
    // Asking for "lamp" fails and also wipes the recorded "coin", so the step that would have
    // matched fails right after. The order of the two checks matters, and the click has to be
    // recorded again below.
    EXPECT_FALSE(manager.TestCondition(other));
    EXPECT_FALSE(manager.TestCondition(same));
    TutorialRecordClickedObject("coin");
    EXPECT_TRUE(manager.TestCondition(same));
    EXPECT_EQ(GetTutorialEvents().clickedObject, "coin");  // a match keeps it
}

TEST_F(TutorialTest, TimedKindHoldsWhenTheTimeIsReachedAndRestarts) {
    TStepHint step;
    step.activateKind = 2;
    step.param1 = "1.5";
    host.delta = 0.5f;
    std::vector<bool> results;
    for (int frame = 0; frame < 8; ++frame) results.push_back(manager.TestCondition(step));
    // The calls see 0, 0.5, 1.0 and 1.5 seconds gone, so the fourth one holds. That starts the
    // count again from 0, and the eighth holds in the same way.
    EXPECT_EQ(results, (std::vector<bool>{false, false, false, true, false, false, false, true}));
}

TEST_F(TutorialTest, ScreenClickOnReleaseOrPress) {
    TStepHint step;
    step.activateKind = 20;
    host.leftDown = true;
    EXPECT_FALSE(manager.TestCondition(step));
    host.leftDown = false, host.leftUp = true;
    EXPECT_TRUE(manager.TestCondition(step));
    // With an empty first parameter the click counts on release; with a word in it the press
    // counts, so the release still set from above is no longer enough.
    step.param1 = "any";
    EXPECT_FALSE(manager.TestCondition(step));
    host.leftDown = true;
    EXPECT_TRUE(manager.TestCondition(step));
}

TEST_F(TutorialTest, CompletedTasksOutliveThePass) {
    TStepHint step;
    step.activateKind = 1;
    step.param1 = "journal";
    step.param3 = "task";
    TutorialRecordDialogClosed("journal");
    // The step names a task as well, so the closed dialog alone is not enough.
    EXPECT_FALSE(manager.TestCondition(step));
    TutorialRecordTaskDone("task");
    GetTutorialEvents().ResetPass();
    // The task is done by now, but the closing of the dialog is no longer on the board. It has to
    // happen again, while the task stays done.
    EXPECT_FALSE(manager.TestCondition(step));
    TutorialRecordDialogClosed("journal");
    EXPECT_TRUE(manager.TestCondition(step));
}

TEST_F(TutorialTest, GatesOfEveryCondition) {
    TStepHint step;
    // Kind 10 holds without any record, so a failure below comes from a gate. The gates are added
    // one after another and each is satisfied before the next, so a step that passes has passed
    // those before it too.
    step.activateKind = 10;
    host.enabledDialogs = {"exit_splash"};
    EXPECT_FALSE(manager.TestCondition(step));
    // The same open dialog does not stop kind 7.
    step.activateKind = 7;
    GetTutorialEvents().acceptLevel = true;
    EXPECT_TRUE(manager.TestCondition(step));
    step.activateKind = 10;
    host.enabledDialogs = {"laboratory_dialog"};
    EXPECT_FALSE(manager.TestCondition(step));
    // A step marked for the upper interface passes although the laboratory dialog is open.
    step.hint_desc.upper_gui = true;
    EXPECT_TRUE(manager.TestCondition(step));
    host.enabledDialogs.clear();
    step.activate_check_dialogs = true;
    host.topmost = "bag";
    EXPECT_FALSE(manager.TestCondition(step));
    host.topmost.clear();
    step.upper_game_equal = 4;
    EXPECT_FALSE(manager.TestCondition(step));
    host.upperGame = 4;
    EXPECT_TRUE(manager.TestCondition(step));
    step.need_gui = "ButtonHint";
    host.controlUsable["ButtonHint"] = 0;
    EXPECT_FALSE(manager.TestCondition(step));
    host.controlUsable["ButtonHint"] = 1;
    EXPECT_TRUE(manager.TestCondition(step));
    // A shown step with a close time closes after it, whatever its kind.
    step.active = true;
    // Kind 3 has no record that makes it hold, so the success on the third call is due to the
    // time. The frame's own time counts here: 0.1 and 0.2 are short of 0.25, 0.3 is past it.
    step.closeKind = 3;
    step.hint_desc.time_close = 0.25f;
    host.delta = 0.1f;
    EXPECT_FALSE(manager.TestCondition(step));
    EXPECT_FALSE(manager.TestCondition(step));
    EXPECT_TRUE(manager.TestCondition(step));
}

TEST_F(TutorialTest, CloseAlreadyMetAndSuspension) {
    TStepHint step;
    // The closing condition reads the second parameter, where the activating one reads the first.
    step.param2 = "coin";
    step.closeKind = 12;
    EXPECT_FALSE(manager.IsCloseAlreadyMet(step));
    host.doneNames.insert("coin");
    EXPECT_TRUE(manager.IsCloseAlreadyMet(step));
    step.closeKind = 28;
    host.inventory["coin"] = 1;
    EXPECT_TRUE(manager.IsCloseAlreadyMet(step));
    // Having the item does not close the step while the item is still on the list of things to
    // find.
    host.findList.insert("coin");
    EXPECT_FALSE(manager.IsCloseAlreadyMet(step));
    step.closeKind = 23;
    step.param2 = "1";
    EXPECT_TRUE(manager.IsCloseAlreadyMet(step));  // the main game is 1

    step.wait_for_movie_end = "intro";
    EXPECT_FALSE(manager.IsStepSuspended(step));
    host.movies.insert("intro");
    EXPECT_TRUE(manager.IsStepSuspended(step));
    // The movie is still playing, so its name is removed to let the next check depend on the
    // match-3 flag alone.
    step.wait_for_movie_end.clear();
    step.hide_is_match3_play = true;
    host.match3 = true;
    play.splash.visible = true;
    // The question has a side effect: when the match-3 game suspends the step, the splash is
    // hidden and disabled in the same call.
    EXPECT_TRUE(manager.IsStepSuspended(step));
    EXPECT_FALSE(play.splash.visible);
    EXPECT_FALSE(play.splash.enabled);
}

}  // namespace

namespace {

// "Past state N" holds only above N: an object exactly in state N has not passed it. Kind 24 reads
// the named object (and holds when no such object is left); kind 23 reads the click object of a
// mini-game record that takes part in game N.
TEST_F(TutorialTest, PastStateHoldsOnlyAboveTheState) {
    const struct {
        int objectState;
        // State 2 is the case that matters: a test for "at least" would pass it, and 3 is the
        // first state that counts as past.
        bool past;
    } cases[] = {{1, false}, {2, false}, {3, true}, {7, true}};
    TSubGameDesc record;
    // Kind 23 reaches the chest through this record. The step itself carries just the number 2 and
    // does not name the object.
    record.clk_object = "chest";
    record.state = 2;
    game.subgames = {record};
    // The manager has to know the current game before kind 23 is asked, because the records are
    // looked up there.
    manager.LoadForGame(&game, 0, false);  // no behaviour files: only the game is kept
    ASSERT_EQ(manager.CurrentGame(), &game);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.objectState);
        TStepHint step;
        step.activateKind = 24;
        step.param1 = "lamp";
        step.param3 = "2";
        host.byName["lamp"] = {{c.objectState, 0, 0}};
        EXPECT_EQ(manager.TestCondition(step), c.past) << "an object past state 2";
        step.activateKind = 23;
        step.param1 = "2";
        host.byName["chest"] = {{c.objectState, 0, 0}};
        EXPECT_EQ(manager.TestCondition(step), c.past) << "a game's object past state 2";
    }
    // The host has no entry for this name. An object that has disappeared counts as past the
    // state, so a step waiting on it does not wait for good.
    TStepHint gone;
    gone.activateKind = 24;
    gone.param1 = "vanished";
    gone.param3 = "2";
    EXPECT_TRUE(manager.TestCondition(gone)) << "no object of that name is left";
}

}  // namespace
