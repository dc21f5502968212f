/*
 * Runs a puzzle where the pointer repels pieces until they land in a target field. Each Update
 * finds the sprite under the pointer: in the play phase a hovered piece starts a push, and in the
 * moving phase StepPush carries that piece along a fixed direction. One push runs at a time, its
 * state held in m_nPhase, m_pMovingSprite, m_vDirection and m_vLaunchPos. Positions are kept
 * relative to the field origin, so the origin is added back for hit tests.
 */
#include "minigames/set_f/MoveSptToField.h"

#include <algorithm>
#include <cstdint>

#include "core/MediaServices.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/TemplateFrame.h"

CMoveSptToField::CMoveSptToField() = default;

CMoveSptToField::~CMoveSptToField() {
    DestroyGameMovie(m_pMovie);
    DestroySpriteEmitters();
}

bool CMoveSptToField::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The movie and the emitters are made only where none exists yet, so a second call does not
    // create duplicates.
    if (!m_pMovie) m_pMovie = MakeGameMovie(words.steam_def_anim);
    if (m_pMovie) m_pMovie->SetPosition({Finite(words.steam_position.x), Finite(words.steam_position.y)});
    // Only the pieces carry an effect.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kPieceMutex && sprite.particleFxEmitter < 0)
            StartSpriteEmitter(sprite, sprite.position + sprite.particle_fx_delta);
    m_pHoverSprite = m_pMovingSprite = nullptr;
    StampGate();
    return read;
}

void CMoveSptToField::PlaceEmitterOf(const TSpriteStates& piece, const engVector& at) const {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles || piece.particleFxEmitter < 0) return;
    const engVector place = at + piece.particle_fx_delta;
    particles->SetEmitterPosition(piece.particleFxEmitter, Finite(place.x), Finite(place.y), true);
}

void CMoveSptToField::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vStartPosition;
        sprite.visible = true;
        PlaceEmitterOf(sprite, sprite.position);
    }
    m_pMovingSprite = nullptr;
    m_nPhase = kPhasePlay;
}

void CMoveSptToField::StartPush(TSpriteStates& piece, const engVector& pointer) {
    const engVector towardPointer = pointer - m_vFieldOrigin - piece.position;
    const float length = towardPointer.Length();
    // mend: a push with no direction or a "speed" of 0 would never move the piece, holding the game
    // in its moving phase for ever; such a push does not start. A speed below 0 moves the piece
    // toward the pointer, as written, until its distance or the obstacle stops it.
    if (!(length > 0.0f) || Finite(piece.speed) == 0.0f) return;
    // A unit vector fixed for the whole push: moving the pointer afterwards does not bend the
    // path.
    m_vDirection = {towardPointer.x / length, towardPointer.y / length};
    m_vLaunchPos = piece.position;
    // This points into Sprites_Desc_States, so that list must not grow or shrink while a push
    // runs.
    m_pMovingSprite = &piece;
    m_nPhase = kPhaseMoving;
}

void CMoveSptToField::StepPush(float dt) {
    TSpriteStates& piece = *m_pMovingSprite;
    const float step = Finite(piece.speed) * std::max(dt, 0.0f);
    // With the pointer straight to the right the direction is (1, 0); at speed 50 and dt 0.1 the
    // step is 5, so the piece goes 10 units left.
    const engVector candidate = piece.position - m_vDirection * (2.0f * step);
    const engVector travel = candidate - m_vLaunchPos;
    TSpriteStates* obstacle = FindSpriteByMutex(kObstacleMutex);
    // Travel is measured from the launch place and a refused candidate is dropped whole: with
    // max_height 25 and moves of 10 the piece stops at 20, not at 25.
    if (travel.Length() > piece.max_height) {
        m_nPhase = kPhasePlay;
    } else if (obstacle && HitTestSprite(candidate + m_vFieldOrigin, obstacle, nullptr)) {
        m_nPhase = kPhasePlay;
    } else {
        piece.position = candidate;
        PlaceEmitterOf(piece, candidate);
    }
    TSpriteStates* field = FindSpriteByMutex(kFieldMutex);
    // The candidate is tested even when the step was just refused, so a piece at its limit can
    // still be received. Only the piece's centre counts, not its outline.
    if (!field || !HitTestSprite(candidate + m_vFieldOrigin, field, nullptr)) return;
    SetSpriteImage(field, field->m_nImage + 1);
    // Hidden before the count below, or the piece would count itself as left and the game could
    // never be solved.
    piece.visible = false;
    const bool anyLeft = std::any_of(words.Sprites_Desc_States.begin(), words.Sprites_Desc_States.end(),
                                     [](const TSpriteStates& s) { return s.mutex == kPieceMutex && s.visible; });
    m_nPhase = anyLeft ? kPhasePlay : kPhaseSolved;
}

void CMoveSptToField::Update(float dt) {
    if (ModalDialogStops()) return;
    if (m_pMovie) m_pMovie->Update(dt);
    IParticleService* particles = GetMediaServices().particles;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (particles && sprite.mutex == kPieceMutex && sprite.visible && sprite.particleFxEmitter >= 0)
            particles->UpdateEmitter(sprite.particleFxEmitter, dt);
    if (!InputGateOpen()) return;
    const engVector pointer = PointerNow();
    TSpriteStates* hovered = FindVisibleSpriteAt(pointer);
    SetCursorFromSprite(hovered);
    m_pHoverSprite = hovered;
    if (m_nPhase == kPhasePlay && hovered && hovered->mutex == kPieceMutex) StartPush(*hovered, pointer);
    else if (m_nPhase == kPhaseMoving && m_pMovingSprite) StepPush(dt);
    // Checked after StepPush, so the last piece completes the game in the same update.
    if (m_nPhase == kPhaseSolved) completeFlag = true;
    StepHintButton();
}

void CMoveSptToField::Render() {
    const uint32_t colour = DrawColour();
    if (m_pMovie) {
        m_pMovie->SetAlpha(static_cast<uint8_t>(colour >> 24));
        m_pMovie->Render();
    }
    IParticleService* particles = GetMediaServices().particles;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // A received piece is skipped together with its effect, since both depend on this flag.
        if (!sprite.visible) continue;
        DrawSprite(sprite);
        if (sprite.mutex == kPieceMutex && particles && sprite.particleFxEmitter >= 0 &&
            particles->IsWorking(sprite.particleFxEmitter))
            particles->RenderEmitter(sprite.particleFxEmitter);
    }
}
