// Construction and destruction of the control centre, the games it forgets, its display nodes
// and the player-data hooks it answers.
#include "flow/GameControlCenter.h"

#include <algorithm>

#include "core/Stage.h"
#include "data/LocationRecords.h"
#include "flow/GameStage.h"
#include "flow/PlayHost.h"
#include "flow/ScoreCounter.h"
#include "game/BaseGame.h"
#include "player/PlayerHost.h"
#include "world/WorldObject.h"

bool CGameControlCenter::s_bContinuingGame = false;
bool CGameControlCenter::s_bSwitchingGame = false;

CGameControlCenter::CGameControlCenter() { g_pGameControlCenter = this; }

CGameControlCenter::~CGameControlCenter() {
    // The scene manager makes the next scene before it destroys this one: a newer instance keeps
    // the pointer.
    if (g_pGameControlCenter == this) g_pGameControlCenter = nullptr;
    m_HintAbility.Release();  // its players go back before the location's movies are deleted
    DestroyLocationMovies();
    g_pCurrentSubLocation = nullptr;
    // The containers, the three counted references and the additional pairs go with the members.
}

// ---- games the flow deletes ----

void CGameControlCenter::DropGameReferences(CBaseGame* game) {
    if (!game) return;
    if (m_pGameStage && m_pGameStage->GetGame() == game) m_pGameStage->ClearGame();
    if (m_pGameStageAfterGui && m_pGameStageAfterGui->GetGame() == game) m_pGameStageAfterGui->ClearGame();
    DropAddlyStages(game);
    if (m_pFinishRequest == game) m_pFinishRequest = nullptr;
    if (m_pMiniWindowGame == game) m_pMiniWindowGame = nullptr;
    GetPlayHost().ToolbarGameGone(game);
}

void CGameControlCenter::ForgetGame(CBaseGame* game) {
    if (!game) return;
    DropGameReferences(game);
    ForgetRunningGameSlots(game);
    if (TGame* desc = game->GetDescription(); desc && desc->m_pGame == game) desc->m_pGame = nullptr;
    delete game;
}

// ---- display nodes ----

intrusive_ptr<GameStage> CGameControlCenter::GetGameStage(CBaseGame* game) {
    if (!game || !g_pMainGameDesc) return nullptr;
    if (m_pGameStage && m_pGameStage->GetGame() == game) return m_pGameStage;
    for (const AddlyStageEntry& entry : m_AddlyStages)
        if (entry.game == game) return entry.stage;
    return nullptr;
}

intrusive_ptr<GameStageAfterGui> CGameControlCenter::GetGameStageAfterGui(CBaseGame* game) {
    if (!game || !g_pMainGameDesc) return nullptr;
    if (m_pGameStageAfterGui && m_pGameStageAfterGui->GetGame() == game) return m_pGameStageAfterGui;
    for (const AddlyStageEntry& entry : m_AddlyStages)
        if (entry.game == game) return entry.stageAfterGui;
    return nullptr;
}

void CGameControlCenter::DropAddlyStages(CBaseGame* game) {
    if (!game) return;
    auto it = std::find_if(m_AddlyStages.begin(), m_AddlyStages.end(),
                           [game](const AddlyStageEntry& entry) { return entry.game == game; });
    if (it == m_AddlyStages.end()) return;
    // The nodes may hold the last references to world objects: erase the triple first, then let
    // the nodes go, so no walk of the list meets a half-destroyed entry.
    AddlyStageEntry dropped = std::move(*it);
    m_AddlyStages.erase(it);
}

namespace {
void RemoveChildOfStage(BaseObject* node, BaseObject* object) {
    if (node && object->GetParent() == node) node->RemoveChild(object);
}
}  // namespace

void CGameControlCenter::RemoveObjectFromStages(CWorldObject* object) {
    if (!object) return;
    BaseObject* node = object;
    // Leaving the last node may drop the last reference: keep the object until the walk ends.
    intrusive_ptr<BaseObject> keep(node->count > 0 ? node : nullptr);
    RemoveChildOfStage(m_pGameStage.get(), node);
    RemoveChildOfStage(m_pGameStageAfterGui.get(), node);
    for (size_t i = 0; i < m_AddlyStages.size(); ++i) {
        intrusive_ptr<GameStage> stage = m_AddlyStages[i].stage;
        intrusive_ptr<GameStageAfterGui> stageAfterGui = m_AddlyStages[i].stageAfterGui;
        RemoveChildOfStage(stage.get(), node);
        RemoveChildOfStage(stageAfterGui.get(), node);
    }
}

// ---- player-data hooks ----

void InstallControlCentrePlayerHooks() {
    PlayerHost& host = GetPlayerHost();
    host.currentPlayerNumber = [] { return g_nCurrentPlayer; };
    host.currentSubLocationId = [] { return m_nCurrentSubLocation; };
    host.currentSubLocation = [] { return g_pCurrentSubLocation; };
    host.additionalGameInMiniWindow = [] { return g_pAdditionalGame != nullptr; };
    InstallScoreCounterPlayerHook();
}
