// Tokens swapped and carried round a centre (type 523). The tokens stand around a centre object and
// always face it. A swap button exchanges the places of the two tokens nearest to its two points,
// passing each other about their midpoint; a control button turns the wheel and carries every token
// round the centre by its turn. Each token shows one state while off its target bearing and another
// while on it; the game is solved when every token is on target. No state text of its own; the
// skip is the framework's.
// Data keys of CRotateSwapAround:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "SwapObjects":
//     "actions": list of object names (in "puzzle_objects"); required: the tokens, which face the centre.
//     "value": object name (in "puzzle_objects"); default none (the tokens neither face nor orbit it). The
//     centre.
//     "actions2": list of numbers, degrees, one a token; default 0. Its target bearing.
//     "actions3": list of "off|on" state pairs, one a token; default 0|1. Its states off and on its target.
//     Every token on target wins.
//     "value2": number, degrees; default 0. The target test's tolerance.
//   the behaviour file, "params", group "SwapButtons":
//     "actions": list of object names; default none. The swap buttons.
//     "actions2": list of "x:y|x:y", one a button; required for each button: its two points (from the mini
//     game's place); a click swaps the two tokens nearest to them.
//     "value2": number, pixels; default 0. How far the two swapped tokens pass on either side of their middle.
//   the behaviour file, "params", group "ControlButtons":
//     "actions": list of object names; default none. The control buttons.
//     "actions2": list of numbers, degrees, one a button; default 0. Its turn (positive clockwise): every
//     token is carried round the centre by it.
//     "value": object name (in "puzzle_objects"); default none. The wheel, turned with them.
//   the behaviour file, "params", group "AddParam":
//     "value": number, ms; default 1000. Each of a swap's two legs.
//     "value2": number, ms; default 1000. A token's move round the centre.
//   the behaviour file, "params", group "Circle":
//     "actions": list of object names; default none. Objects whose clicks are ignored.
//     "value7": text; default off. "debug" (exactly): the developer drawing.
//   Worked example: tests/minigames/harness/fixtures/SetAFixtures.cpp
#pragma once
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetMiniGame.h"

class CRotateSwapAround : public SetMiniGame {
public:
    static constexpr int kPlaying = 0, kSolved = 10;
    static constexpr int kLinear = 1, kWheelEasing = 20;  // ease_linear, ease_inOutSin
    static constexpr int kWheelTurnMs = 1000;
    static constexpr float kFinishDt = 0.1f;  // s
    // Passes of FinishTweens before it gives up on a tween that never ends: ten minutes of tween time,
    // far beyond any move of the data.
    static constexpr int kMostFinishPasses = 6000;

    void InitGame() override;
    void UpdateGame(float dt) override;
    void RenderInterface() override;
    void OnSkip() override;
    // The location lets go of the game: every running move is played to its end.
    void OnLocationRelease() override { FinishTweens(); }

    // Turns the token to face the centre: 0 straight above it, pi / 2 to its right.
    static void FaceCentre(CWorldObject* token, CWorldObject* centre);
    void OrientObjects();
    // Sets token i's state for its bearing; true while it is off target (a missing token is on).
    bool CheckObject(size_t index);
    int CountMisplaced();
    void SwapNearest(const engVector& first, const engVector& second, float swing);
    void OrbitObject(CWorldObject* token, CWorldObject* centre, size_t button);
    void FinishTweens();
    bool AnyTweenRunning() const;
    // The two points of swap entry i (the running game's offset added); false unless it gives two.
    bool SwapPoints(size_t index, engVector& first, engVector& second) const;
    CWorldObject* Centre() const;

    TParam swapObjects, swapButtons, controlButtons, addParam, circle;
    bool debug = false;
    bool skipHeld = false;  // the skip has stopped the game's own steps

private:
    void ReadGroups();
    void PressControl(size_t button);
    void HandleClick(CWorldObject* clicked);
    int SwapLegMs() const;
    int OrbitMs() const;
};
