// The interface host's world-object hooks: triggers fired by controls, world objects found by
// name (as message receivers too), their states, the registry's global objects and sprites.
#include "data/WorldObjectRecords.h"
#include "app/DeveloperMode.h"
#include "app/GameServices.h"
#include "flow/FlowGlobals.h"
#include "game/BaseGame.h"
#include "gui/GuiMessages.h"
#include "world/ObjectLoading.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

// Copies what the interface may know of an object, which must not be null. An object without a
// current state gives just its name, and the other fields keep the defaults of ObjectState.
IGuiHost::ObjectState WorldHostStateOf(CWorldObject* object) {
    IGuiHost::ObjectState state;
    state.name = object->GetName();
    if (const TStateHidingObjDesc* current = object->GetCurrentState()) {
        state.reviewText = current->review_text;
        state.actionType = current->mode;
        state.modeParam = current->mode_param;
    }
    return state;
}

}  // namespace

void GameServices::FireWorldTrigger(int kind, const std::string& name, const std::string& text) {
    GetWorldObjectRegistry().FireTrigger(kind, name, text);
}

void GameServices::FireObjectTrigger(int kind, const std::string& text1, const std::string& text2) {
    GetWorldObjectRegistry().FireTrigger(kind, text1, text2);
}

const THidingObjectDesc* GameServices::GlobalObjectDescription(const std::string& name) { return GetGlobalObject(name); }

// A world object as the interface's message receiver. It acts only while its object is still
// registered, so a receiver whose object went meanwhile (a message may delete objects) does nothing.
class GameServices::WorldMessageReceiver : public IGuiMessageWorldObject {
public:
    explicit WorldMessageReceiver(CWorldObject* object) : object_(object) {}

    std::vector<Msg>* CurrentStateMessages() override {
        // Alive() comes first because the object may already be deleted; the pointer must not be
        // followed until the registry confirms it.
        TStateHidingObjDesc* state = Alive() ? object_->GetCurrentState() : nullptr;
        // Points into the object's state rather than at a copy, so it must not be used after the
        // object is gone.
        return state ? &state->messages : nullptr;
    }
    bool InActiveGameOrNone() override {
        if (!Alive()) return false;
        CBaseGame* owner = object_->GetOwnerGame();
        // An object that belongs to no game passes; otherwise its game's unusedFlag decides. An
        // object that is gone was already answered with false.
        return !owner || owner->unusedFlag;
    }
    bool OnMessage(const Msg& message) override { return Alive() && object_->OnMessage(message) != 0; }

private:
    // Asked again before each use, since an earlier message may have removed the object.
    bool Alive() const { return GetWorldObjectRegistry().ContainsObject(object_); }
    CWorldObject* object_;
};

GameServices::GameServices() = default;
// Defined here because destroying messageReceivers_ needs the complete WorldMessageReceiver, whose
// class exists only in this file.
GameServices::~GameServices() = default;

// Gives one receiver for each object found. The receivers are owned by messageReceivers_, so
// callers must not delete them, and a repeated search returns the same receiver for the same
// object.
std::vector<IGuiMessageWorldObject*> GameServices::FindWorldObjectsByName(const std::string& name) {
    std::vector<CWorldObject*> objects;
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    registry.CollectObjectsNamed(name, nullptr, objects);
    // Receivers of objects no longer registered are dropped now and then; those of registered
    // objects stay, since a caller may still be delivering through them.
    constexpr size_t kReceiverPruneSize = 1024;
    // A threshold, not a cap: at 1024 entries nothing is dropped, at 1025 the unregistered ones
    // go, and registered ones may keep the map larger. It runs before the loop below, so no
    // pointer collected there is freed by it.
    if (messageReceivers_.size() > kReceiverPruneSize)
        std::erase_if(messageReceivers_, [&](const auto& item) { return !registry.ContainsObject(item.first); });
    std::vector<IGuiMessageWorldObject*> receivers;
    for (CWorldObject* object : objects) {
        // The lookup creates an empty slot for a new object, which the next line fills. A receiver
        // holds nothing but the address, so one left from an earlier object also serves a new
        // object registered at that address.
        std::unique_ptr<WorldMessageReceiver>& receiver = messageReceivers_[object];
        if (!receiver) receiver = std::make_unique<WorldMessageReceiver>(object);
        receivers.push_back(receiver.get());
    }
    return receivers;
}

CWorldObject* GameServices::FindObjectInAnyGame(const std::string& name) {
    return GetWorldObjectRegistry().FindObjectInGame(name, nullptr);
}

std::vector<CWorldObject*> GameServices::GameObjects(CBaseGame* game) {
    GameEntry* entry = GetWorldObjectRegistry().GetGameEntry(game);
    // A game without an entry in the registry gives an empty list, the same as a game without
    // objects.
    return entry ? entry->objects.keys() : std::vector<CWorldObject*>{};
}

std::vector<IGuiHost::ObjectState> GameServices::GameObjectStates(bool additionalGame) {
    CBaseGame* game = additionalGame ? g_pAdditionalGame : g_pMainGame;
    std::vector<ObjectState> states;
    // Without this check a null game would match entries that have no game.
    if (!game) return states;
    for (const auto& [number, entry] : GetWorldObjectRegistry().Entries()) {
        // Entries are matched by game pointer, not by number, and the loop runs on after a match,
        // so the objects of several entries for one game would be joined.
        if (entry->game != game) continue;
        entry->objects.for_each([&](const WorldObjectRef& object) { states.push_back(WorldHostStateOf(object.get())); });
    }
    return states;
}

std::vector<IGuiHost::ObjectState> GameServices::WorldObjectStatesNamed(const std::string& name) {
    std::vector<CWorldObject*> objects;
    GetWorldObjectRegistry().CollectObjectsNamed(name, nullptr, objects);
    std::vector<ObjectState> states;
    for (CWorldObject* object : objects) states.push_back(WorldHostStateOf(object));
    return states;
}

std::string GameServices::WorldObjectName(CWorldObject* object) { return object ? object->GetName() : std::string(); }

const THidingObjectDesc* GameServices::WorldObjectDescription(CWorldObject* object) {
    return object ? object->GetDescription() : nullptr;
}

const TStateHidingObjDesc* GameServices::WorldObjectCurrentState(CWorldObject* object) {
    return object ? object->GetCurrentState() : nullptr;
}

int GameServices::WorldObjectStateIndex(CWorldObject* object) {
    // No object and no current state both give -1; the index is asked for only when a state
    // exists.
    return object && object->GetCurrentState() ? object->GetStateIndex() : -1;
}

Sprite* GameServices::WorldObjectActiveSprite(CWorldObject* object) {
    return object ? object->GetCurrentSprite(nullptr) : nullptr;
}

engVector GameServices::WorldObjectPosition(CWorldObject* object) {
    // The position is returned as a copy. A null object gives a default vector, which a caller
    // cannot tell from a real position of that value.
    return object ? *object->GetPosition() : engVector{};
}

void GameServices::IterateWorldObject(CWorldObject* object, int step, bool flag) {
    if (object) object->IterateState(step, flag);
}

// The location's resources first, then the instruments'.
Sprite* GameServices::FindRegistrySprite(const std::string& spriteName) {
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    if (Sprite* sprite = registry.GetLocationSprite(spriteName)) return sprite;
    return registry.GetInstrumentSprite(spriteName);
}

void GameServices::RunDeveloperTools(const DeveloperWorldInput& input) {
    // The tools are a member, so what they hold lasts between calls, while the debug control and
    // world object come from the globals each time.
    developerWorldTools_.Run(input, g_pDebugControl, g_pDebugWorldObject);
}
