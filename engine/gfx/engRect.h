// The axis-aligned float rectangle of bounding boxes and hit tests. "clean" means empty: the next
// point sets all four edges.
#pragma once
#include <cmath>

struct engRect {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool clean = true;

    engRect() = default;
    engRect(float left, float top, float right, float bottom)
        : x1(left), y1(top), x2(right), y2(bottom), clean(false) {}

    void Clear() { clean = true; }
    void Set(float left, float top, float right, float bottom) {
        x1 = left, y1 = top, x2 = right, y2 = bottom;
        clean = false;
    }
    void Encapsulate(float x, float y) {
        if (clean) {
            x1 = x2 = x;
            y1 = y2 = y;
            clean = false;
            return;
        }
        if (x < x1) x1 = x;
        if (x > x2) x2 = x;
        if (y < y1) y1 = y;
        if (y > y2) y2 = y;
    }
    // Left and top edges are inside, right and bottom outside.
    bool TestPoint(float x, float y) const { return x1 <= x && x < x2 && y1 <= y && y < y2; }
    // Strict overlap: rectangles that only share an edge do not intersect.
    bool Intersect(const engRect& o) const {
        return std::fabs((x1 + x2) - (o.x1 + o.x2)) < (x2 - x1) + (o.x2 - o.x1) &&
               std::fabs((y1 + y2) - (o.y1 + o.y2)) < (y2 - y1) + (o.y2 - o.y1);
    }
    bool operator==(const engRect&) const = default;
};
