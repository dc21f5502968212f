/*
 * Runs a sliding-block puzzle as a small state machine. In kPlaying a click has TryMove write move
 * targets into the block and the empty cell, in kSliding both are stepped towards them, and in
 * kSolved the win effect runs before the game completes. Block places are kept in field units:
 * FieldOfCell converts the start cells and CheckSolved divides back to columns and rows. The
 * empty, hovered and pressed sprites are plain pointers into words.Sprites_Desc_States, so the
 * empty one has to be looked up again whenever that list has been read.
 */
#include "minigames/set_h/Tag3.h"

#include <cmath>
#include <vector>

#include "core/CoreEngine.h"
#include "core/MediaServices.h"
#include "data/MiniGameDescription.h"
#include "game/LocationHost.h"
#include "minigames/bases/Tag2.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"
#include "world/MovieManager.h"

// An emitter of -1 means there is none. Without a particle service the emitters are skipped, but
// the movies are still handed back.
CTag3::~CTag3() {
    IParticleService* particles = GetMediaServices().particles;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.m_pMovie) GetMovieManager().DestroyMovie(sprite.m_pMovie);
        sprite.m_pMovie = nullptr;
        if (particles && sprite.particleFxEmitter != -1) particles->DestroyEmitter(sprite.particleFxEmitter);
    }
    if (particles && m_iWinEmitter != -1) particles->DestroyEmitter(m_iWinEmitter);
}

bool CTag3::Init() { return TemplateGameInit(*this); }

bool CTag3::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// ---- set-up ----

// mend: a segment of 0 reads as 1: the solved test divides a block's place by it, and as written no
// block could ever count as on its cell.
float CTag3::CellWidth() {
    if (words.width_segment != 0) return static_cast<float>(words.width_segment);
    NoteBadData("a \"width_segment\" of 0 reads as 1");
    return 1.0f;
}

float CTag3::CellHeight() {
    if (words.height_segment != 0) return static_cast<float>(words.height_segment);
    NoteBadData("a \"height_segment\" of 0 reads as 1");
    return 1.0f;
}

// With a border of (100, 50) and segments of 64, cell (2, 1) lies at (100 + 64 * 2, 50 + 64 * 1) =
// (228, 114).
engVector CTag3::FieldOfCell(const engVector& cell) {
    const engVector& border = words.border_local_position;
    return {Finite(border.x) + CellWidth() * Finite(cell.x), Finite(border.y) + CellHeight() * Finite(cell.y)};
}

void CTag3::PlaceOnStartCells() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.m_fAngle = CTag2::StartAngle(sprite);
        // The place is worked out from m_vStartPosition and not from position, so calling this
        // again gives the same result instead of converting twice.
        if (sprite.mutex != kDecorationMutex) sprite.position = FieldOfCell(sprite.m_vStartPosition);
    }
}

bool CTag3::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    RelinkParentsByMutex(*this);
    PlaceOnStartCells();
    IParticleService* particles = GetMediaServices().particles;
    // An emitter left from an earlier description goes first; m_iWinEmitter is its only handle and
    // is overwritten on the next line.
    if (particles && m_iWinEmitter != -1) particles->DestroyEmitter(m_iWinEmitter);
    m_iWinEmitter = particles && !words.back_fx.empty() ? particles->CreateEmitter(words.back_fx) : -1;
    m_pEmptySprite = FindSpriteByMutex(kEmptyMutex);
    m_pHoverSprite = nullptr;
    m_pPressSprite = nullptr;
    StampGate();
    return read;
}

void CTag3::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        // This restores the decorations. For the other sprites it is a bare column and row, which
        // PlaceOnStartCells must then replace with field units, so it has to run before that call.
        sprite.position = sprite.m_vStartPosition;
    }
    PlaceOnStartCells();
    m_pHoverSprite = nullptr;
    m_iState = kPlaying;
}

// ---- the rules ----

bool CTag3::TryMove(TSpriteStates* block) {
    TSpriteStates* empty = m_pEmptySprite;
    // Targets are written only after every test has passed, so a refused click leaves the block
    // and the cell as they were.
    if (!empty || !block) return false;
    const engVector b = block->position, e = empty->position;
    const bool sameRow = IsWithinTolerance(e.y, b.y, kCellTolerance);
    // Sharing neither a row nor a column means a diagonal neighbour or a distant block, which
    // cannot slide.
    if (!sameRow && !IsWithinTolerance(e.x, b.x, kCellTolerance)) return false;
    const float w = Finite(block->rect.x1), h = Finite(block->rect.y1);
    const float emptyW = Finite(empty->rect.x1), emptyH = Finite(empty->rect.y1);
    const float cellW = CellWidth(), cellH = CellHeight();
    if (sameRow) {
        // Along a row the two heights must match; a taller block would otherwise need more room
        // than the empty cell gives.
        if (!IsWithinTolerance(h, emptyH, kCellTolerance)) return false;
        // Positions are top-left corners, so a block on the right may be one cell away whatever
        // its width. With cells of 64, a two-cell block at 128 and the empty cell at 64, the block
        // goes to 64 and the cell to 128 + (2 - 1) * 64 = 192, just behind it.
        if (b.x > e.x) {
            if (b.x - e.x > cellW) return false;
            block->m_vTargetPosition = e;
            empty->m_vTargetPosition = {b.x + (w - 1.0f) * cellW, b.y};
        } else {
            // From the left the distance spans the block itself. A two-cell block at 0 reaches an
            // empty cell at 128 (2 * 64); the cell goes to 0 and the block to 0 + 1 * 64 = 64.
            if (e.x - b.x > w * cellW) return false;
            empty->m_vTargetPosition = b;
            block->m_vTargetPosition = {b.x + emptyW * cellW, b.y};
        }
        return true;
    }
    if (!IsWithinTolerance(w, emptyW, kCellTolerance)) return false;
    // The column case follows the row case with heights in place of widths: one cell of distance
    // from below, the block's own height from above.
    if (b.y > e.y) {
        if (b.y - e.y > cellH) return false;
        block->m_vTargetPosition = e;
        empty->m_vTargetPosition = {b.x, b.y + (h - 1.0f) * cellH};
    } else {
        if (e.y - b.y > h * cellH) return false;
        empty->m_vTargetPosition = b;
        block->m_vTargetPosition = {b.x, b.y + emptyH * cellH};
    }
    return true;
}

bool CTag3::CheckSolved() {
    const engVector& border = words.border_local_position;
    const float cellW = CellWidth(), cellH = CellHeight();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kKeyMutex) continue;
        // This is FieldOfCell undone: with a border of 100 and a segment of 64, a block at 228 is
        // in column (228 - 100) / 64 = 2.
        const float column = (sprite.position.x - Finite(border.x)) / cellW;
        const float row = (sprite.position.y - Finite(border.y)) / cellH;
        // The comparisons are negated so that a value that is not a number counts as off its cell.
        if (!(std::fabs(column - sprite.need_position.x) < kCellTolerance) ||
            !(std::fabs(row - sprite.need_position.y) < kCellTolerance))
            return false;
    }
    return true;
}

// ---- the frame ----

void CTag3::Update(float dt) {
    // Input once more than the gate's time has passed: at exactly 700 ms it still waits.
    if (InputAllowed(kInputGateMs + 1)) {
        LocationHost& host = GetLocationHost();
        engVector mouse;
        host.PointerPosition(&mouse.x, &mouse.y);
        TSpriteStates* hovered = FindNestedSpriteAt(mouse);
        SetCursorFromSprite(hovered);
        if (hovered && hovered->mutex != kDecorationMutex && hovered->m_nImage < kImageHover)
            SetSpriteImage(hovered, kImageHover);
        // The sliding image is above this limit, so a moving block keeps it when the pointer
        // leaves; StepSlide puts the normal one back at the end.
        if (m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->m_nImage < kImageSliding)
            SetSpriteImage(m_pHoverSprite, kImageNormal);
        m_pHoverSprite = hovered;
        // One after the other: a slide starts moving in the frame of its click, and the effect of a
        // solve steps in the frame the slide ends.
        if (m_iState == kPlaying && host.KeyWentUp(kLeftButton)) StepClick(hovered);
        if (m_iState == kSliding) StepSlide();
        if (m_iState == kSolved) StepSolved(dt);
        m_vLastMousePos = mouse;
    }
    StepHintButton();
}

void CTag3::StepClick(TSpriteStates* hovered) {
    // Without an empty cell nothing can move, and neither a decoration nor the empty cell itself
    // can be pushed.
    if (!m_pEmptySprite || !hovered || hovered->mutex == kDecorationMutex || hovered->mutex == kEmptyMutex) return;
    if (!TryMove(hovered)) return;
    SetSpriteImage(hovered, kImageSliding);
    PlayDataSound(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
    m_pPressSprite = hovered;
    m_iState = kSliding;
}

void CTag3::StepSlide() {
    if (!m_pPressSprite || !m_pEmptySprite) {
        m_iState = kPlaying;
        return;
    }
    KeepDataSoundPlaying(m_pPressSprite->move_sound, "m_pPressSprite->m_srMoveSound.c_str()");
    // Both calls are made before either result is tested. Joined in one condition, the cell would
    // not start to move until the block had arrived.
    const bool blockThere = SlideSpriteToTarget(*this, *m_pPressSprite);
    const bool cellThere = SlideSpriteToTarget(*this, *m_pEmptySprite);
    if (!blockThere || !cellThere) return;
    SetSpriteImage(m_pPressSprite, kImageNormal);
    m_pPressSprite = nullptr;
    if (!CheckSolved()) {
        m_iState = kPlaying;
        return;
    }
    m_iState = kSolved;
    // StepSolved measures the longest wait for the win effect from here.
    m_dwSolvedTime = CoreMilliseconds();
    if (IParticleService* particles = GetMediaServices().particles)
        if (m_iWinEmitter != -1) particles->StartEmitter(m_iWinEmitter);
}

void CTag3::StepSolved(float dt) {
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_iWinEmitter != -1) particles->UpdateEmitter(m_iWinEmitter, dt);
    // With no particle service or no emitter there is nothing to wait for, so the game completes
    // at once.
    bool effectOver = !particles || m_iWinEmitter == -1 || !particles->IsWorking(m_iWinEmitter);
    // The completeFlag test keeps the time-out from being taken and logged again in later frames,
    // as the effect may go on working after completion.
    if (!effectOver && !completeFlag && CoreMilliseconds() - m_dwSolvedTime >= kLongestWinEffectMs) {
        NoteBadData("the win effect \"" + words.back_fx + "\" still works 30 s after the solve (it has no end of its own?); "
                    "the game completes");
        effectOver = true;
    }
    if (effectOver) CompleteOnceWithWinSound(*this);
}

void CTag3::Render() {
    IParticleService* particles = GetMediaServices().particles;
    // Each sprite's image when it is visible, then its own emitter, visible or not.
    RenderSpritesAndMovies(*this, [particles](const TSpriteStates& sprite) -> IMoviePlayer* {
        if (particles && sprite.particleFxEmitter != -1) particles->RenderEmitter(sprite.particleFxEmitter);
        return nullptr;
    });
    if (m_iState != kSolved || !particles || m_iWinEmitter == -1) return;
    // The effect's place is relative to the field, so it is worked out anew for each drawing and
    // follows m_vFieldOrigin.
    const engVector at = m_vFieldOrigin + engVector{Finite(words.back_fx_pos.x), Finite(words.back_fx_pos.y)};
    particles->SetEmitterPosition(m_iWinEmitter, at.x, at.y, true);
    particles->RenderEmitter(m_iWinEmitter);
}

// ---- state ----

std::optional<std::string> CTag3::SaveState() {
    // A running slide is stored as ended; the next update ends it at once.
    if (m_iState == kSliding && m_pPressSprite && m_pEmptySprite) {
        // The live sprites are moved, not copies, because the positions are read from them below.
        // The state stays kSliding, so StepSlide still runs the solved test.
        m_pPressSprite->position = m_pPressSprite->m_vTargetPosition;
        m_pEmptySprite->position = m_pEmptySprite->m_vTargetPosition;
    }
    return SaveSpritePositions(words.Sprites_Desc_States);
}

bool CTag3::LoadState(const char* text) { return LoadSpritePositions(text, words.Sprites_Desc_States); }
