// Water gauges and valves (type 316): a valve clicked wiggles and moves the gauges its state's
// "watergauges" pairs name. In position mode a gauge is a window moved along one axis, its liquid
// drawn through it; in state mode a gauge steps through its states, one per period. Solved when every
// gauge shows its target; a gauge driven out of its range starts the game over (through the reset
// dialog when there is one). The state text carries integers it never reads.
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
