// A match-3 board: 64 pieces (two animated layers each) updated and drawn through the match-3
// world object, 16 of them drawn cut while they slide in, against the baseline of drawing the same
// 128 current frames directly as plain frame animations. Both draw onto the recording device.
#include <benchmark/benchmark.h>
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "bench/BenchEngine.h"
#include "engine/gfx/Animation.h"
#include "engine/resources/ResourceManager.h"
#include "world/AnimationManager.h"
#include "world/Match3WorldObject.h"

namespace {

// Eight columns give eight rows, and the 16 cut pieces are the first two rows.
constexpr int kPieces = 64;
constexpr int kClipped = 16;
constexpr float kBoardFrameTime = 1.0f / 60.0f;

// Writes the image, scripts and lists that both benchmarks load, then starts an engine with a
// recording device. Each benchmark makes its own, and must drop its animations before this object
// goes, because the destructor releases the engine.
struct Match3Bench {
    Match3Bench() {
        namespace fs = std::filesystem;
        dir = fs::temp_directory_path() / "corvane_bench_match3";
        fs::create_directories(dir);
        // Remembered so the destructor can put the working folder back for whatever runs next.
        oldCwd = fs::current_path();
        fs::current_path(dir);
        // One plain colour, 256 by 32 pixels, which is room for exactly eight frames of 32 by 32.
        // The last argument of the write is the row length in bytes.
        std::vector<uint32_t> px(256 * 32, 0xFF40C0FF);
        stbi_write_png("gems.png", 256, 32, 4, px.data(), 256 * 4);
        // At a sixtieth of a second per update a gem frame lasts five updates (60 / 12) and a glow
        // frame seven and a half (60 / 8), so the two layers change frames at different moments.
        std::ofstream("gems.res") << "Texture t { filename = \"gems.png\" }\n"
                                     "Animation gem { texture = t rect = 0, 0, 32, 32 frames = 8 fps = 12 mode = LOOP }\n"
                                     "Animation glow { texture = t rect = 0, 0, 32, 32 frames = 4 fps = 8 mode = LOOP }\n";
        // Names are resolved in a chain: list.xml maps gem to gem.xml, which names the animation
        // inside gems.res.
        std::ofstream("gem.xml") << "<Animation><Resource path=\"gems.res\"><part><name>gem</name></part></Resource></Animation>";
        std::ofstream("glow.xml") << "<Animation><Resource path=\"gems.res\"><part><name>glow</name></part></Resource></Animation>";
        std::ofstream("list.xml") << "<Animations><Animation><name>gem</name><path>gem.xml</path></Animation>"
                                     "<Animation><name>glow</name><path>glow.xml</path></Animation></Animations>";
        engine = StartBenchEngine(nullptr, &device, true);
    }
    ~Match3Bench() {
        // The global engine pointer is cleared first, so it never refers to a released engine.
        SetCoreEngine(nullptr);
        engine->Release();
        std::filesystem::current_path(oldCwd);
    }
    // Piece 10 is in column 2 and row 1, so X and Y place it at (180, 140). Both benchmarks use
    // these positions.
    static float X(int i) { return float(100 + (i % 8) * 40); }
    static float Y(int i) { return float(100 + (i / 8) * 40); }

    std::filesystem::path dir, oldCwd;
    Engine* engine = nullptr;
    RecordingDevice* device = nullptr;
};

void BM_Match3Pieces(benchmark::State& state) {
    Match3Bench bench;
    CAnimationManager& manager = GetAnimationManager();
    manager.LoadAnimationList("list.xml");
    THidingObjectDesc desc;
    // Both the default and the idle animation carry a gem and a glow layer, so a piece has two
    // layers in either one.
    desc.animation_descs = {{"base_default", {"gem"}, {"glow"}}, {"idle", {"gem"}, {"glow"}}};
    std::vector<std::unique_ptr<CMatch3WorldObject>> pieces;
    for (int i = 0; i < kPieces; ++i) {
        auto piece = std::make_unique<CMatch3WorldObject>();
        if (!piece->InitFromDescription(&desc)) {
            state.SkipWithError("the piece's animations did not load");
            return;
        }
        // Equal bounds leave no spread in the idle time, and they are set before the roll so that
        // it uses them.
        piece->idleMinimum = piece->idleMaximum = 1000;
        piece->RollIdleTime();
        piece->SetPosition(Match3Bench::X(i), Match3Bench::Y(i));
        piece->SetMode(0, 0);
        pieces.push_back(std::move(piece));
    }
    float slide = 0;
    for (auto _ : state) {
        // Runs from 1 to 90, then 0, and repeats every 91 iterations, so the cut pieces are
        // measured at many offsets and not just one.
        slide = slide >= 90 ? 0 : slide + 1;
        bench.engine->Gfx_BeginScene();
        for (int i = 0; i < kPieces; ++i) {
            pieces[i]->Update(kBoardFrameTime);
            if (i < kClipped) pieces[i]->DrawClipped(slide, slide, {0, 1});
            else pieces[i]->Render();
        }
        bench.engine->Gfx_EndScene();
        bench.device->draws.clear();
    }
    // The pieces go before the manager unloads the animations they play, and both steps happen
    // while the engine is still alive.
    pieces.clear();
    manager.UnloadAll();
    state.SetItemsProcessed(state.iterations() * kPieces);
}
BENCHMARK(BM_Match3Pieces)->Unit(benchmark::kMicrosecond);

// The baseline: each piece's two current frames as plain frame animations, advanced and drawn.
void BM_PlainPieceFrames(benchmark::State& state) {
    Match3Bench bench;
    // Made after the bench object, which writes gems.res and makes its folder current.
    auto resources = std::make_unique<ResourceManager>("gems.res");
    Animation* gem = resources->GetAnimation("gem");
    Animation* glow = resources->GetAnimation("glow");
    if (!gem || !glow) {
        state.SkipWithError("the animation script did not load");
        return;
    }
    std::vector<Animation> frames;
    // Each piece gets its own copies, so every frame position advances separately. The gem of
    // piece i is at 2i and its glow at 2i + 1: piece 5 uses 10 and 11.
    for (int i = 0; i < kPieces; ++i) frames.push_back(*gem), frames.push_back(*glow);
    for (Animation& a : frames) a.Play();
    for (auto _ : state) {
        bench.engine->Gfx_BeginScene();
        for (int i = 0; i < kPieces; ++i)
            for (int layer = 0; layer < 2; ++layer) {
                Animation& a = frames[size_t(i * 2 + layer)];
                a.Update(kBoardFrameTime);
                a.RenderEx(Match3Bench::X(i), Match3Bench::Y(i), 0, 1, 1);
            }
        bench.engine->Gfx_EndScene();
        bench.device->draws.clear();
    }
    // The copies are dropped before the resources they came from, and both before the engine.
    frames.clear();
    resources.reset();
    // Counts pieces and not the 128 frames, so the rate compares directly with the one for the
    // match-3 objects.
    state.SetItemsProcessed(state.iterations() * kPieces);
}
BENCHMARK(BM_PlainPieceFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
