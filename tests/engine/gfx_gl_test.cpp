// Pixels drawn through the OpenGL device (offscreen context, Mesa's software renderer).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <memory>
#include <vector>

#include "engine/gfx/CoveredDraws.h"
#include "engine/gfx/GlDevice.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"
#include "tests/support/OffscreenGl.h"

namespace {

constexpr int kW = 64, kH = 48;

struct GlFixture : ::testing::Test {
    OffscreenGl gl;
    DefaultGfxHost host;
    std::unique_ptr<GlDevice> device;
    std::unique_ptr<Renderer> renderer;

    void SetUp() override {
        if (!gl.Open(kW, kH)) GTEST_SKIP() << "no OpenGL context: " << gl.Error();
        device = std::make_unique<GlDevice>();
        renderer = std::make_unique<Renderer>(*device, host);
        ASSERT_TRUE(renderer->Init(kW, kH));
    }
    void TearDown() override {
        renderer.reset();
        device.reset();
    }

    TextureManager& tm() { return renderer->Textures(); }

    // A texture of w x h ARGB pixels.
    HTEXTURE MakeTexture(int w, int h, const std::vector<uint32_t>& px) {
        HTEXTURE t = tm().Create(w, h);
        uint32_t* d = tm().Lock(t, false);
        std::copy(px.begin(), px.end(), d);
        tm().Unlock(t);
        return t;
    }
    static Quad Rect(HTEXTURE tex, float x, float y, float w, float h, uint32_t col = 0xFFFFFFFF,
                     int blend = BLEND_DEFAULT) {
        Quad q;
        q.tex = tex;
        q.blend = blend;
        float xs[4] = {x, x + w, x + w, x}, ys[4] = {y, y, y + h, y + h};
        float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
        for (int i = 0; i < 4; ++i) q.v[i] = {xs[i], ys[i], 0.5f, col, us[i], vs[i]};
        return q;
    }
    uint32_t Pixel(int x, int y) {
        std::vector<uint32_t> px;
        EXPECT_TRUE(renderer->ReadScreen(x, y, 1, 1, &px));
        return px.empty() ? 0 : px[0];
    }
    std::vector<uint32_t> Screen() {
        std::vector<uint32_t> px;
        EXPECT_TRUE(renderer->ReadScreen(0, 0, kW, kH, &px));
        return px;
    }
};

// 16 distinct texels: drawn 1:1 at an integer position under linear filtering, each lands exactly.
TEST_F(GlFixture, OneToOneSpriteReproducesTexels) {
    std::vector<uint32_t> px(16);
    for (int i = 0; i < 16; ++i) px[i] = 0xFF000000u | uint32_t(i * 16) << 16 | uint32_t(255 - i * 15) << 8 | uint32_t(i * 7);
    HTEXTURE tex = MakeTexture(4, 4, px);
    renderer->SetTextureFilter(true);
    ASSERT_TRUE(renderer->BeginScene());
    renderer->Clear(0xFF000000);
    Quad q = Rect(tex, 10, 20, 4, 4);
    renderer->RenderQuad(&q);
    std::vector<uint32_t> out;
    ASSERT_TRUE(renderer->ReadScreen(10, 20, 4, 4, &out));
    EXPECT_EQ(out, px);
    EXPECT_EQ(Pixel(9, 20), 0xFF000000u);
    EXPECT_EQ(Pixel(14, 23), 0xFF000000u);
    renderer->EndScene();
}

TEST_F(GlFixture, BlendCombinations) {
    HTEXTURE tex = MakeTexture(1, 1, {0x80FF0000});  // half-transparent red
    struct Case {
        int blend;
        uint32_t vertex;
        uint32_t expected;  // over a background of 0xFF0000FF (blue)
    } cases[] = {
        {BLEND_ALPHABLEND, 0xFFFFFFFF, 0xFF80007F},                    // multiply, alpha blend
        {BLEND_ALPHABLEND, 0xFF00FF00, 0xFF00007F},                    // green x red = black
        {0, 0xFFFFFFFF, 0xFF8000FF},                                   // multiply, additive
        {BLEND_COLORADD | BLEND_ALPHABLEND, 0xFF00FF00, 0xFF80807F},   // red + green, blended
        {BLEND_COLORADD, 0xFF00FF00, 0xFF8080FF},                      // red + green, added
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(renderer->BeginScene());
        renderer->Clear(0xFF0000FF);
        Quad q = Rect(tex, 0, 0, 8, 8, c.vertex, c.blend);
        renderer->RenderQuad(&q);
        uint32_t got = Pixel(4, 4);
        renderer->EndScene();
        for (int shift : {16, 8, 0}) {
            int g = int(got >> shift & 0xFF), e = int(c.expected >> shift & 0xFF);
            EXPECT_NEAR(g, e, 1) << "blend " << c.blend << " vertex " << std::hex << c.vertex << " got " << got;
        }
    }
}

// A frame whose first draw covers the screen with an opaque picture: its clear is left out, the
// picture is drawn with point sampling and without blending, and nothing of the frame before
// shows; a half-transparent sprite over it still blends.
TEST_F(GlFixture, AnOpaqueCoverStandsForTheClearAndTheFrameBefore) {
    std::vector<uint32_t> px(size_t(kW) * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            px[size_t(y) * kW + x] = 0xFF000000u | uint32_t(x * 4) << 16 | uint32_t(y * 5) << 8 | uint32_t(x ^ y);
    HTEXTURE back = MakeTexture(kW, kH, px);
    HTEXTURE glass = MakeTexture(1, 1, {0x80FF0000});
    ASSERT_TRUE(renderer->BeginScene());
    renderer->Clear(0xFF00FF00);
    renderer->EndScene();

    ASSERT_TRUE(renderer->BeginScene());
    renderer->Clear(0xFF0000FF);
    Quad cover = Rect(back, 0, 0, kW, kH), sprite = Rect(glass, 8, 8, 4, 4);
    renderer->RenderQuad(&cover);
    renderer->RenderQuad(&sprite);
    std::vector<uint32_t> screen = Screen();
    renderer->EndScene();
    ASSERT_EQ(screen.size(), px.size());
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const uint32_t got = screen[size_t(y) * kW + x], texel = px[size_t(y) * kW + x];
            if (x < 8 || x >= 12 || y < 8 || y >= 12) {
                ASSERT_EQ(got, texel) << x << "," << y;
                continue;
            }
            const int red = (0xFF * 0x80 + int(texel >> 16 & 0xFF) * 0x7F) / 0xFF;
            EXPECT_NEAR(int(got >> 16 & 0xFF), red, 1) << x << "," << y;
            EXPECT_NEAR(int(got >> 8 & 0xFF), int(texel >> 8 & 0xFF) * 0x7F / 0xFF, 1) << x << "," << y;
        }
}

TEST_F(GlFixture, TransparentTexelsAreNeverWritten) {
    HTEXTURE tex = MakeTexture(2, 1, {0x00FFFFFF, 0xFFFFFFFF});
    renderer->SetTextureFilter(false);
    ASSERT_TRUE(renderer->BeginScene());
    renderer->Clear(0xFF102030);
    // Additive blending would change the pixel for any written alpha-0 texel of white... it must not.
    Quad q = Rect(tex, 0, 0, 2, 1, 0xFFFFFFFF, 0);
    renderer->RenderQuad(&q);
    EXPECT_EQ(Pixel(0, 0), 0xFF102030u);
    EXPECT_EQ(Pixel(1, 0), 0xFFFFFFFFu);
    renderer->EndScene();
}

// A frame of many batches, more than the stream buffer holds at once (it takes new storage
// midway), in two frames one after the other: every batch draws its own vertices. Each pass adds
// its share to every pixel, so a batch drawn from the wrong vertices shows in the sums.
TEST_F(GlFixture, EveryBatchOfALongFrameDrawsItsOwnVertices) {
    constexpr int kPasses = 6;
    static_assert(kPasses * kW * kH * 4 > GlDevice::kStreamVertices, "the frame must outgrow the stream buffer");
    auto share = [](int frame, int pass, int i) { return uint32_t((i * 7 + pass * 13 + frame * 5) % 40); };
    for (int frame = 0; frame < 2; ++frame) {
        ASSERT_TRUE(renderer->BeginScene());
        renderer->Clear(0xFF000000);
        for (int pass = 0; pass < kPasses; ++pass) {
            for (int i = 0; i < kW * kH; ++i) {
                uint32_t c = share(frame, pass, i);
                Quad q = Rect(nullptr, float(i % kW), float(i / kW), 1, 1, 0xFF000000 | c << 16 | c << 8 | c, 0);
                renderer->RenderQuad(&q);
            }
        }
        std::vector<uint32_t> px = Screen();
        renderer->EndScene();
        ASSERT_EQ(px.size(), size_t(kW * kH));
        int wrong = 0;
        for (int i = 0; i < kW * kH; ++i) {
            uint32_t sum = 0;
            for (int pass = 0; pass < kPasses; ++pass) sum += share(frame, pass, i);
            uint32_t expected = 0xFF000000 | sum << 16 | sum << 8 | sum;
            if (px[size_t(i)] != expected && wrong++ < 5)
                ADD_FAILURE() << "frame " << frame << " pixel " << i << std::hex << " got " << px[size_t(i)]
                              << " expected " << expected;
        }
        EXPECT_EQ(wrong, 0) << "frame " << frame;
    }
}

TEST_F(GlFixture, ClippingLimitsDrawing) {
    struct Case {
        int x, y, w, h;
        int inX, inY, outX, outY;
    } cases[] = {
        {10, 10, 20, 10, 10, 10, 9, 10},
        {10, 10, 20, 10, 29, 19, 30, 19},
        {-5, -5, 10, 10, 4, 4, 5, 5},
        {0, 0, 0, 0, 63, 47, -1, -1},  // whole surface
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(renderer->BeginScene());
        renderer->Clear(0xFF000000);
        renderer->SetClipping(c.x, c.y, c.w, c.h);
        Quad q = Rect(nullptr, 0, 0, kW, kH, 0xFFFFFFFF);
        renderer->RenderQuad(&q);
        EXPECT_EQ(Pixel(c.inX, c.inY), 0xFFFFFFFFu) << c.x << "," << c.y;
        if (c.outX >= 0) EXPECT_EQ(Pixel(c.outX, c.outY), 0xFF000000u) << c.x << "," << c.y;
        renderer->SetClipping();
        renderer->EndScene();
    }
}

TEST_F(GlFixture, TransformMovesDrawing) {
    ASSERT_TRUE(renderer->BeginScene());
    renderer->Clear(0xFF000000);
    renderer->SetTransform(0, 0, 20, 10, 0, 1, 1);  // shift by (20, 10)
    Quad q = Rect(nullptr, 0, 0, 2, 2, 0xFF00FF00);
    renderer->RenderQuad(&q);
    renderer->SetTransform();
    EXPECT_EQ(Pixel(20, 10), 0xFF00FF00u);
    EXPECT_EQ(Pixel(0, 0), 0xFF000000u);
    renderer->EndScene();
}

// Draw a pattern into a target, then draw the target's texture on the screen: not flipped.
TEST_F(GlFixture, RenderTargetDrawnIntoThenDrawn) {
    HTARGET target = renderer->TargetCreate(16, 8);
    ASSERT_NE(target, nullptr);
    HTEXTURE ttex = renderer->TargetGetTexture(target);
    for (int way = 0; way < 2; ++way) {
        // Way 0: a whole scene on the target; way 1: a switch inside a scene on the screen.
        if (way == 0) {
            ASSERT_TRUE(renderer->BeginScene(target));
        } else {
            ASSERT_TRUE(renderer->BeginScene());
            ASSERT_TRUE(renderer->BeginTarget(target));
            EXPECT_FALSE(renderer->BeginTarget(target));  // already on a target
            EXPECT_EQ(renderer->CurrentTarget(), target);
        }
        renderer->Clear(0xFF0000FF);
        Quad top = Rect(nullptr, 0, 0, 16, 2, 0xFFFF0000);
        renderer->RenderQuad(&top);
        if (way == 0) {
            renderer->EndScene();
            ASSERT_TRUE(renderer->BeginScene());
        } else {
            renderer->EndTarget();
            EXPECT_EQ(renderer->CurrentTarget(), nullptr);
        }
        renderer->Clear(0xFF000000);
        Quad q = Rect(ttex, 30, 30, 16, 8);
        renderer->RenderQuad(&q);
        EXPECT_EQ(Pixel(31, 30), 0xFFFF0000u) << way;  // the target's top rows stay on top
        EXPECT_EQ(Pixel(31, 33), 0xFF0000FFu) << way;
        EXPECT_EQ(Pixel(29, 33), 0xFF000000u) << way;
        renderer->EndScene();
    }
    renderer->TargetFree(target);
}

// A screen that is not rasterised keeps its pixels through clears and draws, while a target drawn
// in the same scene still takes its own; rasterising again draws as before.
TEST_F(GlFixture, AnUnrasterisedScreenKeepsItsPixelsWhileTargetsStillDraw) {
    HTARGET target = renderer->TargetCreate(8, 8);
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(renderer->BeginScene());
    renderer->Clear(0xFF204060);
    renderer->EndScene();

    device->SetScreenRasterized(false);
    ASSERT_TRUE(renderer->BeginScene());
    renderer->Clear(0xFFFFFFFF);
    Quad red = Rect(nullptr, 0, 0, kW, kH, 0xFFFF0000);
    renderer->RenderQuad(&red);
    ASSERT_TRUE(renderer->BeginTarget(target));
    renderer->Clear(0xFF0000FF);
    renderer->EndTarget();
    renderer->RenderQuad(&red);
    for (uint32_t px : Screen()) ASSERT_EQ(px, 0xFF204060u);
    renderer->EndScene();

    device->SetScreenRasterized(true);
    ASSERT_TRUE(renderer->BeginScene());
    Quad q = Rect(renderer->TargetGetTexture(target), 4, 4, 8, 8);
    renderer->RenderQuad(&q);
    EXPECT_EQ(Pixel(5, 5), 0xFF0000FFu);
    EXPECT_EQ(Pixel(20, 20), 0xFF204060u);
    renderer->EndScene();
    renderer->TargetFree(target);
}

// A 2x2 texture: red, green / blue, white. A sprite with its hot spot at (1, 1), drawn at (20, 20)
// without and with flips, puts each texel on the expected pixel.
TEST_F(GlFixture, SpriteFlipsAndHotSpotLandOnExpectedPixels) {
    const uint32_t R = 0xFFFF0000, G = 0xFF00FF00, B = 0xFF0000FF, W = 0xFFFFFFFF;
    HTEXTURE tex = MakeTexture(2, 2, {R, G, B, W});
    Sprite s(tex, 0, 0, 2, 2);
    s.SetHotSpot(1, 1);
    struct Case {
        bool fx, fy;
        uint32_t tl, tr, bl, br;  // pixels (19,19) (20,19) (19,20) (20,20)
    } cases[] = {{false, false, R, G, B, W}, {true, false, G, R, W, B}, {false, true, B, W, R, G}, {true, true, W, B, G, R}};
    for (const Case& c : cases) {
        s.SetFlip(c.fx, c.fy);
        ASSERT_TRUE(renderer->BeginScene());
        renderer->Clear(0xFF000000);
        s.Render(20, 20);  // computes the corners (the engine itself has no scene open)
        renderer->RenderQuad(&s.quad);
        EXPECT_EQ(Pixel(19, 19), c.tl) << c.fx << c.fy;
        EXPECT_EQ(Pixel(20, 19), c.tr) << c.fx << c.fy;
        EXPECT_EQ(Pixel(19, 20), c.bl) << c.fx << c.fy;
        EXPECT_EQ(Pixel(20, 20), c.br) << c.fx << c.fy;
        EXPECT_EQ(Pixel(21, 20), 0xFF000000u);
        renderer->EndScene();
    }
}

// The demo's background loads by name and draws 1:1.
TEST_F(GlFixture, DemoBackgroundLoadsAndDraws) {
    const char* demo = std::getenv("CORVANE_DEMO_DIR");
    std::string path = std::string(demo ? demo : "demo/game") + "/Data/Textures/demo_background.png";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no demo game at " << path;
    HTEXTURE tex = tm().Load(path.c_str());
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tm().GetWidth(tex, true), 1024);
    EXPECT_EQ(tm().GetHeight(tex, true), 768);
    ASSERT_TRUE(renderer->BeginScene());
    // The texture's top-left 64x48 texels, 1:1 on the screen.
    Quad q = Rect(tex, 0, 0, kW, kH);
    q.v[1].tx = q.v[2].tx = float(kW) / 1024;
    q.v[2].ty = q.v[3].ty = float(kH) / 768;
    renderer->RenderQuad(&q);
    std::vector<uint32_t> screen = Screen();
    uint32_t* texels = tm().Lock(tex, true);
    ASSERT_NE(texels, nullptr);
    EXPECT_EQ(screen[0], texels[0]);
    EXPECT_EQ(screen[47 * kW + 63], texels[47 * 1024 + 63]);
    tm().Unlock(tex);
    renderer->EndScene();
}

TEST_F(GlFixture, LastFrameIsKeptForTheScreenshotOption) {
    renderer->KeepLastFrame(true);
    ASSERT_TRUE(renderer->BeginScene());
    renderer->Clear(0xFF204060);
    renderer->EndScene();
    std::string path = ::testing::TempDir() + "gfx_last_frame_" + std::to_string(::getpid()) + ".png";
    EXPECT_TRUE(renderer->SaveLastFramePng(path.c_str()));
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    std::filesystem::remove(path);
}

// Colourful texels under whatever is drawn next, so blending shows in every channel.
std::vector<uint32_t> GlBackdrop() {
    std::vector<uint32_t> px(size_t(kW) * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            px[size_t(y) * kW + x] = 0xFF000000u | uint32_t(x * 4) << 16 | uint32_t(y * 5) << 8 | uint32_t((x * y) & 0xFF);
    return px;
}

// The untextured program leaves out the fetch of the white texel: its pixels are those of the same
// quads drawn with a white texture, in every blend and colour mode and at alpha between the ends.
TEST_F(GlFixture, AnUntexturedDrawGivesThePixelsOfAWhiteTexture) {
    HTEXTURE back = MakeTexture(kW, kH, GlBackdrop());
    HTEXTURE white = MakeTexture(2, 2, std::vector<uint32_t>(4, 0xFFFFFFFF));
    const int blends[] = {BLEND_DEFAULT, BLEND_COLORADD | BLEND_ALPHABLEND, 0, BLEND_COLORADD};
    const uint32_t colours[] = {0x80000000, 0x33FF8040, 0xFF123456, 0x01FFFFFF, 0xC0808080};
    auto draw = [&](HTEXTURE tex) {
        EXPECT_TRUE(renderer->BeginScene());
        Quad b = Rect(back, 0, 0, kW, kH);
        renderer->RenderQuad(&b);
        float x = 1.5f;
        for (int blend : blends)
            for (uint32_t colour : colours) {
                Quad q = Rect(tex, x, 3.25f, 2.5f, 40, colour, blend);
                renderer->RenderQuad(&q);
                x += 2.5f;
            }
        std::vector<uint32_t> pixels = Screen();
        renderer->EndScene();
        return pixels;
    };
    const std::vector<uint32_t> plain = draw(white), untextured = draw(nullptr);
    ASSERT_EQ(plain.size(), untextured.size());
    for (size_t i = 0; i < plain.size(); ++i)
        ASSERT_EQ(untextured[i], plain[i]) << "pixel " << i % kW << "," << i / kW;
}

// Opaque white vertex colours take the texel as it is: the pixels of the same texels through the
// colour-add program with black added (translucent texels, blended, linear between texels).
TEST_F(GlFixture, OpaqueWhiteVertexColoursGiveThePixelsOfTheTexelsUnchanged) {
    HTEXTURE back = MakeTexture(kW, kH, GlBackdrop());
    std::vector<uint32_t> texels(16);
    for (int i = 0; i < 16; ++i) texels[size_t(i)] = uint32_t(i * 17) << 24 | uint32_t(i * 13) << 16 | uint32_t(250 - i * 9) << 8 | uint32_t(i * 5);
    HTEXTURE tex = MakeTexture(4, 4, texels);
    renderer->SetTextureFilter(true);
    auto draw = [&](uint32_t colour, int blend) {
        EXPECT_TRUE(renderer->BeginScene());
        Quad b = Rect(back, 0, 0, kW, kH);
        renderer->RenderQuad(&b);
        Quad q = Rect(tex, 3.3f, 2.7f, 37.1f, 29.6f, colour, blend), exact = Rect(tex, 44, 36, 4, 4, colour, blend);
        renderer->RenderQuad(&q);
        renderer->RenderQuad(&exact);
        std::vector<uint32_t> pixels = Screen();
        renderer->EndScene();
        return pixels;
    };
    const std::vector<uint32_t> white = draw(0xFFFFFFFF, BLEND_DEFAULT),
                                added = draw(0xFF000000, BLEND_COLORADD | BLEND_ALPHABLEND);
    ASSERT_EQ(white.size(), added.size());
    for (size_t i = 0; i < white.size(); ++i) ASSERT_EQ(white[i], added[i]) << "pixel " << i % kW << "," << i / kW;
}

// On the rasteriser itself: draws the filter leaves out or cuts under a later opaque rectangle,
// at whole and at fractional corners, leave every pixel as drawing them all does (on a target large
// enough for a blackout to be cut around a window).
TEST_F(GlFixture, DrawsLeftOutUnderAnOpaqueRectangleChangeNoPixel) {
    renderer.reset();
    CoveredDrawFilter filter(*device);
    renderer = std::make_unique<Renderer>(filter, host);
    ASSERT_TRUE(renderer->Init(kW, kH));
    constexpr int kTw = 4 * kW, kTh = 4 * kH;
    HTARGET target = renderer->TargetCreate(kTw, kTh);
    ASSERT_NE(target, nullptr);
    HTEXTURE back = MakeTexture(kW, kH, GlBackdrop());
    HTEXTURE window = MakeTexture(2, 2, {0xFF203040, 0xFF405060, 0xFF607080, 0xFF8090A0});
    const struct {
        float x, y, w, h;
    } windows[] = {{32, 24, 192, 144}, {32.5f, 24.5f, 191, 143}, {29.3f, 23.2f, 160.8f, 133.6f},
                   {0, 0, kTw, kTh}, {-12, 40, 160, 200}, {60.49f, 50.51f, 150.02f, 120.98f}};
    for (const auto& at : windows) {
        auto draw = [&](bool filtered) {
            filter.SetEnabled(filtered);
            EXPECT_TRUE(renderer->BeginScene(target));
            Quad b = Rect(back, 0, 0, kTw, kTh), blackout = Rect(nullptr, 0, 0, kTw, kTh, 0x80000000);
            Quad w = Rect(window, at.x, at.y, at.w, at.h), again = w;
            renderer->RenderQuad(&b);
            renderer->RenderQuad(&blackout);
            renderer->RenderQuad(&w);
            Quad beside = Rect(back, at.x - 16, at.y + 12, 40, 40, 0x90FFFFFF);
            renderer->RenderQuad(&beside);
            renderer->RenderQuad(&again);
            std::vector<uint32_t> pixels;
            EXPECT_TRUE(renderer->ReadCurrent(0, 0, kTw, kTh, &pixels, nullptr, nullptr));
            renderer->EndScene();
            return pixels;
        };
        const std::vector<uint32_t> all = draw(false), filtered = draw(true);
        ASSERT_EQ(filtered.size(), all.size());
        for (size_t i = 0; i < all.size(); ++i)
            ASSERT_EQ(filtered[i], all[i]) << "window at " << at.x << "," << at.y << ": pixel " << i % kTw << "," << i / kTw;
    }
    renderer->TargetFree(target);
    renderer.reset();
}

// On the rasteriser itself: draws whose every vertex has alpha 0, in every blend mode and writing
// depth, leave every pixel of the screen and of a target as it was, so the filter that leaves them
// out draws the same picture.
TEST_F(GlFixture, DrawsOfAlphaZeroChangeNoPixel) {
    renderer.reset();
    CoveredDrawFilter filter(*device);
    renderer = std::make_unique<Renderer>(filter, host);
    ASSERT_TRUE(renderer->Init(kW, kH));
    HTARGET target = renderer->TargetCreate(kW, kH);
    ASSERT_NE(target, nullptr);
    HTEXTURE back = MakeTexture(kW, kH, GlBackdrop());
    HTEXTURE tex = MakeTexture(2, 2, {0xFFFFFFFF, 0x80FF0000, 0xFF00FF00, 0x400000FF});
    for (HTARGET surface : {HTARGET(nullptr), target}) {
        auto draw = [&](bool invisible, bool filtered) {
            filter.SetEnabled(filtered);
            EXPECT_TRUE(renderer->BeginScene(surface));
            Quad b = Rect(back, 0, 0, kW, kH);
            renderer->RenderQuad(&b);
            if (invisible) {
                const int blends[] = {BLEND_DEFAULT, BLEND_DEFAULT & ~BLEND_ALPHABLEND, BLEND_COLORADD | BLEND_ALPHABLEND,
                                      BLEND_COLORADD, BLEND_DEFAULT | BLEND_ZWRITE};
                for (int blend : blends) {
                    Quad q = Rect(tex, 3.5f, 2.25f, 50, 40, 0x00FFFFFF, blend), plain = Rect(nullptr, 10, 10, 30, 20, 0x00FF8040, blend);
                    renderer->RenderQuad(&q);
                    renderer->RenderQuad(&plain);
                }
                renderer->RenderLine(0, 0, kW, kH, 0x00FFFFFF);
            }
            std::vector<uint32_t> pixels;
            EXPECT_TRUE(renderer->ReadCurrent(0, 0, kW, kH, &pixels, nullptr, nullptr));
            renderer->EndScene();
            return pixels;
        };
        const std::vector<uint32_t> without = draw(false, false), drawn = draw(true, false), left = draw(true, true);
        EXPECT_EQ(drawn, without) << (surface ? "target" : "screen") << ": drawn on the rasteriser";
        EXPECT_EQ(left, without) << (surface ? "target" : "screen") << ": left out by the filter";
    }
    renderer->TargetFree(target);
    renderer.reset();
}

// A batch whose vertex colours are all opaque white but for one corner of its last quad is not
// drawn as the texels unchanged: that corner shades its pixels, and the quad before shows its
// texels as they are.
TEST_F(GlFixture, OneCornerNotOpaqueWhiteKeepsTheColourMultiply) {
    const uint32_t grey = 0xFF808080;
    HTEXTURE tex = MakeTexture(2, 2, std::vector<uint32_t>(4, grey));
    const struct {
        const char* what;
        uint32_t corner;
    } cases[] = {{"black", 0xFF000000}, {"alpha 0", 0x00FFFFFF}, {"no blue", 0xFFFFFF00}};
    for (const auto& c : cases) {
        ASSERT_TRUE(renderer->BeginScene());
        renderer->Clear(0xFF000000);
        const Quad first = Rect(tex, 0, 0, 16, 16);
        Quad last = Rect(tex, 20, 0, 16, 16);
        last.v[3].col = c.corner;  // bottom left, the batch's last vertex
        renderer->RenderQuad(&first);
        renderer->RenderQuad(&last);
        const uint32_t unshaded = Pixel(8, 8), nearCorner = Pixel(20, 15);
        renderer->EndScene();
        EXPECT_EQ(unshaded, grey) << c.what;
        EXPECT_NE(nearCorner, grey) << c.what;
    }
}

}  // namespace
