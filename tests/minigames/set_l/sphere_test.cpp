// The sphere (47) on the harness: the step in thousandths of a radian and eight 45-degree turns
// read as 0, a "mutex" 100 piece lit but never turned, the flag recomputed on any release, the
// earlier of two overlapping pieces hit, a step of 0 that is never solved, the turned and hovered
// draw, the reset and the saved angles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "minigames/set_l/Sphere.h"
#include "tests/minigames/set_l/SetLTestSupport.h"

namespace {
constexpr int kSphereType = 47;
// All three are given from the field's origin. The first two lie on the fixture's pieces, the
// third on none, so it serves to take the pointer off a piece or to let go beside them.
const engVector kSphereFirst{100, 40}, kSphereSecond{200, 40}, kSphereEmpty{300, 150};

// One piece at (100, 40) turned by `step` degrees from 0, its target `need`.
TWordsDesc SphereOnePiece(float step, int need) {
    // Only the fixture's first piece is kept, so solved or not hangs on one angle. The step goes
    // in as the x of the first point, in degrees.
    TWordsDesc description = set_l_fixture::SphereDescription();
    description.Sprites_Desc_States.resize(1);
    description.Sprites_Desc_States[0].need_state = need;
    description.points = {{step, 0}};
    return description;
}
}  // namespace

using SphereTest = SetLGameTest<CSphere>;

TEST_F(SphereTest, EightTurnsOf45DegreesReachAFullTurnThatReadsAs0) {
    ASSERT_TRUE(Make(kSphereType, SphereOnePiece(45, 0)));
    // 45 degrees are 0.785398 radians; the game keeps 0.785. Eight such steps make 6.28 and stay
    // just short of 2 pi, which is why the full turn has to be read as 0 without any wrap.
    EXPECT_FLOAT_EQ(game->m_fStepAngle, 0.785f) << "thousandths of a radian";
    EXPECT_TRUE(game->CheckSolved()) << "it starts at its target";
    for (int turn = 1; turn <= 8; ++turn) {
        Click(kSphereFirst);
        EXPECT_NEAR(Piece(0).m_fAngle, 0.785f * static_cast<float>(turn), 1e-5f) << "turn " << turn;
        EXPECT_EQ(game->completeFlag, turn == 8) << "turn " << turn << ": 360 reads as 0";
    }
    EXPECT_LT(Piece(0).m_fAngle, 6.2831855f) << "6.28 is not wrapped";
    EXPECT_EQ(Count("setl_turn"), 8);
    EXPECT_GE(FramesUntilClosed(*harness), 0);

    // Held back by a fixed piece off its target, the ninth turn passes 2 pi and takes it off.
    TWordsDesc held = SphereOnePiece(45, 0);
    // The second piece starts at 90 and nothing here turns it, so with 0 as its target the game
    // stays open through the eighth turn, where piece 0 alone would have finished it.
    held.Sprites_Desc_States.push_back(set_l_fixture::SphereDescription().Sprites_Desc_States[1]);
    held.Sprites_Desc_States[1].need_state = 0;
    ASSERT_TRUE(Make(kSphereType, held));
    for (int turn = 1; turn <= 9; ++turn) Click(kSphereFirst);
    // Nine steps are 7.065; less 2 pi that leaves about 0.7818, slightly under one step of 0.785.
    EXPECT_NEAR(Piece(0).m_fAngle, 9 * 0.785f - 6.2831855f, 1e-5f);
    // The second piece now stands on its target, so the two checks below depend on piece 0 alone.
    // Its 0.7818 is 0.996 of a step and must count as a whole one: cutting the fraction off would
    // give 0 steps and turn both results round.
    game->words.Sprites_Desc_States[1].need_state = 90;
    EXPECT_FALSE(game->CheckSolved()) << "0.78 reads as one step, 45, not the 0 wanted";
    game->words.Sprites_Desc_States[0].need_state = 45;
    EXPECT_TRUE(game->CheckSolved());
}

TEST_F(SphereTest, AMutex100PieceLightsButDoesNotTurnAndItsStartAngleMustMatch) {
    ASSERT_TRUE(Make(kSphereType, set_l_fixture::SphereDescription()));
    Press(kSphereSecond, false);
    EXPECT_EQ(Piece(1).m_nImage, CSphere::kLookOver);
    Click(kSphereSecond);
    // The start angle is converted from degrees in full, about 1.5708, and not cut to thousandths
    // like the step, which would give 1.57.
    EXPECT_FLOAT_EQ(Piece(1).m_fAngle, 90.0f * 3.1415927f / 180.0f);
    EXPECT_EQ(Count("setl_turn"), 0);
    Press(kSphereEmpty, false);
    EXPECT_EQ(Piece(1).m_nImage, CSphere::kLookNormal) << "dark again once the pointer left";
    // Two turns of 1.57 bring piece 0 to its target. Piece 1 has been on its own since the start,
    // so the release of the second click completes the game.
    Click(kSphereFirst);
    Click(kSphereFirst);
    EXPECT_TRUE(game->completeFlag);

    TWordsDesc wrong = set_l_fixture::SphereDescription();
    wrong.Sprites_Desc_States[1].need_state = 0;
    ASSERT_TRUE(Make(kSphereType, wrong));
    Click(kSphereFirst);
    Click(kSphereFirst);
    EXPECT_FALSE(game->completeFlag) << "the fixed piece at 90 misses its 0";
}

TEST_F(SphereTest, APressOnAPieceAndAReleaseElsewhereTestsAgain) {
    ASSERT_TRUE(Make(kSphereType, set_l_fixture::SphereDescription()));
    Click(kSphereFirst);
    // This press already makes the second turn. The release below falls on empty ground and turns
    // nothing, yet it is the one that raises the flag.
    Press(kSphereFirst, true);
    EXPECT_FALSE(game->completeFlag) << "the flag waits for the release";
    Press(kSphereEmpty, false);
    EXPECT_TRUE(game->completeFlag);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(SphereTest, TheEarlierOfTwoOverlappingPiecesIsHitAndTheHoveredOneIsDrawnOnTop) {
    TWordsDesc description = set_l_fixture::SphereDescription();
    // The pictures reach 20 to each side of their centres, so the first covers x 80 to 120 and the
    // second 90 to 130. A click at 105 is on both, a point at 125 on the second alone.
    description.Sprites_Desc_States[1].position = {110, 40};
    // With its mutex of 100 the second piece would stay still even when hit; at 0 its unchanged
    // angle shows that the first one took the click.
    description.Sprites_Desc_States[1].mutex = 0;
    ASSERT_TRUE(Make(kSphereType, description));
    Click({105, 40});
    EXPECT_FLOAT_EQ(Piece(0).m_fAngle, 1.57f);
    EXPECT_FLOAT_EQ(Piece(1).m_fAngle, 90.0f * 3.1415927f / 180.0f) << "the later piece under it stays";
    EXPECT_EQ(game->FindPieceAt(set_l_fixture::OnScreen({125, 40})), &Piece(1)) << "beside the first, the second";

    // Hovered: piece 0 drawn twice (in its place in the list and again last), turned by its angle.
    Sprite* over = Image(Piece(0), TSpriteStates::kStatesList);
    ASSERT_TRUE(over);
    harness->frame();
    int quads = 0;
    for (const RecordedDraw& draw : harness->lastFrameDraws()) {
        if (draw.call.handle != over->GetTexture()) continue;
        // Four vertices make one quad. The mean of their x is the centre however far the quad is
        // turned, while the first vertex shows the turn.
        for (size_t q = 0; q + 4 <= draw.vertices.size(); q += 4) {
            const Vertex& corner = draw.vertices[q];
            float cx = 0;
            for (size_t i = q; i < q + 4; ++i) cx += draw.vertices[i].x / 4;
            // Keeps the quads centred on piece 0; piece 1 lies 10 to the right, far beyond the 0.6
            // allowed.
            if (std::fabs(cx - set_l_fixture::OnScreen(kSphereFirst).x) > 0.6f) continue;
            ++quads;
            // A quarter turn takes the top-left corner (-20, -20) to (20, -20) about the centre.
            EXPECT_NEAR(corner.x - cx, 20.0f, 0.2f);
        }
    }
    // Piece 1 is not hovered, so its count is the measure for a single drawing, and the test need
    // not know how many quads that takes.
    const size_t other = DrawnAt(Image(Piece(1), TSpriteStates::kStatesList)).size();
    ASSERT_GT(other, 0u);
    EXPECT_EQ(static_cast<size_t>(quads), 2 * other) << "the hovered piece drawn twice as often: in list order and on top";
}

TEST_F(SphereTest, WithoutAStepTheGameIsNeverSolvedByPlay) {
    for (const bool noPoints : {false, true}) {
        // Angle and target are both 0. With a step of 45 the same piece counts as solved from the
        // start, so the false flag below comes from the missing step.
        TWordsDesc description = SphereOnePiece(0, 0);
        if (noPoints) description.points.clear();
        ASSERT_TRUE(Make(kSphereType, description));
        EXPECT_FLOAT_EQ(game->m_fStepAngle, 0.0f);
        Click(kSphereFirst);
        EXPECT_FLOAT_EQ(Piece(0).m_fAngle, 0.0f);
        EXPECT_FALSE(game->completeFlag) << (noPoints ? "no points" : "a step of 0") << ": no division, no win";
    }
}

TEST_F(SphereTest, ResetTurnsBackAndTheAnglesAreSavedAndRestored) {
    ASSERT_TRUE(Make(kSphereType, set_l_fixture::SphereDescription()));
    Click(kSphereFirst);
    EXPECT_EQ(*game->SaveState(),
              "<?xml version=\"1.0\"?>\n<Serialize>\n\t<float_array size=\"2\">\n\t\t<param>1.57</param>\n"
              "\t\t<param>1.57079637</param>\n\t</float_array>\n</Serialize>\n");
    // The array holds one angle for two pieces. The load still succeeds: piece 0 takes 3.14 and
    // piece 1 keeps what it had.
    EXPECT_TRUE(game->LoadState("<Serialize><float_array size=\"1\"><param>3.14</param></float_array></Serialize>"));
    EXPECT_FLOAT_EQ(Piece(0).m_fAngle, 3.14f);
    EXPECT_FLOAT_EQ(Piece(1).m_fAngle, 90.0f * 3.1415927f / 180.0f) << "past the stored values nothing changes";
    // Play goes on from the loaded angle: 3.14 and one step of 1.57 give the 4.71 that the failed
    // load below must leave alone.
    Press(kSphereFirst, true);
    Press(kSphereFirst, false);
    EXPECT_FALSE(game->LoadState("garbage"));
    EXPECT_FLOAT_EQ(Piece(0).m_fAngle, 4.71f);
    harness->reset();
    harness->frame();
    EXPECT_FLOAT_EQ(Piece(0).m_fAngle, 0.0f);
}
