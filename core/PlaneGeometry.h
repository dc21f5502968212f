// The 2-D geometry the mini-games' motion rules share: segments against segments and circles, points
// and polygons, rectangles turned about a centre, distances and directed angles. Stateless; points
// are engVector, polygons lists of them, angles radians (y points down, so a positive angle turns
// clockwise on screen).
#pragma once
#include <vector>

#include "engine/util/engVector.h"

// The crossing of segments A-B and C-D, ends included: true with the point in `out`. Parallel,
// collinear and degenerate segments never cross.
bool SegmentIntersection(engVector a, engVector b, engVector c, engVector d, engVector& out);

// Even-odd containment by a ray from the point 1000 units down; a crossing exactly at an edge's end
// vertex is not counted for that edge.
bool PointInPolygon(const engVector& point, const std::vector<engVector>& polygon);

// A vertex of one polygon inside the other, else an edge of one crossing an edge of the other
// (closing edges included).
bool PolygonsIntersect(const std::vector<engVector>& p, const std::vector<engVector>& q);

// Appends the rectangle's four corners (clockwise from `corner`), then turns every point of the list
// (those that were in it before too) about (cx, cy) by the angle.
void BuildRotatedRect(const engVector& corner, const engVector& size, std::vector<engVector>& points, float cx,
                      float cy, float angle);

// `point` turned about `centre` by the angle.
void RotateAboutCentre(engVector& out, const engVector& point, const engVector& centre, float angle);

float PointDistance(const engVector& a, const engVector& b);

// The direction of A less the direction of B, in [0, 2 pi).
float DirectedAngle(const engVector& a, const engVector& b);

// 1 when segment A-B passes strictly inside the circle around C of radius r (touching is no hit;
// for A equal to B, whether A lies inside), else 0.
int SegmentHitsCircle(const engVector& a, const engVector& b, const engVector& centre, float radius);

// Orders points by their distance from a reference point, nearer first (for the heap algorithms).
struct CloserToPoint {
    engVector point;
    bool operator()(const engVector& x, const engVector& y) const {
        return PointDistance(point, x) < PointDistance(point, y);
    }
};
