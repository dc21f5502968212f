// The achievement tracker: every condition kind met at its bound and not one step short, the game
// events that keep the statistics, replay mode, the helper game's scenes, the instant check, the
// descriptions file and the mini-game groups of the bonus chapter.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "flow/AchievementList.h"
#include "flow/FlowGlobals.h"
#include "flow/GameStateQueries.h"
#include "meta/achievements/AchievementManager.h"
#include "meta/achievements/AchievementPopupManager.h"
#include "tests/media/res_test_fixture.h"
#include "tests/support/FakeGame.h"
#include "tests/support/FakeProfiles.h"

namespace {

// The tracker is tested in two ways: by calling CheckKind on hand-filled records, or by sending
// game events after Subscribe. The fakes hold the profile, its save and the current games, while
// the achievement list, the game parameters and the game pointers are globals that SetUp fills and
// TearDown puts back.
struct TrackerTest : ResFixture {
    void SetUp() override {
        ResFixture::SetUp();
        savedParams = GameParams();
        profiles.current = &player;
        profiles.AddOwner(player);
        // A record belongs to the current game when their numbers match, so Scene(1, ...) is the
        // record of `scene` and Mini(5, ...) that of `mini`.
        sceneDesc.n = 1;
        miniDesc.n = 5;
        // Describe and Awarded default to "goal"; "other" is there for tests that need a second
        // entry to win or to miss.
        GetAchievementList().Entries() = {{"goal"}, {"other"}};
    }
    void TearDown() override {
        // The globals may point at members of this fixture or at locals of a test, so they are
        // dropped here, and the event manager is cleared while the tracker that subscribed to it
        // still exists.
        g_pMainGame = nullptr;
        g_pAdditionalGame = nullptr;
        GetEventManager().Clear();
        GetAchievementPopupManager().ClearAll();
        GetAchievementList().Release();
        GameParams() = savedParams;
        ResFixture::TearDown();
    }
    // Adds a description as the file loader would, turning the word into its kind number. Zero
    // means an unknown word. A failed ASSERT leaves only this helper, and the calling test goes on
    // without the description.
    void Describe(const std::string& word, std::vector<std::string> params, const std::string& name = "goal") {
        const int kind = tracker.KindFromName(word);
        ASSERT_NE(kind, 0) << word;
        tracker.descriptions.push_back({name, kind, std::move(params)});
    }
    TSaveLocation& Save() { return player.mainRecord; }
    // Looks only for the key in the main record. The mapped value is the number of awards, which
    // the tests of repeated awards compare themselves.
    bool Awarded(const std::string& name = "goal") { return Save().m_mapAchievements.count(name) != 0; }
    // Appends a record and returns it for further settings. Use the reference before adding the
    // next record, since growing the list may move the earlier ones.
    SceneStats& Scene(int n, bool completed, float time = 0) {
        SceneStats& s = Save().m_vecStatRecordsA.emplace_back();
        s.n() = n;
        s.completed() = completed;
        s.time() = time;
        return s;
    }
    MiniGameStats& Mini(int n, bool completed, int skips = 0, float time = 0) {
        MiniGameStats& g = Save().m_vecStatRecordsB.emplace_back();
        g.n() = n;
        g.completed() = completed;
        g.skips() = skips;
        g.time() = time;
        // -1 stands for no difficulty recorded, so a record made here counts for no mode until a
        // test sets one.
        g.diffMode() = -1;
        return g;
    }
    // Parameters are pushed before the message that uses them. In these tests 11 opens a scene, 12
    // finishes it and 13 leaves it; 14 is a find and 16 a miss; 17 opens a mini-game and 18 solves
    // it; 26 ends a movie, 33 the credits, and 38 is a scene change by the map.
    void Event(int id, std::vector<std::string> params = {}) {
        for (const std::string& p : params) GetEventManager().PushMessageParam(p);
        GetEventManager().SendMessage(1, id, 0);
    }

    TGameParams savedParams;
    FakeProfileQueries profiles;
    FakeSaveLocationOwner player;
    CAchievementManager tracker;
    // The fake games refer to these descriptions by pointer, so a test can change miniDesc after
    // SetUp and `mini` shows the change.
    TGame sceneDesc, miniDesc;
    FakeGame scene{&sceneDesc}, mini{&miniDesc, true};
};

// Each case fills the saved game (and the tracker) exactly at the condition's bound, or one step
// short of it.
struct KindCase {
    const char* word;
    std::vector<std::string> params;
    // Called twice for each row of the bounds table, with true and then false, each time on an
    // emptied save, so it only has to write what its condition reads.
    std::function<void(TrackerTest&, bool atBound)> fill;
};

TEST_F(TrackerTest, EveryConditionKindIsMetAtItsBoundAndNotOneStepShort) {
    FakeSaveLocationOwner twin;
    // Times and limits are inclusive. In the quick finds row three finds span two intervals, so 1
    // + 1 = 2 seconds just meets the limit, while 1 + 1.01 does not; the longer intervals around
    // them belong to no run that is quick enough.
    const KindCase cases[] = {
        {"MILTI_HIDDEN_FINISHED_WITHOUT_HINTS", {"2"},
         [&](TrackerTest& t, bool at) {
             t.Scene(1, true);
             // The wanted two are reached over both paired profiles: one scene from the player and
             // one from the twin. A hint on the twin's record leaves only one.
             twin.mainRecord.m_vecStatRecordsA.push_back({});
             twin.mainRecord.m_vecStatRecordsA.back().completed() = true;
             twin.mainRecord.m_vecStatRecordsA.back().hintUsed() = at ? 0 : 1;
             t.profiles.Pair(t.player, twin);
         }},
        {"HIDDEN_FOUND_MULTI_OBJECT_WITH_TIME", {"3", "2"},
         [](TrackerTest& t, bool at) { t.tracker.findIntervals = {5, 3, 1, at ? 1.0f : 1.01f, 9}; }},
        {"MULTI_HIDDEN_FINISHED_WITH_TIME", {"2", "10"},
         [](TrackerTest& t, bool at) {
             // The run goes 1 at scene 1, passes over scene 2 and reaches 2 at scene 3. With 10.5
             // seconds scene 3 breaks it at 1.
             t.Scene(1, true, 10);
             t.Scene(2, false, 99);  // unfinished records do not break a run
             t.Scene(3, true, at ? 10 : 10.5f);
             // A slow scene after the run was long enough does not take the condition back.
             t.Scene(4, true, 30);
         }},
        {"MULTI_HIDDEN_FINISHED_WITH_TIME_EACH", {"2", "10"},
         [](TrackerTest& t, bool at) {
             t.Scene(1, true, 10);
             t.Scene(2, at, 3);
             // One second over the limit, so it never counts. Scenes 1 and 2 must give the wanted
             // two, and without scene 2 finished there is one.
             t.Scene(3, true, 11);
         }},
        {"MULTI_MINIGAME_FINISHED_WITHOUT_SKIP", {"2"},
         [](TrackerTest& t, bool at) {
             // This kind wants games in a row. A skip in the second leaves two clean games, but
             // apart from each other, so the longest run is 1.
             t.Mini(1, true);
             t.Mini(2, true, at ? 0 : 1);
             t.Mini(3, true);
         }},
        {"MULTI_MINIGAME_FINISHED_WITHOUT_SKIP_NO", {"2"},
         [](TrackerTest& t, bool at) {
             t.Mini(1, true);
             t.Mini(2, at, 0);
             // Finished, but with skips, so it adds nothing. The total is 2 with the second game
             // finished and 1 without it.
             t.Mini(3, true, 2);
         }},
        {"MINIGAME_FINISHED_WITH_TIME", {"9"},
         [](TrackerTest& t, bool at) {
             // The condition looks at the record of the game now open, which is number 5.
             g_pAdditionalGame = &t.mini;
             t.Mini(5, true, 0, at ? 9 : 9.5f);
         }},
        {"MULTI_MINIGAME_FINISHED_WITH_TIME_EACH", {"2", "9"},
         [](TrackerTest& t, bool at) {
             t.Mini(1, true, 0, 9);
             t.Mini(2, true, 0, at ? 9 : 9.5f);
             // Quick enough, but a skipped game does not count towards the timed ones, so the slow
             // second game cannot be made up for here.
             t.Mini(3, true, 1, 1);
         }},
        {"MULTI_MINIGAME_FINISHED_WITHOUT_HELP", {"2"},
         [](TrackerTest& t, bool at) {
             t.Mini(1, true);
             t.Mini(2, true).infoUses() = at ? 0 : 1;
         }},
        {"SPEND_FIRST_RESOURCE_WITH_TYPE", {"coin"},
         [](TrackerTest& t, bool at) { t.tracker.spentNames = {"star", at ? "coin" : "coins"}; }},
        {"GET_ALL_ACHIEVEMENTS", {},
         [](TrackerTest& t, bool at) {
             // The entry being awarded is not asked of itself: with "goal" and "other" in the
             // list, holding "other" is enough to win "goal".
             if (at) t.Save().m_mapAchievements["other"] = 1;
         }},
        {"GET_RESOURCE", {"coin", "3"},
         [](TrackerTest& t, bool at) {
             // The kind is checked for the resource just obtained, so its name is set by hand
             // here; OnResourcesObtained does it in play.
             t.tracker.currentResource = "coin";
             t.Save().AddCounters(at ? "coin:3" : "coin:2", false);
         }},
        {"SPEND_RESOURCE", {"coin", "2"},
         [](TrackerTest& t, bool at) {
             // Five are obtained first so that there is something to spend. Only the amount spent
             // is compared with the wanted 2, not what is left.
             t.Save().AddCounters("coin:5", false);
             t.Save().SpendCounter("coin", at ? 2 : 1, false);
         }},
        {"FOUND_OBJECTS_COUNT_IN_HIDDEN", {"3"},
         [](TrackerTest& t, bool at) {
             // Finds are added up over all scenes, the unfinished one included: 2 + 1 = 3 meets
             // the bound, 2 + 0 does not.
             t.Scene(1, false).found() = 2;
             t.Scene(2, true).found() = at ? 1 : 0;
         }},
        {"HIDDEN_FINISHED_WITH_ONLY_HELPER_GAME", {},
         [](TrackerTest& t, bool at) {
             g_pMainGame = &t.scene;
             SceneStats& s = t.Scene(1, true);
             s.foundByHelper() = 1;
             // A single find by the player spoils the scene, however many the helper made.
             s.found() = at ? 0 : 1;
         }},
        {"HIDDEN_FINISHED_WITH_MISSCLICK_COUNT", {"2"},
         [](TrackerTest& t, bool at) {
             g_pMainGame = &t.scene;
             t.Scene(1, true).missClicks() = at ? 2 : 3;
         }},
        {"MULTIHIDDEN_FINISHED_WITH_MISSCLICK_COUNT", {"2", "2"},
         [](TrackerTest& t, bool at) {
             // The unfinished scene is needed too, since two are wanted. Its two misses are within
             // the limit; three in the second scene are not.
             t.Scene(1, false).missClicks() = 2;
             t.Scene(2, true).missClicks() = at ? 0 : 3;
         }},
        {"MULTI_MINIGAME_FINISHED_IN_DIFFMODE", {"1", "2"},
         [](TrackerTest& t, bool at) {
             // The first parameter is the mode and the second the number of games. Mode 0 in the
             // second game leaves one that fits, because the third is unfinished.
             t.Mini(1, true).diffMode() = 1;
             t.Mini(2, true).diffMode() = at ? 1 : 0;
             t.Mini(3, false).diffMode() = 1;
         }},
        {"MULTI_HIDDEN_FINISHED_WITH_ONLY_HELPER_GAME", {"2"},
         [](TrackerTest& t, bool at) {
             // Scenes are counted here, not finds: the two helper finds of this scene do not reach
             // the wanted two by themselves, and the unfinished second scene has to join it.
             t.Scene(1, true).foundByHelper() = 2;
             SceneStats& s = t.Scene(2, false);
             s.foundByHelper() = 1;
             s.found() = at ? 0 : 1;
         }},
        {"MAPLEVEL_CHANGE_SCENE_COUNT", {"3"},
         [](TrackerTest& t, bool at) { t.Save().MapSceneChanges() = at ? 3 : 4; }},
        {"SE_GAME_FINISHED_IN_HARD_MODE", {},
         [](TrackerTest& t, bool at) {
             // A start in mode 2 alone meets the condition. The start in mode 3 added below for
             // the failing pass spoils it.
             t.Save().AddDifficultyStart(2);
             t.Save().MapSceneChanges() = 7;  // no start count
             if (!at) t.Save().AddDifficultyStart(3);
         }},
    };
    for (const KindCase& c : cases)
        for (bool at : {true, false}) {
            // For kinds with an upper limit, one step short means one step over it: three misses
            // against two allowed, or four map changes against three.
            SCOPED_TRACE(std::string(c.word) + (at ? " at its bound" : " one step short"));
            // The save is emptied by assignment, in place, so the pointer the profile queries hold
            // to it stays valid.
            player = FakeSaveLocationOwner();
            twin = FakeSaveLocationOwner();
            // The first row pairs the player with the twin. Left in place, the pairing would carry
            // into the rows after it.
            profiles.partners.clear();
            tracker.descriptions.clear();
            tracker.findIntervals.clear();
            tracker.spentNames.clear();
            tracker.currentResource.clear();
            g_pMainGame = nullptr;
            g_pAdditionalGame = nullptr;
            Describe(c.word, c.params);
            c.fill(*this, at);
            // The tracker is not subscribed here, so the award can only come from this one call on
            // the filled records.
            tracker.CheckKind(tracker.descriptions[0].kind);
            EXPECT_EQ(Awarded(), at);
        }
}

// Both descriptions ask for values the finished scene would satisfy, with zero as their first
// number, so an award would show that the number of parameters was not looked at first. Kind 3
// lacks its time limit, and kind 17 has one parameter too many.
TEST_F(TrackerTest, ADescriptionShortOfParametersIsSkippedAndKindSeventeenWantsExactlyTwo) {
    Scene(1, true);
    Describe("MULTI_HIDDEN_FINISHED_WITH_TIME", {"0"});
    tracker.CheckKind(3);
    EXPECT_FALSE(Awarded());
    tracker.descriptions.clear();
    Describe("MULTIHIDDEN_FINISHED_WITH_MISSCLICK_COUNT", {"0", "1", "5"});
    tracker.CheckKind(17);
    EXPECT_FALSE(Awarded());
}

TEST_F(TrackerTest, MoviesAndCreditsAwardTheirKindsAndSave) {
    Describe("MOVIE_FINISHED", {"intro"});
    Describe("CREDITS_FINISHED", {}, "other");
    tracker.Subscribe();
    // The movie's name must match as a whole; "intro" being its beginning is not enough. Without
    // an award nothing is saved either.
    Event(26, {"intro2"});
    EXPECT_FALSE(Awarded());
    EXPECT_EQ(player.saves, 0);
    Event(26, {"intro"});
    EXPECT_TRUE(Awarded());
    EXPECT_EQ(player.saves, 1);
    EXPECT_FALSE(Awarded("other"));
    // The credits take no parameter. Their award saves a second time, so the count of saves
    // follows the awards one for one.
    Event(33);
    EXPECT_TRUE(Awarded("other"));
    EXPECT_EQ(player.saves, 2);
}

TEST_F(TrackerTest, AHiddenObjectSceneKeepsItsStatisticsThroughItsEvents) {
    g_pMainGame = &scene;
    Scene(1, false);
    Describe("HIDDEN_FINISHED_WITH_MISSCLICK_COUNT", {"1"});
    tracker.Subscribe();
    // A find sent before the scene is opened must leave the record alone.
    Event(14);
    EXPECT_EQ(Save().m_vecStatRecordsA[0].found(), 0) << "no timed scene yet";
    Event(11);
    // The first find logs an interval of 0, not the 2 seconds since the scene opened, and the
    // second logs the 3 seconds between the two. The scene's time still takes in both: 2 + 3 = 5.
    tracker.AdvanceClock(2);
    Event(14);
    tracker.AdvanceClock(3);
    Event(14);
    Event(16);
    EXPECT_EQ(tracker.findIntervals, (std::vector<float>{0, 3}));
    SceneStats& s = Save().m_vecStatRecordsA[0];
    EXPECT_EQ(s.found(), 2);
    EXPECT_EQ(s.missClicks(), 1);
    // Finishing writes the completion and the time to the record before the condition is judged.
    // The one miss is just within the limit of 1, so the award comes with this event.
    Event(12);
    EXPECT_TRUE(s.completed());
    EXPECT_FLOAT_EQ(s.time(), 5);
    EXPECT_TRUE(Awarded());
    EXPECT_FALSE(tracker.sceneActive);
    Event(16);
    EXPECT_EQ(s.missClicks(), 1) << "the scene is over";
}

TEST_F(TrackerTest, InReplayModeNoStatisticChangesAndNothingIsChecked) {
    g_pMainGame = &scene;
    Scene(1, true);
    Describe("FOUND_OBJECTS_COUNT_IN_HIDDEN", {"1"});
    Describe("MAPLEVEL_CHANGE_SCENE_COUNT", {"5"}, "other");
    tracker.Subscribe();
    profiles.replay = true;
    player.replay = true;
    // The replay copy starts equal to the main record, so comparing the two at the end shows any
    // statistic that the events changed.
    player.replayRecord = player.mainRecord;
    Event(11);
    Event(14);
    Event(16);
    Event(12);
    // Direct calls are refused as well. No map changes against five allowed would meet the kind 20
    // description if it were judged.
    tracker.CheckKind(14);
    tracker.CheckKind(20);
    EXPECT_EQ(player.replayRecord.m_vecStatRecordsA, player.mainRecord.m_vecStatRecordsA);
    EXPECT_TRUE(player.replayRecord.m_mapAchievements.empty());
    // The kind is described, yet replay mode makes the tracker answer that it has none.
    EXPECT_FALSE(tracker.HasKind(14));
    Event(38);
    EXPECT_EQ(player.replayRecord.MapSceneChanges(), 1) << "the map's count runs, in the replay copy";
    EXPECT_EQ(player.mainRecord.MapSceneChanges(), 0);
}

TEST_F(TrackerTest, ASceneThePlayerLeftToTheHelperGameAwardsOnlyTheHelperKinds) {
    g_pMainGame = &scene;
    TGame helperDesc;
    helperDesc.n = 9;
    helperDesc.game_type = CAchievementManager::kHelperGameType;
    FakeGame helper(&helperDesc, true);
    Scene(1, false);
    // The limits are all loose enough for the finished scene to meet, so the kinds missing from
    // the result are held back because of who found the objects, not because of a bound.
    GetAchievementList().Entries() = {{"k1"}, {"k3"}, {"k4"}, {"k15"}, {"k16"}, {"k19"}};
    Describe("MILTI_HIDDEN_FINISHED_WITHOUT_HINTS", {"0"}, "k1");
    Describe("MULTI_HIDDEN_FINISHED_WITH_TIME", {"0", "100"}, "k3");
    Describe("MULTI_HIDDEN_FINISHED_WITH_TIME_EACH", {"0", "100"}, "k4");
    Describe("HIDDEN_FINISHED_WITH_ONLY_HELPER_GAME", {}, "k15");
    Describe("HIDDEN_FINISHED_WITH_MISSCLICK_COUNT", {"5"}, "k16");
    Describe("MULTI_HIDDEN_FINISHED_WITH_ONLY_HELPER_GAME", {"1"}, "k19");
    tracker.Subscribe();
    Event(11);
    g_pAdditionalGame = &helper;
    // The helper must be opened after event 11. Inside a timed scene it becomes the scene's
    // helper, and the finds that follow are credited to foundByHelper instead of found.
    Event(17);
    EXPECT_TRUE(tracker.helperActive);
    Event(14);
    Event(14);
    Event(18);
    EXPECT_FALSE(tracker.helperActive);
    EXPECT_EQ(Save().m_vecStatRecordsA[0].foundByHelper(), 2);
    EXPECT_EQ(Save().m_vecStatRecordsA[0].found(), 0);
    Event(12);
    // The whole map is compared, so an award to one of the other four would fail here too, and the
    // value 1 shows that each kind was awarded once.
    EXPECT_EQ(Save().m_mapAchievements, (std::map<std::string, int>{{"k15", 1}, {"k19", 1}}));
    EXPECT_TRUE(Save().m_vecStatRecordsA[0].completed());
}

TEST_F(TrackerTest, QuickFindsAreCheckedAtEachFindOrAtTheEnd) {
    g_pMainGame = &scene;
    Scene(1, false);
    Describe("HIDDEN_FOUND_MULTI_OBJECT_WITH_TIME", {"2", "1"});
    tracker.Subscribe();
    for (bool instant : {true, false}) {
        SCOPED_TRACE(instant ? "instant" : "at the end");
        GameParams().achiev_instant_check = instant;
        // Both the save's award and the entry's own count are cleared, so the second pass starts
        // with nothing won.
        Save().m_mapAchievements.clear();
        GetAchievementList().Entries()[0].count = 0;
        // Opening the scene also empties the intervals, which is why the second pass finds the
        // same two values although the first one logged a third.
        Event(11);
        Event(14);
        tracker.AdvanceClock(0.5f);
        Event(14);
        EXPECT_EQ(tracker.findIntervals, (std::vector<float>{0, 0.5f}));
        EXPECT_EQ(Awarded(), instant) << "after the second find";
        tracker.AdvanceClock(5);
        Event(14);
        // The award is taken away before the scene ends, so whatever is there afterwards came from
        // the final check. The quick pair of 0.5 seconds is still among the intervals.
        Save().m_mapAchievements.clear();
        Event(12);
        EXPECT_EQ(Awarded(), !instant) << "at the end only without the instant check";
    }
}

TEST_F(TrackerTest, KindThreeWithNoneWantedIsAwardedAtTheFirstFinishedScene) {
    g_pMainGame = &scene;
    // 500 seconds against a limit of 1: the scene itself never qualifies, and a wanted number of
    // zero needs none that does. What matters is that the check runs on finishing and not on
    // leaving.
    Scene(1, false, 500);
    Describe("MULTI_HIDDEN_FINISHED_WITH_TIME", {"0", "1"});
    tracker.Subscribe();
    Event(11);
    Event(13);
    EXPECT_FALSE(Awarded()) << "left unfinished";
    Event(11);
    Event(12);
    EXPECT_TRUE(Awarded());
}

TEST_F(TrackerTest, ResourcesAreCheckedOnePieceAtATime) {
    Describe("GET_RESOURCE", {"star"});
    Describe("GET_RESOURCE", {"coin", "4"}, "other");
    // The test fills the counter itself, because the tracker only checks the pieces it is told of
    // and does not add them to the save.
    Save().AddCounters("coin:3", false);
    // Empty pieces and one without a name must be passed over without an award.
    tracker.OnResourcesObtained("coin:3||:7|");
    EXPECT_FALSE(Awarded());
    EXPECT_FALSE(Awarded("other"));
    // A piece may come without a number. "star" has no number in its description, so obtaining it
    // is enough, even though the save holds no star counter.
    tracker.OnResourcesObtained("coin|star:1");
    EXPECT_TRUE(Awarded());
    EXPECT_FALSE(Awarded("other")) << "three coins are short of four";
    EXPECT_EQ(tracker.currentResource, "");
}

TEST_F(TrackerTest, TheDescriptionsFileReadsKindWordsInAnyCaseAndOnlyParamElements) {
    Write("desc.xml", R"(<achievements_desc>
        <achievement name="star" type="get_resource"><param>garden_star</param><Param>9</Param></achievement>
        <achievement name="odd" type="NOT_A_KIND"><param>1</param></achievement>
        <achievement type="Credits_Finished"/>
        <minigame_groups>
          <minigame_group group_id="4" Location="1"><minigame_n>2</minigame_n><minigame_n>x</minigame_n></minigame_group>
          <minigame_group Location="0"><minigame_n>3</minigame_n></minigame_group>
          <minigame_group group_id="6"><minigame_n>2</minigame_n><Minigame_n>8</Minigame_n></minigame_group>
        </minigame_groups>
      </achievements_desc>)");
    tracker.LoadDescriptionFile("desc.xml");
    ASSERT_EQ(tracker.descriptions.size(), 2u);
    // The entry with an unknown kind word is dropped, so the second description kept is the third
    // in the file, which has no name.
    EXPECT_EQ(tracker.descriptions[0].name, "star");
    EXPECT_EQ(tracker.descriptions[0].kind, 12);
    // Element names, unlike the kind words, must match in case: the capitalised Param is ignored,
    // and so is the capitalised Minigame_n below.
    EXPECT_EQ(tracker.descriptions[0].params, std::vector<std::string>{"garden_star"});
    EXPECT_EQ(tracker.descriptions[1].name, "");
    EXPECT_EQ(tracker.descriptions[1].kind, 23);
    ASSERT_EQ(tracker.groups.size(), 2u) << "group 0 is dropped";
    // Text that is not a number is read as 0 and keeps its place among the members.
    EXPECT_EQ(tracker.groups[0].members, (std::vector<int>{2, 0}));
    EXPECT_TRUE(tracker.groups[0].location);
    EXPECT_EQ(tracker.groups[1].members, std::vector<int>{2});

    int id = 0;
    EXPECT_TRUE(tracker.FindGroupId(2, &id));
    // Game 2 is a member of both groups. The Location flag decides: group 6 serves the main
    // profile and group 4, with the flag set, the twin.
    EXPECT_EQ(id, 6) << "the main profile's group";
    EXPECT_FALSE(tracker.FindGroupId(8, &id));
    profiles.bonusChapterTwin = true;
    EXPECT_TRUE(tracker.FindGroupId(2, &id));
    EXPECT_EQ(id, 4) << "the twin's group";
    EXPECT_FALSE(tracker.FindGroupId(3, &id));

    // A file with a different root element still empties the old descriptions but adds none of its
    // own.
    Write("other.xml", "<achievements><achievement name=\"a\" type=\"CREDITS_FINISHED\"/></achievements>");
    tracker.LoadDescriptionFile("other.xml");
    EXPECT_TRUE(tracker.descriptions.empty());
    EXPECT_EQ(tracker.groups.size(), 2u) << "groups are kept";
}

// The record of a game that belongs to a group is made under the group's id, the record that keeps
// the members played, so solving every member completes the group.
TEST_F(TrackerTest, AGroupedGamesRecordIsMadeUnderItsGroupAndCompletesWithItsMembers) {
    // The fields are the group's id, its flag for the twin, and the members. No record is added
    // beforehand, so the events have to make it, with the loaded location below listing both
    // games.
    tracker.groups = {{7, false, {5, 6}}};
    TLocation location;
    TSubLocation& sub = location.Location.emplace_back();
    sub.n = 0;
    for (int n : {5, 6}) {
        TGame& game = sub.Games.emplace_back();
        game.n = n;
        game.game_type = 30;
        game.show_reset_info = true;
    }
    g_pLoadedLocation = &location;
    m_nCurrentSubLocation = 0;
    miniDesc.show_reset_info = true;
    TGame secondDesc;
    secondDesc.n = 6;
    secondDesc.show_reset_info = true;
    FakeGame second(&secondDesc, true);
    tracker.Subscribe();
    for (FakeGame* played : {&mini, &second}) {
        g_pAdditionalGame = played;
        Event(17);
        Event(18);
    }
    ASSERT_EQ(Save().m_vecStatRecordsB.size(), 1u) << "one record for the group";
    MiniGameStats& group = Save().m_vecStatRecordsB[0];
    // The record bears the group's id 7 and not 5 or 6, so the second game finds the record the
    // first one made.
    EXPECT_EQ(group.n(), 7);
    EXPECT_TRUE(group.inGroup());
    EXPECT_EQ(group.groupPlayed(), (std::vector<int>{5, 6}));
    EXPECT_TRUE(group.completed());
    // The location is a local of this test, so the global must let go of it before the test
    // returns.
    g_pLoadedLocation = nullptr;
    m_nCurrentSubLocation = -1;
}

TEST_F(TrackerTest, AGroupIsCompletedOnceEveryMemberWasSolved) {
    // Two groups share the id 7, one for the main profile and one for the twin, and only the one
    // fitting the current profile may be consulted.
    tracker.groups = {{7, false, {5, 6}}, {7, true, {5}}};
    TGame secondDesc;
    secondDesc.n = 6;
    FakeGame second(&secondDesc, true);
    Mini(7, false).inGroup() = true;
    Describe("MULTI_MINIGAME_FINISHED_WITHOUT_SKIP_NO", {"1"});
    tracker.Subscribe();
    g_pAdditionalGame = &mini;
    Event(17);
    tracker.AdvanceClock(4);
    Event(18);
    MiniGameStats& group = Save().m_vecStatRecordsB[0];
    EXPECT_EQ(group.groupPlayed(), std::vector<int>{5});
    EXPECT_FALSE(group.completed());
    EXPECT_FALSE(Awarded());
    g_pAdditionalGame = &second;
    Event(17);
    Event(18);
    EXPECT_EQ(group.groupPlayed(), (std::vector<int>{5, 6}));
    EXPECT_TRUE(group.completed());
    // The members' times add up: 4 seconds for the first and none for the second, which is solved
    // as soon as it is opened.
    EXPECT_FLOAT_EQ(group.time(), 4);
    EXPECT_TRUE(Awarded());

    // On the twin only the one-member group counts.
    Save().m_vecStatRecordsB.clear();
    Mini(7, false);
    profiles.bonusChapterTwin = true;
    g_pAdditionalGame = &mini;
    Event(18);
    // The record is read through the save again, since `group` referred to an element of the list
    // that was cleared.
    EXPECT_TRUE(Save().m_vecStatRecordsB[0].completed());
}

// Records that meet one condition kind and not its neighbour: a run breaks where a count goes on,
// a skip or an unfinished game spoils a timed one, nothing spent is no spending, and a hard-mode
// finish wants no start in any other mode.
TEST_F(TrackerTest, NeighbouringKindsTellTheirRecordsApart) {
    const KindCase cases[] = {
        {"MULTI_HIDDEN_FINISHED_WITH_TIME", {"2", "10"},
         [](TrackerTest& t, bool) {
             // 10, 11, 10 against a limit of 10: the slow scene splits the run into two of length
             // 1, but two scenes are quick in all. The same records serve below for the kind that
             // only counts.
             t.Scene(1, true, 10);
             t.Scene(2, true, 11);
             t.Scene(3, true, 10);
         }},
        {"MINIGAME_FINISHED_WITH_TIME", {"9"},
         [](TrackerTest& t, bool) {
             g_pAdditionalGame = &t.mini;
             // The time is exactly on the limit, so only the skip can fail it; in the next case
             // only the missing completion can.
             t.Mini(5, true, 1, 9);
         }},
        {"MINIGAME_FINISHED_WITH_TIME", {"9"},
         [](TrackerTest& t, bool) {
             g_pAdditionalGame = &t.mini;
             t.Mini(5, false, 0, 9);
         }},
        {"SPEND_RESOURCE", {"coin", "0"}, [](TrackerTest& t, bool) { t.Save().AddCounters("coin:5", false); }},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.word);
        player = FakeSaveLocationOwner();
        tracker.descriptions.clear();
        g_pAdditionalGame = nullptr;
        Describe(c.word, c.params);
        c.fill(*this, false);
        tracker.CheckKind(tracker.descriptions[0].kind);
        EXPECT_FALSE(Awarded());
    }
    // The count of quick scenes goes on past the slow one.
    player = FakeSaveLocationOwner();
    tracker.descriptions.clear();
    Describe("MULTI_HIDDEN_FINISHED_WITH_TIME_EACH", {"2", "10"});
    cases[0].fill(*this, false);
    tracker.CheckKind(tracker.descriptions[0].kind);
    EXPECT_TRUE(Awarded());
}

TEST_F(TrackerTest, AHardModeFinishCountsOnlyWithoutAStartInAnyOtherMode) {
    Describe("SE_GAME_FINISHED_IN_HARD_MODE", {});
    // Each other mode is tried alone on a new save, next to the hard start that would be enough by
    // itself.
    for (int other : {0, 1, 3}) {
        SCOPED_TRACE(other);
        player = FakeSaveLocationOwner();
        Save().AddDifficultyStart(2);
        Save().AddDifficultyStart(other);
        tracker.CheckKind(21);
        EXPECT_FALSE(Awarded());
    }
}

TEST_F(TrackerTest, OnlyTheFirstAllAchievementsDescriptionIsChecked) {
    GetAchievementList().Entries() = {{"goal"}, {"all1"}, {"all2"}};
    Describe("GET_ALL_ACHIEVEMENTS", {}, "all1");
    Describe("GET_ALL_ACHIEVEMENTS", {}, "all2");
    // "all2" lacks nothing, as both other entries are held. "all1" comes first among the
    // descriptions and is already won, and the check goes no further.
    Save().m_mapAchievements = {{"goal", 1}, {"all1", 1}};
    tracker.CheckKind(11);
    EXPECT_FALSE(Awarded("all2")) << "its condition holds, but it is the second";
}

// An award of an all-achievements entry that can be won again checks the kind once more; the
// check already running says no, so it is awarded once.
TEST_F(TrackerTest, ARepeatableAllAchievementsEntryIsAwardedOncePerCheck) {
    GetAchievementList().Entries() = {{"goal"}, {"other"}, {"all"}};
    GetAchievementList().Entries()[2].text_parts = L"%d";
    CAchievementManager& global = GetAchievementManager();
    // The global manager outlives this test, so its descriptions are kept aside and put back
    // before the expectation.
    const std::vector<CAchievementManager::AchievementDesc> saved = global.descriptions;
    global.descriptions = {{"all", 11, {}}};
    Save().m_mapAchievements = {{"goal", 1}, {"other", 1}};
    global.CheckKind(11);
    global.descriptions = saved;
    // A second award from the nested check would make this 2.
    EXPECT_EQ(Save().m_mapAchievements.at("all"), 1);
}

TEST_F(TrackerTest, ALinkedMiniGameRecordsItsDifficultyFromItsTwinNumbers) {
    tracker.Subscribe();
    g_pAdditionalGame = &mini;
    mini.linkedGame = new FakeGame();
    // An easy number alone gives mode 1 and a hard number alone mode 0. With both present the easy
    // one decides, and with neither the mode stays at -1.
    const struct {
        int easy, hard, mode;
    } cases[] = {{3, -1, 1}, {-1, 4, 0}, {3, 4, 1}, {-1, -1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Save().m_vecStatRecordsB.clear();
        Mini(5, false);
        miniDesc.easy_game = c.easy;
        miniDesc.hard_game = c.hard;
        Event(18);
        EXPECT_EQ(Save().m_vecStatRecordsB[0].diffMode(), c.mode);
    }
}

// A hint once used in a scene stays on its record when the scene is finished later without one.
TEST_F(TrackerTest, AHintUsedOnAnEarlierVisitKeepsTheSceneFromTheNoHintCount) {
    g_pMainGame = &scene;
    Scene(1, false).hintUsed() = 1;
    Describe("MILTI_HIDDEN_FINISHED_WITHOUT_HINTS", {"1"});
    tracker.Subscribe();
    // Opening the scene again must not reset the hint mark, though this visit uses none and the
    // scene is finished.
    Event(11);
    Event(12);
    EXPECT_EQ(Save().m_vecStatRecordsA[0].hintUsed(), 1);
    EXPECT_FALSE(Awarded());
}

TEST_F(TrackerTest, ASceneGathersItsTimeOverEveryVisit) {
    g_pMainGame = &scene;
    Scene(1, false);
    tracker.Subscribe();
    Event(11);
    tracker.AdvanceClock(3);
    // Leaving banks the 3 seconds of this visit in the record. Opening the scene again starts a
    // new count, to which the finish adds 2.
    Event(13);
    Event(11);
    tracker.AdvanceClock(2);
    Event(12);
    EXPECT_FLOAT_EQ(Save().m_vecStatRecordsA[0].time(), 5);
}

// The helper game counts as the scene's helper only inside a timed scene; elsewhere it is a
// mini-game like any other, with its own clock.
TEST_F(TrackerTest, TheHelperGameOutsideATimedSceneIsAPlainMiniGame) {
    TGame helperDesc;
    helperDesc.n = 9;
    helperDesc.game_type = CAchievementManager::kHelperGameType;
    FakeGame helper(&helperDesc, true);
    tracker.Subscribe();
    // The clock is moved off zero first, so that the zero below can only come from opening the
    // game.
    tracker.AdvanceClock(7);
    g_pAdditionalGame = &helper;
    Event(17);
    EXPECT_FALSE(tracker.helperActive);
    EXPECT_FLOAT_EQ(tracker.clock, 0);
}

}  // namespace
