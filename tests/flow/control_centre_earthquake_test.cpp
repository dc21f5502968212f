// The earthquake: the scroll shakes around where it was and ends there, a second start is ignored,
// the main game zooms in while it shakes and back after, and even a weak quake moves its axes at
// the minimum speed.
#include <gtest/gtest.h>

#include <cmath>

#include "data/LocationRecords.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/SceneScroll.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeGame.h"

namespace {

// Each test starts with the scroll at (5, 7) rather than at zero, so a quake that returned the
// scroll to the origin instead of its starting place would fail. The flow globals and the scroll
// outlive a test, which is why they are reset on both sides.
struct EarthquakeTest : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        ResetFlowGlobals();
        ResetSceneScroll();
        // The fixed seed makes what is drawn from the engine's random numbers repeat from run to
        // run.
        engine->Random_Seed(7);
        game.description = &desc;
        g_pMainGame = &game;
        GetSceneScroll().offset = engVector{5, 7};
    }
    void TearDown() override {
        // The pointer refers to a member of this fixture, so it must be gone before the fixture
        // is.
        g_pMainGame = nullptr;
        ResetSceneScroll();
        ResetFlowGlobals();
        GuiFixture::TearDown();
    }
    // Frames of 0.1 s until the quake has ended and the zoom is back (at most 2000).
    int RunToTheEnd() {
        int frames = 0;
        // Both flags are needed, because the zoom can still be on its way back after the shaking
        // has stopped. The cap keeps a quake that never ends from hanging the run; the count then
        // comes back as 2000, which a caller can check for.
        while ((centre.m_Earthquake.running || centre.m_Earthquake.zoomBack) && frames < 2000) {
            centre.UpdateEarthquake(0.1f);
            ++frames;
        }
        return frames;
    }

    TGame desc;
    FakeGame game;
    CGameControlCenter centre;
};

TEST_F(EarthquakeTest, TheShakeEndsWhereTheScrollBeganWithTheZoomBack) {
    centre.StartEarthquake(3);
    bool moved = false, zoomed = false;
    for (int frame = 0; frame < 10; ++frame) {
        centre.UpdateEarthquake(0.1f);
        const engVector at = GetSceneScroll().offset;
        moved = moved || at.x != 5 || at.y != 7;
        zoomed = zoomed || game.scale > 1.0f;
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(zoomed);
    // Ten frames of 0.1 s are enough for the zoom to reach its full 1.01.
    EXPECT_NEAR(game.scale, 1.01f, 1e-4);
    EXPECT_LT(RunToTheEnd(), 2000);
    EXPECT_FLOAT_EQ(GetSceneScroll().offset.x, 5);
    EXPECT_FLOAT_EQ(GetSceneScroll().offset.y, 7);
    EXPECT_FLOAT_EQ(game.scale, 1.0f);
    EXPECT_FLOAT_EQ(centre.m_Earthquake.offsetX, 0);
}

TEST_F(EarthquakeTest, AQuakeOfZeroNeverMovesTheScroll) {
    centre.StartEarthquake(0);
    for (int frame = 0; frame < 5; ++frame) {
        centre.UpdateEarthquake(0.1f);
        EXPECT_FLOAT_EQ(GetSceneScroll().offset.x, 5);
        EXPECT_FLOAT_EQ(GetSceneScroll().offset.y, 7);
    }
    EXPECT_FALSE(centre.m_Earthquake.running);
    EXPECT_FLOAT_EQ(game.scale, 1.0f);
}

TEST_F(EarthquakeTest, ASecondStartWhileShakingIsIgnored) {
    centre.StartEarthquake(3);
    centre.UpdateEarthquake(0.1f);
    const float amplitude = centre.m_Earthquake.amplitude;
    // The scroll is moved by hand in mid-quake. It still ends at (5, 7), so the quake goes back to
    // the place kept at the first start, and the refused start must not replace that with (50,
    // 60).
    GetSceneScroll().offset = engVector{50, 60};
    centre.StartEarthquake(9);
    EXPECT_FLOAT_EQ(centre.m_Earthquake.amplitude, amplitude);
    RunToTheEnd();
    EXPECT_FLOAT_EQ(GetSceneScroll().offset.x, 5);
    EXPECT_FLOAT_EQ(GetSceneScroll().offset.y, 7);
}

TEST_F(EarthquakeTest, AWeakQuakeStillMovesItsAxesAtTheMinimumSpeed) {
    centre.StartEarthquake(0);
    CGameControlCenter::EarthquakeState& quake = centre.m_Earthquake;
    // The state is set by hand to single out the speed: no amplitude, yet both axes are on their
    // way to a target of 10.
    quake.amplitude = 0;
    quake.movingX = quake.movingY = true;
    quake.targetX = quake.targetY = 10;
    centre.UpdateEarthquake(0.1f);
    EXPECT_TRUE(quake.running);
    // The minimum speed factor is 0.2, so in one frame X moves 0.2 * 85 * 0.1 = 1.7 and Y moves
    // 0.2 * 87 * 0.1 = 1.74. The scroll follows from its start, 5 + 1.7 = 6.7.
    EXPECT_NEAR(quake.offsetX, 0.2f * 85 * 0.1f, 1e-4);
    EXPECT_NEAR(quake.offsetY, 0.2f * 87 * 0.1f, 1e-4);
    EXPECT_NEAR(GetSceneScroll().offset.x, 5 + 0.2f * 85 * 0.1f, 1e-4);
}

}  // namespace
