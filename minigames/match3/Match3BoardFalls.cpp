// The board's falls: one pass of the fall plan (straight down, diagonal slides past blocked cells,
// pieces that fall out of the board), the fall movement, the commit of the arrived pieces, the
// cascade of the refill state, the settling of pieces onto their cells and the pieces leaving the
// board. Down is the gravity of the orientation: the screen bottom whatever the board's turn.
#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "core/Motion.h"
#include "data/GameParamsGlobal.h"
#include "minigames/match3/Match3Board.h"
#include "world/Match3WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr float kFallSpeed = 1.1f;
// The square root of 2. Between square cells a slide is this much longer than a straight step, so
// with the factor both take the same time.
constexpr float kDiagonalFactor = 1.41421356f;
constexpr float kLeaveHeight = 1000.0f;
constexpr float kLeaveSpeed = 1.0f;

engVector Match3PiecePosition(CMatch3WorldObject* piece) { return {piece->GetX(), piece->GetY()}; }

}  // namespace

// ---------------------------------------------------------------- the plan

bool CMatch3Board::PlanFalls() {
    // Each pass plans from nothing. moving maps a source cell to its target and claimedTargets
    // holds those targets, so no two pieces get the same one. Planned pieces stay in their source
    // cells until CommitFalls.
    claimedTargets.clear();
    moving.clear();
    const int o = orientation & 3;
    if (o == 0 || o == 2) {
        // In orientation 0 the bottom row has nothing below it, so the scan starts one row up and
        // climbs. A lower piece is then already in moving when the one above asks for its cell,
        // which lets a whole column drop by one cell in a single pass.
        for (int r = o == 0 ? height - 2 : height - 1; r >= 0; --r)
            for (int c = 0; c < width; ++c) PlanCellFall(c, r);
    } else {
        for (int c = o == 1 ? width - 1 : width - 2; c >= 0; --c)
            for (int r = 0; r < height; ++r) PlanCellFall(c, r);
    }
    return !moving.empty();
}

void CMatch3Board::PlanCellFall(int c, int r) {
    const int i = IndexOf(c, r);
    if (i == -1 || moving.count(i) || !GetPieceAt(i)) return;
    int downC = 0, downR = 0, side[2][2];
    GravityNeighbours(c, r, downC, downR, side);
    // One cell of gravity as a column and row step; multiples of it walk straight down from this
    // cell.
    const int stepC = downC - c, stepR = downR - r;
    const auto isHole = [this](int cc, int rr) {
        const int kind = GetCellKindAt(cc, rr);
        return kind == -1 || kind == kCellHole;
    };

    // The piece below falls out of the board when nothing but holes and the outside lie under it.
    if (isHole(c + 2 * stepC, r + 2 * stepR)) {
        const int below = IndexOf(downC, downR);
        CMatch3WorldObject* faller = GetPieceAt(below);
        const THidingObjectDesc* d = faller && IsPieceLive(faller) ? faller->GetDescription() : nullptr;
        // Only a live piece whose description sets fallen_down may leave. The loop starts at 3
        // because the cell two steps down was tested above.
        bool clear = d && d->fallen_down;
        for (int k = 3; clear && k <= height - 1; ++k) clear = isHole(c + k * stepC, r + k * stepR);
        if (clear) {
            // leaving takes its reference before the cell is cleared, so the piece is still held
            // while UpdateLeavingPieces moves it out.
            leaving.emplace_back(faller);
            ClearCell(below);
            if (auto planned = moving.find(below); planned != moving.end()) {
                // The faller may already have a planned move. Dropping it together with its claim
                // frees that target for another piece and keeps moving from naming an emptied
                // cell.
                claimedTargets.erase(planned->second);
                moving.erase(planned);
            }
        }
    }

    CMatch3WorldObject* piece = GetPieceAt(i);
    // These pieces stay where they are, but the test comes after the block above, so they don't
    // stop the piece below them from leaving.
    if (IsCellKind5(i) || IsCoveringLayer(i) || IsPieceHeld(piece)) return;
    if (TryMovePiece(i, IndexOf(downC, downR))) return;

    // A slide goes only into a cell whose upper neighbour is blocked: no piece can fall straight
    // into it. A side outside the board counts as open.
    const auto blocked = [this](int cc, int rr) {
        const int s = IndexOf(cc, rr);
        if (s == -1) return false;
        const int kind = GetCellKind(s);
        return IsBonusShown(s) || kind == kCellHole || kind == kCellGap || IsStoneCell(s);
    };
    const auto diagonal = [&](int k) { return IndexOf(side[k][0] + stepC, side[k][1] + stepR); };
    const bool aBlocked = blocked(side[1][0], side[1][1]);
    const bool bBlocked = blocked(side[0][0], side[0][1]);
    // Side 1 is preferred, which is the right one in orientation 0. With both sides blocked, side
    // 0 is tried only if side 1 refuses; with one blocked, only that side is tried.
    if (!aBlocked) {
        if (bBlocked) TryMovePiece(i, diagonal(0));
        return;
    }
    if (!TryMovePiece(i, diagonal(1)) && bBlocked) TryMovePiece(i, diagonal(0));
}

bool CMatch3Board::TryMovePiece(int from, int to) {
    const int kind = GetCellKind(to);
    // The kind test also turns away targets outside the board, whose index is -1.
    if (kind <= 0 || kind == kCellGap || IsBonusShown(to)) return false;
    CMatch3WorldObject* occupant = GetPieceAt(to);
    // Such a cell takes a piece only while it is empty, and never on a lean board.
    if ((IsCellKind5(to) || IsCoveringLayer(to)) && (occupant || lean)) return false;
    // An occupied cell is a valid target only if its piece has a planned move of its own in this
    // pass.
    if (occupant && !moving.count(to)) return false;
    // The insert both tests and makes the claim. It has to stay the last check, or a refused move
    // would leave its target claimed.
    if (!claimedTargets.insert(to).second) return false;
    moving[from] = to;
    return true;
}

// ---------------------------------------------------------------- movement and commit

bool CMatch3Board::MoveFallingPieces(float dt) {
    const float base = kFallSpeed * (lean ? 1.0f : GameParams().fallen_counters_coeff) * speedMultiplier;
    bool anyMoves = false;
    for (const auto& [from, to] : moving) {
        CMatch3WorldObject* piece = GetPieceAt(from);
        if (!piece) continue;
        const engVector target = CellCentre(to);
        engVector at = Match3PiecePosition(piece);
        // Straight falls are vertical on screen in every orientation; a slide covers a diagonal.
        const float speed = !lean && std::fabs(at.x - target.x) > 0.0001f ? base * kDiagonalFactor : base;
        if (MoveTowards(at, target, speed, &dt)) anyMoves = true;
        piece->SetPositionV(at);
    }
    return anyMoves;
}

void CMatch3Board::CommitFalls() {
    // The order protects chains. If A goes from 1 to 2 while B goes from 2 to 3, placing A before
    // cell 2 is cleared would wipe it out again. The references in arrived hold the pieces while
    // they are in no cell.
    std::vector<std::pair<int, Match3PieceRef>> arrived;
    for (const auto& [from, to] : moving) arrived.emplace_back(to, GetPieceAt(from));
    for (const auto& [from, to] : moving) ClearCell(from);
    for (const auto& [to, piece] : arrived) {
        if (!piece) continue;
        SetPieceAt(to, piece.get());
        ResetPieceLook(to, piece.get());
    }
    moving.clear();
    claimedTargets.clear();
}

// Each call does one step: it plans, or it moves the current pass. Outside gun mode planning
// repeats until a plan finds no moves; in gun mode the cascade also ends when refillPasses runs
// out.
void CMatch3Board::UpdateCascade(float dt) {
    if (refillState == kBoardPlanning) {
        UpdateBoardInput(false);
        refillState = PlanFalls() ? kBoardFalling : kBoardIdle;
        return;
    }
    if (refillState != kBoardFalling) return;
    if (StepFallingPass(dt)) refillState = refillPasses > 0 || mode != kModeGun ? kBoardPlanning : kBoardIdle;
}

bool CMatch3Board::StepFallingPass(float dt) {
    if (!(mode == kModeStretch && lineState == 1)) UpdateBoardInput(false);
    if (MoveFallingPieces(dt)) return false;
    // The commit comes first so that the vacated cells are already empty when Refill runs.
    CommitFalls();
    Refill();
    --refillPasses;
    return true;
}

// ---------------------------------------------------------------- settling and leaving

bool CMatch3Board::SettlePieces() {
    // Returning here leaves snapSettle set, so a requested snap waits for the first call that
    // finds the board idle.
    if (refillState != kBoardIdle || lineState == 1 || lineState == 3) return false;
    const float speed = fastSettle ? settleSpeed : settleSpeed * 2.0f;
    const bool snap = snapSettle && !lean;
    snapSettle = false;
    bool anyMoves = false;
    for (int i = 0; i < CellCount(); ++i) {
        CMatch3WorldObject* piece = GetPieceAt(i);
        if (!piece) continue;
        const engVector centre = CellCentre(i);
        engVector at = Match3PiecePosition(piece);
        // A snap counts as no movement, so that call returns false with every piece already on its
        // centre.
        if (snap) at = centre;
        else if (MoveTowards(at, centre, speed, &frameTime)) anyMoves = true;
        piece->SetPositionV(at);
    }
    return anyMoves;
}

void CMatch3Board::UpdateLeavingPieces(float dt) {
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    for (size_t k = 0; k < leaving.size();) {
        // This copy keeps hold of the piece after its entry is erased, so the pointer given to the
        // registry below is still valid.
        Match3PieceRef piece = leaving[k];
        engVector at = Match3PiecePosition(piece.get());
        // The target keeps the piece's own x, so it drops vertically whatever the orientation.
        const bool moves = MoveTowards(at, {at.x, kLeaveHeight}, kLeaveSpeed, &dt);
        piece->SetPositionV(at);
        if (moves) {
            // The index advances only past a piece that stays; after an erase the next one has
            // moved into slot k.
            ++k;
            continue;
        }
        leaving.erase(leaving.begin() + static_cast<std::ptrdiff_t>(k));
        registry.OnObjectFound(piece.get(), false);
    }
}

void CMatch3Board::DropDeadPieces() {
    GameEntry* entry = GetWorldObjectRegistry().FindGameEntry(0, 0, game);
    // With no entry there is nothing to compare against, so the board is left as it is instead of
    // being emptied.
    if (!entry) return;
    std::unordered_set<const CWorldObject*> live;
    entry->objects.for_each([&](const WorldObjectRef& object) { live.insert(object.get()); });
    // Only the address is looked up in the set, so a piece that the entry no longer lists is not
    // read here.
    for (int i = 0; i < CellCount(); ++i)
        if (CMatch3WorldObject* piece = GetPieceAt(i); piece && !live.count(piece)) ClearCell(i);
}
