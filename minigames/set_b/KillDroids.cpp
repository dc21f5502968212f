/*
 * Flies droids along looping curves and solves the game when the player clicks one while all the
 * others are close to it. InitGame reads the paths and speeds, MoveDroids advances them on each
 * update that passes the input gate, and UpdateGame judges a click against the positions just set.
 */
#include "minigames/set_b/KillDroids.h"

#include <algorithm>

#include "core/Angles.h"
#include "world/WorldObject.h"

namespace {
// A segment the data gives no speed for flies at one segment a second.
constexpr float kMissingSpeed = 1.0f;
// Segments share no points: eight points make segments 0 and 1, and segment 1 needs indexes 4 to
// 7.
constexpr size_t kSegmentPoints = 4;

bool HasSegment(const std::vector<engVector>& path, int segment) {
    return segment >= 0 && static_cast<size_t>(segment) * kSegmentPoints + kSegmentPoints <= path.size();
}
}  // namespace

void CKillDroids_2::InitGame() {
    BeginSetUp();
    phase = kPlaying;
    droids.clear();
    addParams = TParam{};
    // The droids are already cleared here, so this phase has nothing to move and ignores clicks.
    if (behavior.params.empty()) {
        phase = kNoGroups;
        return;
    }
    FindParamGroup(behavior.params, "AddParams", addParams);
    for (const TParam& group : behavior.params) {
        if (group.name != "Droid") continue;
        Droid droid;
        droid.object = FindObject(group.value);
        if (!droid.object) continue;
        droid.path = group.points2;
        for (const std::string& speed : group.actions) droid.speeds.push_back(NumberOf(speed));
        droid.object->SetState(1, false);
        droids.push_back(std::move(droid));
    }
}

void CKillDroids_2::MoveDroids(float dt) {
    for (Droid& droid : droids) {
        const size_t k = static_cast<size_t>(droid.segment);
        const float speed = k < droid.speeds.size() ? droid.speeds[k] : kMissingSpeed;
        // Progress is a share of the segment: a speed of 0.5 takes two seconds. The cap at 1 puts
        // the droid exactly on the end point before it changes segment.
        droid.progress = std::min(droid.progress + speed * dt, 1.0f);
        if (HasSegment(droid.path, droid.segment)) {
            const engVector* p = &droid.path[k * kSegmentPoints];
            const engVector at = CubicBezier(droid.progress, p[0], p[1], p[2], p[3]);
            droid.object->SetPosition(at.x, at.y);
        }
        if (droid.progress >= 1.0f) {
            // After the last segment the droid starts again at segment 0.
            droid.segment = HasSegment(droid.path, droid.segment + 1) ? droid.segment + 1 : 0;
            droid.progress = 0.0f;
        }
    }
}

CKillDroids_2::Droid* CKillDroids_2::FindDroidByName(const std::string& name) {
    for (Droid& droid : droids)
        if (droid.object->GetName() == name) return &droid;
    return nullptr;
}

// Distances are measured from the clicked droid, not between the others. With a radius of 50, a
// droid 30 across and 40 down is just near enough. A lone droid passes.
bool CKillDroids_2::AllGatheredAround(const Droid& droid, float radius) const {
    const engVector at = *droid.object->GetPosition();
    for (const Droid& other : droids)
        if (&other != &droid && (*other.object->GetPosition() - at).Length() > radius) return false;
    return true;
}

void CKillDroids_2::UpdateGame(float dt) {
    if (!InputGateOpen()) return;
    // Runs before the phase is checked, so the droids keep flying after the win.
    MoveDroids(dt);
    // The object under the pointer is taken where the droids stand now.
    const PointerFrame pointer = ReadPointer();
    if (phase != kPlaying || !pointer.pressed || pointer.overInterface || !pointer.under) return;
    Droid* clicked = FindDroidByName(pointer.under->GetName());
    if (!clicked || !AllGatheredAround(*clicked, NumberOf(addParams.value))) return;
    Solve();
    phase = kWon;
}
