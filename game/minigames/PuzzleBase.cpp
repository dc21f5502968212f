// The first-family base's behaviour data: reading the "Behavior" element, resolving its objects,
// the condition tests, raising the condition objects, the spawned copies, and the judgement of a
// game that is not running by its saved scenes.
#include "game/minigames/PuzzleBase.h"

#include <algorithm>

#include "core/CoreLog.h"
#include "data/LocationRecords.h"
#include "engine/files/DataPath.h"
#include "game/HintSearch.h"
#include "player/VariantSet.h"
#include "world/ObjectLoading.h"
#include "world/WorldObject.h"
#include "xml/XmlFiles.h"

PuzzleBase::PuzzleBase() = default;

PuzzleBase::~PuzzleBase() { ForgetObjects(); }

// Shared by LoadBehavior and the test on saved scenes, so both accept the same paths. A null or
// refused path leaves the record untouched.
bool PuzzleBase::ReadBehavior(GameDefBehavior& record, const char* path, const char* element) {
    if (!path || !AdmitDataPath(path, "Behaviour file")) return false;
    return LoadXmlRecord(record, path, element);
}

bool PuzzleBase::LoadBehavior() {
    // The result is true on every path: a game without a description or with an unreadable
    // behaviour file still starts.
    if (!description) return true;
    const std::string path = TVariantSet(*description).GetThirdText();
    // What was read before a failure stays; the game then runs without being resolved.
    GameDefBehavior fresh;
    const bool read = ReadBehavior(fresh, path.c_str(), "Behavior");
    behavior = std::move(fresh);
    if (!read) return true;
    // Reads the member behavior, so it must follow the move above. The optional update afterwards
    // passes no time.
    ResolveObjects();
    if (UpdateAfterBehavior()) Update(0.0f);
    return true;
}

void PuzzleBase::ResolveObjects() {
    // The tables hold plain pointers to objects owned elsewhere and are rebuilt from scratch on
    // each call. Names without an object are left out of objectMap.
    objectMap.clear();
    for (const std::string& name : behavior.puzzle_objects)
        if (CWorldObject* object = FindWorldObjectByName(name)) objectMap[name] = object;
    finalObject = FindWorldObjectByName(behavior.final_object.object);
    conditionObjects.clear();
    // Kept parallel to behavior.conditions: a missing object leaves a null in its place, so index
    // i means the same condition in both lists.
    for (const Condition& condition : behavior.conditions)
        conditionObjects.push_back(FindWorldObjectByName(condition.object));
    // Called last, so an override finds all the tables filled.
    OnObjectsResolved();
}

// Drops the pointers without deleting the objects.
void PuzzleBase::ForgetObjects() {
    objectMap.clear();
    conditionObjects.clear();
    finalObject = nullptr;
}

CWorldObject* PuzzleBase::ConditionObject(size_t index) const {
    // The list can be shorter than the conditions, for instance after ForgetObjects or when a
    // failed read left new behaviour data unresolved. Such an index answers null, and the tests
    // below skip it.
    return index < conditionObjects.size() ? conditionObjects[index] : nullptr;
}

CWorldObject* PuzzleBase::FindObject(const std::string& name) const {
    // Knows just the names resolved from puzzle_objects, not every object in the world.
    auto found = objectMap.find(name);
    return found == objectMap.end() ? nullptr : found->second;
}

// Both limits are inclusive: with min 1 and max 2, states 1 and 2 pass, 0 and 3 fail. A condition
// without an object is skipped, so with nothing to test the answer is true.
bool PuzzleBase::AreConditionsMet() const {
    for (size_t i = 0; i < behavior.conditions.size(); ++i) {
        const CWorldObject* object = ConditionObject(i);
        if (!object) continue;
        const Condition& condition = behavior.conditions[i];
        if (object->GetStateIndex() > condition.max_state || object->GetStateIndex() < condition.min_state)
            return false;
    }
    return true;
}

// 0 stands for below the range, 1 for all within it, 2 for above. A later condition outside its
// range overrides an earlier one: with one object above and the next below, the answer is 0. One
// that is within its range changes nothing.
int PuzzleBase::GetProgressState() const {
    int progress = 1;
    for (size_t i = 0; i < behavior.conditions.size(); ++i) {
        const CWorldObject* object = ConditionObject(i);
        if (!object) continue;
        const Condition& condition = behavior.conditions[i];
        if (object->GetStateIndex() > condition.max_state)
            progress = 2;
        else if (object->GetStateIndex() < condition.min_state)
            progress = 0;
    }
    return progress;
}

void PuzzleBase::AdvanceConditionStates(bool setDirectly, bool toMax) {
    // Restores the match by index when the list is shorter than the conditions; the new places are
    // null and are looked up below.
    conditionObjects.resize(behavior.conditions.size(), nullptr);
    for (size_t i = 0; i < behavior.conditions.size(); ++i) {
        const Condition& condition = behavior.conditions[i];
        if (!conditionObjects[i]) conditionObjects[i] = FindWorldObjectByName(condition.object);
        CWorldObject* object = conditionObjects[i];
        if (!object) continue;
        const int target = toMax ? condition.max_state : condition.min_state;
        // Objects are only raised: one already at or past the target is left as it is.
        if (object->GetStateIndex() >= target) continue;
        WorldObjectRef held(object);  // the states' actions may take it out of the registry
        // The direct way sets the target in one call; the other passes through the states between.
        // From state 1 to target 3, with each call moving on by one, that takes two rounds.
        if (setDirectly) {
            object->SetState(target, false);
            continue;
        }
        // One state at a time; an object cannot pass more states than it has, and a state that
        // leads back ("jump_to_state") would never arrive.
        const int steps = std::max(object->GetStateCount(), 1);
        for (int step = 0; object->GetStateIndex() < target; ++step) {
            const int before = object->GetStateIndex();
            // The limit is tested before the next move, so at most as many moves are made as the
            // object has states.
            if (step == steps) {
                CoreLog("PuzzleBase: condition object %s stops at state %d on its way to %d (it has %d states)",
                        condition.object.c_str(), before, target, object->GetStateCount());
                break;
            }
            object->IterateState(-1, false);
            // Catches staying in place as well as going back; either would repeat without reaching
            // the target.
            if (object->GetStateIndex() <= before) {
                CoreLog("PuzzleBase: condition object %s goes back from state %d on its way to %d",
                        condition.object.c_str(), before, target);
                break;
            }
        }
    }
}

void PuzzleBase::SpawnObjects() {
    for (const SpawnObject& entry : behavior.spawn_objects) {
        CWorldObject* source = FindWorldObjectByName(entry.name);
        // Zero or negative counts make no copies, and neither does an entry whose source is not
        // found.
        if (!source || entry.count <= 0) continue;
        int count = entry.count;
        if (count > kMaxSpawnCount) {
            CoreLog("PuzzleBase: the spawn entry %s asks for %d copies; %d are made", entry.name.c_str(), count,
                    kMaxSpawnCount);
            count = kMaxSpawnCount;
        }
        const THidingObjectDesc* desc = source->GetDescription();
        // Taken by value before the first copy is made, so all copies of the entry start at the
        // same spot. The source stays, so a count of 3 adds three objects to it.
        const engVector position = *source->GetPosition();
        for (int i = 0; i < count; ++i) {
            CWorldObject* copy = CreateObjectAt(desc ? desc->name : entry.name, position, this);
            // The state's look without its entry actions.
            if (copy && copy->GetStateIndex() > 0) copy->IterateState(copy->GetStateIndex(), true);
        }
    }
}

void PuzzleBase::CollectSpawnGroups(std::map<int, std::vector<CWorldObject*>>& out) {
    for (size_t i = 0; i < behavior.spawn_objects.size(); ++i) {
        std::vector<CWorldObject*> objects;
        CollectObjectsNamed(behavior.spawn_objects[i].name, objects, true);
        // The key is the entry's place in spawn_objects, so two entries with the same name keep
        // separate groups. emplace does not replace a key already in the map; pass an empty map
        // for fresh groups.
        out.emplace(static_cast<int>(i), std::move(objects));
    }
}

// Judges a game by its saved scenes and its behaviour file, without creating objects. The answer
// is false when there is no behaviour path, no loadable save or no readable file. Otherwise every
// saved object named by a condition must be in range: with min 2 and max 3, a saved state 1 gives
// false. A condition whose object is in no scene holds nothing back.
bool AreSavedBehaviorConditionsMet(const TGame* game) {
    if (!game || game->path_behavior.empty()) return false;
    SavedSceneList scenes;
    if (!LoadSavedGameScenes(game->n, scenes)) return false;
    GameDefBehavior behavior;
    if (!PuzzleBase::ReadBehavior(behavior, game->path_behavior.c_str(), "Behavior")) return false;
    for (const std::vector<SavedSceneObject>& scene : scenes)
        for (const SavedSceneObject& object : scene)
            for (const Condition& condition : behavior.conditions)
                if (condition.object == object.name &&
                    (object.state > condition.max_state || object.state < condition.min_state))
                    return false;
    return true;
}
