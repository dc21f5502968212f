// The activity tests of the control centre (expected states from the pending records, active
// objects of a game at a sub-location position, click objects of sub-games) and the carry-over of
// object states between the two difficulty variants of a mini-game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/LocationRecords.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStateQueries.h"
#include "player/SaveRecords.h"
#include "player/SceneSnapshots.h"
#include "tests/support/FakeGame.h"
#include "tests/support/FakeLocationHost.h"
#include "tests/support/FakeProfiles.h"
#include "tests/support/FakeWorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

// Builds locations, games and fake objects by hand and asks the control centre which games have
// something to do, which objects open sub-games and how object states pass between two game
// variants. Answers combine three sources: live objects in the world registry, states in a saved
// scene's text, and pending iterate records in the current profile's main record. A pending record
// is applied to a state first, and the resulting state is then tested for activity. Descriptions
// are reached through global pointers into each test's local location, so these are set once its
// vectors are filled and cleared in the teardown.
struct GameActivityTest : ::testing::Test {
    void SetUp() override {
        ResetFlowGlobals();
        // The centre is a member and so is constructed before SetUp runs; the pointer is set after
        // the reset so that it holds during the test.
        g_pGameControlCenter = &centre;
        ResetGameFamilyTests();
        GetWorldObjectRegistry().ReleaseAll();
        profiles.current = &owner;
    }
    void TearDown() override {
        GetWorldObjectRegistry().ReleaseAll();
        ResetGameFamilyTests();
        // It still holds the address of a location that was local to the test body and no longer
        // exists.
        g_pLoadedLocation = nullptr;
        ResetFlowGlobals();
    }
    // A registered object with `states` states; state `active` is flagged as having something to do.
    FakeWorldObject* Object(GameEntry* entry, const std::string& name, int states, int active, int current) {
        // The entry's WorldObjectRef takes ownership; the returned raw pointer is good only while
        // the registry keeps the object. The type is derived from the name, so "lamp" gets
        // "lamp_type", and an active index of -1 flags no state.
        auto* object = new FakeWorldObject(name, name + "_type");
        for (int i = 0; i < states; ++i) object->AddState();
        if (active >= 0) object->desc.states[static_cast<size_t>(active)].active_obj = true;
        object->stateIndex = current;
        // Lets code that iterates the object set its state directly, so a test can read the result
        // from stateIndex at once.
        object->onIterate = [](FakeWorldObject& self, int state) { self.stateIndex = state; };
        entry->objects.push_back(WorldObjectRef(object));
        return object;
    }
    // Records are keyed by game and then by object type, and a second call for the same pair
    // replaces the first. An explicit state of 0 means that none is given.
    void Pending(int game, const std::string& type, int step, int explicitState) {
        IterateRequest request;
        request.nSecond = step;
        request.nSpec = explicitState;
        owner.mainRecord.m_mapNeedIterate[game][type] = request;
    }

    CGameControlCenter centre;
    FakeProfileQueries profiles;
    FakeSaveLocationOwner owner;
};

TEST_F(GameActivityTest, ExpectedStatesFromTheGamesRecordThenTheAnyGameRecord) {
    struct Case {
        int step, explicitState;    // the game's own record (step -1: none)
        int anyStep, anyExplicit;   // the record of game -1 (anyStep -1: none)
        int expected;
    };
    // The game's own record is applied first and the one of game -1 to its result. In the last row
    // the first gives 1 + 5 = 6, which the second then discards, because its explicit 3 replaces
    // the running state: 1 + 3 = 4.
    const Case cases[] = {
        {1, 5, -1, 0, 6},   // an explicit state replaces the sum: 1 + 5, not 2 + 1 + 5
        {1, 0, -1, 0, 3},   // no explicit state: 2 + 1
        {1, 1, -1, 0, 2},   // the lowest explicit state, 1, already replaces: 1 + 1
        {-1, 0, -1, 0, 2},  // no records: the state itself
        {1, 0, 2, 0, 5},    // -1 applies on top: 2 + 1, then + 2
        {1, 5, 1, 3, 4},    // on top with its own explicit state: 1 + 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        owner.mainRecord.m_mapNeedIterate.clear();
        if (c.step >= 0) Pending(4, "lamp", c.step, c.explicitState);
        if (c.anyStep >= 0) Pending(-1, "lamp", c.anyStep, c.anyExplicit);
        // A record for another type must not leak in; applied to the lamp it would give 9 + 9 =
        // 18.
        Pending(4, "other", 9, 9);
        EXPECT_EQ(centre.GetExpectedObjectState("lamp", 2, 4), c.expected);
    }
    // The last row's records are still in place and would give 4, so the plain 2 shows that they
    // are not read without a current profile.
    profiles.current = nullptr;
    EXPECT_EQ(centre.GetExpectedObjectState("lamp", 2, 4), 2) << "no profile";
}

TEST_F(GameActivityTest, AnotherPositionAnswersFromItsOwnGamesAndRecords) {
    TLocation location;
    for (int position = 0; position < 2; ++position) {
        TSubLocation sub;
        // The numbers are 10 and 11 while the positions are 0 and 1; GameHasActiveObjects takes
        // the position.
        sub.n = 10 + position;
        TGame main;
        main.n = 0;
        sub.Games.push_back(main);
        location.Location.push_back(sub);
    }
    TGame far;
    far.n = 7;
    location.Location[1].Games.push_back(far);
    // Taken only after the vectors have stopped growing, since a push_back may move the elements
    // and leave such pointers dangling.
    g_pLoadedLocation = &location;
    g_pCurrentSubLocation = &location.Location[0];
    FakeGame mainGame(&location.Location[0].Games[0]);
    g_pMainGame = &mainGame;
    g_pMainGameDesc = &location.Location[0].Games[0];
    GameEntry* entry = GetWorldObjectRegistry().RegisterGame(0, 0, 100, 100, nullptr);
    // The live lamp supplies the state descriptions. It stands in state 0, which has nothing to
    // do, so a true answer has to come from the saved scene and the pending record.
    Object(entry, "lamp", 3, 2, 0);
    // Game 7's saved scene holds the lamp in state 1.
    FakeLocationHost host;
    host.firstText = "<Scene><fields size='1'><field><objects size='1'><object><name>lamp</name>"
                     "<current_state>1</current_state></object></objects></field></fields></Scene>";
    // The lamp's saved state 1 is moved on by one to its active state 2.
    Pending(7, "lamp_type", 1, 0);
    EXPECT_TRUE(centre.GameHasActiveObjects(7, 1));
    EXPECT_FALSE(centre.GameHasActiveObjects(7, 0)) << "the current sub-location has no game 7";
    EXPECT_FALSE(centre.GameHasActiveObjects(7, 2));
    EXPECT_FALSE(centre.GameHasActiveObjects(-1, 1));
    owner.mainRecord.m_mapNeedIterate.clear();
    EXPECT_FALSE(centre.GameHasActiveObjects(7, 1)) << "state 1 has nothing to do";
}

// The chapter map's "extra" mark asks HasExtraInGame: game 5 of the sub-location opens game 7 by
// its lever, which game 5's saved scene holds in the state the entry accepts and that has
// something to do; the groups come from that saved scene.
TEST_F(GameActivityTest, AGameHasAnExtraWhenAnotherGamesSavedSceneOpensItWithSomethingToDo) {
    TLocation location;
    TSubLocation sub;
    sub.n = 10;
    TGame main, other, target;
    main.n = 0;
    other.n = 5;
    target.n = 7;
    TSubGameDesc opens;
    // This is matched with the object's name; its type would be "lever_type". The sub-game click
    // test below uses types for the same field.
    opens.clk_object = "lever";
    opens.game = 7;
    opens.state = 1;
    other.subgames = {opens};
    sub.Games = {main, other, target};
    location.Location.push_back(sub);
    g_pLoadedLocation = &location;
    g_pCurrentSubLocation = &location.Location[0];
    FakeGame mainGame(&location.Location[0].Games[0]);
    g_pMainGame = &mainGame;
    g_pMainGameDesc = &location.Location[0].Games[0];
    // The live lever is in state 0, which the entry does not accept, so only the saved state 1 can
    // make the answer true.
    Object(GetWorldObjectRegistry().RegisterGame(0, 0, 100, 100, nullptr), "lever", 2, 1, 0);
    FakeLocationHost host;
    host.firstText = "<Scene><fields size='1'><field><objects size='1'><object><name>lever</name>"
                     "<current_state>1</current_state></object></objects></field></fields></Scene>";
    // The second argument is the sub-location's number n, not its position: 10 is found although
    // it is the only entry, at index 0.
    EXPECT_TRUE(centre.HasExtraInGame(7, 10));
    EXPECT_FALSE(centre.HasExtraInGame(7, 11)) << "no such sub-location";
    EXPECT_FALSE(centre.HasExtraInGame(5, 10)) << "nothing opens game 5";
}

TEST_F(GameActivityTest, TheMainGameCountsItsAdditionalGamesObjects) {
    TLocation location;
    TSubLocation sub;
    TGame main, mini;
    main.n = 0;
    mini.n = 3;
    sub.Games = {main, mini};
    location.Location.push_back(sub);
    g_pLoadedLocation = &location;
    g_pCurrentSubLocation = &location.Location[0];
    TGame& mainDesc = location.Location[0].Games[0];
    TGame& miniDesc = location.Location[0].Games[1];
    FakeGame mainGame(&mainDesc);
    FakeGame miniGame(&miniDesc, true);
    // Links the description to its running game, which leads from the description in m_AddlyGames
    // to the objects registered for that game.
    miniDesc.m_pGame = &miniGame;
    g_pMainGame = &mainGame;
    g_pMainGameDesc = &mainDesc;
    Object(GetWorldObjectRegistry().RegisterGame(0, 0, 10, 10, &mainGame), "idle", 2, 1, 0);
    FakeWorldObject* busy = Object(GetWorldObjectRegistry().RegisterGame(0, 0, 10, 10, &miniGame), "busy", 2, 1, 0);
    EXPECT_FALSE(centre.GameHasActiveObjects(0, 0));
    mainDesc.m_AddlyGames.push_back(&miniDesc);
    // "idle" stays in state 0, so the answer can turn true only through "busy" in its flagged
    // state 1, reached by way of m_AddlyGames.
    busy->stateIndex = 1;
    EXPECT_TRUE(centre.GameHasActiveObjects(0, 0));
    mainDesc.m_AddlyGames.clear();
}

TEST_F(GameActivityTest, ClickObjectsOfSubGamesByTypeAndAcceptedState) {
    TLocation location;
    TSubLocation sub;
    TGame main;
    main.n = 0;
    TSubGameDesc byState;
    byState.clk_object = "box_type";
    byState.state = 1;
    TSubGameDesc byList;
    byList.clk_object = "door_type";
    byList.state = 0;
    // The single state is 0 and the door starts in state 0, so a refusal there shows that a filled
    // list takes its place: only 2 and 3 count.
    byList.states = {2, 3};
    main.subgames = {byState, byList};
    sub.n = 0;
    sub.Games.push_back(main);
    location.Location.push_back(sub);
    g_pLoadedLocation = &location;
    // The current sub-location and game are given by number here, and must match sub.n and main.n
    // for the sub-game list to be found.
    m_nCurrentSubLocation = 0;
    m_nCurrentGame = 0;
    GameEntry* entry = GetWorldObjectRegistry().RegisterGame(0, 0, 10, 10, nullptr);
    // No state is flagged active, so being a click object depends on type and state alone.
    FakeWorldObject* box = Object(entry, "box", 3, -1, 1);
    FakeWorldObject* door = Object(entry, "door", 4, -1, 0);
    EXPECT_TRUE(centre.IsSubGameClickObject(box));
    EXPECT_FALSE(centre.IsSubGameClickObject(door)) << "a list ignores the single state";
    door->stateIndex = 3;
    EXPECT_TRUE(centre.IsSubGameClickObject(door));
    EXPECT_FALSE(centre.IsSubGameClickObject(nullptr));
    m_nCurrentGame = 5;
    EXPECT_FALSE(centre.IsSubGameClickObject(box)) << "the current game has no sub-game list";
}

TEST_F(GameActivityTest, VariantSyncCopiesStatesOnlyBetweenObjectActionGamesOrFromAPuzzleSnapshot) {
    TGame openDesc, partnerDesc;
    FakeGame open(&openDesc, true), partner(&partnerDesc, true);
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    FakeWorldObject* source = Object(registry.RegisterGame(0, 0, 10, 10, &open), "wheel", 4, -1, 3);
    FakeWorldObject* target = Object(registry.RegisterGame(0, 0, 10, 10, &partner), "wheel", 4, -1, 0);
    struct Case {
        int openType, partnerType, expected;
    };
    // Only the pair 18 and 18 copies the open game's state 3 to the partner; one game of type 15
    // on either side of the table's pairs is enough to leave the target at 0.
    for (const Case& c : {Case{15, 15, 0}, Case{18, 15, 0}, Case{18, 18, 3}}) {
        SCOPED_TRACE(c.openType * 100 + c.partnerType);
        target->stateIndex = 0;
        openDesc.game_type = c.openType;
        partnerDesc.game_type = c.partnerType;
        centre.SyncVariantGameState(&open, &partner);
        EXPECT_EQ(target->stateIndex, c.expected);
    }

    // A first-family partner hands its stored snapshot to the open game, which stores its own.
    int stored = 0;
    GameFamilyTests& families = GetGameFamilyTests();
    // Answers true for both games, so it is the snapshot text, given for the partner alone, that
    // decides where the states come from.
    families.isFirstFamilyPuzzle = [&](CBaseGame* game) { return true; };
    THOScene snapshot;
    snapshot.fields.resize(1);
    snapshot.fields[0].objects.resize(2);
    snapshot.fields[0].objects[0].name = "wheel";
    snapshot.fields[0].objects[0].current_state = 2;
    // No registered object has this name; the sync has to pass over it and still apply the wheel's
    // state.
    snapshot.fields[0].objects[1].name = "absent";
    std::string text;
    ASSERT_TRUE(WriteSceneSnapshot(snapshot, "Scene", text));
    families.puzzleSceneText = [&](CBaseGame* game) { return game == &partner ? text : std::string(); };
    families.storePuzzleSceneText = [&](CBaseGame* game) { stored += game == &open; };
    // The direction is the reverse of the loop above: the open game's wheel goes from 3 to the 2
    // saved by the partner, and the open game's snapshot is stored once.
    centre.SyncVariantGameState(&open, &partner);
    EXPECT_EQ(source->stateIndex, 2);
    EXPECT_EQ(stored, 1);
    // Nothing happens unless both games are registered.
    registry.RemoveGame(&partner);
    // The partner's text still says 2, so a state that stays 0 and a count that stays 1 show that
    // the sync stopped before reading or storing.
    source->stateIndex = 0;
    centre.SyncVariantGameState(&open, &partner);
    EXPECT_EQ(source->stateIndex, 0);
    EXPECT_EQ(stored, 1);
}

}  // namespace
