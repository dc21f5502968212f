// Object preparation of the control centre: which games' world objects are made ready before a
// game is played, and how a game's objects hand their state to the main game's.
#include "data/LocationRecords.h"
#include "flow/GameControlCenter.h"
#include "game/BaseGame.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {
GameObjectGroupHooks MakeNoGroupHooks() {
    GameObjectGroupHooks hooks;
    hooks.buildGroups = [](const TGame&) { return std::vector<GameObjectGroup>(); };
    hooks.copyStateValues = [](CWorldObject*, CWorldObject*) {};
    return hooks;
}
}  // namespace

GameObjectGroupHooks& GetGameObjectGroupHooks() {
    static GameObjectGroupHooks hooks = MakeNoGroupHooks();
    return hooks;
}
void ResetGameObjectGroupHooks() { GetGameObjectGroupHooks() = MakeNoGroupHooks(); }

void CGameControlCenter::QueueGameObjects(TGame* game) {
    m_GamesToPrepare.clear();
    if (game) {
        m_GamesToPrepare.insert(game);
        return;
    }
    TGame* mainDesc = g_pMainGame ? g_pMainGame->GetDescription() : nullptr;
    if (!mainDesc || !g_pCurrentSubLocation) return;
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    for (const TSubGameDesc& sub : mainDesc->subgames) {
        if (sub.game == mainDesc->n || sub.mini_window) continue;
        if (!registry.FindObjectInGame(sub.clk_object, g_pMainGame)) continue;
        if (TGame* opened = g_pCurrentSubLocation->FindGame(sub.game)) m_GamesToPrepare.insert(opened);
    }
}

std::vector<GameObjectGroup>* CGameControlCenter::FindOrBuildGroups(const TGame& game) {
    auto it = m_GameObjectGroups.find(game.n);
    if (it == m_GameObjectGroups.end()) {
        std::vector<GameObjectGroup> built = GetGameObjectGroupHooks().buildGroups(game);
        if (built.empty()) return nullptr;
        it = m_GameObjectGroups.emplace(game.n, std::move(built)).first;
    }
    return &it->second;
}

void CGameControlCenter::PrepareGameObjects() {
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    for (TGame* game : m_GamesToPrepare) {
        if (!game || m_PreparedGames.count(game->n)) continue;
        if (std::vector<GameObjectGroup>* groups = FindOrBuildGroups(*game)) {
            for (GameObjectGroup& group : *groups)
                for (GameObjectRef& ref : group.refs) {
                    CWorldObject* object = registry.FindObjectInGame(ref.name, nullptr);
                    if (!object) continue;  // not in the registry: skipped, the game still counts as prepared
                    ref.object = object;
                    if (!m_bIsPreloadGame) object->InitFromDescription(object->GetDescription());
                }
        }
        m_PreparedGames.insert(game->n);
    }
}

void CGameControlCenter::ApplyGameObjects(TGame* game) {
    if (!game) return;
    std::vector<GameObjectGroup>* groups = FindOrBuildGroups(*game);
    if (!groups) return;
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    for (GameObjectGroup& group : *groups)
        for (GameObjectRef& ref : group.refs) {
            // A reference resolved earlier may name an object deleted since: only a registered
            // object is used, else the name is looked up again.
            if (!ref.object || !registry.FindRegisteredObject(ref.object))
                ref.object = registry.FindObjectInGame(ref.name, nullptr);
            if (!ref.object || !ref.object->GetDescription() || !g_pMainGame) continue;
            CWorldObject* counterpart =
                registry.FindObjectByDescriptionName(ref.object->GetDescription()->name, g_pMainGame);
            if (!counterpart || counterpart == ref.object) continue;
            counterpart->ApplyState();
            GetGameObjectGroupHooks().copyStateValues(ref.object, counterpart);
        }
}
