// Angle and vector arithmetic of the mini-games (angles in radians): tolerance tests, the distance
// of two angles on the circle, turning a vector, the angle a dragged pointer sweeps round a centre,
// the cell of a grid index, point lists read from texts and maps keyed by exact points.
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/Angles.h"
#include "engine/util/engVector.h"

// |a - b| strictly below the tolerance; no wrapping.
bool IsWithinTolerance(float a, float b, float tolerance);
// Both angles brought into [0, 2 pi), each one below the tolerance raised by 2 pi, then compared
// strictly: angles on both sides of 0 are near.
bool AnglesWithinTolerance(float a, float b, float tolerance);
// The shorter way round the circle between the two angles (0 for equal angles).
float AngularDistance(float a, float b);
// The vector turned by the angle (clockwise on the screen), unit length unless keepLength; an angle
// below the threshold once brought into [0, 2 pi) leaves it as it is.
engVector RotateVector(const engVector& v, float angle, float threshold, bool keepLength);
// The unit vector of the same direction ((0, 0) stays).
inline engVector Vector2Normalize(engVector v) { return v.Normalize(); }
// The angle the direction from the centre turned from the previous point to the current one,
// positive clockwise on the screen, across the 0 / 2 pi seam.
float PointerTurnAngle(const engVector& centre, const engVector& current, const engVector& previous);
// The same with the current direction taken from (current - centre - offset) and the previous one
// from (previous - centre - centre): the centre is taken away twice for the previous point, which
// the games that drag circles round their centre rely on.
float PointerTurnAngleWithOffset(const engVector& centre, const engVector& current, const engVector& previous,
                                 const engVector& offset);
// (index mod columns, index div columns) for an index inside columns x rows; (0, 0) otherwise,
// and for columns of 0 or below or an index below 0. The sizes are truncated.
std::pair<float, float> CellOfIndex(int index, float columns, float rows);
// Each text read as a point (cut at any delimiter; (0, 0) with fewer than two numbers), appended.
void ParseVector2List(const std::vector<std::string>& texts, std::vector<engVector>& out,
                      const std::string& delimiters);

// Orders points by x, then y, compared exactly.
struct PointOrder {
    bool operator()(const engVector& a, const engVector& b) const { return a.x < b.x || (a.x == b.x && a.y < b.y); }
};
// The value stored under the point, an empty one inserted first when absent.
template <class V>
V& PointMapIndex(std::map<engVector, V, PointOrder>& map, const engVector& point) {
    return map[point];
}
