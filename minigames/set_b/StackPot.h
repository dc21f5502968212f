// Carry and unlock (type 525): a click picks a carry object up, it follows the pointer, and the next
// click drops it into the free watch place under the pointer (anywhere else it flies home). Once
// every place is filled the unlock button unlocks; a click on it starts a check after a delay that
// solves the game when every carried object shows its expected state, else restarts it.
// Groups "AdditionalParam" (delay, further objects and their states), "DragObjects", "WatchElements",
// "UnlockButton" (replaced whole by "SkipParam" when the data has one) and "Sounds" (unused). Its
// state text keeps the carry objects' looks and places and the watch places' fillings, so that a
// restored game stands as it was left (a carried object counts as back home).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetMiniGame.h"

class CStackPot : public SetMiniGame {
public:
    // Phases: idle, carrying, the restart, solved, checking.
    static constexpr int kIdle = 0, kCarrying = 1, kRestart = 5, kSolved = 10, kChecking = 11;
    static constexpr int kCarriedZ = 1000;
    static constexpr int kFlightHomeMs = 250;

    void InitGame() override;
    void UpdateGame(float dt) override;
    bool Skip() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;
    bool RestoreState(const std::string& text) override;

    // Entry `index` of the state list of the carry object or watch place so named (entry 0 when the
    // index is outside it; 0 when the name is in neither list).
    int StateFromList(const std::string& name, int index) const;
    // The object so named goes quietly to that state.
    void ApplyListState(const std::string& name, int index);
    bool AllPlacesFilled() const;
    // Every carry object in its expected state; each place shows its right or wrong look.
    bool AllCorrect();

    TParam additional, dragObjects, watchElements, sounds, unlockButton;
    std::vector<std::string> fillFlags;  // "0" free, "1" filled, one per watch place
    std::vector<int> placeStates;        // W
    CWorldObject* carried = nullptr;
    engVector home;
    engVector carryOffset{9999, 9999};
    double checkTimer = 5.0;

private:
    void ReadGroups();
    void TakeUp(CWorldObject* object, const engVector& pointer);
    void PutDown(CWorldObject* under);
    void StepCheck(float dt);
    void SetButtonState(size_t which);
    // The right look of a place (W's last entry) or the wrong one (the one before, entry 0 with one).
    void ShowPlaceResult(CWorldObject* place, bool right) const;
};
