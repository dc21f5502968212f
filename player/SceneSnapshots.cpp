#include "player/SceneSnapshots.h"

#include <algorithm>

#include "core/BaseObject.h"
#include "core/CoreLog.h"
#include "engine/files/SafeFile.h"
#include "player/SceneObjects.h"
#include "xml/XmlFiles.h"

namespace {

constexpr int kSnapshotSkippedKind = 4;
constexpr int kSnapshotNamedKind = 2;

// The object keeps, among its attached snapshots, one of its own name.
bool CarriesOwnSnapshot(ISceneObjects& world, BaseObject& object) {
    const std::vector<THOObject>* attached = world.AttachedSnapshots(object);
    if (!attached) return false;
    const std::string name = world.ObjectName(object);
    return std::any_of(attached->begin(), attached->end(), [&](const THOObject& s) { return s.name == name; });
}

// The object is the parent or one of its ancestors: attaching it would close a loop in the
// display tree (a reused name nested under itself).
bool IsSnapshotParentOrAbove(const BaseObject* object, const BaseObject* parent) {
    for (const BaseObject* node = parent; node; node = node->GetParent())
        if (node == object) return true;
    return false;
}

// An entry's object comes back without a parent, so it is written where it stands in the space
// above the world objects it hangs under (a hook under a carriage): through each such parent's
// own transform in turn.
engVector PositionAboveHangingParents(ISceneObjects& world, BaseObject& object) {
    engVector at = *object.GetPosition();
    for (BaseObject* parent = object.GetParent(); parent && world.Description(*parent); parent = parent->GetParent()) {
        parent->UpdateLocalMatrix();
        at = parent->localMatrix.TransformPoint(at);
    }
    return at;
}

bool IsZeroVector(const engVector& v) { return v.x == 0.0f && v.y == 0.0f; }

// One made object of a snapshot: its pivot, position, turn, flips, visibility and state as saved.
void PlaceSnapshotObject(ISceneObjects& world, BaseObject& object, const THOObject& s, bool relative,
                         const engVector* offset) {
    const THidingObjectDesc* description = world.Description(object);
    const engVector anchor = description ? description->anchor : engVector{};
    engVector first = s.first_position;
    if (relative) {
        first = s.position + anchor;
        if (offset) first = first + *offset;
    }
    object.SetPivotAbsolute(anchor);
    // A restored object goes back where it was saved, its first position kept for its tweens: put
    // at its first position, every piece a player has moved (a labyrinth's walker, a dragged part)
    // would stand back at its start after a save.
    object.SetPositionV(relative ? first : s.position);
    object.SetRotation(s.rotation);
    world.PlaceObject(object, s, first);
    world.SetObjectVisible(object, s.visible);
    object.flipX = s.flip_x;
    object.flipY = s.flip_Y;
    if (!relative) {
        // Looping tweens start again from the stored place.
        const TStateHidingObjDesc* state = world.CurrentState(object);
        if (state && !state->tweens_loop.empty()) {
            object.SetPositionV(first);
            object.SetRotation(0.0f);
            object.SetUniformScale(1.0f);
        }
    }
    if (IsZeroVector(anchor)) {
        if (const TStateHidingObjDesc* state = world.CurrentState(object)) object.SetPivotAbsolute(state->anchor);
    }
    world.ApplyObjectState(object, s, s.layer != 0);
}

}  // namespace

void CaptureObjectSnapshot(THOObject& snapshot, BaseObject* object) {
    snapshot = THOObject{};
    if (!object) return;
    ISceneObjects& world = GetSceneObjects();
    world.CaptureObject(*object, snapshot);
    snapshot.position = *object->GetPosition();
    snapshot.rotation = object->GetRotation();
    snapshot.visible = world.ObjectVisible(*object);
    snapshot.flip_x = object->flipX;
    snapshot.flip_Y = object->flipY;
    if (const std::vector<THOObject>* attached = world.AttachedSnapshots(*object)) snapshot.objects = *attached;
    if (snapshot.type == kSnapshotNamedKind) world.NoteSnapshotName(*object, snapshot.name);
}

void CollectSceneFields(CBaseGame* game, std::vector<TWorldField>& fields) {
    ISceneObjects& world = GetSceneObjects();
    for (const SceneGameEntry& entry : world.GameEntries()) {
        if (entry.game != game) continue;
        TWorldField field;
        field.index = entry.index;
        field.rect = entry.rect;
        for (BaseObject* object : entry.objects) {
            if (!object) continue;
            if (world.ObjectKind(*object) == kSnapshotSkippedKind) continue;
            if (CarriesOwnSnapshot(world, *object)) continue;
            field.objects.emplace_back();
            CaptureObjectSnapshot(field.objects.back(), object);
            field.objects.back().position = PositionAboveHangingParents(world, *object);
        }
        fields.push_back(std::move(field));
    }
}

void RestoreObjectSnapshots(const std::vector<THOObject>& snapshots, bool relative, const engVector* offset, int entry,
                            BaseObject* parent, int depth) {
    if (snapshots.empty()) return;
    if (depth > kMaxSnapshotNesting) {
        CoreLog("Scene snapshot: objects nested deeper than %d levels are not restored", kMaxSnapshotNesting);
        return;
    }
    ISceneObjects& world = GetSceneObjects();
    for (const THOObject& s : snapshots) {
        BaseObject* object = world.AddGlobalObjectToGame(s.type, s.name, entry, s.registryValue, s.loop);
        if (!object) continue;
        if (IsSnapshotParentOrAbove(object, parent)) {
            CoreLog("Scene snapshot: object %s is nested under itself; it is not placed again", s.name.c_str());
            continue;
        }
        if (parent) parent->AddChild(object);  // leaves its former parent first
        PlaceSnapshotObject(world, *object, s, relative, offset);
        RestoreObjectSnapshots(s.objects, relative, offset, entry, object, depth + 1);
    }
}

void RestoreSceneFields(const std::vector<TWorldField>& fields, CBaseGame* game, bool relative,
                        const engVector* offset) {
    ISceneObjects& world = GetSceneObjects();
    const int entriesBefore = world.EntryCount();
    for (const TWorldField& field : fields) {
        TWorldField registered;
        registered.index = field.index + entriesBefore;
        registered.rect = field.rect;
        const int entry = world.RegisterGame(registered, game);
        if (entry >= 0) RestoreObjectSnapshots(field.objects, relative, offset, entry, nullptr);
    }
    for (const SceneGameEntry& entry : world.GameEntries()) {
        if (entry.game != game) continue;
        for (BaseObject* object : entry.objects)
            if (object) world.HandObjectToGame(*object, game);
    }
}

bool WriteSceneSnapshot(const THOScene& scene, const char* rootName, std::string& text) {
    if (!rootName || !*rootName) return false;
    text = SaveObjectToXmlString(scene, rootName);
    return !text.empty();
}

bool SaveSceneObjects(CBaseGame* game, std::string& text) {
    THOScene scene;
    CollectSceneFields(game, scene.fields);
    return WriteSceneSnapshot(scene, "Scene", text);
}

bool SaveSceneObjectsToFile(const std::string& path) {
    THOScene scene;
    CollectSceneFields(nullptr, scene.fields);
    std::string text;
    if (!WriteSceneSnapshot(scene, "Scene", text)) return false;
    return WriteFileAtomic(path, text);
}
