// Frame animations: 1,000 instances of one declared animation advanced and drawn through the
// animation manager, against 1,000 plain frame animations advanced and drawn directly. Both draw
// onto the recording device, one quad per instance at the same places, from the same texture.
//
// Manager side, per instance: the id looked up, the instance's frame, clock and delay loaded into
// the declaration's one shared part, the part advanced through the part sequence (direction, wrap
// and finished flags), the state saved back; for the draw the state loaded again and the part drawn.
// Plain side, per instance: its own copy of the part advanced and drawn, nothing shared.
//
// Both sides start every instance with one update of its own length, but the first update after a
// start only starts the clock: the instances run in step, on the same frame. On the manager side an
// instance's load finds the shared part on its own frame except on the updates where the instance
// before it stepped to the next frame; then the load puts the part back one frame (the frame index;
// the step that follows works out the coordinates of the next frame, as on the plain side).
#include <benchmark/benchmark.h>
#include <stb_image_write.h>

#include <cstring>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchEngine.h"
#include "core/CoreEngine.h"
#include "engine/gfx/Animation.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Renderer.h"
#include "engine/resources/ResourceManager.h"
#include "engine/system/Engine_Impl.h"
#include "world/AnimationManager.h"

namespace {

constexpr int kInstances = 1000;
constexpr float kFrameTime = 1.0f / 60.0f;

struct AnimationBench {
    AnimationBench() {
        namespace fs = std::filesystem;
        dir = fs::temp_directory_path() / "corvane_bench_animations";
        fs::create_directories(dir);
        oldCwd = fs::current_path();
        fs::current_path(dir);
        std::vector<uint32_t> px(256 * 32, 0xFF40C0FF);
        stbi_write_png("coin.png", 256, 32, 4, px.data(), 256 * 4);
        std::ofstream("anims.res") << "Texture t { filename = \"coin.png\" }\n"
                                      "Animation spin { texture = t rect = 0, 0, 32, 32 frames = 8 fps = 12 mode = LOOP }\n";
        std::ofstream("coin.xml") << "<Animation><Resource path=\"anims.res\"><part><name>spin</name></part></Resource></Animation>";
        std::ofstream("list.xml") << "<Animations><Animation><name>coin</name><path>coin.xml</path></Animation></Animations>";
        engine = StartBenchEngine(&renderer, &device, true);
    }
    ~AnimationBench() {
        SetCoreEngine(nullptr);
        engine->Release();
        std::filesystem::current_path(oldCwd);
    }
    float X(int i) const { return float((i * 37) % 990); }
    float Y(int i) const { return float((i * 53) % 730); }

    std::filesystem::path dir, oldCwd;
    Engine* engine = nullptr;
    Renderer* renderer = nullptr;
    RecordingDevice* device = nullptr;
};

void BM_ManagerInstances(benchmark::State& state) {
    AnimationBench bench;
    CAnimationManager manager;
    manager.LoadAnimationList("list.xml");
    std::vector<int> ids;
    for (int i = 0; i < kInstances; ++i) {
        ids.push_back(manager.CreateAnimation("coin"));
        manager.PlayAnimation(ids.back(), true, false, false);
        manager.UpdateAnimation(ids.back(), kFrameTime * float(i % 8));  // starts the clock only (see above)
    }
    if (!manager.GetCurrentFrameAnimation(ids[0])) {
        state.SkipWithError("the animation did not load");
        return;
    }
    for (auto _ : state) {
        bench.engine->Gfx_BeginScene();
        for (int i = 0; i < kInstances; ++i) {
            manager.UpdateAnimation(ids[i], kFrameTime);
            manager.RenderAnimation(ids[i], bench.X(i), bench.Y(i), 0, nullptr, nullptr);
        }
        bench.engine->Gfx_EndScene();
        bench.device->draws.clear();
    }
    manager.UnloadAll();
    state.SetItemsProcessed(state.iterations() * kInstances);
}
BENCHMARK(BM_ManagerInstances)->Unit(benchmark::kMicrosecond);

// The baseline: one frame animation object per instance, advanced and drawn directly.
void BM_PlainAnimations(benchmark::State& state) {
    AnimationBench bench;
    auto resources = std::make_unique<ResourceManager>("anims.res");
    Animation* source = resources->GetAnimation("spin");
    if (!source) {
        state.SkipWithError("the animation script did not load");
        return;
    }
    std::vector<Animation> animations(kInstances, *source);
    for (int i = 0; i < kInstances; ++i) {
        animations[i].Play();
        animations[i].Update(kFrameTime * float(i % 8));
    }
    for (auto _ : state) {
        bench.engine->Gfx_BeginScene();
        for (int i = 0; i < kInstances; ++i) {
            animations[i].Update(kFrameTime);
            animations[i].RenderEx(bench.X(i), bench.Y(i), 0, 1, 1);
        }
        bench.engine->Gfx_EndScene();
        bench.device->draws.clear();
    }
    animations.clear();
    resources.reset();
    state.SetItemsProcessed(state.iterations() * kInstances);
}
BENCHMARK(BM_PlainAnimations)->Unit(benchmark::kMicrosecond);

}  // namespace
