// The key that pushes a chain of pins (type 535). Buttons of the types "unlock_left",
// "unlock_right" and "unlock_top" move a key below a lock; rising, the key strikes the first pin it
// touches one notch up (or lets it fall back past the top limit), and moving pins set off the pins
// they touch: sliding pins one notch up or down, rotating pins one step round. The lock opens when
// every sliding pin stands exactly at its target; the game then ends by its finished flag (its
// solved flag is never set). No state text: a restored game starts afresh.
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
