/*
 * Turns dragged circles into needle movement and declares the game solved once the needle targets
 * lie close enough to their ends. InitGame rebuilds circles and needles from the data, filling a
 * per-degree table for each circle through BuildCurve. On each step with the input gate open,
 * UpdateGame first derives needle targets from the current rotations through CurveSum, then runs
 * the waiting, dragging and solved phases in that order. A rotation made by a drag therefore
 * reaches the needles one step later. The debug graph reads the same tables and rotations, so it
 * shows the sums that drive the needles.
 */
#include "minigames/set_b/CircleLockpick.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "minigames/shared/MiniGameMath.h"
#include "world/WorldObject.h"

namespace {

constexpr float kLockpickRadiansPerDegree = 3.1415927f / 180.0f;
constexpr float kLockpickDegreesPerRadian = 57.295776f;
// Ten million is exact in a float and fits an int, so bounded values can be cast to int without
// overflow.
constexpr float kLockpickLargest = 1.0e7f;
// Inclusive: the tables hold 361 degrees, so a turn whose conversion rounds up to 360 still finds
// an entry.
constexpr int kLockpickLastDegree = 360;
constexpr uint32_t kLockpickAxisColour = 0xFFFFFFFFu;
constexpr uint32_t kLockpickSumColour = 0xFF006060u;
constexpr uint32_t kLockpickNeedleColour = 0xFF00FF00u;
constexpr int kLockpickDotSegments = 10;

// A number of the data kept inside the range the engine computes in (what is no number: 0).
float LockpickBounded(float v) { return std::isfinite(v) ? std::clamp(v, -kLockpickLargest, kLockpickLargest) : 0.0f; }
engVector LockpickPoint(const engVector& v) { return {LockpickBounded(v.x), LockpickBounded(v.y)}; }

// C atoi's reading of a whole number, kept within ten million either way.
int LockpickWhole(const std::string& text) {
    const long value = std::strtol(text.c_str(), nullptr, 10);
    // The clamp is done in long, before the narrowing; text with no leading number gives 0.
    return static_cast<int>(std::clamp<long>(value, -static_cast<long>(kLockpickLargest), static_cast<long>(kLockpickLargest)));
}

// A lookup that cannot insert: a degree missing from the table adds 0.
float LockpickValueAt(const std::map<int, float>& curve, int degree) {
    const auto at = curve.find(degree);
    return at == curve.end() ? 0.0f : at->second;
}

// The turn in [0, 2 pi), as the curves are indexed.
float LockpickWrapped(float angle) {
    WrapAngle(angle);
    return angle;
}

void LockpickDot(const engVector& origin, float x, float y, uint32_t colour, float radius = 1.0f) {
    RenderFilledCircle(origin.x + x, origin.y + y, radius, colour, kLockpickDotSegments);
}

}  // namespace

CCircleLockpick::CCircleLockpick() = default;

CCircleLockpick::~CCircleLockpick() = default;

std::map<int, float> CCircleLockpick::BuildCurve(const std::vector<engVector>& points) {
    std::map<int, float> keys;
    for (const engVector& point : points) {
        if (!std::isfinite(point.x)) continue;
        // The cast drops the fraction, so 10.9 and 10.2 share key 10, and emplace keeps whichever
        // came first.
        keys.emplace(static_cast<int>(LockpickBounded(point.x)), LockpickBounded(point.y));
    }
    // Filled degrees go into the copy while neighbours are looked up in keys, so an interpolated
    // value never serves as an end point for the next one.
    std::map<int, float> curve = keys;
    for (int i = 0; i <= kLockpickLastDegree; ++i) {
        if (keys.count(i)) continue;
        // Degree i is not a key here, so the key before this one is strictly below i and the
        // division further down cannot be by zero.
        const auto above = keys.upper_bound(i);
        const bool hasAbove = above != keys.end(), hasBelow = above != keys.begin();
        float value = 0.0f;
        if (hasAbove && hasBelow) {
            const auto below = std::prev(above);
            const float share = static_cast<float>(i - below->first) / static_cast<float>(above->first - below->first);
            // With keys 0 -> 0 and 90 -> 50, degree 45 gives 25 and degree 10 gives 5.55, stored
            // as 5. Negative values also round down: -2.5 becomes -3.
            value = std::floor(below->second + share * (above->second - below->second));
        } else if (hasBelow) {
            value = std::prev(above)->second;  // after the last key: the last key's value
        } else if (hasAbove) {
            value = above->second;  // before the first key: the first key's value
        }
        curve.emplace(i, value);
    }
    return curve;
}

void CCircleLockpick::InitGame() {
    BeginSetUp();
    circles.clear();
    needles.clear();
    // The objects may have been made again: no reference of the last build is kept (a drag under
    // way then ends at its next step).
    grabbed = nullptr;
    for (const TParam& entry : behavior.params) {
        if (entry.name == "Circle") {
            CWorldObject* object = FindObject(entry.value);
            if (!object) continue;
            LockpickCircle circle;
            circle.object = object;
            circle.curve = BuildCurve(entry.points);
            circle.colour = static_cast<uint32_t>(std::strtoul(entry.value2.c_str(), nullptr, 16));
            circles.push_back(std::move(circle));
        } else if (entry.name == "Needle") {
            CWorldObject* object = FindObject(entry.value);
            if (!object) continue;
            LockpickNeedle needle;
            needle.object = object;
            needle.offset = LockpickWhole(entry.value2);
            needle.tolerance = NumberOf(entry.value3);
            needle.start = LockpickPoint(entry.vec_val1);
            needle.end = LockpickPoint(entry.vec_val2);
            needle.target = needle.start;
            needles.push_back(needle);
        } else if (entry.name == "Debug") {
            if (!entry.value.empty()) debug = true;
            debugOrigin = LockpickPoint(entry.vec_val1);
        }
    }
}

float CCircleLockpick::CurveSum(int offset) const {
    float sum = 0.0f;
    for (const LockpickCircle& circle : circles) {
        // The offset is added before wrapping, so a circle at 350 degrees with an offset of 30 is
        // read at about degree 20.
        const float a = LockpickWrapped(circle.object->GetRotation() + static_cast<float>(offset) * kLockpickRadiansPerDegree);
        sum += LockpickValueAt(circle.curve, static_cast<int>(std::floor(a * kLockpickDegreesPerRadian)));
    }
    return sum;
}

void CCircleLockpick::UpdateNeedles(float dt) {
    for (LockpickNeedle& needle : needles) {
        const float sum = CurveSum(needle.offset);
        // The division by 100 first, for x and y.
        needle.target = {needle.start.x + (needle.end.x - needle.start.x) / 100.0f * sum,
                         needle.start.y + (needle.end.y - needle.start.y) / 100.0f * sum};
        // A local copy is moved towards the target; the object changes place through SetPosition.
        engVector at = *needle.object->GetPosition();
        MoveTowards(at, needle.target, needle.speed, &dt);
        needle.object->SetPosition(at.x, at.y);
    }
}

// Judges targets, not the needles' drawn places, so the result does not wait for their movement. A
// distance equal to the tolerance counts as on, and with no needles the count is 0.
int CCircleLockpick::NeedlesOff() const {
    int off = 0;
    for (const LockpickNeedle& needle : needles)
        if (std::hypot(needle.target.x - needle.end.x, needle.target.y - needle.end.y) > needle.tolerance) ++off;
    return off;
}

void CCircleLockpick::UpdateGame(float dt) {
    if (!InputGateOpen()) return;
    const PointerFrame pointer = ReadPointer();
    UpdateNeedles(dt);
    // The phases in turn within one step: a press that grabs a circle turns it in the same step.
    if (phase == kWaiting) {
        if (pointer.pressed && pointer.under) {
            for (const LockpickCircle& circle : circles) {
                if (circle.object != pointer.under) continue;
                grabbed = circle.object;
                phase = kDragging;
                break;
            }
        }
        // Tested in the waiting phase alone, so sweeping through the solution during a drag does
        // not solve; the circle must be released there. It comes after the press check, so a
        // solved position wins over a grab in the same step.
        if (NeedlesOff() == 0) phase = kSolved;
    }
    if (phase == kDragging) {
        if (pointer.held && grabbed) {
            // The previous point loses the centre twice: the circle follows the pointer's direction
            // round its centre less a nearly constant angle.
            const float turn = PointerTurnAngleWithOffset(*grabbed->GetPosition(), pointer.at, lastPointer, {});
            grabbed->SetRotation(LockpickWrapped(turn));
        } else {
            grabbed = nullptr;
            phase = kWaiting;
        }
        // Stored after the turn is computed, which needs the point of the previous dragging step.
        lastPointer = pointer.at;
    }
    // The phase can stay kSolved over later steps; the flag bars a repeated call.
    if (phase == kSolved && !solved) Solve();
}

void CCircleLockpick::RenderInterface() {
    CFindObject::RenderInterface();
    if (debug) RenderDebugGraph();
}

// Degrees run right from x 50 and values run up from the axis at y 150, relative to the panel's
// origin.
void CCircleLockpick::RenderDebugGraph() {
    const engVector& o = debugOrigin;
    RenderThickLine(o.x + 50, o.y + 150, o.x + 415, o.y + 150, kLockpickAxisColour, 0.0f, 0.0f);
    for (const LockpickCircle& circle : circles) {
        // The turn in whole degrees of [0, 360): any stored turn draws one round of the curve.
        const int r = static_cast<int>(std::floor(LockpickWrapped(circle.object->GetRotation()) * kLockpickDegreesPerRadian));
        // The curve is shifted so that the circle's current degree stands at x 50. At r = 90 this
        // loop draws degrees 90 to 360 at x 50 to 320, and the next draws 0 to 90 at 320 to 410.
        for (int i = r; i <= kLockpickLastDegree; ++i)
            LockpickDot(o, static_cast<float>(i + 50 - r), 150 - LockpickValueAt(circle.curve, i), circle.colour);
        for (int j = 0; j <= r; ++j)
            LockpickDot(o, static_cast<float>(410 - r + j), 150 - LockpickValueAt(circle.curve, j), circle.colour);
    }
    for (int i = 0; i <= kLockpickLastDegree; ++i)
        LockpickDot(o, static_cast<float>(i + 50), 150 - CurveSum(i), kLockpickSumColour);
    for (const LockpickNeedle& needle : needles) {
        // The needle's column is its offset, so its line crosses the sum curve at the value
        // CurveSum gives for that needle.
        const float x = o.x + static_cast<float>(needle.offset + 50);
        RenderThickLine(x, o.y + 50, x, o.y + 250, kLockpickNeedleColour, 0.0f, 0.0f);
        // Height 50 is 100 above the axis, the sum at which the target reaches its end.
        LockpickDot(o, static_cast<float>(needle.offset + 50), 50, kLockpickNeedleColour, 5.0f);
    }
}
