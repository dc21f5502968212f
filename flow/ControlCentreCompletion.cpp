// The completion of additional games during play: each frame the running games are tested from
// the top down; a finished one shows its win (particle and sound) for its "time_win", is announced
// (game events 18 or 19 and 20, trigger 8), handed to the main game and put into play state 5,
// which waits for the mini window to fade and then closes it (trigger 9) and starts a queued
// sub-game. The same step recharges the hint and enables the skip button; the close-by-click area
// of a game is the design screen outside its window.
#include <string>
#include <vector>

#include "core/CoreEngine.h"
#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "core/SpriteHitTest.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"
#include "engine/util/StringSplit.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameScreenLookups.h"
#include "flow/LocationLookups.h"
#include "flow/GameStateQueries.h"
#include "flow/GuiLookup.h"
#include "flow/HintButton.h"
#include "flow/PlayHost.h"
#include "game/BaseGame.h"
#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "gui/ListBox.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "player/ProfileQueries.h"
#include "player/VariantSet.h"
#include "world/ObjectTriggers.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {
constexpr int kCompletionAddlyEndedState = 5;
constexpr int kCompletionPlayingState = 2;
constexpr int kCompletionSubGameClickState = 10;
constexpr int kCompletionGameFinishedEvent = 18;
constexpr int kCompletionChildFinishedEvent = 19;
constexpr int kCompletionGameClosedEvent = 20;
constexpr int kCompletionZoomClosing = 3;
constexpr float kCompletionDarkenSpeed = 600.0f;
constexpr float kCompletionFullCharge = 100.0f;
constexpr float kCompletionDesignWidth = 1024.0f;
constexpr float kCompletionDesignHeight = 768.0f;
// Game types whose running keeps the hint recharging (object actions, morphing objects, two
// hint-dialog games).
constexpr int kCompletionHintKeepsCharging[] = {18, 1000, 145, 146};

bool CompletionVisible(const char* name) {
    CBaseGui* control = FindGuiObject(name);
    return control && control->IsVisible();
}

void CompletionHideAndDisable(const char* name) {
    if (CBaseGui* control = FindGuiObject(name)) {
        control->SetVisible(false);
        control->SetEnable(false);
    }
}

void CompletionClearGameList() {
    if (auto* list = dynamic_cast<CBaseListBox*>(GetGameListControl())) list->ClearSelection();
}

const ProfileOptions* CompletionProfileOptions() {
    Profile* profile = GetProfileManager().GetCurrentProfile();
    return profile ? &profile->m_Options : nullptr;
}

// The game state the hint recharge looks at: a first-family puzzle's own progress, else the
// sub-location's state of its number.
int CompletionHintGameState(CBaseGame* game) {
    GameFamilyTests& families = GetGameFamilyTests();
    if (families.isFirstFamilyPuzzle(game)) return families.puzzleProgressState(game);
    return GetGameState(game->GetGameNumber());
}

bool CompletionHintBlockedBy(CBaseGame* game) {
    const TGame* desc = game ? game->GetDescription() : nullptr;
    if (!desc) return false;
    for (int type : kCompletionHintKeepsCharging)
        if (desc->game_type == type) return false;
    return CompletionHintGameState(game) == 1;
}
}  // namespace

// Shows again what "on_open_hide_button" hid while the game was open: the interface objects with
// their particles, and the world objects of the main game (and of the game itself when asked).
void CGameControlCenter::ShowObjectsHiddenForGame(CBaseGame* game, bool alsoInGame) {
    if (!game) return;
    const std::string names = game->GetParam("on_open_hide_button");
    if (names.empty()) return;
    std::vector<std::string> split;
    SplitString(split, names, "|");
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    for (const std::string& name : split) {
        if (name.empty()) continue;
        if (CBaseGui* control = FindGuiObject(name)) {
            control->SetVisible(true);
            for (CParticleRef& particle : control->particles) particle.Start();
        }
        std::vector<CBaseGame*> owners = {g_pMainGame};
        if (alsoInGame) owners.push_back(game);
        for (CBaseGame* owner : owners) {
            if (!owner) continue;
            if (CWorldObject* object = registry.FindObjectByDescriptionName(name, owner)) {
                object->SetVisible(true);
                object->SetEnabled(true);
            }
        }
    }
}

// ---- the completion loop (play states 2 and 3) ----

void CGameControlCenter::UpdateAdditionalGameCompletion(float dt) {
    if (g_pMainGameDesc) {
        const std::vector<TGame*> games = g_pMainGameDesc->m_AddlyGames;
        for (auto it = games.rbegin(); it != games.rend(); ++it) {
            if (!*it || !g_pMainGameDesc) continue;
            // At most one game finishes per frame.
            if (CompleteAdditionalGame(**it, it == games.rbegin(), dt)) break;
        }
    }
    RechargeHint(dt);
    UpdateSkipButtonCharge();
}

bool CGameControlCenter::CompleteAdditionalGame(TGame& entry, bool isTop, float dt) {
    CBaseGame* game = entry.m_pGame;
    if (!game) return false;
    // A skip finishes the game, or the skipped top game shows its solved state.
    if (m_bFinishMiniGame || (m_bShowSolvedState && isTop)) {
        if (isTop && m_bShowSolvedState) {
            // Shown once: the request is consumed, or the game would restart every frame.
            m_bShowSolvedState = false;
            RestartGame();
        } else if (m_bFinishMiniGame) {
            game->SetComplete(true);
            m_fGameEndWait = 0;
            g_bSubGameCompleted = true;
            CompletionClearGameList();
            game->Update(dt);
            game->UpdateEffects(dt);
            game->SetComplete(true);
        }
        game = entry.m_pGame;
        if (!game) return false;
    }
    // The finished test.
    const int state = GetGameState(entry.n);
    const bool insideEmpty = TVariantSet(entry).GetFirstText().empty();
    const bool finished = AddlyGameCountsAsFinished(entry, game);
    const bool alreadyDone = state == 2 && m_bFinishMiniGame;
    // Free play.
    if (finished && (g_bReplayMode || entry.free_play_game)) {
        m_bFreePlayResult = finished;
        const bool acceptAfter = !game->GetParam("freeplay_accept_after").empty() && !m_bFinishMiniGame;
        if (g_bReplayMode && g_nReplayStep == 4 && !acceptAfter) {
            OpenExitSplash();
            alpha = 255;
            m_bAfterLevelDialogDone = false;
            return true;
        }
    }
    // The developer's automatic skip skips every additional game.
    if (g_bAutoSkip) {
        OnSkipMiniGame(nullptr);
        game = entry.m_pGame;
        if (!game) return false;
    }
    // A finished game in its state 1 with an inside starts again; otherwise its end begins (the game-end wait, a fade past state 2).
    bool proceed = false;
    if (finished) {
        if (state == 1 && !insideEmpty) {
            RestartGame();
            return false;
        }
        if (!alreadyDone) {
            g_bSubGameCompleted = true;
            m_fGameEndWait = GameParams().wait_time_for_game_end;
            if (state > 2) m_bMiniFadeOut = true;
        }
        proceed = insideEmpty;
    }
    // The win shows for its time, then the game is closed as completed.
    if (!proceed && !g_bAutoSkip) return false;
    if (!StepAddlyGameWin(entry, game, dt)) return false;
    return FinishCompletedAddlyGame(entry, game, alreadyDone, dt);
}

bool CGameControlCenter::AddlyGameCountsAsFinished(TGame& entry, CBaseGame* game) {
    const int state = GetGameState(entry.n);
    TVariantSet variant(entry);
    const bool pathsEmpty = variant.GetFirstText().empty() && variant.GetSecondText().empty();
    return state >= 3 || (state == 2 && m_bFinishMiniGame) || (!game->IsOpen() && game->IsFinished()) ||
           (m_bFinishMiniGame && pathsEmpty);
}

bool CGameControlCenter::StepAddlyGameWin(TGame& entry, CBaseGame* game, float dt) {
    game->winTime += dt;
    if (game->winTime >= entry.time_win) {
        game->winPhase = 2;
        return true;
    }
    m_bMiniHideRequest = false;
    IParticleService* particles = GetMediaServices().particles;
    if (game->winPhase == 0) {
        if (particles && !entry.particle_win.empty()) {
            if (entry.m_nParticleWin < 0) entry.m_nParticleWin = particles->CreateEmitter(entry.particle_win);
            if (entry.m_nParticleWin >= 0) {
                particles->SetEmitterPosition(entry.m_nParticleWin, entry.pos_particle_win.x, entry.pos_particle_win.y);
                particles->StartEmitter(entry.m_nParticleWin);
            }
        }
        if (!entry.sound_win.empty())
            if (ISoundService* sounds = GetMediaServices().sound)
                sounds->Play(entry.sound_win, false, "pGame->m_pGameDesc->m_srSoundWin.c_str()");
    }
    if (game->winPhase != 2) {
        if (particles && entry.m_nParticleWin >= 0) particles->UpdateEmitter(entry.m_nParticleWin, dt);
        game->winPhase = 1;
    }
    return false;
}

bool CGameControlCenter::FinishCompletedAddlyGame(TGame& entry, CBaseGame* game, bool alreadyDone, float dt) {
    game->UpdateEffects(dt);
    if (!alreadyDone && game->IsOpen() && GetGameState(entry.n) <= 2) return false;
    const int n = entry.n;
    // A game that asks for it loses its alpha at once.
    if (!game->GetParam("minigame_finish_instant_zero_alpha").empty()) game->SetGameAlpha(0);
    // The mini-game's end is announced.
    if (game->IsMiniGame() && TVariantSet(entry).GetFirstText().empty()) {
        ShowMiniGameCornerButtons(true, true);
        const int event = game->HasParentMiniGame() ? kCompletionChildFinishedEvent : kCompletionGameFinishedEvent;
        GetEventManager().SendMessage(1, event, kAnySender);
        ShowMiniGameCornerButtons(false, false);
    }
    // The close is announced with the game's number; the game and its partner get their close triggers.
    CEventManager& events = GetEventManager();
    events.PushMessageParam(std::to_string(n));
    events.SendMessage(1, kCompletionGameClosedEvent, kAnySender);
    if (g_pAdditionalGame) {
        GetProfileQueries().WriteSaveTrace("CGameControlCenter::Update MG accepted game_n=" +
                                           AddlyGameName(g_pAdditionalGame));
        FireForGameAndPartner(TriggerStartCloseFrame, g_pAdditionalGame);
    }
    // The window closes; the game's result goes to the main game.
    PlayHost& host = GetPlayHost();
    if (m_nMiniOpenEffect != 0) m_nMiniEffectState = 2;
    if (GameParams().scene_scale_effect_enabled && g_pMainGameDesc && g_pMainGameDesc->m_AddlyGames.size() == 1 &&
        host.LocationSceneCurrent())
        host.SetLocationZoomMode(kCompletionZoomClosing);
    host.RefreshToolbarForGame(game);
    m_pMiniWindowGame = game;
    ShowGameRewardDialog(&entry, true);
    ApplyGameEndObjects(&entry);
    m_bMiniWindowSkipping = true;
    StartAfterGameConversation(&entry);
    if (g_pMainGame && !g_pMainGame->ApplyObjectKey(n) && game->linkedGame)
        g_pMainGame->ApplyObjectKey(game->linkedGame->GetGameNumber());
    // What the game hid shows again; the running games' texts are stored.
    ShowObjectsHiddenForGame(game, false);
    StoreRunningGameTexts(n);
    // The play state becomes the ended one; a game released through the black blender darkens the scene or goes back to the map's game.
    m_nPlayState = kCompletionAddlyEndedState;
    if (g_pMainGame && entry.release_via_blackblender) {
        g_pMainGame->Update(0);
        if (g_pMainGame && g_pMainGame->mapReturn == -1 && (m_bQueuedStart || entry.free_play_game)) {
            const float speed = kCompletionDarkenSpeed;
            CBlackBlender::Start(false, false, false, &speed);
        } else if (g_pMainGame && g_pMainGame->mapReturn != -1) {
            m_nPlayState = kCompletionSubGameClickState;
            m_nNextGame = g_pMainGame->mapReturn;
        }
    }
    // The waits before the next game, the running flags, the move button and the location's music.
    g_fMiniWindowDelay = entry.mini_game_wait_time;
    m_fGameEndWait = m_bFinishMiniGame ? 0.0f : GameParams().wait_time_for_game_end;
    m_bFinishMiniGame = false;
    g_bAddlyGameRunning = false;
    m_bMiniCloseRequest = false;
    UpdateMoveLocationButton();
    StartLocationMusic();
    return true;
}

// ---- hint recharge and the skip button ----

void CGameControlCenter::RechargeHint(float dt) {
    const float chargeTime = HintChargeTime();
    bool recharges = !(g_pMainGameDesc && g_pMainGameDesc->disable_hint) && !g_bTutorialLock;
    if (g_pMainGameDesc)
        for (TGame* entry : g_pMainGameDesc->m_AddlyGames)
            if (entry && CompletionHintBlockedBy(entry->m_pGame)) recharges = false;
    const float before = g_fHintCharge;
    if (!IsBlockingDialogShown(false)) g_fHintCharge += dt;
    if (recharges && before < chargeTime && g_fHintCharge >= chargeTime) StartHintReadyEffect();
    if (GetHintButton() && g_fHintCharge >= chargeTime && m_bHintShown && g_pMainGame && !g_pMainGame->IsMiniGame() &&
        recharges) {
        const ProfileOptions* options = CompletionProfileOptions();
        const bool hintsOn = !options || options->m_bHintEnabled;
        SetHintButtonEnabledVisible(hintsOn, hintsOn);
    }
    if (g_fHintCharge > chargeTime || GetPlayHost().FastHint()) g_fHintCharge = chargeTime;
}

void CGameControlCenter::UpdateSkipButtonCharge() {
    if (!g_bAddlyGameRunning) return;
    if (g_pAdditionalGame && GetGameState(g_pAdditionalGame->GetGameNumber()) != 1) return;
    CBaseGui* skip = FindGuiObject("SkipMiniWindowBtn");
    if (!skip) return;
    // The skip is the player's option: without a profile there is none to allow it.
    auto* profile = dynamic_cast<Profile*>(GetProfileQueries().CurrentProfile());
    const bool on = g_fSkipChargePercent >= kCompletionFullCharge && profile && profile->m_Options.m_bSkipEnabled;
    const bool wasWaiting = !skip->IsEnabled() && skip->IsVisible();
    skip->SetEnable(on);
    if (on && wasWaiting) StartSkipParticle();
}

void CGameControlCenter::StartSkipParticle() { PlaceSkipLoadingEffect(); }

// ---- play state 5: an additional game has ended ----

void CGameControlCenter::UpdateAddlyGameEndedState(float dt) {
    // Conversations cut the window's delay; the skip goes off, the hint comes back, the window fades and the main game runs on.
    const bool conversation = CompletionVisible("dialog_dialogs");
    if (conversation || CompletionVisible("dialog_dialogs_obj")) g_fMiniWindowDelay = 0;
    if (CBaseGui* skip = FindGuiObject("SkipMiniWindowBtn")) skip->SetEnable(false);
    SetHintButtonEnabled(true);
    m_bFinishMiniGame = true;
    // The scene scroll advances in the frame's own scroll step.
    g_fMiniWindowDelay -= dt;
    if (!m_bMiniCloseRequest && !m_bMiniHideRequest) m_bMiniFadeOut = true;
    if (g_pMainGame) {
        g_pMainGame->Update(dt);
        if (g_pMainGame) g_pMainGame->UpdateEffects(dt);
    }
    // The game-end wait becomes the delay when the game's own delay has already run out; either
    // way it is used up in this first frame.
    if (m_fGameEndWait > 0 && g_fMiniWindowDelay <= 0) {
        g_fMiniWindowDelay = m_fGameEndWait;
        m_fGameEndWait = 0;
    }
    m_fGameEndWait = -1.0f - dt;
    // The games' effects; the top game runs in its window, where a click may close it.
    if (g_pMainGameDesc) {
        const std::vector<TGame*> games = g_pMainGameDesc->m_AddlyGames;
        for (TGame* entry : games)
            if (entry && entry->m_pGame) entry->m_pGame->UpdateEffects(dt);
        TGame* top = games.empty() ? nullptr : games.back();
        if (CBaseGame* game = top ? top->m_pGame : nullptr) {
            const int state = GetGameState(top->n);
            if (state == 0 || state == 2)
                game->UpdateMiniWindow(dt);
            else
                game->Update(dt);
            if (m_bLeftButtonNow && !m_bLeftButtonBefore) CloseMiniWindowByClick();
        }
    }
    // Nothing more while the delay runs or a conversation shows.
    if (g_fMiniWindowDelay > 0 || conversation) return;
    // The faded window closes.
    CBaseGame* ended = m_pMiniWindowGame;
    if (!ended) {
        m_nPlayState = kCompletionPlayingState;
    } else {
        TGame* desc = ended->GetDescription();
        const bool mayClose = ended->EffectiveAlpha() <= 0 || (desc && desc->release_via_blackblender && alpha >= 255);
        if (mayClose) {
            g_bSubGameCompleted = false;
            AddInventoryAfterGame(desc);
            FireForGameAndPartner(TriggerCloseFrame, g_pAdditionalGame);
            CompletionHideAndDisable("SkipMiniWindowBtn");
            CompletionHideAndDisable("CloseMiniWindowBtn");
            DropMiniWindowGame();
            m_bFinishMiniGame = false;
            m_bMiniFadeOut = false;
            if (g_pMainGame) {
                g_pMainGame->RefreshSceneItems();
                g_pMainGame->RefreshFindListBox();
            }
            m_nPlayState = kCompletionPlayingState;
            if (m_pQueuedDesc) ApplyLocationItem(m_pQueuedDesc);
            if (m_bQueuedStart) {
                m_bQueuedStart = false;
                PlayAddlyGame(m_nQueuedGame, m_pQueuedDesc, m_bQueuedNoCloseByClick, false);
            }
        }
    }
    // A pending player switch, or the map's return game, comes next.
    if (g_bPlayerSwitchPending) m_nPlayState = kCompletionSubGameClickState;
    if (g_pMainGame && g_pMainGame->mapReturn != -1 && m_bMapClosed) OnGlobalMapClosed();
}

// ---- the close-by-click area ----

bool CGameControlCenter::IsInCloseByClickArea(CBaseGame* game) {
    if (!game) return false;
    float mx = 0, my = 0;
    GetGuiHost().GetMousePos(&mx, &my);
    const TGameParams& params = GameParams();
    const float w = params.window_width_f > 0 ? params.window_width_f : kCompletionDesignWidth;
    const float h = params.window_height_f > 0 ? params.window_height_f : kCompletionDesignHeight;
    if (mx < 0 || my < 0 || mx > w || my > h) return false;
    Sprite* back = game->windowBack;
    Engine* engine = GetCoreEngine();
    if (!back || !back->GetTexture() || !engine) return true;
    const engVector point{mx - game->windowPosition.x, my - game->windowPosition.y};
    if (game->windowMask) return !TestSpritePixelHit(game->windowMask, point, 0, 0, false, 0, 0);
    const float bw = static_cast<float>(engine->Texture_GetWidth(back->GetTexture(), true));
    const float bh = static_cast<float>(engine->Texture_GetHeight(back->GetTexture(), true));
    return point.x < 0 || point.y < 0 || point.x >= bw || point.y >= bh;
}
