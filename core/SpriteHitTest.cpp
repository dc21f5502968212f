#include "core/SpriteHitTest.h"

#include <cmath>

#include "core/CoreEngine.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"

bool TestSpritePixelHit(Sprite* sprite, const engVector& point, float, float, bool rectOnly, int, int) {
    if (!sprite || !sprite->GetTexture()) return false;
    Engine* engine = GetCoreEngine();
    if (!engine || !std::isfinite(point.x) || !std::isfinite(point.y)) return false;
    // Far outside any texture: no need to convert to int (and no overflow doing it).
    if (std::fabs(point.x) > 1e7f || std::fabs(point.y) > 1e7f) return false;
    return engine->Texture_IsPixelOpaque(sprite->GetTexture(), static_cast<int>(std::floor(point.x)),
                                         static_cast<int>(std::floor(point.y)), rectOnly);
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
    return engine->Texture_PixelsOverlap(a->GetTexture(), static_cast<int>(std::floor(atA.x)),
                                         static_cast<int>(std::floor(atA.y)), b->GetTexture(),
                                         static_cast<int>(std::floor(atB.x)), static_cast<int>(std::floor(atB.y)),
                                         rectOnly);
}
