/*
 * Shows sprites that react to the pointer and has no win rule of its own. Each update finds the
 * visible sprite under the pointer, sets the cursor and lets UpdateHover swap images between it
 * and the sprite hovered before.
 */
#include "minigames/set_f/MoveOnInstruction.h"

#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/TemplateBodies.h"

CMoveOnInstruction::CMoveOnInstruction() = default;

CMoveOnInstruction::~CMoveOnInstruction() = default;

bool CMoveOnInstruction::InitFromDescription(const std::string& fileName) {
    const bool read = ForwardInitFromDescription(*this, fileName);
    m_pHoverSprite = nullptr;
    StampGate();
    return read;
}

void CMoveOnInstruction::Reset() { m_nPhase = kPhasePlay; }

void CMoveOnInstruction::UpdateHover(TSpriteStates* sprite) {
    if (sprite && sprite->mutex != 0 && sprite->m_nImage < kImageHover) ShowImageIfHas(sprite, kImageHover, 3);
    // The sprite just left is restored only below the pressed image, so a later image survives the
    // pointer passing over.
    if (m_pHoverSprite && m_pHoverSprite != sprite && m_pHoverSprite->m_nImage < kImagePressed)
        ShowImageIfHas(m_pHoverSprite, kImageNormal, 2);
    m_pHoverSprite = sprite;
}

void CMoveOnInstruction::Update(float dt) {
    if (!InputAllowed()) return;
    TSpriteStates* hovered = FindVisibleSpriteAt(PointerNow());
    SetCursorFromSprite(hovered);
    UpdateHover(hovered);
    if (m_nPhase == kPhaseSolved) completeFlag = true;
    StepHintButton();
}

void CMoveOnInstruction::Render() { RenderSpriteImages(*this); }
