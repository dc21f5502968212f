// The button labyrinth (289) on the harness: a press glides the mover and its delayed link to the
// next node and solves at the last; buttons without a known direction and directions without a
// node move nothing; (0, 0) is never a target; the durations, the mended speed below 0.01; the
// bounce off the corridor, only once, and its mended form without a node to go back to; the
// mechanisms' whole-radian turns, clicks held while they turn, the reset asked for without a next
// link; a reset in the middle of a glide, which leaves the game's state alone; the chain's end among
// the mini window's objects; the integer-list state text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_d/LabyrinthMove.h"
#include "minigames/set_d/MiniGamesSetD.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/LabyrinthMoveFixture.h"
#include "tests/minigames/harness/fixtures/SetFixtureParts.h"
#include "world/WorldObject.h"

namespace {

namespace lab = labyrinth_move_fixture;
constexpr int kLabyrinthType = 289;
constexpr int kUpButton = 0, kDownButton = 1, kLeftButton = 2, kRightButton = 3;

engVector PlaceOf(CLabyrinthMove* game, const char* name) {
    CWorldObject* object = game->FindWorldObjectByName(name);
    return object ? *object->GetPosition() : engVector{-1.0f, -1.0f};
}

class LabyrinthMoveTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetD();
    }
    // Each make starts from the data: nothing an earlier play of the same fixture saved comes back.
    CLabyrinthMove* Make(const MiniGameFixture& fixture) {
        harness.forgetSavedGame();
        if (!harness.make(kLabyrinthType, fixture)) return nullptr;
        harness.frames(2);
        return dynamic_cast<CLabyrinthMove*>(harness.game());
    }
    CLabyrinthMove* Make(const lab::Layout& layout = {}) { return Make(lab::Fixture(layout)); }
    void Press(int button) {
        const engVector at = lab::ButtonCentre(button);
        PressFrame(harness, at.x, at.y);
    }
    MiniGameHarness harness;
};

TEST_F(LabyrinthMoveTest, RightGlidesTheMoverAndItsLateLinkToTheGoalAndSolves) {
    CLabyrinthMove* game = Make();
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->solved);
    Press(kRightButton);
    EXPECT_EQ(game->phase, CLabyrinthMove::kMoving);
    // 160 px at a factor of 0.1: 16 steps of 10 ms; the link starts 50 ms later.
    harness.frames(4);
    const engVector mover = PlaceOf(game, "lab_mover"), link = PlaceOf(game, "lab_link");
    const float share = FractionAlong({lab::kStartX, lab::kStartY}, {lab::kGoalX, lab::kStartY}, mover);
    EXPECT_TRUE(WithinAFrameOfShare(share, 5, 160.0f)) << share;
    EXPECT_LT(link.x, mover.x);
    EXPECT_EQ(link.y, lab::kStartY);
    // Drawn where they stand: the link's 12 px square and the mover's 16 px one, centred on them.
    harness.frame();
    const engVector drawnMover = PlaceOf(game, "lab_mover"), drawnLink = PlaceOf(game, "lab_link");
    EXPECT_TRUE(DrawnQuadAt(harness.lastFrameDraws(), drawnMover.x - 8, drawnMover.y - 8, drawnMover.x + 8,
                            drawnMover.y + 8));
    EXPECT_TRUE(DrawnQuadAt(harness.lastFrameDraws(), drawnLink.x - 6, drawnLink.y - 6, drawnLink.x + 6,
                            drawnLink.y + 6));
    EXPECT_LT(drawnLink.x, drawnMover.x);
    harness.frames(11);
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(PlaceOf(game, "lab_mover").x, lab::kGoalX);
    EXPECT_EQ(PlaceOf(game, "lab_link").x, lab::kGoalX);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(LabyrinthMoveTest, ButtonsWithoutAKnownDirectionOrANodeThatWayMoveNothing) {
    struct Case {
        const char* what;
        std::vector<std::string> directions;
        int button;
    };
    const Case cases[] = {{"no direction entry", {"up", "down", "", "right"}, kLeftButton},
                          {"an unknown word", {"up", "down", "sideways", "right"}, kLeftButton},
                          {"no node to the left", {"up", "down", "left", "right"}, kLeftButton},
                          {"a word of another case", {"up", "down", "Right", "right"}, kLeftButton}};
    for (const Case& c : cases) {
        lab::Layout layout;
        layout.directions = c.directions;
        CLabyrinthMove* game = Make(layout);
        ASSERT_NE(game, nullptr) << c.what;
        Press(c.button);
        harness.frames(20);
        EXPECT_EQ(game->phase, CLabyrinthMove::kIdle) << c.what;
        EXPECT_EQ(PlaceOf(game, "lab_mover").x, lab::kStartX) << c.what;
        EXPECT_EQ(PlaceOf(game, "lab_mover").y, lab::kStartY) << c.what;
        EXPECT_FALSE(game->solved) << c.what;
    }
}

TEST_F(LabyrinthMoveTest, NextPointTakesTheNearestNodeInLineAndNeverTheOrigin) {
    CLabyrinthMove* game = Make();
    ASSERT_NE(game, nullptr);
    struct Case {
        std::vector<engVector> nodes;
        int direction;
        engVector from, expected;
    };
    const Case cases[] = {
        {{{0, 0}}, CLabyrinthMove::kUp, {0, 300}, {0, 300}},
        {{{0, 0}, {0, 100}}, CLabyrinthMove::kUp, {0, 300}, {0, 100}},
        {{{0, 0}}, CLabyrinthMove::kLeft, {300, 0}, {300, 0}},
        {{{100, 50}, {40, 50}, {200, 50}}, CLabyrinthMove::kRight, {60, 50}, {100, 50}},
        {{{100, 50}, {40, 50}}, CLabyrinthMove::kLeft, {60, 50}, {40, 50}},
        {{{60, 80}, {60, 20}}, CLabyrinthMove::kDown, {60, 50}, {60, 80}},
        {{{61, 20}}, CLabyrinthMove::kUp, {60, 50}, {60, 50}},
        // 1280 away is too far; just under it is taken.
        {{{60, 1330}}, CLabyrinthMove::kDown, {60, 50}, {60, 50}},
        {{{60, 1329}}, CLabyrinthMove::kDown, {60, 50}, {60, 1329}},
        {{{60, 20}}, CLabyrinthMove::kNoDirection, {60, 50}, {60, 50}},
    };
    for (const Case& c : cases) {
        game->nodes = c.nodes;
        const engVector got = game->FindNextPoint(c.direction, c.from.x, c.from.y);
        EXPECT_EQ(got.x, c.expected.x) << c.direction << " from " << c.from.x << "," << c.from.y;
        EXPECT_EQ(got.y, c.expected.y) << c.direction << " from " << c.from.x << "," << c.from.y;
    }
}

TEST_F(LabyrinthMoveTest, DurationFollowsTheSpeedFactorAndTheDistanceAloneBelowAHundredth) {
    CLabyrinthMove* game = Make();
    ASSERT_NE(game, nullptr);
    struct Case {
        const char* speed;
        float distance;
        int ms;
    };
    const Case cases[] = {{"0", 160, 1600},  {"0.005", 160, 1600}, {"0.1", 160, 160}, {"1", 160, 10},
                          {"0.5", 40, 10},   {"0", 0.5f, 10},      {"0.1", 169.9f, 160}};
    for (const Case& c : cases) {
        game->controlParams.value2 = c.speed;
        EXPECT_EQ(game->MoveDurationMs(c.distance), c.ms) << c.speed << " over " << c.distance;
    }
}

TEST_F(LabyrinthMoveTest, SpeedZeroTakesTenMillisecondsAPixel) {
    lab::Layout layout;
    layout.speed = "0";
    CLabyrinthMove* game = Make(layout);
    ASSERT_NE(game, nullptr);
    Press(kRightButton);
    harness.frames(47);  // 48 frames: about 800 ms of the 1600
    const float share = FractionAlong({lab::kStartX, lab::kStartY}, {lab::kGoalX, lab::kStartY}, PlaceOf(game, "lab_mover"));
    EXPECT_TRUE(WithinAFrameOfShare(share, 48, 1600.0f)) << share;
    EXPECT_FALSE(game->solved);
}

TEST_F(LabyrinthMoveTest, SnapRadiusPullsTheMoverOntoANearNodeFirst) {
    struct Case {
        const char* snap;
        float expectedX;
    };
    // The mover stands 3 px off the node (300, 300): a radius of 5 snaps it there, so "up" finds
    // (300, 200); without a radius no node lies straight above (303, 300).
    for (const Case& c : {Case{"5", 300}, Case{"0", 303}, Case{"3", 303}}) {
        lab::Layout layout;
        layout.snap = c.snap;
        CLabyrinthMove* game = Make(layout);
        ASSERT_NE(game, nullptr);
        game->mover->SetPosition(303, 300);
        *game->mover->GetBasePosition() = {303, 300};
        Press(kUpButton);
        harness.frames(20);
        EXPECT_EQ(PlaceOf(game, "lab_mover").x, c.expectedX) << c.snap;
        EXPECT_EQ(PlaceOf(game, "lab_mover").y, c.expectedX == 300 ? 200.0f : 300.0f) << c.snap;
    }
}

TEST_F(LabyrinthMoveTest, LeavingTheCorridorBouncesBackOnceToTheNodeItCameFrom) {
    CLabyrinthMove* game = Make();
    ASSERT_NE(game, nullptr);
    Press(kDownButton);
    float deepest = lab::kStartY;
    bool rising = false, fellAgain = false;
    for (int i = 0; i < 60; ++i) {
        const float y = PlaceOf(game, "lab_mover").y;
        if (y < deepest) rising = true;
        if (rising && y > deepest + 0.01f) fellAgain = true;
        deepest = rising ? std::min(deepest, y) : std::max(deepest, y);
        harness.frame();
    }
    EXPECT_TRUE(rising);
    EXPECT_FALSE(fellAgain) << "a second exit while returning turned it again";
    EXPECT_EQ(PlaceOf(game, "lab_mover").y, lab::kStartY);
    EXPECT_EQ(PlaceOf(game, "lab_link").y, lab::kStartY);
    EXPECT_EQ(game->phase, CLabyrinthMove::kIdle);
    EXPECT_FALSE(game->returning);
    // Back on its node the mover takes presses again.
    Press(kRightButton);
    harness.frames(20);
    EXPECT_TRUE(game->solved);
}

TEST_F(LabyrinthMoveTest, ABounceWithNoNodeBehindEndsTheMoveWhereTheMoverStands) {
    lab::Layout layout;
    layout.nodes = {"300|400", "460|300"};
    CLabyrinthMove* game = Make(layout);
    ASSERT_NE(game, nullptr);
    Press(kDownButton);
    harness.frames(30);
    EXPECT_EQ(game->phase, CLabyrinthMove::kIdle);
    const engVector stopped = PlaceOf(game, "lab_mover");
    EXPECT_GT(stopped.y, 310.0f);
    EXPECT_LT(stopped.y, 400.0f);
    EXPECT_EQ(game->mover->GetBasePosition()->y, stopped.y);
    harness.frames(10);
    EXPECT_EQ(PlaceOf(game, "lab_mover").y, stopped.y);
    // Off the corridor, no press moves it.
    Press(kRightButton);
    harness.frames(20);
    EXPECT_EQ(PlaceOf(game, "lab_mover").x, lab::kStartX);
    EXPECT_FALSE(game->solved);
}

TEST_F(LabyrinthMoveTest, AMechanismNodeHandsOverToTheLinkAndTurnsByWholeRadians) {
    struct Case {
        const char* degrees;
        float turn;
    };
    for (const Case& c : {Case{"90", 1.0f}, Case{"45", 0.0f}, Case{"180", 3.0f}, Case{"-90", -1.0f}}) {
        lab::Layout layout;
        layout.mechanism = true;
        layout.gearDegrees = c.degrees;
        CLabyrinthMove* game = Make(layout);
        ASSERT_NE(game, nullptr);
        CWorldObject* moverBefore = game->mover;
        const float start = game->FindWorldObjectByName("lab_wheel")->GetRotation();
        Press(kUpButton);
        harness.frames(15);
        EXPECT_EQ(PlaceOf(game, "lab_mover").y, 200.0f) << c.degrees;
        EXPECT_EQ(game->mover, game->FindWorldObjectByName("lab_link")) << c.degrees;
        EXPECT_EQ(moverBefore->GetStateIndex(), 1) << c.degrees;
        // Even a turn cut to nothing runs its second and holds the clicks.
        EXPECT_TRUE(game->mechanismTurning) << c.degrees;
        harness.frames(70);
        EXPECT_FALSE(game->mechanismTurning) << c.degrees;
        EXPECT_NEAR(game->FindWorldObjectByName("lab_wheel")->GetRotation() - start, c.turn, 1e-4f) << c.degrees;
    }
}

TEST_F(LabyrinthMoveTest, ClicksWaitWhileAMechanismTurns) {
    lab::Layout layout;
    layout.mechanism = true;
    CLabyrinthMove* game = Make(layout);
    ASSERT_NE(game, nullptr);
    Press(kUpButton);
    harness.frames(15);
    ASSERT_TRUE(game->mechanismTurning);
    const engVector link = PlaceOf(game, "lab_link");
    Press(kDownButton);
    harness.frames(10);
    EXPECT_EQ(PlaceOf(game, "lab_link").y, link.y);
    EXPECT_EQ(game->phase, CLabyrinthMove::kIdle);
    harness.frames(60);
    ASSERT_FALSE(game->mechanismTurning);
    Press(kDownButton);
    harness.frames(20);
    EXPECT_EQ(PlaceOf(game, "lab_link").y, lab::kStartY);
}

TEST_F(LabyrinthMoveTest, AMechanismNodeWithoutANextLinkResetsTheGame) {
    lab::Layout layout;
    layout.mechanism = true;
    MiniGameFixture fixture = lab::Fixture(layout);
    std::string& mover = fixture.objects["lab_mover"];
    const std::string link = set_fixtures::StateEntries({{"ChainObject", "lab_link"}});
    for (size_t at = mover.find(link); at != std::string::npos; at = mover.find(link)) mover.erase(at, link.size());
    CLabyrinthMove* game = Make(fixture);
    ASSERT_NE(game, nullptr);
    Press(kUpButton);
    harness.frames(20);
    // The reset lays the scene out as it started and makes the set-up again.
    EXPECT_EQ(PlaceOf(game, "lab_mover").y, lab::kStartY);
    EXPECT_EQ(game->mover, game->FindWorldObjectByName("lab_mover"));
    EXPECT_FALSE(game->solved);
}

TEST_F(LabyrinthMoveTest, AResetInTheMiddleOfAGlideLeavesAPlayableBoard) {
    CLabyrinthMove* game = Make();
    ASSERT_NE(game, nullptr);
    Press(kRightButton);
    harness.frames(3);
    ASSERT_EQ(game->phase, CLabyrinthMove::kMoving);
    EXPECT_TRUE(game->checkMechanisms);
    harness.reset();
    game = dynamic_cast<CLabyrinthMove*>(harness.game());
    ASSERT_NE(game, nullptr);
    // The reset leaves the game's state alone: still moving, the mechanism check still asked for.
    EXPECT_EQ(game->phase, CLabyrinthMove::kMoving);
    EXPECT_TRUE(game->checkMechanisms);
    // The pieces stand where the scene lays them out, and the cut move ends there.
    harness.frames(2);
    EXPECT_EQ(PlaceOf(game, "lab_mover").x, lab::kStartX);
    EXPECT_EQ(game->phase, CLabyrinthMove::kIdle);
    harness.frames(18);
    Press(kRightButton);
    harness.frames(20);
    EXPECT_TRUE(game->solved);
}

// The end of the mover's chain (whose arrival stops the move sound) is looked up among the objects
// of the game in the mini window: played as the location's main game, the chain ends at the mover.
TEST_F(LabyrinthMoveTest, TheChainEndIsFoundAmongTheMiniWindowGamesObjects) {
    CLabyrinthMove* game = Make();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->FindChainEnd(game->mover), game->FindWorldObjectByName("lab_link"));
    MiniGameFixture main = lab::Fixture();
    main.play = MiniGameFixture::Play::MainGame;
    game = Make(main);
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->mover, nullptr);
    EXPECT_EQ(game->FindChainEnd(game->mover), game->mover);
}

TEST_F(LabyrinthMoveTest, StateTextIsTheIntegerListPlayNeverFills) {
    CLabyrinthMove* game = Make();
    ASSERT_NE(game, nullptr);
    const std::string empty = SetMiniGame::SaveNumbers({});
    EXPECT_EQ(game->SaveState().value_or(""), empty);
    Press(kRightButton);
    harness.frames(5);
    EXPECT_EQ(game->SaveState().value_or(""), empty);
    EXPECT_FALSE(game->LoadState(""));
    EXPECT_FALSE(game->LoadState("<not a list"));
    EXPECT_TRUE(game->LoadState(SetMiniGame::SaveNumbers({4, 5})));
    EXPECT_TRUE(game->stateLoaded);
    // A list already held stays.
    EXPECT_TRUE(game->LoadState(SetMiniGame::SaveNumbers({7})));
    EXPECT_EQ(game->savedInts, (std::vector<int>{4, 5}));
    EXPECT_EQ(game->SaveState().value_or(""), SetMiniGame::SaveNumbers({4, 5}));
}

}  // namespace
