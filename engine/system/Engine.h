// The engine interface: the one way the program reaches the window, drawing, sound, input, timers,
// files and the engine log. Engine_Impl is the only implementation; CreateEngine hands it out.
#pragma once
#include <cstdint>

#include "engine/system/EngineTypes.h"
#include "engine/system/InputEvent.h"

// The interface version CreateEngine accepts.
constexpr int ENGINE_VERSION = 0x180;

enum EngineBoolState {
    StateWindowed = 1,
    StateDepthBuffer = 2,
    StateTextureFilter = 3,
    StateUseSound = 4,
    StateKeepRunning = 5,
    StateFlag6 = 6,
    StateSplash = 7,
    StateSoundSilent = 766,     // read only
    StateLogTextureSize = 777,
    StateScreenDiscarded = 778, // read only: this frame leaves no pixels on the screen (a headless
                                // run that draws only the frames whose picture it keeps)
};

enum EngineFuncState {
    StateFrameFunc = 8,
    StateRenderFunc = 9,
    StateFocusLostFunc = 10,
    StateFocusGainFunc = 11,
    StateGfxRestoreFunc = 12,   // write only
    StateExitFunc = 13,
    StateGfxLostFunc = 1000,    // write only
};

enum EngineHwndState {
    StateWindow = 15,           // read only
    StateParentWindow = 16,
};

enum EngineIntState {
    StateScreenWidth = 17,
    StateScreenHeight = 18,
    StateScreenBpp = 19,
    StateSampleRate = 20,
    StateEffectVolume = 21,
    StateMusicVolume = 22,
    StateStreamVolume = 23,
    StateFps = 24,
    StatePowerStatus = 25,      // read only
    StateCursor = 26,
    StateDesignWidth = 42321,   // write only
    StateDesignHeight = 42322,  // write only
};

enum EngineStringState {
    StateIcon = 26,
    StateTitle = 27,
    StateIniFile = 28,
    StateLogFile = 29,
};

// The window handle of the platform layer (an SDL window here).
using WindowHandle = void*;

class Engine {
public:
    // System
    virtual void Release() = 0;
    virtual void System_Stub() = 0;
    virtual bool System_Initiate() = 0;
    virtual void System_Shutdown() = 0;
    virtual bool System_Start() = 0;
    virtual const char* System_GetErrorMessage() = 0;
    virtual void System_Log(const char* format, ...) __attribute__((format(printf, 2, 3))) = 0;
    virtual bool System_Launch(const char* address) = 0;
    virtual bool System_GrabScreen(const wchar_t* filename) = 0;
    virtual void System_Snapshot(const char* filename = nullptr) = 0;
    virtual bool System_PumpMessages() = 0;
    virtual void System_SetStateBool(EngineBoolState state, bool value) = 0;
    virtual void System_SetStateFunc(EngineFuncState state, EngineCallback value) = 0;
    virtual void System_SetStateLoadFunc(LoadFileFunc value) = 0;
    virtual void System_SetStateFreeFunc(FreeFileFunc value) = 0;
    virtual void System_SetStateHwnd(EngineHwndState state, WindowHandle value) = 0;
    virtual void System_SetStateInt(EngineIntState state, int value) = 0;
    virtual void System_SetStateString(EngineStringState state, const char* value) = 0;
    virtual void System_SetStateWString(EngineStringState state, const wchar_t* value) = 0;
    virtual bool System_GetStateBool(EngineBoolState state) = 0;
    virtual EngineCallback System_GetStateFunc(EngineFuncState state) = 0;
    virtual WindowHandle System_GetStateHwnd(EngineHwndState state) = 0;
    virtual int System_GetStateInt(EngineIntState state) = 0;
    virtual const char* System_GetStateString(EngineStringState state) = 0;
    virtual LoadFileFunc System_GetStateLoadFunc() = 0;
    virtual FreeFileFunc System_GetStateFreeFunc() = 0;
    virtual void System_ApplyDisplaySize() = 0;

    // Resource files, ini
    virtual void* Resource_Load(const char* filename, uint32_t* size = nullptr) = 0;
    virtual void Resource_Free(void* buffer) = 0;
    virtual bool Resource_AttachPack(const char* filename, const char* password = nullptr) = 0;
    virtual void Resource_RemovePack(const char* filename) = 0;
    virtual void Resource_RemoveAllPacks() = 0;
    virtual char* Resource_MakePath(const char* filename = nullptr) = 0;
    virtual char* Resource_EnumFiles(const char* wildcard = nullptr) = 0;
    virtual char* Resource_EnumFolders(const char* wildcard = nullptr) = 0;
    virtual void Ini_SetInt(const char* section, const char* name, int value) = 0;
    virtual int Ini_GetInt(const char* section, const char* name, int def_val) = 0;
    virtual void Ini_SetFloat(const char* section, const char* name, float value) = 0;
    virtual float Ini_GetFloat(const char* section, const char* name, float def_val) = 0;
    virtual void Ini_SetString(const char* section, const char* name, const char* value) = 0;
    virtual char* Ini_GetString(const char* section, const char* name, const char* def_val) = 0;

    // Random numbers, timers
    virtual void Random_Seed(int seed = 0) = 0;
    virtual int Random_Int(int min, int max) = 0;
    virtual float Random_Float(float min, float max) = 0;
    virtual float Timer_GetTime(int timer = 0) = 0;
    virtual float Timer_GetDelta(int timer = 0) = 0;
    virtual void Timer_SetDelta(float delta, int timer = 0) = 0;
    virtual void Timer_SetScale(float scale) = 0;
    virtual void Timer_Pause(int timer) = 0;
    virtual void Timer_Resume(int timer) = 0;
    virtual bool Timer_IsPaused(int timer) = 0;
    virtual int Timer_GetFPS() = 0;

    // Sound
    virtual HEFFECT Effect_Load(const char* filename, uint32_t size = 0) = 0;
    virtual void Effect_Free(HEFFECT eff) = 0;
    virtual HCHANNEL Effect_Play(HEFFECT eff) = 0;
    virtual HCHANNEL Effect_PlayEx(HEFFECT eff, int volume = 100, int pan = 0, float pitch = 1.0f, bool loop = false) = 0;
    virtual HMUSIC Music_Load(const char* filename, uint32_t size = 0) = 0;
    virtual void Music_Free(HMUSIC mus) = 0;
    virtual HCHANNEL Music_Play(HMUSIC mus, bool loop, int volume = 100, int order = -1, int row = -1) = 0;
    virtual void Music_SetAmplification(HMUSIC mus, int amplification) = 0;
    virtual int Music_GetAmplification(HMUSIC mus) = 0;
    virtual int Music_GetLength(HMUSIC mus) = 0;
    virtual void Music_SetPos(HMUSIC mus, int order, int row) = 0;
    virtual bool Music_GetPos(HMUSIC mus, int* order, int* row) = 0;
    virtual void Music_SetInstrVolume(HMUSIC mus, int instr, int volume) = 0;
    virtual int Music_GetInstrVolume(HMUSIC mus, int instr) = 0;
    virtual void Music_SetChannelVolume(HMUSIC mus, int channel, int volume) = 0;
    virtual int Music_GetChannelVolume(HMUSIC mus, int channel) = 0;
    virtual HSTREAM Stream_Load(const char* filename, uint32_t size = 0) = 0;
    virtual void Stream_Free(HSTREAM stream) = 0;
    virtual HCHANNEL Stream_Play(HSTREAM stream, bool loop, int volume = 100) = 0;
    virtual HEFFECT Effect_LoadMulti(const char* filename, uint32_t size = 0) = 0;
    virtual void Effect_FreeMulti(HEFFECT eff) = 0;
    virtual HCHANNEL Effect_PlayMulti(HEFFECT eff, bool loop, int volume = 100, bool onlyNew = true) = 0;
    virtual void Channel_SetPanning(HCHANNEL chn, int pan) = 0;
    virtual void Channel_SetVolume(HCHANNEL chn, int volume) = 0;
    virtual int Channel_GetVolume(HCHANNEL chn) = 0;
    virtual void Channel_SetPitch(HCHANNEL chn, float pitch) = 0;
    virtual void Channel_Pause(HCHANNEL chn) = 0;
    virtual void Channel_Resume(HCHANNEL chn) = 0;
    virtual void Channel_Rewind(HCHANNEL chn) = 0;
    virtual void Channel_Stop(HCHANNEL chn) = 0;
    virtual void Channel_PauseAll() = 0;
    virtual void Channel_ResumeAll() = 0;
    virtual void Channel_StopAll() = 0;
    virtual bool Channel_IsPlaying(HCHANNEL chn) = 0;
    virtual bool Channel_IsPaused(HCHANNEL chn) = 0;
    virtual float Channel_GetLength(HCHANNEL chn) = 0;
    virtual float Channel_GetPos(HCHANNEL chn) = 0;
    virtual void Channel_SetPos(HCHANNEL chn, float seconds) = 0;
    virtual void Channel_SlideTo(HCHANNEL chn, float time, int volume, int pan = -101, float pitch = -1) = 0;
    virtual bool Channel_IsSliding(HCHANNEL chn) = 0;

    // Input
    virtual void Input_GetMousePos(float* x, float* y) = 0;
    virtual void Input_SetMousePos(float x, float y, bool store_only = false) = 0;
    virtual void Input_SetMouseSpeed(float factor) = 0;
    virtual int Input_GetMouseWheel() = 0;
    virtual bool Input_IsMouseOver() = 0;
    virtual bool Input_KeyDown(int key) = 0;
    virtual bool Input_KeyUp(int key) = 0;
    virtual bool Input_GetKeyState(int key) = 0;
    virtual void Input_SetKeyState(int key, int state) = 0;
    virtual const char* Input_GetKeyName(int key) = 0;
    virtual int Input_GetKey() = 0;
    virtual int Input_GetChar() = 0;
    virtual bool Input_GetEvent(InputEvent* event) = 0;
    virtual void Input_ClearKeys() = 0;
    virtual void Input_SetEnabled(bool enabled) = 0;
    virtual bool Input_IsEnabled() = 0;

    // Drawing
    virtual bool Gfx_BeginScene(HTARGET target = nullptr) = 0;
    virtual void Gfx_EndScene() = 0;
    virtual bool Gfx_BeginTarget(HTARGET target) = 0;
    virtual HTARGET Gfx_GetTarget() = 0;
    virtual void Gfx_EndTarget() = 0;
    virtual void Gfx_Clear(uint32_t color) = 0;
    virtual void Gfx_RenderLine(float x1, float y1, float x2, float y2, uint32_t color = 0xFFFFFFFF, float z = 0.5f) = 0;
    virtual void Gfx_RenderTriple(const Triple* triple) = 0;
    virtual void Gfx_RenderQuad(const Quad* quad) = 0;
    virtual Vertex* Gfx_StartBatch(int prim_type, HTEXTURE tex, int blend, int* max_prim) = 0;
    virtual void Gfx_FinishBatch(int nprim) = 0;
    virtual void Gfx_SetClipping(int x = 0, int y = 0, int w = 0, int h = 0) = 0;
    virtual void Gfx_SetTransform(float x = 0, float y = 0, float dx = 0, float dy = 0, float rot = 0,
                                  float hscale = 0, float vscale = 0) = 0;

    // Render targets
    // The flag is unused; screen_format picks the back buffer's format instead of 32-bit ARGB.
    virtual HTARGET Target_Create(int width, int height, bool unused = false, bool screen_format = false) = 0;
    virtual void Target_Free(HTARGET target) = 0;
    virtual void Target_SaveToFile(HTARGET target, const char* filename) = 0;
    virtual HTEXTURE Target_GetTexture(HTARGET target) = 0;

    virtual void Gfx_SetDevice(void* device) = 0;

    // Textures
    virtual HTEXTURE Texture_Create(int width, int height, int usage = 1, int format = 1) = 0;
    virtual HTEXTURE Texture_LoadFromMemory(const void* data, uint32_t size, TextureImageInfo* info, const char* name) = 0;
    virtual HTEXTURE Texture_Load(const char* filename, uint32_t size = 0, bool mipmap = false) = 0;
    virtual void Texture_Free(HTEXTURE tex) = 0;
    virtual int Texture_GetWidth(HTEXTURE tex, bool original = false) = 0;
    virtual int Texture_GetHeight(HTEXTURE tex, bool original = false) = 0;
    virtual uint32_t* Texture_Lock(HTEXTURE tex, bool read_only = true, int left = 0, int top = 0, int width = 0, int height = 0) = 0;
    virtual void Texture_Unlock(HTEXTURE tex) = 0;
    virtual bool Texture_Realize(HTEXTURE tex) = 0;
    // A mark of the textures made so far; then every texture loaded from a file after the mark and
    // not decoded yet is decoded now, as a draw in this pass would (answers how many).
    virtual uint64_t Texture_LoadMark() = 0;
    virtual int Texture_RealizeLoadedSince(uint64_t mark) = 0;
    // A device-independent bitmap (header, then 24-bit rows); the result is 0 or a failure code.
    virtual int Texture_FillFromDib(const void* dib, HTEXTURE tex, bool discard, const void* alpha_dib) = 0;
    virtual bool Texture_IsPixelOpaque(HTEXTURE tex, int x, int y, bool bounds_only = false) = 0;
    virtual bool Texture_IsPixelOpaqueInRect(HTEXTURE tex, int x, int y, bool bounds_only, const TextureRect* rect) = 0;
    virtual bool Texture_PixelsOverlap(HTEXTURE a, int ax, int ay, HTEXTURE b, int bx, int by, bool rects_only = false) = 0;
    virtual int Texture_Update(HTEXTURE src, HTEXTURE dst) = 0;
    // pixels: rows of width x 4 bytes (blue, green, red, alpha), top down.
    virtual bool Texture_UploadFrame(int width, int height, const void* pixels, HTEXTURE tex, HTEXTURE alpha_tex) = 0;

    virtual void* Gfx_GetDevice() = 0;
    virtual void* Gfx_GetD3D() = 0;
    virtual void System_SetFlags(uint32_t flags) = 0;

    // Drawing from another thread: the OpenGL context is current on one thread at a time. The
    // thread that is to draw takes it, the thread that stops drawing lets it go first. Without a
    // context (the recording device) taking succeeds and letting go does nothing.
    virtual bool Gfx_AcquireContext() = 0;
    virtual void Gfx_ReleaseContext() = 0;

protected:
    ~Engine() = default;  // released through Release(), never deleted
};

// The program's single entry to the engine: the engine object for version 0x180, else null.
Engine* CreateEngine(int version);
