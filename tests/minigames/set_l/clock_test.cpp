// The clock hands (36) on the harness: the sectors of the dial (12 up, 9 left, 6 down, 3 within 15
// degrees of the right), the hand following the pointer off its picture, the flag on the release
// and falling back, a hand of fewer than twelve pictures, the start time shown again by a reset,
// and the positions saved without the time. The dial's centre is the pictures' "position" and the
// pointer is measured against it as it stands on the screen: the field origin (300, 200) is not
// taken off, so the drags below point from the stored centre (200, 100).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "minigames/set_l/Clock.h"
#include "tests/minigames/set_l/SetLTestSupport.h"

namespace {
constexpr int kClockType = 36;
const engVector kClockCentre{200, 100};

// The point 50 from the centre in the direction of `degrees` (0 right, 90 down); as a pointer, a
// screen point.
engVector ClockToward(float degrees) {
    const float a = degrees * 3.1415927f / 180.0f;
    return {kClockCentre.x + 50.0f * std::cos(a), kClockCentre.y + 50.0f * std::sin(a)};
}

// The running number (from 1) of the visible picture of the group, 0 for none.
int ClockShown(CClock& game, int group) {
    int count = 0, shown = 0;
    for (const TSpriteStates& sprite : game.words.Sprites_Desc_States)
        if (sprite.mutex == group && (++count, sprite.visible)) shown = shown ? -1 : count;
    return shown;
}
}  // namespace

using ClockTest = SetLGameTest<CClock>;

TEST_F(ClockTest, TheSectorsOfTheDial) {
    ASSERT_TRUE(Make(kClockType, set_l_fixture::ClockDescription()));
    struct Case {
        float degrees;
        int position;
    };
    // 345 degrees is 15 above the right, at the sector's edge.
    for (const Case& c : {Case{270, 12}, Case{180, 9}, Case{90, 6}, Case{0, 3}, Case{-14, 3}, Case{14, 3},
                          Case{16, 4}, Case{-16, 2}, Case{300, 1}}) {
        EXPECT_EQ(game->PositionAt(ClockToward(c.degrees)), c.position) << c.degrees << " degrees";
    }
    EXPECT_EQ(game->PositionAt(kClockCentre), 3) << "on the centre";
}

TEST_F(ClockTest, TheHandFollowsThePointerOffItsPictureAndTheReleaseJudges) {
    ASSERT_TRUE(Make(kClockType, set_l_fixture::ClockDescription()));
    EXPECT_EQ(ClockShown(*game, CClock::kHourHand), 3);
    EXPECT_EQ(ClockShown(*game, CClock::kMinuteHand), 3);
    Press(kClockCentre, true);
    EXPECT_EQ(game->m_nDragGroup, CClock::kHourHand) << "the hour picture comes first";
    PressOnScreen(ClockToward(180), true);  // 50 left, far off the 40 x 40 picture
    EXPECT_EQ(game->m_nHour, 9);
    EXPECT_EQ(ClockShown(*game, CClock::kHourHand), 9);
    EXPECT_TRUE(ShownNear(Image(Piece(8), TSpriteStates::kStatesList), kClockCentre)) << "picture 9 drawn";
    PressOnScreen(ClockToward(270), true);
    EXPECT_EQ(ClockShown(*game, CClock::kHourHand), 12);
    EXPECT_FALSE(game->completeFlag) << "judged on the release";
    PressOnScreen(ClockToward(270), false);
    EXPECT_TRUE(game->completeFlag);
    EXPECT_EQ(game->m_nDragGroup, -1);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(ClockTest, TheMinuteHandTheFlagFallingBackAndAShortHand) {
    ASSERT_TRUE(Make(kClockType, set_l_fixture::ClockDescription(6)));
    Press(kClockCentre + engVector{25, 0}, true);  // on the minute picture only
    EXPECT_EQ(game->m_nDragGroup, CClock::kMinuteHand);
    PressOnScreen(ClockToward(270), true);
    EXPECT_EQ(game->m_nMinute, 12);
    EXPECT_EQ(ClockShown(*game, CClock::kMinuteHand), 0) << "six pictures: none for 12";
    PressOnScreen(ClockToward(90), true);
    EXPECT_EQ(ClockShown(*game, CClock::kMinuteHand), 6) << "the sixth picture shows 6";
    PressOnScreen(ClockToward(90), false);
    EXPECT_FALSE(game->completeFlag);
    game->m_nHour = 12;
    game->m_nMinute = 3;
    EXPECT_TRUE(game->CheckSolved());
    game->m_nMinute = 4;
    EXPECT_FALSE(game->CheckSolved()) << "falls back with the time";
    game->words.points.resize(1);
    game->m_nMinute = 3;
    EXPECT_FALSE(game->CheckSolved()) << "one point: no target";
}

TEST_F(ClockTest, ResetShowsTheStartTimeAndOnlyPositionsAreSaved) {
    ASSERT_TRUE(Make(kClockType, set_l_fixture::ClockDescription()));
    Press(kClockCentre, true);
    PressOnScreen(ClockToward(180), true);
    PressOnScreen(ClockToward(180), false);
    const std::string saved = *game->SaveState();
    EXPECT_NE(saved.find("<eng_vec_array size=\"24\">"), std::string::npos);
    EXPECT_NE(saved.find("<eng_vector x=\"200\" y=\"100\">"), std::string::npos);
    harness->reset();
    harness->frame();
    EXPECT_EQ(game->m_nHour, 3);
    EXPECT_EQ(ClockShown(*game, CClock::kHourHand), 3);
}
