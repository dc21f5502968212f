#include <string>
#include <vector>

#include "data/Vocabulary.h"
#include "tests/world/registry_test_support.h"

namespace {

TEST(TriggerConditions, TextsBecomePairs) {
    using Pairs = std::vector<TriggerCondition>;
    struct Case {
        const char* text;
        Pairs pairs;
    } cases[] = {
        {"door|2;lever|1", {{"door", "2"}, {"lever", "1"}}},
        {"  door|2 ; x\t", {{"door", "2 "}, {" x", ""}}},  // only the whole text is trimmed
        {"|", {{"", ""}}},
        {"||a||b|c", {{"a", "b"}}},
        {";;a;;", {{"a", ""}}},
        {"", {}},
        {" \n ", {}},
        {"a|1;a|1", {{"a", "1"}, {"a", "1"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseTriggerConditions(c.text), c.pairs) << c.text;
    }
    EXPECT_EQ(TriggerConditionsText({{"a", "1"}, {"", ""}}), "a|1;|");
    EXPECT_EQ(TriggerConditionsText({}), "");
}

// The kinds the code fires by number are the positions of their names in the event vocabulary.
TEST(TriggerConditions, KindNamesArePositions) {
    EXPECT_EQ(GetGameEventIndex("BEGIN_MOVIE"), TriggerBeginMovie);
    EXPECT_EQ(GetGameEventIndex("ITERATE_OBJECT_IN_STATES"), TriggerIterateObjectInStates);
    EXPECT_EQ(GetGameEventIndex("CLICK_BUTTON"), TriggerClickButton);
    EXPECT_EQ(GetGameEventIndex("RESOURCE_CHECK"), TriggerResourceCheck);
}

struct TriggerTest : RegistryFixture {
    // An object waiting in state 0 on a trigger, with a plain state 1 after it.
    FakeWorldObject* Waiting(const std::string& name, const std::string& event, const std::string& params,
                             bool any = false) {
        FakeWorldObject* object = Make(Register(nullptr), name);
        object->AddState(event, params, any).AddState();
        object->EnterState(0);
        return object;
    }
    const ObjectTriggers::TriggerList* List(int kind) { return registry.triggers.Triggers(kind); }
};

TEST_F(TriggerTest, ObjectsDeclaringTheSameTriggerShareItAndItsProgress) {
    FakeWorldObject* a = Waiting("a", "CLICK_BUTTON", "b1|;b2|");
    registry.FireTrigger(TriggerClickButton, "b1", "");
    EXPECT_EQ(a->eventParamsOverride, "b2|");
    FakeWorldObject* b = Waiting("b", "CLICK_BUTTON", "b1|;b2|");
    ASSERT_NE(List(TriggerClickButton), nullptr);
    EXPECT_EQ(List(TriggerClickButton)->size(), 1u);
    EXPECT_EQ(b->eventParamsOverride, "b1|;b2|");  // the joining object keeps the declared text
    // Same text but another any-one flag: a trigger of its own, without the progress.
    FakeWorldObject* c = Waiting("c", "CLICK_BUTTON", "b1|;b2|", true);
    EXPECT_EQ(List(TriggerClickButton)->size(), 2u);
    FakeWorldObject* d = Waiting("d", "CLICK_BUTTON", "b1|");

    registry.FireTrigger(TriggerClickButton, "b2", "");
    EXPECT_EQ(a->iterations, std::vector<int>{-1});
    EXPECT_EQ(b->iterations, std::vector<int>{-1});
    EXPECT_EQ(c->iterations, std::vector<int>{-1});
    EXPECT_TRUE(d->iterations.empty());
    EXPECT_EQ(a->GetStateIndex(), 1);
    ASSERT_NE(List(TriggerClickButton), nullptr);
    EXPECT_EQ(List(TriggerClickButton)->size(), 1u);
}

TEST_F(TriggerTest, AllConditionsInEitherOrderButNotARepeat) {
    for (bool reversed : {false, true}) {
        FakeWorldObject* o = Waiting("o", "RESOURCE_CHECK", "a|1;b|2");
        registry.FireTriggerInt(TriggerResourceCheck, reversed ? "b" : "a", reversed ? 2 : 1);
        registry.FireTriggerInt(TriggerResourceCheck, reversed ? "b" : "a", reversed ? 2 : 1);
        registry.FireTriggerInt(TriggerResourceCheck, "a", 2);  // name and value must both match
        EXPECT_TRUE(o->iterations.empty()) << reversed;
        EXPECT_EQ(o->eventParamsOverride, reversed ? "a|1" : "b|2");
        registry.FireTriggerInt(TriggerResourceCheck, reversed ? "a" : "b", reversed ? 1 : 2);
        EXPECT_EQ(o->iterations.size(), 1u) << reversed;
        EXPECT_EQ(List(TriggerResourceCheck), nullptr) << "the kind goes with its last trigger";
        Empty();
    }
}

TEST_F(TriggerTest, AnyOneConditionIsEnough) {
    FakeWorldObject* o = Waiting("o", "END_MOVIE", "intro|;outro|", true);
    registry.FireTrigger(TriggerEndMovie, "outro", "");
    EXPECT_EQ(o->iterations.size(), 1u);
    EXPECT_EQ(o->eventParamsOverride, "");
}

TEST_F(TriggerTest, InStatesConditionsAreUndoneWhenTheObjectMovesOn) {
    FakeWorldObject* a = Make(Register(nullptr), "a");
    FakeWorldObject* b = Make(Register(nullptr), "b");
    for (int i = 0; i < 6; ++i) {
        a->AddState();
        b->AddState();
    }
    FakeWorldObject* gate = Waiting("gate", "ITERATE_OBJECT_IN_STATES", "a|3;b|5");
    a->EnterState(2);
    b->EnterState(4);
    a->IterateState(3, false);  // a in 3: first condition met
    EXPECT_EQ(gate->eventParamsOverride, "b|5");
    a->IterateState(4, false);  // a left 3: pending again
    EXPECT_EQ(gate->eventParamsOverride, "b|5;a|3");
    b->IterateState(5, false);
    EXPECT_TRUE(gate->iterations.empty());
    a->IterateState(3, false);  // both at once
    EXPECT_EQ(gate->iterations.size(), 1u);
}

TEST_F(TriggerTest, DisarmedInactiveAndIteratingTargetsStayButTheTriggerGoes) {
    RegistryTestGame inactive;
    inactive.unusedFlag = false;
    FakeWorldObject* moved = Waiting("moved", "CLOSE_DIALOG", "dlg|");
    FakeWorldObject* disarmed = Waiting("disarmed", "CLOSE_DIALOG", "dlg|");
    FakeWorldObject* asleep = Waiting("asleep", "CLOSE_DIALOG", "dlg|");
    FakeWorldObject* busy = Waiting("busy", "CLOSE_DIALOG", "dlg|");
    asleep->ownerGame = &inactive;
    busy->iterating = true;
    registry.DisarmTriggers(disarmed);
    registry.FireTrigger(TriggerCloseDialog, "dlg", "");
    EXPECT_EQ(moved->iterations.size(), 1u);
    EXPECT_TRUE(disarmed->iterations.empty());
    EXPECT_TRUE(asleep->iterations.empty());
    EXPECT_TRUE(busy->iterations.empty());
    EXPECT_EQ(List(TriggerCloseDialog), nullptr);
    busy->iterating = false;
}

TEST_F(TriggerTest, ReenteringTheStateRearmsItsPlace) {
    FakeWorldObject* o = Waiting("o", "DRAG_OBJECT", "key|");
    registry.DisarmTriggers(o);
    o->EnterState(0);  // back in the same state before the purge
    registry.PurgeTriggers();
    ASSERT_NE(List(TriggerDragObject), nullptr);
    registry.FireTrigger(TriggerDragObject, "key", "");
    EXPECT_EQ(o->iterations.size(), 1u);
}

TEST_F(TriggerTest, PurgeAndForgetDropTargetsTriggersAndKinds) {
    FakeWorldObject* a = Waiting("a", "OPEN_FRAME", "7|");
    FakeWorldObject* b = Waiting("b", "OPEN_FRAME", "7|");
    Waiting("c", "CLOSE_FRAME", "7|");
    registry.DisarmTriggers(a);
    registry.PurgeTriggers();
    EXPECT_EQ((*List(TriggerOpenFrame)->keys().begin())->targets.size(), 1u);
    registry.ForgetTriggerTarget(b);
    EXPECT_EQ(List(TriggerOpenFrame), nullptr);
    EXPECT_NE(List(TriggerCloseFrame), nullptr);
    registry.ReleaseLocationData();
    EXPECT_EQ(registry.triggers.KindCount(), 0u);
}

TEST_F(TriggerTest, NoKindNoTrigger) {
    FakeWorldObject* o = Make(Register(nullptr), "o");
    registry.DeclareTrigger("", "a|", false, o);
    registry.DeclareTrigger("NOT_A_KIND", "a|", false, o);
    registry.DeclareTrigger("CLICK_BUTTON", "a|", false, nullptr);
    EXPECT_EQ(registry.triggers.KindCount(), 0u);
    EXPECT_EQ(o->eventParamsOverride, "");
    // A trigger without conditions never fires.
    FakeWorldObject* silent = Waiting("silent", "CLICK_BUTTON", " ");
    registry.FireTrigger(TriggerClickButton, "", "");
    EXPECT_TRUE(silent->iterations.empty());
}

TEST_F(TriggerTest, LeavingTheSceneIsNotStartingToLeaveIt) {
    FakeWorldObject* o = Waiting("o", "START_LEAVE_CURRENT_SCENE", "|");
    ASSERT_NE(List(TriggerStartLeaveCurrentScene), nullptr);
    for (int kind = 0; kind < 20; ++kind)
        if (kind != TriggerStartLeaveCurrentScene) registry.FireTrigger(kind, "", "");
    EXPECT_TRUE(o->iterations.empty());
}

// A firing advances objects whose IterateState fires and declares more: the walk visits triggers
// appended meanwhile, skips those removed meanwhile and reads no freed trigger or object
// (sanitizer build).
TEST_F(TriggerTest, NestedFiringsThatRemoveTheNextTriggerOrDestroyTargets) {
    GameEntry* entry = Register(nullptr);
    FakeWorldObject* first = Make(entry, "first");
    first->AddState("KILL_OBJECT", "x|").AddState();
    FakeWorldObject* second = Make(entry, "second");
    second->AddState("KILL_OBJECT", "x|;y|").AddState();
    FakeWorldObject* third = Make(entry, "third");
    third->AddState("KILL_OBJECT", "x|").AddState();  // shares the first trigger
    first->EnterState(0);
    second->EnterState(0);
    third->EnterState(0);
    registry.FireTrigger(TriggerKillObject, "y", "");

    // Moving the first object destroys the third (a fellow target) and the second (the target of
    // the next trigger), and declares a new trigger of the same kind that the walk then meets.
    FakeWorldObject* late = nullptr;
    first->onIterate = [&](FakeWorldObject& self, int) {
        CWorldObject* ref = third;
        registry.DeleteObject(ref);
        ref = second;
        registry.DeleteObject(ref);
        late = Make(entry, "late");
        late->AddState("KILL_OBJECT", "x|").AddState();
        late->EnterState(0);
    };
    registry.FireTrigger(TriggerKillObject, "x", "");
    EXPECT_EQ(first->iterations.size(), 1u);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->iterations.size(), 1u) << "a trigger appended during the walk is visited";
    EXPECT_EQ(FakeWorldObject::Alive(), 2);
}

TEST_F(TriggerTest, ReleaseDuringAFiringLeavesNothingToRead) {
    intrusive_ptr<BaseObject> stage(new BaseObject);
    FakeWorldObject* a = Waiting("a", "CLICK_BUTTON", "go|");
    FakeWorldObject* b = Waiting("b", "CLICK_BUTTON", "go|");  // the next target of the same trigger
    stage->AddChild(a);
    a->onIterate = [&](FakeWorldObject&, int) {
        registry.ReleaseLocationData();
        registry.ReleaseAll();  // b, held by its entry only, is freed here
    };
    registry.FireTrigger(TriggerClickButton, "go", "");
    EXPECT_EQ(a->iterations.size(), 1u);
    EXPECT_EQ(FakeWorldObject::Alive(), 1);
    EXPECT_EQ(registry.triggers.KindCount(), 0u);
    (void)b;
    stage = nullptr;
}

// One event carries an object through every following state that waits for it, but never back
// into a state it already stood in during that event: a chain runs to its end at once, a toggle
// moves one state a click, a longer loop stops before closing.
TEST_F(TriggerTest, OneEventRunsAChainButNeverClosesALoop) {
    struct Case {
        const char* what;
        int states;      // states 0..states-1 all wait for the click; a plain state follows
        int jumpBack;    // the last waiting state's "jump_to_state" (-1: none)
        std::vector<int> afterClicks;
    } cases[] = {
        {"chain", 3, -1, {3}},
        {"toggle", 2, 0, {1, 0, 1}},
        {"self loop", 1, 0, {0, 0}},
        {"loop of three", 3, 0, {2, 1, 0}},
    };
    for (const Case& c : cases) {
        FakeWorldObject* lamp = Make(Register(nullptr), "lamp");
        for (int i = 0; i < c.states; ++i) lamp->AddState("CLICK_BUTTON", "switch|");
        lamp->AddState();
        lamp->desc.states[static_cast<size_t>(c.states - 1)].jump_to_state = c.jumpBack;
        FakeWorldObject* bell = Waiting("bell", "CLICK_BUTTON", "switch|");  // waits since before
        lamp->EnterState(0);  // shares the bell's trigger
        std::vector<int> seen;
        for (size_t click = 0; click < c.afterClicks.size(); ++click) {
            registry.FireTrigger(TriggerClickButton, "switch", "");
            seen.push_back(lamp->GetStateIndex());
        }
        EXPECT_EQ(seen, c.afterClicks) << c.what;
        EXPECT_EQ(bell->iterations.size(), 1u) << c.what;
        EXPECT_EQ(lamp->eventParamsOverride, c.jumpBack < 0 ? "" : "switch|") << c.what;
        Empty();
    }
}

// Moved into a state whose trigger text an older trigger of the kind waits on, the object joins it
// before the walk meets it, with its progress; that trigger then fires for all of its objects.
TEST_F(TriggerTest, AnObjectThatJoinedAMetTriggerMovesOnWithIt) {
    FakeWorldObject* lamp = Make(Register(nullptr), "lamp");
    lamp->AddState("CLICK_BUTTON", "ring|", true).AddState("CLICK_BUTTON", "ring|").AddState();
    lamp->EnterState(0);
    FakeWorldObject* gong = Waiting("gong", "CLICK_BUTTON", "ring|");  // declared after the lamp
    registry.FireTrigger(TriggerClickButton, "ring", "");
    EXPECT_EQ(gong->iterations.size(), 1u);
    EXPECT_EQ(lamp->GetStateIndex(), 2);
    EXPECT_EQ(List(TriggerClickButton), nullptr);
}

}  // namespace
