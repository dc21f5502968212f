// Which main game comes next once a game ends, a sub-game is clicked, the global map or the exit
// splash closes, or a game switch has faded out: each ends in a Play of the chosen game, in a reset
// of the main game, or in the end of the location.
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "core/CoreLog.h"
#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "core/Stage.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "engine/files/GameLog.h"
#include "flow/ExtrasPlayRequest.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStage.h"
#include "flow/GameStateQueries.h"
#include "flow/GuiLookup.h"
#include "flow/LevelKeep.h"
#include "flow/LevelList.h"
#include "flow/PlayHost.h"
#include "flow/SceneScroll.h"
#include "flow/ScoreCounter.h"
#include "flow/TutorialPlayHooks.h"
#include "game/BaseGame.h"
#include "game/TutorialManager.h"
#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "gui/XDialog.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "player/SaveRecords.h"
#include "player/VariantSet.h"
#include "world/MovieManager.h"
#include "world/WorldObjectRegistry.h"

namespace {
constexpr int kSwitchStatePlaying = 2;
constexpr int kSwitchStateLeaving = 3;
constexpr int kSwitchStateSubGameClick = 10;
constexpr int kSwitchStateNoSaveCheck = 12;
constexpr int kSwitchStateZoom = 15;
constexpr int kSwitchFadeMenu = 1;
constexpr int kSwitchFadeGame = 5;
constexpr int kSwitchFadeSplash = 6;
constexpr int kSwitchGameOverEvent = 13;
constexpr int kSwitchReplayStepA = 3;
constexpr int kSwitchReplayStepB = 4;
constexpr int kSubLocationMirrorOffset = 10000;
constexpr float kSwitchFadeSpeed = 1500.0f;
constexpr float kScaleParticleRun = 0.5f;
constexpr float kZoomStartSpeed = 100.0f;

TSaveLocation* SwSaveLocation() {
    SaveLocationOwner* owner = GetProfileQueries().CurrentProfile();
    return owner ? &owner->GetActiveSaveLocation() : nullptr;
}

GameStateRecord* SwEntry(int subLocation) {
    TSaveLocation* save = SwSaveLocation();
    return save ? save->FindObjectEntry(subLocation) : nullptr;
}

void SwPlaySound(const char* name) {
    if (ISoundService* sounds = GetMediaServices().sound) sounds->Play(name, false, name);
}

// The fade actions after which a new main game hears which game it comes from.
bool SwNoticeAfterFade(int fadeAction) { return fadeAction == 0 || fadeAction == kSwitchFadeSplash; }

// A finished sub-game forgets the games it started and finished in its sub-location.
void SwClearSubGameSets(int subLocation) {
    for (int id : {subLocation, subLocation + kSubLocationMirrorOffset}) {
        if (GameStateRecord* entry = SwEntry(id)) {
            entry->m_setDescriptionNumbers.clear();
            entry->m_setGameInts.clear();
        }
    }
}

void SwMarkGameEnded() {
    if (GameStateRecord* entry = SwEntry(m_nCurrentSubLocation)) entry->m_bFlagB = true;
}

// The game of the current sub-location whose sub-game entry leads to the game (not the game
// itself), with that entry; nulls when none does.
std::pair<const TGame*, const TSubGameDesc*> SwSubGameOpener(int game) {
    if (!g_pCurrentSubLocation || game == -1) return {nullptr, nullptr};
    for (const TGame& owner : g_pCurrentSubLocation->Games)
        for (const TSubGameDesc& item : owner.subgames)
            if (item.game == game && owner.n != game) return {&owner, &item};
    return {nullptr, nullptr};
}

// The sub-game entry of the current sub-location that leads to the game.
const TSubGameDesc* SwSubGameEntry(int game) { return SwSubGameOpener(game).second; }

// mend: a sub-game opened in its opener's place became the sub-location's stored game when it
// started (each Play records the game it starts), so, without "return_to_game_n", the return
// from it plays the finished game again: its end ends the level once more and returns to it again,
// a black screen for good. Such a return goes to the game whose sub-game entry opens it (else
// to the sub-location's own scene), and the data's missing key is named once. Answers the game
// to return to.
int SwReturnFromSelf(const TGame* finished, int stored) {
    if (!finished || stored != finished->n || !g_pCurrentSubLocation) return stored;
    const TGame* back = SwSubGameOpener(finished->n).first;
    if (!back) back = g_pCurrentSubLocation->FindFirstSceneGame();
    if (!back || back->n == finished->n) return stored;
    LogGameOnce("Game " + std::to_string(finished->n) + " named in " + finished->m_LocationFile +
                " is a sub-game played in another game's place without \"return_to_game_n\": it returns to game " +
                std::to_string(back->n));
    return back->n;
}

// A replayed game that ends was solved unless the player skipped it.
bool SwReplayedGameSolved(const CBaseGame* game) { return game && !game->skipped; }

bool SwOpensWithoutSwitch(const TGame* phaseGame, int game) {
    if (!phaseGame) return false;
    for (const TBlockFindOpen& entry : phaseGame->find_open_objects)
        if (!entry.open.empty() && CBaseGame::ParamNumber(entry.open) == game) return true;
    return false;
}
}  // namespace

void CGameControlCenter::FinishGame() {
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    if (g_bReplayMode) {
        if (g_nReplayStep == kSwitchReplayStepA) {
            LastGameFinishedFlag() = SwReplayedGameSolved(g_pMainGame);
            g_nReplayStep = 5;
        } else if (g_nReplayStep == kSwitchReplayStepB) {
            CBaseGame* replayed = m_pMiniWindowGame ? m_pMiniWindowGame : g_pAdditionalGame;
            LastGameFinishedFlag() = SwReplayedGameSolved(replayed ? replayed : g_pMainGame);
            g_nReplayStep = 6;
        } else {
            ResetMainGame();
            return;
        }
        if (m_pMiniWindowGame && m_pMiniWindowGame == g_pAdditionalGame) {
            registry.RemoveGame(m_pMiniWindowGame);
            ForgetGame(m_pMiniWindowGame);
        }
        if (g_pMainGame) {
            registry.RemoveGame(g_pMainGame);
            ForgetGame(g_pMainGame);
        }
        m_nCurrentSubLocation = -1;
        m_nCurrentGame = -1;
        m_nPlayState = 0;
        m_pGameStage = nullptr;
        m_pGameStageAfterGui = nullptr;
        m_AddlyStages.clear();
        g_nFadeAction = kSwitchFadeMenu;
        CBlackBlender::Start(false, false, false);
        LevelBlur() = 255;
        return;
    }

    g_bSubGameSaveFlag = false;
    TGame* desc = g_pMainGameDesc;
    if (desc && desc->sub_game) SwClearSubGameSets(m_nCurrentSubLocation);
    const int returnTo = desc ? desc->return_to_game_n : -1;
    const int nextGame = desc ? desc->next_game : 0;
    if (returnTo == -1 && nextGame < 1) {
        if (m_nCurrentGame != -1) {
            TGame* current = FindCurrentSubLocationGame(m_nCurrentGame);
            if (!current) {
                char text[64];
                std::snprintf(text, sizeof text, "Can't find game with n=%d", m_nCurrentGame);
                CoreLog("Error: %s", text);
                GetPlayHost().ShowErrorBox("Error", text);
            } else if (current->sub_game) {
                OnGameSwitchFaded();
                SaveGameProgress(0);
                g_bSubGameSaveFlag = true;
                if (g_pMainGame) registry.ForgetGameObjects(g_pMainGame);
                return;
            }
        }
        if (GameStateRecord* entry = SwEntry(m_nCurrentSubLocation)) entry->m_bFlagA = false;
        if (g_pMainGame) {
            MergeNamedCounters(g_pMainGame->namedNumbers);
            RecordFinishedGameLinks(g_pPhaseGameDesc);
            g_pMainGame->namedNumbers.clear();
        }
        SaveGameProgress(1);
        const bool noSubLocation = m_nCurrentSubLocation == -1;
        AdvanceToNextGame();
        if (noSubLocation) AdvanceToNextGame();
        if (TSaveLocation* save = SwSaveLocation()) save->m_nGame = m_nCurrentSubLocation;
        g_bSubGameSaveFlag = true;
        Play(m_nCurrentSubLocation, m_nCurrentGame, true, false, false, false);
        SwMarkGameEnded();
        SaveGameProgress(1);
        if (g_pMainGame) registry.ForgetGameObjects(g_pMainGame);
        StorePlayedGamesText();
        return;
    }

    SaveGameProgress(0);
    const int finishedNumber = desc ? desc->n : -1;
    const int fadeBefore = g_nFadeAction;
    if (returnTo != -1 && desc && desc->sub_game) m_bKeepStoredGame = true;
    Play(m_nCurrentSubLocation, returnTo != -1 ? returnTo : nextGame, false, false, false, false);
    if (SwNoticeAfterFade(fadeBefore) && g_pMainGame) g_pMainGame->ApplyObjectKey(finishedNumber);
    SwMarkGameEnded();
}

void CGameControlCenter::OnSubGameClick(bool instant) {
    m_nPlayState = kSwitchStatePlaying;
    if (SwOpensWithoutSwitch(g_pPhaseGameDesc, m_nNextGame)) {
        m_nNextGame = -1;
        return;
    }
    BeginGameSwitch(instant);
    SwPlaySound("subgame_click");
}

void CGameControlCenter::RequestGameSwitch(int game) {
    m_nNextGame = game;
    m_nPlayState = kSwitchStateSubGameClick;
}

void CGameControlCenter::BeginGameSwitch(bool immediate) {
    const bool alphaTranslate = GameParams().alpha_translate;
    if (!immediate) {
        g_nFadeAction = kSwitchFadeGame;
        if (!alphaTranslate) {
            const float speed = kSwitchFadeSpeed;
            CBlackBlender::Start(m_bSwitchFromDark, false, false, &speed);
            m_bSwitchFromDark = false;
        }
        const TSubGameDesc* item = SwSubGameEntry(m_nNextGame);
        if (GameParams().scene_scale_effect_enabled && item && !item->scene_scale_effect_disabled) {
            float x = 0, y = 0;
            GetGuiHost().GetMousePos(&x, &y);
            GetPlayHost().SetLocationZoomPoint(x, y);
            GetPlayHost().SetLocationZoomMode(1);
        }
    }
    if (immediate || alphaTranslate) OnGameSwitchFaded();
}

void CGameControlCenter::OnGameSwitchFaded() {
    if (!g_pMainGame) return;
    g_pMainGame->PutAwayHeldObject();
    // Each flight into the inventory ends.
    g_pMainGame->FinishInventoryFlights();
    if (!g_pMainGame) return;
    // The outgoing game goes with its pointer (it would be left undeleted otherwise).
    if (CBaseGame* outgoing = g_pOutgoingGame) {
        g_pOutgoingGame = nullptr;
        GetWorldObjectRegistry().RemoveGame(outgoing);
        ForgetGame(outgoing);
    }
    g_pMainGame->scale = 1.0f;
    SceneScrollState& scroll = GetSceneScroll();
    m_SavedScrollTarget = scroll.target;
    scroll.target = engVector{0, 0};
    ReleaseGameSceneEffects(g_pMainGame->GetGameNumber());
    g_pMainGame->FinishAllFlights();

    TGame* desc = g_pMainGame->GetDescription();
    const bool subGame = desc && desc->sub_game;
    if (!subGame || g_bPlayerSwitchPending) {
        if (m_nNextGame == m_nCurrentGame || !FindCurrentSubLocationGame(m_nNextGame)) return;
        GetMovieManager().StopAllMovies();
        SetTutorialPlayedGame(m_nNextGame);
        GetTutorialManager().Update(0);
        SaveGameProgress(0);
        g_bSwitchingToNextGame = true;
        g_nFadeAction = 0;
        Play(m_nCurrentSubLocation, m_nNextGame, false, false, false, false);
        scroll.offset = m_ZoomScrollStart;
        m_ZoomScrollStart = engVector{0, 0};
        g_bSwitchingToNextGame = false;
        scroll.target = m_SavedScrollTarget;
        m_nNextGame = -1;
        return;
    }

    // The location returns from the sub-game to the game stored for its sub-location.
    const int fadeBefore = g_nFadeAction;
    const int finishedNumber = g_pMainGame->GetGameNumber();
    TSaveLocation* save = SwSaveLocation();
    if (save && fadeBefore == kSwitchFadeMenu) g_pMainGame->ApplyObjectKey(finishedNumber);
    if (GameStateRecord* entry = SwEntry(m_nCurrentSubLocation)) entry->m_bFlagA = false;
    GetMovieManager().StopAllMovies();
    SaveGameProgress(0);
    m_nNextGame = save ? save->GetObjectState(m_nCurrentSubLocation) : -1;
    if (g_pMainGame && g_pMainGame->mapReturn != -1) m_nNextGame = g_pMainGame->mapReturn;
    m_nNextGame = SwReturnFromSelf(desc, m_nNextGame);
    g_bReturningToStoredGame = true;
    Play(m_nCurrentSubLocation, m_nNextGame, true, false, false, true);
    g_bReturningToStoredGame = false;
    if (SwNoticeAfterFade(fadeBefore) && g_pMainGame) g_pMainGame->ApplyObjectKey(finishedNumber);
}

void CGameControlCenter::StartReturnGame() {
    if (m_nPlayState != kSwitchStateNoSaveCheck) SaveGameProgress(0);
    Play(m_nReturnGame, -1, true, false, false, false);
}

void CGameControlCenter::OnEndLevel(bool finished) {
    if (m_bClosingExitSplash) return;
    SwPlaySound("end_level_dlg_activate");
    if (finished) {
        if (Profile* profile = GetProfileManager().GetCurrentProfile())
            profile->m_nGlobalObjectPoints += GetScoreCounter().score;
        if (!IsLastGameCheck() && !GameParams().global_map) {
            m_nPlayState = kSwitchStateLeaving;
            SaveGameProgress(0);
        } else {
            FinishGame();
        }
    } else {
        m_bSkipGlobalMapPhase = true;
        const int translate = g_pMainGameDesc ? g_pMainGameDesc->sub_game_translate : -1;
        if (translate < 0 || !FindCurrentSubLocationGame(translate)) return;
        SaveGameProgress(0);
        g_bSwitchingToNextGame = true;
        if (g_pMainGame) GetWorldObjectRegistry().ForgetGameObjects(g_pMainGame);
        Play(m_nCurrentSubLocation, translate, true, false, false, false);
        g_bSwitchingToNextGame = false;
        m_nPlayState = kSwitchStatePlaying;
    }
    GetPlayHost().ClearAchievementPopups();
    TSaveLocation* save = SwSaveLocation();
    if (save && !save->m_bLaboratoryShown && g_pMainGameDesc && g_pMainGameDesc->in_lab) {
        OpenLaboratory(nullptr);
        save->m_bLaboratoryShown = true;
    }
}

void CGameControlCenter::OnGlobalMapClosed() {
    if (g_pMainGame && g_pMainGame->IsHiddenObjectMode())
        GetEventManager().SendMessage(1, kSwitchGameOverEvent, kAnySender);
    m_GameListOverlay.shown = false;
    PlayHost& host = GetPlayHost();
    m_nNextGame = g_pMainGame ? g_pMainGame->mapReturn : -1;
    SetTutorialPlayedGame(m_nNextGame);
    m_ZoomScrollStart = GetSceneScroll().offset;
    if (m_bZoomRequest) {
        m_nPlayState = kSwitchStateZoom;
        if (IParticleService* particles = GetMediaServices().particles; particles && g_nScaleParticle >= 0) {
            particles->StartEmitter(g_nScaleParticle);
            particles->UpdateEmitter(g_nScaleParticle, kScaleParticleRun);
        }
        m_fZoomSpeed = kZoomStartSpeed;
        m_fZoomStartScale = g_pMainGame ? g_pMainGame->scale : 1.0f;
    } else {
        m_nPlayState = kSwitchStateSubGameClick;
    }
    host.CloseToolbarPanels();
    m_bZoomRequest = false;
    if (!m_bSwitchAfterMap) return;
    m_bSwitchAfterMap = false;
    if (CBaseGui* close = g_pCloseMiniWindowBtn ? g_pCloseMiniWindowBtn : FindGuiObject("CloseMiniWindowBtn")) {
        close->SetVisible(false);
        close->SetEnable(false);
    }
    OnSubGameClick(true);
}

void CGameControlCenter::OnGlobalMapChosen() {
    GlobalMapResult result;
    GetPlayHost().GlobalMapChoice(&result);
    TSaveLocation* save = SwSaveLocation();
    int subLocation = save ? std::max(0, save->GetLocationState(g_nCurrentPlayer).nResumeGame) : 0;
    if (!GameParams().global_map && !g_bReplayMode) subLocation = save ? save->m_nGame : -1;
    if (subLocation == -1) {
        OnConversationClosed(nullptr);
        return;
    }
    m_nCurrentSubLocation = subLocation;
    if (g_pLoadedLocation) g_pCurrentSubLocation = g_pLoadedLocation->FindSubLocation(subLocation);
    // The names follow the variant each game plays in the sub-location now current.
    if (g_pCurrentSubLocation)
        for (TGame& game : g_pCurrentSubLocation->Games) game.m_RunTimeName = TVariantSet(game).GetName();
    m_bSkipGlobalMapPhase = true;
    m_bPrepareObjects = true;
    Play(subLocation, result.game, false, false, false, false);
    m_bSkipGlobalMapPhase = false;
}

void CGameControlCenter::OnGlobalMapLocationChosen(CBaseGui*) {
    GlobalMapResult result;
    GetPlayHost().GlobalMapChoice(&result);
    TSaveLocation* save = SwSaveLocation();
    bool newStart = false;
    bool stay = false;
    if (!g_bReplayMode && save) {
        // A close without a choice (Escape), or a choice that names no level (the map keeps such
        // places closed), leads nowhere: the player goes back into the current level as it was
        // left, in its saved sub-location and game.
        if (!g_LevelList.FindLevel(result.location)) {
            result.location = save->m_srLevel;
            stay = true;
        }
        // The level left keeps its state, and the one chosen gives back what it kept.
        if (result.location != save->m_srLevel) {
            KeepLevelRecord(*save);
            newStart = !RestoreLevelRecord(result.location, *save);
            if (newStart) {
                save->ResetForNextLocation();
                save->m_srLevel = result.location;
            }
            // The location's loading reads the saved game again: it must find the level chosen.
            if (SaveLocationOwner* owner = GetProfileQueries().CurrentProfile()) owner->SaveGame();
        }
    }
    // The location's record is read again in place: nothing may point into the one it replaces.
    // The resident game is the location's own: the one left goes, the one chosen builds its own.
    CloseAdditionalGamesForPlay();
    if (g_pResidentGame) {
        GetWorldObjectRegistry().RemoveGame(g_pResidentGame);
        ForgetGame(g_pResidentGame);
    }
    m_bResidentFailed = false;
    g_pMainGameDesc = nullptr;
    g_pPhaseGameDesc = nullptr;
    g_pCurrentSubLocation = nullptr;
    m_pLastMusicGame = nullptr;
    m_GamesToPrepare.clear();
    LoadCurrentLocation(result.location);
    if (newStart) RecordLevelNewStart();
    if (stay) {
        result.subLocation = StartingSubLocation();
        result.game = -1;
    }
    m_bSkipGlobalMapPhase = true;
    if (g_nReplayStep != kSwitchReplayStepB) {
        Play(result.subLocation, result.game, false, false, false, false);
        if (g_bReplayMode) return;
        SaveGameProgress(0);
        // A level started anew by the map is saved as begun, as one that gives back what it kept
        // is: Play records a game as started only in its sub-location's entry, which a new start
        // lacks until the save just made.
        TSaveLocation* saved = SwSaveLocation();
        if (newStart && saved && result.game >= 0)
            if (GameStateRecord* entry = saved->FindObjectEntry(result.subLocation);
                entry && entry->m_setGameInts.insert(result.game).second)
                if (SaveLocationOwner* owner = GetProfileQueries().CurrentProfile()) owner->SaveGame();
        return;
    }
    TSubLocation* sub = g_pLoadedLocation ? g_pLoadedLocation->FindSubLocation(result.subLocation) : nullptr;
    if (!sub) return;
    for (TGame& game : sub->Games) {
        for (TSubGameDesc& item : game.subgames) {
            if (item.game != result.item) continue;
            Play(result.subLocation, game.n, false, false, false, false);
            m_nPlayState = kSwitchStateLeaving;
            PlayAddlyGame(result.item, &item, false, false);
            if (g_pAdditionalGame) g_pAdditionalGame->SetGameAlpha(255);
            return;
        }
    }
}

void CGameControlCenter::OnGlobalMapButton(CBaseGui*) {
    SaveGameProgress(0);
    m_bMapButtonPhase = true;
    ResetMainGame();
    m_bMapButtonPhase = false;
}

void CGameControlCenter::OpenExitSplash() {
    if (GameParams().no_end_dialog) {
        OnEndLevel(true);
        return;
    }
    auto* splash = dynamic_cast<CXDialog*>(GetGuiManager().GetDialog(2, "exit_splash"));
    if (!splash || (g_pMainGame && !g_pMainGame->IsFinished())) {
        OnEndLevel(true);
        return;
    }
    const int bonus = g_pMainGame ? std::max(0, g_pMainGame->GetRemainingTime()) : 0;
    ScoreCounter& score = GetScoreCounter();
    score.Add(bonus, true);
    const int levelTime = g_pMainGame ? g_pMainGame->GetElapsedSeconds() : 0;
    GetPlayHost().SetExitSplashResults(bonus, score.Total(), levelTime);
    splash->Show();
}

void CGameControlCenter::ReplayGame() {
    GetScoreCounter().Reset();
    m_bClosingExitSplash = true;
    if (auto* splash = dynamic_cast<CXDialog*>(GetGuiManager().GetDialog(2, "exit_splash"))) splash->Close(0);
    m_bClosingExitSplash = false;
    Play(m_nCurrentSubLocation, m_nCurrentGame, false, true, false, false);
}
