// What the location play and the location logic tell the tutorial: the started, closed and played
// game numbers with the extra pass, following and handing back a game, a game's hint path, the shown
// step's kind, the hint handling's answer, the location's view of the shown step, and the saved
// progress in the current sub-location's entry.
#include "tests/game/TutorialFixture.h"

#include "flow/FlowGlobals.h"
#include "flow/TutorialPlayHooks.h"
#include "game/LocationHost.h"
#include "player/SaveRecords.h"
#include "tests/support/FakeProfiles.h"

namespace {

struct TutorialPlayHooksTest : TutorialTest {
    void SetUp() override {
        TutorialTest::SetUp();
        GetTutorialManager().Release();
    }
    void TearDown() override {
        GetTutorialManager().Release();
        TutorialTest::TearDown();
    }
    // The program's tutorial manager follows the fixture's game with the behaviour.
    void Follow(const std::string& behaviour, int position = 0) {
        host.files["hints.xml"] = behaviour;
        TutorialFollowGame(&game, position);
    }
    CTutorialManager& Tutorial() { return GetTutorialManager(); }
};

TEST_F(TutorialPlayHooksTest, StartedGameIsSeenByTheExtraPassAndKeptAfterIt) {
    Follow(Behaviour(Step("mini", "ET_START_GAME", "ET_CHOICE_BTNS", "<param1>7</param1>")));
    TutorialStartMiniGame(6);
    EXPECT_EQ(play.splash.shows, 0);
    TutorialStartMiniGame(7);
    EXPECT_EQ(play.splash.shows, 1) << "the pass ran with the number on the board";
    EXPECT_EQ(GetTutorialEvents().startedGame, 7) << "recorded again after the pass reset the board";
    EXPECT_EQ(TutorialStepKind(), 3);

    TutorialMiniGameClosed(4);
    SetTutorialPlayedGame(5);
    EXPECT_EQ(GetTutorialEvents().closedMiniGame, 4);
    EXPECT_EQ(GetTutorialEvents().playedGame, 5);

    // The hint handling answers "no" as the splash button does: the block moves on.
    Tutorial().OnSplashButton(2);
    EXPECT_FALSE(host.answer);
    EXPECT_EQ(host.events, (std::vector<int>{8}));
    EXPECT_EQ(Tutorial().GetFirstBlockPosition(), 1);
    EXPECT_EQ(TutorialStepKind(), -1);

    // A main game the control centre starts is recorded as well, once its tutorial is loaded.
    GetTutorialEvents().startedGame = -1;
    StartTutorialForGame(9, 0);
    EXPECT_EQ(GetTutorialEvents().startedGame, 9);
}

TEST_F(TutorialPlayHooksTest, AFollowedGameIsHandedBackWithItsPosition) {
    Follow(Behaviour(Step("a", "ET_TIME_MOD", "ET_CHOICE_BTNS") + Step("b", "ET_TIME_MOD", "ET_CHOICE_BTNS") +
                     Step("c", "ET_TIME_MOD", "ET_CHOICE_BTNS")),
           2);
    EXPECT_TRUE(TutorialFollows(&game));
    TGame other;
    int steps = -1;
    EXPECT_FALSE(TutorialTakeGame(&other, &steps));
    EXPECT_FALSE(TutorialTakeGame(nullptr, &steps));
    EXPECT_EQ(steps, -1);
    EXPECT_TRUE(TutorialTakeGame(&game, &steps));
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(TutorialFollows(&game)) << "forgotten once handed back";
    EXPECT_FALSE(TutorialTakeGame(&game, &steps));
}

TEST_F(TutorialPlayHooksTest, AGamesHintPathLoadsItsBehaviourAtTheSavedPosition) {
    host.files["hints.xml"] = Behaviour(Step("a", "ET_TIME_MOD", "ET_CHOICE_BTNS") +
                                        Step("b", "ET_TIME_MOD", "ET_CHOICE_BTNS") +
                                        Step("c", "ET_TIME_MOD", "ET_CHOICE_BTNS"));
    LoadGameHintPath(&game);
    EXPECT_TRUE(TutorialFollows(&game)) << "the tutorial follows the game whose hint path loaded";
    EXPECT_EQ(Tutorial().GetFirstBlockPosition(), 0) << "no saved game: from the start";

    FakeProfileQueries profiles;
    FakeSaveLocationOwner owner;
    profiles.current = &owner;
    const int savedSub = m_nCurrentSubLocation;
    m_nCurrentSubLocation = 2;
    GameStateRecord& entry = owner.mainRecord.m_mapGames[2];
    entry.m_nGame = 2;
    entry.m_mapExtraInts[game.n] = 2;
    LoadGameHintPath(&game);
    EXPECT_EQ(Tutorial().GetFirstBlockPosition(), 2) << "where the saved game left the game's first block";
    LoadGameHintPath(nullptr);
    EXPECT_TRUE(TutorialFollows(&game)) << "no game: nothing loads";
    m_nCurrentSubLocation = savedSub;
}

TEST_F(TutorialPlayHooksTest, TheLocationSeesTheShownStepsCloseCondition) {
    TutorialStepView view;
    EXPECT_FALSE(GetLocationHost().CurrentTutorialStep(&view));
    Follow(Behaviour(Step("s", "ET_TIME_MOD", "ET_START_GAME",
                          "<param2>12</param2><param4>b</param4><param7>c</param7><param13>14</param13>"
                          "<no_block>1</no_block>")));
    Tutorial().Update(0.1f);
    ASSERT_TRUE(GetLocationHost().CurrentTutorialStep(&view));
    EXPECT_EQ(view.kind, 23);
    EXPECT_EQ(view.param1, "12");
    EXPECT_EQ(view.param2, "b");
    EXPECT_EQ(view.param3, "c");
    EXPECT_EQ(view.game1, 12);
    EXPECT_EQ(view.game2, 14);
    EXPECT_TRUE(view.freePlay);
    EXPECT_FALSE(view.locksScene);

    // The location's records reach the board.
    GetLocationHost().TutorialRecordFoundObject("coin");
    GetLocationHost().TutorialRecordClickedObject("lamp");
    GetLocationHost().TutorialRecordClickedActive("door");
    EXPECT_EQ(GetTutorialEvents().foundObject, "coin");
    EXPECT_EQ(GetTutorialEvents().clickedObject, "lamp");
    EXPECT_EQ(GetTutorialEvents().clickedActiveObject, "door");
}

TEST_F(TutorialPlayHooksTest, PressedAndCombinedDragObjectsDriveTheirSteps) {
    // Shown when the key is pressed for a drag, closed when a drag object of type "lock" is combined.
    Follow(Behaviour(Step("drag", "ET_ON_CLICK_DRAG_OBJ", "ET_COMBINE_DRAG_OBJ",
                          "<param1>key</param1><param2>lock</param2>")));
    RecordTutorialDragPressed("rope");
    Tutorial().Update(0.1f);
    EXPECT_EQ(play.splash.shows, 0) << "another object's press";
    RecordTutorialDragPressed("key");
    EXPECT_EQ(GetTutorialEvents().pressedDragObject, "key");
    Tutorial().Update(0.1f);
    ASSERT_EQ(play.splash.shows, 1);
    EXPECT_TRUE(GetTutorialEvents().pressedDragObject.empty()) << "the pass resets the record";

    RecordTutorialDragCombined("chest");
    Tutorial().Update(0.1f);
    EXPECT_EQ(Tutorial().GetFirstBlockPosition(), 0) << "another type keeps the step";
    RecordTutorialDragCombined("lock");
    EXPECT_EQ(GetTutorialEvents().combinedDragObject, "lock");
    Tutorial().Update(0.1f);
    EXPECT_EQ(Tutorial().GetFirstBlockPosition(), 1);
    EXPECT_EQ(TutorialStepKind(), -1);
}

TEST_F(TutorialPlayHooksTest, ProgressIsKeptInTheCurrentSubLocationEntry) {
    FakeProfileQueries profiles;
    FakeSaveLocationOwner owner;
    // Without a profile nothing is stored and the answer stays on.
    SaveTutorialPosition(3, 4);
    EXPECT_TRUE(TutorialSavedAnswer());
    profiles.current = &owner;
    const int savedSub = m_nCurrentSubLocation;
    m_nCurrentSubLocation = 2;
    SaveTutorialPosition(3, 4);  // no entry for the sub-location yet: nothing is made
    EXPECT_TRUE(owner.mainRecord.m_mapGames.empty());

    GameStateRecord& entry = owner.mainRecord.m_mapGames[2];
    entry.m_nGame = 2;
    SaveTutorialPosition(3, 4);
    EXPECT_EQ(entry.m_mapExtraInts[3], 4) << "where the control centre reads the start value";
    EXPECT_EQ(StoredTutorialPosition(3), 4);
    SaveTutorialPosition(-1, 5);  // no current game: nothing
    EXPECT_EQ(entry.m_mapExtraInts.count(-1), 0u);
    AddTutorialFinishedStep(999, 1);
    AddTutorialFinishedStep(999, 1);
    AddTutorialFinishedStep(999, 0);
    EXPECT_EQ(TutorialFinishedSteps(999), (std::vector<int>{1, 0}));
    EXPECT_TRUE(TutorialFinishedSteps(3).empty());
    SetTutorialSavedAnswer(false);
    EXPECT_FALSE(TutorialSavedAnswer());
    m_nCurrentSubLocation = savedSub;
}

}  // namespace
