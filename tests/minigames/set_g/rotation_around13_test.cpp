// The coupled wheels (216) on the harness: a quarter sweep of wheel 102 drives 103 and 104 by their
// ratios and carries its mark, and its group's button then opens the result and solves; a button of
// a group out of line does nothing; the alignment's whole turns and half-turn rule; wheel 104 never
// moves 102; a missing wheel is passed over; the sound one update after the release; the group's
// buttons go together; the empty state; the reset; the wheel drawn at its angle.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "minigames/set_g/RotationAround13.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetGFixtures.h"
#include "tests/minigames/set_g/SetGGameTest.h"
#include "tests/minigames/set_g/SetGTexts.h"

namespace {

// Drags and presses a puzzle of three wheels with simulated pointer input, then reads angles,
// visibility, phase and sounds back from the game. Make builds a fresh game from a layout, after
// which wheel 102 stands at a quarter turn and 103 and 104 at 0. Sweeps are given in degrees,
// while the sprite angles compared afterwards are in radians. A button press counts once its group
// is in line, so the solving tests sweep first and press second. The angle rule is also called
// directly, and the last test looks at the drawn quads.
constexpr int kWheelsType = 216;
constexpr float kWheelsQuarter = 1.5707964f;
constexpr float kWheelsHalf = 3.1415927f;

class RotationAround13Test : public SetGGameTest<CRotationAround_13> {
protected:
    CRotationAround_13* Make(const rotation_around13_fixture::Layout& layout = {}) {
        return MakeGame(kWheelsType, rotation_around13_fixture::Fixture(layout));
    }
    // k is the fixture's index: 0, 1 and 2 stand for sprites 102, 103 and 104. The callers pass as
    // fromDegrees the angle the wheel stands at, 90 for 102 and 0 for the others.
    void SweepWheel(int k, float fromDegrees, float byDegrees) {
        harness->play({rotation_around13_fixture::Sweep(rotation_around13_fixture::kWheelAt[k], fromDegrees, byDegrees)});
    }
    // The offset (16, 16) is turned by a fixed 180 degrees, whatever the wheels' present angles,
    // so the same point is pressed before and after a sweep.
    void PressButton(int k) {
        const engVector at = rotation_around13_fixture::Turned(rotation_around13_fixture::kButtonAt[k], {16, 16}, 180);
        PressFrame(*harness, at.x, at.y);
    }
};

TEST_F(RotationAround13Test, AQuarterSweepDrivesTheWheelsAndOpensTheGroup) {
    ASSERT_TRUE(Make());
    PressButton(0);
    harness->move(100, 700);
    EXPECT_TRUE(Sprite(201).visible) << "the group is out of line";
    EXPECT_FALSE(Sprite(301).visible);
    SweepWheel(0, 90, 90);
    // The step of 90 is added to the 90 degrees that 102 starts with, giving 180. The same step
    // gives 103 -90 / 3 = -30 and 104 -90 * 1.5 = -135, and the negative angles stay unwrapped.
    EXPECT_NEAR(Sprite(102).m_fAngle, kWheelsHalf, 1e-3f);
    EXPECT_NEAR(Sprite(103).m_fAngle, -kWheelsQuarter / 3, 1e-3f) << "a third, the other way";
    EXPECT_NEAR(Sprite(104).m_fAngle, -kWheelsQuarter * 1.5f, 1e-3f);
    // Expected is 180 + 10 = 190 degrees: the mark keeps a lead of 10 degrees on the wheel's
    // angle.
    EXPECT_NEAR(Sprite(401).m_fAngle, kWheelsHalf + 10 * kWheelsHalf / 180, 1e-3f) << "the mark rides on 102";
    EXPECT_EQ(CountSound(*harness, "wheels_grab"), 1);
    PressButton(0);
    EXPECT_FALSE(Sprite(201).visible);
    EXPECT_TRUE(Sprite(301).visible);
    EXPECT_EQ(game->m_nPhase, CRotationAround_13::kSolved);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(RotationAround13Test, TheSoundComesOneUpdateAfterTheReleaseAndTheGroupsButtonsGoTogether) {
    rotation_around13_fixture::Layout layout;
    layout.buttons = 2;
    ASSERT_TRUE(Make(layout));
    // The grip is turned by 90 degrees because 102 starts there. The pointer is then held still,
    // so the wheel keeps its 90 degrees and the sweep further down can start from them.
    const engVector grip = rotation_around13_fixture::Turned(rotation_around13_fixture::kWheelAt[0],
                                                             rotation_around13_fixture::kGrip, 90);
    harness->input().MoveTo(grip.x, grip.y);
    harness->input().Hold(1, true);
    harness->frames(3);
    EXPECT_EQ(game->m_nPhase, CRotationAround_13::kTurning);
    EXPECT_EQ(CountSound(*harness, "wheels_let_go"), 0);
    harness->input().Hold(1, false);
    harness->frame();
    EXPECT_EQ(game->m_nPhase, CRotationAround_13::kWaiting);
    EXPECT_EQ(CountSound(*harness, "wheels_let_go"), 0) << "not in the update of the release";
    harness->frame();
    EXPECT_EQ(CountSound(*harness, "wheels_let_go"), 1);
    harness->frame();
    EXPECT_EQ(CountSound(*harness, "wheels_let_go"), 1);

    SweepWheel(0, 90, 90);
    PressButton(1);  // the second button of group 1
    EXPECT_FALSE(Sprite(201).visible);
    EXPECT_FALSE(Sprite(202).visible);
    EXPECT_TRUE(Sprite(301).visible);
}

TEST_F(RotationAround13Test, AlignmentComparesWholeTurnsAsEqualAndAnglesBelowTheToleranceAHalfTurnOn) {
    // Two degrees, about 0.0349 radians; the second and third rows are therefore 1.8 and 2.2
    // degrees apart.
    const float tolerance = 2 * kWheelsHalf / 180;
    struct Case {
        float a, b;
        bool close;
    } cases[] = {
        {0.3f, 0.3f + 2 * kWheelsHalf, true},
        {0.3f, 0.3f + 0.9f * tolerance, true},
        {0.3f, 0.3f + 1.1f * tolerance, false},
        {0.01f, kWheelsHalf + 0.01f, true},           // the near one is taken a half turn on
        {0.01f, 2 * kWheelsHalf - 0.01f, false},      // so both sides of 0 are far apart
    };
    // In the last row 0.01 is below the tolerance and becomes about 3.152, which is 3.12 away from
    // 6.273, although the two directions differ by just 0.02.
    for (const Case& c : cases) EXPECT_EQ(CRotationAround_13::AnglesClose(c.a, c.b, tolerance), c.close) << c.a << " " << c.b;
    ASSERT_TRUE(Make());
    Sprite(102).m_fAngle = kWheelsHalf + 4 * kWheelsHalf;
    EXPECT_TRUE(game->IsGroupAligned(1));
    // 0.05 radians past the half turn is about 2.9 degrees, enough to put the group out of line.
    Sprite(102).m_fAngle = kWheelsHalf + 0.05f;
    EXPECT_FALSE(game->IsGroupAligned(1));
    EXPECT_TRUE(game->IsGroupAligned(2)) << "a group of one";
}

TEST_F(RotationAround13Test, Wheel104NeverMoves102AndAMissingWheelIsPassedOver) {
    ASSERT_TRUE(Make());
    // The ratios depend on which wheel is dragged and are not inverses of each other: 102 moves
    // 103 by -1/3 of its step, but 103 moves 102 by -1/2. Here 45 degrees on 104 give 103 -90.
    SweepWheel(2, 0, 45);
    EXPECT_NEAR(Sprite(104).m_fAngle, kWheelsQuarter / 2, 1e-3f);
    EXPECT_NEAR(Sprite(103).m_fAngle, -kWheelsQuarter, 1e-3f) << "twice the other way";
    EXPECT_NEAR(Sprite(102).m_fAngle, kWheelsQuarter, 1e-6f);
    ASSERT_TRUE(Make());
    SweepWheel(1, 0, 45);  // wheel 103 drives 102 at half its step, the other way
    // 90 - 45 / 2 = 67.5 degrees for 102, and -45 * 5 / 3 = -75 for 104.
    EXPECT_NEAR(Sprite(102).m_fAngle, kWheelsQuarter - kWheelsQuarter / 4, 1e-3f);
    EXPECT_NEAR(Sprite(104).m_fAngle, -kWheelsQuarter / 2 * 5 / 3, 1e-3f);

    rotation_around13_fixture::Layout open;
    // Index 1 leaves out wheel 103. Wheel 104 must still get its full -135 degrees, which shows
    // that its step comes from 102 and is not handed on through 103.
    open.wheels[1] = false;
    ASSERT_TRUE(Make(open));
    SweepWheel(0, 90, 90);
    EXPECT_NEAR(Sprite(102).m_fAngle, kWheelsHalf, 1e-3f);
    EXPECT_NEAR(Sprite(104).m_fAngle, -kWheelsQuarter * 1.5f, 1e-3f) << "104 follows without 103";
}

TEST_F(RotationAround13Test, TheStateIsEmptyAndTheResetRestoresAnglesAndGroups) {
    ASSERT_TRUE(Make());
    SweepWheel(0, 90, 90);
    const MiniGameTexts saved = harness->save();
    EXPECT_EQ(RawStateText(saved.texts[0]), "<Serialize><int_array size=\"0\"/></Serialize>");
    EXPECT_FALSE(game->LoadState(saved.texts[0].c_str()));
    // The opened group is set up by hand, since pressing the button would end the game in kSolved;
    // the reset is thus tried on a game still in play.
    game->m_nPhase = CRotationAround_13::kWaiting;
    Sprite(201).visible = false;
    Sprite(301).visible = true;
    harness->reset();
    EXPECT_NEAR(Sprite(102).m_fAngle, kWheelsQuarter, 1e-6f);
    EXPECT_FLOAT_EQ(Sprite(103).m_fAngle, 0.0f);
    EXPECT_TRUE(Sprite(201).visible);
    EXPECT_FALSE(Sprite(301).visible);
}

TEST_F(RotationAround13Test, TheWheelIsDrawnAtItsAngle) {
    ASSERT_TRUE(Make());
    ::Sprite* picture = game->GetSpriteImage(&Sprite(103));
    ASSERT_TRUE(picture);
    harness->frame();
    // Wheel 102 at 90 degrees stands upright, 103 and 104 lie across.
    int across = 0, upright = 0;
    for (const engVector& extent : SpriteQuadExtents(*harness, picture)) {
        across += std::fabs(extent.x - 80) < 0.5f && std::fabs(extent.y - 24) < 0.5f;
        upright += std::fabs(extent.x - 24) < 0.5f && std::fabs(extent.y - 80) < 0.5f;
    }
    // Without this check the next one would also pass with nothing drawn, as 0 equals 2 * 0. The
    // ratio is compared because it holds however many times the frame draws the wheels.
    EXPECT_GT(upright, 0);
    EXPECT_EQ(across, 2 * upright);
}

}  // namespace
