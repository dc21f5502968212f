#include "core/Polygon.h"

#include <cmath>

#include "core/Motion.h"

void VPolygon::AddPoint(float x, float y) {
    points.push_back({x, y});
    if (points.size() == 1) {
        minX = maxX = x;
        minY = maxY = y;
    } else {
        if (x < minX) minX = x;
        if (y < minY) minY = y;
        if (x > maxX) maxX = x;
        if (y > maxY) maxY = y;
    }
    Sync();
}

namespace {
float PolygonInvSqrt(float x) {
    float half = 0.5f * x;
    int32_t i;
    __builtin_memcpy(&i, &x, sizeof i);
    i = 0x5f3759df - (i >> 1);
    __builtin_memcpy(&x, &i, sizeof x);
    return x * (1.5f - half * x * x);
}
void Normalize(engVector& v) {
    float l2 = v.x * v.x + v.y * v.y;
    if (l2 <= 0) return;  // a zero vector stays zero instead of becoming not-a-number
    v *= PolygonInvSqrt(l2);
}
engVector Rotated(engVector v, float a) {
    float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

VMPolygon::VMPolygon(const engVector& p, const engVector& q, float w) {
    engVector u = q - p;
    Normalize(u);
    Normalize(u);
    engVector r{-1, 0};
    Normalize(r);
    float dot = u.Dot(r);
    if (dot > 1) dot = 1;
    if (dot < -1) dot = -1;
    float theta = std::acos(dot);
    if (std::sin(u.y * r.x - u.x * r.y) < 0) theta = -theta;
    const float halfPi = 1.5707964f;
    engVector A = Rotated({-w, 0}, NormalizeAngle2Pi(theta + halfPi));
    engVector B = Rotated({-w, 0}, NormalizeAngle2Pi(theta - halfPi));
    AddPoint(p.x + A.x, p.y + A.y);
    AddPoint(q.x + A.x, q.y + A.y);
    AddPoint(q.x + B.x, q.y + B.y);
    AddPoint(p.x + B.x, p.y + B.y);
}

bool VMPolygon::ContainsPoint(float x, float y) const {
    if (x < minX || y < minY || x > maxX || y > maxY) return false;
    bool inside = false;
    size_t n = working.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const engVector& a = working[i];
        const engVector& b = working[j];
        bool spans = (a.y <= y && y < b.y) || (b.y <= y && y < a.y);
        if (spans && a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y) < x) inside = !inside;
    }
    return inside;
}

bool VMPolygon::SegmentIntersection(const engVector& a0, const engVector& a1, const engVector& b0, const engVector& b1,
                                    engVector* out) {
    float den = (a1.x - a0.x) * (b0.y - b1.y) - (b0.x - b1.x) * (a1.y - a0.y);
    if (den == 0) return false;
    float s = ((b0.y - b1.y) * (b0.x - a0.x) - (b0.x - b1.x) * (b0.y - a0.y)) / den;
    if (s < 0 || s > 1) return false;
    float t = ((a1.x - a0.x) * (b0.y - a0.y) - (a1.y - a0.y) * (b0.x - a0.x)) / den;
    if (t < 0 || t > 1) return false;
    if (out) *out = {a1.x * s + a0.x * (1 - s), a1.y * s + a0.y * (1 - s)};
    return true;
}

bool VMPolygon::Intersects(const VMPolygon& o, engVector* out, bool edges, const engVector* ref) const {
    if (!((maxX - minX) + (o.maxX - o.minX) > std::fabs((minX + maxX) - (o.minX + o.maxX)))) return false;
    if (!((maxY - minY) + (o.maxY - o.minY) > std::fabs((minY + maxY) - (o.minY + o.maxY)))) return false;
    for (const engVector& p : working)
        if (o.ContainsPoint(p.x, p.y)) {
            if (out) *out = p;
            return true;
        }
    for (const engVector& p : o.working)
        if (ContainsPoint(p.x, p.y)) {
            if (out) *out = p;
            return true;
        }
    if (!edges) return false;
    bool found = false;
    float best = 99999;
    engVector bestHit;
    for (size_t k = 0; k + 1 < working.size(); ++k)
        for (size_t m = 0; m + 1 < o.working.size(); ++m) {
            engVector hit;
            if (!SegmentIntersection(working[k], working[k + 1], o.working[m], o.working[m + 1], &hit)) continue;
            if (!ref) {
                if (out) *out = hit;
                return true;
            }
            float d = (hit - *ref).Length();
            if (d < best) {
                best = d;
                bestHit = hit;
                found = true;
            }
        }
    if (found) {
        if (out) *out = bestHit;
        return true;
    }
    // The closing edges (last point back to the first) of both polygons.
    if (working.size() < 2 || o.working.size() < 2) return false;
    engVector hit;
    if (SegmentIntersection(working.back(), working.front(), o.working.back(), o.working.front(), &hit)) {
        if (out) *out = hit;
        return true;
    }
    return false;
}
