// The combination dial (type 296): a dial ("MainRotatos") turned by button objects, each named by
// a group of "params" ("left" or "right", its turn ms), from stop to stop: a press turns it to the
// next angle of "AllAngles" in that direction whose stop entry ("params2": angle, indicator,
// "lock") still locks, and uses that stop up. Stopping on the angles of "TrueList" in order lights
// each stop's indicator and solves after the last; a wrong stop sounds the error, turns the dial
// back to 0 and loses (the lose dialog, or a restart). The state text is an empty integer list.
// Data keys of CUnlockRotate:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h); the solve moves "final_object" one state on. And these:
//   the behaviour file, list "params", group "MainRotatos":
//     "value": object name of the dial; required.
//   the behaviour file, list "params", group "AllAngles":
//     "actions": list of whole numbers, the dial's angles in degrees in dial order; required.
//     "value": whole number, the place of the start angle in that list; default 0.
//   the behaviour file, list "params", group "TrueList":
//     "actions": list of whole numbers, the angles of the right stops in order; required. The game is won
//     when the dial stops on all of them; a wrong stop turns it back to 0.
//   the behaviour file, list "params", group "Sounds":
//     "value": sound name looped while the dial turns; default none.
//     "value2": sound name of a wrong stop; default none.
//   the behaviour file, list "params", group "LoseDialog":
//     "value": dialog name of the game screen shown after a wrong stop; its close restarts the game; default
//     none.
//   the behaviour file, list "params", a group named after each button object:
//     "value": "left" or "right", the way a press turns the dial to its next stop; required.
//     "value3": number, ms of the turn; default 1000.
//   the behaviour file, list "params2", one group per stop angle:
//     "name": whole number as text, the angle in degrees; required.
//     "value": object name of its indicator; default none. State 1 (unlit) at the set-up and at every
//     save, state 2 (lit) once a right stop reaches it.
//     "value2": text; default empty (the dial passes the angle by). "lock": the dial stops there (until it
//     has been turned to it).
//   Worked example: demo/generator/library_combination_dial.cpp; tests/minigames/harness/fixtures/CombinationDialFixture.h
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "core/MediaServices.h"
#include "minigames/shared/SetMiniGame.h"

class CBaseGui;

class CUnlockRotate : public SetMiniGame {
public:
    static constexpr int kWaiting = 0, kTurning = 3, kTurningBack = 4, kSolved = 7;
    static constexpr float kPi = 3.1415927f;
    static constexpr int kDefaultTurnMs = 1000;
    static constexpr int kTurnBackMs = 700;

    ~CUnlockRotate() override;
    void InitGame() override;
    void UpdateGame(float dt) override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;

    // The lose dialog when the game keeps one, else a restart.
    void Lose();
    // The turn in degrees from the previous to the new angle: a left turn is never positive, a
    // right turn never 0 or below.
    static int TurnDegrees(int previous, int next, bool left);

    std::vector<int> trueList;   // the angles of the right stops, in order
    std::vector<int> allAngles;  // the dial's angles, in dial order
    long angleIndex = 0;
    size_t progress = 0;         // stops made since the set-up
    std::vector<TParam> stops;   // a copy of "params2"
    CWorldObject* dial = nullptr;
    CWorldObject* indicator = nullptr;  // the indicator of the stop being turned to
    CWorldObject* clickedObject = nullptr;
    float targetRotation = 0.0f;
    bool stepCorrect = true;
    TParam soundsParam;
    SoundChannelHandle turnSound;
    CBaseGui* loseDialogHeld = nullptr;

private:
    void Press(const TParam& button);
    void Arrive();
    void StopTurnSound();
    int AngleAt(long index) const;
};
