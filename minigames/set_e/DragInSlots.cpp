/*
 * Lets the player drop pieces, each with a three by three pattern of numbers, onto a grid of
 * numbered cells. Update moves through idle, dragging and flying, then back to idle or on to
 * complete. While dragging, FindCellAt gives the anchor cell and TestPieceFit compares the pattern
 * with the grid from there; OccupyCells and FreeCells keep the `taken` marks in step with each
 * piece's m_nValue. Piece positions are relative to m_vFieldOrigin, cell positions are not, so the
 * origin is added or taken off wherever the two meet.
 */
#include "minigames/set_e/DragInSlots.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"
#include "engine/util/StringSplit.h"
#include "flow/GameCursor.h"
#include "flow/HintButton.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/SpriteRecordOps.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kDragInSlotsHintOff = 0;
constexpr int kDragInSlotsNoCursor = -1;
constexpr size_t kDragInSlotsPatternSize = 9;
constexpr float kDragInSlotsSaveStep = 0.01f;

// Removes the marks that TestPieceFit left, so that just the cells under the piece's present place
// stand out.
void DragInSlotsLookAllCells(std::vector<std::vector<TDragInSlotsCell>>& grid) {
    for (std::vector<TDragInSlotsCell>& row : grid)
        for (TDragInSlotsCell& cell : row) cell.look = CDragInSlots::kLookNormal;
}
}  // namespace

CDragInSlots::~CDragInSlots() { SetHintButtonState(kDragInSlotsHintOff); }

bool CDragInSlots::Init() { return TemplateGameInit(*this); }

bool CDragInSlots::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CDragInSlots::InitFromDescription(const std::string& fileName) {
    // These point into the sprite list and the grid, both of which are filled anew below.
    m_pActiveObject = m_pLastHover = nullptr;
    m_pCellUnder = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The set-up leaves the pieces as the description gives them: each shows its first picture
    // until the game picks another.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = {Finite(sprite.position.x), Finite(sprite.position.y)};
        sprite.m_vStartPosition = sprite.position;
    }
    BuildGrid();
    m_nState = kIdle;
    StampGate();
    return read;
}

// Makes fresh cells, which also drops every `taken` mark. Pointers to cells from before are
// invalid afterwards, hence the clearing of m_pCellUnder.
void CDragInSlots::BuildGrid() {
    m_Grid.clear();
    m_pCellUnder = nullptr;
    std::vector<int> values;
    SplitToInts(values, words.iterations_matrix, "|");
    // Without the sprite that gives the cells their picture there is no grid, and every dropped
    // piece flies home.
    if (!GetSpriteById(kCellSpriteId)) return;
    // At most 256 cells a side, a bound far above any grid (each frame walks the cells).
    const int width = CountOf(words.width, kLargestGridSide), height = CountOf(words.height, kLargestGridSide);
    const float cellWidth = Finite(static_cast<float>(words.width_segment));
    const float cellHeight = Finite(static_cast<float>(words.height_segment));
    const engVector corner{Finite(words.border_local_position.x), Finite(words.border_local_position.y)};
    for (int r = 0; r < height; ++r) {
        std::vector<TDragInSlotsCell> row;
        for (int c = 0; c < width; ++c) {
            TDragInSlotsCell cell;
            cell.x = corner.x + static_cast<float>(c) * cellWidth;
            cell.y = static_cast<float>(r) * cellHeight + corner.y;
            // Cells are numbered row by row: with a width of 5, row 2 and column 3 give 13. The
            // other methods turn it back with 13 / 5 = 2 and 13 % 5 = 3, so they must use the same
            // limited width.
            cell.index = c + width * r;
            // A value of 0 marks a hole: FindCellAt does not find it and no piece can cover it.
            cell.value = IntAt(values, cell.index);
            row.push_back(cell);
        }
        m_Grid.push_back(std::move(row));
    }
}

void CDragInSlots::Reset() {
    // The new grid has no taken cells, so m_nValue can be zeroed below without calling FreeCells.
    BuildGrid();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vStartPosition;
        sprite.brush = 0;
        sprite.m_nValue = 0;
        // Look 1 is the second picture, so a sprite with a single picture keeps the one it has.
        if (sprite.m_vImages[TSpriteStates::kStatesList].size() >= 2) SetPieceImage(sprite, kLookNormal);
    }
    m_pActiveObject = nullptr;
    m_nState = kIdle;
}

// ---- the grid and the pieces ----

TDragInSlotsCell* CDragInSlots::CellAt(int row, int column) {
    // Null for a place outside the grid, which callers use when a pattern reaches over the edge.
    // Negative values are ruled out before the casts.
    if (row < 0 || column < 0 || static_cast<size_t>(row) >= m_Grid.size()) return nullptr;
    std::vector<TDragInSlotsCell>& cells = m_Grid[static_cast<size_t>(row)];
    return static_cast<size_t>(column) < cells.size() ? &cells[static_cast<size_t>(column)] : nullptr;
}

// Gives nine entries whatever the text holds, read row by row: "0|5|0|2" becomes 0 5 0, then 2 0
// 0, then 0 0 0. Surplus numbers are cut off.
std::vector<int> CDragInSlots::Pattern(const TSpriteStates& piece) const {
    std::vector<int> pattern;
    SplitToInts(pattern, piece.neighbors, "|");
    pattern.resize(kDragInSlotsPatternSize, 0);
    return pattern;
}

// Returns the cell that the upper left entry of the pattern would lie on. Holes are not found, so
// the anchor needs a value even where the pattern's first entry is 0.
TDragInSlotsCell* CDragInSlots::FindCellAt(const engVector& point) {
    engVector at = point;
    // With a piece in hand the point is moved by the piece's own offset, so the anchor may be a
    // different cell from the one under the pointer.
    if (m_pActiveObject) at += m_pActiveObject->icon_position;
    const float width = static_cast<float>(words.width_segment), height = static_cast<float>(words.height_segment);
    // The borders belong to no cell: one at x 100 with a width of 40 takes points above 100 and
    // below 140.
    for (std::vector<TDragInSlotsCell>& row : m_Grid)
        for (TDragInSlotsCell& cell : row)
            if (cell.x < at.x && at.x < cell.x + width && cell.y < at.y && at.y < cell.y + height && cell.value != 0)
                return &cell;
    return nullptr;
}

// Decides whether the piece may lie with its pattern starting at `anchor`, and colours the cells
// it would cover. A null anchor never fits, so a true result lets the caller use the anchor
// without a test.
bool CDragInSlots::TestPieceFit(const TSpriteStates& piece, const TDragInSlotsCell* anchor) {
    DragInSlotsLookAllCells(m_Grid);
    if (!anchor) return false;
    const int columns = CountOf(words.width, kLargestGridSide);
    const int row = columns > 0 ? anchor->index / columns : 0, column = columns > 0 ? anchor->index % columns : 0;
    const std::vector<int> pattern = Pattern(piece);
    bool fits = true;
    for (int dr = 0; dr < 3; ++dr)
        for (int dc = 0; dc < 3; ++dc) {
            const int wanted = pattern[static_cast<size_t>(dr * 3 + dc)];
            // An entry of 0 is a place the piece does not cover, so whatever is there does not
            // matter.
            if (wanted == 0) continue;
            // Entry 5 of the pattern is row 1, column 2. From anchor 13 in a grid 5 wide that is
            // row 3, column 5, beyond the last column 4, and the piece does not fit.
            TDragInSlotsCell* cell = CellAt(row + dr, column + dc);
            if (!cell || cell->value == 0 || cell->taken != 0) {
                fits = false;
                continue;
            }
            // The scan goes on after a mismatch, because every covered cell needs its look.
            cell->look = cell->value == wanted ? kLookMatching : kLookWrong;
            fits = fits && cell->value == wanted;
        }
    return fits;
}

// Call it after a successful TestPieceFit, as nothing is checked here. The index is stored plus 1,
// so that 0 can mean that the piece is not in the grid.
void CDragInSlots::OccupyCells(TSpriteStates& piece, const TDragInSlotsCell& anchor) {
    piece.m_nValue = anchor.index + 1;
    const int columns = CountOf(words.width, kLargestGridSide);
    const int row = columns > 0 ? anchor.index / columns : 0, column = columns > 0 ? anchor.index % columns : 0;
    const std::vector<int> pattern = Pattern(piece);
    for (int dr = 0; dr < 3; ++dr)
        for (int dc = 0; dc < 3; ++dc)
            if (const int entry = pattern[static_cast<size_t>(dr * 3 + dc)])
                if (TDragInSlotsCell* cell = CellAt(row + dr, column + dc)) cell->taken = entry;
}

// Undoes OccupyCells by walking the same pattern from the stored cell; a piece outside the grid
// has 0 and is left alone. The pattern must not change in between, or wrong cells would be freed.
void CDragInSlots::FreeCells(TSpriteStates& piece) {
    if (piece.m_nValue <= 0) return;
    const int columns = CountOf(words.width, kLargestGridSide);
    const int index = piece.m_nValue - 1;
    const int row = columns > 0 ? index / columns : 0, column = columns > 0 ? index % columns : 0;
    const std::vector<int> pattern = Pattern(piece);
    for (int dr = 0; dr < 3; ++dr)
        for (int dc = 0; dc < 3; ++dc)
            if (pattern[static_cast<size_t>(dr * 3 + dc)] != 0)
                if (TDragInSlotsCell* cell = CellAt(row + dr, column + dc)) cell->taken = 0;
    piece.m_nValue = 0;
}

// No numbers are compared here: a piece away from its start passed TestPieceFit when it was
// dropped, and a refused one is sent back to its start. With no pieces at all the answer is true.
bool CDragInSlots::AllPiecesMoved() const {
    return std::none_of(words.Sprites_Desc_States.begin(), words.Sprites_Desc_States.end(),
                        [](const TSpriteStates& s) { return s.mutex == kPiece && s.position == s.m_vStartPosition; });
}

TSpriteStates* CDragInSlots::FindSpriteAt(const engVector& point) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // From the end of the list, so that of two overlapping sprites the one drawn later is found.
    for (size_t i = sprites.size(); i-- > 0;) {
        TSpriteStates& sprite = sprites[i];
        if (sprite.mutex == 0 || !sprite.visible) continue;
        // A piece in hand or in the grid is tested against another picture than one at its start,
        // in step with the pictures SetPieceImage shows.
        if (sprite.mutex == kPiece) sprite.m_pHitPicture = sprite.brush ? sprite.m_pIconSprite : sprite.m_pMask2Sprite;
        if (HitTestSprite(point, &sprite, nullptr)) return &sprite;
    }
    return nullptr;
}

// A piece in play takes its looks from a second run of pictures, `sequence` places further on:
// with a sequence of 3, look 2 is image 2 at the start and image 5 in play. Set `brush` before
// calling.
void CDragInSlots::SetPieceImage(TSpriteStates& sprite, int look) {
    const long long index = sprite.mutex == kPiece
                                ? static_cast<long long>(look) + static_cast<long long>(sprite.brush != 0) * sprite.sequence
                                : look;
    if (index >= 0 && index <= 1 << 20) SetSpriteImage(&sprite, static_cast<int>(index));
    // Stored without the shift, as the hover tests in Update compare the bare look.
    sprite.m_nCounter = look;
}

// Takes off half the shown picture's size so that the pointer is at its middle, and the origin
// because positions are relative to the field. m_pActiveObject must be set.
void CDragInSlots::FollowPointer(const engVector& pointer) {
    const Sprite* image = ShownSpriteImage(m_pActiveObject);
    const engVector half = image ? engVector{image->width / 2.0f, image->height / 2.0f} : engVector{};
    m_pActiveObject->position = pointer - m_vFieldOrigin - half;
}

void CDragInSlots::HideCursor() {
    m_nCursorKind = kDragInSlotsNoCursor;
    SetGameCursor(kDragInSlotsNoCursor);
}

// ---- the frame ----

void CDragInSlots::Update(float dt) {
    if (!InputAllowed()) return;
    const TemplatePointer pointer = ReadTemplatePointer();
    TSpriteStates* hovered = FindSpriteAt(pointer.at);
    SetCursorFromSprite(hovered);
    // Nothing gets the hover look while a piece is held or in flight.
    if (hovered && hovered->mutex != 0 && hovered->m_nCounter < 2 && !m_pActiveObject) SetPieceImage(*hovered, 2);
    if (m_pLastHover && m_pLastHover != hovered && m_pLastHover->m_nCounter < 3) SetPieceImage(*m_pLastHover, 1);
    m_pLastHover = hovered;
    m_pCellUnder = FindCellAt(pointer.at);
    if (m_pCellUnder) SetCursorFromSprite(GetSpriteById(kCellSpriteId));
    switch (m_nState) {
        case kIdle:
            if (!pointer.pressed || !hovered || hovered->mutex != kPiece) break;
            m_pActiveObject = hovered;
            // Done at pick-up, so the piece can be dropped again on cells it covered itself.
            FreeCells(*hovered);
            PlayDataSound(hovered->press_sound, "m_pActiveObject->m_srPressSound.c_str()");
            FollowPointer(pointer.at);
            HideCursor();
            // Set before SetPieceImage, which picks the in-play picture by it.
            hovered->brush = 1;
            SetPieceImage(*hovered, kLookNormal);
            m_nState = kDragging;
            break;
        case kDragging: {
            TSpriteStates& piece = *m_pActiveObject;
            FollowPointer(pointer.at);
            m_pCellUnder = FindCellAt(pointer.at);
            const bool fits = TestPieceFit(piece, m_pCellUnder);
            // SaveState sets m_bForcedDrop to end a drag without a press.
            if (!pointer.pressed && !m_bForcedDrop) break;
            if (fits) {
                // The cell's place is a screen position, so the origin comes off to give the
                // position the piece flies to.
                piece.m_vTargetPosition = engVector{m_pCellUnder->x, m_pCellUnder->y} - m_vFieldOrigin;
                OccupyCells(piece, *m_pCellUnder);
                PlayDataSound(piece.user_sound1, "m_pActiveObject->m_srUserSound1.c_str()");
            } else {
                piece.m_vTargetPosition = piece.m_vStartPosition;
                // The start picture returns as soon as the drop is refused, before the flight
                // home.
                piece.brush = 0;
                SetPieceImage(piece, kLookNormal);
                PlayDataSound(piece.user_sound2, "m_pActiveObject->m_srUserSound2.c_str()");
            }
            DragInSlotsLookAllCells(m_Grid);
            // Both outcomes go through the flight; they differ only in the target.
            m_nState = kFlying;
            break;
        }
        case kFlying: {
            // mend: a speed below 0 reads as 0 (3): as written the piece would fly away for ever and
            // the game, which waits on the flight, never go on.
            const float given = SpeedOf(Finite(words.coeff_swap));
            const float speed = given > 0.0f ? given : kDefaultFlightSpeed;
            if (m_pActiveObject && MoveTowards(m_pActiveObject->position, m_pActiveObject->m_vTargetPosition, speed, &dt))
                break;
            m_pActiveObject = nullptr;
            // Tested after the landing, since during the flight the position says nothing about
            // where the piece ends.
            m_nState = AllPiecesMoved() ? kComplete : kIdle;
            break;
        }
        case kComplete: completeFlag = true; break;
        default: break;
    }
    // Has to follow the hover code above, which sets a cursor in the same frame.
    if (m_nState == kDragging || m_nState == kFlying) HideCursor();
    StepHintButton();
}

// ---- the state text ----

std::optional<std::string> CDragInSlots::SaveState() {
    // A piece in hand or in the air cannot be written down, so it is dropped where it is and
    // frames are stepped until the game is idle or complete.
    m_bForcedDrop = true;
    if (Engine* engine = GetCoreEngine()) engine->Timer_SetDelta(kDragInSlotsSaveStep, 0);
    SettleForSave([this](float step) {
        if (m_nState == kIdle || m_nState == kComplete) return false;
        Update(step);
        return m_nState != kIdle && m_nState != kComplete;
    });
    // Cleared again, or the next piece picked up would drop at once without a press.
    m_bForcedDrop = false;
    TSerializeEngVectorArray state;
    // Two vectors for each sprite, the position and then `brush` with the look: sprite 3 has
    // entries 6 and 7.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        state.eng_vec_array.push_back(sprite.position);
        state.eng_vec_array.push_back({static_cast<float>(sprite.brush), static_cast<float>(sprite.m_nCounter)});
    }
    return SaveObjectToXmlString(state, "Serialize");
}

bool CDragInSlots::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    // Rules out NaN, infinity and huge values, for which the casts to int below would be
    // undefined. A sprite with such a pair keeps its present state.
    auto usable = [](float v) { return std::isfinite(v) && std::fabs(v) <= kLargestNumber; };
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // The bound asks for both vectors of a pair, so a text cut off in the middle of one is not
    // read past its end.
    for (size_t i = 0; i < sprites.size() && 2 * i + 1 < state.eng_vec_array.size(); ++i) {
        const engVector place = state.eng_vec_array[2 * i], flags = state.eng_vec_array[2 * i + 1];
        if (!usable(place.x) || !usable(place.y) || !usable(flags.x) || !usable(flags.y)) continue;
        TSpriteStates& sprite = sprites[i];
        sprite.position = place;
        sprite.brush = static_cast<int>(flags.x);
        SetPieceImage(sprite, static_cast<int>(flags.y));
        // A piece restored in the grid takes the cells under its pattern again, so that no other
        // piece can be dropped on them.
        if (sprite.mutex != kPiece || !sprite.brush) continue;
        // The cell is found by position with a tolerance of half a unit, as floats read back from
        // text need not match exactly. OccupyCells also restores m_nValue, which the text lacks
        // and FreeCells needs at the next pick-up.
        for (std::vector<TDragInSlotsCell>& row : m_Grid)
            for (TDragInSlotsCell& cell : row)
                if (std::fabs(cell.x - m_vFieldOrigin.x - place.x) < 0.5f && std::fabs(cell.y - m_vFieldOrigin.y - place.y) < 0.5f)
                    OccupyCells(sprite, cell);
    }
    return true;
}

// ---- drawing ----

void CDragInSlots::Render() {
    const uint32_t colour = DrawColour();
    auto draw = [&](const TSpriteStates& sprite) {
        Sprite* image = ShownSpriteImage(&sprite);
        if (!image || !sprite.visible) return;
        const engVector at = m_vFieldOrigin + sprite.position;
        RenderSprite(image, at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
    };
    // Sprites of role 0 lie behind the grid, all others in front of it.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == 0) draw(sprite);
    const TSpriteStates* cellSprite = GetSpriteById(kCellSpriteId);
    // Cells are drawn at their own coordinates without the origin, and the look is directly the
    // picture's index in the cell sprite.
    for (const std::vector<TDragInSlotsCell>& row : m_Grid)
        for (const TDragInSlotsCell& cell : row)
            if (Sprite* image = SpriteImageAt(cellSprite, cell.look)) RenderSprite(image, cell.x, cell.y, 0.0f, 1.0f, 1.0f, &colour);
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex != 0) draw(sprite);
}

void CDragInSlots::RenderInterface() {
    CFindObject::RenderInterface();
    // Drawn a second time after the interface, so that a dragged piece passes above it. A flying
    // piece is left to Render.
    if (!m_pActiveObject || m_nState != kDragging) return;
    if (Sprite* image = ShownSpriteImage(m_pActiveObject)) {
        const uint32_t colour = DrawColour();
        const engVector at = m_vFieldOrigin + m_pActiveObject->position;
        RenderSprite(image, at.x, at.y, m_pActiveObject->m_fAngle, 1.0f, 1.0f, &colour);
    }
}
