// The world the scene snapshots walk over, for tests: a registry of game entries holding fake
// world objects (display nodes with a kind, a description, a current state and attached
// snapshots) that records what each placing step stored. Installed while it lives.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/BaseObject.h"
#include "player/SceneObjects.h"

// Scene objects are simulated by plain records that the service below hands out and writes to. A
// test builds entries and objects or lets a restore make them through RegisterGame and
// AddGlobalObjectToGame, then reads the fields that PlaceObject, ApplyObjectState and
// HandObjectToGame left behind. The service's list of all objects keeps them alive, while entries
// and the name index hold raw pointers into it. Its methods cast each BaseObject to the fake type,
// so only objects made here may be passed in.
class FakeWorldObject : public BaseObject {
public:
    int kind = 0;
    THidingObjectDesc description;
    bool hasDescription = true;
    TStateHidingObjDesc state;
    bool hasState = true;
    std::vector<THOObject> attached;
    // What CaptureObject hands out for the world members.
    THOObject worldValues;

    // Recorded by the placing steps.
    bool placed = false;
    // Kept without its child snapshots, which go to attached instead.
    THOObject placedSnapshot;
    engVector firstPosition;
    bool enabled = true;
    bool stateApplied = false;
    int layer = 7;  // the object's own layer until a snapshot sets one
    // Raised both by handing the object to a game and by applying its state, so doing each once
    // gives 2.
    int refreshes = 0;
    int handedBack = 0;
    CBaseGame* handedTo = nullptr;
    std::vector<std::string> notedNames;
    int order = -1;  // the position among all objects made
};

// Installs itself as the scene object service and clears it on destruction; objects that nothing
// else holds go with it.
class FakeSceneObjects : public ISceneObjects {
public:
    struct Entry {
        CBaseGame* game = nullptr;
        int index = 0;
        TRECT rect;
        std::vector<FakeWorldObject*> objects;
    };

    FakeSceneObjects() { SetSceneObjects(this); }
    ~FakeSceneObjects() override { SetSceneObjects(nullptr); }
    FakeSceneObjects(const FakeSceneObjects&) = delete;
    FakeSceneObjects& operator=(const FakeSceneObjects&) = delete;

    // A game pointer the fake never follows.
    static CBaseGame* Game(int n) { return reinterpret_cast<CBaseGame*>(static_cast<uintptr_t>(0x1000 * n)); }

    // Returns the entry's position in the list, which AddObject and AddGlobalObjectToGame take as
    // their entry argument. It is unrelated to index, which is only stored: the first entry gives
    // 0 even when index is 5.
    int AddEntry(CBaseGame* game, int index, TRECT rect = {}) {
        entries.push_back({game, index, rect, {}});
        return static_cast<int>(entries.size()) - 1;
    }
    // A new object in the entry; the fake keeps it alive.
    FakeWorldObject& AddObject(int entry, const std::string& name, int kind = 0) {
        FakeWorldObject& object = Make(name, kind);
        entries[entry].objects.push_back(&object);
        return object;
    }
    // Makes an object that belongs to no entry yet. A repeated name redirects Find to the newest
    // object, while the older one stays alive in the list and in its entries.
    FakeWorldObject& Make(const std::string& name, int kind) {
        intrusive_ptr<BaseObject> keep(new FakeWorldObject);
        auto* object = static_cast<FakeWorldObject*>(keep.get());
        object->kind = kind;
        object->description.name = name;
        object->worldValues.name = name;
        object->worldValues.type = kind;
        // Taken before the object is added, so the first one gets 0.
        object->order = static_cast<int>(all.size());
        // This reference keeps the object alive after the local one ends; the raw pointers
        // elsewhere rely on it.
        all.push_back(keep);
        byName[name] = object;
        return *object;
    }
    FakeWorldObject* Find(const std::string& name) {
        auto it = byName.find(name);
        return it == byName.end() ? nullptr : it->second;
    }

    std::vector<SceneGameEntry> GameEntries() override {
        std::vector<SceneGameEntry> out;
        for (const Entry& e : entries) {
            // The object list starts empty because the entry holds fake pointers, which the loop
            // below adds one by one as base objects.
            SceneGameEntry s{e.game, e.index, e.rect, {}};
            for (FakeWorldObject* o : e.objects) s.objects.push_back(o);
            out.push_back(s);
        }
        return out;
    }
    int EntryCount() override { return static_cast<int>(entries.size()); }
    // A refusal gives -1 and adds no entry; otherwise the result is the new entry's position.
    int RegisterGame(const TWorldField& field, CBaseGame* game) override {
        if (refuseRegister) return -1;
        return AddEntry(game, field.index, field.rect);
    }
    BaseObject* AddGlobalObjectToGame(int kind, const std::string& name, int entry, int registryValue,
                                      bool loop) override {
        // Checked before the lookup, so a listed name fails even if an object of that name exists.
        if (unmakeable.count(name)) return nullptr;
        FakeWorldObject* object = Find(name);
        // An existing object is reused with its kind, description and state as they are; the
        // preset anchors and looping tween go only to a new one.
        if (!object) {
            object = &Make(name, kind);
            object->description.anchor = newAnchor;
            object->state.anchor = newStateAnchor;
            if (newLoopTweens) object->state.tweens_loop.emplace_back();
        }
        // A reused object is added as well, so it can stand in several entries at once.
        entries[entry].objects.push_back(object);
        made.push_back(name);
        return object;
    }
    void HandObjectToGame(BaseObject& object, CBaseGame* game) override {
        auto& o = static_cast<FakeWorldObject&>(object);
        ++o.handedBack;
        ++o.refreshes;
        o.handedTo = game;
    }

    // With hasDescription off the name reads as empty, though Find still knows the object by the
    // name it was made with.
    std::string ObjectName(BaseObject& object) override {
        auto& o = static_cast<FakeWorldObject&>(object);
        return o.hasDescription ? o.description.name : std::string();
    }
    int ObjectKind(BaseObject& object) override { return static_cast<FakeWorldObject&>(object).kind; }
    const THidingObjectDesc* Description(BaseObject& object) override {
        auto& o = static_cast<FakeWorldObject&>(object);
        return o.hasDescription ? &o.description : nullptr;
    }
    const TStateHidingObjDesc* CurrentState(BaseObject& object) override {
        auto& o = static_cast<FakeWorldObject&>(object);
        return o.hasState ? &o.state : nullptr;
    }
    // An empty list is reported as null, so callers do not get an empty vector.
    const std::vector<THOObject>* AttachedSnapshots(BaseObject& object) override {
        auto& o = static_cast<FakeWorldObject&>(object);
        return o.attached.empty() ? nullptr : &o.attached;
    }
    void CaptureObject(BaseObject& object, THOObject& snapshot) override {
        auto& o = static_cast<FakeWorldObject&>(object);
        snapshot = o.worldValues;
        // Set after the whole-snapshot copy, which would otherwise overwrite it. It refers to the
        // live object's description, so later changes to that show through.
        snapshot.description = o.hasDescription ? &o.description : nullptr;
    }
    void NoteSnapshotName(BaseObject& object, const std::string& name) override {
        static_cast<FakeWorldObject&>(object).notedNames.push_back(name);
    }
    void PlaceObject(BaseObject& object, const THOObject& snapshot, const engVector& firstPosition) override {
        auto& o = static_cast<FakeWorldObject&>(object);
        o.placed = true;
        o.placedSnapshot = snapshot;
        // Only the stored copy loses its children; the caller's snapshot stays whole and still
        // supplies attached below.
        o.placedSnapshot.objects.clear();
        o.firstPosition = firstPosition;
        o.enabled = !snapshot.disable;
        // Replaces whatever was attached before, so a snapshot without children leaves the object
        // with none.
        o.attached = snapshot.objects;
    }
    void ApplyObjectState(BaseObject& object, const THOObject& snapshot, bool withLayer) override {
        auto& o = static_cast<FakeWorldObject&>(object);
        o.stateApplied = true;
        // Without the flag the layer keeps its earlier value, 7 for an object no snapshot has
        // changed.
        if (withLayer) o.layer = snapshot.layer;
        ++o.refreshes;
    }

    std::vector<Entry> entries;
    std::vector<intrusive_ptr<BaseObject>> all;
    std::map<std::string, FakeWorldObject*> byName;
    std::set<std::string> unmakeable;  // names no object can be made for
    std::vector<std::string> made;     // names in the order objects were made or reused
    bool refuseRegister = false;
    // Description anchor, state anchor and looping tweens of objects made by a restore.
    engVector newAnchor;
    engVector newStateAnchor;
    bool newLoopTweens = false;
};
