/*
 * Checks what a TSaveLocation and its nested records hold when new, how their lookups answer for
 * missing entries, and how they are copied and reset. The copy and reset tests build records with
 * FilledSaveLocation and compare them whole, so they rely on two calls with the same sound giving
 * equal records. Those tests also read the sound's reference count, which makes the lifetime of
 * each local record part of what is checked.
 */
#include "player/SaveLocation.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/player/SaveLocationFill.h"
#include "tests/support/FakePlayerHost.h"
#include "tests/support/FakeProfiles.h"

namespace {

using save_location_test::CountedSound;
using save_location_test::FilledGameRecord;
using save_location_test::FilledSaveLocation;

TEST(SaveLocation, NewRecordHoldsTwoEmptyIdListsAndItsTrueFlagsAndUnsetGames) {
    TSaveLocation s;
    // Both characters' lists exist from the start, empty, so an equal record needs the keys 0 and
    // 1 and not merely an empty map.
    EXPECT_EQ(s.m_mapIdLists, (std::map<int, std::vector<int>>{{0, {}}, {1, {}}}));
    EXPECT_TRUE(s.m_bNotepadButton);
    EXPECT_TRUE(s.m_bFindListShown);
    EXPECT_EQ(s.m_nActivePart, 0);
    EXPECT_EQ(s.m_nSlot0Game, -1);
    EXPECT_EQ(s.m_nSlot0NextGame, -1);
    EXPECT_EQ(s.m_nSlot1Game, -1);
    EXPECT_EQ(s.m_nSlot1NextGame, -1);
    GameStateRecord r;
    EXPECT_EQ(r.m_mapPartGame, (std::map<int, int>{{0, -1}, {1, -1}}));
    EXPECT_EQ(r.m_mapPartValue, (std::map<int, int>{{0, -1}, {1, -1}}));
    EXPECT_FLOAT_EQ(r.m_fValue, 1000.0f);
    NamedPoint point;
    EXPECT_TRUE(point.flagA && point.flagB);
    EXPECT_EQ(point.point, (engVector{9999.0f, 9999.0f}));
}

TEST(SaveLocation, GetLocationStateMakesTheEntryOnceWithItsNewValues) {
    TSaveLocation s;
    LocationState& made = s.GetLocationState(7);
    EXPECT_EQ(made, (LocationState{7, -1, 0, {}, 0, 70, -1}));
    made.nSeconds = 12;
    // The second call must return the very same entry. A fresh or copied one would lose the 12
    // seconds written through the first reference.
    EXPECT_EQ(&s.GetLocationState(7), &made);
    EXPECT_EQ(s.GetLocationState(7).nSeconds, 12);
    EXPECT_EQ(s.m_mapLocations.size(), 1u);
}

// A character without a value and a sub-location without a record both read as -1, so callers
// can't tell the two apart. In the second case the -1 comes from the value a new GameStateRecord
// holds for character 1.
TEST(SaveLocation, PerCharacterLookupsGiveMinusOneForMissingRecordsAndCharacters) {
    TSaveLocation s;
    GameStateRecord& r = s.m_mapGames[3];
    r.m_mapPartGame[0] = 4;
    r.m_mapPartValue[0] = 8;
    struct Case {
        int activePart, subLocation, state, secondState;
    } cases[] = {
        {0, 3, 4, 8},    // played by character 0
        {1, 3, -1, -1},  // character 1 never played there
        {0, 9, -1, -1},  // no record of the sub-location
    };
    for (const Case& c : cases) {
        s.m_nActivePart = c.activePart;
        EXPECT_EQ(s.GetObjectState(c.subLocation), c.state) << c.activePart << "/" << c.subLocation;
        EXPECT_EQ(s.GetObjectSecondState(c.subLocation), c.secondState) << c.activePart << "/" << c.subLocation;
    }
}

TEST(SaveLocation, SetObjectSecondStateWritesTheActiveCharacterAndIgnores999) {
    TSaveLocation s;
    // Indexing the map is enough to make the record. SetObjectSecondState makes none itself: for 9
    // it returns false and leaves the map alone.
    s.m_mapGames[3];
    s.m_nActivePart = 1;
    EXPECT_FALSE(s.SetObjectSecondState(9, 5));
    EXPECT_TRUE(s.m_mapGames.count(3) && !s.m_mapGames.count(9));
    EXPECT_TRUE(s.SetObjectSecondState(3, 5));
    // 999 is accepted with true but not written, so the 5 from the call before remains.
    EXPECT_TRUE(s.SetObjectSecondState(3, 999));
    EXPECT_EQ(s.m_mapGames[3].m_mapPartValue, (std::map<int, int>{{0, -1}, {1, 5}}));
}

// Without a profile the answer is 1, even with 5 stored. With one, a stored choice wins over the
// difficulty; otherwise difficulty 0 gives 0 and the higher ones give 1.
TEST(SaveLocation, GetGameChoiceTakesTheStoredChoiceElseFollowsTheDifficulty) {
    FakePlayerHost host;
    FakeProfileQueries profiles;
    FakeSaveLocationOwner profile;
    TSubLocation sub;
    sub.n = 3;
    host.subLocation = &sub;
    struct Case {
        const char* name;
        bool withProfile;
        int difficulty;
        bool withRecord;
        bool stored;
        int expected;
    } cases[] = {
        {"no profile", false, 0, true, true, 1},
        {"easy, nothing stored", true, 0, true, false, 0},
        {"normal, nothing stored", true, 1, true, false, 1},
        {"hard, nothing stored", true, 2, true, false, 1},
        {"custom, nothing stored", true, 3, true, false, 1},
        {"easy, no record", true, 0, false, false, 0},
        {"hard, stored choice", true, 2, true, true, 5},
    };
    for (const Case& c : cases) {
        TSaveLocation s;
        // A record with no choice in it and no record at all are separate cases, and both must
        // fall back to the difficulty.
        if (c.withRecord) s.m_mapGames[3];
        if (c.stored) s.m_mapGames[3].m_mapVariantChoice[4] = 5;
        profile.difficulty = c.difficulty;
        profiles.current = c.withProfile ? &profile : nullptr;
        EXPECT_EQ(s.GetGameChoice(4), c.expected) << c.name;
    }
}

TEST(SaveLocation, TextLookupsEmptyTheOutputAndTellWhetherTheTextWasThere) {
    TSaveLocation s;
    s.m_mapGames[3].m_mapTexts1[4] = "first";
    s.m_mapGames[3].m_mapTexts2[4] = "second";
    std::string out = "stale";
    EXPECT_TRUE(s.GetObjectString(3, 4, out));
    EXPECT_EQ(out, "first");
    EXPECT_TRUE(s.GetObjectString2(3, 4, out));
    EXPECT_EQ(out, "second");
    // The output is filled with old text before each failing lookup, so a lookup that returned
    // false without emptying it would be caught. The first failure lacks the text, the second the
    // whole record.
    out = "stale";
    EXPECT_FALSE(s.GetObjectString(3, 5, out));
    EXPECT_EQ(out, "");
    out = "stale";
    EXPECT_FALSE(s.GetObjectString2(8, 4, out));
    EXPECT_EQ(out, "");
}

TEST(SaveLocation, FindGameValuesNeedsBothTheLevelAndTheGame) {
    TSaveLocation s;
    s.m_mapGameValues["garden"][4]["key"] = "value";
    // This stops the test on null, because the next check dereferences the pointer.
    ASSERT_NE(s.FindGameValues("garden", 4), nullptr);
    EXPECT_EQ(s.FindGameValues("garden", 4)->at("key"), "value");
    EXPECT_EQ(s.FindGameValues("garden", 5), nullptr);
    EXPECT_EQ(s.FindGameValues("Garden", 4), nullptr);
}

// An Assign that emptied its containers before copying would wipe the record when source and
// target are the same, so both record types are compared with a newly filled one afterwards.
TEST(SaveLocation, AssignToItselfChangesNothing) {
    auto sound = intrusive_ptr<ref_counter>(new CountedSound);
    TSaveLocation s = FilledSaveLocation(sound);
    TSaveLocation& self = s;
    EXPECT_EQ(&s.Assign(self), &s);
    EXPECT_TRUE(s == FilledSaveLocation(sound));
    GameStateRecord r = FilledGameRecord(3);
    GameStateRecord& rSelf = r;
    r.Assign(rSelf);
    EXPECT_TRUE(r == FilledGameRecord(3));
}

// Under the sanitizer build a container shared between the two records shows up as a use after
// free once the source is gone.
TEST(SaveLocation, AssignedRecordsShareNoContainerButShareSoundHandles) {
    auto sound = intrusive_ptr<ref_counter>(new CountedSound);
    auto source = std::make_unique<TSaveLocation>(FilledSaveLocation(sound));
    TSaveLocation copy;
    copy.Assign(*source);
    TSaveLocation constructed(*source);
    EXPECT_TRUE(copy == *source);
    EXPECT_TRUE(constructed == *source);
    // The same address shows that the handle was copied and not the sound behind it.
    EXPECT_EQ(copy.m_mapProfileSounds["theme"].get(), sound.get());
    EXPECT_EQ(sound->count, 4);  // the test, the source and both copies

    // These edits reach into nested containers of the copy; the source must still equal a newly
    // filled record after them.
    copy.m_mapGames[3].m_mapTexts1[1] = "changed";
    copy.GetLocationState(0).items[0].dataList.push_back("more");
    copy.m_mapNeedIterate[4]["door"].nSpec = 9;
    EXPECT_TRUE(*source == FilledSaveLocation(sound));

    source.reset();
    // Only the source's handle has gone, 4 - 1 = 3. The count has to be read before the expected
    // record below is built, as that one takes a handle of its own.
    EXPECT_EQ(sound->count, 3);
    TSaveLocation expected = FilledSaveLocation(sound);
    expected.m_mapGames[3].m_mapTexts1[1] = "changed";
    expected.GetLocationState(0).items[0].dataList.push_back("more");
    expected.m_mapNeedIterate[4]["door"].nSpec = 9;
    EXPECT_TRUE(copy == expected);
    EXPECT_TRUE(constructed == FilledSaveLocation(sound));
}

TEST(SaveLocation, ResetForNextLocationKeepsExactlyItsSevenMembers) {
    auto sound = intrusive_ptr<ref_counter>(new CountedSound);
    TSaveLocation s = FilledSaveLocation(sound);
    s.ResetForNextLocation();

    TSaveLocation filled = FilledSaveLocation(sound);
    // Starts as a new record and takes over just the members that survive the reset, so the full
    // comparison also proves that the rest went back to new-record values. A further member that
    // is to survive has to be copied here too.
    TSaveLocation expected;
    expected.m_mapAchievements = filled.m_mapAchievements;
    expected.m_mapGlobalObjectsFound = filled.m_mapGlobalObjectsFound;
    expected.m_nGlobalObjectPoints = filled.m_nGlobalObjectPoints;
    expected.m_bControlCentreFlag = filled.m_bControlCentreFlag;
    expected.m_bIdListsFilled = filled.m_bIdListsFilled;
    expected.m_bGameStarted = filled.m_bGameStarted;
    expected.m_mapIdLists = filled.m_mapIdLists;
    EXPECT_TRUE(s == expected);
    // Not every new-record value is empty.
    EXPECT_TRUE(s.m_bNotepadButton && s.m_bFindListShown);
    EXPECT_EQ(s.m_nSlot0Game, -1);
    EXPECT_EQ(s.m_nSlot1NextGame, -1);
    EXPECT_TRUE(s.m_mapGames.empty() && s.m_mapLocations.empty() && s.m_mapCounters.empty());
    // The profile's sounds were let go.
    filled = TSaveLocation();
    EXPECT_EQ(sound->count, 1);
}

}  // namespace
