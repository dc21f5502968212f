// The magnets (277) on the harness: a press picks a piece and the next puts it down; while it is
// carried the magnet slides at 249.75 units a second toward its start plus the pieces' push, held
// to "max_height" and snapped onto its goal within "step"; a put-down with every magnet placed
// solves; the tuning mode never solves; the drawing, the empty state text and the reset.
#include <string>
#include <utility>
#include <vector>

#include "minigames/set_f/Magnets.h"
#include "tests/minigames/set_f/SetFTestSupport.h"

namespace {

constexpr int kMagnetsType = 277;
namespace f = set_f_fixture;

class MagnetsTest : public SetFTest<CMagnets> {
protected:
    // The pointer at the centre of a piece whose corner would be the field point, for one frame.
    void PointAt(const engVector& field) {
        const engVector at = f::OnScreen(field);
        harness->move(at.x, at.y);
    }
    TSpriteStates& Piece() { return Sprite(0); }
    TSpriteStates& Magnet() { return Sprite(1); }
};

TEST_F(MagnetsTest, TheCarriedPiecePushesTheMagnetOntoItsGoalAndThePutDownSolves) {
    ASSERT_TRUE(Make(kMagnetsType, f::MagnetsDescription()));
    EXPECT_EQ(Magnet().m_nImage, 1) << "away from its goal at the start";
    Press({-40, 0});
    EXPECT_EQ(game->m_nPhase, CMagnets::kPhaseCarry);
    EXPECT_EQ(game->m_pDragObj, &Piece());
    EXPECT_EQ(CountSound(*harness, "f_press"), 1);
    PointAt({0, 0});
    EXPECT_EQ(Piece().position, (engVector{0, 0})) << "the piece follows the pointer";
    // 80 from the magnet: the push of 40 to the right, the target (120, 0), its goal. 249.75 a
    // second: about 4.16 a frame; after six frames of the slide about 25 of the 40.
    const float afterFirst = Magnet().position.x;
    EXPECT_GT(afterFirst, 80.0f);
    harness->frames(5);
    EXPECT_NEAR(Magnet().position.x, 80.0f + 6 * 249.75f / 60.0f, 0.1f);
    EXPECT_GE(CountSound(*harness, "f_carry"), 1) << "the carry sound while carried";
    harness->frames(10);
    EXPECT_EQ(Magnet().position, (engVector{120, 0}));
    EXPECT_EQ(Magnet().m_nImage, 2) << "the placed look";
    EXPECT_FALSE(Completed()) << "solved only at a put-down";
    Press({0, 0});
    EXPECT_EQ(CountSound(*harness, "f_drop"), 1);
    EXPECT_EQ(game->m_pDragObj, nullptr);
    EXPECT_EQ(game->m_nPhase, CMagnets::kPhaseSolved);
    EXPECT_FALSE(game->completeFlag) << "the solved phase sets the flag in the next update";
    harness->frame();
    EXPECT_TRUE(Completed());
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(MagnetsTest, PressesOnAMagnetOrOnNothingPickNothingAndAWrongPutDownPlaysOn) {
    ASSERT_TRUE(Make(kMagnetsType, f::MagnetsDescription()));
    for (const engVector& at : {engVector{80, 0}, engVector{200, 100}}) {
        Press(at);
        harness->frame();
        EXPECT_EQ(game->m_nPhase, CMagnets::kPhasePlay);
        EXPECT_EQ(game->m_pDragObj, nullptr);
    }
    // The piece put down out of reach (120 from the magnet): nothing moved, no win.
    Press({-40, 0});
    harness->frames(10);
    EXPECT_EQ(Magnet().position, (engVector{80, 0}));
    Press({-40, 0});
    harness->frames(3);
    EXPECT_EQ(game->m_nPhase, CMagnets::kPhasePlay);
    EXPECT_FALSE(Completed());
    // The second press puts it down wherever the pointer is, also on the magnet.
    Press({-40, 0});
    PointAt({80, 0});
    Press({80, 0});
    EXPECT_EQ(game->m_pDragObj, nullptr);
    EXPECT_EQ(Piece().position, (engVector{80, 0}));
}

TEST_F(MagnetsTest, PushesAddUpAreHeldToTheReachAndForcesWithoutRangeNeverAct) {
    struct Case {
        const char* what;
        std::vector<std::string> forces;
        float reach;
        bool second;  // a second piece of the same number at the first one's place
        float expected;  // the magnet's x once it has come to rest
    };
    for (const Case& c : {Case{"one piece", {"1|100|40|40|0"}, 200, false, 120},
                          Case{"two pieces of one number add up", {"1|100|40|40|0"}, 200, true, 160},
                          Case{"held to max_height", {"1|100|40|40|0"}, 30, true, 110},
                          Case{"attract pulls toward the piece", {" 1 | 100 | 40 | 40 | 1 "}, 200, false, 40},
                          Case{"the edge and centre pulls: 10 + 20 x (30 / 100)", {"1|100|10|30|0"}, 200, false, 96},
                          Case{"range 0 never acts", {"1|0|40|40|0"}, 200, false, 80},
                          Case{"a negative range never acts", {"1|-5|40|40|0"}, 200, false, 80},
                          Case{"fewer than five fields are ignored", {"1|100|40|40"}, 200, false, 80},
                          Case{"another piece number does not act", {"2|100|40|40|0"}, 200, false, 80},
                          Case{"a later entry replaces the earlier", {"1|100|40|40|0", "1|100|20|20|0"}, 200, false, 100}}) {
        TWordsDesc description = f::MagnetsDescription();
        description.Sprites_Desc_States[1].strings = c.forces;
        description.Sprites_Desc_States[1].max_height = c.reach;
        description.Sprites_Desc_States[1].need_position = {500, 500};
        if (c.second) {
            TSpriteStates other = description.Sprites_Desc_States[0];
            other.id = 3;
            other.position = {10, 100};
            description.Sprites_Desc_States.push_back(other);
        }
        ASSERT_TRUE(Make(kMagnetsType, description)) << c.what;
        if (c.second) Sprite(2).position = {10, 0};  // the magnet's reach: 70 from its start
        Press({-40, 0});
        PointAt({10, 0});
        harness->frames(40);
        EXPECT_NEAR(Magnet().position.x, c.expected, 0.01f) << c.what;
        EXPECT_FLOAT_EQ(Magnet().position.y, 0.0f) << c.what;
    }
}

TEST_F(MagnetsTest, TheReachBoundaryAndTheSettlingStep) {
    // The piece exactly at the range acts with the edge force; a unit past it does not.
    for (const auto& [x, expected] : {std::pair{-20.0f, 120.0f}, std::pair{-21.0f, 80.0f}}) {
        ASSERT_TRUE(Make(kMagnetsType, f::MagnetsDescription()));
        Press({-40, 0});
        PointAt({x, 0});
        harness->frames(30);
        EXPECT_NEAR(Magnet().position.x, expected, 0.01f) << x;
    }
    // A target 1.9 from the goal snaps onto it ("step" 2); one 2 away stays short.
    for (const auto& [goal, expected] : {std::pair{121.9f, 121.9f}, std::pair{122.0f, 120.0f}}) {
        TWordsDesc description = f::MagnetsDescription();
        description.Sprites_Desc_States[1].need_position = {goal, 0};
        ASSERT_TRUE(Make(kMagnetsType, description));
        Press({-40, 0});
        PointAt({0, 0});
        harness->frames(30);
        EXPECT_NEAR(Magnet().position.x, expected, 0.001f) << goal;
        EXPECT_EQ(Magnet().m_nImage, goal < 122.0f ? 2 : 1) << goal;
    }
}

TEST_F(MagnetsTest, AMagnetShortOfItsGoalStopsAtThePutDownAndResumesAtTheNextCarry) {
    ASSERT_TRUE(Make(kMagnetsType, f::MagnetsDescription()));
    Press({-40, 0});
    PointAt({0, 0});
    harness->frames(3);
    Press({0, 0});
    const float stopped = Magnet().position.x;
    EXPECT_GT(stopped, 80.0f);
    EXPECT_LT(stopped, 118.0f);
    harness->frames(20);
    EXPECT_FLOAT_EQ(Magnet().position.x, stopped) << "magnets move only while a piece is carried";
    EXPECT_FALSE(Completed()) << "the check failed";
    Press({0, 0});
    harness->frames(20);
    EXPECT_EQ(Magnet().position, (engVector{120, 0})) << "the slide resumed";
    Press({0, 0});
    harness->frame();
    EXPECT_TRUE(Completed());
}

TEST_F(MagnetsTest, WithoutMagnetsTheFirstPutDownSolvesButTheTuningModeNeverDoes) {
    TWordsDesc description = f::MagnetsDescription();
    description.Sprites_Desc_States.pop_back();
    ASSERT_TRUE(Make(kMagnetsType, description));
    Press({-40, 0});
    harness->frame();
    EXPECT_FALSE(Completed());
    Press({-40, 0});
    harness->frame();
    EXPECT_TRUE(Completed());

    description = f::MagnetsDescription();
    description.type_no_demo = true;
    ASSERT_TRUE(Make(kMagnetsType, description));
    Press({-40, 0});
    PointAt({0, 0});
    harness->frames(20);
    EXPECT_EQ(Magnet().m_nImage, 2);
    Press({0, 0});
    harness->frames(3);
    EXPECT_EQ(game->m_nPhase, CMagnets::kPhasePlay) << "every magnet placed, yet back to phase 0";
    EXPECT_FALSE(Completed());
}

TEST_F(MagnetsTest, TheCarriedPieceIsDrawnLastAndThePlacedMagnetWithItsPlacedLook) {
    ASSERT_TRUE(Make(kMagnetsType, f::MagnetsDescription()));
    harness->frame();
    EXPECT_TRUE(DrawnAt(Magnet(), 0, {80, 0}));
    EXPECT_TRUE(DrawnAt(Magnet(), 1, {80, 0})) << "image 1 shown";
    Press({-40, 0});
    PointAt({80, 0});  // carried over the magnet: out of reach of nothing, the piece on top
    PointAt({0, 0});
    harness->frames(20);
    ASSERT_EQ(Magnet().position, (engVector{120, 0}));
    EXPECT_TRUE(DrawnAt(Magnet(), 2, {120, 0})) << "the placed look where it settled";
    // The carried piece, first in the list, is drawn after the magnet.
    const std::vector<RecordedDraw> draws = harness->lastFrameDraws();
    const auto magnetTexture = Magnet().m_vImages[TSpriteStates::kStatesList][0]->GetTexture();
    const auto pieceTexture = Piece().m_vImages[TSpriteStates::kStatesList][0]->GetTexture();
    ASSERT_NE(magnetTexture, pieceTexture);
    int magnetAt = -1, pieceAt = -1;
    for (size_t i = 0; i < draws.size(); ++i) {
        if (draws[i].call.handle == magnetTexture) magnetAt = static_cast<int>(i);
        if (draws[i].call.handle == pieceTexture) pieceAt = static_cast<int>(i);
    }
    ASSERT_GE(magnetAt, 0);
    EXPECT_GT(pieceAt, magnetAt) << "the carried piece lies on top";
}

TEST_F(MagnetsTest, NoStateTextAndTheResetSendsEverySpriteHome) {
    ASSERT_TRUE(Make(kMagnetsType, f::MagnetsDescription()));
    Press({-40, 0});
    PointAt({0, 0});
    harness->frames(20);
    EXPECT_EQ(SavedRaw(), kSetFNoStateText);
    EXPECT_FALSE(game->LoadState(kSetFEmptyVectors));
    Press({0, 0});
    game->Reset();
    EXPECT_EQ(Piece().position, (engVector{-40, 0}));
    EXPECT_EQ(Magnet().position, (engVector{80, 0}));
    EXPECT_EQ(Magnet().m_nImage, 1);
    EXPECT_EQ(game->m_nPhase, CMagnets::kPhasePlay);
    EXPECT_GE(harness->skip(), 0);
}

}  // namespace
