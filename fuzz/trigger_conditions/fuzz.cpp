// A world-object state's trigger conditions ("event_parameters", or a saved game's override):
// parsed, declared on an object, then every condition fired in turn, with the any-one flag taken
// from the first byte. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

CORVANE_FUZZ_TARGET(trigger_conditions) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<TriggerCondition> conditions = ParseTriggerConditions(text);
    TriggerConditionsText(conditions);

    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    intrusive_ptr<CWorldObject> object(new CWorldObject);
    const bool anyOne = size > 0 && (data[0] & 1);
    registry.DeclareTrigger("RESOURCE_CHECK", text, anyOne, object.get());
    registry.DeclareTrigger("ITERATE_OBJECT_IN_STATES", text, !anyOne, object.get());
    for (const TriggerCondition& condition : conditions) {
        registry.FireTrigger(TriggerResourceCheck, condition.first, condition.second);
        registry.FireTrigger(TriggerIterateObjectInStates, condition.first, condition.second + "x");
    }
    registry.ForgetTriggerTarget(object.get());
    registry.PurgeTriggers();
    return 0;
}
