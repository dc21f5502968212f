// The flyer steered by a slider (type 239).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "minigames/set_f/FlySprite.h"
#include "minigames/shared/SpriteRecordOps.h"
#include "tests/minigames/set_f/SetFTestSupport.h"

namespace {

constexpr int kFlyerType = 239;

engVector SteeredFlightScreen(float x, float y) { return {set_f_fixture::kOriginX + x, set_f_fixture::kOriginY + y}; }

class SteeredFlightTest : public SetFTest<CFlySprite> {
protected:
    CFlySprite* MakeFlyer(const TWordsDesc& description, int frames = 50) { return Make(kFlyerType, description, frames); }
    TSpriteStates& Flyer() { return *game->m_pFlyer; }
    // Frames until the flight begins (the rise done).
    void UntilFlying() {
        for (int i = 0; i < 60 && game->m_nPhase != CFlySprite::kPhaseFlight; ++i) harness->frame();
    }
};

TEST_F(SteeredFlightTest, LeftAloneTheFlyerRisesAndFliesIntoTheTargetAndASteeredOneMissesIt) {
    ASSERT_NE(MakeFlyer(set_f_fixture::FlyerDescription(), 40), nullptr);
    UntilFlying();
    ASSERT_EQ(game->m_nPhase, CFlySprite::kPhaseFlight);
    EXPECT_EQ(game->m_vRisePoint, (engVector{0, 180}));
    EXPECT_EQ(game->m_vDirection.x, 0.0f);
    EXPECT_NEAR(game->m_vDirection.y, 1.0f, 0.002f) << "the flyer moves against it: up";
    for (int i = 0; i < 200 && !Completed(); ++i) harness->frame();
    EXPECT_TRUE(Completed());
    EXPECT_EQ(SavedRaw(), kSetFNoStateText);
    // The handle held and dragged right by 100: the flight turns off the target.
    ASSERT_NE(MakeFlyer(set_f_fixture::FlyerDescription(), 40), nullptr);
    UntilFlying();
    // Ten moves of 9 units: the handle follows each (the release's own move is not held).
    harness->drag(SteeredFlightScreen(100, 300), SteeredFlightScreen(200, 300), 10);
    EXPECT_NEAR(game->m_fSteer, 1000.0f / 11.0f, 0.01f);
    harness->frames(200);
    EXPECT_FALSE(Completed());
}

TEST_F(SteeredFlightTest, WithoutASpeedAbove0TheRiseEndsAtOnceAndBelow0TheFlightRunsBackwards) {
    struct Case {
        float speed, fallInHalfASecond;
    };
    for (const Case& c : {Case{0.0f, 0.0f}, Case{-40.0f, 20.0f}}) {
        TWordsDesc d = set_f_fixture::FlyerDescription();
        d.Sprites_Desc_States[0].speed = c.speed;
        ASSERT_NE(MakeFlyer(d, 40), nullptr) << c.speed;
        harness->frames(5);  // past the gate
        ASSERT_EQ(game->m_nPhase, CFlySprite::kPhaseFlight) << c.speed << ": the rise ended at once";
        const float y = Flyer().position.y;
        EXPECT_LE(y, 180.0f + c.fallInHalfASecond / 2) << c.speed << ": from its rise point";
        harness->frames(30);
        EXPECT_NEAR(Flyer().position.y - y, c.fallInHalfASecond, 0.1f) << c.speed;
        EXPECT_EQ(Flyer().position.x, 0.0f) << c.speed;
    }
    int logged = 0;
    for (const std::string& line : harness->log())
        if (line.find("the flyer has no \"speed\" above 0; its rise ends at once") != std::string::npos) ++logged;
    EXPECT_EQ(logged, 1) << "once, for the last game";
}

TEST_F(SteeredFlightTest, AtRestTheDirectionHoldsATinyTurnChangesNothingAndASmallNegativeOffsetTurns) {
    ASSERT_NE(MakeFlyer(set_f_fixture::FlyerDescription()), nullptr);
    game->m_vDirection = {0, 1};
    game->m_fSteer = 0;
    EXPECT_EQ(game->SteeredDirection(), (engVector{0, 1}));
    // 0.5 / 100 / 2 pi = 0.0008 rad, below the smallest turn.
    game->m_fSteer = 0.5f;
    EXPECT_EQ(game->SteeredDirection(), (engVector{0, 1}));
    game->m_fSteer = 10.0f;
    EXPECT_NE(game->SteeredDirection(), (engVector{0, 1}));
    // -0.5 wraps to nearly 2 pi: a turn.
    game->m_fSteer = -0.5f;
    const engVector turned = game->SteeredDirection();
    EXPECT_NE(turned, (engVector{0, 1}));
    EXPECT_NEAR(turned.Length(), 1.0f, 0.005f);
    // No "arroy_rotation": nothing steers (it divided by it).
    game->words.arroy_rotation = 0;
    game->m_fSteer = 50.0f;
    EXPECT_EQ(game->SteeredDirection(), (engVector{0, 1}));
}

TEST_F(SteeredFlightTest, TheHandleFollowsOnlyStrictlyBetweenItsBoundsWhileHeldOverIt) {
    ASSERT_NE(MakeFlyer(set_f_fixture::FlyerDescription(), 40), nullptr);
    UntilFlying();
    TSpriteStates& handle = *game->GetSpriteById(2);
    // Three moves of 7.5 (the release's own move is not held): the pointer's field x.
    harness->drag(SteeredFlightScreen(100, 300), SteeredFlightScreen(130, 300), 3);
    EXPECT_EQ(handle.position.x, 122.5f);
    EXPECT_EQ(game->m_fSteer, 22.5f);
    // Dragged past the bound the handle stays at its last place short of it.
    harness->drag(SteeredFlightScreen(122.5f, 300), SteeredFlightScreen(262, 300), 12);
    EXPECT_LT(handle.position.x, 250.0f);
    EXPECT_GT(handle.position.x, 235.0f);
    // The pointer moved with no button: nothing.
    const float x = handle.position.x;
    harness->move(SteeredFlightScreen(60, 300).x, SteeredFlightScreen(60, 300).y);
    harness->frames(2);
    EXPECT_EQ(handle.position.x, x);
}

TEST_F(SteeredFlightTest, AStepIntoTheObstacleIsNotTakenAndTurnsTheFlight) {
    TWordsDesc d = set_f_fixture::FlyerDescription();
    // The wall across the way up, at (0, 0) of the field: the flyer below it at (0, 40).
    d.Sprites_Desc_States[3].position = {0, 0};
    d.Sprites_Desc_States[0].position = {0, 60};
    d.Sprites_Desc_States[2].position = {400, 400};
    ASSERT_NE(MakeFlyer(d, 40), nullptr);
    UntilFlying();
    // Rising 20 from (0, 60) to (0, 40), then up toward the bottom of the wall at y 20.
    for (int i = 0; i < 120 && game->m_vDirection.y > 0; ++i) harness->frame();
    EXPECT_LT(game->m_vDirection.y, 0.0f) << "reflected on (0, -1)";
    EXPECT_GE(Flyer().position.y, 20.0f) << "the step into the wall was not taken";
    const engVector before = Flyer().position;
    harness->frame();
    EXPECT_GT(Flyer().position.y, before.y) << "flying down again";
    // Drawn where it flew, at the field origin.
    const ::Sprite* image = ShownSpriteImage(&Flyer());
    ASSERT_NE(image, nullptr);
    std::vector<RecordedDraw> of;
    for (const RecordedDraw& draw : harness->lastFrameDraws())
        if (draw.call.handle == image->GetTexture()) of.push_back(draw);
    const float left = set_f_fixture::kOriginX + Flyer().position.x, top = set_f_fixture::kOriginY + Flyer().position.y;
    EXPECT_TRUE(DrawnQuadAt(of, left, top, left + 32, top + 32));
}

TEST_F(SteeredFlightTest, WithoutATargetTheFlightGoesOnUnsolvedAndTheResetSendsItHome) {
    TWordsDesc d = set_f_fixture::FlyerDescription();
    d.Sprites_Desc_States.erase(d.Sprites_Desc_States.begin() + 2);
    ASSERT_NE(MakeFlyer(d), nullptr);
    harness->frames(60);
    EXPECT_FALSE(Completed());
    EXPECT_LT(Flyer().position.y, 170.0f) << "flying on past its rise";
    game->Reset();
    EXPECT_EQ(Flyer().position, (engVector{0, 200}));
    EXPECT_EQ(game->m_nPhase, CFlySprite::kPhaseStart);
    EXPECT_FALSE(game->LoadState(kSetFEmptyVectors));
    EXPECT_GE(harness->skip(), 0);
}

}  // namespace
