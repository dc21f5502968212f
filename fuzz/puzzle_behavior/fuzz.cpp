// Reads arbitrary bytes as a first-family game's behaviour file (through the game-file road, from
// memory), resolves it against a few world objects and asks for the conditions and the progress,
// then raises the condition objects and makes the spawned copies. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "data/WorldObjectRecords.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/MemoryFileEngine.h"
#include "game/minigames/PuzzleBase.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"
#include "xml/XmlFiles.h"

namespace {

// Descriptions of the objects the behaviour may name: a lid of five states and two latches.
THidingObjectDesc& BehaviorFuzzDescription(const char* name, int states) {
    static std::map<std::string, THidingObjectDesc> descriptions;
    THidingObjectDesc& desc = descriptions[name];
    desc.name = desc.type = name;
    desc.states.resize(static_cast<size_t>(states));
    return desc;
}

}  // namespace

CORVANE_FUZZ_TARGET(puzzle_behavior) {
    static const bool installed = [] {
        SetXmlPackReader(fuzzing::ServeInputFile);
        return true;
    }();
    (void)installed;
    fuzzing::Input().assign(reinterpret_cast<const char*>(data), size);
    GameDefBehavior behavior;
    const bool read = PuzzleBase::ReadBehavior(behavior, "fuzz.behavior.xml", "Behavior");

    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    PuzzleBase game;
    GameEntry* entry = registry.RegisterGame(0, 0, 1024, 768, &game);
    for (const auto& [name, states] : {std::pair{"lid", 5}, std::pair{"latch", 2}, std::pair{"latch", 2}}) {
        WorldObjectRef object(new CWorldObject(&game));
        object->SetDescription(&BehaviorFuzzDescription(name, states));
        entry->objects.push_back(object);
    }
    game.behavior = behavior;
    game.ResolveObjects();
    int answers = game.AreConditionsMet() ? 1 : 0;
    answers += game.GetProgressState();
    if (read) {
        game.AdvanceConditionStates(false, true);
        game.AdvanceConditionStates(true, false);
        game.SpawnObjects();
        answers += game.GetProgressState();
    }
    registry.RemoveGame(&game);
    return answers == 12345 ? 0 : 0;
}
