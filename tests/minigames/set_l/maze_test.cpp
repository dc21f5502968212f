// The ball maze (34) on the harness: the sideways step to the nearer free side and the stay between
// equal sides, the exit at "divide_min_lim" and at 700, the turn buttons switched off by "points",
// the slider's grabbing first frame and its turn, the mended reads of a missing "points" and a
// short track, the trap's reset, the ball drawn on the maze and the restored positions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/set_l/Maze.h"
#include "tests/minigames/set_l/SetLTestSupport.h"

namespace {
constexpr int kMazeType = 34;
constexpr int kMazeBall = 1, kMazePlus = 2, kMazeSlider = 5;
const engVector kMazePlusAt{50, 300}, kMazeSliderAt{400, 125};
}  // namespace

class MazeTest : public SetLGameTest<CMaze> {
protected:
    // The button held over a field point for `frames` frames, then released.
    void Hold(const engVector& at, int frames) {
        for (int i = 0; i < frames; ++i) Press(at, true);
        Press(at, false);
    }
};

TEST_F(MazeTest, OnAWallTheBallStepsToTheNearerFreeSideAndStaysBetweenEqualOnes) {
    struct Case {
        float x;        // the ball on the square's top (its pixels from x 169.5 to 230.5)
        float movedTo;  // where the search leaves it
    };
    // From 218 the right side is free 13 away, the left 49 (beyond the reach of 40); from 182 the
    // left 13 away; from 200 both 31 away: it stays.
    for (const Case& c : {Case{218, 231}, Case{182, 169}, Case{200, 200}}) {
        TWordsDesc description = set_l_fixture::MazeDescription();
        description.Sprites_Desc_States[kMazeBall].position = {c.x, 121};
        ASSERT_TRUE(Make(kMazeType, description));
        EXPECT_FLOAT_EQ(Piece(kMazeBall).position.x, c.movedTo) << "from " << c.x;
        EXPECT_EQ(Piece(kMazeBall).position.y > 121.0f, c.x != c.movedTo) << "from " << c.x << ": it fell on";
    }
    // A reach of 13.9 (13 whole pixels, 0 to 12) finds no free side from 218: it stays.
    TWordsDesc shortReach = set_l_fixture::MazeDescription();
    shortReach.Sprites_Desc_States[kMazeBall].position = {218, 121};
    shortReach.Sprites_Desc_States[kMazeBall].min_height = 13.9f;
    ASSERT_TRUE(Make(kMazeType, shortReach));
    EXPECT_EQ(Piece(kMazeBall).position, (engVector{218, 121}));
}

TEST_F(MazeTest, TheBallLeavesAtDivideMinLimOrStrictlyBeyond700) {
    struct Case {
        float exit;
        std::vector<float> falls;  // the ball's y after each frame before the one that completes
    };
    for (const Case& c : {Case{650, {644, 647, 650}}, Case{0, {697, 700, 703}}}) {
        TWordsDesc description = set_l_fixture::MazeDescription();
        description.divide_min_lim = c.exit;
        ASSERT_TRUE(Make(kMazeType, description));
        Piece(kMazeBall).position = {300, c.falls.front() - 3};
        for (const float y : c.falls) {
            harness->frame();
            EXPECT_FLOAT_EQ(Piece(kMazeBall).position.y, y) << "exit " << c.exit;
            EXPECT_FALSE(game->completeFlag) << "exit " << c.exit << " at " << y;
        }
        harness->frame();
        EXPECT_TRUE(game->completeFlag) << "exit " << c.exit;
    }
    // A fall past 650 stops on it.
    TWordsDesc clamped = set_l_fixture::MazeDescription();
    clamped.divide_min_lim = 650;
    ASSERT_TRUE(Make(kMazeType, clamped));
    Piece(kMazeBall).position = {300, 648};
    harness->frame();
    EXPECT_FLOAT_EQ(Piece(kMazeBall).position.y, 650.0f);
}

TEST_F(MazeTest, TheTurnButtonsTurnOnlyWhenPointsSwitchesThemOn) {
    for (const engVector& controls : {engVector{1, 0}, engVector{0, 1}}) {
        TWordsDesc description = set_l_fixture::MazeDescription();
        description.points = {controls};
        ASSERT_TRUE(Make(kMazeType, description));
        Hold(kMazePlusAt, 10);
        const float turned = controls.x != 0 ? 0.3f : 0.0f;
        EXPECT_NEAR(Piece(0).m_fAngle, turned, 1e-4f) << controls.x;
        EXPECT_EQ(Count("setl_button"), controls.x != 0 ? 1 : 0) << "one press sound a press";
        EXPECT_NEAR(Piece(4).m_fAngle, turned, 1e-4f) << "the trap turns with the maze";
        EXPECT_TRUE(Piece(kMazePlus).visible) << "shown again once let go";
    }
}

TEST_F(MazeTest, TheSlidersFirstFrameOnlyGrabsAndItsDragTurnsTheMaze) {
    TWordsDesc turning = set_l_fixture::MazeDescription();
    turning.Sprites_Desc_States[kMazeSlider].max_height = 90;
    ASSERT_TRUE(Make(kMazeType, turning));
    const engVector ball = Piece(kMazeBall).position;
    Press(kMazeSliderAt, true);
    EXPECT_EQ(game->m_pDragSlider, &Piece(kMazeSlider));
    EXPECT_EQ(Piece(kMazeBall).position.y, ball.y) << "resting: nothing moved";
    Press({400, 140}, true);  // 15 down of a track 150 high: t 0.5 + 0.05 at most ("speed")
    EXPECT_FLOAT_EQ(Piece(kMazeSlider).velocity_angle, 0.55f);
    EXPECT_NEAR(Piece(kMazeSlider).position.y, 132.5f, 0.01f);
    EXPECT_NEAR(Piece(0).m_fAngle, 0.05f * 90.0f * 3.1415927f / 180.0f, 1e-5f);
    Press({400, 140}, false);
    EXPECT_EQ(game->m_pDragSlider, nullptr);
    // A slider of three "Points" is not moved, and with no "points" no button turns.
    TWordsDesc mended = set_l_fixture::MazeDescription();
    mended.Sprites_Desc_States[kMazeSlider].Points.pop_back();
    mended.points.clear();
    ASSERT_TRUE(Make(kMazeType, mended));
    Press(kMazeSliderAt, true);
    Press({400, 160}, true);
    Press({400, 160}, false);
    EXPECT_FLOAT_EQ(Piece(kMazeSlider).velocity_angle, 0.5f);
    EXPECT_EQ(Piece(kMazeSlider).position, kMazeSliderAt);
    Hold(kMazePlusAt, 5);
    EXPECT_FLOAT_EQ(Piece(0).m_fAngle, 0.0f);
    int lines = 0;
    for (const std::string& line : harness->log()) lines += line.find("four \"Points\"") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(MazeTest, TheSliderFollowsTheDragOnAFallingAndOnARisingTrack) {
    // The track from y 50 down to 200, and the same track given from its bottom up: a drag of 6 down
    // takes the slider 6 down on both (t 0.54 and 0.46), and the maze turns with t.
    struct Case {
        std::vector<engVector> track;
        float t;
    };
    for (const Case& c : {Case{{{400, 50}, {400, 100}, {400, 150}, {400, 200}}, 0.54f},
                          Case{{{400, 200}, {400, 150}, {400, 100}, {400, 50}}, 0.46f}}) {
        TWordsDesc description = set_l_fixture::MazeDescription();
        description.Sprites_Desc_States[kMazeSlider].Points = c.track;
        description.Sprites_Desc_States[kMazeSlider].max_height = 90;
        ASSERT_TRUE(Make(kMazeType, description));
        Press(kMazeSliderAt, true);
        Press({400, 131}, true);
        EXPECT_NEAR(Piece(kMazeSlider).velocity_angle, c.t, 1e-5f) << c.track[0].y;
        EXPECT_NEAR(Piece(kMazeSlider).position.y, 131.0f, 0.01f) << c.track[0].y;
        EXPECT_NEAR(Piece(0).m_fAngle, (c.t - 0.5f) * 90.0f * 3.1415927f / 180.0f, 1e-5f) << c.track[0].y;
        Press({400, 131}, false);
    }
}

// The step is the smaller of the drag's share of the track and "speed": a "speed" below 0 is the
// smaller always, so a drag down takes the slider back up its track by it, and the maze turns back.
TEST_F(MazeTest, ASpeedBelowZeroTakesTheSliderBackAlongItsTrack) {
    TWordsDesc description = set_l_fixture::MazeDescription();
    description.Sprites_Desc_States[kMazeSlider].max_height = 90;
    description.Sprites_Desc_States[kMazeSlider].speed = -0.05f;
    ASSERT_TRUE(Make(kMazeType, description));
    Press(kMazeSliderAt, true);
    Press({400, 140}, true);  // 15 down of a track 150 high
    EXPECT_FLOAT_EQ(Piece(kMazeSlider).velocity_angle, 0.45f);
    EXPECT_NEAR(Piece(kMazeSlider).position.y, 117.5f, 0.01f) << "up the track";
    EXPECT_NEAR(Piece(0).m_fAngle, -0.05f * 90.0f * 3.1415927f / 180.0f, 1e-5f);
    Press({400, 120}, true);  // 20 up: forward by the same 0.05
    EXPECT_FLOAT_EQ(Piece(kMazeSlider).velocity_angle, 0.5f);
    Press({400, 120}, false);
}

// A flat track (its first and last points at one height): a drag of any height takes the largest
// step ("speed"), a drag along it none.
TEST_F(MazeTest, OnAFlatTrackAnyRiseTakesTheLargestStepAndAMoveAlongItNone) {
    TWordsDesc description = set_l_fixture::MazeDescription();
    description.Sprites_Desc_States[kMazeSlider].Points = {{300, 125}, {350, 125}, {450, 125}, {500, 125}};
    ASSERT_TRUE(Make(kMazeType, description));
    Press(kMazeSliderAt, true);
    Press({400, 127}, true);
    EXPECT_FLOAT_EQ(Piece(kMazeSlider).velocity_angle, 0.55f) << "2 down: the step of 0.05";
    EXPECT_NEAR(Piece(kMazeSlider).position.x, 411.24f, 0.01f) << "the curve at t 0.55";
    Press({420, 127}, true);
    EXPECT_FLOAT_EQ(Piece(kMazeSlider).velocity_angle, 0.55f) << "along the track";
    Press({420, 127}, false);
}

TEST_F(MazeTest, TurningCarriesTheBallOffTheSquareAndOutWhileTheTrapSendsItHome) {
    ASSERT_TRUE(Make(kMazeType, set_l_fixture::MazeDescription()));
    Sprite* ball = Image(Piece(kMazeBall), TSpriteStates::kStatesList);
    harness->frame();
    EXPECT_TRUE(ShownNear(ball, {200, 121})) << "the ball drawn on the maze";
    for (int i = 0; i < 3; ++i) Press(kMazePlusAt, true);
    const engVector carried = Piece(kMazeBall).position;
    EXPECT_NE(carried, (engVector{200, 121})) << "carried by the turning wall";
    bool out = false;
    for (int frame = 0; frame < 120 && !out; ++frame) {
        Press(kMazePlusAt, true);
        out = !harness->game() || game->completeFlag;
    }
    EXPECT_TRUE(out) << "rolled off the turned square and fell out";
    if (harness->game()) Press(kMazePlusAt, false);

    // The trap across the fall sends the ball home.
    TWordsDesc trapped = set_l_fixture::MazeDescription();
    trapped.Sprites_Desc_States[4].position = {300, 200};
    trapped.Sprites_Desc_States[kMazeBall].position = {300, 100};
    ASSERT_TRUE(Make(kMazeType, trapped));
    EXPECT_LT(Piece(kMazeBall).position.y, 180.0f) << "back home each time it reaches the trap";
    EXPECT_FALSE(game->completeFlag);
}

TEST_F(MazeTest, APositionRestoreMovesEverySpriteAndTheResetBringsTheBallHome) {
    ASSERT_TRUE(Make(kMazeType, set_l_fixture::MazeDescription()));
    const std::string saved = *game->SaveState();
    EXPECT_NE(saved.find("<eng_vec_array size=\"6\">"), std::string::npos);
    EXPECT_NE(saved.find("<eng_vector x=\"200\" y=\"121\">\n\t\t\t<x>200</x>\n\t\t\t<y>121</y>"), std::string::npos)
        << saved;
    EXPECT_TRUE(game->LoadState("<Serialize><eng_vec_array size=\"2\"><eng_vector><x>210</x><y>150</y></eng_vector>"
                                "<eng_vector><x>100</x><y>130</y></eng_vector></eng_vec_array></Serialize>"));
    EXPECT_EQ(Piece(0).position, (engVector{210, 150}));
    EXPECT_EQ(Piece(kMazeBall).position, (engVector{100, 130}));
    EXPECT_EQ(Piece(kMazeBall).m_vTargetPosition, (engVector{100, 130}));
    harness->reset();
    EXPECT_EQ(Piece(kMazeBall).position, (engVector{200, 121}));
    EXPECT_FALSE(game->LoadState("garbage"));
}
