/*
 * Exposes the world object registry and the state of its objects as plain scene records, and
 * writes such records back into live objects. Entries are addressed by their position among those
 * not removed, so RegisterGame returns a position that AddGlobalObjectToGame resolves again
 * through EntryAt. The per-object methods narrow a BaseObject to CWorldObject first and do
 * nothing, or give a neutral result, when it is something else; only the visibility pair falls
 * back to the base object. Restoring takes two steps: PlaceObject stores position, state index and
 * child records, then ApplyObjectState fills in the rest and applies the state.
 */
#include "world/WorldSceneObjects.h"

#include "world/LoadingProgress.h"
#include "world/ObjectLoading.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kSceneMovieKind = 3;

// The pointer form of dynamic_cast yields null for an object of another class instead of throwing,
// so callers must test the result.
CWorldObject* SceneWorldObject(BaseObject& object) { return dynamic_cast<CWorldObject*>(&object); }

}  // namespace

// ---- the registry ----

std::vector<SceneGameEntry> CWorldSceneObjects::GameEntries() {
    std::vector<SceneGameEntry> out;
    for (const auto& [number, entry] : GetWorldObjectRegistry().Entries()) {
        // EntryAt and RegisterGame use this same filter. The three must stay alike, because a
        // place in this list is the index the other two count by.
        if (!entry || entry->removed) continue;
        SceneGameEntry scene;
        scene.game = entry->game;
        scene.index = entry->number;
        scene.rect = {entry->x, entry->y, entry->width, entry->height};
        for (CWorldObject* object : entry->objects.keys()) scene.objects.push_back(object);
        out.push_back(std::move(scene));
    }
    return out;
}

// Counts the built list, so the result always agrees with GameEntries, at the cost of collecting
// each entry's objects on every call.
int CWorldSceneObjects::EntryCount() { return static_cast<int>(GameEntries().size()); }

// The index is a position among live entries, not the entry's number. With entries live, removed,
// live, index 1 gives the third one. Removing an entry shifts the later positions down, so an
// index should not be kept across removals. A negative or too large index gives null.
GameEntry* CWorldSceneObjects::EntryAt(int index) {
    int position = 0;
    for (const auto& [number, entry] : GetWorldObjectRegistry().Entries()) {
        if (!entry || entry->removed) continue;
        if (position++ == index) return entry.get();
    }
    return nullptr;
}

int CWorldSceneObjects::RegisterGame(const TWorldField& field, CBaseGame* game) {
    const TRECT& r = field.rect;
    GameEntry* made = GetWorldObjectRegistry().RegisterGame(r.left, r.top, r.right, r.bottom, game);
    if (!made) return -1;
    // The position is searched for by identity, since the walk's order decides it and the new
    // entry need not come last.
    int position = 0;
    for (const auto& [number, entry] : GetWorldObjectRegistry().Entries()) {
        if (!entry || entry->removed) continue;
        if (entry.get() == made) return position;
        ++position;
    }
    return -1;
}

BaseObject* CWorldSceneObjects::AddGlobalObjectToGame(int kind, const std::string& name, int entry,
                                                      int registryValue, bool loop) {
    GameEntry* target = EntryAt(entry);
    if (!target) return nullptr;
    CWorldObject* object =
        maker_ ? maker_(kind, name, *target, registryValue, loop) : CreateObject(name, kind, target, registryValue, loop);
    if (!object) return nullptr;
    // Set here for both ways of making the object, because ObjectKind and ObjectName decide by
    // this field.
    object->objectType = kind;
    return object;
}

// The scene is complete: the object shows its sprite-state objects and re-fires its kept events.
void CWorldSceneObjects::HandObjectToGame(BaseObject& object, CBaseGame* game) {
    CWorldObject* w = SceneWorldObject(object);
    if (!w) return;
    w->ApplySwapStateObjects();
    w->RefireStateEvents(game);
}

// ---- a world object ----

std::string CWorldSceneObjects::ObjectName(BaseObject& object) {
    CWorldObject* w = SceneWorldObject(object);
    if (!w) return {};
    if (w->objectType == kSceneMovieKind) {
        std::string movieName;
        w->GetMovieName(movieName);
        return movieName;
    }
    return w->GetName();
}

int CWorldSceneObjects::ObjectKind(BaseObject& object) {
    CWorldObject* w = SceneWorldObject(object);
    return w ? w->objectType : 0;
}

const THidingObjectDesc* CWorldSceneObjects::Description(BaseObject& object) {
    CWorldObject* w = SceneWorldObject(object);
    return w ? w->GetDescription() : nullptr;
}

const TStateHidingObjDesc* CWorldSceneObjects::CurrentState(BaseObject& object) {
    CWorldObject* w = SceneWorldObject(object);
    return w ? w->GetCurrentState() : nullptr;
}

// Points into the object's own records, so the result lasts only as long as the object and its
// list stay unchanged. An empty list is reported as null.
const std::vector<THOObject>* CWorldSceneObjects::AttachedSnapshots(BaseObject& object) {
    CWorldObject* w = SceneWorldObject(object);
    return w && !w->childRecords.empty() ? &w->childRecords : nullptr;
}

// Leaves s.objects untouched; the child records are available through AttachedSnapshots.
void CWorldSceneObjects::CaptureObject(BaseObject& object, THOObject& s) {
    CWorldObject* w = SceneWorldObject(object);
    if (!w) return;
    s.description = w->GetDescription();
    s.name = ObjectName(object);
    s.type = w->objectType;
    s.hide = w->hidden;
    s.hide_type = w->hideType;
    s.anim_idle = w->GetKindValue1();
    s.anim_begin = w->GetKindValue2();
    s.receiver_mutex = w->receiverMutex;
    s.hide_mutex_secret = w->hideMutexSecret;
    s.hide_object_mutex = w->hideObjectMutex;
    s.time_secret_last = w->timeSecretLast;
    s.bonus_score = w->bonusScore;
    s.manual_render = w->manualRender;
    s.layer = w->layer;
    s.registryValue = w->creationLayer;
    s.loop = w->loop;
    s.click_type = w->clickType;
    s.inventory_obj = w->gameText;
    s.current_state = w->stateIndex;
    // mend: as written "disable" is always written false, so an object switched off
    // ("GBM_DISABLE") would come back active after every restore and could be used again where the
    // game had shut it off (the saved game loses that state): it is written as it is.
    s.disable = !w->active;
    // Pending conditions that are the state's own are written as none, as entering the state leaves
    // them: an object placed back from a save (which keeps the whole text pending) saves the same.
    const TStateHidingObjDesc* state = w->GetCurrentState();
    // If the state's text is "a" and the pending text is "a", an empty string is stored; a pending
    // "b" is stored as "b". Without a current state, the pending text is kept whatever it is.
    const bool ownText = state && w->eventParamsOverride == state->event_parameters;
    s.current_event_params = ownText ? std::string() : w->eventParamsOverride;
    s.first_position = w->basePosition;
}

// The position comes from the argument; s.first_position is not read. The state index is merely
// stored, and takes effect when ApplyObjectState calls ApplyState.
void CWorldSceneObjects::PlaceObject(BaseObject& object, const THOObject& s, const engVector& firstPosition) {
    CWorldObject* w = SceneWorldObject(object);
    if (!w) return;
    w->basePosition = firstPosition;
    w->SetStartPosition(firstPosition);
    w->hidden = s.hide;
    w->hideType = s.hide_type;
    w->SetKindValue1(s.anim_idle);
    w->SetKindValue2(s.anim_begin);
    w->receiverMutex = s.receiver_mutex;
    w->active = !s.disable;
    w->stateIndex = s.current_state;
    w->childRecords = s.objects;
}

void CWorldSceneObjects::ApplyObjectState(BaseObject& object, const THOObject& s, bool withLayer) {
    CWorldObject* w = SceneWorldObject(object);
    if (!w) return;
    w->RestartLoopSounds();
    w->creationLayer = s.registryValue;
    // Without the flag, the object keeps both its present layer values; creationLayer is taken
    // from the record either way.
    if (withLayer) {
        w->layer = s.layer;
        w->layerCopy = s.layer;
    }
    w->loop = s.loop;
    w->hideMutexSecret = s.hide_mutex_secret;
    w->hideObjectMutex = s.hide_object_mutex;
    w->timeSecretLast = s.time_secret_last;
    w->bonusScore = s.bonus_score;
    w->manualRender = s.manual_render;
    w->clickType = s.click_type;
    w->gameText = s.inventory_obj;
    w->eventParamsOverride = s.current_event_params;
    // The guard lives to the end of the function and so spans ApplyState, which comes last because
    // the fields above must already hold the record's values.
    LoadingMediaGuard media;
    w->ApplyState();
}

bool CWorldSceneObjects::ObjectVisible(BaseObject& object) {
    CWorldObject* w = SceneWorldObject(object);
    return w ? w->IsVisible() : object.IsVisible();
}

void CWorldSceneObjects::SetObjectVisible(BaseObject& object, bool visible) {
    if (CWorldObject* w = SceneWorldObject(object)) w->SetVisible(visible);
    else object.SetVisible(visible);
}
