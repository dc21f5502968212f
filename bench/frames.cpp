// The real program's frames on the demo data against a floor of one textured quad, as CPU time per
// frame on the real OpenGL path (Mesa's software renderer: SDL_VIDEODRIVER=offscreen through EGL by
// default; under an X server with SDL_VIDEODRIVER=x11). Each scene runs in a child process of its
// own: the program's start-up (in-process, as the program's entry does it) on a 1920x1080 desktop,
// so its window is 1024x768 and the design is drawn at scale 1, then the scene's frames, each
// followed by one frame of the floor in the same process:
// - BM_MainMenuFrame: the main menu from frame 60 on, as a returning player sees it: Enter at
//   frame 5 keeps the offered player name (the first start's name dialog darkens the menu);
// - BM_GardenFrame: the same Enter, "Start" clicked at frame 70, the garden from frame 220 on;
// - BM_WorkshopFrame: the garden's ladder to the attic and the attic's door to the workshop, a room
//   of the mini-game sets (its back, its shelf, the star and the interface), from frame 480 on;
// - BM_AtticFirstFamilyWindow: the attic's token 1 (the droids, a game of the first family) in its
//   mini window over the attic, from frame 420 on;
// - BM_AtticTemplateWindow: the attic's token 10 (the swap tiles, a template game) likewise.
// A game frame is everything from one frame start to the next (input, update, drawing, present);
// it is timed from after the floor frame before it to the next frame's start, after a glFinish so
// the rasteriser's threads have done its drawing.
// The floor, in a 1024x768 window and OpenGL 3.3 core context of its own: clear, one full-screen
// quad of a 1024x768 RGBA texture through a shader that samples it linearly and multiplies it by
// the vertex colour, blended (source alpha, one minus source alpha), swap, glFinish.
// Reported per scene: the scene's frame times (manual time = CPU seconds), and as counters the
// medians of the frames and of the interleaved floor frames, their ratio (x_floor), and per frame the
// draw calls and the searches of the interface for a control by name.
//
// Run from the build folder: bench/bench_frames (the game and its demo are found beside it).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <epoxy/gl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/ChildProcess.h"
#include "app/Application.h"
#include "app/GameServices.h"
#include "app/ProgramOptions.h"
#include "engine/gfx/Renderer.h"
#include "data/LocationRecords.h"
#include "engine/system/Engine_Impl.h"
#include "flow/FlowGlobals.h"
#include "flow/GameStateQueries.h"
#include "flow/GuiLookup.h"
#include "game/BaseGame.h"

namespace {

constexpr int kSamples = 150;
constexpr int kWidth = 1024, kHeight = 768;

std::string g_self;

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

const char* kFloorVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aTex;
out vec2 vTex;
void main() {
    gl_Position = vec4(aPos, 0.5, 1.0);
    vTex = aTex;
}
)";

const char* kFloorFragment = R"(#version 330 core
in vec2 vTex;
uniform sampler2D uTexture;
uniform vec4 uColor;
out vec4 oColor;
void main() { oColor = texture(uTexture, vTex) * uColor; }
)";

GLuint CompileFloorShader(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

// The floor's window, context and GL objects. Made on first use, with the program's own context
// saved and made current again after each frame.
class FloorQuad {
public:
    bool Ready() const { return context_ != nullptr; }

    bool Create() {
        SDL_Window* gameWindow = SDL_GL_GetCurrentWindow();
        SDL_GLContext gameContext = SDL_GL_GetCurrentContext();
        window_ = SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
        if (!window_) return false;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) return false;
        SDL_GL_SetSwapInterval(0);
        GLuint program = glCreateProgram();
        glAttachShader(program, CompileFloorShader(GL_VERTEX_SHADER, kFloorVertex));
        glAttachShader(program, CompileFloorShader(GL_FRAGMENT_SHADER, kFloorFragment));
        glLinkProgram(program);
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
        glUniform4f(glGetUniformLocation(program, "uColor"), 1, 1, 1, 1);

        // A picture with something in every texel, opaque.
        std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                pixels[size_t(y) * kWidth + x] = 0xFF000000u | uint32_t(x & 0xFF) << 16 | uint32_t(y & 0xFF) << 8 |
                                                 uint32_t((x ^ y) & 0xFF);
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());

        const float quad[] = {-1, 1, 0, 0, 1, 1, 1, 0, 1, -1, 1, 1, -1, 1, 0, 0, 1, -1, 1, 1, -1, -1, 0, 1};
        GLuint vao = 0, vbo = 0;
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glGenBuffers(1, &vbo);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glFinish();
        SDL_GL_MakeCurrent(gameWindow, gameContext);
        return true;
    }

    // One floor frame; answers its CPU seconds.
    double Frame() {
        SDL_Window* gameWindow = SDL_GL_GetCurrentWindow();
        SDL_GLContext gameContext = SDL_GL_GetCurrentContext();
        SDL_GL_MakeCurrent(window_, context_);
        const double start = CpuSeconds();
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        SDL_GL_SwapWindow(window_);
        glFinish();
        const double seconds = CpuSeconds() - start;
        SDL_GL_MakeCurrent(gameWindow, gameContext);
        return seconds;
    }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

// Where the timed frames were: the location played and the type of the game in its mini window,
// so that a scene whose script no longer reaches its place shows it.
std::string SceneWhere() {
    std::string where = g_pLoadedLocation ? g_pLoadedLocation->TechName : std::string("no location");
    if (g_pAdditionalGame && g_pAdditionalGame->GetDescription())
        where += ", mini window type " + std::to_string(g_pAdditionalGame->GetDescription()->game_type);
    return where;
}

struct SceneSamples {
    std::vector<double> frames, floors;
    std::string where;
    double drawCallsPerFrame = 0;
    double controlSearchesPerFrame = 0;  // searches of the interface for a control by name
};

// Times the program's frames first..first+kSamples-1, each followed by a floor frame.
class FrameSampler {
public:
    explicit FrameSampler(uint32_t first) : first_(first) {}

    void AtFrameStart(uint32_t frame) {
        if (frame < first_ || frame > first_ + kSamples) return;
        Renderer* renderer = Engine_Impl::Current() ? Engine_Impl::Current()->GfxRenderer() : nullptr;
        // While the loading thread holds the drawing context, nothing is timed.
        if (!renderer || !SDL_GL_GetCurrentContext()) {
            frameStart_ = -1;
            return;
        }
        glFinish();
        if (frameStart_ >= 0) {
            samples_.frames.push_back(CpuSeconds() - frameStart_);
            drawCalls_ += renderer->DrawCalls() - drawCallsAtStart_;
            searches_ += GuiObjectSearches() - searchesAtStart_;
        }
        if (frame == first_ + kSamples) {
            samples_.where = SceneWhere();
            return;
        }
        if (!floor_.Ready() && !floor_.Create()) return;
        samples_.floors.push_back(floor_.Frame());
        drawCallsAtStart_ = renderer->DrawCalls();
        searchesAtStart_ = GuiObjectSearches();
        frameStart_ = CpuSeconds();
    }

    SceneSamples Take() {
        if (!samples_.frames.empty()) {
            samples_.drawCallsPerFrame = double(drawCalls_) / double(samples_.frames.size());
            samples_.controlSearchesPerFrame = double(searches_) / double(samples_.frames.size());
        }
        return samples_;
    }

private:
    uint32_t first_;
    FloorQuad floor_;
    SceneSamples samples_;
    double frameStart_ = -1;
    uint64_t drawCallsAtStart_ = 0, drawCalls_ = 0;
    uint64_t searchesAtStart_ = 0, searches_ = 0;
};

std::string BinaryDir() { return g_self.substr(0, g_self.rfind('/')) + "/.."; }

bool WriteAll(int fd, const void* data, size_t size) {
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n <= 0) return false;
        p += n, size -= size_t(n);
    }
    return true;
}

bool ReadAll(int fd, void* data, size_t size) {
    auto* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = read(fd, p, size);
        if (n <= 0) return false;
        p += n, size -= size_t(n);
    }
    return true;
}

// The child: the program on the demo data in this process, its samples written to fd.
[[noreturn]] void RunScene(int fd, uint32_t firstTimed, const std::vector<std::string>& events) {
    char folder[] = "/tmp/corvane-frames-XXXXXX";
    if (!mkdtemp(folder)) _exit(3);
    const std::string home = folder;
    for (const char* sub : {"/state", "/data", "/run"}) std::filesystem::create_directories(home + sub);
    setenv("XDG_STATE_HOME", (home + "/state").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (home + "/run").c_str(), 1);
    if (chdir((BinaryDir() + "/demo/game").c_str()) != 0) _exit(4);

    std::vector<std::string> args = {"--frames", std::to_string(firstTimed + kSamples), "--screen", "1920x1080",
                                     "no_branding"};
    for (const std::string& e : events) args.insert(args.end(), {"--event", e});
    const ProgramOptions options = ParseProgramOptions(args);
    RunOptions run;
    run.frames = options.frames;
    run.screenWidth = options.screenWidth;
    run.screenHeight = options.screenHeight;
    run.events = options.events;
    FrameSampler sampler(firstTimed);
    run.frameStartHook = [&sampler](uint32_t frame) { sampler.AtFrameStart(frame); };

    GameServices services;
    services.Install();
    RunApplication("corvane " + options.commandLine, run);
    services.Uninstall();
    std::filesystem::remove_all(home);

    const SceneSamples samples = sampler.Take();
    bool ok = true;
    for (const std::vector<double>* v : {&samples.frames, &samples.floors}) {
        const uint64_t n = v->size();
        ok = ok && WriteAll(fd, &n, sizeof n) && WriteAll(fd, v->data(), n * sizeof(double));
    }
    const uint64_t whereSize = samples.where.size();
    ok = ok && WriteAll(fd, &samples.drawCallsPerFrame, sizeof(double)) &&
         WriteAll(fd, &samples.controlSearchesPerFrame, sizeof(double)) && WriteAll(fd, &whereSize, sizeof whereSize) &&
         WriteAll(fd, samples.where.data(), whereSize);
    _exit(ok ? 0 : 5);
}

bool ReadSamples(int fd, SceneSamples* out) {
    for (std::vector<double>* v : {&out->frames, &out->floors}) {
        uint64_t n = 0;
        if (!ReadAll(fd, &n, sizeof n) || n > 100000) return false;
        v->resize(n);
        if (!ReadAll(fd, v->data(), n * sizeof(double))) return false;
    }
    uint64_t whereSize = 0;
    if (!ReadAll(fd, &out->drawCallsPerFrame, sizeof(double)) ||
        !ReadAll(fd, &out->controlSearchesPerFrame, sizeof(double)) || !ReadAll(fd, &whereSize, sizeof whereSize) ||
        whereSize > 4096)
        return false;
    out->where.resize(whereSize);
    return ReadAll(fd, out->where.data(), whereSize);
}

bool SampleScene(uint32_t firstTimed, const std::vector<std::string>& events, SceneSamples* out) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        RunScene(fds[1], firstTimed, events);
    }
    close(fds[1]);
    const bool read = pid > 0 && ReadSamples(fds[0], out);
    close(fds[0]);
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
    return read && WIFEXITED(status) && WEXITSTATUS(status) == 0 && out->frames.size() == size_t(kSamples);
}

void MeasureScene(benchmark::State& state, uint32_t firstTimed, const std::vector<std::string>& events) {
    SceneSamples samples;
    if (!SampleScene(firstTimed, events, &samples)) {
        state.SkipWithError("the program's run failed or timed too few frames");
        return;
    }
    size_t i = 0;
    for (auto _ : state) state.SetIterationTime(samples.frames[i++ % samples.frames.size()]);
    const double frame = Median(samples.frames), floor = Median(samples.floors);
    state.counters["frame_ms"] = frame * 1e3;
    state.counters["floor_ms"] = floor * 1e3;
    state.counters["x_floor"] = floor > 0 ? frame / floor : 0;
    state.counters["draw_calls"] = samples.drawCallsPerFrame;
    state.counters["control_searches"] = samples.controlSearchesPerFrame;
    state.SetLabel(samples.where);
}

void BM_MainMenuFrame(benchmark::State& state) { MeasureScene(state, 60, {"5:key:13"}); }
void BM_GardenFrame(benchmark::State& state) { MeasureScene(state, 220, {"5:key:13", "70:click:512,322"}); }
void BM_WorkshopFrame(benchmark::State& state) {
    MeasureScene(state, 480, {"5:key:13", "70:click:512,322", "190:click:802,510", "210:click:68,425", "330:click:200,285"});
}

// The garden's "Play", its ladder to the attic, then a token of the attic's shelf.
std::vector<std::string> AtticTokenEvents(int token) {
    return {"5:key:13", "70:click:512,322", "190:click:802,510", "210:click:68,425",
            "300:click:" + std::to_string(40 + 80 * token) + ",584"};
}
void BM_AtticFirstFamilyWindow(benchmark::State& state) { MeasureScene(state, 420, AtticTokenEvents(1)); }
void BM_AtticTemplateWindow(benchmark::State& state) { MeasureScene(state, 420, AtticTokenEvents(10)); }

BENCHMARK(BM_MainMenuFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kSamples);
BENCHMARK(BM_GardenFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kSamples);
BENCHMARK(BM_WorkshopFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kSamples);
BENCHMARK(BM_AtticFirstFamilyWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kSamples);
BENCHMARK(BM_AtticTemplateWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kSamples);

}  // namespace

int main(int argc, char** argv) {
    g_self = SelfExecutablePath();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
