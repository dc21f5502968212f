/*
 * Cuts a flat list of control points into cubics that share their end points and evaluates one of
 * them per call. SetPoints replaces the points, segment count and lengths together, and Evaluate
 * depends on that agreement when it indexes the points by segment.
 */
#include "core/BezierPath.h"

#include <algorithm>
#include <cmath>

#include "core/Angles.h"

namespace {

float BezierPathDistance(const engVector& a, const engVector& b) { return std::hypot(b.x - a.x, b.y - a.y); }

constexpr float kBezierPathLengthCap = 10000.0f;
constexpr float kBezierPathAngleStep = 0.001f;

}  // namespace

void BezierPath::SetPoints(const std::vector<engVector>& points) {
    // The size test comes first because size() - 1 would wrap for an empty vector. Seven points
    // give (7 - 1) / 3 = 2 segments, starting at points 0 and 3 and sharing point 3.
    if (points.size() < 4 || (points.size() - 1) % 3 != 0) return;
    points_ = points;
    const size_t segments = (points.size() - 1) / 3;
    segmentCount_ = static_cast<float>(segments);
    lengths_.clear();
    shortest_ = kBezierPathLengthCap;
    for (size_t i = 0; i < segments; ++i) {
        const engVector* p = &points_[3 * i];
        float length = BezierPathDistance(p[0], p[1]) + BezierPathDistance(p[1], p[2]) + BezierPathDistance(p[2], p[3]);
        lengths_.push_back(length);
        shortest_ = std::min(shortest_, length);
    }
}

engVector BezierPath::SegmentPoint(int segment, float f) const {
    const engVector* p = &points_[3 * segment];
    return CubicBezier(f, p[0], p[1], p[2], p[3]);
}

bool BezierPath::Evaluate(float t, engVector& point, float* angle) const {
    if (points_.empty()) return false;
    // A NaN passes neither end test; it stands at the start.
    if (!(t > 0.0f)) {
        point = points_.front();
        return true;
    }
    if (t >= segmentCount_) {
        point = points_.back();
        return true;
    }
    const float whole = std::floor(t);
    const int segment = static_cast<int>(whole);
    const float f = t - whole;
    point = SegmentPoint(segment, f);
    if (angle) {
        // The direction is a short chord within one segment. At a joint such as t = 1, f is 0, so
        // the chord looks forward into segment 1.
        if (f > 0.0f)
            *angle = VectorAngle(point - SegmentPoint(segment, f - kBezierPathAngleStep));
        else
            *angle = VectorAngle(SegmentPoint(segment, f + kBezierPathAngleStep) - point);
    }
    return true;
}
