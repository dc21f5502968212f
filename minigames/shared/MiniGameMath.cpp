/*
 * Turns points, angles and texts into the numbers the mini-games work with. A pointer drag goes
 * from points through VectorAngle to SweptBetween, which removes the jump where the circle closes;
 * GetDragAngleDelta only works out the sprite's centre before handing over to PointerTurnAngle.
 * Most angles are in radians, while TargetRotationReached works in degrees. No state is kept
 * between calls: results leave by return value or through reference arguments, and the ring
 * ordering also writes into the sprites it is given.
 */
#include "minigames/shared/MiniGameMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "core/PlaneGeometry.h"
#include "data/MiniGameRecords.h"
#include "engine/util/StringSplit.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = kPi / 2.0f;
constexpr float kThreeHalfPi = 3.0f * kPi / 2.0f;

// The swept angle between two directions in [0, 2 pi), across the seam at 0.
float SweptBetween(float current, float previous) {
    // Example: previous 0.1 and current 6.2 become 6.2 - 6.383 = -0.183, a small turn back instead
    // of 6.1 forward. The next line handles the opposite crossing and gives +0.183.
    if (previous < kHalfPi && current > kThreeHalfPi) previous += kTwoPi;
    if (current < kHalfPi && previous > kThreeHalfPi) return current + kTwoPi - previous;
    return current - previous;
}

// Truncation goes toward zero, so the result keeps the sign of the input: -7 gives about -0.717. A
// caller that needs [0, 2 pi) has to add the turn itself.
float ReducedAngle(float a) { return a - kTwoPi * std::trunc(a / kTwoPi); }

constexpr float kMiniGameMathLengthFloor = 1e-6f;

}  // namespace

bool IsPointWithinDistance(const engVector& a, const engVector& b, float r) { return r > PointDistance(a, b); }

bool IsWithinDistance(const engVector& a, const engVector& b, float r) { return PointDistance(a, b) <= r; }

bool IsNearPerAxis(const engVector& a, const engVector& b, float tolerance) {
    return std::fabs(a.x - b.x) < tolerance && std::fabs(a.y - b.y) < tolerance;
}

float AngleBetween(const engVector& a, const engVector& b) {
    const float ratio = a.Dot(b) / std::max(a.Length() * b.Length(), kMiniGameMathLengthFloor);
    // Tested before the clamp, which would let a NaN through to the arc cosine. The clamp is there
    // because rounding can push the ratio of parallel vectors just past 1, where acos has no
    // answer.
    if (std::isnan(ratio)) return 0.0f;
    return std::acos(std::clamp(ratio, -1.0f, 1.0f));
}

engVector ReflectVector(const engVector& v, const engVector& n) {
    const float dot = v.Dot(n);
    return v - n * (2.0f * dot);
}

void NormalizeAngleRounded(float& angle) {
    if (!std::isfinite(angle)) {
        angle = 0.0f;
        return;
    }
    const float reduced = ReducedAngle(angle);
    // Example: 7.0 is reduced to 0.717 and cut to 0.71; -0.5 stays -0.5 and is then raised to
    // about 5.783. Reducing first also keeps the product small enough for the cast to int.
    float cut = static_cast<float>(static_cast<int>(reduced * 100.0f)) / 100.0f;
    if (cut < 0.0f) cut += kTwoPi;
    angle = cut;
}

float GetDragAngleDelta(const engVector& fieldOrigin, const TSpriteStates* sprite, const engVector& current,
                        const engVector& previous) {
    if (!sprite) return 0.0f;
    return PointerTurnAngle(fieldOrigin + sprite->position, current, previous);
}

float SnapAngleToStep(float angle, int steps) {
    if (!std::isfinite(angle)) return 0.0f;
    if (steps == 0) return angle;
    const float step = kTwoPi / static_cast<float>(steps);
    float q = angle / step;
    // With 4 steps of 1.571, an angle of 2.4 gives q = 1.528 and decimal 5, so q becomes 2.528 and
    // is cut to 2 steps; 2.3 gives q = 1.464 and decimal 4, and stays at 1 step.
    const float firstDecimal = std::trunc(std::fabs(10.0f * (q - std::trunc(q))));
    if (firstDecimal >= 5.0f) q += q >= 0.0f ? 1.0f : -1.0f;
    return step * std::trunc(q);
}

float SnapAngleToStep(const TSpriteStates& sprite) { return SnapAngleToStep(sprite.m_fAngle, sprite.angles); }

bool StepTowards(float& value, float target, float step, float* applied) {
    // mend: a step below 0 (or no number) answers "there" without moving: as written it would carry
    // the angle away for ever, and every caller (the disc settles of the sets' rotation games, the
    // door dials' exchange) waits on it, then lands the angle on its target itself. A step of 0 (a
    // frame of no time) moves by nothing and goes on.
    if (!std::isfinite(value) || !std::isfinite(target) || !std::isfinite(step) || step < 0.0f) return false;
    // Testing equality first keeps a distance of zero out of the division. From 1 toward 2, a step
    // of 0.3 moves on to 1.3, while a step of 1 answers false with the value still at 1.
    if (value == target || step / std::fabs(target - value) >= 1.0f) return false;
    const float signedStep = target > value ? step : -step;
    value += signedStep;
    if (applied) *applied = signedStep;
    // The step was shorter than the way left, but rounding in the addition can still bring the
    // value onto the target.
    if ((signedStep > 0.0f && value >= target) || (signedStep < 0.0f && value <= target)) {
        value = target;
        return false;
    }
    return true;
}

bool RotateGroupAroundCentre(const engVector& centre, std::vector<TSpriteStates*>& ring, size_t expected,
                             bool ascending) {
    if (ring.size() != expected) return false;
    std::map<float, TSpriteStates*> byAngle;
    for (TSpriteStates* piece : ring) {
        if (!piece) continue;
        const engVector offset = piece->position - centre;
        // The subtracted term is the direction of the positive x axis, which is 0. atan2 answers
        // between -pi and pi, so negative angles are lifted by a turn below.
        float angle = std::atan2(offset.y, offset.x) - std::atan2(0.0f, 20.0f);
        if (angle < 0.0f) angle += kTwoPi;
        if (std::isnan(angle)) angle = 0.0f;  // a place that is no number must not unorder the map
        piece->rotate = angle;
        piece->min_length = offset.Length();
        byAngle[angle] = piece;
    }
    // The map iterates by rising angle, so refilling the ring from it is what sorts the pieces.
    ring.clear();
    for (const auto& [angle, piece] : byAngle) ring.push_back(piece);
    if (!ascending) std::reverse(ring.begin(), ring.end());
    // The modulo closes the ring: the last piece gets the first one's place, and a lone piece its
    // own. Positions are only read here, so no target depends on one set earlier.
    for (size_t i = 0; i < ring.size(); ++i) ring[i]->m_vTargetPosition = ring[(i + 1) % ring.size()]->position;
    return true;
}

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
    // The sizes are truncated within the range of int, and their product is taken in 64 bits: a
    // board of 100000 x 100000 cells still answers.
    const auto whole = [](float size) -> int64_t {
        // Two sizes of at most 2e9 multiply to at most 4e18, which 64 bits hold. A size that is
        // not finite counts as 0 and leads to (0, 0).
        return std::isfinite(size) ? static_cast<int64_t>(std::clamp(size, -2.0e9f, 2.0e9f)) : 0;
    };
    const int64_t cols = whole(columns), rowCount = whole(rows);
    // The column test also protects the division below from 0. Index 7 on a 3 x 3 board gives (1,
    // 2).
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
        // Appended even when the text had too few parts, so points keep the count and order of the
        // texts.
        out.push_back(point);
    }
}

bool TargetRotationReached(float target, float rotation, float tolerance) {
    float h = rotation;
    // Example: for target 350, a rotation of -8 becomes 352, which is 2 away.
    if (target > 0.0f && target < 360.0f) {
        if (h > 360.0f) h -= 360.0f;
        if (h < 0.0f) h += 360.0f;
    } else if (target > -360.0f && target < 0.0f) {
        if (h > 0.0f) h -= 360.0f;
        if (h < -360.0f) h += 360.0f;
    }
    return std::fabs(target - h) <= tolerance;
}
