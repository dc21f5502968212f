/*
 * Plays a picture puzzle in which two clicked tiles trade places until every piece lies on its own
 * cell. A tile's index in m_vTiles equals its m_nCell and never changes; an exchange hands images
 * and m_nPiece from one entry to the other. Update maps the pointer to a cell and gathers two
 * choices, then StepExchange glides that pair and takes no clicks until it lands. Dealing,
 * exchanging and loading all rely on RefreshTileImage to bring the shown image back in line with
 * the piece numbers.
 */
#include "minigames/set_k/GamePuzzle.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "data/MiniGameRecords.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "xml/XmlFiles.h"

bool CGamePuzzle::Init() { return TemplateGameInit(*this); }

bool CGamePuzzle::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CGamePuzzle::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // Cuts the pictures only while there are no tiles, so a repeated call keeps the present
    // arrangement.
    if (m_vTiles.empty()) {
        const PuzzleGrid grid = CutPuzzlePictures(*this, [this](std::vector<std::unique_ptr<Sprite>> images,
                                                                const engVector& at) {
            PuzzleTile tile;
            tile.m_vImages = std::move(images);
            tile.m_vPosition = at;
            // Taken before push_back, so the size is the new tile's index: the fourth tile gets 3
            // as both cell and piece. The grid therefore starts solved.
            tile.m_nCell = tile.m_nPiece = static_cast<int>(m_vTiles.size());
            tile.SetImage(PuzzleTile::kHome);
            m_vTiles.push_back(std::move(tile));
        });
        m_nColumns = grid.columns;
        m_nRows = grid.rows;
        m_nCellWidth = grid.cellWidth;
        m_nCellHeight = grid.cellHeight;
    }
    StampGate();
    return read;
}

// Gives null for -1, the mark for no tile, so callers can pass an unset choice. The pointer goes
// stale when LoadState replaces m_vTiles.
PuzzleTile* CGamePuzzle::TileAt(int cell) {
    return cell >= 0 && static_cast<size_t>(cell) < m_vTiles.size() ? &m_vTiles[static_cast<size_t>(cell)] : nullptr;
}

int CGamePuzzle::CellAt(const engVector& point) const {
    if (m_nCellWidth <= 0 || m_nCellHeight <= 0) return -1;
    const float x = point.x - m_vFieldOrigin.x - words.Puzzle.back_position.x;
    const float y = point.y - m_vFieldOrigin.y - words.Puzzle.back_position.y;
    // Must precede the casts: they cut toward zero, so a point just left of or above the grid
    // would count as column or row 0.
    if (x < 0.0f || y < 0.0f) return -1;
    const int column = static_cast<int>(x / static_cast<float>(m_nCellWidth));
    const int row = static_cast<int>(y / static_cast<float>(m_nCellHeight));
    if (column >= m_nColumns || row >= m_nRows) return -1;
    // With cells of 100 by 80 in 4 columns, the relative point 250,90 is column 2, row 1, thus
    // cell 6.
    return column + row * m_nColumns;
}

void CGamePuzzle::RefreshTileImage(int cell) {
    if (PuzzleTile* tile = TileAt(cell))
        tile->SetImage(tile->m_nCell == tile->m_nPiece ? PuzzleTile::kHome : PuzzleTile::kElsewhere);
}

bool CGamePuzzle::IsSolved() {
    for (const PuzzleTile& tile : m_vTiles)
        if (tile.m_nCell != tile.m_nPiece) return false;
    return true;
}

// Position and cell stay with each entry; only the piece and its images cross over. If cells 2 and
// 5 hold pieces 7 and 2, cell 2 ends with piece 2 and gets the home image. The refresh comes last
// because it compares the new piece numbers.
void CGamePuzzle::SwapTiles(int a, int b) {
    PuzzleTile* first = TileAt(a);
    PuzzleTile* second = TileAt(b);
    if (a == b || !first || !second) return;
    std::swap(first->m_vImages, second->m_vImages);
    std::swap(first->m_nPiece, second->m_nPiece);
    std::swap(first->m_nImage, second->m_nImage);
    std::swap(first->m_pImage, second->m_pImage);
    std::swap(first->m_vTarget, second->m_vTarget);
    RefreshTileImage(a);
    RefreshTileImage(b);
}

void CGamePuzzle::Shuffle() {
    const int count = static_cast<int>(m_vTiles.size());
    // One tile is always home: no deal can move it.
    if (count < 2) return;
    auto home = [this](int cell) {
        const PuzzleTile* tile = TileAt(cell);
        return tile && tile->m_nCell == tile->m_nPiece ? 1 : 0;
    };
    int atHome = 0;
    for (int cell = 0; cell < count; ++cell) atHome += home(cell);
    for (int pairs = 0; pairs < kMostShufflePairs && atHome > 0; ++pairs) {
        const int a = RandomIntRange(0, count), b = RandomIntRange(0, count);
        // Drops a draw equal to count, which is no valid cell, and a pair of the same cell, which
        // would be counted twice below. A dropped draw still uses up one of the kMostShufflePairs
        // tries.
        if (a == b || a == count || b == count) continue;
        // Only these two cells can change, so their share is taken out before the swap and added
        // again after it. With 3 at home, one of them in this pair, and neither home afterwards: 3
        // - 1 + 0 = 2.
        atHome -= home(a) + home(b);
        SwapTiles(a, b);
        atHome += home(a) + home(b);
    }
    if (atHome == 0) return;
    NoteBadData("the deal left a tile home");
}

void CGamePuzzle::Update(float dt) {
    // The field's mini-window step, which the other games of the set leave out (rule (M)): a deal
    // complete at set-up opens the field's object phase, and only this step closes it again.
    CFieldMiniGame::Update(dt);
    engVector pointer;
    // When this gives false, the choice, the glide and the hint button all wait for a later frame.
    if (!BeginPointerStep(pointer, kGateMs)) return;
    LocationHost& host = GetLocationHost();
    const bool clicked = host.KeyWentDown(kLeftButton);
    // Undoes the last frame's hover image before a new one is set; chosen tiles keep theirs until
    // the exchange ends.
    if (m_nHoverTile >= 0 && !IsChosen(m_nHoverTile)) RefreshTileImage(m_nHoverTile);
    if (m_nState == kChoosing) {
        const int cell = CellAt(pointer);
        if (PuzzleTile* tile = TileAt(cell)) {
            if (tile->ImageCount() >= 3) tile->SetImage(PuzzleTile::kOver);
            TSpriteStates cursor;
            cursor.cursor = words.cursor;
            SetCursorFromSprite(&cursor);
        }
        m_nHoverTile = cell;
        if (PuzzleTile* tile = TileAt(cell); tile && clicked) {
            if (m_nFirstTile == -1) {
                tile->SetImage(PuzzleTile::kOver);
                m_nFirstTile = cell;
            } else if (m_nSecondTile == -1) {
                tile->SetImage(PuzzleTile::kOver);
                m_nSecondTile = cell;
                m_nState = kExchange;
                if (PuzzleTile* first = TileAt(m_nFirstTile)) {
                    // Both tiles are at rest here, so each position can serve as the other's goal.
                    // The glide starts in the next Update.
                    first->m_vTarget = tile->m_vPosition;
                    tile->m_vTarget = first->m_vPosition;
                }
            }
        }
    } else if (m_nState == kExchange) {
        StepExchange(dt);
    }
    StepHintButton();
}

void CGamePuzzle::StepExchange(float dt) {
    if (m_nFirstTile < 0 || m_nSecondTile < 0) return;
    // The same tile clicked twice cancels the choice.
    if (m_nFirstTile == m_nSecondTile) {
        RefreshTileImage(m_nFirstTile);
        m_nFirstTile = m_nSecondTile = -1;
        m_nState = kChoosing;
        return;
    }
    PuzzleTile* first = TileAt(m_nFirstTile);
    PuzzleTile* second = TileAt(m_nSecondTile);
    if (!first || !second) {
        m_nFirstTile = m_nSecondTile = -1;
        m_nState = kChoosing;
        return;
    }
    // The speed times dt, which the step multiplies by the frame time again.
    // mend: a "step" below 0 moves at 150, as 0 does: as written the tiles would glide away from each
    // other's places for ever, and the puzzle would take no click again.
    const float step = SpeedOf(words.step);
    const float speed = TimesFrame(step == 0.0f ? kDefaultStep : step, dt);
    const bool moving1 = MoveTowards(first->m_vPosition, first->m_vTarget, speed, &dt);
    const bool moving2 = MoveTowards(second->m_vPosition, second->m_vTarget, speed, &dt);
    PlayDataSound(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
    if (moving1 || moving2) return;
    first->m_vPosition = first->m_vTarget;
    second->m_vPosition = second->m_vTarget;
    // Gives each entry its own cell's position again before the pieces cross. With cells at x 0
    // and 100, the first entry has glided to 100; it returns to 0 and receives the piece that has
    // just arrived there, so nothing jumps on screen.
    std::swap(first->m_vPosition, second->m_vPosition);
    SwapTiles(m_nFirstTile, m_nSecondTile);
    m_nFirstTile = m_nSecondTile = -1;
    m_nState = kChoosing;
    completeFlag = IsSolved();
    PlayDataSound(words.user_sound2, "m_Description.m_srUserSound2.c_str()");
}

void CGamePuzzle::Render() {
    const uint32_t colour = DrawColour();
    auto draw = [&](PuzzleTile* tile) {
        if (!tile || !tile->m_pImage) return;
        tile->m_pImage->SetColor(colour);
        tile->m_pImage->RenderEx(tile->m_vPosition.x, tile->m_vPosition.y, 0.0f, 1.0f);
    };
    for (PuzzleTile& tile : m_vTiles) draw(&tile);
    // Draws the chosen tiles again on top, so a gliding pair passes over the others.
    draw(TileAt(m_nFirstTile));
    draw(TileAt(m_nSecondTile));
}

void CGamePuzzle::Reset() {
    // Deals on from the present arrangement, not from the solved one.
    Shuffle();
    m_nFirstTile = m_nSecondTile = -1;
    m_nState = kChoosing;
}

std::optional<std::string> CGamePuzzle::SaveState() {
    TSerializeIntArray state;
    // Stores the pieces in cell order; during a glide this is still the order before the exchange.
    for (const PuzzleTile& tile : m_vTiles) state.int_array.push_back(tile.m_nPiece);
    return SaveObjectToXmlString(state, "Serialize");
}

bool CGamePuzzle::LoadState(const char* text) {
    TSerializeIntArray state;
    // No text, one that does not read or one without a value: a fresh deal (the grid is built
    // solved, and a rebuild from no values would leave no tiles).
    if (!text || !*text || !LoadObjectFromXmlString(state, text) || state.int_array.empty()) {
        Shuffle();
        return false;
    }
    const size_t count = std::min(state.int_array.size(), m_vTiles.size());
    // Maps each piece to the entry that holds it now: entries holding 2, 0, 1 give owner 1, 2, 0.
    std::vector<int> owner(m_vTiles.size(), -1);
    for (size_t i = 0; i < m_vTiles.size(); ++i) {
        const int piece = m_vTiles[i].m_nPiece;
        if (piece >= 0 && static_cast<size_t>(piece) < owner.size()) owner[static_cast<size_t>(piece)] = static_cast<int>(i);
    }
    std::set<int> seen;
    for (size_t i = 0; i < count; ++i) {
        const int piece = state.int_array[i];
        // The whole list is checked before anything is moved, so a refused state leaves the tiles
        // as they were. A repeated piece would find its images already taken.
        if (piece < 0 || static_cast<size_t>(piece) >= owner.size() || owner[static_cast<size_t>(piece)] < 0 ||
            !seen.insert(piece).second) {
            NoteBadData("the saved tiles name a piece outside the grid or one twice");
            return false;
        }
    }
    std::vector<PuzzleTile> rebuilt(count);
    for (size_t i = 0; i < count; ++i) {
        PuzzleTile& from = m_vTiles[static_cast<size_t>(owner[static_cast<size_t>(state.int_array[i])])];
        PuzzleTile& tile = rebuilt[i];
        tile.m_vImages = std::move(from.m_vImages);
        // The position comes from cell i, not from the entry that gave the images.
        tile.m_vPosition = m_vTiles[i].m_vPosition;
        tile.m_nCell = static_cast<int>(i);
        tile.m_nPiece = state.int_array[i];
    }
    m_vTiles = std::move(rebuilt);
    for (size_t i = 0; i < m_vTiles.size(); ++i) RefreshTileImage(static_cast<int>(i));
    // These indices were chosen on the replaced tiles, so they are cleared.
    m_nFirstTile = m_nSecondTile = m_nHoverTile = -1;
    m_nState = kChoosing;
    return true;
}
