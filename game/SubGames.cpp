// Sub-games and object relations of a game: which game an object or an inventory item starts, the
// objects of the game by name, the object that reveals a hidden one, whether the location is
// complete, and playing a game's objects through without the player.
#include <set>
#include <string>

#include "core/CoreLog.h"
#include "data/LocationRecords.h"
#include "data/WorldObjectRecords.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStateQueries.h"
#include "game/BaseGame.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kSubGameClick = 1;
constexpr int kSubGameWaitTime = 13;
constexpr int kSubGameWaitTimeWithHint = 14;
constexpr int kSubGameSwapSpriteStates = 10;
constexpr int kSubGameSetSpriteVisibility = 12;

// Null when no profile is current, so the caller must test the result.
TSaveLocation* SubGameSaveLocation() {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    return profile ? &profile->GetActiveSaveLocation() : nullptr;
}

bool ListNames(const ObjectsGroup& group, bool second, const std::string& name) {
    const std::vector<std::string>& names = second ? group.second : group.first;
    for (const std::string& entry : names)
        if (entry == name) return true;
    return false;
}

bool AnyListNames(const ObjectsGroup& group, const std::string& name) {
    return ListNames(group, false, name) || ListNames(group, true, name);
}

}  // namespace

// Takes the first record in subGames whose clk_object is the object's type and whose state list
// accepts its state. This is more than a query: a match adds the object to subGameObjects and
// hands the record to the control centre. The out pointers point into subGames and stay untouched
// when nothing matches.
int CBaseGame::GetSubGameOfObject(CWorldObject* object, TSubGameBlock** outBlock, TSubGameDesc** outRecord) {
    if (!object) return -1;
    const std::string type = object->GetTypeName();
    const int state = object->GetStateIndex();
    // Matters only when no record of this game matches: the object is then dropped from
    // subGameObjects if the game returned to has a record for it.
    bool elsewhere = false;
    if (description && description->return_to_game_n != -1 && g_pCurrentSubLocation)
        if (TGame* other = g_pCurrentSubLocation->FindGame(description->return_to_game_n))
            for (const TSubGameDesc& record : other->subgames)
                if (record.clk_object == type && record.IsInStateList(state)) elsewhere = true;
    for (TSubGameDesc& record : subGames) {
        if (record.clk_object != type || !record.IsInStateList(state)) continue;
        subGameObjects.insert(object);
        if (g_pGameControlCenter) g_pGameControlCenter->ApplyLocationItem(&record);
        if (outBlock) *outBlock = &record.sub_game_block;
        if (outRecord) *outRecord = &record;
        // A record with game -1 leaves the number to the save, looked up by the current
        // sub-location. Without a profile the result is -1 although both out pointers are already
        // set, so -1 alone does not mean that no record matched.
        if (record.game != -1) return record.game;
        TSaveLocation* saved = SubGameSaveLocation();
        return saved ? saved->GetObjectSecondState(m_nCurrentSubLocation) : -1;
    }
    if (elsewhere) subGameObjects.erase(object);
    return -1;
}

// Like the object lookup, but by item name and only for records with inventory_link, and without
// touching subGameObjects or the control centre. A matching record may itself hold game -1;
// outRecord tells that apart from no match.
int CBaseGame::FindSubGameOfItem(const std::string& name, TSubGameBlock** outBlock, TSubGameDesc** outRecord,
                                 int state) {
    if (name.empty()) return -1;
    auto take = [&](TSubGameDesc& record) {
        if (record.clk_object != name || !record.inventory_link || !record.IsInStateList(state)) return false;
        if (outBlock) *outBlock = &record.sub_game_block;
        if (outRecord) *outRecord = &record;
        return true;
    };
    for (TSubGameDesc& record : subGames)
        if (take(record)) return record.game;
    // From here the out pointers lead into the loaded location's data instead of this game's own
    // records, so they must not outlive that location.
    if (!g_pLoadedLocation) return -1;
    for (TSubLocation& sub : g_pLoadedLocation->Location)
        for (TGame& game : sub.Games)
            for (TSubGameDesc& record : game.subgames)
                if (take(record)) return record.game;
    return -1;
}

// Goes by type alone: the object's state is not compared, so the first record of the type decides.
// In replay mode the answer is -1 for every object.
int CBaseGame::GetSubGameSubLocation(CWorldObject* object) {
    if (!object || GetProfileQueries().ReplayMode()) return -1;
    for (const TSubGameDesc& record : subGames)
        if (record.clk_object == object->GetTypeName()) return record.sublocation;
    return -1;
}

// Saved ids from 1000 up are ignored. With three sub-locations and saved ids 0, 1 and 1005, only
// two entries count, so the location is incomplete even if both are completed.
bool CBaseGame::IsLocationComplete() {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    if (!profile || !g_pLoadedLocation) return false;
    const TSaveLocation& saved = profile->GetActiveSaveLocation();
    size_t entries = 0;
    for (const auto& [id, record] : saved.m_mapGames) {
        if (id >= 1000) continue;
        ++entries;
        if (!saved.IsSubLocationCompleted(id)) return false;
    }
    // Catches sub-locations that have no saved entry yet, which the loop cannot see.
    return entries >= g_pLoadedLocation->Location.size();
}

// The flight stays owned by inventoryFlights; the pointer is good only until it is removed there.
CSpriteEffect* CBaseGame::FindInventoryFlight(const std::string& name) {
    for (const std::unique_ptr<CSpriteEffect>& flight : inventoryFlights)
        if (flight->sourceType == name) return flight.get();
    return nullptr;
}

bool CBaseGame::IsFindItem(const std::string& type) const {
    for (const FindListEntry& entry : findItems)
        if (entry.name == type) return true;
    return false;
}

CWorldObject* CBaseGame::FindWorldObjectByName(const std::string& name) {
    for (CWorldObject* object : GetGameWorldQueries().ObjectsOfGame(this)) {
        const THidingObjectDesc* desc = object ? object->GetDescription() : nullptr;
        if (desc && desc->name == name) return object;
    }
    return nullptr;
}

// The result speaks of the whole vector: with clear false and an earlier entry in out, it is true
// even if this call finds nothing.
bool CBaseGame::CollectObjectsNamed(const std::string& name, std::vector<CWorldObject*>& out, bool clear) {
    if (clear) out.clear();
    for (CWorldObject* object : GetGameWorldQueries().ObjectsOfGame(this)) {
        const THidingObjectDesc* desc = object ? object->GetDescription() : nullptr;
        if (desc && desc->name == name) out.push_back(object);
    }
    return !out.empty();
}

// Follows hidden swap sources; a chain that comes back to an object already searched ends.
CWorldObject* CBaseGame::FindSwapSource(CWorldObject* object) {
    std::set<CWorldObject*> searched;
    // An object that is visible from the start has no source to look for, so the result is null.
    while (object && !object->IsVisible() && searched.insert(object).second) {
        CWorldObject* next = nullptr;
        for (CWorldObject* candidate : GetGameWorldQueries().ObjectsOfGame(this)) {
            const TStateHidingObjDesc* state = candidate ? candidate->GetCurrentState() : nullptr;
            if (!state || candidate->GetStateMode() != kSubGameSwapSpriteStates) continue;
            // A visible candidate is searched in its second list, a hidden one in its first.
            if (!ListNames(state->swap_state_object, candidate->IsVisible(), object->GetName())) continue;
            if (candidate->IsVisible()) return candidate;
            // Only the first hidden match is followed. The break means a visible candidate later
            // in the list is not considered for this object, and there is no way back if the chain
            // ends.
            next = candidate;
            break;
        }
        object = next;
    }
    return nullptr;
}

namespace {

// Searches depth first and, unlike the swap search, goes on to the next candidate when a hidden
// one leads nowhere. The searched set is shared by the whole recursion, so no object is expanded
// twice and cycles end.
CWorldObject* VisibilitySourceOf(CBaseGame* game, CWorldObject* object, std::set<CWorldObject*>& searched) {
    if (!object || object->IsVisible() || !searched.insert(object).second) return nullptr;
    const TStateHidingObjDesc* own = object->GetCurrentState();
    for (CWorldObject* candidate : GetGameWorldQueries().ObjectsOfGame(game)) {
        const TStateHidingObjDesc* state = candidate ? candidate->GetCurrentState() : nullptr;
        if (!state || candidate->GetStateMode() != kSubGameSetSpriteVisibility) continue;
        if (!AnyListNames(state->set_visibility_object, object->GetName())) continue;
        // Two objects that name each other are not taken as each other's source.
        if (own && AnyListNames(own->set_visibility_object, candidate->GetName())) continue;
        if (candidate->IsVisible()) return candidate;
        if (CWorldObject* deeper = VisibilitySourceOf(game, candidate, searched)) return deeper;
    }
    return nullptr;
}

}  // namespace

CWorldObject* CBaseGame::FindVisibilitySource(CWorldObject* object) {
    std::set<CWorldObject*> searched;
    return VisibilitySourceOf(this, object, searched);
}

// Plays in passes: each pass advances what it can, then the location is updated so that the
// results can free further objects for the next pass. It ends when a pass changes nothing. A
// caller that passes its own budget carries the advance counts over several calls; otherwise they
// start at 0 here.
void CBaseGame::AutoPlayGame(const std::vector<GameEntry*>& entries, CFindObject* location,
                             std::map<CWorldObject*, int>* budget) {
    std::map<CWorldObject*, int> ownBudget;
    std::map<CWorldObject*, int>& advances = budget ? *budget : ownBudget;
    auto advance = [&](CWorldObject* object) {
        if (!CFindObject::AdvanceWithinCap(object, advances[object])) return false;
        // Runs before IterateState, so the action works from the state the object has before that
        // call.
        if (location) location->ActionForObjects(object);
        object->IterateState(-1, false);
        return true;
    };
    for (int pass = 0; pass < CFindObject::kMaxPasses; ++pass) {
        bool changed = false;
        for (GameEntry* entry : entries) {
            if (!entry) continue;
            // The loop walks a copy because advancing an object may change entry->objects. Each
            // reference is resolved at its turn, and one that gives null is skipped.
            std::vector<WorldObjectRef> objects;
            for (CWorldObject* object : entry->objects.keys()) objects.emplace_back(object);
            for (size_t i = 0; i < objects.size(); ++i) {
                CWorldObject* object = objects[i].get();
                const TStateHidingObjDesc* state = object ? object->GetCurrentState() : nullptr;
                if (!state) continue;
                const int mode = object->GetStateMode();
                if (mode == kSubGameWaitTime || mode == kSubGameWaitTimeWithHint) {
                    // Only a countdown not yet at -1 counts as a change; otherwise a waiting
                    // object would keep the passes going up to the limit.
                    if (object->waitCountdown != -1.0f) changed = true;
                    object->waitCountdown = -1.0f;
                    continue;
                }
                if (!state->auto_play) continue;
                // Worked out before the advance, which may change the state that it reads.
                const bool rescan = mode == kSubGameClick && !state->mode_param3.empty();
                if (!advance(object)) continue;
                changed = true;
                // The loop's ++i wraps this value to 0. The copied list is not rebuilt, so objects
                // added meanwhile wait for the next pass.
                if (rescan) i = static_cast<size_t>(-1);  // the entry's objects again from the start
            }
        }
        // Without a location there is nothing to update between passes, so one pass is all.
        if (!changed || !location) return;
        location->Update(0.01f);
        location->TestIterateObjects();
    }
    CoreLog("AutoPlayGame: passes did not settle after %d", CFindObject::kMaxPasses);
}
