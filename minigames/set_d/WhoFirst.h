// The diagonal goal race (type 546) on a checkered board against the computer. The player's pieces
// ("Players") and the computer's ("Evils") step diagonally onto a free playable cell or jump over an
// occupied diagonal neighbour; after each player move the computer moves the piece whose next cell
// has the shortest way to one of its goals. Filling the player's goals moves the final object on and
// sets the finished flag; filling the computer's shows the lose dialog or lays the board out again.
// Skip lets the computer play both sides (two moves of the player's side, then one of its own)
// until the player's goals are filled, at most kMostSelfPlayMoves moves. "AddParams": move ms
// (1000), hop scale (1.5), the lose dialog. "Field": the cells' name, the playable colour ("1": row
// and column of one parity), blocked cells ("a|b"), columns ("vec_val1" y), origin, spacing,
// explicit positions. "Players", "Evils": pieces, start cells and goals by index. No state text.
// Data keys of CWhoFirst:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h); the solve moves "final_object" one state on. And these:
//   the behaviour file, list "params", group "Field":
//     "value": object name shared by the cell objects; required.
//     "vec_val1": x,y pair; default 0,0. y the number of columns.
//     "vec_val2": x,y pair, the place of the cell in row 0, column 0; default 0,0.
//     "vec_val3": x,y pair, the distance between columns (x) and rows (y); default 0,0.
//     "points": list of x,y pairs, cells' places by index in place of the grid's; default empty.
//     "value2": whole number; default 0. 1: the cells whose row and column are both even or both odd are
//     playable; any other value the other colour.
//     "value3": text "a|b|c", playable-colour cells that are blocked; default empty.
//   the behaviour file, list "params", groups "Players" (the player's pieces) and "Evils" (the computer's):
//     "actions": list of object names, that side's pieces; required. A click chooses a player piece; a click
//     on a free playable cell diagonally next to it (or beyond a piece there) moves it.
//     "actions2": list of whole numbers, each piece's start cell (index: row x columns + column); required (a
//     piece without one stands on no cell).
//     "actions3": list of whole numbers, that side's goal cells; required. The player wins when every player
//     goal holds a player piece; when the computer's all hold its pieces, the board starts again.
//   the behaviour file, list "params", group "AddParams":
//     "value": number, ms of a move; default 1000.
//     "value2": number, the scale a piece reaches halfway through its hop; default 1.5.
//     "value3": dialog name of the game screen shown when the computer wins; default none.
//   Worked example: tests/minigames/harness/fixtures/WhoFirstFixture.h
#pragma once
#include <vector>

#include "minigames/set_d/GoalRace.h"

class CWhoFirst : public CGoalRaceGame {
public:
    static constexpr int kNoWay = 99999;
    static constexpr int kMostSelfPlayMoves = 200;

    void InitGame() override;
    void UpdateGame(float dt) override;
    bool Skip() override;
    void RenderInterface() override;

    // Every player goal holds a player piece (true without goals).
    bool PlayerGoalsFilled();
    // A diagonal step onto a clickable cell, or a jump over an occupied cell onto one.
    bool IsLegal(const Cell& from, const Cell& to) override;
    // The fewest cells from the cell to a cell whose goal flag (the player's or the computer's) is
    // set, both counted, over steps onto free clickable cells and jumps onto clickable cells; 0 when
    // none is reached.
    int WayLength(const Cell& from, bool playerGoals);
    // The computer's choice among the pieces; false when none can move.
    bool ChooseMove(const std::vector<CWorldObject*>& pieces, bool playerGoals, CWorldObject*& piece, Cell*& to);

    bool selfPlay = false;
    bool computerSide = true;
    int selfPlayCounter = 0;
    int selfPlayMoves = 0;

private:
    void PlacePieces(const TParam& side, std::vector<CWorldObject*>& pieces);
    void StepComputerTurn();
    void StepComputerMoved();
};
