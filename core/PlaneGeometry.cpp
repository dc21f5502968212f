#include "core/PlaneGeometry.h"

#include <cmath>
#include <numbers>

bool SegmentIntersection(engVector a, engVector b, engVector c, engVector d, engVector& out) {
    const engVector d1 = b - a, d2 = d - c, e = a - c;
    const float den = d2.y * d1.x - d2.x * d1.y;
    // A zero denominator would give infinite or undefined quotients, which fail the range tests.
    if (den == 0.0f) return false;
    const float u = (d1.x * e.y - d1.y * e.x) / den;
    const float t = (e.y * d2.x - e.x * d2.y) / den;
    if (!(u >= 0.0f && u <= 1.0f && t >= 0.0f && t <= 1.0f)) return false;
    out = a + d1 * t;
    return true;
}

bool PointInPolygon(const engVector& point, const std::vector<engVector>& polygon) {
    const engVector rayEnd{point.x, point.y + 1000.0f};
    int crossings = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const engVector& from = polygon[i];
        const engVector& to = polygon[(i + 1) % polygon.size()];
        engVector hit;
        if (SegmentIntersection(point, rayEnd, from, to, hit) && hit != from && hit != to) ++crossings;
    }
    return crossings % 2 == 1;
}

bool PolygonsIntersect(const std::vector<engVector>& p, const std::vector<engVector>& q) {
    for (const engVector& vertex : p)
        if (PointInPolygon(vertex, q)) return true;
    for (const engVector& vertex : q)
        if (PointInPolygon(vertex, p)) return true;
    for (size_t i = 0; i < p.size(); ++i)
        for (size_t j = 0; j < q.size(); ++j) {
            engVector hit;
            if (SegmentIntersection(p[i], p[(i + 1) % p.size()], q[j], q[(j + 1) % q.size()], hit)) return true;
        }
    return false;
}

void BuildRotatedRect(const engVector& corner, const engVector& size, std::vector<engVector>& points, float cx,
                      float cy, float angle) {
    points.push_back(corner);
    points.push_back({corner.x + size.x, corner.y});
    points.push_back({corner.x + size.x, corner.y + size.y});
    points.push_back({corner.x, corner.y + size.y});
    const engVector centre{cx, cy};
    for (engVector& point : points) RotateAboutCentre(point, engVector(point), centre, angle);
}

void RotateAboutCentre(engVector& out, const engVector& point, const engVector& centre, float angle) {
    const float dx = point.x - centre.x, dy = point.y - centre.y;
    const float c = std::cos(angle), s = std::sin(angle);
    out = {centre.x + c * dx - s * dy, centre.y + s * dx + c * dy};
}

float PointDistance(const engVector& a, const engVector& b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

float DirectedAngle(const engVector& a, const engVector& b) {
    float angle = std::atan2(a.y, a.x) - std::atan2(b.y, b.x);
    if (angle < 0.0f) angle += 2.0f * std::numbers::pi_v<float>;
    return angle;
}

int SegmentHitsCircle(const engVector& a, const engVector& b, const engVector& centre, float radius) {
    const engVector d = b - a, f = a - centre;
    const float qa = d.Dot(d), qb = 2.0f * f.Dot(d), qc = f.Dot(f) - radius * radius;
    if (qb > 0.0f) return qc < 0.0f ? 1 : 0;                      // heading away: A must be inside
    if (-qb < 2.0f * qa) return qb * qb - 4.0f * qa * qc > 0.0f ? 1 : 0;  // the nearest point lies on the segment
    return qa + qb + qc < 0.0f ? 1 : 0;                          // the nearest point is B
}
