/*
 * Collects lines, triangles and quads in one vertex buffer for as long as primitive type, texture
 * and blend stay the same, then Flush turns the buffer into a single DrawCall. Flush reads the
 * clip, view, filter and current surface at that moment, so the methods that change one of these
 * in mid-scene flush first. A clear made inside a scene may be held back, and is settled by the
 * next draw, a change of surface, a read-back or EndScene. Drawing calls do nothing outside
 * BeginScene and EndScene.
 */
#include "engine/gfx/Renderer.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/gfx/BatchShape.h"
#include "engine/gfx/ImageDecode.h"
#include "engine/gfx/PixelScans.h"
#include "engine/gfx/PixelWords.h"

// vertices_ is declared before batchVertices_ and so is built first, which the pointer taken here
// relies on. Resizing vertices_ later would leave that pointer dangling.
Renderer::Renderer(GfxDevice& device, GfxHost& host)
    : device_(&device), host_(host), textures_(host), vertices_(kBatchVertices), batchVertices_(vertices_.data()) {
    const char* plain = std::getenv("CORVANE_PLAIN_DRAWING");
    // Unset, empty or "0" keeps the shortcuts on; another value, such as "1", turns them off.
    shortcuts_ = !plain || !*plain || std::string(plain) == "0";
}

// A renderer that is still ready calls the device here, so the device must outlive it.
Renderer::~Renderer() { Done(); }

bool Renderer::Init(int screen_width, int screen_height) {
    if (ready_) Done();
    screenWidth_ = screen_width;
    screenHeight_ = screen_height;
    if (!device_->Init(screen_width, screen_height)) {
        host_.PostError("Can't create D3D device");
        return false;
    }
    ready_ = true;
    textures_.Clear();
    DrainGpuReleases();
    open_ = false;
    pendingClear_ = false;
    nprim_ = 0, prim_ = PRIM_QUADS, blend_ = BLEND_DEFAULT, tex_ = nullptr;
    target_ = nullptr, inTarget_ = false;
    view_ = {};
    clip_ = SurfaceRect();
    device_->SetRenderTarget(0, screenWidth_, screenHeight_);
    device_->Clear(0, depthBuffer_);
    return true;
}

void Renderer::Done() {
    if (!ready_) return;
    open_ = false;
    pendingClear_ = false;
    nprim_ = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(targetsMutex_);
        targets_.clear();
    }
    textures_.Clear();
    // The ids go to the device before Shutdown, while it still has the textures they name.
    DrainGpuReleases();
    device_->Shutdown();
    ready_ = false;
    target_ = nullptr, inTarget_ = false;
}

// The order matters: the host hears of the loss first, old GPU copies are released before the
// resize, and the host's restored callback runs only once the targets have their textures again. A
// target that can't be re-created makes this return false without that callback.
bool Renderer::Restore(int screen_width, int screen_height) {
    host_.GraphicsLost();
    // RecreateTargets takes this lock again on the same thread, which works because the mutex is
    // recursive.
    std::lock_guard<std::recursive_mutex> lock(targetsMutex_);
    for (auto& t : targets_) {
        textures_.Free(t->tex);
        // A null texture is the mark by which RecreateTargets finds the targets it has to fill.
        t->tex = nullptr;
    }
    textures_.DropGpuCopies();
    DrainGpuReleases();
    screenWidth_ = screen_width;
    screenHeight_ = screen_height;
    device_->Resize(screen_width, screen_height);
    target_ = nullptr, inTarget_ = false;
    tex_ = nullptr, nprim_ = 0;
    pendingClear_ = false;
    view_ = {};
    // SurfaceRect reads target_ and the screen size, so both are set before this.
    clip_ = SurfaceRect();
    device_->SetRenderTarget(0, screenWidth_, screenHeight_);
    if (!RecreateTargets()) return false;
    return host_.GraphicsRestored();
}

bool Renderer::RecreateTargets() {
    std::lock_guard<std::recursive_mutex> lock(targetsMutex_);
    for (auto& t : targets_) {
        if (t->tex) continue;
        if (t->width > kMaxTextureSide || t->height > kMaxTextureSide) return false;
        t->tex = textures_.NewTargetTexture(t->width, t->height);
        t->screenFormat = true;  // re-created in the back buffer's format
    }
    return true;
}

void Renderer::ApplyDisplaySize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
    device_->Resize(width, height);
}

GfxRect Renderer::SurfaceRect() const {
    if (target_) return {0, 0, target_->width, target_->height};
    return {0, 0, screenWidth_, screenHeight_};
}

// BeginScene and EndScene pass the device's last error here; codes other than the two memory
// errors are ignored.
void Renderer::CheckDeviceResult(uint32_t code) {
    if (code != kDeviceOutOfVideoMemory && code != kOutOfMemory) return;
    host_.Fatal(code == kOutOfMemory ? "Not enough memory" : "Not enough video memory");
}

// The texture manager gathers the GPU ids it has given up, and they are destroyed only here: at
// Init, Done, Restore and the start of a scene.
void Renderer::DrainGpuReleases() {
    for (uint32_t id : textures_.TakeGpuReleases()) device_->DestroyTexture(id);
}

bool Renderer::PrepareGpu(HTEXTURE tex) {
    std::lock_guard<std::recursive_mutex> lock(textures_.Mutex());
    // The batch keeps a bare handle, and its texture may have been freed since, so the handle is
    // looked up before it is dereferenced.
    if (!textures_.Contains(tex)) return false;
    textures_.Touch(tex);
    if (!tex->Realized()) return false;
    if (!tex->gpu) {
        tex->gpu = device_->CreateTexture(tex->surfaceWidth, tex->surfaceHeight);
        // A new copy has no pixels yet and needs an upload. A target's picture comes from drawing,
        // so it is never uploaded.
        tex->gpuStale = !tex->isTarget;
    }
    if (tex->gpuStale && !tex->isTarget) {
        auto opaque = [](const auto& argb) { return AllPixelsOpaque(argb.data(), argb.size()); };
        if (tex->format == TEXFMT_ARGB) {
            device_->UploadTexture(tex->gpu, tex->surfaceWidth, tex->surfaceHeight, tex->pixels.data());
            // Found once per upload, since it looks at every pixel; DescribeBatch then reads the
            // flag for each batch.
            tex->opaque = opaque(tex->pixels);
        } else {
            std::vector<uint32_t> argb = DxtToArgb(tex->format, tex->surfaceWidth, tex->surfaceHeight, tex->blocks);
            device_->UploadTexture(tex->gpu, tex->surfaceWidth, tex->surfaceHeight, argb.data());
            tex->opaque = opaque(argb);
        }
        tex->gpuStale = false;
    }
    return tex->gpu != 0;
}

bool Renderer::TouchOnly(HTEXTURE tex) {
    std::lock_guard<std::recursive_mutex> lock(textures_.Mutex());
    if (!textures_.Contains(tex)) return false;
    textures_.Touch(tex);
    return tex->Realized();
}

bool Renderer::SelectSurface(HTARGET target) {
    // The owed clear belongs to the surface that is current now. After the switch it would wipe
    // the wrong one.
    IssuePendingClear();
    if (!target) return device_->SetRenderTarget(0, screenWidth_, screenHeight_);
    if (!target->tex || !PrepareGpu(target->tex)) return false;
    return device_->SetRenderTarget(target->tex->gpu, target->width, target->height);
}

bool Renderer::BeginScene(HTARGET target) {
    if (!ready_) return false;
    if (open_) {
        host_.PostError("Gfx_BeginScene: Scene is already being rendered");
        return false;
    }
    DrainGpuReleases();
    // A change of surface resets view and clip. A scene on the same surface as the last one keeps
    // both, unless BeginTarget made the switch.
    if (target != target_ || inTarget_) {
        if (!SelectSurface(target)) {
            host_.PostError("Gfx_BeginScene: Can't set render target");
            return false;
        }
        target_ = target;
        inTarget_ = false;
        view_ = {};
        clip_ = SurfaceRect();
    } else {
        SelectSurface(target_);
    }
    CheckDeviceResult(device_->TakeError());
    open_ = true;
    nprim_ = 0;
    return true;
}

void Renderer::EndScene() {
    if (!open_) return;
    Flush(true);
    // A scene that cleared but drew nothing still owes its clear at this point.
    IssuePendingClear();
    CheckDeviceResult(device_->TakeError());
    // A scene drawn into a target shows nothing on the screen, so there is no frame to keep or
    // present.
    if (target_) return;
    if (keepLastFrame_) {
        lastFrameWidth_ = screenWidth_, lastFrameHeight_ = screenHeight_;
        lastFrame_.resize(size_t(screenWidth_) * screenHeight_);
        if (!device_->ReadPixels(0, 0, screenWidth_, screenHeight_, lastFrame_.data()))
            std::fill(lastFrame_.begin(), lastFrame_.end(), 0u);
    }
    device_->Present();
}

void Renderer::Clear(uint32_t color) {
    if (!ready_) return;
    const bool depth = !target_ && depthBuffer_;
    // In a scene, a colour clear waits for the first draw: one that covers the surface with opaque
    // pixels makes it unnecessary.
    if (open_ && !depth && shortcuts_) {
        pendingClear_ = true;
        // A second clear before a draw replaces the colour: red and then blue sends only blue to
        // the device.
        pendingClearColor_ = color;
        return;
    }
    pendingClear_ = false;
    device_->Clear(color, depth);
}

void Renderer::IssuePendingClear() {
    if (!pendingClear_) return;
    pendingClear_ = false;
    device_->Clear(pendingClearColor_, false);
}

void Renderer::DescribeBatch(DrawCall* call) const {
    const int vertices = nprim_ * prim_;
    const bool quads = prim_ == PRIM_QUADS;
    // A texel per pixel at whole pixels samples the same texels either way; point sampling is cheaper.
    call->filter = filter_ && tex_ &&
                   !(shortcuts_ && quads && QuadsPixelExact(batchVertices_, nprim_, view_, tex_->surfaceWidth, tex_->surfaceHeight));
    // Opaque source over (1 - source alpha) leaves nothing of the destination: blending changes nothing.
    call->opaque = shortcuts_ && (blend_ & BLEND_ALPHABLEND) && (!tex_ || tex_->opaque) && VerticesOpaque(batchVertices_, vertices);
}

void Renderer::Flush(bool ending) {
    if (!open_) return;
    if (nprim_ > 0) {
        // A batch whose every vertex has alpha 0 changes no pixel: its texture gets no GPU copy for
        // it (the device leaves the draw out).
        const bool transparent = shortcuts_ && VerticesTransparent(batchVertices_, nprim_ * prim_);
        // A texture that cannot be realised (its file is gone) draws nothing.
        bool drawable = !tex_ || (transparent ? TouchOnly(tex_) : PrepareGpu(tex_));
        if (drawable) {
            DrawCall call;
            call.prim = prim_;
            call.count = nprim_;
            // An all-transparent batch skips PrepareGpu, so texture can be 0 here while handle is
            // set.
            call.texture = tex_ ? tex_->gpu : 0;
            call.handle = tex_;
            call.blend = blend_;
            // Comes after PrepareGpu, which may have just worked out tex_->opaque.
            DescribeBatch(&call);
            call.depthTest = depthBuffer_ && !target_;
            call.clip = clip_;
            call.view = view_;
            GfxRect surface = SurfaceRect();
            call.surfaceWidth = surface.w;
            call.surfaceHeight = surface.h;
            // The clear is dropped only when no cleared pixel could show. On an 800 x 600 surface,
            // an opaque quad over all of it with a full clip drops the clear; with the clip one
            // pixel narrower, a column of the clear would show, so it is issued.
            if (pendingClear_ && call.opaque && !call.depthTest && call.prim == PRIM_QUADS && clip_ == surface &&
                QuadsCoverRect(batchVertices_, nprim_, view_, surface))
                pendingClear_ = false;
            IssuePendingClear();
            device_->Draw(call, batchVertices_);
            ++drawCalls_;
        }
        // The batch is emptied even if its texture couldn't be drawn. An owed clear stays owed in
        // that case and waits for the next draw.
        nprim_ = 0;
    }
    if (ending) open_ = false;
}

// Doesn't flush. Vertices still pending would be drawn with the new state, so callers flush first
// whenever something differs.
void Renderer::SetState(int prim, HTEXTURE tex, int blend) {
    prim_ = prim;
    blend_ = blend;
    if (tex != tex_) {
        tex_ = tex;
        // Realising at the change of texture keeps the texture's pass stamp fresh (BindTexture).
        if (tex) textures_.Touch(tex);
    }
}

void Renderer::Restart(int prim, HTEXTURE tex, int blend) {
    Flush(false);
    SetState(prim, tex, blend);
}

void Renderer::RenderLine(float x1, float y1, float x2, float y2, uint32_t color, float z) {
    if (!open_) return;
    if (prim_ != PRIM_LINES || nprim_ >= kBatchVertices / PRIM_LINES || tex_ || blend_ != BLEND_DEFAULT) Flush(false);
    SetState(PRIM_LINES, nullptr, BLEND_DEFAULT);
    // Worked out after the possible flush, which sets nprim_ back to 0.
    Vertex* v = batchVertices_ + size_t(nprim_) * PRIM_LINES;
    v[0] = {x1, y1, z, color, 0, 0};
    v[1] = {x2, y2, z, color, 0, 0};
    ++nprim_;
}

void Renderer::RenderTriple(const Triple* triple) {
    if (!open_ || !triple) return;
    // The count is read once and written once: see RenderQuad.
    const int n = nprim_;
    // 4000 / 3 gives 1333 triangles, or 3999 vertices; the last slot stays unused so that no
    // triangle is split.
    if (n < kBatchVertices / PRIM_TRIPLES && prim_ == PRIM_TRIPLES && triple->tex == tex_ && triple->blend == blend_) {
        std::memcpy(batchVertices_ + size_t(n) * PRIM_TRIPLES, triple->v, sizeof triple->v);
        nprim_ = n + 1;
        return;
    }
    Restart(PRIM_TRIPLES, triple->tex, triple->blend);
    std::memcpy(batchVertices_, triple->v, sizeof triple->v);
    nprim_ = 1;
}

void Renderer::RenderQuadRestart(const Quad* quad) {
    Restart(PRIM_QUADS, quad->tex, quad->blend);
    std::memcpy(batchVertices_, quad->v, sizeof quad->v);
    nprim_ = 1;
}

// Lends the buffer itself to the caller, who writes at most max_prim primitives and reports the
// number to FinishBatch. Until then the count is 0, so a Render call in between would write over
// the same vertices. Returns null outside a scene or for an unknown primitive type.
Vertex* Renderer::StartBatch(int prim, HTEXTURE tex, int blend, int* max_prim) {
    if (!open_ || (prim != PRIM_LINES && prim != PRIM_TRIPLES && prim != PRIM_QUADS)) return nullptr;
    Flush(false);
    SetState(prim, tex, blend);
    if (max_prim) *max_prim = kBatchVertices / prim;
    return batchVertices_;
}

void Renderer::FinishBatch(int nprim) {
    if (!open_) return;
    // A count past the buffer would draw memory that was never written.
    nprim_ = std::clamp(nprim, 0, kBatchVertices / prim_);
}

void Renderer::SetClipping(int x, int y, int w, int h) {
    GfxRect surface = SurfaceRect();
    // A corner past the right or bottom edge leaves the old clip in force.
    if (x >= surface.w || y >= surface.h) return;
    GfxRect r;
    // A width of 0 means the whole surface, whatever the other arguments are.
    if (w == 0) {
        r = surface;
    } else {
        // The part left of the surface is cut off: x = -10 with w = 50 becomes x = 0 with w = 40.
        if (x < 0) w += x, x = 0;
        if (y < 0) h += y, y = 0;
        w = std::min(w, surface.w - x);
        h = std::min(h, surface.h - y);
        r = {x, y, w, h};
    }
    if (r == clip_) return;
    // A rectangle wholly off the left or top comes out negative: x = -60 with w = 50 gives -10. It
    // is raised to 1, so a clip is never empty.
    r.w = std::max(r.w, 1);
    r.h = std::max(r.h, 1);
    Flush(false);
    clip_ = r;
}

void Renderer::SetTransform(float x, float y, float dx, float dy, float rot, float hscale, float vscale) {
    GfxAffine m;
    // A vertical scale of 0, the default argument, asks for the plain view that a change of
    // surface also sets.
    if (vscale != 0) {
        // translate (-x, -y), scale, rotate by -rot (row vectors), translate (x + dx, y + dy)
        float c = std::cos(-rot), s = std::sin(-rot);
        m.a = hscale * c, m.b = hscale * s;
        m.c = -vscale * s, m.d = vscale * c;
        // The point (x, y) lands on (x + dx, y + dy) whatever the rotation and scale. Doubling
        // around (100, 50) gives tx = -200 + 100 = -100 and ty = -100 + 50 = -50, so (110, 50)
        // moves to (120, 50).
        m.tx = -x * m.a - y * m.c + x + dx;
        m.ty = -x * m.b - y * m.d + y + dy;
    }
    Flush(false);
    view_ = m;
}

HTARGET Renderer::TargetCreate(int width, int height, bool unused, bool screen_format) {
    if (width <= 0 || height <= 0 || width > kMaxTextureSide || height > kMaxTextureSide) {
        host_.PostError("Can't create render target texture");
        return nullptr;
    }
    auto node = std::make_unique<TargetRecord>();
    node->width = width;
    node->height = height;
    node->screenFormat = screen_format;
    node->tex = textures_.NewTargetTexture(width, height);
    std::lock_guard<std::recursive_mutex> lock(targetsMutex_);
    targets_.push_front(std::move(node));
    // The list owns the record. The handle stays valid until TargetFree or Done, however many
    // targets are added.
    return targets_.front().get();
}

void Renderer::TargetFree(HTARGET target) {
    std::lock_guard<std::recursive_mutex> lock(targetsMutex_);
    for (auto it = targets_.begin(); it != targets_.end(); ++it) {
        // The handle is only compared until it is found, so null or an already removed target is
        // ignored without being read.
        if (it->get() != target) continue;
        // Ends drawing into the target while its texture still exists, as the flush and the switch
        // back need it.
        if (target_ == target) EndTarget();
        textures_.Free(target->tex);
        targets_.erase(it);
        return;
    }
}

bool Renderer::BeginTarget(HTARGET target) {
    // Targets don't nest: there is room for one saved clip and view, so the screen has to be
    // current.
    if (!target || target_ || !target->tex) return false;
    Flush(false);
    if (!SelectSurface(target)) {
        SelectSurface(nullptr);
        return false;
    }
    savedClip_ = clip_;
    savedView_ = view_;
    target_ = target;
    inTarget_ = true;
    view_ = {};
    // Needs target_ set first, or the clip would get the screen's size.
    clip_ = SurfaceRect();
    return true;
}

void Renderer::EndTarget() {
    Flush(false);
    if (!SelectSurface(nullptr)) return;
    target_ = nullptr;
    // The saved clip and view are meaningful only after BeginTarget; a target chosen by BeginScene
    // saved none.
    if (!inTarget_) return;
    inTarget_ = false;
    clip_ = savedClip_;
    view_ = savedView_;
}

bool Renderer::ReadScreen(int x, int y, int w, int h, std::vector<uint32_t>* argb) {
    if (!ready_ || w <= 0 || h <= 0) return false;
    Flush(false);
    IssuePendingClear();
    if (target_) SelectSurface(nullptr);
    *argb = ZeroPixelWords(size_t(w) * h);
    bool ok = device_->ReadPixels(x, y, w, h, argb->data());
    if (target_) SelectSurface(target_);
    return ok;
}

bool Renderer::ReadCurrent(int x, int y, int w, int h, std::vector<uint32_t>* argb, int* surface_w, int* surface_h) {
    if (!ready_) return false;
    Flush(false);
    IssuePendingClear();
    GfxRect s = SurfaceRect();
    if (surface_w) *surface_w = s.w;
    if (surface_h) *surface_h = s.h;
    // A size of 0 only asks for the surface's dimensions and leaves argb untouched; GrabScreen
    // uses this.
    if (w <= 0 || h <= 0) return true;
    *argb = ZeroPixelWords(size_t(w) * h);
    return device_->ReadPixels(x, y, w, h, argb->data());
}

void Renderer::TargetSaveToFile(HTARGET target, const char* filename) {
    if (!ready_ || !target || !target->tex || !filename) return;
    Flush(false);
    if (!SelectSurface(target)) return;
    std::vector<uint32_t> argb(size_t(target->width) * target->height);
    bool ok = device_->ReadPixels(0, 0, target->width, target->height, argb.data());
    // Goes back to the surface that was current, before the result is looked at, so a failed read
    // doesn't leave the device on this target.
    SelectSurface(target_);
    if (!ok) return;
    std::vector<uint8_t> rgba = ArgbToRgba(argb);
    stbi_write_tga(filename, target->width, target->height, 4, rgba.data());
}

bool Renderer::SaveLastFramePng(const char* path) const {
    if (!path || lastFrame_.empty()) return false;
    std::vector<uint8_t> rgba = ArgbToRgba(lastFrame_, true);
    // Uses the size stored with the frame, as the screen may have been resized since.
    return stbi_write_png(path, lastFrameWidth_, lastFrameHeight_, 4, rgba.data(), lastFrameWidth_ * 4) != 0;
}
