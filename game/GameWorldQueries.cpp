// The installable world and control-centre answers of the running games; see GameWorldQueries.h.
#include "game/GameWorldQueries.h"

#include "data/LocationRecords.h"
#include "flow/LocationLookups.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "world/ObjectLoading.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {
GameWorldQueries g_defaultGameWorldQueries;
GameWorldQueries* g_gameWorldQueries = &g_defaultGameWorldQueries;
}  // namespace

GameWorldQueries& GetGameWorldQueries() { return *g_gameWorldQueries; }

void SetGameWorldQueries(GameWorldQueries* queries) {
    g_gameWorldQueries = queries ? queries : &g_defaultGameWorldQueries;
}

std::string GameWorldQueries::PathVariant(const TGame* game, const std::string& key) {
    if (!game) return {};
    if (key == "path_top") return game->path_top;
    if (key == "path_inside") return game->path_inside;
    if (key == "path_behavior") return game->path_behavior;
    return game->path;
}

namespace {

// Every object of the registry's live entries, of one game or (null) of all.
std::vector<CWorldObject*> RegistryObjectsOf(CBaseGame* game, bool allGames) {
    std::vector<CWorldObject*> found;
    for (const auto& [number, entry] : GetWorldObjectRegistry().Entries()) {
        if (!entry || entry->removed || (!allGames && entry->game != game)) continue;
        entry->objects.for_each([&found](const WorldObjectRef& object) { found.push_back(object.get()); });
    }
    return found;
}

}  // namespace

std::vector<CWorldObject*> GameWorldQueries::ObjectsOfGame(CBaseGame* game) { return RegistryObjectsOf(game, false); }

std::vector<CWorldObject*> GameWorldQueries::AllObjects() { return RegistryObjectsOf(nullptr, true); }

bool GameWorldQueries::AnyObjectOfType(const std::string& type) {
    for (CWorldObject* object : AllObjects())
        if (object && object->GetTypeName() == type) return true;
    return false;
}

const THidingObjectDesc* GameWorldQueries::DescriptionByType(const std::string& type) { return GetDescriptionByType(type); }

bool GameWorldQueries::IsGlobalObject(const std::string& name) {
    for (const TGlobalObject& global : GetWorldObjectRegistry().globalObjects)
        if (global.name == name) return true;
    return false;
}

void GameWorldQueries::QueueObjectDeletion(CWorldObject* object) { GetWorldObjectRegistry().QueueObjectDeletion(object); }

CWorldObject* GameWorldQueries::ObjectAtPoint(float x, float y, CBaseGame* game, int flag) {
    return GetWorldObjectRegistry().GetObjectAtPoint(x, y, game, flag != 0);
}

bool GameWorldQueries::ModalDialogOpen() {
    CGuiManager* manager = GuiManagerIfAlive();
    return manager && manager->IsModalDialogOpen() != 0;
}

bool GameWorldQueries::SelectCursor(const std::string& name) {
    if (name.empty()) return false;
    GetGuiHost().SetGameCursorByName(name);
    return true;
}

bool GameWorldQueries::PointOverAdditionalGame(float x, float y) { return IsOverAdditionalGameObject(engVector{x, y}); }
