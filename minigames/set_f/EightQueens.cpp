/*
 * Runs a board puzzle in which queens are picked up with one click and put down on a cell with the
 * next. The board is a row-by-row list of cells whose m_nState is also the picture number drawn
 * for them; a queen stands on a cell when its position equals the cell's m_vPos. Each Update
 * rebuilds the attack marks, lays the carried queen's preview over them and then runs the current
 * phase. PutDown flags offending queens with kImageDone, and IsBoardSolved reads those flags, so
 * flagging has to come first. CheckButtonNeed switches the rule from queens not attacking each
 * other to each queen standing on a cell with its own values. A win leads, directly or through a
 * slide, to the solved phase, which waits for the particle effect.
 */
#include "minigames/set_f/EightQueens.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/util/StringSplit.h"
#include "flow/GameCursor.h"
#include "flow/GameStateQueries.h"
#include "game/FindObject.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "xml/XmlFiles.h"

namespace {

// Rejects NaN, infinities and anything beyond ten million either way. LoadState applies it to
// every item before converting any of them.
bool EightQueensUsable(const engVector& point) {
    return std::isfinite(point.x) && std::isfinite(point.y) && std::fabs(point.x) <= 1.0e7f && std::fabs(point.y) <= 1.0e7f;
}

// Converting a float outside the range of int is undefined, hence the clamp. A NaN would pass
// through it, so the value must have passed EightQueensUsable first.
int EightQueensInt(float value) { return static_cast<int>(std::clamp(value, -1.0e7f, 1.0e7f)); }

}  // namespace

CEightQueens::CEightQueens() = default;

CEightQueens::~CEightQueens() {
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_nEffectEmitter >= 0) particles->DestroyEmitter(m_nEffectEmitter);
}

// Shared by loading and Reset. The "brush" is cleared before the image is set because
// SetQueenImage uses it to choose the picture.
void CEightQueens::SendEveryoneHome() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vStartPosition;
        sprite.brush = 0;
        if (sprite.m_vImages[TSpriteStates::kStatesList].size() > 1) SetQueenImage(&sprite, kImageNormal);
        sprite.m_vTargetPosition = {};
    }
    for (const std::unique_ptr<TBoardCell>& cell : m_vCells) cell->m_nState = kCellNormal;
}

bool CEightQueens::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_vCells.clear();
    // The cells these pointers referred to have just been destroyed, and the sprite list has been
    // read anew.
    m_pHoverCell = m_pTargetCell = nullptr;
    m_pActiveSprite = m_pHoverSprite = nullptr;
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_nEffectEmitter < 0 && !words.fire_anim.empty()) m_nEffectEmitter = particles->CreateEmitter(words.fire_anim);
    std::vector<int> iterations, fills;
    SplitToInts(iterations, words.iterations_matrix, "|");
    SplitToInts(fills, words.matrix_fill, "|");
    // A bound against absurd data only: a board of more than 64 rows or columns has cells too small
    // to carry a queen into on any screen.
    const int rows = CountOf(words.max_count, kMostGridSide);
    // A "width" of 0 means a square board with as many columns as rows.
    m_nColumns = words.width == 0 ? rows : CountOf(words.width, kMostGridSide);
    // All cells share this one sprite for their pictures. Without it no cells are made and the
    // board stays empty.
    if (TSpriteStates* look = GetSpriteById(kCellSpriteId)) {
        const float w = Finite(static_cast<float>(words.width_segment)), h = Finite(static_cast<float>(words.height_segment));
        const engVector corner{Finite(words.border_local_position.x), Finite(words.border_local_position.y)};
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < m_nColumns; ++c) {
                auto cell = std::make_unique<TBoardCell>();
                cell->m_pSprite = look;
                cell->m_vPos = {corner.x + c * w, corner.y + r * h};
                // Numbers count from 1 and list places from 0: with 8 columns, row 2 and column 3
                // give place 19 and number 20. CellOf and CellRowCol depend on this row-by-row
                // order.
                cell->m_nNumber = 1 + r * m_nColumns + c;
                const long index = r * m_nColumns + c;
                cell->m_nFill = IntAt(fills, index);
                cell->m_nIterations = IntAt(iterations, index);
                m_vCells.push_back(std::move(cell));
            }
    }
    SendEveryoneHome();
    StampGate();
    return read;
}

void CEightQueens::Reset() {
    SendEveryoneHome();
    m_pActiveSprite = nullptr;
    m_pTargetCell = nullptr;
    m_nPhase = kPhasePlay;
}

// While a queen is carried the sprite under the pointer must not change the cursor, which the
// carrying phase sets itself.
void CEightQueens::SetCursorFromSprite(TSpriteStates* sprite) {
    if (!m_pActiveSprite) SetFGame::SetCursorFromSprite(sprite);
}

// With type_no_demo set, a queen's picture list holds several sets, and "brush" times "sequence"
// is where a set starts. With "sequence" 4 and "brush" 1, image 2 is taken from place 6. The
// picture is copied into slot 0, while m_nImage keeps the plain number 2, so comparisons with the
// kImage constants work for either set.
void CEightQueens::SetQueenImage(TSpriteStates* sprite, int image) {
    if (!sprite) return;
    if (sprite->mutex != kQueenMutex || !words.type_no_demo) {
        SetSpriteImage(sprite, image);
        return;
    }
    std::vector<Sprite*>& images = sprite->m_vImages[TSpriteStates::kStatesList];
    const long place = static_cast<long>(image) + static_cast<long>(sprite->brush) * sprite->sequence;
    // A place outside the list changes neither the picture nor m_nImage.
    if (image < 0 || place < 0 || place >= static_cast<long>(images.size())) return;
    images[0] = images[static_cast<size_t>(place)];
    sprite->m_nImage = image;
}

// Searches from the end of the list because later sprites are drawn over earlier ones, so the
// topmost one is found. Sprites with "mutex" 0 are passed over.
TSpriteStates* CEightQueens::PickBoardSprite(const engVector& point) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (size_t i = sprites.size(); i-- > 0;) {
        TSpriteStates& sprite = sprites[i];
        if (!sprite.visible || sprite.mutex == 0) continue;
        // A queen at home ("brush" 0) and one that has been picked up are tested against different
        // pictures, chosen again at each search.
        if (sprite.mutex == kQueenMutex && sprite.m_pMask2Sprite)
            sprite.m_pHitPicture = sprite.brush == 0 ? sprite.m_pMask2Sprite : sprite.m_pIconSprite;
        if (HitTestSprite(point, &sprite, nullptr)) return &sprite;
    }
    return nullptr;
}

// Takes a screen point, while cells are stored relative to the field origin. The comparisons are
// strict, so a point exactly on the line between two cells belongs to neither.
CEightQueens::TBoardCell* CEightQueens::CellAt(const engVector& point) {
    const engVector p = point - m_vFieldOrigin;
    const float w = static_cast<float>(words.width_segment), h = static_cast<float>(words.height_segment);
    for (const std::unique_ptr<TBoardCell>& cell : m_vCells)
        if (p.x > cell->m_vPos.x && p.x < cell->m_vPos.x + w && p.y > cell->m_vPos.y && p.y < cell->m_vPos.y + h)
            return cell.get();
    return nullptr;
}

// Turns the cell's place in the list back into row and column: place 19 with 8 columns gives 19 /
// 8 = 2 and 19 % 8 = 3. No cell or no columns gives -1, -1, which also avoids dividing by zero.
std::pair<int, int> CEightQueens::CellRowCol(const TBoardCell* cell) const {
    if (!cell || m_nColumns <= 0) return {-1, -1};
    for (size_t i = 0; i < m_vCells.size(); ++i)
        if (m_vCells[i]->m_nNumber == cell->m_nNumber)
            return {static_cast<int>(i) / m_nColumns, static_cast<int>(i) % m_nColumns};
    return {-1, -1};
}

// Comparing for equality is enough because PutDown copies the cell's position into the queen. A
// queen that stands on no cell gives -1, -1.
std::pair<int, int> CEightQueens::SpriteRowCol(const TSpriteStates& sprite) const {
    if (m_nColumns <= 0) return {-1, -1};
    for (size_t i = 0; i < m_vCells.size(); ++i)
        if (m_vCells[i]->m_vPos == sprite.position)
            return {static_cast<int>(i) / m_nColumns, static_cast<int>(i) % m_nColumns};
    return {-1, -1};
}

// The column has to be checked by itself: on 8 columns, row 0 and column 8 would otherwise give
// place 8, which is row 1, column 0. A row below the board is caught by the size test.
CEightQueens::TBoardCell* CEightQueens::CellOf(int row, int column) {
    if (row < 0 || column < 0 || column >= m_nColumns) return nullptr;
    const size_t index = static_cast<size_t>(row) * static_cast<size_t>(m_nColumns) + static_cast<size_t>(column);
    return index < m_vCells.size() ? m_vCells[index].get() : nullptr;
}

// Leaves out the carried queen, so it neither blocks a cell nor attacks from its old place. The
// point is relative to the field origin, like the cells.
TSpriteStates* CEightQueens::QueenAtPoint(const engVector& point) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kQueenMutex && &sprite != m_pActiveSprite && sprite.position == point) return &sprite;
    return nullptr;
}

void CEightQueens::ResetCellStates() {
    if (words.blink_mg_objects_particle) return;
    for (const std::unique_ptr<TBoardCell>& cell : m_vCells) cell->m_nState = kCellNormal;
}

void CEightQueens::HighlightRow(int row, int state) {
    for (int c = 0; c < m_nColumns; ++c)
        if (TBoardCell* cell = CellOf(row, c)) cell->m_nState = state;
}

// The loop ends at the first row for which CellOf finds no cell, so the number of rows need not be
// stored.
void CEightQueens::HighlightColumn(int column, int state) {
    for (int r = 0; CellOf(r, column); ++r) CellOf(r, column)->m_nState = state;
}

// Walks over all columns, with i as the distance from the given one, and takes the cell on each
// diagonal. From row 2, column 3, i = -3 gives rows -1 and 5; the first is off the board and is
// dropped. At i = 0 both are the starting cell, so it is listed twice and callers must tolerate
// that.
std::vector<CEightQueens::TBoardCell*> CEightQueens::DiagonalCells(int row, int column) {
    std::vector<TBoardCell*> cells;
    for (int i = -column; column + i < m_nColumns; ++i) {
        if (TBoardCell* down = CellOf(row + i, column + i)) cells.push_back(down);
        if (TBoardCell* up = CellOf(row - i, column + i)) cells.push_back(up);
    }
    return cells;
}

void CEightQueens::HighlightDiagonals(int row, int column, int state) {
    for (TBoardCell* cell : DiagonalCells(row, column)) cell->m_nState = state;
}

// Marks every cell in line with a standing queen. Update calls it before looking at the target
// cell, because the marks tell it whether that cell is attacked. Under the own-cell rule attacks
// mean nothing, so no marks are made.
void CEightQueens::ShowAttacks() {
    ResetCellStates();
    if (words.CheckButtonNeed) return;
    for (const std::unique_ptr<TBoardCell>& cell : m_vCells) {
        if (!QueenAtPoint(cell->m_vPos)) continue;
        const auto [row, column] = CellRowCol(cell.get());
        HighlightRow(row, kCellAttacked);
        HighlightColumn(column, kCellAttacked);
        HighlightDiagonals(row, column, kCellAttacked);
    }
}

void CEightQueens::FlagConflictingQueens() {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // All images are reset before any is flagged; doing both in one loop would wipe flags set on
    // queens further down the list.
    for (TSpriteStates& sprite : sprites)
        if (sprite.mutex == kQueenMutex) SetQueenImage(&sprite, kImageNormal);
    for (TSpriteStates& queen : sprites) {
        if (queen.mutex != kQueenMutex || queen.position == queen.m_vStartPosition) continue;
        // A queen that is not on a cell attacks nothing.
        const auto [row, column] = SpriteRowCol(queen);
        if (row < 0) continue;
        std::vector<TBoardCell*> lines = DiagonalCells(row, column);
        for (int c = 0; c < m_nColumns; ++c) lines.push_back(CellOf(row, c));
        for (int r = 0; CellOf(r, column); ++r) lines.push_back(CellOf(r, column));
        for (TBoardCell* cell : lines) {
            if (!cell) continue;
            // During PutDown the new queen is still the active one, so it is not found here and
            // stays unflagged. It does flag the queens it attacks, and one flagged queen is enough
            // for IsBoardSolved to refuse.
            TSpriteStates* other = QueenAtPoint(cell->m_vPos);
            if (!other || other == &queen) continue;
            SetQueenImage(other, kImageDone);
            cell->m_nState = kCellNormal;
        }
    }
}

// The two values come from "matrix_fill" and "iterations_matrix" at the cell's place, and both
// must agree.
bool CEightQueens::BelongsOn(const TSpriteStates& queen, const TBoardCell& cell) const {
    return queen.paint == cell.m_nFill && queen.need_state == cell.m_nIterations;
}

// Looks at the cell under each queen. Queens at home or off the board match no cell and keep the
// normal image, so IsBoardSolved has to test for those separately.
void CEightQueens::FlagWrongQueens() {
    for (TSpriteStates& queen : words.Sprites_Desc_States) {
        if (queen.mutex != kQueenMutex) continue;
        SetQueenImage(&queen, kImageNormal);
        for (const std::unique_ptr<TBoardCell>& cell : m_vCells)
            if (cell->m_vPos == queen.position && !BelongsOn(queen, *cell)) {
                SetQueenImage(&queen, kImageDone);
                break;
            }
    }
}

void CEightQueens::FlagQueens() {
    if (words.CheckButtonNeed) FlagWrongQueens();
    else FlagConflictingQueens();
}

// Reads conflicts from the images, so FlagQueens must have run since the last move. A queen at its
// start position counts as not placed.
bool CEightQueens::IsBoardSolved() const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kQueenMutex) continue;
        if (sprite.position == sprite.m_vStartPosition || sprite.m_nImage >= kImageDone) return false;
        // A queen left off the board (a save taken while it was carried) is not placed.
        if (SpriteRowCol(sprite).first < 0) return false;
    }
    return true;
}

void CEightQueens::Win() {
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_nEffectEmitter >= 0) {
        particles->StartEmitter(m_nEffectEmitter);
        particles->SetEmitterPosition(m_nEffectEmitter, Finite(words.fire_position.x), Finite(words.fire_position.y), true);
    }
    // Under the attack rule there is no slide and the game goes straight to waiting for the
    // effect.
    if (!words.CheckButtonNeed) {
        m_nPhase = kPhaseSolved;
        return;
    }
    m_nPhase = kPhaseSlide;
    // Targets are set once, relative to where each sprite stands now, and for any sprite with a
    // "need_angle", not just queens. If there are none, the first StepSlide ends the phase.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.need_angle != 0) sprite.m_vTargetPosition = sprite.position + sprite.need_position2;
    PlaySoundOnce(words.user_sound2, "m_Description.m_srUserSound2.c_str()");
    for (const std::unique_ptr<TBoardCell>& cell : m_vCells) cell->m_nState = kCellNormal;
}

// Needs a carried queen and a cell with no other queen on it, both of which Update has checked.
void CEightQueens::PutDown(TBoardCell& cell) {
    TSpriteStates& queen = *m_pActiveSprite;
    queen.position = cell.m_vPos;
    cell.m_nState = kCellAttacked;
    PlayDataSound(queen.user_sound1, "m_pActiveSprite->m_srUserSound1.c_str()");
    if (words.CheckButtonNeed) cell.m_nState = BelongsOn(queen, cell) ? kCellAttacked : kCellForbidden;
    // Set before FlagQueens so that the images it chooses come from the board set.
    if (words.type_no_demo) queen.brush = 1;
    FlagQueens();
    queen.accept_good_state = true;
    m_pActiveSprite = nullptr;
    // Comes before the win test because Win sets a later phase, which this line would overwrite.
    m_nPhase = kPhasePlay;
    if (IsBoardSolved()) Win();
}

bool CEightQueens::StepSlide(float dt) {
    bool moving = false;
    // mend (rule D): the game is won only once the slide has ended, which a "speed" of 0 never ends
    // and one below 0 drives away from for ever; such a sprite lands at once.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.need_angle != 0)
            moving = MoveStep(sprite.position, sprite.m_vTargetPosition, sprite.speed, dt, "a sliding sprite") || moving;
    if (!moving) m_nPhase = kPhaseSolved;
    return moving;
}

void CEightQueens::Update(float dt) {
    if (!InputAllowed()) return;
    const engVector pointer = PointerNow();
    const bool clicked = GetLocationHost().KeyWentUp(CFieldMiniGame::kLeftButton);
    TSpriteStates* hovered = PickBoardSprite(pointer);
    SetCursorFromSprite(hovered);
    // Has to come before the preview, which reads the target cell's mark and then paints over it.
    ShowAttacks();
    m_pTargetCell = m_pActiveSprite ? CellAt(pointer) : nullptr;
    if (m_pActiveSprite && m_pTargetCell) {
        int value = kCellFree;
        // A state above kCellFree means ShowAttacks found this cell in line with a standing queen.
        if (!words.CheckButtonNeed && m_pTargetCell->m_nState > kCellFree) value = kCellForbidden;
        // With "wall_spt" filled in, the preview does not give away that the cell is wrong.
        if (words.CheckButtonNeed && words.wall_spt.empty() && !BelongsOn(*m_pActiveSprite, *m_pTargetCell)) value = kCellForbidden;
        if (!words.blink_mg_objects_particle) {
            const auto [row, column] = CellRowCol(m_pTargetCell);
            HighlightRow(row, value);
            HighlightColumn(column, value);
            HighlightDiagonals(row, column, value);
            // The same number serves as the cell state and the queen's image, so both show the
            // same verdict.
            SetQueenImage(m_pActiveSprite, value);
            m_pTargetCell->m_nState = value;
        }
    }
    if (m_pHoverCell && m_pHoverCell != m_pTargetCell && m_pHoverCell->m_nState < kCellAttacked) m_pHoverCell->m_nState = kCellNormal;
    m_pHoverCell = m_pTargetCell;
    // Hover images are held back during a carry, when the queen's image shows the preview instead.
    if (!m_pActiveSprite && hovered && hovered->m_nImage < kImageHover) SetQueenImage(hovered, kImageHover);
    if (m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->m_nImage < kImagePressed)
        SetQueenImage(m_pHoverSprite, kImageNormal);
    m_pHoverSprite = hovered;

    switch (m_nPhase) {
    case kPhasePlay:
        // The click that picks a queen up cannot also put it down, because the carrying phase
        // first runs in the next update.
        if (!clicked || !hovered || hovered->mutex != kQueenMutex || m_pActiveSprite) break;
        hovered->brush = 1;
        SetQueenImage(hovered, kImagePressed);
        m_pActiveSprite = hovered;
        // Measured after SetQueenImage, which may have put another picture into slot 0.
        if (const std::vector<Sprite*>& images = hovered->m_vImages[TSpriteStates::kStatesList]; !images.empty() && images[0])
            m_vGrabOffset = {images[0]->GetWidth() / 2.0f, images[0]->GetHeight() / 2.0f};
        else
            m_vGrabOffset = {};
        {
            // Moves the pointer to the queen's middle so that it does not jump. At 100,200 with a
            // 40 by 60 picture and origin 10,10 the pointer goes to 130,240; the carrying phase
            // subtracts 20,30 and 10,10 and gets 100,200 again.
            const engVector onQueen = hovered->position + m_vGrabOffset + m_vFieldOrigin;
            GetLocationHost().MovePointer(onQueen.x, onQueen.y, false);
        }
        PlayDataSound(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
        for (const std::unique_ptr<TBoardCell>& cell : m_vCells)
            if (cell->m_vPos == hovered->position) cell->m_nState = kCellNormal;
        // Both phases share the carrying code below; the rule itself is read from CheckButtonNeed.
        m_nPhase = words.CheckButtonNeed ? kPhaseCarryOwn : kPhaseCarry;
        break;
    case kPhaseCarry:
    case kPhaseCarryOwn: {
        SetGameCursor(-1);
        if (!m_pActiveSprite) {
            // A restored carrying phase: a click on the board does nothing, one off it ends it.
            if (clicked && !CellAt(pointer)) m_nPhase = kPhasePlay;
            break;
        }
        TSpriteStates& queen = *m_pActiveSprite;
        queen.position = pointer - m_vGrabOffset - m_vFieldOrigin;
        if (!clicked) break;
        TBoardCell* cell = CellAt(pointer);
        // A click off the board sends the queen home. The "brush" is cleared first so that the
        // normal image comes from the home set.
        if (!cell) {
            queen.position = queen.m_vStartPosition;
            queen.brush = 0;
            queen.accept_good_state = false;
            SetQueenImage(&queen, kImageNormal);
            m_pActiveSprite = nullptr;
            m_nPhase = kPhasePlay;
        } else if (!QueenAtPoint(cell->m_vPos)) {
            PutDown(*cell);
        } else if (queen.position == cell->m_vPos) {
            SetQueenImage(&queen, kImageNormal);
            cell->m_nState = kCellNormal;
            FlagQueens();
            if (!words.CheckButtonNeed) queen.accept_good_state = false;
            m_pActiveSprite = nullptr;
            m_nPhase = kPhasePlay;
        }
        break;
    }
    case kPhaseSlide: StepSlide(dt); break;
    case kPhaseSolved: {
        IParticleService* particles = GetMediaServices().particles;
        // With no effect to wait for, the game completes in the first update of this phase.
        if (!particles || m_nEffectEmitter < 0) {
            completeFlag = true;
            break;
        }
        // The effect is advanced only in this phase, so one started before a slide waits until the
        // slide is over.
        particles->UpdateEmitter(m_nEffectEmitter, dt);
        if (!particles->IsWorking(m_nEffectEmitter)) completeFlag = true;
        break;
    }
    default: break;
    }
    StepHintButton();
}

void CEightQueens::Render() {
    // A clip corner with an x of 0 counts as not given, and then nothing is clipped.
    const bool clipped = (m_nPhase == kPhaseSolved || m_nPhase == kPhaseSlide) && words.back_fx_pos.x != 0.0f &&
                         words.back_fx_up_pos.x != 0.0f;
    if (clipped) SetClipRect(words.back_fx_pos, words.back_fx_up_pos);
    // Drawing goes from the background sprites to the cells, then the remaining sprites and
    // finally the effect, so queens stand on top of the cell marks.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.visible && sprite.mutex == kBackMutex) DrawSprite(sprite);
    const uint32_t colour = DrawColour();
    for (const std::unique_ptr<TBoardCell>& cell : m_vCells) {
        const std::vector<Sprite*>& looks = cell->m_pSprite->m_vImages[TSpriteStates::kStatesList];
        // The state is used as an index and may come from a saved text, so one without a picture
        // is skipped.
        if (cell->m_nState < 0 || static_cast<size_t>(cell->m_nState) >= looks.size() || !looks[cell->m_nState]) continue;
        const engVector at = m_vFieldOrigin + cell->m_vPos;
        RenderSprite(looks[cell->m_nState], at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
    }
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.visible && sprite.mutex != kBackMutex) DrawSprite(sprite);
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_nEffectEmitter >= 0 && particles->IsWorking(m_nEffectEmitter)) particles->RenderEmitter(m_nEffectEmitter);
    if (clipped) ResetClipping();
}

void CEightQueens::RenderInterface() {
    CFindObject::RenderInterface();
    // Draws the carried queen once more after the interface, so that it stays visible above it.
    if (m_pActiveSprite && IsGameFieldShown(this)) DrawSprite(*m_pActiveSprite);
}

std::optional<std::string> CEightQueens::SaveState() {
    // A slide is run to its end before saving, so the text holds the final positions. The callback
    // returns false once nothing moves.
    if (m_nPhase == kPhaseSlide) SettleForSave([this](float dt) { return StepSlide(dt) && m_nPhase == kPhaseSlide; });
    TSerializeEngVectorArray state;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Each sprite takes three items: position, then "brush" and image, then slide target. One
        // item per cell and a last one for the phase follow, so 10 sprites and 64 cells give 30 +
        // 64 + 1 = 95.
        state.eng_vec_array.push_back(sprite.position);
        state.eng_vec_array.push_back({static_cast<float>(sprite.brush), static_cast<float>(sprite.m_nImage)});
        state.eng_vec_array.push_back(sprite.m_vTargetPosition);
    }
    for (const std::unique_ptr<TBoardCell>& cell : m_vCells)
        state.eng_vec_array.push_back({static_cast<float>(cell->m_nNumber), static_cast<float>(cell->m_nState)});
    state.eng_vec_array.push_back({0.0f, static_cast<float>(m_nPhase)});
    return SaveObjectToXmlString(state, "Serialize");
}

bool CEightQueens::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    const std::vector<engVector>& items = state.eng_vec_array;
    // A list shorter than three items a sprite, one a cell and the phase is refused whole.
    if (items.size() < 3 * sprites.size() + m_vCells.size() + 1) return false;
    // All items are checked before any is used, so a refused text leaves the board as it was.
    for (const engVector& item : items)
        if (!EightQueensUsable(item)) return false;
    for (size_t i = 0; i < sprites.size(); ++i) {
        TSpriteStates& sprite = sprites[i];
        sprite.position = items[3 * i];
        // The "brush" is restored before the image because SetQueenImage needs it to find the
        // right picture.
        sprite.brush = EightQueensInt(items[3 * i + 1].x);
        SetQueenImage(&sprite, EightQueensInt(items[3 * i + 1].y));
        sprite.m_vTargetPosition = items[3 * i + 2];
    }
    const size_t cellsAt = 3 * sprites.size();
    // Cells are matched by their order in the list; the number saved in x is not read.
    for (size_t i = 0; i < m_vCells.size(); ++i) m_vCells[i]->m_nState = EightQueensInt(items[cellsAt + i].y);
    // The carried queen is not kept: a restored carrying phase carries nothing until a click off the
    // board ends it.
    m_nPhase = EightQueensInt(items.back().y);
    m_pActiveSprite = nullptr;
    return true;
}
