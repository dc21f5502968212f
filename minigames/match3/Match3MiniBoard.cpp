// The leaner match-3 board: falls in the board state, the corner start and fly-off targets, the row
// and column hint passes and the tutorial splash by its enabled flag.
#include "minigames/match3/Match3MiniBoard.h"

#include <algorithm>

#include "flow/GuiLookup.h"
#include "gui/BaseGui.h"
#include "gui/XDialog.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "world/Match3WorldObject.h"

namespace {

constexpr float kMiniCornerNear = -10.0f, kMiniCornerFar = 1034.0f;
constexpr float kMiniFlyNear = -30.0f, kMiniFlyFarX = 1030.0f, kMiniFlyFarY = 800.0f;
constexpr int kMiniEasiestRun = 3;

// A cell a run or a hint passes over: not a holding layer, a stone or a skipped cell.
bool MiniRunKind(int kind) { return kind != kCellCover && kind != kCellStone && kind != kCellSkipped; }
// Stricter than MiniRunKind: a kind such as 3 or 7 may extend a run, but neither starts one nor
// takes part in a suggested swap.
bool MiniPlainKind(int kind) { return kind == kCellPlain || kind == kCellUnder; }

}  // namespace

CMatch3MiniBoard::CMatch3MiniBoard(CBaseGame* owner) : CMatch3Board(owner) { lean = true; }

// ---------------------------------------------------------------- the board state

void CMatch3MiniBoard::StepBoardState(float dt) {
    frameTime = dt;
    // Only planning and falling are handled here; a turning board and the other states go to the
    // base class's step.
    if (IsTurning() || (state != kBoardPlanning && state != kBoardFalling)) {
        CMatch3Board::StepBoardState(dt);
        return;
    }
    if (state == kBoardPlanning) {
        UpdateBoardInput(false);
        // Input may have moved the board to another state, which the fall planning must not
        // overwrite.
        if (state == kBoardPlanning) state = PlanFalls() ? kBoardFalling : kBoardIdle;
        return;
    }
    // A finished pass goes back to planning, which repeats until PlanFalls reports nothing to
    // drop; only in gun mode with no refill passes left does the board go idle directly.
    if (StepFallingPass(dt)) state = refillPasses > 0 || mode != kModeGun ? kBoardPlanning : kBoardIdle;
}

// ---------------------------------------------------------------- start and change of board

void CMatch3MiniBoard::PlaceInCorners() {
    for (int i = 0; i < CellCount(); ++i) {
        CMatch3WorldObject* piece = GetPieceAt(i);
        if (!piece) continue;
        const int c = i % width, r = i / width;
        // Integer halves: with 7 columns, 0 to 2 start on the left and 3 to 6 on the right.
        piece->SetPositionV({c < width / 2 ? kMiniCornerNear : kMiniCornerFar,
                             r < height / 2 ? kMiniCornerNear : kMiniCornerFar});
        piece->SetAlpha(0);
    }
}

// Compares the position with the board's middle, separately across and down; a piece exactly on
// the middle goes to the left or upper side.
engVector CMatch3MiniBoard::FlyOffTarget(const engVector& at) const {
    const float middleX = origin.x + static_cast<float>(width * cellWidth) / 2.0f;
    const float middleY = origin.y + static_cast<float>(height * cellHeight) / 2.0f;
    return {at.x <= middleX ? kMiniFlyNear : kMiniFlyFarX, at.y <= middleY ? kMiniFlyNear : kMiniFlyFarY};
}

// ---------------------------------------------------------------- hints

int CMatch3MiniBoard::ColourAt(int c, int r) const {
    CMatch3WorldObject* piece = GetPieceAt(IndexOf(c, r));
    return piece ? piece->colour : -1;
}

// Adds pairs (cell, neighbour): swapping the two would bring a piece of the wanted colour into the
// cell at (c, r). That cell must hold a piece itself.
void CMatch3MiniBoard::AddHintCandidates(int c, int r, const std::vector<std::pair<int, int>>& steps, int colour,
                                         std::vector<std::pair<int, int>>& out) const {
    const int cell = IndexOf(c, r);
    if (!GetPieceAt(cell) || !MiniPlainKind(GetCellKind(cell))) return;
    for (const auto& [dc, dr] : steps) {
        const int n = IndexOf(c + dc, r + dr);
        CMatch3WorldObject* piece = GetPieceAt(n);
        if (!piece || !MiniPlainKind(GetCellKind(n)) || piece->colour != colour) continue;
        if (!piece->GetDescription() || IsSpecialPiece(piece)) continue;
        out.emplace_back(cell, n);
    }
}

// Looks along each line for two patterns one swap short of three: a run of two or more, completed
// from the cell before or after it, and two equal pieces with one cell between them. In a row 5 5
// 3, cell 2 closes the run, and a 5 above, below or to the right of it gives a candidate.
void CMatch3MiniBoard::ScanHintLines(bool rows, std::vector<std::pair<int, int>>& out) const {
    const int lines = rows ? height : width, length = rows ? width : height;
    // (c, r) of step k along line `line`, and the neighbour steps across and along the line.
    const auto at = [rows](int line, int k) { return rows ? std::pair{k, line} : std::pair{line, k}; };
    const std::pair<int, int> before = rows ? std::pair{-1, 0} : std::pair{0, -1};
    const std::pair<int, int> after = rows ? std::pair{1, 0} : std::pair{0, 1};
    const std::vector<std::pair<int, int>> across = rows ? std::vector<std::pair<int, int>>{{0, -1}, {0, 1}}
                                                         : std::vector<std::pair<int, int>>{{-1, 0}, {1, 0}};
    // The neighbours tried, in the order left, right, up, down.
    const auto ordered = [](std::vector<std::pair<int, int>> steps) {
        const auto rank = [](const std::pair<int, int>& s) { return s.first == -1 ? 0 : s.first == 1 ? 1 : s.second == -1 ? 2 : 3; };
        std::sort(steps.begin(), steps.end(), [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
        return steps;
    };
    // The direction that leads back into the run is left out, since its piece already belongs to
    // the run; for the middle cell both directions along the line are.
    std::vector<std::pair<int, int>> first = across, last = across, middle = across;
    first.push_back(before);
    last.push_back(after);
    first = ordered(first), last = ordered(last), middle = ordered(middle);
    for (int line = 0; line < lines; ++line) {
        int start = 0, run = 0, previous = -1;
        // The extra step at k == length reads colour -1 outside the board and so closes a run that
        // reaches the edge.
        for (int k = 0; k <= length; ++k) {
            const auto [c, r] = at(line, k);
            const int g = ColourAt(c, r);
            const int kind = GetCellKind(IndexOf(c, r));
            if (g == previous && g != -1 && MiniRunKind(kind)) {
                ++run;
                continue;
            }
            if (run >= 2) {
                const auto [sc, sr] = at(line, start - 1);
                AddHintCandidates(sc, sr, first, previous, out);
                AddHintCandidates(c, r, last, previous, out);
            } else if (g != -1) {
                const auto [gc, gr] = at(line, k + 2);
                if (ColourAt(gc, gr) == g) {
                    const auto [mc, mr] = at(line, k + 1);
                    AddHintCandidates(mc, mr, middle, g, out);
                }
            }
            start = k;
            run = 1;
            // With -1 the next cell cannot join, so a run starts only on a plain or under cell.
            previous = MiniPlainKind(kind) ? g : -1;
        }
    }
}

void CMatch3MiniBoard::FindPairHint() {
    // For other run lengths this returns without touching noMove or the hint pair.
    if (MinRun() != kMiniEasiestRun) return;
    std::vector<std::pair<int, int>> candidates;
    ScanHintLines(true, candidates);
    ScanHintLines(false, candidates);
    if (candidates.empty()) {
        noMove = true;
        return;
    }
    const int last = static_cast<int>(candidates.size()) - 1;
    // A pair found by both passes stands in the list twice and is more likely to be drawn.
    const auto& chosen = candidates[static_cast<size_t>(std::clamp(RandomInt(0, last), 0, last))];
    hintPair[0] = chosen.first;
    hintPair[1] = chosen.second;
}

// ---------------------------------------------------------------- the tutorial splash

void CMatch3MiniBoard::ShowTutorialSplash() {
    if (CBaseGui* hint = FindGuiObject("hint_splash"); hint && hint->IsEnabled()) return;
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    if (!profile) return;
    std::vector<int>& shown = profile->GetActiveSaveLocation().m_vecTutorialIds;
    // One showing per mode and save location: the mode's number is kept in the stored list.
    if (std::find(shown.begin(), shown.end(), mode) != shown.end()) return;
    shown.push_back(mode);
    if (auto* splash = dynamic_cast<CXDialog*>(FindGuiObject("tutorial_splash"))) ShowTutorialPage(*splash, mode);
}
