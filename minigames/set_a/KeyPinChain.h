// The key that pushes a chain of pins (type 535). Buttons of the types "unlock_left",
// "unlock_right" and "unlock_top" move a key below a lock; rising, the key strikes the first pin it
// touches one notch up (or lets it fall back past the top limit), and moving pins set off the pins
// they touch: sliding pins one notch up or down, rotating pins one step round. The lock opens when
// every sliding pin stands exactly at its target; the game then ends by its finished flag (its
// solved flag is never set). No state text: a restored game starts afresh.
// Data keys of CUnlockWithKey_2:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "LockParams":
//     "value": object name (in "puzzle_objects"); required (without it nothing happens): the key, in state 1.
//     "vec_val5": x,y point; default 0,0. The key's home; its y is also the height it returns to.
//     "vec_val1": x,y offset; default 0,0. The key's move for an "unlock_top" button.
//     "vec_val2": x,y offset; default 0,0. The key's move for "unlock_right" (added) and "unlock_left".
//     "vec_val3": x,y point; default 0,0. The range, x to y, the key's x may take after a side move.
//     "value2": number, ms; default 1000. Every move of the key, every push of a sliding pin.
//     "value3": number, ms; default 1000. The key's return when the struck pin falls back.
//     "actions": list of object names (in "puzzle_objects"); default none. The lock's parts and buttons, in
//     state 1, placed at the x,y points of "points" when both lists are of one length.
//   the behaviour file, "params", group "MainParams":
//     "actions": list of object names (in "puzzle_objects"); required: the pins (state 1). The lists below
//     count only when they have one entry a pin.
//     "points": x,y points; default their own places. Their places.
//     "actions2": list of numbers, degrees; default their own. Their first angles.
//     "points2": x,y points; default 0,0. Each pin's target place: the lock opens when every sliding pin
//     stands at it.
//     "actions3": list of texts; default sliding. "rotate" makes a pin a rotating one.
//     "value3": whole number, ms; default 1000. A rotating pin's turn.
//     "value4": number, degrees; default 0. A rotating pin's turn step.
//     "vec_val1": x,y point; default 0,0. x the top limit of a sliding pin's y, y where it falls back to.
//     "vec_val2": x,y point; default 0,0. Its y is a sliding pin's notch.
//     "vec_val4", "vec_val5": x,y points, degrees; default 0,0. The angle windows (x to y, wrapping through
//     0 when y is below x) in which one pin sets off another.
//   the buttons (their description "type"):
//     "type": "unlock_top", "unlock_left" or "unlock_right"; required: a click on such an object moves the key.
//   Worked example: tests/minigames/harness/fixtures/SetAFixtures.cpp
#pragma once
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

struct KeyChainPin {
    static constexpr int kRotating = 1, kSliding = 2;
    CWorldObject* object = nullptr;
    int kind = kSliding;
    engVector target;
    float rotationTarget = 0.0f;  // radians, 0 until it turns
};

class CUnlockWithKey_2 : public SetMiniGame {
public:
    static constexpr int kWaiting = 0, kPinsMoving = 3, kKeyRising = 5, kSkipping = 8, kKeySideways = 9,
                         kSolved = 10;
    static constexpr int kKeyChainEasing = 20;  // ease_inOutSin
    static constexpr int kKeyChainDefaultMs = 1000;

    void InitGame() override;
    void UpdateGame(float dt) override;
    bool Skip() override;

    void Clear();
    // Whether a (degrees, [0, 360)) lies in the window from x to y, which wraps through 0 when y is
    // below x.
    static bool KeyChainWindowHolds(const engVector& window, float a);
    // True when every sliding pin stands exactly at its target (true without sliding pins).
    bool AllSlidingPinsAtTarget() const;

    TParam lockParams;
    TParam mainParams;
    CWorldObject* key = nullptr;
    CWorldObject* hovered = nullptr;
    std::vector<KeyChainPin> pins;
    std::vector<size_t> moving;  // indexes into pins, each at most once

private:
    int MoveMs() const;
    int FallBackMs() const;
    bool InMovingSet(size_t index) const;
    bool AnyMoverBusy() const;
    // Moves the object to the point over the duration with the lock's easing.
    void KeyChainMove(CWorldObject* object, const engVector& to, int durationMs, bool zeroOnEnd);
    void HandleClick(CWorldObject* clicked);
    void StrikeStep();
    void ChainStep();
    void PushSliding(const KeyChainPin& mover, size_t targetIndex);
    void TurnRotating(const KeyChainPin& mover, size_t targetIndex);
    void SolveLock();
    // The y a sliding pin goes to from y by the direction, falling back past the top limit.
    float NotchedY(float y, int direction) const;
};
