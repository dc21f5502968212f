// The world that the scene records and saved scenes are written from and placed into: the
// registry's game entries and the world objects' members by the saved record's keys, including the
// order in which a placed object is restored (its state stored, its loops, trigger, emitter and
// tweens started again, none of its entry effects replayed).
#pragma once
#include <functional>
#include <string>

#include "player/SceneObjects.h"

class CWorldObject;
struct GameEntry;

class CWorldSceneObjects : public ISceneObjects {
public:
    // Makes an object of the kind for the name into the entry; null when none can be made. Without
    // one, objects are made by the kind table (CreateObject).
    using ObjectMaker =
        std::function<CWorldObject*(int kind, const std::string& name, GameEntry& entry, int layer, bool loop)>;

    explicit CWorldSceneObjects(ObjectMaker maker = {}) : maker_(std::move(maker)) {}

    // ---- the registry ----
    std::vector<SceneGameEntry> GameEntries() override;
    int EntryCount() override;
    int RegisterGame(const TWorldField& field, CBaseGame* game) override;
    BaseObject* AddGlobalObjectToGame(int kind, const std::string& name, int entry, int registryValue,
                                      bool loop) override;
    void HandObjectToGame(BaseObject& object, CBaseGame* game) override;

    // ---- a world object ----
    std::string ObjectName(BaseObject& object) override;
    int ObjectKind(BaseObject& object) override;
    const THidingObjectDesc* Description(BaseObject& object) override;
    const TStateHidingObjDesc* CurrentState(BaseObject& object) override;
    const std::vector<THOObject>* AttachedSnapshots(BaseObject& object) override;
    void CaptureObject(BaseObject& object, THOObject& snapshot) override;
    void PlaceObject(BaseObject& object, const THOObject& snapshot, const engVector& firstPosition) override;
    void ApplyObjectState(BaseObject& object, const THOObject& snapshot, bool withLayer) override;
    bool ObjectVisible(BaseObject& object) override;
    void SetObjectVisible(BaseObject& object, bool visible) override;

private:
    GameEntry* EntryAt(int index);

    ObjectMaker maker_;
};
