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
