// The driving game's road scenery: rows of objects built from the parameter lists, travelling
// towards the viewer with a growing depth scale, recycled at the viewer, shifted on lane changes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "core/Angles.h"
#include "core/Motion.h"
#include "core/Tween.h"
#include "data/WorldObjectRecords.h"
#include "engine/gfx/Sprite.h"
#include "minigames/set_c/DrivingGame.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {
constexpr float kRoadRecycleDistance = 0.01f;
// A renumbered row gives its front item 80 plus the row's size, so a row of up to 18 items stays
// below a carrier's 99, and a ghost at 100 stays above its carrier.
constexpr int kRoadRoadsideDepth = 80, kRoadGhostDepth = 100, kRoadCarrierDepth = 99;
constexpr int kRoadFadeMs = 500;

int16_t RoadDepth(long depth) { return static_cast<int16_t>(std::clamp(depth, -32768L, 32767L)); }

// The front item, nearest the viewer, gets the highest depth and the last one base + 1: three
// items on base 80 get 83, 82 and 81.
void RoadRenumberDepths(Car3D::Row& row, int base) {
    const long count = static_cast<long>(row.size());
    for (long n = 0; n < count; ++n)
        if (CWorldObject* object = row[static_cast<size_t>(n)].object) object->SetZOrder(RoadDepth(count - n + base));
}

// The visibility pass of the recycling and roadside rows: an object shows while its drawn y scale
// is above the threshold, fading in from alpha 0 when it appears.
template <class FadeTarget>
void RoadUpdateVisibility(Car3D::Row& row, float threshold, FadeTarget fadeTarget) {
    for (Car3D::RoadItem& item : row) {
        CWorldObject* object = item.object;
        if (!object) continue;
        const bool show = object->GetScaleY() > threshold;
        if (show && !object->IsVisible()) {
            // Alpha drops to 0 before the object becomes visible, so it does not flash at its old
            // alpha. fadeTarget is called just here, so a random target is drawn once per
            // appearance.
            object->SetAlpha(0);
            Car3D::FadeAlphaTo(object, fadeTarget(), kRoadFadeMs);
        }
        object->SetVisible(show);
    }
}
}  // namespace

// Sides alternate within a group, and each group starts again on the left. Ghosts go to the two
// ghost rows, not to the rows passed in. road2Param and both road directions must be filled before
// the call, as the items are measured from them.
void Car3D::BuildRows(const std::vector<TParam>& list, Row& left, Row& right, int depthBase, bool roadside) {
    const long groups = static_cast<long>(list.size());
    long built = 0;
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    for (const TParam& group : list) {
        std::vector<CWorldObject*> objects;
        registry.CollectObjectsByDescriptionName(group.name, objects, this);
        const bool ghost = roadside && std::atoi(group.value6.c_str()) != 0;
        const long count = static_cast<long>(objects.size());
        for (long i = 0; i < count; ++i) {
            CWorldObject* object = objects[static_cast<size_t>(i)];
            const bool isRight = (i % 2) == 1;
            const engVector d = isRight ? rightDirection : leftDirection;
            engVector unit = d;
            unit.Normalize();
            RoadItem item = BuildItem(group, unit, isRight, object, d.Length());
            // Counts down as objects are built: two groups of 3 on base 80 get 86 to 81. A row's
            // first recycling replaces these numbers.
            object->SetZOrder(RoadDepth(groups * count - built + depthBase));
            if (ghost) {
                object->SetZOrder(kRoadGhostDepth);
                (isRight ? ghostRightRow : ghostLeftRow).push_back(item);
                object->SetState(0, false);
            } else {
                (isRight ? right : left).push_back(item);
            }
            ++built;
        }
    }
    InterleaveByKind(left);
    InterleaveByKind(right);
}

Car3D::RoadItem Car3D::BuildItem(const TParam& group, const engVector& unit, bool isRight, CWorldObject* object,
                                 float length) {
    RoadItem item;
    const engVector anchor{CoordinateOf(group.vec_val3.x), CoordinateOf(group.vec_val3.y)};
    float w0 = 0.0f;
    if (object->description && !object->description->states.empty())
        if (Sprite* sprite = LocationSprite(object->description->states.front().sprite)) w0 = sprite->GetWidth();
    object->SetUniformScale(1.0f);
    // A right-hand object is mirrored, so its anchor is measured from the other edge: width 100
    // and anchor x 30 give pivot x 70.
    item.pivot = isRight ? engVector{w0 - anchor.x, anchor.y} : anchor;
    object->SetPivotAbsolute(item.pivot);
    item.anchor = anchor;
    const engVector place = isRight ? group.vec_val2 : group.vec_val1;
    object->SetPosition(CoordinateOf(place.x), CoordinateOf(place.y));
    item.object = object;
    // The item starts one road length behind its place, while direction holds half that length.
    // With length 600 the front item travels 300 times its scale, so at scale 2 it has covered the
    // full 600.
    item.farPoint = item.currentPoint = *object->GetPosition() - unit * length;
    item.direction = unit * length * 0.5f;
    item.scaleTarget = road2Param.vec_val4;
    item.sizeStep = NumberOf(group.value);
    item.lateralStep = NumberOf(group.value2);
    item.sizeSpeed = NumberOf(group.value3);
    item.scaleFactor = NumberOf(group.value4);
    item.ratio = NumberOf(group.value5);
    object->flipX = isRight;
    return item;
}

// Deals the items out in rounds, one of each kind (object description) per round, so equal objects
// do not bunch together: A A A B B C becomes A B C A B A. Items change slots, so pointers into the
// row must be taken afterwards.
void Car3D::InterleaveByKind(Row& row) {
    if (row.size() < 2) return;
    auto kindOf = [](const RoadItem& item) { return item.object ? item.object->description : nullptr; };
    std::set<const THidingObjectDesc*> kinds;
    for (const RoadItem& item : row) kinds.insert(kindOf(item));
    Row pool = std::move(row);
    row.clear();
    std::set<const THidingObjectDesc*> available = kinds;
    auto takeKind = [&](const RoadItem& item) {
        available.erase(kindOf(item));
        if (available.empty()) available = kinds;
    };
    row.push_back(pool.front());
    takeKind(pool.front());
    pool.erase(pool.begin());
    bool inOrder = false;
    while (!pool.empty()) {
        auto it = pool.begin();
        if (!inOrder) {
            it = std::find_if(pool.begin(), pool.end(), [&](const RoadItem& item) { return available.count(kindOf(item)); });
            // A kind still due in this round has run out, so the rest follows in pool order.
            if (it == pool.end()) {
                inOrder = true;
                it = pool.begin();
            }
        }
        if (available.count(kindOf(*it))) takeKind(*it);
        row.push_back(*it);
        pool.erase(it);
    }
}

// Only the front item grows by itself; each later scale is the one before it divided by the
// previous item's ratio. Front scale 1 and ratios of 2 give 1, 0.5, 0.25, so the front item drives
// the whole row.
void Car3D::UpdateItems(float dt, Row& row, float factor) {
    float s = 0.0f, r = 0.0f, a = 0.0f;
    const float width = SceneryLaneWidth();
    for (size_t k = 0; k < row.size(); ++k) {
        RoadItem& item = row[k];
        CWorldObject* object = item.object;
        if (!object) continue;
        object->SetPivotAbsolute(item.pivot);
        for (size_t c = 0; c < item.cornerOffsets.size(); ++c)
            MoveTowards(item.cornerOffsets[c], item.cornerTargets[c], cornerSpeed, &dt);
        // The speed is in proportion to the item's own step, so different rows finish a lane
        // change together: a step of 150 - 0.1 * 100 = 140 over a lane of 200 gives 0.7, and 140
        // at speed 0.7 takes as long as 200 at 1.
        const float q = (item.lateralStep - item.sizeStep * item.anchor.x) / width;
        if (k == 0) {
            const float rate = growthFactor * cornerSpeed * (item.scale.x * factor) * (speed / 10.0f);
            engVector scaled = item.scale * 1000.0f;
            MoveTowards(scaled, item.scaleTarget * 1000.0f, rate, &dt);
            item.scale = scaled * (1.0f / 1000.0f);
            s = item.scale.x;
        } else {
            // A ratio of 0 gives the later items the scale 0.
            s = r != 0.0f ? std::max(s / r, 0.0f) : 0.0f;
            // A tiny ratio can overflow the division, and the infinite scale would pass to the
            // items behind.
            if (!std::isfinite(s)) s = 0.0f;
            item.scale = {s, s};
        }
        r = item.ratio;
        engVector unit = item.direction;
        const float length = item.direction.Length();
        unit.Normalize();
        float d = 0.0f;
        if (k == 0) {
            d = length * item.scale.x;
            a = item.spacing;
        } else {
            // Later items lag by the spacing summed so far; the floor of 0 keeps them from landing
            // behind the far point. Length 300, spacing 1 and scale 0.5 give 149.5 for the second
            // item.
            d = std::max((length - a) * s, 0.0f);
            a += item.spacing;
        }
        const engVector travel = unit * d;
        MoveTowards(item.currentPoint, item.farPoint, cornerSpeed * q, &dt);
        engVector size = item.size * 100.0f;
        MoveTowards(size, item.sizeTarget * 100.0f, item.sizeSpeed * cornerSpeed, &dt);
        item.size = size * (1.0f / 100.0f);
        object->SetScaleV({item.scaleFactor * item.size.x * item.scale.x, item.scaleFactor * item.size.y * item.scale.y});
        if (!MoveTowards(item.lateralOffset, item.lateralTarget, cornerSpeed * q * item.lateralSpeedFactor, &dt))
            item.lateralSpeedFactor = item.lateralSpeedAfterArrival;
        const engVector at = engVector{item.lateralOffset.x * item.scale.x, item.lateralOffset.y * item.scale.y} +
                             item.currentPoint + travel + item.pivot;
        object->SetPosition(at.x, at.y);
        object->cornerOffsets = item.cornerOffsets;
    }
}

void Car3D::UpdateRecyclingRow(float dt, Row& row, int depthBase) {
    if (row.empty()) return;
    // The front item has reached the viewer and goes to the back. This must precede UpdateItems,
    // which in the same frame gives it the scale of its new place.
    if (std::fabs(row.front().scale.x - row.front().scaleTarget.x) < kRoadRecycleDistance && !firstFrame) {
        RoadItem first = row.front();
        row.erase(row.begin());
        UndoItemShifts(first);
        row.push_back(first);
        RoadRenumberDepths(row, depthBase);
    }
    UpdateItems(dt, row, 1.0f);
    RoadUpdateVisibility(row, visibilityThreshold, [] { return static_cast<uint8_t>(255); });
}

// Matches by address, so a carrier pointer must follow its item when the row moves. The null test
// is needed because a ghost without a carrier would match a null item.
Car3D::RoadItem* Car3D::GhostCarriedBy(const RoadItem* item) {
    RoadItem* found = nullptr;
    if (leftGhost && leftGhost->carrier == item) found = leftGhost;
    if (rightGhost && rightGhost->carrier == item) found = rightGhost;
    return item ? found : nullptr;
}

void Car3D::UpdateRoadsideRow(float dt, Row& row) {
    if (row.empty()) return;
    if (std::fabs(row.front().scale.x - row.front().scaleTarget.x) < kRoadRecycleDistance && !firstFrame) {
        RoadItem* ghost = nullptr;
        size_t p = 0;
        for (RoadItem* candidate : {leftGhost, rightGhost})
            if (candidate && candidate->carrier && candidate->carrier >= row.data() &&
                candidate->carrier < row.data() + row.size()) {
                ghost = candidate;
                // The slot is noted before the erase, which moves the later items one slot
                // forward: a carrier in slot 3 is afterwards in slot 2.
                p = static_cast<size_t>(candidate->carrier - row.data());
            }
        RoadItem first = row.front();
        row.erase(row.begin());
        UndoItemShifts(first);
        if (first.object) first.object->SetRotation(0.0f);
        first.laneTag = -2;
        row.push_back(first);
        if (ghost) {
            if (p == 0) {
                if (ghost->object) ghost->object->SetAlpha(0);
            } else {
                ghost->carrier = &row[p - 1];
            }
        }
        RoadRenumberDepths(row, kRoadRoadsideDepth);
        // Renumbering has just overwritten the carrier's depth, so it is set again.
        for (RoadItem& item : row)
            if (item.object && GhostCarriedBy(&item)) item.object->SetZOrder(kRoadCarrierDepth);
    }
    UpdateItems(dt, row, 1.0f);
    // Runs after UpdateItems to use this frame's scale. Items at alpha 0 are passed over, and both
    // window ends are excluded: with 0.8 to 1.2, scale 1.0 hits and 0.8 does not.
    for (RoadItem& item : row)
        if (item.laneTag == lane && item.object && item.object->GetAlpha() > 0 && collisionWindow.x < item.scale.x &&
            item.scale.x < collisionWindow.y)
            HitObstacle(item);
    const bool ghostsOn = !ghostsDisabled;
    RoadUpdateVisibility(row, visibilityThreshold, [ghostsOn] {
        // With ghosts on, one appearance in three fades to 0 instead of 255, which leaves a gap in
        // the row.
        return static_cast<uint8_t>(RandomIntRange(0, 2) == 0 && ghostsOn ? 0 : 255);
    });
}

void Car3D::UpdateGhostRow(float dt, Row& row) {
    if (row.empty()) return;
    RoadItem& first = row.front();
    // Scale and target both take the carrier's scale, so the ghost keeps its depth and does not
    // grow by itself in UpdateItems.
    if (first.carrier) first.scale = first.scaleTarget = first.carrier->scale;
    UpdateItems(dt, row, 1.0f);
    if (ghostState.active || !first.object) return;
    if ((first.lateralTarget - first.lateralOffset).Length() < 0.1f && !first.object->GetCurrentTween())
        FadeAlphaTo(first.object, 0, kRoadFadeMs);
}

// A recorded shift is passed on to the item's ghost, scaled by ghostSpread, and can be undone
// later. Only the lateralStep part follows amount: with steps 150 and 0.1, anchor x 100 and amount
// 0.8 the target moves 120 - 10 = 110.
void Car3D::ShiftItemLeft(RoadItem& item, bool changeSize, float amount, bool record) {
    if (record) {
        if (RoadItem* ghost = GhostCarriedBy(&item)) ShiftItemLeft(*ghost, changeSize, ghostSpread * amount, record);
        item.leftShifts.push_back(amount);
    }
    item.direction.Rotate(-swingAngle);
    item.lateralTarget.x += item.lateralStep * amount - item.sizeStep * item.anchor.x;
    // Mirrored objects change the other way: a step of 0.1 takes a left-hand object from 1 to 0.9
    // and a right-hand one to 1.1.
    if (changeSize) item.sizeTarget.x += item.object && item.object->flipX ? item.sizeStep : -item.sizeStep;
}

void Car3D::ShiftItemRight(RoadItem& item, bool changeSize, float amount, bool record) {
    if (record) {
        if (RoadItem* ghost = GhostCarriedBy(&item)) ShiftItemRight(*ghost, changeSize, ghostSpread * amount, record);
        item.rightShifts.push_back(amount);
    }
    item.direction.Rotate(swingAngle);
    item.lateralTarget.x += -item.lateralStep * amount + item.sizeStep * item.anchor.x;
    if (changeSize) item.sizeTarget.x += item.object && item.object->flipX ? -item.sizeStep : item.sizeStep;
}

// Not recorded, because a lane change must outlast recycling. Ghosts are not carried along either,
// so their rows need a call of their own.
void Car3D::ShiftRowLeft(Row& row, bool changeSize) {
    for (RoadItem& item : row) {
        ShiftItemLeft(item, changeSize, 1.0f, false);
        item.lateralSpeedFactor = item.lateralSpeedAfterArrival;
    }
}

void Car3D::ShiftRowRight(Row& row, bool changeSize) {
    for (RoadItem& item : row) {
        ShiftItemRight(item, changeSize, 1.0f, false);
        item.lateralSpeedFactor = item.lateralSpeedAfterArrival;
    }
}

// Takes back the target and direction of recorded pushes; the offset then eases home in
// UpdateItems. sizeTarget is left alone, so a push recorded with changeSize true is not undone in
// full.
void Car3D::UndoItemShifts(RoadItem& item) {
    if (item.leftShifts.empty() && item.rightShifts.empty()) return;
    item.lateralSpeedFactor = item.lateralSpeedAfterArrival = 1.0f;
    for (float amount : item.rightShifts) {
        item.direction.Rotate(-swingAngle);
        item.lateralTarget.x += item.lateralStep * amount - item.sizeStep * item.anchor.x;
    }
    for (float amount : item.leftShifts) {
        item.direction.Rotate(swingAngle);
        item.lateralTarget.x += -item.lateralStep * amount + item.sizeStep * item.anchor.x;
    }
    item.leftShifts.clear();
    item.rightShifts.clear();
}

void Car3D::FadeAlphaTo(CWorldObject* object, uint8_t alpha, int durationMs) {
    if (!object) return;
    intrusive_ptr<Tween> tween(new AlphaTween(alpha));
    tween->Setup(durationMs, 1, false, 0, 1);
    object->AddTweenRef(tween);
}
