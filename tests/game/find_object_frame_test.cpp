// The playable location's frame update with fake input and clock: the order of its steps, the
// click-through object, blocking movies, the tutorial gate, the toolbar with
// "trans_area_ignore_inventory", timed objects, and what Init starts (effects, emitters) and the
// saved scene texts.
#include "tests/game/FindObjectFixture.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "flow/PlayHost.h"
#include "tests/support/NullPlayHost.h"
#include "player/ItemList.h"
#include "player/SaveRecords.h"
#include "world/WorldObjectRegistry.h"

namespace {

// A press and the frame order: every step runs once, in the order of the frame.
TEST_F(FindObjectTest, OnePressRunsEveryStepInOrder) {
    Place("lamp", 100, 100);
    game->SetParams({"find_count:10", "finds:lamp#1"});
    game->Init();
    std::vector<int> steps;
    game->stepLog = &steps;
    Frame(105, 105, true);
    // Steps 6 (the control centre's interaction switch) and 29 (a prompt for the pressed object)
    // have nothing to do.
    std::vector<int> all;
    for (int step = 1; step <= 34; ++step)
        if (step != 6 && step != 29) all.push_back(step);
    EXPECT_EQ(steps, all);

    // While the game is paused the frame stops after its base update.
    steps.clear();
    host.paused = true;
    Frame(105, 105, false);
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
}

FakeWorldObject* MakeClickThrough(FakeWorldObject* object) {
    object->AddState();
    object->desc.states[0].mode_param5 = "1";
    FindObjectTest::SetMode(object, 0, "Click");
    return object;
}

TEST_F(FindObjectTest, ClickThroughObjectPassesTheHoverUnlessPressed) {
    FakeWorldObject* coin = Place("coin", 100, 100);
    FakeWorldObject* glass = MakeClickThrough(Place("glass", 100, 100));
    game->SetParams({"find_count:10", "finds:coin#1"});
    game->Init();

    Frame(105, 105, false);
    EXPECT_EQ(CFindObject::HoveredObject(), coin);
    EXPECT_TRUE(glass->IsVisible());

    Frame(105, 105, true);  // the press is on the glass: it moves on, the coin stays
    EXPECT_EQ(glass->iterations, (std::vector<int>{-1}));
    EXPECT_EQ(coin->foundCalls, 0);
}

TEST_F(FindObjectTest, BlockingMoviesKeepTheSceneBlockedUntilAllEnd) {
    FakeWorldObject* lamp = Place("lamp", 100, 100);
    game->SetParams({"find_count:10", "finds:lamp#1"});
    game->Init();
    host.blockingMovieNames = {"intro", "rain"};
    auto movieEvent = [](int id, const char* name) {
        GetEventManager().PushMessageParam(name);
        GetEventManager().SendMessage(1, id, 0);
    };
    movieEvent(24, "intro");
    movieEvent(24, "rain");
    movieEvent(24, "bird");  // not blocking
    movieEvent(25, "intro");
    EXPECT_EQ(game->blockingMovies, 1);
    Click(105, 105);
    EXPECT_EQ(lamp->foundCalls, 0);
    movieEvent(25, "rain");
    movieEvent(25, "rain");  // never below 0
    EXPECT_EQ(game->blockingMovies, 0);
    Click(105, 105);
    EXPECT_EQ(lamp->foundCalls, 1);
}

TEST_F(FindObjectTest, TutorialFindStepLetsOnlyItsObjectBePressed) {
    FakeWorldObject* lamp = Place("lamp", 100, 100);
    FakeWorldObject* key = Place("key", 200, 200);
    game->SetParams({"find_count:10", "finds:lamp#1|key#1"});
    game->Init();
    host.hasStep = true;
    host.step.kind = 12;
    host.step.param1 = "key";
    Click(105, 105);
    Click(205, 205);
    EXPECT_EQ(lamp->foundCalls, 0);
    EXPECT_EQ(key->foundCalls, 1);

    host.step.freePlay = true;
    Click(105, 105);
    EXPECT_EQ(lamp->foundCalls, 1);
}

struct ToolbarPlayHost : NullPlayHost {
    ToolbarPlayHost() { SetPlayHost(this); }
    ~ToolbarPlayHost() override { SetPlayHost(nullptr); }
    bool PointOverToolbar(float, float) override { return true; }
};

TEST_F(FindObjectTest, PressOverToolbarReachesSceneOnlyWithIgnoreInventory) {
    ToolbarPlayHost toolbarEverywhere;
    const struct {
        const char* ignore;
        int found;
    } cases[] = {{nullptr, 0}, {"trans_area_ignore_inventory:1", 1}};
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        FakeWorldObject* lamp = Place("lamp", 100, 100);
        std::vector<std::string> params = {"find_count:10", "finds:lamp#1"};
        if (c.ignore) params.push_back(c.ignore);
        game->SetParams(params);
        game->Init();
        Click(105, 105);
        EXPECT_EQ(lamp->foundCalls, c.found) << (c.ignore ? c.ignore : "no parameter");
    }
}

TEST_F(FindObjectTest, WaitTimeWithHintMovesOnAfterItsSeconds) {
    FakeWorldObject* clock = Place("clock", 500, 500);
    clock->AddState();
    clock->desc.states[0].mode_param = "3";
    SetMode(clock, 0, "WaitTimeWithHint");
    game->Init();
    for (int i = 0; i < 6; ++i) Frame(0, 0, false, 0.5f);  // 3 s: the timer reaches 0
    EXPECT_TRUE(clock->iterations.empty());
    Frame(0, 0, false, 0.5f);
    EXPECT_EQ(clock->iterations, (std::vector<int>{-1}));
}

TEST_F(FindObjectTest, InitActivatesSceneEffectsInOrder) {
    host.gameValues["GAME_ACTIVE_EFFECTS"] = "rain|fog";
    game->SetParams({"active_scene_effect:dusk"});
    game->Init();
    EXPECT_EQ(host.log, (std::vector<std::string>{"effect on dusk", "effect on rain", "effect on fog"}));
    game.reset();
    EXPECT_EQ(host.log.back(), "effect off dusk");
}

TEST_F(FindObjectTest, FindOpenEmittersStartOnlyOverExistingObjects) {
    FakeParticles particles;
    particles.known = {"glint"};
    desc.find_open_objects.resize(2);
    desc.find_open_objects[0].find = "ghost";  // no object of that name
    desc.find_open_objects[0].particle = "glint";
    desc.find_open_objects[1].find = "lamp";
    desc.find_open_objects[1].particle = "glint";
    CWorldObject* lamp = Place("lamp", 100, 100);
    game->SetParams({"find_count:10", "finds:lamp#1"});
    game->Init();
    ASSERT_EQ(game->objectEmitters.size(), 1u);
    const int emitter = game->objectEmitters.at(lamp);
    EXPECT_TRUE(particles.IsWorking(emitter));
    Click(105, 105);
    EXPECT_TRUE(game->objectEmitters.empty());  // the found object's emitter went with it
    EXPECT_FALSE(particles.working.count(emitter));
}

TEST_F(FindObjectTest, FadingObjectRunsDownBeforeTheRegistryDropsIt) {
    FakeWorldObject* ghost = Place("ghost", 0, 0);
    ghost->timeSecretLast = 1.0f;
    game->Init();
    game->fadingObjects.push_back(ghost);
    Frame(500, 500, false, 0.5f);
    EXPECT_FLOAT_EQ(ghost->timeSecretLast, 0.5f);
    EXPECT_TRUE(InEntry(ghost));
    Frame(500, 500, false, 0.5f);
    EXPECT_FALSE(InEntry(ghost));
    EXPECT_TRUE(game->fadingObjects.empty());
}

}  // namespace

namespace {

// The dispatch of the object actions as a later game class fills it in: it records and may use
// up the press.
struct DispatchingLocation : CFindObject {
    bool DispatchObject(CWorldObject* object, int kind) override {
        dispatched.push_back(object->GetName() + "/" + std::to_string(kind));
        return consumes;
    }
    std::vector<std::string> dispatched;
    bool consumes = true;
};

TEST_F(FindObjectTest, PressedObjectGoesToTheDispatchWhichMayUseUpThePress) {
    auto* location = new DispatchingLocation;
    registry.RemoveGame(game.get());
    game.reset(location);
    game->SetDescription(&desc);
    world.main = game.get();
    entry = registry.RegisterGame(0, 0, 1024, 768, game.get());
    FakeWorldObject* lever = Place("lever", 100, 100);
    lever->desc.states[0].mode_param = "p1";
    SetMode(lever, 0, "Click");
    FakeWorldObject* lamp = Place("lamp", 200, 200);
    game->SetParams({"find_count:10", "finds:lever#1|lamp#1"});
    game->Init();

    Click(105, 105);
    EXPECT_EQ(location->dispatched, (std::vector<std::string>{"lever/1"}));
    EXPECT_EQ(profiles.traces, (std::vector<std::string>{"FindObject: Obj: lever mode process: 1, p1, , "}));
    EXPECT_EQ(lever->foundCalls, 0) << "the dispatch used up the press";

    Click(205, 205);  // no action type: neither traced nor dispatched, the found step takes it
    EXPECT_EQ(location->dispatched.size(), 1u);
    EXPECT_EQ(lamp->foundCalls, 1);

    location->consumes = false;
    Click(105, 105);
    EXPECT_EQ(lever->foundCalls, 1);
}

// Step 20: an object whose sub-game entry names a map level (its "sublocation") shows the way
// (cursor 6) while that level was visited and is not completed; once completed it shows nothing.
TEST_F(FindObjectTest, AnExitToAMapLevelShowsTheWayWhileTheLevelIsOpen) {
    FakeWorldObject* gate = Place("gate", 100, 100);
    TSubGameDesc exit;
    exit.clk_object = "gate";
    exit.sublocation = 3;
    game->SetParams({"find_count:10", "finds:gate#1"});
    game->Init();
    game->subGames = {exit};
    profile.mainRecord.m_srLevel = "garden";
    profile.mainRecord.m_mapGames[3];
    Frame(105, 105, false);
    EXPECT_EQ(game->cursor, 6) << "visited and not completed";
    profile.mainRecord.m_setCompletedSubLocations.insert("garden3");
    Frame(105, 105, false);
    EXPECT_EQ(game->cursor, 0) << "completed";
    (void)gate;
}

// Step 21: among the saved global objects (the player's items at their saved states), one in a
// "CombineObjOnCreate" state applies its lists and moves on to its next state; one in an
// "AutoPlayGame" state is kept as the auto-play target.
TEST_F(FindObjectTest, SavedGlobalObjectsCombineOnCreateAndKeepTheAutoPlayTarget) {
    auto described = [&](const std::string& type, const std::vector<std::string>& modes) {
        auto entry = std::make_shared<WorldObjectDescEntry>();
        entry->description = std::make_unique<THidingObjectDesc>();
        entry->description->name = entry->description->type = type;
        for (const std::string& mode : modes) {
            TStateHidingObjDesc state;
            state.mode = mode;
            entry->description->states.push_back(state);
        }
        registry.descriptionsByType.emplace(type, entry);
        return entry;
    };
    auto lantern = described("lantern", {"CombineObjOnCreate", "Wait"});
    TActivateObj activate;
    activate.type = "wick";
    activate.game_n = 4;
    lantern->description->states[0].activated_objects = {activate};
    described("map_piece", {"AutoPlayGame"});
    ItemList& items = profile.mainRecord.GetLocationState(0).items;
    Item lanternItem, pieceItem;
    lanternItem.name = "lantern";
    pieceItem.name = "map_piece";
    items = {lanternItem, pieceItem};
    game->SetParams({"find_count:10", "finds:coin#1"});
    Place("coin", 500, 500);
    game->Init();
    Frame(0, 0, false);
    EXPECT_EQ(items[0].stateIndex, 1) << "combined once, now waiting";
    EXPECT_EQ(profile.mainRecord.m_mapNeedActivate[4], (std::set<std::string>{"wick"}));
    EXPECT_EQ(game->autoPlayTargetType, "map_piece");
    EXPECT_EQ(game->autoPlayTargetState, 0);
    Frame(0, 0, false);
    EXPECT_EQ(items[0].stateIndex, 1) << "a waiting state combines nothing";
    registry.descriptionsByType.clear();
}

}  // namespace
