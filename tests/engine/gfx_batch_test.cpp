// The vertex batch and its flush rules, seen through the recording device.
#include <gtest/gtest.h>

#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Renderer.h"

namespace {

struct BatchFixture : ::testing::Test {
    DefaultGfxHost host;
    RecordingDevice device;
    Renderer renderer{device, host};

    void SetUp() override { ASSERT_TRUE(renderer.Init(800, 600)); }

    static Quad MakeQuad(HTEXTURE tex, float x = 0, int blend = BLEND_DEFAULT) {
        Quad q;
        q.tex = tex;
        q.blend = blend;
        float xs[4] = {x, x + 8, x + 8, x}, ys[4] = {0, 0, 8, 8};
        for (int i = 0; i < 4; ++i) q.v[i].x = xs[i], q.v[i].y = ys[i];
        return q;
    }
};

TEST_F(BatchFixture, ThousandQuadsAreOneDrawAndTheNextFlushes) {
    HTEXTURE tex = renderer.Textures().Create(8, 8);
    ASSERT_TRUE(renderer.BeginScene());
    Quad q = MakeQuad(tex);
    for (int i = 0; i < 1000; ++i) renderer.RenderQuad(&q);
    EXPECT_TRUE(device.draws.empty());
    renderer.RenderQuad(&q);  // the 1001st
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].call.count, 1000);
    EXPECT_EQ(device.draws[0].vertices.size(), 4000u);
    renderer.EndScene();
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(device.draws[1].call.count, 1);
    EXPECT_EQ(device.presents, 1);
}

// A change of texture filtering draws the batch first: the quads before it keep the old filter.
TEST_F(BatchFixture, ATextureFilterChangeDrawsTheQuadsBeforeIt) {
    HTEXTURE tex = renderer.Textures().Create(8, 8);
    Quad q = MakeQuad(tex);
    const float stretched[4][4] = {{0, 0, 0, 0}, {16, 0, 1, 0}, {16, 16, 1, 1}, {0, 16, 0, 1}};  // 2 pixels a texel
    for (int i = 0; i < 4; ++i)
        q.v[i].x = stretched[i][0], q.v[i].y = stretched[i][1], q.v[i].tx = stretched[i][2], q.v[i].ty = stretched[i][3];
    ASSERT_TRUE(renderer.BeginScene());
    renderer.RenderQuad(&q);
    renderer.SetTextureFilter(false);
    renderer.RenderQuad(&q);
    renderer.RenderQuad(&q);
    renderer.SetTextureFilter(true);
    renderer.EndScene();
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_TRUE(device.draws[0].call.filter);
    EXPECT_EQ(device.draws[0].call.count, 1);
    EXPECT_FALSE(device.draws[1].call.filter);
    EXPECT_EQ(device.draws[1].call.count, 2);
}

TEST_F(BatchFixture, ChangesOfKindTextureOrBlendSplitTheRun) {
    HTEXTURE a = renderer.Textures().Create(8, 8), b = renderer.Textures().Create(8, 8);
    ASSERT_TRUE(renderer.BeginScene());
    Quad qa = MakeQuad(a), qb = MakeQuad(b), qadd = MakeQuad(a, 0, BLEND_COLORADD | BLEND_ALPHABLEND);
    renderer.RenderQuad(&qa);
    renderer.RenderLine(0, 0, 10, 10, 0xFFFF0000);
    renderer.RenderQuad(&qa);
    renderer.RenderQuad(&qb);
    renderer.RenderQuad(&qadd);
    renderer.RenderQuad(&qadd);
    renderer.EndScene();
    ASSERT_EQ(device.draws.size(), 5u);
    int prims[5] = {PRIM_QUADS, PRIM_LINES, PRIM_QUADS, PRIM_QUADS, PRIM_QUADS};
    int counts[5] = {1, 1, 1, 1, 2};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(device.draws[i].call.prim, prims[i]) << i;
        EXPECT_EQ(device.draws[i].call.count, counts[i]) << i;
    }
    EXPECT_EQ(device.draws[1].call.handle, nullptr);  // lines are untextured
    EXPECT_EQ(device.draws[1].vertices[1].x, 10);
    EXPECT_EQ(device.draws[3].call.handle, b);
    EXPECT_EQ(device.draws[4].call.blend, BLEND_COLORADD | BLEND_ALPHABLEND);
}

TEST_F(BatchFixture, LinesAndTriplesFlushAtTheirCapacity) {
    ASSERT_TRUE(renderer.BeginScene());
    for (int i = 0; i < 2001; ++i) renderer.RenderLine(0, 0, 1, 1);
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].call.count, 2000);
    Triple t;
    for (int i = 0; i < 1334; ++i) renderer.RenderTriple(&t);
    ASSERT_EQ(device.draws.size(), 3u);  // the last line, then 1333 triangles
    EXPECT_EQ(device.draws[2].call.prim, PRIM_TRIPLES);
    EXPECT_EQ(device.draws[2].call.count, 1333);
    renderer.EndScene();
}

TEST_F(BatchFixture, StartBatchFlushesAndReportsTheCapacity) {
    ASSERT_TRUE(renderer.BeginScene());
    Triple t;
    renderer.RenderTriple(&t);
    int max = 0;
    Vertex* v = renderer.StartBatch(PRIM_TRIPLES, nullptr, BLEND_DEFAULT, &max);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(max, 1333);
    EXPECT_EQ(device.draws.size(), 1u);  // flushed although texture and blend are the same
    for (int i = 0; i < 6; ++i) v[i].x = float(i);
    renderer.FinishBatch(2);
    EXPECT_EQ(renderer.StartBatch(PRIM_LINES, nullptr, BLEND_DEFAULT, &max), v);
    EXPECT_EQ(max, 2000);
    EXPECT_NE(renderer.StartBatch(PRIM_QUADS, nullptr, BLEND_DEFAULT, &max), nullptr);
    EXPECT_EQ(max, 1000);
    renderer.FinishBatch(5000);  // more than fits: only what the buffer holds is drawn
    renderer.EndScene();
    ASSERT_EQ(device.draws.size(), 3u);
    EXPECT_EQ(device.draws[1].call.count, 2);
    EXPECT_EQ(device.draws[1].vertices[5].x, 5);
    EXPECT_EQ(device.draws[2].call.count, 1000);
}

TEST_F(BatchFixture, SceneRules) {
    Quad q = MakeQuad(nullptr);
    renderer.RenderQuad(&q);  // outside a scene: nothing
    EXPECT_EQ(renderer.StartBatch(PRIM_QUADS, nullptr, BLEND_DEFAULT, nullptr), nullptr);
    ASSERT_TRUE(renderer.BeginScene());
    EXPECT_FALSE(renderer.BeginScene());
    ASSERT_FALSE(host.errors.empty());
    EXPECT_EQ(host.errors.back(), "Gfx_BeginScene: Scene is already being rendered");
    renderer.EndScene();
    EXPECT_TRUE(device.draws.empty());
    EXPECT_TRUE(renderer.BeginScene());
    renderer.EndScene();
}

TEST_F(BatchFixture, ClippingClampsToTheSurfaceAndFlushesOnChange) {
    struct Case {
        int x, y, w, h;
        GfxRect expected;
    } cases[] = {
        {-10, -10, 100, 100, {0, 0, 90, 90}},
        {900, 0, 100, 100, {0, 0, 90, 90}},  // past the right edge: unchanged
        {700, 500, 200, 200, {700, 500, 100, 100}},
        {10, 20, 30, 40, {10, 20, 30, 40}},
        {0, 0, 0, 0, {0, 0, 800, 600}},
    };
    ASSERT_TRUE(renderer.BeginScene());
    Quad q = MakeQuad(nullptr);
    size_t draws = 0;
    for (const Case& c : cases) {
        renderer.RenderQuad(&q);
        renderer.SetClipping(c.x, c.y, c.w, c.h);
        renderer.RenderQuad(&q);
        renderer.FlushBatch();
        ASSERT_GT(device.draws.size(), draws);
        EXPECT_EQ(device.draws.back().call.clip, c.expected) << c.x << "," << c.y;
        draws = device.draws.size();
    }
    renderer.EndScene();
}

TEST_F(BatchFixture, TransformChangesFlushAndAreRecorded) {
    ASSERT_TRUE(renderer.BeginScene());
    Quad q = MakeQuad(nullptr);
    renderer.RenderQuad(&q);
    renderer.SetTransform(100, 50, 10, 20, 0, 2, 2);
    EXPECT_EQ(device.draws.size(), 1u);
    renderer.RenderQuad(&q);
    renderer.SetTransform();
    ASSERT_EQ(device.draws.size(), 2u);
    const GfxAffine& m = device.draws[1].call.view;
    // The centre (100, 50) stays and moves by (10, 20); other points scale about it.
    EXPECT_FLOAT_EQ(m.a * 100 + m.c * 50 + m.tx, 110);
    EXPECT_FLOAT_EQ(m.b * 100 + m.d * 50 + m.ty, 70);
    EXPECT_FLOAT_EQ(m.a * 101 + m.c * 50 + m.tx, 112);
    EXPECT_EQ(device.draws[0].call.view, GfxAffine{});
    renderer.EndScene();
}

TEST_F(BatchFixture, OutOfMemoryIsFatal) {
    struct FatalHost : DefaultGfxHost {
        std::string fatal;
        void Fatal(const char* text) override { fatal = text; }
    } fatalHost;
    RecordingDevice dev;
    Renderer r(dev, fatalHost);
    ASSERT_TRUE(r.Init(64, 64));
    dev.pendingError = kDeviceOutOfVideoMemory;
    r.BeginScene();
    EXPECT_EQ(fatalHost.fatal, "Not enough video memory");
    r.EndScene();
}

TEST(GfxFatalDeathTest, DefaultFatalExitsWithFailure) {
    DefaultGfxHost host;
    EXPECT_EXIT(host.Fatal("Not enough video memory"), ::testing::ExitedWithCode(1), "");
}

}  // namespace

namespace {

// A reset drops every GPU copy and gives each target a new texture; the callbacks run around it.
TEST(GfxResetTest, TargetsAreRebuiltAndCallbacksRun) {
    struct ResetHost : DefaultGfxHost {
        int lost = 0, restored = 0;
        void GraphicsLost() override { ++lost; }
        bool GraphicsRestored() override { return ++restored, true; }
    } host;
    RecordingDevice device;
    Renderer renderer(device, host);
    ASSERT_TRUE(renderer.Init(320, 200));
    HTARGET target = renderer.TargetCreate(64, 32);
    HTEXTURE before = renderer.TargetGetTexture(target);
    HTEXTURE plain = renderer.Textures().Create(4, 4);
    ASSERT_TRUE(renderer.BeginScene(target));  // the target's GPU texture is made here
    Quad q;
    q.tex = plain;
    renderer.RenderQuad(&q);
    renderer.EndScene();
    EXPECT_EQ(device.LiveTextures(), 2u);

    ASSERT_TRUE(renderer.Restore(640, 400));
    EXPECT_EQ(host.lost, 1);
    EXPECT_EQ(host.restored, 1);
    EXPECT_EQ(device.LiveTextures(), 0u);
    HTEXTURE after = renderer.TargetGetTexture(target);
    ASSERT_NE(after, nullptr);
    EXPECT_FALSE(renderer.Textures().Contains(before) && before != after);
    EXPECT_EQ(renderer.ScreenWidth(), 640);
    EXPECT_EQ(plain->gpu, 0u);  // uploaded again at its next draw
    ASSERT_TRUE(renderer.BeginScene());
    renderer.RenderQuad(&q);
    renderer.EndScene();
    EXPECT_NE(plain->gpu, 0u);
    EXPECT_EQ(renderer.TargetGetTexture(nullptr), nullptr);
    renderer.TargetFree(target);
    EXPECT_FALSE(renderer.Textures().Contains(after));
}

}  // namespace
