// The billiard table (302) on the harness: the aim with the cue scaled by the power and the cursor
// hidden, the shot at a known frame, the pocket and the glide home solving; the dead radius at its
// boundary, the largest power, the rolling distance and friction, a board's bounce, hits on movable
// balls (a divisor of 0 keeping the speed), the exact win, a ball far off the table put back, and
// the state text with a fixed ball's state.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "flow/GameCursor.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_d/Billiard.h"
#include "minigames/set_d/MiniGamesSetD.h"
#include "minigames/shared/SetMiniGame.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/BilliardFixture.h"
#include "world/WorldObject.h"

namespace {

namespace bl = billiard_fixture;
constexpr int kBilliardType = 302;
// Angles are float radians, and a ball moves along -(cos angle, sin angle): pi rolls it to the
// right, 0 to the left.
constexpr float kBilliardPi = 3.1415927f;

// Tests either play through the input with Shoot, which covers aiming, power and release, or skip
// the aim with Place and Roll and then step frames, which covers rolling, bounces and hits. Both
// work on the game that the harness holds, so Make must have succeeded first.
class BilliardTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetD();
    }
    CBilliard* Make(const bl::Layout& layout = {}) {
        // Dropped before each build so that a second Make in the same test starts from the layout
        // and not from what the previous game left.
        harness.forgetSavedGame();
        if (!harness.make(kBilliardType, bl::Fixture(layout))) return nullptr;
        harness.frame();
        return Game();
    }
    // Looked up anew on each call, so Ball, At, Place and Roll follow the latest Make. The result
    // is null when no billiard game is held, which the waiting loops test before they read the
    // game.
    CBilliard* Game() { return dynamic_cast<CBilliard*>(harness.game()); }
    CBilliard::TBilliardBall& Ball(const char* name) {
        for (CBilliard::TBilliardBall& ball : Game()->balls)
            if (ball.object->GetName() == name) return ball;
        // An unknown name yields the first ball, so a misspelt name shows up as wrong values and
        // not as a crash. The list must not be empty.
        return Game()->balls.front();
    }
    // Returned by value, so a test can keep it as the "before" position while later frames move
    // the ball.
    engVector At(const char* name) { return *Ball(name).object->GetPosition(); }
    // Sets the ball rolling by hand: speed value, direction, friction.
    void Roll(const char* name, float speed, float angle, float friction) {
        CBilliard* game = Game();
        CBilliard::TBilliardBall& ball = Ball(name);
        // Both speeds are needed: the step length and friction work on speed, while the glide home
        // and the ball that is hit take their value from shotSpeed.
        ball.speed = ball.shotSpeed = speed;
        ball.angle = angle;
        game->friction = friction;
        // The list holds pointers into the game's balls, and this replaces whatever was rolling.
        // The phase has to change with it, since no shot was played to start the roll.
        game->rolling = {&ball};
        game->phase = CBilliard::kRolling;
    }
    void Place(const char* name, engVector at) { Ball(name).object->SetPosition(at.x, at.y); }
    // A press at `from`, a frame held at each pull point, the release at the last.
    void Shoot(engVector from, const std::vector<engVector>& pulls) {
        // The pointer has to be on the ball before the button goes down, because this frame picks
        // the ball up; later positions count as the pull.
        harness.input().MoveTo(from.x, from.y);
        harness.input().Hold(1, true);
        harness.frame();
        for (const engVector& at : pulls) {
            harness.input().MoveTo(at.x, at.y);
            harness.frame();
        }
        // Released without another move, so the last pull point decides the dead radius, while an
        // earlier one may still have set the power.
        harness.input().Hold(1, false);
        harness.frame();
    }
    MiniGameHarness harness;
};

TEST_F(BilliardTest, APullShootsTheBallAwayAndThePocketTakesItHome) {
    CBilliard* game = Make();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->balls.size(), 3u);
    const engVector from = bl::MiddleOf(bl::kA);
    Shoot(from, {{from.x - 40, from.y}});
    EXPECT_EQ(CountSound(harness, "bl_pick"), 1);
    EXPECT_EQ(CountSound(harness, "bl_shot"), 1);
    EXPECT_EQ(game->phase, CBilliard::kRolling);
    CBilliard::TBilliardBall& a = Ball("bl_a");
    EXPECT_FLOAT_EQ(a.shotSpeed, 5.0f) << "a pull of 40 over 10, plus 1";
    // The pointer is left of the ball, which gives pi; the step along -(cos pi, sin pi) then goes
    // right, toward larger x.
    EXPECT_NEAR(a.angle, kBilliardPi, 1e-5) << "away from the pointer";
    // The frame after the release steps at speed 5, the next at 5 x 0.98.
    EXPECT_EQ(At("bl_a"), bl::kA);
    harness.frame();
    const engVector before = At("bl_a");
    // A step is 3 x sqrt(speed): 6.708 units at speed 5, then 6.641 at 4.9 after one frame of
    // friction.
    EXPECT_NEAR(before.x - bl::kA.x, 3 * std::sqrt(5.0f), 1e-3);
    harness.frame();
    EXPECT_NEAR(At("bl_a").x - before.x, 3 * std::sqrt(5.0f * 0.98f), 1e-3);
    EXPECT_EQ(At("bl_a").y, before.y);
    // The cap of 200 frames ends the loop if the ball misses the pocket, and the check of Game()
    // comes before the read of game so that a closed game is not read.
    for (int i = 0; i < 200 && Game() && !game->solved; ++i) harness.frame();
    ASSERT_TRUE(game->solved);
    EXPECT_EQ(CountSound(harness, "bl_pocket"), 1);
    EXPECT_EQ(At("bl_a"), bl::kPocket);
    EXPECT_EQ(Ball("bl_a").object->GetStateIndex(), 2);
    EXPECT_EQ(Ball("bl_pocket").object->GetStateIndex(), 2);
    EXPECT_EQ(game->FindObject("gate")->GetStateIndex(), 1);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(BilliardTest, WhileHeldTheCursorHidesAndTheCueLiesOnTheBallScaledByThePower) {
    CBilliard* game = Make();
    ASSERT_NE(game, nullptr);
    Sprite* cueSprite = game->cue->sprite;
    ASSERT_NE(cueSprite, nullptr);
    const engVector from = bl::MiddleOf(bl::kA);
    harness.input().MoveTo(from.x, from.y);
    harness.input().Hold(1, true);
    harness.frame();
    ASSERT_EQ(game->phase, CBilliard::kAiming);
    harness.frame();
    EXPECT_EQ(g_GameCursor.CurrentKind(), -1);
    EXPECT_FALSE(game->cue->visible) << "inside the dead radius";
    EXPECT_EQ(game->cueIndicator->GetStateIndex(), 1);
    harness.input().MoveTo(from.x - 40, from.y);  // a pull of 40: power 5
    harness.frame();
    EXPECT_TRUE(game->cue->visible);
    EXPECT_FLOAT_EQ(game->cue->scale, 5.0f);
    EXPECT_EQ(game->cue->at, bl::kA);
    EXPECT_EQ(game->cueIndicator->GetStateIndex(), 2);
    EXPECT_EQ(game->phase, CBilliard::kAiming);
    harness.frame();
    // Turned by -pi about the ball's corner: 60 x 5 = 300 long, 6 high.
    const std::vector<engVector> quads = SpriteQuadExtents(harness, cueSprite);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].x, 300, 0.1);
    EXPECT_NEAR(quads[0].y, 6, 0.1);
    // A half turn about the corner at the ball's position throws the cue to the left and upward,
    // hence the minus on both axes of the opposite corner.
    EXPECT_TRUE(DrawnQuadAt(harness.lastFrameDraws(), bl::kA.x, bl::kA.y, bl::kA.x - 300, bl::kA.y - 6, 0.6f));
    harness.input().Hold(1, false);
    harness.frame();
    EXPECT_EQ(game->phase, CBilliard::kRolling);
    EXPECT_FALSE(game->cue->visible);
}

TEST_F(BilliardTest, TheDeadRadiusCancelsOnlyAReleaseCloserThanIt) {
    struct Case {
        float pull;
        int phase;
    };
    // The radius itself counts as outside: a release at 10.0 shoots, one at 9.5 returns to idle.
    for (const Case& c : {Case{10.0f, CBilliard::kRolling}, Case{9.5f, CBilliard::kIdle}}) {
        SCOPED_TRACE(c.pull);
        CBilliard* game = Make();
        ASSERT_NE(game, nullptr);
        const engVector from = bl::MiddleOf(bl::kA);
        // The harness is shared by both cases, so shots are counted as a difference from here.
        const int shots = CountSound(harness, "bl_shot");
        // The pull of 40 comes first to set a valid power, which shows that the place of the
        // release decides the cancel and not the farthest pull.
        Shoot(from, {{from.x - 40, from.y}, {from.x - c.pull, from.y}});
        EXPECT_EQ(game->phase, c.phase);
        EXPECT_EQ(CountSound(harness, "bl_shot") - shots, c.phase == CBilliard::kRolling ? 1 : 0);
    }
}

TEST_F(BilliardTest, APowerAtTheLargestKeepsTheLastOneBelowIt) {
    bl::Layout layout;
    // Power is pull / 10 + 1, so 80 gives 9 and is refused, not clamped, while 79 gives 8.9 and is
    // taken.
    layout.maxPower = "9";
    CBilliard* game = Make(layout);
    ASSERT_NE(game, nullptr);
    const engVector from = bl::MiddleOf(bl::kA);
    // Pulls of 40 (power 5) then 80 (power 9, the largest): the shot keeps 5; one of 79 would not.
    Shoot(from, {{from.x - 40, from.y}, {from.x - 80, from.y}});
    EXPECT_EQ(game->phase, CBilliard::kRolling);
    EXPECT_FLOAT_EQ(Ball("bl_a").shotSpeed, 5.0f);
    Make(layout);
    Shoot(from, {{from.x - 40, from.y}, {from.x - 79, from.y}});
    EXPECT_FLOAT_EQ(Ball("bl_a").shotSpeed, 8.9f);
}

TEST_F(BilliardTest, SpeedFourMovesSixUnitsAFrameAndFrictionStopsItAfterAbout263Frames) {
    bl::Layout layout;
    // The side boards are moved far out, and the other two balls are put at the origin below, so
    // friction alone changes the speed.
    layout.left = -100000;
    layout.right = 100000;
    CBilliard* game = Make(layout);
    ASSERT_NE(game, nullptr);
    Place("bl_b", {0, 0});
    Place("bl_pocket", {0, 0});
    Roll("bl_a", 4, 0, 0.98f);
    const engVector start = At("bl_a");
    harness.frame();
    EXPECT_NEAR(At("bl_a").x - start.x, -6.0f, 1e-4);
    EXPECT_EQ(At("bl_a").y, start.y);
    int frames = 1;
    while (game->phase == CBilliard::kRolling && frames < 400) harness.frame(), ++frames;
    EXPECT_EQ(game->phase, CBilliard::kIdle) << "not on its target";
    // 4 x 0.98^262 is about 0.02, the speed at which the roll counts as over.
    EXPECT_NEAR(frames, 264, 2) << "262 frames of steps, the stop seen in the next";
}

TEST_F(BilliardTest, TheTopBoardSendsABallAtAQuarterTurnOnAtSevenQuartersAndHalfItsSpeed) {
    CBilliard* game = Make();
    ASSERT_NE(game, nullptr);
    // Half a unit beyond the top board at 200, so the first frame has to bounce it. The friction
    // of 1 below leaves the halving from 2 to 1 to the board alone.
    Place("bl_a", {500, 199.5f});
    Roll("bl_a", 2, kBilliardPi / 4, 1.0f);
    harness.frame();
    CBilliard::TBilliardBall& a = Ball("bl_a");
    // At pi / 4 the ball heads up and left; at 7 pi / 4 it still heads left but down, so the
    // bounce mirrors the vertical part only.
    EXPECT_NEAR(a.angle, 7 * kBilliardPi / 4, 1e-5);
    EXPECT_FLOAT_EQ(a.speed, 1.0f);
    EXPECT_EQ(CountSound(harness, "bl_board"), 1);
    // Moved back inside, then one step at the halved speed along -(cos 7pi/4, sin 7pi/4).
    EXPECT_NEAR(At("bl_a").x, 500 - 3 * std::cos(7 * kBilliardPi / 4), 1e-3);
    EXPECT_NEAR(At("bl_a").y, 200 - 3 * std::sin(7 * kBilliardPi / 4), 0.02);
}

TEST_F(BilliardTest, AHitGivesTheMovableBallItsShareAndDeflectsTheHitter) {
    for (const char* divisor : {"2", "0"}) {
        SCOPED_TRACE(std::string("divisor ") + divisor);
        bl::Layout layout;
        layout.divisor = divisor;
        CBilliard* game = Make(layout);
        ASSERT_NE(game, nullptr);
        Place("bl_a", {bl::kB.x - 10, bl::kB.y});  // overlapping b from the left
        Roll("bl_a", 4, kBilliardPi, 1.0f);
        const int hits = CountSound(harness, "bl_hit");
        harness.frame();
        CBilliard::TBilliardBall& a = Ball("bl_a");
        CBilliard::TBilliardBall& b = Ball("bl_b");
        const float kept = std::string(divisor) == "0" ? 4.0f : 2.0f;
        EXPECT_FLOAT_EQ(a.speed, kept) << "a divisor of 0 keeps the speed";
        EXPECT_EQ(CountSound(harness, "bl_hit") - hits, 1);
        ASSERT_EQ(game->rolling.size(), 2u) << "b joins the rolling balls";
        EXPECT_EQ(game->rolling[1], &b);
        // Angles point against the motion, so pi sends b to the right, away from the ball that hit
        // it.
        EXPECT_NEAR(b.angle, kBilliardPi, 1e-5) << "from b toward a";
        EXPECT_NEAR(b.speed, 0.5f * kept, 1e-5) << "its share, k = 1 for a head-on hit";
        // The ball that is hit takes over the hitter's shot speed undivided, 4 for both divisors.
        EXPECT_FLOAT_EQ(b.shotSpeed, 4.0f);
    }
}

TEST_F(BilliardTest, APocketSkipsTheRestOfItsFrameAndTheWinWaitsForTheGlideHome) {
    CBilliard* game = Make();
    ASSERT_NE(game, nullptr);
    Place("bl_a", {bl::kPocket.x - 15, bl::kPocket.y});  // touching the pocket from the left
    // Friction 0.5 makes a wrongly applied friction step visible: the hit takes 3 to 1.5, and
    // friction on top would give 0.75.
    Roll("bl_a", 3, kBilliardPi, 0.5f);
    harness.frame();
    CBilliard::TBilliardBall& a = Ball("bl_a");
    ASSERT_EQ(game->homing.size(), 1u);
    EXPECT_TRUE(game->rolling.empty());
    EXPECT_FLOAT_EQ(a.speed, 1.5f) << "halved by the fixed ball, no friction in that frame";
    EXPECT_EQ(*a.object->GetBasePosition(), bl::kPocket) << "it glides to its target";
    EXPECT_EQ(game->phase, CBilliard::kRolling) << "no end test in that frame";
    EXPECT_FALSE(game->solved);
    // The glide at shot speed / 10 (0.3: about 100 units a second) covers 15 units in about 9 frames.
    harness.frames(4);
    EXPECT_FALSE(game->solved);
    EXPECT_EQ(a.object->GetStateIndex(), 1);
    // Together with the 4 frames above this allows 16, well over the 9 or so that the glide needs.
    for (int i = 0; i < 12 && Game() && !game->solved; ++i) harness.frame();
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(Ball("bl_pocket").object->GetStateIndex(), 2);
}

TEST_F(BilliardTest, OnlyExactTargetsWin) {
    CBilliard* game = Make();
    ASSERT_NE(game, nullptr);
    Place("bl_a", bl::kPocket);
    EXPECT_TRUE(game->AllBallsOnTargets());
    // A thousandth of a unit is enough to miss, so the glide home has to end on the target's exact
    // coordinates.
    Place("bl_a", {bl::kPocket.x + 0.001f, bl::kPocket.y});
    EXPECT_FALSE(game->AllBallsOnTargets());
    // A rolling ball that stops off its target goes back to idle, unsolved.
    Place("bl_a", bl::kA);
    // Slow enough that one frame ends the roll, without playing out the friction.
    Roll("bl_a", 0.01f, 0, 0.98f);
    harness.frame();
    EXPECT_EQ(game->phase, CBilliard::kIdle);
    EXPECT_FALSE(game->solved);
}

TEST_F(BilliardTest, ABallFarOffTheTableIsPutOnTheBoard) {
    CBilliard* game = Make();
    ASSERT_NE(game, nullptr);
    // One point is off in x alone and the other in both axes, so each coordinate has to be brought
    // back by itself.
    for (engVector far : {engVector{-1.0e7f, 380}, engVector{1.0e7f, 1.0e7f}}) {
        Place("bl_a", far);
        game->KeepOnTable(Ball("bl_a"));
        const engVector at = At("bl_a");
        EXPECT_GE(at.x, 299.0f);
        EXPECT_LE(at.x, 701.0f);
        EXPECT_GE(at.y, 199.0f);
        EXPECT_LE(at.y, 561.0f);
    }
}

TEST_F(BilliardTest, TheStateTextKeepsPositionsAndTheFixedBallsStateAndARestoreBringsThemBack) {
    CBilliard* game = Make();
    ASSERT_NE(game, nullptr);
    Place("bl_a", {410, 390});
    Ball("bl_pocket").object->SetState(2, false);
    // Balls are written in list order, and a fixed ball takes two entries: its position, then its
    // state as both x and y. Here that makes four points for three balls.
    const std::string expected = SetMiniGame::SavePoints({{410, 390}, bl::kPocket, {2, 2}, bl::kB});
    EXPECT_EQ(game->SaveState(), expected);
    EXPECT_FALSE(game->LoadState("not a text"));
    ASSERT_TRUE(game->LoadState(expected));
    // Position and state are changed after the load to show that InitGame applies the restore
    // list; LoadState by itself would leave these values standing.
    Place("bl_a", bl::kA);
    Ball("bl_pocket").object->SetState(1, false);
    game->InitGame();
    EXPECT_EQ(At("bl_a"), (engVector{410, 390}));
    EXPECT_EQ(Ball("bl_pocket").object->GetStateIndex(), 2);
    EXPECT_EQ(At("bl_b"), bl::kB);
    harness.frame();
    EXPECT_TRUE(game->restore.empty()) << "a frame empties the restore list";
}

// A fixed ball takes its saved x, truncated, as its state, whatever the number: one past its last
// state is kept as the index (the ball goes on showing its last state).
TEST_F(BilliardTest, ARestoredFixedBallTakesItsSavedStateTruncatedAsGiven) {
    struct Case {
        float saved;
        int state;
    };
    for (const Case& c : {Case{2.7f, 2}, Case{0.2f, 0}, Case{7, 7}}) {
        SCOPED_TRACE(c.saved);
        CBilliard* game = Make();
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(game->LoadState(SetMiniGame::SavePoints({bl::kA, bl::kPocket, {c.saved, c.saved}, bl::kB})));
        // Called before a frame runs, since a frame empties the restore list and the saved state
        // would be gone.
        game->InitGame();
        EXPECT_EQ(Ball("bl_pocket").object->GetStateIndex(), c.state);
    }
}

}  // namespace
