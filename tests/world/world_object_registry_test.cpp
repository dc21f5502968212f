/*
 * Builds small registry scenes from fake objects and checks what lookups, finds, kills, deletions
 * and frame updates leave behind. A test registers entries with Register, fills them through Make,
 * calls the registry and reads the counters the fakes keep, above all FakeWorldObject::Alive().
 * Kills and queued deletions are carried out by the next UpdateObjects, so a call, a frame and
 * then the checks is the usual order. Watcher objects that wait for a KILL_OBJECT trigger make a
 * kill visible, because each announced kill adds one item to their iterations. Killed objects stay
 * alive until ReleaseLocationData, and the stages stand in for the parents that also hold
 * references. Tests that point g_pMainGame at a local game clear it again before that game goes.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/Stage.h"
#include "flow/FlowGlobals.h"
#include "game/FindObject.h"
#include "tests/support/FakeGame.h"
#include "tests/world/registry_test_support.h"
#include "world/SpriteEffect.h"

namespace {

using RegistryTest = RegistryFixture;

TEST_F(RegistryTest, EmptyRegistryAnswersNothing) {
    RegistryTestGame game;
    // The vector starts with one null element, so finding it empty after CollectObjectsNamed
    // proves that a failed collection still clears its output.
    std::vector<CWorldObject*> out{nullptr};
    EXPECT_EQ(registry.FindGameEntry(0, 0, nullptr), nullptr);
    EXPECT_EQ(registry.FindGameEntry(0, 0, &game), nullptr);
    EXPECT_EQ(registry.GetGameEntry(nullptr), nullptr);
    EXPECT_EQ(registry.GetLatestEntry(), nullptr);
    EXPECT_EQ(registry.FindObjectInGame("a", nullptr), nullptr);
    EXPECT_EQ(registry.FindObjectByDescriptionName("a", nullptr), nullptr);
    EXPECT_EQ(registry.FindObjectByType("a", &game), nullptr);
    EXPECT_EQ(registry.FindObjectByDescription(nullptr), nullptr);
    EXPECT_FALSE(registry.CollectObjectsNamed("a", nullptr, out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(registry.CollectObjectsByType("a", out, nullptr));
    EXPECT_FALSE(registry.ContainsObject(nullptr));
    EXPECT_FALSE(registry.IsInLatestOwnEntry(nullptr));
    EXPECT_EQ(registry.GetGameOfObject(nullptr), nullptr);
    EXPECT_EQ(registry.GetObjectAtPoint(1, 1, &game, false), nullptr);
    EXPECT_FALSE(registry.ObjectsOverlap(nullptr, nullptr, {}, {}, 9999, 9999));
    EXPECT_FALSE(registry.FinishWaitingObjects());
    EXPECT_EQ(registry.GetLocationSprite("x"), nullptr);
    EXPECT_EQ(registry.GetLastTweensPool(), nullptr);
    EXPECT_FALSE(registry.LoadTweensPools(nullptr));
    // These two have nothing to assert: with no entries, and a null game for the overlay, they
    // only have to return.
    registry.UpdateObjects(0.1f);
    registry.RenderGameOverlay(nullptr, 0);
}

// Entry numbers count across games, not per game: the three registrations get 1, 2 and 3, although
// the first and third belong to the same game. Lookups that walk entries follow these numbers.
TEST_F(RegistryTest, TwoEntriesOfOneGameAreSearchedInNumberOrderExceptByType) {
    RegistryTestGame game, other;
    GameEntry* first = Register(&game);
    GameEntry* mine = Register(&other);
    GameEntry* second = Register(&game);
    EXPECT_EQ(first->number, 1);
    EXPECT_EQ(second->number, 3);
    EXPECT_EQ(registry.GetLatestEntry(), second);
    Make(first, "lamp", "light");
    FakeWorldObject* key = Make(second, "key", "tool");
    FakeWorldObject* otherKey = Make(mine, "key", "tool");
    FakeWorldObject* secondLamp = Make(second, "lamp", "light");

    // Entry 1 holds only a lamp and entry 2 belongs to the other game, so this hit shows that the
    // name lookup goes on to the game's later entry, number 3.
    EXPECT_EQ(registry.FindObjectInGame("key", &game), key);
    EXPECT_EQ(registry.FindObjectInGame("key", nullptr), otherKey);  // entry 2 before entry 3
    EXPECT_EQ(registry.FindObjectByType("tool", &game), nullptr);    // only the first entry
    EXPECT_EQ(registry.FindObjectByType("tool", &other), otherKey);
    // A null game is no wildcard here, unlike in FindObjectInGame: two tools exist, but none in an
    // entry registered with a null game.
    EXPECT_EQ(registry.FindObjectByType("tool", nullptr), nullptr);
    EXPECT_EQ(registry.FindObjectInEntry(second, "lamp"), secondLamp);
    // Game has entries 1 and 3 and the lower one is returned. With a null game the lowest number
    // of all entries is taken, which is entry 1 again.
    EXPECT_EQ(registry.FindGameEntry(5, 5, &game), first);
    EXPECT_EQ(registry.FindGameEntry(5, 5, nullptr), first);
    EXPECT_EQ(registry.GetGameOfObject(otherKey), &other);

    std::vector<CWorldObject*> out;
    EXPECT_TRUE(registry.CollectObjectsNamed("lamp", &game, out));
    EXPECT_EQ(out.size(), 2u);
    // The vector still holds the two lamps from the collection before. The expected result has
    // only the two tools, so this call replaces the content instead of appending to it.
    EXPECT_TRUE(registry.CollectObjectsByType("tool", out, nullptr));
    EXPECT_EQ(out, (std::vector<CWorldObject*>{otherKey, key}));
}

// An empty description name counts as no question at all, although an object with an empty name is
// registered. Without that rule, a caller with an unset name would pick up every unnamed object.
TEST_F(RegistryTest, DescriptionNameLookupsNeedANonEmptyName) {
    GameEntry* entry = Register(nullptr);
    FakeWorldObject* unnamed = Make(entry, "");
    std::vector<CWorldObject*> out;
    EXPECT_EQ(registry.FindObjectByDescriptionName("", nullptr), nullptr);
    EXPECT_FALSE(registry.CollectObjectsByDescriptionName("", out, nullptr));
    EXPECT_EQ(registry.FindObjectInGame("", nullptr), unnamed);  // the plain name lookup does match
    EXPECT_EQ(registry.FindObjectByDescription(&unnamed->desc), unnamed);
}

TEST_F(RegistryTest, GroupCollectionsAppendOnceAndOnlyTheWithoutGroupOneEmpties) {
    GameEntry* entry = Register(nullptr);
    FakeWorldObject* a = Make(entry, "a");
    FakeWorldObject* b = Make(entry, "b");
    FakeWorldObject* c = Make(entry, "c");
    // Group 2 has two members, while -1 marks an object that belongs to no group.
    a->hideObjectMutex = 2;
    b->hideObjectMutex = -1;
    c->hideObjectMutex = 2;
    // The vector already holds a, which is also in group 2. The group collection skips what is
    // present and appends only c, giving a, c. The collection without group then empties the same
    // vector and leaves b alone.
    std::vector<CWorldObject*> out{a};
    registry.CollectObjectsWithMutex(2, out);
    EXPECT_EQ(out, (std::vector<CWorldObject*>{a, c}));
    registry.CollectObjectsWithoutMutex(out);
    EXPECT_EQ(out, (std::vector<CWorldObject*>{b}));
    // Works at once, without a frame: b is gone when the call returns, and the two objects of
    // group 2 remain.
    registry.DeleteObjectsWithoutMutex();
    EXPECT_FALSE(registry.ContainsObject(b));
    EXPECT_EQ(FakeWorldObject::Alive(), 2);
}

// Keeps the objects in the order in which the game is told of them, so a test can check order and
// count together.
struct PlacedRecordingGame : FakeGame {
    void OnObjectPlaced(CWorldObject* object) override { placed.push_back(object); }
    std::vector<CWorldObject*> placed;
};

TEST_F(RegistryTest, TheMainGameHearsOfEveryFoundObjectFirst) {
    GameEntry* entry = Register(nullptr);
    FakeWorldObject* coin = Make(entry, "coin");
    FakeWorldObject* ring = Make(entry, "ring");
    // Reported while no main game is set, which must be accepted. This first report is absent from
    // the list checked below.
    registry.OnObjectFound(coin, false);
    PlacedRecordingGame main;
    g_pMainGame = &main;
    registry.OnObjectFound(coin, false);
    registry.OnObjectFound(ring, true);
    registry.OnObjectFound(nullptr, false);
    // The game is a local of this test, so the global has to let go of it before the test body
    // ends.
    g_pMainGame = nullptr;
    EXPECT_EQ(main.placed, (std::vector<CWorldObject*>{coin, ring})) << "quiet ones too, never a null object";
}

TEST_F(RegistryTest, FoundObjectsAreListedOnceAndLeaveTheirEntryButNotTheirParent) {
    intrusive_ptr<BaseStage> stage(new BaseStage);
    GameEntry* entry = Register(nullptr);
    FakeWorldObject* coin = Make(entry, "coin");
    FakeWorldObject* ring = Make(entry, "ring");
    stage->AddChild(coin);
    registry.OnObjectFound(coin, false);
    // The second report runs the object's own found handling again, hence two found calls, but the
    // found list keeps a single item.
    registry.OnObjectFound(coin, false);
    EXPECT_EQ(coin->foundCalls, 2);
    EXPECT_EQ(registry.FoundList().size(), 1u);
    EXPECT_FALSE(registry.ContainsObject(coin));
    EXPECT_EQ(coin->GetParent(), stage.get());

    // An object waiting for the ring's kill, which the frame announces.
    FakeWorldObject* watcher = Make(entry, "watcher");
    // The watcher leaves its first state when the ring's kill is announced. Its second state has
    // no condition, so it must be put back into state 0 to notice another kill.
    watcher->AddState("KILL_OBJECT", "ring|").AddState();
    watcher->EnterState(0);
    registry.OnObjectFound(ring, true);  // quiet: killed at once
    EXPECT_EQ(ring->foundCalls, 0);
    EXPECT_TRUE(registry.FoundList().contains(coin));

    registry.UpdateObjects(0.5f);
    EXPECT_EQ(coin->updates, 1);  // found objects keep being updated
    EXPECT_EQ(watcher->iterations, std::vector<int>{-1}) << "the frame kills the ring";
    EXPECT_EQ(FakeWorldObject::Alive(), 3) << "killing takes an object out of play, it does not delete it";
    // If the ring were still on the kill list, the next frame would add a second -1 to the
    // iterations.
    watcher->EnterState(0);  // waits for the ring's kill again
    EXPECT_TRUE(registry.FinishWaitingObjects());  // found objects go on the kill list
    registry.UpdateObjects(0.5f);
    EXPECT_EQ(watcher->iterations, std::vector<int>{-1}) << "the ring is killed once: the list was emptied";
    EXPECT_TRUE(registry.FoundList().empty());
    EXPECT_EQ(stage->GetFirstChild(), nullptr);
    registry.UpdateObjects(0.5f);
    // The coin was updated in the first two frames, the second of which also killed it, and the
    // third frame adds nothing.
    EXPECT_EQ(coin->updates, 2) << "a killed object is no longer updated";
    EXPECT_EQ(FakeWorldObject::Alive(), 3);
    // DeleteObject takes a reference to a base class pointer, which it may clear, so the derived
    // pointer is copied into a variable of that type first.
    CWorldObject* done = watcher;
    registry.DeleteObject(done);
    registry.ReleaseLocationData();
    EXPECT_EQ(FakeWorldObject::Alive(), 0) << "killed objects go with the location's data";
    stage = nullptr;
}

// Taking an object starts its flight into the inventory and kills it: the flight goes on for as
// long as it needs (the object's release would end it at once), and the object is released with
// the location's data.
TEST_F(RegistryTest, ATakenObjectOutlivesItsFlightIntoTheInventory) {
    RegistryTestGame main;
    g_pMainGame = &main;
    intrusive_ptr<BaseStage> stage(new BaseStage);
    GameEntry* entry = Register(&main);
    FakeWorldObject* key = Make(entry, "key", "key");
    stage->AddChild(key);
    auto flight = std::make_unique<CSpriteEffect>();
    // A flight is tied to its object by name, so it must carry the key's name for the object's
    // release to be able to end it.
    flight->sourceName = "key";
    main.inventoryFlights.push_back(std::move(flight));

    registry.KillObject(key);
    // Sixty steps of 1/60 make one second of play. The first frame carries out the kill and the
    // rest would show a release that comes too early.
    for (int frame = 0; frame < 60; ++frame) registry.UpdateObjects(1.0f / 60);
    EXPECT_EQ(main.inventoryFlights.size(), 1u) << "the flight still runs a second later";
    EXPECT_EQ(FakeWorldObject::Alive(), 1);
    EXPECT_FALSE(registry.ContainsObject(key));
    EXPECT_FALSE(registry.IsPlayableObject(key));
    EXPECT_EQ(stage->GetFirstChild(), nullptr);
    EXPECT_EQ(key->updates, 0);

    main.inventoryFlights.clear();
    g_pMainGame = nullptr;  // the games go before the location's data
    registry.ReleaseLocationData();
    EXPECT_EQ(FakeWorldObject::Alive(), 0);
    stage = nullptr;
}

// The door is listed by two entries. KillObject takes it out of the first one at once, so its
// place in the second tells whether the queued deletion ran as well: deletion would have removed
// that too.
TEST_F(RegistryTest, KilledAndDeletedInOneFrameIsKilledNotDeleted) {
    GameEntry* first = Register(nullptr);
    GameEntry* second = Register(nullptr);
    FakeWorldObject* door = Make(first, "door");
    second->objects.push_back(WorldObjectRef(door));  // also shown by a second window
    FakeWorldObject* watcher = Make(first, "watcher");
    watcher->AddState("KILL_OBJECT", "door|").AddState();
    watcher->EnterState(0);

    registry.KillObject(door);
    registry.QueueObjectDeletion(door);
    EXPECT_FALSE(registry.FindOwnEntryOf(door) == first);
    registry.UpdateObjects(0);
    EXPECT_EQ(watcher->iterations, std::vector<int>{-1});
    EXPECT_TRUE(registry.ContainsObject(door)) << "deletion would have taken it from the second entry";
    // Both lists were emptied: the next frame neither kills the door again nor deletes it.
    watcher->EnterState(0);
    registry.UpdateObjects(0);
    EXPECT_EQ(watcher->iterations, std::vector<int>{-1});
    EXPECT_TRUE(registry.ContainsObject(door));
}

TEST_F(RegistryTest, DeletionFreesHeldObjectsOnlyAndClearsPartners) {
    intrusive_ptr<BaseStage> stage(new BaseStage);
    GameEntry* entry = Register(nullptr);
    FakeWorldObject* box = Make(entry, "box");
    FakeWorldObject* lid = Make(entry, "lid");
    stage->AddChild(box);
    lid->partner = box;
    // DeleteObject clears the pointer it is given, but only when it deletes. The loose object
    // further down keeps its pointer for that reason.
    CWorldObject* ref = box;
    registry.DeleteObject(ref);
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(lid->partner, nullptr);
    EXPECT_EQ(stage->GetFirstChild(), nullptr);
    // Only the lid is left. Its partner pointer had to be cleared, because the box it named no
    // longer exists.
    EXPECT_EQ(FakeWorldObject::Alive(), 1);

    // Held by no entry: neither deleted nor cleared.
    intrusive_ptr<FakeWorldObject> loose(new FakeWorldObject("loose"));
    stage->AddChild(loose.get());
    registry.OnObjectFound(loose.get(), false);
    CWorldObject* looseRef = loose.get();
    registry.DeleteObject(looseRef);
    EXPECT_EQ(looseRef, loose.get());
    EXPECT_EQ(loose->GetParent(), stage.get());
    // On the delete list it only leaves the found list.
    registry.QueueObjectDeletion(loose.get());
    // The queued deletion finds no entry holding the object, so it stays on the stage and the
    // test's own reference stays valid.
    registry.UpdateObjects(0);
    EXPECT_TRUE(registry.FoundList().empty());
    EXPECT_EQ(loose->GetParent(), stage.get());
    stage = nullptr;
    loose = nullptr;
}

TEST_F(RegistryTest, OverlayListDrawsTheGamesObjectsOnceAndDropsTheRest) {
    RegistryTestGame game, other;
    GameEntry* entry = Register(&game);
    FakeWorldObject* mine = Make(entry, "mine");
    FakeWorldObject* theirs = Make(entry, "theirs");
    FakeWorldObject* found = Make(entry, "found");
    // The action game is the mini-game that took the object over.
    mine->actionGame = reinterpret_cast<CObjectActionGame*>(static_cast<CBaseGame*>(&game));
    // Going through CBaseGame* first stores the address of the base part, the one a game pointer
    // of that type compares equal to. A direct cast from the derived type could give another
    // address.
    theirs->actionGame = reinterpret_cast<CObjectActionGame*>(static_cast<CBaseGame*>(&other));
    found->actionGame = mine->actionGame;
    // This object is not put on the overlay list. It is drawn because the pass also looks at found
    // objects whose action game is the one being rendered.
    registry.OnObjectFound(found, false);
    registry.QueueOverlayRender(mine);
    registry.QueueOverlayRender(theirs);
    // One pass draws what belongs to the given game and then empties the whole list. The object of
    // the other game is dropped undrawn, so the later pass for that game has nothing to show.
    registry.RenderGameOverlay(&game, 0);
    EXPECT_EQ(mine->renders, 1);
    EXPECT_EQ(found->renders, 1);
    EXPECT_EQ(theirs->renders, 0);
    registry.RenderGameOverlay(&other, 0);
    EXPECT_EQ(theirs->renders, 0) << "the pass emptied the list";
}

TEST_F(RegistryTest, RemoveGameDeletesItsEntriesAndReleasesItsDrag) {
    intrusive_ptr<BaseStage> stage(new BaseStage);
    RegistryTestGame game, other;
    GameEntry* a = Register(&game);
    GameEntry* kept = Register(&other);
    GameEntry* b = Register(&game);
    FakeWorldObject* shown = Make(a, "shown");
    stage->AddChild(shown);
    Make(b, "hidden");
    FakeWorldObject* survivor = Make(kept, "survivor");
    survivor->partner = shown;
    registry.OnObjectFound(Make(b, "found"), false);  // leaves the entry for the found list
    registry.RemoveGame(&game);
    // One cancel for each of the game's two entries, 1 and 3.
    EXPECT_EQ(game.dragCancels, 2);
    EXPECT_EQ(registry.GetGameEntry(&game), nullptr);
    EXPECT_EQ(stage->GetFirstChild(), nullptr);
    // Removing the game deletes what its entries hold, but the found object had already left its
    // entry, so it stays on the found list. It and the survivor are the two objects still alive.
    EXPECT_EQ(registry.FoundList().size(), 1u);
    EXPECT_EQ(survivor->partner, nullptr);
    EXPECT_EQ(FakeWorldObject::Alive(), 2);
    // The registry does not fall back to the kept entry, number 2, although that one is still
    // registered.
    EXPECT_EQ(registry.GetLatestEntry(), nullptr);  // the last registered entry went
}

TEST_F(RegistryTest, RemovingAGameDropsTheMainGamesDragOfOneOfItsObjects) {
    // The main game, a playable location, holds with the pointer an object of the mini-game.
    CFindObject location;
    RegistryTestGame mini;
    g_pMainGame = &location;
    FakeWorldObject* carried = Make(Register(&mini), "carried");
    FakeWorldObject* own = Make(Register(&location), "own");
    location.draggedObject = carried;
    registry.RemoveGame(&mini);
    EXPECT_EQ(location.draggedObject, nullptr) << "the removed game's object is no longer held";

    location.draggedObject = own;  // an object of the main game itself stays held
    RegistryTestGame third;
    // The third game gets an entry so that its removal has something to remove. The held object
    // belongs to the location's entry and must not be affected.
    Register(&third);
    registry.RemoveGame(&third);
    EXPECT_EQ(location.draggedObject, own);
    // The pointer is dropped by hand before the location's own entry, and with it the held object,
    // is removed.
    location.draggedObject = nullptr;
    registry.RemoveGame(&location);
    g_pMainGame = nullptr;
}

// An entry holds only one reference. The loose object goes with its entry, while the attached one
// is still held by the stage.
TEST_F(RegistryTest, ReleaseAllLeavesAttachedObjectsToTheirParents) {
    intrusive_ptr<BaseStage> stage(new BaseStage);
    GameEntry* entry = Register(nullptr);
    FakeWorldObject* attached = Make(entry, "attached");
    stage->AddChild(attached);
    Make(entry, "loose");
    ObjectEmitterTable()[attached] = 7;
    registry.ReleaseAll();
    EXPECT_EQ(FakeWorldObject::Alive(), 1);
    EXPECT_EQ(attached->GetParent(), stage.get());
    EXPECT_TRUE(ObjectEmitterTable().empty());
    EXPECT_EQ(Register(nullptr)->number, 1) << "the numbers start again";
    stage = nullptr;
}

TEST_F(RegistryTest, SavedKillSetsAndEmitterForgetting) {
    RegistryTestGame game;
    GameEntry* entry = Register(&game);
    FakeWorldObject* vase = Make(entry, "vase");
    FakeWorldObject* cup = Make(entry, "cup");
    // Waits for the vase's kill, then for the cup's: the frame kills them in the entry's order.
    FakeWorldObject* watcher = Make(entry, "watcher");
    // The order of the waits proves the order of the kills. If the cup were killed first, as the
    // saved set lists it, its kill would pass unnoticed while the watcher waits for the vase, and
    // only one iteration would be recorded.
    watcher->AddState("KILL_OBJECT", "vase|").AddState("KILL_OBJECT", "cup|").AddState();
    watcher->EnterState(0);
    // The first set names an object that is not registered, which is simply passed over.
    registry.QueueKilledObjects({{"plate"}, {"cup", "vase"}});
    registry.UpdateObjects(0);
    EXPECT_EQ(watcher->iterations, (std::vector<int>{-1, -1}));
    ObjectEmitterTable()[vase] = 3;
    // Forgetting drops the emitter table items of the game's objects but leaves the objects
    // registered. The vase is still listed even after its saved kill was announced.
    registry.ForgetGameObjects(&game);
    EXPECT_TRUE(ObjectEmitterTable().empty());
    EXPECT_TRUE(registry.ContainsObject(vase));
}

// An object's update may kill, find, delete and create objects: the walk goes on over what is
// left, visits objects created meanwhile and never reads a freed one (sanitizer build).
TEST_F(RegistryTest, UpdateWalkSurvivesObjectsThatChangeTheLists) {
    GameEntry* entry = Register(nullptr);
    GameEntry* other = Register(nullptr);
    FakeWorldObject* first = Make(entry, "first");
    FakeWorldObject* doomed = Make(entry, "doomed");
    FakeWorldObject* killed = Make(entry, "killed");
    FakeWorldObject* last = Make(entry, "last");
    FakeWorldObject* created = nullptr;
    int firstUpdates = 0;
    first->onUpdate = [&](FakeWorldObject&, float) {
        ++firstUpdates;
        CWorldObject* ref = doomed;
        registry.DeleteObject(ref);  // the next object of the walk
        registry.KillObject(killed);
        created = Make(entry, "created");
    };
    last->onUpdate = [&](FakeWorldObject& self, float) {
        CWorldObject* ref = &self;
        registry.DeleteObject(ref);  // deletes itself while being updated
        // Both entries were registered with a null game, so this removes the entry being walked as
        // well as the other one.
        registry.RemoveGame(nullptr);  // and every entry without game, its own included
    };
    registry.UpdateObjects(0.1f);
    EXPECT_EQ(firstUpdates, 1);
    EXPECT_NE(created, nullptr);
    EXPECT_EQ(FakeWorldObject::Alive(), 1) << "the killed one stays until the location's data goes";
    registry.ReleaseLocationData();
    EXPECT_EQ(FakeWorldObject::Alive(), 0);
    EXPECT_EQ(registry.GetGameEntry(nullptr), nullptr);
    (void)other;
}

TEST_F(RegistryTest, PlayableListIsTheRegisteredObjectsOfTheLastUpdate) {
    GameEntry* entry = Register(nullptr);
    FakeWorldObject* a = Make(entry, "a");
    // Registering alone does not make an object playable. The list is rebuilt by the update, while
    // a deletion takes effect on it at once.
    EXPECT_FALSE(registry.IsPlayableObject(a));
    registry.UpdateObjects(0);
    EXPECT_TRUE(registry.IsPlayableObject(a));
    CWorldObject* ref = a;
    registry.DeleteObject(ref);
    EXPECT_FALSE(registry.IsPlayableObject(a));
    EXPECT_EQ(FakeWorldObject::Alive(), 0) << "the playable list lets go of a deleted object";
}

TEST_F(RegistryTest, LatestOwnEntryDecides) {
    GameEntry* older = Register(nullptr);
    GameEntry* newer = Register(nullptr);
    FakeWorldObject* a = Make(older, "a");
    FakeWorldObject* b = Make(newer, "b");
    // Being registered is not enough: only objects of the entry registered last count, and this
    // one sits in the entry before it.
    EXPECT_FALSE(registry.IsInLatestOwnEntry(a));
    EXPECT_TRUE(registry.IsInLatestOwnEntry(b));
}

TEST_F(RegistryTest, TweenPoolsComeFromATweensFile) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "registry_tweens";
    std::filesystem::create_directories(dir);
    const std::string good = (dir / "inventory_tweens.xml").string(), wrong = (dir / "wrong.xml").string();
    std::ofstream(good) << "<tweens size=\"2\"><tween_queue><name>a</name><type>3</type></tween_queue>"
                           "<tween_queue><name>b</name><type>5</type></tween_queue></tweens>";
    // The content is a well-formed queue, but the root element is not the expected one, and that
    // alone makes the load fail.
    std::ofstream(wrong) << "<tween><tween_queue><name>c</name></tween_queue></tween>";
    EXPECT_FALSE(registry.LoadTweensPools((dir / "none.xml").string().c_str()));
    EXPECT_FALSE(registry.LoadTweensPools(wrong.c_str()));
    ASSERT_TRUE(registry.LoadTweensPools(good.c_str()));
    // The number is matched against each pool's type, not its position: 5 finds the second pool
    // and 4 finds nothing.
    ASSERT_NE(registry.FindTweensPool(5), nullptr);
    EXPECT_EQ(registry.FindTweensPool(5)->name, "b");
    EXPECT_EQ(registry.FindTweensPool(4), nullptr);
    EXPECT_EQ(registry.GetLastTweensPool()->name, "b");
    EXPECT_FALSE(registry.LoadTweensPools(wrong.c_str()));
    EXPECT_EQ(registry.tweenPools.size(), 2u) << "a failed read keeps the pools";
    registry.tweenPools.clear();
}

TEST_F(RegistryTest, FinishingEndsEveryWaitAndAnswersWhetherAnObjectWaited) {
    GameEntry* older = Register(nullptr);
    GameEntry* newer = Register(nullptr);
    auto waiting = [&](GameEntry* entry, const char* name, const char* mode, bool decorate) {
        FakeWorldObject* object = Make(entry, name);
        object->AddState();
        // AddState must come first, since it creates the state whose mode is set here.
        object->desc.states[0].mode = mode;
        object->desc.decorate = decorate;
        object->InitFromDescription(&object->desc);  // the state run-time companion reads the mode
        return object;
    };
    FakeWorldObject* decor = waiting(older, "decor", "WaitTime", true);
    FakeWorldObject* click = waiting(newer, "click", "Click", false);
    // The decoration's wait is ended by this call even though the answer is false, while the Click
    // state is no wait and keeps its unset countdown. The answer turns true only when an object
    // that is not a decoration was waiting.
    EXPECT_FALSE(registry.FinishWaitingObjects()) << "a decoration's wait alone does not count";
    EXPECT_EQ(decor->waitCountdown, -142.0f);
    EXPECT_EQ(click->waitCountdown, CWorldObject::kUnset);
    FakeWorldObject* hinted = waiting(newer, "hinted", "WaitTimeWithHint", false);
    EXPECT_TRUE(registry.FinishWaitingObjects());
    EXPECT_EQ(hinted->waitCountdown, -142.0f);
    EXPECT_FALSE(registry.FinishWaitingObjects()) << "ended waits are not ended again";
}

}  // namespace
