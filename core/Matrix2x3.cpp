/*
 * Composes affine matrices, the left factor applied first, and turns a matrix in place through
 * that same product.
 */
#include "core/Matrix2x3.h"

#include <cmath>

Matrix2x3 Matrix2x3::Multiply(const Matrix2x3& l, const Matrix2x3& p) {
    Matrix2x3 o;
    o.a = l.a * p.a + l.b * p.c;
    o.b = l.a * p.b + l.b * p.d;
    o.c = l.c * p.a + l.d * p.c;
    o.d = l.c * p.b + l.d * p.d;
    o.tx = l.tx * p.a + l.ty * p.c + p.tx;
    o.ty = l.tx * p.b + l.ty * p.d + p.ty;
    return o;
}

void Matrix2x3::Rotate(float angle) {
    Matrix2x3 r;
    r.a = std::cos(angle);
    r.b = std::sin(angle);
    r.c = -r.b;
    r.d = r.a;
    Matrix2x3 self = *this;
    self.tx = 0;
    self.ty = 0;
    Matrix2x3 m = Multiply(r, self);
    // Only a to d are copied back, so a turn leaves the translation where it was.
    a = m.a;
    b = m.b;
    c = m.c;
    d = m.d;
}
