/*
 * Checks the named counters a TSaveLocation keeps, along with its difficulty-start counts and id
 * lists. Text such as "gems:3|coins" goes in through AddCounters, and the tests then compare the
 * stored map, events 22 and 23 and the triggers noted by the fake host. No test hands the fakes to
 * a record, so they must be alive before one is used. Tests that read or spend across two records
 * first list both owners in the fake profiles and pair them.
 */
#include <gtest/gtest.h>

#include "player/SaveLocation.h"
#include "tests/support/FakePlayerHost.h"
#include "tests/support/FakeProfiles.h"
#include "tests/support/RecordingEvents.h"

namespace {

using CounterEvent = RecordingEvents::Event;

// gtest builds a new fixture for each test, but within one test the recorded events pile up, so
// the looping tests clear them for each case.
struct CountersTest : ::testing::Test {
    FakePlayerHost host;
    FakeProfileQueries profiles;
    RecordingEvents events{{22, 23}};
};

// Event 22 carries the count after the addition, not the amount: adding 1 to 2147483647 reports
// 2147483647 again, as the sum stops at the int limit. An amount that is no number or does not fit
// an int counts as 0, yet the counter is still made. A piece with an empty name uses up no order
// number, so in "gems||coins" the coins get 2.
TEST_F(CountersTest, AddCountersReadsNamesAndAmounts) {
    struct Case {
        const char* text;
        std::map<std::string, Counter> counters;
        std::vector<CounterEvent> events;
    } cases[] = {
        {"gems||coins", {{"gems", {1, 1, 0, 1, true}}, {"coins", {1, 1, 0, 2, true}}},
         {{22, {"gems", "1"}}, {22, {"coins", "1"}}}},
        {"gems:0|gems:5", {{"gems", {5, 5, 0, 1, true}}}, {{22, {"gems", "0"}}, {22, {"gems", "5"}}}},
        {" gems : 3 |\tcoins\n", {{"gems", {3, 3, 0, 1, true}}, {"coins", {1, 1, 0, 2, true}}},
         {{22, {"gems", "3"}}, {22, {"coins", "1"}}}},
        {"gems:3:9", {{"gems", {3, 3, 0, 1, true}}}, {{22, {"gems", "3"}}}},
        {"gems:-2", {{"gems", {-2, -2, 0, 1, true}}}, {{22, {"gems", "-2"}}}},
        {"gems:+4", {{"gems", {4, 4, 0, 1, true}}}, {{22, {"gems", "4"}}}},
        {"gems:lots", {{"gems", {0, 0, 0, 1, true}}}, {{22, {"gems", "0"}}}},
        {"gems:2147483648", {{"gems", {0, 0, 0, 1, true}}}, {{22, {"gems", "0"}}}},
        {"gems:-99999999999", {{"gems", {0, 0, 0, 1, true}}}, {{22, {"gems", "0"}}}},
        {"gems:2147483647|gems:1", {{"gems", {2147483647, 2147483647, 0, 1, true}}},
         {{22, {"gems", "2147483647"}}, {22, {"gems", "2147483647"}}}},
        {"", {}, {}},
        {" | :: |", {}, {}},
    };
    for (const Case& c : cases) {
        TSaveLocation s;
        events.events.clear();
        s.AddCounters(c.text, true);
        EXPECT_TRUE(s.m_mapCounters == c.counters) << c.text;
        EXPECT_EQ(events.events, c.events) << c.text;
    }
}

TEST_F(CountersTest, AddCountersFiresTrigger19WithTheNewCount) {
    TSaveLocation s;
    s.AddCounters("gems:2", false);
    s.AddCounters("gems:3|coins", false);
    using Trigger = std::tuple<int, std::string, int>;
    EXPECT_EQ(host.triggers, (std::vector<Trigger>{{19, "gems", 2}, {19, "gems", 5}, {19, "coins", 1}}));
    EXPECT_FALSE(s.m_mapCounters.at("gems").flag);
    // The extra value is the order in which AddCounters first met the name: gems came first, coins
    // second.
    EXPECT_EQ(s.GetCounterExtra("coins"), 2);
    EXPECT_EQ(s.GetCounterExtra("absent"), 0);
}

TEST_F(CountersTest, TheImportantBackMusicKeyIsOneCounterUnderItsWholeKey) {
    TSaveLocation s;
    // The key holds neither "|" nor ":", where AddCounters splits its text, so it stays one name
    // with the default amount of 1.
    const std::string key = "CurrentImportantBackMusic->theme_mus-->12.50";
    s.AddCounters(key, false);
    ASSERT_EQ(s.m_mapCounters.size(), 1u);
    EXPECT_EQ(s.m_mapCounters.begin()->first, key);
    EXPECT_EQ(s.GetCounter(key, false), 1);
}

// A paired spend drains the own counter first and takes only the remainder from the partner: with
// 2 here and 4 there, spending 3 leaves 0 and 3. A refused spend must leave both sides as they
// were.
TEST_F(CountersTest, SpendCounterAloneAndWithThePartnersCounter) {
    struct Case {
        const char* name;
        int here, there, amount;
        bool withPaired, result;
        int hereAfter, thereAfter;
        int spentEvents;
    } cases[] = {
        {"alone, too little", 2, 4, 3, false, false, 2, 4, 0},
        {"alone, enough", 5, 4, 3, false, true, 2, 4, 1},
        {"paired, the partner pays the rest", 2, 4, 3, true, true, 0, 3, 2},
        {"paired, own counter covers it", 5, 4, 3, true, true, 2, 4, 1},
        {"paired, too little together", 1, 1, 3, true, false, 1, 1, 0},
        {"negative amount alone", 2, 4, -3, false, false, 2, 4, 0},
        {"negative amount paired", 2, 4, -3, true, false, 2, 4, 0},
    };
    for (const Case& c : cases) {
        FakeSaveLocationOwner owner, twin;
        profiles.owners = {&owner, &twin};
        profiles.Pair(owner, twin);
        owner.mainRecord.EnsureCounter("gems", c.here, false);
        twin.mainRecord.EnsureCounter("gems", c.there, false);
        events.events.clear();
        EXPECT_EQ(owner.mainRecord.SpendCounter("gems", c.amount, c.withPaired), c.result) << c.name;
        EXPECT_EQ(owner.mainRecord.GetCounter("gems", false), c.hereAfter) << c.name;
        EXPECT_EQ(twin.mainRecord.GetCounter("gems", false), c.thereAfter) << c.name;
        // Event 23 carries just the name, so a spend split over both records shows up as two equal
        // events.
        EXPECT_EQ(events.events, std::vector<CounterEvent>(c.spentEvents, CounterEvent{23, {"gems"}})) << c.name;
    }
}

TEST_F(CountersTest, PairedReadsAddThePartnersRecordInUse) {
    FakeSaveLocationOwner owner, twin;
    profiles.owners = {&owner, &twin};
    profiles.Pair(owner, twin);
    twin.replay = true;  // the partner's record in use is its replay record
    owner.mainRecord.AddCounters("gems:2", false);
    // The negative amount lowers the total as well as the count, to 4 - 1 = 3, so both paired
    // reads give 2 + 3 = 5.
    twin.replayRecord.AddCounters("gems:4|gems:-1", false);
    twin.mainRecord.AddCounters("gems:100", false);
    EXPECT_EQ(owner.mainRecord.GetCounter("gems", true), 5);
    EXPECT_EQ(owner.mainRecord.GetCounterTotal("gems", true), 5);
    EXPECT_EQ(owner.mainRecord.GetCounter("gems", false), 2);
    EXPECT_EQ(owner.mainRecord.GetCounter("coins", true), 0);
}

TEST_F(CountersTest, EmptyNamesAreRefusedWhereTheRecordSaysSo) {
    FakeSaveLocationOwner owner, twin;
    profiles.owners = {&owner, &twin};
    profiles.Pair(owner, twin);
    // EnsureCounter does store a counter under an empty name. Without these stored values the
    // zeros expected below would prove nothing.
    owner.mainRecord.EnsureCounter("", 3, false);
    twin.mainRecord.EnsureCounter("", 4, false);
    EXPECT_EQ(owner.mainRecord.GetCounter("", false), 0);
    EXPECT_EQ(owner.mainRecord.GetCounter("", true), 0);
    EXPECT_FALSE(owner.mainRecord.SpendCounter("", 1, true));
    // The total looks an empty name up like any other.
    EXPECT_EQ(owner.mainRecord.GetCounterTotal("", true), 7);
    EXPECT_TRUE(events.events.empty());
}

TEST_F(CountersTest, EnsureCounterSetsCountAndFlagAndKeepsTotalAndOrder) {
    TSaveLocation s;
    s.AddCounters("coins|gems:4", false);
    // The count moves to 9 while the total stays at 4 and the order at 2. A name first made by
    // EnsureCounter starts with its total equal to its count and with order 0.
    EXPECT_EQ(s.EnsureCounter("gems", 9, true), (Counter{9, 4, 0, 2, true}));
    EXPECT_EQ(s.EnsureCounter("keys", 2, true), (Counter{2, 2, 0, 0, true}));
    EXPECT_EQ(events.events.size(), 2u);  // from AddCounters only
}

// Starts are counted for the difficulties 0 to 3 only, each in its own place beside (never
// over) the map's scene-change count.
TEST_F(CountersTest, DifficultyStartsCountZeroToThreeAndRefuseTheRest) {
    TSaveLocation s;
    s.MapSceneChanges() = 7;
    // Each valid difficulty gets one start more than its own number, so a mix-up between two
    // places would show as a wrong count.
    for (int difficulty : {-1, 0, 1, 1, 2, 2, 2, 3, 3, 3, 3, 4})
        s.AddDifficultyStart(difficulty);
    EXPECT_EQ((std::vector<int>{s.DifficultyStarts(-1), s.DifficultyStarts(0), s.DifficultyStarts(1),
                                s.DifficultyStarts(2), s.DifficultyStarts(3), s.DifficultyStarts(4)}),
              (std::vector<int>{0, 1, 2, 3, 4, 0}));
    EXPECT_EQ(s.MapSceneChanges(), 7);
}

TEST_F(CountersTest, AddCurrentIdAddsOnceToTheActiveCharactersList) {
    TSaveLocation s;
    s.AddCurrentId(4);
    s.AddCurrentId(4);
    EXPECT_EQ(s.GetCurrentIdList(), std::vector<int>{4});
    EXPECT_EQ(host.notepadRefreshes, 1);
    s.m_nActivePart = 1;
    // The lists are kept per m_nActivePart, so id 4 is new again here and the notepad is refreshed
    // a second time; the repeated add above caused no refresh.
    s.AddCurrentId(4);
    EXPECT_EQ(s.m_mapIdLists, (std::map<int, std::vector<int>>{{0, {4}}, {1, {4}}}));
    EXPECT_EQ(host.notepadRefreshes, 2);
}

}  // namespace
