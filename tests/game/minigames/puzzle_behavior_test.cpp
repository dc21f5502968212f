// The first-family base's behaviour data: reading the "Behavior" element (the misspelt bound names,
// lists in document order, refused and missing files), loading and resolving it, the condition
// range and progress, raising the condition objects, the spawned copies and their cap, and the
// judgement of a game that is not running by its saved scenes.
#include "flow/GameStateQueries.h"
#include "tests/game/minigames/PuzzleFixture.h"

namespace {

// Follows a puzzle's behaviour data from file to use: ReadBehavior fills a GameDefBehavior,
// LoadBehavior also ties its names to objects of the game, and the condition, raise and spawn
// methods work on the result. Several tests skip the file and assign game.behavior by hand; they
// then call ResolveObjects before asking about conditions, or let AdvanceConditionStates resolve
// on its way. The last test has no live game and holds the conditions against saved scene text.
TEST_F(PuzzleTest, TheBehaviourElementIsReadWithItsMisspeltNamesAndListsInDocumentOrder) {
    WriteBehavior("<conditions><condition><object>lid</object><min_satate>1</min_satate><max_satate>3</max_satate>"
                  "</condition><whatever><object>bolt</object><max_state>4</max_state><max_satate>5</max_satate>"
                  "</whatever></conditions>"
                  "<final_object><object>lid</object><state>3</state></final_object>"
                  "<puzzle_objects><name>lid</name><x>bolt</x></puzzle_objects>"
                  "<spawn_objects><object><name>coin</name><count>2</count></object></spawn_objects>"
                  "<params><param><name>Map</name><value2>step</value2></param></params>");
    GameDefBehavior behavior;
    ASSERT_TRUE(PuzzleBase::ReadBehavior(behavior, "behavior.xml", "Behavior"));
    // An ASSERT, because the lines below index into the list: a wrong size has to end the test
    // here rather than read past the end.
    ASSERT_EQ(behavior.conditions.size(), 2u);
    EXPECT_EQ(behavior.conditions[0].min_state, 1) << "\"min_satate\" reads as \"min_state\"";
    EXPECT_EQ(behavior.conditions[0].max_state, 3);
    EXPECT_EQ(behavior.conditions[1].object, "bolt") << "a list item of any element name";
    EXPECT_EQ(behavior.conditions[1].max_state, 5) << "of two names for one member the later wins";
    EXPECT_EQ(behavior.final_object.object, "lid");
    EXPECT_EQ(behavior.final_object.state, 3);
    EXPECT_EQ(behavior.puzzle_objects, (std::vector<std::string>{"lid", "bolt"}));
    ASSERT_EQ(behavior.spawn_objects.size(), 1u);
    EXPECT_EQ(behavior.spawn_objects[0].count, 2);
    ASSERT_EQ(behavior.params.size(), 1u);
    EXPECT_EQ(behavior.params[0].value2, "step");

    // One object serves all the failing reads, so the empty conditions checked at the end cover
    // each of them.
    GameDefBehavior none;
    EXPECT_FALSE(PuzzleBase::ReadBehavior(none, "missing.xml", "Behavior"));
    EXPECT_FALSE(PuzzleBase::ReadBehavior(none, "behavior.xml", "Other")) << "no such element";
    EXPECT_FALSE(PuzzleBase::ReadBehavior(none, nullptr, "Behavior"));
    // A name from data never leaves the game folder: it is refused before anything is opened.
    Write("../outside.xml", "<Behavior><conditions><condition><object>x</object></condition></conditions></Behavior>");
    // The file has just been written and is well formed, so the false answer comes from its path
    // and not from a missing or broken file.
    EXPECT_FALSE(PuzzleBase::ReadBehavior(none, "../outside.xml", "Behavior"));
    EXPECT_TRUE(none.conditions.empty());
}

TEST_F(PuzzleTest, LoadingResolvesByNameAndAFailedReadStillAnswersTrue) {
    auto& game = Make<ScriptedPuzzle>();
    FakeWorldObject* lid = Place(game, "lid", 4);
    Place(game, "lid", 4);  // a second object of that name: the first in registry order counts
    Place(game, "bolt");
    WriteBehavior("<conditions>" + ConditionXml("lid", 0, 1) + ConditionXml("ghost", 0, 0) + "</conditions>"
                  "<final_object><object>bolt</object><state>0</state></final_object>"
                  "<puzzle_objects><name>lid</name><name>ghost</name><name>Lid</name></puzzle_objects>");
    game.updateAfterBehavior = true;
    EXPECT_TRUE(game.LoadBehavior());
    EXPECT_EQ(game.FindObject("lid"), lid);
    EXPECT_EQ(game.FindObject("Lid"), nullptr) << "names are exact";
    EXPECT_EQ(game.FindObject("ghost"), nullptr);
    EXPECT_EQ(game.finalObject, game.FindWorldObjectByName("bolt"));
    EXPECT_EQ(game.updates, 1) << "one frame with dt 0 when the game asks for it";
    // State 2 is one above the lid's range 0-1. The condition on "ghost" has no object to judge
    // and cannot fail.
    lid->stateIndex = 2;
    EXPECT_FALSE(game.AreConditionsMet()) << "the unnamed condition object is ignored, the lid is not";

    // The failed read still replaces what was loaded before. The lid keeps its state 2, which
    // broke the old range, yet the conditions now count as met because the list is empty.
    desc.path_behavior = "missing.xml";
    EXPECT_TRUE(game.LoadBehavior());
    EXPECT_TRUE(game.behavior.conditions.empty());
    EXPECT_TRUE(game.AreConditionsMet()) << "without conditions the game never ends by itself";
    EXPECT_EQ(game.GetProgressState(), 1);
}

TEST_F(PuzzleTest, AConditionHoldsInsideItsRangeBothBoundsIncluded) {
    auto& game = Make<PuzzleBase>();
    FakeWorldObject* dial = Place(game, "dial", 6);
    game.behavior.conditions = {{"dial", 2, 4}};
    // Conditions assigned by hand carry just names; this call ties them to the placed objects that
    // the queries below look at.
    game.ResolveObjects();
    const struct {
        int state;
        bool held;
        int progress;
    } cases[] = {{1, false, 0}, {2, true, 1}, {3, true, 1}, {4, true, 1}, {5, false, 2}};
    // Progress says on which side of the range 2-4 the dial stands: state 1 is below and gives 0,
    // states 2 to 4 give 1, state 5 is above and gives 2.
    for (const auto& c : cases) {
        dial->stateIndex = c.state;
        EXPECT_EQ(game.AreConditionsMet(), c.held) << c.state;
        EXPECT_EQ(game.GetProgressState(), c.progress) << c.state;
    }
}

TEST_F(PuzzleTest, OfTwoConditionsOutOfRangeTheLaterDecidesTheProgress) {
    auto& game = Make<PuzzleBase>();
    Place(game, "high", 4)->stateIndex = 3;
    Place(game, "low", 4)->stateIndex = 0;
    game.behavior.conditions = {{"high", 1, 2}, {"low", 1, 2}};
    game.ResolveObjects();
    EXPECT_EQ(game.GetProgressState(), 0);
    // The objects stay as they are and just the order changes. "high" at 3 is above 1-2 and stands
    // for 2, "low" at 0 is below and stands for 0; whichever is listed last gives the answer.
    game.behavior.conditions = {{"low", 1, 2}, {"high", 1, 2}};
    game.ResolveObjects();
    EXPECT_EQ(game.GetProgressState(), 2);
}

TEST_F(PuzzleTest, ConditionObjectsRiseToTheirBoundInOneStepOrStateByState) {
    auto& game = Make<PuzzleBase>();
    FakeWorldObject* direct = Place(game, "direct", 5);
    FakeWorldObject* stepped = Place(game, "stepped", 5);
    FakeWorldObject* above = Place(game, "above", 5);
    above->stateIndex = 4;
    game.behavior.conditions = {{"direct", 3, 3}, {"above", 1, 2}};
    // Unresolved conditions are resolved on the way.
    game.AdvanceConditionStates(true, false);
    EXPECT_EQ(direct->GetStateIndex(), 3);
    EXPECT_TRUE(direct->iterations.empty()) << "one SetState, no state actions";
    EXPECT_EQ(above->GetStateIndex(), 4) << "nothing is lowered";

    // The object already stands at the lower bound 0, so the three steps show that this call, with
    // its second argument true, aims at the upper bound 3.
    game.behavior.conditions = {{"stepped", 0, 3}};
    // The resolved objects still belong to the previous conditions. Emptying the list makes the
    // next call resolve again and find "stepped".
    game.conditionObjects.clear();
    game.AdvanceConditionStates(false, true);
    EXPECT_EQ(stepped->iterations, (std::vector<int>{-1, -1, -1})) << "three states, each with its actions";
    EXPECT_EQ(stepped->GetStateIndex(), 3);
}

TEST_F(PuzzleTest, AStateThatLeadsBackOrAnUnreachableBoundEndsTheRiseWithALogLine) {
    auto& game = Make<PuzzleBase>();
    FakeWorldObject* loop = Place(game, "loop", 3);
    // The first step goes from 0 to 1 and the second from 1 back to 0. Without the test for a
    // falling state the rise towards 2 would swing between the two.
    loop->onIterate = [](FakeWorldObject& object, int) { object.stateIndex = object.stateIndex == 1 ? 0 : 1; };
    FakeWorldObject* shortOne = Place(game, "short", 2);
    // The bound lies far beyond the object's two states, so the limit on steps has to end the
    // rise: 0 to 1, 1 to 2, then it stops, and the log names state 2.
    game.behavior.conditions = {{"loop", 2, 2}, {"short", 2000000000, 2000000000}};
    game.AdvanceConditionStates(false, false);
    EXPECT_EQ(loop->iterations.size(), 2u) << "up to state 1, back to 0: it stops";
    EXPECT_EQ(Logged("condition object loop goes back from state 1 on its way to 2"), 1);
    EXPECT_EQ(shortOne->iterations.size(), 2u) << "no more steps than the object has states";
    EXPECT_EQ(Logged("condition object short stops at state 2"), 1);
}

TEST_F(PuzzleTest, SpawnEntriesMakeTheirCountOfCopiesAtTheTemplateUpToTheCap) {
    auto& game = Make<PuzzleBase>();
    Declare("seed");
    Declare("stone");
    FakeWorldObject* seed = Place(game, "seed");
    seed->SetPosition(40, 50);
    Place(game, "stone");
    // The entries cover a plain count, zero, a name without an object and a count one above the
    // cap. Just the last leaves a log line; the zero and the unknown name pass silently.
    game.behavior.spawn_objects = {{"seed", 3}, {"stone", 0}, {"ghost", 5}, {"stone", 1001}};
    game.SpawnObjects();
    EXPECT_EQ(CountNamed(game, "seed"), 4) << "the template and three copies";
    for (CWorldObject* object : world.ObjectsOfGame(&game)) {
        if (object->GetName() != "seed") continue;
        EXPECT_EQ(*object->GetPosition(), (engVector{40, 50}));
        // A copy in its first state keeps it: no state of it is entered again.
        auto* fake = dynamic_cast<FakeWorldObject*>(object);
        ASSERT_NE(fake, nullptr);
        EXPECT_TRUE(fake->iterations.empty());
    }
    EXPECT_EQ(CountNamed(game, "stone"), 1 + PuzzleBase::kMaxSpawnCount) << "count 0 makes none, 1001 the cap";
    EXPECT_EQ(logLines, (std::vector<std::string>{"PuzzleBase: the spawn entry stone asks for 1001 copies; 1000 are made"}));

    // The map's keys are positions in the spawn list, not names. Entry 1 names "stone", which has
    // 1001 objects by now, yet its group stays empty because the key was there beforehand; entry 3
    // names "stone" too and collects them all.
    std::map<int, std::vector<CWorldObject*>> groups;
    groups[1] = {};  // an existing key stays as it is
    game.CollectSpawnGroups(groups);
    // at() throws on a missing key, where operator[] would add an empty group, so the checks for
    // empty groups also prove that the keys were made.
    EXPECT_EQ(groups.at(0).size(), 4u);
    EXPECT_TRUE(groups.at(1).empty());
    EXPECT_TRUE(groups.at(2).empty());
    EXPECT_EQ(groups.at(3).size(), 1u + PuzzleBase::kMaxSpawnCount);
}

TEST_F(PuzzleTest, AGameNotRunningIsJudgedByItsSavedScenes) {
    TLocation location;
    location.Location.resize(1);
    location.Location[0].Games.push_back(desc);
    g_pLoadedLocation = &location;
    WriteBehavior("<conditions>" + ConditionXml("lid", 0, 2) + "</conditions>");
    // A reference into the vector, so the later changes to path_behavior are seen through it.
    // Adding another game to the vector could move the elements and leave it dangling.
    const TGame& game = location.Location[0].Games[0];
    auto scene = [](const std::string& objects) {
        return "<Scene><fields><field><objects>" + objects + "</objects></field></fields></Scene>";
    };
    auto object = [](const std::string& name, int state) {
        return "<object><name>" + name + "</name><current_state>" + std::to_string(state) + "</current_state></object>";
    };
    // The lid does not appear in this scene at all, and the answer is still true: a condition
    // fails on a saved state out of range, not on an absent object.
    host.firstText = scene(object("other", 9));
    EXPECT_TRUE(AreSavedBehaviorConditionsMet(&game)) << "objects no condition names are ignored";
    host.firstText = scene(object("lid", 2) + object("other", 9));
    EXPECT_TRUE(AreSavedBehaviorConditionsMet(&game));
    host.firstText = scene(object("lid", 3));
    EXPECT_FALSE(AreSavedBehaviorConditionsMet(&game));
    EXPECT_FALSE(AreSavedBehaviorConditionsMet(nullptr));
    location.Location[0].Games[0].path_behavior.clear();
    // State 1 lies inside 0-2, so the false comes from the empty path. A live game that has no
    // conditions answers the other way and counts them as met.
    host.firstText = scene(object("lid", 1));
    EXPECT_FALSE(AreSavedBehaviorConditionsMet(&game)) << "without a behaviour file";
    // Below its range as above it: the lower bound holds, and one state under it does not.
    location.Location[0].Games[0].path_behavior = desc.path_behavior;
    // The range becomes 1-2 under the same file name. State 0 would have met the old range 0-2, so
    // the false at the end shows that the rewritten file is the one used.
    WriteBehavior("<conditions>" + ConditionXml("lid", 1, 2) + "</conditions>");
    host.firstText = scene(object("lid", 1));
    EXPECT_TRUE(AreSavedBehaviorConditionsMet(&game));
    host.firstText = scene(object("lid", 0));
    EXPECT_FALSE(AreSavedBehaviorConditionsMet(&game));
    g_pLoadedLocation = nullptr;
}

}  // namespace
