// Engine_Impl's system family: creation and release, the state table, the engine log, start-up and
// shut-down, the frame loop and the window's events.
#include <atomic>
#include <SDL.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "engine/gfx/ImageDecode.h"
#include "engine/gfx/Renderer.h"
#include "engine/platform/Clock.h"
#include "engine/platform/PathResolver.h"
#include "engine/platform/SdlWindow.h"
#include "engine/platform/SingleInstance.h"
#include "engine/platform/UrlLauncher.h"
#include "engine/platform/UserDirs.h"
#include "engine/system/Engine_Impl.h"
#include "engine/text/Utf8.h"

namespace {

// Carries the engine from creation to release: one shared Engine_Impl is made on demand, counted
// by reference, set up through the state setters, started by System_Initiate, run by System_Start
// and ended by System_Shutdown. The setters write to config_ and pass a value on where the window,
// device or mixer already exists; what is set earlier is picked up at start-up. A pass of the loop
// pumps events, waits for the clock, advances the timers and calls the frame and render callbacks.
// Focus events flip active_, which pauses the loop unless keepRunning is set. The splash runs in
// the same loop with its own callbacks swapped in.
Engine_Impl* g_instance = nullptr;
// Every sprite holds a reference, and sprites are also made and dropped by the loading screen's
// thread while the main thread loads: the count is atomic.
std::atomic<int> g_references{0};

constexpr size_t kErrorTextSize = 256;  // the error text keeps at most 255 bytes
constexpr size_t kTitleSize = 256;

// The program's folder from /proc/self/exe, with a trailing '/'.
std::string ProgramFolder() {
    char path[4096];
    // readlink writes no terminating zero, so the string is built from the returned length. On
    // failure the current folder stands in.
    ssize_t n = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (n <= 0) return "./";
    std::string folder(path, static_cast<size_t>(n));
    size_t slash = folder.rfind('/');
    // The cut keeps the slash: "/opt/game/run" gives "/opt/game/", so names can be appended
    // directly.
    return slash == std::string::npos ? "./" : folder.substr(0, slash + 1);
}

// A log or ini name as a path: absolute names stay, relative ones go into the logs folder
// (nothing is written into the game folder).
std::string LogPath(const char* name) {
    // The name must not be null; the caller handles null before it gets here.
    if (name[0] == '/') return name;
    return platform::LogsDir() + name;
}

// Opening for writing empties the file or creates it. A failure is ignored here, and System_Log
// then checks its own open.
void TruncateFile(const std::string& path) {
    if (FILE* f = std::fopen(path.c_str(), "w")) std::fclose(f);
}

// The splash: a 128 x 128 picture drawn in code (a ring with a soft edge), faded in and out.
struct SplashState {
    HTEXTURE texture = nullptr;
    Quad quad;
    float clock = 0;  // seconds
};
// The splash's frame callback captures nothing, so it reaches its texture, quad and clock through
// this object.
SplashState g_splash;

uint32_t SplashPixel(int x, int y) {
    // 63.5 is the middle of pixels 0 to 127, which makes the ring symmetric.
    float dx = x - 63.5f, dy = y - 63.5f;
    float r = std::sqrt(dx * dx + dy * dy);
    // The value falls evenly to 0 at radius 30 and 58. At radius 51 it is 1 - 7/14 = 0.5, which
    // gives alpha 127.
    float ring = 1.0f - std::fabs(r - 44.0f) / 14.0f;  // 1 on the ring's centre line
    if (ring <= 0) return 0;
    auto a = static_cast<uint32_t>(ring * 255.0f);
    // With y from 0 to 127 green runs from 96 to 223, so it stays within its byte when packed
    // below.
    uint32_t g = 96 + static_cast<uint32_t>(y);  // a vertical blue-green gradient
    return (a << 24) | (0x30u << 16) | (g << 8) | 0xE0u;
}

}  // namespace

// ---------------------------------------------------------------- creation and lifetime

Engine* CreateEngine(int version) {
    // Only an exact version match is served; otherwise no engine is created and no reference is
    // counted.
    if (version != ENGINE_VERSION) return nullptr;
    return Engine_Impl::Instance();
}

Engine_Impl* Engine_Impl::Instance() {
    if (!g_instance) g_instance = new Engine_Impl();
    // Each call counts, also when the engine already exists, so each needs its own Release.
    ++g_references;
    return g_instance;
}

// Adds no reference, so the caller must not release it. The result is null before the first
// Instance has finished constructing and after the last Release.
Engine_Impl* Engine_Impl::Current() { return g_instance; }

Engine_Impl::Engine_Impl() {
    appFolder_ = ProgramFolder();
    systemClock_ = std::make_unique<SystemClock>();
    // clock_ is a plain pointer to whichever clock is in use; systemClock_ stays owned here as the
    // one to fall back on.
    clock_ = systemClock_.get();
    // Resources come first because the later parts read files through them; the destructor takes
    // the parts down in the reverse order.
    CreateResources();
    CreateTimers();
    CreateGfx();
    CreateSound();
    CreateInput();
    // No engine log until StateLogFile names one: the program names it only once it knows that it
    // is the one running copy, so a second start never empties the first copy's log.
}

Engine_Impl::~Engine_Impl() {
    DestroyInput();
    DestroySound();
    DestroyGfx();
    DestroyTimers();
    DestroyResources();
}

void Engine_Impl::Release() {
    if (--g_references > 0) return;
    // A program that drops its last reference without shutting down is shut down here, while
    // Current() still finds the engine.
    if (window_) System_Shutdown();
    Resource_RemoveAllPacks();
    // Cleared before the delete, so nothing that runs during destruction can get the
    // half-destroyed engine from Current().
    g_instance = nullptr;
    g_references = 0;
    delete this;
}

void Engine_Impl::System_Stub() {}

void Engine_Impl::System_SetFlags(uint32_t flags) { config_.callerFlags = flags; }

// Null goes back to the system clock. The engine does not own a clock passed in, so it must live
// as long as it is in use.
void Engine_Impl::SetClock(Clock* clock) { clock_ = clock ? clock : systemClock_.get(); }

void Engine_Impl::GetDesktopSize(int* width, int* height) const {
    // Preset desktop sizes win if both are positive, then SDL's first display, and last the
    // configured screen size, so a missing video subsystem still gives an answer.
    int w = desktopWidth_, h = desktopHeight_;
    if (w <= 0 || h <= 0) {
        SDL_DisplayMode mode{};
        if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            w = mode.w;
            h = mode.h;
        } else {
            w = config_.screenWidth;
            h = config_.screenHeight;
        }
    }
    if (width) *width = w;
    if (height) *height = h;
}

// ---------------------------------------------------------------- log and errors

const char* Engine_Impl::System_GetErrorMessage() { return error_.c_str(); }

void Engine_Impl::System_Log(const char* format, ...) {
    if (config_.logFile.empty()) return;
    // The file is opened and closed for each entry, so earlier lines are on disk even if the
    // program ends abruptly.
    FILE* f = std::fopen(config_.logFile.c_str(), "a");
    if (!f) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(f, format, args);
    va_end(args);
    // Each call ends its own line; a format that already ends in a newline therefore leaves a
    // blank line after it.
    std::fputs("\n", f);
    std::fclose(f);
}

void Engine_Impl::PostError(const char* text) {
    System_Log("%s", text);
    // The log gets the whole text, the stored copy at most 255 bytes. The text must not be null.
    error_.assign(text, strnlen(text, kErrorTextSize - 1));
}

bool Engine_Impl::System_Launch(const char* address) {
    // Only web addresses are opened, through xdg-open with an argument vector; files and other
    // schemes are refused rather than handed to a shell.
    if (!address || !*address) return false;
    return platform::OpenWebAddress(address);
}

// ---------------------------------------------------------------- states

void Engine_Impl::System_SetStateBool(EngineBoolState state, bool value) {
    switch (state) {
    case StateWindowed:
        // The display mode cannot change while a scene is being drawn, nor for a window that lives
        // inside a parent.
        if (GfxBatchOpen() || config_.parentWindow) return;
        if (!GfxDeviceExists()) {
            config_.windowed = value;
            return;
        }
        // Only a change switches. (A switch also when the full-screen size differs from the screen
        // size would, with the render callback applying the profile's mode every frame, reset the
        // device in every frame of a windowed game whose fitted size is not the full-screen one,
        // emptying every render target each time.)
        if (value == config_.windowed) return;
        GfxSwitchDisplay(value);
        return;
    case StateDepthBuffer:
        // Ignored once a device exists, because the window is created with this setting.
        if (!GfxDeviceExists()) config_.depthBuffer = value;
        return;
    case StateTextureFilter:
        config_.textureFilter = value;
        if (GfxDeviceExists()) GfxSetTextureFilter(value);
        return;
    case StateUseSound:
        if (config_.useSound == value) return;
        // Stored before SoundInit is called, since SoundInit reads this flag and would otherwise
        // start nothing.
        config_.useSound = value;
        // Before System_Initiate only the flag is kept; the start-up then calls SoundInit itself.
        if (!window_) return;
        if (value)
            SoundInit();
        else
            SoundDone();
        return;
    case StateKeepRunning: config_.keepRunning = value; return;
    case StateFlag6: config_.flag6 = value; return;
    case StateSplash: config_.splash = value; return;
    case StateLogTextureSize: config_.logTextureSize = value; return;
    default: return;  // StateSoundSilent and StateScreenDiscarded are read only
    }
}

bool Engine_Impl::System_GetStateBool(EngineBoolState state) {
    switch (state) {
    case StateWindowed: return config_.windowed;
    case StateDepthBuffer: return config_.depthBuffer;
    case StateTextureFilter: return config_.textureFilter;
    case StateUseSound: return config_.useSound;
    case StateKeepRunning: return config_.keepRunning;
    case StateFlag6: return config_.flag6;
    case StateSplash: return config_.splash;
    case StateSoundSilent: return SoundSilent();
    case StateLogTextureSize: return config_.logTextureSize;
    // Without a renderer the answer is false.
    case StateScreenDiscarded: return GfxRenderer() && !GfxRenderer()->ScreenRasterized();
    default: return false;
    }
}

// Callbacks are only stored; the loop reads frameFunc_ and renderFunc_ anew on each pass, so a
// change during a run takes effect without a restart.
void Engine_Impl::System_SetStateFunc(EngineFuncState state, EngineCallback value) {
    switch (state) {
    case StateFrameFunc: frameFunc_ = value; return;
    case StateRenderFunc: renderFunc_ = value; return;
    case StateFocusLostFunc: focusLostFunc_ = value; return;
    case StateFocusGainFunc: focusGainFunc_ = value; return;
    case StateGfxRestoreFunc: gfxRestoreFunc_ = value; return;
    case StateExitFunc: exitFunc_ = value; return;
    case StateGfxLostFunc: gfxLostFunc_ = value; return;
    default: return;
    }
}

EngineCallback Engine_Impl::System_GetStateFunc(EngineFuncState state) {
    switch (state) {
    case StateFrameFunc: return frameFunc_;
    case StateRenderFunc: return renderFunc_;
    case StateFocusLostFunc: return focusLostFunc_;
    case StateFocusGainFunc: return focusGainFunc_;
    case StateExitFunc: return exitFunc_;
    default: return nullptr;  // the graphics restored and lost callbacks are write only
    }
}

// Set the two hooks as a pair: without a free hook, Resource_Free releases a loaded buffer with
// delete[] on a char array.
void Engine_Impl::System_SetStateLoadFunc(LoadFileFunc value) { loadFileFunc_ = value; }
void Engine_Impl::System_SetStateFreeFunc(FreeFileFunc value) { freeFileFunc_ = value; }
LoadFileFunc Engine_Impl::System_GetStateLoadFunc() { return loadFileFunc_; }
FreeFileFunc Engine_Impl::System_GetStateFreeFunc() { return freeFileFunc_; }

void Engine_Impl::System_SetStateHwnd(EngineHwndState state, WindowHandle value) {
    // The parent can be chosen only before the window is created; later values are ignored.
    if (state == StateParentWindow && !window_) config_.parentWindow = value;
}

WindowHandle Engine_Impl::System_GetStateHwnd(EngineHwndState state) {
    switch (state) {
    case StateWindow: return window_ ? static_cast<WindowHandle>(window_->Handle()) : nullptr;
    case StateParentWindow: return config_.parentWindow;
    default: return nullptr;
    }
}

void Engine_Impl::RecomputeFixedFrameTime() {
    // Whole milliseconds: 60 gives 1000 / 60 = 16. Zero means no limit, and it also results from
    // rates above 1000.
    loop_.fixedFrameTime = config_.fps > 0 ? static_cast<uint32_t>(1000 / config_.fps) : 0;
}

void Engine_Impl::System_SetStateInt(EngineIntState state, int value) {
    switch (state) {
    // Width and height are only stored here; System_Initiate reads them for the window request.
    case StateScreenWidth: config_.screenWidth = value; return;
    case StateScreenHeight: config_.screenHeight = value; return;
    case StateScreenBpp:
        if (!GfxDeviceExists()) config_.bpp = value;
        return;
    case StateSampleRate:
        if (!SoundLoaded()) config_.sampleRate = value;
        return;
    case StateEffectVolume: config_.effectVolume = value; SoundApplyVolumes(); return;
    case StateMusicVolume: config_.musicVolume = value; SoundApplyVolumes(); return;
    case StateStreamVolume: config_.streamVolume = value; SoundApplyVolumes(); return;
    case StateFps: {
        if (GfxBatchOpen()) return;
        int old = config_.fps;
        // The graphics side is told while config_.fps still holds the old rate; the frame time
        // below needs the new one and so comes last.
        if (GfxDeviceExists()) GfxFpsChanged(old, value);
        config_.fps = value;
        RecomputeFixedFrameTime();
        return;
    }
    case StateCursor: {
        // Compared before storing, so setting the same value again does not touch the window.
        const bool changed = config_.cursor != value;
        config_.cursor = value;
        if (changed) ApplyWindowCursor();
        return;
    }
    case StateDesignWidth: config_.designWidth = value; return;
    case StateDesignHeight: config_.designHeight = value; return;
    default: return;  // StatePowerStatus is read only
    }
}

int Engine_Impl::System_GetStateInt(EngineIntState state) {
    switch (state) {
    case StateScreenWidth: return config_.screenWidth;
    case StateScreenHeight: return config_.screenHeight;
    case StateScreenBpp: return config_.bpp;
    case StateSampleRate: return config_.sampleRate;
    case StateEffectVolume: return config_.effectVolume;
    case StateMusicVolume: return config_.musicVolume;
    case StateStreamVolume: return config_.streamVolume;
    case StateFps: return config_.fps;
    case StatePowerStatus: return config_.powerStatus;
    case StateCursor: return config_.cursor;
    default: return 0;  // the design size is write only
    }
}

void Engine_Impl::System_SetStateString(EngineStringState state, const char* value) {
    switch (state) {
    case StateIcon:
        // Only the pointer is kept. The caller's string must stay valid, because System_Initiate
        // reads it again once the window exists.
        config_.icon = value;
        ApplyWindowIcon();
        return;
    case StateTitle:
        // Null becomes an empty title, and longer ones are cut to 255 bytes.
        config_.title.assign(value ? value : "", value ? strnlen(value, kTitleSize - 1) : 0);
        if (window_) window_->SetTitle(config_.title);
        return;
    case StateIniFile: {
        if (!value) {
            config_.iniFile.clear();
            return;
        }
        // The result lies in a buffer that the next Resource_MakePath call overwrites, so it is
        // copied into iniFile straight away.
        const char* path = Resource_MakePath(value);
        config_.iniFile = path ? path : value;
        return;
    }
    case StateLogFile:
        if (!value) {
            config_.logFile.clear();
            return;
        }
        // Naming a log empties it at once, even if it is the same name again; null switches
        // logging off.
        config_.logFile = LogPath(value);
        TruncateFile(config_.logFile);
        return;
    default: return;
    }
}

void Engine_Impl::System_SetStateWString(EngineStringState state, const wchar_t* value) {
    if (state != StateTitle) return;
    config_.wideTitle.assign(value ? value : L"", value ? wcsnlen(value, kTitleSize - 1) : 0);
    // The narrow and wide titles are stored apart, and an open window shows whichever was set
    // last.
    if (window_) window_->SetTitle(ToNarrow(config_.wideTitle));
}

const char* Engine_Impl::System_GetStateString(EngineStringState state) {
    switch (state) {
    case StateIcon: return config_.icon;
    // The title, ini and log answers point into config_ and hold until that state is set again. An
    // unset title is "", while an unset ini or log name is null.
    case StateTitle: return config_.title.c_str();
    case StateIniFile: return config_.iniFile.empty() ? nullptr : config_.iniFile.c_str();
    case StateLogFile: return config_.logFile.empty() ? nullptr : config_.logFile.c_str();
    default: return nullptr;
    }
}

// ---------------------------------------------------------------- start-up and shut-down

bool Engine_Impl::System_Initiate() {
    System_Log("Engine Started..\n");
    // Both numbers print in hexadecimal, so the line reads "1.80".
    System_Log("Engine version: %X.%X", 1, 0x80);
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts months from 0 and years from 1900, hence the two additions.
    System_Log("Date: %02d.%02d.%d, %02d:%02d:%02d\n", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900,
               local.tm_hour, local.tm_min, local.tm_sec);
    System_Log("Application: %s", config_.title.c_str());
    utsname os{};
    long major = 0, minor = 0, build = 0;
    // A release such as "5.15.0-91-generic" gives 5, 15 and 0; parts that do not parse stay 0.
    if (uname(&os) == 0) std::sscanf(os.release, "%ld.%ld.%ld", &major, &minor, &build);
    System_Log("OS: Linux %ld.%ld.%ld", major, minor, build);
    struct sysinfo mem{};
    if (sysinfo(&mem) == 0) {
        // sysinfo counts memory in units of mem_unit bytes. 2097152 units of 4096 bytes, shifted
        // right by 10, print as 8388608K; the product is 64-bit so that it does not overflow.
        unsigned long long unit = mem.mem_unit ? mem.mem_unit : 1;
        System_Log("Memory: %lldK total, %lldK free\n", static_cast<long long>((mem.totalram * unit) >> 10),
                   static_cast<long long>((mem.freeram * unit) >> 10));
    }

    quit_ = false;
    // The window class of the original becomes SDL's video subsystem.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            PostError("Can't register window class");
            return false;
        }
        // Remembers that the engine itself started SDL video, so that shutting down leaves a
        // subsystem started by the host program alone.
        videoStarted_ = true;
    }
    if (config_.parentWindow) config_.windowed = true;  // a child window is always windowed

    WindowRequest desc;
    desc.title = ToNarrow(config_.wideTitle);  // the caption at creation is the wide title
    desc.width = config_.screenWidth;
    desc.height = config_.screenHeight;
    desc.windowed = config_.windowed;
    desc.depthBuffer = config_.depthBuffer;
    // Asked after SDL video is up, since the display mode can be read only then.
    GetDesktopSize(&desc.desktopWidth, &desc.desktopHeight);
    auto window = std::make_unique<SdlWindow>();
    if (!window->Create(desc)) {
        System_Log("SDL: %s", window->Error().c_str());
        PostError("Can't create window");
        if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted_ = false;
        return false;
    }
    // A non-null window_ marks the engine as started: System_Start, the setters and Release test
    // it, and the cursor and icon calls below do nothing without it.
    window_ = std::move(window);
    SDL_DisableScreenSaver();
    ApplyWindowCursor();
    ApplyWindowIcon();

    Random_Seed(0);
    UpdatePowerStatus();
    InputInit();
    // If graphics fail, sound is not tried. The window and input already exist by now, so the full
    // shutdown undoes them.
    if (!GfxInit() || !SoundInit()) {
        System_Shutdown();
        return false;
    }

    System_Log("Init done.\n");
    loop_.totalTime = 0;
    // One reading starts both clocks, so time spent creating the window and the device does not
    // count towards the first frame.
    uint32_t t = clock_->Milliseconds();
    loop_.frameClock = loop_.fpsClock = t;
    loop_.frameDelta = 0;
    loop_.fps = 0;
    loop_.frameCount = 0;
    lastActivation_ = t;

    if (config_.splash) RunSplash();
    return true;
}

void Engine_Impl::ApplyWindowCursor() {
    if (window_) window_->SetSystemCursor(config_.cursor);
}

// The program has no resource section: the icon named by StateIcon is an image in the game folder,
// the name itself or the name with ".png". No such file leaves the window's icon as it is.
void Engine_Impl::ApplyWindowIcon() {
    // An icon set before the window exists waits in config_ until System_Initiate calls this
    // again.
    if (!window_ || !config_.icon || !*config_.icon) return;
    constexpr int kMaxIconSide = 512;
    for (const std::string& name : {std::string(config_.icon), std::string(config_.icon) + ".png"}) {
        const std::string path = platform::GetPathResolver().Resolve(name);
        std::FILE* file = path.empty() ? nullptr : platform::OpenFile(path, "rb");
        // An empty path or a file that does not open moves on to the name with ".png".
        if (!file) continue;
        std::vector<unsigned char> bytes;
        unsigned char buffer[16384];
        size_t n = 0;
        // Reading stops once 8 MiB are held, so a larger file reaches the decoder cut short.
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0 && bytes.size() < (8u << 20))
            bytes.insert(bytes.end(), buffer, buffer + n);
        std::fclose(file);
        DecodedImage image;
        std::string error;
        // A file that opens but does not decode ends the attempt with a log line; the second name
        // is not tried after it.
        if (!DecodeImage(bytes.data(), bytes.size(), kMaxIconSide, &image, &error) || image.pixels.empty()) {
            System_Log("Icon %s: %s", name.c_str(), error.empty() ? "not a picture" : error.c_str());
            return;
        }
        window_->SetIcon(image.pixels.data(), image.width, image.height);
        return;
    }
}

bool Engine_Impl::RunSplash() {
    clock_->Sleep(200);
    // The splash borrows the program's callbacks and parent setting, and puts them back when its
    // loop ends.
    EngineCallback savedFrame = frameFunc_, savedRender = renderFunc_;
    WindowHandle savedParent = config_.parentWindow;

    g_splash = SplashState{};
    g_splash.texture = Texture_Create(128, 128);
    // If the texture cannot be made or locked, the picture is not filled in, but the splash still
    // runs its time.
    if (uint32_t* pixels = g_splash.texture ? Texture_Lock(g_splash.texture, false) : nullptr) {
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) pixels[y * 128 + x] = SplashPixel(x, y);
        Texture_Unlock(g_splash.texture);
    }
    // Centres the 128-pixel square: on an 800 x 600 screen left is 336 and top is 236.
    float left = static_cast<float>(config_.screenWidth / 2 - 64), top = static_cast<float>(config_.screenHeight / 2 - 64);
    // Each row holds x, y and the texture position of a corner, going round from the top left.
    const float corners[4][4] = {{0, 0, 0, 0}, {128, 0, 1, 0}, {128, 128, 1, 1}, {0, 128, 0, 1}};
    for (int i = 0; i < 4; ++i) {
        Vertex& v = g_splash.quad.v[i];
        v.x = left + corners[i][0];
        v.y = top + corners[i][1];
        v.tx = corners[i][2];
        v.ty = corners[i][3];
        v.z = 0.5f;
    }
    g_splash.quad.tex = g_splash.texture;
    g_splash.quad.blend = BLEND_DEFAULT;

    frameFunc_ = [] {
        Engine_Impl* engine = Engine_Impl::Current();
        float& t = g_splash.clock;
        t += engine->Timer_GetDelta(0);
        // Fades in over 0.25 s, holds until 1 s and fades out by 1.25 s. At 0.125 s and at 1.125 s
        // alpha is 127. Returning true after that ends the loop.
        int alpha = 0;
        if (t < 0.25f)
            alpha = static_cast<int>(t * 4 * 255);
        else if (t < 1.0f)
            alpha = 255;
        else if (t < 1.25f)
            alpha = static_cast<int>((1 - (t - 1) * 4) * 255);
        else
            return true;
        for (Vertex& v : g_splash.quad.v) v.col = (static_cast<uint32_t>(alpha) << 24) | 0xFFFFFFu;
        // The clock has already advanced, so a scene that cannot begin skips one picture and does
        // not prolong the splash.
        if (engine->Gfx_BeginScene()) {
            engine->Gfx_Clear(0);
            engine->Gfx_RenderQuad(&g_splash.quad);
            engine->Gfx_EndScene();
        }
        return false;
    };
    renderFunc_ = nullptr;
    // With a parent set, System_Start would leave after one frame and no events would be polled.
    config_.parentWindow = nullptr;
    inSplash_ = true;
    // If the user closes the window now, quit_ stays set, and the program's own System_Start then
    // returns without running a frame.
    System_Start();
    inSplash_ = false;
    if (g_splash.texture) Texture_Free(g_splash.texture);
    g_splash.texture = nullptr;
    frameFunc_ = savedFrame;
    renderFunc_ = savedRender;
    config_.parentWindow = savedParent;
    return true;
}

void Engine_Impl::System_Shutdown() {
    System_Log("\nFinishing..");
    CloseFileSearch();
    ClearInputQueue();
    ReleaseHeldKeys();  // the engine object may outlive the stop: no key stays held into a later start
    SoundDone();
    GfxDone();
    // Sound and graphics are stopped before their window goes, and SDL video ends after it.
    window_.reset();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
    System_Log("The End.");
}

// ---------------------------------------------------------------- the frame loop

bool Engine_Impl::System_Start() {
    // Both checks fail before any state changes, so the caller can correct the cause and call
    // again.
    if (!window_) {
        PostError("System_Start: System_Initiate wasn't called");
        return false;
    }
    if (!frameFunc_) {
        PostError("System_Start: No frame function defined");
        return false;
    }
    std::memset(input_.forcedKeys, 0, sizeof(input_.forcedKeys));
    active_ = true;

    // The hook runs before the events are read, so input it causes can reach the same pass. quit_
    // is cleared only by System_Initiate.
    while (!quit_ && (RunFrameStartHook(), System_PumpMessages())) {
        if (active_) UpdateMouseOver();
        // While paused, neither the timers nor frameClock move; the long interval this leaves is
        // cut down by the limit on delta below.
        if (!active_ && !config_.keepRunning) {
            clock_->Sleep(1);
            continue;
        }
        // Counts passes that get this far, including those that turn out too early for a frame;
        // AgeTextures receives this number.
        ++loop_.passCounter;

        // Wait until the millisecond clock has moved at least 1 ms since the last frame.
        uint32_t now = 0, interval = 0;
        do {
            now = clock_->Milliseconds();
            // The unsigned difference stays right when the counter wraps: 5 minus 0xFFFFFFFB is
            // 10.
            interval = now - loop_.frameClock;
        } while (interval < 1);
        loop_.lastInterval = interval;

        if (interval < loop_.fixedFrameTime) {
            // Sleeps only with more than 3 ms to go. At a frame time of 16 ms, an interval of 12
            // sleeps and 13 goes round again without sleeping, so that a late wake-up does not
            // miss the frame.
            if (loop_.fixedFrameTime && interval + 3 < loop_.fixedFrameTime) clock_->Sleep(1);
            continue;
        }

        float delta = static_cast<float>(interval) / 1000.0f;
        // After a stall of more than 0.2 s, the game advances by one normal step, 0.016 s at 60
        // frames or 0.01 s without a limit, instead of jumping.
        if (delta > 0.2f) delta = loop_.fixedFrameTime ? static_cast<float>(loop_.fixedFrameTime) / 1000.0f : 0.01f;
        // A clock with a fixed step overrides the measured time, so each frame advances by the
        // same amount.
        if (float fixed = clock_->FixedDelta(); fixed > 0) delta = fixed;
        loop_.frameDelta = delta;

        loop_.totalTime += delta;
        // Runs before the frame callback, so that the callback already sees this frame's time.
        UpdateTimers(delta);
        loop_.frameClock = now;

        // After more than 1000 ms the count is published as the frame rate and starts again; the
        // power status is refreshed at the same pace.
        if (loop_.frameClock - loop_.fpsClock > 1000) {
            loop_.fps = loop_.frameCount;
            loop_.frameCount = 0;
            loop_.fpsClock = loop_.frameClock;
            UpdatePowerStatus();
        } else {
            ++loop_.frameCount;
        }

        if (input_.mouseSpeed != 1.0f) Input_SetMousePos(input_.mouseX, input_.mouseY, false);

        // True from the callback ends the loop at once, without rendering this frame.
        if (frameFunc_()) break;
        bool limitReached = false;
        if (!inSplash_) {
            ++framesRun_;
            // A limit of 0 means none. The last permitted frame is still rendered, because the
            // loop is left only after the render callback.
            limitReached = frameLimit_ && framesRun_ >= frameLimit_;
        }
        if (renderFunc_) renderFunc_();
        AgeTextures(loop_.passCounter);
        // With a parent window one call runs at most one frame, and the host calls System_Start
        // again for the next.
        if (config_.parentWindow || limitReached) break;
        ClearInputQueue();
        KeepAwake(delta);
    }

    // The breaks above skip the clearing at the end of the pass, so it is done here for them.
    ClearInputQueue();
    active_ = false;
    return true;
}

void Engine_Impl::RunFrameStartHook() {
    // framesRun_ rises only when a frame really runs, while waiting passes come through here too.
    // With 4 frames run, the hook is called once with 5 and then not again until the fifth has
    // run.
    if (!frameStartHook_ || frameStartHookDone_ == framesRun_ + 1) return;
    frameStartHookDone_ = framesRun_ + 1;
    frameStartHook_(frameStartHookDone_);
}

void Engine_Impl::KeepAwake(float delta) {
    // Counts down in frame time and acts about every 5 seconds, which also picks up a change
    // between windowed and full screen.
    loop_.keepAwakeTimer -= delta;
    if (loop_.keepAwakeTimer >= 0) return;
    // Windowed, the screen saver may start; full screen, the display is kept on.
    if (config_.windowed)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
    loop_.keepAwakeTimer = 5.0f;
}

void Engine_Impl::UpdatePowerStatus() {
    int percent = -1;
    switch (SDL_GetPowerInfo(nullptr, &percent)) {
    // On battery the status is the percentage, or -2 if that is unknown. Mains power or charging
    // gives -1, and an unknown state gives -2.
    case SDL_POWERSTATE_ON_BATTERY: config_.powerStatus = percent >= 0 ? percent : -2; break;
    case SDL_POWERSTATE_NO_BATTERY:
    case SDL_POWERSTATE_CHARGING:
    case SDL_POWERSTATE_CHARGED: config_.powerStatus = -1; break;
    default: config_.powerStatus = -2; break;
    }
}

void Engine_Impl::FocusChange(bool active) {
    // The flag and the held keys are settled before the callback runs, so it sees the new state.
    active_ = active;
    // Key ups are not delivered to an unfocused window: forget what was held.
    if (!active) ReleaseHeldKeys();
    EngineCallback callback = active ? focusGainFunc_ : focusLostFunc_;
    if (callback) callback();
}

// ---------------------------------------------------------------- events

bool Engine_Impl::System_PumpMessages() {
    // Inside a parent window the SDL queue is left unread, and the pump never asks the loop to
    // stop.
    if (config_.parentWindow) return true;
    ServeRaiseRequests();
    // Drain the whole queue each pass; consecutive mouse motion collapses into its last position.
    std::vector<SDL_Event> events;
    SDL_Event event;
    while (SDL_PollEvent(&event)) events.push_back(event);
    for (size_t i = 0; i < events.size(); ++i) {
        // Only neighbouring motions merge. For move, move, click, move, the second move is still
        // handled before the click, so the click happens at the right position.
        if (events[i].type == SDL_MOUSEMOTION && i + 1 < events.size() && events[i + 1].type == SDL_MOUSEMOTION)
            continue;
        if (!HandleSdlEvent(events[i])) {
            // Events after an accepted close are dropped, and quit_ keeps later runs from
            // starting.
            quit_ = true;
            return false;
        }
    }
    return true;
}

bool Engine_Impl::HandleSdlEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        // A close request: the exit callback may refuse it.
        if (exitFunc_ && !exitFunc_()) return true;
        active_ = false;
        return false;
    case SDL_WINDOWEVENT: {
        // Events for other SDL windows in the process are ignored.
        if (!window_ || event.window.windowID != window_->Id()) return true;
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; return true;
        case SDL_WINDOWEVENT_ENTER:
        case SDL_WINDOWEVENT_LEAVE: window_->NotePointerEntered(event.window.event == SDL_WINDOWEVENT_ENTER); return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST: {
            uint32_t now = clock_->Milliseconds();
            bool active = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            // A minimise note counts only within 300 ms of the last focus change. With a loss at
            // 1000, a gain at 1200 keeps the note and is swallowed below; a gain at 1400 clears it
            // and goes through.
            if (now - lastActivation_ > 300) minimised_ = false;
            lastActivation_ = now;
            if (minimised_ && active) {
                minimised_ = false;
                return true;
            }
            // In full screen a gain that arrives while the window is still minimised does not wake
            // the game.
            if (active && !config_.windowed && window_->IsMinimised()) return true;
            // A repeated gain or loss stops here, so the focus callbacks run only on a real
            // change.
            if (active_ == active) return true;
            FocusChange(active);
            if (active) {
                int x = 0, y = 0;
                window_->MouseInside(&x, &y);
                // The pointer may have moved while the window was unfocused, so a move event
                // brings the game its present position.
                BuildInputEvent(INPUT_MOUSEMOVE, 0, ModifierFlags(), static_cast<float>(x), static_cast<float>(y));
            } else if (!config_.windowed) {
                // A full-screen window that loses the focus gets out of the way of the other
                // programs.
                window_->Minimise();
            }
            return true;
        }
        default: return true;
        }
    }
    // Everything else goes to the input side and cannot end the loop.
    default: HandleInputEvent(event); return true;
    }
}

void Engine_Impl::ServeRaiseRequests() {
    // Polled on each pump; without a single-instance object there is nothing to ask.
    if (!singleInstance_ || !singleInstance_->PollRaiseRequest()) return;
    System_Log("Raise request from a second start");
    if (window_) window_->Raise();
}
