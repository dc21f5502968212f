// Scripted movies: one movie of 100 sprite layers, each moved and turned by a looping affine script
// and faded by a looping tween queue, stepped and drawn every frame, against the same 100 sprites
// moved and drawn directly. Both draw onto the recording device.
#include <benchmark/benchmark.h>
#include <stb_image_write.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchEngine.h"
#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine_Impl.h"
#include "world/MovieManager.h"
#include "world/MoviePlayer.h"
#include "xml/XmlFiles.h"

namespace {

// Builds a movie from generated XML and steps and draws it, then does the like with bare sprites
// placed by a formula. Both sides take their start positions from the same two functions and load
// the same small PNG, which the fixture writes into a temporary directory. The fixture makes that
// directory current before the engine starts, because the image is named by a relative path. Each
// frame ends by emptying the device's recorded draws, so that the list does not grow with the
// number of iterations.
constexpr int kMovieBenchLayers = 100;
constexpr float kMovieBenchFrame = 1.0f / 60.0f;

// Scatters the layers without random numbers, so every run draws the same picture: layer 30 is at
// x = 1110 % 900 = 210 and y = 1590 % 700 = 190.
float MovieBenchX(int i) { return float((i * 37) % 900); }
float MovieBenchY(int i) { return float((i * 53) % 700); }

struct MovieBench {
    MovieBench() {
        namespace fs = std::filesystem;
        dir = fs::temp_directory_path() / "corvane_bench_movies";
        fs::create_directories(dir);
        oldCwd = fs::current_path();
        fs::current_path(dir);
        std::vector<uint32_t> px(32 * 32, 0xFF40C0FF);
        stbi_write_png("sprite.png", 32, 32, 4, px.data(), 32 * 4);
        engine = StartBenchEngine(&renderer, &device, true);
    }
    ~MovieBench() {
        // The engine is let go before the old working directory comes back, so relative names keep
        // their meaning for as long as it is in use.
        SetCoreEngine(nullptr);
        engine->Release();
        std::filesystem::current_path(oldCwd);
    }
    std::filesystem::path dir, oldCwd;
    Engine* engine = nullptr;
    Renderer* renderer = nullptr;
    // Set by StartBenchEngine through the address passed to it; the benchmarks empty its draws.
    RecordingDevice* device = nullptr;
};

// Gives each layer a move to 40 below its start, the distance the baseline also covers, and a
// rotation of 6.28, about one full turn. Layer 30 goes from (210, 190) to (210, 230).
std::string MovieBenchScene() {
    std::string layers;
    for (int i = 0; i < kMovieBenchLayers; ++i) {
        const std::string x = std::to_string(MovieBenchX(i)), y = std::to_string(MovieBenchY(i));
        layers += "<Layer><resource>sprite.png</resource><create_position x=\"" + x + "\" y=\"" + y +
                  "\"/><life_time>100000</life_time><loop>1</loop><alpha_enable_coeff>5000</alpha_enable_coeff>"
                  "<affine_behavior>"
                  "<action><type>move</type><coeff>1</coeff><move_position x=\"" + x + "\" y=\"" + std::to_string(MovieBenchY(i) + 40) +
                  "\"/></action><action><type>rotate</type><coeff>2</coeff><rotation>6.28</rotation></action>"
                  "</affine_behavior><tweens_loop><queue>"
                  "<transform><type>alpha</type><param1>128</param1><duration>500</duration></transform>"
                  "<transform><type>alpha</type><param1>255</param1><duration>500</duration></transform>"
                  "</queue></tweens_loop></Layer>";
    }
    return "<Scene><life_time>100000</life_time><Layers>" + layers + "</Layers></Scene>";
}

void BM_MovieLayers(benchmark::State& state) {
    MovieBench bench;
    // Declared after the fixture and so destroyed before it: on the early return too, the manager
    // goes while the engine is still there.
    CMovieManager manager;
    TTarvexMovie record;
    const std::string scene = MovieBenchScene();
    LoadObjectFromXmlString(record, scene.c_str(), "Scene");
    manager.DeclareMovie("bench", record);
    CMoviePlayer* player = manager.Create("bench");
    // Looking at the first layer's sprite is enough to notice a missing image, since all layers
    // name the same file.
    if (!player || player->LayerCount() != kMovieBenchLayers || !player->Layer(0).sprite) {
        state.SkipWithError("the movie did not build");
        return;
    }
    // One step outside the timed loop keeps any first-update work out of the figures.
    player->Update(kMovieBenchFrame);
    for (auto _ : state) {
        bench.engine->Gfx_BeginScene();
        player->Update(kMovieBenchFrame);
        player->Render(nullptr, nullptr);
        bench.engine->Gfx_EndScene();
        bench.device->draws.clear();
    }
    manager.DestroyAllMovies();
    state.SetItemsProcessed(state.iterations() * kMovieBenchLayers);
}
BENCHMARK(BM_MovieLayers)->Unit(benchmark::kMicrosecond);

// The baseline: the same sprites, moved and turned by a plain formula and drawn directly.
void BM_PlainSprites(benchmark::State& state) {
    MovieBench bench;
    HTEXTURE texture = bench.engine->Texture_Load("sprite.png");
    if (!texture) {
        state.SkipWithError("the texture did not load");
        return;
    }
    std::vector<std::unique_ptr<Sprite>> sprites;
    for (int i = 0; i < kMovieBenchLayers; ++i) sprites.push_back(std::make_unique<Sprite>(texture, 0.0f, 0.0f, 32.0f, 32.0f));
    float t = 0;
    for (auto _ : state) {
        t += kMovieBenchFrame;
        // Both values are sawtooths over t in seconds. At t = 1.5 the phase is 0.5, which puts the
        // sprites 20 lower, and the angle is 1.5 * 3.14 = 4.71; at t = 2 both start again from 0.
        const float phase = std::fmod(t, 1.0f), angle = std::fmod(t, 2.0f) * 3.14f;
        const uint32_t colour = 0xFFFFFFFFu;
        bench.engine->Gfx_BeginScene();
        for (int i = 0; i < kMovieBenchLayers; ++i)
            RenderSprite(sprites[i].get(), MovieBenchX(i), MovieBenchY(i) + 40 * phase, angle, 1, 1, &colour);
        bench.engine->Gfx_EndScene();
        bench.device->draws.clear();
    }
    // The sprites were made from this texture, so they go before it is freed, and both go before
    // the fixture releases the engine.
    sprites.clear();
    bench.engine->Texture_Free(texture);
    state.SetItemsProcessed(state.iterations() * kMovieBenchLayers);
}
BENCHMARK(BM_PlainSprites)->Unit(benchmark::kMicrosecond);

}  // namespace
