// What the batch lets the device leave out, seen through the recording device: point sampling for
// quads that put a texel on a pixel, no blending for opaque batches, no clear when the first draw
// covers the surface with opaque pixels (and the clear still made before anything else needs it).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Renderer.h"

namespace {

constexpr int kSurfaceW = 800, kSurfaceH = 600;

struct ShortcutFixture : ::testing::Test {
    DefaultGfxHost host;
    RecordingDevice device;
    Renderer renderer{device, host};
    HTEXTURE opaque = nullptr, translucent = nullptr;

    void SetUp() override {
        ASSERT_TRUE(renderer.Init(kSurfaceW, kSurfaceH));
        device.clears.clear();
        opaque = Texture(16, 16, 0xFF);
        translucent = Texture(16, 16, 0xFF);
        renderer.Textures().Lock(translucent, false)[37] = 0xFE808080;  // one texel not quite opaque
        renderer.Textures().Unlock(translucent);
    }
    HTEXTURE Texture(int w, int h, uint32_t alpha) {
        HTEXTURE t = renderer.Textures().Create(w, h);
        uint32_t* p = renderer.Textures().Lock(t, false);
        std::fill(p, p + w * h, alpha << 24 | 0x336699);
        renderer.Textures().Unlock(t);
        return t;
    }
    // A quad from (x, y) to (x + w, y + h) showing the texture rectangle (u0, v0)-(u1, v1).
    static Quad Rect(HTEXTURE tex, float x, float y, float w, float h, float u0 = 0, float v0 = 0, float u1 = 1,
                     float v1 = 1, uint32_t col = 0xFFFFFFFF, int blend = BLEND_DEFAULT) {
        Quad q;
        q.tex = tex;
        q.blend = blend;
        const float xs[4] = {x, x + w, x + w, x}, ys[4] = {y, y, y + h, y + h};
        const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
        for (int i = 0; i < 4; ++i) q.v[i] = {xs[i], ys[i], 0.5f, col, us[i], vs[i]};
        return q;
    }
    const DrawCall& DrawOne(const std::vector<Quad>& quads) {
        device.draws.clear();
        EXPECT_TRUE(renderer.BeginScene());
        for (const Quad& q : quads) renderer.RenderQuad(&q);
        renderer.EndScene();
        EXPECT_EQ(device.draws.size(), 1u);
        return device.draws.back().call;
    }
};

TEST_F(ShortcutFixture, PointSamplingExactlyWhereEveryTexelLandsOnAPixel) {
    const struct {
        const char* what;
        std::vector<Quad> quads;
        bool linear;
    } cases[] = {
        {"one texel a pixel at whole pixels", {Rect(opaque, 10, 20, 16, 16)}, false},
        {"half a pixel off", {Rect(opaque, 10.5f, 20, 16, 16)}, true},
        {"a hair off (below a step of a sample's weight)", {Rect(opaque, 10.001f, 20, 16, 16)}, false},
        {"scaled up", {Rect(opaque, 10, 20, 32, 16)}, true},
        {"scaled down", {Rect(opaque, 10, 20, 16, 15)}, true},
        {"flipped", {Rect(opaque, 10, 20, 16, 16, 1, 1, 0, 0)}, false},
        {"a texel-aligned part of the texture", {Rect(opaque, 3, 4, 8, 4, 0.5f, 0.25f, 1, 0.5f)}, false},
        {"a part between texels", {Rect(opaque, 3, 4, 8, 8, 0.53125f, 0, 1.03125f, 0.5f)}, true},
        {"every quad of the batch must be exact",
         {Rect(opaque, 0, 0, 16, 16), Rect(opaque, 40, 0, 16, 16), Rect(opaque, 80.5f, 0, 16, 16)},
         true},
        {"an untextured quad", {Rect(nullptr, 10.5f, 20, 33, 16)}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(DrawOne(c.quads).filter, c.linear) << c.what;

    // The view transform counts: a whole-pixel shift keeps a texel on a pixel, a scale does not.
    const Quad exact = Rect(opaque, 10, 20, 16, 16);
    renderer.SetTransform(0, 0, 5, -7, 0, 1, 1);
    EXPECT_FALSE(DrawOne({exact}).filter) << "shifted by whole pixels";
    renderer.SetTransform(0, 0, 0.5f, 0, 0, 1, 1);
    EXPECT_TRUE(DrawOne({exact}).filter) << "shifted by half a pixel";
    renderer.SetTransform(0, 0, 0, 0, 0, 2, 2);
    EXPECT_TRUE(DrawOne({exact}).filter) << "scaled by the view";
    renderer.SetTransform();
    // With filtering off everything samples the nearest texel.
    renderer.SetTextureFilter(false);
    EXPECT_FALSE(DrawOne({Rect(opaque, 10, 20, 32, 16)}).filter);
}

TEST_F(ShortcutFixture, OnlyABatchOfOpaquePixelsOverAnAlphaBlendSkipsBlending) {
    const struct {
        const char* what;
        Quad quad;
        bool opaque;
    } cases[] = {
        {"opaque texture and colours", Rect(opaque, 0, 0, 16, 16), true},
        {"one texel below opaque", Rect(translucent, 0, 0, 16, 16), false},
        {"a colour below opaque", Rect(opaque, 0, 0, 16, 16, 0, 0, 1, 1, 0xFEFFFFFF), false},
        {"additive", Rect(opaque, 0, 0, 16, 16, 0, 0, 1, 1, 0xFFFFFFFF, 0), false},
        {"colour added, alpha blended",
         Rect(opaque, 0, 0, 16, 16, 0, 0, 1, 1, 0xFFFFFFFF, BLEND_COLORADD | BLEND_ALPHABLEND), true},
        {"untextured, opaque colour", Rect(nullptr, 0, 0, 16, 16, 0, 0, 1, 1, 0xFF102030), true},
    };
    for (const auto& c : cases) EXPECT_EQ(DrawOne({c.quad}).opaque, c.opaque) << c.what;

    // The texture's opacity follows its pixels as they are uploaded again.
    uint32_t* p = renderer.Textures().Lock(opaque, false);
    p[255] = 0x00FFFFFF;
    renderer.Textures().Unlock(opaque);
    EXPECT_FALSE(DrawOne({Rect(opaque, 0, 0, 16, 16)}).opaque);
    p = renderer.Textures().Lock(translucent, false);
    p[37] = 0xFF808080;
    renderer.Textures().Unlock(translucent);
    EXPECT_TRUE(DrawOne({Rect(translucent, 0, 0, 16, 16)}).opaque);
}

TEST_F(ShortcutFixture, TheClearIsLeftOutOnlyWhenTheFirstDrawCoversTheSurfaceWithOpaquePixels) {
    Quad bowtie = Rect(opaque, 0, 0, kSurfaceW, kSurfaceH);
    std::swap(bowtie.v[1], bowtie.v[2]);  // its two triangles leave a wedge uncovered
    const struct {
        const char* what;
        std::vector<Quad> quads;
        std::vector<size_t> clears;  // per clear made, the draws before it
    } cases[] = {
        {"the surface exactly", {Rect(opaque, 0, 0, kSurfaceW, kSurfaceH)}, {}},
        {"more than the surface, stretched", {Rect(opaque, -10, -20, kSurfaceW + 50, kSurfaceH + 30)}, {}},
        {"a small picture, then the cover", {Rect(opaque, 5, 5, 16, 16), Rect(opaque, 0, 0, kSurfaceW, kSurfaceH)}, {}},
        {"one pixel short", {Rect(opaque, 0, 0, kSurfaceW - 1, kSurfaceH)}, {0}},
        {"one texel not quite opaque", {Rect(translucent, 0, 0, kSurfaceW, kSurfaceH)}, {0}},
        {"corners in crossed order", {bowtie}, {0}},
        {"not the first batch", {Rect(translucent, 5, 5, 16, 16), Rect(opaque, 0, 0, kSurfaceW, kSurfaceH)}, {0}},
    };
    for (const auto& c : cases) {
        device.draws.clear();
        device.clears.clear();
        ASSERT_TRUE(renderer.BeginScene());
        renderer.Clear(0xFF000000);
        for (const Quad& q : c.quads) renderer.RenderQuad(&q);
        renderer.EndScene();
        EXPECT_EQ(device.clears, c.clears) << c.what;
    }

    // A cover drawn inside a smaller clip rectangle leaves the rest of the surface to the clear.
    device.clears.clear();
    ASSERT_TRUE(renderer.BeginScene());
    renderer.Clear(0xFF000000);
    renderer.SetClipping(0, 0, kSurfaceW / 2, kSurfaceH);
    const Quad cover = Rect(opaque, 0, 0, kSurfaceW, kSurfaceH);
    renderer.RenderQuad(&cover);
    renderer.EndScene();
    EXPECT_EQ(device.clears.size(), 1u) << "clipped";
}

TEST_F(ShortcutFixture, AnOwedClearIsMadeBeforeAnythingElseSeesTheSurface) {
    // Nothing drawn: before the present.
    ASSERT_TRUE(renderer.BeginScene());
    renderer.Clear(0xFF112233);
    EXPECT_TRUE(device.clears.empty());
    renderer.EndScene();
    EXPECT_EQ(device.clears.size(), 1u);
    EXPECT_EQ(device.Surface(0)->Pixels()[0], 0xFF112233u);

    // A read of the screen sees the cleared pixels.
    ASSERT_TRUE(renderer.BeginScene());
    renderer.Clear(0xFF445566);
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(renderer.ReadScreen(0, 0, 1, 1, &pixels));
    EXPECT_EQ(pixels[0], 0xFF445566u);
    renderer.EndScene();

    // A switch to a target clears the screen first and leaves the target alone.
    HTARGET target = renderer.TargetCreate(32, 32);
    ASSERT_TRUE(renderer.BeginScene());
    renderer.Clear(0xFF778899);
    ASSERT_TRUE(renderer.BeginTarget(target));
    renderer.EndTarget();
    EXPECT_EQ(device.Surface(0)->Pixels()[0], 0xFF778899u);
    EXPECT_EQ(device.clears.size(), 3u);
    renderer.EndScene();
    EXPECT_EQ(device.clears.size(), 3u) << "made once";
}

// A batch whose every vertex has alpha 0 still reaches the device and realises its texture, but
// the texture gets its GPU copy only at its first draw that can show: a logo fading in from alpha
// 0 is uploaded on the frame it starts to show.
TEST_F(ShortcutFixture, ATextureIsUploadedAtItsFirstDrawThatCanShow) {
    HTEXTURE fresh = Texture(16, 16, 0xFF);
    renderer.Textures().SetPass(7);
    const int uploads = device.uploads;
    const DrawCall& hidden = DrawOne({Rect(fresh, 10, 10, 16, 16, 0, 0, 1, 1, 0x00FFFFFF)});
    EXPECT_EQ(device.uploads, uploads) << "no upload for alpha 0";
    EXPECT_EQ(hidden.handle, fresh);
    EXPECT_EQ(hidden.texture, 0u) << "no GPU copy yet";
    EXPECT_EQ(fresh->lastUsed, 7u) << "stamped as used in this pass";

    Quad corner = Rect(fresh, 10, 10, 16, 16, 0, 0, 1, 1, 0x00FFFFFF);
    corner.v[2].col = 0x01FFFFFF;
    const DrawCall& shown = DrawOne({corner});
    EXPECT_EQ(device.uploads, uploads + 1) << "one corner of alpha 1 can show";
    EXPECT_NE(shown.texture, 0u);
    DrawOne({Rect(fresh, 10, 10, 16, 16, 0, 0, 1, 1, 0x00FFFFFF)});
    EXPECT_EQ(device.uploads, uploads + 1);
}

}  // namespace
