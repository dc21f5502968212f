// Engine_Impl's drawing family: the OpenGL device on the engine window, the vertex batch, textures,
// render targets, display size and screen captures.
#include "engine/system/Engine_Impl.h"

class GfxSystem {};

void Engine_Impl::CreateGfx() { gfx_ = new GfxSystem(); }
void Engine_Impl::DestroyGfx() {
    delete gfx_;
    gfx_ = nullptr;
}
bool Engine_Impl::GfxInit() { return true; }
void Engine_Impl::GfxDone() {}
bool Engine_Impl::GfxDeviceExists() const { return false; }
bool Engine_Impl::GfxBatchOpen() const { return false; }
void Engine_Impl::GfxSetTextureFilter(bool on) {}
void Engine_Impl::GfxSwitchDisplay(bool windowed) {}
void Engine_Impl::GfxFpsChanged(int oldFps, int newFps) {}
void Engine_Impl::AgeTextures(uint32_t pass) {}

void Engine_Impl::System_ApplyDisplaySize() {}
bool Engine_Impl::System_GrabScreen(const wchar_t* filename) { return false; }
void Engine_Impl::System_Snapshot(const char* filename) {}

bool Engine_Impl::Gfx_BeginScene(HTARGET target) { return false; }
void Engine_Impl::Gfx_EndScene() {}
bool Engine_Impl::Gfx_BeginTarget(HTARGET target) { return false; }
HTARGET Engine_Impl::Gfx_GetTarget() { return nullptr; }
void Engine_Impl::Gfx_EndTarget() {}
void Engine_Impl::Gfx_Clear(uint32_t color) {}
void Engine_Impl::Gfx_RenderLine(float x1, float y1, float x2, float y2, uint32_t color, float z) {}
void Engine_Impl::Gfx_RenderTriple(const Triple* triple) {}
void Engine_Impl::Gfx_RenderQuad(const Quad* quad) {}
Vertex* Engine_Impl::Gfx_StartBatch(int prim_type, HTEXTURE tex, int blend, int* max_prim) { return nullptr; }
void Engine_Impl::Gfx_FinishBatch(int nprim) {}
void Engine_Impl::Gfx_SetClipping(int x, int y, int w, int h) {}
void Engine_Impl::Gfx_SetTransform(float x, float y, float dx, float dy, float rot, float hscale, float vscale) {}
HTARGET Engine_Impl::Target_Create(int width, int height, bool unused, bool screen_format) { return nullptr; }
void Engine_Impl::Target_Free(HTARGET target) {}
void Engine_Impl::Target_SaveToFile(HTARGET target, const char* filename) {}
HTEXTURE Engine_Impl::Target_GetTexture(HTARGET target) { return nullptr; }
void Engine_Impl::Gfx_SetDevice(void* device) {}
HTEXTURE Engine_Impl::Texture_Create(int width, int height, int usage, int format) { return nullptr; }
HTEXTURE Engine_Impl::Texture_LoadFromMemory(const void* data, uint32_t size, TextureImageInfo* info, const char* name) { return nullptr; }
HTEXTURE Engine_Impl::Texture_Load(const char* filename, uint32_t size, bool mipmap) { return nullptr; }
void Engine_Impl::Texture_Free(HTEXTURE tex) {}
int Engine_Impl::Texture_GetWidth(HTEXTURE tex, bool original) { return 0; }
int Engine_Impl::Texture_GetHeight(HTEXTURE tex, bool original) { return 0; }
uint32_t* Engine_Impl::Texture_Lock(HTEXTURE tex, bool read_only, int left, int top, int width, int height) { return nullptr; }
void Engine_Impl::Texture_Unlock(HTEXTURE tex) {}
bool Engine_Impl::Texture_Realize(HTEXTURE tex) { return false; }
int Engine_Impl::Texture_FillFromDib(const void* dib, HTEXTURE tex, bool discard, const void* alpha_dib) { return 1; }
bool Engine_Impl::Texture_IsPixelOpaque(HTEXTURE tex, int x, int y, bool bounds_only) { return false; }
bool Engine_Impl::Texture_IsPixelOpaqueInRect(HTEXTURE tex, int x, int y, bool bounds_only, const TextureRect* rect) { return false; }
bool Engine_Impl::Texture_PixelsOverlap(HTEXTURE a, int ax, int ay, HTEXTURE b, int bx, int by, bool rects_only) { return false; }
int Engine_Impl::Texture_Update(HTEXTURE src, HTEXTURE dst) { return 1; }
bool Engine_Impl::Texture_UploadFrame(int width, int height, const void* pixels, HTEXTURE tex, HTEXTURE alpha_tex) { return false; }
void* Engine_Impl::Gfx_GetDevice() { return nullptr; }
void* Engine_Impl::Gfx_GetD3D() { return nullptr; }
