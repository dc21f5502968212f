#include "minigames/shared/MiniGameMath.h"

#include <cmath>
#include <cstdlib>

#include "engine/util/StringSplit.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = kPi / 2.0f;
constexpr float kThreeHalfPi = 3.0f * kPi / 2.0f;

// The swept angle between two directions in [0, 2 pi), across the seam at 0.
float SweptBetween(float current, float previous) {
    if (previous < kHalfPi && current > kThreeHalfPi) previous += kTwoPi;
    if (current < kHalfPi && previous > kThreeHalfPi) return current + kTwoPi - previous;
    return current - previous;
}

float ReducedAngle(float a) { return a - kTwoPi * std::trunc(a / kTwoPi); }

}  // namespace

bool IsWithinTolerance(float a, float b, float tolerance) { return std::fabs(a - b) < tolerance; }

bool AnglesWithinTolerance(float a, float b, float tolerance) {
    WrapAngle(a);
    WrapAngle(b);
    if (a < tolerance) a += kTwoPi;
    if (b < tolerance) b += kTwoPi;
    return std::fabs(a - b) < tolerance;
}

float AngularDistance(float a, float b) {
    a = ReducedAngle(a);
    b = ReducedAngle(b);
    const float d = a > b ? a - b : b - a;
    return std::fmin(d, kTwoPi - d);
}

engVector RotateVector(const engVector& v, float angle, float threshold, bool keepLength) {
    WrapAngle(angle);
    if (angle < threshold) return v;
    const float c = std::cos(angle), s = std::sin(angle);
    engVector turned{v.x * c - v.y * s, v.x * s + v.y * c};
    if (!keepLength) turned.Normalize();
    return turned;
}

float PointerTurnAngle(const engVector& centre, const engVector& current, const engVector& previous) {
    return SweptBetween(VectorAngle(current - centre), VectorAngle(previous - centre));
}

float PointerTurnAngleWithOffset(const engVector& centre, const engVector& current, const engVector& previous,
                                 const engVector& offset) {
    return SweptBetween(VectorAngle(current - centre - offset), VectorAngle(previous - centre - centre));
}

std::pair<float, float> CellOfIndex(int index, float columns, float rows) {
    const int cols = static_cast<int>(columns), rowCount = static_cast<int>(rows);
    if (cols <= 0 || index < 0 || index >= cols * rowCount) return {0.0f, 0.0f};
    return {static_cast<float>(index % cols), static_cast<float>(index / cols)};
}

void ParseVector2List(const std::vector<std::string>& texts, std::vector<engVector>& out,
                      const std::string& delimiters) {
    for (const std::string& text : texts) {
        std::vector<std::string> parts;
        SplitString(parts, text, delimiters);
        engVector point;
        if (parts.size() >= 2) {
            point.x = static_cast<float>(std::atof(parts[0].c_str()));
            point.y = static_cast<float>(std::atof(parts[1].c_str()));
        }
        out.push_back(point);
    }
}
