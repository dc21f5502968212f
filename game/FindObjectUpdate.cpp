// The playable location's frame: the pointer and the press, the hovered object and what blocks it,
// the timed and scripted objects, the dispatch and the found step, the win delay and the combo
// timer. A press is the frame in which the left button is held and was not held before.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "data/Vocabulary.h"
#include "data/WorldObjectRecords.h"
#include "engine/text/Utf8.h"
#include "flow/FlowGlobals.h"
#include "flow/PlayHost.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/LocationHost.h"
#include "gui/BaseGui.h"
#include "gui/Button.h"
#include "gui/GuiHost.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "player/SaveRecords.h"
#include "world/ObjectLoading.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kFindGameEventType = 1;
constexpr int kObjectPressedEvent = 39;
constexpr int kFalseClickEvent = 16;
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
constexpr int kKeyPageUp = 0x21;
constexpr int kKeyPageDown = 0x22;
constexpr int kKeyHome = 0x24;
// The cursors of an exit: into another game, into a map level.
constexpr int kExitCursor = 5;
constexpr int kMapLevelCursor = 6;

// Action types the frame update tests (positions in the action type names).
constexpr int kActClick = 1;
constexpr int kActPersDialog = 5;
constexpr int kActAutoPlayGame = 7;
constexpr int kActCombineObjOnCreate = 8;
// The staged search's type and the end state it keeps in findListKind.
constexpr int kStagedSearchType = 2000;
constexpr int kStagedSearchDone = 10;
constexpr int kActSwapSpriteStatesAuto = 11;
constexpr int kActWaitTime = 13;
constexpr int kActWaitTimeWithHint = 14;
constexpr int kActMoviePlay = 15;
constexpr int kActAviPlay = 17;
constexpr int kActActionGui = 34;
constexpr int kActStartGame = 43;
constexpr int kActAction = 46;

// Tutorial close-condition kinds.
constexpr int kTutOk = 9;
constexpr int kTutDragCombi = 11;
constexpr int kTutFindObj = 12;
constexpr int kTutStartGame = 23;
constexpr int kTutInventoryOpen = 21;
constexpr int kTutClickActive = 22;
constexpr int kTutIterateObject = 24;
constexpr int kTutCombineDrag = 25;
constexpr int kTutObjectInState = 27;
constexpr int kTutClickDrag = 31;
// ApplyBlockers tests this kind, not TutorialGate: while such a step is current, it cancels the
// press and clears the hover whatever object is under the pointer.
constexpr int kTutPlayGame = 32;

CBaseGui* FindUpdateControl(const char* name) { return GetGuiHost().FindGuiObject(name); }

bool UpdateControlShown(const char* name) {
    CBaseGui* control = FindUpdateControl(name);
    return control && control->IsVisible();
}

// The control, visible, contains the point at its screen position.
bool UpdateControlHasPoint(CBaseGui* control, float px, float py) {
    // A missing or hidden control contains no point, so callers can hand over the result of
    // FindUpdateControl without testing it.
    if (!control || !control->IsVisible()) return false;
    const engVector saved = control->position;
    // ContainsPoint is asked while the control stands at its screen position. The saved position
    // must go back before the return, or a mere pointer test would move the control on the
    // interface.
    control->SetPositionV(control->GetScreenPosition(true));
    const bool inside = control->ContainsPoint(engVector{px, py});
    control->SetPositionV(saved);
    return inside;
}

// A null object gives a null state, so the callers need one null test for both cases.
const TStateHidingObjDesc* UpdateStateOf(CWorldObject* object) { return object ? object->GetCurrentState() : nullptr; }

std::wstring UpdateWide(const std::string& text) { return ToWide(text); }

bool CheatModeOn() { return GetGuiHost().CheatMode(); }

}  // namespace

// The steps share their results through members: hovered, processedObject with processedKind,
// pressConsumed, pressCancelled and cursor. Each later step relies on what the earlier ones left
// there, so moving a step changes who gets the press. An early return also skips EndOfFrame, and
// with it the combo timer, the fading objects and the pending activations of that frame.
void CFindObject::Update(float dt) {
    LocationHost& host = GetLocationHost();
    LocationDeveloperSwitches& switches = host.DeveloperSwitches();
    lastFrameDt = dt;
    // These five lines forget the previous frame's outcome. A processedObject left over from it
    // would be dispatched again, because RunDispatch prefers it to the hovered object.
    pressConsumed = false;
    pressCancelled = false;
    processedObject = nullptr;
    processedKind = -1;

    NoteStep(1);
    CBaseGame::Update(dt);
    NoteStep(2);
    // The base update has already run here. The two held flags keep the values of the last frame
    // that got further, because nothing below this line runs while the game is paused or frozen.
    if (host.GamePaused() || (CheatModeOn() && switches.freeze)) return;
    NoteStep(3);
    if (CheatModeOn()) RebuildDebugLines();

    NoteStep(4);
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    // Objects that have left the registry are dropped before anything else reads the list;
    // EndOfFrame dereferences the remaining pointers without a test.
    fadingObjects.remove_if([&registry](CWorldObject* object) { return !registry.FindRegisteredObject(object); });
    if (IParticleService* particles = GetMediaServices().particles) {
        if (description && description->m_nParticleWin != -1) particles->UpdateEmitter(description->m_nParticleWin, dt);
        if (clickEmitter != -1) particles->UpdateEmitter(clickEmitter, dt);
    }

    NoteStep(5);
    float px = 0.0f, py = 0.0f;
    host.PointerPosition(&px, &py);
    framePointer = engVector{px, py};
    NoteStep(7);
    // This stands before the return for the two dialogs below, so the win delay keeps counting
    // while one of them covers the location.
    UpdateWinDelay(dt);
    NoteStep(8);
    if (UpdateControlShown("extra_boudoir") || UpdateControlShown("achievements_dialog")) return;

    NoteStep(9);
    const bool held = host.KeyHeld(kLeftButton);
    // With held running false, true, true over three frames, press is false, true, false. It is
    // not const because ApplyBlockers takes it by reference and clears it when the pointer is over
    // the interface.
    bool press = held && !heldBeforeClick;
    if (host.KeyHeld(kRightButton)) cheatPicked = nullptr;

    NoteStep(10);
    // True means that a click-through object took the click and HoverStep has already updated
    // heldBeforeClick.
    if (HoverStep(px, py, held, press)) return;

    NoteStep(11);
    // The gate is asked while the button is held, not just in the frame of the press, so an object
    // the tutorial step refuses stops the rest of the frame until the button is released or the
    // pointer leaves it.
    if (held && !TutorialGate(hovered)) {
        heldBeforeClick = held;
        return;
    }
    // The event goes out before ApplyBlockers, so its listeners also hear of presses that a dialog
    // or the interface then cancels. PressRecords, further down, sees the hover after the
    // blockers.
    if (hovered && press)
        GetEventManager().SendMessage(kFindGameEventType, kObjectPressedEvent, reinterpret_cast<EventSender>(hovered));
    // Written just for a non-null hover, so it keeps the last object the pointer was on while the
    // pointer crosses empty ground.
    if (hovered) PreviousHoveredObject() = hovered;

    NoteStep(12);
    if (CheatModeOn() && held && !switches.developerPick) cheatPicked = hovered;

    NoteStep(13);
    ApplyBlockers(px, py, held, press);
    HoveredObject() = hovered;
    NoteStep(14);
    CheatDisplay(press);
    NoteStep(15);
    // ApplyBlockers drops objects with a receiverMutex other than 0, except while the current
    // tutorial step locks the scene. This line catches the positive ones in that case too, but
    // after HoveredObject() and the cheat display have seen them.
    if (hovered && hovered->receiverMutex > 0) hovered = nullptr;
    NoteStep(16);
    PressRecords(press);

    NoteStep(17);
    if (press) {
        if (GetInterfaceKind() == 2) FadeOutHintParticles(1.0f);
        if (hovered && hovered->GetDescription() && hovered->GetDescription()->global_inventory_object) {
            AddObjectToInventory(hovered);
            hovered->DetachFromInactiveGames();
            // Both held flags are set on an early exit, otherwise the button still being down in
            // the next frame would count as a new press.
            heldBeforeClick = heldBeforeFound = held;
            return;
        }
    }
    CBaseGui* splash = FindUpdateControl("hint_splash");
    NoteStep(18);
    if (!exitAreas && UpdateControlHasPoint(FindUpdateControl("back_inv"), px, py)) hovered = nullptr;
    NoteStep(19);
    // The game's own cursor ("game_cursor"), 0 when it names none of the game cursors.
    cursor = description ? std::max(host.CursorIndex(description->game_cursor), 0) : 0;
    GetGuiHost().SetGameCursor(cursor, 0.0f, false);

    NoteStep(20);
    if (MapLevelExitStep(press)) {
        heldBeforeClick = heldBeforeFound = held;
        return;
    }
    NoteStep(21);
    SavedGlobalObjectsStep();
    NoteStep(22);
    CBaseGui* splashOk = splash ? splash->FindChild("button_ok", true) : nullptr;
    const bool splashWaits = splash && splash->IsVisible() && splashOk && splashOk->IsVisible();
    // From here to the dispatch several steps may write processedObject, and the last one wins:
    // AutoPlayObjects, then TimedObjects, then ScriptedObjects, then the dialog object below.
    // Their order is therefore their priority, lowest first.
    if (!splashWaits && IsOwnedObjectsWalkAllowed()) AutoPlayObjects();
    NoteStep(23);
    if (IsOwnedObjectsWalkAllowed()) TimedObjects(dt);

    NoteStep(24);
    if (ProcessDragFrame(press)) {
        heldBeforeClick = heldBeforeFound = held;
        return;
    }
    NoteStep(25);
    ScriptedObjects();
    NoteStep(26);
    // The release of the button plays a dialog that waits for a click: ScriptedObjects has just
    // set dialogObject and disarmed it, and this step arms it and makes it the processed object. A
    // step that locks the scene, or a visible or missing splash, leaves it waiting.
    if (host.KeyWentUp(kLeftButton) && dialogObject && !host.DialogBlocking()) {
        TutorialStepView step;
        const bool locks = host.CurrentTutorialStep(&step) && step.locksScene;
        if (!locks && splash && !splash->IsVisible()) {
            dialogArmed = true;
            processedObject = dialogObject;
            processedKind = kActPersDialog;
        }
    }
    NoteStep(27);
    RunDispatch(press, pressCancelled);
    NoteStep(28);
    // The two exit steps split the exits by the record's mini_window flag, so one press cannot
    // open both. Both respect pressCancelled.
    if (OpenMiniWindowExit(press)) {
        heldBeforeClick = heldBeforeFound = held;
        return;
    }
    if (ProcessExitPress(press)) {
        heldBeforeClick = heldBeforeFound = held;
        return;
    }
    NoteStep(30);
    // heldBeforeClick takes the new value here, but heldBeforeFound still has that of the previous
    // frame. The click animation below needs that older value to start once per press instead of
    // in each frame the button is held.
    heldBeforeClick = held;
    if (hovered) {
        const TStateHidingObjDesc* state = UpdateStateOf(hovered);
        if (state && held && !heldBeforeFound && !state->click_anim.empty()) hovered->PlayClickAnimation();
        const bool movieIdle = !hovered->movie || hovered->movie->IsFinished();
        if (state && !state->cross_anim.name.empty() && movieIdle) hovered->PlayCrossAnimation();
    }
    NoteStep(31);
    // A used inventory item consumes the press, so FoundStep neither counts the object beneath as
    // found nor reports a false click.
    if (UseHeldInventoryItem(press)) pressConsumed = true;
    NoteStep(32);
    HoverCursor();
    NoteStep(33);
    FoundStep(press);
    NoteStep(34);
    EndOfFrame(dt, held);
}

// The exits into the mini window: a press on an object that one of this game's
// sub-games marked for the mini window names (its type and state) starts that game there.
bool CFindObject::OpenMiniWindowExit(bool press) {
    if (!press || pressCancelled || !hovered || GetProfileQueries().ReplayMode()) return false;
    TSubGameDesc* record = nullptr;
    const int n = GetSubGameOfObject(hovered, nullptr, &record);
    // The record must name the same game that the lookup returned, and the current sub-location
    // must know that game; otherwise the press is left to the following steps.
    if (n == -1 || !record || record->game != n || !record->mini_window || !g_pCurrentSubLocation ||
        !g_pCurrentSubLocation->FindGame(n))
        return false;
    StartSubGame(record);
    return true;
}

// A press on an exit to a game of this sub-location that opens in this game's place (not in the
// mini window): the exit cursor shows and the control centre switches to that game; in replay mode
// the game ends itself instead.
bool CFindObject::ProcessExitPress(bool press) {
    if (!press || pressCancelled || !hovered || !g_pCurrentSubLocation) return false;
    TSubGameDesc* record = nullptr;
    const int n = GetSubGameOfObject(hovered, nullptr, &record);
    // An exit that leads back to this very game is not taken, so the game is never asked to
    // restart itself from inside its own frame.
    if (n == -1 || !record || record->mini_window || n == GetGameNumber() || !g_pCurrentSubLocation->FindGame(n))
        return false;
    if (GetProfileQueries().ReplayMode()) {
        // In replay mode no other game is started. The flag is kept through the next frame by
        // UpdateWinDelay, which restores a finishedFlag that was set before it recomputed the
        // value.
        finishedFlag = true;
        const int type = description ? description->game_type : -1;
        if (type == kStagedSearchType || type == 43 || type == 157) OnReplayExit();
        return true;
    }
    cursor = kExitCursor;
    GetGuiHost().SetGameCursor(cursor, 0.0f, false);
    StartSubGame(record);
    return true;
}

// An exit to a map level (the sub-location its sub-game entry names): the cursor shows the way
// while the level can be entered (not yet visited and completed on the map, or visited and not
// completed); a press while the map counts the level as completed keeps the level as the exit's
// and ends the frame.
bool CFindObject::MapLevelExitStep(bool press) {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    TSaveLocation* saved = profile ? &profile->GetActiveSaveLocation() : nullptr;
    const int level = hovered ? GetSubGameSubLocation(hovered) : -1;
    if (level == -1 || !saved) return false;
    // The cursor is set by hovering alone, without a press. HoverCursor runs later in the frame
    // and can replace it with the cursor named by the object's state.
    if (MapLevelEnterable(level)) cursor = kMapLevelCursor;
    if (!press || !GetPlayHost().MapLevelCompleted(level)) return false;
    exitLevel = level;
    return true;
}

// A map level can be entered while it is not yet visited and the map counts it as completed, or
// while it is visited and not completed.
bool CFindObject::MapLevelEnterable(int level) {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    if (!profile) return false;
    const TSaveLocation& saved = profile->GetActiveSaveLocation();
    // A level missing from m_mapGames has not been visited, so the map answers for it. Once it has
    // an entry, the saved location answers, and a completed level is closed again.
    if (saved.m_mapGames.count(level) == 0) return GetPlayHost().MapLevelCompleted(level);
    return !saved.IsSubLocationCompleted(level);
}

// The saved global objects (the current player's items, each at its saved state): the first in
// an "AutoPlayGame" state is kept as the auto-play target; the first in a "CombineObjOnCreate"
// state applies that state's lists and moves on to its next state.
void CFindObject::SavedGlobalObjectsStep() {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    if (!profile) return;
    bool autoPlayTaken = false, combined = false;
    // The items are taken by reference because the step below changes the saved record itself.
    for (Item& item : profile->GetActiveSaveLocation().GetLocationState(GetGameWorldQueries().CurrentPlayer()).items) {
        const THidingObjectDesc* global = GetDescriptionByType(item.name);
        // An index outside the description's states is skipped. That also covers an item that was
        // moved past its last state: with three states, index 2 becomes 3 below and is ignored
        // from the next frame on.
        if (!global || item.stateIndex < 0 || item.stateIndex >= static_cast<int>(global->states.size())) continue;
        const int action = GetActionTypeIndex(global->states[static_cast<size_t>(item.stateIndex)].mode);
        if (action == kActAutoPlayGame && !autoPlayTaken) {
            autoPlayTaken = true;
            autoPlayTargetType = global->type;
            autoPlayTargetState = item.stateIndex;
        } else if (action == kActCombineObjOnCreate && !combined) {
            // At most one item combines in a frame; others in such a state get their turn in the
            // following frames.
            combined = true;
            ApplyStateLists(global, item.stateIndex);
            ++item.stateIndex;
        }
    }
}

// Update marks its progress with these numbers, so after an early return the last entry tells
// which step ended the frame. A null stepLog turns the record off.
void CFindObject::NoteStep(int step) {
    if (stepLog) stepLog->push_back(step);
}

// The win delay: the last find finishes the game; the win particle and "sound_win" start, and
// after "time_win" seconds the game is finished for good and the sub-location completed.
bool CFindObject::UpdateWinDelay(float dt) {
    // winPhase holds the progress: 0 before the win, 1 while the delay runs, 2 when it is over.
    // finishedFlag is recomputed from the find list on each call and then held back during phase
    // 1, so callers see the game finished after the delay and not at the last find.
    LocationHost& host = GetLocationHost();
    const bool finishedBefore = finishedFlag;
    const bool isLocation = description && description->Location;
    // mend: while another game runs over a location (a window game, its closing frames included),
    // the shared find-list box "list_game" is not the location's: the skip empties it, a word
    // game lists its own words in it, and only the window's close puts the location's list back.
    // As written this test read it there, and a location with a find left won in the closing
    // frames of its last window game. complete keeps its value until the game on top has gone.
    CBaseGame* over = GetGameWorldQueries().AdditionalGame();
    if (!isLocation || !over || over == this) complete = IsAllFound(true);
    finishedFlag = complete && !host.DeferredEntryPending();
    // A staged search (type 2000) is finished only once its own end state (10) is reached.
    if (description && description->game_type == kStagedSearchType && findListKind != kStagedSearchDone)
        finishedFlag = false;
    if (GetProfileQueries().ReplayMode() && finishedBefore) finishedFlag = true;
    std::vector<CWorldObject*>* noList = nullptr;
    // A location flagged as a sub-game is not held open here by its exits. For the others, one
    // exit still to be played is enough to delay the win; the null list lets HasOpenGames stop at
    // the first one.
    if (finishedFlag && isLocation && !description->sub_game && HasOpenGames(noList)) finishedFlag = false;
    if (finishedFlag && host.HasCurrentSubLocation()) {
        IParticleService* particles = GetMediaServices().particles;
        // Phase 0 is tested before it is changed below, which is what makes the particle and the
        // sound start once.
        if (winPhase == 0 && description) {
            if (particles && description->m_nParticleWin != -1) particles->StartEmitter(description->m_nParticleWin);
            if (!description->sound_win.empty())
                host.PlaySound(description->sound_win, "m_pGameDesc->m_srSoundWin.c_str()");
        }
        if (winPhase != 2) {
            winPhase = 1;
            finishedFlag = false;
        }
        if (particles && description && description->m_nParticleWin != -1)
            particles->SetEmitterPosition(description->m_nParticleWin, description->pos_particle_win.x,
                                          description->pos_particle_win.y);
    }
    // Once begun, the delay runs on whatever finishedFlag says. With time_win 3.0, winTime at 0
    // and frames of 0.5 seconds, the sixth frame reaches 3.0 and finishes the game; with time_win
    // 0 it ends in the frame it began.
    if (winPhase != 0) {
        winTime += dt;
        if (description && description->time_win <= winTime) {
            finishedFlag = true;
            // Phase 2 is entered after this test, so the sub-location is marked completed once
            // although this branch runs again in later frames. Setting winTime back to time_win
            // stops it from growing without end.
            if (winPhase != 2) host.MarkSubLocationCompleted();
            winPhase = 2;
            winTime = description->time_win;
        }
    }
    // complete is corrected last, because finishedFlag above is derived from the plain find-list
    // result. Unlike the test for finishedFlag, this one does not look at sub_game.
    if (complete && isLocation && HasOpenGames(noList)) complete = false;
    return finishedFlag;
}

void CFindObject::RebuildDebugLines() {
    debugLines.clear();
    if (!GetLocationHost().DeveloperSwitches().debugLines) return;
    for (CWorldObject* object : GetGameWorldQueries().ObjectsOfGame(this)) {
        const THidingObjectDesc* desc = object ? object->GetDescription() : nullptr;
        // Objects already in their last state have nothing left to do and are not listed. An
        // object with four states at index 1 appears as 1::3.
        if (!desc || desc->decorate || object->GetStateIndex() >= object->GetStateCount() - 1) continue;
        char line[512];
        std::snprintf(line, sizeof line, "%s(%d): %i::%i", object->GetName().c_str(), object->layer,
                      object->GetStateIndex(), object->GetStateCount() - 1);
        debugLines.push_back(line);
    }
}

// The hovered object; a click-through object passes the hover to the object beneath it
// unless the press is on it. True: the frame ended here.
bool CFindObject::HoverStep(float px, float py, bool held, bool press) {
    hovered = GetObjectAtPoint(px, py, this, exitAreas ? 1 : 0);
    HoveredObject() = hovered;
    if (!hovered || hovered->GetStateMode() != kActClick) return false;
    const TStateHidingObjDesc* state = UpdateStateOf(hovered);
    // atof gives 0.0 for an empty or non-numeric text, so an object is click-through just when
    // mode_param5 starts with a number other than zero.
    if (!state || std::atof(state->mode_param5.c_str()) == 0.0) return false;
    if (held && ClickGate(hovered)) {
        LocationHost& host = GetLocationHost();
        const THidingObjectDesc* desc = hovered->GetDescription();
        const std::string type = desc ? desc->type : std::string();
        host.TutorialRecordFoundObject(type);
        ActionForObjects(hovered);
        // state was read before this call, so the lists below belong to the state that was clicked
        // and not to the one the object moves to.
        hovered->IterateState(-1, false);
        const int game = ParamNumber(state->mode_param2);
        if (state->active_obj) AddToNeedActivate(game, state->mode_param);
        if (state->iterate_obj) AddToNeedIterate(game, state->mode_param, 0, false, true);
        if (state->accept_obj) AddToNeedAccept(game, state->mode_param);
        host.TutorialRecordClickedActive(type);
        heldBeforeClick = held;
        return true;
    }
    CWorldObject* through = hovered;
    // The object is hidden for the length of one lookup so that the same query finds what lies
    // beneath it. It must be shown again straight after, or hovering would make it vanish from the
    // scene.
    through->SetVisible(false);
    hovered = GetObjectAtPoint(px, py, this, exitAreas ? 1 : 0);
    through->SetVisible(true);
    HoveredObject() = hovered;
    (void)press;
    return false;
}

// What clears the hovered object, and where said the press.
void CFindObject::ApplyBlockers(float px, float py, bool held, bool& press) {
    // Two means are used here. Clearing hovered takes the target away from the later steps, while
    // pressCancelled stops RunDispatch and both exit steps. Some blockers need just one of them,
    // others both.
    LocationHost& host = GetLocationHost();
    if (held) {
        clickEmitter = -1;
        for (const char* name : {"CloseMiniWindowBtn", "SkipMiniWindowBtn"}) {
            auto* button = dynamic_cast<CButton*>(FindUpdateControl(name));
            if (button && button->GetButtonState() == 2) pressCancelled = true;
        }
        if (UpdateControlShown("dialog_dialogs")) pressCancelled = true;
    }
    TutorialStepView step;
    const bool stepCurrent = host.CurrentTutorialStep(&step);
    if (stepCurrent && step.kind == kTutPlayGame) {
        pressCancelled = true;
        hovered = nullptr;
    }
    CBaseGui* splash = FindUpdateControl("hint_splash");
    if (splash && splash->IsVisible() && UpdateControlHasPoint(splash, px, py)) hovered = nullptr;
    CBaseGui* task = FindUpdateControl("task_dialog");
    if (task && task->IsVisible() && task->IsEnabled()) {
        hovered = nullptr;
        pressCancelled = true;
    }
    if (host.BlockingMoviePlaying()) hovered = nullptr;
    // While the step locks the scene, neither the mutex nor the gate clears the hover here.
    if (hovered && !(stepCurrent && step.locksScene) && (hovered->receiverMutex != 0 || !TutorialGate(hovered)))
        hovered = nullptr;
    if (blockingMovies > 0) hovered = nullptr;
    if (hovered && host.IsTransitionObject(hovered) &&
        UpdateControlHasPoint(FindUpdateControl("ShowMoveLocation"), px, py))
        hovered = nullptr;
    const int mode = GetInterfaceKind();
    if (mode == 0 || mode == 2 || !frameShown) {
        bool overInterface = false;
        if (IsPointOverInterface(engVector{px, py}, false) && !transAreaIgnoreInventory) overInterface = true;
        if (UpdateControlHasPoint(FindUpdateControl("ButtonMenu"), px, py)) overInterface = true;
        if (host.InventoryHasActiveElement()) overInterface = true;
        if (overInterface) {
            hovered = nullptr;
            // press itself is cleared for the caller, so FoundStep does not punish a click on the
            // menu button or the inventory as a false click.
            press = false;
            pressCancelled = true;
            exitHovered = false;
        }
    }
    const bool replay = GetProfileQueries().ReplayMode();
    // An object with clickType 1 can be hovered in replay mode alone, one with clickType 2 outside
    // it alone; other values work in both.
    if (hovered && ((replay && hovered->clickType == 2) || (!replay && hovered->clickType == 1))) hovered = nullptr;
    // While the game is partly faded, for example at alpha 128, nothing in it can be hovered. The
    // two end values leave the hover as it is.
    if (GetGameAlpha() != 0 && GetGameAlpha() != 255) hovered = nullptr;
}

// The cheat display and the developer keys on the hovered object.
void CFindObject::CheatDisplay(bool) {
    LocationHost& host = GetLocationHost();
    LocationDeveloperSwitches& switches = host.DeveloperSwitches();
    if (CBaseGui* control = FindUpdateControl("game_state_control")) {
        control->SetVisible(true);
        control->SetText(L"State Control Enable: " + std::wstring(CheatModeOn() ? L"On" : L"Off"));
    }
    // Hovering is enough to set this flag; no button is involved.
    if (hovered) hovered->pressed = true;
    if (CheatModeOn() && hovered) {
        if (host.KeyWentDown(kKeyHome)) hovered->IterateState(0, false);
        // The test for an index above 0 matters, since one step back from 0 would pass -1, which
        // IterateState takes elsewhere in this class as the plain advance.
        if (host.KeyWentDown(kKeyPageDown) && hovered->GetStateIndex() > 0)
            hovered->IterateState(hovered->GetStateIndex() - 1, false);
        if (host.KeyWentDown(kKeyPageUp)) hovered->IterateState(-1, false);
        if (switches.fillInventory) switches.fillInventory = false;
    }
    if (CBaseGui* control = FindUpdateControl("game_obj_state")) {
        control->SetVisible(hovered != nullptr);
        if (hovered && switches.debugText) {
            const THidingObjectDesc* desc = hovered->GetDescription();
            char text[1024];
            // The temporary wide strings live until the end of the whole call, so their c_str()
            // pointers are valid while the text is built. A longer text is cut to fit the buffer.
            std::snprintf(text, sizeof text, "Object : %ls Current State: %d Is Enabled: %d desc: %ls Game Num: %d",
                          UpdateWide(hovered->GetName()).c_str(), hovered->GetStateIndex(), hovered->active ? 1 : 0,
                          UpdateWide(desc ? desc->type : std::string()).c_str(), GetGameNumber());
            control->SetText(UpdateWide(text));
        } else {
            control->SetText(L"");
        }
    }
}

// The notepad and the tutorial learn of the press.
void CFindObject::PressRecords(bool press) {
    if (!press || !hovered) return;
    LocationHost& host = GetLocationHost();
    if (FindUpdateControl("notepad_dialog")) host.NotepadRecordObject(hovered->GetName());
    host.TutorialRecordClickedObject(hovered->GetName());
}

// False while the main or the additional game is another game that has this one as its linkedGame.
// Update then leaves out AutoPlayObjects and TimedObjects, so the waiting states of this game do
// not count down.
bool CFindObject::IsOwnedObjectsWalkAllowed() {
    GameWorldQueries& world = GetGameWorldQueries();
    for (CBaseGame* running : {world.MainGame(), world.AdditionalGame()})
        if (running && running != this && running->linkedGame == this) return false;
    return true;
}

// An object whose state plays a game by itself is processed while its exit leads to a
// game of the sub-location that is not open yet.
void CFindObject::AutoPlayObjects() {
    if (!description || !g_pCurrentSubLocation) return;
    for (CWorldObject* object : GetGameWorldQueries().ObjectsOfGame(this)) {
        if (!object || object->GetStateMode() != kActAutoPlayGame || object->HasPendingSwap()) continue;
        for (const TSubGameDesc& sub : description->subgames) {
            if (sub.clk_object != object->GetTypeName()) continue;
            const TGame* target = g_pCurrentSubLocation->FindGame(sub.game);
            // A target whose m_pGame is set is already open and must not be started again.
            if (!target || target->m_pGame) continue;
            processedObject = object;
            processedKind = kActAutoPlayGame;
            const TStateHidingObjDesc* state = object->GetCurrentState();
            if (state && state->iterate_obj) ApplyStateLists(object);
            break;
        }
    }
}

// Waiting states count their time down; auto-swapping states swap.
void CFindObject::TimedObjects(float dt) {
    for (CWorldObject* object : GetGameWorldQueries().ObjectsOfGame(this)) {
        const TStateHidingObjDesc* state = UpdateStateOf(object);
        if (!state) continue;
        const int mode = object->GetStateMode();
        if (mode == kActWaitTime || mode == kActWaitTimeWithHint) {
            // A waiting object with this word in its parameter becomes the frame's processed
            // object, and RunDispatch then takes it in place of the hovered one.
            if (state->mode_param2.find("no_block") != std::string::npos) {
                processedObject = object;
                processedKind = mode;
            }
            const float limit = static_cast<float>(std::atof(state->mode_param.c_str()));
            // The countdown is cut to the state's own limit, whatever it held before. With a limit
            // of 2.5, a countdown of 10 and frames of 0.5 seconds, it falls to 2.0 first, is
            // exactly 0 after five frames and advances the object in the sixth, because the test
            // below asks for less than zero.
            if (object->waitCountdown > limit) object->waitCountdown = limit;
            object->waitCountdown -= dt;
            if (object->waitCountdown < 0.0f) {
                // ActionForObjects comes before IterateState, while the object is still in the
                // state that has ended. HoverStep and ScriptedObjects keep the same order.
                ActionForObjects(object);
                object->IterateState(-1, false);
                TestIterateObjects();
                timerAdvanced = true;
            }
        } else if (mode == kActSwapSpriteStatesAuto) {
            object->autoSwapDelay -= dt;
            if (object->autoSwapDelay < 0.0f) {
                // The next delay is scheduled before the swap; without a new delay the value would
                // stay negative and the object would swap in each frame.
                object->ScheduleAutoSwap();
                object->OnStateSwap(true);
            }
        }
    }
}

// Scripted states and states that play by themselves.
void CFindObject::ScriptedObjects() {
    std::vector<CWorldObject*> objects;
    GameWorldQueries& world = GetGameWorldQueries();
    if (GetGameNumber() == 999) {
        objects = world.AllObjects();
    } else {
        objects = world.ObjectsOfGame(this);
    }
    for (CWorldObject* object : objects) {
        const TStateHidingObjDesc* state = UpdateStateOf(object);
        if (!state) continue;
        const int mode = object->GetStateMode();
        if (state->auto_play) {
            if (mode == kActMoviePlay || mode == kActAviPlay) {
                if (!object->movie) object->PlayModeMovie();
                // A movie state advances at its end if its second parameter is "1". Otherwise, and
                // for kActAviPlay, the object stays in its state with the finished movie.
                if (mode == kActMoviePlay && state->mode_param2 == "1" && object->movie && object->movie->IsFinished()) {
                    ActionForObjects(object);
                    object->IterateState(-1, false);
                }
                // Movie states never reach the lines below, so they do not become the processed
                // object.
                continue;
            }
            // An object that would start the game it already stands in is passed over.
            if (mode == kActStartGame && ParamNumber(state->mode_param) == GetGameNumber()) continue;
            processedObject = object;
            processedKind = mode;
            if (state->click_play) {
                dialogObject = object;
                // Disarmed here in each frame the state lasts; the release of the button, tested
                // right after this step in Update, arms it again.
                dialogArmed = false;
            }
        }
        if (mode == kActActionGui) {
            ApplyGuiCommand(state->mode_param, state->mode_param2, object);
            ActionForObjects(object);
            object->IterateState(-1, false);
        } else if (mode == kActAction) {
            SendStateMessages(object);
            // With a parameter the object sends its messages and stays in its state. Without one
            // it is done at once and moves on.
            if (state->mode_param.empty()) {
                ActionForObjects(object);
                object->IterateState(-1, false);
            }
        }
    }
}

// The dispatch of the processed object (an automatic object, or a press on an object).
void CFindObject::RunDispatch(bool press, bool cancelled) {
    LocationHost& host = GetLocationHost();
    // A press gets its turn only if no automatic step claimed the frame.
    if (!processedObject && press && hovered) {
        processedObject = hovered;
        processedKind = hovered->GetStateMode();
    }
    if (!processedObject) return;
    const TStateHidingObjDesc* state = UpdateStateOf(processedObject);
    const bool automatic = processedKind == kActAutoPlayGame || processedKind == kActWaitTime ||
                           processedKind == kActWaitTimeWithHint || (state && state->auto_play);
    const bool replay = GetProfileQueries().ReplayMode();
    const bool replayAllows = !replay || processedObject->GetStateMode() == kActClick ||
                              host.DeveloperSwitches().replayEdit;
    // While the inventory panel is in state 1, a press reaches just the objects that start a game.
    // An automatic object needs none of these conditions.
    const bool pressAllows = press &&
                             (host.InventoryPanelState() != 1 || processedObject->GetStateMode() == kActStartGame) &&
                             !cancelled && replayAllows;
    // A held inventory item stops automatic objects as well; the press is then left to
    // UseHeldInventoryItem.
    if (host.InventoryItemHeld() || !(automatic || pressAllows)) return;
    const int actionType = processedObject->GetStateMode();
    if (actionType != -1 && state) {
        char line[1024];
        std::snprintf(line, sizeof line, "FindObject: Obj: %s mode process: %d, %s, %s, %s",
                      processedObject->GetName().c_str(), actionType, state->mode_param.c_str(),
                      state->mode_param2.c_str(), state->mode_param3.c_str());
        GetProfileQueries().WriteSaveTrace(line);
        // The press counts as consumed if the dispatch succeeded and the object was the pressed
        // one. When an automatic object was dispatched instead, FoundStep may still use the press.
        if (DispatchObject(processedObject, processedKind) && press && processedObject == hovered) pressConsumed = true;
    }
}

// The hovered object's cursor.
void CFindObject::HoverCursor() {
    const TStateHidingObjDesc* state = UpdateStateOf(hovered);
    if (!hovered || !hovered->active || !state || state->cursor.empty()) return;
    if (IsPointOverInterface(framePointer, false) || GetLocationHost().DialogBlocking()) return;
    const bool replay = GetProfileQueries().ReplayMode();
    const int mode = hovered->GetStateMode();
    // In replay mode the cursor shows for click states and for objects without a mode, unless
    // replay editing is on.
    if (replay && mode != kActClick && mode != -1 && !GetLocationHost().DeveloperSwitches().replayEdit) return;
    const THidingObjectDesc* desc = hovered->GetDescription();
    if (desc && desc->force_show_text) ShowObjectText(hovered, true);
    const int index = GetLocationHost().CursorIndex(state->cursor);
    if (IsExitObject(hovered)) {
        // The exit arrow shows at the pointer in place of the cursor.
        pointerX = framePointer.x;
        pointerY = framePointer.y;
        exitArrowAngle = state->arrow_hint_rot;
        cursor = -1;
        return;
    }
    // An unknown cursor name gives a negative index and leaves the cursor as earlier steps set it.
    // With the object cursor option off, a known name gives cursor 0.
    if (index >= 0) cursor = GetLocationHost().ObjectCursorOption() ? index : 0;
    if (cursor == 5) exitArrowAngle = state->arrow_hint_rot;
}

// The found step for a press no earlier step consumed, else the false click.
void CFindObject::FoundStep(bool press) {
    if (!press || pressConsumed) return;
    bool found = false;
    if (hovered && hovered->hideMutexSecret >= 1) {
        std::vector<CWorldObject*> group;
        GetWorldObjectRegistry().CollectObjectsWithMutex(hovered->hideMutexSecret, group);
        for (CWorldObject* object : group) {
            // The whole group sharing the secret number is marked before ProcessFound runs. The -1
            // makes it pay the object's bonusScore in place of the combo score, and makes
            // RecordFoundObject skip the find count and the money. The find itself is forced, so
            // the find list is not asked.
            object->hideObjectMutex = -1;
            object->StartScaleEffect();
        }
        found = ProcessFound(hovered, true, false);
    } else if (hovered) {
        found = ProcessFound(hovered, false, false);
    }
    if (found || !IsHiddenObjectMode()) return;
    if (GetProfileQueries().ReplayMode() || GetGameWorldQueries().ModalDialogOpen() ||
        IsPointOverInterface(framePointer, false))
        return;
    const int type = description ? description->game_type : -1;
    // In a game of type 0 a wrong press is not reported until the first object has been found.
    if (type == 0 && findCountThisGame == 0) return;
    if (type == kStagedSearchType && findListKind == kStagedSearchDone) return;
    GetEventManager().SendMessage(kFindGameEventType, kFalseClickEvent, reinterpret_cast<EventSender>(this));
}

// Timers, emitters, fading objects and the deferred actions.
void CFindObject::EndOfFrame(float dt, bool held) {
    comboTimer -= dt;
    // ProcessFound raises the multiplier after paying and restarts the timer. With a clickScore of
    // 100, two quick ordinary finds pay 100 and 200; once the timer runs out, the next pays 100
    // again.
    if (comboTimer <= 0.0f) comboMultiplier = 1;
    char number[32];
    if (levelTimeControl) {
        std::snprintf(number, sizeof number, "%d", GetRemainingTime());
        levelTimeControl->SetText(UpdateWide(number));
    }
    // Set after FoundStep and the click animation, which rely on the previous frame's value or on
    // the press derived before.
    heldBeforeFound = held;
    OnPromptTime(static_cast<float>(GetElapsedSeconds()));
    if (IParticleService* particles = GetMediaServices().particles)
        for (auto& [object, emitter] : objectEmitters)
            if (emitter != -1) particles->UpdateEmitter(emitter, dt);
    for (auto it = fadingObjects.begin(); it != fadingObjects.end();) {
        CWorldObject* object = *it;
        object->timeSecretLast -= dt;
        if (object->timeSecretLast <= 0.0f) {
            object->timeSecretLast = 0.0f;
            // The pointer was copied out first because erase destroys the list node; the loop goes
            // on from the iterator erase returns.
            it = fadingObjects.erase(it);
            object->DetachFromInactiveGames();
            continue;
        }
        ++it;
    }
    // ProcessFound sets this to 0 and compares it with its quick-find limit at the next find.
    timeSinceFind += dt;
    heldBeforeClick = held;
    TestIterateObjects();
    ApplyPendingActivations();
    ApplyPendingAccepts();
}

bool CFindObject::ClickGate(CWorldObject* object) {
    // An object with an effect mode other than 0 refuses the click, in any type of game.
    if (!object || object->effectMode != 0) return false;
    const THidingObjectDesc* desc = object->GetDescription();
    if (!desc || !description || description->game_type != 2000) return true;
    CBaseGui* panel = FindUpdateControl("description_panel");
    // The image box decides while no description text is showing. A missing, hidden or empty panel
    // counts as quiet.
    const bool panelQuiet = !panel || !panel->IsVisible() || panel->text.empty();
    CBaseGui* imageBox = FindUpdateControl("panel_image_box");
    if (panelQuiet && imageBox && imageBox->IsVisible()) {
        const TStateHidingObjDesc* state = object->GetCurrentState();
        // The picture is the sprite of the current state, or the type name when the state is
        // missing or has no sprite.
        const std::string picture = state && !state->sprite.empty() ? state->sprite : object->GetTypeName();
        return GetLocationHost().ImageBoxAccepts(imageBox, picture);
    }
    return true;
}

bool CFindObject::TutorialGate(CWorldObject* object) {
    TutorialStepView step;
    const bool current = GetLocationHost().CurrentTutorialStep(&step);
    const bool splashShown = UpdateControlShown("hint_splash");
    // This comes before the test for a null object, so a step waiting for its OK refuses presses
    // on empty ground too.
    if (current && splashShown && step.kind == kTutOk) return false;
    // Without a current step, in a free-play step or with no object under the pointer, the gate is
    // open.
    if (!current || step.freePlay || !object) return true;
    const THidingObjectDesc* desc = object->GetDescription();
    const std::string type = desc ? desc->type : std::string();
    const std::string name = desc ? desc->name : std::string();
    switch (step.kind) {
    case kTutObjectInState: case kTutDragCombi: case kTutClickDrag: case kTutClickActive: case kTutFindObj:
        return type == step.param1;
    case kTutCombineDrag:
        // While something is being dragged any object passes, so that it can be dropped; before
        // that, just the two objects the step names.
        return name == step.param1 || draggedObject != nullptr || name == step.param2;
    case 34: case 35: case 36: case 15: case 19: case 6: case 28: case 20: case 2:
        return false;
    case kTutStartGame: {
        // A name in param3 decides alone. Without it, the object must be an exit, in a listed
        // state, to one of the step's two games.
        if (!step.param3.empty()) return name == step.param3;
        const int state = object->GetStateIndex();
        for (const TSubGameDesc& sub : subGames) {
            if (sub.clk_object != object->GetTypeName() || !sub.IsInStateList(state)) continue;
            if (sub.game == step.game1 || sub.game == step.game2) return true;
        }
        return false;
    }
    case kTutInventoryOpen:
        return !splashShown;
    case kTutIterateObject: {
        if (!splashShown) return true;
        CWorldObject* named = FindObjectByName(step.param1);
        if (named && named->CurrentStateHasEvent(name)) return true;
        return name != step.param1;
    }
    default:
        return true;
    }
}
