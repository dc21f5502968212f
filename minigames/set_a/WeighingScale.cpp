/*
 * Works out how a two-pan scale swings, and keeps count of named amounts being carried and
 * collected. Balance::Step drives the scale: while the beam has a tween it only places the pans,
 * and once the tween is gone it computes a new target from the weights, damps the wobble and
 * starts the next swing. Grabber ties a content name to an object state and a step, while Chan
 * compares collected amounts with their targets.
 */
#include "minigames/set_a/WeighingScale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/util/StringSplit.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/MiniGameTweens.h"
#include "world/WorldObject.h"

namespace {
constexpr float kScaleRotateThreshold = 0.001f;
}  // namespace

// The sum is formed in a wider type because int overflow is undefined; 2147483647 plus 1 stays
// 2147483647.
int AddWeights(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The origin is read once, here, so the object must already stand at its starting place.
Pan::Pan(CWorldObject* object, int weight) : object(object), weight(weight) {
    if (object) origin = *object->GetPosition();
}

// The flags change only while the pan weighs nothing; a loaded pan keeps those it had.
void Pan::UpdateContent() {
    if (weight != 0) return;
    matched = false;
    hasBob = hasTag && tag == "bob";
    hasDust = hasTag && tag == "dust";
}

Balance::Balance(CWorldObject* leftPan, CWorldObject* rightPan, CWorldObject* beam, int leftWeight, int rightWeight)
    : left(leftPan, leftWeight), right(rightPan, rightWeight), beam(beam) {}

// Stopping the tween lets the next Step start a swing at once. That Step damps first, so a wobble
// of 0.8 above kWobbleEnd swings as -0.4.
void Balance::Kick(float wobbleNow) {
    wobble = wobbleNow;
    if (beam) beam->StopAllTweens(false);
}

void Balance::Swing(float to, int durationMs) {
    lastSwingTo = to;
    lastSwingMs = durationMs;
    StartRotationTween(beam, to, durationMs, 1, false, 0, kSwingEasing);
}

void Balance::Step(bool kickNow) {
    left.UpdateContent();
    right.UpdateContent();
    if (!beam) return;
    // Weights changed during a swing take effect only when it ends, since the target is not
    // recomputed here.
    if (beam->GetFirstTween()) {
        ApplyPositions();
        return;
    }
    ComputeTarget();
    // Each swing reverses and halves the last, as 0.8, -0.4, 0.2, until the size is no more than
    // kWobbleEnd and the wobble becomes 0.
    wobble = std::fabs(wobble) > kWobbleEnd ? -0.5f * wobble : 0.0f;
    if (kickNow) wobble = kick;
    if (left.weight == right.weight) {
        left.matched = right.matched = false;
        Swing(wobble, kBalancedSwingMs);
        return;
    }
    // The subtraction is widened so that weights of opposite sign cannot overflow. A difference of
    // 1 swings for 3000 ms, one of 3 for 1000 ms.
    float d = std::fabs(static_cast<float>(static_cast<long long>(left.weight) - right.weight));
    if (d == 0.0f) d = 1.0f;
    Swing(wobble + target, static_cast<int>(3000.0f / d));
}

void Balance::ComputeTarget() {
    const int a = left.weight, b = right.weight;
    if (a == b) {
        if (a != 0) left.matched = right.matched = false;
        target = 0.0f;
        return;
    }
    // Against an empty pan the beam goes to its full limit however small the other weight is.
    if (a == 0 || b == 0) {
        target = a > b ? lowerLimit : upperLimit;
    } else {
        const float d = static_cast<float>(static_cast<long long>(a) - b);
        // The tilt grows with the difference: half of kFullLimitDifference gives half the limit,
        // and anything beyond the whole is held by the clamp below.
        target = std::fabs(d) * (d > 0.0f ? lowerLimit : upperLimit) / kFullLimitDifference;
    }
    if (target > upperLimit) target = upperLimit;
    else if (target < lowerLimit) target = lowerLimit;
}

// Places are computed from the fixed pivot and offsets each time, so no error builds up. In
// vertical mode the pans move by the target in opposite directions, without following the beam's
// angle.
void Balance::ApplyPositions() {
    if (vertical) {
        if (left.object) left.object->SetPosition(pivot.x + leftOffset.x, pivot.y + leftOffset.y - target);
        if (right.object) right.object->SetPosition(pivot.x + rightOffset.x, pivot.y + rightOffset.y + target);
        return;
    }
    const float r = beam ? beam->GetRotation() : 0.0f;
    if (left.object) left.object->SetPositionV(pivot + RotateVector(leftOffset, r, kScaleRotateThreshold, true));
    if (right.object) right.object->SetPositionV(pivot + RotateVector(rightOffset, r, kScaleRotateThreshold, true));
}

// Parts "bob", "3" and "2" give the name bob state 3 and step 2. An entry without exactly three
// parts is dropped, and a number that cannot be read becomes 0.
void Grabber::ReadEntries(const std::vector<std::string>& entries) {
    for (const std::string& entry : entries) {
        std::vector<std::string> parts;
        SplitString(parts, entry, ":|");
        if (parts.size() != 3) continue;
        stateMap.emplace(parts[0], std::atoi(parts[1].c_str()));
        steps.push_back(std::atoi(parts[2].c_str()));
    }
}

int Grabber::MapIndex(const std::string& name) const {
    const auto found = stateMap.find(name);
    return found == stateMap.end() ? -1 : static_cast<int>(std::distance(stateMap.begin(), found));
}

int Grabber::StepOf(const std::string& name) const {
    const int at = MapIndex(name);
    return at >= 0 && static_cast<size_t>(at) < steps.size() ? steps[static_cast<size_t>(at)] : 0;
}

int Grabber::StateOf(const std::string& name) const {
    const auto found = stateMap.find(name);
    return found == stateMap.end() ? 0 : found->second;
}

// An unknown name leaves the former content and amount in place. Without an object the content is
// still recorded.
void Grabber::Take(const std::string& name, int taken) {
    if (!HasState(name)) return;
    if (object) object->SetState(StateOf(name), false);
    content = name;
    amount = taken;
    empty = false;
}

// The object keeps its look until UpdateState runs.
void Grabber::Clear() {
    content.clear();
    amount = 0;
    empty = true;
}

// An amount decides before held does. With FirstStep at 4, an empty grabber shows 5 while held and
// 4 otherwise.
void Grabber::UpdateState() {
    if (!object) return;
    if (amount != 0) {
        if (HasState(content)) object->SetState(StateOf(content), false);
    } else if (held) {
        object->SetState(FirstStep() + 1, false);
    } else {
        object->SetState(FirstStep(), false);
        empty = true;
    }
}

void Chan::ReadEntries(const std::vector<std::string>& entries) {
    for (const std::string& entry : entries) {
        std::vector<std::string> parts;
        SplitString(parts, entry, ":");
        if (parts.size() != 2) continue;
        // Both lists grow together, so one index means the same name in each; the comparisons
        // below rely on that.
        current.emplace_back(parts[0], 0);
        targets.emplace_back(parts[0], std::atoi(parts[1].c_str()));
    }
}

// Amounts must be equal, so an excess counts as not reached. With no entries the answer is true.
bool Chan::AllReached() const {
    for (size_t i = 0; i < current.size() && i < targets.size(); ++i)
        if (current[i].second != targets[i].second) return false;
    return true;
}

bool Chan::AnyOver() const {
    for (size_t i = 0; i < current.size() && i < targets.size(); ++i)
        if (current[i].second > targets[i].second) return true;
    return false;
}

// Compares totals only: amounts 3 and 1 against targets 2 and 2 give 1.0, though AllReached is
// false. An excess can take the ratio above 1.
float Chan::FillRatio() const {
    long long have = 0, want = 0;
    for (const auto& entry : current) have += entry.second;
    for (const auto& entry : targets) want += entry.second;
    // Targets that sum to 0 give no share to show.
    if (want == 0) return 0.0f;
    return static_cast<float>(static_cast<double>(have) / static_cast<double>(want));
}

// Entries that repeat the name each receive the full amount; an unlisted name changes nothing.
void Chan::Add(const std::string& name, int added) {
    for (auto& entry : current)
        if (entry.first == name) entry.second = AddWeights(entry.second, added);
}
