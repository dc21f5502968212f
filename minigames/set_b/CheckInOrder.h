// The grid walked in order of kinds (type 352). Cells of several kinds lie on a grid; from the
// start cell the player steps to neighbouring cells, each of the kind a repeating order asks for
// next. The cells one step away show as available, the visited ones as visited; the walk wins on
// the end cell. A wrong kind, or a step into a dead end, fails: the result dialog (its close resets
// the game) or a reset at once. A toggle switches the walk off and on again from the start. No
// state text of its own.
// Data keys of CCheckInOrder:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "Map":
//     "value": two numbers "XxY" (e.g. "300x200"); default 0x0. The place of column 0, row 0.
//     "value2": two numbers "WxH", pixels; default 0x0. The cell spacing.
//     "value3": two numbers "CxR"; default 0x0. Columns and rows of the grid.
//     "value4": list "a|b|c" of kind indices (into "actions"); default none. The order of kinds the walk
//     asks for, repeating.
//     "value5": list "n|a|v" of three state numbers; default 0|0|0. The cells' states normal, available
//     (one step away) and visited.
//     "actions": list of object description names, kind 0 upward; required: the objects of these
//     descriptions are the grid's cells.
//     "actions2": list of texts "k|k|k" of kind indices, read in order as one list; required: the kind of
//     each cell, row by row (a kind with more objects than cells leaves the rest where they stand).
//     "actions3": list of object names; default none. The toggles that switch the walk off and on.
//     "points": x,y points (column, row); default 0,0. Point 0 the start cell, point 1 the end cell.
//   the behaviour file, "params", group "Dialog":
//     "value": dialog name of the game screen's layout; default none (a failure resets at once). The
//     result dialog; its close resets the game.
//   the behaviour file, "params", group "Sounds":
//     "value": sound name; default none. A right step.
//     "value2": sound name; default none. A failure (played only with the result dialog).
//   Worked example: tests/minigames/harness/fixtures/SetBFixtures.cpp
#pragma once
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CBaseGui;

class CCheckInOrder : public SetMiniGame {
public:
    static constexpr int kWaiting = 0, kSolved = 10, kStepped = 11;
    // A neighbour lies closer than this many cell widths.
    static constexpr float kNeighbourReach = 1.1f;

    void InitGame() override;
    void UpdateGame(float dt) override;

    // Marks the unvisited cells next to `from` available, the others normal; true when at least one
    // is available.
    bool ScanFrom(CWorldObject* from);

    TParam mapParams;
    TParam dialogParams;
    TParam soundParams;
    engVector origin, spacing, gridSize;
    engVector startCell, endCell;
    std::vector<int> order;
    size_t position = 1;  // the entry of `order` the next step must match
    int normalState = 0, availableState = 0, visitedState = 0;
    bool on = true;

    CBaseGui* dialog = nullptr;
    std::vector<CWorldObject*> cells;  // in placement order
    CWorldObject* start = nullptr;
    CWorldObject* end = nullptr;
    CWorldObject* current = nullptr;  // the last cell stepped on

private:
    void LayOut();
    void Toggle();
    void Step(CWorldObject* cell);
    void AfterStep();
    void Fail();
    void PlaySoundNamed(const std::string& name, const char* member);
};
