#include "core/Spline.h"

engVector CRSpline::PointAt(int s, float t) const {
    if (s < 0 || s + 3 >= static_cast<int>(points.size())) return {};  // no such segment
    if (t <= 0) return points[s + 1];
    if (t >= 1) return points[s + 2];
    const engVector &A = points[s], &B = points[s + 1], &C = points[s + 2], &D = points[s + 3];
    float t2 = t * t, t3 = t2 * t;
    auto coord = [&](float a, float b, float c, float d) {
        return 0.5f * (2 * b + t * (c - a) + t2 * (2 * a - 5 * b + 4 * c - d) + t3 * (-a + 3 * b - 3 * c + d));
    };
    return {coord(A.x, B.x, C.x, D.x), coord(A.y, B.y, C.y, D.y)};
}

void CRSpline::ComputeLengths() {
    if (points.size() < 4) return;
    lengths.assign(1, 0.0f);
    int last = static_cast<int>(points.size()) - 4;
    for (int s = 0; s <= last; ++s) {
        float len = 0;
        for (float t = 0; t < 1.0f; t += 0.01f) len += (PointAt(s, t + 0.01f) - PointAt(s, t)).Length();
        lengths.push_back(len);
    }
}

engVector CRSpline::NearestPoint(float x, float y, SplinePosition* pos) const {
    engVector result;
    float best = 1280;
    int segments = static_cast<int>(lengths.size()) - 1;
    for (int s = 0; s < segments; ++s)
        for (float t = 0; t < 1.0f; t += 0.05f) {
            engVector p = PointAt(s, t);
            float d = (p - engVector{x, y}).Length();
            if (d >= best) continue;
            best = d;
            result = p;
            if (pos) *pos = {p.x, p.y, t, s};
        }
    return result;
}

engVector CRSplineMoveable::Advance(float speed, float dt) {
    if (!spline || spline->points.size() < 4) return {};
    int last = static_cast<int>(spline->points.size()) - 4;
    float len = (segment + 1 < static_cast<int>(spline->lengths.size())) ? spline->lengths[segment + 1] : 0.0f;
    if (len > 0) t += speed * dt / len;  // an unmeasured or empty segment does not move
    while (t > 1) {
        ++segment;
        t -= 1;
        if (segment > last) {
            segment = last;
            t = 1;
            return spline->points.back();
        }
    }
    while (t < 0) {
        --segment;
        t += 1;
        if (segment < 0) {
            segment = 0;
            t = 0;
            return spline->points[1];
        }
    }
    return spline->PointAt(segment, t);
}

bool CRSplineMoveable::IsAtEnd() const {
    return spline && spline->points.size() >= 4 && segment == static_cast<int>(spline->points.size()) - 4 && t == 1.0f;
}

bool CRSplineMoveable::IsAtStart() const {
    return spline && spline->points.size() >= 4 && segment == 0 && t == 0.0f;
}
