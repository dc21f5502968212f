// Linked objects, sub-games and the queries of the location logic, with the cycles that each walk
// must end.
#include "tests/game/ObjectActionsFixture.h"

#include "flow/GameStateQueries.h"
#include "game/LinkedObjects.h"
#include "player/ItemList.h"

namespace {

// Objects of three states each whose first state links the given names.
struct LinkedTest : ObjectActionsTest {
    // The links go on state 0 alone, so a test that wants them followed has to leave the object in
    // its first state.
    FakeWorldObject* Linked(const std::string& name, const std::string& links) {
        FakeWorldObject* object = Place(name, 0, 0);
        object->AddState().AddState();
        object->desc.states[0].linked_objects = links;
        return object;
    }
    std::vector<std::string> order;
    // Installs a hook that notes the name before the state changes, so `order` holds the sequence
    // in which objects were iterated. The hook then moves the state itself: a number from 0 up is
    // entered as given, while a negative one means the next state, so -1 in state 0 enters state
    // 1.
    void Record(std::initializer_list<FakeWorldObject*> objects) {
        for (FakeWorldObject* object : objects)
            object->onIterate = [this](FakeWorldObject& self, int state) {
                order.push_back(self.GetName());
                self.EnterState(state >= 0 ? state : self.GetStateIndex() + 1);
            };
    }
};

TEST_F(LinkedTest, AChainIsPlayedDepthFirst) {
    FakeWorldObject* a = Linked("A", "B");
    FakeWorldObject* b = Linked("B", "C");
    FakeWorldObject* c = Linked("C", "");
    Record({a, b, c});
    PlayLinkedObject(a, game.get());
    // A waits for B and B for C, so the deepest link advances first and the object that was asked
    // for comes last.
    EXPECT_EQ(order, (std::vector<std::string>{"C", "B", "A"}));
}

TEST_F(LinkedTest, ALinkBackIsSkippedAndEveryCycleEnds) {
    FakeWorldObject* a = Linked("A", "B");
    FakeWorldObject* b = Linked("B", "A");
    Record({a, b});
    PlayLinkedObject(a, game.get());
    // B names the very object that is playing it, so B is left out altogether. A walk that merely
    // stopped on meeting A a second time would have recorded B and then A.
    EXPECT_EQ(order, std::vector<std::string>{"A"});

    // The record is shared by the whole test; without clearing it the A from above would stand
    // before Z.
    order.clear();
    FakeWorldObject* x = Linked("X", "Y");
    FakeWorldObject* y = Linked("Y", "Z");
    FakeWorldObject* z = Linked("Z", "X");  // back to the start, not to its caller
    Record({x, y, z});
    PlayLinkedObject(x, game.get());
    // Z's link leads to X, which is not its direct caller, so Z still plays. Each object advances
    // once and the walk ends on meeting X again.
    EXPECT_EQ(order, (std::vector<std::string>{"Z", "Y", "X"}));
    // A null object or a null game has to be a quiet return; no expectation follows, the calls
    // just have to come back.
    PlayLinkedObject(nullptr, game.get());
    PlayLinkedObject(x, nullptr);
}

TEST_F(LinkedTest, LinkedTargetsReportMissingNamesFinishedObjectsAndCycles) {
    FakeWorldObject* done = Linked("done", "");
    done->EnterState(2);  // its last state
    // Both pointers start at a value that is not null and is never dereferenced, so the null
    // checks below prove that the function writes its outputs even when it finds no target.
    CWorldObject* first = reinterpret_cast<CWorldObject*>(1);
    CWorldObject* second = reinterpret_cast<CWorldObject*>(1);
    std::string missing;
    // The missing name alone makes the answer true, as "done" is in its last state and gives no
    // target. A true result can therefore come with both pointers null.
    EXPECT_TRUE(FindLinkedTargets("nowhere;done", &first, &second, &missing));
    EXPECT_EQ(missing, "nowhere");
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_FALSE(FindLinkedTargets("", &first, &second, &missing));
    EXPECT_FALSE(FindLinkedTargets("done", &first, &second, &missing));

    // Two objects of one description in one state count once; a cycle of link texts ends.
    FakeWorldObject* p = Linked("P", "Q");
    FakeWorldObject* q = Linked("Q", "P");
    (void)p;
    EXPECT_TRUE(FindLinkedTargets("P", &first, &second, &missing));
    EXPECT_NE(first, nullptr);
    FakeWorldObject* twin = Place("pair", 0, 0);
    twin->AddState();
    // Built by hand because the two objects must share one description: the pointer set below
    // leads into `twin`, so both have to stay in the entry together. The reference pushed into the
    // entry's list takes over the new object.
    auto* twin2 = new FakeWorldObject("pair", "pair", game.get());
    twin2->desc = twin->desc;
    twin2->SetDescription(&twin->desc);
    entry->objects.push_back(WorldObjectRef(twin2));
    EXPECT_TRUE(FindLinkedTargets("pair", &first, &second, &missing));
    EXPECT_EQ(first, twin);
    EXPECT_EQ(second, nullptr);
    (void)q;
}

TEST_F(LinkedTest, ActiveDragAcceptsItemsOfItsTypeInListedStates) {
    Declare("crank", "crank");
    std::vector<Item> items = {Item{"crank"}};
    items[0].stateIndex = 1;
    TStateHidingObjDesc state;
    state.mode = "ActiveDrag";
    state.mode_param = "crank";
    EXPECT_TRUE(IsDragTargetFor(&state, items, 1));
    state.mode_param2 = "0|2";
    // The list separated by bars narrows the accepted states: left empty it let the item in state
    // 1 through, "0|2" turns it away and "1" admits it.
    EXPECT_FALSE(IsDragTargetFor(&state, items, 1));
    state.mode_param2 = "1";
    EXPECT_TRUE(IsDragTargetFor(&state, items, 1));
    state.mode = "Click";
    // The parameters that matched just above no longer count once the mode is not ActiveDrag.
    EXPECT_FALSE(IsDragTargetFor(&state, items, 1));
}

TEST_F(LinkedTest, SmallQueries) {
    std::set<std::string> visited;
    const std::map<std::string, std::vector<std::string>> graph = {{"a", {"b"}}, {"b", {"a", "c"}}};
    // Start and target are equal, so the answer comes before the graph is looked at: "x" is not in
    // it, and the visited set stays empty.
    EXPECT_TRUE(IsReachable("x", "x", graph, visited));
    EXPECT_TRUE(visited.empty());
    // The way leads over b, whose first neighbour is a again; the visited set keeps the walk from
    // circling before it reaches c.
    EXPECT_TRUE(IsReachable("a", "c", graph, visited));
    // The set carries over between calls, so names left from the last walk would count as already
    // seen.
    visited.clear();
    // Edges run one way: b leads to c, but c has no entry of its own and is a dead end.
    EXPECT_FALSE(IsReachable("c", "a", graph, visited));

    const struct {
        const char* text;
        // Fewer than two parts give zero for both coordinates, so "7" becomes (0, 0) and not (7,
        // 0); parts after the second are ignored.
        engVector expected;
    } vectors[] = {{"3.5;-2", {3.5f, -2}}, {"7", {0, 0}}, {"", {0, 0}}, {"1;2;3", {1, 2}}};
    for (const auto& v : vectors) {
        // Starting at 9 shows that the zeros are written by the parser and not left over.
        engVector out{9, 9};
        ParseVector2(out, v.text, ";");
        EXPECT_EQ(out.x, v.expected.x) << v.text;
        EXPECT_EQ(out.y, v.expected.y) << v.text;
    }
    TStateHidingObjDesc state;
    state.event = "ring|amulet_part";
    EXPECT_TRUE(HasEvent(&state, "amulet_part"));
    // Entries are compared whole: "amulet" is only the beginning of "amulet_part" and must not
    // match.
    EXPECT_FALSE(HasEvent(&state, "amulet"));
    EXPECT_FALSE(HasEvent(nullptr, "ring"));
}

// The held oil can be used on the lamp in the inventory (its state lists oil among its events);
// the gear is held short of its parts, the rock is decoration, the ghost has no description and a
// lamp in a state it does not have gives nothing.
TEST_F(LinkedTest, HeldGlobalObjectsUsableOnInventoryItems) {
    Declare("oil", "oil");
    Declare("gear", "gear").inventory_max_parts = 2;
    THidingObjectDesc& lamp = Declare("lamp", "lamp");
    lamp.states.resize(1);
    lamp.states[0].event = "gear|oil";
    Declare("rock", "rock").decorate = true;
    // The gear has to be pushed before the oil, since its count is later raised through index 0.
    Items().push_back(Item{"gear"});
    Items().push_back(Item{"oil"});
    std::vector<Item> panel = {Item{"ghost"}, Item{"rock"}, Item{"lamp"}};
    std::vector<Item> strayed = {Item{"lamp"}};
    strayed[0].stateIndex = 4;
    // The null group stands before the only group that gives a use, so it has to be skipped
    // without ending the walk.
    std::vector<std::vector<Item>*> groups = {&strayed, nullptr, &panel};
    // Three entries are there beforehand; the size of 1 after the call shows that old contents are
    // dropped and not appended to.
    std::vector<GlobalObjectUse> uses(3);
    CollectInventoryGlobalUses(uses, groups, 7, false);
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].kind, 2);
    EXPECT_EQ(uses[0].globalObject, "oil");
    EXPECT_EQ(uses[0].itemName, "lamp");
    EXPECT_EQ(uses[0].gameNumber, 7);
    // The target is an item in the inventory, not an object of a scene, so both pointers stay null
    // and only the item's name and the passed game number identify the use.
    EXPECT_EQ(uses[0].object, nullptr);
    EXPECT_EQ(uses[0].game, nullptr);

    Items()[0].count = 2;  // the gear's parts are held now: it comes first, and firstOnly stops there
    CollectInventoryGlobalUses(uses, groups, 7, false);
    EXPECT_EQ(uses.size(), 2u);
    CollectInventoryGlobalUses(uses, groups, 7, true);
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].globalObject, "gear");
}

// A state's interface items: its list, else its single item; the named controls that are hidden
// or disabled come up visible and enabled.
TEST_F(LinkedTest, IterateItemsAndNamedControlsShown) {
    TStateHidingObjDesc state;
    state.iterate_gui_item = "single";
    std::vector<std::string> names = {"left over"};
    CollectIterateGuiItems(&state, names);
    EXPECT_EQ(names, std::vector<std::string>{"single"});
    state.iterate_gui_item_list.resize(2);
    state.iterate_gui_item_list[0].ctrl_cast = "first";
    state.iterate_gui_item_list[1].ctrl_cast = "second";
    // The single item is still set here, so this shows that a filled list replaces it and is not
    // added to it.
    CollectIterateGuiItems(&state, names);
    EXPECT_EQ(names, (std::vector<std::string>{"first", "second"}));
    // Without a state the names of the previous call are still cleared.
    CollectIterateGuiItems(nullptr, names);
    EXPECT_TRUE(names.empty());

    CBaseGui hidden, disabled;
    hidden.SetVisible(false);
    disabled.SetEnable(false);
    gui.controls["hidden"] = &hidden;
    gui.controls["disabled"] = &disabled;
    // The unknown name sits in the middle to show that the controls after it are still reached.
    ShowNamedControls({"hidden", "missing", "disabled"});
    EXPECT_TRUE(hidden.IsVisible() && hidden.IsEnabled());
    EXPECT_TRUE(disabled.IsVisible() && disabled.IsEnabled());
    // Both controls are locals, so their addresses have to leave the map before they go out of
    // scope.
    gui.controls.erase("hidden");
    gui.controls.erase("disabled");
}

TEST_F(LinkedTest, GameSetsLeaveOutLocationGamesFrom150) {
    TSubLocation sub;
    // The values stand on both sides of the limit: 149 is the last number kept, 150 the first left
    // out.
    for (int n : {1, 149, 150, 151}) {
        TGame g;
        g.n = n;
        g.game_type = 0;
        sub.Games.push_back(g);
    }
    TGame mini;
    mini.n = 7;
    mini.game_type = 12;
    mini.sub_game = true;
    TSubGameDesc record;
    record.game = 9;
    record.mini_window = true;
    mini.subgames.push_back(record);
    sub.Games.push_back(mini);
    g_pCurrentSubLocation = &sub;
    std::set<int> subGames, miniWindows, locationGames;
    CollectSubLocationGameSets(subGames, miniWindows, locationGames);
    EXPECT_EQ(locationGames, (std::set<int>{1, 149}));
    EXPECT_EQ(subGames, std::set<int>{7});
    // The mini window is listed under the game its record leads to, 9, and not under 7, the game
    // that holds the record.
    EXPECT_EQ(miniWindows, std::set<int>{9});
}

// ---- Sub-games ----

TEST_F(LinkedTest, SubGameRecordsApplyToTheirStates) {
    FakeWorldObject* door = Place("door", 0, 0);
    for (int i = 0; i < 5; ++i) door->AddState();
    TSubGameDesc byList;
    byList.clk_object = "door";
    byList.states = {3, 4};
    byList.game = 12;
    TSubGameDesc byState;
    byState.clk_object = "door";
    byState.state = 2;
    byState.game = -1;  // the object's second state from the saved game
    game->subGames = {byList, byState};
    // Indexing the map creates the entry for 5, so it exists when the second state 21 is stored
    // under that number. The current sub-location set below must be the same 5 for the lookup to
    // find it.
    profile.mainRecord.m_mapGames[5];
    ASSERT_TRUE(profile.mainRecord.SetObjectSecondState(5, 21));
    m_nCurrentSubLocation = 5;
    // States 3 and 4 match the list of the first record. State 2 matches the second, whose -1 is
    // replaced by the saved 21. State 1 has no record, so there the -1 means no game.
    const struct {
        int state;
        int expected;
    } cases[] = {{4, 12}, {3, 12}, {2, 21}, {1, -1}};
    for (const auto& c : cases) {
        door->EnterState(c.state);
        EXPECT_EQ(game->GetSubGameOfObject(door, nullptr, nullptr), c.expected) << c.state;
    }
    EXPECT_EQ(game->GetSubGameOfObject(nullptr, nullptr, nullptr), -1);
    m_nCurrentSubLocation = -1;
}

// An inventory item starts the game of the first "inventory_link" record for its name in its state:
// this game's own records first, then those of every game of the location; a record without the
// link, or for another state, starts nothing.
TEST_F(LinkedTest, AnItemStartsTheGameOfItsInventoryLink) {
    auto record = [](const char* name, int game, bool link, int state) {
        TSubGameDesc r;
        r.clk_object = name;
        r.game = game;
        r.inventory_link = link;
        r.state = state;
        return r;
    };
    // The game's own two records differ in both link and state, so for state 0 neither fits and
    // the search goes on to the location's games, while state 1 ends here with 6.
    game->subGames = {record("crank", 4, false, 0), record("crank", 6, true, 1)};
    TLocation location;
    location.Location.resize(1);
    TGame elsewhere;
    elsewhere.subgames = {record("crank", 8, true, 0), record("key", 9, true, 0)};
    location.Location[0].Games.push_back(elsewhere);
    TLocation* const before = g_pLoadedLocation;
    g_pLoadedLocation = &location;
    TSubGameDesc* found = nullptr;
    EXPECT_EQ(game->FindSubGameOfItem("crank", nullptr, &found, 1), 6) << "its own record first";
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->game, 6);
    EXPECT_EQ(game->FindSubGameOfItem("crank", nullptr, nullptr, 0), 8) << "the own record for state 0 has no link";
    EXPECT_EQ(game->FindSubGameOfItem("key", nullptr, nullptr, 0), 9);
    EXPECT_EQ(game->FindSubGameOfItem("key", nullptr, nullptr, 3), -1);
    EXPECT_EQ(game->FindSubGameOfItem("", nullptr, nullptr, 0), -1);
    g_pLoadedLocation = before;
    game->findItems = {{"lamp", 1}};
    EXPECT_TRUE(game->IsFindItem("lamp"));
    // Find items are matched with regard to case.
    EXPECT_FALSE(game->IsFindItem("Lamp"));
}

TEST_F(LinkedTest, AnObjectFoundOnlyThroughTheReturnGameClearsItsFlag) {
    FakeWorldObject* door = Place("door", 0, 0);
    TSubLocation sub;
    TGame home;
    home.n = 2;
    TSubGameDesc there;
    there.clk_object = "door";
    there.state = 0;
    there.game = 30;
    home.subgames.push_back(there);
    sub.Games.push_back(home);
    g_pCurrentSubLocation = &sub;
    desc.return_to_game_n = 2;
    game->subGameObjects.insert(door);
    // The return game's record fits the door in state 0, yet its game 30 is not handed back. The
    // lookup is not a pure query either: it takes the door out of `subGameObjects`.
    EXPECT_EQ(game->GetSubGameOfObject(door, nullptr, nullptr), -1);
    EXPECT_FALSE(game->subGameObjects.count(door));
}

TEST_F(LinkedTest, SourcesOfHiddenObjectsEndOnCycles) {
    FakeWorldObject* a = PlaceWithMode("a", "SwapSpriteStates");
    FakeWorldObject* b = PlaceWithMode("b", "SwapSpriteStates");
    a->SetVisible(false);
    b->SetVisible(false);
    a->desc.states[0].swap_state_object.first = {"b"};
    b->desc.states[0].swap_state_object.first = {"a"};
    // Both objects are hidden and name each other, so the search for a visible source goes from a
    // to b and back to a, and has to give up there.
    EXPECT_EQ(game->FindSwapSource(a), nullptr);
    b->SetVisible(true);
    b->desc.states[0].swap_state_object.second = {"a"};
    // Once b is visible the search can end at it. By now b names a in both of its lists, so this
    // does not tell which of them was used.
    EXPECT_EQ(game->FindSwapSource(a), b);

    FakeWorldObject* c = PlaceWithMode("c", "SetSpriteVisibility");
    FakeWorldObject* d = PlaceWithMode("d", "SetSpriteVisibility");
    c->SetVisible(false);
    d->SetVisible(false);
    c->desc.states[0].set_visibility_object.first = {"d"};
    d->desc.states[0].set_visibility_object.first = {"c"};
    // The same circle of two hidden objects, this time through the visibility lists, which have
    // their own search.
    EXPECT_EQ(game->FindVisibilitySource(c), nullptr);
}

// ---- Playing through, with the caps on endless state cycles ----

TEST_F(LinkedTest, PlayedThroughRunsEndOnJumpCycles) {
    // A state whose advance jumps back to the start never reaches its last state.
    FakeWorldObject* loop = PlaceWithMode("loop", "Click");
    loop->desc.states[0].auto_play = true;
    loop->onIterate = [](FakeWorldObject& self, int) { self.EnterState(0); };
    // The limit grows with the number of states, so it is computed from the constant and not
    // written out as a number.
    const size_t cap = static_cast<size_t>(CFindObject::kAdvancesPerState * loop->GetStateCount());
    CBaseGame::AutoPlayGame({entry}, game.get());
    // Each pass that changed something also runs the location's frame, which plays the object too.
    EXPECT_GE(loop->iterations.size(), cap);
    EXPECT_LE(loop->iterations.size(), 2 * cap);

    loop->iterations.clear();
    game->PlayToEnd();
    // Here the count is exact, since the object is advanced by this one run alone; the range above
    // allows for the location's frame as well.
    EXPECT_EQ(loop->iterations.size(), cap);

    loop->iterations.clear();
    game->SetParams({"find_count:10", "finds:loop#1"});
    ASSERT_TRUE(game->Init());
    // The check has to succeed although the object never gets past state 0; running into the limit
    // is not a failure.
    EXPECT_TRUE(game->CheckSceneItems());
    EXPECT_GE(loop->iterations.size(), cap);
    EXPECT_LE(loop->iterations.size(), 2 * cap);
}

TEST_F(LinkedTest, AutoPlayAdvancesAutomaticObjectsAndEndsWaits) {
    FakeWorldObject* bell = PlaceWithMode("bell", "Click");
    bell->desc.states[0].auto_play = true;
    FakeWorldObject* timer = PlaceWithMode("timer", "WaitTime");
    timer->waitCountdown = 5.0f;
    // The same mode as the bell but without the automatic flag: it stays in state 0, so the flag
    // and not the mode decides. The bell carries the flag in state 0 only and so stops at 1.
    FakeWorldObject* idle = PlaceWithMode("idle", "Click");
    CBaseGame::AutoPlayGame({entry}, game.get());
    EXPECT_EQ(bell->GetStateIndex(), 1);
    EXPECT_LT(timer->waitCountdown, 0.0f);  // ended (and counted on by the location's frame)
    EXPECT_EQ(idle->GetStateIndex(), 0);
}

}  // namespace
