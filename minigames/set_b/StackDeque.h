// Row pair removal (type 507): a row of numbered objects; a click on an object whose left and right
// neighbours carry the same number removes both, and the row closes up toward its right end. The
// game is won when one object is left; a row where no click removes anything shows the fail dialog
// (its close restarts the game) or restarts at once. Groups "Point" (row objects in order, their
// numbers and start states), "AdditionalParams" (the fail dialog), "Sounds" and "SkipParams" (the
// objects the skip clicks). No state of its own: a restore starts again from the data.
// Data keys of CStackDeque:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", each group "Point":
//     "value": object name (in "puzzle_objects"); required: a row object, the groups in row order (an object
//     not found, or not visible once set up, is left out).
//     "value2": whole number; default 0. The object's number: a click on an object whose two neighbours
//     carry the same number removes them.
//     "value3": whole number; default the object's own state. The state it takes at the start.
//   the behaviour file, "params", group "AdditionalParams":
//     "value": dialog name of the game screen's layout; default none (a stuck row restarts at once). The fail
//     dialog; its close restarts the game.
//   the behaviour file, "params", group "Sounds" (the last of that name):
//     "value": sound name; default none. A pair removed.
//     "value2": sound name; default none. A click that removes nothing.
//     "value3": sound name; default none. The pointer onto another row object.
//     "value7": sound name; default none. While a row object moves.
//   the behaviour file, "params", group "SkipParams" (the last of that name):
//     "actions": list of object names; default none. The objects the skip clicks, in order.
//   Worked example: tests/minigames/harness/fixtures/SetBFixtures.cpp
#pragma once
#include <map>
#include <string>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CBaseGui;

struct RowEntry {
    CWorldObject* object = nullptr;
    int number = 0;
};

class CStackDeque : public SetMiniGame {
public:
    static constexpr int kPlaying = 0, kSolved = 10;
    static constexpr int kCloseUpMs = 250;
    static constexpr float kSettleDt = 0.1f;        // s
    static constexpr int kMostSettlePasses = 600;   // 60 s of play

    ~CStackDeque() override;

    void InitGame() override;
    void UpdateGame(float dt) override;
    bool Skip() override;
    void OnBeforeReset() override;
    // The scene is written after the row has come to rest.
    bool SetDescriptionFields(GameStateRecord& record) override;

    // Looks up the object's entry; when it has a left neighbour (key - 1) and a right one (the next
    // key) of equal numbers: with `remove` both are hidden, the close-up starts and both leave the
    // row; with `highlight` both take the hover look. True then; false otherwise.
    bool TryRemoveAround(CWorldObject* object, bool remove, bool highlight);
    // The same for the entry of that key.
    bool TryRemoveAroundKey(int key, bool remove, bool highlight);
    // Keys 0, 1, 2, ... in row order.
    void Renumber();
    // Plays every running move of the row to its end (0.1 s steps), then renumbers the row.
    void Settle();
    // Some row object has a running tween.
    bool RowMoving() const;
    bool InRow(const CWorldObject* object) const;

    std::map<int, RowEntry> row;
    TParam soundParam;
    TParam skipParams;
    CBaseGui* failDialog = nullptr;
    CWorldObject* lastHovered = nullptr;
    bool skipping = false;
    size_t skipStep = 0;

private:
    void ReadGroups();
    // Starts the moves of every entry left of the pair and of the clicked one, while the pair
    // (keys `left` and `right`) is still in the row.
    void CloseUp(int left, int right);
    bool Stuck();
    void PlayDequeSound(const std::string& name, const char* label) const;
};
