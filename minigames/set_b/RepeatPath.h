// The path memory walk (type 356), played over several levels. At the start of a level the cells
// of a hidden path light up one by one in their order, then the other cells change one by one so
// that the path no longer shows. The player walks it from the start cell: a click on a cell in the
// player's row or column walks there cell by cell, and each cell entered must be the path's next.
// A wrong cell loses (the lose dialog, whose close walks the level again unshown); a whole path
// resets the board cell by cell and the next level begins; after the last level the game is won.
// The level reached is the game's state text.
// Data keys of CRepeatPath:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "Field":
//     "value": object description name; required: the objects of this description are the cells, in
//     the registry's order. Their states: 1 normal, 2 shown (a path cell) or hidden (another cell), 3
//     entered (and the start cell).
//     "actions": list of texts "n|n|n", one a level; required (no entry: the game is won at once). The
//     path numbers of the cells row by row: 1, 2, 3 ... the path's order, 0 a cell off the path.
//     "vec_val1": x,y point; required: its y is the row length, a whole number of at least 1 (otherwise no
//     board, with one log line; only whole rows join the board).
//     "vec_val2": x,y point; default 0,0. The place of row 0, column 0.
//     "vec_val3": x,y point, pixels; default 0,0. The spacing: cell (row r, column c) stands at "vec_val2"
//     + (c x, r y).
//   the behaviour file, "params", group "Player":
//     "value": object name (in "puzzle_objects"); default none. The player's object; it takes state 1.
//     "value5": object name (in "puzzle_objects"); default none. The level indicator: it takes the state
//     whose number is the level (1 upward).
//     "vec_val1": x,y offset from a cell's place to the player's; default 0,0.
//     "points": x,y points, one a level; default 0,0. The start cell of each level: x the row, y the column.
//   the behaviour file, "params", group "AddParams":
//     "value": number, seconds; default 0. The pause after each path cell is shown.
//     "value2": number, seconds; default 0. The pause after each other cell is hidden.
//     "value3": number, the walking speed (1 = 333 pixels a second); default 0 (the player never moves).
//     "value4": number, seconds; default 0. The pause after each cell is reset at a level's end.
//     "value5": dialog name of the game screen's layout; default none. The lose dialog; its close walks
//     the level again, unshown.
//   the behaviour file, "params", group "Sounds":
//     "value": sound name; default none. A right cell entered.
//     "value2": sound name; default none. A wrong cell entered.
//     "value3": sound name; default none. A path cell shown.
//     "value4": sound name; default none. A level completed.
//   Worked example: tests/minigames/harness/fixtures/SetBFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CBaseGui;

struct RepeatPathCell {
    CWorldObject* cell = nullptr;
    int state = 1;  // 1 normal, 2 shown or hidden
    int number = 0;  // the place on the path from 1; below 1 off the path
    float row = 0, column = 0;
};

class CRepeatPath : public SetMiniGame {
public:
    static constexpr int kTurn = 0, kResetting = 2, kHiding = 3, kHidePause = 4, kResetPause = 6, kWalking = 7,
                         kShowing = 9, kWon = 10, kShowPause = 11;

    void InitGame() override;
    void UpdateGame(float dt) override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;

    void BuildLevel();

    TParam addParams;
    TParam soundParams;
    TParam playerParams;
    TParam fieldParams;
    int level = 1;
    std::vector<RepeatPathCell> cells;  // the board: in row order, whole rows only
    CWorldObject* player = nullptr;
    CWorldObject* indicator = nullptr;
    float playerRow = 0, playerColumn = 0;
    float timer = 0.0f;
    int next = 1;  // the path number to show or enter next
    std::vector<size_t> walk;  // the cells still to enter, the next one last
    CBaseGui* dialog = nullptr;

private:
    void Clear();
    void PlaySoundNamed(const std::string& name, const char* label);
    bool Pause(float dt, const std::string& seconds, int then);
    void ShowStep();
    void HideStep();
    void ResetStep();
    void Click(CWorldObject* clicked);
    void WalkStep();
    void Lose();
    void AimAt(size_t index);
    long CellIndexOf(const CWorldObject* object) const;
};
