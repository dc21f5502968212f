// Pixel hit tests of sprites: whether a point lands on a set pixel of a sprite's texture or of a
// world-object state's own one-bit mask.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "engine/util/engVector.h"

// Whether the texture pixel at the point (texture pixels; callers subtract the sprite's placement)
// is set: false for a null sprite or one without texture and outside the texture; with rectOnly
// true anywhere inside it; else the texture's mask bit (or a non-zero alpha without a mask). The
// sprite's region does not limit the test; angle, tolerance and the two flags change nothing.
bool TestSpritePixelHit(Sprite* sprite, const engVector& point, float angle, float tolerance, bool rectOnly, int flagA,
                        int flagB);

// As TestSpritePixelHit, but limited to the sprite's texture region: false outside
// [texX, texX + width) x [texY, texY + height) of the texture (the point in texture pixels).
bool TestSpritePixelHitInRect(Sprite* sprite, const engVector& point, float angle, float tolerance, bool rectOnly,
                              int flagA, int flagB);

// As TestSpritePixelHitInRect, with the sprite's flips: a horizontal flip reads x as the region's
// width (cut to whole pixels) less x, a vertical flip y as its height less y, before the test.
bool TestSpritePixelHitFlipped(Sprite* sprite, const engVector& point, float angle, float tolerance, bool rectOnly,
                               int flagA, int flagB);

// A world-object state's own hit mask: one bit per pixel, row by row, bit 0 of each byte first.
struct StateHitMask {
    std::vector<uint8_t> bytes;
    float width = 0.0f, height = 0.0f;
};
// The mask's bit at the point: false without a mask or bytes, outside [0, width) x [0, height) and
// for a bit beyond the bytes.
bool TestStateMaskPoint(const StateHitMask* mask, const engVector& point);

// True when the point (texture pixels) lies outside the sprite's texture region, so that
// TestSpritePixelHitInRect answers false without asking the texture: a hit tester of many sprites
// a frame lets most of them go inline. The region and the point are read as that test reads them
// (each cut to whole pixels toward zero). Never true for a point that is not a number; always for
// one beyond 1e7, which that test answers false.
inline bool SpriteTexelOutsideRegion(const Sprite& sprite, const engVector& point) {
    if (!(point.x == point.x) || !(point.y == point.y)) return false;
    if (point.x > 1e7f || point.x < -1e7f || point.y > 1e7f || point.y < -1e7f) return true;
    const int left = static_cast<int>(sprite.texX), top = static_cast<int>(sprite.texY);
    const int right = left + static_cast<int>(sprite.width), bottom = top + static_cast<int>(sprite.height);
    const int x = static_cast<int>(point.x), y = static_cast<int>(point.y);
    return (x < left) | (y < top) | (x >= right) | (y >= bottom);
}

// Whether two sprites' textures, placed with their top-left pixels at (ax, ay) and (bx, by), have a
// pixel in common whose alpha (0-1) exceeds the threshold in both. The full texture sizes count,
// not the sprites' regions; the two unnamed values change nothing. False for a missing sprite or
// texture and when a texture cannot be read.
bool TestSpritesPixelOverlap(Sprite* a, float ax, float ay, Sprite* b, float bx, float by, float, float threshold,
                             int);
// Whether two sprites overlap, each texture placed whole with its top-left pixel at its point
// (truncated toward zero): false when either sprite is null or lacks a texture, or the rectangles miss; with
// rectOnly true whenever they meet; else when some pixel of the intersection is set in both
// masks. The tolerance and the two flags change nothing.
bool TestSpritesOverlap(Sprite* a, const engVector& atA, Sprite* b, const engVector& atB, float tolerance, int flagA,
                        int flagB, bool rectOnly);
