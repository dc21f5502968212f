// The play-state machine of the control centre's frame: setting up (0), playing with the main
// game's completion and the level end (2, 3), the level end's wait (4), the main game over (6), a
// sub-game click (10), the map check (11, 12), the move to the next location (14) and the zoom
// into the scene (15). State 5 belongs to the additional games' completion.
#include <cstdio>
#include <string>

#include "core/CoreEngine.h"
#include "core/CoreLog.h"
#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "core/Stage.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "engine/system/Engine.h"
#include "engine/system/InputEvent.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameScreenLookups.h"
#include "flow/GameStateQueries.h"
#include "flow/GuiLookup.h"
#include "flow/HintButton.h"
#include "flow/LevelKeep.h"
#include "flow/LevelList.h"
#include "flow/PlayHost.h"
#include "flow/SceneManager.h"
#include "flow/SceneScroll.h"
#include "flow/ScreenHandlerHooks.h"
#include "flow/ScoreCounter.h"
#include "game/BaseGame.h"
#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "gui/ListBox.h"
#include "gui/XDialog.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "world/WorldObjectRegistry.h"

namespace {
// These numbers go into m_nPlayState as plain ints, and flow/ControlCentreSwitch.cpp has its own
// constants for 2, 3, 10, 12 and 15, so a renumbering has to touch both. States 7, 13 and 16 have
// no case in RunPlayState: the machine rests there until something else writes m_nPlayState.
enum PlayStateNumber {
    kStateSetUp = 0,
    kStatePlaying = 2,
    kStatePlayingLeaving = 3,
    kStateLevelEnd = 4,
    kStateAddlyEnded = 5,
    kStateGameOver = 6,
    kStateResults = 7,
    kStateSubGameClick = 10,
    kStateMapCheck = 11,
    kStateMapCheckNoSave = 12,
    kStateReplaySplash = 13,
    kStateNextLocation = 14,
    kStateZoom = 15,
    kStateFinalComics = 16,
};
constexpr int kFinishedEvent = 12;
constexpr int kGameOverEvent = 13;
constexpr int kStoryFinishedEvent = 28;
// Sent right after the story's end: the achievement tracker's "main game finished" checks.
constexpr int kMainGameFinishedEvent = 30;
constexpr int kFinishedTrigger = 18;
constexpr int kForcedCompletionBonus = 300000;
// The fade actions share g_nFadeAction with ControlCentreSwitch.cpp, whose constants for 1, 5 and
// 6 must stay equal to these.
constexpr int kSwitchFadeAction = 5;
constexpr int kExitSplashFadeAction = 6;
constexpr int kMenuFadeAction = 1;
constexpr int kMainMenuFadeAction = 3;
constexpr float kNextLocationFadeSpeed = 500.0f;
constexpr float kZoomSpeedTarget = 1600.0f;
constexpr float kZoomSpeedStep = 700.0f;
// The zoom is worked out in thousandths of the scene scale, so 1300 ends it at a scale of 1.3.
constexpr float kZoomEnd = 1300.0f;

bool StKeyHeld(int key) {
    Engine* engine = GetCoreEngine();
    return engine && engine->Input_GetKeyState(key);
}

bool StKeyDown(int key) { return CGameControlCenter::KeyPressed(key); }

void StPlaySound(const char* name) {
    if (ISoundService* sounds = GetMediaServices().sound) sounds->Play(name, false, name);
}

// Null without a current profile, so callers test it. The pointer leads into the profile's own
// save location and is not the caller's to free.
TSaveLocation* StSaveLocation() {
    SaveLocationOwner* owner = GetProfileQueries().CurrentProfile();
    return owner ? &owner->GetActiveSaveLocation() : nullptr;
}

// The saved entry of the current sub-location: the location state of the play states.
GameStateRecord* StLocationState() {
    TSaveLocation* save = StSaveLocation();
    return save ? save->FindObjectEntry(m_nCurrentSubLocation) : nullptr;
}

bool StModalOpen() {
    CGuiManager* gui = GuiManagerIfAlive();
    return gui && gui->IsModalDialogOpen();
}

// The last entry of m_AddlyGames is the top one. UpdatePlayingState asks again after each step
// that may close a game rather than keep the old pointer.
CBaseGame* StTopRunningAddlyGame() {
    if (!g_pMainGameDesc || g_pMainGameDesc->m_AddlyGames.empty()) return nullptr;
    TGame* top = g_pMainGameDesc->m_AddlyGames.back();
    return top ? top->m_pGame : nullptr;
}

void StFireFinishedTrigger(CBaseGame* game) {
    GetWorldObjectRegistry().FireTrigger(kFinishedTrigger, std::to_string(game->GetGameNumber()), "");
}

// Null when the manager is gone, when the dialog isn't found or when it is not a CXDialog, so one
// test covers all three cases.
CXDialog* StLayoutDialog(const char* name) {
    CGuiManager* gui = GuiManagerIfAlive();
    return gui ? dynamic_cast<CXDialog*>(gui->GetDialog(2, name)) : nullptr;
}

void StShowButton(CBaseGui* dialog, const char* name, bool on) {
    CBaseGui* button = dialog ? dialog->FindChild(name, true) : nullptr;
    if (!button) return;
    button->SetVisible(on);
    button->SetEnable(on);
}
}  // namespace

// The state is read once per call. A handler that changes m_nPlayState, as EndLevel does when it
// sets 4, therefore hands over to the new state only on the next call.
CGameControlCenter::PlayStateOutcome CGameControlCenter::RunPlayState(float dt) {
    switch (m_nPlayState) {
    case kStateSetUp:
        if (m_nPhase != 0) return PlayStateOutcome::Continue;
        if (!g_pMainGame) return PlayStateOutcome::SkipToInputStore;
        g_pMainGame->Update(dt);
        g_pMainGame->SetGameAlpha(g_fMainGameAlpha);
        return PlayStateOutcome::Continue;
    case kStatePlaying:
    case kStatePlayingLeaving:
        return UpdatePlayingState(dt);
    case kStateLevelEnd:
        return UpdateLevelEndState(dt);
    case kStateAddlyEnded:
        UpdateAddlyGameEndedState(dt);
        return PlayStateOutcome::Continue;
    case kStateGameOver:
        UpdateGameOverState(dt);
        return PlayStateOutcome::Continue;
    case kStateSubGameClick: {
        // The flag is taken and cleared before the click is handled, so it serves one switch only.
        // When set, it makes the switch instant: BeginGameSwitch then starts no fade and goes
        // straight to OnGameSwitchFaded.
        const bool mapClosed = m_bMapClosed;
        m_bMapClosed = false;
        OnSubGameClick(mapClosed);
        return PlayStateOutcome::Continue;
    }
    // Both states run the same check. They differ in StartReturnGame, which saves the progress
    // first unless the state is 12.
    case kStateMapCheck:
    case kStateMapCheckNoSave:
        UpdateMapCheckState();
        return PlayStateOutcome::Continue;
    case kStateNextLocation:
        UpdateNextLocationState(dt);
        return PlayStateOutcome::Continue;
    case kStateZoom:
        UpdateZoomState(dt);
        return PlayStateOutcome::Continue;
    default:
        return PlayStateOutcome::Continue;
    }
}

// One frame of play: effects and buttons first, then the main game, then the additional games, and
// the completion tests last, so that they judge what this frame has just done. EndUpdate is
// answered only when the main game is gone outside replay mode.
CGameControlCenter::PlayStateOutcome CGameControlCenter::UpdatePlayingState(float dt) {
    m_bExitSplashReplay = false;
    // The resident game, the search-list button, the developer's charge keys.
    if (g_pResidentGame) {
        g_pResidentGame->Update(dt);
        g_pResidentGame->UpdateEffects(dt);
    }
    UpdateSearchListButton();
    IGuiHost& gui = GetGuiHost();
    if (gui.CheatMode()) {
        if (StKeyHeld(KEY_F1 + 2)) {
            g_fHintCharge = HintChargeTime();
            gui.PlayAnimation(g_nHintAnim, true);
        }
        if (StKeyDown(KEY_F1)) g_fSkipChargePercent = 100;
    }

    // Scroll, first visit, zoom and the main game's effects.
    SceneScrollState& scroll = GetSceneScroll();
    // While an outgoing game is still fading, the scroll target is left as it is; otherwise it
    // starts each frame at zero.
    if (!g_pOutgoingGame) scroll.target = engVector{0, 0};
    TSaveLocation* save = StSaveLocation();
    if (g_pMainGame && save) NoticeFirstVisit(*save, m_nCurrentSubLocation);
    scroll.locked = false;
    scroll.resetRequest = false;
    // The scene scroll advances in the frame's own scroll step (its controller sets the target from
    // the offset again), once per frame.
    if (g_pMainGame) {
        scroll.zoom = g_pMainGame->scale;
        g_pMainGame->UpdateEffects(dt);
    }

    // The top additional game's exit area and the click outside its window.
    CBaseGame* top = StTopRunningAddlyGame();
    if (top) {
        IsMouseOverGameExit(top, true);
        CloseMiniWindowByClick();
        // The click test may have closed the top game, so it is looked up again; the old pointer
        // could lead to a game that is gone.
        top = StTopRunningAddlyGame();
    }

    // The hint button follows the charge.
    if (CBaseGui* button = GetHintButton()) {
        const bool blockedByGame =
            g_bAddlyGameRunning && g_pAdditionalGame && GetGameState(g_pAdditionalGame->GetGameNumber()) == 1;
        const bool shown = g_nHintAnim < 0 || m_bHintShown;
        const float charge = HintChargeTime();
        // The button turns on once the charge reaches the full time and off once it falls below.
        // With a charge time of 30, 29.9 leaves it off and 30 turns it on. A running additional
        // game in state 1 holds back only the turning on.
        if (!button->IsEnabled() && g_fHintCharge >= charge && shown) {
            if (!blockedByGame) SetHintButtonEnabled(true);
        } else if (button->IsEnabled() && g_fHintCharge < charge) {
            button->SetEnable(false);
        }
    }

    // The switch fade and the main game's frame.
    StepMainGameAlpha(dt);
    // The main game stands still under an additional game or a pause. An open modal dialog stops
    // it too, unless IsBlockingDialogShown(false) answers true.
    if (g_pMainGame && !top && !PauseRequested() && (!StModalOpen() || IsBlockingDialogShown(false))) {
        g_pMainGame->Update(dt);
        // The update can end with the main game gone, so the pointer is tested again before use.
        if (g_pMainGame) g_pMainGame->SetGameAlpha(g_fMainGameAlpha);
        if (g_pOutgoingGame) {
            g_pOutgoingGame->Update(dt);
            // The two games cross-fade with alphas that add up to 255: with the new game at 200,
            // the outgoing one is drawn at 55.
            g_pOutgoingGame->SetGameAlpha(255.0f - g_fMainGameAlpha);
        }
    }

    // The developer list counts the label the location logic left.
    if (!m_sPendingGameLabel.empty()) {
        for (const std::string& label : m_DeveloperList)
            if (label == m_sPendingGameLabel) ++m_DeveloperLabelCounts[label];
        // Cleared so that a label is counted once for each time it is set, not once per frame.
        m_sPendingGameLabel.clear();
    }

    // The additional games, laid out and updated unscrolled.
    {
        // This object lives to the end of the block, so the completion tests below run outside it.
        SceneScrollZeroed unscrolled;
        if (CBaseGame* running = StTopRunningAddlyGame()) {
            // States 0 and 2 get only the mini window's update. In other states the game itself
            // runs, unless m_bFinishMiniGame holds it.
            const int state = GetGameState(running->GetGameNumber());
            if (state == 0 || state == 2)
                running->UpdateMiniWindow(dt);
            else if (!m_bFinishMiniGame)
                running->Update(dt);
        }
        if (CBaseGame* framed = StTopRunningAddlyGame()) LayoutMiniWindowFrame(framed);
        if (g_pMainGameDesc) {
            // The list is copied because an effect update may change m_AddlyGames, which would
            // break the iterators. Only the pointers are copied, and the games go from the top one
            // down.
            const std::vector<TGame*> games = g_pMainGameDesc->m_AddlyGames;
            for (auto it = games.rbegin(); it != games.rend(); ++it)
                if (*it && (*it)->m_pGame) (*it)->m_pGame->UpdateEffects(dt);
        }
    }

    // The completion tests.
    if (g_nFadeAction == kSwitchFadeAction) return PlayStateOutcome::Continue;
    if (m_nPlayState == kStatePlayingLeaving && g_pMainGame) g_pMainGame->passive = true;
    if (!g_pMainGame) {
        if (g_bReplayMode) return PlayStateOutcome::Continue;
        m_nPlayState = kStateSetUp;
        return PlayStateOutcome::EndUpdate;
    }
    CompleteMainGame();
    UpdateAdditionalGameCompletion(dt);
    return PlayStateOutcome::Continue;
}

// Needs a main game: UpdatePlayingState returns earlier without one. The outcomes exclude each
// other and are tried in order: forced end, normal end, results, next game, map return.
void CGameControlCenter::CompleteMainGame() {
    CBaseGame* game = g_pMainGame;
    TGame* desc = g_pMainGameDesc;
    // The developer's F5 forces the completion and earns the bonus; the next-game override a skip
    // sets forces it without one.
    const bool forced = HasPendingNextGame();
    const bool byDeveloper = forced && GetGuiHost().CheatMode() && StKeyHeld(KEY_F1 + 4);
    bool finishedEventSent = false;
    if (forced) {
        // The bonus has to be in the counter before EndLevel, which adds the counter's score to
        // the saved points.
        if (byDeveloper) GetScoreCounter().score += kForcedCompletionBonus;
        game->CompleteAll();
        game->SetFinished(true);
        if (game->IsHiddenObjectMode()) {
            GetEventManager().SendMessage(1, kFinishedEvent, kAnySender);
            StFireFinishedTrigger(game);
            // Tells EndLevel that event 12 has already gone out, so that it is not sent twice for
            // one completion.
            finishedEventSent = true;
            if (game->findListBox) game->findListBox->ClearItems();
        }
    }
    // A complete game may still have objects in flight, and the level end waits for them below, so
    // this call can repeat over several frames.
    if (forced || game->IsComplete()) ApplyGameEndObjects(desc);
    if (forced) {
        m_bGameDone = true;
        EndLevel(finishedEventSent);
        return;
    }
    if (game->IsFinished() && game->flyingObjects.empty()) {
        EndLevel(false);
    } else if (game->HasResults()) {
        m_nPlayState = kStateResults;
        StPlaySound("game_results");
    } else if (game->nextGame != -1) {
        // A nextGame of -1 means none. The number is parked in m_nReturnGame for the map check on
        // the next call.
        m_nPlayState = kStateMapCheck;
        m_nReturnGame = game->nextGame;
    } else if (game->mapReturn != -1) {
        OnGlobalMapClosed();
    }
}

// Records the end, then hands over to state 4. As that state no longer runs CompleteMainGame, the
// score is added to the saved points once per ending.
void CGameControlCenter::EndLevel(bool finishedEventSent) {
    TGame* desc = g_pMainGameDesc;
    ShowGameRewardDialog(desc, true);
    GameStateRecord* state = StLocationState();
    if (desc && desc->sub_game && state) state->m_setGameInts.insert(desc->n);
    if (g_pMainGame && g_pMainGame->IsHiddenObjectMode()) {
        if (!finishedEventSent) GetEventManager().SendMessage(1, kFinishedEvent, kAnySender);
        StFireFinishedTrigger(g_pMainGame);
    }
    StPlaySound("level_end");
    const float wait = desc ? desc->time_wait_end : 0.0f;
    // A positive time_wait_end of the game wins: 2.5 waits 2.5, while 0, a negative value or no
    // description falls back to the general wait_time_for_game_end.
    m_fLevelEndTimer = wait > 0 ? wait : GameParams().wait_time_for_game_end;
    TSaveLocation* save = StSaveLocation();
    if (desc && desc->sub_game && save) save->m_bControlCentreFlag = true;
    m_nPlayState = kStateLevelEnd;
    if (save) save->m_nGlobalObjectPoints += GetScoreCounter().score;
}

// Keeps the scene moving until two conditions hold: the wait has run out and the game's win time
// has reached time_win. Only then does the phase advance.
CGameControlCenter::PlayStateOutcome CGameControlCenter::UpdateLevelEndState(float dt) {
    if (CXDialog* splash = StLayoutDialog("exit_splash")) {
        const bool noContinue = g_pMainGameDesc && g_pMainGameDesc->no_active_continue;
        StShowButton(splash, "button_ok", !m_bExitSplashReplay && !noContinue);
        StShowButton(splash, "button_replay", m_bExitSplashReplay);
        StShowButton(splash, "button_bonus", false);
        // A replay shows the splash and returns before the timer is touched, so the rest of the
        // wait stands still while state 13 lasts.
        if (m_bExitSplashReplay) {
            m_nPlayState = kStateReplaySplash;
            GetPlayHost().SetExitSplashResults(0, g_pMainGame ? GetScoreCounter().score : 0, 0);
            splash->Show();
            return PlayStateOutcome::Continue;
        }
    }
    StepMainGameAlpha(dt);
    GetSceneScroll().locked = true;
    // A modal dialog stops the main game here, but not the timer below. An additional game on top
    // does not hold the main game back as it does during play.
    if (g_pMainGame && !StModalOpen()) {
        g_pMainGame->Update(dt);
        if (g_pMainGame) g_pMainGame->SetGameAlpha(g_fMainGameAlpha);
        if (g_pOutgoingGame) {
            g_pOutgoingGame->Update(dt);
            g_pOutgoingGame->SetGameAlpha(255.0f - g_fMainGameAlpha);
        }
    }
    if (CBaseGame* top = StTopRunningAddlyGame()) {
        top->Update(dt);
        top->UpdateEffects(dt);
    }
    m_fLevelEndTimer -= dt;
    if (m_fLevelEndTimer > 0) return PlayStateOutcome::Continue;
    // With a time_win of 3 and a win time of 2.2 the state stays on, even though the timer is
    // already at zero or below.
    if (g_pMainGame && g_pMainGameDesc && g_pMainGame->GetWinTime() < g_pMainGameDesc->time_win)
        return PlayStateOutcome::Continue;
    // State and flags are set before AdvancePhase, so nothing here overwrites what the new phase
    // may set.
    m_nPlayState = kStateSetUp;
    m_bLevelDoneNotice = true;
    m_bRestartOnPlay = true;
    StPlaySound("game_end");
    StPlaySound("game_results");
    AdvancePhase();
    return PlayStateOutcome::Continue;
}

// Runs each frame and returns early until conversation, dialogs and flights are over. It then
// opens the exit splash directly if a conversation was started, or else starts the fade with
// action 6.
void CGameControlCenter::UpdateGameOverState(float dt) {
    GameStateRecord* state = StLocationState();
    if (state && g_pMainGameDesc) state->m_setGameInts.insert(g_pMainGameDesc->n);
    CBaseGui* conversation = FindGuiObject("dialog_dialogs");
    if (conversation && !conversation->IsVisible() && !m_bAfterLevelDialogDone) {
        StartAfterGameConversation(nullptr);
        // Set as soon as the conversation starts, not when it ends. It keeps the conversation from
        // starting twice, and the modal test below does the waiting.
        m_bAfterLevelDialogDone = true;
    }
    const bool inFlight = g_pMainGame && !g_pMainGame->flyingObjects.empty();
    if (inFlight) g_pMainGame->UpdateEffects(dt);
    CBaseGui* getObject = FindGuiObject("Get_Object_After_Level");
    const bool objectShown = getObject && getObject->IsVisible();
    if (StModalOpen() || (objectShown && !m_bAfterLevelDialogDone) || inFlight) return;
    if (g_pMainGameDesc && !g_pMainGameDesc->m_AddlyGames.empty()) CloseAllAdditionalGames("game over");
    // The fade started at the end of this method is already running. Returning here keeps event 13
    // from being sent, and the blender from being started, on every frame.
    if (g_nFadeAction == kExitSplashFadeAction) return;
    if (g_pMainGame && g_pMainGame->IsHiddenObjectMode()) GetEventManager().SendMessage(1, kGameOverEvent, kAnySender);
    if (g_nFadeAction == kMenuFadeAction) return;
    if (m_bAfterLevelDialogDone) {
        OpenExitSplash();
        m_bAfterLevelDialogDone = false;
        return;
    }
    g_nFadeAction = kExitSplashFadeAction;
    CBlackBlender::Start(false, false, false);
}

void CGameControlCenter::UpdateMapCheckState() {
    if (!GetProfileQueries().CurrentProfile()) {
        m_nPlayState = kStatePlaying;
        return;
    }
    if (GetPlayHost().MapLevelCompleted(m_nReturnGame) && g_pRightMenu) {
        // StartReturnGame reads both m_nReturnGame and the play state, so the two are reset only
        // afterwards. Despite its name, m_nReturnGame is passed to Play as the sub-location, with
        // -1 for the game.
        StartReturnGame();
        StPlaySound("subgame_click");
    }
    m_nReturnGame = -1;
    m_nPlayState = kStatePlaying;
}

// Fades out, then takes one of three ways: the next level through the splash scene, the final
// comics in state 16, or the end of the story and the main menu. Without a save, next stays empty
// and the last two ways apply.
void CGameControlCenter::UpdateNextLocationState(float dt) {
    TSaveLocation* save = StSaveLocation();
    const std::string next = save ? g_LevelList.GetNextLevelName(save->m_srLevel) : std::string();
    // After the last level there is no gradual fade: alpha is already at its end value when the
    // approach below is tried.
    if (next.empty()) {
        alpha = 255;
        LevelBlur() = 255;
    }
    if (m_bImmediateFade) alpha = 255;
    if (ApproachValue(alpha, 255.0f, kNextLocationFadeSpeed, &dt)) return;
    m_bImmediateFade = false;
    if (!next.empty()) {
        g_nFadeAction = 0;
        // The splash empties the saved location: the set-up after it plays the level asked here.
        // The level left keeps its state, the running game's as it stands, for a way back.
        SaveGameProgress(0);
        // The save can be dereferenced here because next is filled only when there is one.
        KeepLevelRecord(*save);
        g_sStartLevel = next;
        GetSceneManager().RequestScene(kSplashSceneKind, false);
        return;
    }
    // The last level's final comics: the current player block's "comics_end" pages.
    const TPlayerBlockDesc* block = g_pLoadedLocation ? g_pLoadedLocation->FindPlayerBlock(g_nCurrentPlayer) : nullptr;
    if (block && !block->comics_end.empty()) {
        // The comics way returns before the finished flag, the story events and the save below, so
        // none of them happens in this call.
        m_nPlayState = kStateFinalComics;
        if (g_pRightMenu)
            if (CXDialog* comics = StLayoutDialog("comics_dialog")) {
                GetPlayHost().SetComicsPages(block->comics_end);
                comics->Show();
            }
        return;
    }
    // Set before the profile's save call below, so that the flag is already in place when it runs.
    if (save) save->m_bGameFinished = true;
    GetEventManager().SendMessage(1, kStoryFinishedEvent, kAnySender);
    GetEventManager().SendMessage(1, kMainGameFinishedEvent, kAnySender);
    if (g_bSavingEnabled)
        if (Profile* profile = GetProfileManager().GetCurrentProfile()) profile->SaveOrLoadGame(false);
    g_nFadeAction = kMainMenuFadeAction;
    GetSceneManager().RequestScene(kMainMenuSceneKind, false);
}

// Scales the scene up to 1.3 while the scroll offset glides to its target in step, then passes on
// to the sub-game click, which makes the switch.
void CGameControlCenter::UpdateZoomState(float dt) {
    if (!g_pMainGame) {
        m_nPlayState = kStateSubGameClick;
        return;
    }
    g_pMainGame->Update(dt);
    if (!g_pMainGame) return;
    g_pMainGame->UpdateEffects(dt);
    SceneScrollState& scroll = GetSceneScroll();
    float zoom = g_pMainGame->scale * 1000.0f;
    // The speed itself grows: OnGlobalMapClosed starts it at 100, and it climbs towards 1600 while
    // the zoom runs.
    ApproachValue(m_fZoomSpeed, kZoomSpeedTarget, kZoomSpeedStep, &dt);
    const bool moving = ApproachValue(zoom, kZoomEnd, m_fZoomSpeed, &dt);
    g_pMainGame->scale = zoom / 1000.0f;
    const float startZoom = m_fZoomStartScale * 1000.0f;
    // The share of the way covered. From a scale of 1.0, a zoom of 1150 gives 150 / 300 = 0.5, so
    // the offset is halfway. A start at 1.3 or more counts as done, which also avoids a division
    // by zero.
    const float done = kZoomEnd > startZoom ? (zoom - startZoom) / (kZoomEnd - startZoom) : 1.0f;
    scroll.offset = m_ZoomScrollStart + (m_ZoomScrollTarget - m_ZoomScrollStart) * done;
    if (!moving) {
        m_nPlayState = kStateSubGameClick;
        // OnGameSwitchFaded puts m_ZoomScrollStart back into the scroll offset after its Play, so
        // the place where the zoom ended is kept here.
        m_ZoomScrollStart = scroll.offset;
    }
    scroll.zoom = g_pMainGame->scale;
}
