// Angle wrapping, point rotation, a cubic Bezier point and random integers in a range.
#pragma once
#include "engine/util/engVector.h"

constexpr float kTwoPi = 6.2831855f;

// Brings the angle into [0, 2*pi).
void WrapAngle(float& angle);
// Turns `point` about `centre`; the opposite sense of a display node's rotation.
engVector RotatePoint(const engVector& point, const engVector& centre, float angle);
// The direction of a vector in [0, 2*pi).
float VectorAngle(const engVector& v);
engVector CubicBezier(float t, const engVector& p0, const engVector& p1, const engVector& p2, const engVector& p3);
// a when b <= a, else the engine's random integer in [a, b].
int RandomIntRange(int a, int b);
// The C library's generator (seeded from the millisecond clock when asked) spread over [a, b].
int RandomIntRand(int a, int b, bool reseed);
