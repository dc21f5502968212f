/*
 * Runs a crane puzzle: a hand lifts blocks off a grid and sets them down elsewhere until three
 * neighbouring columns are empty, then fetches a walking creature. Update drives each frame and
 * hands control to StepPhase, which goes from idle through fetch, choose and carry, and then to
 * StepRescue for reach, wait, lift and win. The grid cells' "occupied" flags and each block's
 * "need_state" (the index of its anchor cell) describe the same layout and must change together.
 * The set-up has to build the grid and find the special sprites before Reset can place anything. A
 * skip or a restored solved game enters the same rescue phases directly.
 */
#include "minigames/set_f/EnergyChain3.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/util/StringSplit.h"
#include "engine/video/AVIObject.h"
#include "flow/GameScreenLookups.h"
#include "flow/GameStateQueries.h"
#include "game/minigames/SavedStateText.h"
#include "gui/BaseGui.h"
#include "minigames/shared/SpriteRecordOps.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"
#include "xml/XmlFiles.h"

namespace {
// Multiplying by this turns degrees into radians: a "first_angle" of 90 reaches SetRotation as
// about 1.571.
constexpr float kCraneDegrees = 3.1415927f / 180.0f;
constexpr int kCraneMaskSide = 3;

void CraneToolbarPanelShown(bool shown) {
    if (CBaseGui* panel = GetToolbarPanel()) panel->SetVisible(shown);
}
}  // namespace

CEnergyChain_3::CEnergyChain_3() = default;

CEnergyChain_3::~CEnergyChain_3() {
    DestroyGameMovie(m_pMovie);
    if (IParticleService* particles = GetMediaServices().particles)
        if (m_nEffectEmitter >= 0) particles->DestroyEmitter(m_nEffectEmitter);
    // The panel comes back whatever "inventory_visible" said.
    CraneToolbarPanelShown(true);
    m_pVideo.reset();
    StopMoveSound();
}

// ---- the grid ----

int CEnergyChain_3::Columns() const { return m_vCellRows.empty() ? 0 : static_cast<int>(m_vCellRows.front().size()); }

// A place outside the grid gives null, which the mask loops rely on when a block hangs over an
// edge. The pointer leads into m_vCellRows and goes stale once BuildGrid fills it again.
CEnergyChain_3::Cell* CEnergyChain_3::CellAt(int row, int column) {
    if (row < 0 || column < 0 || row >= Rows() || column >= Columns()) return nullptr;
    return &m_vCellRows[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

// Cells are numbered row by row: with 8 columns, index 19 is row 2, column 3. The test on the
// column count also keeps an empty grid from dividing by zero.
CEnergyChain_3::Cell* CEnergyChain_3::CellOfIndex(int index) {
    const int columns = Columns();
    if (columns <= 0 || index < 0) return nullptr;
    return CellAt(index / columns, index % columns);
}

// An index outside the grid gives 0,0, which looks like a real place, so Reset and Skip test
// CellOfIndex before they call this.
engVector CEnergyChain_3::GetCellPosition(int index) {
    const Cell* cell = CellOfIndex(index);
    return cell ? engVector{cell->x, cell->y} : engVector{};
}

// Cells are compared by address, so the argument must be the cell inside the grid; a copy of it
// gives -1.
int CEnergyChain_3::IndexOf(const Cell& cell) const {
    for (size_t r = 0; r < m_vCellRows.size(); ++r)
        for (size_t c = 0; c < m_vCellRows[r].size(); ++c)
            if (&m_vCellRows[r][c] == &cell) return static_cast<int>(r * m_vCellRows[r].size() + c);
    return -1;
}

// The borders are excluded on all four sides, so a point exactly on the line between two cells
// hits neither. With x 100 and a width of 40, the hits lie strictly between 100 and 140. Cells of
// another kind are passed over even when the point is inside them.
CEnergyChain_3::Cell* CEnergyChain_3::FindCellAt(const engVector& point) {
    const float width = static_cast<float>(words.width_segment), height = static_cast<float>(words.height_segment);
    for (std::vector<Cell>& row : m_vCellRows)
        for (Cell& cell : row)
            if (cell.x < point.x && point.x < cell.x + width && cell.y < point.y && point.y < cell.y + height &&
                cell.kind == kUsableKind)
                return &cell;
    return nullptr;
}

// Cells are matched by their corner, not by address. A request for the free look turns into
// kCellTaken on an occupied cell, so the preview shows where a block would collide.
void CEnergyChain_3::SetCellState(Cell& cell, int state) {
    for (std::vector<Cell>& row : m_vCellRows)
        for (Cell& other : row)
            if (other.x == cell.x && other.y == cell.y)
                other.state = state == kCellFree && other.occupied ? kCellTaken : state;
}

// Runs at the start of each frame's work, before the placement preview. That way a cell the
// preview coloured as taken gets its occupied look back as soon as the block is held elsewhere.
void CEnergyChain_3::ShowOccupiedCells() {
    for (std::vector<Cell>& row : m_vCellRows)
        for (Cell& cell : row)
            if (cell.occupied) cell.state = kCellOccupied;
}

// "neighbors" holds the block's shape as a 3 by 3 mask written row by row. In "0|1|0|1|1|1|0|0|0",
// row 1, column 2 is entry 1 * 3 + 2 = 5, which is 1. The anchor cell lies under entry 0, whether
// or not that entry is filled.
int CEnergyChain_3::MaskAt(const TSpriteStates& block, int i, int k) {
    std::vector<int> mask;
    SplitToInts(mask, block.neighbors, "|");
    return IntAt(mask, i * kCraneMaskSide + k);
}

// A block can go up only if nothing lies over it. For each mask column in use, the cells in the
// rows above the anchor row must be unoccupied. With 8 columns and an anchor of 19 (row 2, column
// 3), rows 0 and 1 are tested in columns 3 to 5. The block's own cells start at the anchor row, so
// they cannot block it.
bool CEnergyChain_3::CanLiftPiece(const TSpriteStates& block) {
    const int columns = Columns();
    if (columns <= 0 || block.need_state < 0) return false;
    const int row = block.need_state / columns, column = block.need_state % columns;
    for (int k = 0; k < kCraneMaskSide; ++k) {
        bool used = false;
        for (int i = 0; i < kCraneMaskSide; ++i) used = used || MaskAt(block, i, k) != 0;
        if (!used) continue;
        for (int r = 0; r < row; ++r)
            if (const Cell* above = CellAt(r, column + k); above && above->occupied) return false;
    }
    return true;
}

// Works from "need_state", so a lift must clear the cells while it still names the old anchor, and
// a put-down must store the new anchor before it sets them. Parts of the mask that fall outside
// the grid are left out.
void CEnergyChain_3::MarkPieceCells(const TSpriteStates& block, int occupied) {
    const int columns = Columns();
    if (columns <= 0 || !CellOfIndex(block.need_state)) return;
    const int row = block.need_state / columns, column = block.need_state % columns;
    for (int i = 0; i < kCraneMaskSide; ++i)
        for (int k = 0; k < kCraneMaskSide; ++k)
            if (MaskAt(block, i, k) != 0)
                if (Cell* cell = CellAt(row + i, column + k)) cell->occupied = occupied;
}

// Both tests a position and colours the preview, so it changes cell states even when the answer is
// no. The carried block's cells were released at the lift, so it may go back to where it stood.
bool CEnergyChain_3::TestPiecePlacement(const TSpriteStates& block, const Cell& cell) {
    // Wipes the preview of the previous frame before the new one is drawn, leaving occupied cells
    // as they are.
    for (std::vector<Cell>& row : m_vCellRows)
        for (Cell& other : row)
            if (other.state != kCellOccupied && !other.occupied) other.state = kCellPlain;
    const int columns = Columns(), index = IndexOf(cell);
    if (columns <= 0 || index < 0) return false;
    const int row = index / columns, column = index % columns;
    bool fits = true;
    for (int i = 0; i < kCraneMaskSide; ++i)
        for (int k = 0; k < kCraneMaskSide; ++k) {
            const int value = MaskAt(block, i, k);
            if (value == 0) continue;
            Cell* under = CellAt(row + i, column + k);
            // The loop goes on after a miss so that the remaining cells under the block still get
            // their preview colour.
            if (!under) {
                fits = false;
                continue;
            }
            if (under->kind == kUsableKind) SetCellState(*under, kCellFree);
            if (under->occupied == value || under->kind != kUsableKind) fits = false;
        }
    return fits;
}

// Looks for three neighbouring columns without an occupied cell in any row; the cells' kind plays
// no part. With 8 columns and "start_origin" 2,8, c runs from 2 to 6, but 6 would need column 8,
// which does not exist, so the last start that can succeed is 5 (columns 5 to 7).
bool CEnergyChain_3::FindExitColumn() {
    const int first = static_cast<int>(words.start_origin.x);
    // The bound is kept within 1 to "width": a passage never starts right of the grid.
    const int bound = std::clamp(static_cast<int>(words.start_origin.y), 1, std::max(1, Columns()));
    for (int c = std::max(0, first); c < bound - 1; ++c) {
        bool free = Rows() > 0;
        for (int r = 0; r < Rows() && free; ++r)
            for (int k = 0; k < 3; ++k) {
                const Cell* cell = CellAt(r, c + k);
                if (!cell || cell->occupied) free = false;
            }
        if (!free) continue;
        // The exit is taken from the middle one of the three columns: the corner of its bottom
        // cell, moved down by "divide_max_lim".
        const Cell* bottom = CellAt(Rows() - 1, c + 1);
        m_vExitPoint = {bottom->x, bottom->y + Finite(words.divide_max_lim)};
        return true;
    }
    return false;
}

// ---- the set-up ----

void CEnergyChain_3::BuildGrid() {
    m_vCellRows.clear();
    std::vector<int> kinds;
    SplitToInts(kinds, words.iterations_matrix, "|");
    // Without the cell picture the grid stays empty. Columns() is then 0 and the grid methods find
    // no cell.
    if (!GetSpriteById(kCellSprite)) return;
    const int width = CountOf(words.width, kMostGridSide), height = CountOf(words.height, kMostGridSide);
    const engVector corner{Finite(words.border_local_position.x), Finite(words.border_local_position.y)};
    // Counts on across the rows, so the kinds are read in the same row by row order that
    // CellOfIndex and IndexOf use.
    int k = 0;
    for (int r = 0; r < height; ++r) {
        std::vector<Cell> row;
        for (int c = 0; c < width; ++c) {
            Cell cell;
            cell.x = corner.x + static_cast<float>(c) * Finite(static_cast<float>(words.width_segment));
            cell.y = corner.y + static_cast<float>(r) * Finite(static_cast<float>(words.height_segment));
            // A kind the matrix lacks reads 0: not usable.
            cell.kind = IntAt(kinds, k++);
            row.push_back(cell);
        }
        m_vCellRows.push_back(std::move(row));
    }
}

// Called at the set-up and at each turn of the walk. The old video is dropped first, so an empty
// name leaves no video at all.
void CEnergyChain_3::OpenWalkerVideo(const std::string& name) {
    m_pVideo.reset();
    if (!m_pWalker || name.empty()) return;
    m_pVideo = std::make_unique<CAVIObject>();
    m_pVideo->Open(name);
    // The same sum is worked out again in Update each frame, which keeps the video on the walking
    // creature.
    const engVector at = m_pWalker->position + m_pWalker->need_position2;
    m_pVideo->SetPosition(Finite(at.x), Finite(at.y));
    m_pVideo->SetRotation(static_cast<float>(m_pWalker->first_angle) * kCraneDegrees);
    m_pVideo->SetHotSpot(m_pWalker->icon_position);
    m_pVideo->Restart();
    m_pVideo->Play();
}

bool CEnergyChain_3::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // These point into the sprite list and the grid, which a new set-up fills again.
    m_pHoverSprite = m_pCarriedPiece = nullptr;
    m_pTargetCell = nullptr;
    IParticleService* particles = GetMediaServices().particles;
    // An emitter from an earlier set-up is kept, so a second call does not create another one.
    if (m_nEffectEmitter < 0 && particles && !words.fire_anim.empty())
        m_nEffectEmitter = particles->CreateEmitter(words.fire_anim);
    // The grid, the hand and m_bInert must be ready before Reset and Skip below: Reset puts blocks
    // on cells and sends the hand home, and Skip decides by m_bInert how to end.
    BuildGrid();
    m_pHand = GetSpriteById(kHandSprite);
    m_pWalker = GetSpriteById(kWalkerSprite);
    m_pFollower = GetSpriteById(kFollowerSprite);
    m_bInert = !GetSpriteById(kCellSprite) || !m_pHand || !m_pWalker || !m_pFollower;
    // A description that did not read has been logged already.
    if (m_bInert && read) NoteBadData("sprites 1 to 4 (cells, hand, creature, follower) are needed; the crane stays still");
    Reset();
    if (!m_pMovie) m_pMovie = MakeGameMovie(words.steam_right_anim);
    if (m_pMovie) {
        m_pMovie->SetPosition({Finite(words.steam_position.x), Finite(words.steam_position.y)});
        m_pMovie->Reset(false);
        m_pMovie->Update(0.0f);
    }
    if (GetParam("inventory_visible") == "FALSE") CraneToolbarPanelShown(false);
    if (!m_pVideo && m_pWalker) OpenWalkerVideo(m_pWalker->movie);
    // The flag may already be set here, when LoadState ran before there was a grid; the skip it
    // could not make then happens now.
    if (m_bSolved) Skip();
    StampGate();
    return read;
}

// Puts each block back on its "first_state" cell and rebuilds the occupied flags from the masks,
// starting from an empty grid. m_bSolved is left alone because the set-up calls this before it
// tests that flag.
void CEnergyChain_3::Reset() {
    for (std::vector<Cell>& row : m_vCellRows)
        for (Cell& cell : row) cell.state = kCellPlain, cell.occupied = 0;
    for (TSpriteStates& block : words.Sprites_Desc_States) {
        if (block.mutex != kBlockMutex) continue;
        block.need_state = block.first_state;
        if (!CellOfIndex(block.need_state)) {
            // A block anchored outside the grid is not placed, and none of its cells is taken.
            NoteBadData("a block's \"first_state\" lies outside the grid");
            continue;
        }
        const Sprite* image = ShownSpriteImage(&block);
        const engVector hot = image ? engVector{image->hotX, image->hotY} : engVector{};
        // A block's position is the cell's corner plus the hot spot of its image: a corner at
        // 200,100 and a hot spot of 30,20 give 230,120. StepCarry sets a block down by the same
        // sum.
        block.position = block.m_vStartPosition = GetCellPosition(block.need_state) + hot;
        if (block.m_vImages[TSpriteStates::kStatesList].size() > 1) SetSpriteImage(&block, kImageNormal);
        MarkPieceCells(block, 1);
    }
    if (m_pHand) m_pHand->position = m_pHand->m_vStartPosition;
    m_pCarriedPiece = nullptr;
    m_pTargetCell = nullptr;
    m_nPhase = kPhaseIdle;
    m_nSubPhase = 0;
    m_bGoalsTaken = false;
}

// Does not finish the game by itself. It moves the blocks to their "paint" cells, sends the hand
// home and starts the reach phase, so the rescue still plays and completes the game in its win
// phase. A second call changes nothing.
bool CEnergyChain_3::Skip() {
    if (m_bSkipped) return false;
    // mend (rule E): the skip's phase waits for the creature to pass under the hand, which a crane
    // lacking its cell picture, hand, creature or follower (sprites 1 to 4) never brings; such a
    // skip ends solved.
    if (m_bInert) {
        m_bSkipped = m_bSolved = true;
        SolveForMissingData("the crane lacks sprites 1 to 4");
        return false;
    }
    for (std::vector<Cell>& row : m_vCellRows)
        for (Cell& cell : row) cell.state = kCellPlain, cell.occupied = 0;
    for (TSpriteStates& block : words.Sprites_Desc_States) {
        if (block.mutex != kBlockMutex || !CellOfIndex(block.paint)) continue;
        const Sprite* image = ShownSpriteImage(&block);
        const engVector hot = image ? engVector{image->hotX, image->hotY} : engVector{};
        block.position = block.m_vStartPosition = GetCellPosition(block.paint) + hot;
        if (block.m_vImages[TSpriteStates::kStatesList].size() > 1) SetSpriteImage(&block, kImageNormal);
    }
    if (m_pHand) m_pHand->position = m_pHand->m_vStartPosition;
    // No passage has been searched for here, so the creature's record supplies the exit point that
    // FindExitColumn would have set.
    if (m_pWalker) m_vExitPoint = m_pWalker->particle_fx_delta;
    m_pCarriedPiece = nullptr;
    m_nPhase = kPhaseReach;
    m_nSubPhase = 0;
    completeFlag = false;
    m_bSkipped = m_bSolved = true;
    return false;
}

// The solved flag is all that is written; an unsolved board comes back with its blocks on their
// "first_state" cells.
std::optional<std::string> CEnergyChain_3::SaveState() { return SaveSingleIntState(m_bSolved ? 1 : 0); }

// Text that does not read, an empty array and a leading 0 all leave the game as the set-up made
// it.
bool CEnergyChain_3::LoadState(const char* text) {
    TSerializeIntArray state;
    if (!ReadSavedState(state, text) || state.int_array.empty() || state.int_array.front() == 0)
        return false;
    m_bSolved = true;
    // The flow restores after the set-up: a restored open passage goes straight to the rescue, as a
    // set-up with the flag set does.
    if (!m_bSkipped && !m_vCellRows.empty()) Skip();
    return false;
}

bool CEnergyChain_3::MayRestore() { return !IsGameFieldShown(this); }

// ---- the frame ----

bool CEnergyChain_3::Move(engVector& point, const engVector& target, float dt) {
    // Changes point in place. The callers take true as "still on the way" and go to their next
    // step on false.
    return MoveStep(point, target, words.coeff_swap, dt, "the crane (\"coeff_swap\")");
}

// The size is read from the image showing at the moment. With no image it is 0, and the hand then
// aims without an offset.
engVector CEnergyChain_3::HeldImageSize() const {
    const Sprite* image = ShownSpriteImage(m_pCarriedPiece);
    return image ? engVector{image->width, image->height} : engVector{};
}

engVector CEnergyChain_3::HeldImageHotSpot() const {
    const Sprite* image = ShownSpriteImage(m_pCarriedPiece);
    return image ? engVector{image->hotX, image->hotY} : engVector{};
}

// The moving phases call this every frame, so a sound that is still playing is left to run instead
// of being started again.
void CEnergyChain_3::StartMoveSound() {
    ISoundService* sounds = GetMediaServices().sound;
    if (!sounds || !m_pHand || m_pHand->move_sound.empty()) return;
    if (m_MoveSound && sounds->IsPlaying(m_MoveSound.get())) return;
    m_MoveSound = sounds->Play(m_pHand->move_sound, true, "m_pHand->m_srMoveSound.c_str()");
}

// Dropping the handle lets the next StartMoveSound play afresh; with no sound held this does
// nothing.
void CEnergyChain_3::StopMoveSound() {
    if (m_MoveSound)
        if (ISoundService* sounds = GetMediaServices().sound) sounds->Stop(m_MoveSound.get());
    m_MoveSound.reset();
}

void CEnergyChain_3::PlaceWinEmitter() {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles || m_nEffectEmitter < 0) return;
    particles->StartEmitter(m_nEffectEmitter);
    particles->SetEmitterPosition(m_nEffectEmitter, Finite(words.fire_position.x), Finite(words.fire_position.y), true);
}

// Walks the creature to and fro between its start place and "need_position", changing image and
// video at each end. It keeps walking while the hand reaches and waits, since the wait ends only
// when it comes under the hand. During the lift StepRescue moves it instead.
void CEnergyChain_3::StepWalker(float dt) {
    if (!m_pWalker || m_nPhase == kPhaseLift || m_nPhase == kPhaseWin) return;
    const engVector target = m_nWalkTarget == 0 ? m_pWalker->m_vStartPosition : m_pWalker->need_position;
    // Nothing waits on the walk itself (the rescue waits for the creature to pass under the hand): a
    // "speed" of 0 stands still and one below 0 walks away from its end.
    if (MoveAsGiven(m_pWalker->position, target, m_pWalker->speed, dt)) return;
    if (m_nWalkTarget == 0) {
        ShowImageIfHas(m_pWalker, 3, 4);
        m_nWalkTarget = 1;
        OpenWalkerVideo(m_pWalker->movie);
    } else {
        ShowImageIfHas(m_pWalker, 4, 5);
        m_nWalkTarget = 0;
        OpenWalkerVideo(m_pWalker->movie2);
    }
}

void CEnergyChain_3::Update(float dt) {
    if (ModalDialogStops()) return;
    ShowOccupiedCells();
    const engVector pointer = PointerNow();
    const bool clicked = ClickedNow() && InputGateOpen();
    TSpriteStates* hovered = FindVisibleSpriteAt(pointer);
    if (hovered && hovered->mutex == kBlockMutex) {
        // Only an image below the hover one is replaced, so a block that shows its pressed image
        // keeps it under the pointer. The test for the sprite the pointer has left works the same
        // way.
        if (hovered->m_nImage < kImageHover) SetSpriteImage(hovered, kImageHover);
        SetCursorFromSprite(hovered);
    }
    if (m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->m_nImage < kImagePressed)
        SetSpriteImage(m_pHoverSprite, kImageNormal);
    m_pHoverSprite = hovered;
    if (m_pMovie) m_pMovie->Update(dt);
    StepWalker(dt);
    if (m_pVideo && m_pWalker) {
        const engVector at = m_pWalker->position + m_pWalker->need_position2;
        m_pVideo->SetPosition(Finite(at.x), Finite(at.y));
        m_pVideo->Update(dt);
        if (m_pVideo->IsEnded()) m_pVideo->Restart();
    }
    // A crane that lacks one of its sprites never enters the phases, which use the hand and the
    // creature without a test; it can still close once completeFlag is set.
    if (!m_bInert)
        StepPhase(dt, clicked, pointer, hovered);
    else if (completeFlag)
        CloseAtOnce();
    // Comes after the phase step, so the follower takes the hand's place of this frame and does
    // not trail one frame behind.
    if (m_pFollower && m_pHand) m_pFollower->position = m_pHand->position;
    StepHintButton();
}

// Fetch, choose and carry use m_pCarriedPiece without a test. It is therefore set before the idle
// phase is left, and Reset and Skip clear it only together with a change of phase.
void CEnergyChain_3::StepPhase(float dt, bool clicked, const engVector& pointer, TSpriteStates* hovered) {
    switch (m_nPhase) {
        case kPhaseIdle:
            if (completeFlag) {
                CloseAtOnce();
                return;
            }
            if (!clicked || !hovered || hovered->mutex != kBlockMutex) return;
            // A block with something above it stays put and the phase stays idle, but the press
            // sound below plays either way.
            if (CanLiftPiece(*hovered) && CellOfIndex(hovered->need_state)) {
                m_pCarriedPiece = hovered;
                MarkPieceCells(*hovered, 0);
                // HeldImageSize reads m_pCarriedPiece, so the size can be taken only after that is
                // set.
                const engVector size = HeldImageSize();
                hovered->max_height = size.x / 2.0f;
                hovered->min_height = size.y / 2.0f;
                m_fHalfWidth = size.x / 2.0f;
                m_fHalfHeight = size.y / 2.0f;
                m_nPhase = kPhaseFetch;
                m_nSubPhase = 0;
            }
            PlaySoundOnce(hovered->press_sound, "pSprite->m_srPressSound.c_str()");
            return;
        case kPhaseFetch: {
            StartMoveSound();
            TSpriteStates& block = *m_pCarriedPiece;
            if (m_nSubPhase == 0) {
                // The hand first travels sideways at its own height: for a block at x 230 with an
                // image 120 wide it stops at 290.
                if (!Move(m_pHand->position, {block.position.x + m_fHalfWidth, m_pHand->position.y}, dt)) m_nSubPhase = 1;
            } else if (m_nSubPhase == 1) {
                const float height = HeldImageSize().y;
                // Then it goes down to the block's y less "step" plus the image height: 120 with a
                // "step" of 80 and a height of 60 gives 100.
                const bool moving =
                    Move(m_pHand->position, {m_pHand->position.x, block.position.y - Finite(words.step) + height}, dt);
                if (moving)
                    ShowImageIfHas(&block, kImagePressed, 4);
                else
                    m_nSubPhase = 2;
            } else {
                StopMoveSound();
                PlayDataSound(m_pHand->user_sound1, "m_pHand->m_srUserSound1.c_str()");
                m_nPhase = kPhaseChoose;
                m_nSubPhase = 0;
            }
            return;
        }
        case kPhaseChoose:
            m_pTargetCell = FindCellAt(pointer);
            SetCursorFromSprite(GetSpriteById(kCellSprite));
            // The click is tested last on purpose: the placement test must run in each frame the
            // pointer is over a usable cell, because it also draws the preview.
            if (m_pTargetCell && TestPiecePlacement(*m_pCarriedPiece, *m_pTargetCell) && clicked) {
                for (std::vector<Cell>& row : m_vCellRows)
                    for (Cell& cell : row) cell.state = kCellPlain;
                // The new anchor has to be stored before the next line, which marks the cells it
                // finds from it.
                m_pCarriedPiece->need_state = IndexOf(*m_pTargetCell);
                MarkPieceCells(*m_pCarriedPiece, 1);
                m_nPhase = kPhaseCarry;
                m_nSubPhase = 0;
                m_bGoalsTaken = false;
            }
            return;
        case kPhaseCarry: StepCarry(dt); return;
        default: StepRescue(dt); return;
    }
}

// Four steps in a fixed order: sideways to the target, down onto it, the hand up alone, the hand
// home. Clicks on blocks count again only after the last one, when the phase returns to idle.
void CEnergyChain_3::StepCarry(float dt) {
    StartMoveSound();
    TSpriteStates& block = *m_pCarriedPiece;
    TSpriteStates& hand = *m_pHand;
    const Cell target = m_pTargetCell ? *m_pTargetCell : Cell{};
    const float height = HeldImageSize().y;
    if (m_nSubPhase == 0) {
        const bool handMoving = Move(hand.position, {target.x + m_fHalfWidth, hand.position.y}, dt);
        Move(block.position, {target.x, block.position.y}, dt);
        if (!handMoving) {
            // The hand's arrival alone ends the step, so the block is put on its goal in case it
            // is still short of it.
            block.position = {target.x, block.position.y};
            m_nSubPhase = 1;
        }
    } else if (m_nSubPhase == 1) {
        // The goals are taken once as the step begins (adding the hot spot every frame drifted).
        if (!m_bGoalsTaken) {
            const engVector hot = HeldImageHotSpot();
            // These goals match what a fetch of the block at its new place would give. For a
            // target at 200,100, a hot spot of 30,20, an image of 120 by 60 and a "step" of 80,
            // the hand goes from x 260 to 290 and down to y 100, and the block ends at 230,120.
            m_vHandGoal = {hand.position.x + hot.x, target.y - Finite(words.step) + height + hot.y};
            m_vBlockGoal = {block.position.x + hot.x, target.y + hot.y};
            m_bGoalsTaken = true;
        }
        const bool handMoving = Move(hand.position, m_vHandGoal, dt);
        Move(block.position, m_vBlockGoal, dt);
        ShowImageIfHas(&block, kImageNormal, 2);
        if (!handMoving) {
            PlayDataSound(hand.user_sound2, "m_pHand->m_srUserSound2.c_str()");
            block.position = m_vBlockGoal;
            m_bGoalsTaken = false;
            // The new cells were marked when the target was clicked, so the search sees the
            // finished layout. m_bSolved is set before the rescue plays, so a save made during it
            // already counts as solved.
            if (FindExitColumn()) {
                m_bSolved = true;
                m_nPhase = kPhaseReach;
                m_nSubPhase = 0;
            } else {
                m_nSubPhase = 2;
            }
        }
    } else if (m_nSubPhase == 2) {
        if (!Move(hand.position, {hand.position.x, hand.m_vStartPosition.y}, dt)) m_nSubPhase = 3;
    } else if (!Move(hand.position, {hand.m_vStartPosition.x, hand.position.y}, dt)) {
        ShowImageIfHas(&block, kImageNormal, 2);
        m_nPhase = kPhaseIdle;
        m_nSubPhase = 0;
        m_pCarriedPiece = nullptr;
        StopMoveSound();
    }
}

// Uses the hand and the creature without a test, which holds because Update keeps a crane lacking
// them out of the phases.
void CEnergyChain_3::StepRescue(float dt) {
    TSpriteStates& hand = *m_pHand;
    IParticleService* particles = GetMediaServices().particles;
    if (m_nPhase == kPhaseReach) {
        StartMoveSound();
        bool moving = Move(hand.position, {m_vExitPoint.x, hand.position.y}, dt);
        // The way down starts only once the sideways way is done, so the hand enters the passage
        // from above.
        if (!moving) moving = Move(hand.position, {hand.position.x, m_vExitPoint.y - Finite(words.step)}, dt);
        if (moving)
            PlaceWinEmitter();
        else
            m_nPhase = kPhaseWait;
    } else if (m_nPhase == kPhaseWait) {
        // Only the x distance counts; the creature may be at any height when the hand takes it.
        if (std::fabs(m_pWalker->position.x - hand.position.x) < kUnderHand) {
            PlayDataSound(words.user_sound1, "m_srUserSound1.c_str()");
            m_nPhase = kPhaseLift;
        }
    } else if (m_nPhase == kPhaseLift) {
        const engVector top{hand.position.x, hand.m_vStartPosition.y};
        const bool moving = Move(hand.position, top, dt);
        Move(m_pWalker->position, top, dt);
        if (!moving) {
            PlaceWinEmitter();
            m_nPhase = kPhaseWin;
        }
    } else if (m_nPhase == kPhaseWin) {
        // Held false until the effect has run its time. With a "pause_time" of 2 and frames of
        // 0.5, three frames return early and the fourth reaches 2.0 and completes. Without an
        // emitter the first frame completes.
        completeFlag = false;
        if (m_fWinTime == 0.0f) PlaySoundOnce(words.sound_win, "m_srSoundWin.c_str()");
        if (m_nEffectEmitter >= 0 && particles) {
            m_fWinTime += dt;
            if (m_fWinTime < Finite(words.pause_time)) {
                particles->UpdateEmitter(m_nEffectEmitter, dt);
                return;
            }
        }
        completeFlag = true;
        // The idle phase sees completeFlag in the next frame and closes the game.
        m_nPhase = kPhaseIdle;
    }
}

// ---- drawing ----

void CEnergyChain_3::Render() {
    // Drawn from back to front: the movie, the cells, the sprites, the creature's video, the hand
    // and last the win effect. The hand is left out of the sprite loop so that it lies over the
    // blocks and the video.
    const uint32_t colour = DrawColour();
    DrawMovieAt(m_pMovie, {Finite(words.steam_position.x), Finite(words.steam_position.y)});
    const TSpriteStates* look = GetSpriteById(kCellSprite);
    for (const std::vector<Cell>& row : m_vCellRows)
        for (const Cell& cell : row)
            if (Sprite* image = SpriteImageAt(look, cell.state)) RenderSprite(image, cell.x, cell.y, 0.0f, 1.0f, 1.0f, &colour);
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.visible && sprite.id != kHandSprite) DrawSprite(sprite);
    // The alpha is held within 0 to 255 before the cast to a byte, where 300 would otherwise wrap
    // round to 44.
    if (m_pVideo && m_pVideo->IsOpened() && m_pWalker && m_pWalker->visible)
        m_pVideo->Render(static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255)));
    if (m_pHand) DrawSprite(*m_pHand);
    if (IParticleService* particles = GetMediaServices().particles)
        if (m_nEffectEmitter >= 0 && particles->IsWorking(m_nEffectEmitter)) particles->RenderEmitter(m_nEffectEmitter);
}
