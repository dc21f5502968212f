/*
 * Runs a placement puzzle on a grid: two-cell pieces carry a 1 in one half and a 2 in the other,
 * equal numbers may not touch side by side, and the counts in each row and column must match the
 * clue lists. InitFromDescription builds the cells and Reset empties them. Update then lights the
 * cells under the pointer through PreviewPlacement, puts a piece down with PlacePiece and asks
 * CheckClues whether the puzzle is solved; a press that places nothing goes to OnClick. The
 * selection is an index into m_Placed, so whatever removes a piece must also renew or clear
 * m_nSelected.
 */
#include "minigames/set_e/EnergyChain4.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "engine/gfx/Sprite.h"
#include "engine/util/StringSplit.h"
#include "flow/GameScreenLookups.h"
#include "flow/HintButton.h"
#include "game/minigames/FieldMiniGame.h"
#include "gui/BaseGui.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/SpriteRecordOps.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {
constexpr int kEnergyChain4HintOff = 0;
constexpr float kEnergyChain4Pi = 3.1415927f;

// Gives the number of a piece's second half from that of its first: 1 gives 2, and whatever else
// comes in gives 1.
int EnergyChain4Other(int value) { return value == 1 ? 2 : 1; }
}  // namespace

CEnergyChain_4::~CEnergyChain_4() {
    DestroyGameMovie(m_pMovie);
    SetHintButtonState(kEnergyChain4HintOff);
    // The panel comes back whatever "inventory_visible" said.
    ShowToolbarPanel(true);
}

bool CEnergyChain_4::Init() { return TemplateGameInit(*this); }

bool CEnergyChain_4::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

void CEnergyChain_4::ShowToolbarPanel(bool shown) {
    if (CBaseGui* panel = GetToolbarPanel()) panel->SetVisible(shown);
}

// The result is that of the base read, but the grid is rebuilt and the game reset even when the
// read fails. The sprite and cell pointers are dropped first, so none left from an earlier
// description is used afterwards.
bool CEnergyChain_4::InitFromDescription(const std::string& fileName) {
    m_pLastHover = m_pInHand = nullptr;
    m_pPreviewCell = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_Grid.clear();
    m_Placed.clear();
    std::vector<int> types;
    SplitToInts(types, words.iterations_matrix, "|");
    // Without the cell look sprite the grid stays empty, and no cell can then be found or drawn.
    if (GetSpriteById(kCellLook)) {
        // At most 256 cells a side, a bound far above any grid (each frame walks the cells).
        const int width = CountOf(words.width, kLargestGridSide), height = CountOf(words.height, kLargestGridSide);
        const engVector corner{Finite(words.border_local_position.x), Finite(words.border_local_position.y)};
        for (int r = 0; r < height; ++r) {
            std::vector<TEnergyChain4Cell> row;
            for (int c = 0; c < width; ++c) {
                TEnergyChain4Cell cell;
                cell.x = corner.x + static_cast<float>(c * words.width_segment);
                cell.y = corner.y + static_cast<float>(r * words.height_segment);
                // Cells are numbered row by row: with a width of 5, row 2 and column 3 give 13,
                // and 13 / 5 and 13 % 5 give the row and column back. PreviewPlacement, PlacePiece
                // and FreePieceCells rely on this, so they must bound the width in the same way as
                // here.
                cell.index = r * width + c;
                cell.type = IntAt(types, cell.index);
                row.push_back(cell);
            }
            m_Grid.push_back(std::move(row));
        }
    }
    Reset();
    // The movie is made once and kept when a description is read again; the destructor releases
    // it.
    if (!m_pMovie) {
        m_pMovie = MakeGameMovie(words.steam_right_anim);
        if (m_pMovie) m_pMovie->SetPosition({Finite(words.steam_position.x), Finite(words.steam_position.y)});
    }
    if (GetParam("inventory_visible") == "FALSE") ShowToolbarPanel(false);
    StampGate();
    return read;
}

void CEnergyChain_4::Reset() {
    for (std::vector<TEnergyChain4Cell>& row : m_Grid)
        for (TEnergyChain4Cell& cell : row) cell.state = kCellPlain, cell.occupant = 0;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) SetSpriteImage(&sprite, 1);
    m_Placed.clear();
    // With no piece in hand, the next Update fetches it again, moves it to its resting place and
    // arms it.
    m_pInHand = nullptr;
    m_nSelected = -1;
    m_pPreviewCell = nullptr;
    m_nState = kPlaying;
}

// ---- the grid ----

TEnergyChain4Cell* CEnergyChain_4::CellAt(int row, int column) {
    // Every position outside the grid gives null, so callers can ask for neighbours of edge cells
    // without testing bounds. The negative test must come before the casts, which would turn -1
    // into a huge index.
    if (row < 0 || column < 0 || static_cast<size_t>(row) >= m_Grid.size()) return nullptr;
    std::vector<TEnergyChain4Cell>& cells = m_Grid[static_cast<size_t>(row)];
    return static_cast<size_t>(column) < cells.size() ? &cells[static_cast<size_t>(column)] : nullptr;
}

// Only cells of type 1 are found. The comparisons are strict, so a point exactly on the line
// between two cells belongs to neither.
TEnergyChain4Cell* CEnergyChain_4::FindCellAt(const engVector& point) {
    const float width = static_cast<float>(words.width_segment), height = static_cast<float>(words.height_segment);
    for (std::vector<TEnergyChain4Cell>& row : m_Grid)
        for (TEnergyChain4Cell& cell : row)
            if (cell.x < point.x && point.x < cell.x + width && cell.y < point.y && point.y < cell.y + height &&
                cell.type == 1)
                return &cell;
    return nullptr;
}

// A placed piece has no picture of its own, so the size and hot spot come from the image the piece
// in hand shows at the moment. The pointer returned leads into m_Placed and holds only until that
// list changes.
TEnergyChain4Piece* CEnergyChain_4::FindPlacedPieceAt(const engVector& point) {
    const Sprite* image = ShownSpriteImage(GetSpriteById(kPieceInHand));
    if (!image) return nullptr;
    for (TEnergyChain4Piece& piece : m_Placed) {
        const float left = piece.x - image->hotX, top = piece.y - image->hotY;
        if (piece.active && left < point.x && point.x < left + image->width && top < point.y &&
            point.y < top + image->height)
            return &piece;
    }
    return nullptr;
}

// Looks up, down, left and right; diagonal cells do not count and the grid's edge never blocks. An
// empty cell holds 0, which equals neither 1 nor 2.
bool CEnergyChain_4::NoEqualNeighbour(int row, int column, int value) {
    for (const auto& [dr, dc] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}})
        if (const TEnergyChain4Cell* cell = CellAt(row + dr, column + dc))
            if (cell->occupant == value) return false;
    return true;
}

// Tests a piece whose first half lies on the given cell and lights the cells it would cover. It
// changes cell states and the cursor but no occupant, so it can run every frame before a press.
bool CEnergyChain_4::PreviewPlacement(const TSpriteStates& piece, const TEnergyChain4Cell& cell) {
    for (std::vector<TEnergyChain4Cell>& row : m_Grid)
        for (TEnergyChain4Cell& other : row) {
            if (other.x == cell.x && other.y == cell.y) SetCursorFromSprite(GetSpriteById(kCellLook));
            if (m_pPreviewCell && m_pPreviewCell != &cell) other.state = kCellPlain;
        }
    // Must follow the loop above, which compares against the previous cell to know that the
    // pointer has moved and old lights have to go out.
    m_pPreviewCell = const_cast<TEnergyChain4Cell*>(&cell);
    const int columns = CountOf(words.width, kLargestGridSide);
    const int row = columns > 0 ? cell.index / columns : 0, column = columns > 0 ? cell.index % columns : 0;
    bool fits = true;
    for (int half = 0; half < 2; ++half) {
        // The first half is the left or upper one and carries the piece's paint; the second lies
        // to the right when horizontal, otherwise below, with the other number. A horizontal piece
        // with paint 1 on row 2, column 3 thus tests 1 at (2,3) and 2 at (2,4).
        const int value = half == 0 ? piece.paint : EnergyChain4Other(piece.paint);
        const int r = row + (half == 1 && piece.brush != kHorizontal ? 1 : 0);
        const int c = column + (half == 1 && piece.brush == kHorizontal ? 1 : 0);
        TEnergyChain4Cell* target = CellAt(r, c);
        if (!target || target->type != 1) {
            fits = false;
            // The loop goes on after a miss, so the other half still gets its light.
            continue;
        }
        // Only numbers already on the grid are compared; the two halves differ, so they cannot
        // clash with each other.
        if (target->occupant == 0 && NoEqualNeighbour(r, c, value)) {
            target->state = kCellValid;
        } else {
            fits = false;
            // An occupied cell refuses the piece but keeps the state it has.
            if (target->occupant == 0) target->state = kCellInvalid;
        }
    }
    return fits;
}

// kCellValidOccupied is a request rather than a state to store: it marks the occupied cells and
// leaves empty ones as they are, so a preview's lights last into the next frame. Other values are
// written to every cell.
void CEnergyChain_4::SetAllCellStates(int state) {
    for (std::vector<TEnergyChain4Cell>& row : m_Grid)
        for (TEnergyChain4Cell& cell : row)
            if (state != kCellValidOccupied)
                cell.state = state;
            else if (cell.occupant != 0)
                cell.state = kCellOccupied;
}

// Does not test the fit itself; callers need a successful PreviewPlacement first, or numbers
// already on the grid would be overwritten.
void CEnergyChain_4::PlacePiece(TSpriteStates& piece, const TEnergyChain4Cell& cell, int value, int orientation,
                                float angle) {
    const int columns = CountOf(words.width, kLargestGridSide);
    const int row = columns > 0 ? cell.index / columns : 0, column = columns > 0 ? cell.index % columns : 0;
    for (int half = 0; half < 2; ++half) {
        const int r = row + (half == 1 && orientation != kHorizontal ? 1 : 0);
        const int c = column + (half == 1 && orientation == kHorizontal ? 1 : 0);
        TEnergyChain4Cell* target = CellAt(r, c);
        if (!target) continue;
        if (half == 0) {
            SetSpriteImage(&piece, 1);
            TEnergyChain4Piece placed;
            const engVector size{Finite(piece.need_position2.x), Finite(piece.need_position2.y)};
            // The drawing point is the middle of the two-cell block when need_position2 is the
            // size of one cell. With 40 x 40 and a cell at 100,60, a horizontal piece goes to
            // 140,80 and a vertical one to 120,100.
            placed.x = target->x + (orientation == kHorizontal ? size.x : size.x / 2.0f);
            placed.y = target->y + (orientation == kHorizontal ? size.y / 2.0f : size.y);
            placed.index = target->index;
            placed.angle = angle;
            placed.orientation = orientation;
            placed.value = value;
            m_Placed.push_back(placed);  // at most one a cell: the grid bounds the list
        }
        target->occupant = half == 0 ? value : EnergyChain4Other(value);
    }
}

// Both clue lists hold pairs, the count of 2s and then of 1s. Row 3 reads places 6 and 7 and
// drives indicators 107 and 108; columns start at 201, which rows 0 to 49 do not reach.
bool CEnergyChain_4::CheckClues() {
    std::vector<int> rows, columns;
    SplitToInts(rows, words.matrix_fill, "|");
    SplitToInts(columns, words.alpha_matrix, "|");
    bool met = true;
    auto mark = [&](int id, int count, int clue) {
        const bool ok = count == clue;
        // There is no early way out, so each indicator is brought up to date even after a failed
        // count. A clue without an indicator sprite still counts.
        met = met && ok;
        if (TSpriteStates* indicator = GetSpriteById(id)) SetSpriteImage(indicator, ok ? 3 : 1);
    };
    const int width = static_cast<int>(m_Grid.empty() ? 0 : m_Grid.front().size());
    for (int r = 0; r < static_cast<int>(m_Grid.size()); ++r) {
        int twos = 0, ones = 0;
        for (const TEnergyChain4Cell& cell : m_Grid[static_cast<size_t>(r)]) twos += cell.occupant == 2, ones += cell.occupant == 1;
        // A clue list short of two numbers a row reads the missing ones as 0.
        mark(101 + 2 * r, twos, IntAt(rows, 2 * r));
        mark(102 + 2 * r, ones, IntAt(rows, 2 * r + 1));
    }
    for (int c = 0; c < width; ++c) {
        int twos = 0, ones = 0;
        for (int r = 0; r < static_cast<int>(m_Grid.size()); ++r)
            if (const TEnergyChain4Cell* cell = CellAt(r, c)) twos += cell->occupant == 2, ones += cell->occupant == 1;
        mark(201 + 2 * c, twos, IntAt(columns, 2 * c));
        mark(202 + 2 * c, ones, IntAt(columns, 2 * c + 1));
    }
    return met;
}

// Finds the second cell by the same rule as PlacePiece, right when horizontal and otherwise below;
// the two must stay in step.
void CEnergyChain_4::FreePieceCells(const TEnergyChain4Piece& piece) {
    const int columns = CountOf(words.width, kLargestGridSide);
    const int row = columns > 0 ? piece.index / columns : 0, column = columns > 0 ? piece.index % columns : 0;
    if (TEnergyChain4Cell* first = CellAt(row, column)) first->occupant = 0;
    if (TEnergyChain4Cell* second =
            piece.orientation == kHorizontal ? CellAt(row, column + 1) : CellAt(row + 1, column))
        second->occupant = 0;
}

void CEnergyChain_4::RemoveSelected() {
    if (m_nSelected < 0 || static_cast<size_t>(m_nSelected) >= m_Placed.size()) return;
    // The cells are freed while the record still exists. The erase then moves later pieces down by
    // one, so the old index would name a different piece.
    FreePieceCells(m_Placed[static_cast<size_t>(m_nSelected)]);
    m_Placed.erase(m_Placed.begin() + m_nSelected);
    m_nSelected = -1;
}

// ---- the frame ----

void CEnergyChain_4::OnClick(const engVector& pointer, TSpriteStates* hovered) {
    // A placed piece takes the click before any sprite does. The click moves the selection to it,
    // ends its selection or starts one; the piece in hand is armed only while nothing is selected.
    if (TEnergyChain4Piece* hit = FindPlacedPieceAt(pointer)) {
        const int index = static_cast<int>(hit - m_Placed.data());
        if (m_nSelected >= 0 && m_nSelected != index) {
            m_Placed[static_cast<size_t>(m_nSelected)].state = kPieceIdle;
            hit->state = kPieceSelected;
            m_nSelected = index;
        } else if (m_nSelected == index) {
            hit->state = kPieceIdle;
            if (m_pInHand) SetSpriteImage(m_pInHand, kPieceArmed);
            m_nSelected = -1;
        } else {
            if (m_pInHand) SetSpriteImage(m_pInHand, kPieceIdle);
            hit->state = kPieceSelected;
            m_nSelected = index;
        }
        return;
    }
    if (!hovered) return;
    if (hovered->mutex == 100 && m_pInHand && m_pInHand->m_nImage == kPieceArmed && m_nSelected < 0) {
        KeepDataSoundPlaying(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
        // need_angle is in degrees and the drawing angle in radians, so 90 becomes about 1.5708.
        const float turn = Finite(static_cast<float>(m_pInHand->need_angle)) * kEnergyChain4Pi / 180.0f;
        // The paint names the left or upper half, so it swaps on just one of the two changes of
        // direction. Turning back from horizontal 1 gives vertical 2, horizontal 2, vertical 1 and
        // horizontal 1 again; the other button walks the same cycle the opposite way.
        if (hovered->id == kTurnBack) {
            m_pInHand->m_fAngle -= turn;
            if (m_pInHand->brush == kHorizontal) {
                m_pInHand->brush = kVertical;
                m_pInHand->paint = EnergyChain4Other(m_pInHand->paint);
            } else {
                m_pInHand->brush = kHorizontal;
            }
        } else if (hovered->id == kTurnOn) {
            m_pInHand->m_fAngle += turn;
            if (m_pInHand->brush == kHorizontal) {
                m_pInHand->brush = kVertical;
            } else {
                m_pInHand->brush = kHorizontal;
                m_pInHand->paint = EnergyChain4Other(m_pInHand->paint);
            }
        }
        WrapAngle(m_pInHand->m_fAngle);
    } else if (hovered->id == kRemove && m_nSelected >= 0 &&
               m_Placed[static_cast<size_t>(m_nSelected)].state == kPieceSelected) {
        RemoveSelected();
        if (m_pInHand) SetSpriteImage(m_pInHand, kPieceArmed);
    }
}

void CEnergyChain_4::Update(float dt) {
    if (!InputAllowed()) return;
    SetAllCellStates(kCellValidOccupied);
    const TemplatePointer pointer = ReadTemplatePointer();
    // mend (rule N): the screen-point look-up hands the pointer to the hit test as it is: the pointer
    // less the field origin would miss every sprite by one origin.
    TSpriteStates* hovered = FindVisibleSpriteAt(pointer.at);
    if (hovered && hovered->mutex != 0) {
        // Image 2 is the hover look. It replaces only lower images, so a met clue's image 3
        // survives the pointer, both here and when the hover ends below.
        if (hovered->m_nImage < 2) SetSpriteImage(hovered, 2);
        SetCursorFromSprite(hovered);
    }
    if (m_pLastHover && m_pLastHover != hovered && m_pLastHover->m_nImage < 3) SetSpriteImage(m_pLastHover, 1);
    m_pLastHover = hovered;
    if (m_pMovie) m_pMovie->Update(dt);
    TEnergyChain4Cell* cell = FindCellAt(pointer.at);
    // Runs on the frame after a placement, and after each frame spent over a cell with a placed
    // piece selected, since both let go of the pointer.
    if (!m_pInHand) {
        m_pInHand = GetSpriteById(kPieceInHand);
        if (m_pInHand) {
            m_pInHand->position = m_pInHand->need_position;
            if (m_nSelected < 0) SetSpriteImage(m_pInHand, kPieceArmed);
        }
    }
    if (m_nState == kPlaying) {
        bool clickStep = true;
        if (cell && m_nSelected >= 0 && m_pInHand) {
            TSpriteStates& hand = *m_pInHand;
            // A copy, because RemoveSelected erases the record before PlacePiece needs its values.
            const TEnergyChain4Piece selected = m_Placed[static_cast<size_t>(m_nSelected)];
            // The sprite in hand stands in for the selected piece during the test, so its own
            // number and direction are kept here and put back below. The selected piece still
            // occupies its old cells meanwhile, so a target overlapping them does not fit.
            const int ownPaint = hand.paint, ownBrush = hand.brush;
            hand.paint = selected.value;
            hand.brush = selected.orientation;
            if (PreviewPlacement(hand, *cell) && pointer.pressed) {
                RemoveSelected();
                PlacePiece(hand, *cell, selected.value, selected.orientation, selected.angle);
                KeepDataSoundPlaying(hand.user_sound1, "m_pActiveObject->m_srUserSound1.c_str()");
                // PlacePiece has set the sprite to image 1, but moving a placed piece does not use
                // up the one in hand, so it is armed again.
                SetSpriteImage(&hand, kPieceArmed);
                if (CheckClues()) m_nState = kSolved;
                // Otherwise the same press would reach OnClick, which could select the piece just
                // put down.
                clickStep = false;
            }
            hand.paint = ownPaint;
            hand.brush = ownBrush;
            // OnClick may therefore run with nothing in hand this frame; if it ends the selection,
            // the next Update arms the piece.
            m_pInHand = nullptr;
        } else if (cell && m_nSelected < 0 && m_pInHand) {
            if (PreviewPlacement(*m_pInHand, *cell)) {
                if (pointer.pressed) {
                    KeepDataSoundPlaying(m_pInHand->user_sound1, "m_pActiveObject->m_srUserSound1.c_str()");
                    PlacePiece(*m_pInHand, *cell, m_pInHand->paint, m_pInHand->brush, m_pInHand->m_fAngle);
                    m_pInHand = nullptr;
                    if (CheckClues()) m_nState = kSolved;
                }
                // Reached only when the piece fits. A press where it does not fit still goes to
                // OnClick, which is how a click on a placed piece selects it.
                clickStep = false;
            }
        } else if (!cell) {
            SetAllCellStates(kCellPlain);
        }
        if (clickStep && pointer.pressed) OnClick(pointer.at, hovered);
    } else if (m_nState == kSolved) {
        // The state changed in an earlier Update, so the final placement is followed by at least
        // one more pass before the game reports completion.
        completeFlag = true;
    }
    StepHintButton();
}

// ---- drawing ----

void CEnergyChain_4::Render() {
    const uint32_t colour = DrawColour();
    if (m_pMovie) {
        // Clamped before the narrowing cast, which would otherwise turn 256 into 0.
        m_pMovie->SetAlpha(static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255)));
        m_pMovie->Render();
    }
    // A cell's state doubles as the image number of the cell look, so changing the state values
    // also changes which picture is drawn. Cells are drawn at their own coordinates, without the
    // field origin that the sprites below add.
    const TSpriteStates* look = GetSpriteById(kCellLook);
    for (const std::vector<TEnergyChain4Cell>& row : m_Grid)
        for (const TEnergyChain4Cell& cell : row)
            if (Sprite* image = SpriteImageAt(look, cell.state)) RenderSprite(image, cell.x, cell.y, 0.0f, 1.0f, 1.0f, &colour);
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        Sprite* image = ShownSpriteImage(&sprite);
        if (!image || !sprite.visible) continue;
        const engVector at = m_vFieldOrigin + sprite.position;
        RenderSprite(image, at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
    }
    // Placed pieces come last and so lie above the grid and sprites. They borrow the images of the
    // piece in hand, with their state as the image number.
    const TSpriteStates* piece = GetSpriteById(kPieceInHand);
    for (const TEnergyChain4Piece& placed : m_Placed)
        if (Sprite* image = SpriteImageAt(piece, placed.state))
            RenderSprite(image, placed.x, placed.y, placed.angle, 1.0f, 1.0f, &colour);
}
