// The swapping and turning pieces (247) on the harness: two picks swap places and angles and solve;
// one press over pieces acts once and a second pick deselects; the partner mode; the turning step
// at its two speeds; pieces of another group keep their places but exchange their numbers; a
// completed group's message shows once; the clock check judges a group only with enough angles; the
// empty state text and the reset.
#include <string>
#include <vector>

#include "minigames/set_f/SwapRotation.h"
#include "tests/minigames/set_f/SetFTestSupport.h"

namespace {

constexpr int kSwapTurnType = 247;
constexpr float kSwapTurnDegree = 3.1415927f / 180.0f;
namespace f = set_f_fixture;
using SwapTurnGame = CSwapRotation;

class SwapTurnTest : public SetFTest<SwapTurnGame> {
protected:
    void Pick(const engVector& field) {
        harness->click(f::kOriginX + field.x, f::kOriginY + field.y);
        harness->move(100, 700);
    }
    // One frame with the button going down over the field point, its effect seen before the next.
    void PressAt(const engVector& field) {
        harness->input().MoveTo(f::kOriginX + field.x, f::kOriginY + field.y);
        harness->input().Hold(1, true);
        harness->frame();
        harness->input().Hold(1, false);
    }
};

TEST_F(SwapTurnTest, TwoPicksSwapPlacesAndAnglesAndSolveWithTheGroupsMessageOnce) {
    TWordsDesc d = f::SwapTurnDescription();
    d.Sprites_Desc_States[0].first_angle = 90;
    d.Sprites_Desc_States[1].need_angle = 90;
    ASSERT_TRUE(Make(kSwapTurnType, d));
    Pick({0, 0});
    EXPECT_EQ(Sprite(0).m_nImage, SwapTurnGame::kImageSelected);
    EXPECT_EQ(game->m_iSelected, 1);
    // The second pick's press acts: seen in its own frame, before the solved game closes.
    PressAt({60, 0});
    EXPECT_EQ(Sprite(0).position, (engVector{60, 0}));
    EXPECT_EQ(Sprite(1).position, (engVector{0, 0}));
    EXPECT_FLOAT_EQ(Sprite(1).m_fAngle, 90 * kSwapTurnDegree) << "the angle goes with the swap";
    EXPECT_EQ(game->m_srMessage, "f_group_done");
    EXPECT_TRUE(Sprite(3).active_factor);
    EXPECT_EQ(CountSound(*harness, "f_swap"), 1);
    harness->frames(3);
    EXPECT_TRUE(Closed());
}

TEST_F(SwapTurnTest, TheTurningStepMovesAtMaxTimeLimitTimes333AndTurnsAtMinTimeLimitRadiansASecond) {
    // Places 1 and 2 (of "paint" 5) turn by 90 degrees after every swap, each piece on them moving
    // to the place of its paint at its new angle, or to (0, 0) when there is none: the piece on
    // (60, 0) turns to 180 degrees, which no piece of its paint shows, and goes to (0, 0).
    TWordsDesc d = f::SwapTurnDescription();
    d.words = "turn";
    d.ints = {5};
    d.max_time_limit = 1;  // 333 units a second
    d.min_time_limit = 2;  // radians a second
    for (int i : {0, 1}) {
        d.Sprites_Desc_States[i].first_state = 5;
        d.Sprites_Desc_States[i].need_delta_first_angle = 90;
    }
    d.Sprites_Desc_States[1].first_angle = 90;
    d.Sprites_Desc_States[2].first_angle = 0;
    ASSERT_TRUE(Make(kSwapTurnType, d));
    Pick({0, 0});
    PressAt({120, 0});
    ASSERT_EQ(game->m_nPhase, SwapTurnGame::kPhaseTurning);
    ASSERT_EQ(Sprite(1).position, (engVector{60, 0}));
    ASSERT_EQ(Sprite(1).m_vTargetPosition, (engVector{0, 0}));
    const float angle = Sprite(1).m_fAngle;
    harness->frame();
    EXPECT_NEAR(60 - Sprite(1).position.x, 333.0f / 60, 0.05f) << "a frame of 1/60 s";
    EXPECT_NEAR(Sprite(1).m_fAngle - angle, 2.0f / 60, 1e-4f);
}

TEST_F(SwapTurnTest, ATurnOfAWholeCircleOrMoreIsCutByOneCircleAtItsFirstStep) {
    // A turn of 450 degrees at 2 radians a second: the first step lands one circle on, the rest
    // (90 degrees) takes under a second more.
    TWordsDesc d = f::SwapTurnDescription();
    d.words = "turn";
    d.ints = {5};
    d.max_time_limit = 1;
    d.min_time_limit = 2;
    d.Sprites_Desc_States[2].first_state = 5;
    d.Sprites_Desc_States[2].need_delta_first_angle = 450;
    d.Sprites_Desc_States[2].need_position = {999, 0};  // never home: the swap does not solve
    ASSERT_TRUE(Make(kSwapTurnType, d));
    Pick({0, 0});
    PressAt({60, 0});
    ASSERT_EQ(game->m_nPhase, SwapTurnGame::kPhaseTurning);
    const float start = Sprite(2).m_fAngle;
    harness->frame();
    EXPECT_NEAR(Sprite(2).m_fAngle - start, 6.2831855f + 2.0f / 60, 1e-3f);
    harness->frames(60);
    EXPECT_NE(game->m_nPhase, SwapTurnGame::kPhaseTurning) << "90 degrees left at 2 radians a second";
}

TEST_F(SwapTurnTest, APressHeldOverPiecesActsOnceAndASecondPickDeselects) {
    ASSERT_TRUE(Make(kSwapTurnType, f::SwapTurnDescription()));
    harness->input().MoveTo(f::kOriginX, f::kOriginY);
    harness->input().Hold(1, true);
    harness->frame();
    harness->input().MoveTo(f::kOriginX + 60, f::kOriginY);
    harness->frames(3);
    harness->input().Hold(1, false);
    harness->frame();
    EXPECT_EQ(game->m_iSelected, 1) << "one press picks one piece";
    EXPECT_EQ(Sprite(1).position, (engVector{60, 0}));
    Pick({0, 0});
    EXPECT_EQ(game->m_iSelected, 0);
    EXPECT_EQ(Sprite(0).m_nImage, SwapTurnGame::kImageNormal);
    EXPECT_EQ(game->m_pFirst, nullptr);
}

TEST_F(SwapTurnTest, PiecesOfAnotherGroupKeepTheirPlacesButExchangeTheirNumbers) {
    TWordsDesc d = f::SwapTurnDescription();
    d.Sprites_Desc_States[1].sequence = 2;
    d.Sprites_Desc_States[0].first_state = 7;
    ASSERT_TRUE(Make(kSwapTurnType, d));
    Pick({0, 0});
    Pick({60, 0});
    EXPECT_EQ(Sprite(0).position, (engVector{0, 0}));
    EXPECT_EQ(Sprite(1).paint, 7);
    EXPECT_FALSE(Completed());
}

TEST_F(SwapTurnTest, ThePartnerModeSwapsAPieceWithItsPartnerOnAPress) {
    TWordsDesc d = f::SwapTurnDescription();
    d.type_no_demo = true;
    d.Sprites_Desc_States[0].parent = 2;
    ASSERT_TRUE(Make(kSwapTurnType, d));
    EXPECT_EQ(game->m_nPhase, SwapTurnGame::kPhasePartner);
    PressAt({0, 0});
    EXPECT_EQ(Sprite(0).position, (engVector{60, 0}));
    harness->frames(3);
    EXPECT_TRUE(Closed());
}

TEST_F(SwapTurnTest, TheClockCheckJudgesAGroupOnlyOnceItHasEnoughAngles) {
    // Group 1's pointers at 0 and 90 degrees want steps of 90: judged with two angles it passes,
    // with three wanted it is never judged; a wrong step fails it.
    struct Case {
        int needed, secondWanted;
        bool solved;
    } const cases[] = {{2, 90, true}, {3, 90, true}, {2, 180, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.needed * 1000 + c.secondWanted);
        TWordsDesc d = f::SwapTurnDescription();
        d.blink_mg_objects_particle = true;
        d.divide_min_lim = static_cast<float>(c.needed);
        d.arroy_rotation = 90;
        d.Sprites_Desc_States.resize(2);
        for (TSpriteStates& s : d.Sprites_Desc_States) s.mutex = 1;
        d.Sprites_Desc_States[1].first_angle = 90;
        d.Sprites_Desc_States[0].need_angle = 0;
        d.Sprites_Desc_States[1].need_angle = c.secondWanted;
        ASSERT_TRUE(Make(kSwapTurnType, d, 20));
        EXPECT_EQ(game->AllPlaced(), c.solved);
    }
}

TEST_F(SwapTurnTest, TheStateTextIsTheEmptyListAndResetPutsThePiecesBack) {
    ASSERT_TRUE(Make(kSwapTurnType, f::SwapTurnDescription()));
    EXPECT_EQ(SavedRaw(), "<Serialize><int_array size=\"0\"/></Serialize>");
    EXPECT_FALSE(game->LoadState(game->SaveState()->c_str()));
    Pick({0, 0});
    Pick({120, 0});
    EXPECT_EQ(Sprite(0).position, (engVector{120, 0}));
    harness->reset();
    EXPECT_EQ(Sprite(0).position, (engVector{0, 0}));
    EXPECT_EQ(game->m_iSelected, 0);
    EXPECT_GE(harness->skip(), 0);
}

}  // namespace
