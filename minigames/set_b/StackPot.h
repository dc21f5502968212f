// Carry and unlock (type 525): a click picks a carry object up, it follows the pointer, and the next
// click drops it into the free watch place under the pointer (anywhere else it flies home). Once
// every place is filled the unlock button unlocks; a click on it starts a check after a delay that
// solves the game when every carried object shows its expected state, else restarts it.
// Groups "AdditionalParam" (delay, further objects and their states), "DragObjects", "WatchElements",
// "UnlockButton" (replaced whole by "SkipParam" when the data has one) and "Sounds" (unused).
// Data keys of CStackPot:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "DragObjects":
//     "actions": list of object names (in "puzzle_objects"); required: the carry objects; the k-th belongs
//     in the k-th watch place.
//     "actions2": list of state lists "r|c|..", one a carry object; default 0. Entry 0 its resting state,
//     entry 1 its carried state, and the entry whose index a watch place gives its placed state.
//     "vec_val1": x,y point; default 0,0. Where a placed object is put.
//   the behaviour file, "params", group "WatchElements":
//     "actions": list of object names (in "puzzle_objects"); required: the watch places (drop targets).
//     "actions2": list of lists "p|..", one a place; default 0. Entry 0 is the place's index p.
//     "actions3": list of flags "0" free or "1" filled, one a place; required: a place takes an object only
//     while "0"; the button unlocks once all are "1".
//     "value": list "w|w|w" of states; default 0. A filled place takes state w[p]; during the check it shows
//     the last entry for a right object, the one before for a wrong one.
//   the behaviour file, "params", group "UnlockButton" (replaced whole by a group "SkipParam"):
//     "value": object name (in "puzzle_objects"); required: the unlock button.
//     "value2": list "locked|unlocked" of two states; default 0|0.
//     "actions": list of whole numbers, one a carry object; default 0. Its expected state: the check wins
//     when every carry object shows it, else the game restarts.
//   the behaviour file, "params", group "AdditionalParam":
//     "value": number, seconds; default 0. The delay before the check.
//     "actions": list of object names (in "puzzle_objects"); default none. Further objects.
//     "actions2": list of whole numbers, one a further object; default 0. Its state at the start.
//   Worked example: demo/generator/attic_carry_unlock.cpp; tests/minigames/harness/fixtures/SetBFixtures.cpp
#pragma once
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
