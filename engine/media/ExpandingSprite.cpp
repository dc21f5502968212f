/*
 * Draws a stretchable frame as nine quads. The texture coordinates are set once in the
 * constructor, while positions and colour are filled in late: the setters mark the quads dirty and
 * Render rebuilds them before drawing. When there is no usable texture, Render passes the context
 * to the fallback node instead.
 */
#include "engine/media/ExpandingSprite.h"

#include <algorithm>
#include <cstdint>

#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "engine/system/Engine.h"

namespace {

constexpr int kExpandingSpriteBlend = 2;

bool ExpandingSpriteHasPieces(HTEXTURE texture, float w, float h) { return texture && w > 0 && h > 0; }

}  // namespace

ExpandingSprite::ExpandingSprite(BaseObject* fallback) : fallback_(fallback) {}

ExpandingSprite::ExpandingSprite(HTEXTURE texture) : texture_(texture) {
    Engine* engine = GetCoreEngine();
    if (engine && texture) {
        // True asks for the image's own size; CentreClear passes false to get the padded surface's
        // width.
        textureWidth_ = static_cast<float>(engine->Texture_GetWidth(texture, true));
        textureHeight_ = static_cast<float>(engine->Texture_GetHeight(texture, true));
    }
    // Half less one leaves a middle band of two texels: a texture 64 wide has corners of 31.
    cornerWidth_ = textureWidth_ / 2 - 1;
    cornerHeight_ = textureHeight_ / 2 - 1;
    BuildTextureCoordinates();
}

void ExpandingSprite::BuildTextureCoordinates() {
    // An empty texture has no pieces: the fallback is drawn instead.
    if (textureWidth_ <= 0 || textureHeight_ <= 0) return;
    const float W = textureWidth_, H = textureHeight_;
    // For a width of 64 the cuts lie at 0, 31/64, 33/64 and 1.
    const float us[4] = {0, (W / 2 - 1) / W, (W / 2 + 1) / W, 1};
    const float vs[4] = {0, (H / 2 - 1) / H, (H / 2 + 1) / H, 1};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            Quad& q = quads_[row * 3 + col];
            q.tex = texture_;
            q.blend = kExpandingSpriteBlend;
            // Corners run clockwise from the top left; Rebuild fills positions in the same order,
            // and the two must agree.
            const float u[4] = {us[col], us[col + 1], us[col + 1], us[col]};
            const float v[4] = {vs[row], vs[row], vs[row + 1], vs[row + 1]};
            for (int k = 0; k < 4; ++k) q.v[k] = Vertex{0, 0, 0.5f, 0xFFFFFFFF, u[k], v[k]};
        }
}

void ExpandingSprite::Clear() {
    texture_ = nullptr;
    // The quads keep the old handle, but Render tests texture_ first and draws none of them.
    centreClear_ = -1;
    fallback_ = nullptr;
    dirty_ = true;
}

void ExpandingSprite::SetUniformScale(float s) {
    CAnimObject::SetUniformScale(s);
    dirty_ = true;
}

void ExpandingSprite::SetPosition(float x, float y) {
    CAnimObject::SetPosition(x, y);
    dirty_ = true;
}

void ExpandingSprite::SetWidth(float w) {
    // Raising comes before the comparison, so asking again for a width that is too small does not
    // force a rebuild.
    if (keepMinimum_ && w < textureWidth_) w = textureWidth_;
    if (w == size.x) return;
    CAnimObject::SetWidth(w);
    dirty_ = true;
}

void ExpandingSprite::SetHeight(float h) {
    if (keepMinimum_ && h < textureHeight_) h = textureHeight_;
    if (h == size.y) return;
    CAnimObject::SetHeight(h);
    dirty_ = true;
}

void ExpandingSprite::SetWidthStep(float w, float step) {
    // With a texture 64 wide and a step of 8, 56 stays 56 and 57 becomes 65.
    if (w > textureWidth_ - step) w += step;
    SetWidth(w);
}

void ExpandingSprite::SetHeightStep(float h, float step) {
    if (h > textureHeight_ - step) h += step;
    SetHeight(h);
}

void ExpandingSprite::SetAlpha(uint8_t a) {
    CAnimObject::SetAlpha(a);
    dirty_ = true;
}

void ExpandingSprite::Rebuild() {
    // One factor, taken from the horizontal scale, serves both axes.
    const float s = frameScaleX * scale.x;
    const float x = position.x, y = position.y, w = size.x, h = size.y;
    // At x 100, width 200, corner 31 and scale 1 the cuts are 100, 131, 269 and 300. A width below
    // two corners would put the third cut left of the second; the keep-minimum setting rules that
    // out.
    const float cols[4] = {x, x + cornerWidth_ * s, x + (w - cornerWidth_) * s, x + w * s};
    const float rows[4] = {y, y + cornerHeight_ * s, y + (h - cornerHeight_) * s, y + h * s};
    // White under the alpha byte leaves the texture's own colours unchanged.
    const uint32_t colour = uint32_t(alpha) << 24 | 0x00FFFFFFu;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            Quad& q = quads_[row * 3 + col];
            const float px[4] = {cols[col], cols[col + 1], cols[col + 1], cols[col]};
            const float py[4] = {rows[row], rows[row], rows[row + 1], rows[row + 1]};
            for (int k = 0; k < 4; ++k) {
                q.v[k].x = px[k];
                q.v[k].y = py[k];
                q.v[k].col = colour;
            }
        }
    dirty_ = false;
}

void ExpandingSprite::Render(const CRenderContext* ctx) {
    if (!ExpandingSpriteHasPieces(texture_, textureWidth_, textureHeight_)) {
        // Only the fallback needs a context; the pieces are drawn from the node's own position,
        // scale and alpha.
        if (fallback_ && ctx) fallback_->RenderWithMaterial(ctx);
        return;
    }
    if (dirty_) Rebuild();
    const bool skipCentre = CentreClear();
    // Piece 4 is row 1, column 1: the centre.
    for (int i = 0; i < 9; ++i)
        if (i != 4 || !skipCentre) RenderQuadScreen(quads_[i]);
}

bool ExpandingSprite::CentreClear() {
    if (centreClear_ != -1) return centreClear_ == 1;
    // Set before the checks, so that any failure is remembered as not clear: the centre is then
    // drawn and the texture is not examined again.
    centreClear_ = 0;
    Engine* engine = GetCoreEngine();
    if (!engine || !texture_) return false;
    // The band is two texels wide about the middle; linear sampling reaches one texel further out.
    const int w = static_cast<int>(textureWidth_), h = static_cast<int>(textureHeight_);
    // For a width of 64 this covers columns 30 to 33, as the right bound is exclusive.
    const int left = std::max(0, w / 2 - 2), top = std::max(0, h / 2 - 2);
    const int right = std::min(w, w / 2 + 2), bottom = std::min(h, h / 2 + 2);
    const int stride = engine->Texture_GetWidth(texture_, false);
    if (right <= left || bottom <= top || stride < right) return false;
    // The whole surface is locked: its rows are `stride` texels apart whatever its format.
    const uint32_t* texels = engine->Texture_Lock(texture_, true, 0, 0, 0, 0);
    if (!texels) return false;
    bool clear = true;
    // Both loops stop at the first texel with any alpha, and still reach the unlock below.
    for (int row = top; row < bottom && clear; ++row)
        for (int col = left; col < right && clear; ++col)
            clear = (texels[size_t(row) * size_t(stride) + size_t(col)] >> 24) == 0;
    engine->Texture_Unlock(texture_);
    centreClear_ = clear ? 1 : 0;
    return clear;
}

void ExpandingSprite::DrawSelf(const CRenderContext* ctx) { Render(ctx); }
