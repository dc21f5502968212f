// The location record's run-time side: the post-read step, the player-block lookup, the run-time
// defaults, and copies that keep run-time members.
#include <gtest/gtest.h>

#include "data/LocationRecords.h"
#include "tests/data/RecordTestUtil.h"

namespace {

// Closing dependent sub-locations is a separate step after reading: AfterRead turns enable_default
// off and m_bDependent on for a sub-location that lists entries in enable_dependes.
TEST(LocationRuntime, AnyRootNameReadsTheSameAndDependentSubLocationsClose) {
    const char* body =
        "<Location size='3'>"
        "<SubLocation><n>0</n></SubLocation>"
        "<SubLocation><n>1</n><enable_default>1</enable_default>"
        "<enable_dependes size='1'><param>0</param></enable_dependes></SubLocation>"
        "<SubLocation><n>2</n><enable_default>0</enable_default></SubLocation>"
        "</Location>";
    // The same body is read under two root names and must give the same result, since the reader
    // does not insist on a particular one.
    for (const char* root : {"Location_Desc", "AnyOtherName"}) {
        const std::string xml = std::string("<") + root + ">" + body + "</" + root + ">";
        TLocation location = record_test::Read<TLocation>(xml.c_str());
        location.AfterRead();
        ASSERT_EQ(location.Location.size(), 3u) << root;
        EXPECT_TRUE(location.Location[0].enable_default);
        EXPECT_FALSE(location.Location[0].m_bDependent);
        EXPECT_FALSE(location.Location[1].enable_default);  // closed although the file opens it
        EXPECT_TRUE(location.Location[1].m_bDependent);
        // This one is closed by the file itself and depends on nothing, so a false enable_default
        // does not imply m_bDependent.
        EXPECT_FALSE(location.Location[2].enable_default);
        EXPECT_FALSE(location.Location[2].m_bDependent);
    }
}

// The lookup goes by the player_index in the block and not by its place in the list. Index 1
// belongs to both a and c, and the earlier one, a, is returned; index 2 belongs to none and gives
// null.
TEST(LocationRuntime, PlayerBlockIsFoundByIndexFirstMatch) {
    TLocation location = record_test::Read<TLocation>(
        "<L><Players_Desc_Blocks size='3'>"
        "<block><Name>a</Name><player_index>1</player_index></block>"
        "<block><Name>b</Name><player_index>0</player_index></block>"
        "<block><Name>c</Name><player_index>1</player_index></block>"
        "</Players_Desc_Blocks></L>");
    ASSERT_NE(location.FindPlayerBlock(1), nullptr);
    EXPECT_EQ(location.FindPlayerBlock(1)->Name, "a");
    EXPECT_EQ(location.FindPlayerBlock(0)->Name, "b");
    EXPECT_EQ(location.FindPlayerBlock(2), nullptr);
}

TEST(LocationRuntime, RunTimeDefaultsAndCopiesKeepThem) {
    TGame game;
    EXPECT_EQ(game.m_pGame, nullptr);
    // These run-time members do not start at zero, so resetting a game by clearing it to zeros
    // would give a different state.
    EXPECT_EQ(game.m_nParticleWin, -1);
    EXPECT_EQ(game.m_nNextGameOverride, -1);
    EXPECT_EQ(game.m_fInfoValue, 1000.0f);
    EXPECT_TRUE(game.m_AddlyGames.empty());
    EXPECT_TRUE(game.m_Numbers.empty());

    TGame partner;
    TLocation location;
    location.Location.resize(1);
    TSubLocation& sub = location.Location[0];
    sub.m_bDependent = true;
    sub.m_bRunFlag2 = true;
    sub.Games.push_back(game);
    TGame& first = sub.Games[0];
    first.m_RunTimeName = "game0_hard";
    // The list stores the address of partner without owning it, so partner has to outlive both the
    // location and its copy.
    first.m_AddlyGames.push_back(&partner);
    first.m_nParticleWin = 7;
    first.m_nNextGameOverride = 3;
    first.m_Numbers = {4, 9};
    location.Players_Desc_Blocks.resize(1);
    location.Players_Desc_Blocks[0].m_Promts.resize(2);

    TLocation copy;
    // Assigning to an existing object exercises the assignment operator, which must carry run-time
    // members down through the nested lists of sub-locations and games.
    copy = location;
    const TGame& kept = copy.Location.at(0).Games.at(0);
    EXPECT_EQ(kept.m_RunTimeName, "game0_hard");
    ASSERT_EQ(kept.m_AddlyGames.size(), 1u);
    // The copy holds the same address: the linked game is shared and not duplicated.
    EXPECT_EQ(kept.m_AddlyGames[0], &partner);
    EXPECT_EQ(kept.m_nParticleWin, 7);
    EXPECT_EQ(kept.m_nNextGameOverride, 3);
    EXPECT_EQ(kept.m_Numbers.size(), 2u);
    EXPECT_TRUE(copy.Location[0].m_bDependent);
    EXPECT_TRUE(copy.Location[0].m_bRunFlag2);
    EXPECT_EQ(copy.Players_Desc_Blocks[0].m_Promts.size(), 2u);

    // Run-time members never reach the file.
    const std::string text = record_test::Write(copy.Location[0].Games[0], "Game");
    EXPECT_EQ(text.find("game0_hard"), std::string::npos);
}

}  // namespace
