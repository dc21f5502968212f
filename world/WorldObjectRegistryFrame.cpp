// The registry's frame work (update, overlay drawing, point and overlap tests) and the deletion
// and release of objects and games.
#include <unordered_set>

#include "core/RotatedSpriteOverlap.h"
#include "core/ScreenTransform.h"
#include "data/WorldObjectRecords.h"
#include "engine/resources/ResourceManager.h"
#include "world/SceneEffectManager.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"
#include "world/WorldObjectRegistryFlow.h"
#include "xml/XmlFiles.h"

// --- per frame ---

void CWorldObjectRegistry::UpdateObjects(float dt) {
    WalkEntries(true, [&](GameEntry& entry) {
        entry.objects.walk([&](const WorldObjectRef& object) {
            if (entry.removed) return false;
            object->Update(dt);
            return true;
        });
    });
    foundList.walk([&](const WorldObjectRef& object) { object->Update(dt); });

    killList.walk([&](const WorldObjectRef& object) {
        if (foundList.contains(object.get())) {
            object->RemoveFromParent();
            foundList.remove(object.get());
        }
        triggers.FireTrigger(TriggerKillObject, object->GetName(), "");
    });
    deleteList.walk([&](const WorldObjectRef& object) {
        if (killList.contains(object.get())) return;
        CWorldObject* target = object.get();
        if (ContainsObject(target))
            DeleteObject(target);
        else
            foundList.remove(target);  // stays alive with its display parent
    });

    RebuildPlayableList();
    killList.for_each([&](const WorldObjectRef& object) { killedObjects.push_back_unique(object); });
    killList.clear();
    deleteList.clear();
}

// Built again only when the own entries or their lists changed since the last build (the list
// would come out the same otherwise).
void CWorldObjectRegistry::RebuildPlayableList() {
    std::vector<std::pair<int, uint64_t>> source;
    source.reserve(entries.size());
    for (const auto& [number, entry] : entries)
        if (!IsLinkedGameEntry(*entry)) source.emplace_back(number, entry->objects.version());
    if (source == playableSource && playableList.size() == playableSet.size()) return;
    playableSource = std::move(source);
    playableList.clear();
    playableSet.clear();
    for (const auto& [number, entry] : entries) {
        if (IsLinkedGameEntry(*entry)) continue;
        entry->objects.for_each([&](const WorldObjectRef& object) {
            if (playableSet.insert(object.get()).second) playableList.push_back(object);
        });
    }
}

void CWorldObjectRegistry::RenderGameOverlay(CBaseGame* game, int) {
    if (!game) return;
    GetSceneEffectManager().RenderLayer(2);
    foundList.walk([&](const WorldObjectRef& object) {
        if (RegistryFlow::IsActionGameOf(object.get(), game)) object->Render();
    });
    // Pieces drawn here may ask again; what they add is dropped with the rest.
    WorldObjectList drawing = std::move(overlayList);
    overlayList = WorldObjectList{};
    drawing.walk([&](const WorldObjectRef& object) {
        if (RegistryFlow::IsActionGameOf(object.get(), game)) object->Render();
    });
    overlayList.clear();
}

bool CWorldObjectRegistry::LoadTweensPools(const char* path) {
    if (!path) return false;
    std::vector<TweensPool> pools;
    // A location may leave its tweens out: only a file that is there and cannot be read is named.
    if (!LoadOptionalXmlRecord(pools, path, "tweens")) return false;
    tweenPools = std::move(pools);
    return true;
}

// --- point and overlap tests ---

namespace {
// The topmost world object of the node's tree under the point: found when the hit node is a world
// object (null then when its found effect runs); not found otherwise.
bool RegistryPickObject(BaseObject* stage, const engVector& point, CWorldObject** answer) {
    if (!stage) return false;
    auto* object = dynamic_cast<CWorldObject*>(stage->PickAt(point));
    if (!object) return false;
    *answer = object->effectMode == 1 ? nullptr : object;
    return true;
}
}  // namespace

CWorldObject* CWorldObjectRegistry::GetObjectAtPoint(float x, float y, CBaseGame* game, bool) {
    engVector point = GetScreenTransform().ScreenToDesign(engVector{x, y});
    if (!FindGameEntry(x, y, game)) return nullptr;
    intrusive_ptr<BaseObject> afterGui = RegistryFlow::GameStageAfterGui(game);
    CWorldObject* answer = nullptr;
    if (RegistryPickObject(afterGui.get(), point, &answer)) return answer;
    intrusive_ptr<BaseObject> stage = RegistryFlow::GameStage(game);
    RegistryPickObject(stage.get(), point, &answer);
    return answer;
}

// Each object's sprite is its state's mask sprite when the state names one, else its main sprite.
bool CWorldObjectRegistry::ObjectsOverlap(CWorldObject* a, CWorldObject* b, const engVector& positionA,
                                          const engVector& positionB, float rotationA, float rotationB) {
    if (!a || !b) return false;
    const TStateHidingObjDesc* stateA = a->GetCurrentState();
    const TStateHidingObjDesc* stateB = b->GetCurrentState();
    if (!stateA || !stateB) return false;
    constexpr float kNoRotation = 9999.0f;
    engVector atA = (positionA.x != 0 || positionA.y != 0) ? positionA : *a->GetPosition();
    engVector atB = (positionB.x != 0 || positionB.y != 0) ? positionB : *b->GetPosition();
    float turnA = rotationA != kNoRotation ? rotationA : a->GetRotation();
    float turnB = rotationB != kNoRotation ? rotationB : b->GetRotation();
    return TestRotatedSpritesOverlap(a->GetMaskOrMainSprite(), atA, b->GetMaskOrMainSprite(), atB, 255, false, turnA,
                                     turnB, stateA->anchor, stateB->anchor);
}

// --- deletion and release ---

void CWorldObjectRegistry::DropFromLists(CWorldObject* object) {
    for (const auto& [number, entry] : entries) entry->objects.remove_all(object);
    foundList.remove_all(object);
    killList.remove_all(object);
    killedObjects.remove_all(object);
    deleteList.remove_all(object);
    playableList.remove_all(object);
    playableSet.erase(object);
    overlayList.remove_all(object);
}

void CWorldObjectRegistry::ClearPartnersOfUnheld() {
    std::unordered_set<CWorldObject*> held;
    for (const auto& [number, entry] : entries)
        entry->objects.for_each([&](const WorldObjectRef& object) { held.insert(object.get()); });
    for (CWorldObject* object : held)
        if (object->partner && !held.count(object->partner)) object->partner = nullptr;
}

void CWorldObjectRegistry::DeleteObject(CWorldObject*& object) {
    if (!object || !ContainsObject(object)) return;
    WorldObjectRef keep(object);
    DropFromLists(object);
    object->RemoveFromParent();
    object = nullptr;
    keep.reset();  // freed unless a walk in progress still holds it for its current step
    ClearPartnersOfUnheld();
}

void CWorldObjectRegistry::DeleteObjectsWithoutMutex() {
    for (;;) {
        CWorldObject* target = nullptr;
        for (const auto& [number, entry] : entries) {
            target = entry->objects.find_if([](const WorldObjectRef& object) { return object->hideObjectMutex == -1; });
            if (target) break;
        }
        if (!target) return;
        DeleteObject(target);
    }
}

void CWorldObjectRegistry::ReleaseGameResources(CBaseGame* game) {
    GameEntry* entry = GetGameEntry(game);
    if (!entry) return;
    entry->objects.walk([](const WorldObjectRef& object) { object->ReleaseResources(); });
}

void CWorldObjectRegistry::ForgetGameObjects(CBaseGame* game) {
    GameEntry* entry = GetGameEntry(game);
    if (!entry) return;
    entry->objects.for_each([](const WorldObjectRef& object) { ObjectEmitterTable().erase(object.get()); });
}

void CWorldObjectRegistry::RemoveEntry(int number) {
    auto found = entries.find(number);
    if (found == entries.end()) return;
    EntryPtr entry = found->second;
    entry->removed = true;
    entries.erase(found);
    entry->objects.clear();
}

void CWorldObjectRegistry::RemoveGame(CBaseGame* game) {
    if (RegistryFlow::InMainGameHandOver(game)) return;
    CBaseGame* holder = RegistryFlow::AdditionalGame();
    CWorldObject* dragged = holder ? RegistryFlow::DraggedObject(holder) : nullptr;
    if (!dragged) {
        holder = RegistryFlow::MainGame();
        dragged = holder ? RegistryFlow::DraggedObject(holder) : nullptr;
    }
    if (dragged) {
        GameEntry* own = FindOwnEntryOf(dragged);
        if (own && own->game == game) RegistryFlow::CancelDrag(holder);
    }
    bool removedAny = false;
    while (GameEntry* entry = GetGameEntry(game)) {
        if (game) RegistryFlow::CancelDrag(game);
        int number = entry->number;
        for (CWorldObject* object : entry->objects.keys()) {
            WorldObjectRef keep(object);
            DropFromLists(object);
            object->RemoveFromParent();
        }
        RemoveEntry(number);
        removedAny = true;
    }
    if (removedAny) ClearPartnersOfUnheld();
}

void CWorldObjectRegistry::ReleaseAll() {
    // Taken out first: what the objects' release or destruction asks of the registry meets an
    // empty map, never the one being emptied.
    std::map<int, EntryPtr> old;
    old.swap(entries);
    runningNumber = 0;
    for (auto& [number, entry] : old) {
        entry->objects.walk([](const WorldObjectRef& object) { object->ReleaseResources(); });
        // Attached objects are left to their display parents; the rest go with the list.
        for (CWorldObject* object : entry->objects.keys())
            if (!object->GetParent()) {
                WorldObjectRef keep(object);
                DropFromLists(object);
            }
        entry->removed = true;
        entry->objects.clear();
    }
    playableList.clear();
    playableSet.clear();
    playableSource.clear();
    overlayList.clear();
    ObjectEmitterTable().clear();
}

void CWorldObjectRegistry::ReleaseKilledObjects() {
    WorldObjectList killed = std::move(killedObjects);
    killedObjects = WorldObjectList{};
    killed.clear();
}

void CWorldObjectRegistry::ReleaseLocationData() {
    // First, while the triggers and resources their release reaches are still there.
    ReleaseKilledObjects();
    locationResources.reset();
    descriptionsByName.clear();
    descriptionsByType.clear();
    foundList.clear();
    killList.clear();
    deleteList.clear();
    instrumentsResources.reset();
    currentObjectsFile.clear();
    ObjectEmitterTable().clear();
    triggers.Clear();
}
