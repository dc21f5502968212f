#include "engine/gfx/BatchShape.h"

#include <algorithm>
#include <cmath>

namespace {

// How far from a whole number a coordinate may be and still count as one: far below what moves a
// linear sample's weight by half a step of 8 bits.
constexpr float kSlack = 1.0f / 512;

bool Near(float a, float b) { return std::fabs(a - b) <= kSlack; }
bool Whole(float v) { return Near(v, std::round(v)); }

struct Point {
    float x, y;
};

Point OnSurface(const GfxAffine& m, const Vertex& v) {
    return {m.a * v.x + m.c * v.y + m.tx, m.b * v.x + m.d * v.y + m.ty};
}

// One axis of a quad: every surface coordinate s[i] and texel coordinate t[i] is whole, and
// s = ±t + offset at all four corners (so over both triangles).
bool AxisOneToOne(const float s[4], const float t[4]) {
    for (int i = 0; i < 4; ++i)
        if (!Whole(s[i]) || !Whole(t[i])) return false;
    float sign = 0;
    for (int i = 1; i < 4 && sign == 0; ++i)
        if (!Near(t[i], t[0])) sign = (s[i] - s[0]) * (t[i] - t[0]) > 0 ? 1.0f : -1.0f;
    if (sign == 0) return false;
    for (int i = 1; i < 4; ++i)
        if (!Near(s[i] - s[0], sign * (t[i] - t[0]))) return false;
    return true;
}

struct Box {
    float minX, minY, maxX, maxY;
};

Box BoxOf(const Point p[4]) {
    Box b{p[0].x, p[0].y, p[0].x, p[0].y};
    for (int i = 1; i < 4; ++i) {
        b.minX = std::min(b.minX, p[i].x), b.maxX = std::max(b.maxX, p[i].x);
        b.minY = std::min(b.minY, p[i].y), b.maxY = std::max(b.maxY, p[i].y);
    }
    return b;
}

// The quad is its bounding box: an axis-aligned rectangle whose two triangles fill it.
bool IsBoxShaped(const Point p[4], const Box& b) {
    const float minX = b.minX, minY = b.minY, maxX = b.maxX, maxY = b.maxY;
    // Every corner on a corner of the bounding box, the first and third opposite, the second and
    // fourth opposite, and the second neither the first nor the third.
    for (int i = 0; i < 4; ++i)
        if (!(Near(p[i].x, minX) || Near(p[i].x, maxX)) || !(Near(p[i].y, minY) || Near(p[i].y, maxY))) return false;
    auto opposite = [](const Point& a, const Point& b) { return !Near(a.x, b.x) && !Near(a.y, b.y); };
    auto same = [](const Point& a, const Point& b) { return Near(a.x, b.x) && Near(a.y, b.y); };
    return opposite(p[0], p[2]) && opposite(p[1], p[3]) && !same(p[1], p[0]) && !same(p[1], p[2]);
}

bool CoversRect(const Point p[4], const GfxRect& area) {
    const Box b = BoxOf(p);
    if (b.minX > float(area.x) + kSlack || b.minY > float(area.y) + kSlack || b.maxX < float(area.x + area.w) - kSlack ||
        b.maxY < float(area.y + area.h) - kSlack)
        return false;
    return IsBoxShaped(p, b);
}

// How far inside or outside of a primitive's edge a pixel centre must be for the rasteriser to
// surely decide it as this code does: far above the rounding of its fixed-point vertices (1/256 of a
// pixel) and of the view's arithmetic on the GPU.
constexpr double kEdgeMargin = 1.0 / 64;
// Coordinates are held to this far outside any surface, so pixel numbers stay within an int.
constexpr double kFarOut = 1 << 24;

double Held(double v) { return std::clamp(v, -kFarOut, kFarOut); }

// The pixel numbers [first, last] of the centres (n + 0.5) strictly inside (lo, hi) by the margin,
// or (inner false) within [lo, hi] grown by it.
void CentreRange(double lo, double hi, bool inner, int* first, int* last) {
    if (inner) {
        *first = int(std::floor(Held(lo + kEdgeMargin - 0.5))) + 1;
        *last = int(std::ceil(Held(hi - kEdgeMargin - 0.5))) - 1;
    } else {
        *first = int(std::ceil(Held(lo - kEdgeMargin - 0.5)));
        *last = int(std::floor(Held(hi + kEdgeMargin - 0.5)));
    }
}

bool PixelsOfBox(double minX, double minY, double maxX, double maxY, bool inner, GfxRect* pixels) {
    int x0, x1, y0, y1;
    CentreRange(minX, maxX, inner, &x0, &x1);
    CentreRange(minY, maxY, inner, &y0, &y1);
    if (x1 < x0 || y1 < y0) return false;
    *pixels = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    return true;
}

}  // namespace

bool QuadInnerPixels(const Vertex* quad, const GfxAffine& view, GfxRect* pixels) {
    Point p[4];
    for (int i = 0; i < 4; ++i) {
        p[i] = OnSurface(view, quad[i]);
        if (!std::isfinite(p[i].x) || !std::isfinite(p[i].y)) return false;
    }
    // A corner off its box's corner by the shape test's slack moves an edge by far less than the
    // margin the pixels keep from it.
    const Box b = BoxOf(p);
    if (!IsBoxShaped(p, b)) return false;
    return PixelsOfBox(b.minX, b.minY, b.maxX, b.maxY, true, pixels);
}

bool PrimitiveOuterPixels(const Vertex* vertices, int count, const GfxAffine& view, GfxRect* pixels) {
    *pixels = {};
    if (count < 3 || count > 4) return false;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int i = 0; i < count; ++i) {
        const Point p = OnSurface(view, vertices[i]);
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        if (i == 0 || p.x < minX) minX = p.x;
        if (i == 0 || p.x > maxX) maxX = p.x;
        if (i == 0 || p.y < minY) minY = p.y;
        if (i == 0 || p.y > maxY) maxY = p.y;
    }
    if (!PixelsOfBox(minX, minY, maxX, maxY, false, pixels)) *pixels = {};
    return true;
}

bool QuadsPixelExact(const Vertex* vertices, int quads, const GfxAffine& view, int textureWidth, int textureHeight) {
    if (quads <= 0 || textureWidth <= 0 || textureHeight <= 0) return false;
    for (int q = 0; q < quads; ++q) {
        const Vertex* v = vertices + size_t(q) * 4;
        float sx[4], sy[4], tu[4], tv[4];
        for (int i = 0; i < 4; ++i) {
            const Point p = OnSurface(view, v[i]);
            sx[i] = p.x, sy[i] = p.y;
            tu[i] = v[i].tx * float(textureWidth), tv[i] = v[i].ty * float(textureHeight);
        }
        if (!AxisOneToOne(sx, tu) || !AxisOneToOne(sy, tv)) return false;
    }
    return true;
}

bool VerticesOpaque(const Vertex* vertices, int count) {
    for (int i = 0; i < count; ++i)
        if ((vertices[i].col >> 24) != 0xFF) return false;
    return true;
}

bool VerticesTransparent(const Vertex* vertices, int count) {
    for (int i = 0; i < count; ++i)
        if (vertices[i].col >> 24) return false;
    return true;
}

bool QuadsCoverRect(const Vertex* vertices, int quads, const GfxAffine& view, const GfxRect& area) {
    for (int q = 0; q < quads; ++q) {
        const Vertex* v = vertices + size_t(q) * 4;
        const Point p[4] = {OnSurface(view, v[0]), OnSurface(view, v[1]), OnSurface(view, v[2]), OnSurface(view, v[3])};
        if (CoversRect(p, area)) return true;
    }
    return false;
}
