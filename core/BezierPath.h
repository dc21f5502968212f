// A path of cubic Bezier segments joined end to end, walked by a parameter t from 0 (the first
// control point) to the segment count (the last one); a mini-game moves a sprite along it.
#pragma once
#include <vector>

#include "engine/util/engVector.h"

class BezierPath {
public:
    BezierPath() = default;

    // Takes 3 * n + 1 points (n at least 1); any other count leaves the path as it was.
    void SetPoints(const std::vector<engVector>& points);
    // The point at t (segment floor(t), fraction t - floor(t)) and, when angle is given, the
    // direction of travel there in [0, 2*pi). At or below 0, or for a NaN t, the first point; at or
    // above the segment count the last one; the angle is left alone in these cases. False for an
    // empty path.
    bool Evaluate(float t, engVector& point, float* angle = nullptr) const;

    const std::vector<engVector>& Points() const { return points_; }
    float SegmentCount() const { return segmentCount_; }
    const std::vector<float>& SegmentLengths() const { return lengths_; }
    float ShortestLength() const { return shortest_; }

private:
    engVector SegmentPoint(int segment, float f) const;

    std::vector<engVector> points_;
    float segmentCount_ = 0;
    // per segment the length of its control polygon P0-P1-P2-P3
    std::vector<float> lengths_;
    // the shortest segment length, at most 10000
    float shortest_ = 1.0f;
};
