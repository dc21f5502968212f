// The developer game list: shown only with its switch and its background, back at the top when
// switched on, and a click on a row starting its game and counting the start ("F9-%d") so the row
// shows in the played colour afterwards.
#include "flow/DeveloperGameList.h"

#include <vector>

#include "data/LocationRecords.h"
#include "tests/flow/MiniWindowFixture.h"

namespace {

namespace dgl = developer_game_list;

struct GameListTest : miniwindow::Fixture {
    void SetUp() override {
        miniwindow::Fixture::SetUp();
        Write("list.res", "Texture marker { filename = \"Textures/marker.png\" }\n"
                          "Sprite spt_game_list_back { texture = marker rect = 0, 0, 8, 8 }\n");
        listResources = std::make_unique<ResourceManager>("list.res");
        g_pLocationResources = listResources.get();
        Game(3).game_type = 0;  // a scene of the location's own, and a mini-window game of game 0
        DebugGameListShown() = true;
    }
    void TearDown() override {
        g_pLocationResources = resources.get();
        listResources.reset();
        miniwindow::Fixture::TearDown();
    }
    // One frame of the list with the pointer at (x, y) and the left button held or not.
    void Frame(float x, float y, bool held) {
        host.mouseX = x;
        host.mouseY = y;
        host.held = held;
        centre.DumpGameList();
    }
    int Counter(int game) { return owner.mainRecord.GetCounter(dgl::CounterName(game), false); }

    std::unique_ptr<ResourceManager> listResources;
};

// The scenes are the location games of game type 0 numbered below 150, the mini-games the games
// of the mini-window sub-game records, the third list the sub-games; each in number order.
TEST_F(GameListTest, TheListsSplitScenesFromMiniGames) {
    TSubLocation sub = location.Location[0];
    sub.Games[2].game_type = 0;                    // game 2: a scene as well
    sub.Games[0].subgames[2].mini_window = false;  // game 3 no longer opens in the mini window
    sub.Games[4].sub_game = true;
    TGame late = sub.Games[0];
    late.n = 150;
    late.subgames.clear();
    sub.Games.push_back(late);  // numbered 150: no scene of the list
    TGame twin = sub.Games[1];
    twin.game_type = 0;
    sub.Games.push_back(twin);  // a second game 1: the first one decides
    TSubLocation* before = g_pCurrentSubLocation;
    g_pCurrentSubLocation = &sub;
    Frame(0, 0, false);
    g_pCurrentSubLocation = before;
    EXPECT_EQ(centre.m_GameListCache.scenes, (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(centre.m_GameListCache.miniGames, (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(centre.m_GameListCache.others, (std::vector<int>{4}));
}

TEST_F(GameListTest, SwitchingTheListOnGoesBackToTheTop) {
    centre.m_GameListOverlay.firstVisible = 5;
    mainGame->mapReturn = 4;
    Frame(0, 0, false);
    EXPECT_EQ(centre.m_GameListOverlay.firstVisible, 0);
    EXPECT_TRUE(centre.m_GameListOverlay.shown);
    EXPECT_EQ(mainGame->mapReturn, -1);
    // While it stays on, the scroll stays where it is.
    centre.m_GameListOverlay.firstVisible = 3;
    Frame(0, 0, false);
    EXPECT_EQ(centre.m_GameListOverlay.firstVisible, 3);
    // Off, it only remembers that; on again, it starts at the top.
    DebugGameListShown() = false;
    Frame(0, 0, false);
    EXPECT_FALSE(centre.m_GameListOverlay.shown);
    DebugGameListShown() = true;
    Frame(0, 0, false);
    EXPECT_EQ(centre.m_GameListOverlay.firstVisible, 0);
}

// The lists follow the sub-location: entering another one, or switching the list on again after
// the games changed, shows the games of now.
TEST_F(GameListTest, TheListsAreMadeAgainForAnotherSubLocation) {
    Frame(0, 0, false);
    EXPECT_EQ(centre.m_GameListCache.scenes, (std::vector<int>{0, 3}));
    TSubLocation other = location.Location[0];
    other.Games.resize(2);  // games 0 and 1 only, and only game 1 in the mini window
    other.Games[0].subgames.resize(1);
    TSubLocation* before = g_pCurrentSubLocation;
    g_pCurrentSubLocation = &other;
    Frame(0, 0, false);
    EXPECT_EQ(centre.m_GameListCache.scenes, (std::vector<int>{0}));
    EXPECT_EQ(centre.m_GameListCache.miniGames, (std::vector<int>{1}));
    g_pCurrentSubLocation = before;
    Frame(0, 0, false);
    EXPECT_EQ(centre.m_GameListCache.scenes, (std::vector<int>{0, 3}));
}

TEST_F(GameListTest, AMiniGameStartedFromTheListShowsInThePlayedColour) {
    const float rowTop = dgl::RowTop(1, 0);  // the second mini-game: game 2
    EXPECT_EQ(dgl::RowColour(dgl::StartedBefore(2), false), dgl::kFreshColour);
    Frame(600, rowTop + 5, false);
    Frame(600, rowTop + 5, true);
    ASSERT_NE(g_pAdditionalGame, nullptr);
    EXPECT_EQ(g_pAdditionalGame->GetGameNumber(), 2);
    EXPECT_EQ(Counter(2), 1);
    EXPECT_FALSE(DebugGameListShown());
    EXPECT_EQ(dgl::RowColour(dgl::StartedBefore(2), false), dgl::kPlayedColour);
    EXPECT_EQ(dgl::RowColour(dgl::StartedBefore(2), true), dgl::kHoverColour);
    EXPECT_EQ(dgl::RowColour(dgl::StartedBefore(1), false), dgl::kFreshColour);
}

TEST_F(GameListTest, ASceneRowBecomesTheNextMainGameWithItsSavedTextsErased) {
    GameStateRecord& state = owner.mainRecord.m_mapGames[0];
    state.m_mapTexts1[3] = "a";
    state.m_mapTexts2[3] = "b";
    const float rowTop = dgl::RowTop(1, 0);  // the second scene: game 3
    // A button already held when the pointer arrives starts nothing.
    Frame(300, 5, true);
    Frame(100, rowTop + 5, true);
    EXPECT_EQ(Counter(3), 0);
    Frame(100, rowTop + 5, false);
    Frame(100, rowTop + 5, true);
    EXPECT_EQ(mainGame->mapReturn, 3);
    EXPECT_EQ(Counter(3), 1);
    EXPECT_FALSE(state.m_mapTexts1.count(3));
    EXPECT_FALSE(state.m_mapTexts2.count(3));
    EXPECT_EQ(g_pAdditionalGame, nullptr);
}

TEST_F(GameListTest, WithoutItsBackgroundTheListDoesNothing) {
    g_pLocationResources = resources.get();
    centre.m_GameListOverlay.firstVisible = 5;
    Frame(600, dgl::RowTop(0, 0) + 5, true);
    EXPECT_EQ(centre.m_GameListOverlay.firstVisible, 5);
    EXPECT_EQ(Counter(1), 0);
    EXPECT_TRUE(centre.m_GameListOverlay.shown) << "it remembers the switch";
}

}  // namespace
