// The weighing puzzle (type 354): weights lifted onto the pans of a beam balance. In vat mode a
// scoop is filled from fixed source weights, weighed on the pans and poured into a vat, which wins
// when every material reaches its target and fails above it; in level mode ("LevelSettings"
// "actions", one weight per level) the level's weight is weighed, and the game ends by the
// Behavior's conditions, or, with the vertical balance, once the pans balance through every level.
// Groups "Weight", "Bobs", "BobStates", "Grabber", "Chan", "AdditionalParams", "Sounds",
// "LevelSettings". The state text keeps the pans' weights, where each weight lies and the level.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "engine/util/engVector.h"
#include "minigames/set_a/WeighingScale.h"
#include "minigames/shared/SetMiniGame.h"

class CBaseGui;
class Sprite;

class CWeightController : public SetMiniGame {
public:
    // States: idle, carrying, the missed drop, solved, waiting for the flight home.
    static constexpr int kIdle = 0, kCarrying = 1, kMissed = 6, kSolved = 10, kReturning = 11;
    static constexpr int kFlightHomeMs = 250;
    static constexpr int kLinearEasing = 1;
    static constexpr const char* kDeveloperMelody = "E2:500|#|E2:300|G2:300|E2:300|#|D2:500|C2:700|#|B1:1000";

    struct Bob {
        CWorldObject* object = nullptr;
        std::string name;
        engVector home, panOffset, leftOffset, rightOffset;
        int restingState = 0, liftedState = 1, onPanState = 2;
        int weight = 0;
        bool fixed = false, onPan = false, lifting = false, onLeft = false;
    };

    ~CWeightController() override;

    void RenderInterface() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;
    void UpdateGame(float dt) override;
    void OnSkip() override;
    void InitGame() override;
    void OnBeforeReset() override;

    void BuildBob(size_t i);
    void PlaceOnPan(Bob& bob, bool left);
    void StepScale();
    void SetBobStates(bool scoopHeld);
    void BobsFollowPans();
    bool IsSolved() const;
    void Fail();
    void ResetGame();
    Bob* FindBob(const CWorldObject* object);
    // The carried object's name is the level's weight.
    bool LevelTest(const CWorldObject* object) const;
    const std::string& LevelEntry() const;
    // The scoop's release rules and the pouring rules of the two pans.
    void ReleaseScoop(const PointerFrame& pointer);
    void PourLeft(const std::string& content, int amount);
    void PourRight(const std::string& content, int amount);
    void OnBobReturned();
    void OnScoopReturned();
    void OnFailDialogClosed();

    TParam weightParams, bobsParams, bobStatesParams, grabberParams, chanParams, additionalParams, soundParams,
        levelParams;
    std::vector<Bob> bobs;
    std::map<std::string, int> weightOfName;
    std::unique_ptr<Balance> balance;
    std::unique_ptr<Grabber> grabber;
    std::unique_ptr<Chan> chan;
    CWorldObject* carried = nullptr;
    engVector carryOffset;
    int levelIndex = 0;
    bool skipped = false;
    int startLeft = 0, startRight = 0;
    bool restoredWeights = false;  // the start weights came from a whole saved text
    bool levelMode = false, vertical = false;
    std::string gaugeBackName, gaugeFillName;
    Sprite* gaugeBack = nullptr;
    Sprite* gaugeFill = nullptr;
    engVector gaugePosition;
    CBaseGui* failDialog = nullptr;
    // The engine's channel of the developer melody last played (0: none, or no sound).
    uint32_t melodyChannel = 0;

private:
    void ReadGroups();
    void DeveloperMelody();
    void MakeGauge();
    void MakeBalance();
    void MakeScoopAndVat();
    void ReleaseGauge();
    void DropCarried();
    void LetGoOfScoop();
    void StepIdle(const PointerFrame& pointer, bool released);
    void StepCarrying(const PointerFrame& pointer, bool released);
    void DropBob();
    void StartFlightHome();
    void PlayNamed(const std::string& name) const;
    void PlayStateSound(CWorldObject* object, const char* parameter) const;
    // The data's places are in the game's own coordinates, where its objects stand: its origin.
    engVector GamePosition() const { return engVector{}; }
    Pan* PanOf(const Bob& bob) const;
};
