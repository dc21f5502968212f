#include "core/Angles.h"

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "core/CoreEngine.h"
#include "engine/system/Engine.h"

void WrapAngle(float& angle) {
    if (!std::isfinite(angle)) {  // would never leave the loops below
        angle = 0;
        return;
    }
    // Far beyond any turn a step of 2*pi falls below the float's spacing and the loops would
    // never end: such an angle is first brought down by one remainder.
    if (std::fabs(angle) >= kTwoPi * 65536.0f) angle = std::fmod(angle, kTwoPi);
    while (angle >= kTwoPi) angle -= kTwoPi;
    while (angle < 0) angle += kTwoPi;
}

engVector RotatePoint(const engVector& p, const engVector& centre, float angle) {
    float dx = p.x - centre.x, dy = p.y - centre.y;
    float c = std::cos(angle), s = std::sin(angle);
    return {centre.x + c * dx + s * dy, centre.y + c * dy - s * dx};
}

float VectorAngle(const engVector& v) {
    float a = std::atan2(v.y, v.x) - std::atan2(0.0f, 1.0f);
    if (a < 0) a += kTwoPi;
    WrapAngle(a);
    return a;
}

engVector CubicBezier(float t, const engVector& p0, const engVector& p1, const engVector& p2, const engVector& p3) {
    float u = 1.0f - t;
    float b0 = u * u * u, b1 = 3.0f * t * u * u, b2 = 3.0f * t * t * u, b3 = t * t * t;
    return {b0 * p0.x + b1 * p1.x + b2 * p2.x + b3 * p3.x, b0 * p0.y + b1 * p1.y + b2 * p2.y + b3 * p3.y};
}

int RandomIntRange(int a, int b) {
    if (b <= a) return a;
    Engine* e = GetCoreEngine();
    return e ? e->Random_Int(a, b) : a;
}

int RandomIntRand(int a, int b, bool reseed) {
    if (reseed) {
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
        std::srand(static_cast<unsigned>(ms.count()));
    }
    if (a >= b) return a;
    float r = static_cast<float>(std::rand() % 32768) / 32767.0f;
    int d = a + static_cast<int>(r * (static_cast<float>(b - a) + 0.9f));
    return d >= a ? (d < b ? d : b) : a;
}
