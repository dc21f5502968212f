// Start-up cost of the game program on the demo data against a minimal SDL + OpenGL program, both
// started as fresh processes in the same run and timed from fork to exit:
// - BM_GameFirstFrame: the game with its shared libraries, its start-up (game data, profiles, the
//   1024x768 window with its OpenGL 3.3 core context, the device's shader, the sound list, the
//   main menu scene), one frame drawn and presented, and its stop in the normal order;
// - BM_FloorSdlGlPresent: the minimal SDL and OpenGL program bench_startup_floor (startup_floor.c,
//   linking SDL alone): SDL's video, the same window and context kind, one clear, one present, and
//   its stop.
// The peak resident memory of each run is reported as a counter.
//
// Run from the build folder: bench/bench_startup (the game and its demo are found beside it).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "bench/ChildProcess.h"

namespace {

std::string g_self;

std::string BinaryDir() {
    return g_self.substr(0, g_self.rfind('/')) + "/..";
}

// Starts the program, waits for it, and answers its wall time in seconds and peak memory in KiB.
bool RunProcess(const std::vector<std::string>& args, double* seconds, long* max_rss_kib) {
    const ChildProcessRun run = RunChildProcess(args);
    *seconds = run.wallSeconds;
    *max_rss_kib = run.usage.ru_maxrss;
    return run.succeeded;
}

void Measure(benchmark::State& state, const std::vector<std::string>& args) {
    long rss = 0;
    for (auto _ : state) {
        double seconds = 0;
        if (!RunProcess(args, &seconds, &rss)) {
            state.SkipWithError("the program failed");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["peak_rss_MiB"] = static_cast<double>(rss) / 1024.0;
}

void BM_GameFirstFrame(benchmark::State& state) {
    const std::string dir = BinaryDir();
    Measure(state, {dir + "/corvane", "--game-dir", dir + "/demo/game", "--frames", "1"});
}

void BM_FloorSdlGlPresent(benchmark::State& state) { Measure(state, {BinaryDir() + "/bench/bench_startup_floor"}); }

BENCHMARK(BM_FloorSdlGlPresent)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_GameFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

// A new folder of this run's own under the temporary directory, empty when none could be made.
std::string MakeRunFolder() {
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "corvane-bench-XXXXXX").string();
    if (error || !mkdtemp(pattern.data())) return {};
    return pattern;
}

int main(int argc, char** argv) {
    g_self = SelfExecutablePath();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The game's logs, player data and single-instance lock stay out of the user's folders, in a
    // folder of this run's own: runs side by side (or a game playing meanwhile) neither share
    // files nor take each other for a second copy, which would end at once. It goes with the run.
    const std::string folder = MakeRunFolder();
    if (folder.empty()) {
        std::fprintf(stderr, "bench_startup: no folder for the run in the temporary directory\n");
        return 1;
    }
    std::filesystem::create_directory(folder + "/run");
    setenv("XDG_STATE_HOME", (folder + "/state").c_str(), 1);
    setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (folder + "/run").c_str(), 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
