// The mini window's fade path: one open additional game (a 480 x 480 window back) drawn through the
// screen-sized target "MiniFrameRT" while it fades (alpha 128), against the same game drawn
// straight to the screen at full alpha, on the offscreen OpenGL device at 1024 x 768. The ratio is
// the cost of the fade path per frame. Every frame ends with glFinish. Run with
// SDL_VIDEODRIVER=offscreen for no screen.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/BenchGames.h"
#include "core/CoreEngine.h"
#include "data/LocationRecords.h"
#include "engine/gfx/GlDevice.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/RenderTargetManager.h"
#include "engine/system/Engine_Impl.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "game/BaseGame.h"
#include "tests/support/OffscreenGl.h"

namespace {

constexpr int kBenchScreenW = 1024, kBenchScreenH = 768;
constexpr int kBenchBackSize = 480;

OffscreenGl& BenchContext() {
    static OffscreenGl gl;
    static bool opened = gl.Open(kBenchScreenW, kBenchScreenH);
    (void)opened;
    return gl;
}

// The engine drawing on OpenGL, a control centre with one additional game in its mini window.
struct BenchMiniWindow {
    GlDevice device;
    Engine* engine = nullptr;
    Renderer* renderer = nullptr;
    GfxDevice* enginesDevice = nullptr;  // the engine's own, given back at the end
    TGame mainRecord, miniRecord;
    std::unique_ptr<BenchIdleGame> game;
    std::unique_ptr<Sprite> back;
    std::unique_ptr<RenderTargetManager> targets;
    CGameControlCenter centre;

    bool Open() {
        if (!BenchContext().Window()) return false;
        BenchContext().MakeCurrent();
        engine = CreateEngine(ENGINE_VERSION);
        renderer = static_cast<Engine_Impl*>(engine)->GfxRenderer();
        renderer->Done();
        enginesDevice = &renderer->Device();
        renderer->SetDevice(device);
        if (!renderer->Init(kBenchScreenW, kBenchScreenH)) return false;
        SetCoreEngine(engine);
        ResetFlowGlobals();
        g_pGameControlCenter = &centre;
        HTEXTURE texture = renderer->Textures().Create(kBenchBackSize, kBenchBackSize);
        uint32_t* pixels = renderer->Textures().Lock(texture, false);
        for (int i = 0; i < kBenchBackSize * kBenchBackSize; ++i) pixels[i] = 0xFF3C466E;
        renderer->Textures().Unlock(texture);
        back = std::make_unique<Sprite>(texture, 0.0f, 0.0f, float(kBenchBackSize), float(kBenchBackSize));
        miniRecord.n = 1;
        game = std::make_unique<BenchIdleGame>(&miniRecord);
        game->windowBack = back.get();
        game->windowPosition = engVector{262, 144};
        miniRecord.m_pGame = game.get();
        mainRecord.m_AddlyGames.push_back(&miniRecord);
        g_pMainGameDesc = &mainRecord;
        g_pAdditionalGame = game.get();
        targets = std::make_unique<RenderTargetManager>();
        centre.m_pMiniFrameTarget = targets->GetOrCreateTarget("MiniFrameRT", kBenchScreenW, kBenchScreenH);
        centre.m_nMiniOpenEffect = 0;
        return centre.m_pMiniFrameTarget != nullptr;
    }
    ~BenchMiniWindow() {
        if (!renderer) return;
        if (targets && centre.m_pMiniFrameTarget) targets->Remove(centre.m_pMiniFrameTarget);
        centre.m_pMiniFrameTarget = nullptr;
        targets.reset();
        mainRecord.m_AddlyGames.clear();
        ResetFlowGlobals();
        renderer->Done();
        // The engine outlives this benchmark when others hold it: it must not keep this device.
        renderer->SetDevice(*enginesDevice);
        SetCoreEngine(nullptr);
        engine->Release();
    }
    void Frame(float alpha) {
        // The delay holds every fade, so the window keeps the alpha the benchmark gave it.
        g_fMiniWindowDelay = 1000;
        game->SetGameAlpha(alpha);
        engine->Gfx_BeginScene();
        engine->Gfx_Clear(0xFF205020);
        centre.RenderMiniWindows();
        engine->Gfx_EndScene();
        device.Finish();
    }
};

void RunMiniWindow(benchmark::State& state, float alpha) {
    BenchMiniWindow bench;
    if (!bench.Open()) return state.SkipWithError("no OpenGL context or render target");
    for (auto _ : state) bench.Frame(alpha);
    state.SetItemsProcessed(state.iterations());
}

// Baseline: the window whole and still, drawn straight to the screen.
void BM_MiniWindowStraight(benchmark::State& state) { RunMiniWindow(state, 255.0f); }
BENCHMARK(BM_MiniWindowStraight)->Unit(benchmark::kMicrosecond);

// The fade path: drawn into "MiniFrameRT", then the target drawn with the window's alpha.
void BM_MiniWindowThroughTarget(benchmark::State& state) { RunMiniWindow(state, 128.0f); }
BENCHMARK(BM_MiniWindowThroughTarget)->Unit(benchmark::kMicrosecond);

}  // namespace
