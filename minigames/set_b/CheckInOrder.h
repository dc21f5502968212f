// The grid walked in order of kinds (type 352). Cells of several kinds lie on a grid; from the
// start cell the player steps to neighbouring cells, each of the kind a repeating order asks for
// next. The cells one step away show as available, the visited ones as visited; the walk wins on
// the end cell. A wrong kind, or a step into a dead end, fails: the result dialog (its close resets
// the game) or a reset at once. A toggle switches the walk off and on again from the start. Its
// state text keeps the walk (the cells' states, the last cell, the place in the order, the toggle),
// so that a restored walk goes on where it was left.
#pragma once
#include <optional>
#include <string>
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
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;
    bool RestoreState(const std::string& text) override;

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
