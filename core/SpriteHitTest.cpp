#include "core/SpriteHitTest.h"

#include <cmath>

#include "core/CoreEngine.h"
#include "core/Polygon.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"

// Float pixel positions become whole pixels truncated toward zero, as every test of the family
// reads them: a point less than a pixel left of or above a picture reads its first column or row.

namespace {

// The engine that answers for the sprite at the point: null for a missing sprite or texture, no
// engine, or a point that is not a finite number of sensible size.
Engine* PixelHitEngine(Sprite* sprite, const engVector& point) {
    if (!sprite || !sprite->GetTexture()) return nullptr;
    Engine* engine = GetCoreEngine();
    if (!engine || !std::isfinite(point.x) || !std::isfinite(point.y)) return nullptr;
    // Far outside any texture: no need to convert to int (and no overflow doing it).
    if (std::fabs(point.x) > 1e7f || std::fabs(point.y) > 1e7f) return nullptr;
    return engine;
}

// The sprite's texture region, each bound cut to whole pixels.
TextureRect SpriteRegion(const Sprite& sprite) {
    TextureRect region;
    region.x = static_cast<int>(sprite.texX);
    region.y = static_cast<int>(sprite.texY);
    region.w = static_cast<int>(sprite.width);
    region.h = static_cast<int>(sprite.height);
    return region;
}

}  // namespace

bool TestSpritePixelHit(Sprite* sprite, const engVector& point, float, float, bool rectOnly, int, int) {
    Engine* engine = PixelHitEngine(sprite, point);
    if (!engine) return false;
    return engine->Texture_IsPixelOpaque(sprite->GetTexture(), static_cast<int>(point.x),
                                         static_cast<int>(point.y), rectOnly);
}

bool TestSpritePixelHitInRect(Sprite* sprite, const engVector& point, float, float, bool rectOnly, int, int) {
    Engine* engine = PixelHitEngine(sprite, point);
    if (!engine) return false;
    const TextureRect region = SpriteRegion(*sprite);
    const int px = static_cast<int>(point.x), py = static_cast<int>(point.y);
    // Outside the region no texture needs asking. The four sides are tested together: one branch,
    // taken for nearly every object a pointer passes, predicts far better than four.
    const bool outside = (px < region.x) | (py < region.y) | (px >= region.x + region.w) | (py >= region.y + region.h);
    if (outside) return false;
    return engine->Texture_IsPixelOpaqueInRect(sprite->GetTexture(), px, py, rectOnly, &region);
}

bool TestSpritePixelHitFlipped(Sprite* sprite, const engVector& point, float, float, bool rectOnly, int, int) {
    Engine* engine = PixelHitEngine(sprite, point);
    if (!engine) return false;
    const TextureRect region = SpriteRegion(*sprite);
    float x = point.x, y = point.y;
    if (sprite->flipX) x = static_cast<float>(region.w) - x;
    if (sprite->flipY) y = static_cast<float>(region.h) - y;
    return engine->Texture_IsPixelOpaqueInRect(sprite->GetTexture(), static_cast<int>(x),
                                               static_cast<int>(y), rectOnly, &region);
}

bool TestStateMaskPoint(const StateHitMask* mask, const engVector& point) {
    if (!mask || mask->bytes.empty()) return false;
    // Written so that a point that is not a number fails too.
    if (!(point.x >= 0.0f && point.y >= 0.0f && point.x < mask->width && point.y < mask->height)) return false;
    const double index = std::floor(static_cast<double>(mask->width)) * std::floor(static_cast<double>(point.y)) +
                         std::floor(static_cast<double>(point.x));
    const double byte = std::floor(index * 0.125);
    if (byte >= static_cast<double>(mask->bytes.size())) return false;
    const int bit = static_cast<int>(index - 8.0 * byte);
    return (mask->bytes[static_cast<size_t>(byte)] >> bit & 1) != 0;
}

namespace {

// The placement rectangle of a texture as a polygon (corners clockwise from the top left).
VMPolygon PixelOverlapRect(float x, float y, float w, float h) {
    VMPolygon quad;
    quad.AddPoint(x, y);
    quad.AddPoint(x + w, y);
    quad.AddPoint(x + w, y + h);
    quad.AddPoint(x, y + h);
    quad.Sync();
    return quad;
}

float PixelOverlapAlpha(const uint32_t* pixels, int stride, int x, int y) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(pixels + static_cast<size_t>(y) * stride + x);
    return bytes[3] * (1.0f / 255.0f);
}

}  // namespace

bool TestSpritesPixelOverlap(Sprite* a, float ax, float ay, Sprite* b, float bx, float by, float, float threshold,
                             int) {
    if (!a || !b || !a->GetTexture() || !b->GetTexture()) return false;
    Engine* engine = GetCoreEngine();
    if (!engine) return false;
    for (float v : {ax, ay, bx, by})
        if (!std::isfinite(v) || std::fabs(v) > 1e7f) return false;
    HTEXTURE ta = a->GetTexture(), tb = b->GetTexture();
    const int wa = engine->Texture_GetWidth(ta), ha = engine->Texture_GetHeight(ta);
    const int wb = engine->Texture_GetWidth(tb), hb = engine->Texture_GetHeight(tb);
    if (wa <= 0 || ha <= 0 || wb <= 0 || hb <= 0) return false;
    // Both placements shifted so that the smaller coordinate becomes 0.
    if (bx <= ax) ax -= bx, bx = 0;
    else bx -= ax, ax = 0;
    if (by <= ay) ay -= by, by = 0;
    else by -= ay, ay = 0;
    if (!PixelOverlapRect(ax, ay, wa, ha).Intersects(PixelOverlapRect(bx, by, wb, hb), nullptr, true)) return false;
    const uint32_t* pa = engine->Texture_Lock(ta, true);
    if (!pa) return false;
    const uint32_t* pb = ta == tb ? pa : engine->Texture_Lock(tb, true);
    if (!pb) {
        engine->Texture_Unlock(ta);
        return false;
    }
    bool hit = false;
    for (int i = 0; i < wa && !hit; ++i)
        for (int j = 0; j < ha; ++j) {
            if (PixelOverlapAlpha(pa, wa, i, j) <= threshold) continue;
            const int u = static_cast<int>(i + ax - bx), v = static_cast<int>(j + ay - by);
            if (u < 0 || u >= wb || v < 0 || v >= hb) continue;
            if (PixelOverlapAlpha(pb, wb, u, v) > threshold) {
                hit = true;
                break;
            }
        }
    engine->Texture_Unlock(ta);
    if (tb != ta) engine->Texture_Unlock(tb);
    return hit;
}

namespace {
bool SpriteOverlapPointUsable(const engVector& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= 1e7f && std::fabs(p.y) <= 1e7f;
}
}  // namespace

bool TestSpritesOverlap(Sprite* a, const engVector& atA, Sprite* b, const engVector& atB, float, int, int,
                        bool rectOnly) {
    if (!a || !b || !a->GetTexture() || !b->GetTexture()) return false;
    Engine* engine = GetCoreEngine();
    if (!engine || !SpriteOverlapPointUsable(atA) || !SpriteOverlapPointUsable(atB)) return false;
    return engine->Texture_PixelsOverlap(a->GetTexture(), static_cast<int>(atA.x),
                                         static_cast<int>(atA.y), b->GetTexture(),
                                         static_cast<int>(atB.x), static_cast<int>(atB.y),
                                         rectOnly);
}
