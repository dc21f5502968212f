/*
 * Steps angles, scalars and points towards a target by speed times time, and holds grid and curve
 * arithmetic. The steps keep no state: the caller's variable carries the progress, so a step is
 * repeated each frame until it returns false, with the variable then exactly on target.
 */
#include "core/Motion.h"

#include <cmath>

#include "core/CoreEngine.h"

float FrameTime() { return CoreFrameTime(); }

bool ApproachAngle(float& angle, const float& target, float speed, const float* dt) {
    const float twoPi = 6.2831855f;
    float d = angle - target;
    float dist = std::fabs(d);
    float sign = d > 0 ? 1.0f : -1.0f;
    // Settling here also keeps a zero distance out of the division below.
    if (dist < 0.01f) {
        angle = target;
        return false;
    }
    angle = angle + (-d * ((dt ? *dt : FrameTime()) * speed / dist));
    if (dist > 2.1415927f) {
        if (dist >= twoPi) angle = angle >= twoPi ? angle - twoPi : angle + twoPi;
        return true;
    }
    float e = angle - target;
    if (std::fabs(e) < 0.01f || (e > 0 && sign < 0) || (e < 0 && sign > 0)) {
        angle = target;
        return false;
    }
    return true;
}

bool ApproachValue(float& value, const float& target, float speed, const float* dt) {
    float step = dt ? *dt : FrameTime();
    float d = value - target;
    float sign = d > 0 ? 1.0f : -1.0f;
    if (std::fabs(d) < 0.01f) {
        value = target;
        return false;
    }
    value = value - d * (step * speed / std::fabs(d));
    // Arrival is a gap under 1 or a change of sign, which means the step jumped past the target.
    float e = value - target;
    if (std::fabs(e) < 1.0f || (e > 0 && sign < 0) || (e < 0 && sign > 0)) {
        value = target;
        return false;
    }
    return true;
}

bool ApproachValueLinear(float& value, float target, float speed, float dt) {
    float d = target - value;
    if (std::fabs(d) < 1.0f) {
        value = target;
        return false;
    }
    float next = value + d * (speed * dt / std::fabs(d));
    // Landing exactly on the target still returns true: from 0 to 10 at speed 10 and dt 0.5 the
    // calls give 5, then 10, and the third returns false.
    if ((target - next) * d < 0) {
        value = target;
        return false;
    }
    value = next;
    return true;
}

float ValueDistance(float a, float b) { return a > b ? a - b : b - a; }

bool ApproachValueFrame(float& value, float target, float speed) {
    return ApproachValueLinear(value, target, speed, FrameTime());
}

bool MoveTowards(engVector& point, const engVector& target, float speed, const float* dt) {
    float step = dt ? *dt : FrameTime();
    engVector d = target - point;
    float len = d.Length();
    if (len < 1.0f) {
        point = target;
        return false;
    }
    point += d * (speed * 333.0f * step / len);
    // A negative dot product means the point overshot: a 33.3 step towards a target 20 away ends
    // 13.3 beyond it and is pulled back.
    if ((target - point).Dot(d) < 0) {
        point = target;
        return false;
    }
    return true;
}

int GridIndexOfCell(int column, int row, int columns, int rows) {
    if (column < 0 || column >= columns || row < 0 || row >= rows) return -1;
    return row * columns + column;
}

void GridCellOfIndex(int out[2], int index, int columns, int rows) {
    // The column test comes first in guarding the modulo and division from zero. With 4 columns,
    // index 9 is column 1, row 2.
    if (columns <= 0 || index < 0 || index >= columns * rows) {
        out[0] = out[1] = -1;
        return;
    }
    out[0] = index % columns;
    out[1] = index / columns;
}

float AcosF(float x) { return std::acos(x); }

// Adds one turn at most, so the input must not lie below minus one turn.
float NormalizeAngle2Pi(float a) { return a < 0 ? a + 6.2831855f : a; }

engVector EvaluateBezier(std::vector<engVector> points, const float* tp) {
    engVector out;
    if (points.empty()) return out;
    float t = tp ? *tp : 0.0f;
    int n = static_cast<int>(points.size()) - 1;
    long long c = 1;  // binomial coefficient C(n, i)
    for (int i = 0; i <= n; ++i) {
        float w = static_cast<float>(c) * std::pow(t, static_cast<float>(i)) * std::pow(1.0f - t, static_cast<float>(n - i));
        out += points[i] * w;
        // Multiplying before dividing keeps the integer division exact; for n = 3 the coefficients
        // run 1, 3, 3, 1.
        c = c * (n - i) / (i + 1);
    }
    return out;
}
