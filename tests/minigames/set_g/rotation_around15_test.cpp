// The tokens round a centre (233) on the harness: one click orbits the token onto its goal at a known
// time; the capture radius is strict and the placing tolerance is not; no tokens solves at the read;
// a step beyond a whole turn; a release over a token lying on the rotator; no turning speed; the
// positions as the state text, its restore and the reset; the turned quad.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "minigames/set_g/RotationAround15.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetGFixtures.h"
#include "tests/minigames/set_g/SetGGameTest.h"
#include "tests/minigames/set_g/SetGTexts.h"

namespace {

// Clicks a rotator that carries nearby tokens round its centre, and checks where they end and
// whether that solves the game. In the default layout the token starts at (160, 100), 60 from the
// centre (100, 100), and one quarter turn brings it to (100, 160). A click starts kTurning, Settle
// runs frames until that phase ends, and the result is then read from positions, images and phase.
// Tests change one layout value at a time, such as reach, tolerance, step or speed. Saved texts
// hold positions and can solve the game without a click.
constexpr int kOrbitType = 233;
const engVector kOrbitRotatorAt = rotation_around15_fixture::kRotatorAt;

class RotationAround15Test : public SetGGameTest<CRotationAround15> {
protected:
    CRotationAround15* Make(const rotation_around15_fixture::Layout& layout = {}) {
        return MakeGame(kOrbitType, rotation_around15_fixture::Fixture(layout));
    }
    TSpriteStates& Rotator() { return Sprite(11); }
    TSpriteStates& Token(int k = 0) { return Sprite(21 + k); }
    // The limit of 400 frames makes a turn that never ends fail the checks after it instead of
    // hanging the run. The longest turn here, 450 degrees at 180 a second, needs about 150.
    void Settle() {
        for (int frames = 0; frames < 400 && game->m_nPhase == CRotationAround15::kTurning; ++frames) harness->frame();
    }
};

TEST_F(RotationAround15Test, OneClickOrbitsTheTokenOntoItsGoalAndSolves) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(game->m_nPhase, CRotationAround15::kWaiting);
    ClickAt(kOrbitRotatorAt);
    EXPECT_EQ(game->m_nPhase, CRotationAround15::kTurning);
    EXPECT_EQ(CountSound(*harness, "orbit_press"), 1);
    // The move away's frame and 14 more: a quarter of a second, 45 degrees round (100, 100).
    harness->frames(14);
    const float turned = Rotator().m_fAngle;
    // 15 frames of 1/60 s at 180 degrees a second make 45 degrees, or 0.785 radians; the margin of
    // 0.03 is a little over half a frame's turn. The position is then checked against the angle
    // really reached, so this margin does not loosen it.
    EXPECT_NEAR(turned, 0.785f, 0.03f);
    EXPECT_NEAR(Token().position.x, 100 + 60 * std::cos(turned), 0.01f);
    EXPECT_NEAR(Token().position.y, 100 + 60 * std::sin(turned), 0.01f);
    EXPECT_FLOAT_EQ(Token().m_fAngle, 0.0f) << "tokens keep their own angle";
    Settle();
    // Compared exactly, unlike the position on the way: the token must end on the goal point
    // itself, with no rounding left over from the single frames.
    EXPECT_EQ(Token().position, (engVector{100, 160}));
    EXPECT_FLOAT_EQ(Rotator().m_fAngle, 1.5707964f);
    EXPECT_EQ(Token().m_nImage, CRotationAround15::kImagePlaced);
    EXPECT_EQ(CountSound(*harness, "orbit_landed"), 1);
    EXPECT_EQ(game->m_nPhase, CRotationAround15::kSolved);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(RotationAround15Test, TheReachIsStrictAndThePlacingToleranceIsNot) {
    struct Case {
        float reach, tolerance;
        bool captured, placed;
    } cases[] = {
        {60, 1, false, false},   // exactly the capture radius away
        {60.01f, 1, true, true},
        {100, 5, true, true},    // the goal exactly 5 from where the token ends
        {100, 4.99f, true, false},
    };
    for (const Case& c : cases) {
        rotation_around15_fixture::Layout layout;
        layout.reach = c.reach;
        layout.tolerance = c.tolerance;
        // A tolerance other than 1 marks the rows that test placing. Their goal moves to (100,
        // 165), exactly 5 from the end point (100, 160), so 5 accepts it and 4.99 does not.
        if (c.tolerance != 1) layout.tokens[0].goals = {{100, 165}};
        ASSERT_TRUE(Make(layout));
        ClickAt(kOrbitRotatorAt);
        Settle();
        // The capture is read from the end position: a token out of reach stays at (160, 100),
        // even though the rotator turns.
        EXPECT_EQ(Token().position == (engVector{100, 160}), c.captured) << c.reach;
        EXPECT_EQ(game->m_nPhase == CRotationAround15::kSolved, c.placed) << c.reach << " " << c.tolerance;
        EXPECT_EQ(Token().m_nImage, c.placed ? CRotationAround15::kImagePlaced : CRotationAround15::kImageNormal);
    }
}

TEST_F(RotationAround15Test, NoTokensSolveAtTheReadAndAStepBeyondAWholeTurnWrapsTheRotatorOnly) {
    rotation_around15_fixture::Layout empty;
    empty.tokens.clear();
    // This reset, with a dot, drops the harness itself, while harness->reset() elsewhere resets
    // the game. Make is not used, so the phase can be checked before the test runs a frame.
    harness.reset();
    harness = std::make_unique<MiniGameHarness>();
    game = dynamic_cast<CRotationAround15*>(harness->make(kOrbitType, rotation_around15_fixture::Fixture(empty)));
    ASSERT_TRUE(game);
    EXPECT_EQ(game->m_nPhase, CRotationAround15::kSolved) << "solved at the read";
    EXPECT_GE(FramesUntilClosed(*harness), 0) << "and complete once the input gate opens";

    rotation_around15_fixture::Layout far;
    far.stepDegrees = 450;  // two and a half seconds
    ASSERT_TRUE(Make(far));
    ClickAt(kOrbitRotatorAt);
    // With the click's own frame that is 126 frames, 2.1 seconds or 378 degrees. That is past the
    // whole turn, but short of the 450 at which the turn ends.
    harness->frames(125);  // a whole turn and a little more
    EXPECT_EQ(game->m_nPhase, CRotationAround15::kTurning);
    EXPECT_GT(Rotator().m_fAngle, 6.2831855f) << "the angle wraps only at the turn's end";
    Settle();
    // 450 - 360 = 90 degrees remain on the rotator, and the token ends where a plain quarter turn
    // would put it.
    EXPECT_NEAR(Rotator().m_fAngle, 1.5707964f, 1e-4f);
    EXPECT_NEAR(Token().position.x, 100, 1e-3f);
    EXPECT_NEAR(Token().position.y, 160, 1e-3f);
    EXPECT_EQ(game->m_nPhase, CRotationAround15::kSolved);
}

TEST_F(RotationAround15Test, AReleaseOverATokenOnTheRotatorTurnsTheRotator) {
    rotation_around15_fixture::Layout layout;
    // The token is 10 to the right of the centre, so a quarter turn takes it to (100, 110), its
    // goal. The click lands on the token and must still reach the rotator below.
    layout.tokens = {{{110, 100}, {{100, 110}}}};  // listed after the rotator: drawn over it
    ASSERT_TRUE(Make(layout));
    ClickAt({110, 100});
    EXPECT_EQ(game->m_nPhase, CRotationAround15::kTurning);
    Settle();
    EXPECT_EQ(game->m_nPhase, CRotationAround15::kSolved);
}

TEST_F(RotationAround15Test, WithoutATurningSpeedTheTurnEndsAtOnce) {
    rotation_around15_fixture::Layout still;
    still.speed = 0;
    ASSERT_TRUE(Make(still));
    ClickAt(kOrbitRotatorAt);  // the move away's frame ends the turn
    EXPECT_EQ(game->m_nPhase, CRotationAround15::kSolved);
    EXPECT_EQ(Token().position, (engVector{100, 160}));
    EXPECT_EQ(LogLinesWith("velocity_angle"), 1);
}

TEST_F(RotationAround15Test, TheStateKeepsEveryPositionAndARestoreOnTheGoalSolves) {
    ASSERT_TRUE(Make());
    const MiniGameTexts start = harness->save();
    // The list has an entry for each sprite, not just the tokens: the rotator is second and the
    // token third. The restore below therefore edits the third point.
    EXPECT_EQ(RawStateText(start.texts[0]),
              "<Serialize>" + SetGPoints("eng_vec_array", {{0, 0}, {100, 100}, {160, 100}}) + "</Serialize>");
    MiniGameTexts placed = start;
    placed.texts[0] = "<Serialize>" + SetGPoints("eng_vec_array", {{0, 0}, {100, 100}, {100, 160}}) + "</Serialize>";
    ASSERT_TRUE(harness->restore(placed));
    // The game is fetched from the harness again after the restore, so that the checks do not go
    // through the earlier pointer.
    game = dynamic_cast<CRotationAround15*>(harness->game());
    ASSERT_TRUE(game);
    EXPECT_EQ(Token().position, (engVector{100, 160}));
    EXPECT_EQ(game->m_nPhase, CRotationAround15::kSolved);
    EXPECT_EQ(RawStateText(harness->save().texts[0]), placed.texts[0]);
    EXPECT_FALSE(game->LoadState("not a text"));
    EXPECT_FALSE(game->LoadState(nullptr));

    ASSERT_TRUE(Make());
    ClickAt(kOrbitRotatorAt);
    // The reset comes in the middle of a turn, so it has to drop the turn as well as put the token
    // back.
    harness->frames(5);
    harness->reset();
    EXPECT_EQ(Token().position, (engVector{160, 100}));
    EXPECT_EQ(game->m_nPhase, CRotationAround15::kWaiting);
    EXPECT_EQ(harness->save().texts[0], start.texts[0]);
}

TEST_F(RotationAround15Test, TheRotatorIsDrawnAtItsAngle) {
    rotation_around15_fixture::Layout layout;
    // The quarter turn leaves the token at (100, 160), far from this goal, so the turned rotator
    // is still there to be drawn.
    layout.tokens[0].goals = {{0, 0}};  // the game stays open
    ASSERT_TRUE(Make(layout));
    ::Sprite* picture = game->GetSpriteImage(&Rotator());
    ASSERT_TRUE(picture);
    ClickAt(kOrbitRotatorAt);
    Settle();
    harness->frame();
    const std::vector<engVector> quads = SpriteQuadExtents(*harness, picture);
    // With no quads the loop would check nothing and the test would pass.
    ASSERT_FALSE(quads.empty());
    for (const engVector& extent : quads) {
        EXPECT_NEAR(extent.x, 32, 0.5f);
        EXPECT_NEAR(extent.y, 64, 0.5f);
    }
}

}  // namespace
