/*
 * Runs a phase machine in which a key, dragged or sent by a click, pushes pistons to their next
 * stops and the order of the pushes decides the outcome. PushPiston judges a push the moment it
 * starts and stores the verdict in orderState. The tween's listener only raises pushDone, and
 * UpdateGame then calls AfterPush, which carries on, sends everything back or solves. Position and
 * base position together tell a resting piston from a sliding one, so whatever moves a piston has
 * to set both. A restart goes through kReturning, then Reset and InitGame.
 */
#include "minigames/set_c/CombinationKey.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "core/EventDispatcher.h"
#include "core/SpriteHitTest.h"
#include "core/Tween.h"
#include "data/ParamLookup.h"
#include "minigames/shared/MiniGameTweens.h"
#include "minigames/shared/SharedBodies.h"
#include "world/WorldObject.h"

namespace {
constexpr int kCombinationKeyEasing = 20;  // ease_inOutSin
constexpr int kCombinationKeyLinear = 1;

// The two objects' collision sprites (the state's mask, else its sprite), each texture placed with its
// top-left pixel at its object's position, share a set pixel.
bool CombinationKeyOverlap(CWorldObject* a, CWorldObject* b) {
    Sprite* spriteA = a ? a->GetMaskOrMainSprite() : nullptr;
    Sprite* spriteB = b ? b->GetMaskOrMainSprite() : nullptr;
    if (!spriteA || !spriteB) return false;
    return TestSpritesOverlap(spriteA, *a->GetPosition(), spriteB, *b->GetPosition(), 255, 0, 0, false);
}

// Exact comparison with no tolerance: a piston counts as resting, or as standing on a stop, only
// when both coordinates are equal to the last bit.
bool CombinationKeySame(const engVector& a, const engVector& b) { return a.x == b.x && a.y == b.y; }

float CombinationKeyDistance(const engVector& a, const engVector& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A leg's milliseconds of the data (1000 when empty), truncated.
int CombinationKeyMs(const std::string& text) {
    return text.empty() ? CCombinationKey::kDefaultLegMs : static_cast<int>(SetMiniGame::NumberOf(text));
}

// Position, base and start all get the same point. Equal position and base mark the object as
// resting, and the start is where AfterPush sends it after a wrong push.
void CombinationKeyPlace(CWorldObject* object, const engVector& at) {
    object->SetPosition(at.x, at.y);
    *object->GetBasePosition() = at;
    object->SetStartPosition(at);
}

// Hears the end of a piston's push: the push-done flag alone, the phase as it stands.
EventListener CombinationKeyPushDoneListener(CCombinationKey& game) {
    // The tween can outlive the game, so the listener holds a weak token and does nothing once the
    // game is gone.
    std::weak_ptr<SetMiniGame*> alive = game.AliveToken();
    return [alive](Event*) {
        if (std::shared_ptr<SetMiniGame*> self = alive.lock()) static_cast<CCombinationKey*>(*self)->pushDone = true;
    };
}
}  // namespace

std::optional<std::string> CCombinationKey::SaveState() { return SaveEmptyIntState(); }
bool CCombinationKey::LoadState(const std::string& text) { return LoadEmptyIntState(text); }

int CCombinationKey::DurationAt(float distance, const std::string& speed) {
    float perMs = speed.empty() ? kDefaultSpeed : NumberOf(speed);
    // mend: a speed of 0 would divide by 0 and the move, which the key waits on, would last for
    // ever: it reads as the default. A speed below 0 gives a duration below 0, which the tween runs
    // as its shortest.
    if (perMs == 0.0f) perMs = kDefaultSpeed;
    // A distance of 300 at speed 0.5 gives 600 ms. A distance that is 0 or not a number fails the
    // test and takes the speed figure itself as its milliseconds, 1000 by default. The clamp below
    // keeps the cast to int within range.
    const double ms = distance > 0.0f ? distance / perMs : perMs;
    return static_cast<int>(std::clamp(ms, -kLargestNumber, kLargestNumber));
}

void CCombinationKey::InitGame() {
    BeginSetUp();
    clickedPiston = nullptr;
    clickedObject = nullptr;
    pistons.clear();
    phase = kWaiting;
    pushDone = false;
    orderState = kInOrder;
    mask = nullptr;
    // The whole list is kept because NextPistonStop searches the piston groups again at every
    // push.
    paramList = behavior.params;
    keyParams = addParams = TParam{};
    FindParamGroup(paramList, "key", keyParams);
    FindParamGroup(paramList, "AddParams", addParams);
    TParam maskParams;
    FindParamGroup(paramList, "Mask", maskParams);
    mask = FindObject(maskParams.value);
    // A new record starts with count 0 and clean set, so the order begins at its first name and
    // the key is unbounded until two corners are read.
    keyRecord = std::make_unique<KeyRecord>();
    keyRecord->key = FindObject(keyParams.value2);
    if (keyRecord->key)
        CombinationKeyPlace(keyRecord->key, {CoordinateOf(keyParams.vec_val1.x), CoordinateOf(keyParams.vec_val1.y)});
    else
        phase = kKeyBack;
    keyRecord->order = keyParams.actions;
    if (keyRecord->order.empty()) NoteMissingData("the key has no order of pistons: every push starts the game again");
    // The first point has to hold the smaller x and y, since ClampKey uses it as the lower bound
    // and the second as the upper. With fewer than two points clean stays true and the key is not
    // held in.
    if (keyParams.points.size() >= 2) {
        keyRecord->x1 = keyParams.points[0].x, keyRecord->y1 = keyParams.points[0].y;
        keyRecord->x2 = keyParams.points[1].x, keyRecord->y2 = keyParams.points[1].y;
        keyRecord->clean = false;
    }
    for (const TParam& group : paramList) {
        if (group.name != "piston") continue;
        CWorldObject* piston = FindObject(group.value2);
        if (!piston) continue;
        pistons.push_back(piston);
        CombinationKeyPlace(piston, {CoordinateOf(group.vec_val1.x), CoordinateOf(group.vec_val1.y)});
        piston->SetState(1, false);
    }
}

// Key() returns null from here until InitGame builds a new record, so UpdateGame calls InitGame
// straight after this and then sets the phase itself.
void CCombinationKey::Reset() {
    phase = kPushClicked;
    keyRecord.reset();
    PuzzleBase::Reset();
}

// Pulls each axis back on its own: with x bounds 100 and 400, a key at 430 goes to 400 and its y
// is left alone. The base position is not touched.
void CCombinationKey::ClampKey() {
    CWorldObject* key = Key();
    if (!key || keyRecord->clean) return;
    engVector at = *key->GetPosition();
    if (at.x < keyRecord->x1) at.x = keyRecord->x1;
    if (at.x > keyRecord->x2) at.x = keyRecord->x2;
    if (at.y < keyRecord->y1) at.y = keyRecord->y1;
    if (at.y > keyRecord->y2) at.y = keyRecord->y2;
    key->SetPosition(at.x, at.y);
}

// Returns the piston's own position when no further stop exists, which callers read as "cannot be
// pushed". With stops at y 0, 50 and 100, a piston at 50 gets 100, and one at 100 gets 100 again.
engVector CCombinationKey::NextPistonStop(CWorldObject* piston) const {
    const engVector at = *piston->GetPosition();
    // Every group naming the piston, in order: the stop after the first stop it stands on.
    for (const TParam& group : paramList) {
        if (group.value2 != piston->GetName()) continue;
        const auto on = std::find_if(group.points.begin(), group.points.end(),
                                     [&at](const engVector& stop) { return CombinationKeySame(stop, at); });
        if (on == group.points.end() || on + 1 == group.points.end()) continue;
        return {CoordinateOf((on + 1)->x), CoordinateOf((on + 1)->y)};
    }
    return at;
}

// The base jumps to the next stop before the tween starts, so position and base differ for the
// whole slide. Drag then treats the piston as an obstacle, and AfterPush leaves it in state 2
// until it arrives.
void CCombinationKey::PushPiston(CWorldObject* piston) {
    const engVector next = NextPistonStop(piston);
    const engVector at = *piston->GetPosition();
    if (CombinationKeySame(next, at)) return;
    *piston->GetBasePosition() = next;
    StartMoveToTween(piston, next.x, next.y, DurationAt(CombinationKeyDistance(at, next), addParams.value), 1, false, 0,
                     kCombinationKeyEasing, CombinationKeyPushDoneListener(*this));
    piston->SetState(2, false);
    if (!keyRecord) return;
    // count is the index of the next expected name. With the order A, B, pushing A makes it 1 and
    // pushing B makes it 2, which completes the order; pushing B first matches nothing and is out
    // of order. An empty order fails the range test at once.
    const long count = keyRecord->count;
    if (count >= 0 && count < static_cast<long>(keyRecord->order.size()) &&
        keyRecord->order[static_cast<size_t>(count)] == piston->GetName()) {
        // Once a push was wrong, a later right one neither advances count nor clears the verdict;
        // only the restart does.
        if (orderState != kOutOfOrder) {
            orderState = kInOrder;
            ++keyRecord->count;
        }
        if (keyRecord->count >= static_cast<int>(keyRecord->order.size())) orderState = kOrderDone;
    } else {
        orderState = kOutOfOrder;
    }
}

void CCombinationKey::Drag(const PointerFrame& pointer, float dt) {
    // Clearing this tells AfterPush that the push came from a drag, so the key stays in the
    // player's hand and is not sent back.
    clickedPiston = nullptr;
    CWorldObject* key = Key();
    if (!pointer.held || !key) {
        phase = kWaiting;
        ClampKey();
        return;
    }
    // After a wrong push the held key stays frozen until the slide ends and AfterPush starts the
    // return.
    if (orderState == kOutOfOrder) return;
    const engVector old = *key->GetPosition();
    bool vertical = false;
    if (!CombinationKeySame(pointer.at, lastMouse)) {
        // The difference is taken backwards and subtracted below, so the key follows the pointer:
        // 10 pixels to the right at dt 0.016 and factor 60 move it 9.6 to the right.
        const engVector d = (lastMouse - pointer.at) * (dt * NumberOf(keyParams.value3));
        // Strictly greater, so an exact diagonal counts as sideways. With a pointer that did not
        // move, vertical stays false and a touched piston only blocks the key.
        vertical = std::fabs(d.y) > std::fabs(d.x);
        key->SetPosition(old.x - d.x, old.y - d.y);
        lastMouse = pointer.at;
    }
    // The mask is tested before the pistons, so a key it stops is measured against them from its
    // old place.
    if (mask && CombinationKeyOverlap(key, mask)) key->SetPosition(old.x, old.y);
    for (CWorldObject* piston : pistons) {
        // A wrong push ends the loop, so no second piston is pushed in the same frame.
        if (orderState == kOutOfOrder) break;
        if (!CombinationKeyOverlap(key, piston)) continue;
        if (vertical && CombinationKeySame(*piston->GetPosition(), *piston->GetBasePosition())) {
            if (!CombinationKeySame(NextPistonStop(piston), *piston->GetPosition())) PushPiston(piston);
        } else {
            key->SetPosition(old.x, old.y);
        }
    }
    ClampKey();
}

void CCombinationKey::AfterPush() {
    for (CWorldObject* piston : pistons)
        if (CombinationKeySame(*piston->GetPosition(), *piston->GetBasePosition())) piston->SetState(1, false);
    // Lowered before the verdict is handled, so one finished push is acted on once.
    pushDone = false;
    switch (orderState) {
        case kInOrder:
            if (clickedPiston) phase = kKeyBack;
            break;
        case kOutOfOrder: {
            for (CWorldObject* piston : pistons) {
                // A push still running would pull against the return tween, so it is stopped
                // before the piston is sent home.
                piston->StopAllTweens(false);
                const engVector start = piston->startPosition;
                const engVector at = *piston->GetPosition();
                *piston->GetBasePosition() = start;
                // No listener is attached: kReturning watches the distances to see when everything
                // is home.
                StartMoveToTween(piston, start.x, start.y, DurationAt(CombinationKeyDistance(at, start), addParams.value),
                                 1, false, 0, kCombinationKeyEasing);
            }
            if (CWorldObject* key = Key()) {
                const engVector start = key->startPosition;
                const engVector at = *key->GetPosition();
                *key->GetBasePosition() = start;
                StartMoveToTween(key, start.x, start.y, DurationAt(CombinationKeyDistance(at, start), addParams.value2), 1,
                                 false, 0, kCombinationKeyEasing);
            }
            phase = kReturning;
            break;
        }
        case kOrderDone:
            Solve();
            break;
        default:
            break;
    }
}

void CCombinationKey::UpdateGame(float dt) {
    const PointerFrame pointer = ReadPointer();
    CWorldObject* key = Key();
    switch (phase) {
        case kWaiting: {
            if (!pointer.pressed) break;
            clickedObject = pointer.under;
            if (!clickedObject) break;
            if (clickedObject == key) {
                // Taking the pointer's place now makes the first drag frame measure from the
                // click, so the key does not jump.
                lastMouse = pointer.at;
                phase = kDragging;
                ClampKey();
            } else if (key && std::find(pistons.begin(), pistons.end(), clickedObject) != pistons.end()) {
                // kListening has no case in the switch, so clicks are ignored until a listener
                // changes the phase.
                phase = kListening;
                clickedPiston = clickedObject;
                const engVector at = *clickedPiston->GetPosition();
                const engVector offset = keyParams.vec_val2;
                // With a piston at 400,300 and an offset of 0,80, the key first goes to x 400 at
                // its own height, then down or up to y 220.
                const float x = at.x - offset.x;
                // Two legs in one queue: across at the key's height, then onto the piston.
                intrusive_ptr<TweenQueue> legs(new TweenQueue);
                legs->MoveTo({x, key->GetPosition()->y}, CombinationKeyMs(addParams.value3), 1, false, 0,
                             kCombinationKeyLinear);
                legs->MoveTo({x, at.y - offset.y}, CombinationKeyMs(addParams.value4), 1, false, 0, kCombinationKeyLinear);
                legs->AddCompleteListener(MakePhaseListener(*this, kPushClicked));
                key->AddTweenRef(legs);
            }
            break;
        }
        case kDragging:
            Drag(pointer, dt);
            break;
        case kReturning: {
            // Being within 2 pixels is enough, and InitGame then puts the objects on their exact
            // places. The pistons' bases already hold their starts, set by AfterPush.
            const bool home = key && CombinationKeyDistance(*key->GetPosition(), key->startPosition) < kHomeDistance &&
                              std::all_of(pistons.begin(), pistons.end(), [](CWorldObject* piston) {
                                  return CombinationKeyDistance(*piston->GetPosition(), *piston->GetBasePosition()) <
                                         kHomeDistance;
                              });
            if (!home) break;
            Reset();
            InitGame();
            phase = kWaiting;
            return;
        }
        case kPushClicked:
            if (clickedPiston && !CombinationKeySame(NextPistonStop(clickedPiston), *clickedPiston->GetPosition()))
                PushPiston(clickedPiston);
            phase = kListening;
            break;
        case kKeyBack:
            // Without a key nothing comes back: the game waits, and only the skip ends it.
            if (!key) break;
            // Only y returns to the start; the key keeps the x of the piston it was sent to.
            StartMoveToTween(key, key->GetPosition()->x, key->startPosition.y, CombinationKeyMs(addParams.value3), 1, false,
                             0, kCombinationKeyLinear, MakeStateZeroListener(*this));
            phase = kListening;
            break;
        default:
            break;
    }
    // Tested after the switch and in the other phases too, because a drag may have ended before
    // the slide did. During the return it is skipped, so the return is not started twice.
    if (pushDone && phase != kReturning) AfterPush();
}
