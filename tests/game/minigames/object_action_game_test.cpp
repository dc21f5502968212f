// The mini-game base: when a game counts as done (objects short of their last state, decoration,
// found objects still processed, the forced pass), the developer's list of unfinished objects, the
// frame that a modal dialog freezes, a pending sprite swap beside another running game, the draw
// of a game in progress state 1, and the step-by-step solve.
#include "tests/game/minigames/MiniGameFixture.h"

#include "data/ParamRecords.h"
#include "game/minigames/ObjectActionGame.h"
#include "world/SpriteWorldObject.h"

namespace {

using ObjectActionGameTest = MiniGameTest;

// Drives CObjectActionGame directly, with objects whose state, decoration mark and pending swap
// are set by hand. CheckActionsDone judges the objects at the moment it is called, while
// IsFinished answers from a flag that a frame sets, so a test that asks the second has to run a
// frame first. Modal dialogs and pending swaps are tried through the frame, the developer's list
// and the forced pass through the check.
TEST_F(ObjectActionGameTest, WithoutObjectsTheGameIsDoneAtOnceAndFinishedOnItsFirstFrame) {
    auto& game = Make<CObjectActionGame>();
    game.Init();
    EXPECT_TRUE(game.CheckActionsDone());
    EXPECT_FALSE(game.IsFinished()) << "the done flag is set by the frame";
    Frame(game);
    EXPECT_TRUE(game.IsFinished());
}

TEST_F(ObjectActionGameTest, ObjectsShortOfTheirLastStateHoldTheGameBackDecorationNever) {
    const struct {
        int states, state;
        bool decorate, done;
        const char* what;
    } cases[] = {
        {2, 0, false, false, "last - 1 of two states"},
        {2, 1, false, true, "the last state"},
        {2, 0, true, true, "decoration in its first state"},
        {3, 1, false, false, "the middle of three"},
        {3, 5, false, true, "beyond the last state"},
    };
    // An object is done at or above its last state, which is its number of states less 1: with 3
    // states that is 2, so state 1 blocks while 5 passes. Each row gets a new game, so that an
    // unfinished piece of an earlier row cannot hold back a later one.
    for (const auto& c : cases) {
        auto& game = Make<CObjectActionGame>();
        FakeWorldObject* object = Place(game, "piece", c.states);
        object->desc.decorate = c.decorate;
        object->stateIndex = c.state;
        EXPECT_EQ(game.CheckActionsDone(), c.done) << c.what;
    }
}

TEST_F(ObjectActionGameTest, AFoundObjectStillProcessedBlocksAndTheForcedPassOpensOnce) {
    auto& game = Make<CObjectActionGame>();
    FakeWorldObject* done = Place(game, "done");
    done->stateIndex = 1;
    FakeWorldObject* found = Place(game, "found");
    found->stateIndex = 1;
    // Both objects already stand in their last state, so their states alone would let the game
    // pass; the entry in the found list is what blocks it.
    registry.OnObjectFound(found, false);
    ASSERT_FALSE(registry.FoundList().empty());
    EXPECT_FALSE(game.CheckActionsDone());
    host.switches.debugLines = true;
    EXPECT_FALSE(game.CheckActionsDone()) << "with the developer's list on too";

    // The found object is still listed, so the true answer comes from the flag alone. The check
    // clears the flag as it answers, and the next call is refused again.
    game.forcedPass = true;
    EXPECT_TRUE(game.CheckActionsDone()) << "the forced pass does not look";
    EXPECT_FALSE(game.forcedPass);
    EXPECT_FALSE(game.CheckActionsDone()) << "and is used up";
}

TEST_F(ObjectActionGameTest, TheDevelopersListNamesEachUnfinishedObjectInRegistryOrder) {
    auto& game = Make<CObjectActionGame>();
    FakeWorldObject* first = Place(game, "first", 2);
    first->desc.states[0].layer = 7;  // the current state's layer
    Place(game, "ornament", 2)->desc.decorate = true;
    Place(game, "second", 3)->stateIndex = 1;
    Place(game, "done", 2)->stateIndex = 1;

    EXPECT_FALSE(game.CheckActionsDone());
    std::vector<std::string> lines;
    game.GetObjectNameList(lines);
    EXPECT_TRUE(lines.empty()) << "filled only while the developer's list is on";

    host.switches.debugLines = true;
    EXPECT_FALSE(game.CheckActionsDone());
    game.GetObjectNameList(lines);
    // Each line reads name(layer): current::last. "second" has 3 states and stands in 1, which
    // gives 1::2. The ornament is missing as decoration, and "done" because it stands in its last
    // state.
    EXPECT_EQ(lines, (std::vector<std::string>{"first(7): 0::1", "second(0): 1::2"}));
}

TEST_F(ObjectActionGameTest, AModalDialogFreezesTheFrameAndClosingItResumes) {
    auto& game = Make<CObjectActionGame>();
    game.Init();
    FakeWorldObject* piece = Place(game, "piece");
    Frame(game);
    EXPECT_FALSE(game.IsFinished());

    // From here the piece no longer holds the game back, so the dialog is the one thing that can
    // keep the flag down during the next two frames.
    piece->stateIndex = 1;
    world.modal = true;
    const float elapsed = game.totalElapsed;
    Frame(game);
    Frame(game);
    EXPECT_FALSE(game.IsFinished()) << "the done flag stays as it was";
    EXPECT_EQ(game.totalElapsed, elapsed) << "no timer of the location moves";

    world.modal = false;
    Frame(game);
    EXPECT_TRUE(game.IsFinished());
    EXPECT_GT(game.totalElapsed, elapsed);
}

TEST_F(ObjectActionGameTest, APendingSwapHoldsTheFinishWhileAnotherKindOfGameRuns) {
    TGame other;
    auto& runner = Make<CObjectActionGame>();
    const struct {
        int otherType;  // -1: the other game has no record; -2: no other game
        bool finished;
    } cases[] = {{-2, true}, {19, true}, {28, true}, {5, false}, {-1, false}};
    // The swapping object stands in its last state, so the pending swap decides. With no other
    // game, or one of type 19 or 28, the finish goes through; type 5 and a runner without a record
    // hold it. A value of -2 leaves world.additional null, so the runner's record plays no part in
    // that row.
    for (const auto& c : cases) {
        auto& game = Make<CObjectActionGame>();
        game.Init();
        // Place hands back the base type. The static_cast is not checked at run time, so it holds
        // just as long as this fixture's Place makes SwappingObjects.
        auto* swapping = static_cast<SwappingObject*>(Place(game, "swapping"));
        swapping->stateIndex = 1;
        swapping->pendingSwap = true;
        other.game_type = c.otherType;
        runner.SetDescription(c.otherType == -1 ? nullptr : &other);
        world.additional = c.otherType == -2 ? nullptr : &runner;
        Frame(game);
        EXPECT_EQ(game.IsFinished(), c.finished) << c.otherType;
    }
}

TEST_F(ObjectActionGameTest, InProgressStateOneOnlyTheSceneLifeIsDrawn) {
    auto& game = Make<CObjectActionGame>();
    FakeWorldObject* found = Place(game, "found");
    registry.OnObjectFound(found, false);
    found->actionGame = &game;  // a found object of this game, drawn in its top layer
    // The renders counter adds up over both draws: it must still be 0 after this one, so the 1
    // further down belongs to the second Render alone.
    world.gameState = 1;
    game.Render();
    EXPECT_EQ(found->renders, 0);
    world.gameState = 0;
    game.Render();
    EXPECT_EQ(found->renders, 1);
    EXPECT_FALSE(CSpriteWorldObject::GamesDrawOwnAlpha()) << "the game-alpha switch ends with the draw";
}

TEST_F(ObjectActionGameTest, OneObjectMovesOnPerStepUntilAllStandInTheirLastState) {
    auto& game = Make<CObjectActionGame>();
    FakeWorldObject* first = Place(game, "first");
    Place(game, "ornament")->desc.decorate = true;
    FakeWorldObject* second = Place(game, "second");
    // The answer is true when nothing was left to move, not when the last object has just been
    // moved. Two pending objects therefore take three calls: false, false, true.
    EXPECT_FALSE(game.StepFirstPendingObject());
    EXPECT_EQ(first->GetStateIndex(), 1);
    EXPECT_EQ(second->GetStateIndex(), 0);
    EXPECT_FALSE(game.StepFirstPendingObject());
    EXPECT_EQ(second->GetStateIndex(), 1);
    EXPECT_TRUE(game.StepFirstPendingObject());
    EXPECT_TRUE(game.CheckActionsDone());

    // "a" stands twice to show which duplicate wins, and "ab" shows that a group whose name is
    // just the beginning of the wanted one does not match. A name that is not found gives an empty
    // text.
    std::vector<TParam> groups(3);
    groups[0].name = "a", groups[0].value = "1";
    groups[1].name = "ab", groups[1].value = "2";
    groups[2].name = "a", groups[2].value = "3";
    EXPECT_EQ(CObjectActionGame::FindParamValue(groups, "a"), "1") << "the first of that name";
    EXPECT_EQ(CObjectActionGame::FindParamValue(groups, "ab"), "2");
    EXPECT_EQ(CObjectActionGame::FindParamValue(groups, "A"), "") << "names compare exactly";
}

}  // namespace
