// The wind mover (132) on the harness: a held fan on the object's level blows it at the frame time x
// both speeds, held at its limits; the check passes a checkpoint strictly closer than "min_length"
// and a route entry of y 0 solves; a fan on another level is pressed but does not push; a release
// with every fan home solves; the flash of the lamps; the 500 ms gate; the empty state; the reset;
// the drawing turned by the angle with the fan's emitter.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "minigames/set_i/WindMover.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetITurningFixtures.h"
#include "tests/minigames/set_i/SetITestSupport.h"

namespace {

using WindLayout = set_i_fixture::wind_mover::Layout;
constexpr int kWindType = 132;

class WindMoverTest : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    CMoveWind* Make(const WindLayout& layout = {}, int frames = 50) {
        return play.Make(kWindType, set_i_fixture::wind_mover::Fixture(layout), frames);
    }
    // The left button goes down on the fan, stays down for `frames` updates of the game alone and,
    // with `release`, goes up.
    void Hold(const engVector& fan, int frames, bool release = true) {
        play.StepWithButton(fan, true);
        HarnessInput& input = play.harness->input();
        input.Hold(set_i_test::kLeft, true);
        for (int i = 0; i < frames; ++i) {
            input.NextFrame();
            play.game->Update(MiniGameHarness::kFrame);
        }
        if (!release) return;
        input.Hold(set_i_test::kLeft, false);
        play.game->Update(MiniGameHarness::kFrame);
        input.NextFrame();
    }
    TSpriteStates& Object() { return play.Sprite(0); }
    TSpriteStates& Fan() { return play.Sprite(1); }
    set_i_test::SetIGame<CMoveWind> play;
};

TEST_F(WindMoverTest, AHeldFanBlowsTheObjectToItsCheckpointAndTheCheckSolves) {
    WindLayout layout;
    ASSERT_TRUE(Make(layout));
    Hold(layout.fan, 30, false);
    EXPECT_EQ(play.game->m_nGameState, CMoveWind::kHolding);
    EXPECT_EQ(CountSound(*play.harness, "wind_press"), 1);
    EXPECT_GE(CountSound(*play.harness, "wind_blow"), 1);
    // Thirty frames at 10 x 10 units a second: 50 units; the fan turned by 10 radians a second.
    EXPECT_NEAR(Object().position.x, 110.0f, 1e-3);
    EXPECT_NEAR(Fan().m_fAngle, 5.0f, 1e-4);
    EXPECT_EQ(Fan().m_nImage, CMoveWind::kImagePressed);
    Hold(layout.fan, 60);
    EXPECT_EQ(Object().position.x, 160.0f) << "held at its \"max_height\"";
    EXPECT_EQ(play.game->m_nGameState, CMoveWind::kIdle);
    EXPECT_EQ(Fan().m_nImage, CMoveWind::kImageNormal);
    play.StepWithButton({260, 0}, true);
    EXPECT_EQ(CountSound(*play.harness, "wind_check"), 1);
    EXPECT_EQ(Object().m_nCounter, 1);
    EXPECT_EQ(Object().position.y, 40.0f) << "the next level's height";
    EXPECT_EQ(play.game->m_nGameState, CMoveWind::kSolved) << "the entry's y of 0 solves";
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_TRUE(play.game->GetIsComplete());
    EXPECT_EQ(CountSound(*play.harness, "wind_win"), 1);
}

TEST_F(WindMoverTest, TheObjectStopsAtBothLimitsAndANegativeFanBlowsBack) {
    WindLayout layout;
    layout.fanSpeed = -10;
    layout.object = {110, 100};
    ASSERT_TRUE(Make(layout));
    Hold(layout.fan, 120);
    EXPECT_EQ(Object().position.x, 60.0f) << "held at its \"min_height\"";
    layout.fanSpeed = 10;
    ASSERT_TRUE(Make(layout));
    Hold(layout.fan, 120);
    EXPECT_EQ(Object().position.x, 160.0f);
}

TEST_F(WindMoverTest, AFanOnAnotherLevelIsPressedButDoesNotPush) {
    WindLayout layout;
    layout.fan = {0, 60};
    ASSERT_TRUE(Make(layout));
    Hold(layout.fan, 30, false);
    EXPECT_EQ(Fan().m_nImage, CMoveWind::kImagePressed);
    EXPECT_EQ(CountSound(*play.harness, "wind_press"), 1);
    EXPECT_EQ(play.game->m_nGameState, CMoveWind::kIdle);
    EXPECT_EQ(Object().position.x, 60.0f);
    EXPECT_EQ(Fan().m_fAngle, 0.0f);
    // It goes back to image 1 when the pointer leaves it.
    play.harness->input().MoveTo(100, 700);
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(Fan().m_nImage, CMoveWind::kImageNormal);
}

TEST_F(WindMoverTest, TheCheckPassesOnlyStrictlyCloserThanMinLength) {
    struct Case {
        float objectX;
        bool passes;
    };
    // The checkpoint stands at x 160, "min_length" 10.
    for (const Case& c : {Case{150.0f, false}, Case{150.5f, true}, Case{170.0f, false}, Case{169.5f, true}}) {
        SCOPED_TRACE(c.objectX);
        WindLayout layout;
        layout.maxX = 260;
        layout.object = {c.objectX, 100};
        ASSERT_TRUE(Make(layout));
        play.StepWithButton({260, 0}, true);
        EXPECT_EQ(Object().m_nCounter, c.passes ? 1 : 0);
        EXPECT_EQ(play.Sprite(2).m_nImage, CMoveWind::kImagePressed) << "every lamp flashes";
        EXPECT_EQ(play.Sprite(3).m_nImage, CMoveWind::kImagePressed);
        EXPECT_EQ(Object().position.y, c.passes ? 40.0f : 100.0f);
        // The flash ends after 0.3 s (18 frames): still on after 17, off two frames later.
        for (int i = 0; i < 17; ++i) play.game->Update(MiniGameHarness::kFrame);
        EXPECT_EQ(play.Sprite(2).m_nImage, CMoveWind::kImagePressed);
        play.game->Update(MiniGameHarness::kFrame);
        play.game->Update(MiniGameHarness::kFrame);
        if (c.passes) continue;  // solved: the lamps keep their flash
        EXPECT_EQ(play.Sprite(2).m_nImage, CMoveWind::kImageNormal);
        EXPECT_EQ(play.Sprite(3).m_nImage, CMoveWind::kImageNormal);
        EXPECT_NE(play.Sprite(4).m_nImage, CMoveWind::kImagePressed) << "the button comes up";
        EXPECT_EQ(play.game->m_nGameState, CMoveWind::kIdle);
    }
}

TEST_F(WindMoverTest, TheLastCheckpointWithoutAFurtherEntryLeavesTheHeightAndDoesNotSolve) {
    WindLayout layout;
    layout.route = {{100, 101}};
    layout.object = {160, 100};
    ASSERT_TRUE(Make(layout));
    play.StepWithButton({260, 0}, true);
    EXPECT_EQ(Object().m_nCounter, 1);
    EXPECT_EQ(Object().position.y, 100.0f);
    EXPECT_EQ(play.game->m_nGameState, CMoveWind::kFlashing);
    for (int i = 0; i < 30; ++i) play.game->Update(MiniGameHarness::kFrame);
    play.StepWithButton({260, 0}, true);
    EXPECT_EQ(Object().m_nCounter, 1) << "past the route's end the check does nothing";
}

TEST_F(WindMoverTest, AReleaseWithEveryFanHomeSolves) {
    WindLayout layout;
    layout.fanHome = layout.fan;
    ASSERT_TRUE(Make(layout));
    Hold(layout.fan, 2);
    EXPECT_EQ(play.game->m_nGameState, CMoveWind::kSolved);
}

TEST_F(WindMoverTest, InputWaitsMoreThan500MillisecondsAndTheModalDialogStopsIt) {
    WindLayout layout;
    ASSERT_TRUE(Make(layout, 0));
    play.ExpectTakenOnlyAfter500Ms(layout.fan, [&] { return play.game->m_nGameState; },
                                   CMoveWind::kIdle, CMoveWind::kHolding);
    ASSERT_TRUE(Make(layout));
    play.harness->showModal();
    play.StepWithButton(layout.fan, true);
    EXPECT_EQ(play.game->m_nGameState, CMoveWind::kIdle);
}

TEST_F(WindMoverTest, TheStateIsEmptyAndTheResetLeavesTheAngles) {
    WindLayout layout;
    ASSERT_TRUE(Make(layout));
    Hold(layout.fan, 30);
    const std::optional<std::string> text = play.game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(RawStateText(*text), "<Serialize><eng_vec_array size=\"0\"/></Serialize>");
    EXPECT_TRUE(play.game->LoadState(text->c_str()));
    // The release frame pushes too: 31 frames.
    EXPECT_NEAR(Object().position.x, 60 + 31 * 100.0f / 60, 1e-3) << "a restore changes nothing";
    EXPECT_FALSE(play.game->LoadState("garbage"));
    play.StepWithButton({260, 0}, true);
    play.game->Reset();
    EXPECT_EQ(Object().position, (engVector{60, 100}));
    EXPECT_EQ(Object().m_nCounter, 0);
    EXPECT_EQ(play.Sprite(2).m_nImage, CMoveWind::kImageNormal);
    EXPECT_EQ(play.game->m_nGameState, CMoveWind::kIdle);
    EXPECT_NEAR(Fan().m_fAngle, 31 * 10.0f / 60, 1e-4) << "angles are not reset";
}

TEST_F(WindMoverTest, TheFanIsDrawnTurnedWithItsEffectWhileHeld) {
    WindLayout layout;
    layout.fanEffect = "wind_fx";
    MiniGameFixture fixture = set_i_fixture::wind_mover::Fixture(layout);
    fixture.emitters = {"wind_fx"};
    ASSERT_TRUE(play.Make(kWindType, fixture));
    Hold(layout.fan, 0, false);
    Fan().m_fAngle = static_cast<float>(M_PI) / 2;
    EXPECT_GE(Fan().particleFxEmitter, 0);
    const std::vector<RecordedDraw> drawn = play.Drawn();
    const float x = set_i_fixture::kOriginX, y = set_i_fixture::kOriginY + 100;
    EXPECT_TRUE(DrawnQuadAt(drawn, x - 32, y, x, y + 32)) << "a quarter turn about its corner";
    play.harness->input().NextFrame();
    play.game->Update(MiniGameHarness::kFrame);
    play.harness->input().Hold(set_i_test::kLeft, false);
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(play.game->m_nGameState, CMoveWind::kIdle);
    EXPECT_EQ(Fan().particleFxEmitter, -1) << "the release destroys the fans' emitters";
}

}  // namespace
