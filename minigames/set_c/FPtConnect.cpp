/*
 * Builds a board of spots, flowers and petals for the current level and runs it frame by frame
 * until the petals link up. UpdateGame first runs BoardStep, which rebuilds spot occupancy, flower
 * neighbours and petal links from the objects' positions, and then the step of the current phase,
 * which relies on those fresh results. Free play goes to dragging and back through PickUp and
 * Drop, and to LevelDone once the flowers are complete; LevelDone starts the next level or solves
 * the game. A skip leaves this loop for a glide that ends in Solve. Petals refer to flowers by
 * number, counted from 1, not by pointer.
 */
#include "minigames/set_c/FPtConnect.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/Angles.h"
#include "core/CoreEngine.h"
#include "core/Motion.h"
#include "core/PlaneGeometry.h"
#include "core/SpriteHitTest.h"
#include "data/ParamLookup.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/MiniGameTweens.h"
#include "minigames/shared/TemplateSetUps.h"
#include "player/VariantSet.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {
constexpr float kFPtConnectPi = 3.1415927f;
constexpr float kFPtConnectHalfPi = 1.5707964f;
constexpr float kFPtConnectTwoPi = 6.2831855f;
constexpr int kFPtConnectLinear = 1;
constexpr const char* kFPtConnectLevelElements[] = {"Behavior", "Behavior2", "Behavior3"};

float FPtConnectRandom(float low, float high) {
    // Without an engine the low bound is returned, so callers still get a value in their range.
    Engine* engine = GetCoreEngine();
    return engine ? engine->Random_Float(low, high) : low;
}

float FPtConnectDistance(CWorldObject* a, CWorldObject* b) {
    return PointDistance(*a->GetPosition(), *b->GetPosition());
}

// The state a spot shows while a flower stands on it.
int FPtConnectOccupiedState(const CFPtConnect::FieldSpot& spot) {
    // With s1, s2, s3 = 1, 2, 3 an occupied spot shows s2 = 2, while the same spot when free shows
    // s3 = 3, because the other function switches on s2.
    switch (spot.s1) {
        case 0: return 0;
        case 1: return spot.s2;
        case 2: return spot.s3;
        default: return spot.s1;
    }
}

// The state a free spot shows.
int FPtConnectFreeState(const CFPtConnect::FieldSpot& spot) {
    switch (spot.s2) {
        case 0: return spot.s1;
        case 1: return 1;
        case 2: return spot.s3;
        default: return spot.s1;
    }
}
}  // namespace

CFPtConnect::~CFPtConnect() { ClearFlowerBoard(); }

std::optional<std::string> CFPtConnect::SaveState() {
    startStateText = SaveNumbers({level});
    return startStateText;
}

// Only the level number is restored here; the board follows when InitGame next reads the behaviour
// of that level. Text that parses to no numbers leaves the level as it was and still counts as
// loaded.
bool CFPtConnect::LoadState(const std::string& text) {
    std::vector<int> numbers;
    if (text.empty() || !LoadNumbers(text, numbers)) return false;
    // A level below the first is no level of the data: it reads as the first.
    if (!numbers.empty()) level = std::max(numbers.back(), 1);
    return true;
}

// The entries are owned by these lists, but the world objects they point to are not deleted.
// targetSpot and previousTargetSpot point into spots, so they dangle after this call until they
// are set to null, as InitGame does.
void CFPtConnect::ClearFlowerBoard() {
    spots.clear();
    flowers.clear();
    petals.clear();
}

bool CFPtConnect::AllFlowersComplete() const {
    // True for an empty list too, so a level without flowers counts as complete.
    return std::all_of(flowers.begin(), flowers.end(), [](const auto& flower) { return flower->complete; });
}

CFPtConnect::FieldSpot* CFPtConnect::SpotNear(CWorldObject* object) const {
    // The first spot in list order closer than 30 pixels wins, not the nearest one.
    for (const std::unique_ptr<FieldSpot>& spot : spots)
        if (FPtConnectDistance(spot->object, object) < kReach) return spot.get();
    return nullptr;
}

void CFPtConnect::ReadLevelBehavior() {
    // The range check also guards the index into the three element names below.
    if (level < 1 || level > 3 || !description) return;
    const std::string path = TVariantSet(*description).GetThirdText();
    GameDefBehavior fresh;
    // A level the file does not hold keeps the Behavior read before (the read logged why).
    if (ReadBehavior(fresh, path.c_str(), kFPtConnectLevelElements[level - 1])) behavior = std::move(fresh);
}

void CFPtConnect::InitGame() {
    BeginSetUp();
    ClearFlowerBoard();
    SetGameAlpha(255.0f);
    // Must come before the lookups below: the final object, the conditions and the parameter
    // groups are all taken from the behaviour of the level just read.
    ReadLevelBehavior();
    targetSpot = previousTargetSpot = nullptr;
    held = nullptr;
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    finalObject = registry.FindObjectByDescriptionName(behavior.final_object.object, this);
    conditionObjects.clear();
    for (const Condition& condition : behavior.conditions)
        conditionObjects.push_back(registry.FindObjectByDescriptionName(condition.object, this));
    phase = kFree;
    ClearFlowerBoard();
    // Emptied first, so that a group the new level does not have keeps nothing from the level
    // before.
    m_AdditionalParam = fieldParams = flowerParams = petalParams = TParam{};
    FindParamGroup(behavior.params, "AddParams", m_AdditionalParam);
    FindParamGroup(behavior.params, "Field", fieldParams);
    FindParamGroup(behavior.params, "Flowers", flowerParams);
    FindParamGroup(behavior.params, "Petals", petalParams);
    levelCount = static_cast<int>(NumberOf(m_AdditionalParam.value7));
    const int s1 = static_cast<int>(NumberOf(fieldParams.value)), s2 = static_cast<int>(NumberOf(fieldParams.value2)),
              s3 = static_cast<int>(NumberOf(fieldParams.value3));
    for (size_t i = 0; i < fieldParams.actions.size(); ++i) {
        CWorldObject* object = registry.FindObjectInGame(fieldParams.actions[i], this);
        if (!object) continue;
        auto spot = std::make_unique<FieldSpot>();
        spot->object = object;
        spot->s1 = s1, spot->s2 = s2, spot->s3 = s3;
        // The index is that of the data entry, not of the spot list, so a name without an object
        // does not shift the places of the spots after it.
        const engVector at = PointAt(fieldParams.points, static_cast<long>(i));
        object->SetPosition(CoordinateOf(at.x), CoordinateOf(at.y));
        spots.push_back(std::move(spot));
    }
    for (size_t i = 0; i < flowerParams.actions.size(); ++i) {
        CWorldObject* object = registry.FindObjectInGame(flowerParams.actions[i], this);
        if (!object) continue;
        auto flower = std::make_unique<FlowerEntry>();
        flower->object = object;
        // Numbered by data position even if an earlier name was not found: when the second flower
        // is missing, the third is still number 3 and the petals' owner numbers stay right.
        flower->number = static_cast<int>(i) + 1;
        const engVector at = PointAt(flowerParams.points, static_cast<long>(i));
        object->SetPosition(CoordinateOf(at.x), CoordinateOf(at.y));
        flowers.push_back(std::move(flower));
    }
    std::vector<CWorldObject*> petalObjects;
    registry.CollectObjectsByDescriptionName(petalParams.value, petalObjects, this);
    const long lastOwner = static_cast<long>(petalParams.actions.size()) - 1;
    for (size_t k = 0; k < petalObjects.size(); ++k) {
        auto petal = std::make_unique<PetalEntry>();
        petal->object = petalObjects[k];
        // Petals beyond the list share its last entry: with owners 1, 2 and four petals, the
        // owners are 1, 2, 2, 2.
        petal->owner = static_cast<int>(NumberOf(TextAt(petalParams.actions, std::min(static_cast<long>(k), lastOwner))));
        petal->object->SetRotation(FPtConnectRandom(0.0f, 360.0f) * kFPtConnectPi / 180.0f);
        petals.push_back(std::move(petal));
    }
}

bool CFPtConnect::IsOverObject(CWorldObject* held, CWorldObject* target) {
    if (!held || !target || !held->GetCurrentState() || !target->GetCurrentState()) return false;
    Sprite* sprite = target->GetCurrentSprite(nullptr);
    if (!sprite) return false;
    const engVector origin = *target->GetPosition();
    // The held object's position is turned about the target's origin by the target's rotation,
    // then shifted by the hot spot to give a pixel of the picture. Unrotated, a target at 300,200
    // with hot spot 40,40 and a held object at 310,190 give pixel 50,30.
    const engVector turned = RotatePoint(*held->GetPosition(), origin, target->GetRotation());
    const engVector local{turned.x - origin.x + sprite->hotX, turned.y - origin.y + sprite->hotY};
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return false;
    return TestSpritePixelHit(sprite, {std::trunc(local.x), std::trunc(local.y)}, 0.0f, 0.0f, false, 0, 0);
}

void CFPtConnect::PickPetalAngle(PetalEntry& petal, const FlowerEntry& flower, PointingStack& stack) {
    // Tries the neighbours from the top of the stack. One is accepted if it has a petal that is
    // unattached or already points back at this flower. So when flower 1's petal takes flower 2,
    // flower 2 can later accept flower 1 through that same petal, and the two stay paired from
    // frame to frame.
    while (!stack.empty()) {
        const int other = stack.back().first;
        const float angle = stack.back().second;
        const auto free = std::find_if(petals.begin(), petals.end(), [&](const std::unique_ptr<PetalEntry>& q) {
            return q->owner == other && (!q->attached || q->target == flower.number);
        });
        if (free != petals.end()) {
            petal.angle = angle;
            // A petal that was swaying must lose its tween here, since TurnPetal does nothing
            // while one runs and the petal would finish its random turn first.
            if (!petal.attached) petal.object->StopAllTweens(false);
            petal.attached = true;
            petal.target = other;
            // The stack is shared by all petals of the flower, so removing the neighbour keeps a
            // second petal from pointing at it too.
            stack.pop_back();
            return;
        }
        // The last neighbour stays on the stack when refused, so the flower's next petal tries it
        // again.
        if (stack.size() == 1) break;
        stack.pop_back();
    }
    // No partner was found. A new random angle is drawn on each such frame, but it takes effect
    // only when TurnPetal finds no tween running.
    petal.angle = FPtConnectRandom(0.0f, 360.0f) * kFPtConnectPi / 180.0f;
    if (petal.attached) petal.object->StopAllTweens(false);
    petal.attached = false;
}

void CFPtConnect::TurnPetal(PetalEntry& petal) {
    const float duration = FPtConnectRandom(NumberOf(petalParams.value2), NumberOf(petalParams.value3));
    const int ms = std::isfinite(duration) ? static_cast<int>(duration) : 0;
    int easing = static_cast<int>(NumberOf(petalParams.value4));
    if (easing == 0) easing = kFPtConnectLinear;
    // A running turn is left to finish; the angle set in the meantime is used by the next one.
    if (petal.object->GetCurrentTween()) return;
    // Attached petals turn in a third of the time, for example 200 ms instead of 600. In
    // kAllComplete they get no new turn, because LevelDone waits until no petal has a tween and
    // restarted turns would keep it waiting.
    if (!petal.attached)
        StartRotationTween(petal.object, petal.angle, ms, 1, false, 0, easing);
    else if (phase != kAllComplete)
        StartRotationTween(petal.object, petal.angle, ms / 3, 1, false, 0, easing);
}

void CFPtConnect::BoardStep(float) {
    // Marks are only set here, never cleared; PickUp clears them on each free frame that goes on,
    // so that occupancy is rebuilt from the flowers' places.
    for (const std::unique_ptr<FlowerEntry>& flower : flowers)
        if (FieldSpot* spot = SpotNear(flower->object)) {
            spot->occupied = true;
            spot->object->SetState(FPtConnectOccupiedState(*spot), false);
        }
    // targetSpot was set by an earlier frame's pass below. It is not cleared when the held object
    // leaves a spot, so going from a spot to open ground and back gives no second sound, while
    // going to another spot and back does.
    if (targetSpot && targetSpot != previousTargetSpot) {
        KeepDataSoundPlaying(m_AdditionalParam.value2, "m_AdditionalParam.m_Value2.c_str()");
        previousTargetSpot = targetSpot;
    }
    const bool allOccupied =
        std::all_of(spots.begin(), spots.end(), [](const std::unique_ptr<FieldSpot>& spot) { return spot->occupied; });
    if (!allOccupied)
        for (const std::unique_ptr<FieldSpot>& spot : spots) {
            if (spot->occupied) continue;
            spot->object->SetState(FPtConnectFreeState(*spot), false);
            if (!held) continue;
            // The spot under the held object shows the occupied state as a preview but is marked
            // free, so that Drop can accept it. This is repeated for each free spot, since the
            // loop may have just set that same spot to its free state.
            if (FieldSpot* under = SpotNear(held)) {
                under->object->SetState(FPtConnectOccupiedState(*under), false);
                under->occupied = false;
                targetSpot = under;
            }
        }
    const float reach = NumberOf(flowerParams.value);
    for (const std::unique_ptr<FlowerEntry>& flower : flowers) {
        const engVector at = *flower->object->GetPosition();
        // Links are rebuilt from nothing each frame, so moving a flower away drops it from its
        // former neighbours at once.
        flower->neighbours.clear();
        PointingStack stack;
        for (const std::unique_ptr<FlowerEntry>& other : flowers) {
            const engVector there = *other->object->GetPosition();
            // Comparing positions leaves out the flower itself, and also any other flower at
            // exactly the same point, for which no direction exists.
            if (there == at || !IsPointWithinDistance(at, there, reach)) continue;
            flower->neighbours.push_back({flower->number, other->number, there.x, there.y});
            // Angle 0 points towards smaller y. A neighbour straight to the right gives pi - pi/2
            // = pi/2; one at larger y gives -pi/2 - pi/2 = -pi, which becomes pi after adding a
            // full turn.
            float angle = std::atan2(at.y - there.y, at.x - there.x) - kFPtConnectHalfPi;
            if (angle < 0.0f) angle += kFPtConnectTwoPi;
            stack.emplace_back(other->number, angle);
        }
        size_t count = 0, attached = 0;
        for (const std::unique_ptr<PetalEntry>& petal : petals) {
            if (petal->owner != flower->number) continue;
            petal->object->SetPosition(at.x, at.y);
            // The angle and the attached flag must be chosen before TurnPetal, which starts its
            // tween from them.
            PickPetalAngle(*petal, *flower, stack);
            TurnPetal(*petal);
            ++count;
            if (petal->attached) ++attached;
        }
        // A flower that owns no petals is complete, as 0 equals 0.
        flower->complete = attached == count;
    }
}

void CFPtConnect::PickUp(const PointerFrame& pointer) {
    // Checked before the pointer, so a finished board cannot be picked apart by a press in the
    // same frame.
    if (AllFlowersComplete()) {
        phase = kAllComplete;
        return;
    }
    for (const std::unique_ptr<FieldSpot>& spot : spots) {
        spot->occupied = false;
        // Replaces the state BoardStep has just set, so during free play spots show s1 and the
        // occupancy states stay visible once a drag has begun.
        spot->object->SetState(spot->s1, false);
    }
    if (!pointer.under || !pointer.held) return;
    const bool spotOrPetal =
        std::any_of(spots.begin(), spots.end(), [&](const auto& spot) { return spot->object == pointer.under; }) ||
        std::any_of(petals.begin(), petals.end(), [&](const auto& petal) { return petal->object == pointer.under; });
    // A press on a spot or a petal starts no drag.
    if (!spotOrPetal) held = pointer.under;
    if (!held) return;
    for (const std::unique_ptr<FlowerEntry>& flower : flowers)
        if (FPtConnectDistance(flower->object, held) < kReach) {
            flower->complete = false;
            break;
        }
    if (FieldSpot* spot = SpotNear(held)) spot->occupied = false;
    PlayDataSoundOnce(m_AdditionalParam.value, "m_AdditionalParam.m_Value.c_str()");
    targetSpot = previousTargetSpot = nullptr;
    // Kept so that Drop can put the object back when it lands on no usable spot.
    homeX = held->GetPosition()->x, homeY = held->GetPosition()->y;
    phase = kDragging;
}

void CFPtConnect::Drop(const PointerFrame& pointer) {
    if (!held) {
        phase = kFree;
        return;
    }
    if (pointer.held) {
        held->SetPosition(pointer.at.x, pointer.at.y);
        return;
    }
    PlayDataSoundOnce(m_AdditionalParam.value3, "m_AdditionalParam.m_Value3.c_str()");
    const FieldSpot* place = nullptr;
    // There is no break, so if several free spots match, the last in the list is taken.
    for (const std::unique_ptr<FieldSpot>& spot : spots)
        if (!spot->occupied && IsOverObject(held, spot->object)) place = spot.get();
    // Needed although occupied spots are refused above: BoardStep may have marked the spot under
    // the held object as free while another flower stands on it.
    for (const std::unique_ptr<FlowerEntry>& flower : flowers)
        if (flower->object != held && IsOverObject(held, flower->object)) place = nullptr;
    // Snapping to the spot's own position puts the flower within reach of SpotNear, so the next
    // BoardStep marks the spot occupied.
    if (place) held->SetPositionV(*place->object->GetPosition());
    else held->SetPosition(homeX, homeY);
    held = nullptr;
    phase = kFree;
}

void CFPtConnect::GlideForSkip(float dt) {
    bool moving = false;
    for (size_t i = 0; i < m_AdditionalParam.actions.size(); ++i) {
        CWorldObject* object = FindObject(m_AdditionalParam.actions[i]);
        CWorldObject* place = FindObject(TextAt(m_AdditionalParam.actions2, static_cast<long>(i)));
        // Pairs with a missing object or place are passed over; if no pair is left to move, the
        // glide ends in its first frame.
        if (!object || !place) continue;
        engVector at = *object->GetPosition();
        if (MoveTowards(at, *place->GetPosition(), kSkipSpeed, &dt)) moving = true;
        object->SetPositionV(at);
    }
    if (!moving) phase = kFinished;
}

void CFPtConnect::LevelDone() {
    // A flower can lose its petal's partner after every flower was complete (its neighbour's petal
    // turned to a third flower): play goes on instead of waiting for ever.
    if (!AllFlowersComplete()) {
        phase = kFree;
        return;
    }
    // Lets the petals come to rest before the level changes.
    for (const std::unique_ptr<PetalEntry>& petal : petals)
        if (petal->object->GetCurrentTween()) return;
    if (level < levelCount) {
        ++level;
        // Has to follow the increment, so that startStateText holds the new level by the time
        // Reset runs. With a level count of 3, levels 1 and 2 pass through here and level 3 goes
        // to Solve; a count of 0 solves after the first.
        SaveState();
        startSnapshot.clear();
        Reset();
        return;
    }
    Solve();
}

void CFPtConnect::UpdateGame(float dt) {
    if (!InputGateOpen()) return;
    const PointerFrame pointer = ReadPointer();
    // Runs in every phase, so petals keep following their flowers during a drag or the skip's
    // glide.
    BoardStep(dt);
    switch (phase) {
        case kFree:
            PickUp(pointer);
            break;
        case kDragging:
            Drop(pointer);
            break;
        case kSkipGlide:
            GlideForSkip(dt);
            break;
        case kAllComplete:
            LevelDone();
            break;
        case kFinished:
            Solve();
            break;
        default:
            break;
    }
}

bool CFPtConnect::Skip() {
    // A repeated call is accepted without starting the glide again.
    if (skipFlag) return true;
    skipFlag = true;
    phase = kSkipGlide;
    // Answered: once the glide has ended the game, its end passes whatever its objects show.
    skipAnswered = true;
    return true;
}
