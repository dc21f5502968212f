/*
 * Runs a board puzzle in which a knight piece walks by chess knight's moves, picks up items and
 * carries them to their target cells; a landing that finds each item delivered solves the game.
 * InitFromDescription builds the grid from the data and calls Reset, which places the pieces and
 * lights the cells in reach. Update steps the hover first, because Click acts on the cell it
 * leaves in m_TestVSprite. Click lays out two waypoints, StepMove walks them over later frames,
 * and Land settles delivery, pick-up and the solved state. Places on the board are (row, column)
 * pairs, so x holds the row and y the column.
 */
#include "minigames/set_e/KnightsMove3.h"

#include <cmath>
#include <cstdlib>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "engine/resources/BitmapFont.h"
#include "engine/util/StringSplit.h"
#include "flow/HintButton.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/CountText.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"

namespace {
constexpr int kKnightsMoveHintOff = 0;

// A (row, column) of the data as whole numbers (no number: -1, off every board).
int KnightsMoveWhole(float value) {
    // Casting a NaN or a float too large for int is undefined behaviour, so the tests come before
    // the cast. The cast drops the fraction: 2.9 gives 2.
    return std::isfinite(value) && std::fabs(value) < 1.0e7f ? static_cast<int>(value) : -1;
}
}  // namespace

// The body runs before the members are destroyed, so the sprite list can still be walked for its
// movies.
CKnightsMove_3::~CKnightsMove_3() {
    DestroyMovies();
    SetHintButtonState(kKnightsMoveHintOff);
}

void CKnightsMove_3::DestroyMovies() {
    DestroyGameMovie(m_pMovie);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) DestroyGameMovie(sprite.m_pMovie);
}

bool CKnightsMove_3::Init() { return TemplateGameInit(*this); }

bool CKnightsMove_3::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CKnightsMove_3::InitFromDescription(const std::string& fileName) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) DestroyGameMovie(sprite.m_pMovie);
    m_pLastHover = nullptr;
    // Both point into m_Board, which is cleared and refilled below, so they must not outlive this
    // call's start.
    m_TestVSprite = m_pLastCell = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // Reset sets the count too, but it runs from here only when a board is built.
    m_nMovesLeft = CountOf(words.max_count, static_cast<long>(kLargestNumber));
    m_Board.clear();
    m_pFont = words.words.empty() ? nullptr : ::GetFont(words.words.c_str());
    std::vector<std::string> active;
    SplitString(active, words.iterations_matrix, "|");
    TSpriteStates* squares[2] = {nullptr, nullptr};
    // These will hold addresses of elements of Sprites_Desc_States, so that list must keep its
    // elements in place until the next read. When several sprites share an id, the last one wins.
    m_pMainKnigts = m_pGoal = m_pCarried = nullptr;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.id == kDarkSquare) squares[0] = &sprite;
        if (sprite.id == kLightSquare) squares[1] = &sprite;
        if (sprite.id == kKnight) m_pMainKnigts = &sprite;
        if (sprite.id == kGoal) m_pGoal = &sprite;
        if (!sprite.movie.empty()) sprite.m_pMovie = MakeGameMovie(sprite.movie);
    }
    // Without both square sprites the board stays empty: no cell can be hovered or clicked. With
    // them, each cell's TSprite is non-null, which Click and Render rely on.
    if (squares[0] && squares[1]) {
        // At most 256 cells a side, a bound far above any board (each frame walks the cells).
        const int rows = CountOf(words.height, kLargestGridSide), columns = CountOf(words.width, kLargestGridSide);
        if (rows != words.height || columns != words.width) NoteBadData("\"width\" or \"height\" outside 0 to 256: held there");
        const engVector corner{Finite(words.border_local_position.x), Finite(words.border_local_position.y)};
        m_Board.assign(static_cast<size_t>(rows), std::vector<TKnightsMove_Cell>(static_cast<size_t>(columns)));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                TKnightsMove_Cell& cell = m_Board[static_cast<size_t>(r)][static_cast<size_t>(c)];
                // Cells are numbered row by row, and the number picks the cell's entry in the "|"
                // list. With 8 columns, row 2, column 3 is entry 2 * 8 + 3 = 19, and (2 + 3) % 2 =
                // 1 makes it a light square; the top left cell is dark.
                cell.m_nIndex = r * columns + c;
                cell.TSprite = squares[(r + c) % 2];
                // The column gives x and the row gives y. With the corner at (100, 50) and
                // segments of 60 by 60, row 2, column 3 lies at (280, 170).
                cell.m_fX = corner.x + static_cast<float>(c * words.width_segment);
                cell.m_fY = corner.y + static_cast<float>(r * words.height_segment);
                cell.m_vRowCol = {static_cast<float>(r), static_cast<float>(c)};
                cell.m_nState = kCellNormal;
                // An entry that does not parse to 1 leaves the cell inactive: it is still drawn,
                // but never hovered, lit or clicked.
                cell.m_bActive = std::atoi(TextAt(active, cell.m_nIndex).c_str()) == 1;
            }
        // Must follow the filling of the board, since placing the pieces reads the cells'
        // coordinates.
        Reset();
    }
    // Made once and kept when the description is read again; only the sprites' movies are rebuilt
    // each time.
    if (!m_pMovie) {
        m_pMovie = MakeGameMovie(words.steam_right_anim);
        if (m_pMovie) m_pMovie->SetPosition({Finite(words.steam_position.x), Finite(words.steam_position.y)});
    }
    StampGate();
    return read;
}

// Returns null for a place off the board. An inactive cell is returned like any other, so callers
// that care must test m_bActive.
TKnightsMove_Cell* CKnightsMove_3::CellAt(const engVector& rowCol) {
    const int r = KnightsMoveWhole(rowCol.x), c = KnightsMoveWhole(rowCol.y);
    if (r < 0 || c < 0 || static_cast<size_t>(r) >= m_Board.size() || static_cast<size_t>(c) >= m_Board[static_cast<size_t>(r)].size())
        return nullptr;
    return &m_Board[static_cast<size_t>(r)][static_cast<size_t>(c)];
}

// With both differences below 3, a sum of 3 leaves only 1 and 2 in either order. (2, 3) to (4, 4)
// gives 2 and 1 and passes; (2, 3) to (2, 6) gives 0 and 3 and fails.
bool CKnightsMove_3::IsKnightsMove(const engVector& from, const engVector& to) {
    const int dr = KnightsMoveWhole(std::fabs(to.x - from.x)), dc = KnightsMoveWhole(std::fabs(to.y - from.y));
    return dr >= 0 && dc >= 0 && dr < 3 && dc < 3 && dr + dc == 3;
}

// Only adds marks. The callers first set the active cells back to kCellNormal, or the reach of the
// previous place would stay lit.
void CKnightsMove_3::LightReachable(const engVector& from) {
    for (std::vector<TKnightsMove_Cell>& row : m_Board)
        for (TKnightsMove_Cell& cell : row)
            if (cell.m_bActive && IsKnightsMove(from, cell.m_vRowCol)) cell.m_nState = kCellReachable;
}

bool CKnightsMove_3::PlaceOnCell(TSpriteStates& sprite) {
    const TKnightsMove_Cell* cell = CellAt(sprite.icon_position);
    if (!cell) {
        NoteBadData("an \"icon_position\" lies off the board: its sprite is not placed");
        return false;
    }
    sprite.position = sprite.m_vStartPosition = {cell->m_fX, cell->m_fY};
    return true;
}

void CKnightsMove_3::Reset() {
    for (std::vector<TKnightsMove_Cell>& row : m_Board)
        for (TKnightsMove_Cell& cell : row)
            if (cell.m_bActive) cell.m_nState = kCellNormal;
    // Stays false when there is no knight or its cell is off the board; Update then ignores
    // clicks.
    m_bKnightPlaced = false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.id != kItem && sprite.id != kKnight && sprite.id != kGoal) continue;
        const bool placed = PlaceOnCell(sprite);
        // The flag marks an item as delivered; Land sets it and reads it for the solved test.
        sprite.accept_good_state = false;
        if (&sprite == m_pMainKnigts) m_bKnightPlaced = placed;
    }
    if (m_pMainKnigts && m_bKnightPlaced) {
        m_vKnightCell = m_pMainKnigts->icon_position;
        LightReachable(m_vKnightCell);
    }
    m_pCarried = nullptr;
    m_nState = kWaiting;
    m_nMovesLeft = CountOf(words.max_count, static_cast<long>(kLargestNumber));
}

// ---- the frame ----

void CKnightsMove_3::StepHover(const engVector& at) {
    // mend (rule N): the screen-point look-up hands the pointer to the hit test as it is: the pointer
    // less the field origin would miss every sprite by one origin.
    TSpriteStates* under = FindVisibleSpriteAt(at);
    StepHoverImages(*this, under, m_pLastHover);
    SetCursorFromSprite(under);
    m_TestVSprite = nullptr;
    const float width = static_cast<float>(words.width_segment), height = static_cast<float>(words.height_segment);
    // The comparisons are strict, so a pointer exactly on a border belongs to neither neighbour
    // and at most one cell is found.
    for (std::vector<TKnightsMove_Cell>& row : m_Board) {
        for (TKnightsMove_Cell& cell : row)
            if (cell.m_bActive && cell.m_fX < at.x && at.x < cell.m_fX + width && cell.m_fY < at.y && at.y < cell.m_fY + height) {
                m_TestVSprite = &cell;
                break;
            }
        if (m_TestVSprite) break;
    }
    if (m_TestVSprite) {
        SetCursorFromSprite(m_TestVSprite->TSprite);
        // Only states below kCellHover are raised, and the test further down restores only states
        // below kCellReachable, so passing the pointer over a lit cell does not put out its mark.
        if (m_TestVSprite->m_nState < kCellHover) m_TestVSprite->m_nState = kCellHover;
    }
    if (m_pLastCell && m_pLastCell != m_TestVSprite && m_pLastCell->m_nState < kCellReachable) m_pLastCell->m_nState = kCellNormal;
    m_pLastCell = m_TestVSprite;
}

// Needs a hovered cell and a placed knight, which Update checks. The press sound plays even when
// the cell is not a knight's move away.
void CKnightsMove_3::Click() {
    PlayDataSound(m_TestVSprite->TSprite->press_sound, "m_TestVSprite->TSprite->m_srPressSound.c_str()");
    const engVector to = m_TestVSprite->m_vRowCol;
    if (!IsKnightsMove(m_vKnightCell, to)) return;
    m_nState = kMoving;
    if (ISoundService* sounds = GetMediaServices().sound; sounds && !sounds->IsPlayingName(m_pMainKnigts->move_sound))
        PlayDataSound(m_pMainKnigts->move_sound, "m_pMainKnigts->m_srMoveSound.c_str()");
    // The path is an L with the long side first. From (4, 3) to (2, 4) the difference is (-2, 1),
    // so the corner is (2, 3). With the origin at (100, 50) and segments of 60, the waypoints are
    // (280, 170) and then (340, 170).
    const engVector difference = to - m_vKnightCell;
    const engVector corner = std::fabs(difference.x) == 2.0f ? engVector{m_vKnightCell.x + difference.x, m_vKnightCell.y}
                                                              : engVector{m_vKnightCell.x, m_vKnightCell.y + difference.y};
    const engVector origin{Finite(words.border_local_position.x), Finite(words.border_local_position.y)};
    m_vWaypoints[0] = origin + engVector{corner.y * static_cast<float>(words.width_segment), corner.x * static_cast<float>(words.height_segment)};
    m_vWaypoints[1] = {m_TestVSprite->m_fX, m_TestVSprite->m_fY};
    // The goal's cell refuses the knight until Land has lit the goal by a matching delivery.
    // Returning before the lines below means the refused click costs no move.
    if (m_pGoal && CellAt(m_pGoal->icon_position) == m_TestVSprite && m_pGoal->m_nImage != kImageLit) {
        m_nState = kWaiting;
        return;
    }
    // The knight's cell changes at the click, ahead of its sprite; Land relies on it already being
    // the destination.
    m_vKnightCell = to;
    // The click that brings the count to 0 is not walked, because Reset puts the knight back and
    // the state to kWaiting. A "max_count" of 3 thus allows two walked moves.
    --m_nMovesLeft;
    m_nLeg = 1;
    // Only the count reaching 0 resets: a "max_count" of 0 goes below it and never resets.
    if (m_nMovesLeft == 0) Reset();
}

// mend: a knight of no speed or a negative one lands at once: as written it would never arrive (or
// move away for ever) and the game, which waits on the move, never go on.
bool CKnightsMove_3::MoveToWaypoint(float dt) {
    const engVector& target = m_vWaypoints[m_nLeg == 1 ? 0 : 1];
    const float speed = SpeedOf(words.coeff_swap);
    if (speed == 0.0f) {
        NoteBadData("\"coeff_swap\" gives the knight no speed: it lands at once");
        m_pMainKnigts->position = target;
        if (m_pCarried) m_pCarried->position = target;
        return true;
    }
    if (m_pCarried) {
        // MoveTowards takes the time by pointer, so the item gets its own copy and the knight
        // still steps with the frame's full time.
        float carriedDt = dt;
        MoveTowards(m_pCarried->position, target, speed, &carriedDt);
    }
    // MoveTowards is true while there is way left, hence the negation. The knight alone decides
    // arrival; the item starts from the knight's position and follows the same waypoints at the
    // same speed.
    return !MoveTowards(m_pMainKnigts->position, target, speed, &dt);
}

void CKnightsMove_3::Land() {
    for (std::vector<TKnightsMove_Cell>& row : m_Board)
        for (TKnightsMove_Cell& cell : row)
            if (cell.m_bActive) cell.m_nState = kCellNormal;
    LightReachable(m_vKnightCell);
    // A landing either tries to deliver or picks up, never both: after a delivery the knight
    // leaves empty-handed. An item brought to a cell other than its "need_position" stays carried.
    if (m_pCarried) {
        if (m_pCarried->need_position == m_vKnightCell) {
            if (m_pGoal && m_pGoal->paint == m_pCarried->brush) SetSpriteImage(m_pGoal, kImageLit);
            SetSpriteImage(m_pCarried, kImageLit);
            m_pCarried->accept_good_state = true;
            m_pCarried = nullptr;
        }
    } else {
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.id == kItem && sprite.icon_position == m_vKnightCell) {
                m_pCarried = &sprite;
                sprite.position = m_pMainKnigts->position;
                break;
            }
    }
    // With no kItem sprite in the data this stays true, and the first landing solves the game.
    bool all = true;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.id == kItem && !sprite.accept_good_state) all = false;
    m_nState = all ? kSolved : kWaiting;
}

void CKnightsMove_3::StepMove(float dt) {
    if (!MoveToWaypoint(dt)) return;
    // Reaching the corner only switches the leg; the second one starts on the next frame.
    if (m_nLeg == 1) {
        m_nLeg = 2;
        return;
    }
    Land();
}

void CKnightsMove_3::Update(float dt) {
    // While input is not allowed the whole frame is skipped, so a knight on its way and the movies
    // stand still too.
    if (!InputAllowed()) return;
    const TemplatePointer pointer = ReadTemplatePointer();
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.m_pMovie) sprite.m_pMovie->Update(dt);
    StepHover(pointer.at);
    if (m_pMovie) m_pMovie->Update(dt);
    switch (m_nState) {
        case kWaiting:
            if (pointer.pressed && m_TestVSprite && m_pMainKnigts && m_bKnightPlaced) Click();
            break;
        case kMoving: StepMove(dt); break;
        // Reached on the first update after the landing that solved the game.
        case kSolved: completeFlag = true; break;
        default: break;
    }
    StepHintButton();
}

// ---- drawing ----

void CKnightsMove_3::Render() {
    const uint32_t colour = DrawColour();
    // The top byte of the colour is its alpha, so 0x80FFFFFF gives 128. The movies take only this,
    // while the sprites take the whole colour.
    const uint8_t alpha = static_cast<uint8_t>(colour >> 24);
    if (m_pMovie) {
        m_pMovie->SetAlpha(alpha);
        m_pMovie->Render();
    }
    for (const std::vector<TKnightsMove_Cell>& row : m_Board)
        for (const TKnightsMove_Cell& cell : row) {
            const std::vector<Sprite*>& images = cell.TSprite->m_vImages[TSpriteStates::kStatesList];
            // The cell's state is used as the picture's index. A square with fewer pictures than
            // that leaves the cell undrawn instead of reading past the list.
            if (images.size() > cell.m_nState && images[cell.m_nState])
                RenderSprite(images[cell.m_nState], cell.m_fX, cell.m_fY, 0.0f, 1.0f, 1.0f, &colour);
        }
    auto draw = [&](const TSpriteStates& sprite) {
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        if (!sprite.visible || images.empty() || !images[0]) return;
        const engVector at = m_vFieldOrigin + sprite.position;
        RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
    };
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        draw(sprite);
        if (sprite.visible && sprite.m_pMovie) {
            sprite.m_pMovie->SetAlpha(alpha);
            sprite.m_pMovie->RenderAt({Finite(sprite.particle_fx_delta.x), Finite(sprite.particle_fx_delta.y)}, nullptr);
        }
    }
    DrawCountText(*this, m_pFont, m_nMovesLeft, words.gun_delta_pos_kernel, CountScaleUnlessZero(words.divide_max_lim),
                  false, CountColour::Game);
    // Drawn again after the loop so that the knight lies over the other sprites and the count,
    // wherever it stands in the list.
    if (m_pMainKnigts) draw(*m_pMainKnigts);
}
