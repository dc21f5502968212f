// The control centre's services that keep small records in the saved game and answer questions
// about the location's games: the visit of a location, a per-game value of the sub-location, the
// items pruned when play starts, the developer list's played games, the last-game test, the
// global-object permission, the chapter map's extra marks and a game's sprites.
#include <algorithm>
#include <string>
#include <vector>

#include "data/LocationRecords.h"
#include "data/WorldObjectRecords.h"
#include "engine/files/NameReport.h"
#include "engine/resources/ResourceManager.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStateQueries.h"
#include "game/BaseGame.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "world/ObjectLoading.h"

namespace {
TSaveLocation* RecordsSaveLocation() {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    return profile ? &profile->GetActiveSaveLocation() : nullptr;
}
}  // namespace

void CGameControlCenter::RecordLocationVisit() {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    if (!profile || !g_pLoadedLocation) return;
    profile->GetActiveSaveLocation().m_setSpareNames.insert(g_pLoadedLocation->TechName +
                                                            std::to_string(g_nCurrentPlayer));
    profile->SaveGame();
}

void CGameControlCenter::SetSubLocationGameValue(int game, int value) {
    TSaveLocation* save = RecordsSaveLocation();
    GameStateRecord* entry = save ? save->FindObjectEntry(m_nCurrentSubLocation) : nullptr;
    if (!entry) return;
    entry->m_mapExtraInts[game == -1 ? g_nTutorialMiniGame : game] = value;
}

void CGameControlCenter::PruneLocationItems() {
    TSaveLocation* save = RecordsSaveLocation();
    if (!save) return;
    std::vector<Item>& items = save->GetLocationState(g_nCurrentPlayer).items;
    items.erase(std::remove_if(items.begin(), items.end(), [](const Item& item) { return item.finished; }),
                items.end());
}

void CGameControlCenter::StorePlayedGamesText() {
    TSaveLocation* save = RecordsSaveLocation();
    if (!save) return;
    // "label:count|" for every label of the developer list that counted a play.
    std::string text;
    for (const auto& [label, count] : m_DeveloperLabelCounts) text += label + ":" + std::to_string(count) + "|";
    save->m_srSpareText = text;
}

bool CGameControlCenter::IsLastGameCheck() {
    if (!g_pCurrentSubLocation || !g_pPhaseGameDesc) return true;
    const std::vector<TGame>& games = g_pCurrentSubLocation->Games;
    const TGame* phaseGame = g_pCurrentSubLocation->FindGame(g_pPhaseGameDesc->n);
    if (!phaseGame || games.empty() || phaseGame != &games.back()) return true;
    return !g_pMainGame || g_pMainGame->IsLastGame();
}

bool CGameControlCenter::IsGlobalObjectUsable(const std::string& name) {
    const THidingObjectDesc* desc = GetDescriptionByType(name);
    if (!desc || !desc->global_inventory_object) return true;
    TSaveLocation* save = RecordsSaveLocation();
    return save && save->m_mapUsedGlobalObjects.count(name) != 0;
}

bool CGameControlCenter::HasExtraInGame() { return HasExtraInGame(m_nCurrentGame, m_nCurrentSubLocation); }

bool CGameControlCenter::HasExtraInGame(int game, int location) {
    if (!g_pLoadedLocation) return false;
    const std::vector<TSubLocation>& subs = g_pLoadedLocation->Location;
    for (size_t i = 0; i < subs.size(); ++i)
        if (subs[i].n == location) return SubGameHasActiveObjects(game, static_cast<int>(i));
    return false;
}

void CGameControlCenter::ResolveGameSprites(TGame* game) {
    if (!game) return;
    if (game->m_pGame)
        ResolveGameSprites(*game, g_pLocationResources, game->m_pGame->spriteList);
    else {
        std::vector<Sprite*> unused;
        ResolveGameSprites(*game, g_pLocationResources, unused);
    }
}

void CGameControlCenter::ResolveGameSprites(TGame& game, ResourceManager* resources, std::vector<Sprite*>& sprites) {
    sprites.clear();
    if (!resources) return;
    const NamingFile namedIn(game.m_LocationFile);
    for (const std::string& name : game.Backgrounds)
        if (Sprite* sprite = LocationSpriteNamed(name, resources)) sprites.push_back(sprite);
    // The win sprite may also come from the interface's resources when it is drawn: no report here.
    if (!game.sprite_win.empty()) game.m_pSpriteWin = resources->GetSprite(game.sprite_win.c_str());
}
