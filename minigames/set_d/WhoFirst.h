// The diagonal goal race (type 546) on a checkered board against the computer. The player's pieces
// ("Players") and the computer's ("Evils") step diagonally onto a free playable cell or jump over an
// occupied diagonal neighbour; after each player move the computer moves the piece whose next cell
// has the shortest way to one of its goals. Filling the player's goals moves the final object on and
// sets the finished flag; filling the computer's shows the lose dialog or lays the board out again.
// A move glides the piece with a hop (scaled up halfway, back at the end). Skip lets the computer
// play both sides (two moves of the player's side, then one of its own) until the player's goals
// are filled, at most kMostSelfPlayMoves moves. "AddParams": move ms (1000), hop scale (1.5), the
// lose dialog. "Field": the cells' name, the playable colour ("1": row and column of one parity),
// blocked cells, columns ("vec_val1" y), origin, spacing, explicit positions. No state text.
#pragma once
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CBaseGui;
class CWorldObject;

class CWhoFirst : public SetMiniGame {
public:
    static constexpr int kPlayerTurn = 0, kMoving = 5, kPlayerMoved = 9, kComputerTurn = 11, kComputerMoved = 4,
                         kDone = 10;
    static constexpr int kNoWay = 99999;
    static constexpr int kMostSelfPlayMoves = 200;
    static constexpr int16_t kMovingZ = 100;

    struct Cell {
        CWorldObject* object = nullptr;
        CWorldObject* occupant = nullptr;
        int row = 0, column = 0;
        bool computerGoal = false, playerGoal = false;
        int id = 0;
    };

    void InitGame() override;
    void UpdateGame(float dt) override;
    bool Skip() override;
    void RenderInterface() override;

    // The cell at (row, column) of the board; none outside it.
    Cell* CellAt(int row, int column);
    // The cell of a cell index (row index div columns, column index mod columns).
    Cell* CellAtIndex(int index);
    Cell* CellOfObject(CWorldObject* object);
    Cell* CellOfPiece(CWorldObject* piece);
    bool IsPlayerPiece(CWorldObject* object) const;
    // Every player goal (computer goal) holds a piece of that side; true without goals.
    bool PlayerGoalsFilled();
    bool ComputerGoalsFilled();
    // A diagonal step onto a clickable cell, or a jump over an occupied cell onto one.
    bool IsLegal(const Cell& from, const Cell& to);
    // The fewest cells from the cell to a cell whose goal flag (the player's or the computer's) is
    // set, both counted, over steps onto free clickable cells and jumps onto clickable cells; 0 when
    // none is reached.
    int WayLength(const Cell& from, bool playerGoals);
    // The computer's choice among the pieces; false when none can move.
    bool ChooseMove(const std::vector<CWorldObject*>& pieces, bool playerGoals, CWorldObject*& piece, Cell*& to);
    // Glides the piece to the cell with its hop; its end puts the game into `endPhase`.
    void StartMove(CWorldObject* piece, Cell& to, int endPhase);
    void SetClickable(Cell& cell, bool on);

    TParam addParams, soundsParam, fieldParams;
    std::vector<std::vector<Cell>> board;
    std::vector<CWorldObject*> playerPieces, computerPieces;
    std::vector<int> playerGoals, computerGoals;
    CWorldObject* selectedPiece = nullptr;
    CWorldObject* movingPiece = nullptr;
    Cell* destination = nullptr;
    int16_t savedZ = 0;
    bool selfPlay = false;
    bool computerSide = true;
    int selfPlayCounter = 0;
    int selfPlayMoves = 0;
    CBaseGui* loseDialogControl = nullptr;

private:
    void BuildBoard();
    void PlacePieces(const TParam& side, std::vector<CWorldObject*>& pieces);
    void StepPlayerTurn(CWorldObject* pressed);
    void StepComputerTurn();
    void StepComputerMoved();
    void Finish();
};
