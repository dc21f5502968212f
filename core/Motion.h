// Per-frame approach and motion steps, grid index conversions, Bezier evaluation and angle
// helpers. The motion steps return true while still moving, false once the target was set.
#pragma once
#include <vector>

#include "engine/util/engVector.h"

// The frame time of the steps below when none is given: engine timer 0's delta, seconds.
float FrameTime();

// `dt`: the time step, the frame time when none is given (as ApproachValue).
bool ApproachAngle(float& angle, const float& target, float speed, const float* dt = nullptr);
bool ApproachValue(float& value, const float& target, float speed, const float* dt = nullptr);
bool ApproachValueLinear(float& value, float target, float speed, float dt);
bool ApproachValueFrame(float& value, float target, float speed);
// The larger of the two minus the smaller: |a - b|.
float ValueDistance(float a, float b);
// speed 1 moves 333 units per second.
bool MoveTowards(engVector& point, const engVector& target, float speed, const float* dt = nullptr);

int GridIndexOfCell(int column, int row, int columns, int rows);
// (column, row) of an index; (-1, -1) out of range.
void GridCellOfIndex(int out[2], int index, int columns, int rows);

float AcosF(float x);
float NormalizeAngle2Pi(float a);
engVector EvaluateBezier(std::vector<engVector> points, const float* t);
