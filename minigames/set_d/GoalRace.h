// The board of the two goal races against the computer (types 546 and 545): cells laid out in rows
// from the "Field" group, the player's and the computer's pieces on their start cells, the goals
// of each side, the player's selection and press, and a move that glides a piece to its cell with
// a hop (scaled up halfway, back at the end) above the other pieces. The races differ in the moves
// they allow and in the computer's choice.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CBaseGui;
class CWorldObject;

class CGoalRaceGame : public SetMiniGame {
public:
    static constexpr int kPlayerTurn = 0, kMoving = 5, kPlayerMoved = 9, kComputerTurn = 11, kComputerMoved = 4,
                         kDone = 10;
    static constexpr int16_t kMovingZ = 100;
    static constexpr int kDefaultMoveMs = 1000;
    static constexpr float kDefaultHop = 1.5f;

    struct Cell {
        CWorldObject* object = nullptr;
        CWorldObject* occupant = nullptr;
        int row = 0, column = 0;
        bool computerGoal = false, playerGoal = false;
        int id = 0;
        // The orthogonal race's search: candidates, blockers and one shortest path by key.
        std::multimap<int, Cell*> candidates, blockers, path;
        bool visited = false;
        int level = 0;
    };

    // The cell at (row, column) of the board; none outside it.
    Cell* CellAt(int row, int column);
    // The cell of an index (row index div columns, column index mod columns); none outside.
    Cell* CellAtIndex(int index);
    Cell* CellOfObject(CWorldObject* object);
    // The cell the piece stands on; none for no piece.
    Cell* CellOfPiece(CWorldObject* piece);
    bool IsPlayerPiece(CWorldObject* object) const;
    // Every goal holds one of the pieces (true without goals).
    bool GoalsHeldBy(const std::vector<int>& goals, const std::vector<CWorldObject*>& pieces);
    bool ComputerGoalsFilled() { return GoalsHeldBy(computerGoals, computerPieces); }
    static void SetClickable(Cell& cell, bool on);
    static bool IsClickable(const Cell& cell);
    // The move from one cell to the other that this race allows.
    virtual bool IsLegal(const Cell& from, const Cell& to) = 0;

    // Glides the piece to the cell's object with its hop; its end puts the game into `endPhase` and
    // gives the piece its z order back.
    void StartMove(CWorldObject* piece, Cell& to, int endPhase);
    // The final object on once, the finished flag, state 10.
    void Finish();

    TParam addParams, soundsParam, fieldParams;
    std::vector<std::vector<Cell>> board;
    std::vector<CWorldObject*> playerPieces, computerPieces;
    std::vector<int> playerGoals, computerGoals;
    CWorldObject* selectedPiece = nullptr;
    CWorldObject* movingPiece = nullptr;
    Cell* destination = nullptr;
    int16_t savedZ = 0;
    CBaseGui* loseDialogControl = nullptr;

protected:
    // The set-up both races begin with: state 0, the gate, no board, pieces or goals, no selection;
    // the groups "AddParams", "Sounds", "Field", "Players" and "Evils" read, the lose dialog kept, and
    // the cells laid out (a board of no columns is not built, one log line).
    void BeginBoard(TParam& players, TParam& evils);
    // A piece as a set-up leaves it: state 1, no hover look, no glide.
    static void PreparePiece(CWorldObject* piece);
    // The piece stands on the cell (placed on its object).
    static void PutOn(CWorldObject* piece, Cell& cell);
    // A press of the player's turn: a player piece is selected or let go; another object, a cell the
    // selected piece may go to, takes it there (the move starts with the player's end event).
    void PressInPlayerTurn(CWorldObject* pressed);
    // The object pressed in this frame: under the pointer when the left button went up.
    CWorldObject* ReleasedObject();
    // Writes the lines of each cell from its object's position, 15 px apart, in "fnt_system".
    void RenderCellLines(const std::vector<std::vector<std::string>>& lines);
    int columns = 0;

private:
    void LayOutCells();
};
