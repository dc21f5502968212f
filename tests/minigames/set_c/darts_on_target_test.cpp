// Bouncing pieces gathered on a target (502) on the harness: nothing moves and no click counts in
// the first 700 ms; a click with the piece on the target completes the step and wins once its movie
// has run, a click with the piece off it is a miss with a pause; a bounce turns by its kind's angle
// and covers 1.5 times the step, kinds alternating; a turned wall bounces by its turned picture.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/Angles.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_c/DartsOnTarget.h"
#include "minigames/set_c/MiniGamesSetC.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "world/WorldObject.h"

namespace {

constexpr int kDartsTestType = 502;
constexpr float kDartsTestPi = 3.1415927f;

class DartsOnTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetC();
    }
    CDarts_3* Make() {
        if (!harness.make(kDartsTestType, *FindContractFixture(kDartsTestType))) return nullptr;
        harness.frames(2);
        return dynamic_cast<CDarts_3*>(harness.game());
    }
    void WaitForGate(CDarts_3* game) {
        for (int i = 0; i < 60 && !game->InputGateOpen(); ++i) harness.frame();
    }
    MiniGameHarness harness;
};

TEST_F(DartsOnTargetTest, NothingMovesOrCountsDuringTheInputGate) {
    CDarts_3* game = Make();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->pieces.size(), 1u);
    CWorldObject* piece = game->pieces[0]->piece;
    harness.click(500, 350);
    harness.frames(20);
    ASSERT_FALSE(game->InputGateOpen());
    EXPECT_EQ(piece->GetPosition()->x, 500.0f);
    EXPECT_EQ(game->stepObjects.size(), 1u) << "the click in the gate counts for nothing";
    EXPECT_EQ(CountSound(harness, "dt_good") + CountSound(harness, "dt_miss"), 0);
    WaitForGate(game);
    harness.frames(3);
    EXPECT_GT(piece->GetPosition()->x, 500.0f);
}

// A click with the piece on the target: the good sound, the target in state 4, the step moved on and
// its movie playing; the game is won only once the movie has run.
TEST_F(DartsOnTargetTest, AGoodClickPlaysTheLastStepsMovieBeforeTheWin) {
    CDarts_3* game = Make();
    ASSERT_NE(game, nullptr);
    WaitForGate(game);
    harness.frame();
    CWorldObject* target = game->pieces[0]->target;
    CWorldObject* step = game->FindObject("dt_step");
    ASSERT_EQ(target->GetStateIndex(), 2);
    harness.click(500, 350);
    EXPECT_EQ(CountSound(harness, "dt_good"), 1);
    EXPECT_EQ(game->phase, CDarts_3::kStepMovie);
    EXPECT_EQ(target->GetStateIndex(), 4);
    EXPECT_EQ(step->GetStateIndex(), 2);
    EXPECT_TRUE(game->stepObjects.empty());
    EXPECT_FALSE(game->solved) << "the movie still runs";
    harness.frames(16);
    EXPECT_TRUE(game->solved);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

// With the piece off the target a click is a miss: its sound, the target in state 3 and a pause of
// 0.2 s, after which the target shows 1 again and the step is still to do.
TEST_F(DartsOnTargetTest, AClickOffTheTargetIsAMissWithAPause) {
    CDarts_3* game = Make();
    ASSERT_NE(game, nullptr);
    WaitForGate(game);
    CWorldObject* target = game->pieces[0]->target;
    for (int i = 0; i < 120 && target->GetStateIndex() != 1; ++i) harness.frame();
    ASSERT_EQ(target->GetStateIndex(), 1);
    harness.click(500, 350);
    EXPECT_EQ(CountSound(harness, "dt_miss"), 1);
    EXPECT_EQ(game->phase, CDarts_3::kPausing);
    EXPECT_EQ(target->GetStateIndex(), 3);
    harness.frames(9);
    EXPECT_EQ(game->phase, CDarts_3::kPausing) << "0.2 s not yet over";
    harness.frames(6);
    EXPECT_EQ(game->phase, CDarts_3::kPlaying);
    EXPECT_EQ(game->stepObjects.size(), 1u);
    EXPECT_FALSE(game->solved);
}

// Next to the box's right side a step heading right bounces: kind 1 turns 180 degrees and the move
// is 1.5 times the step; the next bounce (kind 2) turns 190.
TEST_F(DartsOnTargetTest, ABounceTurnsByItsKindAndCoversOneAndAHalfSteps) {
    CDarts_3* game = Make();
    ASSERT_NE(game, nullptr);
    CDarts_3::OrbitPiece& piece = *game->pieces[0];
    piece.piece->SetPosition(588, 350);
    piece.heading = 0.0f;
    piece.Step(0.1f);  // the probe at 598 lies on the frame's right side (596 to 599)
    EXPECT_NEAR(piece.heading, kDartsTestPi, 1e-5f);
    EXPECT_EQ(piece.bounceKind, 2);
    EXPECT_NEAR(piece.piece->GetPosition()->x, 588.0f - 15.0f, 1e-3f);
    piece.piece->SetPosition(412, 350);  // the probe at 402
    piece.Step(0.1f);
    float expected = kDartsTestPi + 190.0f * kDartsTestPi / 180.0f;
    WrapAngle(expected);
    EXPECT_NEAR(piece.heading, expected, 1e-4f);
    EXPECT_EQ(piece.bounceKind, 1);
    piece.piece->SetPosition(500, 350);
    const float heading = piece.heading;
    piece.Step(0.1f);
    EXPECT_EQ(piece.heading, heading) << "no wall in reach: no turn";
    EXPECT_NEAR(std::hypot(piece.piece->GetPosition()->x - 500.0f, piece.piece->GetPosition()->y - 350.0f), 10.0f, 1e-3f);
}

// The wall's picture is tested turned with the object: the frame's side point leaves the wall when
// the box turns 45 degrees, and the same point turned along lies on it.
TEST_F(DartsOnTargetTest, ATurnedWallBouncesByItsTurnedPicture) {
    CDarts_3* game = Make();
    ASSERT_NE(game, nullptr);
    CWorldObject* box = game->pieces[0]->wall;
    const engVector centre{500, 350}, side{402, 350};
    EXPECT_TRUE(CDarts_3::PointOnObject(box, side));
    box->SetRotation(0.7853982f);
    EXPECT_FALSE(CDarts_3::PointOnObject(box, side));
    EXPECT_TRUE(CDarts_3::PointOnObject(box, RotatePoint(side, centre, 0.7853982f)));
}

}  // namespace
