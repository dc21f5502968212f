#include "core/RotatedSpriteOverlap.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "core/PlaneGeometry.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"

namespace {

bool RotatedOverlapUsable(float v) { return std::isfinite(v) && std::fabs(v) <= 1e7f; }

// One sprite of the test as placed.
struct PlacedSprite {
    Sprite* sprite = nullptr;
    engVector position, corner, size;
    float angle = 0.0f;
    std::vector<engVector> outline;
};

PlacedSprite PlaceSprite(Sprite* sprite, const engVector& position, float angle, const engVector& offset) {
    PlacedSprite placed;
    placed.sprite = sprite;
    placed.position = position;
    placed.angle = angle;
    placed.corner = position - engVector{sprite->hotX, sprite->hotY} - offset;
    placed.size = {sprite->width, sprite->height};
    BuildRotatedRect(placed.corner, placed.size, placed.outline, position.x, position.y, angle);
    return placed;
}

// The texture's mask bit at a pixel counted from the texture's top left (the engine reads the
// pixel's alpha for a texture without mask); clear outside the texture.
bool MaskPixelSet(Engine& engine, HTEXTURE texture, int column, int row) {
    return engine.Texture_IsPixelOpaque(texture, column, row, false);
}

}  // namespace

bool& RotatedOverlapOutlines() {
    static bool on = false;
    return on;
}

bool TestRotatedSpritesOverlap(Sprite* a, const engVector& positionA, Sprite* b, const engVector& positionB, uint8_t,
                               bool boxOnly, float angleA, float angleB, const engVector& offsetA,
                               const engVector& offsetB) {
    if (!a || !b || !a->GetTexture() || !b->GetTexture()) return false;
    for (float v : {positionA.x, positionA.y, positionB.x, positionB.y, angleA, angleB, offsetA.x, offsetA.y,
                    offsetB.x, offsetB.y, a->width, a->height, b->width, b->height, a->hotX, a->hotY, b->hotX, b->hotY})
        if (!RotatedOverlapUsable(v)) return false;
    Engine* engine = GetCoreEngine();
    if (!engine) return false;
    PlacedSprite first = PlaceSprite(a, positionA, angleA, offsetA);
    PlacedSprite second = PlaceSprite(b, positionB, angleB, offsetB);
    if (RotatedOverlapOutlines()) {
        RenderPolyline(first.outline, true, 0xFFFF0000);
        RenderPolyline(second.outline, true, 0xFF00FF00);
    }
    if (!PolygonsIntersect(first.outline, second.outline)) return false;
    if (boxOnly) return true;
    // The smaller sprite's pixels are walked.
    if (std::hypot(first.size.x, first.size.y) > std::hypot(second.size.x, second.size.y)) std::swap(first, second);

    HTEXTURE textureA = first.sprite->GetTexture(), textureB = second.sprite->GetTexture();
    const int left = static_cast<int>(first.corner.x), top = static_cast<int>(first.corner.y);
    // Pixels past the texture are clear, so the walk stops at the texture's edge whatever the region says.
    const int columns = std::min(static_cast<int>(first.corner.x + first.size.x) - left,
                                 engine->Texture_GetWidth(textureA, true));
    const int rows = std::min(static_cast<int>(first.corner.y + first.size.y) - top,
                              engine->Texture_GetHeight(textureA, true));
    const int leftB = static_cast<int>(second.corner.x), topB = static_cast<int>(second.corner.y);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            if (!MaskPixelSet(*engine, textureA, column, row)) continue;
            engVector onScreen;
            RotateAboutCentre(onScreen, {static_cast<float>(left + column), static_cast<float>(top + row)},
                              first.position, first.angle);
            if (!PointInPolygon(onScreen, second.outline)) continue;
            engVector inB;
            RotateAboutCentre(inB, onScreen, second.position, -second.angle);
            if (MaskPixelSet(*engine, textureB, static_cast<int>(inB.x) - leftB, static_cast<int>(inB.y) - topB))
                return true;
        }
    return false;
}
