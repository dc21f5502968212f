// The control centre's small services around the running games: stepping to the next game of a
// sub-location, moving to the next level, dropping every game, inventory hand-outs and end
// objects of a game, and the records kept in the saved game.
#include <cstdio>
#include <string>

#include "core/CoreLog.h"
#include "core/MediaServices.h"
#include "core/Stage.h"
#include "engine/files/DataPath.h"
#include "engine/resources/ResourceManager.h"
#include "data/LocationRecords.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStateQueries.h"
#include "flow/LevelList.h"
#include "flow/LocationLoading.h"
#include "flow/PlayHost.h"
#include "game/BaseGame.h"
#include "player/ItemList.h"
#include "player/ProfileQueries.h"
#include "player/VariantSet.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "world/WorldObjectRegistry.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kServicesStateNextLevel = 14;
constexpr int kServicesFadeNextLevel = 4;

TSaveLocation* ServicesSaveLocation() {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    return profile ? &profile->GetActiveSaveLocation() : nullptr;
}

GameStateRecord* ServicesSubLocationRecord() {
    TSaveLocation* save = ServicesSaveLocation();
    return save ? save->FindObjectEntry(m_nCurrentSubLocation) : nullptr;
}

// The flow's error box, shown only where the program can show one; logged when it is a failure.
void ReportFlowError(const std::string& text, bool failure) {
    if (failure) CoreLog("Error: %s", text.c_str());
    GetPlayHost().ShowErrorBox("Error", text);
}

void ApplyEndObjectList(std::vector<TActivateObj>& list, void (*apply)(const TActivateObj&)) {
    for (const TActivateObj& entry : list) apply(entry);
    list.clear();
}
}  // namespace

std::string CGameControlCenter::MakePhaseKey(int, int) {
    if (!g_pLoadedLocation || g_pLoadedLocation->Players_Desc_Blocks.empty()) return std::string();
    const TPlayerBlockDesc* block = g_pLoadedLocation->FindPlayerBlock(g_nCurrentPlayer);
    const std::string name = block ? block->Name : std::string();
    return name + std::to_string(m_nCurrentSubLocation) + std::to_string(m_nCurrentGame);
}

bool CGameControlCenter::LoadCurrentLocation(const std::string& locationName) {
    // The screen background is a picture of the resources a game loaded: no frame may draw it once
    // they go, and the next game loads its own.
    const auto& clearBackground = GetLocationLoadHooks().clearLoadingBackground;
    if (g_pLocationResources && clearBackground) clearBackground();
    delete g_pLocationResources;
    g_pLocationResources = nullptr;
    if (!g_pLoadedLocation) return false;
    if (!LoadLocation(kLocationLoadPlay, locationName, "-1", 0, g_pLoadedLocation)) return false;
    g_pLocationResources = new ResourceManager(g_pLoadedLocation->Resources.c_str());
    for (int player = 0; player < 2; ++player) {
        TPlayerBlockDesc* block = g_pLoadedLocation->FindPlayerBlock(player);
        if (!block || block->global_map.empty()) continue;
        if (!AdmitDataPath(block->global_map, "Global map file")) continue;
        LoadXmlRecord(block->m_GlobalMap, block->global_map.c_str());
    }
    return true;
}

void CGameControlCenter::StartNextLevelMove(bool atOnce) {
    g_nFadeAction = kServicesFadeNextLevel;
    m_nPlayState = kServicesStateNextLevel;
    TSaveLocation* save = ServicesSaveLocation();
    const std::string next = save ? g_LevelList.GetNextLevelName(save->m_srLevel) : std::string();
    if (next.empty() || atOnce) {
        LevelBlur() = 255;
        alpha = 255;
    }
}

void CGameControlCenter::AdvanceToNextGame() {
    if (!g_pLoadedLocation || g_pLoadedLocation->Location.empty()) return;
    std::vector<TSubLocation>& subs = g_pLoadedLocation->Location;
    if (m_nCurrentSubLocation == -1) {
        m_nCurrentSubLocation = subs.front().n;
        return;
    }
    // The current sub-location is used as a position in the list here.
    if (m_nCurrentSubLocation < 0 || static_cast<size_t>(m_nCurrentSubLocation) >= subs.size()) {
        CoreLog("AdvanceToNextGame: sub-location position %d is outside the %zu sub-locations; nothing changes",
                m_nCurrentSubLocation, subs.size());
        return;
    }
    TSubLocation& sub = subs[static_cast<size_t>(m_nCurrentSubLocation)];
    const int nextOverride = g_pMainGameDesc ? g_pMainGameDesc->m_nNextGameOverride : -1;
    m_nCurrentGame = nextOverride >= 0 ? nextOverride : m_nCurrentGame + 1;
    // Each step moves to a larger number, so the walk ends after the last game of the list.
    while (const TGame* game = sub.FindGame(m_nCurrentGame)) {
        if (!game->sub_game) {
            if (g_pMainGameDesc) g_pMainGameDesc->m_nNextGameOverride = -1;
            return;
        }
        ++m_nCurrentGame;
    }
    char text[160];
    // A number past 50 is a game the data names and lacks; below it the list of games simply ended
    // (the last level's last game), which is no failure and leaves the log alone.
    const bool missingGame = m_nCurrentGame > 50;
    if (missingGame)
        std::snprintf(text, sizeof text, "Can't find game with n=%d, \n Let's return to safe place", m_nCurrentGame);
    else
        std::snprintf(text, sizeof text, "%s",
                      "It's last game for current hero, \n try to find out how to change her/him, \n"
                      " or use another cheatcode");
    ReportFlowError(text, missingGame);
    --m_nCurrentGame;
    for (size_t i = 0; i + 1 < subs.size(); ++i) {
        if (subs[i].n == m_nCurrentSubLocation) {
            m_nCurrentSubLocation = subs[i].n + 1;
            return;
        }
    }
    m_nCurrentSubLocation = -1;
}

void CGameControlCenter::ReleaseGames() {
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    if (g_pResidentGame) {
        registry.RemoveGame(g_pResidentGame);
        ForgetGame(g_pResidentGame);
    }
    if (g_pMainGameDesc) {
        for (TGame* addly : g_pMainGameDesc->m_AddlyGames) {
            if (!addly || !addly->m_pGame) continue;
            registry.RemoveGame(addly->m_pGame);
            ForgetGame(addly->m_pGame);
            addly->m_pGame = nullptr;
        }
    }
    g_pAdditionalGame = nullptr;
    m_pMiniWindowGame = nullptr;
    if (g_pMainGame) {
        registry.RemoveGame(g_pMainGame);
        ForgetGame(g_pMainGame);
    }
    g_pMainGame = nullptr;
    g_bAddlyGameRunning = false;
    g_pMainGameDesc = nullptr;
    g_pRightMenu = nullptr;
    g_pPhaseGameDesc = nullptr;
}

void CGameControlCenter::GiveStartInventory(TGame* game) {
    if (!game) game = g_pMainGameDesc;
    TSaveLocation* save = ServicesSaveLocation();
    if (!game || !save) return;
    ItemList& items = save->GetLocationState(g_nCurrentPlayer).items;
    for (const std::string& name : game->inventory_start) AddItem(items, name, -1, 1, 0, -1, 1, std::string());
}

void CGameControlCenter::AddInventoryAfterGame(TGame* game) {
    TSaveLocation* save = ServicesSaveLocation();
    if (!game || g_bReplayMode || !save || game->add_inventory_after_game.list.empty()) return;
    const bool subGame = g_pMainGameDesc && g_pMainGameDesc->sub_game;
    if (subGame) {
        const GameStateRecord* record = save->FindObjectEntry(m_nCurrentSubLocation);
        if (record && record->m_mapGameInts.count(g_pMainGameDesc->n)) return;  // handed out before
    }
    if (ISoundService* sounds = GetMediaServices().sound)
        sounds->Play("get_inventory_obj_after_hiden", false, "get_inventory_obj_after_hiden");
    GetPlayHost().AnnounceItemsAfterGame();
    ItemList& items = save->GetLocationState(g_nCurrentPlayer).items;
    for (const std::string& name : game->add_inventory_after_game.list) {
        if (Item* item = FindItem(items, name))
            ++item->count;
        else
            AddItem(items, name, -1, 1, 0, -1, 1, std::string());
    }
    GetPlayHost().RefreshInventory();
}

void CGameControlCenter::ApplyGameEndObjects(TGame* game) {
    if (!game) return;
    ApplyEndObjectList(game->activated_objects,
                       [](const TActivateObj& e) { CBaseGame::AddToNeedActivate(e.game_n, e.type); });
    ApplyEndObjectList(game->iterated_objects, [](const TActivateObj& e) {
        CBaseGame::AddToNeedIterate(e.game_n, e.type, e.special_iter, e.skip_actions, true);
    });
    ApplyEndObjectList(game->accepted_objects,
                       [](const TActivateObj& e) { CBaseGame::AddToNeedAccept(e.game_n, e.type); });
}

void CGameControlCenter::FinishPendingFlights() {
    if (g_pMainGame) g_pMainGame->FinishAllFlights();
    if (g_pAdditionalGame) g_pAdditionalGame->FinishAllFlights();
}

bool CGameControlCenter::ReadGameStateRecord(int game, GameStateRecord& record) {
    if (!FindCurrentSubLocationGame(game)) return false;
    std::string texts[4];
    if (!(g_bReplayMode && g_nReplayStep == 4)) {
        const GameStateRecord* saved = ServicesSubLocationRecord();
        if (!saved) return false;
        const std::map<int, std::string>* maps[4] = {&saved->m_mapTexts1, &saved->m_mapTexts3, &saved->m_mapTexts4,
                                                     &saved->m_mapTexts5};
        for (int i = 0; i < 4; ++i) {
            auto it = maps[i]->find(game);
            if (it != maps[i]->end()) texts[i] = it->second;
        }
    }
    // The record's eight texts are m_srText1 to m_srText8: the scene text goes to the first three
    // and the seventh, the game's state, start snapshot and start state to the fourth to sixth.
    record.m_srText1 = record.m_srText2 = record.m_srText3 = record.m_srText7 = texts[0];
    record.m_srText4 = texts[1];
    record.m_srText5 = texts[2];
    record.m_srText6 = texts[3];
    // The scene is the game's current phase "path" (its own without difficulty phases).
    if (TGame* desc = FindCurrentSubLocationGame(game)) record.m_srNameDescGlobal = TVariantSet(*desc).GetName();
    return true;
}

void CGameControlCenter::RecordFinishedGameLinks(TGame* game) {
    TSaveLocation* save = ServicesSaveLocation();
    if (!game || !save) return;
    // The availability conditions of the global map test these names.
    for (int number : game->m_Numbers) {
        if (const TGame* linked = FindCurrentSubLocationGame(number))
            save->m_setConditionNames.insert(linked->unique_name);
    }
}

void CGameControlCenter::StoreGlobalObjectFindCounts() {
    TSaveLocation* save = ServicesSaveLocation();
    if (!save) return;
    std::string text;
    for (const GlobalObjectFindEntry& entry : m_GlobalObjectFind) text += std::to_string(entry.found) + "|";
    save->m_srControlCentreNumbers = text;
}
