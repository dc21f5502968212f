// The key pins (type 291): a row of pins (the "flags" of "params2") must each be brought to its
// target height. Button objects named by groups of "params" select the next or previous pin
// ("switch"), move the selected pin while held ("motion", a step per frame, with companion objects
// of "params3" moving their own amounts), show which pins are in place ("check") or try the key
// ("play"): every pin in place solves. The state text is an empty list of points.
// Data keys of CMakeTheKey_2:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h); the solve moves "final_object" one state on. And these:
//   the behaviour file, list "params2", group "flags":
//     "actions": list of object names, the pins; required. Used only with as many "actions2" entries; an
//     empty name is passed over.
//     "actions2": list of texts "x|y", each pin's start place after a reset; required.
//     "actions3": list of texts "x|y", each pin's target (only y is tested); required. The game is won
//     when "play" is pressed with every pin in place.
//     "value": whole number, units, the tolerance round a target; default 0 (exact).
//     "value2": whole number, seconds the check display stays; default 0.
//     "vec_val1": x,y pair, the lowest (x) and highest (y) pin height; default 0,0 (no pin moves).
//   the behaviour file, list "params", a group named after each button object:
//     "value": text; required. "switch" chooses another pin, "motion" moves the chosen one while
//     held, "check" shows which pins are in place, "play" tries the key.
//     "value2": number; default 0. For "switch" the step (below 0 back), for "motion" the height change a
//     frame.
//     "value3": sound name of the click; default none.
//     "value4": sound name looped while a "motion" button is held; default none.
//   the behaviour file, list "params3", a group named after each "motion" button:
//     "actions": list of object names, companions that move with the pin; default empty.
//     "actions2": list of numbers, each companion's movement a frame; default empty (0).
//   each pin object (its description's "states"):
//     "states": its states; required. 1 normal, 2 chosen, 3 in place and 4 out of place (shown by "check").
//   Worked example: tests/minigames/harness/fixtures/KeyPinsFixture.h
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CMakeTheKey_2 : public SetMiniGame {
public:
    static constexpr int kIdle = 0, kMoving = 3, kChecking = 4;

    ~CMakeTheKey_2() override;
    void ResolveObjects() override;
    void OnReset() override;
    void UpdateGame(float dt) override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;

    // Strictly within the tolerance of the pin's target height; a pin without a target is out.
    bool IsPinInPlace(size_t pin);
    bool PinsUsable() const { return flags.actions.size() == flags.actions2.size(); }
    CWorldObject* PinAt(size_t pin) const;

    TParam flags, buttonGroup;
    bool firstFrame = true, resetFlag = false;
    CWorldObject* clicked = nullptr;
    CWorldObject* selected = nullptr;
    long selectedIndex = 0;
    float speed = 0.0f, checkTimer = 0.0f;
    std::vector<CWorldObject*> companions;
    std::vector<float> movements;
    SoundChannelHandle loop;

private:
    void SetUpPins();
    void StopLoop();
    void Press(CWorldObject* button);
    void StepMoving(bool held);
    // Moves the object by dy when the new height stays within the allowed heights.
    void MoveWithin(CWorldObject* object, float dy) const;
};
