// The board's state machine and the player's moves: the idle step in its order, the hovered
// piece, the swap of mode 0 with its movement and return, the groups of mode 1 and the chains of
// mode 2 (mode 3's dragged lines are in Match3BoardStretch.cpp).
#include <algorithm>
#include <cstdlib>

#include "core/MediaServices.h"
#include "core/Motion.h"
#include "minigames/match3/Match3Board.h"
#include "world/Match3WorldObject.h"

namespace {

// SetPieceLook does not hold this look back from shadow copies, so a copy in the cell shows the
// selection along with its piece.
constexpr int kInputLookSelected = 7;

void Match3PlaySound(const char* name) {
    if (ISoundService* sound = GetMediaServices().sound) sound->Play(name, false, "CMatch3Board");
}

engVector Match3PieceAt(CMatch3WorldObject* piece) { return {piece->GetX(), piece->GetY()}; }

}  // namespace

// ---------------------------------------------------------------- the frame

void CMatch3Board::SetInput(const Match3Input& input) {
    // The handlers find a press or a release by comparing buttonDown with buttonWasDown, which is
    // not changed here.
    mouse = input.mouse;
    buttonDown = input.leftDown;
    rightDown = input.rightDown;
    ctrlDown = input.ctrlDown;
}

void CMatch3Board::RunHintAnimationAndMatchSteps(float dt) {
    hintWink.Update(dt);
    UpdateHint(dt);
    AdvanceBoardAnimations(dt);
    UpdateDivider(dt);
    RunContinuousMatchTest();
    // The scale is written last, after the match test may have emptied some cells, so it goes to
    // the pieces still on the board.
    for (const Match3PieceRef& piece : cells)
        if (piece) piece->SetUniformScale(boardScale);
}

void CMatch3Board::RunContinuousMatchTest() {
    // A line being dragged in mode 3 must not match before the button is released. The other modes
    // resolve their groups from their own input or from the gun's landed shot.
    const bool tested = mode == kModeClassic || (mode == kModeStretch && !buttonDown);
    if (!tested || state != kBoardIdle) return;
    if (FindMatches()) {
        ResolveMatches();
    } else {
        // With no match standing, the record of resolved runs is dropped, so the same colour may
        // match again on the same cell. While a match stands the record stays and keeps it from
        // being scored in every frame.
        matchLines.clear();
        resolved.clear();
    }
}

void CMatch3Board::StepBoardState(float dt) {
    frameTime = dt;
    // The return below also skips the cascade, so during a turn no step but the idle one moves the
    // board on.
    if (IsTurning()) {
        // A turn abandons a running swap; only the idle step runs.
        ClearSwap();
        state = kBoardIdle;
        UpdateBoardInput(true);
        return;
    }
    switch (state) {
        case kBoardIdle:
            UpdateBoardInput(true);
            break;
        // Both directions of a swap share one movement; HandleSwapArrival tells them apart by the
        // state when the pieces arrive.
        case kBoardSwapping:
        case kBoardSwappingBack:
            UpdateSwap(dt);
            break;
        case kBoardWaitRelease:
            if (!buttonDown) state = kBoardIdle;
            break;
        default:
            break;
    }
    UpdateCascade(dt);
}

void CMatch3Board::UpdateBoardInput(bool settle) {
    // This comes first because the fall planner further down may run only when no piece is still
    // on its way to its cell.
    if (settle) settling = SettlePieces();
    // Artefacts go before the hover test, since RemoveCell drops the hovered piece and
    // UpdateHovered then sets it from the board as it now stands.
    if (lineState != 1) CollectArtefacts();
    UpdateHovered();
    switch (mode) {
        case kModeClassic:
            UpdateClassicInput();
            break;
        case kModeGroup:
            UpdateGroupInput();
            break;
        case kModeSpend:
            UpdateChainInput();
            break;
        case kModeStretch:
            UpdateStretchInput();
            break;
        default:
            break;  // the gun is the player's input in mode 4
    }
    Refill();
    // In the gun's mode the pieces fall only while refill passes are left; else they rise.
    const bool falls = mode != kModeGun || refillPasses > 0;
    if (settle && state == kBoardIdle && !settling && falls) {
        // A lean board keeps the fall in its main state, which stops the idle step; the others
        // keep it in refillState, so the player can go on selecting and swapping while pieces
        // drop.
        if (PlanFalls()) {
            (lean ? state : refillState) = kBoardFalling;
        } else {
            // Nothing is left to fall, so the board is at rest. Scoring begins here once the
            // player has acted, which keeps the start board's own cascades from giving points.
            if (playerActed) scoring = true;
            if (lean) speedMultiplier = 1.0f;
        }
    }
    ErodeLayers();
    // The goal is checked last, so it sees what this step collected, resolved and wore away.
    CheckGoal();
}

void CMatch3Board::UpdateHovered() {
    CMatch3WorldObject* now = nullptr;
    int i = -1;
    CMatch3WorldObject* under = GetPieceAtScreenPoint(mouse.x, mouse.y, i);
    // No piece is hovered while its cell is part of a movement or has a nonzero alpha, or while
    // the mouse is over the border; a lean board skips the border test.
    if (i != -1 && !moving.count(i) && (lean || !IsMouseOverBorder()) && CellAlpha(i) == 0) now = under;
    Match3PieceRef previous = hovered;
    hovered = now;
    // The selected piece keeps its look when the mouse leaves it, and in mode 2 the chain looks
    // after its own highlights.
    if (!previous || previous == hovered || previous == selected || mode == kModeSpend) return;
    if (const int cell = GetCellOfPiece(previous.get()); cell != -1) ResetPieceLook(cell, previous.get());
}

// ---------------------------------------------------------------- mode 0: swaps

void CMatch3Board::UpdateClassicInput() {
    // A fresh press on the selected piece deselects it. Without the wait for the release, the
    // button still held would select it again in the next idle step, through the branch below.
    if (buttonDown && !buttonWasDown && selected && selected == hovered) {
        ResetPieceLook(GetCellOfPiece(selected.get()), selected.get());
        selected = nullptr;
        state = kBoardWaitRelease;
        return;
    }
    // This holds in the frames after the press, up to and including the release. So a swap can be
    // made with two clicks or by dragging from one piece onto its neighbour.
    if (buttonWasDown) {
        int c = 0, r = 0;
        const engVector at = mouse + scroll;
        const int under = PointToCell(at.x, at.y, c, r) ? IndexOf(c, r) : -1;
        // A shown bonus takes the click before any selection or swap is tried.
        if (IsBonusShown(under)) {
            CollectCellBonus(under);
            return;
        }
        const auto usable = [this](int i) {
            const int kind = GetCellKind(i);
            return kind > 0 && kind != kCellGap;
        };
        if (!selected) {
            const int cell = GetCellOfPiece(hovered.get());
            // Pieces under a covering layer or in a kind 5 cell cannot be picked up, nor be
            // swapped with further down.
            if (hovered && !IsCoveringLayer(cell) && !IsCellKind5(cell)) {
                selected = hovered;
                SetPieceLook(cell, selected.get(), kInputLookSelected, GetHitsLeftAfterHit(cell));
                playerActed = true;
            }
        } else if (under != -1 && !GetPieceAt(under)) {
            // The selected piece may move into an empty cell under the same neighbour rule as a
            // swap, if it is not moving and both cells are usable.
            const int from = GetCellOfPiece(selected.get());
            if (from != -1 && CanSwapIndices(from, under) && !IsPieceMoving(selected.get()) && usable(from) &&
                usable(under)) {
                CMatch3WorldObject* piece = selected.get();
                // Only the cell entries change here: no position is set and no swap is started, so
                // there is no test for a match and no way back. The old cell is cleared first, so
                // the piece never stands in two cells.
                ClearCell(from);
                SetPieceAt(under, piece);
                movedIntoEmpty = true;
                ResetPieceLook(under, piece);
                selected = nullptr;
            }
        } else if (hovered && hovered != selected) {
            const int cell = GetCellOfPiece(hovered.get());
            if (!IsCoveringLayer(cell) && !IsCellKind5(cell) && GetCellKind(cell) != kCellGap) {
                const int from = GetCellOfPiece(selected.get());
                // Clicking a piece out of reach moves the selection to it instead of refusing the
                // click.
                if (!CanSwapPieces(selected.get(), hovered.get())) {
                    ResetPieceLook(from, selected.get());
                    selected = hovered;
                    SetPieceLook(cell, selected.get(), kInputLookSelected, GetHitsLeftAfterHit(cell));
                } else if (lean || !IsPieceMoving(hovered.get())) {
                    StartSwap(selected.get(), hovered.get());
                }
            }
        }
    }
    // The selected piece has its own look, which the hover look would replace.
    if (!hovered || hovered == selected) return;
    const int cell = GetCellOfPiece(hovered.get());
    if (!IsCoveringLayer(cell) && !IsCellKind5(cell) && !IsCellKind2(cell)) HighlightPiece(hovered.get());
}

bool CMatch3Board::CanSwapPieces(const CMatch3WorldObject* a, const CMatch3WorldObject* b) const {
    return CanSwapIndices(GetCellOfPiece(a), GetCellOfPiece(b));
}

// Mind the order of the arguments: both columns come first, then both rows. Direct neighbours may
// swap at once. Farther cells must share a column or row and have nothing but gaps between them:
// with column 2 and rows 1 and 4, rows 2 and 3 must both be gaps. Diagonals never swap.
bool CMatch3Board::CanSwapCells(int c1, int c2, int r1, int r2) const {
    if (c1 == c2 && r1 == r2) return false;
    if ((c1 == c2 && std::abs(r1 - r2) == 1) || (r1 == r2 && std::abs(c1 - c2) == 1)) return true;
    // Across gaps only while the divider shows.
    if (dividerAlpha <= 0.01f || (c1 != c2 && r1 != r2)) return false;
    if (c1 == c2) {
        for (int r = std::min(r1, r2) + 1; r < std::max(r1, r2); ++r)
            if (GetCellKindAt(c1, r) != kCellGap) return false;
    } else {
        for (int c = std::min(c1, c2) + 1; c < std::max(c1, c2); ++c)
            if (GetCellKindAt(c, r1) != kCellGap) return false;
    }
    return true;
}

bool CMatch3Board::CanSwapIndices(int i1, int i2) const {
    if (!IsValidIndex(i1) || !IsValidIndex(i2)) return false;
    // The indices are split into columns and rows, so neighbours in number need not be neighbours
    // on the board: at width 8, cell 23 is column 7 of row 2 and cell 24 is column 0 of row 3,
    // which may not swap, while 19 and 27 may.
    return CanSwapCells(i1 % width, i2 % width, i1 / width, i2 / width);
}

void CMatch3Board::StartSwap(CMatch3WorldObject* a, CMatch3WorldObject* b) {
    // A running swap is not disturbed, as its targets and pieces would be overwritten halfway.
    if (state == kBoardSwapping || state == kBoardSwappingBack || !a || !b) return;
    state = kBoardSwapping;
    Match3PlaySound("swap_counter");
    swapA = a;
    swapB = b;
    // The targets are taken from where the pieces stand now, before either moves. The cell entries
    // stay as they are until the arrival.
    swapTargetA = Match3PieceAt(b);
    swapTargetB = Match3PieceAt(a);
    ResetPieceLook(GetCellOfPiece(a), a);
    ResetPieceLook(GetCellOfPiece(b), b);
    acceleration = 1.0f;
}

// Only the entries change, not the positions. A second call with the same pieces undoes the first,
// which is how a swap without a match is taken back; if either piece is off the board nothing
// happens.
void CMatch3Board::SwapCellEntries(CMatch3WorldObject* a, CMatch3WorldObject* b) {
    const int ia = GetCellOfPiece(a), ib = GetCellOfPiece(b);
    if (ia == -1 || ib == -1) return;
    std::swap(cells[static_cast<size_t>(ia)], cells[static_cast<size_t>(ib)]);
}

// The state is left as it is, so each caller sets it.
void CMatch3Board::ClearSwap() {
    swapA = nullptr;
    swapB = nullptr;
}

void CMatch3Board::UpdateSwap(float dt) {
    // If either piece has died or is gone, the swap is given up with the cells as they are, and
    // the selection goes with it.
    if (!swapA || !swapB || !IsPieceLive(swapA.get()) || !IsPieceLive(swapB.get())) {
        ClearSwap();
        selected = nullptr;
        state = kBoardIdle;
        return;
    }
    const float speed = swapSpeed * speedMultiplier * acceleration;
    engVector a = Match3PieceAt(swapA.get()), b = Match3PieceAt(swapB.get());
    // Both calls stand in their own statements so that both pieces advance in every frame; joined
    // by || the second would be skipped while the first still moves.
    const bool aMoves = MoveTowards(a, swapTargetA, speed, &dt);
    const bool bMoves = MoveTowards(b, swapTargetB, speed, &dt);
    swapA->SetPositionV(a);
    swapB->SetPositionV(b);
    // The first piece alone decides the slowing: with cells 64 wide it starts under 32 from the
    // target, and the factor then sinks from 1.0 toward 0.3.
    if ((swapTargetA - a).Length() < cellWidthF / 2) {
        // Scaled by 1000, the acceleration slows toward 300 once the piece is half a cell away.
        float scaled = acceleration * 1000.0f;
        ApproachValue(scaled, 300.0f, 5040.0f, &dt);
        acceleration = scaled / 1000.0f;
    }
    // Pieces that have arrived wait for a running fall to end. FindMatches reports nothing while
    // pieces fall, so an earlier test would send a good swap back.
    if (aMoves || bMoves || refillState == kBoardFalling) return;
    HandleSwapArrival();
}

bool CMatch3Board::HandleSwapArrival() {
    if (state == kBoardSwapping) {
        // The entries are exchanged before the match test, which reads the cells. The move counts
        // even if the swap is then returned.
        SwapCellEntries(swapA.get(), swapB.get());
        ++moves;
    }
    const bool matched = FindMatches();
    if (!matched && state == kBoardSwapping) {
        // Without a click limit a swap that matches nothing goes back; with a limit of 1 or more
        // it stays.
        if (clickLimit < 1) {
            SwapCellEntries(swapA.get(), swapB.get());
            // Each piece's target is again the place it came from. The early return keeps swapA
            // and swapB, which the way back still needs.
            std::swap(swapTargetA, swapTargetB);
            acceleration = 1.0f;
            state = kBoardSwappingBack;
            Match3PlaySound("swap_counter");
            return false;
        }
        state = kBoardIdle;
    } else if (!matched) {
        ResetPieceLook(GetCellOfPiece(swapA.get()), swapA.get());
        ResetPieceLook(GetCellOfPiece(swapB.get()), swapB.get());
        state = kBoardIdle;
    } else {
        ResolveMatches();
        state = kBoardIdle;
    }
    ClearSwap();
    selected = nullptr;
    return matched;
}

// ---------------------------------------------------------------- mode 1: groups

void CMatch3Board::UpdateGroupInput() {
    // The record of resolved cells is kept while the button was down, and emptied otherwise, so a
    // later group on the same cells can be resolved.
    if (!buttonWasDown) resolved.clear();
    std::vector<CMatch3WorldObject*> found;
    if (hovered) CollectColourGroup(hovered.get(), found, true);
    const int minRun = MinRun();
    // Pieces that were in the last frame's group but are not in the new one lose their highlight.
    // This has to run before group is replaced.
    for (const Match3PieceRef& piece : group)
        if (std::find(found.begin(), found.end(), piece.get()) == found.end() && piece != hovered)
            ResetPieceLook(GetCellOfPiece(piece.get()), piece.get());
    group.assign(found.begin(), found.end());
    if (static_cast<int>(group.size()) >= minRun) {
        playerActed = true;  // a group is formed
        for (const Match3PieceRef& piece : group) {
            const int cell = GetCellOfPiece(piece.get());
            if (!IsCellKind2(cell) && !IsCellKind5(cell)) HighlightPiece(piece.get());
        }
    }
    if (buttonWasDown && !buttonDown && static_cast<int>(group.size()) >= minRun) {
        ++moves;
        // The pieces are taken out of group before they are resolved, so the next frame's
        // comparison finds it empty and does not reset the look of pieces that are being removed.
        const std::vector<Match3PieceRef> taken = std::move(group);
        group.clear();
        ResolveGroupAsMatch(taken);
    }
}

void CMatch3Board::ResolveGroupAsMatch(const std::vector<Match3PieceRef>& pieces) {
    std::vector<Match3MatchEntry> line;
    // A group has no straight order, so it is handed over as one line, which ResolveMatches walks
    // entry by entry without looking for runs. Pieces no longer on the board are left out.
    for (const Match3PieceRef& piece : pieces)
        if (const int cell = GetCellOfPiece(piece.get()); cell != -1) line.push_back({piece->colour, cell});
    matchLines.clear();
    matchLines.push_back(std::move(line));
    ResolveMatches();
}

// ---------------------------------------------------------------- mode 2: chains

void CMatch3Board::UpdateChainInput() {
    // Cuts the chain down to its first pieces and gives the others their normal look back. An
    // index past the end changes nothing.
    const auto dropFrom = [this](size_t first) {
        for (size_t k = first; k < chain.size(); ++k) ResetPieceLook(GetCellOfPiece(chain[k].get()), chain[k].get());
        chain.resize(std::min(first, chain.size()));
    };
    if (buttonDown && !buttonWasDown) {
        const int cell = GetCellOfPiece(hovered.get());
        if (hovered && !IsCellKind5(cell)) {
            dropFrom(0);
            chain.push_back(hovered);
            chainClosed = false;
            playerActed = true;  // a piece is selected
            if (!IsCellKind2(cell)) HighlightPiece(hovered.get());
        }
    } else if (buttonDown && !chain.empty() && hovered && !chainClosed && hovered != chain.back()) {
        auto earlier = std::find(chain.begin(), chain.end(), hovered);
        if (earlier != chain.end()) {
            // Going back over the chain shortens it: in a chain of 5, returning to the third
            // piece, at index 2, cuts from 3 and keeps the first three.
            dropFrom(static_cast<size_t>(earlier - chain.begin()) + 1);
        } else {
            int lc = 0, lr = 0, hc = 0, hr = 0;
            GetPieceCell(chain.back().get(), lc, lr);
            const int cell = GetCellOfPiece(hovered.get());
            GetPieceCell(hovered.get(), hc, hr);
            // The sum of both distances must be 1, so a diagonal step or a skipped cell does not
            // extend the chain but closes it.
            const bool neighbour = std::abs(lc - hc) + std::abs(lr - hr) == 1;
            if (hovered->colour == chain.front()->colour && neighbour && !IsCellKind5(cell)) {
                chain.push_back(hovered);
                if (!IsCellKind2(cell)) HighlightPiece(hovered.get());
            } else {
                chainClosed = true;  // a wrong piece ends the chain: it grows no more until the release
            }
        }
    }
    // One frame after the release.
    if (buttonDown || buttonWasDown || chain.empty()) return;
    if (chain.size() < 2) {
        dropFrom(0);
        return;
    }
    group = std::move(chain);
    chain.clear();
    // A chain too short for a match is let go without counting a move.
    if (static_cast<int>(group.size()) < MinRun()) {
        for (const Match3PieceRef& piece : group) ResetPieceLook(GetCellOfPiece(piece.get()), piece.get());
        group.clear();
        return;
    }
    // Emptied so that cells resolved by an earlier chain can be resolved again by this one.
    resolved.clear();
    ++moves;
    const std::vector<Match3PieceRef> taken = std::move(group);
    group.clear();
    ResolveGroupAsMatch(taken);
}
