/*
 * Guards changes of a sprite record's look, exchanges whole records and picks their pictures,
 * answering null when the record or picture is absent.
 */
#include "minigames/shared/SpriteRecordOps.h"

#include <utility>
#include <vector>

#include "data/MiniGameRecords.h"
#include "game/minigames/TemplateMiniGame.h"

bool SetPointerState(TSpriteStates& sprite, int look) {
    if (look == CTemplateMiniGame::kLookFinished) return false;
    // A look that is set starts at blend 0, so until the blend reaches kOpaque a further change is
    // refused unless it is to the pressed look.
    const bool fading = sprite.m_fBlend < CTemplateMiniGame::kOpaque;
    if (fading && look != CTemplateMiniGame::kLookPressed) return false;
    sprite.m_nFromLook = sprite.m_nLook;
    sprite.m_nLook = look;
    sprite.m_fBlend = 0.0f;
    return true;
}

// Contents move, addresses do not: a pointer to a sees what b held afterwards.
void SwapSpriteRecords(TSpriteStates& a, TSpriteStates& b) {
    if (&a == &b) return;
    std::swap(a, b);
}

Sprite* ShownSpriteImage(const TSpriteStates* sprite) {
    if (!sprite) return nullptr;
    const std::vector<Sprite*>& states = sprite->m_vImages[TSpriteStates::kStatesList];
    return states.empty() ? nullptr : states[0];
}

Sprite* MaskOrShownSpriteImage(const TSpriteStates* sprite) {
    if (sprite && sprite->m_pMaskSprite) return sprite->m_pMaskSprite;
    return ShownSpriteImage(sprite);
}

Sprite* SpriteImageAt(const TSpriteStates* sprite, int index) {
    if (!sprite || index < 0) return nullptr;
    const std::vector<Sprite*>& states = sprite->m_vImages[TSpriteStates::kStatesList];
    return static_cast<size_t>(index) < states.size() ? states[static_cast<size_t>(index)] : nullptr;
}
