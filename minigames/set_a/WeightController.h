// The weighing puzzle (type 354): weights lifted onto the pans of a beam balance. In vat mode a
// scoop is filled from fixed source weights, weighed on the pans and poured into a vat, which wins
// when every material reaches its target and fails above it; in level mode ("LevelSettings"
// "actions", one weight per level) the level's weight is weighed, and the game ends by the
// Behavior's conditions, or, with the vertical balance, once the pans balance through every level.
// Groups "Weight", "Bobs", "BobStates", "Grabber", "Chan", "AdditionalParams", "Sounds",
// "LevelSettings". The state text keeps the pans' weights, where each weight lies and the level.
// Data keys of CWeightController:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "Weight":
//     "value": object name (in "puzzle_objects"); default none (no balance). The beam.
//     "value2", "value3": object names (in "puzzle_objects"); required with a beam: the left and right pans.
//     "value4", "value5": whole numbers, degrees (pixels in the vertical balance); default 0. How far the
//     beam goes for a heavier left and a heavier right pan.
//     "actions": list of exactly three entries (else not read); default none. Entries 2 and 3 the left and
//     right pan: a tag ("bob" or "dust") alone or "tag:weight"; entry 1 is not read.
//     "points": x,y points from the game's place; default 0,0. Entries 2 and 3 the pans' places (on a
//     restore); entry 4 + i weight i's home.
//     "points2": x,y points; default 0,0. Entry 4 + i: x above 0 puts weight i on a pan at the start, the
//     right one when y is above 0.
//   the behaviour file, "params", group "Bobs":
//     "actions": list of object names (in "puzzle_objects"); required: the weights, weight i from 0.
//     "actions2": list of whole numbers, one a weight; default 0. Above 0: a fixed source, never lifted.
//     "actions3": list of whole numbers, one a weight; default 0. Its weight.
//     "points", "points2": x,y offsets, one a weight; default 0,0. Its place on the left and the right pan.
//   the behaviour file, "params", group "BobStates":
//     "actions", "actions2", "actions3": lists of whole numbers, one a weight; default 0, 1 and 2. Its state
//     resting, lifted and on a pan.
//   the behaviour file, "params", group "LevelSettings":
//     "actions": list of weight names, one a level; default none (vat mode). Level mode: the level's weight
//     is weighed; with the vertical balance the pans balanced through every level win.
//   the behaviour file, "params", group "Grabber" (the scoop, vat mode):
//     "value": object name (in "puzzle_objects"); default none (no scoop).
//     "actions": list of "name:state:step" (":" or "|" between); default none. The scoop's state holding the
//     content of that name, and the steps, taken by the contents' names in sorted order (the first also
//     its empty state).
//   the behaviour file, "params", group "Chan" (the vat):
//     "value": object name (in "puzzle_objects"); default none (no vat).
//     "actions": list of "name:target"; default none. Every material's target amount: all reached wins,
//     one above fails.
//     "value2": dialog name of the game screen's layout; default none. The fail dialog; its close restarts.
//   the behaviour file, "params", group "AdditionalParams":
//     "value": "back|fill", two sprite names; default none (no gauge). The gauge, drawn at "vec_val1" (x,y).
//     "value7": text; default rotating. "UpAndDown" (exactly): the vertical balance.
//   the behaviour file, "params", group "Sounds":
//     "value": sound name; default none. A weight put on the left pan.
//     "value2": sound name; default none. The scoop filled.
//     "value3": sound name; default none. The scoop poured.
//   Worked example: tests/minigames/harness/fixtures/SetAFixtures.cpp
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
