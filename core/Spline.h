// Uniform Catmull-Rom splines through control points with measured segment lengths, and a
// position on a spline that moves along it at a given speed in either direction.
#pragma once
#include <vector>

#include "engine/util/engVector.h"

struct SplinePosition {
    float x = 0, y = 0;
    float t = 0;
    int segment = 0;
};

class CRSpline {
public:
    void AddPoint(const engVector& p) { points.push_back(p); }
    // lengths = 0 followed by every segment's length (segment s is lengths[s + 1]).
    void ComputeLengths();
    // Segment s runs from P(s+1) to P(s+2).
    engVector PointAt(int segment, float t) const;
    float LengthCount() const { return static_cast<float>(lengths.size()); }
    // The nearest sampled curve point within 1280 units; (0, 0) when none.
    engVector NearestPoint(float x, float y, SplinePosition* position) const;

    std::vector<engVector> points;
    std::vector<float> lengths;
};

class CRSplineMoveable {
public:
    explicit CRSplineMoveable(const CRSpline* s) : spline(s) {}
    CRSplineMoveable(const CRSpline* s, const SplinePosition& p) : spline(s), t(p.t), segment(p.segment) {}
    virtual ~CRSplineMoveable() = default;

    engVector Advance(float speed, float dt);
    bool IsAtEnd() const;
    bool IsAtStart() const;

    const CRSpline* spline = nullptr;  // not owned
    float t = 0;
    int segment = 0;
};
