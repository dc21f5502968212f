/*
 * Simulates a pin lock whose parts move toward targets kept in their base positions. InitGame
 * reads and places the parts, and UpdateGame dispatches on the phase, while step tells which way a
 * slide or turn is going. SetStepTargets must run once whenever a step begins, since it derives
 * the targets from where the parts stand; the step methods then move everything and take the first
 * update without movement as the end. Pins and drivers are hidden as scene objects and drawn by
 * DrawLock in a fixed order. The pins' state numbers are both the player's setting and the saved
 * state.
 */
#include "minigames/set_b/KeyPinLock.h"

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "core/SpriteHitTest.h"
#include "data/GameParamsGlobal.h"
#include "data/ParamLookup.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "world/StateRuntime.h"
#include "world/WorldObject.h"
#include "world/WorldObjectLinks.h"
#include "xml/XmlFiles.h"

namespace {

const char* const kKeyLockStateRoot = "Serialize";
constexpr float kKeyLockAlphaThreshold = 0.2f;

// Setting both positions leaves the part at rest, with no distance for KeyLockAdvance to cover.
void KeyLockPlace(CWorldObject* object, const engVector& at) {
    object->SetPosition(at.x, at.y);
    *object->GetBasePosition() = at;
}

// The object's target becomes its current position plus the offset.
void KeyLockAim(CWorldObject* object, const engVector& offset) {
    if (object) *object->GetBasePosition() = *object->GetPosition() + offset;
}

// Prefers the mask, so the touch test can use a shape other than the visible sprite. Gives null
// for a missing object or state.
Sprite* KeyLockPicture(CWorldObject* object) {
    const TStateRuntime* rt = object ? object->GetCurrentStateRuntime() : nullptr;
    if (!rt) return nullptr;
    return rt->maskSprite ? rt->maskSprite : rt->sprite;
}

}  // namespace

void CUnlockWithKey::Clear() {
    pins.clear();
    key = nullptr;
}

void CUnlockWithKey::InitGame() {
    BeginSetUp();
    phase = kWaiting;
    Clear();
    addParams = backParams = soundParams = TParam{};
    FindParamGroup(behavior.params, "AddParams", addParams);
    FindParamGroup(behavior.params, "BackParams", backParams);
    FindParamGroup(behavior.params, "Sounds", soundParams);
    for (const TParam& group : behavior.params) {
        if (group.name != "Path") continue;
        KeyLockPin pin;
        pin.knob = FindObject(group.value);
        pin.pin = FindObject(group.value2);
        pin.driver = FindObject(group.value3);
        // An incomplete group is left out here, which is why the other methods use the three
        // pointers of a pin without checking them.
        if (!pin.knob || !pin.pin || !pin.driver) continue;
        pin.highest = static_cast<int>(NumberOf(group.value4));
        pin.right = static_cast<int>(NumberOf(group.value6));
        pin.pin->SetState(static_cast<int>(NumberOf(group.value5)), false);
        pin.knob->SetState(1, false);
        pin.driver->SetState(1, false);
        KeyLockPlace(pin.knob, PointAt(group.points, 0));
        KeyLockPlace(pin.pin, PointAt(group.points, 1));
        KeyLockPlace(pin.driver, PointAt(group.points, 2));
        // Hidden in the scene because DrawLock paints them itself, clipped and in its own order.
        // The knob stays visible to be clicked.
        pin.pin->SetVisible(false);
        pin.driver->SetVisible(false);
        pins.push_back(pin);
    }
    // Cleared whether or not the list fits, so from now on SaveState reads the pins themselves.
    storedPending = false;
    // A stored list is applied only when it has one entry for each pin; otherwise the pins keep
    // the first states from the data.
    if (storedStates.size() == pins.size())
        for (size_t i = 0; i < pins.size(); ++i) pins[i].pin->SetState(storedStates[i], false);
    key = FindObject(addParams.value2);
    insertedKey = FindObject(addParams.value);
    backPlate1 = FindObject(backParams.value);
    backPlate2 = FindObject(backParams.value2);
    const std::pair<CWorldObject*, engVector> places[] = {{key, addParams.vec_val2},
                                                          {insertedKey, addParams.vec_val1},
                                                          {backPlate1, backParams.vec_val1},
                                                          {backPlate2, backParams.vec_val2}};
    for (const auto& [object, at] : places) {
        if (!object) continue;
        object->SetState(1, false);
        KeyLockPlace(object, at);
        // Only the key to be clicked is shown by the scene.
        if (object != key) object->SetVisible(false);
    }
}

// The stored states must go before the set-up, or InitGame would put the loaded pins back.
void CUnlockWithKey::InitGameAgain() {
    storedStates.clear();
    storedPending = false;
    InitGame();
}

std::optional<std::string> CUnlockWithKey::SaveState() {
    TSerializeIntArray states;
    // Until a set-up has applied the loaded list, the pins do not reflect it, so the list itself
    // is written back and a save in between loses nothing.
    if (storedPending) {
        states.int_array = storedStates;
        return SaveObjectToXmlString(states, kKeyLockStateRoot);
    }
    for (const KeyLockPin& pin : pins) states.int_array.push_back(pin.pin->GetStateIndex());
    return SaveObjectToXmlString(states, kKeyLockStateRoot);
}

bool CUnlockWithKey::LoadState(const std::string& text) {
    TSerializeIntArray states;
    // A text that cannot be read leaves the earlier stored states as they were.
    if (!LoadObjectFromXmlString(states, text.c_str())) return false;
    storedStates = std::move(states.int_array);
    storedPending = true;
    return true;
}

// The direction is remembered between clicks, since a middle state alone does not tell which way
// to go. With a highest state of 3, clicks from 1 give 2, 3, 2, 1.
void CUnlockWithKey::KeyLockMovePin(KeyLockPin& pin) {
    const int s = pin.pin->GetStateIndex();
    if (s == 1) pin.direction = 1;
    if (s >= pin.highest) pin.direction = -1;
    pin.pin->SetState(s + pin.direction, false);
}

bool CUnlockWithKey::KeyLockPinTouchesDriver(CWorldObject* pin, CWorldObject* driver) {
    Sprite* a = KeyLockPicture(pin);
    Sprite* b = KeyLockPicture(driver);
    if (!a || !b) return false;
    // Subtracting the hot spot turns each object's position into the top left corner of its
    // picture.
    const engVector at = *pin->GetPosition(), bt = *driver->GetPosition();
    return TestSpritesPixelOverlap(a, at.x - a->hotX, at.y - a->hotY, b, bt.x - b->hotX, bt.y - b->hotY, 0.5f,
                                   kKeyLockAlphaThreshold, 0);
}

// An empty list counts as right.
bool CUnlockWithKey::AllPinsRight() const {
    for (const KeyLockPin& pin : pins)
        if (pin.pin->GetStateIndex() != pin.right) return false;
    return true;
}

// Targets are relative to the current positions, so a second call in the middle of a movement
// would shift them.
void CUnlockWithKey::SetStepTargets() {
    const bool slideParts = backPlate1 && backPlate2 && insertedKey;
    const engVector slide = addParams.vec_val3, push = addParams.vec_val4, turn = addParams.vec_val5;
    switch (step) {
        case kSlideIn:
        case kSlideOut: {
            const float sign = step == kSlideIn ? 1.0f : -1.0f;
            // Without both plates and the inserted key no target changes, so the slide has no
            // distance to cover.
            if (!slideParts) break;
            KeyLockAim(backPlate1, slide * sign);
            KeyLockAim(backPlate2, slide * sign);
            // The key side moves against its offset while the plates move along theirs: with a
            // push of (40, 0) the key goes 40 to the left on the way in and 40 to the right on the
            // way out.
            KeyLockAim(insertedKey, push * -sign);
            for (KeyLockPin& pin : pins) {
                KeyLockAim(pin.knob, push * -sign);
                KeyLockAim(pin.pin, push * -sign);
                KeyLockAim(pin.driver, slide * sign);
            }
            break;
        }
        case kTurn:
        case kTurnBack: {
            const float sign = step == kTurn ? 1.0f : -1.0f;
            KeyLockAim(insertedKey, turn * sign);
            for (KeyLockPin& pin : pins) {
                KeyLockAim(pin.knob, turn * sign);
                KeyLockAim(pin.pin, turn * sign);
                // A zero offset records where the driver stands before the pins push it. Turning
                // back sets no new target, so the driver returns to this spot.
                if (step == kTurn) KeyLockAim(pin.driver, {0, 0});
            }
            break;
        }
        default:
            break;
    }
}

void CUnlockWithKey::PlaySoundNamed(const std::string& name, const char* label) {
    if (name.empty()) return;
    if (ISoundService* sounds = GetMediaServices().sound) sounds->Play(name, false, label);
}

// Returns whether the position really changed, which is how the steps notice that all parts have
// arrived. A missing object counts as not moving.
bool CUnlockWithKey::KeyLockAdvance(CWorldObject* object, float speed, float dt) {
    if (!object) return false;
    const engVector from = *object->GetPosition();
    engVector at = from;
    MoveTowards(at, *object->GetBasePosition(), speed, &dt);
    object->SetPosition(at.x, at.y);
    return at.x != from.x || at.y != from.y;
}

void CUnlockWithKey::HandleClick(CWorldObject* clicked) {
    if (clicked == key) {
        step = kSlideIn;
        phase = kSliding;
        SetStepTargets();
        PlaySoundNamed(soundParams.value, "m_SoundParam.m_Value.c_str()");
    }
    // Knobs are matched by object name, and the first match takes the click.
    const std::string name = clicked->GetName();
    for (KeyLockPin& pin : pins)
        if (pin.knob->GetName() == name) {
            KeyLockMovePin(pin);
            break;
        }
}

void CUnlockWithKey::SlideStep(float dt) {
    const float fast = NumberOf(addParams.value6), slow = NumberOf(addParams.value5);
    // The results are gathered with |= because it still makes every call; a short-circuiting ||
    // would stop moving the later parts once one had moved.
    bool moved = KeyLockAdvance(insertedKey, fast, dt);
    for (KeyLockPin& pin : pins) {
        moved |= KeyLockAdvance(pin.knob, fast, dt);
        moved |= KeyLockAdvance(pin.pin, fast, dt);
    }
    if (backPlate1 && backPlate2) {
        moved |= KeyLockAdvance(backPlate1, slow, dt);
        moved |= KeyLockAdvance(backPlate2, slow, dt);
    }
    for (KeyLockPin& pin : pins) moved |= KeyLockAdvance(pin.driver, slow, dt);
    if (moved) return;
    // The phase kSliding serves both directions, so step decides whether the key now turns or the
    // lock waits for clicks again.
    if (step == kSlideIn) {
        step = kTurn;
        phase = kTurning;
        SetStepTargets();
    } else if (step == kSlideOut) {
        phase = kWaiting;
    }
}

void CUnlockWithKey::TurnStep(float dt) {
    const float speed = NumberOf(addParams.value4);
    bool moved = KeyLockAdvance(insertedKey, speed, dt);
    for (KeyLockPin& pin : pins) {
        moved |= KeyLockAdvance(pin.knob, speed, dt);
        // Kept to learn how far the pin really goes in this update, which is less than a full step
        // when it reaches its target.
        const engVector before = *pin.pin->GetPosition();
        moved |= KeyLockAdvance(pin.pin, speed, dt);
        if (step == kTurn) {
            // Tested after the pin has moved, and the driver is then shifted by the same amount.
            // The pin's state selects its picture, so it also decides when the two meet and how
            // far the driver is carried.
            if (KeyLockPinTouchesDriver(pin.pin, pin.driver)) {
                const engVector shift = *pin.pin->GetPosition() - before;
                const engVector at = *pin.driver->GetPosition() + shift;
                pin.driver->SetPosition(at.x, at.y);
            }
        } else {
            // On the way back the driver travels on its own to the spot recorded when the turn
            // began.
            moved |= KeyLockAdvance(pin.driver, speed, dt);
        }
    }
    if (moved) return;
    if (step == kTurn) {
        // State 2 marks a right pin and 3 a wrong one; the clock restarts so that each result is
        // shown for its full time.
        for (KeyLockPin& pin : pins) pin.driver->SetState(pin.pin->GetStateIndex() == pin.right ? 2 : 3, false);
        phase = kResult;
        resultClock = 0.0f;
    } else if (step == kTurnBack) {
        PlaySoundNamed(soundParams.value2, "m_SoundParam.m_Value2.c_str()");
        phase = kSliding;
        step = kSlideOut;
        SetStepTargets();
    }
}

void CUnlockWithKey::ResultStep(float dt) {
    resultClock += dt;
    // The time must be exceeded, not just reached: with a value of 2, a clock at exactly 2.0 still
    // waits.
    if (!(resultClock > NumberOf(addParams.value3))) return;
    for (KeyLockPin& pin : pins) pin.driver->SetState(1, false);
    // Clicks are handled only in kWaiting, so the pins still have the states that the drivers have
    // just shown.
    if (AllPinsRight()) {
        Solve();
        phase = kSolved;
        return;
    }
    step = kTurnBack;
    phase = kTurning;
    SetStepTargets();
}

void CUnlockWithKey::UpdateGame(float dt) {
    if (!InputGateOpen()) return;
    const PointerFrame pointer = ReadPointer();
    // Updated before the key check, so hovering is tracked even when the data names no key.
    hovered = pointer.under;
    if (!key) return;
    switch (phase) {
        case kWaiting:
            if (pointer.pressed && !pointer.overInterface && pointer.under) HandleClick(pointer.under);
            break;
        case kSliding:
            SlideStep(dt);
            break;
        case kTurning:
            TurnStep(dt);
            break;
        case kResult:
            ResultStep(dt);
            break;
        default:
            break;
    }
}

// Sets the pins right and then sends the key through the usual slide and turn, so the lock is
// solved by ResultStep and not here.
bool CUnlockWithKey::Skip() {
    for (KeyLockPin& pin : pins) pin.pin->SetState(pin.right, false);
    step = kSlideIn;
    phase = kSliding;
    SetStepTargets();
    return false;
}

void CUnlockWithKey::ClipToLock() {
    // The rectangle starts at the game's own position and takes its size from the global
    // parameters, with fractions cut off.
    const engVector size = GameParams().pos_anim_hint;
    SetClipRectXYWH(static_cast<int>(x), static_cast<int>(y), static_cast<int>(size.x), static_cast<int>(size.y));
}

// The picture is looked up by name at each draw, so a changed state shows without further work; a
// missing object or picture draws nothing.
void CUnlockWithKey::DrawDragPicture(CWorldObject* object, const uint32_t& colour) {
    if (!object) return;
    Sprite* picture = WorldObjectLinks::LocationSprite(object->GetDragSpriteName());
    const engVector at = *object->GetPosition();
    if (picture) RenderSpriteScreen(picture, at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
}

void CUnlockWithKey::DrawSecondPicture(CWorldObject* object, const uint32_t& colour) {
    const TStateRuntime* rt = object ? object->GetCurrentStateRuntime() : nullptr;
    if (!rt || !rt->secondSprite) return;
    const engVector at = *object->GetPosition();
    RenderSpriteScreen(rt->secondSprite, at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
}

void CUnlockWithKey::Render() {
    SetMiniGame::Render();
    DrawLock();
}

void CUnlockWithKey::DrawLock() {
    if (!AreConditionsMet()) return;
    // Puts the game's alpha into the top byte over plain white: an alpha of 128 gives 0x80FFFFFF,
    // which fades the pictures without tinting them.
    const uint32_t colour = (static_cast<uint32_t>(GetGameAlpha()) << 24) | 0x00FFFFFFu;
    ClipToLock();
    DrawDragPicture(backPlate2, colour);
    DrawDragPicture(backPlate1, colour);
    if (insertedKey) {
        // The inserted key may reach beyond the lock's rectangle, so clipping is lifted for it and
        // set again for the parts that follow.
        ResetClipping();
        DrawDragPicture(insertedKey, colour);
        ClipToLock();
    }
    // Later pictures cover earlier ones: the second picture of plate 2 lies behind the drivers and
    // pins, that of plate 1 in front of them.
    DrawSecondPicture(backPlate2, colour);
    for (const KeyLockPin& pin : pins) {
        DrawDragPicture(pin.driver, colour);
        DrawDragPicture(pin.pin, colour);
    }
    DrawSecondPicture(backPlate1, colour);
    // Without this, whatever is drawn next would still be cut to the lock's rectangle.
    ResetClipping();
}

void CUnlockWithKey::RenderInterface() {
    SetMiniGame::RenderInterface();
    if (!AreConditionsMet()) return;
    const uint32_t colour = (static_cast<uint32_t>(GetGameAlpha()) << 24) | 0x00FFFFFFu;
    // Drawn in the interface pass, unclipped and after the base class's interface.
    DrawSecondPicture(insertedKey, colour);
}
