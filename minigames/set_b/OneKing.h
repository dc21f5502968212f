// Trap the wandering king (type 508): a board of cell objects holds a king and blocking tokens.
// The player moves one token at a time onto another free cell; after each move the king steps
// to a random free neighbouring cell. A king left without a free neighbour after the player's
// move is trapped: 1.5 s later the game is solved. Skip starts again and replays "SkipParam".
// Its state text keeps the king's and every token's cell and place, so that a restored board
// stands as it was left (a move under way is written as not yet made).
#pragma once
#include <optional>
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
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;
    bool RestoreState(const std::string& text) override;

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
    std::string kept;            // the board's text from before the move under way; empty before any

private:
    // The board's state text as it stands: (the king's cell, its place), then per token (its cell,
    // its place); empty without a king.
    std::string BoardText() const;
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
