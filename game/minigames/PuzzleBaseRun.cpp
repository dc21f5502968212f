// The first-family base's run: the frame with its end test, the first step with the start
// snapshot, the skip, the reset to the start snapshot, the texts exchanged with the saved game
// record, and the help buttons of the mini window.
#include <pugixml.hpp>

#include <string>

#include "core/CoreLog.h"
#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/HintButton.h"
#include "flow/TextUtils.h"
#include "game/GameWorldQueries.h"
#include "game/minigames/PuzzleBase.h"
#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "gui/XDialog.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "player/SaveRecords.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {
constexpr int kPuzzleGameEvent = 1;
constexpr int kPuzzleStartedEvent = 17;
constexpr int kPuzzleEndedEvent = 18;
const char* const kFinishSound = "finish_mini";

// The saved state of the current sub-location (the location's state entry); null without one.
GameStateRecord* PuzzleLocationState() {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    return profile ? profile->GetActiveSaveLocation().FindObjectEntry(m_nCurrentSubLocation) : nullptr;
}

void PlayPuzzleSound(const char* name) {
    if (ISoundService* sounds = GetMediaServices().sound) sounds->Play(name, false, name);
}

void RefreshPuzzleToolbar() {
    if (g_pGameControlCenter) g_pGameControlCenter->RefreshPuzzleToolbar();
}

void SendPuzzleEvent(int id) { GetEventManager().SendMessage(kPuzzleGameEvent, id, kAnySender); }

// A saved scene that places something.
bool IsPlacingScene(const std::string& text) {
    THOScene scene;
    return LoadHOSceneFromXmlString(scene, text.c_str(), "Scene") && !scene.fields.empty();
}

// A saved state text as the game is given it: one that does not parse is none, with a log line.
std::string ParsedStateText(const std::string& text, const char* what, int game) {
    if (text.empty()) return text;
    pugi::xml_document document;
    if (document.load_string(text.c_str())) return text;
    CoreLog("PuzzleBase: the saved %s of game %d does not parse; the game goes on without it", what, game);
    return {};
}
}  // namespace

bool PuzzleBase::Init() {
    CObjectActionGame::Init();
    return true;
}

void PuzzleBase::ApplyStartStates() { AdvanceConditionStates(true, false); }

void PuzzleBase::Render() { CObjectActionGame::Render(); }

bool PuzzleBase::ReloadDescription() {
    ForgetObjects();
    const bool loaded = CObjectActionGame::ReloadDescription();
    ResolveObjects();
    return loaded;
}

// ---- the frame ----

void PuzzleBase::Update(float dt) {
    if (resetRequest & 1) {
        resetRequest &= ~1;
        Reset();
    }
    // A game ended by its skip (the base's or a game's own, which may end it frames later) is done:
    // objects the skip left short of their last state do not hold it open.
    if ((skipAnswered || skipped) && !AreConditionsMet()) forcedPass = true;
    CObjectActionGame::Update(dt);
    GameStateRecord* state = PuzzleLocationState();
    if (AreConditionsMet()) {
        StepGame(dt);
        return;
    }
    // The game has ended; the end runs once, the rest on every such frame.
    if (!g_bReplayMode && state) state->m_mapGameRunning[GetGameNumber()] = false;
    if (started) {
        // A game whose own later steps finish a skip ends without the end's game event, as the
        // base's skip does.
        if (!skipped) SendPuzzleEvent(kPuzzleEndedEvent);
        UpdateHelpButtons();
        AdvanceConditionStates(true, false);
        PlayPuzzleSound(kFinishSound);
        RefreshPuzzleToolbar();
    }
    if (finalObject && finalObject->GetStateIndex() == behavior.final_object.state) finalObject->IterateState(-1, false);
    // Played again from the extras, a game ended before its first step still passes. (The flow
    // keeps no interaction block that would need clearing here.)
    if (!started && g_bReplayMode) forcedPass = true;
    startSnapshot.clear();
    startStateText.clear();
    savedStateText.clear();
    started = false;
}

void PuzzleBase::StepGame(float dt) {
    GameStateRecord* state = PuzzleLocationState();
    if (!state && !g_bReplayMode) return;  // a first-family game does not run without its location state
    if (!g_bReplayMode) state->m_mapGameRunning[GetGameNumber()] = true;
    stepped = true;
    if (startSnapshot.empty()) {
        RefreshPuzzleToolbar();
        AdvanceConditionStates(true, false);
        SpawnObjects();
        GameStateRecord fresh;
        if (SetDescriptionFields(fresh)) {
            TakeSnapshotTexts(fresh);
            startStateText = fresh.m_srText4;
        }
        OnStartSnapshot();
        started = false;
    }
    if (!started) {
        SendPuzzleEvent(kPuzzleStartedEvent);
        InitGame();
        RestoreState(savedStateText);
        started = true;
        UpdateHelpButtons();
        if (linkedGame && !startSnapshot.empty()) linkedGame->StepGame(0.0f);
    }
    if (!GetGameWorldQueries().ModalDialogOpen()) UpdateGame(dt);
}

void PuzzleBase::TakeSnapshotTexts(const GameStateRecord& record) {
    startSnapshot = record.m_srText3;
    if (!record.m_srText1.empty()) startSnapshot = record.m_srText1;
    if (!record.m_srText7.empty()) startSnapshot = record.m_srText7;
}

void PuzzleBase::TakeStartSnapshot() {
    GameStateRecord fresh;
    if (CObjectActionGame::SetDescriptionFields(fresh)) {
        TakeSnapshotTexts(fresh);
        startStateText = fresh.m_srText4;
    }
    InitGame();
    RestoreState(startStateText);
}

// ---- skip and reset ----

bool PuzzleBase::Skip() {
    OnSkip();
    PlayPuzzleSound(kFinishSound);
    if (finalObject && finalObject->GetStateIndex() == behavior.final_object.state) finalObject->IterateState(-1, false);
    RefreshPuzzleToolbar();
    // When the final object's move ended the conditions, the frames that follow close the game
    // without a second "finish_mini" and without the end's game event: a skipped game sends none.
    if (!AreConditionsMet()) started = false;
    skipped = false;
    skipAnswered = true;
    return true;
}

void PuzzleBase::Reset() {
    skipAnswered = false;
    OnBeforeReset();
    if (!description) return;
    GetWorldObjectRegistry().RemoveGame(this);
    // The objects are gone: nothing may reach them through the map or the references.
    ForgetObjects();
    const std::string snapshot = startSnapshot;
    GameStateRecord fresh;
    fresh.m_srText1 = fresh.m_srText2 = fresh.m_srText3 = snapshot;
    const bool restored = ApplyDescriptionFields(fresh, true);
    if (!restored && !LoadSceneFile(description)) return;
    startSnapshot = snapshot;
    LoadState(startStateText);
    OnReset();
    LoadBehavior();
    if (AreConditionsMet()) {
        InitGame();
        RestoreState(savedStateText);
    }
    OnObjectsResolved();
    if (!restored) AdvanceConditionStates(true, false);
    InitGameAgain();
}

// ---- the saved game record ----

bool PuzzleBase::SetDescriptionFields(GameStateRecord& record) {
    if (!CObjectActionGame::SetDescriptionFields(record)) return false;
    record.m_srText5 = startSnapshot;
    record.m_srText6 = startStateText;
    if (std::optional<std::string> state = SaveState()) record.m_srText4 = std::move(*state);
    return true;
}

bool PuzzleBase::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    if (!CObjectActionGame::ApplyDescriptionFields(record, flag)) return false;
    const int game = GetGameNumber();
    startSnapshot = record.m_srText5;
    // A start snapshot that cannot be placed again is replaced by the scene as it was restored: a
    // reset then returns to it, and the first step does not lay the game out a second time.
    if (!startSnapshot.empty() && !IsPlacingScene(startSnapshot)) {
        CoreLog("PuzzleBase: the saved start snapshot of game %d cannot be read; the restored scene takes its place",
                game);
        GameStateRecord restored;
        startSnapshot.clear();
        if (CObjectActionGame::SetDescriptionFields(restored)) TakeSnapshotTexts(restored);
    }
    startStateText = ParsedStateText(record.m_srText6, "start state", game);
    savedStateText = ParsedStateText(record.m_srText4, "state", game);
    LoadState(savedStateText);
    finishedFlag = IsFinished();
    return true;
}

// ---- the mini window's help buttons ----

void PuzzleBase::UpdateHelpButtons() {
    if (!GetGameWorldQueries().HasControlCentre()) return;
    IGuiHost& gui = GetGuiHost();
    CBaseGui* skip = gui.FindGuiObject("SkipMiniWindowBtn");
    CBaseGui* menu = gui.FindGuiObject("right_menu");
    CBaseGui* hint = menu ? menu->FindChild("ButtonHint", true) : nullptr;
    if (!skip || !hint) return;
    const bool playing = AreConditionsMet();
    skip->SetVisible(playing);
    if (playing) {
        SetHintButtonEnabled(false);
        if (!skip->IsEnabled()) skip->SetEnable(true);
    } else {
        skip->SetEnable(false);
        if (!hint->IsEnabled()) SetHintButtonEnabled(true);
    }
}

void PuzzleBase::ShowLoseDialogOrRestart() {
    if (loseDialog)
        loseDialog->Show();
    else
        InitGameAgain();
}
