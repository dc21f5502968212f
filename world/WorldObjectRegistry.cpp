// The registry's game entries, lookups and found/kill bookkeeping.
#include "world/WorldObjectRegistry.h"

#include <algorithm>
#include <limits>

#include "data/WorldObjectRecords.h"
#include "engine/resources/ResourceManager.h"
#include "player/PlayerHost.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistryFlow.h"

// Keeps the world objects of the shown games in numbered entries and answers lookups by walking
// those entries, usually from the lowest number up. Lookups hand out raw pointers, while the lists
// hold the counted references that keep objects alive. An object leaves play by moving from its
// entry's list to the found list or the kill list, and FinishWaitingObjects later puts the found
// ones on the kill list too. Entries of linked games are skipped wherever an object's own entry
// matters, and RegistryFlow decides which games are linked or running.
std::map<CWorldObject*, int>& ObjectEmitterTable() {
    static std::map<CWorldObject*, int> table;
    return table;
}

CWorldObjectRegistry& GetWorldObjectRegistry() {
    static CWorldObjectRegistry registry;
    return registry;
}

// The callback captures nothing and asks for the registry on each call, so no pointer to it is
// stored in the player host.
void InstallRegistryPlayerHooks() {
    GetPlayerHost().fireTriggerInt = [](int kind, const std::string& name, int value) {
        GetWorldObjectRegistry().FireTriggerInt(kind, name, value);
    };
}

CWorldObjectRegistry::CWorldObjectRegistry() = default;

// Frees the containers and the resource sets; world objects still held are let go like any other
// counted reference (those attached to a display parent stay with it).
CWorldObjectRegistry::~CWorldObjectRegistry() = default;

// With matchGame set, a null game still selects all entries, so this cannot pick out the entries
// without a game; GetGameEntry(nullptr) finds the first of those. The pointers are not counted:
// they hold only while the entries stay in the map, so code that may remove entries during a walk
// needs WalkEntries instead.
std::vector<GameEntry*> CWorldObjectRegistry::EntriesOfGame(CBaseGame* game, bool matchGame) const {
    std::vector<GameEntry*> out;
    for (const auto& [number, entry] : entries)
        if (!matchGame || !game || entry->game == game) out.push_back(entry.get());
    return out;
}

// An entry without a game can count as linked too: if the main game exists and its linkedGame is
// null, null equals null and the entry is left out of own-entry searches.
bool CWorldObjectRegistry::IsLinkedGameEntry(const GameEntry& entry) const {
    return RegistryFlow::IsLinkedGame(entry.game);
}

bool CWorldObjectRegistry::IsGameEntryActive(const GameEntry& entry) const {
    return RegistryFlow::IsRunningGame(entry.game);
}

// --- games ---

GameEntry* CWorldObjectRegistry::RegisterGame(int x, int y, int width, int height, CBaseGame* game) {
    // Raised before use, so the first entry gets number 1 and runningNumber stays equal to the
    // newest key, which GetLatestEntry relies on. Registering the same game again adds a second
    // entry, and single-entry lookups then return the older one.
    ++runningNumber;
    auto entry = std::make_shared<GameEntry>();
    entry->x = x;
    entry->y = y;
    entry->width = width;
    entry->height = height;
    entry->number = runningNumber;
    entry->game = game;
    entries[runningNumber] = entry;
    return entry.get();
}

GameEntry* CWorldObjectRegistry::FindGameEntry(float, float, CBaseGame* game) {
    for (const auto& [number, entry] : entries)
        if (!game || entry->game == game) return entry.get();
    return nullptr;
}

GameEntry* CWorldObjectRegistry::GetGameEntry(CBaseGame* game) {
    for (const auto& [number, entry] : entries)
        if (entry->game == game) return entry.get();
    return nullptr;
}

// Looks up the last number handed out, not the highest key present. With runningNumber at 3 and
// only entries 1 and 2 in the map, the result is null, not entry 2.
GameEntry* CWorldObjectRegistry::GetLatestEntry() {
    auto found = entries.find(runningNumber);
    return found == entries.end() ? nullptr : found->second.get();
}

// Null has two meanings here: the object is in no entry, or its entry has no game. Linked entries
// count, unlike in FindOwnEntryOf.
CBaseGame* CWorldObjectRegistry::GetGameOfObject(CWorldObject* object) {
    if (!object) return nullptr;
    for (const auto& [number, entry] : entries)
        if (entry->objects.contains(object)) return entry->game;
    return nullptr;
}

GameEntry* CWorldObjectRegistry::FindOwnEntryOf(CWorldObject* object) {
    if (!object) return nullptr;
    for (const auto& [number, entry] : entries)
        if (!IsLinkedGameEntry(*entry) && entry->objects.contains(object)) return entry.get();
    return nullptr;
}

bool CWorldObjectRegistry::ContainsObject(CWorldObject* object) { return FindRegisteredObject(object) != nullptr; }

// Searches the entries' lists alone. An object held just by the found, kill or delete list counts
// as not registered.
CWorldObject* CWorldObjectRegistry::FindRegisteredObject(CWorldObject* object) {
    if (!object) return nullptr;
    for (const auto& [number, entry] : entries)
        if (entry->objects.contains(object)) return object;
    return nullptr;
}

// The highest-numbered entry that is not linked decides alone. With own entries 1 and 2 and a
// linked entry 3, entry 2 answers, and an object that is only in entry 1 gives false.
bool CWorldObjectRegistry::IsInLatestOwnEntry(CWorldObject* object) {
    if (!object) return false;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (!IsLinkedGameEntry(*it->second)) return it->second->objects.contains(object);
    return false;
}

// Answers from the prepared set instead of the entries, so the result is as current as the last
// rebuild of that set.
bool CWorldObjectRegistry::IsPlayableObject(CWorldObject* object) const {
    return object && playableSet.count(object) != 0;
}

// --- lookups ---

CWorldObject* CWorldObjectRegistry::FindObjectInGame(const std::string& name, CBaseGame* game) {
    for (GameEntry* entry : EntriesOfGame(game, true))
        if (CWorldObject* found = FindObjectInEntry(entry, name)) return found;
    return nullptr;
}

CWorldObject* CWorldObjectRegistry::FindObjectInEntry(GameEntry* entry, const std::string& name) {
    if (!entry) return nullptr;
    return entry->objects.find_if([&](const WorldObjectRef& object) { return object->GetName() == name; });
}

namespace {
// The object must not be null, but it may lack a description, in which case it matches no name,
// not even an empty one.
bool RegistryDescriptionNameIs(CWorldObject* object, const std::string& name) {
    const THidingObjectDesc* desc = object->GetDescription();
    return desc && desc->name == name;
}
bool RegistryDescriptionTypeIs(CWorldObject* object, const std::string& type) {
    const THidingObjectDesc* desc = object->GetDescription();
    return desc && desc->type == type;
}
}  // namespace

CWorldObject* CWorldObjectRegistry::FindObjectByDescriptionName(const std::string& name, CBaseGame* game) {
    // An empty name would otherwise match the first object whose description has no name.
    if (name.empty()) return nullptr;
    for (GameEntry* entry : EntriesOfGame(game, true))
        if (CWorldObject* found = entry->objects.find_if(
                [&](const WorldObjectRef& object) { return RegistryDescriptionNameIs(object.get(), name); }))
            return found;
    return nullptr;
}

// Unlike the other lookups by game, a null game finds nothing here, and just the first entry of
// the game is searched. CollectObjectsByType covers all entries of the game.
CWorldObject* CWorldObjectRegistry::FindObjectByType(const std::string& type, CBaseGame* game) {
    if (!game) return nullptr;
    GameEntry* entry = GetGameEntry(game);
    if (!entry) return nullptr;
    return entry->objects.find_if(
        [&](const WorldObjectRef& object) { return RegistryDescriptionTypeIs(object.get(), type); });
}

// Compares the description's address, not its content, so an equal copy of a description finds
// nothing.
CWorldObject* CWorldObjectRegistry::FindObjectByDescription(const THidingObjectDesc* desc) {
    if (!desc) return nullptr;
    for (const auto& [number, entry] : entries) {
        if (IsLinkedGameEntry(*entry)) continue;
        if (CWorldObject* found =
                entry->objects.find_if([&](const WorldObjectRef& object) { return object->GetDescription() == desc; }))
            return found;
    }
    return nullptr;
}

// Matches the object's own name, not its description's. An object listed in two matching entries
// appears twice in out, as no duplicates are filtered here. The pointers in out keep nothing
// alive.
bool CWorldObjectRegistry::CollectObjectsNamed(const std::string& name, CBaseGame* game,
                                               std::vector<CWorldObject*>& out) {
    out.clear();
    for (GameEntry* entry : EntriesOfGame(game, true))
        entry->objects.for_each([&](const WorldObjectRef& object) {
            if (object->GetName() == name) out.push_back(object.get());
        });
    return !out.empty();
}

namespace {
void RegistryAppendOnce(std::vector<CWorldObject*>& out, CWorldObject* object) {
    if (std::find(out.begin(), out.end(), object) == out.end()) out.push_back(object);
}
}  // namespace

bool CWorldObjectRegistry::CollectObjectsByDescriptionName(const std::string& name, std::vector<CWorldObject*>& out,
                                                           CBaseGame* game) {
    // Returns before the clear, so out keeps its earlier contents for an empty name; go by the
    // return value before reading it.
    if (name.empty()) return false;
    out.clear();
    for (GameEntry* entry : EntriesOfGame(game, true))
        entry->objects.for_each([&](const WorldObjectRef& object) {
            if (RegistryDescriptionNameIs(object.get(), name)) RegistryAppendOnce(out, object.get());
        });
    return !out.empty();
}

bool CWorldObjectRegistry::CollectObjectsByType(const std::string& type, std::vector<CWorldObject*>& out,
                                                CBaseGame* game) {
    if (type.empty()) return false;
    out.clear();
    for (GameEntry* entry : EntriesOfGame(game, true))
        entry->objects.for_each([&](const WorldObjectRef& object) {
            if (RegistryDescriptionTypeIs(object.get(), type)) RegistryAppendOnce(out, object.get());
        });
    return !out.empty();
}

bool CWorldObjectRegistry::CollectObjectsOfDescription(const THidingObjectDesc* desc,
                                                       std::vector<CWorldObject*>& out) {
    if (!desc) return false;
    out.clear();
    for (const auto& [number, entry] : entries) {
        if (IsLinkedGameEntry(*entry)) continue;
        entry->objects.for_each([&](const WorldObjectRef& object) {
            if (object->GetDescription() == desc) RegistryAppendOnce(out, object.get());
        });
    }
    return !out.empty();
}

// Appends without clearing, so a caller can gather several groups in one vector; objects already
// in it are not added again.
void CWorldObjectRegistry::CollectObjectsWithMutex(int group, std::vector<CWorldObject*>& out) {
    for (const auto& [number, entry] : entries) {
        if (IsLinkedGameEntry(*entry)) continue;
        entry->objects.for_each([&](const WorldObjectRef& object) {
            if (object->hideObjectMutex == group) RegistryAppendOnce(out, object.get());
        });
    }
}

void CWorldObjectRegistry::CollectObjectsWithoutMutex(std::vector<CWorldObject*>& out) {
    // Needed because the call below only appends. A mutex value of -1 marks an object that belongs
    // to no group.
    out.clear();
    CollectObjectsWithMutex(-1, out);
}

// --- found, kill and delete bookkeeping ---

void CWorldObjectRegistry::OnObjectFound(CWorldObject* object, bool quiet) {
    // The main game is told first, before this method changes any list, and for quiet finds as
    // well.
    if (object)
        if (CBaseGame* main = RegistryFlow::MainGame()) RegistryFlow::OnObjectPlaced(main, object);
    if (!object) return;
    // Holds the object through the steps below, since taking it out of its entry may drop the last
    // other reference.
    WorldObjectRef keep(object);
    // A quiet find skips OnFound and the found list and goes straight to the kill list.
    if (quiet) {
        KillObject(object);
        return;
    }
    object->OnFound();
    // The object joins the found list before it leaves its own entry. It is not taken from its
    // display parent here, unlike in KillObject.
    foundList.push_back_unique(keep);
    if (GameEntry* entry = FindOwnEntryOf(object)) entry->objects.remove(object);
}

void CWorldObjectRegistry::AddToFoundList(CWorldObject* object) {
    if (object) foundList.push_back_unique(WorldObjectRef(object));
}

// The object is queued even if no own entry holds it, but it is detached from its display parent
// only if one does. An object already found has left its entry, so killing it leaves its parent
// alone.
void CWorldObjectRegistry::KillObject(CWorldObject* object) {
    if (!object) return;
    WorldObjectRef keep(object);
    killList.push_back_unique(keep);
    if (GameEntry* entry = FindOwnEntryOf(object)) {
        entry->objects.remove(object);
        object->RemoveFromParent();
    }
}

// Linked entries are included. If running is null, the entries without a game are the ones that
// keep the object.
void CWorldObjectRegistry::DetachObjectFromInactiveGames(CWorldObject* object, CBaseGame* running) {
    if (!object) return;
    WorldObjectRef keep(object);  // the last list may hold it
    for (const auto& [number, entry] : entries)
        if (entry->game != running) entry->objects.remove(object);
}

void CWorldObjectRegistry::QueueObjectDeletion(CWorldObject* object) {
    if (object) deleteList.push_back_unique(WorldObjectRef(object));
}

// Uses the plain push_back, so a repeated request is not filtered here as it is in the other
// queues.
void CWorldObjectRegistry::QueueOverlayRender(CWorldObject* object) {
    if (object) overlayList.push_back(WorldObjectRef(object));
}

// Matches by description name, so all objects sharing a saved name are queued. They stay in their
// entries; this step just marks them for the kill list.
void CWorldObjectRegistry::QueueKilledObjects(const std::vector<std::vector<std::string>>& savedSets) {
    for (const auto& [number, entry] : entries)
        entry->objects.for_each([&](const WorldObjectRef& object) {
            const THidingObjectDesc* desc = object->GetDescription();
            if (!desc) return;
            for (const std::vector<std::string>& names : savedSets)
                if (std::find(names.begin(), names.end(), desc->name) != names.end()) {
                    killList.push_back_unique(object);
                    // Leaves the lambda, not the method: one matching set is enough, and the walk
                    // goes on with the next object.
                    return;
                }
        });
}

// Ends running waits and passes found objects on to the kill list. True means that a wait of a
// non-decorative object ended or a found object was newly queued, so an immediate second call with
// nothing changed answers false.
bool CWorldObjectRegistry::FinishWaitingObjects() {
    constexpr int kWaitTime = 13, kWaitTimeWithHint = 14;
    constexpr float kWaitEnded = -142.0f;
    bool answer = false;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        it->second->objects.for_each([&](const WorldObjectRef& object) {
            int mode = object->GetStateMode();
            if (mode != kWaitTime && mode != kWaitTimeWithHint) return;
            // The exact float comparison works because the same constant is assigned below. It
            // keeps a wait that has already ended from being reported again.
            if (object->waitCountdown == kWaitEnded) return;
            object->waitCountdown = kWaitEnded;
            const THidingObjectDesc* desc = object->GetDescription();
            // Decorations and objects without a description have their wait ended too, but do not
            // affect the answer.
            if (desc && !desc->decorate) answer = true;
        });
    // The found list is left as it is; the unique push keeps objects already queued from counting
    // again.
    foundList.for_each([&](const WorldObjectRef& object) {
        if (killList.push_back_unique(object)) answer = true;
    });
    return answer;
}

// --- resources ---

Sprite* CWorldObjectRegistry::GetLocationSprite(const std::string& name) {
    return locationResources ? locationResources->GetSprite(name.c_str()) : nullptr;
}

std::string CWorldObjectRegistry::DescriptionFile(const THidingObjectDesc* desc) const {
    // Without this check a null description would match the first entry whose description is not
    // loaded yet.
    if (!desc) return {};
    for (const auto& [name, entry] : descriptionsByName)
        if (entry && entry->description.get() == desc) return entry->path;
    return {};
}

Sprite* CWorldObjectRegistry::GetInstrumentSprite(const std::string& name) {
    return instrumentsResources ? instrumentsResources->GetSprite(name.c_str()) : nullptr;
}

// The first pool of the type wins. The pointer leads into the tweenPools vector, so adding or
// reloading pools can invalidate it; the same goes for GetLastTweensPool.
TweensPool* CWorldObjectRegistry::FindTweensPool(int type) {
    for (TweensPool& pool : tweenPools)
        if (pool.type == type) return &pool;
    return nullptr;
}

TweensPool* CWorldObjectRegistry::GetLastTweensPool() { return tweenPools.empty() ? nullptr : &tweenPools.back(); }
