// The rings around buttons (164) on the harness: a ring size of 0 gathers four, a piece exactly at
// the radius is not gathered, two pieces at one angle leave a ring of the later, the straight turn
// at a known time and the circular turn ending on the neighbours' places, the key piece on its
// target solving with its image, sound and the win, a negative step taken as 1, the golden
// positions, the reset and the skip.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "minigames/set_h/RotationAround6.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetHTurningFixtures.h"
#include "tests/minigames/set_h/SetHGameTest.h"

namespace {

using RingsLayout = rotation_around6_fixture::Layout;
constexpr int kRingsType = 164;

class RotationAround6Test : public SetHGameTest<CRotationAround6, kRingsType> {
protected:
    CRotationAround6* Make(const RingsLayout& layout = {}) { return MakeGame(rotation_around6_fixture::Fixture(layout)); }
    TSpriteStates& Piece(size_t i) { return Sprite(i + 1); }
    void Press() {
        const engVector at = rotation_around6_fixture::ButtonOnScreen();
        harness->click(at.x, at.y);
    }
};

bool RingsNear(const engVector& a, const engVector& b) { return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f; }

TEST_F(RotationAround6Test, APressTurnsTheRingOfFourAgainstItsAnglesAndTheKeyOnItsTargetSolves) {
    RingsLayout above;
    above.keyTarget = {100, 60};
    ASSERT_TRUE(Make(above));
    EXPECT_EQ(Sprite(0).sequence, 4) << "0 reads as 4";
    Press();
    EXPECT_EQ(game->m_iState, CRotationAround6::kTurning);
    EXPECT_EQ(game->m_Ring.size(), 4u);
    EXPECT_EQ(Sprite(0).m_nImage, CRotationAround6::kImagePressed);
    // Step 1 (0 made 1) moves 333 units a second: after 3 frames (0.05 s) about 17 of the way.
    harness->frames(2);
    EXPECT_GT(Piece(0).position.y, 80.0f) << "the key piece on its way up";
    EXPECT_LT(Piece(0).position.y, 100.0f);
    ASSERT_TRUE(RunWhileState(CRotationAround6::kTurning));
    EXPECT_EQ(Piece(0).position, (engVector{100, 60})) << "right to above";
    EXPECT_EQ(Piece(1).position, (engVector{140, 100})) << "below to right";
    EXPECT_EQ(Piece(2).position, (engVector{100, 140})) << "left to below";
    EXPECT_EQ(Piece(3).position, (engVector{60, 100})) << "above to left";
    EXPECT_EQ(game->m_iState, CRotationAround6::kSolved);
    EXPECT_EQ(Piece(0).m_nImage, CRotationAround6::kImageHover) << "the key piece in place";
    EXPECT_EQ(CountSound(*harness, "ra6_found"), 1);
    harness->frames(1);
    EXPECT_TRUE(Completed());
    EXPECT_EQ(CountSound(*harness, "ra6_win"), 1);

    // "type_no_demo": the other way round; the key ends below, off its target.
    RingsLayout ascending = above;
    ascending.ascending = true;
    ascending.step = -3;
    ASSERT_TRUE(Make(ascending));
    EXPECT_EQ(game->words.step, 1.0f) << "a negative step is taken as 1";
    Press();
    ASSERT_TRUE(RunWhileState(CRotationAround6::kTurning));
    EXPECT_EQ(Piece(0).position, (engVector{100, 140}));
    EXPECT_EQ(game->m_iState, CRotationAround6::kWaiting);
}

TEST_F(RotationAround6Test, TheRingTakesItsFirstStepInTheFrameOfThePress) {
    ASSERT_TRUE(Make());
    const engVector from = Piece(0).position;
    const engVector at = rotation_around6_fixture::ButtonOnScreen();
    PressFrame(*harness, at.x, at.y);
    ASSERT_EQ(game->m_iState, CRotationAround6::kTurning);
    const engVector moved = Piece(0).position - from;
    EXPECT_NEAR(std::sqrt(moved.x * moved.x + moved.y * moved.y), 333.0f / 60, 0.05f) << "one frame at step 1";
}

TEST_F(RotationAround6Test, TheRadiusIsStrictAndTwoPiecesAtOneAngleLeaveTheLater) {
    RingsLayout tight;
    tight.radius = 40;
    ASSERT_TRUE(Make(tight));
    Press();
    EXPECT_EQ(game->m_iState, CRotationAround6::kWaiting) << "pieces exactly 40 away are not gathered";
    tight.radius = 40.5f;
    ASSERT_TRUE(Make(tight));
    Press();
    EXPECT_EQ(game->m_iState, CRotationAround6::kTurning);

    // Five gathered for a ring of five, two of them at angle 0: the later stays in the ring.
    RingsLayout five;
    five.ringSize = 5;
    five.pieces.push_back({{120, 100}});
    ASSERT_TRUE(Make(five));
    Press();
    ASSERT_EQ(game->m_iState, CRotationAround6::kTurning);
    EXPECT_EQ(game->m_Ring.size(), 4u);
    ASSERT_TRUE(RunWhileState(CRotationAround6::kTurning));
    EXPECT_EQ(Piece(0).position, (engVector{140, 100})) << "the earlier piece at angle 0 stays";
    EXPECT_EQ(Piece(4).position, (engVector{100, 60})) << "the later one turned";
    EXPECT_EQ(Piece(3).position, (engVector{60, 100}));

    // A ring size below 0 is never the number of pieces gathered, not even of none.
    RingsLayout none;
    none.ringSize = -1;
    none.radius = 10;
    ASSERT_TRUE(Make(none));
    Press();
    EXPECT_EQ(game->m_iState, CRotationAround6::kWaiting);
    EXPECT_EQ(CountSound(*harness, "ra6_rotate"), 0) << "no turn, no turning sound";
}

TEST_F(RotationAround6Test, TheCircularTurnFollowsTheCircleAndEndsOnTheNeighboursPlaces) {
    RingsLayout circle;
    circle.keyTarget = {100, 60};
    circle.circular = true;
    circle.step = 3.1415927f;  // a quarter turn in half a second
    ASSERT_TRUE(Make(circle));
    Press();
    harness->frames(14);  // 15 frames after the press: a quarter of the way, 0.25 s
    const engVector key = Piece(0).position;
    EXPECT_NEAR(std::hypot(key.x - 100, key.y - 100), 40.0f, 0.01f) << "on the circle";
    EXPECT_LT(key.y, 100.0f) << "turned up from the right";
    EXPECT_GT(key.x, 100.0f);
    ASSERT_TRUE(RunWhileState(CRotationAround6::kTurning));
    EXPECT_TRUE(RingsNear(Piece(0).position, {100, 60}));
    EXPECT_TRUE(RingsNear(Piece(1).position, {140, 100}));
    EXPECT_EQ(game->m_iState, CRotationAround6::kSolved);
}

TEST_F(RotationAround6Test, TheStateTextIsEveryPositionAndARestoreMakesThemTheTargets) {
    ASSERT_TRUE(Make());
    const std::string golden = "<Serialize><eng_vec_array size=\"5\">" + PointXml("100", "100") +
                               PointXml("140", "100") + PointXml("100", "140") + PointXml("60", "100") +
                               PointXml("100", "60") + "</eng_vec_array></Serialize>";
    EXPECT_EQ(RawStateText(*game->SaveState()), golden);
    const std::string turned = "<Serialize><eng_vec_array size=\"2\">" + PointXml("100", "100") +
                               PointXml("100", "60") + "</eng_vec_array></Serialize>";
    ASSERT_TRUE(game->LoadState(turned.c_str()));
    EXPECT_EQ(Piece(0).position, (engVector{100, 60}));
    EXPECT_EQ(Piece(0).m_vTargetPosition, (engVector{100, 60}));
    EXPECT_EQ(Piece(1).position, (engVector{100, 140})) << "fewer entries leave the rest";
    EXPECT_EQ(game->m_iState, CRotationAround6::kWaiting) << "no solved test on a restore";
    for (const char* bad : {static_cast<const char*>(nullptr), "", "garbage"})
        EXPECT_FALSE(game->LoadState(bad)) << (bad ? bad : "null");

    game->Reset();
    EXPECT_EQ(Piece(0).position, (engVector{140, 100}));
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    EXPECT_TRUE(DrawnQuadAt(draws, 432, 292, 448, 308)) << "the key piece upright about its place";
    EXPECT_GE(harness->skip(), 0);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

}  // namespace
