/*
 * Turns two-faced sprite records over and draws them: the turn trades stored pictures and flips
 * the state value, while the drawing takes only picture 0 and adds the record's movie.
 */
#include "minigames/shared/SpriteFaces.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "game/minigames/TemplateMiniGame.h"

void TurnSpriteOver(TSpriteStates& sprite) {
    std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    // Pictures A B C D E become A D E B C, and a second turn restores them. Picture 0 stays put,
    // so the turn alone does not change what RenderFacesAndMovies draws.
    if (images.size() >= 4) std::swap(images[1], images[3]);
    if (images.size() >= 5) std::swap(images[2], images[4]);
    sprite.m_nValue = sprite.m_nValue == 0 ? 1 : 0;
}

void RenderFacesAndMovies(CTemplateMiniGame& game) {
    const uint32_t colour = (static_cast<uint32_t>(std::clamp(game.GetGameAlpha(), 0, 255)) << 24) | 0x00FFFFFFu;
    for (const TSpriteStates& sprite : game.words.Sprites_Desc_States) {
        const engVector at = game.m_vFieldOrigin + sprite.position;
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        if (sprite.visible && !images.empty() && images[0])
            RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
        // Outside the visible test, so a hidden record's movie is still drawn.
        if (sprite.m_pMovie) sprite.m_pMovie->RenderAt(at, nullptr);
    }
}
