// The control centre's record services (visits, per-game values, pruned items, played games, the
// last-game test, the global-object search counts) and the in-place restart of a running game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/FakeGame.h"
#include "tests/support/FakeProfiles.h"
#include "tests/support/RecordingEvents.h"

#include "data/LocationRecords.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStateQueries.h"
#include "flow/PlayHost.h"
#include "tests/support/NullPlayHost.h"
#include "player/SaveRecords.h"

namespace {

struct RecordsTest : ::testing::Test {
    void SetUp() override {
        ResetFlowGlobals();
        g_pGameControlCenter = &centre;
        profiles.current = &owner;
        location.TechName = "garden";
        g_pLoadedLocation = &location;
    }
    void TearDown() override {
        g_pLoadedLocation = nullptr;
        ResetFlowGlobals();
    }
    TSaveLocation& Save() { return owner.mainRecord; }

    CGameControlCenter centre;
    FakeProfileQueries profiles;
    FakeSaveLocationOwner owner;
    TLocation location;
};

TEST_F(RecordsTest, LocationVisitIsRecordedPerPlayerAndSavedOnlyWithAProfile) {
    g_nCurrentPlayer = 1;
    centre.RecordLocationVisit();
    EXPECT_EQ(Save().m_setSpareNames, (std::set<std::string>{"garden1"}));
    EXPECT_EQ(owner.saves, 1);

    profiles.current = nullptr;
    g_nCurrentPlayer = 0;
    centre.RecordLocationVisit();
    EXPECT_EQ(Save().m_setSpareNames.size(), 1u);
    EXPECT_EQ(owner.saves, 1);
}

TEST_F(RecordsTest, SubLocationGameValueGoesUnderTheGameOrTheTutorialsGame) {
    struct Case {
        int game, value;
        bool withEntry;
        std::map<int, int> expected;
    };
    const Case cases[] = {
        {5, 3, true, {{5, 3}}},
        {-1, 4, true, {{7, 4}}},  // the tutorial's current game
        {5, 3, false, {}},
    };
    for (const Case& c : cases) {
        Save().m_mapGames.clear();
        m_nCurrentSubLocation = 2;
        g_nTutorialMiniGame = 7;
        if (c.withEntry) Save().m_mapGames[2];
        centre.SetSubLocationGameValue(c.game, c.value);
        const GameStateRecord* entry = Save().FindObjectEntry(2);
        EXPECT_EQ((entry ? entry->m_mapExtraInts : std::map<int, int>{}), c.expected) << c.game;
    }
}

TEST_F(RecordsTest, PruningRemovesFinishedItemsOfTheCurrentPlayerKeepingTheOrder) {
    g_nCurrentPlayer = 1;
    std::vector<Item>& items = Save().GetLocationState(1).items;
    for (const char* name : {"key", "rope", "lamp", "coin"}) {
        Item item;
        item.name = name;
        item.finished = name[0] == 'r' || name[0] == 'c';
        items.push_back(item);
    }
    Save().GetLocationState(0).items = items;
    centre.PruneLocationItems();
    std::vector<std::string> left;
    for (const Item& item : Save().GetLocationState(1).items) left.push_back(item.name);
    EXPECT_EQ(left, (std::vector<std::string>{"key", "lamp"}));
    EXPECT_EQ(Save().GetLocationState(0).items.size(), 4u) << "the other player's state is kept";
}

TEST_F(RecordsTest, PlayedGamesTextListsTheDeveloperLabels) {
    centre.m_DeveloperLabelCounts = {{"chest", 2}, {"door", 1}};
    centre.StorePlayedGamesText();
    EXPECT_EQ(Save().m_srSpareText, "chest:2|door:1|");
}

// A game answering the last-game test as told.
struct RecordsLastGame : FakeGame {
    bool IsLastGame() override { return last; }
    bool last = true;
};

TEST_F(RecordsTest, LastGameCheckAsksTheMainGameOnlyForTheLastGameOfTheSubLocation) {
    TSubLocation sub;
    for (int n : {1, 2, 3}) {
        TGame game;
        game.n = n;
        sub.Games.push_back(game);
    }
    TGame stranger;
    stranger.n = 9;
    RecordsLastGame main;
    struct Case {
        bool withSub;
        int phase;  // -1 none, 0 a game of another list
        bool mainLast;
        bool expected;
    };
    const Case cases[] = {
        {false, 3, false, true}, {true, -1, false, true}, {true, 0, false, true},
        {true, 2, false, true},  {true, 3, false, false}, {true, 3, true, true},
    };
    for (const Case& c : cases) {
        g_pCurrentSubLocation = c.withSub ? &sub : nullptr;
        g_pPhaseGameDesc = c.phase == -1 ? nullptr : c.phase == 0 ? &stranger : sub.FindGame(c.phase);
        main.last = c.mainLast;
        g_pMainGame = &main;
        EXPECT_EQ(centre.IsLastGameCheck(), c.expected) << c.withSub << " " << c.phase << " " << c.mainLast;
    }
    g_pMainGame = nullptr;
}

TEST_F(RecordsTest, FoundGlobalObjectsCountByTheWholeNameAndTheShortFormEmptiesTheName) {
    centre.m_GlobalObjectFind.resize(3);
    centre.m_GlobalObjectFind[0].object = "coin";
    centre.m_GlobalObjectFind[1].object = "coins";
    centre.m_GlobalObjectFind[2].object = "coin";
    EXPECT_EQ(centre.CountGlobalObjectFound("coin"), 2);
    CGameControlCenter::s_sFoundGlobalObject = "coins";
    EXPECT_EQ(centre.CountGlobalObjectFound(), 1);
    EXPECT_TRUE(CGameControlCenter::s_sFoundGlobalObject.empty());
    EXPECT_EQ(centre.CountGlobalObjectFound(), 0);
    std::vector<int> found;
    for (const auto& entry : centre.m_GlobalObjectFind) found.push_back(entry.found);
    EXPECT_EQ(found, (std::vector<int>{1, 1, 1}));
    centre.StoreGlobalObjectFindCounts();
    EXPECT_EQ(Save().m_srControlCentreNumbers, "1|1|1|");
}

TEST_F(RecordsTest, ResolvingSpritesWithoutResourcesEmptiesTheList) {
    TGame game;
    game.Backgrounds = {"spt_back"};
    std::vector<Sprite*> sprites(2, nullptr);
    centre.ResolveGameSprites(game, nullptr, sprites);
    EXPECT_TRUE(sprites.empty());
    EXPECT_EQ(game.m_pSpriteWin, nullptr);
}

// A game that records the restart's calls in order.
struct RecordsRestartingGame : FakeGame {
    using FakeGame::FakeGame;
    bool AnnouncesRestart() override { return announce; }
    bool AnnouncesRestartSolved() override { return solved; }
    void SetRestartValue(int value) override { calls.push_back("SetRestartValue" + std::to_string(value)); }
    void SetMode(int mode) override { calls.push_back("SetMode" + std::to_string(mode)); }
    bool ReloadDescription() override {
        calls.push_back("Reload");
        return true;
    }
    void UpdateMiniWindow(float) override { calls.push_back("UpdateMiniWindow"); }
    CBaseGame* OwnAdditionalGame() override { return own; }
    bool announce = false, solved = false;
    CBaseGame* own = nullptr;
};

TEST_F(RecordsTest, RestartAnnouncesCountsReloadsAndStepsTheGameOnce) {
    struct Case {
        bool announce, solved;
        std::vector<int> events;
    };
    const Case cases[] = {{false, false, {}}, {true, false, {18}}, {true, true, {19}}};
    for (const Case& c : cases) {
        RecordingEvents events({18, 19});
        TGame desc;
        desc.n = 4;
        desc.easy_game = 14;
        desc.hard_game = -1;
        RecordsRestartingGame game(&desc);
        game.announce = c.announce;
        game.solved = c.solved;
        Save().m_mapGames.clear();
        m_nCurrentSubLocation = 0;
        Save().m_mapGames[0];
        centre.m_bRestartOnPlay = true;
        centre.RestartGame(&game);
        EXPECT_EQ(events.Ids(), c.events);
        EXPECT_EQ(game.calls, (std::vector<std::string>{"SetRestartValue1", "SetMode0", "Reload", "UpdateMiniWindow",
                                                        "Update", "SetRestartValue1"}));
        EXPECT_EQ(Save().FindObjectEntry(0)->m_mapRunningValuesA, (std::map<int, int>{{4, 1}, {14, 1}}));
        EXPECT_FALSE(centre.m_bRestartOnPlay);
    }
}

TEST_F(RecordsTest, RestartTakesTheGamesOwnAdditionalGameAlongAndANullGameDoesNothing) {
    TGame desc;
    desc.n = 1;
    RecordsRestartingGame own;
    RecordsRestartingGame game(&desc);
    game.own = &own;
    centre.RestartGame(&game);
    EXPECT_EQ(own.calls, (std::vector<std::string>{"SetRestartValue1", "SetMode0", "Reload", "UpdateMiniWindow",
                                                   "Update", "SetRestartValue1"}));
    EXPECT_EQ(game.CountOf("Reload"), 1);
    centre.RestartGame(nullptr);
    EXPECT_EQ(game.CountOf("Reload"), 1);
}

// The toolbar host that records the games it refreshes for.
struct RecordsToolbarHost : NullPlayHost {
    void RefreshToolbarForGame(CBaseGame* game) override { refreshed.push_back(game); }
    std::vector<CBaseGame*> refreshed;
};

TEST_F(RecordsTest, PuzzleToolbarRefreshesWithAPanelAndHandsThePuzzleBackWithoutOne) {
    RecordsToolbarHost host;
    SetPlayHost(&host);
    FakeGame puzzle, other;
    GetGameFamilyTests().isFirstFamilyPuzzle = [&](CBaseGame* game) { return game == &puzzle; };
    g_pAdditionalGame = &other;
    EXPECT_EQ(centre.RefreshPuzzleToolbarFor(), nullptr);
    g_pAdditionalGame = &puzzle;
    EXPECT_EQ(centre.RefreshPuzzleToolbarFor(), &puzzle);
    EXPECT_TRUE(host.refreshed.empty());
    centre.m_pToolbarPanel = reinterpret_cast<CToolbarPanel*>(&host);  // only tested for presence
    EXPECT_EQ(centre.RefreshPuzzleToolbarFor(), nullptr);
    EXPECT_EQ(host.refreshed, (std::vector<CBaseGame*>{&puzzle}));
    centre.m_pToolbarPanel = nullptr;
    ResetGameFamilyTests();
    SetPlayHost(nullptr);
}

}  // namespace
