// Angle and vector arithmetic of the mini-games (angles in radians): tolerance and distance tests,
// the distance of two angles on the circle, turning and reflecting a vector, the angle a dragged
// pointer sweeps round a centre, angles cut to hundredths, snapped to steps and stepped toward a
// target, a ring of pieces ordered round its centre, the cell of a grid index, point lists read
// from texts, maps keyed by exact points and a shuffle on the engine's generator. A Bezier point is
// EvaluateBezier (core/Motion.h) or, for four control points, CubicBezier (core/Angles.h).
#pragma once
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/Angles.h"
#include "engine/util/engVector.h"

struct TSpriteStates;

// |a - b| strictly below the tolerance; no wrapping.
bool IsWithinTolerance(float a, float b, float tolerance);
// Both angles brought into [0, 2 pi), each one below the tolerance raised by 2 pi, then compared
// strictly: angles on both sides of 0 are near.
bool AnglesWithinTolerance(float a, float b, float tolerance);
// A rotation in degrees against a target within the tolerance (|target - rotation| at most it): for
// a target in (0, 360) the rotation above 360 loses 360, then below 0 gains 360; for a target in
// (-360, 0) above 0 loses 360, then below -360 gains 360.
bool TargetRotationReached(float target, float rotation, float tolerance);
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
// ---- distances and vectors (single precision) ----
// Strictly closer than the distance: a point exactly at r is not within, nor anything for r <= 0.
bool IsPointWithinDistance(const engVector& a, const engVector& b, float r);
// At most the radius away: a point exactly at r counts; a comparison with NaN is false.
bool IsWithinDistance(const engVector& a, const engVector& b, float r);
// Both coordinate differences strictly below the tolerance.
bool IsNearPerAxis(const engVector& a, const engVector& b, float tolerance);
// The unsigned angle between two vectors, 0 to pi: the arc cosine of their dot product over the
// product of their lengths (that product at least 1e-6, so two zero vectors make pi / 2); a ratio
// that is no number makes 0.
float AngleBetween(const engVector& a, const engVector& b);
// v - 2 (v . n) n, the dot product rounded to a float before it is doubled; n is meant to be of unit
// length (a longer one reflects and stretches).
engVector ReflectVector(const engVector& v, const engVector& n);

// ---- angles of dragged, snapped and settling pieces ----
// In place: the whole turns taken away (toward zero), then cut toward zero to a hundredth, and 2 pi
// added when negative: [0, 2 pi) in steps of 0.01. An angle that is no finite number becomes 0.
void NormalizeAngleRounded(float& angle);
// The angle the pointer swept about the sprite's centre (the field origin plus its "position")
// from `previous` to `current`, as PointerTurnAngle measures it; 0 for no sprite.
float GetDragAngleDelta(const engVector& fieldOrigin, const TSpriteStates* sprite, const engVector& current,
                        const engVector& previous);
// The angle snapped to a multiple of 2 pi / steps: the quotient goes one step further from zero when
// the first decimal of its fraction is 5 or more, then is cut toward zero. With no steps (0) the
// angle stands; an angle that is no finite number snaps to 0.
float SnapAngleToStep(float angle, int steps);
// The same for the sprite's own angle and its "angles".
float SnapAngleToStep(const TSpriteStates& sprite);
// Moves `value` by `step` toward `target`, the signed step into `applied`, and answers true while it
// still has a way to go. False, with the value and `applied` untouched, when the value is on the
// target or the step covers the rest of the way (callers then land it themselves); also for a step
// below 0 or a value, target or step that is no finite number, so that no settle can wait for ever.
// A step of 0 moves by nothing and answers true.
bool StepTowards(float& value, float target, float step, float* applied = nullptr);
// Orders a ring of pieces round the centre and gives each the place of its neighbour as its move
// target: false, with nothing changed, unless the ring holds exactly `expected` pieces. Each piece's
// angle about the centre (atan2 from the x axis, y down, in [0, 2 pi)) goes into its "rotate", its
// distance into its "min_length"; the ring is rebuilt in angle order (a piece on the angle of an
// earlier one takes its place, so the ring can shrink). Ascending: each piece moves to the next
// larger angle's place, the largest to the smallest's; otherwise the other way round.
bool RotateGroupAroundCentre(const engVector& centre, std::vector<TSpriteStates*>& ring, size_t expected,
                             bool ascending);

// A random-access range in random order (each place from the second on swapped with one at or before
// it, chosen uniformly) on the engine's generator, so a seeded run repeats.
template <class It>
void RandomShuffle(It first, It last) {
    using Distance = typename std::iterator_traits<It>::difference_type;
    const Distance count = std::distance(first, last);
    for (Distance i = 1; i < count; ++i) {
        const int j = RandomIntRange(0, static_cast<int>(i));
        if (j != i) std::iter_swap(first + i, first + j);
    }
}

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
