// Object preparation of the control centre: which games' world objects are made ready before a
// game is played; a game's object groups are read from its saved scenes.
#include <utility>
#include <vector>

#include "data/LocationRecords.h"
#include "flow/GameControlCenter.h"
#include "game/BaseGame.h"
#include "game/HintSearch.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {
// A game's groups are its saved scenes: one group per scene, a reference per saved object with
// the state the save gives it.
std::vector<GameObjectGroup> BuildSavedSceneGroups(const TGame& game) {
    SavedSceneList scenes;
    LoadSavedGameScenes(game.n, scenes);  // an unreadable scene leaves the others
    std::vector<GameObjectGroup> groups;
    for (const std::vector<SavedSceneObject>& scene : scenes) {
        GameObjectGroup group;
        for (const SavedSceneObject& object : scene) {
            GameObjectRef ref;
            ref.name = object.name;
            ref.state = object.state;
            group.refs.push_back(std::move(ref));
        }
        if (!group.refs.empty()) groups.push_back(std::move(group));
    }
    return groups;
}
}  // namespace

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
        std::vector<GameObjectGroup> built = BuildSavedSceneGroups(game);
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
