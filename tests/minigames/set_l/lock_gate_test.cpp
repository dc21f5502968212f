// The lock gate rings (39) on the harness: the ring values 0, 45, 0, ... of successive eighths and
// eight of them read as 0, a press off both rings, the flag decided on the release and falling back,
// the last ring of a group the one tested, the turned draw, and the positions saved without the
// angles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "minigames/set_l/LockGate.h"
#include "tests/minigames/set_l/SetLTestSupport.h"

namespace {
// Turns two rings by clicks of an eighth each and checks when their values match the pair in the
// description's points. A press on a ring turns it and moves the state to kWaitRelease; the
// release, wherever it falls, runs the comparison and sets the flag. Other tests set the angles
// directly and call CheckSolved to take one condition at a time. The angles are kept in steps of
// 0.785, so a full turn is 6.28 and not 2 pi.
constexpr int kLockGateType = 39;
const engVector kGateFirst{100, 40}, kGateSecond{200, 40}, kGateEmpty{300, 150};
}  // namespace

using LockGateTest = SetLGameTest<CLockGate>;

TEST_F(LockGateTest, EachEighthAlternates0And45AndEightCountAFullTurnAs0) {
    TWordsDesc description = set_l_fixture::LockGateDescription();
    description.points = {{90, 0}};  // never met: the rings turn freely
    ASSERT_TRUE(Make(kLockGateType, description));
    for (int click = 1; click <= 8; ++click) {
        Click(kGateFirst);
        // Odd clicks give 45 and even ones 0, so a quarter turn also reads as 0 and the 90 asked
        // for above cannot occur.
        EXPECT_EQ(CLockGate::RingValue(Piece(0)), click % 2 ? 45 : 0) << "click " << click << " (five: 225.00002)";
    }
    // Eight steps of 0.785 make 6.28. The small tolerance allows for the rounding that builds up
    // as the steps are added.
    EXPECT_NEAR(Piece(0).m_fAngle, 6.28f, 1e-5f) << "just below eight steps, not wrapped";
    EXPECT_EQ(std::ceil(Piece(0).m_fAngle * 180.0f / 3.14f), 360.0f) << "read as 360, taken as 0";
    Click(kGateFirst);
    // Nine steps are 7.065, and taking off 6.28 leaves 0.785. Taking off 2 pi would leave about
    // 0.782 and fail this check.
    EXPECT_NEAR(Piece(0).m_fAngle, 0.785f, 1e-5f) << "the ninth passes eight steps and wraps";
    EXPECT_FLOAT_EQ(Piece(1).m_fAngle, 0.0f);
}

TEST_F(LockGateTest, APressOffBothRingsDoesNothingAndTheFlagWaitsForTheRelease) {
    ASSERT_TRUE(Make(kLockGateType, set_l_fixture::LockGateDescription()));
    Click(kGateEmpty);
    Click({300, 40});  // the plate: drawn, never turned
    EXPECT_EQ(game->m_nState, CLockGate::kWaitPress);
    EXPECT_FLOAT_EQ(Piece(2).m_fAngle, 0.0f);
    EXPECT_FALSE(game->completeFlag);
    // This turn already gives the wanted pair, 45 and 0, so only the missing release can hold the
    // flag back.
    Press(kGateFirst, true);
    EXPECT_EQ(game->m_nState, CLockGate::kWaitRelease);
    EXPECT_FALSE(game->completeFlag) << "turned to its 45, judged only on the release";
    Press(kGateEmpty, false);
    EXPECT_TRUE(game->completeFlag) << "a release anywhere";
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(LockGateTest, TheFlagFollowsEveryReleaseAndTheLastRingOfAGroupCounts) {
    ASSERT_TRUE(Make(kLockGateType, set_l_fixture::LockGateDescription()));
    // Angles set by hand skip the clicks: 0.785 is one step and reads as 45, while the second ring
    // stays at 0.
    Piece(0).m_fAngle = 0.785f;
    EXPECT_TRUE(game->CheckSolved());
    Piece(1).m_fAngle = 0.785f;
    EXPECT_FALSE(game->CheckSolved()) << "back to false";
    game->words.points.clear();
    // The second ring is put back to its solved 0 so that the empty points alone cause the
    // failure.
    Piece(1).m_fAngle = 0.0f;
    EXPECT_FALSE(game->CheckSolved()) << "no points";
    game->words.points = {{45, 0}};
    Piece(2).mutex = CLockGate::kSecondRing;
    // Piece(1) still stands at 0 and would solve the game; the result is false because the plate,
    // later in the list with the same mutex, gives 45 for ring 2.
    Piece(2).m_fAngle = 0.785f;
    EXPECT_FALSE(game->CheckSolved()) << "the plate, last of group 2, is ring 2 now";
    // With neither sprite in the second group there is no value to compare, which counts as
    // unsolved even though the first ring is right.
    Piece(1).mutex = 0;
    Piece(2).mutex = 0;
    EXPECT_FALSE(game->CheckSolved()) << "no ring 2";
}

TEST_F(LockGateTest, AHitFollowsTheRingsTurnedPicture) {
    TWordsDesc description = set_l_fixture::LockGateDescription();
    description.Sprites_Desc_States[0].States = {"spt_setl_bar", "spt_setl_bar"};  // 200 x 40
    description.Sprites_Desc_States[0].rotate = 1.5707964f;  // upright: 40 across, 200 down
    // The second ring moves away from 200, 40, so that it cannot answer for the probe at 150, 40
    // below.
    description.Sprites_Desc_States[1].position = {300, 140};
    description.points = {{90, 0}};
    ASSERT_TRUE(Make(kLockGateType, description));
    // Upright, the bar reaches 100 up and down but only 20 to each side, so 70 below hits and 50
    // to the right misses. Lying flat, both answers would be reversed.
    EXPECT_EQ(game->FindRingAt(set_l_fixture::OnScreen({100, 110})), &Piece(0)) << "70 below the centre";
    EXPECT_EQ(game->FindRingAt(set_l_fixture::OnScreen({150, 40})), nullptr) << "50 to the right is off it";
    harness->frame();
    bool turned = false;
    for (const RecordedDraw& draw : harness->lastFrameDraws()) {
        // The ring's draws are found by their texture; a draw with fewer than four vertices holds
        // no full quad to measure.
        if (draw.call.handle != Image(Piece(0), TSpriteStates::kStatesList)->GetTexture() || draw.vertices.size() < 4) continue;
        float minY = 1e9f, maxY = -1e9f;
        for (size_t i = 0; i < 4; ++i) {
            minY = std::min(minY, draw.vertices[i].y);
            maxY = std::max(maxY, draw.vertices[i].y);
        }
        // The height of the first quad is 200 when the bar is turned and would be 40 if it were
        // drawn flat.
        if (std::fabs(maxY - minY - 200.0f) < 0.5f) turned = true;
    }
    EXPECT_TRUE(turned) << "the bar drawn upright";
}

TEST_F(LockGateTest, ThePositionsAreSavedAndTheAnglesAreNot) {
    ASSERT_TRUE(Make(kLockGateType, set_l_fixture::LockGateDescription()));
    // This gives the second ring an angle of 0.785, which the saved text below leaves out.
    Click(kGateSecond);
    EXPECT_EQ(*game->SaveState(),
              "<?xml version=\"1.0\"?>\n<Serialize>\n\t<eng_vec_array size=\"3\">\n"
              "\t\t<eng_vector x=\"100\" y=\"40\">\n\t\t\t<x>100</x>\n\t\t\t<y>40</y>\n\t\t</eng_vector>\n"
              "\t\t<eng_vector x=\"200\" y=\"40\">\n\t\t\t<x>200</x>\n\t\t\t<y>40</y>\n\t\t</eng_vector>\n"
              "\t\t<eng_vector x=\"300\" y=\"40\">\n\t\t\t<x>300</x>\n\t\t\t<y>40</y>\n\t\t</eng_vector>\n"
              "\t</eng_vec_array>\n</Serialize>\n");
    // The coordinates are read from the attributes alone here, and the single entry goes to the
    // first ring.
    EXPECT_TRUE(game->LoadState("<Serialize><eng_vec_array size=\"1\"><eng_vector x=\"110\" y=\"50\"/></eng_vec_array></Serialize>"));
    EXPECT_EQ(Piece(0).position, (engVector{110, 50}));
    EXPECT_NEAR(Piece(1).m_fAngle, 0.785f, 1e-6f) << "a restore leaves the angles";
    harness->reset();
    harness->frame();
    // The reset returns the first ring from the restored 110, 50 to the description's place, yet
    // the turned ring keeps its angle.
    EXPECT_EQ(Piece(0).position, (engVector{100, 40}));
    EXPECT_NEAR(Piece(1).m_fAngle, 0.785f, 1e-6f) << "a reset too";
}
