// The control centre's flow services: stepping to the next game, hand-outs and end objects applied
// once, the saved records, and the error box that never stops a run.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/FakeGame.h"
#include "tests/support/FakeMedia.h"
#include "tests/support/FakeProfiles.h"

#include "core/CoreLog.h"
#include "data/LocationRecords.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStateQueries.h"
#include "flow/PlayHost.h"
#include "tests/support/NullPlayHost.h"
#include "player/ItemList.h"
#include "player/SaveRecords.h"

namespace {

struct RecordingServicesHost : NullPlayHost {
    void ShowErrorBox(const std::string& caption, const std::string& text) override {
        boxes.push_back(caption + ":" + text);
    }
    void AnnounceItemsAfterGame() override { ++announced; }
    void RefreshInventory() override { ++refreshed; }
    std::vector<std::string> boxes;
    int announced = 0, refreshed = 0;
};

struct ServicesTest : ::testing::Test {
    void SetUp() override {
        ResetFlowGlobals();
        g_pGameControlCenter = &centre;
        SetPlayHost(&host);
        SetCoreLogSink([this](const std::string& line) { log.push_back(line); });
        profiles.current = &owner;
        location.TechName = "garden";
        g_pLoadedLocation = &location;
    }
    void TearDown() override {
        g_pLoadedLocation = nullptr;
        SetCoreLogSink(nullptr);
        SetPlayHost(nullptr);
        ResetFlowGlobals();
    }
    // Sub-locations numbered 0, 1, ...; each list gives the game numbers, sub-games negative.
    void MakeSubLocations(const std::vector<std::vector<int>>& games) {
        location.Location.clear();
        for (size_t i = 0; i < games.size(); ++i) {
            TSubLocation sub;
            sub.n = static_cast<int>(i);
            for (int g : games[i]) {
                TGame game;
                game.n = g < 0 ? -g : g;
                game.sub_game = g < 0;
                sub.Games.push_back(game);
            }
            location.Location.push_back(sub);
        }
    }

    CGameControlCenter centre;
    RecordingServicesHost host;
    FakeProfileQueries profiles;
    FakeSaveLocationOwner owner;
    TLocation location;
    std::vector<std::string> log;
};

TEST_F(ServicesTest, AdvanceToNextGameSkipsSubGamesAndTakesTheOverrideOnce) {
    MakeSubLocations({{1, -2, 3}});
    m_nCurrentSubLocation = 0;
    m_nCurrentGame = 1;
    centre.AdvanceToNextGame();
    EXPECT_EQ(m_nCurrentGame, 3);

    TGame mainDesc;
    mainDesc.m_nNextGameOverride = 2;  // a sub-game: the next game after it is taken
    g_pMainGameDesc = &mainDesc;
    m_nCurrentGame = 7;
    centre.AdvanceToNextGame();
    EXPECT_EQ(m_nCurrentGame, 3);
    EXPECT_EQ(mainDesc.m_nNextGameOverride, -1);
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(ServicesTest, AdvanceToNextGameWithoutTheGameReportsAndStepsBack) {
    struct Case {
        int subLocation, game;
        const char* text;
        int gameAfter, subLocationAfter;
        bool logged;  // a missing game is a failure; the end of the list of games is none
    };
    const Case cases[] = {
        {0, 50, "Error:Can't find game with n=51, \n Let's return to safe place", 50, 1, true},
        {1, 11,
         "Error:It's last game for current hero, \n try to find out how to change her/him, \n or use another cheatcode",
         11, -1, false},
    };
    MakeSubLocations({{50}, {11}});
    for (const Case& c : cases) {
        host.boxes.clear();
        log.clear();
        m_nCurrentSubLocation = c.subLocation;
        m_nCurrentGame = c.game;
        centre.AdvanceToNextGame();
        EXPECT_EQ(host.boxes, std::vector<std::string>{c.text});
        ASSERT_EQ(log.size(), c.logged ? 1u : 0u);
        if (c.logged) EXPECT_NE(log[0].find(std::string(c.text).substr(6)), std::string::npos);
        EXPECT_EQ(m_nCurrentGame, c.gameAfter);
        EXPECT_EQ(m_nCurrentSubLocation, c.subLocationAfter);
    }
}

TEST_F(ServicesTest, AdvanceToNextGameStartsAtTheFirstSubLocationAndIgnoresAPositionOutsideTheList) {
    MakeSubLocations({{1}, {2}});
    location.Location[0].n = 4;
    centre.AdvanceToNextGame();
    EXPECT_EQ(m_nCurrentSubLocation, 4) << "-1 becomes the first sub-location's number";
    EXPECT_EQ(m_nCurrentGame, -1);

    m_nCurrentGame = 1;
    centre.AdvanceToNextGame();  // 4 is no position of a two-entry list
    EXPECT_EQ(m_nCurrentSubLocation, 4);
    EXPECT_EQ(m_nCurrentGame, 1);
    EXPECT_TRUE(host.boxes.empty());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("outside"), std::string::npos);
}

TEST_F(ServicesTest, HandOutsAndEndObjectsApplyOnce) {
    TGame mainDesc;
    mainDesc.n = 6;
    mainDesc.sub_game = true;
    mainDesc.add_inventory_after_game.list = {"rope", "rope", "lamp"};
    mainDesc.activated_objects = {{"gate", 6}};
    mainDesc.iterated_objects = {{"well", 6}};
    mainDesc.accepted_objects = {{"chest", 6}};
    g_pMainGameDesc = &mainDesc;
    m_nCurrentSubLocation = 0;
    owner.mainRecord.m_mapGames[0].m_nGame = 0;

    FakeSoundService sounds;
    centre.AddInventoryAfterGame(&mainDesc);
    EXPECT_EQ(sounds.Playing("get_inventory_obj_after_hiden"), 1);
    const ItemList& items = owner.mainRecord.GetLocationState(0).items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].name, "rope");
    EXPECT_EQ(items[0].count, 2);
    EXPECT_EQ(host.announced, 1);
    EXPECT_EQ(host.refreshed, 1);
    owner.mainRecord.m_mapGames[0].m_mapGameInts[6] = 2;  // the finished sub-game's state
    centre.AddInventoryAfterGame(&mainDesc);
    EXPECT_EQ(items[0].count, 2) << "the items were given before";
    EXPECT_EQ(host.announced, 1);
    EXPECT_EQ(sounds.Playing("get_inventory_obj_after_hiden"), 1);

    centre.ApplyGameEndObjects(&mainDesc);
    EXPECT_TRUE(mainDesc.activated_objects.empty());
    EXPECT_TRUE(mainDesc.iterated_objects.empty());
    EXPECT_TRUE(mainDesc.accepted_objects.empty());
    const TSaveLocation saved = owner.mainRecord;
    EXPECT_EQ(saved.m_mapNeedActivate.at(6).count("gate"), 1u);
    EXPECT_EQ(saved.m_mapNeedAccept.at(6).count("chest"), 1u);
    EXPECT_EQ(saved.m_mapNeedIterate.at(6).count("well"), 1u);
    centre.ApplyGameEndObjects(&mainDesc);
    EXPECT_EQ(owner.mainRecord, saved) << "the second call finds the lists empty";
}

TEST_F(ServicesTest, SavedRecordsOfTheFlow) {
    // Found counts with the separator after each.
    centre.m_GlobalObjectFind.resize(2);
    centre.m_GlobalObjectFind[0].found = 3;
    centre.StoreGlobalObjectFindCounts();
    EXPECT_EQ(owner.mainRecord.m_srControlCentreNumbers, "3|0|");

    // The four stored texts go to the game record's texts (m_srText1 to m_srText8): the first one
    // to the first three and the seventh, the others to the fourth, fifth and sixth.
    MakeSubLocations({{5}});
    location.Location[0].Games[0].path = "sub0/game5.xml";
    m_nCurrentSubLocation = 0;
    GameStateRecord& stored = owner.mainRecord.m_mapGames[0];
    stored.m_mapTexts1[5] = "first";
    stored.m_mapTexts2[5] = "unused";
    stored.m_mapTexts3[5] = "second";
    stored.m_mapTexts4[5] = "third";
    stored.m_mapTexts5[5] = "fourth";
    GameStateRecord record;
    ASSERT_TRUE(centre.ReadGameStateRecord(5, record));
    for (const std::string* text : {&record.m_srText1, &record.m_srText2, &record.m_srText3, &record.m_srText7})
        EXPECT_EQ(*text, "first");
    EXPECT_EQ(record.m_srText4, "second");
    EXPECT_EQ(record.m_srText5, "third");
    EXPECT_EQ(record.m_srText6, "fourth");
    EXPECT_EQ(record.m_srText0, "") << "not one of the eight";
    EXPECT_EQ(record.m_srNameDescGlobal, "sub0/game5.xml");
    EXPECT_FALSE(centre.ReadGameStateRecord(6, record)) << "no such game";

    // The unique names of the games linked to a finished game.
    location.Location[0].Games[0].unique_name = "well_opened";
    TGame finished;
    finished.m_Numbers = {5, 9};
    centre.RecordFinishedGameLinks(&finished);
    EXPECT_EQ(owner.mainRecord.m_setConditionNames, std::set<std::string>{"well_opened"});

    // The phase key: player name, sub-location, game; empty without player blocks.
    EXPECT_EQ(centre.MakePhaseKey(0, 0), "");
    TPlayerBlockDesc block;
    block.Name = "gardener";
    location.Players_Desc_Blocks = {block};
    m_nCurrentGame = 5;
    EXPECT_EQ(centre.MakePhaseKey(0, 0), "gardener05");
}

TEST_F(ServicesTest, ReleaseGamesDeletesEveryGameAndClearsTheRunningValues) {
    int deletions = 0;
    TGame mainDesc, addlyDesc;
    auto* main = new FakeGame(&mainDesc);
    auto* addly = new FakeGame(&addlyDesc, true);
    auto* resident = new FakeGame;
    for (FakeGame* g : {main, addly, resident}) g->deletions = &deletions;
    mainDesc.m_pGame = main;
    addlyDesc.m_pGame = addly;
    mainDesc.m_AddlyGames = {&addlyDesc};
    g_pMainGame = main;
    g_pAdditionalGame = addly;
    g_pResidentGame = resident;
    g_pMainGameDesc = g_pPhaseGameDesc = &mainDesc;
    g_bAddlyGameRunning = true;
    centre.ReleaseGames();
    EXPECT_EQ(deletions, 3);
    EXPECT_EQ(addlyDesc.m_pGame, nullptr);
    EXPECT_EQ(g_pMainGame, nullptr);
    EXPECT_EQ(g_pAdditionalGame, nullptr);
    EXPECT_EQ(g_pResidentGame, nullptr);
    EXPECT_EQ(g_pMainGameDesc, nullptr);
    EXPECT_EQ(g_pPhaseGameDesc, nullptr);
    EXPECT_FALSE(g_bAddlyGameRunning);
}

}  // namespace
