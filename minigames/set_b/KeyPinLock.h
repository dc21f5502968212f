// The pin lock opened by a key (type 514). Each "Path" entry is a pin with a knob on the scene; a
// click on the knob steps the pin one state up or down, bouncing between state 1 and its highest
// state. A click on the key runs it: it slides in, turns (each pin carrying its driver while their
// pictures touch), the drivers show for a while whether their pins are right, and the lock opens
// when every pin is right; otherwise the key turns back and slides out. The pins' states are the
// game's state text (an integer list).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

struct KeyLockPin {
    CWorldObject* knob = nullptr;
    CWorldObject* pin = nullptr;
    CWorldObject* driver = nullptr;
    int highest = 0;
    int right = 0;
    int direction = 1;
};

class CUnlockWithKey : public SetMiniGame {
public:
    static constexpr int kWaiting = 0, kResult = 6, kSliding = 9, kSolved = 10, kTurning = 11;
    static constexpr int kSlideIn = 1, kTurn = 2, kTurnBack = 3, kSlideOut = 4;

    void InitGame() override;
    void UpdateGame(float dt) override;
    void Render() override;
    void RenderInterface() override;
    bool Skip() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;
    void InitGameAgain() override;

    // Steps the pin one state along its bounce between 1 and its highest state.
    static void KeyLockMovePin(KeyLockPin& pin);
    // Whether the pin's and the driver's pictures (mask, else sprite) share a pixel above 0.2.
    static bool KeyLockPinTouchesDriver(CWorldObject* pin, CWorldObject* driver);
    bool AllPinsRight() const;

    TParam addParams;
    TParam backParams;
    TParam soundParams;
    std::vector<KeyLockPin> pins;
    CWorldObject* key = nullptr;
    CWorldObject* insertedKey = nullptr;
    CWorldObject* backPlate1 = nullptr;
    CWorldObject* backPlate2 = nullptr;
    CWorldObject* hovered = nullptr;
    float resultClock = 0.0f;
    std::vector<int> storedStates;
    // Read from a state text and not yet applied by a set-up: a save before it keeps them.
    bool storedPending = false;
    int step = kSlideIn;

private:
    void Clear();
    void SetStepTargets();
    void PlaySoundNamed(const std::string& name);
    // Moves the object toward its stored position at the speed; true when it moved.
    bool KeyLockAdvance(CWorldObject* object, float speed, float dt);
    void HandleClick(CWorldObject* clicked);
    void SlideStep(float dt);
    void TurnStep(float dt);
    void ResultStep(float dt);
    void DrawDragPicture(CWorldObject* object, const uint32_t& colour);
    void DrawSecondPicture(CWorldObject* object, const uint32_t& colour);
    void ClipToLock();
    // The back plates, drivers, pins and inserted key, clipped to the lock's rectangle.
    void DrawLock();
};
