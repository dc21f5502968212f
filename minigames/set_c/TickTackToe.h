// Noughts and crosses against the computer (type 344). The player claims an empty cell, then the
// computer claims one, completing its own line first, blocking the player's next. A player's line
// solves the game after a wait; a computer's line, or a board the computer finds full, starts the
// board again (or shows the restart dialog, whose close starts it again). No state text of its own.
// Data keys of CTickTackToe:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "Field":
//     "value": object description name; required: the cells (the game's objects of it, in order). A cell's
//     state is its owner: 1 empty, 2 the player's, 3 the computer's.
//     "vec_val1": x,y point; required: x the rows, y the columns (more cells than objects or points: no
//     board, with one log line).
//     "points": x,y points, row by row; required: the cells' places.
//   the behaviour file, "params", group "AddParams":
//     "value2": text; default empty. Not empty: the computer blocks a threatening line only half the time.
//     "value3": dialog name of the game screen's layout; default none (a lost board starts again at once).
//     The restart dialog; its close starts again.
//     "value5": number, seconds; default 0. The wait from the player's line to the win.
//   the behaviour file, "params", group "Sounds":
//     "value": sound name; default none. The player claims a cell.
//   Worked example: tests/minigames/harness/fixtures/SetCFixtures.cpp
#pragma once
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CBaseGui;

class CTickTackToe : public SetMiniGame {
public:
    static constexpr int kStart = 0, kPlayerTurn = 3, kComputerTurn = 4, kWaiting = 9, kDone = 7;
    static constexpr int kEmpty = 1, kPlayer = 2, kComputer = 3;
    static constexpr int kWinLine = 100, kBlockLine = 50, kFullLine = -1000;

    struct GridCell {
        CWorldObject* object = nullptr;
        int owner = kEmpty;
    };
    enum class EndReport { None, PlayerWon };

    ~CTickTackToe() override;
    void InitGame() override;
    void UpdateGame(float dt) override;

    void ClearGrid();
    void BuildLines();
    EndReport CheckEnd();
    void ComputerMove();
    void RestartOrDialog();
    // The score of one line for the computer's choice.
    int ScoreLine(const std::vector<GridCell*>& line);

    TParam addParams;
    TParam soundsParam;
    TParam fieldParams;
    std::vector<std::vector<GridCell>> rows;
    std::vector<std::vector<GridCell*>> lines;
    CBaseGui* restartDialog = nullptr;
    float waitTimer = 0.0f;

private:
    bool BuildBoard();
    void Claim(GridCell& cell, int owner);
    // A press on an object of the game, outside the interface: true when the turn takes it.
    bool PlayerClick(const PointerFrame& pointer);
};
