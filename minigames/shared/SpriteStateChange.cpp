/*
 * Changes a sprite record's look and restarts its blend, unless its present look forbids the
 * change.
 */
#include "minigames/shared/SpriteStateChange.h"

#include "data/MiniGameRecords.h"
#include "game/minigames/TemplateMiniGame.h"

bool ChangeSpriteState(TSpriteStates& sprite, int state) {
    if (sprite.m_nLook == CTemplateMiniGame::kLookFinished) return false;
    if (sprite.m_nLook != CTemplateMiniGame::kLookWaiting && sprite.m_fBlend < CTemplateMiniGame::kOpaque &&
        state != CTemplateMiniGame::kLookPressed)
        return false;
    // Setting the same look again restarts the blend but keeps the older look as the one fading
    // out.
    if (sprite.m_nLook != state) sprite.m_nFromLook = sprite.m_nLook;
    sprite.m_nLook = state;
    sprite.m_fBlend = 0.0f;
    return true;
}
