// Water gauges and valves (type 316): a valve clicked wiggles and moves the gauges its state's
// "watergauges" pairs name. In position mode a gauge is a window moved along one axis, its liquid
// drawn through it; in state mode a gauge steps through its states, one per period. Solved when every
// gauge shows its target; a gauge driven out of its range starts the game over (through the reset
// dialog when there is one). The state text carries integers it never reads.
// Data keys of CHeightControl_3:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "WaterGauges":
//     "actions": list of object names of the game; required: the gauges, gauge g (from 1) entry g - 1.
//     "actions2": list of whole numbers, one a gauge; required: its target (a place on the axis, or in state
//     mode a state). Every gauge at its target wins.
//     "actions3": list of object names of the game, one a gauge; default none. Its indicator.
//     "value2": whole number, an easing number; default 0. The valve's wiggle and the gauges' moves.
//     "value3": number, tenths of a second; default 0. The time of the wiggle and of the moves.
//     "value4": whole number, pixels; default 0. A gauge is right nearer than this to its target.
//   the behaviour file, "params", group "Valves":
//     "actions": list of object names of the game; required: the valves, clicked.
//     "actions2", "actions3": lists of whole numbers, one a gauge; default 0. Position mode: the upper and
//     the lower limit of its place.
//     "value": whole number; default 0. Not 0: a gauge beyond its limits starts the game over.
//     "value2": dialog name of the game screen's layout; default none (the game starts over at once). The
//     reset dialog.
//     "value3": whole number; default 0. The indicator's state when its gauge is right.
//     "value4": sound name; default none. A valve click in position mode.
//     "value5": sound name; default none. Kept playing while the game runs.
//   the behaviour file, "params", group "Conditions":
//     "value": whole number; default 0 (along y). Above 0: the gauges move along x.
//     "value2": text; default empty (position mode). Not empty: state mode, a gauge steps through its states.
//     "value3": number, seconds; default 0. State mode: the time of one step.
//     "actions": list of object names of the game, one a gauge; default none. Its liquid, drawn through it.
//     "actions2": list of whole numbers, one a gauge; default 0. State mode: its first state.
//     "points": x,y points, one a gauge; default 0,0. Position mode: its start place.
//     "actions3": list of three sound names; default none. A click in state mode; a click in position mode
//     or one gauge more right; one gauge fewer right.
//   the valves' states (their descriptions):
//     "additional_params": list of "options" items with "parameter" and "value"; required in a valve's
//     state: the item of the parameter "watergauges" gives "g:amount|g:amount", the gauges the valve
//     moves and how far (pixels, or state steps in state mode; negative lowers).
//   Worked example: tests/minigames/harness/fixtures/SetCFixtures.cpp
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/MediaServices.h"
#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CBaseGui;

class CHeightControl_3 : public SetMiniGame {
public:
    static constexpr int kIdle = 0, kStepping = 2, kMoving = 5, kSolved = 10;
    static constexpr float kWiggleAngle = 0.52f;
    static constexpr float kSkipFrameSeconds = 3.0f;

    void ResolveObjects() override;
    void InitGameAgain() override;
    void UpdateGame(float dt) override;
    void OnSkip() override;
    void UpdateSkipButton() override {}
    void RenderSceneLayer() override;
    // In the mini window the location draws no scene layer of this game: the liquids go here.
    void RenderMiniWindowHook() override { RenderSceneLayer(); }
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;

    // The "watergauges" pairs (gauge number, amount) of the valve's current state.
    static std::vector<std::pair<int, float>> ReadValvePairs(CWorldObject* valve);
    void RotateValve();
    void StartGaugeMoves(CWorldObject* valve);
    void BuildGaugeSteps(CWorldObject* valve);
    bool CheckOverflow();
    bool CheckPositions();
    bool CheckStates();
    // Shows the reset dialog, or starts over at once without one.
    void RequestGameReset();
    // This game's world object of that name (any of its objects, not only the puzzle objects).
    CWorldObject* GameObject(const std::string& name);

    TParam gauges, valves, m_AdditionalParams;
    CWorldObject* clickedValve = nullptr;
    std::vector<int> carried;
    bool moving = false;
    std::map<int, int> pendingSteps;
    float stepTimer = 0.0f;
    int previousCorrect = 0;
    bool stateMode = false;
    bool resetRequested = false;
    std::string m_srSoundRotateName, ambientSound;
    SoundChannelHandle ambientChannel;
    CBaseGui* resetDialog = nullptr;

private:
    void Click(CWorldObject* under);
    void StepGauges(float dt);
    void SolvedFrame();
    float AxisOf(CWorldObject* object) const;
    int DurationMs() const;
    int Easing() const;
    void PlayCondition(size_t index, const char* label);
};
