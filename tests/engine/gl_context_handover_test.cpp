// The OpenGL context handed between threads (offscreen context, Mesa's software renderer): one
// holder at a time, GPU objects asked for by the thread without the context made by the drawing
// thread at first use, and GL calls from a thread without the context refused and counted.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "engine/gfx/GlDevice.h"
#include "engine/gfx/GlThreadCheck.h"
#include "engine/gfx/Renderer.h"
#include "engine/platform/GlContextOwner.h"
#include "tests/support/OffscreenGl.h"

namespace {

constexpr int kHandW = 32, kHandH = 32;

// Every test starts with the context held by the main thread. The renderer is built on the device
// and the device on the context, so they are made in that order and torn down in reverse.
struct GlHandOverTest : ::testing::Test {
    OffscreenGl gl;
    DefaultGfxHost host;
    GlContextOwner owner;
    std::unique_ptr<GlDevice> device;
    std::unique_ptr<Renderer> renderer;

    void SetUp() override {
        // The skip also leaves SetUp before the owner is set. TearDown still runs then, which is
        // why it asks HasContext first.
        if (!gl.Open(kHandW, kHandH)) GTEST_SKIP() << "no OpenGL context: " << gl.Error();
        owner.Set(gl.Window(), SDL_GL_GetCurrentContext());
        device = std::make_unique<GlDevice>();
        renderer = std::make_unique<Renderer>(*device, host);
        ASSERT_TRUE(renderer->Init(kHandW, kHandH));
    }
    void TearDown() override {
        if (!owner.HasContext()) return;
        // A test may end with the context released, and deleting GPU objects needs it, so this
        // thread takes it back before the renderer and then the device go.
        owner.Acquire();
        renderer.reset();
        device.reset();
        owner.Clear();
    }

    uint32_t Pixel(int x, int y) {
        std::vector<uint32_t> px;
        // A failed read gives 0, which cannot pass for a match, since the colours expected here
        // all have alpha 0xFF.
        return renderer->ReadScreen(x, y, 1, 1, &px) && !px.empty() ? px[0] : 0;
    }
    HTEXTURE SolidTexture(uint32_t argb) {
        HTEXTURE t = renderer->Textures().Create(4, 4);
        uint32_t* d = renderer->Textures().Lock(t, false);
        // 16 is the full 4 x 4 texture, written as one run of pixels.
        std::fill(d, d + 16, argb);
        renderer->Textures().Unlock(t);
        return t;
    }
    static Quad Rect(HTEXTURE tex, float x, float y, float w, float h) {
        Quad q;
        q.tex = tex;
        q.blend = BLEND_DEFAULT;
        float xs[4] = {x, x + w, x + w, x}, ys[4] = {y, y, y + h, y + h};
        float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
        // Corners run around the rectangle: Rect(t, 16, 16, 16, 16) gives (16,16), (32,16),
        // (32,32), (16,32). White vertices leave the texture's colour unchanged.
        for (int i = 0; i < 4; ++i) q.v[i] = {xs[i], ys[i], 0.5f, 0xFFFFFFFF, us[i], vs[i]};
        return q;
    }
};

TEST_F(GlHandOverTest, TheContextMovesToTheDrawingThreadAndBack) {
    const uint64_t refusedBefore = GlCallsWithoutContext();
    // Asked for by the main thread after it let the context go: a texture and a render target.
    owner.Release();
    EXPECT_FALSE(owner.HeldByThisThread());
    const HTEXTURE blue = SolidTexture(0xFF0000FF);
    HTARGET target = renderer->TargetCreate(8, 8);
    ASSERT_NE(target, nullptr);

    // Only the flags are atomic. The plain seen and taken are written before drawn is set and read
    // after the join.
    std::atomic<bool> drawn{false}, release{false};
    uint32_t seen = 0;
    bool taken = false;
    std::thread drawing([&] {
        taken = owner.Acquire();
        if (taken) {
            ASSERT_TRUE(renderer->BeginScene(target));
            renderer->Clear(0xFFFF0000);
            renderer->EndScene();
            ASSERT_TRUE(renderer->BeginScene());
            renderer->Clear(0xFF000000);
            Quad q = Rect(blue, 0, 0, 16, 16);
            renderer->RenderQuad(&q);
            Quad t = Rect(renderer->TargetGetTexture(target), 16, 16, 16, 16);
            renderer->RenderQuad(&t);
            renderer->FlushBatch();
            // The blue quad covers 0 to 16 both ways, so (4,4) lies inside it. The batch is
            // flushed first so that the read finds the quad drawn.
            seen = Pixel(4, 4);
            renderer->EndScene();
        }
        drawn = true;
        while (!release.load()) std::this_thread::yield();
        owner.Release();
    });
    while (!drawn.load()) std::this_thread::yield();
    // The drawing thread waits for release before it lets go, so this attempt surely meets a held
    // context.
    EXPECT_FALSE(owner.Acquire()) << "held by the drawing thread";
    release = true;
    drawing.join();
    ASSERT_TRUE(taken);
    EXPECT_EQ(seen, 0xFF0000FFu) << "the texture made meanwhile was uploaded by the drawing thread";

    ASSERT_TRUE(owner.Acquire());
    EXPECT_TRUE(owner.HeldByThisThread());
    ASSERT_TRUE(renderer->BeginScene());
    renderer->Clear(0xFF000000);
    Quad t = Rect(renderer->TargetGetTexture(target), 16, 16, 16, 16);
    renderer->RenderQuad(&t);
    renderer->FlushBatch();
    // The quad covers 16 to 32, so (24,24) shows the target's red, cleared in by the other thread.
    EXPECT_EQ(Pixel(24, 24), 0xFFFF0000u) << "the target filled by the other thread";
    renderer->EndScene();
    // Creating the texture and the target without the context must not count as refused calls
    // either.
    EXPECT_EQ(GlCallsWithoutContext(), refusedBefore);
}

TEST_F(GlHandOverTest, AGlCallFromAThreadWithoutTheContextIsRefusedAndCounted) {
    const uint64_t before = GlCallsWithoutContext();
    // The main thread keeps the context throughout, so the new thread has none.
    std::thread other([&] {
        device->Clear(0xFF00FF00, false);
        EXPECT_FALSE(device->SetRenderTarget(0, kHandW, kHandH));
        EXPECT_EQ(device->CreateTexture(4, 4), 0u);
    });
    other.join();
    // One count for each of the three calls above: from 5, say, to 8.
    EXPECT_EQ(GlCallsWithoutContext(), before + 3);
    ASSERT_TRUE(renderer->BeginScene());
    renderer->Clear(0xFF102030);
    EXPECT_EQ(Pixel(1, 1), 0xFF102030u) << "the holder draws on";
    renderer->EndScene();
    EXPECT_EQ(GlCallsWithoutContext(), before + 3);
}

}  // namespace
