// Swap with flip (type 511): tiles stand in two swap groups. A click selects a tile, a click on
// another tile exchanges their places and angles; tiles of different groups also change groups and
// are turned over (mirrored left to right). Some tiles drag a second exchange along when the player
// swaps them. The game is solved when every tile stands at its required place, angle and side.
// Groups "swap_groups", "obj_states", "obj_need_params", "dependencies" and "Sounds"; the state
// text keeps the group membership.
// Data keys of CSwapWithFlip:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "swap_groups":
//     "actions": list of object names; required: the tiles of the first group.
//     "actions2": list of object names; default none. The tiles of the second group; a swap across the
//     groups also trades the tiles' groups and turns both over (mirrored left to right).
//   the behaviour file, "params", group "obj_states":
//     "actions": list of three whole numbers; default -1 each (the state left). Entry 0 the normal state
//     (also out of place), 1 the selected state, 2 the in-place state.
//   the behaviour file, "params", group "obj_need_params", one nested group ("params") a tile:
//     "name": object name; required: the tile whose place this gives.
//     "vec_val1": x,y point; required: its place (within 10 pixels).
//     "value": number, radians; default 0. Its angle (within 0.26).
//     "value2": whole number; default 0 (not mirrored). Not 0: it must show mirrored.
//   the behaviour file, "params", group "dependencies", nested groups ("params"):
//     "name": object name; required: a tile that, when the player swaps it, also swaps the two below.
//     "value2", "value3": object names; required: the two tiles swapped along.
//   the behaviour file, "params", group "Sounds":
//     "value": sound name; default none. A swap.
//   Worked example: tests/minigames/harness/fixtures/SetBFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

// The saved membership: one list of object names per group.
struct TSwapWithFlip_SaveData {
    std::vector<std::vector<std::string>> swap_groups;
};

class CSwapWithFlip : public SetMiniGame {
public:
    static constexpr int kPlaying = 0, kSolved = 10;
    // Entries of "obj_states".
    static constexpr size_t kNormalState = 0, kSelectedState = 1, kInPlaceState = 2;
    static constexpr float kPlaceTolerance = 10.0f;
    static constexpr float kAngleTolerance = 0.26f;

    void InitGame() override;
    void UpdateGame(float dt) override;
    bool Skip() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;
    // The groups come again from "swap_groups".
    void InitGameAgain() override;

    // Exchanges places and rotations of p and q; when their groups differ, both are mirrored and
    // change groups. Nothing happens when either is missing or outside the groups.
    void Swap(CWorldObject* p, CWorldObject* q);
    // The exchange the first "dependencies" entry named after p asks for.
    void ApplyDependencies(CWorldObject* p);
    // Whether every tile is in place; each tile is moved to its in-place or normal look.
    bool CheckPlacement();
    // The index of the first group holding the name; -1 when none does.
    int GroupOf(const std::string& name) const;
    // Entry `index` of "obj_states"; -1 when the list has none there.
    int StateEntry(size_t index) const;

    TParam swapGroups, objStates, objNeedParams, dependencies, m_SoundParam;
    CWorldObject* selected = nullptr;
    TSwapWithFlip_SaveData saveData;
    bool checkDue = false;

private:
    CWorldObject* Piece(const std::string& name);
    const TParam* NeedsOf(const std::string& name) const;
    // Moves the object to the look of "obj_states" entry `index`; a missing entry leaves it.
    void ShowState(CWorldObject* object, size_t index);
    void Click(CWorldObject* under);
    void Deselect();
    void PlaySwapSound() const;
};
