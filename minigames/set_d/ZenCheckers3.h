// The orthogonal goal race (type 545) against the computer. The pieces step one cell along a row or
// column onto a free cell, or jump over an occupied neighbour; the cells the selected piece may go
// to are the clickable ones, recomputed every frame. The computer aims at the first of its goals
// that none of its pieces holds: a breadth-first search from each piece (jumps over occupied cells,
// landings held by its own pieces kept as blockers, the frontier nearest the goal first) gives a
// shortest path, and the steps that bring a piece nearer the goal its candidates; the pieces are
// ranked by their distance over their candidate count, and a piece without a free destination hands
// on to the piece that blocks it. The player wins with every player goal held; a computer with all
// its goals held shows the lose dialog or lays the board out again. Skip glides every piece onto its
// goal. "Players", "Evils": the pieces' description name, start cells and goals as (column, row).
// No state text.
// Data keys of CZenCheckers_3:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h); the solve moves "final_object" one state on. And these:
//   the behaviour file, list "params", group "Field":
//     "value": object name shared by the cell objects; required.
//     "vec_val1": x,y pair; default 0,0. y the number of columns.
//     "vec_val2": x,y pair, the place of the cell in column 0, row 0; default 0,0.
//     "vec_val3": x,y pair, the distance between columns (x) and rows (y); default 0,0.
//     "points": list of x,y pairs, cells' places by index in place of the grid's; default empty.
//   the behaviour file, list "params", groups "Players" (the player's pieces) and "Evils" (the computer's):
//     "value": object name shared by that side's pieces; required. A click chooses a player piece; a click on
//     a free cell next to it along a row or column (or beyond a piece there) moves it.
//     "points": list of x,y pairs, each piece's start cell (column, row); required (a piece without one
//     stands on no cell).
//     "points2": list of x,y pairs, that side's goal cells (column, row); required. The player wins when
//     every player goal holds a player piece; when the computer's all hold its pieces, the board starts
//     again.
//   the behaviour file, list "params", group "AddParams":
//     "value": number, ms of a move; default 1000.
//     "value2": number, the scale a piece reaches halfway through its hop; default 1.5.
//     "value3": dialog name of the game screen shown when the computer wins; default none.
//   Worked example: tests/minigames/harness/fixtures/ZenCheckers3Fixture.h
#pragma once
#include <vector>

#include "minigames/set_d/GoalRace.h"

class CZenCheckers_3 : public CGoalRaceGame {
public:
    static constexpr int kSkipGlideMs = 500;
    static constexpr int kDirections[4][2] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};  // (column, row) steps

    void InitGame() override;
    void UpdateGame(float dt) override;
    bool Skip() override;
    void RenderInterface() override;

    // The cell at (column, row); none outside the board.
    Cell* CellAtColumnRow(int column, int row) { return CellAt(row, column); }
    // One cell along a row or column onto a clickable cell, or two with an occupied cell between.
    bool IsLegal(const Cell& from, const Cell& to) override;
    // Only the player's pieces, the selected piece's cell and where it may go are clickable.
    void UpdateClickable();
    bool PlayerGoalsFilled() { return GoalsHeldBy(playerGoals, playerPieces); }
    // The computer's target goal: the first that no piece of the working list holds, the last when
    // all are held; none without goals.
    Cell* TargetGoal(std::vector<CWorldObject*>& working);
    // The computer's piece and its destination (none when it passes).
    void ChooseMove(CWorldObject*& piece, Cell*& to);
    // The search's parts for the piece on `from` toward `target`.
    void SearchFrom(Cell& from, Cell& target);
    bool TraceBack(Cell& from, Cell& at, std::vector<Cell*>& chain, std::vector<char>& failed);
    void ScoreCandidates(Cell& from, const engVector& target);
    // The first free candidate, else the first free path cell of the smallest key; none else.
    Cell* DestinationOf(Cell& cell);

    std::vector<engVector> playerGoalCells;  // (column, row) of "Players" "points2"
    std::vector<engVector> computerGoalCells;
    bool skipStarted = false;

private:
    void PlaceSide(const TParam& side, std::vector<CWorldObject*>& pieces);
    void ForgetSearch();
    size_t IndexOf(const Cell& cell) const;
};
