// Snapshots of the running parallel games into the saved state of the current sub-location.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/FakeGame.h"
#include "tests/support/FakeProfiles.h"

#include "data/LocationRecords.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "player/SaveLocation.h"
#include "player/SaveRecords.h"
#include "world/WorldObject.h"

namespace {

// A game describing itself with texts made from a prefix and the text's number (the eight texts
// are m_srText1 to m_srText8; m_srText0 is none of them).
struct DescribedGame : FakeGame {
    explicit DescribedGame(TGame* desc, std::string p) : FakeGame(desc), prefix(std::move(p)) {}
    // Text 2 is not filled, and text 7 comes from SaveIfAllowed instead, so the "b" in a stored
    // text shows which of the two calls supplied it. With withText1 off, text 1 is empty and the
    // centre has to fall back on another text.
    bool SetDescriptionFields(GameStateRecord& r) override {
        r.m_srText0 = prefix + "0";
        r.m_srText1 = withText1 ? prefix + "1" : "";
        r.m_srText3 = prefix + "3";
        r.m_srText4 = prefix + "4";
        r.m_srText5 = prefix + "5";
        r.m_srText6 = prefix + "6";
        return true;
    }
    bool SaveIfAllowed(GameStateRecord& r) override {
        r.m_srText7 = prefix + "b7";
        return true;
    }
    CBaseGame* OwnAdditionalGame() override { return own; }
    std::string prefix;
    bool withText1 = true;
    CBaseGame* own = nullptr;
};

struct SnapshotTest : ::testing::Test {
    // Three parallel records hang on the main game: 5 and 7 have a running game, 6 has none. The
    // current sub-location, 2, is the key of the saved state that the tests look up in m_mapGames.
    void SetUp() override {
        ResetFlowGlobals();
        profiles.current = &owner;
        m_nCurrentSubLocation = 2;
        main.m_AddlyGames = {&first, &idle, &second};
        g_pMainGameDesc = &main;
        first.n = 5;
        idle.n = 6;
        second.n = 7;
        first.m_pGame = &firstGame;
        second.m_pGame = &secondGame;
        secondGame.withText1 = false;
    }
    void TearDown() override { ResetFlowGlobals(); }

    CGameControlCenter centre;
    FakeProfileQueries profiles;
    FakeSaveLocationOwner owner;
    TGame main, first, idle, second;
    DescribedGame firstGame{&first, "f"}, secondGame{&second, "s"};
};

// The test does not create the state for sub-location 2 itself, so a stray operator[] in the store
// would show up as a map that is no longer empty.
TEST_F(SnapshotTest, WithoutAStateNothingIsWritten) {
    centre.StoreRunningGameTexts(-1);
    EXPECT_TRUE(owner.mainRecord.m_mapGames.empty());
}

TEST_F(SnapshotTest, RunningParallelGamesWriteFiveTextsAndTheBlankedOneKeepsThree) {
    // operator[] creates the state for sub-location 2. The store needs it to exist, as the test
    // above shows.
    GameStateRecord& state = owner.mainRecord.m_mapGames[2];
    // The argument is the number of the game to blank: the entries of game 7 in the first two maps
    // become empty, while maps 3 to 5 still get its texts 4 to 6.
    centre.StoreRunningGameTexts(7);
    EXPECT_EQ(state.m_mapTexts1.at(5), "f1");
    EXPECT_EQ(state.m_mapTexts2.at(5), "fb7");
    EXPECT_EQ(state.m_mapTexts3.at(5), "f4");
    EXPECT_EQ(state.m_mapTexts4.at(5), "f5");
    EXPECT_EQ(state.m_mapTexts5.at(5), "f6");
    EXPECT_EQ(state.m_mapTexts1.at(7), "") << "blanked";
    EXPECT_EQ(state.m_mapTexts2.at(7), "");
    EXPECT_EQ(state.m_mapTexts3.at(7), "s4");
    EXPECT_EQ(state.m_mapTexts4.at(7), "s5");
    EXPECT_EQ(state.m_mapTexts5.at(7), "s6");
    EXPECT_EQ(state.m_mapTexts1.count(6), 0u) << "a parallel record without a game is skipped";

    // No game has the number -1, so nothing is blanked, and game 7, built without text 1, puts its
    // text 3 into the first map.
    centre.StoreRunningGameTexts(-1);
    EXPECT_EQ(state.m_mapTexts1.at(7), "s3") << "text 3 when text 1 and text 7 are empty";
}

TEST_F(SnapshotTest, ARunningGamesOwnAdditionalGameIsStoredUnderItsNumberToo) {
    GameStateRecord& state = owner.mainRecord.m_mapGames[2];
    // This record is not in m_AddlyGames; the centre can reach game 9 here just through
    // firstGame's OwnAdditionalGame.
    TGame inner;
    inner.n = 9;
    DescribedGame innerGame{&inner, "i"};
    firstGame.own = &innerGame;
    centre.StoreRunningGameTexts(9);
    EXPECT_EQ(state.m_mapTexts1.at(9), "") << "blanked";
    EXPECT_EQ(state.m_mapTexts3.at(9), "i4");
    EXPECT_EQ(state.m_mapTexts1.at(5), "f1");
}

// A world object's state with "save_game" saves as after any object change: the running games'
// texts and the global-object find counts go into the save with the progress.
TEST_F(SnapshotTest, AnObjectStateThatSavesTheGameStoresTheRunningGamesFirst) {
    GameStateRecord& state = owner.mainRecord.m_mapGames[2];
    g_pGameControlCenter = &centre;
    // Each count is saved as its number followed by a bar, so 3 and 1 give "3|1|" in the check at
    // the end.
    centre.m_GlobalObjectFind.resize(2);
    centre.m_GlobalObjectFind[0].found = 3;
    centre.m_GlobalObjectFind[1].found = 1;
    THidingObjectDesc desc;
    desc.name = "lever";
    desc.type = "lever";
    desc.states.resize(2);
    desc.states[0].mode = "Click";
    // The flag sits on state 0, the state being left, so the save belongs to the step from state 0
    // to state 1.
    desc.states[0].save_game = true;
    desc.states[1].mode = "Click";
    intrusive_ptr<CWorldObject> lever(new CWorldObject(nullptr));
    lever->InitFromDescription(&desc);
    lever->stateIndex = 0;
    lever->IterateState(-1, false);
    EXPECT_EQ(lever->stateIndex, 1);
    ASSERT_EQ(state.m_mapTexts1.count(5), 1u) << "the running games' texts go into the save";
    EXPECT_EQ(state.m_mapTexts1.at(5), "f1");
    EXPECT_EQ(state.m_mapTexts2.at(7), "sb7");
    EXPECT_EQ(state.m_mapTexts3.at(7), "s4");
    EXPECT_EQ(owner.mainRecord.m_srControlCentreNumbers, "3|1|");
}

}  // namespace
