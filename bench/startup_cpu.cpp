// Start-up CPU of the game program against the minimal SDL and OpenGL window, as a player's machine
// spends it: both started as fresh processes, one after the other in every round (the order
// alternating), their CPU time (user + system, from exec to exit) taken from the kernel's account
// of the child, and the medians of the rounds compared.
// - the minimal window (bench_startup_floor, startup_floor.c): SDL's video, a 1024x768 window
//   with an OpenGL 3.3 core context, one clear, one present, glFinish, and its stop; it links SDL
//   alone;
// - the game (corvane on the demo data with --frames 1): its shared libraries, its start-up (game
//   data, profiles, the window and context, the device's shader, the sound list, the first scenes),
//   its first frame drawn and presented, and its stop in the normal order.
// Both figures include the program's stop after its frame, so the ratio is an upper bound of the
// start to the first frame. Besides the ratio of the medians, the median of the rounds' own ratios
// is given: a round's two runs meet the same load of the machine. Every run gets fresh folders of its own for HOME and the XDG data,
// state and configuration folders: no player files or logs carry over from one run to the next.
// The per-user cache (XDG_CACHE_HOME: the graphics driver's shader cache and the game's own store
// of linked shader programs) is one folder of the measurement, filled by an untimed run of each
// program first, as on a machine where the game has run before; with --cold-shader-cache every run
// gets an empty one (the first start on a machine: the game then compiles its shader programs, and
// the software rasteriser the pixel pipelines of the first frame's draws, which the minimal window,
// drawing nothing, never does).
//
// Run from the build folder: bench/bench_startup_cpu [ROUNDS] [--cold-shader-cache] [-- GAME ARGS...]
// (for example "-- no_branding" to start on the main menu instead of the logos).
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/ChildProcess.h"

namespace {

struct StartupRun {
    double cpuMs = 0, userMs = 0, systemMs = 0, wallMs = 0, peakMiB = 0;
};

double Milliseconds(const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; }

std::filesystem::path MakeTemporaryFolder(const std::filesystem::path& parent) {
    std::string pattern = (parent / "corvane-startup-XXXXXX").string();
    return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

// Runs the program with HOME and the XDG data, state and configuration folders in a fresh folder
// under `session`, and the shader cache in `cache` (a fresh one when empty); false when it could
// not start or did not end with status 0.
bool RunOnce(const std::vector<std::string>& args, const std::filesystem::path& session,
             const std::filesystem::path& cache, StartupRun* run) {
    const std::filesystem::path folder = MakeTemporaryFolder(session);
    if (folder.empty()) return false;
    const ChildProcessRun child = RunChildProcess(args, [&folder, &cache] {
        const char* names[] = {"HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"};
        for (const char* name : names) {
            const bool shared = std::strcmp(name, "XDG_CACHE_HOME") == 0 && !cache.empty();
            const std::filesystem::path path = shared ? cache : folder / name;
            std::filesystem::create_directories(path);
            setenv(name, path.c_str(), 1);
        }
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) dup2(quiet, 1), dup2(quiet, 2);
    });
    run->wallMs = child.wallSeconds * 1000.0;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    run->userMs = Milliseconds(child.usage.ru_utime);
    run->systemMs = Milliseconds(child.usage.ru_stime);
    run->cpuMs = run->userMs + run->systemMs;
    run->peakMiB = child.usage.ru_maxrss / 1024.0;
    return child.succeeded;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

StartupRun Medians(const std::vector<StartupRun>& runs) {
    auto of = [&runs](double StartupRun::*field) {
        std::vector<double> values;
        for (const StartupRun& r : runs) values.push_back(r.*field);
        return Median(values);
    };
    return {of(&StartupRun::cpuMs), of(&StartupRun::userMs), of(&StartupRun::systemMs), of(&StartupRun::wallMs),
            of(&StartupRun::peakMiB)};
}

void PrintRow(const char* name, const StartupRun& m) {
    std::printf("%-28s %8.1f %8.1f %8.1f %8.1f %9.1f\n", name, m.cpuMs, m.userMs, m.systemMs, m.wallMs, m.peakMiB);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string self = SelfExecutablePath();
    if (self.empty()) return 1;
    const std::filesystem::path benchDir = std::filesystem::path(self).parent_path();
    const std::filesystem::path buildDir = benchDir.parent_path();

    int rounds = 15;
    bool coldCache = false;
    int at = 1;
    for (; at < argc && std::strcmp(argv[at], "--") != 0; ++at) {
        if (std::strcmp(argv[at], "--cold-shader-cache") == 0)
            coldCache = true;
        else
            rounds = std::max(1, std::atoi(argv[at]));
    }
    std::vector<std::string> game = {(buildDir / "corvane").string(), "--game-dir", (buildDir / "demo/game").string(),
                                     "--frames", "1"};
    if (at < argc && std::strcmp(argv[at], "--") == 0)
        for (++at; at < argc; ++at) game.push_back(argv[at]);
    const std::vector<std::string> floor = {(benchDir / "bench_startup_floor").string()};

    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::filesystem::path session = MakeTemporaryFolder(std::filesystem::temp_directory_path());
    if (session.empty()) return 1;
    const std::filesystem::path cache = coldCache ? std::filesystem::path() : session / "shader-cache";
    std::vector<StartupRun> floorRuns, gameRuns;
    bool ok = true;
    if (!coldCache) {
        StartupRun untimed;
        ok = RunOnce(floor, session, cache, &untimed) && RunOnce(game, session, cache, &untimed);
    }
    for (int round = 0; ok && round < rounds; ++round) {
        StartupRun f, g;
        const bool floorFirst = round % 2 == 0;
        ok = floorFirst ? RunOnce(floor, session, cache, &f) && RunOnce(game, session, cache, &g)
                        : RunOnce(game, session, cache, &g) && RunOnce(floor, session, cache, &f);
        floorRuns.push_back(f);
        gameRuns.push_back(g);
    }
    std::error_code ignored;
    std::filesystem::remove_all(session, ignored);
    if (!ok) {
        std::fprintf(stderr, "bench_startup_cpu: a run failed\n");
        return 1;
    }
    const StartupRun floorMedian = Medians(floorRuns), gameMedian = Medians(gameRuns);
    std::string gameName = "game (--frames 1";
    for (size_t i = 5; i < game.size(); ++i) gameName += " " + game[i];
    gameName += ")";
    std::printf("Start-up CPU, exec to exit, medians of %d interleaved rounds, %s shader cache\n", rounds,
                coldCache ? "cold" : "warm");
    std::printf("%-28s %8s %8s %8s %8s %9s\n", "", "cpu ms", "user ms", "sys ms", "wall ms", "peak MiB");
    PrintRow("minimal SDL + OpenGL window", floorMedian);
    PrintRow(gameName.c_str(), gameMedian);
    std::vector<double> roundRatios;
    for (size_t i = 0; i < gameRuns.size(); ++i) roundRatios.push_back(gameRuns[i].cpuMs / floorRuns[i].cpuMs);
    std::printf("game / minimal window (cpu): %.2f (ratio of the medians), %.2f (median of the rounds' ratios)\n",
                gameMedian.cpuMs / floorMedian.cpuMs, Median(roundRatios));
    return 0;
}
