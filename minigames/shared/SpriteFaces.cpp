#include "minigames/shared/SpriteFaces.h"

#include <utility>
#include <vector>

#include "data/MiniGameRecords.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/shared/TemplateBodies.h"

void TurnSpriteOver(TSpriteStates& sprite) {
    std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    if (images.size() >= 4) std::swap(images[1], images[3]);
    if (images.size() >= 5) std::swap(images[2], images[4]);
    sprite.m_nValue = sprite.m_nValue == 0 ? 1 : 0;
}

void RenderFacesAndMovies(CTemplateMiniGame& game) {
    RenderSpritesAndMovies(game, [](const TSpriteStates& sprite) { return sprite.m_pMovie; });
}
