// Chess against the built-in opponent (type 360): an 8 x 8 board of cell objects, pawns (1),
// knights (3), bishops (5), queens (10) and kings (11) of two sides; no castling, double step,
// promotion or en passant. The player's move is answered by the opponent's search over its own
// moves to a depth the data gives (at most 4). Taking the opponent's king, or leaving it on an
// attacked cell, wins; losing the player's king shows the result dialog or starts again.
// Data keys of CChess:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "Field":
//     "value": object description name; required: the 64 cell objects, in the registry's order (fewer
//     than 64 cells: no game). Their states: 1 normal, 2 a legal target.
//     "points": x,y points, one a cell; required: cell i (row by row, 8 a row) stands at point i.
//     "vec_val1": x,y offset added to every cell's place; default 0,0.
//   the behaviour file, "params", group "AddParams":
//     "value": number, ms; default 1000. The time of every move.
//     "value4": dialog name of the game screen's layout; default none (a loss starts again at once). The
//     result dialog; its close starts the game again.
//     "value5": whole number; default 0. How many moves ahead the opponent looks (at most 4).
//   the behaviour file, "params", group "Sounds":
//     "value": sound name; default none. A piece clicked.
//     "value2": sound name; default none. A piece moving (started again while it moves).
//   the behaviour file, "params2", one group a piece (its name is not read):
//     "value": object name (in "puzzle_objects"); required (a group naming no object is left out). The
//     piece's states: 1 normal, 2 while another piece is chosen, 3 captured.
//     "value2": whole number, the kind; required: 1 pawn, 3 knight, 5 bishop, 10 queen, 11 king (another
//     number never moves).
//     "value3": text; default empty (the opponent's piece). Not empty: the player's piece.
//     "vec_val1": x,y point; required: x the row, y the column of its start cell, 0 to 7 each.
//   Worked example: tests/minigames/harness/fixtures/SetBFixtures.cpp
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CBaseGui;

class CChess : public SetMiniGame {
public:
    // Phases: the player's turn, a man moving, the player's man arrived, the opponent's turn,
    // the opponent's man arrived, over.
    static constexpr int kPlayerTurn = 0, kMoving = 9, kPlayerArrived = 4, kOpponentTurn = 11, kOpponentArrived = 6,
                         kOver = 10;
    static constexpr int kPawn = 1, kKnight = 3, kBishop = 5, kQueen = 10, kKing = 11;
    static constexpr int kBoardSize = 8;
    // Deeper searches grow by the moves of a man per level; the data's depth is held to this.
    static constexpr int kDeepestSearch = 4;
    static constexpr int kDefaultMoveMs = 1000;
    static constexpr float kThreat = 0.5f;

    struct Man {
        CWorldObject* object = nullptr;
        int kind = 0;
        bool player = false;
        int row = 0, column = 0;
    };
    struct Cell {
        CWorldObject* object = nullptr;
        Man* man = nullptr;
        bool reachable = false;
        int row = 0, column = 0;
        float threat = 0.0f;
    };
    // The opponent's answer for one man: the target cell (none when it has no move) and its score.
    struct Found {
        Cell* cell = nullptr;
        float score = 0.0f;
    };

    ~CChess() override;
    void InitGame() override;
    void UpdateGame(float dt) override;

    // The cell at (row, column) of the 8 x 8 board; null outside it.
    Cell* CellAt(int row, int column);
    Cell* CellOf(const Man& man) { return CellAt(man.row, man.column); }
    Man* ManOfObject(const CWorldObject* object);
    // The player's move rules for the man: in highlight mode its targets light and are flagged
    // reachable (every other man in play dimmed); in threat mode they get the threat value.
    void HighlightMoves(Man& man, bool threatMode, float value = kThreat);
    void ClearHighlights();
    // Every player's man marks the cells it attacks.
    void MarkPlayerThreats();
    // The opponent's search from (row, column) for a man of the kind, `depth` levels deep, its
    // captures valued at kind / divisor; `mate` is set when a king in check has only attacked
    // escapes.
    Found FindOpponentMove(int row, int column, int kind, int depth, int divisor, bool& mate);
    // The cells a man of the kind reaches from (row, column) by the opponent's rules, in the
    // order that decides ties.
    std::vector<Cell*> OpponentTargets(int row, int column, int kind);
    void UpdateManLayers();
    // The opponent's choice: the man and its target (none when no man can move), and whether
    // its king stands in check with only attacked escapes.
    struct Choice {
        Man* man = nullptr;
        Cell* cell = nullptr;
        bool mate = false;
    };
    Choice ChooseOpponentMove();
    // The opponent's whole turn: its choice is moving (phase 9), a mate (over), or nothing.
    void OpponentTurn();
    void OnPlayerLost();

    TParam addParams, soundParams, fieldParams;
    std::vector<std::vector<Cell>> board;  // closed rows of 8
    std::vector<std::unique_ptr<Man>> men;
    Man* selected = nullptr;  // the selected man, or the one moving
    Cell* target = nullptr;
    int depth = 0;
    CBaseGui* dialog = nullptr;  // found once, kept across restarts
    // Whether the search values each position once per man (off only to measure what it saves:
    // the answers are the same).
    bool rememberPositions = true;

private:
    void Clear();
    void BuildCells();
    void PlaceMen();
    void RemoveMan(Man* man);
    void StartMove(Man& man, Cell& to, int arrivedPhase);
    void Win();
    void StepPlayerTurn(const PointerFrame& pointer);
    void PressCell(CWorldObject* object);
    void StepPlayerArrived();
    void StepOpponentArrived();
    int MoveMs() const;
    void NoteData(const std::string& reason) const;
    Found SearchFrom(int row, int column, int kind, int depth, int divisor, bool top, bool& mate);

    // Scores of the search from one man, per (row, column, depth) below its top: the board and
    // the threats stand still during one search, so each position is valued once.
    std::vector<Found> searchMemo;
    std::vector<bool> searchKnown;
};
