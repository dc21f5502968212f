/*
 * Runs a board of sprites on which a click exchanges the places of linked pairs. Update finds the
 * sprite under the pointer, keeps its group lit, and on a click gives each pair new targets
 * through SwapTargets; StepGlide then carries the pieces there over the following frames. Clicks
 * count only in the play phase, so a swap starts from pieces at rest. AllPlaced is asked once the
 * glide has ended, which decides between winning and another turn.
 */
#include "minigames/set_f/AssembleSprites2.h"

#include <vector>

#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"

CAssembleSprites_2::CAssembleSprites_2() = default;

CAssembleSprites_2::~CAssembleSprites_2() = default;

bool CAssembleSprites_2::InitFromDescription(const std::string& fileName) {
    // A new reading makes the sprites anew: no hovered one is kept over it.
    m_pHoverSprite = nullptr;
    const bool read = InitFromDescriptionAndReset(*this, fileName);
    StampGate();
    return read;
}

void CAssembleSprites_2::Reset() {
    // Position and target go back together; a target left behind would differ from the position
    // and set the piece gliding again.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kPieceMutex) sprite.position = sprite.m_vTargetPosition = sprite.m_vStartPosition;
    m_nPhase = kPhasePlay;
}

std::optional<std::string> CAssembleSprites_2::SaveState() { return SaveEmptyIntState(); }

bool CAssembleSprites_2::LoadState(const char* text) { return DiscardIntState(text); }

TSpriteStates* CAssembleSprites_2::PartnerOf(const TSpriteStates* sprite) {
    return sprite ? GetSpriteById(sprite->parent) : nullptr;
}

float CAssembleSprites_2::GlideSpeed() const {
    // "step" 0 means 20. mend: the move waits until every piece has arrived, and below 0 the pieces
    // would glide away from their places for ever; such a step reads as 0 too.
    const float step = SpeedOf(words.step);
    return step == 0.0f ? kSpeedWithoutStep : step / 10.0f;
}

void CAssembleSprites_2::SwapTargets(TSpriteStates* piece, TSpriteStates* partner) {
    // A missing partner or linked sprite ends up here as null, so the callers pass on what
    // PartnerOf gives without a check.
    if (!piece || !partner) return;
    piece->m_vTargetPosition = partner->position;
    partner->m_vTargetPosition = piece->position;
    ShowImageIfHas(piece, kImageNormal, 2);
    ShowImageIfHas(partner, kImageNormal, 2);
}

void CAssembleSprites_2::HighlightGroup(TSpriteStates* sprite) {
    if (!sprite) return;
    const auto light = [this](TSpriteStates* one) {
        if (!one) return;
        ShowImageIfHas(one, kImageHover, 3);
        for (TSpriteStates* linked : SpritesListedBy(*one)) ShowImageIfHas(linked, kImageHover, 3);
    };
    light(sprite);
    // A sprite that is its own partner has had its group lit already.
    if (TSpriteStates* partner = PartnerOf(sprite); partner != sprite) light(partner);
}

void CAssembleSprites_2::ClearHighlights() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex != 0 && sprite.m_nImage < kImagePressed) ShowImageIfHas(&sprite, kImageNormal, 2);
}

bool CAssembleSprites_2::AllPlaced() { return AllOnTheirPoints(kPieceMutex); }

bool CAssembleSprites_2::StepGlide(float dt) {
    bool moving = false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Exact equality marks arrival. Sprites of another "mutex" may receive targets from
        // SwapTargets, but they never glide.
        if (sprite.mutex != kPieceMutex || sprite.position == sprite.m_vTargetPosition) continue;
        MoveStep(sprite.position, sprite.m_vTargetPosition, GlideSpeed(), dt, "the pieces' glide");
        // Set even when this step brings the piece home, so the glide ends one frame after the
        // last arrival.
        moving = true;
    }
    return moving;
}

void CAssembleSprites_2::Update(float dt) {
    // A dialog first: under it only the hint button steps, before the gate too; before the gate
    // without a dialog nothing does.
    if (!ModalDialogStops()) {
        if (!InputGateOpen()) return;
        const bool click = ClickedNow();
        TSpriteStates* hovered = FindVisibleSpriteAt(PointerNow());
        SetCursorFromSprite(hovered);
        if (hovered && hovered->mutex != 0 && hovered->m_nImage < kImageHover) HighlightGroup(hovered);
        // This clears the newly entered group too. Its images are then below the hover image
        // again, so the next frame lights it.
        if (m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->m_nImage < kImagePressed)
            ClearHighlights();
        m_pHoverSprite = hovered;
        switch (m_nPhase) {
            case kPhasePlay:
                if (click && hovered) {
                    SwapTargets(hovered, PartnerOf(hovered));
                    PlayDataSound(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
                    // Linked sprites swap with their own partners, not with the clicked one.
                    for (TSpriteStates* linked : SpritesListedBy(*hovered)) SwapTargets(linked, PartnerOf(linked));
                    m_nPhase = kPhaseGliding;
                }
                break;
            case kPhaseGliding:
                PlaySoundOnce(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
                // Placement is tested only here, so pieces that start on their points win nothing
                // until a click. A click that moved nothing passes through here as well and
                // returns to play or wins.
                if (!StepGlide(dt)) m_nPhase = AllPlaced() ? kPhaseSolved : kPhasePlay;
                break;
            default: break;
        }
        if (m_nPhase == kPhaseSolved) completeFlag = true;
    }
    StepHintButton();
}

void CAssembleSprites_2::Render() { RenderSpriteImages(*this); }
