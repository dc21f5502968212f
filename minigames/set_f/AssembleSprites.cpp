/*
 * Plays a puzzle in which pairs of pieces trade places until each is where it belongs. Update
 * finds the sprite under the pointer and hands clicks on pieces to ClickPiece, which keeps the
 * first in m_pSelected, swaps on the second and runs WinTest. A win changes m_nPhase, and the same
 * Update then raises completeFlag.
 */
#include "minigames/set_f/AssembleSprites.h"

#include <utility>

#include "core/MediaServices.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/TemplateBodies.h"

CAssembleSprites::CAssembleSprites() = default;

CAssembleSprites::~CAssembleSprites() { DestroyFireEmitter(); }

// The handle goes back to -1, the mark for no emitter, so a repeated call destroys nothing twice.
void CAssembleSprites::DestroyFireEmitter() {
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_nFireEmitter >= 0) particles->DestroyEmitter(m_nFireEmitter);
    m_nFireEmitter = -1;
}

bool CAssembleSprites::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) sprite.m_fAngle = StartAngle(sprite);
    // Both point into the sprite list that the load above fills, so older values must not be kept.
    m_pHoverSprite = m_pSelected = nullptr;
    // Made once per set-up (the one made before goes first) and never started.
    DestroyFireEmitter();
    IParticleService* particles = GetMediaServices().particles;
    if (particles && !words.fire_anim.empty()) m_nFireEmitter = particles->CreateEmitter(words.fire_anim);
    StampGate();
    return read;
}

void CAssembleSprites::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vStartPosition;
        ShowImageIfHas(&sprite, kImageNormal, 2);
        sprite.m_fAngle = StartAngle(sprite);
    }
    m_pHoverSprite = m_pSelected = nullptr;
    m_nPhase = kPhasePlay;
}

bool CAssembleSprites::WinTest() { return AllOnTheirPoints(kPieceMutex); }

void CAssembleSprites::ClickPiece(TSpriteStates& piece) {
    PlaySoundOnce(piece.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    if (!m_pSelected) {
        m_pSelected = &piece;
        ShowImageIfHas(&piece, kImagePressed, 4);
        return;
    }
    // Places are exchanged whole and not computed, so they keep the exact values the win test
    // compares. After a second click on the same piece, other and piece are one sprite: nothing
    // moves, but the choice is dropped and the sound and win test still follow.
    TSpriteStates& other = *m_pSelected;
    std::swap(piece.position, other.position);
    std::swap(piece.m_fAngle, other.m_fAngle);
    ShowImageIfHas(&piece, kImageNormal, 2);
    ShowImageIfHas(&other, kImageNormal, 2);
    m_pSelected = nullptr;
    PlaySoundOnce(piece.user_sound2, "pSpriteTest->m_srUserSound2.c_str()");
    if (WinTest()) m_nPhase = kPhaseSolved;
}

void CAssembleSprites::Update(float dt) {
    // A dialog first: under it only the hint button steps, before the gate too; before the gate
    // without a dialog nothing does.
    if (!ModalDialogStops()) {
        if (!InputGateOpen()) return;
        TSpriteStates* hovered = FindVisibleSpriteAt(PointerNow());
        SetCursorFromSprite(hovered);
        StepHover(hovered);
        if (m_nPhase == kPhasePlay && ClickedNow() && hovered && hovered->mutex == kPieceMutex) ClickPiece(*hovered);
        if (m_nPhase == kPhaseSolved) completeFlag = true;
    }
    StepHintButton();
}

void CAssembleSprites::Render() { RenderSpriteImages(*this); }
