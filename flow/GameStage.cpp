#include "flow/GameStage.h"

#include "flow/GameStateQueries.h"
#include "game/BaseGame.h"

namespace {
// A template mini-game showing a phase picture in place of its field is not drawn.
bool GameStageDrawsField(CBaseGame* game) {
    return !GetGameFamilyTests().isTemplateMiniGame(game) || IsGameFieldShown(game);
}
}  // namespace

void GameStage::RenderWithMaterial(const CRenderContext* ctx) {
    if (CBaseGame* game = m_pGame) {
        if (ctx) game->RenderSpriteList(*ctx);
        if (m_bDrawsGameField && GameStageDrawsField(game)) game->Render();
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
