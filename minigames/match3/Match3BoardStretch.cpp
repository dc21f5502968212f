// Mode 3 ("stretch"): the player drags a whole row or column, which wraps around the board; the
// runs it forms show while it is held and are resolved once it settles, and a line that forms
// none slides back to its cells.
#include <algorithm>
#include <cmath>

#include "core/Motion.h"
#include "minigames/match3/Match3Board.h"
#include "world/Match3WorldObject.h"

namespace {

constexpr float kStretchStartPixels = 8.0f;
constexpr float kStretchMaxStep = 50.0f;
constexpr float kStretchBackSpeed = 4.0f;
constexpr int kStretchLookHover = 4;

}  // namespace

void CMatch3Board::UpdateStretchInput() {
    if (refillState != kBoardIdle) return;
    if (lineState == 2) {
        if (!SettlePieces()) lineState = 0;
        return;
    }
    if (lineState == 3) {
        const engVector before = dragOffset;
        const float dt = frameTime;
        const bool sliding = MoveTowards(dragOffset, engVector{}, kStretchBackSpeed, &dt);
        dragPress = before;
        DragLine();
        if (!sliding) lineState = 0;
        return;
    }
    if (!buttonDown) {
        if (lineState == 0) {
            dragOffset = engVector{};
            dragPress = mouse;
        } else if (lineState == 1) {
            ++moves;
            if (group.empty()) {
                lineState = 3;
                dragPress = dragOffset;
            } else {
                lineState = 2;
            }
        }
        group.clear();
        return;
    }
    scoring = true;
    if (lineState == 0 && hovered) {
        int c = 0, r = 0;
        if (!GetPieceCell(hovered.get(), c, r)) return;
        // The distance in the board's own axes (taken unsigned again after the turn, so a board
        // turned by a half or a quarter turn still tells its rows from its columns).
        engVector d{std::fabs(mouse.x - dragPress.x), std::fabs(mouse.y - dragPress.y)};
        d.Rotate(angle);
        d = engVector{std::fabs(d.x), std::fabs(d.y)};
        int axis = -1;
        if (d.x > kStretchStartPixels && (lean || CanDragLine(1, c, r))) axis = 1;
        else if (d.y > kStretchStartPixels && (lean || CanDragLine(0, c, r))) axis = 0;
        if (axis == -1) return;
        lineState = 1;
        lineAxis = axis;
        lineIndex = axis == 1 ? r : c;
        dragPress = mouse;
        return;
    }
    if (lineState != 1) return;
    DragLine();
    // The runs the line forms now are shown (and resolved once it is let go).
    std::vector<Match3PieceRef> matched;
    if (FindMatches()) {
        for (const auto& line : matchLines)
            for (const Match3MatchEntry& entry : line)
                if (CMatch3WorldObject* piece = entry.colour == -1 ? nullptr : GetPieceAt(entry.cell))
                    if (std::find(matched.begin(), matched.end(), piece) == matched.end()) matched.push_back(piece);
    }
    matchLines.clear();
    for (const Match3PieceRef& piece : matched) {
        const int cell = GetCellOfPiece(piece.get());
        if (std::find(group.begin(), group.end(), piece) == group.end() && !IsCellKind2(cell))
            SetPieceLook(cell, piece.get(), kStretchLookHover, GetHitsLeftAfterHit(cell));
    }
    for (const Match3PieceRef& piece : group)
        if (std::find(matched.begin(), matched.end(), piece) == matched.end())
            ResetPieceLook(GetCellOfPiece(piece.get()), piece.get());
    group = std::move(matched);
}

// Moves every piece of the dragged line by the change from the press point: to the mouse while
// dragging, to the drag offset while sliding back (the press point then holds the old offset).
void CMatch3Board::DragLine() {
    const bool sliding = lineState == 3;
    const engVector point = sliding ? dragOffset : mouse;
    std::vector<CMatch3WorldObject*> dragged;
    engVector delta;
    const int count = lineAxis == 1 ? width : height;
    for (int k = 0; k < count; ++k) {
        const int c = lineAxis == 1 ? k : lineIndex, r = lineAxis == 1 ? lineIndex : k;
        DragPiece(c, r, dragged, delta, &point);
    }
    if (!dragged.empty()) ApproachValue(pieceAlpha, 128.0f, 80.0f, &frameTime);
    if (!sliding) {
        const bool alongX = (lineAxis == 1) == (orientation % 2 == 0);
        (alongX ? dragOffset.x : dragOffset.y) += alongX ? delta.x : delta.y;
    }
    dragPress = point;
    ReRegisterPieces(dragged);
}

void CMatch3Board::DragPiece(int c, int r, std::vector<CMatch3WorldObject*>& set, engVector& delta,
                             const engVector* point) {
    delta = (point ? *point : mouse) - dragPress;
    const float length = delta.Length();
    if (length > kStretchMaxStep) delta *= kStretchMaxStep / length;
    const int i = IndexOf(c, r);
    CMatch3WorldObject* piece = GetPieceAt(i);
    const int kind = GetCellKind(i);
    if (!piece || (kind != kCellPlain && kind != kCellUnder)) return;
    if (std::find(set.begin(), set.end(), piece) == set.end()) set.push_back(piece);
    piece->SetAlpha(255);
    // Rows move along the screen x in orientations 0 and 2, columns in 1 and 3.
    const bool alongX = (lineAxis == 1) == (orientation % 2 == 0);
    engVector at{piece->GetX(), piece->GetY()};
    (alongX ? at.x : at.y) += alongX ? delta.x : delta.y;
    engVector wrapped;
    WrapPosition(wrapped, at, delta);
    piece->SetPositionV(wrapped);
}

bool CMatch3Board::CanDragLine(int axis, int c, int r) const {
    const int count = axis == 0 ? height : width;
    if (count < 1) return false;
    for (int k = 0; k < count; ++k) {
        const int i = axis == 0 ? IndexOf(c, k) : IndexOf(k, r);
        if (i == -1) return false;
        const int kind = GetCellKind(i);
        if (kind == kCellCover || kind == kCellCoverSpawn || kind == kCellStone) return false;
        if (kind > 0 && kind != kCellGap && !GetPieceAt(i)) return false;
    }
    return true;
}

void CMatch3Board::ReRegisterPieces(const std::vector<CMatch3WorldObject*>& set) {
    std::map<CMatch3WorldObject*, int> before;
    for (CMatch3WorldObject* piece : set) {
        const int old = GetCellOfPiece(piece);
        before[piece] = old;
        if (old != -1) ClearCell(old);
    }
    std::vector<CMatch3WorldObject*> unplaced;
    for (CMatch3WorldObject* piece : set) {
        int c = 0, r = 0;
        const int i = PointToCell(piece->GetX(), piece->GetY(), c, r) ? IndexOf(c, r) : -1;
        if (i != -1 && !GetPieceAt(i)) SetPieceAt(i, piece);
        else unplaced.push_back(piece);
    }
    // A piece whose cell another one took keeps its own, so the map never loses it.
    for (CMatch3WorldObject* piece : unplaced)
        if (!GetPieceAt(before[piece])) SetPieceAt(before[piece], piece);
}

void CMatch3Board::SyncShadowPieces() {
    for (auto& [cell, copy] : shadowPieces) {
        CMatch3WorldObject* piece = GetPieceAt(cell);
        if (!piece || !copy) continue;
        copy->SetAlpha(piece->GetAlpha());
        copy->SetPositionV({piece->GetX(), piece->GetY()});
        copy->SetUniformScale(piece->GetScaleX());
        copy->SetRotation(piece->GetRotation());
    }
}
