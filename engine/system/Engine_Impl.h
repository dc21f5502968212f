// Engine_Impl: the one implementation of the Engine interface. Its operations are split by family
// into EngineImpl_<Family>.cpp files; each family keeps its own state behind one raw pointer to a
// class it defines itself, created and destroyed through the hooks below.
//
// Hooks and when they run:
//   constructor:        CreateResources(), CreateTimers(), CreateGfx(), CreateSound(), then the input defaults
//   destructor:         DestroySound(), DestroyGfx(), DestroyTimers(), DestroyResources()
//   System_Initiate:    after the window exists: Random_Seed(0), InputInit(), GfxInit() (false = fail),
//                       SoundInit() (false = fail); a failure runs System_Shutdown
//   System_Shutdown:    CloseFileSearch(), ClearInputQueue(), SoundDone(), GfxDone(), then the window goes
//   frame loop pass:    UpdateTimers(frame delta) after the clock is read, AgeTextures(pass counter)
//                       after the render callback
//   state setters:      GfxSetTextureFilter(on) when the device exists; GfxSwitchDisplay(windowed) for
//                       StateWindowed with a device and no parent window; GfxFpsChanged(old, new) for
//                       StateFps with a device; SoundApplyVolumes() when a volume changes; StateUseSound
//                       toggles SoundInit()/SoundDone() while the window exists
//   queries:            GfxDeviceExists(), GfxBatchOpen(), SoundLoaded(), SoundSilent()
#pragma once
#include <functional>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/system/Engine.h"

union SDL_Event;
class SdlWindow;
class Clock;
class SingleInstance;
class Renderer;
struct PcmData;

class ResourceSystem;  // EngineImpl_Resource.cpp: packs, file search, ini
class TimerSystem;     // EngineImpl_Timer.cpp: the ten timers and the random generator
class GfxSystem;       // EngineImpl_Gfx.cpp: device, batch, textures, render targets
class SoundSystem;     // EngineImpl_Sound.cpp: the mixer, samples, streams, music, channels
class InputQueue;      // EngineImpl_Input.cpp: the per-frame input queue

// What the application configures through the state table (defaults of the constructor).
struct EngineConfig {
    const char* icon = nullptr;  // the caller's pointer, not copied
    std::string title = "Engine";
    std::wstring wideTitle;
    int designWidth = 800, designHeight = 600;
    int screenWidth = 800, screenHeight = 600;
    int backBufferWidth = 800, backBufferHeight = 600;  // the size last given to the device
    int bpp = 32;
    bool windowed = false;
    bool depthBuffer = false;
    bool textureFilter = true;
    bool useSound = true;
    bool keepRunning = false;
    bool flag6 = true;
    bool splash = true;
    bool logTextureSize = false;
    std::string iniFile;  // empty = no ini
    std::string logFile;  // empty = no log
    int sampleRate = 44100;
    int effectVolume = 100, musicVolume = 100, streamVolume = 100;  // 0 to 100
    int fps = 0;  // -1 = vsync, 0 = unlimited, n > 0 = at least 1000/n ms per frame
    WindowHandle parentWindow = nullptr;
    int powerStatus = -2;  // battery percent, -1 mains, -2 unknown
    int cursor = 32512;    // the system arrow
    uint32_t callerFlags = 0;
};

// Timing of the frame loop (milliseconds unless noted).
struct LoopState {
    float totalTime = 0;   // seconds since System_Initiate
    float frameDelta = 0;  // seconds, after the 0.2 s clamp
    uint32_t fixedFrameTime = 0;  // 0 = none
    uint32_t fps = 0;
    uint32_t frameClock = 0;
    uint32_t fpsClock = 0;
    uint32_t lastInterval = 0;
    uint32_t frameCount = 0;
    uint32_t passCounter = 0;  // loop passes while running; texture ageing counts these
    float keepAwakeTimer = 5.0f;  // seconds until the keep-awake request is renewed
};

// Input fields of the engine (the queue itself lives in InputQueue).
struct InputState {
    int lastKey = 0;
    int lastChar = 0;
    int wheel = 0;  // notches summed over the frame
    float mouseX = 0, mouseY = 0;  // client pixels
    float mouseSpeed = 1.0f;
    bool mouseOver = false;
    bool captured = false;
    bool enabled = true;
    uint8_t keyFlags[256] = {};   // bit 0 went down this frame, bit 1 went up
    uint8_t forcedKeys[256] = {};
};

class Engine_Impl final : public Engine {
public:
    // Creates the engine on the first call and adds one reference on every call.
    static Engine_Impl* Instance();
    // The engine while it exists, else null; adds no reference.
    static Engine_Impl* Current();

    // System
    void Release() override;
    void System_Stub() override;
    bool System_Initiate() override;
    void System_Shutdown() override;
    bool System_Start() override;
    const char* System_GetErrorMessage() override;
    void System_Log(const char* format, ...) override __attribute__((format(printf, 2, 3)));
    bool System_Launch(const char* address) override;
    bool System_GrabScreen(const wchar_t* filename) override;
    void System_Snapshot(const char* filename = nullptr) override;
    bool System_PumpMessages() override;
    void System_SetStateBool(EngineBoolState state, bool value) override;
    void System_SetStateFunc(EngineFuncState state, EngineCallback value) override;
    void System_SetStateLoadFunc(LoadFileFunc value) override;
    void System_SetStateFreeFunc(FreeFileFunc value) override;
    void System_SetStateHwnd(EngineHwndState state, WindowHandle value) override;
    void System_SetStateInt(EngineIntState state, int value) override;
    void System_SetStateString(EngineStringState state, const char* value) override;
    void System_SetStateWString(EngineStringState state, const wchar_t* value) override;
    bool System_GetStateBool(EngineBoolState state) override;
    EngineCallback System_GetStateFunc(EngineFuncState state) override;
    WindowHandle System_GetStateHwnd(EngineHwndState state) override;
    int System_GetStateInt(EngineIntState state) override;
    const char* System_GetStateString(EngineStringState state) override;
    LoadFileFunc System_GetStateLoadFunc() override;
    FreeFileFunc System_GetStateFreeFunc() override;
    void System_ApplyDisplaySize() override;

    // Resource files, ini
    void* Resource_Load(const char* filename, uint32_t* size = nullptr) override;
    void Resource_Free(void* buffer) override;
    bool Resource_AttachPack(const char* filename, const char* password = nullptr) override;
    void Resource_RemovePack(const char* filename) override;
    void Resource_RemoveAllPacks() override;
    char* Resource_MakePath(const char* filename = nullptr) override;
    char* Resource_EnumFiles(const char* wildcard = nullptr) override;
    char* Resource_EnumFolders(const char* wildcard = nullptr) override;
    void Ini_SetInt(const char* section, const char* name, int value) override;
    int Ini_GetInt(const char* section, const char* name, int def_val) override;
    void Ini_SetFloat(const char* section, const char* name, float value) override;
    float Ini_GetFloat(const char* section, const char* name, float def_val) override;
    void Ini_SetString(const char* section, const char* name, const char* value) override;
    char* Ini_GetString(const char* section, const char* name, const char* def_val) override;

    // Random numbers, timers
    void Random_Seed(int seed = 0) override;
    int Random_Int(int min, int max) override;
    float Random_Float(float min, float max) override;
    float Timer_GetTime(int timer = 0) override;
    float Timer_GetDelta(int timer = 0) override;
    void Timer_SetDelta(float delta, int timer = 0) override;
    void Timer_SetScale(float scale) override;
    void Timer_Pause(int timer) override;
    void Timer_Resume(int timer) override;
    bool Timer_IsPaused(int timer) override;
    int Timer_GetFPS() override;

    // Sound
    HEFFECT Effect_Load(const char* filename, uint32_t size = 0) override;
    void Effect_Free(HEFFECT eff) override;
    HCHANNEL Effect_Play(HEFFECT eff) override;
    HCHANNEL Effect_PlayEx(HEFFECT eff, int volume = 100, int pan = 0, float pitch = 1.0f, bool loop = false) override;
    HMUSIC Music_Load(const char* filename, uint32_t size = 0) override;
    void Music_Free(HMUSIC mus) override;
    HCHANNEL Music_Play(HMUSIC mus, bool loop, int volume = 100, int order = -1, int row = -1) override;
    void Music_SetAmplification(HMUSIC mus, int amplification) override;
    int Music_GetAmplification(HMUSIC mus) override;
    int Music_GetLength(HMUSIC mus) override;
    void Music_SetPos(HMUSIC mus, int order, int row) override;
    bool Music_GetPos(HMUSIC mus, int* order, int* row) override;
    void Music_SetInstrVolume(HMUSIC mus, int instr, int volume) override;
    int Music_GetInstrVolume(HMUSIC mus, int instr) override;
    void Music_SetChannelVolume(HMUSIC mus, int channel, int volume) override;
    int Music_GetChannelVolume(HMUSIC mus, int channel) override;
    HSTREAM Stream_Load(const char* filename, uint32_t size = 0) override;
    void Stream_Free(HSTREAM stream) override;
    HCHANNEL Stream_Play(HSTREAM stream, bool loop, int volume = 100) override;
    HEFFECT Effect_LoadMulti(const char* filename, uint32_t size = 0) override;
    void Effect_FreeMulti(HEFFECT eff) override;
    HCHANNEL Effect_PlayMulti(HEFFECT eff, bool loop, int volume = 100, bool onlyNew = true) override;
    void Channel_SetPanning(HCHANNEL chn, int pan) override;
    void Channel_SetVolume(HCHANNEL chn, int volume) override;
    int Channel_GetVolume(HCHANNEL chn) override;
    void Channel_SetPitch(HCHANNEL chn, float pitch) override;
    void Channel_Pause(HCHANNEL chn) override;
    void Channel_Resume(HCHANNEL chn) override;
    void Channel_Rewind(HCHANNEL chn) override;
    void Channel_Stop(HCHANNEL chn) override;
    void Channel_PauseAll() override;
    void Channel_ResumeAll() override;
    void Channel_StopAll() override;
    bool Channel_IsPlaying(HCHANNEL chn) override;
    bool Channel_IsPaused(HCHANNEL chn) override;
    float Channel_GetLength(HCHANNEL chn) override;
    float Channel_GetPos(HCHANNEL chn) override;
    void Channel_SetPos(HCHANNEL chn, float seconds) override;
    void Channel_SlideTo(HCHANNEL chn, float time, int volume, int pan = -101, float pitch = -1) override;
    bool Channel_IsSliding(HCHANNEL chn) override;

    // Input
    void Input_GetMousePos(float* x, float* y) override;
    void Input_SetMousePos(float x, float y, bool store_only = false) override;
    void Input_SetMouseSpeed(float factor) override;
    int Input_GetMouseWheel() override;
    bool Input_IsMouseOver() override;
    bool Input_KeyDown(int key) override;
    bool Input_KeyUp(int key) override;
    bool Input_GetKeyState(int key) override;
    void Input_SetKeyState(int key, int state) override;
    const char* Input_GetKeyName(int key) override;
    int Input_GetKey() override;
    int Input_GetChar() override;
    bool Input_GetEvent(InputEvent* event) override;
    void Input_ClearKeys() override;
    void Input_SetEnabled(bool enabled) override;
    bool Input_IsEnabled() override;

    // Drawing
    bool Gfx_BeginScene(HTARGET target = nullptr) override;
    void Gfx_EndScene() override;
    bool Gfx_BeginTarget(HTARGET target) override;
    HTARGET Gfx_GetTarget() override;
    void Gfx_EndTarget() override;
    void Gfx_Clear(uint32_t color) override;
    void Gfx_RenderLine(float x1, float y1, float x2, float y2, uint32_t color = 0xFFFFFFFF, float z = 0.5f) override;
    void Gfx_RenderTriple(const Triple* triple) override;
    void Gfx_RenderQuad(const Quad* quad) override;
    Vertex* Gfx_StartBatch(int prim_type, HTEXTURE tex, int blend, int* max_prim) override;
    void Gfx_FinishBatch(int nprim) override;
    void Gfx_SetClipping(int x = 0, int y = 0, int w = 0, int h = 0) override;
    void Gfx_SetTransform(float x = 0, float y = 0, float dx = 0, float dy = 0, float rot = 0,
                          float hscale = 0, float vscale = 0) override;
    HTARGET Target_Create(int width, int height, bool unused = false, bool screen_format = false) override;
    void Target_Free(HTARGET target) override;
    void Target_SaveToFile(HTARGET target, const char* filename) override;
    HTEXTURE Target_GetTexture(HTARGET target) override;
    void Gfx_SetDevice(void* device) override;
    HTEXTURE Texture_Create(int width, int height, int usage = 1, int format = 1) override;
    HTEXTURE Texture_LoadFromMemory(const void* data, uint32_t size, TextureImageInfo* info, const char* name) override;
    HTEXTURE Texture_Load(const char* filename, uint32_t size = 0, bool mipmap = false) override;
    void Texture_Free(HTEXTURE tex) override;
    int Texture_GetWidth(HTEXTURE tex, bool original = false) override;
    int Texture_GetHeight(HTEXTURE tex, bool original = false) override;
    uint32_t* Texture_Lock(HTEXTURE tex, bool read_only = true, int left = 0, int top = 0, int width = 0, int height = 0) override;
    void Texture_Unlock(HTEXTURE tex) override;
    bool Texture_Realize(HTEXTURE tex) override;
    uint64_t Texture_LoadMark() override;
    int Texture_RealizeLoadedSince(uint64_t mark) override;
    int Texture_FillFromDib(const void* dib, HTEXTURE tex, bool discard, const void* alpha_dib) override;
    bool Texture_IsPixelOpaque(HTEXTURE tex, int x, int y, bool bounds_only = false) override;
    bool Texture_IsPixelOpaqueInRect(HTEXTURE tex, int x, int y, bool bounds_only, const TextureRect* rect) override;
    bool Texture_PixelsOverlap(HTEXTURE a, int ax, int ay, HTEXTURE b, int bx, int by, bool rects_only = false) override;
    int Texture_Update(HTEXTURE src, HTEXTURE dst) override;
    bool Texture_UploadFrame(int width, int height, const void* pixels, HTEXTURE tex, HTEXTURE alpha_tex) override;
    void* Gfx_GetDevice() override;
    void* Gfx_GetD3D() override;
    bool Gfx_AcquireContext() override;
    void Gfx_ReleaseContext() override;
    void System_SetFlags(uint32_t flags) override;

    // ---- Linux platform extras (not part of the Engine interface) ----
    // The SDL window (null before System_Initiate); the drawing family creates its GL context on it.
    SdlWindow* Window() const { return window_.get(); }
    // Replaces the millisecond clock and sleep (tests, --frames); null restores the system clock.
    // The engine does not own the clock.
    void SetClock(Clock* clock);
    Clock& GetClock() const { return *clock_; }
    // After this many frames the loop ends as if the frame callback had returned true (0 = no limit).
    void SetFrameLimit(uint32_t frames) { frameLimit_ = frames; }
    // Called once at the start of every frame, before the events are pumped, with the number of the
    // frame about to run (the first is 1); scripted input queues its events there.
    void SetFrameStartHook(std::function<void(uint32_t frame)> hook) { frameStartHook_ = std::move(hook); }
    // The desktop size the window is fitted to (0 = what the video driver reports).
    void SetDesktopSize(int width, int height) { desktopWidth_ = width, desktopHeight_ = height; }
    // The desktop size in use: the one set above, else the display's.
    void GetDesktopSize(int* width, int* height) const;
    // The first process's single-instance guard; its raise requests are served while pumping.
    void SetSingleInstance(SingleInstance* guard) { singleInstance_ = guard; }
    // The drawing layer behind the Gfx_/Texture_/Target_ operations (never null while the engine
    // exists). The --screenshot option calls KeepLastFrame(true) before the loop and
    // SaveLastFramePng(path) after it.
    Renderer* GfxRenderer() const;
    // Plays a sound a game rendered itself (its own tones) once at the given volume (0-100) over
    // the effect volume; 0 while sound is not started.
    HCHANNEL Sound_PlayPcm(std::shared_ptr<const PcmData> pcm, int volume = 100);
    // Frames completed by the loop since System_Initiate (frame callback returned).
    uint32_t FramesRun() const { return framesRun_; }

    // Read-only views for the families and for tests.
    const LoopState& Loop() const { return loop_; }
    const InputState& Input() const { return input_; }
    bool IsActive() const { return active_; }

    // Input entry from the platform layer: turns one SDL event into the input records (public so
    // tests can feed events without a window).
    void BuildInputEvent(int type, int key, int flags, float x, float y, int chr = 0);

private:
    Engine_Impl();
    ~Engine_Impl();
    Engine_Impl(const Engine_Impl&) = delete;
    Engine_Impl& operator=(const Engine_Impl&) = delete;

    // System (EngineImpl_System.cpp)
    void PostError(const char* text);
    void FocusChange(bool active);
    void UpdatePowerStatus();
    void KeepAwake(float delta);
    void RunFrameStartHook();
    bool RunSplash();
    // The window's look from the states: the system cursor of StateCursor and the icon of StateIcon.
    void ApplyWindowCursor();
    void ApplyWindowIcon();
    void RecomputeFixedFrameTime();
    bool HandleSdlEvent(const SDL_Event& event);
    void ServeRaiseRequests();

    // Input (EngineImpl_Input.cpp)
    void CreateInput();
    void DestroyInput();
    void InputInit();
    void UpdateMouseOver();
    void ClearInputQueue();
    void ReleaseHeldKeys();
    void HandleInputEvent(const SDL_Event& event);
    int ModifierFlags() const;

    // Resource family (EngineImpl_Resource.cpp)
    void CreateResources();
    void DestroyResources();
    void CloseFileSearch();

    // Timer family (EngineImpl_Timer.cpp)
    void CreateTimers();
    void DestroyTimers();
    void UpdateTimers(float delta);

    // Drawing family (EngineImpl_Gfx.cpp)
    void CreateGfx();
    void DestroyGfx();
    bool GfxInit();
    void GfxDone();
    bool GfxDeviceExists() const;
    bool GfxBatchOpen() const;
    void GfxSetTextureFilter(bool on);
    void GfxSwitchDisplay(bool windowed);
    void GfxFpsChanged(int oldFps, int newFps);
    void AgeTextures(uint32_t pass);

    // Sound family (EngineImpl_Sound.cpp)
    void CreateSound();
    void DestroySound();
    bool SoundInit();
    void SoundDone();
    bool SoundLoaded() const;
    bool SoundSilent() const;
    void SoundApplyVolumes();

    // System fields
    std::string error_;
    std::string appFolder_;  // the program's folder, with a trailing '/'
    bool active_ = false;
    bool quit_ = false;
    EngineConfig config_;
    LoopState loop_;
    InputState input_;

    // Callbacks (null = none)
    EngineCallback frameFunc_ = nullptr;
    EngineCallback renderFunc_ = nullptr;
    EngineCallback focusLostFunc_ = nullptr;
    EngineCallback focusGainFunc_ = nullptr;
    EngineCallback gfxRestoreFunc_ = nullptr;
    EngineCallback gfxLostFunc_ = nullptr;
    EngineCallback exitFunc_ = nullptr;
    LoadFileFunc loadFileFunc_ = nullptr;
    FreeFileFunc freeFileFunc_ = nullptr;

    // Platform
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<Clock> systemClock_;
    Clock* clock_ = nullptr;
    SingleInstance* singleInstance_ = nullptr;
    uint32_t frameLimit_ = 0;
    uint32_t framesRun_ = 0;
    std::function<void(uint32_t)> frameStartHook_;
    uint32_t frameStartHookDone_ = 0;  // the last frame the hook ran for
    int desktopWidth_ = 0, desktopHeight_ = 0;
    bool videoStarted_ = false;
    bool inSplash_ = false;  // the splash's own run does not count towards the frame limit
    uint32_t lastActivation_ = 0;  // ms of the last focus change
    bool minimised_ = false;

    // Family components, each defined by its family's source file.
    ResourceSystem* resources_ = nullptr;
    TimerSystem* timers_ = nullptr;
    GfxSystem* gfx_ = nullptr;
    SoundSystem* sound_ = nullptr;
    InputQueue* inputQueue_ = nullptr;
};
