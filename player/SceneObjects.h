// What the scene snapshots ask of the world above player data: the world-object registry's game
// entries (filled by the game control centre's registry) and the members of one world object
// (filled by the world objects). World objects are display nodes here; games are opaque. The
// default answers: no entries, no objects, nothing made.
#pragma once
#include <string>
#include <vector>

#include "core/BaseObject.h"
#include "data/LocationRecords.h"

class CBaseGame;

// One game entry of the registry: the game it belongs to (null: none), its running number, its
// window rectangle and its objects in the entry's order.
struct SceneGameEntry {
    CBaseGame* game = nullptr;
    int index = 0;
    TRECT rect;
    std::vector<BaseObject*> objects;
};

class ISceneObjects {
public:
    virtual ~ISceneObjects() = default;

    // ---- the registry ----
    // The game entries in the registry's order, and their number.
    virtual std::vector<SceneGameEntry> GameEntries() { return {}; }
    virtual int EntryCount() { return 0; }
    // A new entry for the game with the field's index and rectangle: its position in GameEntries,
    // -1 when none was made.
    virtual int RegisterGame(const TWorldField& field, CBaseGame* game) { return -1; }
    // Makes a global object of the kind (or reuses the one of that name) and puts it into the
    // entry's objects; null when none can be made.
    virtual BaseObject* AddGlobalObjectToGame(int kind, const std::string& name, int entry, int registryValue,
                                              bool loop) {
        return nullptr;
    }
    // Refreshes the object and attaches it to the game.
    virtual void HandObjectToGame(BaseObject& object, CBaseGame* game) {}

    // ---- a world object ----
    // Its description's name (empty without a description) and its kind.
    virtual std::string ObjectName(BaseObject& object) { return {}; }
    virtual int ObjectKind(BaseObject& object) { return 0; }
    // Its description and current state; null when it has none.
    virtual const THidingObjectDesc* Description(BaseObject& object) { return nullptr; }
    virtual const TStateHidingObjDesc* CurrentState(BaseObject& object) { return nullptr; }
    // The snapshots attached to it; null when none.
    virtual const std::vector<THOObject>* AttachedSnapshots(BaseObject& object) { return nullptr; }
    // Fills the snapshot's world members: description, name, type, hide, hide_type, anim_idle,
    // anim_begin, the three mutex values, time_secret_last, bonus_score, manual_render, under_gui,
    // layer, registryValue, loop, click_type, inventory_obj, current_state, current_event_params,
    // first_position and disable. The display node's members are the walk's.
    virtual void CaptureObject(BaseObject& object, THOObject& snapshot) {}
    // A kind-2 object is told the name its snapshot was taken under.
    virtual void NoteSnapshotName(BaseObject& object, const std::string& name) {}
    // Placing a snapshot: stores its first position, "hide", "hide_type", the idle and start
    // animation values and "receiver_mutex"; enables it exactly when "disable" is false; stores the
    // state index (no state change) and the attached snapshots.
    virtual void PlaceObject(BaseObject& object, const THOObject& snapshot, const engVector& firstPosition) {}
    // Then: applies its state again; stores the registry value, the layer (only when withLayer),
    // "loop", the two hide mutexes, "time_secret_last", "bonus_score", "manual_render",
    // "click_type", "inventory_obj" and "current_event_params"; the object refreshes itself.
    virtual void ApplyObjectState(BaseObject& object, const THOObject& snapshot, bool withLayer) {}

    // --- the object's own visible flag (world objects keep one apart from the display node's) ---
    virtual bool ObjectVisible(BaseObject& object) { return object.IsVisible(); }
    virtual void SetObjectVisible(BaseObject& object, bool visible) { object.SetVisible(visible); }
};

// The installed world (the do-nothing one until something is installed).
ISceneObjects& GetSceneObjects();
// Installs a world that outlives its use; null brings back the do-nothing one.
void SetSceneObjects(ISceneObjects* objects);
