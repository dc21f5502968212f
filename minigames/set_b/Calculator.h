// The calculator path (type 510). Buttons carry "+", "-" or "*" with an operand, or "Enter" or
// "Reset"; a running value starts at 0. The first press takes any available button, each later
// press must lie within reach of the last one and applies its operation; "Enter" at the target
// solves (or the press reaching it, with "WinCheckEveryStep"). A wrong "Enter", or a value leaving
// [-1000, 1000], fails: the fail dialog opens and its close starts again. The skip presses the
// scripted points one after another. No state text of its own.
// Data keys of CCalculator:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "Buttons":
//     "actions": list of object names (in "puzzle_objects"); required: the buttons. Their states: 1
//     available, 2 the last press, 3 out of reach.
//     "actions2": list of operations, one a button; required: "+", "-", "*", "Enter" or "Reset" exactly
//     (anything else leaves the value).
//     "actions3": list of whole numbers, one a button; default 0. The operand.
//     "value": number; default 0. The target value ("Enter" at it wins; a value beyond -1000 to 1000 fails).
//     "value2": number, pixels; default 0. A press must lie at most this far from the last one.
//   the behaviour file, "params", group "WinCheckEveryStep":
//     "value": text; default "Enter" needed. "1" (exactly): the press that reaches the target wins.
//   the behaviour file, "params", group "AddParams":
//     "value": dialog name of the game screen's layout; default none. The fail dialog; its close starts
//     again.
//     "points": x,y screen points; default none (a skip wins at once). The skip's presses, in order (a
//     point on no button within reach is passed over; one that presses "Reset" or fails ends the skip).
//     "value2": number, seconds; default 0. The pause between the skip's presses.
//   the behaviour file, "params", group "Display":
//     "value2": font name; default none (the value is not shown).
//     "value3": number; default the font's own scale. The text's scale.
//     "vec_val1": x,y point; default 0,0. Where the value is written.
//     "vec_val2": x,y shift a character more; default 0,0.
//   Worked example: demo/generator/attic_calculator.cpp; tests/minigames/harness/fixtures/SetBFixtures.cpp
#pragma once
#include <string>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CBaseGui;
class Font;

class CCalculator : public SetMiniGame {
public:
    static constexpr int kWaiting = 0, kSolved = 7, kSkipPause = 9;
    static constexpr int kAvailable = 1, kCurrent = 2, kOutOfReach = 3;
    static constexpr int kLargestValue = 1000;

    void InitGame() override;
    void UpdateGame(float dt) override;
    void RenderInterface() override;
    bool Skip() override;

    // The value as the display writes it.
    std::string DisplayText() const;

    TParam winCheckParams;
    TParam addParams;
    TParam soundParams;
    TParam buttonParams;
    TParam displayParams;
    Font* displayFont = nullptr;
    CBaseGui* failDialog = nullptr;

    CWorldObject* current = nullptr;  // the last accepted press
    int value = 0;
    bool skipping = false;
    int skipStep = 0;  // the scripted point pressed next
    float skipTimer = 0.0f;

private:
    void ReadGroups();
    float Reach() const;
    bool WithinReach(CWorldObject* from, CWorldObject* to) const;
    void UpdateReach();
    void Apply(size_t button);
    // Opens the fail dialog; without one the game starts again at once.
    void Fail();
    void Win();
    // Walks the buttons for a press on `pressed`; false when the step must end (reset or solved).
    bool Press(CWorldObject* pressed);
    void SkipStep(float dt);
};
