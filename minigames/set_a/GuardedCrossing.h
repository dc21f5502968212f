// Guarded board crossing (type 355): tokens stand on a board of cells among turning guards. The
// player selects a token and moves it up to two cells along its row or column; after every move
// each guard turns to its next heading and guards the cell it then points at. A token on a guarded
// cell after the turn is caught (the lose dialog, or a restart); every token on a target cell wins.
// Skip starts again, walks the tokens along stored routes and spins the guards, then wins. Its state
// text keeps the board between moves (every token's cell and place, every guard's heading and
// turn), so that a restored board stands as it was left; a move under way is written as not made.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CBaseGui;

class CMoveHexagon_3 : public SetMiniGame {
public:
    // Phases: 0 the player's turn, 3 a move has ended, 4 the check after the guards' turn,
    // 9 a move or the guards' turns running, 10 won (the win timer runs), 11 the skip's replay.
    static constexpr int kTurn = 0, kMoveEnded = 3, kCheck = 4, kRunning = 9, kWon = 10, kSkipRun = 11;
    // Board plan kinds; any other number is an empty position.
    static constexpr int kPlainCell = 1, kGuardPlace = 2, kTargetCell = 3, kTokenCell = 4;
    // Cell states: plain, reachable by the selected token, guarded where a line of it stops.
    static constexpr int kCellPlain = 1, kCellReachable = 2, kCellGuarded = 3;
    static constexpr int kReach = 2;
    static constexpr int kSkipSpins = 29;
    static constexpr float kWinDelay = 1.5f;

    // One position of the board plan.
    struct Place {
        CWorldObject* cell = nullptr;   // not owned
        int kind = 0;
        CWorldObject* token = nullptr;  // the token standing here
        CWorldObject* guard = nullptr;  // the guard standing here
        int heading = 0;
        bool guarded = false;
        int step = 1;  // the guard's turn step
    };

    void InitGame() override;
    void UpdateGame(float dt) override;
    bool Skip() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;
    bool RestoreState(const std::string& text) override;

    // The place at (row, column); null outside the board.
    Place* PlaceAt(int row, int column) const;
    // The place the object stands on as its cell, token or guard; null when none.
    Place* PlaceOfCell(const CWorldObject* cell) const;
    Place* PlaceOfToken(const CWorldObject* token) const;
    // Along each of the four directions, up to the reach: positions outside the board are passed
    // over, a position without a cell ends the line, a guarded one shows state 3 and ends it, any
    // other shows state 2.
    void HighlightLines();
    // Every cell back to its plain state.
    void ResetCells();
    // The guards' next headings, their turns started and the cells they point at guarded; false
    // when no guard turned.
    bool TurnGuards();
    // Brings every guard's rotation back into [0, 2 pi) after its turn, on its step's side of the seam.
    void BringGuardsIntoRange();
    // Whether some token on the board stands on a guarded place; whether every token on the board
    // stands on a target.
    bool AnyTokenCaught() const;
    bool AllTokensOnTargets() const;
    int MoveMs() const;
    int TurnMs() const;

    TParam addParams, soundParams, killerParams, fieldParams, playerParams;
    std::vector<TParam> routes;  // the Behavior's "params2" as read
    std::vector<CWorldObject*> tokens;
    std::vector<std::vector<std::unique_ptr<Place>>> rows;
    CWorldObject* selected = nullptr;
    CWorldObject* underPointer = nullptr;
    std::vector<std::pair<int, int>> guardedOffsets;  // (row, column)
    std::vector<float> headingAngles;                 // radians
    float winTimer = 0;
    CBaseGui* dialog = nullptr;  // found once, kept across restarts
    std::string kept;            // the board's text from before the move under way; empty before any

private:
    void Clear();
    // Per token (its row, column; -1, -1 off the board) and its place, then per guard in board order
    // (its heading, its turn).
    std::string BoardText() const;
    void ReadGroups(TParam& helpParams);
    void LayOutBoard(const TParam& helpParams);
    void ReadHeadings();
    void AimGuards();
    void GuardCellOf(int row, int column, const Place& place);
    void StepTurn(const PointerFrame& pointer);
    void StepMoveEnded();
    void StepCheck();
    void StepSkipRun();
    void MoveSelectedTo(Place& to);
    void StartRoutes();
    void SpinGuards();
    void Play(const std::string& name, const char* label) const;
};
