// A world object for tests of the registry, its triggers and the flow: it owns a description
// (name, type, states), counts its updates, drawings and found calls, answers hit tests over a
// rectangle, and runs test hooks on update and on IterateState (which by default steps to the next
// state and declares that state's trigger, as a real object does).
// Header only, as the support library links below the play tier.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "data/WorldObjectRecords.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

class FakeWorldObject : public CWorldObject {
public:
    explicit FakeWorldObject(const std::string& name, const std::string& type = "", CBaseGame* owner = nullptr);
    ~FakeWorldObject() override;

    // Appends a state with its trigger ("event", "event_parameters", "event_parameters_any").
    FakeWorldObject& AddState(const std::string& event = "", const std::string& parameters = "", bool any = false);
    // Enters state index and declares its trigger (disarming the old ones first); no events fired.
    void EnterState(int index);

    void Update(float dt) override;
    void Render() override { ++renders; }
    void OnFound() override { ++foundCalls; }
    void IterateState(int state, bool silent) override;
    bool ContainsPoint(const engVector& p) override;

    // Objects alive now (made and not yet destroyed).
    static int& Alive();

    THidingObjectDesc desc;
    int updates = 0;
    int renders = 0;
    int foundCalls = 0;
    std::vector<int> iterations;  // the state argument of every IterateState
    float hitX = 0, hitY = 0, hitW = 0, hitH = 0;  // hit rectangle in parent space (none when 0 wide)
    // Called on Update before counting; may kill, find, delete or create objects.
    std::function<void(FakeWorldObject&, float)> onUpdate;
    // Replaces the default IterateState behaviour when set.
    std::function<void(FakeWorldObject&, int)> onIterate;
    // With the default IterateState: fire ITERATE_OBJECT and ITERATE_OBJECT_IN_STATES after the change.
    bool fireIterateEvents = true;
};

// --- definitions ---

inline FakeWorldObject::FakeWorldObject(const std::string& name, const std::string& type, CBaseGame* owner)
    : CWorldObject(owner) {
    desc.name = name;
    desc.type = type;
    SetDescription(&desc);
    ++Alive();
}

inline FakeWorldObject::~FakeWorldObject() { --Alive(); }

inline int& FakeWorldObject::Alive() {
    static int alive = 0;
    return alive;
}

inline FakeWorldObject& FakeWorldObject::AddState(const std::string& event, const std::string& parameters, bool any) {
    TStateHidingObjDesc state;
    state.event = event;
    state.event_parameters = parameters;
    state.event_parameters_any = any;
    desc.states.push_back(std::move(state));
    SetDescription(&desc);
    return *this;
}

inline void FakeWorldObject::EnterState(int index) {
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    registry.DisarmTriggers(this);
    stateIndex = index;
    if (const TStateHidingObjDesc* state = GetCurrentState())
        registry.DeclareTrigger(state->event, state->event_parameters, state->event_parameters_any, this);
}

inline void FakeWorldObject::Update(float dt) {
    if (onUpdate) onUpdate(*this, dt);
    ++updates;
}

inline void FakeWorldObject::IterateState(int state, bool silent) {
    iterations.push_back(state);
    if (onIterate) {
        onIterate(*this, state);
        return;
    }
    iterating = true;
    EnterState(state >= 0 ? state : NextStateIndex(silent));
    iterating = false;
    if (silent || !fireIterateEvents) return;
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    registry.FireTriggerInt(TriggerIterateObject, GetName(), stateIndex);
    registry.FireTriggerInt(TriggerIterateObjectInStates, GetName(), stateIndex);
}

inline bool FakeWorldObject::ContainsPoint(const engVector& p) {
    return hitW > 0 && p.x >= hitX && p.y >= hitY && p.x < hitX + hitW && p.y < hitY + hitH;
}
