// Immediate drawing helpers and the fade quad, seen through the recording device.
#include <gtest/gtest.h>

#include "tests/support/RecordingEngine.h"

#include "core/BlackBlender.h"
#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "core/ScreenTransform.h"
#include "core/ScrollingStrip.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Renderer.h"
#include "engine/system/Engine_Impl.h"

namespace {

// Each test starts inside an open scene with a default screen transform. The transform and the
// clip settings are global, so TearDown puts both back and a test may change them freely.
struct DrawFixture : ::testing::Test, RecordingEngine {
    void SetUp() override {
        ASSERT_TRUE(Open());
        SetCoreEngine(engine);
        GetScreenTransform() = CScreenTransform{};
        ASSERT_TRUE(engine->Gfx_BeginScene());
    }
    void TearDown() override {
        SetCoreEngine(nullptr);
        GetClipSettings() = ClipSettings{};
        GetScreenTransform() = CScreenTransform{};
        engine->Release();
    }
    // Ends the scene and answers every vertex drawn.
    std::vector<Vertex> Flush() {
        engine->Gfx_EndScene();
        std::vector<Vertex> out;
        for (const RecordedDraw& d : device->draws) out.insert(out.end(), d.vertices.begin(), d.vertices.end());
        return out;
    }
};

TEST_F(DrawFixture, FourSegmentCircleIsADiamondAroundTheMappedCentre) {
    GetScreenTransform().offsetX = 10;  // the centre is mapped, the radius is not
    GetScreenTransform().scale = 2;
    RenderFilledCircle(50, 50, 5, 0xFF00FF00, 4);
    RenderFilledCircle(50, 50, 5, 0xFF00FF00, 0);  // draws nothing
    std::vector<Vertex> v = Flush();
    ASSERT_EQ(v.size(), 12u);
    // The centre maps to 50 * 2 - 10 = 90 and 50 * 2 = 100, while the radius stays 5, so the first
    // rim point is (95, 100). Each of the four triangles stores the centre first and then its rim
    // point, hence the steps of three below. The call with 0 segments adds nothing to the 12
    // vertices.
    const float rim[4][2] = {{95, 100}, {90, 105}, {85, 100}, {90, 95}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(v[i * 3].x, 90);
        EXPECT_FLOAT_EQ(v[i * 3].y, 100);
        EXPECT_NEAR(v[i * 3 + 1].x, rim[i][0], 1e-4) << i;
        EXPECT_NEAR(v[i * 3 + 1].y, rim[i][1], 1e-4) << i;
        EXPECT_EQ(v[i * 3].col, 0xFF00FF00u);
    }
}

TEST_F(DrawFixture, ThickLineDrawsTwoOffsetLinesAndCaps) {
    RenderThickLine(0, 0, 10, 0, 0xFFFFFFFF, 2, 0);
    std::vector<Vertex> v = Flush();
    ASSERT_EQ(v.size(), 4u);  // two lines, not the centre one
    // A width of 2 puts the lines one unit to either side of the axis. Only opposite signs are
    // asked for, so it does not matter which side is drawn first.
    EXPECT_NEAR(std::fabs(v[0].y), 1.0f, 0.01f);
    EXPECT_NEAR(v[0].y, -v[2].y, 0.01f);
}

TEST_F(DrawFixture, AVerticalGuideRunsFromTheTopTo800Unmapped) {
    GetScreenTransform().scale = 2;  // not applied: the guide is in screen terms
    RenderVerticalGuide(30, 0xFF00FF00);
    std::vector<Vertex> v = Flush();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_FLOAT_EQ(v[0].x, 30);
    EXPECT_FLOAT_EQ(v[0].y, 0);
    EXPECT_FLOAT_EQ(v[1].x, 30);
    // With the scale applied the guide would stand at x = 60 and end at 1600.
    EXPECT_FLOAT_EQ(v[1].y, 800);
    EXPECT_EQ(v[0].col, 0xFF00FF00u);
}

TEST_F(DrawFixture, ClipRectangleOnAWideScreenHasSideBars) {
    ClipSettings& s = GetClipSettings();
    s.hasProfile = true;
    s.currentTargetSize = [](int* w, int* h) {
        *w = 1920, *h = 1080;
        return true;
    };
    SetClipRect({100, 100}, {200, 100});
    // The clip was worked out inside SetClipRect, so the size callback can go before anything is
    // drawn. The line is needed because the clip is read from a recorded draw.
    s.currentTargetSize = nullptr;
    engine->Gfx_RenderLine(0, 0, 1, 1);
    Flush();
    ASSERT_FALSE(device->draws.empty());
    const GfxRect& clip = device->draws.back().call.clip;
    EXPECT_EQ(clip.x, 140 + 240);  // 100 * 1.40625 truncated, plus the bar
    // 200 * 1.40625 = 281.25 and 100 * 1.40625 = 140.625, both truncated. The bar moves only x and
    // leaves the sizes alone.
    EXPECT_EQ(clip.w, 281);
    EXPECT_EQ(clip.h, 140);
}

// With the developer outlines on, the clip rectangle is outlined in red at its design corners,
// with or without a profile to map the clip with.
TEST_F(DrawFixture, TheDeveloperOutlineShowsTheClipRectangle) {
    GetClipSettings().outline = true;
    SetClipRect({100, 50}, {200, 80});
    std::vector<Vertex> v = Flush();
    ASSERT_EQ(v.size(), 8u);  // four lines
    for (const Vertex& corner : v) EXPECT_EQ(corner.col, 0xFFFF0000u);
    EXPECT_FLOAT_EQ(v[0].x, 100);
    EXPECT_FLOAT_EQ(v[0].y, 50);
    // Vertex 3 ends the second line, at the corner opposite the first: 100 + 200 and 50 + 80.
    EXPECT_FLOAT_EQ(v[3].x, 300);
    EXPECT_FLOAT_EQ(v[3].y, 130);
    // Flush gathers everything recorded so far and has ended the scene, so the second half needs
    // an empty list and a new scene.
    device->draws.clear();
    ASSERT_TRUE(engine->Gfx_BeginScene());
    GetClipSettings().outline = false;
    SetClipRect({100, 50}, {200, 80});
    EXPECT_TRUE(Flush().empty());
}

TEST_F(DrawFixture, FadeQuadCarriesTheTruncatedAlpha) {
    GetScreenTransform().screenWidth = 800;
    CBlackBlender blender;
    // The fixture does not reset this value, so the test sets its own start.
    FrameBlackout() = 0;
    blender.Render();  // alpha 0: nothing
    blender.alpha = 0.4f;
    blender.Render();  // drawn, but with alpha byte 0
    blender.alpha = 200.7f;
    blender.Render();
    std::vector<Vertex> v = Flush();
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(v[0].col, 0x00000000u);
    // 200.7 is cut to 200, which is 0xC8 in the alpha byte. The first quad's 0.4 is cut to 0 the
    // same way, yet it is still drawn: only an alpha of 0 skips the quad.
    EXPECT_EQ(v[4].col, 0xC8000000u);
    EXPECT_FLOAT_EQ(v[4].x, -512);
    EXPECT_FLOAT_EQ(v[5].x, 800 + 512);
    EXPECT_FLOAT_EQ(v[6].y, 1024);
    EXPECT_EQ(FrameBlackout(), 200);
}

TEST_F(DrawFixture, ScrollingStripDrawsTwiceWhileItsSeamShows) {
    Sprite sprite(nullptr, 0, 0, 2048, 16);
    ScrollingStrip strip;
    strip.sprite = &sprite;
    strip.offsetX = -100;
    strip.Render();
    strip.offsetX = -1500;
    strip.Render();
    std::vector<Vertex> v = Flush();
    ASSERT_EQ(v.size(), 12u);  // one quad, then two
    EXPECT_FLOAT_EQ(v[0].x, -100);
    EXPECT_FLOAT_EQ(v[4].x, -1500);
    // The strip is 2048 wide. At -100 its right edge is still at 1948 and one quad is enough; at
    // -1500 the edge is at 548, where the second copy begins.
    EXPECT_FLOAT_EQ(v[8].x, 548);
    // A held strip keeps its offset, whatever time passes.
    strip.hold = true;
    strip.Update(1);
    EXPECT_FLOAT_EQ(strip.offsetX, -1500);
}

}  // namespace
