// The board's geometry: cells and design points both ways through the board's turn, gravity by
// orientation, the landing and wrapping of a dragged line's pieces, and the scroll snap.
#include <cmath>

#include "core/SpriteHitTest.h"
#include "minigames/match3/Match3Board.h"

namespace {

// A float cut toward zero into an int; NaN and values beyond a quarter of the int range give a
// number far outside any board, so no conversion overflows.
int Match3TruncCell(float value) {
    constexpr float kFar = 536870912.0f;
    // Written as a negated test because every comparison with NaN is false: NaN enters this branch
    // and gives -536870912.
    if (!(value > -kFar)) return -static_cast<int>(kFar);
    if (value >= kFar) return static_cast<int>(kFar);
    return static_cast<int>(value);
}

constexpr float kScreenWidth = 1024.0f;
constexpr float kScreenHeight = 768.0f;

}  // namespace

bool CMatch3Board::CellToPosition(int i, engVector& out, bool unchecked) const {
    // The width test guards the division below even for unchecked calls. On failure out is left
    // untouched.
    if (width < 1 || (!IsValidIndex(i) && !unchecked)) return false;
    // With width 8, cell 19 is column 3, row 2. With 64 by 64 cells at scale 1 its corner lies at
    // {192, 128} from origin before the turn.
    const int c = i % width, r = i / width;
    engVector offset{static_cast<float>(c) * cellWidth * boardScale, static_cast<float>(r) * cellHeight * boardScale};
    out = origin + offset.Rotate(angle);
    return true;
}

engVector CMatch3Board::CellCentre(int i) const {
    // Starting from origin gives a defined result even when CellToPosition refuses because the
    // board has no width. The call is unchecked, so an index off the board gets a centre too.
    engVector corner = origin;
    CellToPosition(i, corner, true);
    engVector half{cellWidth * 0.5f * boardScale, cellHeight * 0.5f * boardScale};
    return corner + half.Rotate(angle);
}

bool CMatch3Board::PointToCell(float x, float y, int& c, int& r, bool unchecked) {
    engVector local = engVector{x, y} - origin;
    local.Rotate(-angle);
    const engVector q = origin + local;
    // Stored before any test, so localPoint is updated even by a call that returns false.
    localPoint = q;
    const float boardW = static_cast<float>(width) * cellWidth, boardH = static_cast<float>(height) * cellHeight;
    if (!unchecked && (q.x < origin.x || q.y < origin.y || q.x > origin.x + boardW || q.y > origin.y + boardH))
        return false;
    if (cellWidth < 1 || cellHeight < 1) {
        c = r = -1;
        return false;
    }
    engVector d = q - origin;
    // Truncation rounds toward zero, so without this shift a point just outside would land in
    // column 0. With 64 wide cells, x = -10 becomes -74 and gives column -1.
    if (d.x < 0) d.x -= static_cast<float>(cellWidth);
    if (d.y < 0) d.y -= static_cast<float>(cellHeight);
    c = Match3TruncCell(d.x / static_cast<float>(cellWidth));
    r = Match3TruncCell(d.y / static_cast<float>(cellHeight));
    // A point exactly on the far edge passes the rectangle test but divides to c == width, and is
    // turned away here.
    if (!unchecked && (c < 0 || c >= width || r < 0 || r >= height)) return false;
    return true;
}

// The screen direction in which the column number grows. In orientation 1 that is {0, -1}, so the
// next column lies higher on the screen.
engVector CMatch3Board::ColumnDirection() const {
    static constexpr engVector kByOrientation[4] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
    return kByOrientation[orientation & 3];
}

engVector CMatch3Board::RowDirection() const {
    static constexpr engVector kByOrientation[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    return kByOrientation[orientation & 3];
}

// The results are not checked against the board, so callers have to test them. The down steps
// agree with ColumnDirection and RowDirection: in orientation 1 down is one column back, and the
// reverse of {0, -1} points to the screen bottom.
void CMatch3Board::GravityNeighbours(int c, int r, int& downC, int& downR, int side[2][2]) const {
    // The down step by orientation, and the axis the two sides lie on.
    static constexpr int kDown[4][2] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
    const int o = orientation & 3;
    downC = c + kDown[o][0];
    downR = r + kDown[o][1];
    const bool sidesAlongRow = o == 0 || o == 2;
    side[0][0] = sidesAlongRow ? c - 1 : c;
    side[0][1] = sidesAlongRow ? r : r - 1;
    side[1][0] = sidesAlongRow ? c + 1 : c;
    side[1][1] = sidesAlongRow ? r : r + 1;
}

bool CMatch3Board::FindLandingOffset(const engVector& point, engVector& out, const engVector& motion, int dc, int dr) {
    int c = 0, r = 0;
    PointToCell(point.x, point.y, c, r, true);
    // A dragged row moves its pieces along the columns' axis, a dragged column along the rows'.
    const bool alongColumns = lineAxis == 1;
    // Motion with no part along the line counts as forward.
    const int sign = motion.Dot(alongColumns ? ColumnDirection() : RowDirection()) < 0 ? -1 : 1;
    bool onBoard = false;
    // The walk ends at the first cell that can take a piece or at the first step off the board,
    // and the result tells which.
    for (int steps = 0; steps <= width + height + 1; ++steps) {
        const int i = IndexOf(c + dc, r + dr);
        onBoard = i != -1;
        if (!onBoard) break;
        const int kind = GetCellKind(i);
        const bool skipped = kind == kCellHole || kind == kCellCover || kind == kCellCoverSpawn || kind == kCellStone ||
                             kind == kCellGap || kind == kCellSkipped;
        if (!skipped) break;
        (alongColumns ? dc : dr) += sign;
    }
    // Whole cells are added to the point, so the piece keeps its offset within the cell. This is
    // set even when the walk left the board, and WrapPosition relies on that to bring the point in
    // from the other side.
    out = point + ColumnDirection() * (static_cast<float>(dc) * cellWidth) +
          RowDirection() * (static_cast<float>(dr) * cellHeight);
    return onBoard;
}

void CMatch3Board::WrapPosition(engVector& out, const engVector& position, const engVector& delta) {
    const engVector acrossColumns = ColumnDirection() * (static_cast<float>(width) * cellWidth);
    const engVector acrossRows = RowDirection() * (static_cast<float>(height) * cellHeight);
    engVector p = position;
    // A line of holes and gaps never settles: after as many steps as the board has cells the
    // position stays where it was.
    const int limit = CellCount() > 0 ? CellCount() : 1;
    for (int step = 0; step < limit; ++step) {
        int c = 0, r = 0;
        PointToCell(p.x, p.y, c, r, true);
        // Wrapping and skipping alternate. In orientation 0 with eight 64 wide cells, a point in
        // column -1 moves by 512 into column 7; if that is a hole and the motion is to the left,
        // the landing is column 6, which the next round accepts.
        if (c < 0) p += acrossColumns;
        else if (c >= width) p += acrossColumns * -1.0f;
        if (r < 0) p += acrossRows;
        else if (r >= height) p += acrossRows * -1.0f;
        engVector landed;
        FindLandingOffset(p, landed, delta, 0, 0);
        if (landed.Length() == p.Length()) {
            out = p;
            return;
        }
        p = landed;
    }
    out = position;
}

bool CMatch3Board::IsPointOverSprite(Sprite* sprite, const engVector& position, const engVector& point) {
    if (!sprite) return false;
    const engVector local = point - position;
    // Turns the offset from the drawing position into texture coordinates. No angle or scale
    // enters, so the sprite is tested as if drawn upright at full size.
    const engVector texel{local.x + sprite->hotX + sprite->texX, local.y + sprite->hotY + sprite->texY};
    return TestSpritePixelHitInRect(sprite, texel, 0, 0.5f, false, 0, 0);
}

bool CMatch3Board::IsPointOverBorder(const engVector& point) const {
    return IsPointOverSprite(borderSprite, desc.border_local_position, point);
}

bool CMatch3Board::IsPairOnScreen(int c1, int r1, int c2, int r2) const {
    // Both centres must be within the screen and clear of the border sprite; one that fails rules
    // out the pair.
    for (int i : {IndexOf(c1, r1), IndexOf(c2, r2)}) {
        if (i == -1) return false;
        const engVector centre = CellCentre(i) - scroll;
        if (centre.x < 0 || centre.x > kScreenWidth || centre.y < 0 || centre.y > kScreenHeight) return false;
        if (IsPointOverBorder(centre)) return false;
    }
    return true;
}

bool CMatch3Board::GetScrollSnap(const engVector& offset, const engVector& speed, engVector& out) const {
    // Cleared first, so an axis that is already aligned, or a call without a board, leaves no
    // correction behind.
    out = engVector{};
    if (!hasBoard) return false;
    bool snapped = false;
    const float cw = static_cast<float>(cellWidth), ch = static_cast<float>(cellHeight);
    // The last whole cell toward zero. With cw 64 and offset.x 150 it is 128: moving with positive
    // speed, out.x is 64 - 22 = 42 and leads on to 192; otherwise it is -22 and leads back to 128.
    const float gx = cw * std::trunc(offset.x / cw);
    if (gx != offset.x) {
        out.x = speed.x > 0 ? cw - std::fabs(gx - offset.x) : gx - offset.x;
        snapped = true;
    }
    const float gy = ch * std::trunc(offset.y / ch);
    if (gy != offset.y) {
        // With ch 64 and offset.y -150, gy is -128: negative speed gives 22 - 64 = -42 and leads
        // to -192, any other speed gives 22 and leads to -128.
        out.y = speed.y < 0 ? std::fabs(gy - offset.y) - ch : gy - offset.y;
        snapped = true;
    }
    return snapped;
}
