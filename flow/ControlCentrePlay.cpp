// Starting a main game: the running game is retired, the new one is built by the factory from its
// description, wrapped in its display nodes, restored from the saved game, and started with its
// phases; a game seen for the first time may hand over to its default game.
#include <cstdio>
#include <string>
#include <vector>

#include "core/CoreLog.h"
#include "core/MediaServices.h"
#include "core/Stage.h"
#include "data/GameParams.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "data/ParamLookup.h"
#include "engine/files/NameReport.h"
#include "engine/text/Localization.h"
#include "flow/ControlCentrePlaySteps.h"
#include "flow/LocationLookups.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameFactory.h"
#include "flow/GameScreenLookups.h"
#include "flow/GameStage.h"
#include "flow/GameStateQueries.h"
#include "flow/GuiLookup.h"
#include "flow/HintButton.h"
#include "flow/LevelList.h"
#include "flow/LocationLoading.h"
#include "flow/LocationMusic.h"
#include "flow/PlayHost.h"
#include "flow/TutorialPlayHooks.h"
#include "flow/SceneScroll.h"
#include "flow/ScoreCounter.h"
#include "game/BaseGame.h"
#include "game/PickupDisplay.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"
#include "player/ItemList.h"
#include "player/Profile.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "world/SceneEffectManager.h"
#include "world/WorldObjectRegistry.h"

namespace {
constexpr int kPlayResidentSubLocation = 0;
constexpr int kPlayStateSwitchAfterMap = 3;
constexpr int kPlayInventoryDialogMode = 4;
constexpr int kPlayHelperGameType = 64;
constexpr int kPlayHelperMatch3Type = 65;
constexpr int kPlayHiddenTypeA = 43;
constexpr int kPlayHiddenTypeB = 157;
constexpr int kPlayDialogLayout = 2;
constexpr int kPlayFreshInventoryType = 2;
constexpr float kPlayFullAlpha = 255.0f;

SaveLocationOwner* PlayOwner() { return GetProfileQueries().CurrentProfile(); }
TSaveLocation* PlaySave() {
    SaveLocationOwner* owner = PlayOwner();
    return owner ? &owner->GetActiveSaveLocation() : nullptr;
}
TPlayerBlockDesc* PlayPlayerBlock(int player) {
    return g_pLoadedLocation ? g_pLoadedLocation->FindPlayerBlock(player) : nullptr;
}

void PlayTrace(const char* format, int value) {
    char text[96];
    std::snprintf(text, sizeof text, format, value);
    GetProfileQueries().WriteSaveTrace(text);
}

void SetPlayControlText(const char* name, const std::wstring& text) {
    if (CBaseGui* control = FindGuiObject(name)) control->SetText(text);
}
void ShowPlayControl(const char* name, bool show) {
    if (CBaseGui* control = FindGuiObject(name)) {
        control->SetVisible(show);
        control->SetEnable(show);
    }
}

// The notebook's first pages go to both players once per saved game.
void AddFirstNotebookPages(TSaveLocation& save) {
    if (save.m_bIdListsFilled) return;
    for (int player = 0; player <= 1; ++player)
        for (int page : GameParams().pages_notebook_first) save.m_mapIdLists[player].push_back(page);
    save.m_bIdListsFilled = true;
}

// "start_game_if_mg_skipped" of game n ("g|k"): g when the skipped mini-game k is done.
int GameAfterSkippedMiniGame(TSubLocation& sub, int n) {
    const TGame* game = sub.FindGame(n);
    if (!game) return n;
    const std::string text = game->GetGameParam("start_game_if_mg_skipped");
    const size_t bar = text.find('|');
    if (text.empty() || bar == std::string::npos) return n;
    const int target = CBaseGame::ParamNumber(text.substr(0, bar));
    const int skipped = CBaseGame::ParamNumber(text.substr(bar + 1));
    constexpr int kDoneState = 2;
    return GetGameState(skipped) >= kDoneState ? target : n;
}

// The stored game of the sub-location (-1 none); asks for play state 3 through
// `startInMapState`.
int StoredGameOf(int s, bool& startInMapState) {
    TSaveLocation* save = PlaySave();
    constexpr int kNoGame = 999;
    const TPlayerBlockDesc* block = PlayPlayerBlock(g_nCurrentPlayer);
    const int blockStart = block && block->start_game != kNoGame ? block->start_game : -1;
    GameStateRecord* record = save->FindObjectEntry(s);
    if (!record) return blockStart;
    int game = save->GetObjectState(s);
    if (!GameParams().global_map && record->m_bFlagA) startInMapState = true;
    if (game == -1) {
        // Nothing stored at all: each player's block gives its start game. A player with no game
        // of its own beside the other's stored one starts at its block's start game (rather than
        // finding none and playing nothing); the other player's game stays as it was stored.
        const bool nothingStored = record->m_mapPartGame.empty();
        for (int player = 0; player <= 1; ++player) {
            if (!nothingStored && player != g_nCurrentPlayer) continue;
            if (const TPlayerBlockDesc* own = PlayPlayerBlock(player); own && own->start_game != kNoGame)
                record->m_mapPartGame[player] = own->start_game;
        }
        game = blockStart;
    }
    return game;
}

// The helper-game switches of a hidden-object game.
void ShowHelperGameSwitch(TSubLocation& sub, const TGame& desc, CBaseGame& game) {
    ShowPlayControl("ButtonSwitchToHelperGame", false);
    ShowPlayControl("ButtonSwitchToHelperMatch3", false);
    const bool hidden = desc.game_type == kPlayHiddenTypeA || desc.game_type == kPlayHiddenTypeB;
    if (g_bReplayMode || desc.helper_game_number.empty() || !(hidden || game.IsHiddenObjectMode())) return;
    const TGame* helper = sub.FindGame(CBaseGame::ParamNumber(desc.helper_game_number));
    if (!helper) return;
    if (helper->game_type == kPlayHelperGameType) ShowPlayControl("ButtonSwitchToHelperGame", true);
    if (helper->game_type == kPlayHelperMatch3Type) ShowPlayControl("ButtonSwitchToHelperMatch3", true);
}

// The game screen's controls for the new game.
void ApplyGameScreenControls(CBaseGame& game, int hintAnimation, bool hintStopped) {
    SetInventoryDialogMode(game.UsesInventoryDialog() || GameParams().only_match3_dlg);
    const bool miniGame = game.IsMiniGame();
    if (CBaseGui* skip = FindGuiObject("ButtonSkip")) {
        auto* profile = dynamic_cast<Profile*>(PlayOwner());
        const bool skipAllowed = !profile || profile->m_Options.m_bSkipEnabled;
        skip->SetVisible(miniGame);
        skip->SetEnable(miniGame && skipAllowed && !g_bReplayMode);
    }
    if (CBaseGui* hint = FindGuiObject("ButtonHint"))
        hint->SetVisible(!miniGame && !(hintAnimation != -1 && !hintStopped));
    if (g_bReplayMode)
        if (CBaseGui* notepad = FindGuiObject("NotepadBtn")) notepad->SetEnable(false);
}

// The active scene effects a hidden-object game stored; they join the active list so the
// release and a game switch deactivate them.
void RestoreStoredSceneEffects(CGameControlCenter& centre, int game) {
    TSaveLocation* save = PlaySave();
    if (!save) return;
    auto* values = save->FindGameValues(save->m_srLevel, game);
    if (!values) return;
    auto it = values->find("GAME_ACTIVE_EFFECTS");
    if (it == values->end()) return;
    size_t start = 0;
    const std::string& list = it->second;
    while (start <= list.size()) {
        const size_t end = list.find('|', start);
        const std::string name = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!name.empty()) centre.ActivateSceneEffect(name);
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

// The location's first-visit and fresh-start inventory.
void GiveLocationInventory(CGameControlCenter& centre, TGame& desc, bool firstVisit, bool fresh) {
    TSaveLocation* save = PlaySave();
    if (!save) return;
    if (firstVisit) {
        ItemList& items = save->GetLocationState(g_nCurrentPlayer).items;
        for (const std::string& name : GameParams().inventory_per_create)
            AddItem(items, name, -1, 1, 0, -1, 1, std::string());
        GetPlayHost().RefreshInventory();
    }
    if (fresh && GameParams().inventory_type == kPlayFreshInventoryType) {
        centre.PruneLocationItems();
        centre.GiveStartInventory(&desc);
        GetPlayHost().RefreshInventory();
    }
}
}  // namespace

void CGameControlCenter::CloseAdditionalGamesForPlay() {
    while (g_pMainGameDesc && !g_pMainGameDesc->m_AddlyGames.empty()) {
        const size_t before = g_pMainGameDesc->m_AddlyGames.size();
        CloseMiniWindow(false, false);
        if (!g_pMainGameDesc || g_pMainGameDesc->m_AddlyGames.size() < before) continue;
        CoreLog("Play: closing the additional games left %d open", static_cast<int>(before));
        return;
    }
}

void CGameControlCenter::NoticeFirstVisit(TSaveLocation& save, int subLocation) {
    const GameStateRecord* entry = save.FindObjectEntry(subLocation);
    if (!entry || save.m_bControlCentreOnce) return;
    auto visit = entry->m_mapPartValue.find(save.m_nActivePart);
    if (visit == entry->m_mapPartValue.end() || visit->second != 1) return;
    save.m_bControlCentreOnce = true;
    m_bFirstVisitNotice = true;
}

void CGameControlCenter::Play(int s, int n, bool restore, bool replay, bool keepOutgoing, bool firstVisit) {
    if (!g_bLocationLoaded) return;
    // Every Play from outside may hand over to a default game once.
    if (m_nPlayDepth == 0) m_bDefaultHandedOver = false;
    ++m_nPlayDepth;
    struct DepthGuard {
        int& depth;
        ~DepthGuard() { --depth; }
    } depthGuard{m_nPlayDepth};
    // Nothing that draws a conversation shows a half-started game; the next frame render clears it.
    GameStartHold() = true;

    PlayHost& host = GetPlayHost();
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    // The location's resident game, once.
    if (!g_pResidentGame && !m_bResidentFailed && !m_bBuildingResidentGame) {
        m_bBuildingResidentGame = true;
        Play(kPlayResidentSubLocation, kResidentGameNumber, false, false, false, false);
        m_bBuildingResidentGame = false;
        g_pResidentGame = g_pMainGame;
        if (!g_pResidentGame) m_bResidentFailed = true;
        g_pMainGame = nullptr;
        g_pMainGameDesc = nullptr;
        g_pPhaseGameDesc = nullptr;
        m_nCurrentGame = -1;
        if (TSaveLocation* save = PlaySave())
            if (GameStateRecord* record = save->FindObjectEntry(m_nCurrentSubLocation)) record->m_bFlagA = false;
    }
    // The skip button, the inventory dialog, the place text and the mode buttons are reset for the new game.
    PlayTrace("CGameControlCenter::Play game_n=%d", n);
    if (g_pMainGame) g_pMainGame->UpdateSkipButton();
    host.CloseInventoryPanelInMode(kPlayInventoryDialogMode);
    if (CBaseGui* place = GetPlaceDescControl()) place->SetText(L"");
    m_pToolbarPanel = reinterpret_cast<CToolbarPanel*>(GetToolbarPanel());
    g_nFadeAction = 0;
    ShowModeButtons(false);
    // An outgoing game that is not kept goes.
    if (!keepOutgoing && g_pOutgoingGame) {
        registry.RemoveGame(g_pOutgoingGame);
        ForgetGame(g_pOutgoingGame);
        g_pOutgoingGame = nullptr;
    }
    // The old main game goes.
    registry.FireTrigger(12, "", "");
    CloseAdditionalGamesForPlay();
    // The item the player picked up, waiting in "Get_Object", outlives the game that gave it.
    const THidingObjectDesc* heldObject = nullptr;
    if (g_pMainGame) {
        heldObject = PendingGlobalObject();
        StoreSceneScrollRecord(*g_pMainGame);
        registry.ForgetGameObjects(g_pMainGame);
        SaveGameProgress(0);
        registry.RemoveGame(g_pMainGame);
        ForgetGame(g_pMainGame);
        g_pMainGame = nullptr;
    }
    // The place text, the scene scroll and the click counters are cleared.
    if (CBaseGui* place = GetPlaceDescControl()) place->SetText(L"");
    host.SetSceneScroll(0, 0);
    GetSceneScroll().offset = GetSceneScroll().target = engVector{0, 0};
    HideNamedControl("clicks_text");
    HideNamedControl("clicks_text2");
    // The saved game is read again; it gives the first notebook pages and the player's game time.
    TSaveLocation* save = PlaySave();
    if (save) {
        if (auto* profile = dynamic_cast<Profile*>(PlayOwner())) profile->LoadGame();
        save = PlaySave();
        AddFirstNotebookPages(*save);
        if (restore)
            if (TPlayerBlockDesc* block = PlayPlayerBlock(g_nCurrentPlayer))
                block->game_time = save->GetLocationState(g_nCurrentPlayer).nSeconds;
    }
    // The sub-location and the game become current; a skipped mini-game hands on to the game after it.
    m_nCurrentSubLocation = s;
    if (save) save->m_nGame = s;
    m_nCurrentGame = n;
    TSubLocation* sub = g_pLoadedLocation ? g_pLoadedLocation->FindSubLocation(s) : nullptr;
    if (sub) n = GameAfterSkippedMiniGame(*sub, n);
    // The stored game of the sub-location.
    bool startInMapState = false;
    if (n == -1) {
        if (!save) return;
        n = StoredGameOf(s, startInMapState);
        if (n == -1) return;
    }
    // The game's description; a missing game is logged and nothing starts.
    if (!sub) return;
    m_nCurrentGame = n;
    PlayTrace("CGameControlCenter::Play m_nCurrentGame=%d", n);
    TGame* desc = sub->FindGame(n);
    if (!desc) {
        // Most locations have no resident game: only a missing played game is worth a line.
        if (n != kResidentGameNumber) CoreLog("Play: sub-location %d has no game %d", s, n);
        return;
    }
    if (n != kResidentGameNumber && save) (g_nCurrentPlayer == 0 ? save->m_nSlot0Game : save->m_nSlot1Game) = n;
    // An outgoing game that is the new game's own return or default game goes at once.
    if (g_pOutgoingGame && g_pOutgoingGame->GetDescription()) {
        const TGame* out = g_pOutgoingGame->GetDescription();
        const bool sameName = out->m_RunTimeName == desc->m_RunTimeName;
        const bool linked = out->n == desc->return_to_game_n || out->n == desc->starting_default_game_n;
        if (sameName && linked) {
            registry.RemoveGame(g_pOutgoingGame);
            ForgetGame(g_pOutgoingGame);
            g_fMainGameAlpha = kPlayFullAlpha;
        }
    }
    // The game object, made by its type number.
    m_bIsPreloadGame = n == kResidentGameNumber;
    CBaseGame* game = CreateGameByType(desc->game_type);
    m_bIsPreloadGame = false;
    g_pMainGame = game;
    if (!game) {
        CoreLog("Play: game %d of sub-location %d (type %d) could not be made", n, s, desc->game_type);
        return;
    }
    // The display pair (never for the resident game).
    if (n != kResidentGameNumber) {
        if (m_pGameStage) m_pGameStage->RemoveFromParent();
        if (m_pGameStageAfterGui) m_pGameStageAfterGui->RemoveFromParent();
        m_pGameStage = new GameStage(game);
        m_pGameStageAfterGui = new GameStageAfterGui(game);
    }
    // The new game starts transparent; the play states raise it with the switch fade.
    game->SetDescription(desc);
    game->SetGameAlpha(0);
    ShowHelperGameSwitch(*sub, *desc, *game);
    ApplyGameScreenControls(*game, g_nHintAnim, m_HintRecord.flag);
    // The saved state.
    GameStateRecord* subRecord = save ? save->FindObjectEntry(s) : nullptr;
    if (subRecord) {
        game->chargesA = subRecord->m_mapRunningValuesA;
        game->chargesB = subRecord->m_mapRunningValuesB;
    }
    TPlayerBlockDesc* block = PlayPlayerBlock(g_nCurrentPlayer);
    if (block) game->timeLimit = block->game_time;
    desc->m_pGame = game;
    // The description is the main game's before its objects are made: the display nodes answer
    // only while it is set, and objects made without a node are never drawn or picked.
    g_pMainGameDesc = desc;
    GameStateRecord stored;
    const bool readable = !g_bReplayMode && !desc->free_play_game && ReadGameStateRecord(n, stored);
    // The main game comes back from its scene texts (the objects as they were at the last save):
    // without the flag, the state text of an additional game's frame is not asked for.
    const bool restored = readable && game->ApplyDescriptionFields(stored, false);
    if (!restored) {
        game->LoadSceneFile(desc);
        if (desc->free_play_game && subRecord && subRecord->m_mapTexts1.count(n)) {
            desc->activated_objects.clear();
            desc->iterated_objects.clear();
            desc->accepted_objects.clear();
        }
    } else if (subRecord) {
        // The sub-location's record holds what the saved game kept of the running game: its two
        // values, its flag and its named counters (those under its own number).
        game->recordValueB = subRecord->m_nValueB;
        game->recordValueC = subRecord->m_nValueC;
        game->recordFlag = subRecord->m_bFlagE;
        for (const auto& [key, number] : subRecord->m_mapNamedInts)
            if (key.second == n) game->namedNumbers[key.first] = number;
    }
    if (!restore && subRecord) {
        auto times = subRecord->m_mapTimes.find(n);
        if (times != subRecord->m_mapTimes.end()) g_fHintCharge = times->second.second;
    }
    if (game->IsHiddenObjectMode()) {
        RestoreStoredSceneEffects(*this, n);
        if (restored && subRecord) GetScoreCounter().score = subRecord->m_nScore;
    }
    // The description was set before the objects were made.
    if (subRecord) {
        if (m_bKeepStoredGame)
            m_bKeepStoredGame = false;
        else if (!g_bPlayerSwitchPending)
            save->SetCurrentGame(s, n);
    }
    if (!g_pPhaseGameDesc) g_pPhaseGameDesc = desc;
    // Backgrounds, scene size and the description's values.
    // The pictures and the win sprite are resolved in the location's resources; the scene shows
    // the first picture as its screen background, so the game's own sprite list stays empty and
    // the picture is drawn once.
    std::vector<Sprite*> backgrounds;
    ResolveGameSprites(*desc, g_pLocationResources, backgrounds);
    LocationLoadHooks& load = GetLocationLoadHooks();
    if (load.loadBackgrounds) load.loadBackgrounds(desc->Backgrounds, g_pLocationResources);
    if (load.setSceneSize) load.setSceneSize(desc->back_width, desc->back_height);
    game->SetParams(desc->game_params);
    game->subGames = desc->subgames;
    if (block) {
        game->timeLimit = block->game_time;
        game->SetPromptRecords(block->m_Promts);
    }
    game->levelTime = static_cast<float>(desc->level_time);
    if (!desc->game_desc_local.empty()) game->localDescription = GetLocalization().GetText(desc->game_desc_local.c_str());
    game->subGameFlag = desc->sub_game;
    // The move-location button and the game list follow the game.
    if (CBaseGui* move = FindGuiObject("ShowMoveLocation"); move && game->IsHiddenObjectMode())
        move->SetEnable(false);
    else
        UpdateMoveLocationButton();
    if (!desc->game_desc_local.empty())
        if (CBaseGui* list = GetGameListControl()) list->SetVisible(false);
    {
        // What the game's entry names (its find list, its texts) is in the location file.
        const NamingFile namedIn(desc->m_LocationFile);
        game->Init();
    }
    host.RefreshInventory();
    // The phases.
    game->SetPlayerBlock(block);
    if (m_nPlayState != kPlayStateSwitchAfterMap) m_nPlayState = 0;
    BuildPhaseList(desc);
    if (!g_bReplayMode && restored && (!restore || g_bSwitchingToNextGame || g_bReturningToStoredGame)) PrunePhaseList();
    g_pPhaseGameDesc = desc;
    g_pCurrentSubLocation = sub;
    // The title card; under a modal dialog the outgoing game goes at once.
    if (!desc->title_game.empty()) host.ShowTitleGameDialog(desc->title_game, desc->declaration_game);
    if (g_pOutgoingGame && GetGuiManager().IsModalDialogOpen()) {
        registry.RemoveGame(g_pOutgoingGame);
        ForgetGame(g_pOutgoingGame);
        g_fMainGameAlpha = kPlayFullAlpha;
    }
    // The location's music, the notepad indicator and the phases start.
    StartLocationMusic();
    ResetNotepadIndicator();
    StartPhases();
    m_bSkipGlobalMapPhase = false;
    if (startInMapState) m_nPlayState = kPlayStateSwitchAfterMap;
    if (g_pMainGame != game) return;  // a phase ended the game
    // Inventory, tutorial and the game's record of being started.
    const bool startedBefore = subRecord && subRecord->m_setGameInts.count(n) != 0;
    const bool locationFirstVisit = save && save->m_mapGames.empty();
    GiveLocationInventory(*this, *desc, locationFirstVisit, !restored);
    engVector keptScroll;
    if (!game->UsesInventoryDialog() && ReadSceneScrollRecord(n, &keptScroll)) {
        host.SetSceneScroll(keptScroll.x, keptScroll.y);
        GetSceneScroll().offset = GetSceneScroll().target = keptScroll;
    }
    if (subRecord) RecordHiddenGameType(*subRecord, *sub, *desc);
    if (subRecord) {
        auto value = subRecord->m_mapExtraInts.find(n);
        StartTutorialForGame(n, value == subRecord->m_mapExtraInts.end() ? 0 : value->second);
        subRecord->m_setGameInts.insert(n);
    } else {
        StartTutorialForGame(n, 0);
    }
    if (!startedBefore && desc->starting_default_game_n != -1) game->OnDefaultGameHandover();
    if (save) {
        LocationState& state = save->GetLocationState(g_nCurrentPlayer);
        state.nResumeGame = s;
        state.nPlayReset = 0;
        PlayOwner()->SaveGame();
    }
    // The level's name and the toolbar.
    if (g_pCurrentLevel) SetPlayControlText("level_name", GetLocalization().GetText(g_pCurrentLevel->name.c_str()));
    if (CBaseGui* levelText = FindGuiObject("level_name_text")) levelText->SetVisible(game->UsesInventoryDialog());
    host.ToolbarNewGame(game);
    // A game seen for the first time hands over to its default game, once per outside Play.
    const int defaultGame = desc->starting_default_game_n;
    if (startedBefore || defaultGame == -1) {
        const TGame* out = g_pOutgoingGame ? g_pOutgoingGame->GetDescription() : nullptr;
        if (out && (out->n == desc->return_to_game_n || out->return_to_game_n == n)) g_fMainGameAlpha = kPlayFullAlpha;
    } else if (defaultGame != n) {
        if (m_bDefaultHandedOver) {
            CoreLog("Play: game %d of sub-location %d hands over to game %d again; the cycle stops at game %d", n, s,
                    defaultGame, n);
        } else {
            m_bDefaultHandedOver = true;
            Play(s, defaultGame, false, false, true, firstVisit);
            return;
        }
    }
    // The skip button charges again; a first visit is noticed.
    g_fSkipChargeDelay = GameParams().wait_time_skip_line;
    g_fSkipChargePercent = 0;
    if (firstVisit && save) NoticeFirstVisit(*save, m_nReturnGame);
    // The game's objects are queued (and, after the global map's choice, prepared); the toolbar
    // learns of the additional games.
    QueueGameObjects(nullptr);
    if (m_bPrepareObjects) {
        PrepareGameObjects();
        m_bPrepareObjects = false;
    }
    if (!GetGuiManager().IsModalDialogOpen())
        for (TGame* addly : desc->m_AddlyGames)
            if (addly && addly->m_pGame) host.ToolbarAdditionalGame(addly->m_pGame);
    // Pending notepad pages and the end of a player switch.
    if (m_bNotepadPagesPending) {
        host.GiveNotepadPages();
        m_bNotepadPagesPending = false;
    }
    if (g_bPlayerSwitchPending) {
        g_bPlayerSwitchPending = false;
        host.RefreshAchievementPopups();
        if (CInterface* layout = GetGuiManager().GetLayer(kPlayDialogLayout)) layout->SetState(g_nCurrentPlayer);
    }
    // The player buttons, the back sounds and the hint button's mode.
    SetPlayerButtons(save ? save->m_nActivePart : g_nCurrentPlayer);
    const bool backSoundGame = desc->Location || HasParamSwitch(desc->game_params, "Disable_Back_Sound");
    if (backSoundGame && (!m_pLastMusicGame || m_pLastMusicGame->n != n)) {
        StopGameBackSounds();
        m_pLastMusicGame = desc;
    }
    if (desc->disable_hint)
        SetHintButtonOverride(kHintOverrideLockedShown);
    else if (!HintButtonLock())
        SetHintButtonOverride(kHintOverrideNone);
    if (desc->disable_hint) {
        auto* profile = dynamic_cast<Profile*>(PlayOwner());
        const float charge = profile ? profile->m_Options.m_fHintRechargeTime : GameParams().hint_charge_time;
        g_fHintCharge = charge + GameParams().first_hint_charge_time;
        if (IAnimationService* animations = GetMediaServices().animations; animations && g_nHintAnim != -1)
            animations->StopAnimation(g_nHintAnim);
        m_HintRecord.flag = true;  // the hint animation's stopped flag
    }
    // An object held across the switch is put away; the interface state, zoom, map and behaviour follow.
    if (heldObject) {
        PendingGlobalObject() = heldObject;
        game->PutAwayHeldObject();
        FinishPendingFlights();
    }
    ApplyInterfaceStateOf(n);
    if (GameParams().scene_scale_effect_enabled && host.LocationSceneCurrent()) host.SetLocationZoomMode(0);
    CloseMapLevels();
    game->LoadBehavior();
    if (!g_bReplayMode) {
        game->Update(0);
        game->UpdateEffects(0);
    }
    registry.FireTrigger(10, "", "");
}
