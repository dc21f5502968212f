// The world object's calls to its neighbours; see WorldObjectLinks.h.
#include "world/WorldObjectLinks.h"

#include "core/Action.h"
#include "core/CoreEngine.h"
#include "data/LocationRecords.h"
#include "data/WorldObjectRecords.h"
#include "flow/FlowGlobals.h"
#include "flow/GameCursor.h"
#include "flow/GameControlCenter.h"
#include "flow/LocationLookups.h"
#include "flow/PlayHost.h"
#include "flow/TutorialPlayHooks.h"
#include "game/BaseGame.h"
#include "game/FindObject.h"
#include "game/editor/Editor.h"
#include "game/GameWorldQueries.h"
#include "gui/GuiHost.h"
#include "player/ActiveMapTasks.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "engine/system/Engine.h"
#include "world/LocationGame.h"
#include "world/SpriteEffect.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"
#include "world/WorldObjectRegistryFlow.h"

// ---- pointer ----

engVector WorldObjectLinks::GameMousePos() {
    // Both coordinates start at zero, so a caller gets {0, 0} when there are neither action
    // services nor an engine.
    float x = 0, y = 0;
    // The engine is asked only when no action services exist. Its position is not converted here,
    // so the two branches may use different coordinate spaces.
    if (IActionServices* actions = GetActionServices()) actions->GetGameMousePos(&x, &y);
    else if (Engine* engine = GetCoreEngine()) engine->Input_GetMousePos(&x, &y);
    return {x, y};
}

// ---- registry ----

void WorldObjectLinks::DeclareTrigger(CWorldObject* object, const std::string& event, const std::string& conditions,
                                      bool any) {
    // A description without an event declares nothing, so an empty string never reaches the
    // registry as a trigger name.
    if (event.empty()) return;
    GetWorldObjectRegistry().DeclareTrigger(event, conditions, any, object);
}

void WorldObjectLinks::DisarmTriggers(CWorldObject* object) { GetWorldObjectRegistry().DisarmTriggers(object); }

void WorldObjectLinks::ForgetTriggerTarget(CWorldObject* object) {
    GetWorldObjectRegistry().ForgetTriggerTarget(object);
}

// A null description does not drop the trigger. It fires with an empty object name, so the
// registry still sees the kind and the value.
void WorldObjectLinks::FireTriggerInt(int kind, const THidingObjectDesc* desc, int value) {
    GetWorldObjectRegistry().FireTriggerInt(kind, desc ? desc->name : std::string(), value);
}

void WorldObjectLinks::FireTriggerText(int kind, const THidingObjectDesc* desc, const std::string& text) {
    GetWorldObjectRegistry().FireTrigger(kind, desc ? desc->name : std::string(), text);
}

// For callers that hold only a name. It ends in the same registry call as FireTriggerInt, without
// the description lookup.
void WorldObjectLinks::FireTriggerNamed(int kind, const std::string& name, int value) {
    GetWorldObjectRegistry().FireTriggerInt(kind, name, value);
}

void WorldObjectLinks::OnObjectFound(CWorldObject* object) { GetWorldObjectRegistry().OnObjectFound(object, false); }

void WorldObjectLinks::KillObject(CWorldObject* object) { GetWorldObjectRegistry().KillObject(object); }

CBaseGame* WorldObjectLinks::EntryGameOf(CWorldObject* object) {
    return GetWorldObjectRegistry().GetGameOfObject(object);
}

bool WorldObjectLinks::IsPlayable(CWorldObject* object) { return GetWorldObjectRegistry().IsPlayableObject(object); }

// The registry takes the name first and the game second, the reverse of this signature. A null
// game makes exactly the call that FindObjectInAnyGame makes, so it does not mean "find nothing".
CWorldObject* WorldObjectLinks::FindObjectInGame(CBaseGame* game, const std::string& name) {
    return GetWorldObjectRegistry().FindObjectInGame(name, game);
}

CWorldObject* WorldObjectLinks::FindObjectInAnyGame(const std::string& name) {
    return GetWorldObjectRegistry().FindObjectInGame(name, nullptr);
}

CWorldObject* WorldObjectLinks::FindObjectOfType(CBaseGame* game, const std::string& type) {
    return GetWorldObjectRegistry().FindObjectByType(type, game);
}

// The result is a separate list, so the registry's entries may change while the caller walks it.
// The pointers are borrowed: an object destroyed in the meantime still has its old address in the
// list.
std::vector<CWorldObject*> WorldObjectLinks::ObjectsOfGame(CBaseGame* game) {
    std::vector<CWorldObject*> out;
    for (const auto& [number, entry] : GetWorldObjectRegistry().Entries()) {
        // Entries marked removed are passed over even if their game still matches. A null game is
        // not rejected: it selects the entries that have no game.
        if (!entry || entry->removed || entry->game != game) continue;
        for (CWorldObject* object : entry->objects.keys())
            if (object) out.push_back(object);
    }
    return out;
}

Sprite* WorldObjectLinks::LocationSprite(const std::string& name) {
    return GetWorldObjectRegistry().GetLocationSprite(name);
}

// ---- control centre ----

bool WorldObjectLinks::HasControlCentre() { return g_pGameControlCenter != nullptr; }
// Every state change refreshes the enabled flag of "ShowMoveLocation" while a location is played.
void WorldObjectLinks::RefreshMoveLocationIndicator() {
    if (g_pGameControlCenter) UpdateMoveLocationButton();
}
bool WorldObjectLinks::StartScreenShake(float amplitude) {
    // The result tells the caller whether a shake was started; without a control centre nothing
    // happens and it is false.
    if (!g_pGameControlCenter) return false;
    g_pGameControlCenter->StartEarthquake(amplitude);
    return true;
}
void WorldObjectLinks::ProcessControlCentreMessage(const Msg& msg) {
    if (g_pGameControlCenter) g_pGameControlCenter->ProcessMessage(msg);
}
// The last taker wins: an earlier holder is overwritten without being told, and no count of takers
// is kept.
void WorldObjectLinks::TakeTransitionBlock(CWorldObject* object) {
    if (g_pGameControlCenter) g_pGameControlCenter->m_pBlockingObject = object;
}
void WorldObjectLinks::ReleaseTransitionBlock(CWorldObject* object) {
    // Only the current holder can lift the block. If A takes it, then B takes it, A's release
    // changes nothing and B's release clears it. Without the comparison, A would end B's block
    // early.
    if (g_pGameControlCenter && g_pGameControlCenter->m_pBlockingObject == object)
        g_pGameControlCenter->m_pBlockingObject = nullptr;
}
// The control centre's blackout is its fade through black: the value is the blender's alpha.
void WorldObjectLinks::SetBlackout(float value) {
    if (g_pGameControlCenter) g_pGameControlCenter->alpha = value;
}
void WorldObjectLinks::SaveGameNow() {
    if (g_pGameControlCenter) g_pGameControlCenter->SaveAfterObjectChange();
}
void WorldObjectLinks::StartNextLevelMove(int kind) {
    // The kind is reduced to a flag: 0 passes false, while 1, 2 or a negative number all pass
    // true.
    if (g_pGameControlCenter) g_pGameControlCenter->StartNextLevelMove(kind != 0);
}
void WorldObjectLinks::ChangePlayer(int player) {
    if (g_pGameControlCenter) g_pGameControlCenter->SwitchPlayer(player);
}
bool WorldObjectLinks::PlayerSwitchPending() { return g_bPlayerSwitchPending; }
void WorldObjectLinks::RemoveFromStages(CWorldObject* object) {
    if (g_pGameControlCenter) g_pGameControlCenter->RemoveObjectFromStages(object);
}
// The toolbar panel takes the control centre as its owner again and slides its inventory panel
// closed.
void WorldObjectLinks::CloseToolbarInventory() {
    if (CBaseGui* toolbar = GetGuiHost().FindGuiObject("toolbar_panel")) GetPlayHost().AttachToolbarPanel(toolbar, false);
}

bool WorldObjectLinks::MovieHidesFrame(const std::string& movieName) {
    IMovieService* movies = GetMediaServices().movies;
    // Without a movie service the answer is false, the same as for a movie that leaves the frame
    // visible.
    return movies && movies->DeclaredMovieHidesFrame(movieName);
}

// ---- games ----

CBaseGame* WorldObjectLinks::MainGame() { return g_pMainGame; }
void WorldObjectLinks::ClearGameCursor() { SetGameCursor(-1); }

CBaseGame* WorldObjectLinks::AdditionalGame() { return g_pAdditionalGame; }

CBaseGame* WorldObjectLinks::RunningGame() {
    CBaseGame* additional = AdditionalGame();
    return additional ? additional : MainGame();
}

int WorldObjectLinks::GameType(CBaseGame* game) {
    // A null game and a game without a description both end in -1, so callers need no null check
    // before comparing types.
    const TGame* desc = game ? game->GetDescription() : nullptr;
    return desc ? desc->game_type : -1;
}

// The cast yields null both for a null game and for a game that does not implement ILocationGame,
// so the result must be checked before use.
ILocationGame* WorldObjectLinks::LocationOf(CBaseGame* game) { return dynamic_cast<ILocationGame*>(game); }

void WorldObjectLinks::ActionForObjects(CBaseGame* game, CWorldObject* object) {
    RegistryFlow::ActionForObjects(game, object);
}

bool WorldObjectLinks::NamesToFindHold(CBaseGame* game, const std::string& name) {
    if (!game) return false;
    // The comparison is exact, including letter case, and stops at the first match, so duplicate
    // names make no difference.
    for (const auto& item : game->toFindList)
        if (item.name == name) return true;
    return false;
}

bool WorldObjectLinks::IsHiddenObjectMode(CBaseGame* game) { return game && game->IsHiddenObjectMode(); }
void WorldObjectLinks::RefreshFindListBox(CBaseGame* game) {
    if (!game) return;
    // The flags must be taken before the refill and put back after it. Saved any later, they would
    // describe the refilled list and the player's progress in it would be lost.
    std::vector<bool> done;
    game->SaveListDoneFlags(done);
    game->RefreshFindListBox();
    game->RestoreListDoneFlags(done);
}
void WorldObjectLinks::FadeOutHintParticles(CBaseGame* game) {
    if (game) game->FadeOutHintParticles(0.0f);
}
// The flying object itself (its landing) belongs to the mini-game framework; the game forgets and
// deletes it.
void WorldObjectLinks::LandFlyingObject(CBaseGame* game, const std::string& name) {
    if (!game || name.empty()) return;
    if (CFlyingObject* flying = game->FindFlyingObject(name)) {
        // The game drops its pointer first and the object is deleted second; the other order would
        // leave the game holding a deleted object for a moment. One call lands at most one object,
        // and an unknown name does nothing.
        game->RemoveFlyingObject(flying);
        GetGameWorldQueries().DeleteFlyingObject(flying);
    }
}

void WorldObjectLinks::FinishPendingInventory(CBaseGame* game, const std::string& name, CBaseGame* ownGame) {
    if (!game || name.empty()) return;
    // Ends the first flight that matches both the source name and the owner. Later flights with
    // the same name stay in the air until another call.
    for (const std::unique_ptr<CSpriteEffect>& flight : game->inventoryFlights) {
        if (!flight || flight->sourceName != name) continue;
        const auto owner = game->flightGames.find(flight.get());
        // A flight recorded for another game is skipped, while one with no record or a null owner
        // is accepted on its name alone. With a flight recorded for game A, ownGame A finishes it,
        // but ownGame B or null passes it by.
        if (owner != game->flightGames.end() && owner->second && owner->second != ownGame) continue;
        game->FinishProcessToInventory(flight.get());
        // Leaving at once means the loop does not touch inventoryFlights after the finishing call,
        // which may therefore erase the flight from it.
        return;
    }
}
void WorldObjectLinks::ClearLocationReferences(CWorldObject* object) {
    if (!object) return;
    // Each accessor returns a reference to a shared pointer, and the loop takes its address so
    // that the stored pointer itself is reset, not a copy. Pointers to other objects are left
    // alone. This has to run before the object is destroyed, or hover and held-object code could
    // follow a stale pointer.
    for (CWorldObject** held : {&CFindObject::HoveredObject(), &CFindObject::PreviousHoveredObject(),
                                &GameWorldQueries::HeldObjectValue()})
        if (*held == object) *held = nullptr;
    CEditor::ForgetObject(object);
}

// ---- above play ----

// The saved-resource list belongs to the in-game interface's records, which the saved game does
// not hold yet.
void WorldObjectLinks::AddSavedResource(const std::string& name) {}

void WorldObjectLinks::ChangeGameTask(const std::string& text, bool add) {
    if (add)
        AddActiveTask(text);
    else
        RemoveActiveTask(text);
}

void WorldObjectLinks::AwardStateAchievement(const std::string& name) {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    // Both checks come before the award call, so nothing is awarded when there is no profile to
    // record it in.
    if (!MainGame() || !profile) return;
    int id = 0;
    // The id is filled in by the award call and stored under the achievement's name only when that
    // call reports success; otherwise the save stays unchanged.
    if (GetPlayHost().AwardStateAchievement(name, &id)) profile->SetSaveValue(name, id);
}

void WorldObjectLinks::SetTutorialLastIterated(const std::string& type) { RecordTutorialIteratedType(type); }
// The leading :: is needed. Without it the name would resolve to this member, which would call
// itself without end.
void WorldObjectLinks::RecordTutorialMoveFinished(const std::string& name) { ::RecordTutorialMoveFinished(name); }
void WorldObjectLinks::CountAchievementResource(const std::string& text) { GetPlayHost().CountAchievementResource(text); }
void WorldObjectLinks::OpenExtra(const std::string& name, int count) { GetPlayHost().OpenExtraContent(name, count); }
void WorldObjectLinks::AnnounceObtainedResource(const std::string& name, int count) {
    GetPlayHost().AnnounceResource(name, count);
}
