/*
 * Implements the atlas and device interface of the particle layer on the engine's textures, quads
 * and vertex batches. An atlas owns one texture: frames are scaled into it by LoadFrames, and
 * particles are then drawn from it, singly through Submit or in runs written straight into the
 * engine's batch. The blend chosen by SetIntense stays in quad_ and applies to both ways of
 * drawing, so it has to be set before the particles it is meant for.
 */
#include "engine/particles/MP_Device_WRAP.h"

#include <algorithm>

#include "engine/files/DataPath.h"
#include "engine/files/GameLog.h"

namespace {

// The game-folder name of a particle texture; empty when the name would leave the game folder.
std::string ParticleTexturePath(const std::string& file) {
    std::string path = std::string(kParticleTextureFolder) + "/" + file;
    // An empty result stands for a refused name; callers test for it before loading.
    return AdmitDataPath(path, "Particle texture") ? path : std::string();
}

}  // namespace

// The atlas keeps the engine pointer and frees its texture through it, so the engine must outlive
// each atlas made here.
std::unique_ptr<MP_Atlas> MP_Device_WRAP::NewAtlas(int width, int height, const std::string& file) {
    return std::make_unique<MP_Atlas_WRAP>(width, height, file, engine_, cheatMode_);
}

MP_Atlas_WRAP::MP_Atlas_WRAP(int width, int height, const std::string& file, Engine* engine,
                             std::function<bool()> cheatMode)
    : MP_Atlas(width, height, file), engine_(engine), cheatMode_(std::move(cheatMode)) {
    // Without a file name the atlas starts as a created texture for frames to be copied into.
    if (file.empty()) {
        texture_ = engine_->Texture_Create(width, height);
    } else {
        std::string path = ParticleTexturePath(file);
        if (!path.empty()) texture_ = engine_->Texture_Load(path.c_str(), 0, false);
    }
    quad_.tex = texture_;
    for (auto& v : quad_.v) v.z = 0;
}

MP_Atlas_WRAP::~MP_Atlas_WRAP() { Destroy(); }

void MP_Atlas_WRAP::Destroy() {
    // Clearing both handles lets Destroy run again, as it does when the destructor follows an
    // explicit call, without freeing the texture twice.
    if (texture_) engine_->Texture_Free(texture_);
    texture_ = nullptr;
    quad_.tex = nullptr;
}

HTEXTURE MP_Atlas_WRAP::LoadSource(const MP_FrameLoad& change) {
    // Image data in memory takes precedence over the file name.
    if (change.data && change.size) return engine_->Texture_Load(static_cast<const char*>(change.data), uint32_t(change.size), false);
    std::string path = ParticleTexturePath(change.file);
    return path.empty() ? nullptr : engine_->Texture_Load(path.c_str(), 0, false);
}

void MP_Atlas_WRAP::LoadFrame(const MP_FrameLoad& change) { LoadFrames(&change, 1); }

void MP_Atlas_WRAP::LoadFrames(const MP_FrameLoad* changes, int count) {
    if (!texture_ || count <= 0) return;
    bool any = false;
    // The source image is loaded only if at least one frame has a size to fill.
    for (int i = 0; i < count; ++i) any = any || (changes[i].w > 0 && changes[i].h > 0 && changes[i].frames > 0);
    if (!any) return;
    // Loaded once, from the first change; the others must name the same image, since their own
    // file or data is not looked at.
    HTEXTURE source = LoadSource(changes[0]);
    for (int i = 0; i < count; ++i) {
        const MP_FrameLoad& change = changes[i];
        // This also keeps zero out of the divisions in CopyFrame.
        if (change.w <= 0 || change.h <= 0 || change.frames <= 0) continue;
        // Without a source, each usable frame writes its own log line, but only in cheat mode and
        // only when the image came from a file, as the message names its path.
        if (source)
            CopyFrame(source, change);
        else if (cheatMode_ && cheatMode_() && !(change.data && change.size))
            GetGameLog().WriteRaw("Can't create texture for particle in path: " + std::string(kParticleTextureFolder) +
                                  "/" + change.file + "\n");
    }
    if (source) engine_->Texture_Free(source);
}

void MP_Atlas_WRAP::CopyFrame(HTEXTURE source, const MP_FrameLoad& change) {
    // The source frame: one of `frames` equal cells side by side. A frame of width or height 0
    // (an empty image, or more frames than pixels) is skipped: it has nothing to scale.
    const int sw = engine_->Texture_GetWidth(source, true) / change.frames;
    // Sizes asked for with true measure the image; the widths asked for with false are those of
    // the texture in memory and give the step from row to row.
    const int sh = engine_->Texture_GetHeight(source, true);
    const int srcStride = engine_->Texture_GetWidth(source, false);
    const int dstStride = engine_->Texture_GetWidth(texture_, false);
    if (sw > 0 && sh > 0) {
        // The target is locked first and only over the frame's rectangle, so writing starts at its
        // corner. The source is locked only if that worked, and each is unlocked only if its lock
        // succeeded.
        uint32_t* dst = engine_->Texture_Lock(texture_, false, change.x, change.y, change.w, change.h);
        const uint32_t* src = dst ? engine_->Texture_Lock(source, true, 0, 0, 0, 0) : nullptr;
        if (dst && src) {
            // The frame number must lie in 0..frames-1. With cells 64 wide, frame 2 starts at
            // column 128.
            const int left = change.frame * sw;
            for (int r = 0; r < change.h; ++r) {
                // Picks the nearest source row at or above the exact position, with no blending:
                // 64 rows scaled to 32 take row 10 for r = 5. The 64-bit product cannot overflow
                // for int sizes.
                const uint32_t* row = src + size_t(int64_t(r) * sh / change.h) * srcStride + left;
                uint32_t* out = dst + size_t(r) * dstStride;
                for (int c = 0; c < change.w; ++c) out[c] = row[int64_t(c) * sw / change.w];
            }
        }
        if (src) engine_->Texture_Unlock(source);
        if (dst) engine_->Texture_Unlock(texture_);
    }
}

void MP_Atlas_WRAP::SetIntense(bool intense) { quad_.blend = intense ? 0 : BLEND_ALPHABLEND; }

// Expects the caller to have written x and y into quad_ already; it fills in the rest and draws.
void MP_Atlas_WRAP::Submit(const MP_Quad& quad, uint32_t colour) {
    quad_.tex = quad.textured ? texture_ : nullptr;
    for (int i = 0; i < 4; ++i) {
        Vertex& v = quad_.v[i];
        v.tx = quad.c[i].u;
        v.ty = quad.c[i].v;
        v.col = colour;
        v.z = 0.5f;
    }
    engine_->Gfx_RenderQuad(&quad_);
}

void MP_Atlas_WRAP::DrawParticle(const MP_Quad& quad, const uint8_t* cap) {
    uint32_t colour = quad.colour;
    // The cap only lowers: alpha 200 with a cap of 128 becomes 128, while alpha 100 stays.
    if (cap && *cap < (colour >> 24)) colour = (colour & 0x00FFFFFFu) | uint32_t(*cap) << 24;
    for (int i = 0; i < 4; ++i) quad_.v[i].x = quad.c[i].x, quad_.v[i].y = quad.c[i].y;
    Submit(quad, colour);
}

void MP_Atlas_WRAP::DrawParticles(const MP_Quad* quads, int count, const uint8_t* cap) {
    // A run of one type and one atlas shares its texture and blend: its vertices are written
    // straight into the engine's batch, as many at a time as the batch takes.
    for (int first = 0; first < count;) {
        // A batch has a single texture, so a run ends where textured and untextured quads meet.
        const bool textured = quads[first].textured;
        int end = first + 1;
        while (end < count && quads[end].textured == textured) ++end;
        int room = 0;
        Vertex* out = engine_->Gfx_StartBatch(PRIM_QUADS, textured ? texture_ : nullptr, quad_.blend, &room);
        if (!out || room <= 0) {
            // No batch to write into: the quads go one by one.
            for (int i = first; i < count; ++i) DrawParticle(quads[i], cap);
            return;
        }
        // If the batch has less room than the run, the rest goes into another batch on the next
        // pass: 500 quads with room for 300 are drawn as 300 and 200.
        const int n = std::min(room, end - first);
        for (int i = 0; i < n; ++i, out += 4) {
            const MP_Quad& from = quads[first + i];
            uint32_t colour = from.colour;
            if (cap && *cap < (colour >> 24)) colour = (colour & 0x00FFFFFFu) | uint32_t(*cap) << 24;
            for (int k = 0; k < 4; ++k) {
                Vertex& v = out[k];
                v.x = from.c[k].x, v.y = from.c[k].y, v.z = 0.5f;
                v.col = colour;
                v.tx = from.c[k].u, v.ty = from.c[k].v;
            }
        }
        // The count is in quads, not in vertices.
        engine_->Gfx_FinishBatch(n);
        first += n;
    }
}

Vertex* MP_Atlas_WRAP::BeginQuadRun(bool textured, int count, int* room) {
    *room = 0;
    if (count <= 0) return nullptr;
    Vertex* out = engine_->Gfx_StartBatch(PRIM_QUADS, textured ? texture_ : nullptr, quad_.blend, room);
    // Room is 0 whenever the answer is null, so either one tells the caller that there is no batch
    // to fill or to end.
    if (!out) *room = 0;
    return out;
}

// Takes the number of particles written, four vertices each. No alpha cap is applied on this path;
// the colours are drawn as the caller wrote them.
void MP_Atlas_WRAP::EndQuadRun(int written) { engine_->Gfx_FinishBatch(written); }

void MP_Atlas_WRAP::DrawParticleContext(const MP_Quad& quad, const MP_Context& ctx) {
    // Integer product, rounded down: 200 with a context alpha of 128 gives 25600 / 255 = 100.
    uint32_t alpha = (quad.colour >> 24) * ctx.alpha / 255;
    for (int i = 0; i < 4; ++i) {
        float x = quad.c[i].x, y = quad.c[i].y;
        quad_.v[i].x = ctx.a * x + ctx.c * y + ctx.tx;
        quad_.v[i].y = ctx.b * x + ctx.d * y + ctx.ty;
    }
    Submit(quad, (quad.colour & 0x00FFFFFFu) | alpha << 24);
}
