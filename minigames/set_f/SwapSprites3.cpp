/*
 * Runs a puzzle in which free pieces trade places with a ring of pieces and the ring turns one
 * place at a time. Set-up and Reset fill m_vRing with pointers into the sprite list. Update then
 * handles the hover and hands a click in the play phase to Click, which swaps or turns and tests
 * for the win. Hover and click tell a free piece by accept_good_state alone, so SwapIntoRing
 * changes that mark and m_vRing together.
 */
#include "minigames/set_f/SwapSprites3.h"

#include <algorithm>
#include <cstddef>

#include "core/MediaServices.h"
#include "data/MiniGameDescription.h"
#include "game/minigames/FieldMiniGame.h"

CSwapSprites_3::CSwapSprites_3() = default;

CSwapSprites_3::~CSwapSprites_3() { DestroySpriteEmitters(); }

bool CSwapSprites_3::InitFromDescription(const std::string& fileName) {
    // A second set-up (a restore) reads the sprite list anew: the emitters of the old list go first.
    DestroySpriteEmitters();
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The sprite list has just been read anew, so this pointer into it is dropped, and BuildRing
    // below replaces those in m_vRing.
    m_pHoverSprite = nullptr;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        StartSpriteEmitter(sprite, sprite.position + sprite.particle_fx_delta);
        sprite.m_bEmitterShown = false;
    }
    BuildRing();
    StampGate();
    return read;
}

void CSwapSprites_3::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vStartPosition;
        // Marks are cleared before BuildRing, which only sets them; a piece swapped in during play
        // would otherwise stay marked and ignore clicks.
        sprite.accept_good_state = false;
        sprite.m_bEmitterShown = false;
    }
    BuildRing();
    m_nPhase = kPhasePlay;
}

void CSwapSprites_3::BuildRing() {
    m_vRing = SpritesListedBy(kRingId);
    for (TSpriteStates* piece : m_vRing) piece->accept_good_state = true;
}

void CSwapSprites_3::ApplyTargets() {
    for (TSpriteStates* piece : m_vRing) piece->position = piece->m_vTargetPosition;
}

// With no pieces in the list this is true, so a click on any sprite then solves the game.
bool CSwapSprites_3::AllPlaced() const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kPieceMutex && !(sprite.position == sprite.need_position)) return false;
    return true;
}

bool CSwapSprites_3::SwapIntoRing(TSpriteStates& piece) {
    // The match on x is exact: a piece at 300.5 finds no ring piece at 300, and nothing moves.
    const auto column = std::find_if(m_vRing.begin(), m_vRing.end(),
                                     [&piece](const TSpriteStates* ring) { return ring->position.x == piece.position.x; });
    if (column == m_vRing.end()) return false;
    TSpriteStates& ring = **column;
    const std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Both places are read before either is written, or the two pieces would end up on one spot.
    const engVector ringAt = AbsolutePosition(sprites, ring), pieceAt = AbsolutePosition(sprites, piece);
    ring.position = pieceAt;
    piece.position = ringAt;
    ring.accept_good_state = false;
    piece.accept_good_state = true;
    *column = &piece;
    return true;
}

void CSwapSprites_3::TurnRing(bool back) {
    const size_t count = m_vRing.size();
    if (count == 0) return;
    const std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (size_t i = 0; i < count; ++i) {
        // With four pieces, piece 0 takes the place of piece 3 when turning back and of piece 1
        // otherwise. Adding count first keeps the unsigned index from wrapping below zero. Only
        // positions change; the order in m_vRing stays.
        const size_t from = back ? (i + count - 1) % count : (i + 1) % count;
        m_vRing[i]->m_vTargetPosition = AbsolutePosition(sprites, *m_vRing[from]);
    }
    // Positions are written only once every target is known, since each target is read from
    // another piece's current place.
    ApplyTargets();
}

void CSwapSprites_3::StepHoverEffects(TSpriteStates* hovered, float dt) {
    if (hovered && !hovered->accept_good_state) {
        if (hovered->particleFxEmitter >= 0) {
            if (IParticleService* particles = GetMediaServices().particles)
                particles->UpdateEmitter(hovered->particleFxEmitter, dt);
            hovered->m_bEmitterShown = true;
        }
        SetCursorFromSprite(hovered);
        // The image is only ever raised here, so a sprite already showing a higher one keeps it.
        if (hovered->mutex != 0 && hovered->m_nImage < kImageHover) SetSpriteImage(hovered, kImageHover);
    }
    if (m_pHoverSprite && m_pHoverSprite != hovered) {
        // The pointer left it: its effect pauses, hidden.
        m_pHoverSprite->m_bEmitterShown = false;
        if (m_pHoverSprite->m_nImage < kImagePressed) SetSpriteImage(m_pHoverSprite, kImageNormal);
    }
    m_pHoverSprite = hovered;
}

void CSwapSprites_3::Click(TSpriteStates& sprite) {
    // The sound comes before the swap, which marks the piece and would silence it.
    if (!sprite.accept_good_state) PlayDataSound(sprite.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    if (sprite.mutex == kPieceMutex && !sprite.accept_good_state) SwapIntoRing(sprite);
    if (sprite.id == kTurnBackId) TurnRing(true);
    else if (sprite.id == kTurnOnId) TurnRing(false);
    m_nPhase = AllPlaced() ? kPhaseSolved : kPhasePlay;
}

void CSwapSprites_3::Update(float dt) {
    if (!InputAllowed()) return;
    const bool click = ClickedNow();
    TSpriteStates* hovered = FindVisibleSpriteAt(PointerNow());
    StepHoverEffects(hovered, dt);
    if (m_nPhase == kPhasePlay && click && hovered) Click(*hovered);
    // Tested after Click, so a winning click completes the game in the same update.
    if (m_nPhase == kPhaseSolved) completeFlag = true;
    StepHintButton();
}

void CSwapSprites_3::Render() {
    IParticleService* particles = GetMediaServices().particles;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!sprite.visible || sprite.m_vImages[TSpriteStates::kStatesList].empty()) continue;
        const int emitter = sprite.particleFxEmitter;
        // The effect is rendered before its own sprite and after those earlier in the list.
        if (particles && emitter >= 0 && sprite.m_bEmitterShown && particles->IsWorking(emitter)) particles->RenderEmitter(emitter);
        DrawSprite(sprite);
    }
}
