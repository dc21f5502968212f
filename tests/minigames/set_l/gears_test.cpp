// The gears (41) on the harness: a loose gear set down over a free axle snaps on, meshes and turns
// the other way, the train turning "pause_time" before the win; a set-down over no axle goes back
// and one off the board stays; gears meshing only with each other, or off the board, stay still;
// "pause_time" 0 wins at once; the skip glides the gears in list order (at once with no "step");
// the restore recomputes the train; the debug circles.
#include <gtest/gtest.h>

#include <string>

#include "minigames/set_l/Gears.h"
#include "tests/minigames/set_l/SetLTestSupport.h"

namespace {
constexpr int kGearsType = 41;
const engVector kGearsDriver{100, 100}, kGearsAxle{135, 100}, kGearsLoose{300, 200};
constexpr int kGearsLooseIndex = 2;
}  // namespace

using GearsTest = SetLGameTest<CGears>;

TEST_F(GearsTest, AGearSetOnTheFreeAxleMeshesTurnsTheOtherWayAndTheTrainWinsAfterItsPause) {
    ASSERT_TRUE(Make(kGearsType, set_l_fixture::GearsDescription()));
    EXPECT_TRUE(Piece(0).active_factor) << "the driver always turns";
    EXPECT_FALSE(Piece(kGearsLooseIndex).active_factor);
    Click(kGearsLoose);
    EXPECT_EQ(game->m_pDragGear, &Piece(kGearsLooseIndex)) << "picked up on the release";
    EXPECT_EQ(Count("setl_grab"), 1);
    Press({140, 105}, false);
    EXPECT_EQ(Piece(kGearsLooseIndex).position, (engVector{139, 104})) << "carried at the grab offset";
    Click({140, 105});
    EXPECT_EQ(Piece(kGearsLooseIndex).position, kGearsAxle) << "snapped onto the axle it covers";
    EXPECT_EQ(Piece(kGearsLooseIndex).m_vTargetPosition, kGearsAxle);
    EXPECT_EQ(Count("setl_drop"), 1);
    EXPECT_TRUE(Piece(kGearsLooseIndex).active_factor);
    EXPECT_NE(Piece(kGearsLooseIndex).angles, Piece(0).angles) << "opposite ways";
    EXPECT_EQ(game->m_nState, CGears::kFinishing);
    const float before = Piece(kGearsLooseIndex).m_fAngle;
    harness->frames(3);
    EXPECT_NEAR(Piece(kGearsLooseIndex).m_fAngle - before, 3.0f / 60.0f, 1e-5f) << "turning a radian a second";
    EXPECT_EQ(Count("setl_train"), 1) << "the train's loop starts once";
    harness->frames(2);
    EXPECT_FALSE(game->completeFlag) << "0.1 s not yet over after five frames";
    harness->frames(2);
    EXPECT_TRUE(game->completeFlag);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

// The board holds the pointer as it stands on the screen (the field origin 300, 200 not taken off).
TEST_F(GearsTest, ASetDownOverNoAxleGoesBackAndOneOffTheBoardStays) {
    ASSERT_TRUE(Make(kGearsType, set_l_fixture::GearsDescription()));
    game->m_rcBoard.Set(0, 0, 550, 500);
    Click(kGearsLoose);
    Click({200, 250});  // the pointer at (500, 450)
    EXPECT_EQ(Piece(kGearsLooseIndex).position, kGearsLoose) << "back to where it last stood";
    EXPECT_EQ(game->m_nState, CGears::kIdle);
    Click(kGearsLoose);
    Click({260, 250});
    EXPECT_EQ(Piece(kGearsLooseIndex).position, (engVector{259, 249})) << "off the board (x 550 on) it stays where it was put";
    Click({260, 250});
    Click({249, 250});
    EXPECT_EQ(Piece(kGearsLooseIndex).position, kGearsLoose) << "x 549 is on the board: back to its target place";

    // A board of the field's size, (0, 0) to (400, 300): the gear set over its axle at (135, 100)
    // has the pointer at (435, 300), off the board, and stays unsnapped where it was put.
    TWordsDesc fieldBoard = set_l_fixture::GearsDescription();
    fieldBoard.points = {{0, 0}, {400, 300}};
    ASSERT_TRUE(Make(kGearsType, fieldBoard));
    Click(kGearsLoose);
    Click({140, 105});
    EXPECT_EQ(Piece(kGearsLooseIndex).position, (engVector{139, 104})) << "not on the axle";
    EXPECT_EQ(Piece(kGearsLooseIndex).m_vTargetPosition, kGearsLoose) << "nor is the axle its place";
}

TEST_F(GearsTest, GearsMeshingOffTheDriversChainOrOffTheBoardStayStill) {
    TWordsDesc description = set_l_fixture::GearsDescription();
    TSpriteStates other = description.Sprites_Desc_States[kGearsLooseIndex];
    other.position = {335, 200};  // meshing with the loose gear only
    TSpriteStates bridge = other;
    bridge.position = {100, 135};  // meshing with the driver, on the board
    TSpriteStates below = other;
    below.position = {100, 170};  // meshing with the bridge
    TSpriteStates off = other;
    off.position = {100, 305};  // off the board (y 300 and more)
    description.Sprites_Desc_States.push_back(other);
    description.Sprites_Desc_States.push_back(bridge);
    description.Sprites_Desc_States.push_back(below);
    description.Sprites_Desc_States.push_back(off);
    description.points = {{0, 0}, {400, 300}};
    ASSERT_TRUE(Make(kGearsType, description));
    EXPECT_FALSE(Piece(2).active_factor);
    EXPECT_FALSE(Piece(3).active_factor) << "meshing with a still gear only";
    EXPECT_TRUE(Piece(4).active_factor);
    EXPECT_TRUE(Piece(5).active_factor) << "two meshes from the driver";
    EXPECT_EQ(Piece(5).angles, Piece(0).angles);
    EXPECT_FALSE(Piece(6).active_factor);
    Piece(6).position = {100, 205};  // meshing with gear 5, on the board
    game->RecomputeTrain();
    EXPECT_TRUE(Piece(6).active_factor);
    game->m_rcBoard.Set(0, 0, 400, 205);
    game->RecomputeTrain();
    EXPECT_FALSE(Piece(6).active_factor) << "y 205 is the board's bottom edge, outside";
    const float still = Piece(3).m_fAngle;
    harness->frames(2);
    EXPECT_FLOAT_EQ(Piece(3).m_fAngle, still);
}

TEST_F(GearsTest, PauseTime0WinsOnTheFirstFinishingFrame) {
    TWordsDesc description = set_l_fixture::GearsDescription();
    description.pause_time = 0.0f;
    ASSERT_TRUE(Make(kGearsType, description));
    Click(kGearsLoose);
    Press({135, 100}, true);
    Press({135, 100}, false);
    EXPECT_EQ(game->m_nState, CGears::kFinishing);
    EXPECT_FALSE(game->completeFlag);
    harness->frame();
    EXPECT_TRUE(game->completeFlag);
}

TEST_F(GearsTest, TheSkipGlidesTheGearsInListOrderAndWithoutAStepLandsThemAtOnce) {
    TWordsDesc description = set_l_fixture::GearsDescription();
    description.CheckButtonNeed = true;
    description.pause_time = 1.0f;
    TSpriteStates second = description.Sprites_Desc_States[kGearsLooseIndex];
    second.position = {300, 100};
    second.need_position = {300, 50};
    description.Sprites_Desc_States.push_back(second);
    ASSERT_TRUE(Make(kGearsType, description));
    EXPECT_FALSE(game->Skip());
    EXPECT_TRUE(game->m_bSkipping);
    harness->frames(3);  // 200 a second: 10 of the way
    EXPECT_NEAR((Piece(2).position - engVector{300, 200}).Length(), 10.0f, 0.5f);
    EXPECT_EQ(Piece(3).position, (engVector{300, 100})) << "the second waits for the first";
    harness->frames(57);  // 193 at 200 a second
    EXPECT_EQ(Piece(2).position, kGearsAxle);
    EXPECT_LT(Piece(3).position.y, 100.0f) << "then the second";
    EXPECT_GT(Piece(3).position.y, 80.0f);
    EXPECT_TRUE(game->m_bSkipping);
    harness->frames(20);
    EXPECT_EQ(Piece(3).position, (engVector{300, 50}));
    EXPECT_FALSE(game->m_bSkipping);

    description.step = 0.0f;
    ASSERT_TRUE(Make(kGearsType, description));
    EXPECT_FALSE(game->Skip());
    harness->frame();
    EXPECT_EQ(Piece(2).position, kGearsAxle) << "no step: at once";
    EXPECT_EQ(Piece(3).position, (engVector{300, 50}));
    EXPECT_GE(FramesUntilClosed(*harness, 90), 0) << "and the skip ends after the 1 s pause";
}

TEST_F(GearsTest, TheRestoreRecomputesTheTrainAndTheCirclesAreDrawnForWords) {
    TWordsDesc description = set_l_fixture::GearsDescription();
    description.words = "debug";
    ASSERT_TRUE(Make(kGearsType, description));
    EXPECT_TRUE(game->LoadState("<Serialize><eng_vec_array size=\"3\"><eng_vector x=\"100\" y=\"100\"/>"
                                "<eng_vector x=\"135\" y=\"100\"/><eng_vector x=\"135\" y=\"100\"/></eng_vec_array></Serialize>"));
    EXPECT_TRUE(Piece(kGearsLooseIndex).active_factor) << "driven on its axle after the restore";
    EXPECT_FALSE(game->LoadState("garbage"));
    harness->frame();
    int red = 0, blue = 0;
    for (const RecordedDraw& draw : harness->lastFrameDraws())
        for (const Vertex& v : draw.vertices) {
            if (v.col == 0xFFFF0000) ++red;
            if (v.col == 0xFF0000FF) ++blue;
        }
    EXPECT_GT(red, 0);
    EXPECT_GT(blue, 0);
    EXPECT_NE(game->SaveState()->find("<eng_vector x=\"135\" y=\"100\">"), std::string::npos);
}
