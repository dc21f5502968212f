/*
 * Draws the board in two passes and keeps no play state: Render leaves the "render_up" sprites to
 * RenderInterface, and both passes skip the chosen piece so that Render can paint it once, above
 * the rest of its pass.
 */
#include "minigames/set_e/MoveHexagon2.h"

#include "flow/GameStateQueries.h"
#include "game/FindObject.h"
#include "game/minigames/EmptyState.h"

void CMoveHexagon_2::ReadFeatures() { m_Features.stuckBySelectedCell = true; }

void CMoveHexagon_2::Render() {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (!sprite.render_up && &sprite != m_pHexagon) DrawSprite(sprite, 1.0f);
    if (!words.mask_boiler.empty()) DrawCellIds(false);
    if (m_pHexagon) DrawSprite(*m_pHexagon, m_pHexagon->m_fScale);
}

void CMoveHexagon_2::RenderInterface() {
    CFindObject::RenderInterface();
    // Without this return the raised sprites and the counter would appear while the field is
    // hidden.
    if (!IsGameFieldShown(this)) return;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.render_up && &sprite != m_pHexagon) DrawSprite(sprite, 1.0f);
    DrawCounter(true);
}

std::optional<std::string> CMoveHexagon_2::SaveState() { return SaveEmptyState(); }

bool CMoveHexagon_2::LoadState(const char* text) { return text && LoadEmptyState(text); }
