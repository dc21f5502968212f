// The gravity labyrinth (366) on the harness: the fall and the obstacles, the pull toward a held
// pointer, the goal's pause and its win, the skip, the state text and the readout.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "minigames/set_a/GravityLabyrinth.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_a/MiniGamesSetA.h"
#include "minigames/shared/SharedBodies.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetFixtureParts.h"
#include "world/WorldObject.h"

namespace {

using set_fixtures::ParamGroup;
constexpr int kLabyrinthType = 366;
constexpr int kPastGate = 43;
constexpr int kLeft = 1;

// The contract fixture with the ball, a ledge and the goal placed anew, and the goal pause given.
MiniGameFixture Labyrinth(engVector ball, engVector ledge, engVector goal, const std::string& pause = "0.1") {
    MiniGameFixture f = *FindContractFixture(kLabyrinthType);
    std::vector<MiniGameFixture::Placed> placed = {{"ball", ball.x, ball.y}, {"ledge", ledge.x, ledge.y},
                                                   {"goal", goal.x, goal.y}};
    set_fixtures::AddGate(f, placed);
    f.File(set_fixtures::kScenePath, MiniGameFixture::Scene(placed));
    ParamGroup drag{"DragObject"}, extra{"AdditionalParam"};
    drag.Text("value", "ball").Text("value2", "80").Text("value3", "2").Text("value4", "0.5").Text("value6", pause);
    drag.Text("value7", "goal");
    drag.actions = {"nothing_of_that_name", "ledge"};
    extra.Text("value7", "readout");
    f.File(set_fixtures::kBehaviorPath, set_fixtures::GateBehavior({"ball", "ledge", "goal"}, {drag, extra}));
    return f;
}

CGravityLabirynth* Game(MiniGameHarness& harness) { return dynamic_cast<CGravityLabirynth*>(harness.game()); }
engVector Ball(CGravityLabirynth& game) { return *game.mover->GetPosition(); }

// Frames with the left button held at the point.
void HoldAt(MiniGameHarness& harness, engVector at, int frames) {
    harness.input().MoveTo(at.x, at.y);
    harness.input().Hold(kLeft, true);
    harness.frames(frames);
}
void Release(MiniGameHarness& harness) {
    harness.input().Hold(kLeft, false);
    harness.frame();
}

class GravityLabyrinthTest : public ::testing::Test {
protected:
    // The location the harness plays the game in, the framework and the set.
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetA();
    }
};

TEST_F(GravityLabyrinthTest, NothingMovesInTheFirst700MsThenTheBallFalls) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kLabyrinthType, Labyrinth({500, 200}, {100, 300}, {450, 640})), nullptr);
    harness.frames(2);
    CGravityLabirynth* game = Game(harness);
    ASSERT_NE(game, nullptr);
    harness.click(505, 205);
    harness.frames(38);
    EXPECT_EQ(Ball(*game), (engVector{500, 200}));
    EXPECT_EQ(game->phase, CGravityLabirynth::kFalling);
    harness.frames(10);
    EXPECT_GT(Ball(*game).y, 200.0f);
    // Never more than the aimed distance a step.
    const float before = Ball(*game).y;
    harness.frame();
    EXPECT_LE(Ball(*game).y - before, 2.0f + 1e-4f);
    EXPECT_GT(Ball(*game).y - before, 1.0f);
    EXPECT_EQ(game->readout, L"NoCollision");
}

TEST_F(GravityLabyrinthTest, ABallOnAnObstacleStaysThere) {
    MiniGameHarness harness;
    // The ledge's top 1 px below the ball's bottom: the first whole step would overlap it.
    ASSERT_NE(harness.make(kLabyrinthType, Labyrinth({420, 279}, {360, 300}, {450, 640})), nullptr);
    harness.frames(kPastGate + 20);
    CGravityLabirynth* game = Game(harness);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Ball(*game), (engVector{420, 279})) << "each fall step is taken back whole";
    EXPECT_EQ(game->readout, L"Collision");
}

TEST_F(GravityLabyrinthTest, AFarPressHoldsTheBallWithoutPullingIt) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kLabyrinthType, Labyrinth({500, 200}, {100, 300}, {450, 640})), nullptr);
    harness.frames(kPastGate);
    CGravityLabirynth* game = Game(harness);
    ASSERT_NE(game, nullptr);
    HoldAt(harness, {700, 200}, 1);  // the fall step of this frame, then pulling
    const engVector held = Ball(*game);
    HoldAt(harness, {700, 200}, 20);  // 200 px away, R 80
    EXPECT_EQ(game->phase, CGravityLabirynth::kPulling);
    EXPECT_EQ(Ball(*game), held);
    Release(harness);
    EXPECT_EQ(game->phase, CGravityLabirynth::kFalling);
    harness.frames(3);
    EXPECT_GT(Ball(*game).y, held.y);
}

TEST_F(GravityLabyrinthTest, ThePullIsFasterCloseToTheBall) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kLabyrinthType, Labyrinth({500, 200}, {100, 300}, {450, 640})), nullptr);
    harness.frames(kPastGate);
    CGravityLabirynth* game = Game(harness);
    ASSERT_NE(game, nullptr);
    HoldAt(harness, {500, 150}, 1);
    const engVector start = Ball(*game);
    // 20 px up: v = 80 (1 - 20/80)^2 = 45 (x 333 px/s) reaches it within a frame.
    HoldAt(harness, {start.x, start.y - 20}, 1);
    EXPECT_EQ(Ball(*game), (engVector{start.x, start.y - 20}));
    // 79 px up: v = 80 (1/80)^2 = 0.0125, about 0.07 px a frame.
    const engVector near = Ball(*game);
    HoldAt(harness, {near.x, near.y - 79}, 1);
    EXPECT_LT(near.y - Ball(*game).y, 0.2f);
    EXPECT_GT(near.y - Ball(*game).y, 0.0f);
}

TEST_F(GravityLabyrinthTest, APullIntoAnObstacleEndsThePull) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kLabyrinthType, Labyrinth({420, 250}, {360, 300}, {450, 640})), nullptr);
    harness.frames(kPastGate);
    CGravityLabirynth* game = Game(harness);
    ASSERT_NE(game, nullptr);
    HoldAt(harness, {430, 260}, 1);
    const engVector before = Ball(*game);
    // Straight down into the ledge, close enough to move more than the gap in one step.
    HoldAt(harness, {before.x, before.y + 40}, 1);
    EXPECT_EQ(Ball(*game), before);
    EXPECT_EQ(game->phase, CGravityLabirynth::kFalling);
    EXPECT_EQ(game->readout, L"Collision");
    // Still held, no new press: it stays falling (and rests on the ledge).
    HoldAt(harness, {before.x, before.y + 40}, 3);
    EXPECT_EQ(game->phase, CGravityLabirynth::kFalling);
}

TEST_F(GravityLabyrinthTest, TheGoalWinsAfterItsPauseAndMovesTheGateOnce) {
    struct Case {
        std::string pause;
        int atLeast, atMost;  // frames on the goal before the game closes
    };
    const Case cases[] = {{"0.2", 12, 16}, {"0", 1, 3}, {"", 1, 3}};
    for (const Case& c : cases) {
        MiniGameHarness harness;
        // The ball stands on the goal from the start.
        ASSERT_NE(harness.make(kLabyrinthType, Labyrinth({480, 570}, {100, 300}, {450, 580}, c.pause)), nullptr);
        harness.frames(kPastGate - 2);
        CGravityLabirynth* game = Game(harness);
        ASSERT_NE(game, nullptr);
        int frames = 0;
        while (!game->solved && frames < 60) {
            harness.frame();
            ++frames;
        }
        EXPECT_GE(frames, c.atLeast) << "pause \"" << c.pause << "\"";
        EXPECT_LE(frames, c.atMost) << "pause \"" << c.pause << "\"";
        EXPECT_GE(FramesUntilClosed(harness), 0);
        EXPECT_EQ(CountSound(harness, "finish_mini"), 1);
    }
}

TEST_F(GravityLabyrinthTest, ARepeatedWinMovesTheFinalObjectOnlyOnce) {
    MiniGameFixture f = Labyrinth({480, 570}, {100, 300}, {450, 580}, "0");
    f.Object("gate", MiniGameFixture::State("spt_gate", "Wait") + MiniGameFixture::State("spt_gate", "Wait") +
                         MiniGameFixture::State("spt_gate", "Wait"));
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kLabyrinthType, f), nullptr);
    harness.frames(3);
    CGravityLabirynth* game = Game(harness);
    ASSERT_NE(game, nullptr);
    // The gate open (the clock's difference is taken modulo 2^32), then three steps on the goal
    // with a pause of 0: the win fires at each, the final object moves once.
    game->startTime = harness.milliseconds() - SetMiniGame::kInputGateMs;
    for (int i = 0; i < 3; ++i) game->UpdateGame(MiniGameHarness::kFrame);
    ASSERT_NE(game->finalObject, nullptr);
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->phase, CGravityLabirynth::kOnGoal);
    EXPECT_EQ(game->finalObject->GetStateIndex(), 1);
}

TEST_F(GravityLabyrinthTest, SkipGoesToTheGoalPauseAndWins) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kLabyrinthType, Labyrinth({500, 200}, {100, 300}, {450, 640})), nullptr);
    harness.frames(kPastGate);
    const size_t events = harness.gameEvents().size();
    ASSERT_GE(harness.skip(), 0);
    EXPECT_GE(FramesUntilClosed(harness), 0);
    const std::vector<int> now = harness.gameEvents();
    EXPECT_EQ(std::count(now.begin() + static_cast<long>(events), now.end(), 18), 0) << "a skip sends no end event";
}

TEST_F(GravityLabyrinthTest, StateTextIsEmptyAndAResetPutsTheBallBack) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kLabyrinthType, Labyrinth({500, 200}, {100, 300}, {450, 640})), nullptr);
    harness.frames(kPastGate + 10);
    CGravityLabirynth* game = Game(harness);
    ASSERT_NE(game, nullptr);
    const MiniGameTexts saved = harness.save();
    EXPECT_EQ(saved.texts[2], SaveEmptyState());
    ASSERT_NE(harness.restore(saved), nullptr);
    harness.frames(2);
    EXPECT_EQ(harness.save().texts[2], SaveEmptyState());
    game = Game(harness);
    ASSERT_NE(game, nullptr);
    harness.frames(kPastGate + 10);
    EXPECT_GT(Ball(*game).y, 200.0f);
    game->RequestReset();
    harness.frame();
    game = Game(harness);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->phase, CGravityLabirynth::kFalling);
    EXPECT_EQ(game->pathParameter, CGravityLabirynth::kNoPath);
}

}  // namespace

namespace {

TEST_F(GravityLabyrinthTest, TheBallIsDrawnWhereItFalls) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kLabyrinthType, Labyrinth({500, 200}, {100, 300}, {450, 640})), nullptr);
    harness.frames(kPastGate + 10);
    CGravityLabirynth* game = Game(harness);
    ASSERT_NE(game, nullptr);
    const engVector ball = Ball(*game);
    EXPECT_GT(ball.y, 200.0f);
    EXPECT_TRUE(DrawnQuadAt(harness.lastFrameDraws(), ball.x, ball.y, ball.x + 20, ball.y + 20));
    EXPECT_EQ(game->readout, L"NoCollision");
}

}  // namespace
