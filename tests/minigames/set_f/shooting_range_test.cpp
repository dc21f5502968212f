// The gallery of turning discs (252) on the harness: pairs of one "paint" shot in turn are removed
// and solve, a different pair deselects both, a held disc turns by its "rotate" at "step" / 100 a
// frame and goes on after the release, "max_count" refuses steps, a game without targets is never
// solved, the sight follows the pointer and is drawn last, no state text.
#include <cmath>
#include <vector>

#include "minigames/set_f/ShootingRange.h"
#include "tests/minigames/set_f/SetFTestSupport.h"

namespace {

constexpr int kShootingType = 252;
constexpr float kShootingQuarter = 1.57079633f;
using ShootingRangeTest = SetFTest<CShootingRange>;

// Sprites: disc 0, targets 1 to 4 (pairs 1-2, 3-4), anchors 5 and 6, the sight 7 and 8. The
// targets' quarters of the disc, as field points.
const engVector kLowerRight{116, 116}, kUpperLeft{84, 84}, kLowerLeft{84, 116}, kUpperRight{116, 84}, kOnDisc{150, 100};

class ShootingRangeGame : public ShootingRangeTest {
protected:
    void Shoot(const engVector& field) {
        harness->click(set_f_fixture::kOriginX + field.x, set_f_fixture::kOriginY + field.y);
    }
    void HoldOnDisc(int frames) {
        harness->input().MoveTo(set_f_fixture::kOriginX + kOnDisc.x, set_f_fixture::kOriginY + kOnDisc.y);
        harness->input().Hold(1, true);
        harness->frames(frames);
        harness->input().Hold(1, false);
        harness->frame();
    }
};

TEST_F(ShootingRangeGame, PairsShotInTurnAreRemovedAndTheLastPairSolves) {
    ASSERT_TRUE(Make(kShootingType, set_f_fixture::ShootingRangeDescription()));
    Shoot(kLowerRight);
    EXPECT_EQ(game->m_pSelected, &Sprite(1));
    EXPECT_EQ(Sprite(1).m_nImage, CShootingRange::kImagePressed);
    Shoot(kUpperLeft);
    EXPECT_FALSE(Sprite(1).visible);
    EXPECT_FALSE(Sprite(2).visible);
    EXPECT_EQ(game->m_nHits, 1);
    EXPECT_EQ(game->m_pSelected, nullptr);
    EXPECT_EQ(CountSound(*harness, "f_win"), 1);
    EXPECT_FALSE(Completed());
    Shoot(kLowerLeft);
    Shoot(kUpperRight);
    EXPECT_EQ(game->m_nHits, 2);
    EXPECT_TRUE(Completed());
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(ShootingRangeGame, ADifferentPairOrTheSameTargetAgainDeselectsAndRemovesNothing) {
    struct Case {
        const char* what;
        engVector second;
    };
    for (const Case& c : {Case{"a target of another pair", kLowerLeft}, Case{"the selected target again", kLowerRight}}) {
        ASSERT_TRUE(Make(kShootingType, set_f_fixture::ShootingRangeDescription()));
        Shoot(kLowerRight);
        Shoot(c.second);
        for (size_t i = 1; i <= 4; ++i) {
            EXPECT_TRUE(Sprite(i).visible) << c.what << " " << i;
            EXPECT_NE(Sprite(i).m_nImage, CShootingRange::kImagePressed) << c.what << " " << i;
        }
        EXPECT_EQ(game->m_pSelected, nullptr) << c.what;
        EXPECT_EQ(game->m_nHits, 0) << c.what;
        EXPECT_EQ(CountSound(*harness, "f_win"), 0) << c.what;
        // The next shot selects afresh.
        Shoot(kUpperLeft);
        EXPECT_EQ(game->m_pSelected, &Sprite(2)) << c.what;
    }
}

TEST_F(ShootingRangeGame, AHeldDiscTurnsAStepAFrameAndGoesOnAfterTheRelease) {
    ASSERT_TRUE(Make(kShootingType, set_f_fixture::ShootingRangeDescription()));
    HoldOnDisc(1);
    EXPECT_EQ(game->m_nPhase, CShootingRange::kPhaseTurning);
    EXPECT_NEAR(Sprite(0).m_fAngle, 0.2f, 1e-4f) << "the held frame and the release's";
    harness->frames(4);
    EXPECT_NEAR(Sprite(0).m_fAngle, 0.6f, 1e-4f) << "turning on after the release";
    EXPECT_NEAR(Sprite(1).m_fAngle, 0.6f, 1e-4f) << "its targets a step a frame with it";
    EXPECT_NEAR(Sprite(2).m_fAngle, 3.14159265f + 0.6f, 1e-4f);
    harness->move(100, 700);
    harness->frames(20);
    EXPECT_NEAR(Sprite(0).m_fAngle, kShootingQuarter, 1e-4f);
    EXPECT_EQ(game->m_nPhase, CShootingRange::kPhasePlay);
    // Turned a quarter, target 11 covers the lower left quarter: a shot there hits it.
    Shoot(kLowerLeft);
    EXPECT_EQ(game->m_pSelected, &Sprite(1));
    // "brush" turns the other way.
    TWordsDesc backwards = set_f_fixture::ShootingRangeDescription();
    backwards.Sprites_Desc_States[0].brush = 1;
    ASSERT_TRUE(Make(kShootingType, backwards));
    HoldOnDisc(1);
    harness->frames(30);
    EXPECT_NEAR(Sprite(0).m_fAngle, -kShootingQuarter, 1e-4f);
}

TEST_F(ShootingRangeGame, MaxCountRefusesEveryStepWhoseShareOfTheAngleLeftReachesIt) {
    // The last step of a quarter is 0.1 over 0.0708 left (1.41): refused at 1, taken at 2.
    struct Case {
        int maxCount;
        float angle;
    };
    for (const Case& c : {Case{0, 0.0f}, Case{-3, 0.0f}, Case{1, 1.5f}, Case{2, kShootingQuarter}}) {
        TWordsDesc description = set_f_fixture::ShootingRangeDescription();
        description.max_count = c.maxCount;
        ASSERT_TRUE(Make(kShootingType, description));
        HoldOnDisc(1);
        harness->frames(30);
        EXPECT_NEAR(Sprite(0).m_fAngle, c.angle, 1e-4f) << c.maxCount;
        EXPECT_EQ(game->m_nPhase, CShootingRange::kPhasePlay) << c.maxCount;
    }
}

// No "step": the turn would take steps of 0 for ever; the disc and its targets turn at once and the
// game plays on.
TEST_F(ShootingRangeGame, ADiscWithoutAStepTurnsAtOnceWithItsTargets) {
    TWordsDesc description = set_f_fixture::ShootingRangeDescription();
    description.step = 0;
    ASSERT_TRUE(Make(kShootingType, description));
    HoldOnDisc(1);
    EXPECT_EQ(game->m_nPhase, CShootingRange::kPhasePlay);
    EXPECT_NEAR(Sprite(0).m_fAngle, kShootingQuarter, 1e-4f);
    EXPECT_NEAR(Sprite(1).m_fAngle, kShootingQuarter, 1e-4f);
    EXPECT_NEAR(Sprite(2).m_fAngle, 3.14159265f + kShootingQuarter, 1e-4f);
    Shoot(kLowerLeft);
    EXPECT_EQ(game->m_pSelected, &Sprite(1)) << "target 11 turned onto the lower left quarter";
}

TEST_F(ShootingRangeGame, WithoutTargetsNothingSolvesAndTheGateHoldsShots) {
    TWordsDesc description = set_f_fixture::ShootingRangeDescription();
    description.Sprites_Desc_States[0].parent = 0;  // no "mutex" from 1 to 0
    ASSERT_TRUE(Make(kShootingType, description));
    EXPECT_FALSE(game->AllTargetsGone());
    for (const engVector& at : {kLowerRight, kUpperLeft, kLowerLeft, kUpperRight}) Shoot(at);
    EXPECT_FALSE(Completed());
    // Shots inside the first 700 ms select nothing.
    ASSERT_TRUE(Make(kShootingType, set_f_fixture::ShootingRangeDescription(), 2));
    Shoot(kLowerRight);
    EXPECT_EQ(game->m_pSelected, nullptr);
}

TEST_F(ShootingRangeGame, TheSightFollowsThePointerIsDrawnLastAndNeverShot) {
    ASSERT_TRUE(Make(kShootingType, set_f_fixture::ShootingRangeDescription()));
    harness->move(set_f_fixture::kOriginX + kLowerRight.x, set_f_fixture::kOriginY + kLowerRight.y);
    harness->frames(2);
    EXPECT_EQ(Sprite(7).position, kLowerRight);
    EXPECT_EQ(Sprite(8).position, kLowerRight);
    Sprite(7).visible = false;  // drawn whatever its flag
    harness->frames(1);
    const std::vector<RecordedDraw> draws = harness->lastFrameDraws();
    ASSERT_FALSE(draws.empty());
    const auto sight = Sprite(7).m_vImages[TSpriteStates::kStatesList][0]->GetTexture();
    EXPECT_EQ(draws.back().call.handle, sight);
    EXPECT_TRUE(DrawnAt(Sprite(7), 0, {kLowerRight.x - 12, kLowerRight.y - 12}, 24)) << "centred on the pointer";
    EXPECT_TRUE(DrawnAt(Sprite(1), 0, {100, 100})) << "target 11 at the disc's centre";
    // The sight under the pointer is passed over: the release shoots the target beneath it.
    harness->input().Hold(1, true);
    harness->frame();
    harness->input().Hold(1, false);
    harness->frame();
    EXPECT_EQ(game->m_pSelected, &Sprite(1));
}

TEST_F(ShootingRangeGame, ResetBringsEveryTargetBackAndNoStateIsKept) {
    ASSERT_TRUE(Make(kShootingType, set_f_fixture::ShootingRangeDescription()));
    Shoot(kLowerRight);
    Shoot(kUpperLeft);
    HoldOnDisc(1);
    harness->frames(20);
    EXPECT_EQ(SavedRaw(), kSetFNoStateText);
    EXPECT_FALSE(game->LoadState(kSetFEmptyVectors));
    game->Reset();
    EXPECT_EQ(game->m_nHits, 0);
    for (size_t i = 1; i <= 4; ++i) {
        EXPECT_TRUE(Sprite(i).visible) << i;
        EXPECT_EQ(Sprite(i).position, (engVector{100, 100})) << i;
    }
    EXPECT_NEAR(Sprite(2).m_fAngle, 3.14159265f, 1e-4f) << "its start angle";
    EXPECT_NEAR(Sprite(0).m_fAngle, 0.0f, 1e-4f);
}

}  // namespace
