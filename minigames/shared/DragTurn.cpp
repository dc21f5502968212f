/*
 * Measures how far a pointer swept round a centre by giving both places the same direction measure
 * and subtracting, so the sign tells which way the object turns.
 */
#include "minigames/shared/DragTurn.h"

#include <cmath>

#include "core/Angles.h"
#include "minigames/shared/MiniGameMath.h"

namespace {

constexpr float kDragTurnThreshold = 0.001f;
constexpr float kDragTurnPi = 3.14159265f;

float DragTurnAtan(const engVector& v) { return std::atan2(v.y, v.x); }

// The direction of the offset, turned back by the rotation, less that of its vertical part.
float DragTurnDirection(const engVector& offset, float rotation) {
    const engVector u = RotateVector(offset, -rotation, kDragTurnThreshold, true);
    const engVector w = RotateVector(engVector{0.0f, u.y}, -rotation, kDragTurnThreshold, true);
    return DragTurnAtan(u) - DragTurnAtan(w);
}

}  // namespace

float DragTurnAngle(const engVector& centre, const engVector& pointer, const engVector& last, float rotation) {
    float d1 = DragTurnDirection(pointer - centre, rotation);
    float d2 = DragTurnDirection(last - centre, rotation);
    // A sweep over the seam looks like nearly a full turn: directions -3.1 and 3.1 differ by 6.2,
    // so the first becomes about 3.183 and the result is 0.083.
    if (std::fabs(d1 - d2) > kDragTurnPi) {
        if (d1 < d2) d1 += kTwoPi;
        else d2 += kTwoPi;
    }
    return d1 - d2;
}
