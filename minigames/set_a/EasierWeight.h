// The sliding-pan scale (type 531): two pans slide up and down by the difference of their weights;
// a weight is picked up with a press, carried, and put on a pan by a press over it (anywhere else it
// flies home). The game is won once both pans rest with equal weights. Groups "Weighter" (the pans,
// the travel, the speed, the base weights), "Bobs" (weights, their places, states, offsets) and
// "Sounds"; the homes and the pans' rest places come from the main game's scene file. The state text
// keeps each weight's place.
// Data keys of CEasierWeight:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "Weighter":
//     "value", "value2": object names (in "puzzle_objects"); required: the left and the right pan.
//     "value3": number, pixels; default 0. The largest travel of a pan up or down.
//     "value4": number, the pans' speed (1 = 333 pixels a second); default 3.
//     "actions": list of two whole numbers; default 0. The base weights of the left and the right pan.
//   the behaviour file, "params", group "Bobs":
//     "actions": list of object names (in "puzzle_objects"); required: the weights.
//     "actions2": list of "p|rest:carried:left:right", one a weight; default off the scale, states 0. The
//     place it starts ("l" the left pan, "r" the right pan, anything else off the scale) and its four
//     states (resting, carried, on the left pan, on the right pan).
//     "actions3": list of whole numbers, one a weight; default 0. Its weight.
//     "points": x,y offsets, one a weight; default 0,0. Its place on the right pan.
//     "points2": x,y offsets, one a weight; default 0,0. Its place on the left pan.
//   the behaviour file, "params", group "Sounds":
//     "value": sound name; default none. A weight picked up.
//     "value2": sound name; default none. A weight put on a pan.
//     "value3": sound name; default none. A carried weight sent home.
//   the main game's scene file (its "Scene" "fields" "objects"):
//     "position": x,y point of an object named as a weight or a pan; default where it first stood. A
//     weight's home and a pan's rest place.
//   Worked example: tests/minigames/harness/fixtures/SetAFixtures.cpp
#pragma once
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetMiniGame.h"

class CEasierWeight : public SetMiniGame {
public:
    // States: idle, carrying, flying home, solved, stopped by a skip.
    static constexpr int kIdle = 0, kCarrying = 1, kFlying = 6, kSolved = 10, kStopped = 11;
    static constexpr int kFlightHomeMs = 300;
    static constexpr float kCarriedPlace = -100.0f;
    static constexpr float kDefaultSpeed = 3.0f;

    struct Weighter {
        CWorldObject* left = nullptr;
        CWorldObject* right = nullptr;
        engVector leftRest, rightRest;
        int leftTotal = 0, rightTotal = 0, leftBase = 0, rightBase = 0;
        float normaliser = 0.0f;
        float amplitude = 0.0f;
        float speed = kDefaultSpeed;
    };

    struct Bob {
        CWorldObject* object = nullptr;
        engVector place;  // (0, 0) off the scale, (1, 0) left pan, (1, 1) right pan, x -100 carried
        int weight = 0;
        std::array<int, 4> states{};  // resting, carried, on the left pan, on the right pan
        engVector rightOffset, leftOffset, home;
    };

    bool Skip() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;
    void UpdateGame(float dt) override;
    void InitGame() override;
    // Before the Behavior is read again: the weights go.
    void OnReset() override;

    void SumWeights();
    // Slides the pans toward their targets (at once with `snap`); at rest with equal totals the game
    // is solved. Pans and the weights on them are placed.
    void StepScale(bool snap, float dt);
    void SetBobStates();
    Bob* FindBob(const CWorldObject* object);
    void OnBobReturned();
    // The place a weight's "actions2" entry gives ("l|0:1:2:3"), and its four states.
    static void ReadPlace(const std::string& entry, engVector& place, std::array<int, 4>& states);
    // The places of the named objects in a scene file ("Scene"): name -> position.
    static std::map<std::string, engVector> ReadScenePlaces(const std::string& path);
    // Where the object stood at this game's first set-up (its place now, the first time it is asked).
    engVector FirstPlaceOf(CWorldObject& object);

    TParam weighterParams, bobsParams, soundParams;
    Weighter weighter;
    std::vector<Bob> bobs;
    Bob* carried = nullptr;
    engVector carryOffset{9999, 9999};
    std::vector<engVector> restoredPlaces;  // from a state text, until the next InitGame
    // Where each pan and weight stood at this game's first set-up, by object name: without a scene
    // entry they are its rests and homes for every later set-up (a reset), since by then a pan
    // stands where the scale slid it.
    std::map<std::string, engVector> firstPlaces;

private:
    void SetAllHitTests(bool on);
    void PlayUnlessPlaying(const std::string& name) const;
    // The scene file of the main game's variant: the homes and the pans' rest places.
    static std::string ScenePath();
};
