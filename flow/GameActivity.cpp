// The activity tests of the control centre (which games and objects still have something for the
// player to do, reading the objects of a game, the states the saved pending records will move them
// to and each state's own activity test) and the carry-over of a mini-game's progress to its other
// difficulty variant.
#include <string>
#include <vector>

#include "data/LocationRecords.h"
#include "data/WorldObjectRecords.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStateQueries.h"
#include "flow/TextUtils.h"
#include "game/BaseGame.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "player/SaveRecords.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

// SyncVariantGameState copies states object by object only when both descriptions have this
// game_type.
constexpr int kObjectActionGameType = 18;

// A description's state is active when it exists and is flagged "active_obj".
bool StateIsActive(const THidingObjectDesc* description, int state) {
    // Valid states run from 0 to size - 1: with three states, 2 is looked up while 3 and -1 count
    // as inactive. The range test must come before the indexing.
    return description && state >= 0 && static_cast<size_t>(state) < description->states.size() &&
           description->states[static_cast<size_t>(state)].active_obj;
}

// One pending record applied to a state: the explicit state replaces the sum when it is 1 or more.
int ApplyPendingRecord(const TSaveLocation& save, int game, const std::string& type, int state) {
    // Looked up with find, so asking about a game or type without a record leaves the state as it
    // was and adds nothing to the saved map.
    auto byGame = save.m_mapNeedIterate.find(game);
    if (byGame == save.m_mapNeedIterate.end()) return state;
    auto record = byGame->second.find(type);
    if (record == byGame->second.end()) return state;
    const IterateRequest& request = record->second;
    // With state 2, nSecond 1 and nSpec 0 the result is 3. With nSpec 4 the old state is ignored
    // and the result is 1 + 4 = 5. A negative nSpec falls through to the sum below.
    if (request.nSpec >= 1) return request.nSecond + request.nSpec;
    return state + request.nSecond + request.nSpec;
}

// Takes an index into the location's list, not a sub-location id; a bad index or no loaded
// location gives null. The pointer leads into the list itself, so it must not be kept across a
// change of that list.
TSubLocation* ActivitySubLocationAt(int position) {
    if (!g_pLoadedLocation || position < 0 || static_cast<size_t>(position) >= g_pLoadedLocation->Location.size())
        return nullptr;
    return &g_pLoadedLocation->Location[static_cast<size_t>(position)];
}

// True for the running main game and for the games in its m_AddlyGames list.
bool IsStackedGameNumber(int n) {
    if (!g_pMainGameDesc) return false;
    if (g_pMainGameDesc->n == n) return true;
    for (const TGame* entry : g_pMainGameDesc->m_AddlyGames)
        if (entry && entry->n == n) return true;
    return false;
}

}  // namespace

// The game's own record is applied first and the record under -1 on top of its result, so the
// order matters. From state 1, a game record adding 1 gives 2 and a -1 record adding 2 then gives
// 4; a -1 record with nSpec of 1 or more overrides both. Pass a real game number, since -1 would
// apply the same record twice. Without a profile the state comes back unchanged.
int CGameControlCenter::GetExpectedObjectState(const std::string& typeName, int state, int game) {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    if (!profile) return state;
    const TSaveLocation& save = profile->GetActiveSaveLocation();
    const int own = ApplyPendingRecord(save, game, typeName, state);
    return ApplyPendingRecord(save, -1, typeName, own);
}

int CGameControlCenter::GetExpectedDescState(const THidingObjectDesc* description, int state, int game) {
    return GetExpectedObjectState(description ? description->type : std::string(), state, game);
}

// Matches the object's type against the current game's sub-game entries and tests its live state,
// without pending records. Several entries may name the same object, so the search goes on until
// one also accepts the state.
bool CGameControlCenter::IsSubGameClickObject(CWorldObject* object) {
    if (!object) return false;
    std::vector<TSubGameDesc>* subGames = GetCurrentSubGames(m_nCurrentGame);
    const THidingObjectDesc* description = object->GetDescription();
    if (!subGames || !description) return false;
    for (const TSubGameDesc& entry : *subGames)
        if (entry.clk_object == description->type && entry.IsInStateList(object->stateIndex)) return true;
    return false;
}

bool CGameControlCenter::HasActiveObjectInGame(CBaseGame* game) {
    if (!game) return false;
    bool found = false;
    // Entries are matched by game pointer, not by the number they are filed under.
    for (const auto& [number, entry] : GetWorldObjectRegistry().Entries()) {
        if (!entry || entry->game != game) continue;
        // The walk cannot be left early from inside the callback, so the found flag makes the
        // remaining calls do nothing.
        entry->objects.for_each([&](const WorldObjectRef& object) {
            if (!found && object && StateIsActive(object->GetDescription(), object->stateIndex)) found = true;
        });
        if (found) return true;
    }
    return false;
}

bool CGameControlCenter::GroupsHaveActiveObject(const std::vector<GameObjectGroup>& groups, int game) {
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    for (const GameObjectGroup& group : groups) {
        for (const GameObjectRef& ref : group.refs) {
            // The registry object supplies only the description. The state tested is the one
            // stored in the reference, moved on by the game's pending records, so a reference
            // whose object is not found counts as inactive.
            CWorldObject* object = registry.FindObjectInGame(ref.name, nullptr);
            const THidingObjectDesc* description = object ? object->GetDescription() : nullptr;
            if (!description) continue;
            if (StateIsActive(description, GetExpectedDescState(description, ref.state, game))) return true;
        }
    }
    return false;
}

// Answers whether something can currently open or serve this game, in two steps: references
// registered with the running main game, judged by live state, then the other games of the
// sub-location, judged by expected state. It does not look at the game's own objects;
// GameHasActiveObjects adds that test.
bool CGameControlCenter::SubGameHasActiveObjects(int game, int subLocationPosition) {
    TSubLocation* sub = ActivitySubLocationAt(subLocationPosition);
    if (game == -1 || !sub || !g_pMainGame) return false;
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    // References registered with the main game for this game, by the state of the live object.
    if (auto registered = m_GameObjectGroups.find(game); registered != m_GameObjectGroups.end()) {
        for (const GameObjectGroup& group : registered->second) {
            for (const GameObjectRef& ref : group.refs) {
                CWorldObject* object = registry.FindObjectInGame(ref.name, g_pMainGame);
                if (!object) continue;
                // A filled list replaces the single state: with states 1 and 3 listed, an object
                // in state 3 passes whatever ref.state says. An empty list demands exactly
                // ref.state.
                const std::vector<int>& accepted = ref.states;
                const bool ok = accepted.empty() ? object->stateIndex == ref.state
                                                 : IntListContains(accepted, object->stateIndex);
                if (ok) return true;
            }
        }
    }
    // Other games of that sub-location whose clickable object opens this game.
    const int mainNumber = g_pMainGameDesc ? g_pMainGameDesc->n : -1;
    for (TGame& owner : sub->Games) {
        // The main game's live objects were tested above, so its saved groups are not consulted.
        if (owner.n == mainNumber) continue;
        std::vector<GameObjectGroup>* groups = FindOrBuildGroups(owner);
        if (!groups) continue;
        for (const TSubGameDesc& entry : owner.subgames) {
            if (entry.game != game) continue;
            for (const GameObjectGroup& group : *groups) {
                for (const GameObjectRef& ref : group.refs) {
                    if (ref.name != entry.clk_object) continue;
                    CWorldObject* object = registry.FindObjectInGame(ref.name, nullptr);
                    const THidingObjectDesc* description = object ? object->GetDescription() : nullptr;
                    if (!description) continue;
                    // The pending records are those of the owner, the game the clicked object
                    // belongs to, not of the game it opens.
                    const int expected = GetExpectedDescState(description, ref.state, owner.n);
                    // Both must hold: the clickable object will be in a state that opens the game,
                    // and the owner has an active object of its own somewhere in its groups.
                    if (entry.IsInStateList(expected) && GroupsHaveActiveObject(*groups, owner.n)) return true;
                }
            }
        }
    }
    return false;
}

bool CGameControlCenter::GameHasActiveObjects(int game, int subLocationPosition) {
    TSubLocation* sub = ActivitySubLocationAt(subLocationPosition);
    if (game == -1 || !sub || !g_pMainGame) return false;
    std::vector<TSubGameDesc>* entries = nullptr;
    // The running main game is judged by its live objects and those of its additional games; any
    // other game has only its saved groups, read with pending records applied.
    if (g_pMainGameDesc && game == g_pMainGameDesc->n) {
        if (HasActiveObjectInGame(g_pMainGame)) return true;
        for (TGame* stacked : g_pMainGameDesc->m_AddlyGames)
            if (stacked && HasActiveObjectInGame(stacked->m_pGame)) return true;
        entries = &g_pMainGameDesc->subgames;
    } else {
        TGame* own = sub->FindGame(game);
        if (!own) return false;
        if (std::vector<GameObjectGroup>* groups = FindOrBuildGroups(*own); groups && GroupsHaveActiveObject(*groups, game))
            return true;
        entries = &own->subgames;
    }
    for (const TSubGameDesc& entry : *entries) {
        // Only entries that open in a mini window count, and the main game and its additional
        // games are left out here.
        if (!entry.mini_window || IsStackedGameNumber(entry.game)) continue;
        // A sub-game counts when it can be reached and also has an active object itself. Its own
        // sub-games are not followed, so games that open each other cannot cause endless
        // recursion.
        if (!SubGameHasActiveObjects(entry.game, subLocationPosition)) continue;
        TGame* target = sub->FindGame(entry.game);
        std::vector<GameObjectGroup>* groups = target ? FindOrBuildGroups(*target) : nullptr;
        if (groups && GroupsHaveActiveObject(*groups, entry.game)) return true;
    }
    return false;
}

// The direction depends on the kind of game. For a first-family puzzle, the states in the
// partner's stored scene text go to the open game's objects; for two games of the object-action
// type, the open game's live states go to the partner's objects. Other pairs are left untouched.
void CGameControlCenter::SyncVariantGameState(CBaseGame* openGame, CBaseGame* partner) {
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    // Both games must be registered, which is also why the partner's entry can be used further
    // down without a null test.
    if (!openGame || !partner || !registry.GetGameEntry(openGame) || !registry.GetGameEntry(partner)) return;
    GameFamilyTests& families = GetGameFamilyTests();
    if (families.isFirstFamilyPuzzle(partner)) {
        const std::string text = families.puzzleSceneText(partner);
        THOScene scene;
        // An empty or unreadable text moves no states, yet the branch still ends below without
        // trying the object-by-object copy.
        if (!text.empty() && LoadHOSceneFromXmlString(scene, text.c_str(), "Scene")) {
            for (const TWorldField& field : scene.fields)
                for (const THOObject& stored : field.objects)
                    if (CWorldObject* object = registry.FindObjectInGame(stored.name, openGame))
                        object->IterateState(stored.current_state, true);
        }
        // Stored after the loop so that the text is taken once the new states have been applied.
        if (families.isFirstFamilyPuzzle(openGame)) families.storePuzzleSceneText(openGame);
        return;
    }
    TGame* openDesc = openGame->GetDescription();
    TGame* partnerDesc = partner->GetDescription();
    if (!openDesc || !partnerDesc || openDesc->game_type != kObjectActionGameType ||
        partnerDesc->game_type != kObjectActionGameType)
        return;
    GameEntry* entry = registry.GetGameEntry(partner);
    // The objects are collected first so that IterateState runs after the walk of the registry's
    // list has ended, not inside it.
    std::vector<CWorldObject*> objects;
    entry->objects.for_each([&](const WorldObjectRef& object) {
        if (object) objects.push_back(object.get());
    });
    // Objects are paired by name; one without a counterpart in the open game keeps its state.
    for (CWorldObject* object : objects)
        if (CWorldObject* source = registry.FindObjectInGame(object->GetName(), openGame))
            object->IterateState(source->stateIndex, true);
}
