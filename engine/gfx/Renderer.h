// The engine's drawing core over a GfxDevice: scenes, the vertex batch with its flush rules, blend
// modes, clipping, the view transform, render targets and the reset sequence. One piece of code
// for every device, so the recording device records exactly what OpenGL draws.
#pragma once
#include <cstdint>
#include <cstring>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GfxHost.h"
#include "engine/gfx/TextureManager.h"

constexpr int kBatchVertices = 4000;  // 2000 lines, 1333 triangles, 1000 quads
constexpr uint32_t kDeviceOutOfVideoMemory = 0x8876017C;
constexpr uint32_t kOutOfMemory = 0x8007000E;

class Renderer {
public:
    Renderer(GfxDevice& device, GfxHost& host);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // GfxInit's drawing part: the device for a screen of this size, an empty texture list.
    bool Init(int screen_width, int screen_height);
    // GfxDone: every texture, target and device object goes.
    void Done();
    // The reset sequence (display switch, resize): lost callback, release, re-create, restored callback.
    bool Restore(int screen_width, int screen_height);
    bool Ready() const { return ready_; }

    bool BeginScene(HTARGET target = nullptr);
    void EndScene();
    // In a scene a colour clear is made just before the first draw, or not at all when that draw
    // covers the whole surface with opaque pixels.
    void Clear(uint32_t color);
    void RenderLine(float x1, float y1, float x2, float y2, uint32_t color = 0xFFFFFFFF, float z = 0.5f);
    void RenderTriple(const Triple* triple);
    // The hot path of all sprite drawing, inline: a quad joins the open batch unless it flushes.
    // The primitive count is loaded once into a local and stored once, and it lives apart from
    // the fields the admission test reads, so the next quad's load of the count is never a wider
    // load over this quad's narrow store (a store that cannot be forwarded stalls the load until
    // the store retires).
    void RenderQuad(const Quad* quad) {
        if (!open_ || !quad) return;
        const int n = nprim_;
        if (n < kBatchVertices / PRIM_QUADS && prim_ == PRIM_QUADS && quad->tex == tex_ && quad->blend == blend_) {
            std::memcpy(batchVertices_ + size_t(n) * PRIM_QUADS, quad->v, sizeof quad->v);
            nprim_ = n + 1;
            return;
        }
        RenderQuadRestart(quad);
    }
    Vertex* StartBatch(int prim, HTEXTURE tex, int blend, int* max_prim);
    void FinishBatch(int nprim);
    void SetClipping(int x = 0, int y = 0, int w = 0, int h = 0);
    void SetTransform(float x = 0, float y = 0, float dx = 0, float dy = 0, float rot = 0, float hscale = 0,
                      float vscale = 0);
    bool BatchOpen() const { return open_; }
    // Draws what is pending now, held back by the device too (the batch stays open).
    void FlushBatch() {
        Flush(false);
        device_->Submit();
    }

    // Render targets.
    HTARGET TargetCreate(int width, int height, bool unused = false, bool screen_format = false);
    void TargetFree(HTARGET target);
    HTEXTURE TargetGetTexture(HTARGET target) const { return target ? target->tex : nullptr; }
    bool BeginTarget(HTARGET target);
    void EndTarget();
    HTARGET CurrentTarget() const { return target_; }
    // Writes the target's pixels as a 32-bit TGA file under the name as given.
    void TargetSaveToFile(HTARGET target, const char* filename);

    // Settings of the engine's state table.
    // Applied at once: what the open batch holds is drawn first, with the filter it was given.
    void SetTextureFilter(bool on) {
        Flush(false);
        filter_ = on;
    }
    void SetDepthBuffer(bool on) { depthBuffer_ = on; }
    // System_ApplyDisplaySize: the screen's projection size for the next scene.
    void ApplyDisplaySize(int width, int height);
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }

    // Read-backs (screenshots). The batch is drawn first so the picture is complete.
    // ReadScreen reads the back buffer, ReadCurrent the current surface (a target when one is current).
    bool ReadScreen(int x, int y, int w, int h, std::vector<uint32_t>* argb);
    bool ReadCurrent(int x, int y, int w, int h, std::vector<uint32_t>* argb, int* surface_w, int* surface_h);
    // Keeps a copy of every presented frame (the --screenshot option) and writes the last as PNG.
    void KeepLastFrame(bool on) { keepLastFrame_ = on; }
    // Off: the screen's pixels of the frames to come are discarded (the device's own switch); a
    // pass whose picture only reaches the screen may then go straight there. On by default.
    void SetScreenRasterized(bool on) {
        screenRasterized_ = on;
        device_->SetScreenRasterized(on);
    }
    bool ScreenRasterized() const { return screenRasterized_; }
    bool SaveLastFramePng(const char* path) const;

    // A device error the program cannot go on after (out of memory): reported, then the host's
    // Fatal ends the program with a failure status.
    void CheckDeviceResult(uint32_t code);

    TextureManager& Textures() { return textures_; }
    GfxDevice& Device() { return *device_; }
    // Chooses the device; only while the renderer is not initialised.
    void SetDevice(GfxDevice& device) {
        if (!ready_) device_ = &device;
    }
    // The device's shortcuts are on (CORVANE_PLAIN_DRAWING is not set): a device in front of the
    // device that draws follows them.
    bool Shortcuts() const { return shortcuts_; }
    // Draw calls and flushes since Init (statistics for tests and benchmarks).
    uint64_t DrawCalls() const { return drawCalls_; }

private:
    void Flush(bool ending);
    // The sampling and blending the pending batch needs (DrawCall's filter and opaque).
    void DescribeBatch(DrawCall* call) const;
    // A clear the scene asked for and no covering draw has made unnecessary goes to the device now.
    void IssuePendingClear();
    void SetState(int prim, HTEXTURE tex, int blend);
    // Flush, then the new state: the admission tests' slow path, kept out of line.
    void Restart(int prim, HTEXTURE tex, int blend);
    // RenderQuad's slow path: flush, the quad's state, the quad first in the new batch.
    void RenderQuadRestart(const Quad* quad);
    // Makes sure the texture's GPU copy exists and holds its pixels; false when it has none.
    bool PrepareGpu(HTEXTURE tex);
    // A draw uses the texture as PrepareGpu does, without its GPU copy; false when it has no pixels.
    bool TouchOnly(HTEXTURE tex);
    void DrainGpuReleases();
    bool SelectSurface(HTARGET target);
    GfxRect SurfaceRect() const;
    bool RecreateTargets();

    GfxDevice* device_;
    GfxHost& host_;
    TextureManager textures_;
    bool ready_ = false;
    int screenWidth_ = 0, screenHeight_ = 0;
    bool filter_ = true;
    // Point sampling of pixel-exact quads, unblended opaque batches and clears left out under an
    // opaque cover: on, unless CORVANE_PLAIN_DRAWING is set (a check that they change no pixel).
    bool shortcuts_ = true;
    bool depthBuffer_ = false;

    // The batch: open exactly while a scene is open. The primitive count sits apart from the
    // state the admission test reads (RenderQuad stores it every quad; see there).
    std::vector<Vertex> vertices_;
    Vertex* batchVertices_;  // vertices_.data(), fixed for the renderer's life
    HTEXTURE tex_ = nullptr;
    int prim_ = PRIM_QUADS;
    int blend_ = BLEND_DEFAULT;
    bool open_ = false;
    bool pendingClear_ = false;  // a colour clear of the current surface is owed (see Clear)
    uint32_t pendingClearColor_ = 0;

    GfxRect clip_;
    GfxAffine view_;
    HTARGET target_ = nullptr;         // current surface (null = screen)
    bool inTarget_ = false;            // switched by BeginTarget
    GfxRect savedClip_;
    GfxAffine savedView_;
    std::list<std::unique_ptr<TargetRecord>> targets_;  // newest first
    // The target list is also changed by a thread that loads while another draws (targets are
    // records until first bound, so making one needs no GPU).
    std::recursive_mutex targetsMutex_;

    bool keepLastFrame_ = false;
    bool screenRasterized_ = true;
    std::vector<uint32_t> lastFrame_;
    int lastFrameWidth_ = 0, lastFrameHeight_ = 0;
    uint64_t drawCalls_ = 0;
    int nprim_ = 0;  // primitives pending in the batch
};
