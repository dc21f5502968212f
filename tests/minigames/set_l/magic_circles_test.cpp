// The magic circles (23) and the coupled circles (30) on the harness: the snap to the nearer step
// (a drag ending on a step, half a step rounding up, near the full turn settling at 0), the settle
// at 1.5 radians a second, the partner's opposite move, circles of no steps and a pointer on the
// centre that do not turn, the skip on unsolved and solved games and during a settle, the drag loop
// through a reset, the saved angles, the cover.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "core/MediaServices.h"
#include "minigames/set_l/MagicCircles.h"
#include "tests/minigames/set_l/SetLTestSupport.h"

namespace {
constexpr int kMagicCirclesType = 23, kCoupledCirclesType = 30;
constexpr float kCircleStep = 6.2831855f / 4.0f;
const engVector kCircleFirst{100, 100}, kCircleSecond{250, 100};
}  // namespace

using MagicCirclesTest = SetLGameTest<CMagicCircles>;

TEST_F(MagicCirclesTest, TheReleasedAngleSnapsToTheNearerStep) {
    ASSERT_TRUE(Make(kMagicCirclesType, set_l_fixture::CirclesDescription()));
    struct Case {
        float angle, target;
        const char* what;
    };
    for (const Case& c : {Case{kCircleStep, kCircleStep, "exactly on a step: the target stays the angle"},
                          Case{1.4f * kCircleStep, kCircleStep, "nearer the lower step"},
                          Case{0.5f * kCircleStep, kCircleStep, "half a step: the upper"},
                          Case{6.2f, 4.0f * kCircleStep, "near the full turn: 2 pi"},
                          Case{0.0f, 0.0f, "0 is on a step"}}) {
        game->m_pNeedSpt = &Piece(1);
        Piece(1).m_fAngle = Piece(1).m_fTargetAngle = c.angle;
        game->SnapToStep();
        EXPECT_FLOAT_EQ(Piece(1).m_fTargetAngle, c.target) << c.what;
    }
    game->m_pNeedSpt = nullptr;
}

TEST_F(MagicCirclesTest, ADragTurnsTheCircleWhichSettlesAt1Point5RadiansASecondAndQuantizes) {
    ASSERT_TRUE(Make(kMagicCirclesType, set_l_fixture::CirclesDescription()));
    Press({275, 100}, true);
    EXPECT_EQ(game->m_nDragState, CMagicCircles::kDragging);
    EXPECT_EQ(Count("setl_drag"), 1) << "the drag sound starts";
    for (float y = 105; y <= 140; y += 5) Press({275, y}, true);
    const float released = Piece(1).m_fAngle;
    EXPECT_GT(released, kCircleStep + 0.5f) << "moved down on its right the circle turns on";
    EXPECT_LT(released, 2.0f * kCircleStep);
    Press({275, 140}, false);
    EXPECT_EQ(game->m_nDragState, CMagicCircles::kSettling);
    EXPECT_FLOAT_EQ(Piece(1).m_fTargetAngle, 2.0f * kCircleStep);
    harness->frames(4);
    EXPECT_NEAR(Piece(1).m_fAngle, released + 4 * 0.025f, 2e-3f) << "1.5 radians a second";
    harness->frames(40);
    EXPECT_EQ(game->m_nDragState, CMagicCircles::kIdle);
    EXPECT_FLOAT_EQ(Piece(1).m_fAngle, 3.14f) << "cut to hundredths";
    EXPECT_FLOAT_EQ(Piece(1).m_fTargetAngle, 2.0f * kCircleStep) << "the target is not cut";
    EXPECT_FALSE(game->completeFlag);
}

// The second circle, dragged from its first step to its second, settles at 3.14 (cut to hundredths);
// the first stands at 0. With "need_delta_first_angle" 2 that is where it must stand, so the game is
// won by play; with 3 it is not (the won case last: a won game counts as done).
TEST_F(MagicCirclesTest, ACircleThatMustStandStepsAheadIsWonWhereItSettles) {
    for (const auto& [need, solved] : {std::pair{3, false}, std::pair{2, true}}) {
        TWordsDesc description = set_l_fixture::CirclesDescription();
        description.Sprites_Desc_States[1].need_delta_first_angle = need;
        ASSERT_TRUE(Make(kMagicCirclesType, description)) << "need_delta_first_angle " << need;
        Press({275, 100}, true);
        for (float y = 105; y <= 140; y += 5) Press({275, y}, true);
        Press({275, 140}, false);
        // A won game is closed by the flow within the frames that follow its settle.
        for (int n = 0; n < 60 && harness->game() && game->m_nDragState != CMagicCircles::kIdle; ++n) harness->frame();
        if (harness->game()) {
            ASSERT_EQ(game->m_nDragState, CMagicCircles::kIdle);
            ASSERT_FLOAT_EQ(Piece(1).m_fAngle, 3.14f);
        }
        const bool won = !harness->game() || game->completeFlag;
        EXPECT_EQ(won, solved) << "need_delta_first_angle " << need;
    }
}

TEST_F(MagicCirclesTest, NearTheFullTurnACircleSettlesAt0AndSolves) {
    ASSERT_TRUE(Make(kMagicCirclesType, set_l_fixture::CirclesDescription()));
    Press({400, 200}, true);  // over no circle
    game->m_pNeedSpt = &Piece(1);
    Piece(1).m_fAngle = 6.2f;
    game->m_nDragState = CMagicCircles::kDragging;
    Press({400, 200}, false);  // the button up: the snap to 2 pi
    harness->frames(4);  // 0.083 at 0.025 a frame
    EXPECT_EQ(game->m_nDragState, CMagicCircles::kIdle);
    EXPECT_FLOAT_EQ(Piece(1).m_fAngle, 0.0f);
    EXPECT_TRUE(game->completeFlag) << "at the first circle's 0";
}

TEST_F(MagicCirclesTest, NoStepsOrThePointerOnTheCentreGiveNoTurn) {
    TWordsDesc description = set_l_fixture::CirclesDescription();
    description.Sprites_Desc_States[1].angles = 0;
    description.Sprites_Desc_States[0].first_angle = 1;  // unsolved: the circle of no steps stands at 0
    ASSERT_TRUE(Make(kMagicCirclesType, description));
    EXPECT_FLOAT_EQ(Piece(1).m_fAngle, 0.0f) << "no step: the start is 0";
    Press({275, 100}, true);
    Press({275, 130}, true);
    EXPECT_FLOAT_EQ(Piece(1).m_fAngle, 0.0f);
    Press({275, 130}, false);
    harness->frames(2);
    EXPECT_FLOAT_EQ(Piece(1).m_fAngle, 0.0f) << "no snap, no quantizing";
    EXPECT_TRUE(std::isfinite(Piece(1).m_fTargetAngle));

    ASSERT_TRUE(Make(kMagicCirclesType, set_l_fixture::CirclesDescription()));
    Press({275, 100}, true);
    Press(kCircleSecond, true);  // onto the centre itself
    const float before = Piece(1).m_fAngle;
    Press({250.0f, 100.0f}, true);
    EXPECT_FLOAT_EQ(Piece(1).m_fAngle, before);
    game->m_vLastMouse = set_l_fixture::OnScreen({260, 100});
    game->DragRotate({10, 0});
    EXPECT_FLOAT_EQ(Piece(1).m_fAngle, before) << "on the centre no sense of turning";
    EXPECT_TRUE(std::isfinite(Piece(1).m_fAngle));
}

TEST_F(MagicCirclesTest, SkipTurnsTheCirclesAtOnceAndASolvedGameEnds) {
    ASSERT_TRUE(Make(kMagicCirclesType, set_l_fixture::CirclesDescription()));
    EXPECT_FALSE(game->Skip());
    EXPECT_FLOAT_EQ(Piece(1).m_fAngle, 0.0f) << "no settling";
    EXPECT_FALSE(game->completeFlag);
    harness->frame();
    EXPECT_TRUE(game->completeFlag) << "the next update finds it solved";
    EXPECT_TRUE(game->Skip());
}

TEST_F(MagicCirclesTest, TheDragLoopSoundsOnThroughAResetUntilTheNextSettleEnds) {
    ASSERT_TRUE(Make(kMagicCirclesType, set_l_fixture::CirclesDescription()));
    ISoundService& sound = *GetMediaServices().sound;
    Press({275, 100}, true);
    ASSERT_TRUE(sound.IsPlayingName("setl_drag"));
    game->Reset();
    Press({400, 200}, false);  // let go off the circles
    harness->frames(5);
    EXPECT_EQ(game->m_nDragState, CMagicCircles::kIdle);
    EXPECT_TRUE(sound.IsPlayingName("setl_drag")) << "the reset leaves the loop running";
    Press({275, 100}, true);
    Press({275, 120}, true);
    Press({275, 120}, false);
    for (int n = 0; n < 90 && game->m_nDragState != CMagicCircles::kIdle; ++n) harness->frame();
    EXPECT_EQ(game->m_nDragState, CMagicCircles::kIdle);
    EXPECT_FALSE(sound.IsPlayingName("setl_drag")) << "the next settle's end stops it";
}

// A skip during a settle: the circles stand at their solved angles, and the settle under way does not
// carry its circle off again.
TEST_F(MagicCirclesTest, ASkipDuringASettleLeavesTheGameSolved) {
    ASSERT_TRUE(Make(kMagicCirclesType, set_l_fixture::CirclesDescription()));
    Press({275, 100}, true);
    for (float y = 105; y <= 140; y += 5) Press({275, y}, true);
    Press({275, 140}, false);
    ASSERT_EQ(game->m_nDragState, CMagicCircles::kSettling);
    EXPECT_FALSE(game->Skip());
    for (int n = 0; n < 60 && harness->game() && !game->completeFlag; ++n) harness->frame();
    EXPECT_TRUE(!harness->game() || game->completeFlag);
    EXPECT_FALSE(GetMediaServices().sound->IsPlayingName("setl_drag"));
}

TEST_F(MagicCirclesTest, TheAnglesAreSavedNotTheTargetsAndTheCoverLiesOverTheCircles) {
    ASSERT_TRUE(Make(kMagicCirclesType, set_l_fixture::CirclesDescription()));
    Piece(1).m_fTargetAngle = 3.0f;
    EXPECT_EQ(*game->SaveState(),
              "<?xml version=\"1.0\"?>\n<Serialize>\n\t<float_array size=\"2\">\n\t\t<param>0</param>\n"
              "\t\t<param>1.57079637</param>\n\t</float_array>\n</Serialize>\n");
    EXPECT_TRUE(game->LoadState("<Serialize><float_array size=\"2\"><param>0</param><param>4.71</param></float_array></Serialize>"));
    EXPECT_FLOAT_EQ(Piece(1).m_fAngle, 4.71f);
    EXPECT_FLOAT_EQ(Piece(1).m_fTargetAngle, 4.71f) << "the restore sets the target too";
    EXPECT_FALSE(game->LoadState("garbage"));

    harness->frame();
    ASSERT_TRUE(game->m_pCoverSprite);
    EXPECT_TRUE(ShownNear(game->m_pCoverSprite, {150, 160})) << "the cover at its place";
    int cover = -1, circle = -1, index = 0;
    for (const RecordedDraw& draw : harness->lastFrameDraws()) {
        if (draw.call.handle == game->m_pCoverSprite->GetTexture()) cover = index;
        if (draw.call.handle == Image(Piece(0), TSpriteStates::kStatesList)->GetTexture() && cover < 0) circle = index;
        ++index;
    }
    EXPECT_GE(circle, 0);
    EXPECT_GE(cover, circle) << "drawn after the circles";
}

TEST_F(MagicCirclesTest, TheFieldsPictureLiesUnderTheCirclesAndTheResetShowsImageOne) {
    TWordsDesc description = set_l_fixture::CirclesDescription();
    description.Puzzle.back_image = "spt_setl_board";
    for (TSpriteStates& circle : description.Sprites_Desc_States) circle.States = {"spt_setl_zone", "spt_setl_other"};
    ASSERT_TRUE(Make(kMagicCirclesType, description));
    Sprite* board = game->GetResourceSprite("spt_setl_board");
    ASSERT_TRUE(board);
    EXPECT_TRUE(ShownNear(board, {100, 100})) << "the field's 200 x 200 picture at its corner";
    int field = -1, circle = -1, index = 0;
    for (const RecordedDraw& draw : harness->lastFrameDraws()) {
        if (draw.call.handle == board->GetTexture() && field < 0) field = index;
        if (draw.call.handle == Image(Piece(0), TSpriteStates::kStatesList)->GetTexture() && circle < 0) circle = index;
        ++index;
    }
    EXPECT_GE(field, 0);
    EXPECT_GT(circle, field) << "the circles over the field";
    game->Reset();
    for (int i : {0, 1}) {
        EXPECT_EQ(Piece(i).m_nImage, 1);
        EXPECT_EQ(Image(Piece(i), TSpriteStates::kStatesList), Piece(i).m_vImages[TSpriteStates::kStatesList].at(1));
    }
}

using CoupledCirclesTest = SetLGameTest<CSuperMagicCircles>;

TEST_F(CoupledCirclesTest, ThePartnerMovesTheOtherWayBy0Point3) {
    ASSERT_TRUE(Make(kCoupledCirclesType, set_l_fixture::CirclesDescription(2, true)));
    Press({400, 200}, true);  // over no circle
    game->m_pNeedSpt = &Piece(1);
    Piece(1).m_fAngle = 2.0f * kCircleStep - 0.3f;
    Piece(0).m_fAngle = 1.0f;
    game->m_nDragState = CMagicCircles::kDragging;
    Press({400, 200}, false);
    EXPECT_FLOAT_EQ(Piece(1).m_fTargetAngle, 2.0f * kCircleStep);
    EXPECT_FLOAT_EQ(Piece(0).m_fTargetAngle, 0.7f) << "-0.3";
    harness->frames(4);
    EXPECT_NEAR(Piece(0).m_fAngle, 1.0f - 4 * 0.025f, 2e-3f) << "settling alongside";
    harness->frames(20);
    EXPECT_FLOAT_EQ(Piece(0).m_fAngle, 0.0f) << "0.7 quantized on its four steps";
    EXPECT_FLOAT_EQ(Piece(2).m_fAngle, 1.57f) << "the third, its own partner, stays (cut)";

    // A drag turns the partner by the opposite amount.
    Press({275, 100}, true);
    const float first = Piece(0).m_fAngle, second = Piece(1).m_fAngle;
    Press({275, 120}, true);
    EXPECT_NEAR(Piece(0).m_fAngle - first, -(Piece(1).m_fAngle - second), 1e-4f);
    EXPECT_NE(Piece(1).m_fAngle, second);
}
