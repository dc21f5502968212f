// The pin lock opened by a key (type 514). Each "Path" entry is a pin with a knob on the scene; a
// click on the knob steps the pin one state up or down, bouncing between state 1 and its highest
// state. A click on the key runs it: it slides in, turns (each pin carrying its driver while their
// pictures touch), the drivers show for a while whether their pins are right, and the lock opens
// when every pin is right; otherwise the key turns back and slides out. The pins' states are the
// game's state text (an integer list).
// Data keys of CUnlockWithKey:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", each group "Path":
//     "value", "value2", "value3": object names (in "puzzle_objects"); required: a pin's knob (clicked), the
//     pin and its driver (both drawn by the game); a group missing one of them is skipped.
//     "value4": whole number; default 0. The pin's highest state (a click steps it between 1 and this).
//     "value5": whole number; default 0. The pin's first state.
//     "value6": whole number; default 0. The pin's right state.
//     "points": three x,y points; default 0,0. The places of the knob, the pin and the driver.
//     The drivers show state 2 after the turn when their pin is right, 3 when not, then 1 again.
//   the behaviour file, "params", group "AddParams":
//     "value2": object name (in "puzzle_objects"); required (without it nothing happens). The key the player
//     clicks, placed at "vec_val2" (x,y).
//     "value": object name (in "puzzle_objects"); default none. The inserted key, placed at "vec_val1" (x,y).
//     "value3": number, seconds; default 0. How long the drivers show their result.
//     "value4": number, the turn's speed (1 = 333 pixels a second); default 0.
//     "value5": number, the same unit; default 0. The back plates and the drivers while the key slides.
//     "value6": number, the same unit; default 0. The inserted key, the knobs and the pins while it slides.
//     "vec_val3": x,y offset; default 0,0. The slide of the back plates and drivers as the key goes in.
//     "vec_val4": x,y offset; default 0,0. The slide (taken away) of the key, knobs and pins as it goes in.
//     "vec_val5": x,y offset; default 0,0. The turn of the inserted key, the knobs and the pins.
//   the behaviour file, "params", group "BackParams":
//     "value", "value2": object names (in "puzzle_objects"); default none. The two back plates, placed at
//     the x,y points "vec_val1" and "vec_val2"; they slide only when both are given.
//   the behaviour file, "params", group "Sounds":
//     "value": sound name; default none. The key clicked.
//     "value2": sound name; default none. The key has turned back.
//   Worked example: demo/generator/attic_pin_lock.cpp; tests/minigames/harness/fixtures/SetBFixtures.cpp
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
    // Plays the sound of the data (nothing for an empty name) under the label.
    void PlaySoundNamed(const std::string& name, const char* label);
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
