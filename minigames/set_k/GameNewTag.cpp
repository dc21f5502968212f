/*
 * Runs a sliding-tile puzzle in which the gap is itself a tile, the last one cut. A tile's place
 * is its position in pixels, while its slot in m_vTiles stays fixed, so the neighbour test, the
 * solved test and the saved text all work on positions. A click in the idle state gives the tile
 * and the gap each other's place as target; StepSlide then moves both and, once they have arrived,
 * returns to idle and tests for the solution. The state and the two sliding pointers change
 * together, and dealing or loading a board clears them.
 */
#include "minigames/set_k/GameNewTag.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "core/Angles.h"
#include "core/Motion.h"
#include "data/MiniGameRecords.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "xml/XmlFiles.h"

namespace {
// There is no tolerance: a tile a fraction of a pixel from its home counts as elsewhere.
bool GameNewTagSame(const engVector& a, const engVector& b) { return a.x == b.x && a.y == b.y; }
}  // namespace

bool CGameNewTag::Init() { return TemplateGameInit(*this); }

bool CGameNewTag::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CGameNewTag::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // A second set-up keeps the tiles and their places, so pointers into m_vTiles stay valid.
    if (m_vTiles.empty()) {
        // Every cell is cut before the tiles are placed: the last one is the gap.
        std::vector<CNewTagTile> tiles;
        const PuzzleGrid grid = CutPuzzlePictures(*this, [&tiles](std::vector<std::unique_ptr<Sprite>> images,
                                                                  const engVector& at) {
            CNewTagTile tile;
            tile.m_vImages = std::move(images);
            tile.m_vPosition = tile.m_vHome = at;
            // The size before the push is the index of this cell: the third tile gets 2.
            tile.m_nCell = tile.m_nPiece = static_cast<int>(tiles.size());
            tile.SetImage(PuzzleTile::kHome);
            tiles.push_back(std::move(tile));
        });
        if (!tiles.empty()) tiles.back().m_bEmpty = true;
        m_vTiles = std::move(tiles);
        m_nColumns = grid.columns;
        m_nRows = grid.rows;
        m_nCellWidth = grid.cellWidth;
        m_nCellHeight = grid.cellHeight;
    }
    StampGate();
    return read;
}

void CGameNewTag::UpdateTileImage(CNewTagTile* tile) {
    if (!tile) return;
    // Null is accepted because Update passes m_pHoverTile even when nothing was hovered. A tile
    // with too few images keeps the one it shows.
    const int n = GameNewTagSame(tile->m_vPosition, tile->m_vHome) ? PuzzleTile::kHome : PuzzleTile::kElsewhere;
    if (tile->ImageCount() > n) tile->SetImage(n);
}

void CGameNewTag::SwapTiles(int a, int b) {
    const int count = static_cast<int>(m_vTiles.size());
    if (a == b || a < 0 || b < 0 || a >= count || b >= count) return;
    CNewTagTile& first = m_vTiles[static_cast<size_t>(a)];
    CNewTagTile& second = m_vTiles[static_cast<size_t>(b)];
    // Only the places change hands; the slots stay, since LoadState and the "points" list match
    // tiles by index.
    std::swap(first.m_vPosition, second.m_vPosition);
    UpdateTileImage(&first);
    UpdateTileImage(&second);
}

void CGameNewTag::SlideRandomly() {
    CNewTagTile* gap = FindEmptyTile();
    if (!gap) return;
    std::vector<int> next;
    // A gap in a corner of a board with several rows and columns has two candidates, one in the
    // middle up to four. The draw is made among these alone, so each slide is one a player could
    // make.
    for (size_t i = 0; i < m_vTiles.size(); ++i)
        if (IsNextToGap(&m_vTiles[i], gap)) next.push_back(static_cast<int>(i));
    if (next.empty()) return;
    const int pick = next[static_cast<size_t>(RandomIntRange(0, static_cast<int>(next.size()) - 1))];
    SwapTiles(pick, static_cast<int>(gap - m_vTiles.data()));
}

void CGameNewTag::ShuffleTiles() {
    if (m_vTiles.empty()) return;
    if (words.points.empty()) {
        // Slides of the gap keep the board solvable, where exchanges of any two tiles need not.
        const size_t slides = kSlidesPerTile * m_vTiles.size();
        for (size_t i = 0; i < slides; ++i) SlideRandomly();
        return;
    }
    const engVector origin = m_vFieldOrigin + words.Puzzle.back_position;
    const size_t count = std::min(words.points.size(), m_vTiles.size());
    for (size_t i = 0; i < count; ++i) {
        const engVector cell{Finite(words.points[i].x), Finite(words.points[i].y)};
        // Points count cells, not pixels: (2, 1) with cells of 64 by 48 lands 128 right of and 48
        // below the origin. Tiles beyond the end of the list stay where they are.
        m_vTiles[i].m_vPosition = origin + engVector{static_cast<float>(m_nCellWidth) * cell.x,
                                                     static_cast<float>(m_nCellHeight) * cell.y};
        UpdateTileImage(&m_vTiles[i]);
    }
}

CNewTagTile* CGameNewTag::FindTileAt(const engVector& point) {
    for (CNewTagTile& tile : m_vTiles) {
        Sprite* image = tile.m_pImage;
        if (!image) continue;
        // The hot spot shifts the picture against the position: at x 100 with width 64 and hotX 32
        // it covers 68 up to, but not including, 132. The gap can be found too; IsNextToGap turns
        // it down as a move.
        const float x = point.x - tile.m_vPosition.x + image->hotX, y = point.y - tile.m_vPosition.y + image->hotY;
        if (x >= 0.0f && x < image->GetWidth() && y >= 0.0f && y < image->GetHeight()) return &tile;
    }
    return nullptr;
}

CNewTagTile* CGameNewTag::FindEmptyTile() {
    for (CNewTagTile& tile : m_vTiles)
        if (tile.m_bEmpty) return &tile;
    return nullptr;
}

bool CGameNewTag::IsNextToEmpty(const CNewTagTile* tile) { return IsNextToGap(tile, FindEmptyTile()); }

bool CGameNewTag::IsNextToGap(const CNewTagTile* tile, const CNewTagTile* gap) const {
    if (!tile || !gap || tile == gap) return false;
    const engVector& at = tile->m_vPosition;
    const engVector& free = gap->m_vPosition;
    // Neighbours share exactly one coordinate, so a diagonal tile fails here. The other distance
    // is cut to whole pixels before the comparison: with cells of 64, 64.6 passes and 63.9 does
    // not.
    if (at.x != free.x && at.y != free.y) return false;
    if (at.x != free.x) return static_cast<long long>(std::fabs(free.x - at.x)) == m_nCellWidth;
    return static_cast<long long>(std::fabs(free.y - at.y)) == m_nCellHeight;
}

bool CGameNewTag::AreTilesHome() const {
    // The gap must be home as well, and a board without tiles counts as solved.
    for (const CNewTagTile& tile : m_vTiles)
        if (!GameNewTagSame(tile.m_vPosition, tile.m_vHome)) return false;
    return true;
}

void CGameNewTag::Update(float dt) {
    engVector pointer;
    if (!BeginPointerStep(pointer, kGateMs)) return;
    LocationHost& host = GetLocationHost();
    // The tile hovered in the last update gets its resting picture back before a new one is
    // picked.
    UpdateTileImage(m_pHoverTile);
    if (m_nState == kIdle) {
        CNewTagTile* pointed = FindTileAt(pointer);
        if (pointed) {
            if (pointed->ImageCount() >= 3) pointed->SetImage(PuzzleTile::kOver);
            TSpriteStates cursor;
            cursor.cursor = words.cursor;
            SetCursorFromSprite(&cursor);
        }
        m_pHoverTile = pointed;
        if (pointed && host.KeyWentDown(kLeftButton) && IsNextToEmpty(pointed)) {
            pointed->SetImage(PuzzleTile::kOver);
            m_pMovingTile = pointed;
            m_pEmptyTile = FindEmptyTile();
            if (m_pEmptyTile) {
                m_pEmptyTile->SetImage(PuzzleTile::kOver);
                // The places are crossed here but nothing moves yet: the first StepSlide comes
                // with the next update.
                pointed->m_vTarget = m_pEmptyTile->m_vPosition;
                m_pEmptyTile->m_vTarget = pointed->m_vPosition;
                m_nState = kSliding;
                PlayDataSound(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
            }
        }
    } else if (m_nState == kSliding) {
        StepSlide(dt);
    }
    StepHintButton();
}

void CGameNewTag::StepSlide(float dt) {
    if (!m_pMovingTile || !m_pEmptyTile) return;
    if (m_pMovingTile == m_pEmptyTile) {
        UpdateTileImage(m_pMovingTile);
        m_pMovingTile = m_pEmptyTile = nullptr;
        m_nState = kIdle;
        return;
    }
    // The speed times dt, which the step multiplies by the frame time again.
    // mend: a "step" below 0 slides at 150, as 0 does: as written the tile and the gap would slide
    // away from each other's places for ever, and the puzzle would take no click again.
    const float step = SpeedOf(words.step);
    const float speed = TimesFrame(step == 0.0f ? kDefaultStep : step, dt);
    const bool moving = MoveTowards(m_pMovingTile->m_vPosition, m_pMovingTile->m_vTarget, speed, &dt);
    // Both moves are made before either result is tested; joined in one condition, the gap would
    // wait until the tile had arrived.
    const bool gapMoving = MoveTowards(m_pEmptyTile->m_vPosition, m_pEmptyTile->m_vTarget, speed, &dt);
    if (moving || gapMoving) return;
    UpdateTileImage(m_pMovingTile);
    UpdateTileImage(m_pEmptyTile);
    m_pMovingTile = m_pEmptyTile = nullptr;
    m_nState = kIdle;
    // This assignment also clears the flag when a finished slide leaves any tile away from home.
    completeFlag = AreTilesHome();
}

void CGameNewTag::Render() {
    const uint32_t colour = DrawColour();
    auto draw = [&](CNewTagTile* tile) {
        if (!tile || !tile->m_pImage) return;
        tile->m_pImage->SetColor(colour);
        tile->m_pImage->RenderEx(tile->m_vPosition.x, tile->m_vPosition.y, 0.0f, 1.0f);
    };
    for (CNewTagTile& tile : m_vTiles) draw(&tile);
    // The sliding pair is drawn again to lie above the other tiles; when idle both pointers are
    // null and draw skips them.
    draw(m_pMovingTile);
    draw(m_pEmptyTile);
}

void CGameNewTag::Reset() {
    for (CNewTagTile& tile : m_vTiles) {
        // Dealing starts from the present places, so the tiles go home first: random slides then
        // begin at the solved board, and tiles without a point have a defined place.
        tile.m_vPosition = tile.m_vHome;
        UpdateTileImage(&tile);
    }
    ShuffleTiles();
    m_pMovingTile = m_pEmptyTile = nullptr;
    m_nState = kIdle;
}

std::optional<std::string> CGameNewTag::SaveState() {
    if (m_nState == kSliding && m_pMovingTile && m_pEmptyTile) {
        // Saving in the middle of a slide puts both tiles on their targets, because IsNextToGap
        // would refuse in-between places after a load. The state stays kSliding, which leaves the
        // pictures and the solved test to StepSlide.
        m_pMovingTile->m_vPosition = m_pMovingTile->m_vTarget;
        m_pEmptyTile->m_vPosition = m_pEmptyTile->m_vTarget;
    }
    TSerializeEngVectorArray state;
    for (const CNewTagTile& tile : m_vTiles) state.eng_vec_array.push_back(tile.m_vPosition);
    return SaveObjectToXmlString(state, "Serialize");
}

bool CGameNewTag::LoadState(const char* text) {
    // Null leaves the board untouched, while an unusable text below deals a new one; both return
    // false.
    if (!text) return false;
    TSerializeEngVectorArray state;
    // An empty text, one that does not read or one without a value: a fresh deal (the board is
    // built solved).
    if (!*text || !LoadObjectFromXmlString(state, text) || state.eng_vec_array.empty()) {
        ShuffleTiles();
        return false;
    }
    const size_t count = std::min(state.eng_vec_array.size(), m_vTiles.size());
    for (size_t i = 0; i < count; ++i) {
        const engVector& at = state.eng_vec_array[i];
        // NaN equals nothing, so a coordinate for which Finite hands back the NaN fallback fails
        // the test and the tile keeps its place.
        if (Finite(at.x, NAN) == at.x && Finite(at.y, NAN) == at.y) m_vTiles[i].m_vPosition = at;
        UpdateTileImage(&m_vTiles[i]);
    }
    // A slide left running would pull two tiles from their loaded places towards old targets.
    m_pMovingTile = m_pEmptyTile = m_pHoverTile = nullptr;
    m_nState = kIdle;
    return true;
}
