/*
 * Runs the tile grid as a phase machine: UpdateGame reads the pointer once a frame and hands it to
 * the step of the current phase. Two parallel tables carry the game: grid says which tile belongs
 * on a cell and changes at once with a move, while cells keeps the places read at set-up. Slide
 * writes a tile's destination into its base position and starts a tween, so a move has ended when
 * position and base position agree; the solution is tested for a win after that. BuildGrid either
 * fills both tables completely or leaves them empty, and an empty grid makes the game inert. The
 * global g_SuspendObjectHitTest is raised by a press on a tile and has to be lowered on each way
 * out of it.
 */
#include "minigames/set_c/RowsColumnsMove.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/CoreLog.h"
#include "data/ParamLookup.h"
#include "flow/GameCursor.h"
#include "game/LinkedObjects.h"
#include "game/LocationHost.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/MiniGameTweens.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateSetUps.h"
#include "world/SpriteWorldObject.h"
#include "world/WorldObject.h"

namespace {

constexpr int kRowsColumnsLinearEasing = 1;  // ease_linear
constexpr int kRowsColumnsSkipEasing = 6;    // ease_inCubic

// The marker is assigned and never computed, so the exact float comparison holds. Both coordinates
// have to carry it.
bool RowsColumnsUnset(const engVector& cell) {
    return cell.x == CRowsColumnsMove::kUnset && cell.y == CRowsColumnsMove::kUnset;
}

engVector RowsColumnsPoint(const std::string& text) {
    engVector point;
    ParseVector2(point, text, "|");
    return {SetMiniGame::CoordinateOf(point.x), SetMiniGame::CoordinateOf(point.y)};
}

// A duration of the data in whole milliseconds; an empty text gives the default.
int RowsColumnsDuration(const std::string& text, int fallback) {
    return text.empty() ? fallback : static_cast<int>(SetMiniGame::NumberOf(text));
}

}  // namespace

// The flag is global and outlives the game: closed in the middle of a press or a drag, the game
// would leave it raised for whatever runs next.
CRowsColumnsMove::~CRowsColumnsMove() { g_SuspendObjectHitTest = false; }

std::optional<std::string> CRowsColumnsMove::SaveState() { return SaveEmptyIntState(); }
bool CRowsColumnsMove::LoadState(const std::string& text) { return LoadEmptyIntState(text); }

void CRowsColumnsMove::ResolveObjects() {
    g_SuspendObjectHitTest = false;
    PuzzleBase::ResolveObjects();
}

// Lowers the flag and nothing more: tiles, phase and selection stay as they are, and no new layout
// is made.
void CRowsColumnsMove::InitGameAgain() { g_SuspendObjectHitTest = false; }

void CRowsColumnsMove::InitGame() {
    BeginSetUp();
    grid.clear();
    cells.clear();
    phase = kIdle;
    dragged.clear();
    selectionRow.clear();
    selectionColumn.clear();
    pressedCell = selectedCell = {kUnset, kUnset};
    pressedArrow = nullptr;
    hovered = nullptr;
    arrows = behavior.params2;
    // Emptied before the lookup, so that no values of an earlier set-up remain when the data has
    // no such group.
    fields = m_BackParam = TParam{};
    FindParamGroup(behavior.params, "Fields", fields);
    FindParamGroup(behavior.params, "BackObjects", m_BackParam);
    if (!BuildGrid()) return;
    for (size_t r = 0; r < grid.size(); ++r)
        for (size_t c = 0; c < grid[r].size(); ++c) {
            // Position and base position start out equal, which AllArrived reads as a tile at
            // rest.
            CWorldObject* tile = grid[r][c];
            const engVector at = cells[r][c];
            tile->SetPosition(at.x, at.y);
            *tile->GetBasePosition() = at;
            tile->SetState(kNormal, false);
        }
    // The result is not used: a start arrangement that already equals the solution is won once a
    // swap or a dropped line has come to rest.
    CheckTiles();
}

bool CRowsColumnsMove::BuildGrid() {
    // Rows and columns are bounded by the lists before they are multiplied.
    const size_t shortest = std::min({fields.actions.size(), fields.actions2.size(), fields.actions3.size()});
    // The negated comparisons also turn away a NaN. With 12 entries in the shortest list, 3 rows
    // by 4 columns pass, while 4 by 4 pass the single bounds but fail on the product 16. A
    // fraction is cut off, so 3.7 rows count as 3.
    const double rowsRead = NumberOf(fields.value), columnsRead = NumberOf(fields.value2);
    if (!(rowsRead >= 1.0) || !(columnsRead >= 1.0) || rowsRead > static_cast<double>(shortest) ||
        columnsRead > static_cast<double>(shortest))
        return false;
    const size_t rows = static_cast<size_t>(rowsRead), columns = static_cast<size_t>(columnsRead);
    if (rows * columns > shortest) return false;
    // A copy is shuffled, so fields.actions keeps the order of the data for the next set-up.
    std::vector<std::string> names = fields.actions;
    if (fields.value5 == "true") RandomShuffle(names.begin(), names.end());
    for (const TParam& arrow : arrows)
        if (CWorldObject* object = arrow.value.empty() ? nullptr : FindObjectByName(arrow.value))
            object->SetState(kArrowNormal, false);
    grid.assign(rows, {});
    cells.assign(rows, {});
    for (size_t r = 0; r < rows; ++r)
        for (size_t c = 0; c < columns; ++c) {
            // Row-major index into the lists: with 4 columns, row 2 and column 1 give entry 9.
            const size_t k = r * columns + c;
            cells[r].push_back(RowsColumnsPoint(fields.actions3[k]));
            CWorldObject* tile = names[k].empty() ? nullptr : FindObjectByName(names[k]);
            if (tile) {
                grid[r].push_back(tile);
                continue;
            }
            // The moves need a tile on every cell: without one there is no grid.
            if (!missingTileLogged) {
                // Never reset, so a set-up run again, by Skip for example, does not repeat the log
                // line.
                missingTileLogged = true;
                const TGame* game = GetDescription();
                CoreLog("Mini-game %s: the tile \"%s\" of cell %zu is no object of the game; no grid is laid out",
                        game ? game->path.c_str() : "?", names[k].c_str(), k);
            }
            // The rows filled so far go too: the other methods take a grid that is not empty as
            // complete, and read grid[0] for the column count.
            grid.clear();
            cells.clear();
            return false;
        }
    return true;
}

// The row goes into x and the column into y, the reverse of the screen's axes; pressedCell and
// selectedCell keep the same order.
engVector CRowsColumnsMove::FindCell(const CWorldObject* object) const {
    engVector found{kUnset, kUnset};
    if (!object) return found;
    for (size_t r = 0; r < grid.size(); ++r)
        for (size_t c = 0; c < grid[r].size(); ++c)
            if (grid[r][c] == object) found = {static_cast<float>(r), static_cast<float>(c)};
    return found;
}

// Entry k of the result is the tile of row k. ShiftDraggedLine and DragStep rely on this order to
// put a dragged column back into the grid.
void CRowsColumnsMove::CollectColumn(std::vector<CWorldObject*>& into) const {
    if (RowsColumnsUnset(pressedCell)) return;
    const size_t c = static_cast<size_t>(pressedCell.y);
    for (const auto& row : grid)
        if (c < row.size()) into.push_back(row[c]);
}

void CRowsColumnsMove::CollectRow(std::vector<CWorldObject*>& into) const {
    if (RowsColumnsUnset(pressedCell)) return;
    const size_t r = static_cast<size_t>(pressedCell.x);
    if (r < grid.size()) into.insert(into.end(), grid[r].begin(), grid[r].end());
}

void CRowsColumnsMove::SetObjectsState(std::vector<CWorldObject*> objects, int state) {
    for (CWorldObject* object : objects)
        if (object) object->SetState(state, false);
}

// Walks the grid row by row with k as the index into the solution list. A lit tile keeps its state
// and stays out of the count, but on a wrong cell it still makes the result false. The count is
// stored even when it falls, so regaining a lost tile sounds again. Lowering the hit-test flag
// here is what ends the suspension after a drag.
bool CRowsColumnsMove::CheckTiles() {
    g_SuspendObjectHitTest = false;
    bool allCorrect = true;
    int count = 0;
    long k = 0;
    for (const auto& row : grid)
        for (CWorldObject* tile : row) {
            const bool highlighted = tile->GetStateIndex() == kHighlighted;
            if (tile->GetName() == TextAt(fields.actions2, k)) {
                if (!highlighted) {
                    tile->SetState(kInPlace, false);
                    ++count;
                }
            } else {
                allCorrect = false;
                if (!highlighted) tile->SetState(kNormal, false);
            }
            ++k;
        }
    if (count > correctCount) KeepDataSoundPlaying(m_BackParam.value3, "m_BackParam.m_Value3.c_str()");
    correctCount = count;
    return allCorrect;
}

// The base position is set at once and the tween catches up, so AllArrived cannot take the tile as
// arrived in between. The duration is the same whatever the distance, so tiles started together
// also end together.
void CRowsColumnsMove::Slide(CWorldObject* tile, const engVector& to) const {
    if (!tile) return;
    *tile->GetBasePosition() = to;
    // A tile still on its way takes the new way from where it stands.
    tile->StopAllTweens(false);
    StartMoveToTween(tile, to.x, to.y, RowsColumnsDuration(fields.value4, kDefaultSlideMs), 1, false, 0,
                     kRowsColumnsLinearEasing);
}

// The comparison is exact: a tile that stopped a fraction beside its base position would hold the
// phase for good. Null entries count as arrived.
bool CRowsColumnsMove::AllArrived(const std::vector<CWorldObject*>& tiles) const {
    for (CWorldObject* tile : tiles)
        if (tile && *tile->GetPosition() != *tile->GetBasePosition()) return false;
    return true;
}

bool CRowsColumnsMove::GridArrived() const {
    for (const auto& row : grid)
        if (!AllArrived(row)) return false;
    return true;
}

// Sets the state on the whole grid because tiles of a selection are still lit after an arrow swap
// and CheckTiles leaves those alone. UpdateGame has no case for kSolved, so later presses do
// nothing.
void CRowsColumnsMove::Win() {
    phase = kSolved;
    for (const auto& row : grid) SetObjectsState(row, kInPlace);
    Solve();
}

void CRowsColumnsMove::UpdateGame(float) {
    if (!InputGateOpen()) return;
    const PointerFrame pointer = ReadPointer();
    hovered = pointer.under;
    if (grid.empty()) return;
    switch (phase) {
        case kIdle:
            if (pointer.pressed) Press(pointer);
            break;
        case kSwapping:
            // The arrow stays pressed and further input waits until the whole grid is at rest. The
            // selection is kept, so the same row or column can be moved on with the next arrow.
            if (!GridArrived()) break;
            if (pressedArrow) pressedArrow->SetState(kArrowNormal, false);
            pressedArrow = nullptr;
            phase = kIdle;
            if (CheckTiles()) Win();
            break;
        case kPressed:
            // With value5 given, the press becomes a click on the next update, without waiting for
            // the release. Otherwise StartDrag is tried on each held frame until the threshold is
            // passed.
            if (!pointer.held || !m_BackParam.value5.empty()) ResolveClick();
            else StartDrag(pointer);
            break;
        case kColumnDrag: DragStep(pointer, true); break;
        case kRowDrag: DragStep(pointer, false); break;
        case kSettling:
            KeepDataSoundPlaying(m_BackParam.value4, "m_BackParam.m_Value4.c_str()");
            // The list is emptied after the arrival, since both this test and the drawing above
            // the grid need it until then.
            if (!AllArrived(dragged)) break;
            phase = kIdle;
            dragged.clear();
            if (CheckTiles()) Win();
            break;
        case kSkipFlight:
            // Waits for the tweens of the tiles in the grid rather than for their positions, then
            // finishes the game directly instead of through Win.
            for (const auto& row : grid)
                for (CWorldObject* tile : row)
                    if (tile->GetCurrentTween()) return;
            MoveFinalObjectOnce();
            SetFinished(true);
            phase = kSolved;
            break;
        default: break;
    }
}

// Arrows are looked at before tiles. An arrow pressed with no selection leaves the loop and is
// treated like a press elsewhere: it sounds, finds no cell and changes nothing.
void CRowsColumnsMove::Press(const PointerFrame& pointer) {
    if (hovered && !arrows.empty())
        for (const TParam& arrow : arrows) {
            if (arrow.value != hovered->GetName()) continue;
            if (selectionRow.empty() || selectionColumn.empty()) break;
            ArrowSwap(arrow, hovered);
            return;
        }
    KeepDataSoundPlaying(m_BackParam.value, "m_BackParam.m_Value.c_str()");
    const engVector cell = FindCell(hovered);
    if (RowsColumnsUnset(cell)) return;
    // Cell and point are kept for the later phases: ResolveClick and the drag work from
    // pressedCell, StartDrag measures from pressPoint.
    pressedCell = cell;
    pressPoint = pointer.at;
    phase = kPressed;
    g_SuspendObjectHitTest = true;
}

// Swaps the selected line with its neighbour on the arrow's side. With (1,2) selected, "up"
// exchanges rows 1 and 0 and the selection becomes (0,2). A neighbour outside the grid or an arrow
// of another name returns before the phase changes.
void CRowsColumnsMove::ArrowSwap(const TParam& arrow, CWorldObject* object) {
    const long r = static_cast<long>(selectedCell.x), c = static_cast<long>(selectedCell.y);
    long toRow = r, toColumn = c;
    if (arrow.name == "up") --toRow;
    else if (arrow.name == "down") ++toRow;
    else if (arrow.name == "left") --toColumn;
    else if (arrow.name == "right") ++toColumn;
    const long rows = static_cast<long>(grid.size()), columns = static_cast<long>(grid[0].size());
    if (toRow < 0 || toColumn < 0 || toRow >= rows || toColumn >= columns) return;
    if (r < 0 || c < 0 || r >= rows || c >= columns) return;
    if (toRow != r) {
        for (long j = 0; j < columns; ++j) {
            // Both slides are started before the swap, while each grid entry still names the tile
            // that leaves that cell.
            Slide(grid[r][j], cells[toRow][j]);
            Slide(grid[toRow][j], cells[r][j]);
            std::swap(grid[r][j], grid[toRow][j]);
        }
        // The selection lists need no change: the selected row moved as a whole, and the selected
        // column merely exchanged two of its own tiles.
        selectedCell.x = static_cast<float>(toRow);
    } else if (toColumn != c) {
        for (long i = 0; i < rows; ++i) {
            Slide(grid[i][c], cells[i][toColumn]);
            Slide(grid[i][toColumn], cells[i][c]);
            std::swap(grid[i][c], grid[i][toColumn]);
        }
        selectedCell.y = static_cast<float>(toColumn);
    } else {
        return;
    }
    phase = kSwapping;
    object->SetState(kArrowPressed, false);
    pressedArrow = object;
}

// Works from pressedCell, so it has to run before ResolveClick unsets that. The tile where row and
// column cross is in both lists.
void CRowsColumnsMove::Select() {
    CollectColumn(selectionColumn);
    CollectRow(selectionRow);
    SetObjectsState(selectionColumn, kHighlighted);
    SetObjectsState(selectionRow, kHighlighted);
    selectedCell = pressedCell;
}

// Tiles in place drop to the normal state as well; the next CheckTiles gives them theirs back.
void CRowsColumnsMove::ClearSelection() {
    SetObjectsState(selectionColumn, kNormal);
    SetObjectsState(selectionRow, kNormal);
    selectionColumn.clear();
    selectionRow.clear();
}

// A click on the selected cell clears the selection, one on another cell moves it there.
// selectedCell keeps its old value after a clear, so whether anything is selected is told by the
// lists alone.
void CRowsColumnsMove::ResolveClick() {
    g_SuspendObjectHitTest = false;
    if (selectionRow.empty() && selectionColumn.empty()) {
        Select();
    } else {
        ClearSelection();
        if (selectedCell != pressedCell) Select();
    }
    KeepDataSoundPlaying(m_BackParam.value2, "m_BackParam.m_Value2.c_str()");
    phase = kIdle;
    pressedCell = {kUnset, kUnset};
    // Comes last, because the states set by clearing the selection must be replaced for tiles in
    // place. The result is not used: a click moves no tile.
    CheckTiles();
}

// The way must be longer than the threshold: with 10, a move of (8,6) has length 10 and does not
// count, while (9,6) has about 10.8 and, being more sideways, picks up the column. Equal parts
// pick up the row.
void CRowsColumnsMove::StartDrag(const PointerFrame& pointer) {
    const engVector d = pressPoint - pointer.at;
    const float threshold = static_cast<float>(static_cast<int>(NumberOf(fields.value3)));
    if (!(std::sqrt(d.x * d.x + d.y * d.y) > threshold)) return;
    const bool columns = std::fabs(d.x) > std::fabs(d.y);
    if (columns) CollectColumn(dragged);
    else CollectRow(dragged);
    phase = columns ? kColumnDrag : kRowDrag;
    SetObjectsState(dragged, kHighlighted);
    SetGameCursor(-1);
    const size_t r = static_cast<size_t>(pressedCell.x), c = static_cast<size_t>(pressedCell.y);
    if (r < grid.size() && c < grid[r].size()) {
        // The line takes the pointer's coordinate directly, so the pointer is first put on the
        // pressed tile; otherwise the line would jump by the distance between them.
        const engVector at = *grid[r][c]->GetPosition();
        GetLocationHost().MovePointer(at.x, at.y, false);
    }
    ClearSelection();
}

void CRowsColumnsMove::ShiftDraggedLine(bool columns) {
    // Cells along the line's way: columns for a dragged column, rows for a dragged row.
    const float size = columns ? fields.vec_val1.x : fields.vec_val1.y;
    // A distance of 0 or one that is not finite would spoil the division below, so the line then
    // follows the pointer without passing others.
    if (!(size != 0.0f) || !std::isfinite(size) || dragged.empty()) return;
    const long r = static_cast<long>(pressedCell.x), c = static_cast<long>(pressedCell.y);
    const long rows = static_cast<long>(grid.size()), count = static_cast<long>(grid[0].size());
    const long n = columns ? count : rows;
    const long moving = columns ? c : r;
    if (r < 0 || c < 0 || r >= rows || c >= count) return;
    const float s = columns ? cells[r][c].x : cells[r][c].y;
    const float at = columns ? dragged[0]->GetPosition()->x : dragged[0]->GetPosition()->y;
    // Half a distance is added away from the line's own place, so that cutting off the fraction
    // rounds to the nearest line. With columns 100 apart, a column from x 200 held at 360 gives
    // (200 - 360 - 50) / 100 = -2.1, so -2: two columns to the right. At 240 it gives -0.9 and
    // nothing moves.
    const float half = at < s ? -size / 2.0f : size / 2.0f;
    const double lines = std::trunc((static_cast<double>(s) - at - half) / size);
    if (!std::isfinite(lines) || (lines > -1.0 && lines < 1.0)) return;
    // Clamped as a double before the cast, so a pointer far outside the grid ends at the edge line
    // and cannot overflow the index.
    const long target = static_cast<long>(std::clamp(static_cast<double>(moving) - lines, 0.0, static_cast<double>(n - 1)));
    // Moves the tiles of line `from` one line on to line `to`, in every cell across.
    auto shift = [&](long from, long to) {
        const long across = columns ? rows : count;
        for (long k = 0; k < across; ++k) {
            CWorldObject*& source = columns ? grid[k][from] : grid[from][k];
            CWorldObject*& destination = columns ? grid[k][to] : grid[to][k];
            // The source entry is left as it was; the next shift or the dragged line overwrites
            // it.
            Slide(source, columns ? cells[k][to] : cells[to][k]);
            destination = source;
        }
    };
    // Goes outwards from the dragged line. The first shift overwrites the dragged line's own
    // entries, which live on in dragged; each later one fills the line just vacated. From 1 to 3
    // these are 2 to 1, then 3 to 2.
    if (lines < 0.0)
        for (long i = moving + 1; i <= target; ++i) shift(i, i - 1);
    else
        for (long i = moving - 1; i >= target; --i) shift(i, i + 1);
    // The line goes into the gap at target, and pressedCell follows it, so the next frame measures
    // from the new place.
    for (size_t k = 0; k < dragged.size(); ++k) {
        if (columns && k < grid.size()) grid[k][static_cast<size_t>(target)] = dragged[k];
        if (!columns && k < grid[static_cast<size_t>(target)].size()) grid[static_cast<size_t>(target)][k] = dragged[k];
    }
    (columns ? pressedCell.y : pressedCell.x) = static_cast<float>(target);
}

void CRowsColumnsMove::DragStep(const PointerFrame& pointer, bool columns) {
    // Runs before the pointer is applied, so it works with the place set on the frame before; on
    // the release this brings the grid up to date before the drop.
    ShiftDraggedLine(columns);
    if (pointer.held) {
        for (CWorldObject* tile : dragged) {
            const engVector at = *tile->GetPosition();
            tile->SetPosition(columns ? pointer.at.x : at.x, columns ? at.y : pointer.at.y);
        }
        SetGameCursor(-1);
        return;
    }
    // pressedCell already names the line the tiles were dropped into. Their base positions were
    // left alone while held, and Slide sets them now, which gives kSettling something to wait for.
    const size_t r = static_cast<size_t>(pressedCell.x), c = static_cast<size_t>(pressedCell.y);
    for (size_t k = 0; k < dragged.size(); ++k) {
        const size_t row = columns ? k : r, column = columns ? c : k;
        if (row < cells.size() && column < cells[row].size()) Slide(dragged[k], cells[row][column]);
    }
    SetObjectsState(dragged, kNormal);
    phase = kSettling;
}

bool CRowsColumnsMove::Skip() {
    // A new layout ends any drag, swap or selection, so the flight starts from the start
    // arrangement, shuffled anew when the data asks for it.
    InitGame();
    if (grid.empty()) {
        NoteMissingData("the grid has no tiles");
        MoveFinalObjectOnce();
        SetFinished(true);
        phase = kSolved;
        return false;
    }
    phase = kSkipFlight;
    const int duration = RowsColumnsDuration(fields.value7, kDefaultSkipMs);
    // Follows the solution list and its places, not the grid, which keeps the start arrangement.
    // Names without an object are passed over.
    for (size_t k = 0; k < fields.actions2.size(); ++k) {
        const engVector target = RowsColumnsPoint(TextAt(fields.actions3, static_cast<long>(k)));
        CWorldObject* tile = fields.actions2[k].empty() ? nullptr : FindObjectByName(fields.actions2[k]);
        if (!tile) continue;
        tile->SetState(kInPlace, false);
        *tile->GetBasePosition() = target;
        tile->StopAllTweens(false);
        StartMoveToTween(tile, target.x, target.y, duration, 1, false, 0, kRowsColumnsSkipEasing);
    }
    return false;
}

// Dragged tiles are drawn a second time so that they lie above the rest of the grid; the objects
// of BackObjects and then the arrows come on top of them.
void CRowsColumnsMove::RenderInterface() {
    CFindObject::RenderInterface();
    for (const auto& row : grid)
        for (CWorldObject* tile : row) tile->Render();
    for (CWorldObject* tile : dragged) tile->Render();
    for (const std::string& name : m_BackParam.actions)
        if (CWorldObject* object = name.empty() ? nullptr : FindObjectByName(name)) object->Render();
    for (const TParam& arrow : arrows)
        if (CWorldObject* object = arrow.value.empty() ? nullptr : FindObjectByName(arrow.value)) object->Render();
}
