// Balance scales (type 322): pans carry weights in fixed slots, each pan's height follows its load.
// A weight clicked, then a weight in another pan, fly to each other's places; solved when every pan
// carries the target load and the pans rest. Group "field" and one "params2" entry per weight. The
// state text holds each weight's pan and slot by its type, applied by the next set-up.
// Data keys of PuzzleScales:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "field":
//     "actions": list of object names (in "puzzle_objects"); required: the pans, pan 0 upward.
//     "points": x,y points from a pan's place; required: the slot points of every pan.
//     "value": number, pixels; default 0. The y of a pan of load 0.
//     "value2": number, pixels; default 0. The y of a pan whose load is the load scale.
//     "value3": whole number; required (0: every pan stays at the empty height): the load scale.
//     "value4": whole number; default 0. The load every pan must carry; all pans at rest with it win.
//     "actions2": list of three sound names; default none. A weight picked, a swap, a pan moving.
//   the behaviour file, "params2", one group a weight:
//     "name": object name (in "puzzle_objects"); required: the weight.
//     "value": whole number; default 0. The pan it starts in.
//     "value2": whole number; default 0. Its slot in that pan (one of the pan's "points").
//     "value4": whole number; default 0. Its weight.
//     "value5": whole number; default 0. Not 0: the weight is fixed and cannot be picked.
//     "vec_val1": x,y offset from the slot point; default 0,0.
//   Worked example: demo/generator/workshop_scales.cpp; tests/minigames/harness/fixtures/SetCFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "engine/util/engVector.h"
#include "game/minigames/PuzzleBase.h"

class PuzzleScales : public PuzzleBase {
public:
    static constexpr float kPanSpeed = 0.3f;
    static constexpr int kFlightMs = 450;
    static constexpr int kSwapLayer = 10000;
    static constexpr float kRestDistance = 0.1f;

    struct Weight {
        CWorldObject* object = nullptr;
        int pan = 0;
        int slot = 0;
        int weight = 0;
        engVector offset;
        engVector target;
    };
    struct Pan {
        CWorldObject* object = nullptr;
        std::vector<engVector> points;
        int load = 0;
        int index = 0;
        engVector target;
    };

    void ResolveObjects() override;
    void UpdateGame(float dt) override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;

    Weight* FindWeight(CWorldObject* object);
    bool IsAnyPanMoving() const;
    void UpdatePan(Pan& pan, float dt);
    void UpdateWeight(Weight& weight);
    void CheckBalance();
    void ApplyPendingState();

    std::string soundFirst, soundSecond, soundMove;
    float emptyHeight = 0.0f, fullHeight = 0.0f;
    int loadScale = 0, targetLoad = 0;
    std::vector<Weight> weights;
    std::vector<Pan> pans;
    CWorldObject* first = nullptr;
    CWorldObject* second = nullptr;
    int firstLayer = 0, secondLayer = 0;
    bool heldBefore = true;
    std::vector<TParam> pending;

private:
    void Release();
    static void Highlight(CWorldObject* object, bool on);
};
