// The drawing of the board: the back effect under it, the cell backs with the layer animations and
// the hint, the pieces (a dragged line's piece that crosses the edge on both sides), the divider,
// the gun, the frame with the bonus-use effects and the scroll arrows, the effect over it; the find
// counters of the interface pass; and the animations that replace one board by another.
#include <algorithm>
#include <cmath>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/Vocabulary.h"
#include "engine/gfx/Sprite.h"
#include "flow/GameCursor.h"
#include "game/SceneScroller.h"
#include "minigames/match3/Match3Board.h"
#include "world/AnimationManager.h"
#include "world/Match3WorldObject.h"

namespace {

// Differs from the 0xFFFFFFFF of a usable arrow only in its top byte, which is about half.
constexpr uint32_t kBlockedArrowColour = 0x80FFFFFF;
// An upper limit, not a set value: DrawPiece takes the minimum, so a piece that is already fainter
// stays fainter.
constexpr uint8_t kAlphaCellPieceAlpha = 128;
constexpr float kFlyOffTargetX = 512.0f, kFlyOffTargetY = 1000.0f;
constexpr float kFlyOffFade = 400.0f;
constexpr float kBoardFade = 500.0f;
constexpr float kFlyInSpeed = 2.0f;
// How near its cell a piece must be for FlyPiecesIn to count it as arrived. Nothing snaps there,
// so pieces can still be up to this far off when it reports true.
constexpr float kFlyInDistance = 10.0f;

// An emitter of -1 means there is none, and without a particle service nothing is drawn.
void Match3RenderEmitter(int emitter) {
    if (IParticleService* particles = GetMediaServices().particles; particles && emitter != -1)
        particles->RenderEmitter(emitter);
}

}  // namespace

// ---------------------------------------------------------------- the board

void CMatch3Board::Render() {
    // The order of the calls is the stacking: whatever is drawn later covers what came before. A
    // lean board leaves out both particle effects but still draws its cells, pieces and frame.
    if (!hasBoard) return;
    if (!lean) Match3RenderEmitter(backFx);
    RenderCellBacks();
    RenderBoard();
    RenderBoardFrame();
    if (!lean) Match3RenderEmitter(backFxUp);
}

void CMatch3Board::RenderCellBacks() {
    CAnimationManager& animations = GetAnimationManager();
    const float s = boardScale;
    for (int i = 0; i < CellCount(); ++i) {
        const int kind = GetCellKind(i);
        // Skipping here also drops the layer animation and the hint, so a hole or gap shows
        // nothing at all.
        if (kind <= kCellHole || kind == kCellGap) continue;
        engVector at;
        CellToPosition(i, at);
        at = at - scroll;
        Sprite* back = nullptr;
        bool turned = true;
        if (StoredKind(i) == kCellUnder) {
            // A layer under its piece shows how many hits it still needs.
            const int hits = GetRemainingHits(i);
            // One to five hits pick checkSprites[0] to checkSprites[4], so 3 hits left use index
            // 2. Above five, back stays null and just the layer animation and the hint can appear.
            if (hits == 0) back = backCounterSprite, turned = false;
            else if (hits <= 5) back = checkSprites[hits - 1];
        } else {
            back = backCounterSprite;
        }
        if (back) RenderSprite(back, at.x, at.y, turned ? angle : 0.0f, s, s, nullptr);
        if (auto layer = layerAnimations.find(i); layer != layerAnimations.end())
            animations.RenderAnimation(layer->second, at.x, at.y, angle, &s, nullptr);
        // The two sources of hints are joined into one flag, so a cell named by both still gets
        // the animation once.
        const bool hinted = i == hintPair[0] || i == hintPair[1] ||
                            std::find(hintList.begin(), hintList.end(), i) != hintList.end();
        if (hinted && hintAnimation != -1) animations.RenderAnimation(hintAnimation, at.x, at.y, angle, &s, nullptr);
    }
}

void CMatch3Board::RenderBoard() {
    for (int i = 0; i < CellCount(); ++i)
        if (CMatch3WorldObject* piece = GetPieceAt(i)) DrawPiece(piece, i);
    CAnimationManager& animations = GetAnimationManager();
    // The divider is placed without subtracting scroll, so it stays put on screen while the board
    // scrolls under it. The alpha is clamped before the cast because converting a float outside
    // the range of the byte is undefined.
    if (dividerAnimation != -1 && dividerAlpha > 0) {
        const auto alpha = static_cast<unsigned char>(std::clamp(dividerAlpha, 0.0f, 255.0f));
        animations.RenderAnimation(dividerAnimation, desc.arroy_pos.x, desc.arroy_pos.y, desc.arroy_rotation, nullptr,
                                   &alpha);
    }
    if (mode != kModeGun) return;
    PlaceGun();
    if (gunAnimation != -1)
        animations.RenderAnimation(gunAnimation, gunPosition.x - scroll.x, gunPosition.y - scroll.y, 0, nullptr, nullptr);
    // With -1 as its cell the shot can't count as part of the dragged line, so it is never split
    // at the board's edge and it obeys the pieceAlpha limit.
    if (shot) DrawPiece(shot.get(), -1);
}

// Alpha and position are changed just for the draw and put back afterwards. What stays changed on
// a drawn piece is deferDraw, which ends up true; an invisible piece returns before any of this.
void CMatch3Board::DrawPiece(CMatch3WorldObject* piece, int cell) {
    if (!piece->IsVisible()) return;
    const uint8_t own = piece->GetAlpha();
    // Cells are numbered row by row, so dividing by width gives the row and the remainder gives
    // the column. lineAxis 1 means that lineIndex is a row.
    const bool inLine = lineState != 0 && cell != -1 && (lineAxis == 1 ? cell / width : cell % width) == lineIndex;
    // Pieces of the active line keep their own alpha, while the others are held down to
    // pieceAlpha. Lowering pieceAlpha therefore dims everything except the line.
    float alpha = inLine ? own : std::min(static_cast<float>(own), pieceAlpha);
    // Holding ctrl lifts this limit, and it applies to pieces of the line as well.
    if (CellAlpha(cell) != 0 && !ctrlDown) alpha = std::min(alpha, static_cast<float>(kAlphaCellPieceAlpha));
    piece->SetAlpha(static_cast<uint8_t>(std::clamp(alpha, 0.0f, 255.0f)));
    piece->deferDraw = false;

    // Along the dragged line, in the board's own frame (the piece's sprite turns with the board).
    const bool alongRow = lineAxis == 1;
    const float size = static_cast<float>(alongRow ? cellWidth : cellHeight);
    const float extent = size * static_cast<float>(alongRow ? width : height);
    // Rotating by -angle around origin undoes the board's turn, so along is the distance of the
    // piece's centre from the board's first edge, whatever the orientation.
    engVector local = engVector{piece->GetX(), piece->GetY()} - origin;
    local.Rotate(-angle);
    const float along = alongRow ? local.x : local.y;
    const engVector forward = alongRow ? engVector{1, 0} : engVector{0, 1};
    // One full board length along the line in screen terms, which is the distance between a piece
    // leaving one edge and its copy entering at the other.
    const engVector across = (alongRow ? ColumnDirection() : RowDirection()) * extent;
    // How far the piece sticks out past the first and the last edge; a value of zero or less means
    // it doesn't. With size 64 and along 16, before is 32 - 16 = 16, so out is 25: the draw in
    // place gets 25 and the copy on the far side gets 75.
    const float before = size * 0.5f - along, after = along + size * 0.5f - extent;
    // The piece is moved, drawn and moved back, so both halves start from the same home. The clamp
    // matters once a piece is more than a cell outside: before = 80 with size 64 gives 125 and
    // -25, which become 100 and 0.
    const auto clipped = [&](float percent, const engVector& direction, const engVector& shift) {
        const engVector home{piece->GetX(), piece->GetY()};
        piece->SetPositionV(home + shift);
        const float p = std::clamp(percent, 0.0f, 100.0f);
        piece->DrawClipped(alongRow ? p : 0, alongRow ? 0 : p, direction);
        piece->SetPositionV(home);
    };
    // Testing size first keeps the division below away from zero. A line piece that lies wholly
    // inside falls through to the plain Render.
    if (inLine && size > 0 && before > 0) {
        const float out = before / size * 100.0f;
        clipped(out, forward, {});
        clipped(100.0f - out, forward * -1.0f, across);
    } else if (inLine && size > 0 && after > 0) {
        const float out = after / size * 100.0f;
        clipped(out, forward * -1.0f, {});
        clipped(100.0f - out, forward, across * -1.0f);
    } else {
        piece->Render();
    }
    // Drawn here, over the cell backs: the game's display pass leaves the piece alone this frame.
    piece->deferDraw = true;
    // Without this the limited value would become the piece's own alpha, and the piece would stay
    // dim after the limit is lifted.
    piece->SetAlpha(own);
}

// The dynamic border moves with the scroll, while the point animations and the border sprite keep
// fixed screen positions. The border sprite comes after the animations and so covers them where
// they overlap.
void CMatch3Board::RenderBoardFrame() {
    if (dynamicBorderSprite) {
        const engVector at = desc.dynamic_border_local_position - scroll;
        RenderSprite(dynamicBorderSprite, at.x, at.y, angle, boardScale, boardScale, nullptr);
    }
    CAnimationManager& animations = GetAnimationManager();
    if (!lean)
        for (const PointAnimation& point : pointAnimations)
            animations.RenderAnimation(point.animation, point.position.x, point.position.y, 0, nullptr, nullptr);
    if (borderSprite) {
        const engVector& at = desc.border_local_position;
        RenderSprite(borderSprite, at.x, at.y, angle, boardScale, boardScale, nullptr);
    }
    if (!lean) RenderScrollArrows();
}

// ---------------------------------------------------------------- the scroll arrows

bool CMatch3Board::CanScrollToward(int side) const {
    // Sides run 0 left, 1 up, 2 right and 3 down, and scrollArrows is indexed by the same numbers,
    // so both must change together.
    const SceneScroller& scroller = GetSceneScroller();
    const ClipSettings& clip = GetClipSettings();
    switch (side) {
        case 0:
            return scroller.CanScrollLeft();
        case 1:
            return scroller.CanScrollUp();
        case 2:
            return scroller.CanScrollRight(clip.hasProfile, clip.wideScreen);
        default:
            return scroller.CanScrollDown(clip.hasProfile, clip.wideScreen);
    }
}

void CMatch3Board::RenderScrollArrows() {
    for (int side = 0; side < 4; ++side) {
        const ScrollArrow& arrow = scrollArrows[side];
        if (!arrow.normal) continue;
        const bool can = CanScrollToward(side);
        const bool pressed = buttonDown && IsPointOverSprite(arrow.normal, arrow.position, mouse);
        // The hovered sprite shows while the button is held over an arrow that can scroll, not on
        // mere pointing. The hit test uses the normal sprite in either case, so the active area
        // doesn't change with the picture.
        Sprite* sprite = pressed && can && arrow.hovered ? arrow.hovered : arrow.normal;
        const uint32_t colour = can ? 0xFFFFFFFF : kBlockedArrowColour;
        RenderSprite(sprite, arrow.position.x, arrow.position.y, 0, 1, 1, &colour);
    }
}

bool CMatch3Board::IsMouseOverScrollArrow() const {
    // A side without a normal sprite never matches, because IsPointOverSprite returns false on
    // null. Arrows that can't scroll at the moment do count.
    for (const ScrollArrow& arrow : scrollArrows)
        if (IsPointOverSprite(arrow.normal, arrow.position, mouse)) return true;
    return false;
}

// Besides answering, this sets the cursor on every call while the right button is held. A press on
// an arrow returns first and leaves the cursor alone, and an empty or unknown cursor name skips
// the change but still returns true.
bool CMatch3Board::IsInputHeld() {
    if (lean) return false;
    if (buttonDown && IsMouseOverScrollArrow()) return true;
    if (!rightDown) return false;
    if (const int cursor = desc.cursor.empty() ? -1 : FindGameCursorIndex(desc.cursor); cursor != -1)
        SetGameCursor(cursor);
    return true;
}

// ---------------------------------------------------------------- the interface pass

void CMatch3Board::RenderInterface() {
    RenderFindCounters();
    if (IParticleService* particles = GetMediaServices().particles; particles && !lean)
        for (int emitter : runningEmitters) particles->RenderEmitter(emitter);
}

void CMatch3Board::RenderFindCounters() {
    // Positions and views are matched by index, so the shorter list sets how many are drawn.
    const size_t views = std::min(desc.find_counters_interface_pos.size(), findCounterViews.size());
    for (size_t k = 0; k < views; ++k) {
        const TCellCounterGui& item = desc.find_counters_interface_pos[k];
        const auto counter = findCounters.find(item.counter_type);
        // A type with no running counter draws nothing, not even its back.
        if (counter == findCounters.end()) continue;
        const FindCounterView& view = findCounterViews[k];
        if (view.back) RenderSprite(view.back, item.position.x, item.position.y, 0, 1, 1, nullptr);
        Sprite* fill = view.fill;
        if (!fill) continue;
        // A counter that needs nothing is full.
        const FindCounter& value = counter->second;
        const float part = value.needed <= 0 ? 1.0f : std::clamp(static_cast<float>(value.found) / value.needed, 0.0f, 1.0f);
        // At zero progress the back stands alone; a zero-height fill is never drawn.
        if (part <= 0) continue;
        // The fill grows from the bottom: its texture rectangle is cut from the top.
        const float x = fill->texX, y = fill->texY, w = fill->width, h = fill->height;
        // With 1 found of 4 needed and a fill 100 high, part is 0.25 and cut is 75: the lowest 25
        // rows of the texture are drawn 75 lower, so the bottom edge stays in place.
        const float cut = h * (1.0f - part);
        fill->SetTextureRect(x, y + cut, w, h - cut);
        RenderSprite(fill, item.position.x, item.position.y + cut, 0, 1, 1, nullptr);
        // The rectangle belongs to the sprite itself and is read as the full size on the next
        // draw. Left cut, the fill would shrink from frame to frame.
        fill->SetTextureRect(x, y, w, h);
    }
}

// ---------------------------------------------------------------- board change animations

bool CMatch3Board::FlyPiecesOff(float distance, bool old, bool fade) {
    // Each call moves the pieces one step, so it has to be repeated until it returns true. With no
    // pieces on the chosen board it returns true at once.
    std::vector<CMatch3WorldObject*> pieces;
    if (old) {
        for (const auto& [cell, piece] : oldBoard)
            if (piece) pieces.push_back(piece.get());
    } else {
        for (const Match3PieceRef& piece : cells)
            if (piece) pieces.push_back(piece.get());
    }
    bool allNear = true;
    for (CMatch3WorldObject* piece : pieces) {
        engVector at{piece->GetX(), piece->GetY()};
        const engVector target = FlyOffTarget(at);
        MoveTowards(at, target, settleSpeed * 2.0f);
        piece->SetPositionV(at);
        if (fade) {
            float alpha = piece->GetAlpha();
            ApproachValue(alpha, 0.0f, kFlyOffFade);
            piece->SetAlpha(static_cast<uint8_t>(std::clamp(alpha, 0.0f, 255.0f)));
        }
        // Measured after the step, so a piece that comes within distance in this call already
        // counts.
        if ((target - at).Length() > distance) allNear = false;
    }
    return allNear;
}

// Drawing subtracts scroll, so adding it here keeps the target at one point of the screen. The
// piece's own position plays no part.
engVector CMatch3Board::FlyOffTarget(const engVector&) const { return engVector{kFlyOffTargetX, kFlyOffTargetY} + scroll; }

// Old pieces fade out and current ones fade in during the same calls. The result is true once
// ApproachValue reports no change for any piece of either board, so one slow piece holds back the
// whole switch.
bool CMatch3Board::FadeBoards() {
    bool fading = false;
    const auto fadeTo = [&](CMatch3WorldObject* piece, float goal) {
        float alpha = piece->GetAlpha();
        if (ApproachValue(alpha, goal, kBoardFade)) fading = true;
        piece->SetAlpha(static_cast<uint8_t>(std::clamp(alpha, 0.0f, 255.0f)));
    };
    for (const auto& [cell, piece] : oldBoard)
        if (piece) fadeTo(piece.get(), 0.0f);
    for (const Match3PieceRef& piece : cells)
        if (piece) fadeTo(piece.get(), 255.0f);
    return !fading;
}

bool CMatch3Board::FlyPiecesIn() {
    bool allNear = true;
    for (int i = 0; i < CellCount(); ++i) {
        CMatch3WorldObject* piece = GetPieceAt(i);
        if (!piece) continue;
        const engVector home = CellCentre(i);
        engVector at{piece->GetX(), piece->GetY()};
        MoveTowards(at, home, kFlyInSpeed);
        piece->SetPositionV(at);
        int c = 0, r = 0;
        // A piece stays hidden until its position is inside the board's rectangle, so none is seen
        // flying in from outside. The cell numbers are not used, but the call does overwrite
        // localPoint.
        piece->SetVisible(PointToCell(at.x, at.y, c, r));
        if ((home - at).Length() > kFlyInDistance) allNear = false;
    }
    return allNear;
}
