// Engine_Impl's drawing family: the OpenGL device on the engine window (the recording device only
// when a test opens the renderer on it), the vertex batch, textures, render targets, display size and
// screen captures. The work is done by Renderer; this file forwards and connects it to the engine.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/files/DataPath.h"
#include "engine/files/GameLog.h"
#include "engine/gfx/CoveredDraws.h"
#include "engine/gfx/GlDevice.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Screenshot.h"
#include "engine/platform/GlContextOwner.h"
#include "engine/platform/PathResolver.h"
#include "engine/platform/SdlWindow.h"
#include "engine/platform/UserDirs.h"
#include "engine/system/Engine_Impl.h"

namespace {

// The engine's services as the drawing layer sees them; the engine fills in the callbacks that
// need its private state.
class EngineGfxHost final : public GfxHost {
public:
    // CreateGfx has to fill these in before the renderer calls the host: calling an empty
    // std::function throws.
    std::function<void(const char*)> postError;
    std::function<bool()> logTextureSize;
    std::function<void()> lost;
    std::function<bool()> restored;
    Engine_Impl* engine = nullptr;

    void PostError(const char* text) override { postError(text); }
    // Buffers handed out here come from the engine's Resource_Load, so they go back through
    // FreeFile and not through free or delete.
    void* LoadFile(const char* name, uint32_t* size) override { return engine->Resource_Load(name, size); }
    void FreeFile(void* data) override { engine->Resource_Free(data); }
    bool AdmitPath(const char* name) override { return AdmitDataPath(name, "Texture"); }
    std::string ResolvePath(const char* name) override { return platform::GetPathResolver().Resolve(name); }
    void LogGame(const char* line) override { GetGameLog().WriteRaw(std::string(line) + "\n"); }
    bool LogTextureSize() override { return logTextureSize(); }
    // When the engine gives no path, the name itself is used unchanged.
    std::string MakePath(const char* name) override {
        const char* path = engine->Resource_MakePath(name);
        return path ? path : name;
    }
    const char* EnumFiles(const char* pattern) override { return engine->Resource_EnumFiles(pattern); }
    void GraphicsLost() override { lost(); }
    bool GraphicsRestored() override { return restored(); }
};

}  // namespace

// Everything the drawing family owns, behind one pointer in the engine. The order of the members
// matters: covered is built on gl, and renderer on recorder and host, so what they refer to is
// declared first and destroyed last.
class GfxSystem {
public:
    EngineGfxHost host;
    GlDevice gl;
    // In front of OpenGL: draws a later opaque rectangle paints over are left out.
    CoveredDrawFilter covered{gl};
    RecordingDevice recorder;
    // Starts on the recording device, so the renderer has a device even before GfxInit puts the
    // OpenGL one in its place.
    Renderer renderer{recorder, host};
    // Null means there is no OpenGL. GfxDone, GfxFpsChanged and the context hand-over test it
    // before they touch SDL or the owner.
    void* context = nullptr;  // SDL_GLContext
    GlContextOwner contextOwner;
    void* userDevice = nullptr;
};

// Makes the drawing state and wires the host to the engine, without opening a device yet. The
// lambdas capture the engine and read its members at the time of the call, so a lost or restore
// function set later takes effect with no new wiring.
void Engine_Impl::CreateGfx() {
    gfx_ = new GfxSystem();
    EngineGfxHost& host = gfx_->host;
    host.engine = this;
    host.postError = [this](const char* text) { PostError(text); };
    host.logTextureSize = [this] { return config_.logTextureSize; };
    host.lost = [this] {
        if (gfxLostFunc_) gfxLostFunc_();
    };
    // Having no restore function counts as a successful restore.
    host.restored = [this] { return gfxRestoreFunc_ ? gfxRestoreFunc_() : true; };
}

// Frees the objects only. GfxSystem holds the OpenGL context as a bare pointer that its destructor
// does not delete, so GfxDone has to come first. The null left behind lets GfxRenderer,
// GfxDeviceExists and GfxBatchOpen still be asked afterwards.
void Engine_Impl::DestroyGfx() {
    delete gfx_;
    gfx_ = nullptr;
}

Renderer* Engine_Impl::GfxRenderer() const { return gfx_ ? &gfx_->renderer : nullptr; }

// Opens drawing in a fixed order: the context, the device on top of it, the settings, then the
// renderer at the configured screen size. False means start-up cannot go on.
bool Engine_Impl::GfxInit() {
    Renderer& r = gfx_->renderer;
    gfx_->context = window_ ? window_->CreateGLContext() : nullptr;
    if (gfx_->context) {
        // The owner has to know the window and context before Gfx_AcquireContext or
        // Gfx_ReleaseContext can pass the context between threads.
        gfx_->contextOwner.Set(window_->Handle(), gfx_->context);
        gfx_->gl.SetWindow(window_->Handle());
        gfx_->gl.SetProgramFolder(platform::CacheDir("programs"));
        // The filter is the renderer's device whether Shortcuts() is on or off; only its enabled
        // flag differs.
        gfx_->covered.SetEnabled(r.Shortcuts());
        r.SetDevice(gfx_->covered);
        System_Log("D3D Driver: OpenGL");
        // glGetString answers only while a context is current, so these lines can't move above its
        // creation.
        System_Log("Description: %s", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        System_Log("Version: %s", reinterpret_cast<const char*>(glGetString(GL_VERSION)));
        // A frame rate setting of -1 makes buffer swaps wait for the display's refresh. With any
        // other value swaps happen at once.
        SDL_GL_SetSwapInterval(config_.fps == -1 ? 1 : 0);
    } else {
        // No OpenGL 3.3 context: the window cannot show anything, so start-up fails. (The recording
        // device serves tests and benchmarks, which open the renderer on it themselves.)
        System_Log("OpenGL 3.3: %s", window_ ? window_->Error().c_str() : "no window");
        PostError("Can't create D3D device");
        return false;
    }
    // Both settings are handed over before Init, so the renderer already has them when it sets
    // itself up.
    r.SetTextureFilter(config_.textureFilter);
    r.SetDepthBuffer(config_.depthBuffer);
    if (!r.Init(config_.screenWidth, config_.screenHeight)) return false;
    // The back buffer size is recorded only after Init has succeeded, so a failed start leaves the
    // earlier values.
    config_.backBufferWidth = config_.screenWidth;
    config_.backBufferHeight = config_.screenHeight;
    System_Log("Mode: %d x %d x %s\n", config_.screenWidth, config_.screenHeight, "A8R8G8B8");
    return true;
}

// Closes drawing in the reverse order of GfxInit. The renderer lets go of its resources while the
// context still exists and is current; OpenGL objects can't be deleted without one. Only then is
// the context deleted and the owner told to forget it.
void Engine_Impl::GfxDone() {
    // The stop runs on the main thread: a context let go for a loading screen comes back first.
    if (gfx_->context) gfx_->contextOwner.Acquire();
    gfx_->renderer.Done();
    if (gfx_->context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(gfx_->context));
    gfx_->contextOwner.Clear();
    gfx_->context = nullptr;
    // The engine object can outlive the stop (sprites and the cursor manager hold it): without its
    // context the renderer goes back to the recording device it was made with, so a later Init
    // neither fails nor reaches for a context that is gone.
    gfx_->renderer.SetDevice(gfx_->recorder);
}

// gfx_ is tested here and in GfxBatchOpen, so both can be asked before CreateGfx and after
// DestroyGfx. Most of the forwarding methods below have no such test and need gfx_ to exist.
bool Engine_Impl::GfxDeviceExists() const { return gfx_ && gfx_->renderer.Ready(); }
bool Engine_Impl::GfxBatchOpen() const { return gfx_ && gfx_->renderer.BatchOpen(); }
void Engine_Impl::GfxSetTextureFilter(bool on) { gfx_->renderer.SetTextureFilter(on); }

// The window changes mode before the renderer restores itself, so the restore meets the window in
// its new state. The screen size in the configuration stays the same.
void Engine_Impl::GfxSwitchDisplay(bool windowed) {
    config_.windowed = windowed;
    if (window_) window_->SetMode(windowed, config_.screenWidth, config_.screenHeight);
    gfx_->renderer.Restore(config_.screenWidth, config_.screenHeight);
}

void Engine_Impl::GfxFpsChanged(int oldFps, int newFps) {
    // The swap interval changes only when the setting moves to or from -1: 60 to 30 does nothing,
    // 60 to -1 turns waiting on, and -1 to 60 turns it off.
    if (gfx_->context && (oldFps == -1) != (newFps == -1)) SDL_GL_SetSwapInterval(newFps == -1 ? 1 : 0);
}

void Engine_Impl::AgeTextures(uint32_t pass) { gfx_->renderer.Textures().Age(pass); }

// Brings the renderer to the screen size now in the configuration. Changing the configured size
// alone does not resize anything here; backBufferWidth and backBufferHeight keep the size last
// applied until this runs.
void Engine_Impl::System_ApplyDisplaySize() {
    gfx_->renderer.ApplyDisplaySize(config_.screenWidth, config_.screenHeight);
    config_.backBufferWidth = config_.screenWidth;
    config_.backBufferHeight = config_.screenHeight;
}

bool Engine_Impl::System_GrabScreen(const wchar_t* filename) {
    if (!filename) return false;
    // Passes the design size, not the screen size, as the capture's dimensions; System_Snapshot
    // does the same.
    return GrabScreen(gfx_->renderer, filename, config_.designWidth, config_.designHeight);
}

// The filename may be null, which is the interface's default, and is passed on as it is. The host
// goes along too, as the way to the engine's paths and file lists.
void Engine_Impl::System_Snapshot(const char* filename) {
    SaveSnapshot(gfx_->renderer, gfx_->host, filename, config_.designWidth, config_.designHeight);
}

bool Engine_Impl::Gfx_BeginScene(HTARGET target) {
    // The texture store learns the current pass before the scene opens, so textures used while
    // drawing are counted against this pass and not the previous one. AgeTextures hands the same
    // store a pass number to age by.
    gfx_->renderer.Textures().SetPass(loop_.passCounter);
    return gfx_->renderer.BeginScene(target);
}
void Engine_Impl::Gfx_EndScene() { gfx_->renderer.EndScene(); }
bool Engine_Impl::Gfx_BeginTarget(HTARGET target) { return gfx_->renderer.BeginTarget(target); }
HTARGET Engine_Impl::Gfx_GetTarget() { return gfx_->renderer.CurrentTarget(); }
void Engine_Impl::Gfx_EndTarget() { gfx_->renderer.EndTarget(); }
void Engine_Impl::Gfx_Clear(uint32_t color) { gfx_->renderer.Clear(color); }
void Engine_Impl::Gfx_RenderLine(float x1, float y1, float x2, float y2, uint32_t color, float z) {
    gfx_->renderer.RenderLine(x1, y1, x2, y2, color, z);
}
void Engine_Impl::Gfx_RenderTriple(const Triple* triple) { gfx_->renderer.RenderTriple(triple); }
void Engine_Impl::Gfx_RenderQuad(const Quad* quad) { gfx_->renderer.RenderQuad(quad); }
// Opens a batch and returns the vertices to fill in. Gfx_FinishBatch then takes the number of
// primitives written, which has to stay within the limit reported through max_prim.
Vertex* Engine_Impl::Gfx_StartBatch(int prim_type, HTEXTURE tex, int blend, int* max_prim) {
    return gfx_->renderer.StartBatch(prim_type, tex, blend, max_prim);
}
void Engine_Impl::Gfx_FinishBatch(int nprim) { gfx_->renderer.FinishBatch(nprim); }
void Engine_Impl::Gfx_SetClipping(int x, int y, int w, int h) { gfx_->renderer.SetClipping(x, y, w, h); }
void Engine_Impl::Gfx_SetTransform(float x, float y, float dx, float dy, float rot, float hscale, float vscale) {
    gfx_->renderer.SetTransform(x, y, dx, dy, rot, hscale, vscale);
}

HTARGET Engine_Impl::Target_Create(int width, int height, bool unused, bool screen_format) {
    return gfx_->renderer.TargetCreate(width, height, unused, screen_format);
}
void Engine_Impl::Target_Free(HTARGET target) { gfx_->renderer.TargetFree(target); }
void Engine_Impl::Target_SaveToFile(HTARGET target, const char* filename) {
    gfx_->renderer.TargetSaveToFile(target, filename);
}
HTEXTURE Engine_Impl::Target_GetTexture(HTARGET target) { return gfx_->renderer.TargetGetTexture(target); }

// The device pointer of the original's interface: stored and handed back, never used.
void Engine_Impl::Gfx_SetDevice(void* device) { gfx_->userDevice = device; }
// Without a stored pointer this gives the address of the renderer's current device: the
// covered-draw filter after GfxInit, the recording device before it and after GfxDone. The pointer
// should not be kept across those calls.
void* Engine_Impl::Gfx_GetDevice() { return gfx_->userDevice ? gfx_->userDevice : &gfx_->renderer.Device(); }
// Hands out the SDL OpenGL context, null while none is open.
void* Engine_Impl::Gfx_GetD3D() { return gfx_->context; }

// gfx_ and its context are read without a lock, so GfxInit and GfxDone must not run while another
// thread is taking or releasing the context.
bool Engine_Impl::Gfx_AcquireContext() {
    if (!gfx_ || !gfx_->context) return true;
    return gfx_->contextOwner.Acquire();
}

void Engine_Impl::Gfx_ReleaseContext() {
    if (gfx_ && gfx_->context) gfx_->contextOwner.Release();
}

HTEXTURE Engine_Impl::Texture_Create(int width, int height, int usage, int format) {
    HTEXTURE tex = gfx_->renderer.Textures().Create(width, height, usage, format);
    // A failure is reported only when both sides are within kMaxTextureSide. A larger request
    // gives null with no error posted, so callers have to test the handle.
    if (!tex && width <= kMaxTextureSide && height <= kMaxTextureSide) PostError("Can't create static texture ");
    return tex;
}
HTEXTURE Engine_Impl::Texture_LoadFromMemory(const void* data, uint32_t size, TextureImageInfo* info, const char* name) {
    return gfx_->renderer.Textures().LoadFromMemory(data, size, info, name);
}
HTEXTURE Engine_Impl::Texture_Load(const char* filename, uint32_t size, bool mipmap) {
    return gfx_->renderer.Textures().Load(filename, size, mipmap);
}
void Engine_Impl::Texture_Free(HTEXTURE tex) { gfx_->renderer.Textures().Free(tex); }
int Engine_Impl::Texture_GetWidth(HTEXTURE tex, bool original) {
    return gfx_->renderer.Textures().GetWidth(tex, original);
}
int Engine_Impl::Texture_GetHeight(HTEXTURE tex, bool original) {
    return gfx_->renderer.Textures().GetHeight(tex, original);
}
// The interface defaults read_only to true, so a caller that means to write pixels has to pass
// false. Each successful lock is to be ended with Texture_Unlock on the same texture.
uint32_t* Engine_Impl::Texture_Lock(HTEXTURE tex, bool read_only, int left, int top, int width, int height) {
    return gfx_->renderer.Textures().Lock(tex, read_only, left, top, width, height);
}
void Engine_Impl::Texture_Unlock(HTEXTURE tex) { gfx_->renderer.Textures().Unlock(tex); }
bool Engine_Impl::Texture_Realize(HTEXTURE tex) { return gfx_->renderer.Textures().Realize(tex); }
uint64_t Engine_Impl::Texture_LoadMark() { return gfx_->renderer.Textures().LoadMark(); }
// The mark has to come from an earlier Texture_LoadMark on this engine, since both calls go to the
// same texture store.
int Engine_Impl::Texture_RealizeLoadedSince(uint64_t mark) {
    return gfx_->renderer.Textures().RealizeLoadedSince(mark);
}
int Engine_Impl::Texture_FillFromDib(const void* dib, HTEXTURE tex, bool discard, const void* alpha_dib) {
    return gfx_->renderer.Textures().FillFromDib(dib, tex, discard, alpha_dib);
}
bool Engine_Impl::Texture_IsPixelOpaque(HTEXTURE tex, int x, int y, bool bounds_only) {
    return gfx_->renderer.Textures().IsPixelOpaque(tex, x, y, bounds_only);
}
bool Engine_Impl::Texture_IsPixelOpaqueInRect(HTEXTURE tex, int x, int y, bool bounds_only, const TextureRect* rect) {
    return gfx_->renderer.Textures().IsPixelOpaqueInRect(tex, x, y, bounds_only, rect);
}
bool Engine_Impl::Texture_PixelsOverlap(HTEXTURE a, int ax, int ay, HTEXTURE b, int bx, int by, bool rects_only) {
    return gfx_->renderer.Textures().PixelsOverlap(a, ax, ay, b, bx, by, rects_only);
}
int Engine_Impl::Texture_Update(HTEXTURE src, HTEXTURE dst) { return gfx_->renderer.Textures().Update(src, dst); }
bool Engine_Impl::Texture_UploadFrame(int width, int height, const void* pixels, HTEXTURE tex, HTEXTURE alpha_tex) {
    return gfx_->renderer.Textures().UploadFrame(width, height, pixels, tex, alpha_tex);
}
