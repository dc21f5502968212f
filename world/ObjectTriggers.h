// Object-state triggers: a world object's state waits for events elsewhere (a movie ending, a
// button click, another object reaching a state); once every condition of its trigger has been
// met, the waiting objects move on to their next state. The registry holds one ObjectTriggers.
#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/RefCounter.h"
#include "world/WorldObjectRegistryLists.h"

class CBaseGame;
class CWorldObject;

// Trigger kinds: the position of the kind's name in the event vocabulary (GameEventNames).
enum TriggerKind {
    TriggerBeginMovie = 0,
    TriggerEndMovie = 1,
    TriggerIterateObject = 2,
    TriggerIterateObjectInStates = 3,
    TriggerObjectFlyEnd = 4,
    TriggerOpenTutorialHint = 5,
    TriggerCloseTutorialHint = 6,
    TriggerOpenFrame = 7,
    TriggerStartCloseFrame = 8,
    TriggerCloseFrame = 9,
    TriggerEnterCurrentScene = 10,
    TriggerStartLeaveCurrentScene = 11,
    TriggerLeaveCurrentScene = 12,
    TriggerOpenDialog = 13,
    TriggerCloseDialog = 14,
    TriggerClickButton = 15,
    TriggerKillObject = 16,
    TriggerDragObject = 17,
    TriggerOnHiddenFinished = 18,
    TriggerResourceCheck = 19,
};


using TriggerCondition = std::pair<std::string, std::string>;  // (name, value)

// The conditions of a conditions text ("door|2;lever|1"): trimmed, cut at ';' into non-empty
// pieces, each cut at '|' into non-empty parts, giving (first part, second part); a missing part
// is the empty text.
std::vector<TriggerCondition> ParseTriggerConditions(const std::string& text);
// The conditions written back as name|value joined by ';' (empty for none).
std::string TriggerConditionsText(const std::vector<TriggerCondition>& conditions);

// A world object waiting on a trigger (not owned) and whether it left the declaring state.
struct TriggerTarget {
    CWorldObject* object = nullptr;
    bool disarmed = false;
    bool carried = false;  // would be led back into a state this event moved it out of: waits for the next one

    CWorldObject* get() const { return object; }
    explicit operator bool() const { return object != nullptr; }
};

struct ObjectTrigger : ref_counter {
    std::vector<TriggerCondition> pending;  // conditions not met yet, in declaration order
    bool anyOne = false;                    // one met condition satisfies the trigger
    std::string declaredText;               // the conditions text it was declared with
    StableList<TriggerTarget> targets;
    bool fired = false;  // firing now: joins no declaration, matches nothing more

    // Every target's event-parameters override becomes the pending text.
    void StorePendingText();
    // Some target is still armed or disarmed but present.
    bool HasTargets() const { return !targets.empty(); }
};

class ObjectTriggers {
public:
    using TriggerList = StableList<intrusive_ptr<ObjectTrigger>>;

    // A state of target waits for events of the kind named kindName under the conditions text.
    void DeclareTrigger(const std::string& kindName, const std::string& conditionsText, bool anyOne,
                        CWorldObject* target);
    // An event of the kind happened with these two texts.
    void FireTrigger(int kind, const std::string& nameText, const std::string& valueText);
    void FireTriggerInt(int kind, const std::string& nameText, int value);
    // Every target entry of the object is disarmed (it left the declaring state).
    void DisarmTriggers(CWorldObject* object);
    // Drops disarmed targets, then triggers without targets, then kinds without triggers.
    void PurgeTriggers();
    // As PurgeTriggers for every target entry of the object, armed or not (object destroyed).
    void ForgetTriggerTarget(CWorldObject* object);
    // Every trigger of every kind is dropped.
    void Clear();

    // Read-only views (tests and developer displays).
    const TriggerList* Triggers(int kind) const;
    size_t KindCount() const { return kinds_.size(); }

private:
    // The states each object moved on by one firing has stood in, the one it started from first.
    // One event may carry an object through a chain of states waiting for it, but never back into
    // a state it has already stood in: a cycle of such states would spin without end.
    using StatesStoodIn = std::vector<std::pair<CWorldObject*, int>>;
    static bool WouldRevisit(const StatesStoodIn& stoodIn, CWorldObject* object);

    // Matching, firing and the undo of kind 3 for one trigger of the walk.
    void VisitTrigger(int kind, TriggerList& list, const intrusive_ptr<ObjectTrigger>& trigger,
                      const std::string& nameText, const std::string& valueText, StatesStoodIn& stoodIn);
    void AdvanceTargets(ObjectTrigger& trigger, StatesStoodIn& stoodIn);
    // Drops the kind's entry when no trigger holds a target and no walk runs over it.
    void DropKindIfIdle(int kind);

    std::map<int, TriggerList> kinds_;
};
