// The board of the leaner match-3 game (type 51): the board with its lean switches on, its falls
// in the board state, its own fly-off targets and corner start, and its own hint search.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "minigames/match3/Match3Board.h"

class CMatch3MiniBoard : public CMatch3Board {
public:
    explicit CMatch3MiniBoard(CBaseGame* game = nullptr);

    // Board states 3 (fall planning) and 4 (falling) carry every cascade.
    void StepBoardState(float dt) override;
    // No refill state.
    void UpdateCascade(float dt) override {}
    // The row and column passes, on the easiest difficulty only.
    void FindPairHint() override;
    void ShowTutorialSplash() override;
    // Each piece flies to the corner of its side of the board.
    engVector FlyOffTarget(const engVector& at) const override;
    // Every piece waits just outside its quarter's corner, transparent.
    void PlaceInCorners();

private:
    // Candidates for cell (c, r) from its neighbours at the steps (in the order left, right, up, down).
    void AddHintCandidates(int c, int r, const std::vector<std::pair<int, int>>& steps, int colour,
                           std::vector<std::pair<int, int>>& out) const;
    // The colour of the piece at (c, r); -1 for none, also outside the board.
    int ColourAt(int c, int r) const;
    // One pass over the rows (rows) or the columns.
    void ScanHintLines(bool rows, std::vector<std::pair<int, int>>& out) const;
};
