// The 2x3 affine matrix of the display tree: a point (x, y) maps to
// (a*x + c*y + tx, b*x + d*y + ty).
#pragma once
#include <cmath>

#include "engine/util/engVector.h"

struct Matrix2x3 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    engVector TransformPoint(const engVector& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Moves the translation by an offset given in the matrix's local units.
    void TranslateLocal(const engVector& o) {
        tx += a * o.x + c * o.y;
        ty += b * o.x + d * o.y;
    }
    // out = parent o local (local applied first).
    static Matrix2x3 Multiply(const Matrix2x3& local, const Matrix2x3& parent);
    // Multiplies by a rotation as the local factor.
    void Rotate(float angle);
    // The inverse; a singular matrix (zero determinant) gives the identity instead of infinities.
    // Inline: the hover tests of every node ask for it each frame.
    Matrix2x3 Inverse() const;
    bool operator==(const Matrix2x3&) const = default;
};

inline Matrix2x3 Matrix2x3::Inverse() const {
    const float det = a * d - b * c;
    if (det == 1.0f)  // translations and turns: dividing by one changes nothing
        return {d, -b, -c, a, c * ty - d * tx, b * tx - a * ty};
    if (det == 0.0f || !std::isfinite(det)) return Matrix2x3{};
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}
