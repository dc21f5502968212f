// The input pass and update of 500 buttons hit-tested by pixel masks while the mouse moves,
// against testing the same mask pixels at the same points directly (TestSpritePixelHit). The ratio
// is what the button's frame work (state machine, base update, hover flags) costs on top of the
// pixel tests themselves.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/CoreEngine.h"
#include "core/SpriteHitTest.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine_Impl.h"
#include "gui/Button.h"
#include "gui/ButtonFrameFlags.h"
#include "gui/GuiHost.h"
#include "tests/support/NullGuiHost.h"

namespace {

constexpr int kBenchButtons = 500;
constexpr int kBenchMaskSide = 48;
constexpr int kBenchMousePoints = 256;

// The mouse where the benchmark puts it; no button is pressed.
struct ButtonBenchHost : NullGuiHost {
    void GetMousePos(float* x, float* y) override {
        *x = mouse.x;
        *y = mouse.y;
    }
    bool LeftButtonReleased() override { return false; }
    bool LeftButtonPressed() override { return false; }
    bool LeftButtonHeld() override { return false; }
    engVector mouse;
};

struct ButtonBenchWorld {
    ButtonBenchWorld() {
        engine = CreateEngine(ENGINE_VERSION);
        static_cast<Engine_Impl*>(engine)->GfxRenderer()->Init(1024, 768);
        SetCoreEngine(engine);
        SetGuiHost(&host);
        // A round mask: opaque inside the circle, clear in the corners.
        texture = engine->Texture_Create(kBenchMaskSide, kBenchMaskSide);
        uint32_t* px = engine->Texture_Lock(texture, false);
        const int r = kBenchMaskSide / 2;
        for (int y = 0; y < kBenchMaskSide; ++y)
            for (int x = 0; x < kBenchMaskSide; ++x)
                px[y * kBenchMaskSide + x] = (x - r) * (x - r) + (y - r) * (y - r) <= r * r ? 0xFFFFFFFFu : 0x00FFFFFFu;
        engine->Texture_Unlock(texture);
        mask = std::make_unique<Sprite>(texture, 0.0f, 0.0f, static_cast<float>(kBenchMaskSide),
                                        static_cast<float>(kBenchMaskSide));
        for (int i = 0; i < kBenchButtons; ++i) {
            auto b = std::make_unique<CButton>();
            b->name = "b" + std::to_string(i);
            b->uniqueName = b->name;
            b->position = {static_cast<float>((i % 25) * 40), static_cast<float>((i / 25) * 38)};
            b->layoutBounds.right = b->layoutBounds.bottom = kBenchMaskSide;
            b->states.resize(1);
            b->states[0].frames = {mask.get()};
            b->stateIndex = 0;
            b->frameIndex = 0;
            b->maskSprite = mask.get();
            buttons.push_back(std::move(b));
        }
        // A wandering path over the whole grid.
        for (int i = 0; i < kBenchMousePoints; ++i)
            points.push_back({static_cast<float>((i * 97) % 1000), static_cast<float>((i * 61) % 760)});
    }
    ~ButtonBenchWorld() {
        for (auto& b : buttons) b->Release();
        buttons.clear();
        mask.reset();
        engine->Texture_Free(texture);
        SetGuiHost(nullptr);
        SetCoreEngine(nullptr);
        engine->Release();
    }

    Engine* engine = nullptr;
    HTEXTURE texture = nullptr;
    std::unique_ptr<Sprite> mask;
    std::vector<std::unique_ptr<CButton>> buttons;
    std::vector<engVector> points;
    ButtonBenchHost host;
};

ButtonBenchWorld& BenchButtons() {
    static ButtonBenchWorld world;
    return world;
}

// One frame per iteration: the mouse moves, the frame flags clear, every button runs its input
// pass and update.
void BM_ButtonsInputAndUpdate(benchmark::State& state) {
    ButtonBenchWorld& w = BenchButtons();
    size_t at = 0;
    int hovered = 0;
    for (auto _ : state) {
        w.host.mouse = w.points[at++ % w.points.size()];
        ButtonPressTaken() = false;
        ButtonHovered() = false;
        ClickedButtonNames().clear();
        for (auto& b : w.buttons) {
            b->UpdateInput(1 / 60.0f);
            b->Update(1 / 60.0f);
        }
        hovered += ButtonHovered();
    }
    benchmark::DoNotOptimize(hovered);
    state.SetItemsProcessed(state.iterations() * kBenchButtons);
}

// The baseline: the same mask pixel of every button at the same mouse points.
void BM_ButtonsPixelTestsOnly(benchmark::State& state) {
    ButtonBenchWorld& w = BenchButtons();
    size_t at = 0;
    int hits = 0;
    for (auto _ : state) {
        const engVector mouse = w.points[at++ % w.points.size()];
        for (auto& b : w.buttons)
            hits += TestSpritePixelHit(w.mask.get(), mouse - b->position, 0, 0, false, 0, 0);
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * kBenchButtons);
}

}  // namespace

BENCHMARK(BM_ButtonsPixelTestsOnly);
BENCHMARK(BM_ButtonsInputAndUpdate);
