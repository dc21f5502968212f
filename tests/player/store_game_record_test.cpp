/*
 * Checks how the state of a running game is stored into a player's saved record. A store asks the
 * running game to describe itself, takes over or merges members of the previous record, files the
 * result under the sub-location's n and then saves the profile. The fixture wires the inputs
 * together: the host fake finds the running game by its TGame pointer, and the profile fake keeps
 * a copy of its record at each save. The tables set a few inputs in each row and compare the texts
 * that come out.
 */
#include "player/StoreGameRecord.h"

#include <gtest/gtest.h>

#include "player/SaveLocation.h"
#include "tests/support/FakePlayerHost.h"
#include "tests/support/FakeProfiles.h"

namespace {

struct StoreGameRecordTest : ::testing::Test {
    // The two player blocks stand in the opposite order to their player_index: player 1 has 45
    // seconds and comes first, player 0 has 120. Looking a block up by its position would give the
    // wrong time.
    StoreGameRecordTest() {
        location.TechName = "garden";
        location.Players_Desc_Blocks.resize(2);
        location.Players_Desc_Blocks[0].player_index = 1;
        location.Players_Desc_Blocks[0].game_time = 45;
        location.Players_Desc_Blocks[1].player_index = 0;
        location.Players_Desc_Blocks[1].game_time = 120;
        // The record is filed under 3, the sub-location's number, while the maps inside it use 5,
        // the game's number. Different values keep the two keys from being mixed up unseen.
        sub.n = 3;
        game.n = 5;
        game.game_time = 90;
        game.game_capiton = "The chest";
        game.game_name_desc_global = "chest_global";
        // The lookup goes by the address of game, so the host must be told again about each other
        // TGame a test uses.
        host.running[&game] = &running;
        host.previousLevels["garden"] = "meadow";
    }
    TSaveLocation& Saved() { return profile.mainRecord; }
    void Store(bool flag = false) { StoreGameRecord(&profile, &location, &sub, &game, flag); }

    FakePlayerHost host;
    FakeSaveLocationOwner profile;
    TLocation location;
    TSubLocation sub;
    TGame game;
    FakeRunningGame running;
};

TEST_F(StoreGameRecordTest, NothingIsStoredOrSavedWithoutARunningGame) {
    host.running.clear();
    Store();
    StoreGameRecord(&profile, &location, nullptr, &game, false);
    StoreGameRecord(&profile, &location, &sub, nullptr, false);
    // The running game is put back before the last call, so the null profile alone is the reason
    // for that refusal.
    host.running[&game] = &running;
    StoreGameRecord(nullptr, &location, &sub, &game, false);
    // The record still equals an empty one, so no half-filled entry was left behind.
    EXPECT_TRUE(Saved() == TSaveLocation());
    EXPECT_EQ(profile.saves, 0);
    EXPECT_EQ(running.describeCalls, 0);
}

TEST_F(StoreGameRecordTest, ANewRecordTakesTheDescriptionTheGameAndTheControlCentre) {
    // Player 1 is playing, so the game number goes to part 1 and the time comes from the block
    // with 45 seconds.
    host.player = 1;
    host.score = 700;
    host.elapsed = 33.5f;
    host.hintTimer = 4.25f;
    host.gameValue = 12.0f;
    host.gameNumbers = {2, 8};
    host.subLocationFlags = {true, false};
    game.sub_game = true;
    running.progressText = "3/7";
    running.valueB = 11;
    running.valueC = 12;
    running.flag = true;
    // Of these two, the entry with the game's own number 5 reaches the record; the door with 6
    // does not.
    running.namedNumbers = {{"lamp", 5}, {"door", 6}};
    running.valuesA = {{1, 10}};
    running.valuesB = {{2, 20}};
    Store();

    ASSERT_EQ(Saved().m_mapGames.size(), 1u);
    const GameStateRecord& r = Saved().m_mapGames.at(3);
    EXPECT_EQ(r.m_nGame, 3);
    // The part that is not playing holds -1, meaning no game.
    EXPECT_EQ(r.m_mapPartGame, (std::map<int, int>{{0, -1}, {1, 5}}));
    EXPECT_EQ(r.m_nGameTime, 90);
    EXPECT_TRUE(r.m_bFlagA);
    EXPECT_FALSE(r.m_bFlagB);
    EXPECT_EQ(r.m_nScore, 700);
    EXPECT_EQ(r.m_srCaption, "The chest");
    EXPECT_EQ(r.m_srNameDescGlobal, "chest_global");
    EXPECT_FLOAT_EQ(r.m_fValue, 12.0f);
    EXPECT_TRUE(r.m_bSubGame);
    EXPECT_EQ(r.m_nValueB, 11);
    EXPECT_EQ(r.m_nValueC, 12);
    EXPECT_EQ(r.m_setDescriptionNumbers, (std::set<int>{2, 8}));
    EXPECT_EQ(r.m_srText8, "3/7");
    EXPECT_TRUE(r.m_bFlagE);
    EXPECT_EQ(r.m_mapNamedInts, (std::map<std::pair<std::string, int>, int>{{{"lamp", 5}, 5}}));
    EXPECT_EQ(r.m_mapRunningValuesA, (std::map<int, int>{{1, 10}}));
    EXPECT_EQ(r.m_mapRunningValuesB, (std::map<int, int>{{2, 20}}));
    // Elapsed time and hint timer are stored as a pair under the game's number.
    EXPECT_EQ(r.m_mapTimes, (std::map<int, std::pair<float, float>>{{5, {33.5f, 4.25f}}}));
    EXPECT_EQ(running.describeCalls, 1);
    // Describing and saving are separate calls on the running game, each made once for a store.
    EXPECT_EQ(running.saveCalls, 1);

    EXPECT_EQ(Saved().GetLocationState(1).nSeconds, 45);
    EXPECT_EQ(Saved().m_srLevel, "garden");
    EXPECT_EQ(Saved().m_srLastLevel, "meadow");
    EXPECT_EQ(profile.saves, 1);
}

// Maps and sets of the previous record survive a new store, and fresh values replace those with
// the same key. Plain values such as the score are taken anew from the host.
TEST_F(StoreGameRecordTest, TheMembersOfThePreviousRecordAreCarriedOver) {
    GameStateRecord& p = Saved().m_mapGames[3];
    p.m_mapTexts1 = {{1, "t1"}};
    p.m_mapTexts2 = {{1, "t2"}};
    p.m_mapTexts3 = {{1, "t3"}};
    p.m_mapTexts4 = {{1, "t4"}};
    p.m_mapTexts5 = {{1, "t5"}};
    // The pair for game 1 is kept, while the pair for game 5, the one being stored, is replaced by
    // the host's timers, which are zero here.
    p.m_mapTimes = {{1, {1.0f, 2.0f}}, {5, {7.0f, 7.0f}}};
    p.m_mapExtraInts = {{1, 1}};
    p.m_mapPartValue = {{0, 8}, {1, 9}};
    p.m_mapNamedInts = {{{"old", 1}, 1}};
    p.m_mapGameInts = {{2, 2}};
    p.m_mapGameIdLists = {{3, {4, 5}}};
    p.m_mapRunningValuesA = {{1, 1}, {2, 2}};
    p.m_mapRunningValuesB = {{3, 3}};
    p.m_setGameInts = {6};
    p.m_mapVariantChoice = {{5, 1}};
    p.m_mapPartGame = {{0, 2}, {1, -1}};
    p.m_nScore = 50;  // not carried
    // Merged by key into {1:1, 2:2}, this gives {1:1, 2:20}. The second values map gets nothing
    // new and stays as it was.
    running.valuesA = {{2, 20}};

    Store();

    const GameStateRecord& r = Saved().m_mapGames.at(3);
    EXPECT_EQ(r.m_mapTexts1.at(1), "t1");
    EXPECT_EQ(r.m_mapTexts2.at(1), "t2");
    EXPECT_EQ(r.m_mapTexts3.at(1), "t3");
    EXPECT_EQ(r.m_mapTexts4.at(1), "t4");
    EXPECT_EQ(r.m_mapTexts5.at(1), "t5");
    EXPECT_EQ(r.m_mapTimes, (std::map<int, std::pair<float, float>>{{1, {1.0f, 2.0f}}, {5, {0.0f, 0.0f}}}));
    EXPECT_EQ(r.m_mapExtraInts, (std::map<int, int>{{1, 1}}));
    EXPECT_EQ(r.m_mapPartValue, (std::map<int, int>{{0, 8}, {1, 9}}));
    EXPECT_EQ(r.m_mapNamedInts, (std::map<std::pair<std::string, int>, int>{{{"old", 1}, 1}}));
    EXPECT_EQ(r.m_mapGameInts, (std::map<int, int>{{2, 2}}));
    EXPECT_EQ(r.m_mapGameIdLists, (std::map<int, std::vector<int>>{{3, {4, 5}}}));
    EXPECT_EQ(r.m_mapRunningValuesA, (std::map<int, int>{{1, 1}, {2, 20}}));
    EXPECT_EQ(r.m_mapRunningValuesB, (std::map<int, int>{{3, 3}}));
    EXPECT_EQ(r.m_setGameInts, (std::set<int>{6}));
    EXPECT_EQ(r.m_mapVariantChoice, (std::map<int, int>{{5, 1}}));
    // The previous record's game numbers stand; the flow writes the current one before a store.
    EXPECT_EQ(r.m_mapPartGame, (std::map<int, int>{{0, 2}, {1, -1}}));
    EXPECT_EQ(r.m_nScore, 0);
}

// The texts the running game writes: text1 "R1", text2 "R2", text7 "R7", text9 "R9" and text3 as
// the row says; the previous record, when there is one, holds "P1", "P2" and "P7".
TEST_F(StoreGameRecordTest, TextsTakenOverFromThePreviousRecordOrCopiedWithinIt) {
    // A location game copies its new text1 into text2, giving R1 twice. When it is alone it keeps
    // P1 and P2 instead, but with an empty text3 it takes R1. A mini-game keeps P1, P2 and P7. A
    // sub_game takes R1, keeps P2, and once completed gets text7 from text9, so R9. On a first
    // store there is nothing to keep, so the new texts stand, and a location game still copies R1.
    struct Case {
        const char* name;
        bool locationGame, aloneGame, subGame, completed, flag, answersYes, withPrevious;
        const char* text3;
        const char* text1;
        const char* text2;
        const char* text7;
        // Scene objects are asked for once when the flag is set, even if the answer is no; the
        // three texts do not depend on that answer.
        int sceneRequests;
    } cases[] = {
        {"location game", true, false, false, false, false, false, true, "R3", "R1", "R1", "P7", 0},
        {"location game storing objects", true, false, false, false, true, true, true, "R3", "R1", "R1", "P7", 1},
        {"location game, objects answered no", true, false, false, false, true, false, true, "R3", "R1", "R1", "P7",
         1},
        {"location game alone", true, true, false, false, false, false, true, "R3", "P1", "P2", "P7", 0},
        {"location game alone storing objects", true, true, false, false, true, true, true, "R3", "P1", "P2", "P7",
         1},
        {"location game alone, no text3", true, true, false, false, false, false, true, "", "R1", "P2", "P7", 0},
        {"mini-game", false, false, false, false, false, false, true, "R3", "P1", "P2", "P7", 0},
        {"mini-game storing objects", false, false, false, false, true, true, true, "R3", "P1", "P2", "P7", 1},
        {"sub_game completed", false, false, true, true, false, false, true, "R3", "R1", "P2", "R9", 0},
        {"sub_game not completed", false, false, true, false, false, false, true, "R3", "R1", "P2", "P7", 0},
        {"sub_game completed, first store", false, false, true, true, false, false, false, "R3", "R1", "R2", "R9", 0},
        {"mini-game, first store", false, false, false, false, false, false, false, "R3", "R1", "R2", "R7", 0},
        {"location game, first store", true, false, false, false, false, false, false, "R3", "R1", "R1", "R7", 0},
    };
    for (const Case& c : cases) {
        // A new owner for each row, since a record left by one row would count as the previous
        // record in the next.
        FakeSaveLocationOwner owner;
        if (c.withPrevious) {
            GameStateRecord& p = owner.mainRecord.m_mapGames[3];
            p.m_srText1 = "P1";
            p.m_srText2 = "P2";
            p.m_srText7 = "P7";
        }
        FakeRunningGame game5;
        game5.locationGame = c.locationGame;
        game5.storesSceneObjects = c.answersYes;
        game5.describeTexts = {{&GameStateRecord::m_srText1, "R1"},
                               {&GameStateRecord::m_srText2, "R2"},
                               {&GameStateRecord::m_srText3, c.text3},
                               {&GameStateRecord::m_srText7, "R7"},
                               {&GameStateRecord::m_srText9, "R9"}};
        // The running game lives for one row, so the host's pointer has to be set again each time
        // round.
        host.running[&game] = &game5;
        host.gameCompleted = c.completed;
        // The TGame is shared by the rows, so both marks are written each time and none is left
        // over.
        game.alone_game = c.aloneGame;
        game.sub_game = c.subGame;
        StoreGameRecord(&owner, &location, &sub, &game, c.flag);
        const GameStateRecord& r = owner.mainRecord.m_mapGames.at(3);
        EXPECT_EQ(r.m_srText1, c.text1) << c.name;
        EXPECT_EQ(r.m_srText2, c.text2) << c.name;
        EXPECT_EQ(r.m_srText7, c.text7) << c.name;
        EXPECT_EQ(game5.sceneObjectCalls, c.sceneRequests) << c.name;
    }
}

// Copy A is the record as the game described it, copy C the one after the game's own save.
TEST_F(StoreGameRecordTest, TheFiveTextMapsComeFromCopiesAAndC) {
    // Columns a7 to a5 are what the game describes, c7 and c1 what its own save then writes. The
    // first map takes the first text of copy A that is not empty, in the order 7, 1, 3: A7, A1,
    // A3. The second gives C7, C1 and A3 in the same rows, A3 because the save leaves text3 alone.
    // Maps three and four take C4 and C5, but stay empty where the described text was empty.
    struct Case {
        const char* name;
        const char* a7;
        const char* a1;
        const char* a4;
        const char* a5;
        const char* c7;
        const char* c1;
        const char* texts1;
        const char* texts2;
        const char* texts3;
        const char* texts4;
    } cases[] = {
        {"text7 first", "A7", "A1", "A4", "", "C7", "C1", "A7", "C7", "C4", ""},
        {"text1 without text7", "", "A1", "", "A5", "", "C1", "A1", "C1", "", "C5"},
        {"text3 as the last choice", "", "", "A4", "A5", "", "", "A3", "A3", "C4", "C5"},
    };
    for (const Case& c : cases) {
        FakeSaveLocationOwner owner;
        running.describeTexts = {{&GameStateRecord::m_srText7, c.a7}, {&GameStateRecord::m_srText1, c.a1},
                                 {&GameStateRecord::m_srText3, "A3"}, {&GameStateRecord::m_srText4, c.a4},
                                 {&GameStateRecord::m_srText5, c.a5}, {&GameStateRecord::m_srText6, ""}};
        running.savedTexts = {{&GameStateRecord::m_srText7, c.c7},
                              {&GameStateRecord::m_srText1, c.c1},
                              {&GameStateRecord::m_srText4, "C4"},
                              {&GameStateRecord::m_srText5, "C5"},
                              {&GameStateRecord::m_srText6, "C6"}};
        StoreGameRecord(&owner, &location, &sub, &game, false);
        const GameStateRecord& r = owner.mainRecord.m_mapGames.at(3);
        EXPECT_EQ(r.m_mapTexts1, (std::map<int, std::string>{{5, c.texts1}})) << c.name;
        EXPECT_EQ(r.m_mapTexts2, (std::map<int, std::string>{{5, c.texts2}})) << c.name;
        EXPECT_EQ(r.m_mapTexts3, (std::map<int, std::string>{{5, c.texts3}})) << c.name;
        EXPECT_EQ(r.m_mapTexts4, (std::map<int, std::string>{{5, c.texts4}})) << c.name;
        EXPECT_EQ(r.m_mapTexts5, (std::map<int, std::string>{{5, ""}})) << c.name;
        // The game's own save went into the copy only.
        EXPECT_EQ(r.m_srText4, c.a4) << c.name;
    }
}

// With number 999 both parts keep -1, so the character is not marked as being in that game. The
// maps keyed by game number are still filled under 999.
TEST_F(StoreGameRecordTest, Game999IsNotWrittenAsTheCharactersGame) {
    game.n = 999;
    Store();
    EXPECT_EQ(Saved().m_mapGames.at(3).m_mapPartGame, (std::map<int, int>{{0, -1}, {1, -1}}));
    EXPECT_EQ(Saved().m_mapGames.at(3).m_mapTexts1.count(999), 1u);
}

TEST_F(StoreGameRecordTest, TheLocationsOwnRecordIsStoredFirstAndEachStoreSaves) {
    TGame locationGame;
    locationGame.n = 0;
    FakeRunningGame location0;
    location0.locationGame = true;
    location0.describeTexts = {{&GameStateRecord::m_srText1, "location"}};
    running.describeTexts = {{&GameStateRecord::m_srText1, "chest"}};
    host.running[&locationGame] = &location0;
    // Naming a location game makes a store of another game store that one first, so its record is
    // the previous record of the second store.
    host.locationGame = &locationGame;

    Store();

    ASSERT_EQ(profile.saves, 2);
    // The copy taken at the first save holds key 0 alone; the copy from the second holds 0 and 5,
    // as the chest's text was merged in.
    const GameStateRecord& first = profile.savedRecords[0].m_mapGames.at(3);
    EXPECT_EQ(first.m_mapTexts1, (std::map<int, std::string>{{0, "location"}}));
    EXPECT_EQ(first.m_mapPartGame.at(0), 0);
    const GameStateRecord& second = profile.savedRecords[1].m_mapGames.at(3);
    EXPECT_EQ(second.m_mapTexts1, (std::map<int, std::string>{{0, "location"}, {5, "chest"}}));
    EXPECT_EQ(location0.describeCalls, 1);
    EXPECT_EQ(running.describeCalls, 1);

    // The location game itself is stored once.
    StoreGameRecord(&profile, &location, &sub, &locationGame, false);
    // The count goes from 2 to 3 and not to 4: a location game does not store itself first.
    EXPECT_EQ(profile.saves, 3);
    EXPECT_EQ(location0.describeCalls, 2);
}

// While the story runs, the last level is the one before the current level in the list; once it is
// finished, it is the current level. The garden gives "meadow" and then "garden". The cellar has
// no level before it and gives an empty text.
TEST_F(StoreGameRecordTest, TheLastLevelIsTheLevelItselfOnceTheStoryIsFinished) {
    struct Case {
        const char* level;
        bool finished;
        const char* lastLevel;
    } cases[] = {
        {"garden", false, "meadow"},
        {"garden", true, "garden"},
        {"cellar", false, ""},  // first in the level list
    };
    for (const Case& c : cases) {
        FakeSaveLocationOwner owner;
        // Set before the store, because the finished mark is read from the record being written
        // to.
        owner.mainRecord.m_bGameFinished = c.finished;
        location.TechName = c.level;
        StoreGameRecord(&owner, &location, &sub, &game, false);
        EXPECT_EQ(owner.mainRecord.m_srLevel, c.level);
        EXPECT_EQ(owner.mainRecord.m_srLastLevel, c.lastLevel) << c.level << " " << c.finished;
    }
}

// During a replay the whole store goes to the replay record, and the main record stays equal to an
// empty one. Player 0 is the host's default here, so the 120 seconds come from the second block.
TEST_F(StoreGameRecordTest, ReplayStoresIntoTheReplayRecord) {
    profile.replay = true;
    Store();
    EXPECT_TRUE(profile.mainRecord == TSaveLocation());
    EXPECT_EQ(profile.replayRecord.m_mapGames.count(3), 1u);
    EXPECT_EQ(profile.replayRecord.GetLocationState(0).nSeconds, 120);
}

}  // namespace
