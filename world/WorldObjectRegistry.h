// The one place that knows every world object of the running location and of every game shown
// in it: objects grouped by the game window that shows them (game entries), lookups by name,
// description, type and screen point, the bookkeeping of found, killed and deleted objects, the
// per-frame update of all objects, the object-state triggers, the description table and the
// global objects. One instance for the whole run (GetWorldObjectRegistry); main thread only.
//
// Lists hold counted references: an object stays alive while any registry list holds it, so a
// frame walk never reads a freed object, and an object taken out of every list and its display
// parent is freed when the last holder lets go.
#pragma once
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "core/RefCounter.h"
#include "data/GlobalMapRecords.h"
#include "data/InterfaceRecords.h"
#include "world/ObjectTriggers.h"
#include "world/WorldObjectRegistryLists.h"

class CBaseGame;
class CWorldObject;
class ResourceManager;
class Sprite;
struct THidingObjectDesc;
struct TDescLoadedParts;
struct engVector;

using WorldObjectRef = intrusive_ptr<CWorldObject>;
using WorldObjectList = StableList<WorldObjectRef>;

// One registered game window and the world objects it shows.
struct GameEntry {
    int x = 0, y = 0, width = 0, height = 0;  // the window in design pixels
    int number = 0;                           // the running number, equal to the map key
    WorldObjectList objects;                  // in insertion order
    CBaseGame* game = nullptr;                // the game owning the window; null for objects placed without one
    bool removed = false;                     // taken out of the registry while a walk still held it
};

// A line of an objects file: the description file's path and its description once loaded.
struct WorldObjectDescEntry {
    std::string path;
    std::unique_ptr<THidingObjectDesc> description;  // null until first needed
    // What loading resolved for the description (world/ObjectLoading.h); null until then.
    std::shared_ptr<TDescLoadedParts> loaded;
};

// World object -> particle emitter handle, added to and drawn by the sprite objects.
std::map<CWorldObject*, int>& ObjectEmitterTable();

class CWorldObjectRegistry {
public:
    CWorldObjectRegistry();
    ~CWorldObjectRegistry();
    CWorldObjectRegistry(const CWorldObjectRegistry&) = delete;
    CWorldObjectRegistry& operator=(const CWorldObjectRegistry&) = delete;

    // --- games ---
    GameEntry* RegisterGame(int x, int y, int width, int height, CBaseGame* game);
    void RemoveGame(CBaseGame* game);
    // The first entry of the game (of all entries for a null game); the point is not used.
    GameEntry* FindGameEntry(float x, float y, CBaseGame* game);
    // The first entry whose game is exactly game (null finds an entry without game).
    GameEntry* GetGameEntry(CBaseGame* game);
    GameEntry* GetLatestEntry();
    CBaseGame* GetGameOfObject(CWorldObject* object);
    GameEntry* FindOwnEntryOf(CWorldObject* object);
    bool ContainsObject(CWorldObject* object);
    CWorldObject* FindRegisteredObject(CWorldObject* object);
    bool IsInLatestOwnEntry(CWorldObject* object);
    bool IsPlayableObject(CWorldObject* object) const;
    bool IsLinkedGameEntry(const GameEntry& entry) const;
    // The entry's game runs: the main game, the additional game or a running parallel game.
    bool IsGameEntryActive(const GameEntry& entry) const;

    // --- lookups (names exact, case-sensitive; a null game means every entry) ---
    CWorldObject* FindObjectInGame(const std::string& name, CBaseGame* game);
    CWorldObject* FindObjectInEntry(GameEntry* entry, const std::string& name);
    CWorldObject* FindObjectByDescriptionName(const std::string& name, CBaseGame* game);
    CWorldObject* FindObjectByType(const std::string& type, CBaseGame* game);
    CWorldObject* FindObjectByDescription(const THidingObjectDesc* desc);
    bool CollectObjectsNamed(const std::string& name, CBaseGame* game, std::vector<CWorldObject*>& out);
    bool CollectObjectsByDescriptionName(const std::string& name, std::vector<CWorldObject*>& out, CBaseGame* game);
    bool CollectObjectsByType(const std::string& type, std::vector<CWorldObject*>& out, CBaseGame* game);
    bool CollectObjectsOfDescription(const THidingObjectDesc* desc, std::vector<CWorldObject*>& out);
    void CollectObjectsWithMutex(int group, std::vector<CWorldObject*>& out);
    void CollectObjectsWithoutMutex(std::vector<CWorldObject*>& out);

    // --- point and overlap tests ---
    CWorldObject* GetObjectAtPoint(float x, float y, CBaseGame* game, bool flag);
    bool ObjectsOverlap(CWorldObject* a, CWorldObject* b, const engVector& positionA, const engVector& positionB,
                        float rotationA, float rotationB);

    // --- found, kill and delete bookkeeping ---
    void OnObjectFound(CWorldObject* object, bool quiet);
    // Puts the object on the found list once, leaving it where it is (a match-3 board uncovers it).
    void AddToFoundList(CWorldObject* object);
    void KillObject(CWorldObject* object);
    // Takes the object out of the lists of every game but the running one.
    void DetachObjectFromInactiveGames(CWorldObject* object, CBaseGame* running);
    void QueueObjectDeletion(CWorldObject* object);
    // Objects whose description name the saved location lists as killed go on the kill list.
    void QueueKilledObjects(const std::vector<std::vector<std::string>>& savedSets);
    bool FinishWaitingObjects();
    // A piece asked, while being drawn, to be drawn again above its game.
    void QueueOverlayRender(CWorldObject* object);

    // --- deletion and release ---
    void DeleteObject(CWorldObject*& object);
    void DeleteObjectsWithoutMutex();
    void ReleaseGameResources(CBaseGame* game);
    void ForgetGameObjects(CBaseGame* game);
    void ReleaseAll();
    void ReleaseLocationData();
    // The objects killed in earlier frames go: they hold the descriptions of their location, which
    // live no longer than its data.
    void ReleaseKilledObjects();

    // --- per frame and resources ---
    void UpdateObjects(float dt);
    void RenderGameOverlay(CBaseGame* game, int flag);
    Sprite* GetLocationSprite(const std::string& name);
    // The file a loaded description was read from (what a report of its names points at); empty
    // for one the registry does not hold.
    std::string DescriptionFile(const THidingObjectDesc* desc) const;
    Sprite* GetInstrumentSprite(const std::string& name);
    // False (the pools as they were) for a missing file, quietly, or one that cannot be read (logged).
    bool LoadTweensPools(const char* path);
    TweensPool* FindTweensPool(int type);
    TweensPool* GetLastTweensPool();

    // --- triggers ---
    void DeclareTrigger(const std::string& kindName, const std::string& conditionsText, bool anyOne,
                        CWorldObject* target) {
        triggers.DeclareTrigger(kindName, conditionsText, anyOne, target);
    }
    void FireTrigger(int kind, const std::string& nameText, const std::string& valueText) {
        triggers.FireTrigger(kind, nameText, valueText);
    }
    void FireTriggerInt(int kind, const std::string& nameText, int value) {
        triggers.FireTriggerInt(kind, nameText, value);
    }
    void DisarmTriggers(CWorldObject* object) { triggers.DisarmTriggers(object); }
    void PurgeTriggers() { triggers.PurgeTriggers(); }
    void ForgetTriggerTarget(CWorldObject* object) { triggers.ForgetTriggerTarget(object); }

    // Read-only views for the location logic, tests and developer displays.
    const std::map<int, std::shared_ptr<GameEntry>>& Entries() const { return entries; }
    const WorldObjectList& FoundList() const { return foundList; }
    const WorldObjectList& KilledObjects() const { return killedObjects; }

    // --- data filled by the objects loader ---
    std::vector<TweensPool> tweenPools;
    std::unique_ptr<ResourceManager> instrumentsResources;
    std::unique_ptr<ResourceManager> locationResources;
    std::string currentObjectsFile;
    std::multimap<std::string, std::shared_ptr<WorldObjectDescEntry>> descriptionsByName;
    std::multimap<std::string, std::shared_ptr<WorldObjectDescEntry>> descriptionsByType;
    std::vector<TGlobalObject> globalObjects;
    std::map<std::string, std::string> globalObjectParts;  // part name -> global object name
    ObjectTriggers triggers;

private:
    using EntryPtr = std::shared_ptr<GameEntry>;

    // Calls fn(GameEntry&) for every entry in ascending number (own entries only when ownOnly),
    // holding the entry so that it may be removed meanwhile; fn answering false stops the walk.
    template <class Fn>
    void WalkEntries(bool ownOnly, Fn&& fn);
    // Entries in number order, optionally only those of one game (null: all).
    std::vector<GameEntry*> EntriesOfGame(CBaseGame* game, bool matchGame) const;
    // Takes the object out of every list and clears partner references to it.
    void DropFromLists(CWorldObject* object);
    void ClearPartnersOfUnheld();
    void RemoveEntry(int number);
    void RebuildPlayableList();

    std::map<int, EntryPtr> entries;
    int runningNumber = 0;
    WorldObjectList foundList;
    WorldObjectList killList;
    // Objects killed in earlier frames. Killing takes an object out of play without deleting it (a
    // flight into the inventory may still carry its picture, and the object's release would end that
    // flight at once); they are released with the location's data.
    WorldObjectList killedObjects;
    WorldObjectList deleteList;
    WorldObjectList playableList;
    std::unordered_set<CWorldObject*> playableSet;  // the same objects, for IsPlayableObject
    // What the playable list was built from: (entry number, its list's version) of each own entry.
    std::vector<std::pair<int, uint64_t>> playableSource;
    WorldObjectList overlayList;
};

// Defined here: the registry's sources in several files walk the entries.
template <class Fn>
void CWorldObjectRegistry::WalkEntries(bool ownOnly, Fn&& fn) {
    int last = std::numeric_limits<int>::min();
    for (;;) {
        auto it = entries.upper_bound(last);
        if (it == entries.end()) return;
        last = it->first;
        EntryPtr entry = it->second;  // held: the walk may remove it from the map
        if (ownOnly && IsLinkedGameEntry(*entry)) continue;
        if constexpr (std::is_same_v<decltype(fn(*entry)), bool>) {
            if (!fn(*entry)) return;
        } else {
            fn(*entry);
        }
    }
}

// The registry of the run.
CWorldObjectRegistry& GetWorldObjectRegistry();

// Player data's hook into the registry: counter changes fire their trigger (19).
void InstallRegistryPlayerHooks();
