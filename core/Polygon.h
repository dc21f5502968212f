// Polygons as ordered point lists with a bounding box, and the hit tests on them: even-odd point
// containment, segment intersection and polygon overlap.
#pragma once
#include <vector>

#include "engine/util/engVector.h"

class VPolygon {
public:
    VPolygon() = default;
    virtual ~VPolygon() = default;
    void AddPoint(float x, float y);
    virtual void Sync() {}

    std::vector<engVector> points;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
};

class VMPolygon : public VPolygon {
public:
    VMPolygon() = default;
    // The thin rectangle of half width w around the segment p -> q.
    VMPolygon(const engVector& p, const engVector& q, float w);
    void Sync() override { working = points; }

    bool ContainsPoint(float x, float y) const;
    static bool SegmentIntersection(const engVector& a0, const engVector& a1, const engVector& b0, const engVector& b1,
                                    engVector* out);
    // With `edges` the edge pairs are tried too; with `ref` the edge hit nearest to it is reported.
    bool Intersects(const VMPolygon& other, engVector* out, bool edges, const engVector* ref = nullptr) const;

    std::vector<engVector> working;  // the tests read only this copy
};
