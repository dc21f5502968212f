/*
 * Checks how a game with several difficulty phases settles on one of them and how its texts and
 * name are then read and written through that phase. The choice is worked out from the played
 * sub-location, the current profile's difficulty and the choice stored in the profile's record.
 * Once stored, the choice outranks the difficulty. The fixture links fakes for all three, and the
 * tests take the links away one at a time to pin down what is returned and what is stored.
 */
#include "player/VariantSet.h"

#include <gtest/gtest.h>

#include "core/CoreLog.h"
#include "tests/support/FakePlayerHost.h"
#include "tests/support/FakeProfiles.h"

namespace {

LevelPhase Phase(const std::string& tag) { return {tag + ".path", tag + ".inside", tag + ".top", tag + ".behavior"}; }

// The numbers are the keys of the stored choice: the record entry is found under the
// sub-location's 3, and the choice inside it under the game's 4. A test that changes either number
// looks in another place.
struct VariantSetTest : ::testing::Test {
    VariantSetTest() {
        game.n = 4;
        game.path = "own.path";
        game.path_behavior = "own.behavior";
        game.diffuculty_phases = {Phase("easy"), Phase("hard")};
        sub.n = 3;
        sub.Games.push_back(game);
        host.subLocation = &sub;
        profiles.current = &profile;
        // Indexing creates the record entry for sub-location 3. Without an entry the default is
        // still returned but not stored.
        Record().m_mapGames[3];
    }
    // One test installs a sink that captures its local vector by reference, so the sink must be
    // gone before another test logs.
    ~VariantSetTest() override { SetCoreLogSink({}); }
    TSaveLocation& Record() { return profile.mainRecord; }
    // Reading through this creates entry 3 when it is missing, so it cannot be used to check that
    // nothing was recorded.
    std::map<int, int>& Choices() { return Record().m_mapGames[3].m_mapVariantChoice; }

    FakePlayerHost host;
    FakeProfileQueries profiles;
    FakeSaveLocationOwner profile;
    TSubLocation sub;
    TGame game;
};

TEST_F(VariantSetTest, TheDefaultIsStoredOnceAndKeptWhenTheDifficultyChanges) {
    // Difficulty 2 picks index 1, "hard", and the map then holds 4 -> 1.
    profile.difficulty = 2;
    TVariantSet phases(game);
    EXPECT_EQ(phases.GetName(), "hard.path");
    EXPECT_EQ(Choices(), (std::map<int, int>{{4, 1}}));
    // Difficulty 0 alone would give "easy"; the stored 1 has to win, and reading must not rewrite
    // it.
    profile.difficulty = 0;
    EXPECT_EQ(phases.GetFirstText(), "hard.inside");
    EXPECT_EQ(phases.GetSecondText(), "hard.top");
    EXPECT_EQ(Choices(), (std::map<int, int>{{4, 1}}));
}

TEST_F(VariantSetTest, CurrentFollowsThePlayTheProfileAndTheRecord) {
    struct Case {
        const char* name;
        bool playing, withProfile, gameInSubLocation, withRecord, emptyList;
        int difficulty;
        const char* path;  // null: no phase
        bool stored;
    } cases[] = {
        {"easy", true, true, true, true, false, 0, "easy.path", true},
        {"custom", true, true, true, true, false, 3, "easy.path", true},
        {"no sub-location played", false, true, true, true, false, 2, nullptr, false},
        {"no profile", true, false, true, true, false, 2, "easy.path", false},
        {"game not in the sub-location", true, true, false, true, false, 2, nullptr, false},
        {"no record: the default, nothing stored", true, true, true, false, false, 2, "hard.path", false},
        {"no phases", true, true, true, true, true, 2, nullptr, false},
    };
    for (const Case& c : cases) {
        // Each row works on a copy, so an emptied list or a changed number does not reach the next
        // row.
        TGame described = game;
        if (c.emptyList) described.diffuculty_phases.clear();
        // The sub-location lists only game 4, so number 5 makes the lookup fail.
        described.n = c.gameInSubLocation ? 4 : 5;
        host.subLocation = c.playing ? &sub : nullptr;
        profiles.current = c.withProfile ? &profile : nullptr;
        profile.difficulty = c.difficulty;
        // A choice stored by the previous row would decide this one: the first row stores index 0,
        // which would hide a wrong default later.
        Record().m_mapGames.clear();
        if (c.withRecord) Record().m_mapGames[3];
        LevelPhase* phase = TVariantSet(described).Current();
        if (c.path) {
            ASSERT_NE(phase, nullptr) << c.name;
            EXPECT_EQ(phase->path, c.path) << c.name;
        } else {
            EXPECT_EQ(phase, nullptr) << c.name;
        }
        // A lookup that does not create the entry, so the row without a record stays without one.
        const GameStateRecord* record = Record().FindObjectEntry(3);
        EXPECT_EQ(record && !record->m_mapVariantChoice.empty(), c.stored) << c.name;
    }
}

TEST_F(VariantSetTest, TextsWithoutPhasesAreTheGamesOwnAndEmptyWithoutAChoice) {
    TGame plain = game;
    plain.diffuculty_phases.clear();
    TVariantSet own(plain);
    EXPECT_EQ(own.GetThirdText(), "own.behavior");
    own.SetName("renamed.path");
    EXPECT_EQ(plain.path, "renamed.path");

    // Phases exist but none can be chosen: the text is empty instead of the game's own, and a new
    // name is dropped without touching the first phase or the game's path.
    host.subLocation = nullptr;
    TVariantSet unchosen(game);
    EXPECT_EQ(unchosen.GetThirdText(), "");
    unchosen.SetName("lost");
    EXPECT_EQ(game.diffuculty_phases[0].path, "easy.path");
    EXPECT_EQ(game.path, "own.path");

    host.subLocation = &sub;
    TVariantSet chosen(game);
    chosen.SetName("chosen.path");
    EXPECT_EQ(game.diffuculty_phases[0].path, "chosen.path");
}

TEST_F(VariantSetTest, OneEntryOnHardIsThatEntry) {
    // Difficulty 2 would ask for index 1, but a list of one ends at 0, so 0 is what gets stored.
    game.diffuculty_phases.resize(1);
    game.diffuculty_phases[0] = Phase("only");
    profile.difficulty = 2;
    EXPECT_EQ(TVariantSet(game).GetName(), "only.path");
    EXPECT_EQ(Choices(), (std::map<int, int>{{4, 0}}));
}

TEST_F(VariantSetTest, AStoredChoiceOutsideAChangedListTakesTheLastEntryAndIsReportedOnce) {
    std::vector<std::string> lines;
    SetCoreLogSink([&](const std::string& line) { lines.push_back(line); });
    // Index 7 lies past a list of two, so index 1, "hard", is used. The second text read must not
    // add another report.
    Choices()[4] = 7;
    TVariantSet phases(game);
    EXPECT_EQ(phases.GetName(), "hard.path");
    EXPECT_EQ(phases.GetThirdText(), "hard.behavior");
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(Choices().at(4), 7);  // the stored choice stays for the data it was made for
    // A negative index also ends at the last entry, not the first. As a different bad value it is
    // reported anew, which brings the count to 2.
    Choices()[4] = -1;
    EXPECT_EQ(phases.GetName(), "hard.path");
    EXPECT_EQ(lines.size(), 2u);
}

}  // namespace
