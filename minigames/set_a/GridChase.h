// Grid chase (type 529): the player steps one cell a turn onto a free neighbouring cell; walls
// between cells, blocked cells and chasers stop him. After each step every chaser steps toward him
// for a set number of passes; a chaser on his cell catches him (a lose movie, then the lose dialog
// or a restart). The exit cell ends the stage; up to four stages, each its own "Behavior", are
// played in turn. Skip restarts the stage and plays its stored moves, stage after stage.
// Data keys of CMatrLaby:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h); in the behaviour file:
//     "Behavior2", "Behavior3", "Behavior4": elements of the form of "Behavior"; default none. Stages 2 to
//     4, each read in place of "Behavior" when its stage begins; the keys below are those of each stage.
//   the stage's "params", group "Field":
//     "value": object description name; required: the cells (every object of this description, in the
//     registry's order; cell k is row k / W, column k % W). States: 0 plain, 1 a cell the player may enter.
//     "vec_val1": x,y point; required: its y is the row length W.
//     "vec_val2": x,y point; default 0,0. The place of cell (row 0, column 0).
//     "vec_val3": x,y point, pixels; default 0,0. The spacing of rows (y) and columns (x).
//     "points": x,y points by cell index; default the grid's place. A cell with a point stands there.
//     "actions": list of cell indices; default none. The blocked cells.
//     "actions2": list of cell indices; default none. The slow cells, which hold a chaser "value5" passes.
//     "value5": whole number; default 0. The slow cells' wait.
//     "actions3": list of walls "a|b" (two cell indices); default none. No move between the two cells.
//   the stage's "params", group "Player":
//     "value": object name (in "puzzle_objects"); required: the player. States: 1 left, 2 up, 3 right, 4
//     down, by its last step.
//     "vec_val1": x,y point; default 0,0. Its x is the start cell's index.
//     "vec_val2": x,y offset from that cell at the start; default 0,0.
//   the stage's "params2", one group a chaser (its name is not read):
//     "value": object name (in "puzzle_objects"); required. Its states as the player's.
//     "vec_val1": x,y point; default 0,0. Its x is the start cell's index.
//     "vec_val2": x,y offset from that cell at the start; default 0,0.
//   the stage's "params", group "AddParams":
//     "value4": whole number; required: the exit cell's index; reaching it ends the stage.
//     "value5": whole number; default 1 (or the number kept before). The number of stages (at most 4).
//     "value6": whole number; default 0 (the chasers stand). The chasers' passes after each player move.
//     "value": number, ms; default 1000. Every move.
//     "value2": number, ms; default 1000. The slide at a stage's end.
//     "actions": list of object names (in "puzzle_objects"); default none. The stage-change objects, placed at
//     the x,y points of "points" and slid at a stage's end by minus "vec_val4" (x,y).
//     "value3": dialog name of the game screen's layout; default none (a catch restarts at once). The lose
//     dialog; its close restarts.
//     "value7": movie name; default none. The lose movie.
//   the stage's "params", group "Sounds":
//     "value": sound name; default none. A player move.
//     "value2": sound name; default none. A chaser pass in which a chaser moved.
//   the stage's "params", group "SkipParam":
//     "actions": list of cell indices; default none. The player moves the skip plays.
//     "value6": whole number, ms; default 0. Every move during the skip.
//     "value7": text; default empty. Not empty: the cell indices are written over the board.
//   Worked example: tests/minigames/harness/fixtures/SetAFixtures.cpp
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CBaseGui;
class CMoviePlayer;

class CMatrLaby : public SetMiniGame {
public:
    // Phases: 0 the player's turn, 4 the exit test and the chasers' passes, 5 chasers moving,
    // 7 the next stage's set-up, 8 the lose movie, 9 a move or the stage slide running, 10 won.
    static constexpr int kTurn = 0, kAfterMove = 4, kChasersMoving = 5, kNextStage = 7, kLoseMovie = 8,
                         kSliding = 9, kWon = 10;
    // Cell states: 0 plain, 1 offered to the player. The figures take a state by their last step's direction.
    static constexpr int kCellPlain = 0, kCellOffered = 1;
    static constexpr int kFacingLeft = 1, kFacingUp = 2, kFacingRight = 3, kFacingDown = 4;
    static constexpr int kMostStages = 4;

    struct Cell {
        CWorldObject* object = nullptr;    // not owned
        CWorldObject* occupant = nullptr;  // the player or a chaser standing on it
        int row = 0, column = 0;
        int index = 0;  // row x W + column
        bool slow = false;
        int waiting = 0;  // passes a chaser on a slow cell still waits
        bool blocked = false;
    };

    ~CMatrLaby() override;

    void InitGame() override;
    void InitGameAgain() override;
    void UpdateGame(float dt) override;
    void RenderInterface() override;
    bool Skip() override;

    // The cell of the index; null outside the rows (or without rows).
    Cell* CellAt(int index) const;
    // Whether a figure may step from a to b: no wall joins them, b is not blocked, and b holds no
    // figure but the player.
    bool CanMove(const Cell& a, const Cell& b) const;
    bool WallBetween(const Cell& a, const Cell& b) const;
    // Offers the free neighbours of the player's cell (on), or puts every cell back to plain (off).
    void Highlight(bool on);
    // One chaser's step from its cell toward the player; the cell it moved into, or null.
    Cell* StepChaser(Cell& from);
    int MoveMs() const;

    TParam addParams, skipParams, soundParams, fieldParams;
    CWorldObject* player = nullptr;
    Cell* playerCell = nullptr;
    std::vector<std::vector<std::unique_ptr<Cell>>> rows;
    std::vector<std::pair<int, int>> walls;
    std::vector<Cell*> moved;  // cells chasers moved into in this pass
    CBaseGui* dialog = nullptr;     // found once, kept across restarts
    CMoviePlayer* loseMovie = nullptr;
    int passesLeft = 0;
    int stage = 0;
    int stageCount = 1;
    int skipIndex = -1;  // -1 while Skip does not play

private:
    void Clear();
    void ReadStage();
    void ReadGroups();
    void PlaceStageObjects();
    void LayOutCells();
    void ReadCellKinds();
    void PlaceChasers();
    void PlacePlayer();
    int RowLength() const;
    engVector CellPosition(int index, int row, int column) const;
    Cell* CellOfObject(const CWorldObject* object) const;
    Cell* Neighbour(const Cell& cell, int rowStep, int columnStep) const;
    void MoveFigure(Cell& from, Cell& to, bool isPlayer);
    void StepTurn(const PointerFrame& pointer);
    void StepAfterMove();
    void StepChasersMoving();
    void StepLoseMovie(float dt);
    // The player reached the exit (or the skip's moves ran out): the next stage or the win.
    void ReachExit();
    void Lose();
    void DestroyLoseMovie();
    CMoviePlayer* LiveLoseMovie() const;
    void Play(const std::string& name, const char* label) const;
};
