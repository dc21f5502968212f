// Loading a location of 2,000 objects inside the location scene while its loading thread draws
// the loading screen (onto the recording device), against the same scene whose thread cannot
// start, and against the bare load on the main thread. The ratios are what the drawing thread and
// the scene's own set-up cost the load; the counter "loading_fps" is how many loading screens were
// drawn per second meanwhile.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/BenchEngine.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "engine/resources/ResourceManager.h"
#include "engine/system/Threading.h"
#include "engine/util/DecoderLibraries.h"
#include "flow/LocationLoading.h"
#include "scenes/HidingObjectsScene.h"
#include "scenes/LocationSceneHost.h"
#include "world/ObjectLoading.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kThreadBenchObjects = 2000;

std::string ThreadBenchObjectName(int i) { return "object_" + std::to_string(i); }

void ThreadBenchPut(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The bench location and the loading screen's resources in a folder of their own (the current
// folder while the benchmarks run).
struct ThreadBenchFolder {
    std::filesystem::path root, old;
    ThreadBenchFolder() {
        old = std::filesystem::current_path();
        root = std::filesystem::temp_directory_path() / ("corvane_bench_loading_" + std::to_string(getpid()));
        const std::filesystem::path folder = root / "data/Maps/bench";
        ThreadBenchPut(folder / "main.xml",
                       "<Location_Desc><TechName>bench</TechName><Location size='1'><SubLocation><n>0</n>"
                       "<Games size='1'><Game><n>0</n></Game></Games></SubLocation></Location></Location_Desc>");
        ThreadBenchPut(folder / "inventory_tweens.xml", "<tweens size='0'/>");
        std::string list = "<Objects>\n";
        for (int i = 0; i < kThreadBenchObjects; ++i) {
            const std::string name = ThreadBenchObjectName(i);
            const std::string file = "data/Maps/bench/Objects/" + name + ".xml";
            ThreadBenchPut(root / file, "<Object>\n\t<name>" + name + "</name>\n\t<type>" + name +
                                            "</type>\n\t<states size=\"1\">\n\t\t<states>\n\t\t\t<sprite>spt_" + name +
                                            "</sprite>\n\t\t</states>\n\t</states>\n</Object>\n");
            list += "\t<Object name=\"" + name + "\" type=\"" + name + "\">" + file + "</Object>\n";
        }
        ThreadBenchPut(folder / "Objects.xml", list + "</Objects>\n");
        // Untextured loading sprites: the drawing costs the batch, not the pixels.
        std::string res;
        for (const char* sprite : {"spt_back_loading", "spt_canvas_loading", "spt_canvas_loading_line",
                                   "spt_canvas_loading_over", "spt_loading_cursor"})
            res += std::string("Sprite ") + sprite + " { rect = 0, 0, 64, 16 }\n";
        ThreadBenchPut(root / "main.res", res);
        ThreadBenchPut(root / "scene.res", "; the location scene's own resources (none)\n");
        std::filesystem::current_path(root);
    }
    ~ThreadBenchFolder() {
        std::filesystem::current_path(old);
        std::filesystem::remove_all(root);
    }
};

// The location-wide load and the first lookup of every description.
bool ThreadBenchLoad() {
    GetWorldObjectRegistry().ReleaseLocationData();
    TLocation record;
    if (!LoadLocation(kLocationLoadPlay, "bench", "-1", 0, &record)) return false;
    for (int i = 0; i < kThreadBenchObjects; ++i)
        if (!GetDescriptionByName(ThreadBenchObjectName(i))) return false;
    return true;
}

// The loading screen's host: the bench's loading sprites, and a count of the frames drawn. The
// recording device's list of draws is emptied every frame by the drawing thread itself.
struct ThreadBenchHost : NeutralLocationSceneHost {
    ResourceManager* GlobalResources() override { return resources; }
    void DrawLoadingFrameEdges() override {
        frames.fetch_add(1);
        device->draws.clear();
    }
    ResourceManager* resources = nullptr;
    RecordingDevice* device = nullptr;
    std::atomic<int> frames{0};
};

// A thread object whose thread never starts: the scene then loads without a loading screen.
struct ThreadBenchNoThread : Thread {
    bool Start(ThreadRoutine, void*, uint32_t) override { return false; }
    bool Join() override { return false; }
    bool IsSuspended() override { return false; }
    bool Resume() override { return false; }
};

class ThreadBenchScene : public CHidingObjectsScene {
public:
    explicit ThreadBenchScene(bool withThread) : withThread_(withThread) {}

protected:
    bool LoadLocation() override { return ThreadBenchLoad(); }
    Thread* MakeLoadingThread() override {
        return withThread_ ? CHidingObjectsScene::MakeLoadingThread() : new ThreadBenchNoThread();
    }

private:
    bool withThread_;
};

struct ThreadBenchWorld {
    ThreadBenchFolder folder;
    Renderer* renderer = nullptr;
    RecordingDevice* device = nullptr;
    Engine* engine = StartBenchEngine(&renderer, &device, true);
    ResourceManager resources{"main.res"};
    // The scene opens the video decoders at its first load, once per program: done before any
    // timing, so that no single measured load pays for it.
    bool decoders = FfmpegAvailable();
};

ThreadBenchWorld& TheThreadBenchWorld() {
    static ThreadBenchWorld world;
    return world;
}

void BM_LoadLocationOnTheMainThreadAlone(benchmark::State& state) {
    TheThreadBenchWorld();
    for (auto _ : state)
        if (!ThreadBenchLoad()) state.SkipWithError("load failed");
    GetWorldObjectRegistry().ReleaseLocationData();
}
BENCHMARK(BM_LoadLocationOnTheMainThreadAlone)->Unit(benchmark::kMillisecond);

// The location scene around the load: with the loading thread drawing (1) or without it (0).
void BM_LoadLocationInTheScene(benchmark::State& state) {
    ThreadBenchWorld& world = TheThreadBenchWorld();
    ThreadBenchHost host;
    host.resources = &world.resources;
    host.device = world.device;
    SetLocationSceneHost(&host);
    CHidingObjectsScene::SkipLoadingFadeIn() = true;
    GameParams().min_animation_time = 0;
    double seconds = 0;
    for (auto _ : state) {
        ThreadBenchScene scene(state.range(0) != 0);
        const auto start = std::chrono::steady_clock::now();
        if (!scene.Create("scene.res")) state.SkipWithError("scene not made");
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        scene.Release();
        CHidingObjectsScene::SkipLoadingFadeIn() = true;
        state.ResumeTiming();
    }
    state.counters["loading_fps"] = seconds > 0 ? host.frames.load() / seconds : 0;
    SetLocationSceneHost(nullptr);
    GetWorldObjectRegistry().ReleaseLocationData();
    world.device->draws.clear();
}
BENCHMARK(BM_LoadLocationInTheScene)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
