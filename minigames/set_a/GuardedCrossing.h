// Guarded board crossing (type 355): tokens stand on a board of cells among turning guards. The
// player selects a token and moves it up to two cells along its row or column; after every move
// each guard turns to its next heading and guards the cell it then points at. A token on a guarded
// cell after the turn is caught (the lose dialog, or a restart); every token on a target cell wins.
// Skip starts again, walks the tokens along stored routes and spins the guards, then wins.
// Data keys of CMoveHexagon_3:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "Field":
//     "value": object name; required: the cells (every object of the game of that name, in order). States:
//     1 plain, 2 reachable by the chosen token, 3 guarded.
//     "value2": list "k|k|k" of position kinds, row by row; required: 1 a plain cell, 3 a target cell, 4 a
//     plain cell with a token, 2 a guard's place, anything else empty. Each cell kind takes the next cell
//     object, 2 the next guard, 4 the next token too.
//     "vec_val1": x,y point; default 0,0. The place of position (row 0, column 0).
//     "vec_val2": x,y point; required: its y is the row length W (a whole number).
//     "vec_val3": x,y point; default 0,0. Its x is the spacing on both axes.
//   the behaviour file, "params", group "Players":
//     "value": object name; required: the tokens (every object of the game of that name). Every token on a
//     target cell wins.
//     "vec_val1": x,y offset from a cell to a token on it; default 0,0.
//   the behaviour file, "params", group "Killers":
//     "value": object name; required: the guards (every object of the game of that name).
//     "actions": list of "r|c", one a heading; required: the guarded cell's row and column offset from the
//     guard (an entry of fewer than two numbers gives no heading).
//     "actions2": list of numbers, degrees, one a heading; default 0. Its angle.
//     "actions3": list of whole numbers, one a guard; required (a guard without one is not placed): the
//     index of its first heading.
//     "vec_val1": x,y offset from the board position to the guard; default 0,0.
//     "vec_val2": x,y point, pixels; default 0,0. The guard's pivot.
//     "value2": number, degrees; default 0. A spin step of the skip.
//   the behaviour file, "params", group "KillersHelp":
//     "actions": list of whole numbers, one a guard; default 1. Added to its heading after every move.
//   the behaviour file, "params", group "AddParams":
//     "value2": number, ms; default 1000. A token's move.
//     "value3": whole number, ms; default 1000. A guard's turn.
//     "value4": dialog name of the game screen's layout; default none (a catch restarts at once). The lose
//     dialog; its close restarts.
//   the behaviour file, "params", group "Sounds":
//     "value", "value2", "value3", "value5": sound names; default none. A move, a token on a target, a
//     token caught, the game won.
//   the behaviour file, "params2", each group "Player" (a skip route):
//     "vec_val1": x,y point (row, column); required: the cell of the route's token.
//     "points": x,y points (row, column); default none. The route's cells, in order.
//   Worked example: tests/minigames/harness/fixtures/SetAFixtures.cpp
#pragma once
#include <memory>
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

private:
    void Clear();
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
