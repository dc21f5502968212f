// The control centre's frame: pending finishes and closes, its display root and fades, the close
// button, hints and the input gate, the emitters and dialogs watched each frame, the developer
// keys, the play states, the score and time texts and the looping sounds, in that order.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/CoreEngine.h"
#include "core/CoreLog.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "core/Stage.h"
#include "core/TimeText.h"
#include "core/TutorialEvents.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "data/WorldObjectRecords.h"
#include "engine/system/Engine.h"
#include "engine/system/InputEvent.h"
#include "engine/text/Localization.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameCursor.h"
#include "flow/GameScreenLookups.h"
#include "flow/GuiLookup.h"
#include "flow/HintButton.h"
#include "flow/PlayHost.h"
#include "flow/ScoreCounter.h"
#include "flow/ScreenHandlerHooks.h"
#include "game/BaseGame.h"
#include "game/HintSearchResult.h"
#include "gui/BaseGui.h"
#include "gui/CheckBox.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "gui/XDialog.h"
#include "player/ItemList.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {
constexpr float kFrameBlendSpeed = 100.0f;
constexpr float kAddlyDimTarget = 128.0f;
constexpr float kAddlyDimSpeed = 500.0f;
constexpr float kMapArrivalSpeed = 1000.0f;
constexpr float kLoopSoundWait = 0.5f;
constexpr float kHintChargeShort = 0.001f;
constexpr float kSkipChargeShort = 99.9f;
constexpr int kCheatBoxCodeA = 13;
constexpr int kCheatBoxCodeB = 15;
constexpr const char* kUpdInventoryEvent = "OBJECT_FLY_END";
constexpr int kUpdMenuFadeAction = 1;
constexpr int kUpdHiddenTypeA = 43;
constexpr int kUpdHiddenTypeB = 157;
constexpr int kUpdParticleFreeGame = 113;
// The developer key T: the trigger kinds "ITERATE_OBJECT" and "START_LEAVE_CURRENT_SCENE" fired
// with this name.
constexpr int kUpdRevealIterateKind = 2;
constexpr int kUpdRevealLeaveSceneKind = 11;
constexpr const char* kUpdRevealEvent = "VISIBLE_ENABLE";

Engine* UpdEngine() { return GetCoreEngine(); }

bool UpdKeyDown(int key) { return CGameControlCenter::KeyPressed(key); }

bool UpdKeyHeld(int key) {
    Engine* engine = UpdEngine();
    return engine && engine->Input_GetKeyState(key);
}

bool UpdVisible(const char* name) {
    CBaseGui* control = FindGuiObject(name);
    return control && control->IsVisible();
}

TSaveLocation* UpdSaveLocation() {
    SaveLocationOwner* owner = GetProfileQueries().CurrentProfile();
    return owner ? &owner->GetActiveSaveLocation() : nullptr;
}

Profile* UpdProfile() { return GetProfileManager().GetCurrentProfile(); }

void UpdStepEmitter(int handle, float dt) {
    IParticleService* particles = GetMediaServices().particles;
    if (particles && handle >= 0) particles->UpdateEmitter(handle, dt);
}

bool UpdEmitterWorking(int handle) {
    IParticleService* particles = GetMediaServices().particles;
    return particles && handle >= 0 && particles->IsWorking(handle);
}

engVector UpdMouse() {
    engVector mouse;
    GetGuiHost().GetMousePos(&mouse.x, &mouse.y);
    return mouse;
}

CBaseGui* UpdCloseButton() { return g_pCloseMiniWindowBtn ? g_pCloseMiniWindowBtn : FindGuiObject("CloseMiniWindowBtn"); }

void UpdSetText(CBaseGui* control, const std::wstring& text) {
    if (control) control->SetText(text);
}

// Closes a dialog of the game screen when it is visible and the point lies outside it.
bool UpdCloseWhenClickedOutside(const char* name) {
    auto* dialog = dynamic_cast<CXDialog*>(FindGuiObject(name));
    if (!dialog || !dialog->IsVisible() || dialog->HitTest(true)) return false;
    dialog->Close(0);
    return true;
}

// The two "Box" messages of the developer key B, to one control.
void UpdSendBoxMessages(CBaseGui* control) {
    if (!control) return;
    control->OnMessage(Msg::InitWithCode(kCheatBoxCodeA));
    control->OnMessage(Msg::InitWithCode(kCheatBoxCodeB));
}

// The developer key K in a hidden-object main game: every item of the current player's inventory
// whose world object waits in its current state for the inventory event (an object's flight into
// the inventory ended, "OBJECT_FLY_END") moves on to its next state and leaves the inventory, which
// is then rebuilt.
void UpdIterateInventoryObjects() {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    if (!profile) return;
    ItemList& items = profile->GetActiveSaveLocation().GetLocationState(g_nCurrentPlayer).items;
    std::vector<std::string> names;
    for (const Item& item : items) names.push_back(item.name);
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    for (const std::string& name : names) {
        CWorldObject* object = registry.FindObjectByDescriptionName(name, g_pMainGame);
        const TStateHidingObjDesc* state = object ? object->GetCurrentState() : nullptr;
        if (!state || state->event != kUpdInventoryEvent) continue;
        object->IterateState(-1, false);
        RemoveItemUnit(items, name, true);
    }
    GetPlayHost().RefreshInventory();
}
}  // namespace

std::function<bool(int key)>& CGameControlCenter::KeyPressedSource() {
    static std::function<bool(int key)> source;
    return source;
}

bool CGameControlCenter::KeyPressed(int key) {
    if (const auto& source = KeyPressedSource()) return source(key);
    Engine* engine = UpdEngine();
    return engine && engine->Input_KeyDown(key);
}

float CGameControlCenter::HintChargeTime() {
    Profile* profile = UpdProfile();
    const float base = profile ? profile->m_Options.m_fHintRechargeTime : GameParams().hint_charge_time;
    return base + GameParams().first_hint_charge_time;
}

void CGameControlCenter::CloseAllAdditionalGames(const char* reason) {
    while (g_pMainGameDesc && !g_pMainGameDesc->m_AddlyGames.empty()) {
        std::vector<TGame*>& list = g_pMainGameDesc->m_AddlyGames;
        const size_t before = list.size();
        if (CBaseGame* game = list.front()->m_pGame) game->SetGameAlpha(0);
        CloseMiniWindow(false, false);
        if (!g_pMainGameDesc || g_pMainGameDesc->m_AddlyGames.size() < before) continue;
        CoreLog("CGameControlCenter::Update: closing the additional games (%s) left %d open", reason,
                static_cast<int>(before));
        break;
    }
}

void CGameControlCenter::StepMainGameAlpha(float dt) {
    const float speed = GameParams().alpha_translate ? 800.0f : 80000.0f;
    ApproachValue(g_fMainGameAlpha, 255.0f, speed, &dt);
    if (g_fMainGameAlpha < 255.0f || !g_pOutgoingGame) return;
    CBaseGame* outgoing = g_pOutgoingGame;
    g_pOutgoingGame = nullptr;
    GetWorldObjectRegistry().RemoveGame(outgoing);
    ForgetGame(outgoing);
}

void CGameControlCenter::Update(float dt) {
    // The span flag is restored on every way out, a nested rerun included.
    struct InsideUpdate {
        explicit InsideUpdate(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
        ~InsideUpdate() { flag_ = before_; }
        InsideUpdate(const InsideUpdate&) = delete;
        InsideUpdate& operator=(const InsideUpdate&) = delete;
        bool& flag_;
        const bool before_;
    } inside(m_bInsideUpdate);
    // Pending finish and close requests.
    if (!g_pGameControlCenter) return;
    // The level runs on: the tutorial's "accept level" condition holds until its next pass (a
    // match-3 game clears it as it starts).
    GetTutorialEvents().acceptLevel = true;
    if (m_pFinishRequest) {
        FinishAdditionalGame(m_pFinishRequest);
        m_pFinishRequest = nullptr;
    }
    if (g_bCloseAllMiniWindows) {
        g_bCloseAllMiniWindows = false;
        CloseAllAdditionalGames("close all");
    }
    // The in-game menu's "button_finish_minigame" raised the finish switch: the mini window's game
    // finishes as if solved (the completion of additional games takes it from here).
    if (DebugFinishMiniGame()) {
        DebugFinishMiniGame() = false;
        if (m_pMiniWindowGame || g_pAdditionalGame) m_bFinishMiniGame = true;
    }

    // The own display root and the frame blend.
    if (m_pStage) m_pStage->Update(dt);
    m_fFrameBlendDelay -= dt;
    if (m_fFrameBlendDelay < 0) ApproachValue(m_fFrameBlend, 0.0f, kFrameBlendSpeed, &dt);

    // The additional game's time and the close button.
    if (g_pAdditionalGame && g_pAdditionalGame->levelTime > 0) g_pAdditionalGame->levelTime -= dt;
    if (CBaseGui* close = UpdCloseButton()) {
        CBaseGui* task = FindGuiObject("task_dialog");
        const bool taskUp = task && task->IsVisible() && task->IsEnabled();
        const bool on = !HasBlockingObject() && !BlockingMoviePlaying() && !taskUp;
        if (close->IsEnabled() != on) close->SetEnable(on);
    }

    // The registry's per-frame step (triggers whose targets left drop out), movie zoom and the
    // close of every additional game before a player switch.
    GetWorldObjectRegistry().PurgeTriggers();
    UpdateMovieZoom();
    if (!g_bReplayMode && !IsMiniWindowBusy() && g_bPlayerSwitchPending && g_pMainGameDesc &&
        !g_pMainGameDesc->m_AddlyGames.empty())
        CloseAllAdditionalGames("player switch");

    // The hint ability and the additional game's alpha.
    UpdateHintAbility(dt);
    m_fAddlyAlpha = g_pAdditionalGame ? g_pAdditionalGame->EffectiveAlpha() : 0.0f;

    // Input gate and the developer's menu request.
    Engine* engine = UpdEngine();
    if (!IsBlockingDialogShown(true) && g_nFadeAction != kUpdMenuFadeAction) {
        if (engine && !engine->Input_IsEnabled() && !engine->Input_GetKeyState(KEY_LBUTTON))
            engine->Input_SetEnabled(true);
    } else {
        SetGameCursor(0);
        if (engine) engine->Input_SetEnabled(false);
    }
    // The developer's request lasts the frame it was raised in.
    if (m_bDeveloperMenuRequest) {
        m_bDeveloperMenuRequest = false;
        OnMenuButton(FindGuiObject("ButtonMenu"));
    }
    if (m_bInputBlockOnce) {
        m_bInputBlockOnce = false;
        m_bLeftButtonNow = false;
        if (engine) engine->Input_SetEnabled(false);
    } else {
        m_bLeftButtonNow = UpdKeyHeld(KEY_LBUTTON);
    }
    const bool leftPressed = m_bLeftButtonNow && !m_bLeftButtonBefore;

    // Idle timer and the interface emitters.
    m_fIdleTimer -= dt;
    UpdStepEmitter(m_nLocationParticle, dt);
    if (!UpdVisible("dialog_dialogs") && !UpdVisible("dialog_dialogs_obj")) UpdStepEmitter(m_nNotebookParticle, dt);
    UpdStepEmitter(m_nMenuParticle, dt);
    UpdStepEmitter(m_nHintActiveParticle, dt);
    UpdStepEmitter(m_nHintInactiveParticle, dt);
    if (UpdEmitterWorking(m_nSkipLoadingParticle)) UpdStepEmitter(m_nSkipLoadingParticle, dt);

    // Back sounds, earthquake, hint particle, world objects, the own fade, the crucible.
    PlayHost& host = GetPlayHost();
    UpdateGameBackSounds(dt);
    UpdateEarthquake(dt);
    UpdateHintReadyEffect(dt);
    m_bBlockingDialogBefore = IsBlockingDialogShown(false);
    GetWorldObjectRegistry().UpdateObjects(dt);
    CBlackBlender::Update(dt);
    if (host.CrucibleExists()) host.UpdateCrucible(dt);

    // The world object waiting for "dialog_dialogs_obj" to close.
    if (m_pPendingObject && !UpdVisible("dialog_dialogs_obj")) {
        CWorldObject* object = m_pPendingObject;
        m_pPendingObject = nullptr;
        if (g_pMainGame) g_pMainGame->ActionForObjects(object);
        object->IterateState(-1, false);
    }
    // An object the location logic has just found counts in the global-object search list.
    CountGlobalObjectFound();

    // The hint animation and the hint made ready.
    IGuiHost& gui = GetGuiHost();
    gui.UpdateAnimation(g_nHintAnim, m_bBlockingDialogBefore ? 0.0f : dt);
    if (!GetHintButton()) FindHintButton();
    if ((host.FastHint() || g_nHintAnim >= 0) && g_bLocationSceneReady && !g_bTutorialLock) {
        m_bHintShown = true;
        if (GetHintButton() && g_nHintAnim >= 0 && g_pMainGame && !g_pMainGame->IsMiniGame() && !g_bAddlyGameRunning) {
            SetHintButtonEnabled(true);
            SetHintButtonVisible(true);
        }
        g_fHintCharge = HintChargeTime();
        if (IParticleService* particles = GetMediaServices().particles) {
            if (m_nHintActiveParticle >= 0) particles->StartEmitter(m_nHintActiveParticle);
            if (m_nHintInactiveParticle >= 0) particles->StopEmitter(m_nHintInactiveParticle, false);
        }
    }

    // A press outside the frame of "Get_Object" (fully shown, and allowing it) closes it after
    // its pause; a press outside "Get_Object_After_Level" closes that one.
    if (leftPressed) {
        auto* getObject = dynamic_cast<CXDialog*>(FindGuiObject("Get_Object"));
        if (g_pMainGame && getObject && getObject->IsVisible() && getObject->IsFullyShown() &&
            getObject->AllowsOutsideClickClose() && !getObject->FrameContainsPoint(UpdMouse())) {
            getObject->CloseAfterPause(true, true);
            g_pMainGame->PutAwayHeldObject();
            if (CBaseGui* image = getObject->FindChild("MainImage", true)) image->SetVisible(false);
        }
        UpdCloseWhenClickedOutside("Get_Object_After_Level");
    }

    // The notepad indicator and the notepad's new entries.
    if (!g_bTutorialLock) UpdateNotepadIndicator(dt);
    TSaveLocation* save = UpdSaveLocation();
    if (!g_bReplayMode && save && !g_bTutorialLock && save->GetCurrentIdList().size() != m_nNotepadIdCount) {
        m_NotepadIndicator.flag = true;
        CBaseGui* button = m_NotepadIndicator.button ? m_NotepadIndicator.button : FindGuiObject("NotepadBtn");
        if (button && !UpdVisible("notepad_dialog")) {
            button->SetEnable(true);
            button->SetVisible(true);
            if (auto* box = dynamic_cast<CCheckBox*>(button); box && box->GetCheck()) box->SetCheck(true);
        }
        m_nNotepadIdCount = save->GetCurrentIdList().size();
    }

    // Developer keys.
    if (gui.CheatMode()) {
        if (UpdKeyDown(KEY_F1 + 5) && save && FindGuiObject("notepad_dialog")) {
            std::vector<int>& ids = save->GetCurrentIdList();
            for (int id : host.NotepadPageIds())
                if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
        }
        if (UpdKeyDown('G')) {
            auto* list = dynamic_cast<CXDialog*>(GetGuiManager().GetDialog(2, "show_all_game_dialog"));
            if (list && !list->IsVisible()) list->Show();
        }
        if (UpdKeyDown('T')) {
            host.CreateCrucible();
            if (save) save->m_bCrucibleActive = true;
            // The objects that wait for the developer's reveal: states waiting on an object
            // iteration or on the scene-leave kind (which nothing else fires) named "VISIBLE_ENABLE".
            if (g_pMainGame)
                for (int kind : {kUpdRevealIterateKind, kUpdRevealLeaveSceneKind})
                    GetWorldObjectRegistry().FireTrigger(kind, kUpdRevealEvent, "");
        }
        if (UpdKeyDown(KEY_SPACE) && GetHintButton()) {
            HintSearchResult result;
            UseHint(&result);
        }
        if (UpdKeyDown('H') && g_fHintCharge < HintChargeTime() - kHintChargeShort)
            g_fHintCharge = HintChargeTime() - kHintChargeShort;
        if (UpdKeyDown('S')) {
            g_fSkipChargeDelay = 0;
            g_fSkipChargePercent = kSkipChargeShort;
        }
        if (UpdKeyDown('K') && g_pMainGame && !g_bAddlyGameRunning) {
            const TGame* desc = g_pMainGame->GetDescription();
            const int type = desc ? desc->game_type : -1;
            if (type == kUpdHiddenTypeA || type == kUpdHiddenTypeB)
                UpdIterateInventoryObjects();
            else
                g_pMainGame->CheatAction();
        }
        if (UpdKeyDown('B')) {
            CBaseGui* box = FindGuiObject("Box");
            UpdSendBoxMessages(box);
            UpdSendBoxMessages(FindGuiObject("ParallelGameSphere"));
            if (box && UpdKeyHeld(KEY_CTRL))
                for (intrusive_ptr<BaseObject> child = box->GetFirstChild(); child; child = child->GetNextSibling())
                    UpdSendBoxMessages(dynamic_cast<CBaseGui*>(child.get()));
        }
    }

    // Game 113 keeps the particles of "SomeObject_on" off while it runs as an additional game.
    if (g_pMainGameDesc)
        for (TGame* entry : g_pMainGameDesc->m_AddlyGames)
            if (entry && entry->m_pGame && entry->m_pGame->GetGameNumber() == kUpdParticleFreeGame)
                if (CBaseGui* control = FindGuiObject("SomeObject_on"))
                    for (CParticleRef& particle : control->particles) particle.Stop();

    // The dim behind additional games.
    bool anyRunning = false;
    if (g_pMainGameDesc)
        for (TGame* entry : g_pMainGameDesc->m_AddlyGames) anyRunning = anyRunning || (entry && entry->m_pGame);
    ApproachValue(m_fAddlyDim, anyRunning ? kAddlyDimTarget : 0.0f, kAddlyDimSpeed, &dt);

    // Inventory under the tutorial splash, the map's blend, the map button.
    if (UpdVisible("tutorial_hint_splash")) host.UpdateInventoryPanel(dt);
    float mapBlend = 0;
    if (host.GlobalMapScrollBlend(&mapBlend)) alpha = mapBlend;
    if (g_pRightMenu)
        if (CBaseGui* map = FindGuiObject("ButtonMap"))
            map->SetEnable(!UpdVisible("hint_splash") && !(g_pMainGameDesc && g_pMainGameDesc->disable_lab));

    // The arrival on the global map.
    if (m_bMapArrival && !ApproachValue(m_fMapArrival, 0.0f, kMapArrivalSpeed, &dt)) {
        m_bMapArrival = false;
        if (UpdVisible("global_map_dialog")) RecordLocationVisit();
    }

    // The hint lock.
    if (HintButtonLock() && GetHintButton()) GetHintButton()->SetEnable(false);

    // The play states.
    const PlayStateOutcome outcome = RunPlayState(dt);
    if (outcome == PlayStateOutcome::EndUpdate) return;

    // Score and time texts.
    if (outcome == PlayStateOutcome::Continue && g_pMainGame) {
        Profile* profile = UpdProfile();
        const int bonus = profile ? profile->m_nGlobalObjectPoints : 0;
        UpdSetText(m_pTextScores, std::to_wstring(GetScoreCounter().Total() + bonus));
        const bool relax = g_bReplayMode || (profile && profile->m_Options.m_bRelaxMode);
        Localization& words = GetLocalization();
        if (relax) {
            UpdSetText(m_pTextTimeLeft, words.GetText("Relax Mode"));
        } else {
            UpdSetText(m_pTextTimeLeft, words.GetText("Time") + L": " + FormatTime(g_pMainGame->GetRemainingTime()));
        }
    }

    // The left button of this frame, and a requested second run.
    m_bLeftButtonBefore = m_bLeftButtonNow;
    if (g_bRerunUpdate) {
        g_bRerunUpdate = false;
        Update(0);
    }

    // The ability buttons of the two special main games.
    const int mainNumber = g_pMainGame ? g_pMainGame->GetGameNumber() : -1;
    const struct {
        int game;
        const char* ability;
        const char* cover;
    } abilities[] = {{2, "OculusAbility2", "OculusAbility1"}, {4, "OculusAbility3", "OculusAbility_4_cover"}};
    for (const auto& a : abilities) {
        if (mainNumber != a.game || !UpdVisible(a.ability)) continue;
        if (CBaseGui* cover = FindGuiObject(a.cover)) {
            cover->SetEnable(g_bAddlyGameRunning);
            cover->SetVisible(g_bAddlyGameRunning);
        }
    }

    // Looping sounds and the recorded zoom object.
    StartSavedLoopSounds();
    if (!IsGameBlocked()) {
        m_fLoopSoundTimer -= dt;
        if (m_fLoopSoundTimer < 0) StopSavedLoopSounds();
    } else {
        m_fLoopSoundTimer = kLoopSoundWait;
    }
    StartZoomObject();
}
