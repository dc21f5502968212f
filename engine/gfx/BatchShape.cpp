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

bool CoversRect(const Point p[4], const GfxRect& area) {
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, p[i].x), maxX = std::max(maxX, p[i].x);
        minY = std::min(minY, p[i].y), maxY = std::max(maxY, p[i].y);
    }
    if (minX > float(area.x) + kSlack || minY > float(area.y) + kSlack || maxX < float(area.x + area.w) - kSlack ||
        maxY < float(area.y + area.h) - kSlack)
        return false;
    // Every corner on a corner of the bounding box, the first and third opposite, the second and
    // fourth opposite, and the second neither the first nor the third.
    for (int i = 0; i < 4; ++i)
        if (!(Near(p[i].x, minX) || Near(p[i].x, maxX)) || !(Near(p[i].y, minY) || Near(p[i].y, maxY))) return false;
    auto opposite = [](const Point& a, const Point& b) { return !Near(a.x, b.x) && !Near(a.y, b.y); };
    auto same = [](const Point& a, const Point& b) { return Near(a.x, b.x) && Near(a.y, b.y); };
    return opposite(p[0], p[2]) && opposite(p[1], p[3]) && !same(p[1], p[0]) && !same(p[1], p[2]);
}

}  // namespace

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

bool QuadsCoverRect(const Vertex* vertices, int quads, const GfxAffine& view, const GfxRect& area) {
    for (int q = 0; q < quads; ++q) {
        const Vertex* v = vertices + size_t(q) * 4;
        const Point p[4] = {OnSurface(view, v[0]), OnSurface(view, v[1]), OnSurface(view, v[2]), OnSurface(view, v[3])};
        if (CoversRect(p, area)) return true;
    }
    return false;
}
