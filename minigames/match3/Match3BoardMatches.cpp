// The match test (each column and each row gives at most its longest run), the resolution that
// removes, scores and hits the matched cells, the colour groups, and the gun's landed shot.
#include <algorithm>
#include <utility>

#include "minigames/match3/Match3Board.h"
#include "world/Match3WorldObject.h"

namespace {
// Must stay equal to the removed look in Match3BoardHits.cpp: SetPieceLook tests for that number
// to spare the shadow copy and to spawn a layer's new piece.
constexpr int kMatchLookRemoved = 12;
}  // namespace

bool CMatch3Board::FindMatches() {
    // This early return leaves the lines of the last test in matchLines, so callers must go by the
    // result and not by the list.
    if (refillState == kBoardFalling || !HasPlayer()) return false;
    matchLines.clear();
    const int minRun = MinRun();
    std::vector<Match3MatchEntry> line;
    for (int c = 0; c < width; ++c) {
        line.clear();
        for (int r = 0; r < height; ++r) AppendScanEntry(line, IndexOf(c, r));
        // The line is cut to its run in place and then copied. A piece where a column and a row
        // cross stands in two lines; ResolveMatches takes it once.
        if (KeepLongestRun(line, minRun)) matchLines.push_back(line);
    }
    for (int r = 0; r < height; ++r) {
        line.clear();
        for (int c = 0; c < width; ++c) AppendScanEntry(line, IndexOf(c, r));
        if (KeepLongestRun(line, minRun)) matchLines.push_back(line);
    }
    return !matchLines.empty();
}

void CMatch3Board::AppendScanEntry(std::vector<Match3MatchEntry>& line, int i) const {
    const int above = i - width;  // the cell one row up in the same column
    // A cell also counts as busy while the one above it moves. At width 8, cell 19 looks at 11,
    // while cell 5 in the top row gets -3 and has none above.
    const bool busy = moving.count(i) != 0 || (above >= 0 && moving.count(above) != 0);
    CMatch3WorldObject* piece = GetPieceAt(i);
    const int kind = GetCellKind(i);
    // While the leaner game settles its start board at full speed, its covering cells split lines too.
    const bool settlingCover = lean && speedMultiplier > 1.0f && kind == kCellCover;
    if (busy || !piece || CellAlpha(i) != 0 || IsSpecialPiece(piece) || IsBonusShown(i) || kind == kCellGap ||
        kind < 1 || IsCellKind5(i) || settlingCover) {
        // Cells that cannot match still get an entry, with colour -1: it breaks the run and keeps
        // entries that are neighbours in the line neighbours on the board.
        line.push_back({-1, i});
        return;
    }
    line.push_back({piece->colour, i});
}

// With a minimum of 3, the colours 2 2 2 5 5 5 5 give a longest run of 4, and the line is cut to
// the four 5s; the three 2s are left to a later test. Of equal runs the first is kept. A line
// without a long enough run is not changed.
bool CMatch3Board::KeepLongestRun(std::vector<Match3MatchEntry>& line, int minRun) const {
    int run = 0, longest = 0;
    for (size_t k = 0; k < line.size(); ++k) {
        const int colour = line[k].colour;
        if (colour == -1) {
            run = 0;
            continue;
        }
        run = k > 0 && line[k - 1].colour == colour ? run + 1 : 1;
        if (run >= minRun) longest = std::max(longest, run);
    }
    if (longest < minRun) return false;
    KeepFirstRun(line, longest);
    return true;
}

void CMatch3Board::KeepFirstRun(std::vector<Match3MatchEntry>& line, int length) {
    if (length < 1) return;
    int run = 0;
    for (size_t k = 0; k < line.size(); ++k) {
        const int colour = line[k].colour;
        run = colour != -1 && k > 0 && line[k - 1].colour == colour ? run + 1 : colour == -1 ? 0 : 1;
        if (run != length) continue;
        // The run ends at k: for length 4 ending at 6 it starts at 6 + 1 - 4 = 3. The entries
        // carry their own cells, so the cut line still points to the right places.
        const size_t first = k + 1 - static_cast<size_t>(length);
        line = std::vector<Match3MatchEntry>(line.begin() + static_cast<std::ptrdiff_t>(first),
                                             line.begin() + static_cast<std::ptrdiff_t>(k) + 1);
        return;
    }
}

void CMatch3Board::ResolveMatches() {
    ResetHint();
    std::vector<std::pair<int, Match3PieceRef>> leaving;  // free pieces that leave their cells
    std::vector<int> toHit, heldCells, handled;
    int counted = 0;
    for (std::vector<Match3MatchEntry>& line : matchLines) {
        for (size_t k = 0; k < line.size();) {
            const Match3MatchEntry entry = line[k];
            if (entry.colour == -1) {
                ++k;
                continue;
            }
            // A run still on the board while its pieces play their removal is resolved once.
            if (!resolved.insert({entry.colour, entry.cell}).second) {
                // k stays where it is, because the erase moves the next entry into its place.
                line.erase(line.begin() + static_cast<std::ptrdiff_t>(k));
                continue;
            }
            ++k;
            const int i = entry.cell;
            handled.push_back(i);
            CMatch3WorldObject* piece = GetPieceAt(i);
            if (!piece || !IsPieceLive(piece)) {
                ClearCell(i);
                continue;
            }
            // The hits are only noted here and given after the loop, so that all matched cells are
            // judged by their layers as they stood before the match.
            if (!IsCollectorCell(i)) toHit.push_back(i);
            if (StoredKind(i) == kCellUnder && GetRemainingHits(i) > 0) PlayLayerAnimation(i);
            // A piece under a layer or in a kind 5 cell does not leave: it is neither counted nor
            // scored with the others, and the layer takes the hit later.
            if (IsCoveringLayer(i) || IsCellKind5(i)) {
                heldCells.push_back(i);
                continue;
            }
            if (const THidingObjectDesc* d = piece->GetDescription()) CountFoundPiece(d->type);
            SetPieceLook(i, piece, kMatchLookRemoved, GetHitsLeftAfterHit(i));
            if (scoring) ++removedPieces;
            ++counted;
            leaving.emplace_back(i, piece);
        }
    }
    if (counted > 0) {
        const int minRun = lean ? 3 : MinRun();
        // Pieces of all lines are counted together. With 10 for a piece, a bonus of 5, a minimum
        // of 3 and 5 pieces the score is 50 + 5 * 2 = 60.
        AddScore(onePieceScore * counted + (counted > minRun ? bonusScoreCoeff * (counted - minRun) : 0));
    }
    // Setting the removed look may have spawned a new piece in the cell, so it is cleared only if
    // the old one is still there.
    for (const auto& [i, piece] : leaving)
        if (GetPieceAt(i) == piece.get()) ClearCell(i);
    // Before scoring starts, matches clear pieces but leave the layers unworn.
    if (scoring) {
        for (int i : toHit) {
            CMatch3WorldObject* piece = GetPieceAt(i);
            const bool held = std::find(heldCells.begin(), heldCells.end(), i) != heldCells.end();
            if (held && piece) HitHeldPiece(i, piece);
            else HitCell(i);
        }
    }
    for (int i : handled) RevealCellBonus(i);
    matchLines.clear();
    // The cells have changed, so the movements and targets of the last fall plan no longer hold,
    // and the next plan starts without them.
    moving.clear();
    claimedTargets.clear();
    state = kBoardIdle;
    if (lean) state = kBoardPlanning;
    else refillState = mode == kModeGun && refillPasses < 1 ? kBoardIdle : kBoardPlanning;
}

void CMatch3Board::CollectColourGroup(CMatch3WorldObject* piece, std::vector<CMatch3WorldObject*>& out,
                                      bool restrictKinds) {
    out.clear();
    const int start = GetCellOfPiece(piece);
    if (start == -1) return;
    const int colour = piece->colour;
    // The test for pieces already in the group also ends the search, since neighbours would
    // otherwise keep adding each other.
    const auto joins = [&](int i) {
        CMatch3WorldObject* candidate = GetPieceAt(i);
        if (!candidate || candidate->colour != colour || IsSpecialPiece(candidate) || CellAlpha(i) != 0) return false;
        if (std::find(out.begin(), out.end(), candidate) != out.end()) return false;
        const int kind = GetCellKind(i);
        return !restrictKinds || (kind >= kCellPlain && kind <= kCellUnder);
    };
    // The starting piece has to pass the same test, so a special piece gives an empty group.
    if (!joins(start)) return;
    // Depth first over the left, right, upper and lower neighbours, in that order.
    std::vector<int> stack{start};
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        // Tested again because two neighbours may both have pushed this cell before it was taken
        // from the stack.
        if (!joins(i)) continue;
        out.push_back(GetPieceAt(i));
        const int c = i % width, r = i / width;
        for (int next : {IndexOf(c, r + 1), IndexOf(c, r - 1), IndexOf(c + 1, r), IndexOf(c - 1, r)})
            if (next != -1 && joins(next)) stack.push_back(next);
    }
}

void CMatch3Board::ResolveShot(int cell) {
    CMatch3WorldObject* shot = GetPieceAt(cell);
    if (!shot) return;
    // Set before the resolution, which gives hits and counts removed pieces only while scoring is
    // on.
    scoring = true;
    std::vector<CMatch3WorldObject*> found;
    CollectColourGroup(shot, found, false);
    matchLines.clear();
    // The gun needs three pieces whatever MinRun says. With fewer there is no line, but
    // ResolveMatches still runs and resets the hint, the movements and the board's state.
    if (found.size() > 2) {
        std::vector<Match3MatchEntry> line;
        for (CMatch3WorldObject* piece : found) line.push_back({piece->colour, GetCellOfPiece(piece)});
        matchLines.push_back(std::move(line));
    }
    ResolveMatches();
    matchLines.clear();
    // Each shot starts from an empty record, so a later group on a cell resolved before still goes.
    resolved.clear();
}
