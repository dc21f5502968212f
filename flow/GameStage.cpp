#include "flow/GameStage.h"

#include "flow/GameStateQueries.h"
#include "game/BaseGame.h"

GameStage::SpriteListSource& GameStage::SpriteListOf() {
    static SpriteListSource source = [](CBaseGame*) -> const std::vector<Sprite*>* { return nullptr; };
    return source;
}

namespace {
// The game's sprite list, each sprite drawn by the context's material with no corner offsets at
// (0, 0). The length is read again after each sprite: drawing may change the list.
void RenderGameStageSpriteList(CBaseGame* game, const CRenderContext* ctx) {
    const std::vector<Sprite*>* sprites = GameStage::SpriteListOf()(game);
    if (!sprites || !ctx->material) return;
    for (size_t i = 0; i < sprites->size(); ++i)
        if (Sprite* sprite = (*sprites)[i]) ctx->material->DrawSpriteAt(sprite, ctx, nullptr, 0, 0);
}

// A template mini-game showing a phase picture in place of its field is not drawn.
bool GameStageDrawsField(CBaseGame* game) {
    return !GetGameFamilyTests().isTemplateMiniGame(game) || IsGameFieldShown(game);
}
}  // namespace

void GameStage::RenderWithMaterial(const CRenderContext* ctx) {
    if (CBaseGame* game = m_pGame) {
        RenderGameStageSpriteList(game, ctx);
        if (GameStageDrawsField(game)) game->Render();
    }
    BaseObject::RenderWithMaterial(ctx);
}

void GameStage::Update(float dt) {
    BaseObject::Update(dt);
    if (m_pGame) m_pGame->Update(dt);
}

void GameStageAfterGui::RenderWithMaterial(const CRenderContext* ctx) {
    BaseObject::RenderWithMaterial(ctx);
    if (m_pGame) m_pGame->RenderAfterGui(0);
}
