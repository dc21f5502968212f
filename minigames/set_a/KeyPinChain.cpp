/*
 * Runs a lock puzzle in which clicks shift a key sideways or lift it into a row of pins, and a
 * struck pin passes its motion on to the pins it touches. UpdateGame drives everything by phase: a
 * click starts a key tween, StrikeStep watches the rising key for contact, and ChainStep spreads
 * the motion until the movers rest. The moving list, which holds indexes into pins, ties these
 * steps together and is emptied before the next click is taken. The lock is solved once the
 * sliding pins rest on their targets, while Skip sends them there directly.
 */
#include "minigames/set_a/KeyPinChain.h"

#include <cmath>

#include "core/Angles.h"
#include "data/ParamLookup.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "minigames/shared/MiniGameLists.h"
#include "minigames/shared/MiniGameTweens.h"
#include "world/WorldObject.h"

namespace {

constexpr float kKeyChainPi = 3.14159265358979f;

int KeyChainMs(const std::string& text) {
    return text.empty() ? CUnlockWithKey_2::kKeyChainDefaultMs : static_cast<int>(SetMiniGame::NumberOf(text));
}

// fmod keeps the sign of its input, so negative results are lifted by a full turn: -90 degrees
// comes out as 270. The angle windows are compared against this form.
float KeyChainDegrees(float radians) {
    float degrees = std::fmod(radians * 180.0f / kKeyChainPi, 360.0f);
    if (degrees < 0.0f) degrees += 360.0f;
    return degrees;
}

float KeyChainRadians(float degrees) {
    float radians = std::fmod(degrees * kKeyChainPi / 180.0f, 2.0f * kKeyChainPi);
    if (radians < 0.0f) radians += 2.0f * kKeyChainPi;
    return radians;
}

}  // namespace

// A window whose end is below its start wraps through zero: with 350 to 10, both 355 and 5 hold
// but 180 does not. Both ends are inclusive.
bool CUnlockWithKey_2::KeyChainWindowHolds(const engVector& window, float a) {
    if (window.y < window.x) return a >= window.x || a <= window.y;
    return window.x <= a && a <= window.y;
}

void CUnlockWithKey_2::Clear() {
    moving.clear();
    pins.clear();
    key = nullptr;
}

int CUnlockWithKey_2::MoveMs() const { return KeyChainMs(lockParams.value2); }
int CUnlockWithKey_2::FallBackMs() const { return KeyChainMs(lockParams.value3); }

void CUnlockWithKey_2::InitGame() {
    BeginSetUp();
    phase = kWaiting;
    Clear();
    lockParams = TParam{};
    mainParams = TParam{};
    FindParamGroup(behavior.params, "LockParams", lockParams);
    FindParamGroup(behavior.params, "MainParams", mainParams);
    key = FindObject(lockParams.value);
    if (key) {
        key->StopAllTweens(false);
        key->SetState(1, false);
        key->SetPosition(lockParams.vec_val5.x, lockParams.vec_val5.y);
    }
    // Positions apply only when there is one for each name; on a mismatch the whole list is
    // ignored and the parts stay where they are.
    const bool partsPlaced = lockParams.actions.size() == lockParams.points.size();
    for (size_t i = 0; i < lockParams.actions.size(); ++i) {
        CWorldObject* part = FindObject(lockParams.actions[i]);
        if (!part) continue;
        part->SetState(1, false);
        if (partsPlaced) part->SetPosition(lockParams.points[i].x, lockParams.points[i].y);
    }
    const size_t count = mainParams.actions.size();
    auto full = [count](size_t size) { return size == count; };
    for (size_t i = 0; i < count; ++i) {
        CWorldObject* object = FindObject(mainParams.actions[i]);
        // A missing object is skipped, but the parallel lists are still read at i, so later pins
        // keep their own entries. Indexes into pins can therefore differ from indexes into the
        // parameter lists.
        if (!object) continue;
        object->SetState(1, false);
        if (full(mainParams.points.size())) object->SetPosition(mainParams.points[i].x, mainParams.points[i].y);
        if (full(mainParams.actions2.size())) object->SetRotation(KeyChainRadians(NumberOf(mainParams.actions2[i])));
        KeyChainPin pin;
        pin.object = object;
        if (full(mainParams.points2.size())) pin.target = mainParams.points2[i];
        if (full(mainParams.actions3.size()) && mainParams.actions3[i] == "rotate") pin.kind = KeyChainPin::kRotating;
        pins.push_back(pin);
    }
}

void CUnlockWithKey_2::KeyChainMove(CWorldObject* object, const engVector& to, int durationMs, bool zeroOnEnd) {
    StartMoveToTween(object, to.x, to.y, durationMs, 1, false, 0, kKeyChainEasing,
                     zeroOnEnd ? MakeStateZeroListener(*this) : nullptr);
}

// Keeps a pin from being started twice in one chain, and also keeps a mover from reacting to
// itself or to the pin that set it off.
bool CUnlockWithKey_2::InMovingSet(size_t index) const {
    for (size_t m : moving)
        if (m == index) return true;
    return false;
}

bool CUnlockWithKey_2::AnyMoverBusy() const {
    for (size_t m : moving)
        if (pins[m].object->GetCurrentTween()) return true;
    return false;
}

// The comparison is exact, with no tolerance. Rotating pins have no say, and with no sliding pins
// the result is true.
bool CUnlockWithKey_2::AllSlidingPinsAtTarget() const {
    for (const KeyChainPin& pin : pins) {
        if (pin.kind != KeyChainPin::kSliding) continue;
        const engVector at = *pin.object->GetPosition();
        if (at.x != pin.target.x || at.y != pin.target.y) return false;
    }
    return true;
}

// Steps y by vec_val2.y, and a result below vec_val1.x jumps to vec_val1.y. With a step of -20, a
// limit of 50 and a return value of 110, 90 goes to 70, while 60 would reach 40 and so becomes
// 110.
float CUnlockWithKey_2::NotchedY(float y, int direction) const {
    const float to = y + static_cast<float>(direction) * mainParams.vec_val2.y;
    return to < mainParams.vec_val1.x ? mainParams.vec_val1.y : to;
}

void CUnlockWithKey_2::HandleClick(CWorldObject* clicked) {
    const std::string type = clicked->GetTypeName();
    const engVector at = *key->GetPosition();
    engVector to;
    if (type == "unlock_top") {
        to = at + lockParams.vec_val1;
        phase = kKeyRising;
    } else if (type == "unlock_left" || type == "unlock_right") {
        to = type == "unlock_left" ? at - lockParams.vec_val2 : at + lockParams.vec_val2;
        // A sideways step past either limit is dropped before the phase changes, so the key stays
        // put and the next click is still accepted.
        if (to.x < lockParams.vec_val3.x || to.x > lockParams.vec_val3.y) return;
        phase = kKeySideways;
    } else {
        return;
    }
    KeyChainMove(key, to, MoveMs(), true);
}

// Polled on each update while the key rises. Only the first overlapping pin in list order is
// struck; it becomes the first mover of the chain.
void CUnlockWithKey_2::StrikeStep() {
    const engVector keyAt = *key->GetPosition();
    for (size_t i = 0; i < pins.size(); ++i) {
        CWorldObject* pin = pins[i].object;
        const engVector pinAt = *pin->GetPosition();
        if (!ObjectsOverlapAt(pin, key, pinAt, keyAt)) continue;
        const float to = NotchedY(pinAt.y, +1);
        // The rise has to end here, or it would compete with the return tween started below.
        key->StopAllTweens(false);
        // A pin sent to the return height uses the fall-back time, and the key goes down in the
        // same time.
        const int duration = to == mainParams.vec_val1.y ? FallBackMs() : MoveMs();
        KeyChainMove(key, {keyAt.x, lockParams.vec_val5.y}, duration, false);
        *pin->GetBasePosition() = engVector{pinAt.x, to};
        KeyChainMove(pin, {pinAt.x, to}, duration, false);
        moving.push_back(i);
        phase = kPinsMoving;
        return;
    }
}

// The mover's angle must lie in the window for the side the target is on. The direction then
// follows from the turn still under way: a mover on the left with a rising angle, or on the right
// with a falling one, gives -1, otherwise +1.
void CUnlockWithKey_2::PushSliding(const KeyChainPin& mover, size_t targetIndex) {
    CWorldObject* t = pins[targetIndex].object;
    const engVector mAt = *mover.object->GetPosition();
    const engVector tAt = *t->GetPosition();
    const float rotation = mover.object->GetRotation();
    if (!KeyChainWindowHolds(mAt.x < tAt.x ? mainParams.vec_val4 : mainParams.vec_val5, KeyChainDegrees(rotation)))
        return;
    const bool down = (mAt.x < tAt.x && mover.rotationTarget > rotation) ||
                      (mAt.x > tAt.x && mover.rotationTarget < rotation);
    const float to = NotchedY(tAt.y, down ? -1 : +1);
    *t->GetBasePosition() = engVector{tAt.x, to};
    KeyChainMove(t, {tAt.x, to}, MoveMs(), false);
    moving.push_back(targetIndex);
}

void CUnlockWithKey_2::TurnRotating(const KeyChainPin& mover, size_t targetIndex) {
    KeyChainPin& target = pins[targetIndex];
    const engVector mAt = *mover.object->GetPosition();
    const engVector tAt = *target.object->GetPosition();
    const float a = KeyChainDegrees(target.object->GetRotation());
    if (!KeyChainWindowHolds(mAt.x <= tAt.x ? mainParams.vec_val5 : mainParams.vec_val4, a)) return;
    // The base position was set to the destination when the slide began, so comparing it with the
    // current y tells which way the mover is still travelling.
    const float storedY = mover.object->GetBasePosition()->y;
    const bool negative = (mAt.x < tAt.x && mAt.y < storedY) || (mAt.x > tAt.x && mAt.y > storedY);
    // The turn starts from the normalized angle, but its target is left unwrapped: 350 plus 30
    // degrees stays 380. PushSliding can then read the turn's direction from a plain comparison.
    const float from = KeyChainRadians(a);
    target.object->SetRotation(from);
    target.rotationTarget = from + (negative ? -1.0f : 1.0f) * NumberOf(mainParams.value4) * kKeyChainPi / 180.0f;
    StartRotationTween(target.object, target.rotationTarget, KeyChainMs(mainParams.value3), 1, false, 0,
                       kKeyChainEasing);
    moving.push_back(targetIndex);
}

void CUnlockWithKey_2::ChainStep() {
    // The count is fixed before the loop, so pins added during this pass begin to push others only
    // on the next update.
    const size_t movers = moving.size();
    for (size_t m = 0; m < movers; ++m) {
        const KeyChainPin mover = pins[moving[m]];
        for (size_t t = 0; t < pins.size(); ++t) {
            if (InMovingSet(t)) continue;
            CWorldObject* other = pins[t].object;
            if (!ObjectsOverlapAt(mover.object, other, *mover.object->GetPosition(), *other->GetPosition())) continue;
            if (pins[t].kind == KeyChainPin::kSliding)
                PushSliding(mover, t);
            else
                TurnRotating(mover, t);
        }
    }
}

void CUnlockWithKey_2::SolveLock() {
    MoveFinalObjectOnce();
    SetFinished(true);
    phase = kSolved;
}

void CUnlockWithKey_2::UpdateGame(float /*dt*/) {
    if (!InputGateOpen()) return;
    const PointerFrame pointer = ReadPointer();
    hovered = pointer.under;
    // Only the mini window of another game holds the lock back: played in the window, it is the
    // window's own game.
    if (g_pGameControlCenter && g_pGameControlCenter->HasMiniWindow() && g_pAdditionalGame != this) return;
    if (!key) return;
    switch (phase) {
        case kWaiting:
            // The key's return tween can outlast the pins, so a click also waits for the key to be
            // at rest.
            if (pointer.pressed && !pointer.overInterface && pointer.under && !key->GetCurrentTween())
                HandleClick(pointer.under);
            break;
        case kKeyRising:
            StrikeStep();
            break;
        case kPinsMoving:
            // Contacts are handled before the busy test, so a pin started on this update keeps the
            // phase going instead of being cut off by the clear.
            ChainStep();
            if (AnyMoverBusy()) break;
            phase = kWaiting;
            moving.clear();
            if (AllSlidingPinsAtTarget()) SolveLock();
            break;
        case kSkipping:
            if (!AnyMoverBusy()) SolveLock();
            break;
        default:
            break;
    }
}

bool CUnlockWithKey_2::Skip() {
    // Setting up again empties the moving list and puts the pins back first, so each sliding pin
    // is added once. UpdateGame finishes the lock when these tweens end, without checking the
    // targets.
    InitGame();
    for (size_t i = 0; i < pins.size(); ++i) {
        if (pins[i].kind != KeyChainPin::kSliding) continue;
        *pins[i].object->GetBasePosition() = pins[i].target;
        KeyChainMove(pins[i].object, pins[i].target, MoveMs(), false);
        moving.push_back(i);
    }
    phase = kSkipping;
    return false;
}
