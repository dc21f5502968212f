// The messages data sends to the control centre ("ENGINE"): starting games, moving objects,
// changing the inventory, map flags and active scene effects kept in the saved game, cut-scenes and
// the alpha values of the mini window's game.
#include <string>
#include <vector>

#include "core/CoreLog.h"
#include "core/EventManager.h"
#include "data/CommonRecords.h"
#include "data/GlobalMapRecords.h"
#include "data/LocationRecords.h"
#include "data/WorldObjectRecords.h"
#include "engine/media/ExpandingSprite.h"
#include "engine/media/SoundManager.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStateQueries.h"
#include "flow/PlayHost.h"
#include "game/BaseGame.h"
#include "player/ItemList.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "world/ObjectLoading.h"
#include "world/SceneEffectManager.h"
#include "world/WorldObjectRegistry.h"

namespace {
enum MessageCode {
    kMsgSetCrucibleSkin = 31,
    kMsgPlayCutScene = 38,
    kMsgMove = 43,
    kMsgSetGameParam = 65,
    kMsgStartGame = 66,
    kMsgStartParallelGame = 67,
    kMsgReplaceInventoryObject = 68,
    kMsgDeleteInventoryObject = 69,
    kMsgAddToInventory = 70,
    kMsgHiddenObjectFound = 71,
    kMsgActivateSceneEffect = 72,
    kMsgDrawFrame = 74,
    kMsgSetBackAlpha = 75,
    kMsgChangePlayer = 76,
};
constexpr int kMsgGameEventChannel = 1;
constexpr int kMsgEventObjectFound = 15;
constexpr int kMsgEventHiddenFound = 14;
constexpr int kMsgSwitchAfterMapState = 3;
constexpr uint8_t kMsgFullFade = 255;
constexpr const char* kMsgActiveEffectsKey = "GAME_ACTIVE_EFFECTS";

TSaveLocation* MessageSave() {
    SaveLocationOwner* owner = GetProfileQueries().CurrentProfile();
    return owner ? &owner->GetActiveSaveLocation() : nullptr;
}

void SendGameEvent(int code) { GetEventManager().SendMessage(kMsgGameEventChannel, code, kAnySender); }

// The game that runs in the mini window on top (the last additional game with a running game).
CBaseGame* TopAdditionalGame() {
    if (!g_pMainGameDesc) return g_pAdditionalGame;
    for (auto it = g_pMainGameDesc->m_AddlyGames.rbegin(); it != g_pMainGameDesc->m_AddlyGames.rend(); ++it)
        if (*it && (*it)->m_pGame) return (*it)->m_pGame;
    return g_pAdditionalGame;
}

// The item kind and game number of an inventory change by the game numbered `game`.
std::pair<int, int> InventoryItemOrigin(int game) {
    const TGame* desc = FindCurrentSubLocationGame(game);
    if (!desc) return {0, -1};
    constexpr int kMatch3 = 14, kHiddenA = 43, kHiddenB = 157, kTemplate = 2000, kDoneState = 2;
    if (desc->game_type == kMatch3) return {1, -1};
    const bool fromGame = desc->game_type == kHiddenA || desc->game_type == kHiddenB ||
                          (desc->game_type == kTemplate && desc->m_pGame && GetGameState(game) == kDoneState);
    return fromGame ? std::pair<int, int>{2, game} : std::pair<int, int>{0, -1};
}

std::vector<std::string> SplitEffectList(const std::string& text) {
    std::vector<std::string> names;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find('|', start);
        std::string name = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!name.empty()) names.push_back(std::move(name));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return names;
}

std::string JoinEffectList(const std::vector<std::string>& names) {
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) text += (i ? "|" : "") + names[i];
    return text;
}
}  // namespace

bool CGameControlCenter::s_bStartGameHack = false;

bool CGameControlCenter::ProcessMessage(const Msg& msg) {
    switch (msg.code) {
    case kMsgSetCrucibleSkin:
        if (GetPlayHost().CrucibleExists()) GetPlayHost().SetCrucibleSkin(msg.int1);
        return false;
    case kMsgPlayCutScene:
        if (CCutSceneDialog* dialog = GetPlayHost().ShowCutScene(msg.str1)) m_pPhaseCutScene = dialog;
        return false;
    case kMsgMove:
        return OnMoveMessage(msg);
    case kMsgSetGameParam:
        return OnSetGameParamMessage(msg);
    case kMsgStartGame:
        return OnStartGameMessage(msg);
    case kMsgStartParallelGame:
        if (msg.int1 != 0) alpha = kMsgFullFade;
        SwitchParallelGame(true, -1);
        return false;
    case kMsgReplaceInventoryObject:
    case kMsgDeleteInventoryObject:
    case kMsgAddToInventory:
        return OnInventoryMessage(msg);
    case kMsgHiddenObjectFound:
        SendGameEvent(kMsgEventHiddenFound);
        if (!g_pMainGame || g_pMainGame->GetParam("no_finding_sound").empty()) SendGameEvent(kMsgEventObjectFound);
        return false;
    case kMsgActivateSceneEffect:
        OnSceneEffectMessage(msg);
        return false;
    case kMsgDrawFrame:
        if (CBaseGame* top = TopAdditionalGame(); top && msg.str1 == "alpha")
            if (intrusive_ptr<ExpandingSprite> frame = top->GetFrameSprite())
                frame->SetAlpha(static_cast<uint8_t>(msg.float1));
        return false;
    case kMsgSetBackAlpha:
        if (CBaseGame* top = TopAdditionalGame()) top->backAlphaOverride = msg.float1;
        return false;
    case kMsgChangePlayer:
        if (msg.int2 != 0) alpha = kMsgFullFade;
        if (g_pMainGame && g_pMainGameDesc) SwitchPlayer(msg.int1);
        return false;
    default:
        return false;
    }
}

bool CGameControlCenter::OnMoveMessage(const Msg& msg) {
    if (!g_pMainGame) return false;
    if (g_pMainGame->IsHiddenObjectMode() && g_pMainGame->GetParam("no_move_sound").empty())
        SendGameEvent(kMsgEventObjectFound);
    constexpr int kFirstKind = 1, kLastKind = 9;
    if (g_pMainGame->FindFlyingObject(msg.str1) || msg.int1 < kFirstKind || msg.int1 > kLastKind) return false;
    GetPlayHost().CreateFlyingObject(g_pMainGame, msg.int1, msg.str1, msg.str2, msg.int2,
                                     msg.float1 > 0 ? msg.float1 : 0.0f, msg.float2 > 0 ? msg.float2 : 0.0f);
    return false;
}

bool CGameControlCenter::OnSetGameParamMessage(const Msg& msg) {
    TSaveLocation* save = MessageSave();
    if (!save) return false;
    if (msg.str1 == "CHANGE_GAME_INFO_TEXT") {
        std::vector<TSubLocation>* subs = g_pLoadedLocation ? &g_pLoadedLocation->Location : nullptr;
        if (!subs || m_nCurrentSubLocation < 0 || static_cast<size_t>(m_nCurrentSubLocation) >= subs->size()) {
            CoreLog("CHANGE_GAME_INFO_TEXT: sub-location position %d is outside the location's %zu sub-locations",
                    m_nCurrentSubLocation, subs ? subs->size() : size_t{0});
            return false;
        }
        if (TGame* game = (*subs)[static_cast<size_t>(m_nCurrentSubLocation)].FindGame(msg.int1))
            game->game_desc = msg.str2;
        return false;
    }
    if (msg.str1 == "MAP_IGNORE_GAME" || msg.str1 == "MAP_OPEN_GAME") {
        const std::string location = msg.str2.empty() ? save->m_srLevel : msg.str2;
        save->m_mapGameValues[location][msg.int1][msg.str1] = std::to_string(msg.int2);
        return true;
    }
    return false;
}

bool CGameControlCenter::OnStartGameMessage(const Msg& msg) {
    TGame* target = FindCurrentSubLocationGame(msg.int1);
    if (!target || !g_pMainGame) return false;
    const TGame* running = g_pMainGame->GetDescription();
    if (running && running->n == msg.int1) {
        if (msg.str2 == "hack") {
            s_bStartGameHack = true;
            if (g_pMainGameDesc)
                for (TGame* addly : g_pMainGameDesc->m_AddlyGames)
                    if (addly && addly->m_pGame)
                        if (intrusive_ptr<ExpandingSprite> frame = addly->m_pGame->GetFrameSprite()) frame->SetAlpha(0);
        }
        GetPlayHost().SetLocationZoomMode(0);
        return true;
    }
    if (!target->Location && !target->sub_game) {
        if (msg.int2 == 0) {
            TSubGameDesc request;
            request.game = msg.int1;
            g_pMainGame->StartSubGame(&request);
        } else
            m_nZoomObject = msg.int1;
        return true;
    }
    g_pMainGame->mapReturn = msg.int1;
    if (msg.int2 != 0) {
        // The map check switches at once when the global map closes (OnGlobalMapClosed).
        m_nPlayState = kMsgSwitchAfterMapState;
        m_bSwitchAfterMap = true;
    } else if (g_bAddlyGameRunning || TopAdditionalGame()) {
        RequestMiniWindowClose();
    }
    return true;
}

bool CGameControlCenter::OnInventoryMessage(const Msg& msg) {
    TSaveLocation* save = MessageSave();
    if (!save) return false;
    ItemList& items = save->GetLocationState(g_nCurrentPlayer).items;
    PlayHost& host = GetPlayHost();
    if (msg.code == kMsgReplaceInventoryObject) {
        if (!host.InventoryPanelExists() || msg.str2.empty()) return false;
        const auto [kind, game] = InventoryItemOrigin(msg.int1);
        if (!ReplaceItem(items, msg.str1, msg.str2, -1, kind, game)) return false;
        if (kind == 2)
            host.RefreshInventory();
        else
            host.ReplaceInventoryElement(msg.str1, msg.str2);
        return true;
    }
    if (msg.code == kMsgDeleteInventoryObject) {
        if (!host.InventoryPanelHolds(msg.str1)) return false;
        RemoveItemUnitExact(items, msg.str1);
        host.RefreshInventory();
        return true;
    }
    if (msg.str1.empty()) return false;
    bool global = false;
    for (const TGlobalObject& object : GetWorldObjectRegistry().globalObjects) global = global || object.name == msg.str1;
    if (!global) return false;
    if (!g_pMainGame || g_pMainGame->GetParam("no_to_inventory_obj_sound").empty())
        GetSoundManager().Play("to_inventory_obj", false, std::string());
    const auto [kind, game] = InventoryItemOrigin(msg.int1);
    // The object comes with as many units as its description gives.
    const THidingObjectDesc* desc = GetDescriptionByName(msg.str1);
    if (!desc) desc = GetDescriptionByType(msg.str1);
    AddItem(items, msg.str1, -1, -1, kind, game, desc ? desc->inventory_add_cnt : 1, std::string());
    if (host.InventoryPanelExists()) host.RefreshInventory();
    return true;
}

void CGameControlCenter::OnSceneEffectMessage(const Msg& msg) {
    const bool activate = msg.int1 != 0;
    if (activate)
        ActivateSceneEffect(msg.str1);
    else
        DeactivateSceneEffect(msg.str1);
    TSaveLocation* save = MessageSave();
    const int game = m_nCurrentGame;
    if (msg.int2 != 1 || !save || !g_pMainGame || game == -1) return;
    std::string& stored = save->m_mapGameValues[save->m_srLevel][game][kMsgActiveEffectsKey];
    std::vector<std::string> names = SplitEffectList(stored);
    if (activate) {
        names.push_back(msg.str1);
    } else {
        for (auto it = names.begin(); it != names.end(); ++it)
            if (*it == msg.str1) {
                names.erase(it);
                break;
            }
    }
    stored = JoinEffectList(names);
}
