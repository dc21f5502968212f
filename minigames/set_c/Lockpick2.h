// The lockpick button rows (type 324): one or two rows of buttons under a lockpick that follows the
// pointer sideways. A press picks a button up, it moves along its row while the others slide aside
// into free slot points, a press puts it down and the row snaps to its points. A check (a press on
// the check object, or by itself without extra objects) lifts the rows: they stay up when each row
// reads its expected names from left to right, and the game is solved; they fall back otherwise.
// No state of its own is saved.
// Data keys of CLockpick_2:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "Lockpick":
//     "value": object description name; required (without it nothing happens): the lockpick.
//     "value2": object description name; default none. Extra object A, which rises on a check.
//     "value3": object description name; default none (the check runs by itself). Extra object B, also the
//     check object clicked to check.
//     "value4": number, pixels; default 300. Taken off the rows' rise when the arrangement is wrong.
//     "value5": whole number; default 0 (one row). Not 0: two rows.
//     "vec_val1": x,y point; default 0,0. Its y, when above 0, is the lockpick's rest height after a drop.
//     "actions": list of object description names; default none. Further objects that rise and fall with
//     row 1 on a check (one row).
//   the behaviour file, "params", group "Buttons" (row 1):
//     "actions": list of object description names; required: the buttons of row 1.
//     "points": x,y points, left to right; required: the row's slots (at least one, and one a button).
//     "actions2": list of button names, left to right; default none (always right). The expected order:
//     every row in its order solves the game.
//     "actions3": list of four sound names; default none. A pick-up, a drop, a right and a wrong check.
//     "value": number, ms; default 1000. The extra objects' rise, and the delay of the rows' check.
//     "value2": number, ms; default 1500. The extra objects' return after a wrong check.
//     "value3": number, ms; default 3000. The delay of that return; the rows' check (halved when right).
//     "value4": number, pixels; default 300. The extra objects' rise.
//     "value5": number, pixels; default 300. The rows' rise on a check.
//   the behaviour file, "params", group "Buttons2" (row 2, two rows):
//     "actions", "points", "actions2": as in "Buttons", for row 2; default none.
//     "value": number, pixels; default 0. The drag margin of a button whose sprite's hot spot x is 0.
//   Worked example: tests/minigames/harness/fixtures/SetCFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetMiniGame.h"

class CLockpick_2 : public SetMiniGame {
public:
    static constexpr int kIdle = 0, kCarrying = 1, kTwoRowPicked = 6, kResting = 7, kChecking = 8,
                         kOneRowPicked = 9, kSolved = 10;
    static constexpr int kCarriedLayer = 1000;
    static constexpr int kPickMs = 300, kMakeRoomMs = 100, kRestMs = 300;
    static constexpr float kNoPoint = 9999.0f;

    void ResolveObjects() override;
    void InitGame() override {}
    void InitGameAgain() override;
    void UpdateGame(float dt) override;
    void OnSkip() override;
    void UpdateSkipButton() override {}
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;

    void RebuildRows();
    bool IsArrangementRight();
    engVector NearestSlotPoint() const;
    void MakeRoom(const engVector& nearest, const std::vector<engVector>& points, const std::vector<CWorldObject*>& row);
    void SnapRowsToPoints();
    void StartPickAnimation();
    void CheckArrangement();

    CWorldObject* carried = nullptr;
    CWorldObject* lockpick = nullptr;
    CWorldObject* extraA = nullptr;
    CWorldObject* extraB = nullptr;
    std::vector<CWorldObject*> row1, row2;
    std::string m_srSoundPick, m_srSoundDrop, m_srSoundCheckTrue, m_srSoundCheckFalse;
    TParam buttons, buttons2, lockpickParam;
    bool done = false;
    bool twoRows = false;
    bool fromRow2 = false;
    int savedLayer = 0;

private:
    const std::vector<engVector>& CarriedRowPoints() const { return fromRow2 ? buttons2.points : buttons.points; }
    void Pick(CWorldObject* button, bool secondRow);
    void PutDown();
    void PlayOnce(const std::string& name, const char* label) const;
    float Number(const std::string& text, float fallback) const;
};
