/*
 * Runs a puzzle of wrapping rows and columns as a state machine that Update steps once a frame.
 * Tiles stay in row-major order and m_Tiles[i] belongs to m_Cells[i]; a finished drag moves kind
 * ids between tiles, not the tiles themselves. A press goes through StepIdle, StepPressed and
 * StepDrag to StepReleased, then StepCheckingLines takes out uniform lines and StepClosingUp
 * glides the rest together. Removals shrink the grid size, and BuildBoard reads it afresh from the
 * description. The dragged line is a list of raw pointers into m_Tiles, so it has to be emptied
 * before that list changes.
 */
#include "minigames/set_e/SlidePuzzle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string_view>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "core/SpriteHitTest.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"
#include "engine/util/StringSplit.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "gui/BaseGui.h"
#include "gui/XDialog.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSetUps.h"
#include "world/WorldObjectRegistry.h"

namespace {
constexpr int kSlidePuzzleHintOff = 0;
constexpr size_t kSlidePuzzleGridInts = 9;
// Stands in both coordinates for "no tile". The header starts m_PressedTile with the same number,
// so the two have to change together.
constexpr float kSlidePuzzleNoTile = 9999.0f;
constexpr uint32_t kSlidePuzzleDotColour = 0xFFFF0000u;
constexpr int kSlidePuzzleLargest = 10000000;

// Exact float comparison works here because the marker is copied around and not computed.
bool SlidePuzzleIsNoTile(const engVector& at) { return at.x == kSlidePuzzleNoTile && at.y == kSlidePuzzleNoTile; }

// Rotates the line's ids: tile k takes the id tile (k + shift) mod length had.
void SlidePuzzleRotateIds(std::vector<TSlidePuzzle_Tile*>& line, size_t shift) {
    // The line has to come in board order, left to right or top to bottom, as RowOf and ColumnOf
    // give it. Ids 1 2 3 4 with a shift of 1 become 2 3 4 1.
    const size_t length = line.size();
    if (length == 0) return;
    // The ids are copied out first, since the loop below overwrites ids that later tiles still
    // have to read.
    std::vector<int> ids;
    for (const TSlidePuzzle_Tile* tile : line) ids.push_back(tile->m_nId);
    for (size_t k = 0; k < length; ++k) line[k]->m_nId = ids[(k + shift) % length];
}

// The cells a line passed beyond half a cell: first those out at the low end (a shift forward),
// else those out at the high end (a shift back).
void SlidePuzzleSettle(std::vector<TSlidePuzzle_Tile*>& line, bool alongX, int start, int count, int cell) {
    // With start 100 and four cells of 80, low is 60 and high is 380. A drag of +50 puts the last
    // tile at 390, so one cell was passed; a drag of +30 leaves it at 370 and the line snaps back
    // unchanged.
    const float low = static_cast<float>(start - cell / 2);
    const float high = static_cast<float>(start + count * cell - cell / 2);
    auto along = [&](const TSlidePuzzle_Tile* tile) { return alongX ? tile->m_vPos.x : tile->m_vPos.y; };
    const size_t below = static_cast<size_t>(std::count_if(line.begin(), line.end(), [&](auto* t) { return along(t) < low; }));
    if (below > 0) {
        SlidePuzzleRotateIds(line, below % line.size());
        return;
    }
    // Moving n cells toward the high end equals a forward shift of length - n: one tile out of
    // four gives a shift of 3, so the first tile takes the last one's id. An empty line counts 0
    // in both tests, which keeps the modulo by its size from being reached.
    const size_t above = static_cast<size_t>(std::count_if(line.begin(), line.end(), [&](auto* t) { return along(t) > high; }));
    if (above > 0) SlidePuzzleRotateIds(line, line.size() - above % line.size());
}
}  // namespace

// The sprite records hold the movie players and the tiles only borrow them, so the players are
// destroyed once per sprite and not per tile.
CSlidePuzzle::~CSlidePuzzle() {
    SetHintButtonState(kSlidePuzzleHintOff);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) DestroyGameMovie(sprite.m_pMovie);
}

bool CSlidePuzzle::Init() { return TemplateGameInit(*this); }

bool CSlidePuzzle::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

std::optional<std::string> CSlidePuzzle::SaveState() { return CFindWords::SaveState(); }

bool CSlidePuzzle::LoadState(const char* text) { return CFindWords::LoadState(text); }

bool CSlidePuzzle::InitFromDescription(const std::string& fileName) {
    // The old players are destroyed before the base reads the description, while the sprite
    // records still point at them.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) DestroyGameMovie(sprite.m_pMovie);
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    StampGate();
    m_dwStartTime = gateStart;
    FindDialogOnce(m_pDialog, words.back_counter_check_spt1, CallListenerReset);
    // BuildBoard keeps tiles that are already there, so the list is emptied to force a new deal.
    // The board is built whatever the read returned; the caller gets that result afterwards.
    m_Tiles.clear();
    BuildBoard();
    return read;
}

// ---- the board ----

TSpriteStates* CSlidePuzzle::KindSprite(int id) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.id == id) return &sprite;
    return nullptr;
}

const TSpriteStates* CSlidePuzzle::KindSprite(int id) const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.id == id) return &sprite;
    return nullptr;
}

// An id without a sprite counts as not a brush, so a tile of such a kind keeps IsSolvedBoard false
// for as long as it is on the board.
bool CSlidePuzzle::IsBrushKind(int id) const {
    const TSpriteStates* sprite = KindSprite(id);
    return sprite && sprite->brush == kBrushNeverCompletes;
}

void CSlidePuzzle::ReadGridNumbers() {
    // SplitToInts is given the same lists on each new deal, so they are emptied first.
    m_GridInts.clear();
    m_ClipRect.clear();
    std::vector<int> more;
    SplitToInts(m_GridInts, words.alpha_matrix, "|");
    SplitToInts(more, words.iterations_matrix, "|");
    m_GridInts.insert(m_GridInts.end(), more.begin(), more.end());
    SplitToInts(m_ClipRect, words.divide_anim_arroy, "|");
    // Places and sizes within +-1e7, so that no product of them leaves the integers.
    auto held = [](int value) { return std::clamp(value, -kSlidePuzzleLargest, kSlidePuzzleLargest); };
    for (int& value : m_ClipRect) value = held(value);
    // The numbers are taken only when there are exactly nine; with another count the members keep
    // their earlier values, which are zeros on a first load and give an empty board. On a restart
    // this brings back the columns and rows that removals had subtracted.
    if (m_GridInts.size() == kSlidePuzzleGridInts) {
        m_nLeft = held(m_GridInts[0]), m_nTop = held(m_GridInts[1]);
        m_nCellWidth = held(m_GridInts[2]), m_nCellHeight = held(m_GridInts[3]);
        m_nColumns = m_GridInts[4], m_nRows = m_GridInts[5];
        m_nKinds = m_GridInts[6];
    }
    if (m_nColumns <= 0 || m_nRows <= 0) {
        if (m_GridInts.size() == kSlidePuzzleGridInts) NoteBadData("a grid of no columns or rows: the board is empty");
        m_nColumns = m_nRows = 0;
    }
    // At most 256 cells a side, a bound far above any board (each frame hit-tests every tile).
    if (m_nColumns > kLargestGridSide || m_nRows > kLargestGridSide) {
        NoteBadData("a grid beyond 256 x 256: held to 256 x 256");
        m_nColumns = std::min(m_nColumns, kLargestGridSide), m_nRows = std::min(m_nRows, kLargestGridSide);
    }
    // Keeps the range of the random fill, 1 to m_nKinds, from being reversed.
    if (m_nKinds < 1) m_nKinds = 1;
    if (!words.matrix_fill.empty()) {
        m_FillIds.clear();
        SplitToInts(m_FillIds, words.matrix_fill, "|");
    }
}

void CSlidePuzzle::MakeMovies() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // A player made earlier is kept, so a restart reuses it and the tiles of one kind share a
        // single player.
        if (sprite.movie.empty() || sprite.m_pMovie) continue;
        sprite.m_pMovie = MakeGameMovie(sprite.movie);
    }
}

void CSlidePuzzle::BuildBoard() {
    ReadGridNumbers();
    m_Cells.clear();
    const int count = m_nRows * m_nColumns;
    for (int i = 0; i < count; ++i) {
        TSlidePuzzle_Cell cell;
        cell.m_nIndex = i;
        m_Cells.push_back(cell);
    }
    // The cells get their places before the tiles are made, because each new tile copies its
    // cell's position; the movies come before GiveTilesTheirMovies hands them out.
    LayOutCells();
    MakeMovies();
    if (!m_Tiles.empty()) return;
    for (size_t i = 0; i < m_Cells.size(); ++i) {
        TSlidePuzzle_Tile tile;
        // Cells beyond the end of the fill list get a random kind: with 16 cells and 10 listed
        // ids, cells 10 to 15 are random.
        tile.m_nId = i < m_FillIds.size() ? m_FillIds[i] : RandomIntRange(1, m_nKinds);
        tile.m_vHome = tile.m_vPos = tile.m_vTarget = m_Cells[i].m_vPos;
        if (!KindSprite(tile.m_nId)) NoteBadData("a tile's kind names no sprite: it is neither drawn nor hit");
        m_Tiles.push_back(tile);
    }
    GiveTilesTheirMovies();
}

// Renumbers the cells for the current grid size, so it does not matter which cells
// RemoveCompleteLines erased, only how many. It also drops the removed tiles, so it may run only
// once their movies are done with.
void CSlidePuzzle::LayOutCells() {
    m_RemovedTiles.clear();
    // With no columns this is 0, the cells are emptied, and the loop that divides by m_nColumns
    // does not run.
    const size_t most = static_cast<size_t>(std::max(0, m_nRows * m_nColumns));
    if (m_Cells.size() > most) m_Cells.resize(most);
    if (m_Tiles.size() > most) m_Tiles.resize(most);
    for (size_t i = 0; i < m_Cells.size(); ++i) {
        const int index = static_cast<int>(i);
        TSlidePuzzle_Cell& cell = m_Cells[i];
        cell.m_nIndex = index;
        cell.m_fColumn = static_cast<float>(index % m_nColumns);
        cell.m_fRow = static_cast<float>(index / m_nColumns);
        // With left 100, four columns and cells 80 wide, index 6 is column 2 of row 1 and x is
        // 260.
        cell.m_vPos = {static_cast<float>(m_nLeft + (index % m_nColumns) * m_nCellWidth),
                       static_cast<float>(m_nTop + (index / m_nColumns) * m_nCellHeight)};
    }
}

// Puts tiles at rest at once, pairing them with cells by index. m_vTarget is left alone, as only
// the close-up glide uses it.
void CSlidePuzzle::PutTilesOnCells() {
    for (size_t i = 0; i < m_Tiles.size() && i < m_Cells.size(); ++i)
        m_Tiles[i].m_vHome = m_Tiles[i].m_vPos = m_Cells[i].m_vPos;
}

// Has to run again after ids have moved between tiles, or a removed tile would play the movie of
// its former kind.
void CSlidePuzzle::GiveTilesTheirMovies() {
    for (TSlidePuzzle_Tile& tile : m_Tiles) {
        const TSpriteStates* sprite = KindSprite(tile.m_nId);
        tile.m_pMovie = sprite ? sprite->m_pMovie : nullptr;
    }
}

void CSlidePuzzle::RewindTileMovies() {
    for (TSlidePuzzle_Tile& tile : m_Tiles)
        if (tile.m_pMovie) tile.m_pMovie->Reset(false);
}

void CSlidePuzzle::ClearHighlights() {
    for (TSlidePuzzle_Tile& tile : m_Tiles) tile.m_bHighlighted = false;
}

void CSlidePuzzle::Reset() {
    m_RemovedTiles.clear();
    m_bRowsRemoved = m_bColumnsRemoved = false;
    // Render shrinks the clip rectangle by the two totals, so zeroing them opens it to full size
    // again.
    m_nRowsRemovedNow = m_nColumnsRemovedNow = m_nRowsRemovedTotal = m_nColumnsRemovedTotal = 0;
    m_nState = kIdle;
    // The dragged line points into the tiles about to go.
    m_RowTiles.clear();
    m_ColumnTiles.clear();
    m_PressedTile = {kSlidePuzzleNoTile, kSlidePuzzleNoTile};
    m_Tiles.clear();
    BuildBoard();
}

// ---- look-ups ----

engVector CSlidePuzzle::TileUnder(const engVector& point) {
    // Overlapping tiles are drawn in list order, so keeping the last hit picks the one on top.
    engVector found{kSlidePuzzleNoTile, kSlidePuzzleNoTile};
    for (const TSlidePuzzle_Tile& tile : m_Tiles) {
        TSpriteStates* sprite = KindSprite(tile.m_nId);
        Sprite* image = sprite ? GetSpriteImage(sprite) : nullptr;
        if (!image) continue;
        // The image's hot spot lies on the tile's position; subtracting it gives the top left
        // corner, and the hit test then works in the image's own coordinates.
        const engVector corner = m_vFieldOrigin + tile.m_vPos - engVector{image->hotX, image->hotY};
        if (TestSpritePixelHit(image, point - corner, 0.0f, 0.0f, false, 0, 0)) found = tile.m_vPos;
    }
    return found;
}

// The pointers stay valid only until m_Tiles grows, shrinks or is cleared. Neighbouring rows stay
// apart as long as they are at least kLineReach (20) from each other.
std::vector<TSlidePuzzle_Tile*> CSlidePuzzle::RowOf(const engVector& point) {
    std::vector<TSlidePuzzle_Tile*> line;
    for (TSlidePuzzle_Tile& tile : m_Tiles)
        if (std::fabs(tile.m_vPos.y - point.y) < kLineReach) line.push_back(&tile);
    return line;
}

std::vector<TSlidePuzzle_Tile*> CSlidePuzzle::ColumnOf(const engVector& point) {
    std::vector<TSlidePuzzle_Tile*> line;
    for (TSlidePuzzle_Tile& tile : m_Tiles)
        if (std::fabs(tile.m_vPos.x - point.x) < kLineReach) line.push_back(&tile);
    return line;
}

bool CSlidePuzzle::IsSolvedBoard() const {
    return std::all_of(m_Tiles.begin(), m_Tiles.end(), [&](const TSlidePuzzle_Tile& t) { return IsBrushKind(t.m_nId); });
}

// Reports a stuck board when some colour group still has tiles but too few for a row or a column,
// and no group has enough. On a 3 x 3 board with one brush tile and four groups of two, 2 is below
// 3 and 1 % 3 is not 0, so it is stuck; a single group of three would make it not stuck.
bool CSlidePuzzle::IsStuck() const {
    // Guards the two remainders below against division by zero.
    if (m_nColumns <= 0 || m_nRows <= 0) return false;
    const int brushes = static_cast<int>(
        std::count_if(m_Tiles.begin(), m_Tiles.end(), [&](const TSlidePuzzle_Tile& t) { return IsBrushKind(t.m_nId); }));
    // When the brush count divides evenly by both sides, small groups are not held against the
    // board. Zero brushes also pass this test.
    const bool commonMultiple = brushes % m_nColumns == 0 && brushes % m_nRows == 0;
    bool flagged = false, solvable = false;
    for (const TSpriteStates& group : words.Sprites_Desc_States) {
        if (group.brush == kBrushNeverCompletes) continue;
        int count = 0;
        for (const TSlidePuzzle_Tile& tile : m_Tiles) {
            // Tiles are matched by "paint" and not by id, so kinds that share a colour group are
            // counted together.
            const TSpriteStates* kind = KindSprite(tile.m_nId);
            if (kind && kind->paint == group.paint) ++count;
        }
        if (count >= m_nColumns || count >= m_nRows)
            solvable = true;
        else if (count > 0 && !commonMultiple)
            flagged = true;
    }
    return flagged && !solvable;
}

bool CSlidePuzzle::RemoveCompleteLines(bool rows) {
    // Positions serve as keys for the lines, which relies on the tiles being at rest: SettleLine
    // puts them exactly on their cells before any check.
    auto along = [rows](const TSlidePuzzle_Tile& tile) { return static_cast<int>(rows ? tile.m_vPos.y : tile.m_vPos.x); };
    std::set<int> lines;
    for (const TSlidePuzzle_Tile& tile : m_Tiles) lines.insert(along(tile));
    std::vector<int> complete;
    for (int value : lines) {
        const engVector point = rows ? engVector{0.0f, static_cast<float>(value)} : engVector{static_cast<float>(value), 0.0f};
        const std::vector<TSlidePuzzle_Tile*> line = rows ? RowOf(point) : ColumnOf(point);
        // The first tile decides: if it is a brush the line cannot be complete, otherwise all the
        // others need its id.
        if (line.empty() || IsBrushKind(line.front()->m_nId)) continue;
        const int id = line.front()->m_nId;
        if (std::all_of(line.begin(), line.end(), [id](const TSlidePuzzle_Tile* t) { return t->m_nId == id; }))
            complete.push_back(value);
    }
    // The last remaining row is not removed as a row, nor the last column as a column. In a grid
    // of one row and four columns, though, each column is a single tile and goes as a complete
    // column.
    if (complete.empty() || (rows ? m_nRows : m_nColumns) <= 1) return false;
    // The lines were collected as coordinates, not as tile pointers, because each erase shifts the
    // tiles behind it. The index advances only when nothing was erased, so the tile that moves
    // into the gap is tested too.
    for (int value : complete) {
        for (size_t i = 0; i < m_Tiles.size();) {
            if (along(m_Tiles[i]) != value) {
                ++i;
                continue;
            }
            m_RemovedTiles.push_back(m_Tiles[i]);
            m_Tiles.erase(m_Tiles.begin() + static_cast<long>(i));
            if (i < m_Cells.size()) m_Cells.erase(m_Cells.begin() + static_cast<long>(i));
        }
        // Only counted here; StepCheckingLines subtracts it from the grid size when the movies
        // have ended.
        ++(rows ? m_nRowsRemovedNow : m_nColumnsRemovedNow);
    }
    (rows ? m_bRowsRemoved : m_bColumnsRemoved) = true;
    return true;
}

// ---- the frame ----

void CSlidePuzzle::StepIdle(const engVector& mouse, bool held) {
    ClearHighlights();
    const engVector under = TileUnder(mouse);
    if (!SlidePuzzleIsNoTile(under)) {
        for (TSlidePuzzle_Tile* tile : RowOf(under)) tile->m_bHighlighted = true;
        for (TSlidePuzzle_Tile* tile : ColumnOf(under)) tile->m_bHighlighted = true;
        KeepDataSoundPlaying(words.user_sound1, "m_Description.m_srUserSound1");
    }
    if (!held) return;
    KeepDataSoundPlaying(words.user_sound2, "m_Description.m_srUserSound2");
    ClearHighlights();
    // May be the "no tile" marker. StepPressed then returns to kIdle, so a button held down while
    // the pointer moves onto a tile still picks that tile up.
    m_PressedTile = under;
    // m_DragOffset has two uses: the press point while in kPressed, and the displacement from it
    // once a line is dragged.
    m_DragOffset = m_PressPoint = mouse;
    m_nState = kPressed;
}

void CSlidePuzzle::StepPressed(const engVector& mouse, bool held) {
    if (!held) {
        KeepDataSoundPlaying(words.sound_lose, "m_Description.m_srSoundLose");
        m_nState = kIdle;
        return;
    }
    if (SlidePuzzleIsNoTile(m_PressedTile)) {
        m_nState = kIdle;
        return;
    }
    // Until the pointer has gone further than "step" no direction is chosen.
    if ((mouse - m_DragOffset).Length() <= Finite(words.step)) return;
    const float dx = m_DragOffset.x - mouse.x, dy = m_DragOffset.y - mouse.y;
    // The larger part of the movement picks the direction: 8 across and 5 down drags the row.
    // Equal parts drag the column.
    if (std::fabs(dy) < std::fabs(dx)) {
        m_RowTiles = RowOf(m_PressedTile);
        m_nState = kDragRow;
    } else {
        m_ColumnTiles = ColumnOf(m_PressedTile);
        m_nState = kDragColumn;
    }
}

void CSlidePuzzle::StepDrag(const engVector& mouse, bool held, bool row) {
    if (SlidePuzzleIsNoTile(m_PressedTile)) {
        m_nState = kIdle;
        return;
    }
    if (held) {
        m_DragOffset = mouse - m_PressPoint;
        const float start = static_cast<float>(row ? m_nLeft : m_nTop);
        const float size = static_cast<float>((row ? m_nColumns : m_nRows) * (row ? m_nCellWidth : m_nCellHeight));
        const float at = row ? mouse.x : mouse.y;
        // With the pointer at or past either end of the board the line holds its last place, which
        // bounds how far it can wrap.
        if (at <= start || at >= start + size) return;
        for (TSlidePuzzle_Tile* tile : row ? m_RowTiles : m_ColumnTiles) {
            // Measured from the home place and not added up frame by frame, so the line follows
            // the pointer without drift.
            if (row)
                tile->m_vPos.x = tile->m_vHome.x + m_DragOffset.x;
            else
                tile->m_vPos.y = tile->m_vHome.y + m_DragOffset.y;
        }
        return;
    }
    KeepDataSoundPlaying(words.sound_lose, "m_Description.m_srSoundLose");
    SettleLine();
    m_bRowDrag = row;
    m_nState = kReleased;
}

void CSlidePuzzle::SettleLine() {
    // Both lists go through the same call; the one not dragged is empty and is left as it is.
    SlidePuzzleSettle(m_RowTiles, true, m_nLeft, m_nColumns, m_nCellWidth);
    SlidePuzzleSettle(m_ColumnTiles, false, m_nTop, m_nRows, m_nCellHeight);
    m_RowTiles.clear();
    m_ColumnTiles.clear();
    // The ids have moved on but the tiles have not, so each tile takes its new kind's movie and
    // returns to its own cell. What the player sees is the shifted line.
    GiveTilesTheirMovies();
    PutTilesOnCells();
}

void CSlidePuzzle::StepReleased() {
    // The solved test comes first because IsStuck also counts brush tiles that share a group's
    // "paint".
    if (!IsSolvedBoard() && IsStuck()) {
        auto* dialog = dynamic_cast<CXDialog*>(m_pDialog);
        // Without a dialog, or with one already showing, the board is dealt again at once;
        // otherwise the dialog is offered. Either way the state goes on to the line check, so a
        // new deal has its complete lines removed too.
        if (!m_pDialog || (dialog ? dialog->IsVisible() : m_pDialog->IsVisible())) {
            Reset();
        } else {
            PlayDataSoundOnce(words.sound_lose, "m_Description.m_srSoundLose");
            ShowFoundDialogOrReset(m_pDialog);
        }
    }
    // Starts the players from the beginning, since the line check waits for them to finish.
    RewindTileMovies();
    m_nState = kCheckingLines;
}

bool CSlidePuzzle::StepCheckingLines() {
    // Rows go first and columns are judged on what is left. A side that has removed nothing is
    // tried again in each frame of the wait, so a row made uniform by a column's removal can still
    // go in the same round.
    if (!m_bRowsRemoved) RemoveCompleteLines(true);
    if (!m_bColumnsRemoved) RemoveCompleteLines(false);
    if (!m_bRowsRemoved && !m_bColumnsRemoved) {
        RewindTileMovies();
        LayOutCells();
        PutTilesOnCells();
        m_nState = IsSolvedBoard() ? kSolved : kIdle;
        return true;
    }
    // Removed tiles without a movie are not waited for. Update advances the players while this
    // list is filled.
    for (TSlidePuzzle_Tile& tile : m_RemovedTiles)
        if (tile.m_pMovie && !tile.m_pMovie->IsFinished()) return false;
    m_nColumnsRemovedTotal += m_nColumnsRemovedNow;
    m_nColumns -= m_nColumnsRemovedNow;
    m_nRowsRemovedTotal += m_nRowsRemovedNow;
    m_nRows -= m_nRowsRemovedNow;
    m_nColumnsRemovedNow = m_nRowsRemovedNow = 0;
    m_nColumns = std::max(m_nColumns, 0), m_nRows = std::max(m_nRows, 0);
    // The grid size has to be reduced before this call, since the cells are numbered by it. With
    // columns 80 wide and column 1 gone, the tile from column 2 is now in column 1 and has 80 to
    // glide.
    LayOutCells();
    for (size_t i = 0; i < m_Tiles.size() && i < m_Cells.size(); ++i) m_Tiles[i].m_vTarget = m_Cells[i].m_vPos;
    m_nState = IsSolvedBoard() ? kSolved : kClosingUp;
    return true;
}

void CSlidePuzzle::StepClosingUp(float dt) {
    const float speed = SpeedOf(words.coeff_swap) / 100.0f;
    bool moving = false;
    for (TSlidePuzzle_Tile& tile : m_Tiles) {
        // mend: no speed or a negative one lands the tiles at once (one log line): as written they
        // would never arrive (or move away for ever) and the board, which waits on them, never go on.
        if (!MoveTowardsOrLand(tile.m_vPos, tile.m_vTarget, speed, dt, "coeff_swap")) moving = true;
    }
    if (moving) return;
    PutTilesOnCells();
    // Cleared so that the next line check removes lines again; left set, both removals would be
    // skipped.
    m_bRowsRemoved = m_bColumnsRemoved = false;
    m_nState = kIdle;
}

void CSlidePuzzle::Update(float dt) {
    if (!InputAllowed()) return;
    if (!words.CheckButtonNeed) m_bNoClip = false;
    LocationHost& host = GetLocationHost();
    const TemplatePointer pointer = ReadTemplatePointer();
    if (words.CheckButtonNeed && host.KeyWentDown(kKeyQ)) m_bNoClip = !m_bNoClip;
    // The players stand still unless tiles are being removed.
    if (!m_RemovedTiles.empty())
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.m_pMovie) sprite.m_pMovie->Update(dt);
    // Handled before the state step, so the step already sees the new board and no pointer into
    // the old tiles.
    if (words.CheckButtonNeed && host.KeyWentDown(kKeyR)) Reset();
    switch (m_nState) {
        case kIdle: StepIdle(pointer.at, pointer.held); break;
        case kPressed: StepPressed(pointer.at, pointer.held); break;
        case kDragRow: StepDrag(pointer.at, pointer.held, true); break;
        case kDragColumn: StepDrag(pointer.at, pointer.held, false); break;
        case kReleased: StepReleased(); break;
        case kCheckingLines:
            // Leaves before StepHintButton while the movies still play.
            if (!StepCheckingLines()) return;
            break;
        case kClosingUp: StepClosingUp(dt); break;
        case kSolved: completeFlag = true; break;
        default: break;
    }
    StepHintButton();
}

// ---- drawing ----

void CSlidePuzzle::DrawTile(const TSlidePuzzle_Tile& tile, const engVector& at, bool lit, uint32_t colour) {
    const TSpriteStates* sprite = KindSprite(tile.m_nId);
    if (!sprite || !sprite->visible) return;
    const std::vector<Sprite*>& images = sprite->m_vImages[TSpriteStates::kStatesList];
    if (images.empty()) return;
    // A lit tile whose sprite lists fewer than three images shows its plain image.
    Sprite* image = lit && images.size() > static_cast<size_t>(kImageLit) ? images[kImageLit] : images[kImagePlain];
    if (!image) return;
    const engVector place = m_vFieldOrigin + at;
    RenderSprite(image, place.x, place.y, sprite->m_fAngle, 1.0f, 1.0f, &colour);
}

// The number behind "id:" is the cell's index and not the tile's kind.
void CSlidePuzzle::DrawDeveloperOverlay() {
    for (const TSlidePuzzle_Cell& cell : m_Cells)
        RenderFilledCircle(cell.m_vPos.x, cell.m_vPos.y, 3.0f, kSlidePuzzleDotColour, 10);
    ResourceManager* resources = GetWorldObjectRegistry().locationResources.get();
    Font* font = resources ? resources->GetFont("fnt_system") : nullptr;
    if (!font) return;
    for (size_t i = 0; i < m_Cells.size() && i < m_Tiles.size(); ++i) {
        char label[32];
        std::snprintf(label, sizeof label, "id: %d", m_Cells[i].m_nIndex);
        font->Render(m_Tiles[i].m_vHome.x - 20.0f, m_Tiles[i].m_vHome.y, 0, std::string_view(label));
    }
}

void CSlidePuzzle::Render() {
    const uint32_t colour = DrawColour();
    const bool clip = !m_bNoClip && m_ClipRect.size() == 4;
    // The rectangle loses one cell for each line removed so far: 320 wide with one column of 80
    // gone becomes 240.
    if (clip)
        SetClipRectXYWH(m_ClipRect[0], m_ClipRect[1], m_ClipRect[2] - m_nColumnsRemovedTotal * m_nCellWidth,
                        m_ClipRect[3] - m_nRowsRemovedTotal * m_nCellHeight);
    for (const TSlidePuzzle_Tile& tile : m_Tiles) DrawTile(tile, tile.m_vPos, tile.m_bHighlighted, colour);
    if (!SlidePuzzleIsNoTile(m_PressedTile)) {
        // A dragged line is drawn two more times, one board length to each side, to make it look
        // endless. With four columns of 80 the length is 320: dragged by +50, the last tile moves
        // from 240 to 290 and its copy at -30 fills the gap at the left.
        const float across = static_cast<float>(m_nColumns * m_nCellWidth), down = static_cast<float>(m_nRows * m_nCellHeight);
        if (m_nState == kDragRow || m_nState == kReleased)
            for (const TSlidePuzzle_Tile* tile : m_RowTiles) {
                DrawTile(*tile, tile->m_vPos + engVector{across, 0.0f}, false, colour);
                DrawTile(*tile, tile->m_vPos - engVector{across, 0.0f}, false, colour);
            }
        if (m_nState == kDragColumn || m_nState == kReleased)
            for (const TSlidePuzzle_Tile* tile : m_ColumnTiles) {
                DrawTile(*tile, tile->m_vPos + engVector{0.0f, down}, false, colour);
                DrawTile(*tile, tile->m_vPos - engVector{0.0f, down}, false, colour);
            }
    }
    for (const TSlidePuzzle_Tile& tile : m_RemovedTiles) {
        if (!tile.m_pMovie) continue;
        // Tiles of one kind share a player, so it is moved to each tile's place just before it is
        // drawn there.
        tile.m_pMovie->SetPosition(tile.m_vPos);
        tile.m_pMovie->Render();
    }
    // Lifted before the overlay, so that its dots and labels are not cut off.
    ResetClipping();
    if (words.CheckButtonNeed) DrawDeveloperOverlay();
}
