// The playable location with fake input: registration as game type 0, Init, a press on a hidden
// object, the found step with its score and events, the win delay, the false click and the restore
// from a saved scene text, and the texts its scene snapshot is saved into.
#include "tests/game/FindObjectFixture.h"

#include <utility>
#include <vector>

#include "core/CoreLog.h"
#include "flow/GameControlCenter.h"
#include "flow/GameFactory.h"
#include "flow/TextUtils.h"
#include "gui/ListBoxItem.h"
#include "player/RunningGame.h"
#include "player/SaveRecords.h"
#include "player/SceneObjects.h"
#include "tests/support/FakeWorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

TEST_F(FindObjectTest, GameTypeZeroIsThePlayableLocation) {
    RegisterFindObjectGame();
    std::unique_ptr<CBaseGame> made(CreateGameByType(0));
    EXPECT_NE(dynamic_cast<CFindObject*>(made.get()), nullptr);
    EXPECT_NE(dynamic_cast<ILocationGame*>(made.get()), nullptr);
}

TEST_F(FindObjectTest, LocationIsNeverCompleteNorFinished) {
    desc.Location = true;
    game->complete = true;
    game->finishedFlag = true;
    EXPECT_FALSE(game->IsComplete());
    EXPECT_FALSE(game->IsFinished());
    desc.Location = false;
    EXPECT_TRUE(game->IsComplete());
    EXPECT_TRUE(game->IsFinished());
}

// A game opened over a location that is no hidden-object mode takes the shared find list only with
// finds of its own: with none, the location keeps its list and does not count itself complete.
TEST_F(FindObjectTest, AGameOverALocationTakesTheFindListOnlyWithFindsOfItsOwn) {
    desc.Location = true;
    Place("lamp", 100, 100);
    Place("key", 200, 200);
    game->SetParams({"find_count:10", "finds:lamp#1|key#1"});
    ASSERT_TRUE(game->Init());
    ASSERT_EQ(list.items.size(), 2u);

    TGame miniDesc;
    miniDesc.n = 1;
    CFindObject mini;
    mini.SetDescription(&miniDesc);
    ASSERT_TRUE(mini.Init());
    EXPECT_EQ(list.items.size(), 2u) << "without finds the location's list stays";
    mini.SetParams({"find_count:10", "finds:coin#1"});
    ASSERT_TRUE(mini.Init());
    EXPECT_EQ(list.items.size(), 0u) << "with finds of its own it takes the list (no coin in it: nothing shows)";
}

TEST_F(FindObjectTest, PressOnHiddenObjectFindsItOnce) {
    RecordingEvents events({12, 14, 15, 39});
    FakeWorldObject* lamp = Place("lamp", 100, 100);
    FakeWorldObject* key = Place("key", 200, 200);
    game->SetParams({"find_count:10", "finds:lamp#1|key#1"});
    ASSERT_TRUE(game->Init());
    ASSERT_EQ(list.items.size(), 2u);

    CGameControlCenter::s_sFoundGlobalObject.clear();
    Frame(105, 105, true);
    // The found object's name waits for the control centre's global-object search count.
    EXPECT_EQ(CGameControlCenter::s_sFoundGlobalObject, "lamp");
    CGameControlCenter::s_sFoundGlobalObject.clear();
    Frame(105, 105, true);  // still held: no second press
    EXPECT_TRUE(CGameControlCenter::s_sFoundGlobalObject.empty());
    EXPECT_EQ(lamp->foundCalls, 1);
    EXPECT_FALSE(InEntry(lamp));
    EXPECT_TRUE(InEntry(key));
    EXPECT_EQ(game->foundCounts["lamp"], 1);
    EXPECT_EQ(events.Ids(), (std::vector<int>{39, 14, 15}));
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_FALSE(list.items[0]->active);  // greyed
    EXPECT_TRUE(list.items[1]->active);
    EXPECT_EQ(game->GetProgressText(), "(1/2)");
    EXPECT_FALSE(game->complete);

    Frame(205, 205, false);
    Frame(205, 205, true);
    EXPECT_EQ(events.Ids(), (std::vector<int>{39, 14, 15, 39, 14, 15, 12}));
    EXPECT_TRUE(game->complete);
    EXPECT_EQ(host.completedMarks, 1);
    EXPECT_EQ(CGameControlCenter::s_sFoundGlobalObject, "key");
    CGameControlCenter::s_sFoundGlobalObject.clear();
}

// The control centre's game to start is taken once that game sets itself up; another number stays.
TEST_F(FindObjectTest, InitTakesTheGameToStartWhenItIsThisOne) {
    CGameControlCenter centre;
    g_pGameControlCenter = &centre;
    desc.n = 4;
    for (const auto& [asked, after] : {std::pair{4, -1}, std::pair{7, 7}}) {
        centre.m_nNextGame = asked;
        game->Init();
        EXPECT_EQ(centre.m_nNextGame, after) << asked;
    }
    g_pGameControlCenter = nullptr;
}

TEST_F(FindObjectTest, ButtonHeldAtInitIsNoPress) {
    FakeWorldObject* lamp = Place("lamp", 100, 100);
    game->SetParams({"find_count:10", "finds:lamp#1"});
    host.Hold(kLeft, true);
    game->Init();
    Frame(105, 105, true);
    EXPECT_EQ(lamp->foundCalls, 0);
    Frame(105, 105, false);
    Frame(105, 105, true);
    EXPECT_EQ(lamp->foundCalls, 1);
}

TEST_F(FindObjectTest, LastFindFiresTheHiddenFinishedTriggerOnce) {
    auto* watcher = new FakeWorldObject("watcher");
    watcher->AddState("ON_HIDDEN_FINISHED", "0").AddState();
    GameEntry* other = registry.RegisterGame(0, 0, 10, 10, nullptr);
    other->objects.push_back(WorldObjectRef(watcher));
    watcher->EnterState(0);
    Place("lamp", 100, 100);
    game->SetParams({"find_count:10", "finds:lamp#1"});
    game->Init();
    Click(105, 105);
    Click(105, 105);
    EXPECT_EQ(watcher->iterations.size(), 1u);
}

// Finds within "time_per_click" of the previous one raise the multiplier; a find exactly its
// length later (or more) starts over.
TEST_F(FindObjectTest, ComboScoresGrowWithinTheComboWindowAndItEndsExactlyAtItsLength) {
    struct Press {
        float x, wait;
    };
    const struct {
        std::vector<Press> presses;
        std::vector<int> scores;
    } cases[] = {
        {{{5, 0}, {105, 1}, {205, 1}, {305, 3}}, {10, 20, 30, 10}},     // 1 s apart, then 3 s later
        {{{5, 0}, {105, 1.99f}, {205, 2}, {305, 0}}, {10, 20, 10, 20}},  // just inside, exactly at the end
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        host.scores.clear();
        for (int i = 0; i < 4; ++i) Place("coin", 100.0f * i, 0);
        game->SetParams({"find_count:10", "finds:coin#4", "click_score:10", "time_per_click:2"});
        game->Init();
        for (const Press& press : c.presses) {
            Frame(press.x, 5, false, press.wait);
            Frame(press.x, 5, true, 0.0f);
        }
        EXPECT_EQ(host.scores, c.scores);
        EXPECT_EQ(game->findCountThisGame, 4);
    }
}

TEST_F(FindObjectTest, AFindCountsAsQuickUpToTwentySecondsAfterThePrevious) {
    for (int i = 0; i < 3; ++i) Place("coin", 100.0f * i, 0);
    game->SetParams({"find_count:10", "finds:coin#3", "click_score:10"});
    game->Init();
    const struct {
        float x, wait;
        int quick;
    } presses[] = {{5, 20, 1}, {105, 20.5f, 1}, {205, 19, 2}};
    for (const auto& press : presses) {
        Frame(press.x, 5, false, press.wait);
        Frame(press.x, 5, true, 0.0f);
        EXPECT_EQ(game->quickFinds, press.quick) << press.wait;
    }
    EXPECT_EQ(game->hintFinds, 0);
}

TEST_F(FindObjectTest, ScoreNeedsTimeOrTheAlwaysScoreOption) {
    Place("coin", 0, 0);
    game->SetParams({"find_count:10", "finds:coin#1", "click_score:10"});
    host.alwaysScore = false;
    game->Init();
    Frame(5, 5, true);
    EXPECT_TRUE(host.scores.empty());
    EXPECT_EQ(game->findCountThisGame, 1);
    EXPECT_EQ(game->foundCounts["coin"], 1);
}

TEST_F(FindObjectTest, CollectionPartScoresFiveTimesForThatFindOnly) {
    registry.globalObjects.push_back(TGlobalObject{"amulet", "", {"gem", "ring"}, "", "", 0});
    registry.globalObjectParts["gem"] = "amulet";
    Place("gem", 0, 0);
    Place("coin", 100, 0);
    game->SetParams({"find_count:10", "finds:coin#1", "click_score:10", "time_per_click:0"});
    game->Init();
    Click(5, 5);
    Click(105, 5);
    EXPECT_EQ(host.scores, (std::vector<int>{50, 10}));
    EXPECT_EQ(game->clickScore, 10);
    EXPECT_EQ(profile.mainRecord.m_mapGlobalObjectsFound["amulet"], (std::set<std::string>{"gem"}));
}

// A collection's parts found in an earlier visit go on the registry's kill list when the location
// starts again, and a found part of a collection keeps its type among the saved collected parts:
// objects of that type leave the scene at the next effects step.
TEST_F(FindObjectTest, SavedFoundPartsLeaveTheSceneAtInitAndCollectedTypesEachEffectsStep) {
    profile.mainRecord.m_mapGlobalObjectsFound["amulet"] = {"gem"};
    Place("gem", 0, 0);
    FakeWorldObject* ring = Place("ring", 50, 0);
    FakeWorldObject* coin = Place("coin", 100, 0);
    game->SetParams({"find_count:10", "finds:coin#1"});
    game->Init();
    // Waits for the gem's kill, then for the ring's: the next frame kills the gem alone.
    auto* watcher = new FakeWorldObject("watcher", "watcher", game.get());
    WorldObjectRef keepWatcher(watcher);
    watcher->AddState("KILL_OBJECT", "gem|").AddState("KILL_OBJECT", "ring|").AddState();
    watcher->EnterState(0);
    registry.UpdateObjects(0);
    EXPECT_EQ(watcher->iterations, std::vector<int>{-1}) << "found before: killed at Init";

    profile.mainRecord.m_setFoundFlagged = {"ring"};
    game->UpdateEffects(0.1f);
    EXPECT_FALSE(InEntry(ring)) << "a collected part's type leaves the scene";
    EXPECT_TRUE(InEntry(coin));

    // Finding a part of a collection records its type.
    ring->desc.part_of_global_obj = true;
    FakeWorldObject* star = Place("star", 200, 0);
    star->desc.part_of_global_obj = true;
    game->SetParams({"find_count:10", "finds:star#1|coin#1"});
    game->Init();
    Click(205, 5);
    EXPECT_EQ(profile.mainRecord.m_setFoundFlagged, (std::set<std::string>{"ring", "star"}));
}

TEST_F(FindObjectTest, FalseClickCountsOnlyAfterTheFirstFind) {
    RecordingEvents events({16});
    Place("lamp", 100, 100);
    Place("key", 200, 200);
    game->SetParams({"find_count:10", "finds:lamp#1|key#1"});
    game->Init();
    Click(500, 500);
    EXPECT_TRUE(events.events.empty());
    Click(105, 105);
    Click(500, 500);
    EXPECT_EQ(events.Ids(), (std::vector<int>{16}));
}

TEST_F(FindObjectTest, WinDelayFinishesAfterTimeWin) {
    desc.time_win = 2.5f;
    desc.sound_win = "win_fanfare";
    Place("lamp", 100, 100);
    game->SetParams({"find_count:10", "finds:lamp#1"});
    game->Init();
    Frame(105, 105, true, 0.0f);
    Frame(0, 0, false, 0.0f);  // the win delay starts with the frame after the find
    EXPECT_EQ(game->winPhase, 1);
    EXPECT_EQ(host.sounds, (std::vector<std::string>{"win_fanfare"}));
    for (int i = 0; i < 19; ++i) {  // steps of 1/8 s add up exactly
        Frame(0, 0, false, 0.125f);
        ASSERT_FALSE(game->IsFinished()) << "after " << (i + 1) * 0.125f << " s";
    }
    Frame(0, 0, false, 0.125f);
    EXPECT_TRUE(game->IsFinished());
    EXPECT_EQ(game->winPhase, 2);
    EXPECT_FLOAT_EQ(game->GetWinDelayElapsed(), 2.5f);
    EXPECT_EQ(host.sounds.size(), 1u);
}

TEST_F(FindObjectTest, DecorObjectInReplayCountsOnlyWhenForced) {
    FakeWorldObject* vase = Place("vase", 0, 0);
    vase->desc.decor = true;
    profiles.replay = true;
    game->Init();
    EXPECT_FALSE(game->ProcessFound(vase, false, false));
    EXPECT_TRUE(game->ProcessFound(vase, true, false));
}

// The saved scene of the location: which text is read, and that a text that restores nothing is
// no restore (the caller then reads the scene file).
TEST_F(FindObjectTest, ASavedSceneTextRestoresItsObjectsAndAnEmptyOrBadOneIsNoRestore) {
    // Counts the game entries the restore registers.
    struct CountingScene : ISceneObjects {
        CountingScene() { SetSceneObjects(this); }
        ~CountingScene() override { SetSceneObjects(nullptr); }
        int RegisterGame(const TWorldField&, CBaseGame*) override {
            ++registered;
            return -1;
        }
        int registered = 0;
    } scene;
    std::vector<std::string> log;
    SetCoreLogSink([&](const std::string& line) { log.push_back(line); });
    const std::string good = "<Scene><fields><field><index>0</index></field></fields></Scene>";
    struct Case {
        std::string first, state;
        bool flag;
        bool restored;
        bool logged;
    };
    const Case cases[] = {
        {good, "", false, true, false},
        {"", good, false, false, false},           // the first text is read without the flag
        {good, "", true, false, false},            // with it, the state text (no frame is shown)
        {"<Scene><fields>", "", false, false, true},
        {"<Scene/>", "", false, false, true},      // read, but places nothing
        {"not a scene", "", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first + "|" + c.state + "|" + std::to_string(c.flag));
        scene.registered = 0;
        log.clear();
        GameStateRecord record;
        record.m_srText1 = record.m_srText2 = c.first;
        record.m_srText3 = c.state;
        EXPECT_EQ(game->ApplyDescriptionFields(record, c.flag), c.restored);
        EXPECT_EQ(scene.registered, c.restored ? 1 : 0);
        EXPECT_EQ(log.size(), c.logged ? 1u : 0u);
    }
    SetCoreLogSink(nullptr);
}

// The snapshot of the location's objects: the game's own save puts one text into the first and the
// third text of its record and leaves the second; the progress writer's request for the scene
// objects puts it into the second.
TEST_F(FindObjectTest, TheSceneSnapshotGoesToTheFirstAndThirdTextsAndOnRequestToTheSecond) {
    ASSERT_TRUE(game->Init());
    GameStateRecord record;
    record.m_srText2 = "earlier";
    ASSERT_TRUE(game->SetDescriptionFields(record));
    THOScene scene;
    EXPECT_TRUE(LoadHOSceneFromXmlString(scene, record.m_srText1.c_str(), "Scene")) << record.m_srText1;
    EXPECT_EQ(record.m_srText3, record.m_srText1);
    EXPECT_EQ(record.m_srText2, "earlier");

    GameStateRecord requested;
    IRunningGame& running = *game;
    EXPECT_TRUE(running.StoreSceneObjects(requested));
    EXPECT_EQ(requested.m_srText2, record.m_srText1);
    EXPECT_TRUE(requested.m_srText1.empty());
    EXPECT_TRUE(requested.m_srText3.empty());
}

}  // namespace
