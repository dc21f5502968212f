// The rings round buttons (63) on the harness: a press turns the ring one place by angle order,
// straight or along arcs (the degree mode's clamp to one place), the lose sound for a ring of the
// wrong size, the hovered ring lit, the win sound once, the save that finishes a move, the skip's
// self-play and its passed-over presses, the reset and the drawing mid-arc.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "minigames/set_k/GameRotationAround.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/set_k/SetKTestSupport.h"

namespace {

using set_k_fixture::kRingButton;
using set_k_fixture::kRingMoveFrames;
using set_k_fixture::RingPieceAt;
constexpr int kAroundType = 63;
constexpr float kAroundHalfPi = 1.5707963f;

class RotationAroundTest : public SetKGameTest<CGameRotationAround> {
protected:
    CGameRotationAround* MakeRing(const set_k_fixture::Edit& edit = {}) {
        return Make(kAroundType, set_k_fixture::RotationAroundFixture(edit));
    }
    // Sprite 1 + i is the piece that starts at RingPieceAt(i).
    TSpriteStates& Piece(int i) { return Sprite(1 + i); }
    void Press() { Click(kRingButton); }
};

TEST_F(RotationAroundTest, APressTurnsTheRingOnePlaceAnticlockwiseAndTwoSolveIt) {
    ASSERT_TRUE(MakeRing());
    EXPECT_EQ(Piece(1).m_nImage, CGameRotationAround::kPlain);
    Press();
    ASSERT_EQ(game->m_nMode, CGameRotationAround::kMoving);
    EXPECT_EQ(CountSound(*harness, "around_press"), 1);
    // Each piece heads for the place of the next smaller angle (screen angles, y down).
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Piece(i).m_vTargetPosition, RingPieceAt(i + 3)) << i;
    // Straight at 333 units a second: 56.6 to go, so after 5 more frames it is half way.
    harness->frames(5);
    const engVector mid = Piece(1).position;
    EXPECT_GT(mid.x, 110.0f);
    EXPECT_LT(mid.x, 130.0f);
    EXPECT_NEAR(mid.x - 100.0f, 140.0f - mid.y, 0.01f) << "on the line from (100, 140) to (140, 100)";
    harness->frames(kRingMoveFrames);
    EXPECT_EQ(game->m_nMode, CGameRotationAround::kIdle);
    EXPECT_EQ(Piece(1).position, RingPieceAt(0));
    EXPECT_FALSE(game->completeFlag) << "one place short";
    Press();
    while (game->m_nMode == CGameRotationAround::kMoving) harness->frame();
    EXPECT_EQ(Piece(1).position, RingPieceAt(3));
    EXPECT_EQ(Piece(1).m_nImage, CGameRotationAround::kPressed) << "the checked piece home";
    EXPECT_TRUE(game->completeFlag);
    EXPECT_EQ(CountSound(*harness, "around_win"), 1);
    harness->frame();
    EXPECT_EQ(CountSound(*harness, "around_win"), 1) << "mode 10 is kept, the sound is not played again";
    EXPECT_GE(FramesUntilClosed(*harness), 0);
    EXPECT_EQ(CountSound(*harness, "around_win"), 1) << "the win sound plays once";
}

TEST_F(RotationAroundTest, ClockwiseUnderTypeNoDemoAndTheCheckedPieceMayStandOnAnyOfItsPoints) {
    ASSERT_TRUE(MakeRing([](TWordsDesc& d) {
        d.type_no_demo = true;
        d.Sprites_Desc_States[2].Points = {{7, 7}, RingPieceAt(2)};
    }));
    Press();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Piece(i).m_vTargetPosition, RingPieceAt(i + 1)) << i;
    while (game->m_nMode == CGameRotationAround::kMoving) harness->frame();
    EXPECT_TRUE(game->completeFlag) << "on its second point; need_position not asked";
}

TEST_F(RotationAroundTest, ARingOfTheWrongSizePlaysTheLoseSoundAndStaysPut) {
    // Table: the ring size the button wants against the four pieces; 0 reads as 4.
    struct Case {
        int sequence;
        bool moves;
    };
    for (const Case c : {Case{0, true}, Case{4, true}, Case{3, false}, Case{5, false}}) {
        ASSERT_TRUE(MakeRing([&](TWordsDesc& d) { d.Sprites_Desc_States[0].sequence = c.sequence; }));
        Press();
        EXPECT_EQ(game->m_nMode == CGameRotationAround::kMoving, c.moves) << c.sequence;
        EXPECT_EQ(CountSound(*harness, "around_lose"), c.moves ? 0 : 1) << c.sequence;
    }
    // A piece beyond the radius is not in the ring; a larger "arroy_rotation" takes it in.
    ASSERT_TRUE(MakeRing([](TWordsDesc& d) { d.Sprites_Desc_States[3].position = {100 - 70, 100}; }));
    Press();
    EXPECT_EQ(game->m_nMode, CGameRotationAround::kIdle);
    ASSERT_TRUE(MakeRing([](TWordsDesc& d) {
        d.Sprites_Desc_States[3].position = {100 - 70, 100};
        d.arroy_rotation = 80;
    }));
    Press();
    EXPECT_EQ(game->m_nMode, CGameRotationAround::kMoving);
}

TEST_F(RotationAroundTest, HoveringAButtonLightsItsRingAndLeavingItPutsThemBack) {
    ASSERT_TRUE(MakeRing());
    const engVector over = set_k_fixture::OnScreen(kRingButton);
    harness->move(over.x, over.y);
    EXPECT_EQ(Sprite(0).m_nImage, CGameRotationAround::kLit);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Piece(i).m_nImage, CGameRotationAround::kLit) << i;
    EXPECT_EQ(game->m_nMode, CGameRotationAround::kIdle) << "nothing pressed";
    Piece(0).m_nImage = CGameRotationAround::kPressed;
    harness->move(0, 0);
    EXPECT_EQ(Sprite(0).m_nImage, CGameRotationAround::kPlain);
    EXPECT_EQ(Piece(1).m_nImage, CGameRotationAround::kPlain);
    EXPECT_EQ(Piece(0).m_nImage, CGameRotationAround::kPressed) << "image 3 and above stay";
}

TEST_F(RotationAroundTest, InTheDegreeModeAStepOf100ClampsToOnePlaceAndTurnsThePiecesBy90) {
    ASSERT_TRUE(MakeRing([](TWordsDesc& d) {
        d.CheckButtonNeed = true;
        d.blink_mg_objects_particle = true;
        d.step = 100;
        d.coeff_swap = 40;
    }));
    Press();  // the press's frame and the release's: the first step ran in the second
    ASSERT_EQ(game->m_nMode, CGameRotationAround::kMoving);
    EXPECT_NEAR(game->m_fArcProgress1, kAroundHalfPi, 1e-5f) << "clamped to one place";
    EXPECT_NEAR(Piece(1).m_fAngle, kAroundHalfPi, 1e-5f) << "90 degrees, not 100";
    EXPECT_EQ(Piece(1).position, RingPieceAt(0)) << "t = 1 puts it on its target";
    EXPECT_EQ(game->m_nMode, CGameRotationAround::kMoving) << "the end is seen in the next update";
    harness->frame();
    EXPECT_EQ(game->m_nMode, CGameRotationAround::kIdle);
    // Nothing is saved in this mode.
    EXPECT_EQ(State(), "<Serialize><eng_vec_array size=\"0\"/></Serialize>");
}

TEST_F(RotationAroundTest, APieceMidArcFollowsTheCurveThroughItsControlPointAndIsDrawnThere) {
    ASSERT_TRUE(MakeRing([](TWordsDesc& d) {
        d.CheckButtonNeed = true;
        d.coeff_swap = 40;
        d.step = 3;  // radians a second: a quarter in about half a second
    }));
    Press();
    // From (100, 140) to (140, 100): u = (-1, 1) / sqrt 2 turned a quarter is (-1, -1) / sqrt 2.
    const float k = 40.0f / std::sqrt(2.0f);
    EXPECT_NEAR(Piece(1).icon_position.x, 100 - k, 0.1f);
    EXPECT_NEAR(Piece(1).icon_position.y, 100 - k, 0.1f);
    EXPECT_EQ(Piece(1).need_position2, RingPieceAt(1));
    harness->frames(10);
    const float t = game->m_fArcProgress1 / kAroundHalfPi;
    ASSERT_GT(t, 0.2f);
    ASSERT_LT(t, 0.8f);
    const engVector want = CGameRotationAround::QuadraticBezierPoint(t, RingPieceAt(1), Piece(1).icon_position,
                                                                     RingPieceAt(0));
    EXPECT_NEAR(Piece(1).position.x, want.x, 1e-3f);
    EXPECT_NEAR(Piece(1).position.y, want.y, 1e-3f);
    EXPECT_FLOAT_EQ(Piece(1).m_fAngle, 0.0f) << "only the degree mode turns the pieces";
    harness->frame();
    const engVector at = Piece(1).position;
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), 300 + at.x, 200 + at.y, 332 + at.x, 232 + at.y));
    EXPECT_EQ(CGameRotationAround::QuadraticBezierPoint(0.5f, {0, 0}, {10, 20}, {20, 0}), (engVector{10, 10}));
}

TEST_F(RotationAroundTest, SavingMidMoveFinishesItAndTheRestoreSavesAlike) {
    ASSERT_TRUE(MakeRing());
    Press();
    harness->frames(3);
    auto at = [](int x, int y) {
        const std::string a = std::to_string(x), b = std::to_string(y);
        return "<eng_vector x=\"" + a + "\" y=\"" + b + "\"><x>" + a + "</x><y>" + b + "</y></eng_vector>";
    };
    EXPECT_EQ(State(), "<Serialize><eng_vec_array size=\"5\">" + at(100, 100) + at(100, 60) + at(140, 100) +
                           at(100, 140) + at(60, 100) + "</eng_vec_array></Serialize>");
    EXPECT_EQ(game->m_nMode, CGameRotationAround::kIdle);
    ExpectRestoredStateSavesAlike();
    EXPECT_EQ(Piece(1).position, RingPieceAt(0));
    EXPECT_EQ(Piece(1).m_vTargetPosition, RingPieceAt(0));
    EXPECT_FALSE(game->LoadState("<Serialize"));
    EXPECT_FALSE(game->LoadState(""));
    game->Reset();
    EXPECT_EQ(Piece(1).position, RingPieceAt(1));
    EXPECT_EQ(game->m_nMode, CGameRotationAround::kIdle);
}

TEST_F(RotationAroundTest, TheSkipPlaysItsListAndPassesOverPressesThatCannotBePlayed) {
    // Table: the list, and whether the board ends solved (the game ends either way).
    struct Case {
        const char* list;
        bool solved;
    };
    for (const Case c : {Case{"1|1", true}, Case{"", false}, Case{"99|1|1", true}, Case{"1|2|1", true},
                         Case{"1", false}}) {
        ASSERT_TRUE(MakeRing([&](TWordsDesc& d) {
            d.bonus_matrix = c.list;
            // Sprite id 2: a second button with no ring at all.
            TSpriteStates lone;
            lone.id = 2;
            lone.mutex = 5;
            lone.position = {300, 300};
            lone.States = {"around_button"};
            d.Sprites_Desc_States.push_back(lone);
        }));
        Press();  // moved away from the start: the skip's reset brings it back
        harness->frames(kRingMoveFrames);
        EXPECT_FALSE(game->Skip());
        EXPECT_EQ(Piece(1).position, RingPieceAt(1)) << c.list;
        EXPECT_FALSE(game->Skip()) << "already playing";
        for (int i = 0; i < 200 && game->m_nMode != CGameRotationAround::kSolved; ++i) harness->frame();
        EXPECT_EQ(game->m_nMode, CGameRotationAround::kSolved) << c.list;
        EXPECT_EQ(game->CheckSolution(), c.solved) << c.list;
        harness->frame();  // a used-up list ends its update; the completion follows in the next
        EXPECT_TRUE(!harness->game() || game->completeFlag) << c.list;
    }
}

TEST_F(RotationAroundTest, TheSkipsFramesRunAtItsOwnPace) {
    ASSERT_TRUE(MakeRing([](TWordsDesc& d) {
        d.bonus_matrix = "1";
        d.back_fx_time_on = 1;  // 0.01 s a frame: 3.3 units an update
    }));
    EXPECT_FALSE(game->Skip());
    harness->frame();
    ASSERT_EQ(game->m_nMode, CGameRotationAround::kMoving);
    harness->frame();
    const float moved = 140.0f - Piece(1).position.y;
    EXPECT_NEAR(moved, 3.33f / std::sqrt(2.0f), 0.05f);

    // Arcs advance by "step" x dt, the update's own time, whatever the pace of the frame-time moves.
    ASSERT_TRUE(MakeRing([](TWordsDesc& d) {
        d.bonus_matrix = "1";
        d.back_fx_time_on = 50;  // 0.5 s a frame
        d.CheckButtonNeed = true;
        d.coeff_swap = 40;
        d.step = 3;
    }));
    EXPECT_FALSE(game->Skip());
    harness->frame();
    ASSERT_EQ(game->m_nMode, CGameRotationAround::kMoving);
    const float before = game->m_fArcProgress1;
    harness->frame();
    EXPECT_NEAR(game->m_fArcProgress1 - before, 3.0f * MiniGameHarness::kFrame, 0.002f);
}

}  // namespace
