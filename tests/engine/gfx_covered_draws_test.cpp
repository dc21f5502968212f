// Draws that a later opaque rectangle paints over, seen through the recording device: primitives
// wholly under it are left out, a draw it hides in large part is cut by scissor to the bands around
// it, and nothing is left out that could still show (a cover that is not opaque, not a rectangle,
// not surely over every pixel, or drawn after the surface was read, cleared or switched).
#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/gfx/CoveredDraws.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Renderer.h"

namespace {

constexpr int kCoverW = 200, kCoverH = 150;

struct CoveredFixture : ::testing::Test {
    DefaultGfxHost host;
    RecordingDevice device;
    CoveredDrawFilter filter{device};
    Renderer renderer{filter, host};
    HTEXTURE under = nullptr, cover = nullptr, clear = nullptr;

    void SetUp() override {
        ASSERT_TRUE(renderer.Init(kCoverW, kCoverH));
        under = Texture(0x80);
        cover = Texture(0xFF);
        clear = Texture(0xFF);
        renderer.Textures().Lock(clear, false)[5] = 0xFE000000;  // one texel not quite opaque
        renderer.Textures().Unlock(clear);
    }
    HTEXTURE Texture(uint32_t alpha) {
        HTEXTURE t = renderer.Textures().Create(8, 8);
        uint32_t* p = renderer.Textures().Lock(t, false);
        std::fill(p, p + 64, alpha << 24 | 0x204060);
        renderer.Textures().Unlock(t);
        return t;
    }
    static Quad Rect(HTEXTURE tex, float x, float y, float w, float h, uint32_t col = 0xFFFFFFFF) {
        Quad q;
        q.tex = tex;
        const float xs[4] = {x, x + w, x + w, x}, ys[4] = {y, y, y + h, y + h};
        for (int i = 0; i < 4; ++i) q.v[i] = {xs[i], ys[i], 0.5f, col, xs[i] / 8, ys[i] / 8};
        return q;
    }
    // One scene of these quads (in batches as the renderer makes them); the draws that reached the device.
    std::vector<RecordedDraw> Scene(const std::vector<Quad>& quads) {
        device.draws.clear();
        EXPECT_TRUE(renderer.BeginScene());
        for (const Quad& q : quads) renderer.RenderQuad(&q);
        renderer.EndScene();
        return device.draws;
    }
    static size_t DrawsOf(const std::vector<RecordedDraw>& draws, HTEXTURE tex) {
        return size_t(std::count_if(draws.begin(), draws.end(), [&](const RecordedDraw& d) { return d.call.handle == tex; }));
    }
};

TEST_F(CoveredFixture, WhatALaterOpaqueRectangleSurelyCoversIsLeftOut) {
    Quad turned = Rect(cover, 0, 0, kCoverW, kCoverH);
    std::swap(turned.v[1], turned.v[2]);  // crossed corners: its triangles leave wedges open
    const struct {
        const char* what;
        std::vector<Quad> quads;
        size_t underDraws;
    } cases[] = {
        {"the same rectangle", {Rect(under, 40, 30, 50, 40), Rect(cover, 40, 30, 50, 40)}, 0},
        {"inside a larger one", {Rect(under, 40, 30, 50, 40), Rect(cover, 0, 0, 120, 100)}, 0},
        {"with draws between", {Rect(under, 40, 30, 50, 40), Rect(clear, 0, 0, 8, 8), Rect(cover, 0, 0, 120, 100)}, 0},
        {"one pixel column out", {Rect(under, 39, 30, 51, 40), Rect(cover, 40, 30, 50, 40)}, 1},
        {"a centre on the cover's edge", {Rect(under, 40, 30, 50, 40), Rect(cover, 40.5f, 30, 50, 40)}, 1},
        {"a centre on the cover's right edge", {Rect(under, 40, 30, 50, 40), Rect(cover, 40, 30, 49.5f, 40)}, 1},
        {"a centre within the margin of the right edge", {Rect(under, 40, 30, 50, 40), Rect(cover, 40, 30, 49.51f, 40)}, 1},
        {"a centre exactly the margin in", {Rect(under, 40, 30, 50, 40), Rect(cover, 40, 30, 49.515625f, 40)}, 1},
        {"a centre past the margin in", {Rect(under, 40, 30, 50, 40), Rect(cover, 40, 30, 49.53f, 40)}, 0},
        {"a centre on the cover's bottom edge", {Rect(under, 40, 30, 50, 40), Rect(cover, 40, 30, 50, 39.5f)}, 1},
        {"one pixel row out below", {Rect(under, 40, 30, 50, 41), Rect(cover, 40, 30, 50, 40)}, 1},
        {"a cover not quite opaque", {Rect(under, 40, 30, 50, 40), Rect(clear, 0, 0, 120, 100)}, 1},
        {"a colour not quite opaque", {Rect(under, 40, 30, 50, 40), Rect(cover, 0, 0, 120, 100, 0xFEFFFFFF)}, 1},
        {"crossed corners", {Rect(under, 40, 30, 50, 40), turned}, 1},
        {"a cover too small to look for", {Rect(under, 40, 30, 10, 10), Rect(cover, 40, 30, 20, 20)}, 1},
        {"the cover first", {Rect(cover, 0, 0, 120, 100), Rect(under, 40, 30, 50, 40)}, 1},
    };
    for (const auto& c : cases) {
        const std::vector<RecordedDraw> draws = Scene(c.quads);
        EXPECT_EQ(DrawsOf(draws, under), c.underDraws) << c.what;
        EXPECT_EQ(DrawsOf(draws, cover), size_t(std::count_if(c.quads.begin(), c.quads.end(),
                                                               [&](const Quad& q) { return q.tex == cover; })))
            << c.what << ": the cover itself is drawn";
    }

    // Of a batch only the quads under the cover go; the others keep their order and corners.
    const std::vector<RecordedDraw> draws =
        Scene({Rect(under, 0, 0, 10, 10), Rect(under, 50, 50, 40, 40), Rect(under, 150, 100, 20, 20),
               Rect(cover, 40, 40, 60, 60)});
    ASSERT_EQ(draws.size(), 2u);
    ASSERT_EQ(draws[0].call.count, 2);
    EXPECT_EQ(draws[0].vertices[0].x, 0.0f);
    EXPECT_EQ(draws[0].vertices[4].x, 150.0f);
    EXPECT_EQ(draws[0].vertices.size(), 8u);
}

TEST_F(CoveredFixture, APictureFileCoversAsItsPixelsSay) {
    // Without an alpha channel every pixel is opaque; with one, a single pixel of 254 is not.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("gfx_covered_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::vector<unsigned char> rgb(8 * 8 * 3, 0x90), rgba(8 * 8 * 4, 0xFF);
    const std::string noAlpha = (dir / "rgb.png").string(), full = (dir / "full.png").string(),
                      onePixel = (dir / "one.png").string();
    ASSERT_TRUE(stbi_write_png(noAlpha.c_str(), 8, 8, 3, rgb.data(), 8 * 3));
    ASSERT_TRUE(stbi_write_png(full.c_str(), 8, 8, 4, rgba.data(), 8 * 4));
    rgba[4 * 27 + 3] = 254;
    ASSERT_TRUE(stbi_write_png(onePixel.c_str(), 8, 8, 4, rgba.data(), 8 * 4));
    const struct {
        const char* what;
        std::string path;
        size_t underDraws;
    } cases[] = {{"no alpha channel", noAlpha, 0}, {"every alpha 255", full, 0}, {"one alpha 254", onePixel, 1}};
    for (const auto& c : cases) {
        HTEXTURE picture = renderer.Textures().Load(c.path.c_str());
        ASSERT_NE(picture, nullptr) << c.what;
        EXPECT_EQ(DrawsOf(Scene({Rect(under, 40, 30, 50, 40), Rect(picture, 0, 0, 120, 100)}), under), c.underDraws)
            << c.what;
    }
    std::filesystem::remove_all(dir);
}

TEST_F(CoveredFixture, ADrawLargelyHiddenIsCutToTheBandsAroundTheCover) {
    // A full-surface blackout under a window: every pixel outside the window is drawn exactly
    // once, none inside it.
    const Quad blackout = Rect(nullptr, 0, 0, kCoverW, kCoverH, 0x80000000);
    const Quad window = Rect(cover, 25, 15, 150, 120);
    const std::vector<RecordedDraw> draws = Scene({blackout, window});
    std::vector<int> drawn(size_t(kCoverW) * kCoverH, 0);
    size_t pieces = 0;
    for (const RecordedDraw& d : draws) {
        if (d.call.handle != nullptr) continue;
        ++pieces;
        EXPECT_EQ(d.call.count, 1);
        const GfxRect& c = d.call.clip;
        for (int y = c.y; y < c.y + c.h; ++y)
            for (int x = c.x; x < c.x + c.w; ++x) ++drawn[size_t(y) * kCoverW + x];
    }
    EXPECT_EQ(pieces, 4u);
    for (int y = 0; y < kCoverH; ++y)
        for (int x = 0; x < kCoverW; ++x) {
            const bool inside = x >= 25 && x < 175 && y >= 15 && y < 135;
            ASSERT_EQ(drawn[size_t(y) * kCoverW + x], inside ? 0 : 1) << x << "," << y;
        }
    ASSERT_EQ(draws.back().call.handle, cover);

    // A window at the surface's edge leaves fewer bands; a window in a clip keeps the clip's bands.
    EXPECT_EQ(Scene({blackout, Rect(cover, 0, 0, 150, kCoverH)}).size(), 2u);
    device.draws.clear();
    ASSERT_TRUE(renderer.BeginScene());
    renderer.SetClipping(20, 20, 160, 110);
    renderer.RenderQuad(&blackout);
    renderer.RenderQuad(&window);
    renderer.EndScene();
    for (const RecordedDraw& d : device.draws) {
        const GfxRect& c = d.call.clip;
        EXPECT_TRUE(c.x >= 20 && c.y >= 20 && c.x + c.w <= 180 && c.y + c.h <= 130) << c.x << "," << c.y;
    }
    // A draw mostly beside the cover is not cut for a sliver.
    EXPECT_EQ(Scene({Rect(under, 0, 0, 60, 60), Rect(cover, 50, 0, 100, 100)}).size(), 2u);
}

TEST_F(CoveredFixture, NothingIsLeftOutAcrossAReadAClearATargetOrAFlush) {
    const Quad small = Rect(under, 40, 30, 50, 40), big = Rect(cover, 0, 0, 120, 100);
    HTARGET target = renderer.TargetCreate(32, 32);
    const struct {
        const char* what;
        void (*between)(Renderer&, HTARGET);
    } cases[] = {
        {"a read of the screen",
         [](Renderer& r, HTARGET) {
             std::vector<uint32_t> px;
             r.ReadScreen(0, 0, 1, 1, &px);
         }},
        {"a clear outside the batch", [](Renderer& r, HTARGET) { r.Device().Clear(0, false); }},
        {"a target", [](Renderer& r, HTARGET t) {
             r.BeginTarget(t);
             r.EndTarget();
         }},
        {"a flush of the batch", [](Renderer& r, HTARGET) { r.FlushBatch(); }},
    };
    for (const auto& c : cases) {
        device.draws.clear();
        ASSERT_TRUE(renderer.BeginScene());
        renderer.RenderQuad(&small);
        renderer.FlushBatch();
        EXPECT_EQ(device.draws.size(), 1u) << c.what << ": a flush sends what is held";
        c.between(renderer, target);
        renderer.RenderQuad(&big);
        renderer.EndScene();
        EXPECT_EQ(DrawsOf(device.draws, under), 1u) << c.what;
    }
}

TEST_F(CoveredFixture, LinesDepthWritesAndTheFilterSwitchedOffAreNeverLeftOut) {
    device.draws.clear();
    ASSERT_TRUE(renderer.BeginScene());
    renderer.RenderLine(50, 50, 60, 60, 0xFF00FF00);
    const Quad big = Rect(cover, 0, 0, 120, 100);
    renderer.RenderQuad(&big);
    renderer.EndScene();
    EXPECT_EQ(device.draws.size(), 2u) << "a line can reach half a pixel past its ends";

    // The filter alone: a quad that writes depth, and any quad once the filter is off.
    RecordingDevice plain;
    ASSERT_TRUE(plain.Init(kCoverW, kCoverH));
    CoveredDrawFilter filter(plain);
    const Quad small = Rect(nullptr, 40, 30, 50, 40);
    DrawCall call;
    call.clip = {0, 0, kCoverW, kCoverH};
    call.count = 1;
    call.depthTest = true;
    call.blend = BLEND_DEFAULT | BLEND_ZWRITE;
    filter.Draw(call, small.v);
    DrawCall over = call;
    over.depthTest = false;
    over.blend = BLEND_DEFAULT;
    over.opaque = true;
    filter.Draw(over, big.v);
    filter.Present();
    EXPECT_EQ(plain.draws.size(), 2u) << "depth written";
    plain.draws.clear();
    filter.SetEnabled(false);
    call.depthTest = false;
    filter.Draw(call, small.v);
    EXPECT_EQ(plain.draws.size(), 1u) << "off: straight on";
    filter.Draw(over, big.v);
    filter.Present();
    EXPECT_EQ(plain.draws.size(), 2u);
}

// A screen that is not rasterised leaves no pixels, so its draws go straight on (the device drops
// them) and none is held; a target's draws in the meantime, and the screen's once it is rasterised
// again, are held and covered as before.
TEST_F(CoveredFixture, AnUnrasterisedScreensDrawsGoStraightOnAndATargetsAreStillHeld) {
    RecordingDevice plain;
    ASSERT_TRUE(plain.Init(kCoverW, kCoverH));
    CoveredDrawFilter alone(plain);
    const Quad small = Rect(nullptr, 40, 30, 50, 40), big = Rect(nullptr, 0, 0, 120, 100);
    DrawCall call;
    call.clip = {0, 0, kCoverW, kCoverH};
    call.count = 1;
    call.surfaceWidth = kCoverW, call.surfaceHeight = kCoverH;
    DrawCall over = call;
    over.opaque = true;
    const auto drawBoth = [&] {
        plain.draws.clear();
        alone.Draw(call, small.v);
        const size_t heldAfterOne = alone.Held();
        alone.Draw(over, big.v);
        alone.Submit();
        return std::make_pair(heldAfterOne, plain.draws.size());
    };

    alone.SetScreenRasterized(false);
    EXPECT_EQ(drawBoth(), std::make_pair(size_t(0), size_t(2))) << "the screen unrasterised";
    const uint32_t texture = plain.CreateTexture(16, 16);
    ASSERT_TRUE(alone.SetRenderTarget(texture, 16, 16));
    EXPECT_EQ(drawBoth(), std::make_pair(size_t(1), size_t(1))) << "a target meanwhile";
    ASSERT_TRUE(alone.SetRenderTarget(0, kCoverW, kCoverH));
    EXPECT_EQ(drawBoth(), std::make_pair(size_t(0), size_t(2))) << "back on the unrasterised screen";
    alone.SetScreenRasterized(true);
    EXPECT_EQ(drawBoth(), std::make_pair(size_t(1), size_t(1))) << "the screen rasterised again";
}

// The filter alone on a surface larger than the fixture's, with calls built by hand.
struct CoveredLimitFixture : ::testing::Test {
    static constexpr int kSurfaceW = 400, kSurfaceH = 300;
    RecordingDevice plain;
    CoveredDrawFilter filter{plain};

    void SetUp() override { ASSERT_TRUE(plain.Init(kSurfaceW, kSurfaceH)); }
    // Quads of plain white, axis-aligned, one after the other in the vertex array.
    static std::vector<Vertex> LimitQuads(std::initializer_list<GfxRect> rects) {
        std::vector<Vertex> v;
        for (const GfxRect& r : rects) {
            const float x0 = float(r.x), y0 = float(r.y), x1 = float(r.x + r.w), y1 = float(r.y + r.h);
            v.push_back({x0, y0, 0.5f, 0xFFFFFFFF, 0, 0});
            v.push_back({x1, y0, 0.5f, 0xFFFFFFFF, 1, 0});
            v.push_back({x1, y1, 0.5f, 0xFFFFFFFF, 1, 1});
            v.push_back({x0, y1, 0.5f, 0xFFFFFFFF, 0, 1});
        }
        return v;
    }
    static DrawCall LimitCall(int count, bool opaque) {
        DrawCall call;
        call.count = count;
        call.clip = {0, 0, kSurfaceW, kSurfaceH};
        call.opaque = opaque;
        call.surfaceWidth = kSurfaceW, call.surfaceHeight = kSurfaceH;
        return call;
    }
    // An under draw, then an opaque cover; how many draws reach the device at the end.
    size_t DrawsWithCover(const GfxRect& under, const GfxRect& cover, void (*alter)(DrawCall&) = nullptr) {
        plain.draws.clear();
        filter.Draw(LimitCall(1, false), LimitQuads({under}).data());
        DrawCall over = LimitCall(1, true);
        if (alter) alter(over);
        filter.Draw(over, LimitQuads({cover}).data());
        filter.Present();
        return plain.draws.size();
    }
};

// An opaque cover of exactly the least area hides; one pixel fewer does not. A draw is cut when
// that saves exactly the least area, and not when it saves one pixel fewer.
TEST_F(CoveredLimitFixture, CoverAndCutAreasAreUsedFromTheirExactLeast) {
    static_assert(CoveredDrawFilter::kMinCoverPixels == 32 * 32, "cases below are sized for it");
    static_assert(CoveredDrawFilter::kMinCutPixels == 128 * 128, "cases below are sized for it");
    const struct {
        const char* what;
        GfxRect under, cover;
        size_t draws;
    } cases[] = {
        {"a cover of exactly the least pixels", {10, 10, 8, 8}, {0, 0, 32, 32}, 1},
        {"a cover one pixel short of it", {10, 10, 8, 8}, {0, 0, 33, 31}, 2},
        {"a cut saving exactly the least pixels", {0, 0, 300, 200}, {50, 40, 128, 128}, 5},
        {"a cut saving one pixel fewer", {0, 0, 300, 200}, {50, 40, 129, 127}, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(DrawsWithCover(c.under, c.cover), c.draws) << c.what;
}

// A cover that may not replace every pixel under it drops nothing, however much it covers.
TEST_F(CoveredLimitFixture, ACoverThatMayNotReplaceItsPixelsDropsNothing) {
    const struct {
        const char* what;
        void (*alter)(DrawCall&);
    } cases[] = {
        {"translucent", [](DrawCall& c) { c.opaque = false; }},
        {"depth-tested", [](DrawCall& c) { c.depthTest = true; }},
        {"depth-tested and writing depth", [](DrawCall& c) { c.depthTest = true, c.blend |= BLEND_ZWRITE; }},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DrawsWithCover({10, 10, 8, 8}, {0, 0, 200, 150}, c.alter), 2u) << c.what;
        EXPECT_EQ(DrawsWithCover({0, 0, 300, 200}, {50, 40, 200, 150}, c.alter), 2u) << c.what << ": not cut";
    }
    EXPECT_EQ(DrawsWithCover({10, 10, 8, 8}, {0, 0, 200, 150}), 1u) << "the same cover, opaque";
}

// At most kMaxHeld draws and kMaxHeldVertices vertices wait; reaching either is still held, one
// over sends what waits on first, and a draw larger than the pool goes straight on.
TEST_F(CoveredLimitFixture, HeldDrawsAndVerticesReachTheirLimitsExactly) {
    const std::vector<Vertex> one = LimitQuads({{1, 1, 2, 2}});
    for (size_t i = 0; i < CoveredDrawFilter::kMaxHeld; ++i) filter.Draw(LimitCall(1, false), one.data());
    EXPECT_EQ(filter.Held(), CoveredDrawFilter::kMaxHeld);
    EXPECT_TRUE(plain.draws.empty());
    filter.Draw(LimitCall(1, false), one.data());
    EXPECT_EQ(plain.draws.size(), CoveredDrawFilter::kMaxHeld);
    EXPECT_EQ(filter.Held(), 1u);
    filter.Drain();
    plain.draws.clear();

    const int poolQuads = int(CoveredDrawFilter::kMaxHeldVertices / 4);
    std::vector<Vertex> many;
    for (int i = 0; i <= poolQuads; ++i) many.insert(many.end(), one.begin(), one.end());
    filter.Draw(LimitCall(poolQuads - 1, false), many.data());
    filter.Draw(LimitCall(1, false), one.data());
    EXPECT_EQ(filter.Held(), 2u) << "the pool exactly full";
    EXPECT_TRUE(plain.draws.empty());
    filter.Draw(LimitCall(1, false), one.data());
    EXPECT_EQ(plain.draws.size(), 2u) << "one vertex quad over";
    EXPECT_EQ(filter.Held(), 1u);
    filter.Drain();
    plain.draws.clear();

    filter.Draw(LimitCall(poolQuads, false), many.data());
    EXPECT_EQ(filter.Held(), 1u) << "a draw the size of the pool waits";
    filter.Drain();
    plain.draws.clear();
    filter.Draw(LimitCall(poolQuads + 1, false), many.data());
    EXPECT_EQ(filter.Held(), 0u) << "a draw larger than the pool goes straight on";
    ASSERT_EQ(plain.draws.size(), 1u);
    EXPECT_EQ(plain.draws[0].call.count, poolQuads + 1);
}

// Through the renderer: a cover in a blend mode other than plain alpha, or with one corner's
// colour alpha 254, leaves what it paints over.
TEST_F(CoveredFixture, ACoverBlendedOtherwiseOrWithOneTranslucentCornerDropsNothing) {
    const struct {
        const char* what;
        int blend;
        int corner;  // the vertex given alpha 254, or -1
        size_t underDraws;
    } cases[] = {
        {"plain alpha", BLEND_DEFAULT, -1, 0},
        {"additive", BLEND_DEFAULT & ~BLEND_ALPHABLEND, -1, 1},
        {"additive, colour added", BLEND_COLORADD, -1, 1},
        {"the last corner alpha 254", BLEND_DEFAULT, 3, 1},
        {"the first corner alpha 254", BLEND_DEFAULT, 0, 1},
    };
    for (const auto& c : cases) {
        Quad top = Rect(cover, 0, 0, 120, 100);
        top.blend = c.blend;
        if (c.corner >= 0) top.v[c.corner].col = 0xFEFFFFFF;
        EXPECT_EQ(DrawsOf(Scene({Rect(under, 40, 30, 50, 40), top}), under), c.underDraws) << c.what;
    }
}

// A draw whose every vertex has alpha 0 is left out in every blend mode, lines too; one vertex of
// alpha 1 keeps it, and so does the filter switched off.
TEST_F(CoveredFixture, ADrawWhoseEveryVertexHasAlphaZeroIsLeftOut) {
    const struct {
        const char* what;
        int blend;
        int visibleCorner;  // the vertex given alpha 1, or -1
        size_t draws;
    } cases[] = {
        {"alpha blend", BLEND_DEFAULT, -1, 0},
        {"additive", BLEND_DEFAULT & ~BLEND_ALPHABLEND, -1, 0},
        {"colour added", BLEND_COLORADD | BLEND_ALPHABLEND, -1, 0},
        {"depth written", BLEND_DEFAULT | BLEND_ZWRITE, -1, 0},
        {"the last corner alpha 1", BLEND_DEFAULT, 3, 1},
        {"the first corner alpha 1, additive", BLEND_DEFAULT & ~BLEND_ALPHABLEND, 0, 1},
    };
    for (const auto& c : cases) {
        Quad q = Rect(under, 40, 30, 50, 40, 0x00FFFFFF);
        q.blend = c.blend;
        if (c.visibleCorner >= 0) q.v[c.visibleCorner].col = 0x01FFFFFF;
        EXPECT_EQ(DrawsOf(Scene({q}), under), c.draws) << c.what;
    }

    device.draws.clear();
    ASSERT_TRUE(renderer.BeginScene());
    renderer.RenderLine(50, 50, 60, 60, 0x0000FF00);
    renderer.EndScene();
    EXPECT_TRUE(device.draws.empty()) << "a line of alpha 0";

    filter.SetEnabled(false);
    EXPECT_EQ(DrawsOf(Scene({Rect(under, 40, 30, 50, 40, 0x00FFFFFF)}), under), 1u) << "the filter off";
}

}  // namespace
