// Trap the wandering king (type 508): a board of cell objects holds a king and blocking tokens.
// The player moves one token at a time onto another free cell; after each move the king steps
// to a random free neighbouring cell. A king left without a free neighbour after the player's
// move is trapped: 1.5 s later the game is solved. Skip starts again and replays "SkipParam".
// Data keys of COneKing:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "Field":
//     "value": object description name; required: the cell objects, in the registry's order. Their
//     states: 1 normal, 2 a free neighbour of the chosen token.
//     "vec_val1": x,y point; required: x the cells a row (a row of the board closes when it holds that
//     many; fewer cells than a row: no game), y the columns of the default placement (at least 1).
//     "points": x,y points; default the default placement. Cell i stands at point i.
//     "vec_val2": x,y point; default 0,0. The default placement's cell in row 0, column 0.
//     "vec_val3": x,y point, pixels; default 0,0. The default placement's column (x) and row (y) distance.
//     "value5": object name (in "puzzle_objects"); required (no king: no game). The king; it takes state 1.
//     "vec_val4": x,y point; default 0,0. The king's start cell: x the row, y the column.
//     "vec_val5": x,y offset of the king from its cell (and of every object the skip moves); default 0,0.
//   the behaviour file, "params2", one group a blocking token (its name is not read):
//     "value": object name (in "puzzle_objects"); required (a group naming no object is left out). Its states:
//     1 normal, 2 chosen (see "value6").
//     "vec_val1": x,y point; required: x the row, y the column of its start cell (on the board and free;
//     otherwise left out, with one log line).
//     "vec_val2": x,y offset from that cell at the start; default 0,0.
//   the behaviour file, "params", group "AddParams":
//     "value": number, ms; default 1000. The time of every move.
//     "value4": dialog name of the game screen's layout, read also as a whole number; default none (layers
//     left alone). The dialog whose close starts again; as a number, the base L of the occupants' layers
//     (L + row x cells a row + column).
//     "value5": text; default empty. Not empty: a press on no object drops the chosen token.
//     "value6": text; default empty. Not empty: the chosen token takes state 3 and every other state 2.
//   the behaviour file, "params", group "Sounds":
//     "value": sound name; default none. The king steps.
//   the behaviour file, "params", group "SkipParam":
//     "actions": list of object names (in "puzzle_objects"); default none. The object the skip moves, a step each.
//     "points": x,y points, one a step; default none. The step's target cell: x the row, y the column.
//     "value": number, the speed; default 0 (placed at once). A step moves by it times the frame's
//     seconds (at 60 frames a second 1 = 333 pixels in 60 seconds).
//   Worked example: demo/generator/attic_king.cpp; tests/minigames/harness/fixtures/SetBFixtures.cpp
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CBaseGui;

class COneKing : public SetMiniGame {
public:
    // Phases: the player's turn, a token or the king moving, a token arrived (the king steps),
    // the skip's next step and its movement, finishing, solved.
    static constexpr int kPlayerTurn = 0, kMoving = 9, kArrived = 4, kSkipNext = 3, kSkipMoving = 2,
                         kFinishing = 10, kSolved = 6;
    static constexpr float kFinishSeconds = 1.5f;
    static constexpr int kDefaultMoveMs = 1000;

    // A cell of the board: its object, what stands on it, and its neighbours on the board in the
    // order the king tries them.
    struct Cell {
        CWorldObject* object = nullptr;
        CWorldObject* occupant = nullptr;
        std::vector<std::pair<int, int>> neighbours;  // (row, column)
    };
    struct Place {
        int row = -1, column = -1;
        bool operator==(const Place&) const = default;
        bool valid() const { return row >= 0; }
    };

    void InitGame() override;
    void UpdateGame(float dt) override;
    bool Skip() override;

    // The cell at (row, column); null outside the board.
    Cell* CellAt(int row, int column);
    Cell* CellAt(const Place& at) { return CellAt(at.row, at.column); }
    // Where the cell whose object this is lies, or where the occupant stands; invalid when none.
    Place PlaceOfCellObject(const CWorldObject* object) const;
    Place PlaceOfOccupant(const CWorldObject* occupant) const;
    // The neighbours of the cell that nothing occupies, in neighbour order.
    std::vector<Place> FreeNeighbours(const Place& at);
    bool IsToken(const CWorldObject* object) const;
    // The occupants' layers from "AddParams" "value4" (nothing when it is empty).
    void RenewLayers();
    void ClearSelection();
    // The end of a token's move: it takes its cell and the king steps.
    void OnTokenArrived();

    TParam addParams, soundParams, fieldParams, skipParams;
    std::vector<std::vector<Cell>> board;  // closed rows
    std::vector<Cell> looseCells;          // cells of an unfinished last row: placed, on no row
    std::vector<CWorldObject*> tokens;
    CWorldObject* king = nullptr;
    Place kingAt;
    CWorldObject* selected = nullptr;
    Place selectedAt;
    Place target;
    float finishTimer = 0.0f;
    int skipStep = 0;
    CWorldObject* skipObject = nullptr;
    CBaseGui* dialog = nullptr;  // found once, kept across restarts

private:
    void Clear();
    void BuildCells();
    void PlaceKing();
    void PlaceTokens();
    void Select(CWorldObject* token);
    void MoveSelectedTo(const Place& to);
    void KingStep();
    void StepPlayerTurn(const PointerFrame& pointer);
    void StepSkipNext();
    void StepSkipMoving(float dt);
    void StepFinishing(float dt);
    int MoveMs() const;
    engVector CellPosition(const Place& at);
    void NoteData(const std::string& reason) const;
};
