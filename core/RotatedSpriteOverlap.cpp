#include "core/RotatedSpriteOverlap.h"

#include <cmath>
#include <cstdint>

#include "core/CoreEngine.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"

namespace {

bool RotatedOverlapUsable(float v) { return std::isfinite(v) && std::fabs(v) <= 1e7f; }

uint8_t RotatedOverlapAlpha(const uint32_t* pixels, int stride, int x, int y) {
    return reinterpret_cast<const uint8_t*>(pixels + static_cast<size_t>(y) * stride + x)[3];
}

}  // namespace

bool TestRotatedSpritesOverlap(Sprite* a, const engVector& positionA, Sprite* b, const engVector& positionB,
                               float alphaThreshold, float rotationA, float rotationB, const engVector& anchorA,
                               const engVector& anchorB) {
    if (!a || !b || !a->GetTexture() || !b->GetTexture()) return false;
    for (float v : {positionA.x, positionA.y, positionB.x, positionB.y, rotationA, rotationB, anchorA.x, anchorA.y,
                    anchorB.x, anchorB.y})
        if (!RotatedOverlapUsable(v)) return false;
    Engine* engine = GetCoreEngine();
    if (!engine) return false;
    HTEXTURE ta = a->GetTexture(), tb = b->GetTexture();
    const int wa = engine->Texture_GetWidth(ta), ha = engine->Texture_GetHeight(ta);
    const int wb = engine->Texture_GetWidth(tb), hb = engine->Texture_GetHeight(tb);
    if (wa <= 0 || ha <= 0 || wb <= 0 || hb <= 0) return false;
    // Quick reject: the circles around both textures do not meet.
    const float ra = std::hypot(std::fmax(anchorA.x, wa - anchorA.x), std::fmax(anchorA.y, ha - anchorA.y));
    const float rb = std::hypot(std::fmax(anchorB.x, wb - anchorB.x), std::fmax(anchorB.y, hb - anchorB.y));
    if (std::hypot(positionA.x - positionB.x, positionA.y - positionB.y) > ra + rb) return false;

    const uint32_t* pa = engine->Texture_Lock(ta, true);
    if (!pa) return false;
    const uint32_t* pb = ta == tb ? pa : engine->Texture_Lock(tb, true);
    if (!pb) {
        engine->Texture_Unlock(ta);
        return false;
    }
    const float ca = std::cos(rotationA), sa = std::sin(rotationA);
    const float cb = std::cos(rotationB), sb = std::sin(rotationB);
    bool hit = false;
    for (int j = 0; j < ha && !hit; ++j)
        for (int i = 0; i < wa; ++i) {
            if (RotatedOverlapAlpha(pa, wa, i, j) < alphaThreshold) continue;
            // Pixel centre of a: into the design space, then into b's texture.
            const float lx = i + 0.5f - anchorA.x, ly = j + 0.5f - anchorA.y;
            const float wx = positionA.x + lx * ca - ly * sa - positionB.x;
            const float wy = positionA.y + lx * sa + ly * ca - positionB.y;
            const float u = wx * cb + wy * sb + anchorB.x, v = -wx * sb + wy * cb + anchorB.y;
            if (u < 0 || v < 0 || u >= wb || v >= hb) continue;
            if (RotatedOverlapAlpha(pb, wb, static_cast<int>(u), static_cast<int>(v)) >= alphaThreshold) {
                hit = true;
                break;
            }
        }
    engine->Texture_Unlock(ta);
    if (tb != ta) engine->Texture_Unlock(tb);
    return hit;
}
