// What the location asks of the live movie players (plays, flagged plays, shown), the control
// centre's movie zoom memory, and the end of every live player with the control centre.
#include <gtest/gtest.h>

#include "data/MovieRecords.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStateQueries.h"
#include "flow/GuiLookup.h"
#include "flow/LocationLookups.h"
#include "flow/LocationLookupsMovies.h"
#include "tests/support/FakeProfiles.h"
#include "flow/SceneScroll.h"
#include "game/GameWorldQueries.h"
#include "gui/BaseGui.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeGame.h"
#include "tests/support/FakeWorldObject.h"
#include "world/WorldObjectRegistry.h"
#include "world/MovieManager.h"
#include "world/MoviePlayer.h"

namespace {

// Sets up the global state that the location's lookups read, such as live movie players, the main
// and additional games, the scroll and the placed objects, and asks again after each change. The
// movie tests create players by name from three declared movies that differ in one flag. The
// registry fixture resets the shared state before and after each test, because the lookups take
// most of it from globals and not from arguments.
struct LocationMoviesTest : ::testing::Test {
    void SetUp() override {
        TTarvexMovie plain, top, zoom;
        top.top_video = true;
        zoom.is_zoom_scene = true;
        GetMovieManager().DeclareMovie("plain", plain);
        GetMovieManager().DeclareMovie("top", top);
        GetMovieManager().DeclareMovie("zoom", zoom);
    }
    // Players live in the global manager, so any left over would count as playing in the next
    // test.
    void TearDown() override { GetMovieManager().DestroyAllMovies(); }
};

TEST_F(LocationMoviesTest, QueriesCountOnlyLivePlayingPlayers) {
    EXPECT_FALSE(IsAnyMoviePlaying());
    CMoviePlayer* plain = GetMovieManager().Create("plain");
    ASSERT_NE(plain, nullptr);
    // A player counts as playing from its creation, before its first step.
    EXPECT_TRUE(IsAnyMoviePlaying());
    EXPECT_TRUE(HasShownMoviePlayer(false));

    plain->playerAlpha = 0;  // hidden: plays but is not shown, except for the developer overlay
    EXPECT_FALSE(HasShownMoviePlayer(false));
    EXPECT_TRUE(HasShownMoviePlayer(true));

    // The alpha is still 0 here: a hidden player interrupts just as a shown one does.
    ASSERT_NE(FindInterruptingMovie(), nullptr);
    EXPECT_EQ(FindInterruptingMovie()->name, "plain");
    // A movie that hides the interface holds it from its first step until it stops.
    EXPECT_FALSE(IsInterfaceHeldByMovie());
    plain->interfaceHidden = true;
    EXPECT_FALSE(IsInterfaceHeldByMovie()) << "not started yet";
    plain->started = true;
    EXPECT_TRUE(IsInterfaceHeldByMovie());
    plain->interfaceHidden = false;
    EXPECT_FALSE(IsInterfaceHeldByMovie());
    // A mini-game's own movie, which the game steps and halts, interrupts nothing; it still plays.
    plain->drivenByGame = true;
    EXPECT_EQ(FindInterruptingMovie(), nullptr);
    EXPECT_TRUE(IsAnyMoviePlaying());
    plain->drivenByGame = false;
    CMoviePlayer* top = GetMovieManager().Create("top");
    // The two players drop out for different reasons: this one is finished, while the plain one is
    // not finished but has stopped playing. Either is enough.
    top->finished = true;  // an ended player is not live
    plain->playing = false;
    EXPECT_FALSE(IsAnyMoviePlaying());
}

TEST_F(LocationMoviesTest, MovieZoomRemembersTheZoomingPlayerUntilNoneIsLive) {
    ResetFlowGlobals();
    {
        // The inner block ends the control centre before the last check, which looks at what its
        // destructor leaves.
        CGameControlCenter centre;
        centre.UpdateMovieZoom();
        EXPECT_EQ(centre.m_pZoomMoviePlayer, nullptr);
        GetMovieManager().Create("plain");
        // Created after the plain player, so it is found by its movie's zoom flag and not by being
        // first.
        CMoviePlayer* zoom = GetMovieManager().Create("zoom");
        centre.UpdateMovieZoom();
        EXPECT_EQ(centre.m_pZoomMoviePlayer, zoom);
        // Marking the player finished is enough for the next update to forget it; nothing has
        // destroyed it yet.
        zoom->finished = true;
        centre.UpdateMovieZoom();
        EXPECT_EQ(centre.m_pZoomMoviePlayer, nullptr);
    }
    EXPECT_EQ(GetMovieManager().LiveNames().size(), 0u) << "the control centre's end destroys every live player";
}

// A board answering the forwarded operations and recording them.
struct LookupsBoard : FakeGame {
    bool UsesInventoryDialog() override { return true; }
    void RenderSceneLayer() override { calls.push_back("RenderSceneLayer"); }
    bool TakesInventoryInput() override { return true; }
    // Changes only x, from the caller's 10 to 64, which shows that the caller's own point is
    // passed through.
    bool GetScrollSnap(engVector& point) override {
        point.x = 64;
        return true;
    }
    void RestartBoard() override { calls.push_back("RestartBoard"); }
    void RefreshSceneItems() override { calls.push_back("RefreshSceneItems"); }
};

TEST(LocationLookupsTest, ForwardersReachTheMainGameAndAnswerFalseWithoutOne) {
    ResetFlowGlobals();
    engVector point{10, 0};
    EXPECT_FALSE(ForwardInventoryDialogTest());
    EXPECT_FALSE(ForwardInventoryInput());
    EXPECT_FALSE(ForwardScrollSnap(point));
    // These three return nothing to check; without a main game they must simply do nothing.
    ForwardRenderSceneLayer();
    OnRestartSplashClosed();
    OnShowMoveLocation();

    LookupsBoard board;
    g_pMainGame = &board;
    EXPECT_TRUE(ForwardInventoryDialogTest());
    EXPECT_TRUE(ForwardInventoryInput());
    EXPECT_TRUE(ForwardScrollSnap(point));
    EXPECT_FLOAT_EQ(point.x, 64);
    ForwardRenderSceneLayer();
    OnRestartSplashClosed();
    OnShowMoveLocation();
    // Closing the restart splash restarts the board, and showing the move location refreshes the
    // items. Three entries also mean that the calls made without a game were not stored for later.
    EXPECT_EQ(board.calls, (std::vector<std::string>{"RenderSceneLayer", "RestartBoard", "RefreshSceneItems"}));
    g_pMainGame = nullptr;
}

TEST(LocationLookupsTest, SideOfViewAgainstTheScrolledVisiblePart) {
    struct Case {
        float x, scroll, view, screen;
        ViewSide side;
    };
    // The visible part runs from the scroll to the scroll plus the view: with scroll 200 it is 200
    // to 1224, so 1100 is inside and 150 lies to the left. On the 800 screen, narrower than the
    // view, the right edge is at half the view, 512, so 500 is inside and 600 is not.
    const Case cases[] = {
        {100, 0, 1024, 1280, ViewSide::Inside},  {-1, 0, 1024, 1280, ViewSide::Left},
        {1025, 0, 1024, 1280, ViewSide::Right},  {1100, 200, 1024, 1280, ViewSide::Inside},
        {150, 200, 1024, 1280, ViewSide::Left},  {600, 0, 1024, 800, ViewSide::Right},  // narrow screen: half
        {500, 0, 1024, 800, ViewSide::Inside},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetSideOfView(c.x, c.scroll, c.view, c.screen), c.side) << c.x << " " << c.scroll << " " << c.screen;
}

struct LocationLookupsRegistryTest : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        ResetFlowGlobals();
        ResetSceneScroll();
        ClearGuiObjectCache();
        GetWorldObjectRegistry().ReleaseAll();
    }
    void TearDown() override {
        GetWorldObjectRegistry().ReleaseAll();
        GetWorldObjectRegistry().UpdateObjects(0);
        ClearGuiObjectCache();
        ResetSceneScroll();
        ResetFlowGlobals();
        GuiFixture::TearDown();
    }
    // Registers the game and gives it an object whose hit area starts at x, is w wide and 100
    // high. The registry entry holds the object; the returned pointer lets a test change it
    // afterwards.
    FakeWorldObject* Place(CBaseGame* game, const char* name, float x, float w) {
        GameEntry* entry = GetWorldObjectRegistry().RegisterGame(0, 0, 1024, 768, game);
        auto* object = new FakeWorldObject(name, name, game);
        object->position.x = x;
        object->hitX = x;
        object->hitW = w;
        object->hitH = 100;
        entry->objects.push_back(WorldObjectRef(object));
        return object;
    }
};

TEST_F(LocationLookupsRegistryTest, AdditionalGameObjectsCountOnlyInAFramedWindow) {
    FakeGame addly;
    TSubGameDesc entry;
    // The wheel covers x from 100 to 150, so 120 hits it and 300 misses. The conditions are then
    // met one by one: an open additional game, its sub-game entry, and a framed window.
    Place(&addly, "wheel", 100, 50);
    EXPECT_FALSE(IsOverAdditionalGameObject(engVector{120, 50})) << "no additional game open";
    g_pAdditionalGame = &addly;
    EXPECT_FALSE(IsOverAdditionalGameObject(engVector{120, 50})) << "no sub-game entry";
    addly.subGameDesc = &entry;
    struct Case {
        float windowX, px;
        bool over;
    };
    // A window at x 9 does not count as framed and one at 10 does, with the same point over the
    // wheel.
    for (const Case& c : {Case{9, 120, false}, Case{10, 120, true}, Case{10, 300, false}}) {
        entry.sub_game_block.window_pos.x = c.windowX;
        EXPECT_EQ(IsOverAdditionalGameObject(engVector{c.px, 50}), c.over) << c.windowX << " " << c.px;
    }
    EXPECT_TRUE(GetGameWorldQueries().PointOverAdditionalGame(120, 50)) << "the game hit tests ask the same";
}

TEST_F(LocationLookupsRegistryTest, MoveLocationButtonFollowsTheSubGamesLeadingToAVisibleLocation) {
    WriteLayout("screen.xml", Ctrl("ShowMoveLocation"));
    ASSERT_TRUE(Load(2, "screen.xml"));
    CBaseGui* button = Top(2, "ShowMoveLocation");
    ASSERT_NE(button, nullptr);

    TLocation location;
    TSubLocation sub;
    sub.n = 0;
    TGame mainDesc, target;
    mainDesc.n = 1;
    mainDesc.Location = true;  // the location's own game: no hidden-object mode
    target.n = 5;
    target.Location = true;
    sub.Games = {mainDesc, target};
    location.Location.push_back(sub);
    g_pLoadedLocation = &location;
    m_nCurrentSubLocation = 0;
    // The game is given the record inside the location, not the local mainDesc, which was only
    // copied into it.
    FakeGame main(&location.Location[0].Games[0]);
    g_pMainGame = &main;
    TSubGameDesc leads;
    // The entry leads to the target by its number, 5, and holds only while the door is in state 1.
    leads.game = 5;
    leads.clk_object = "door";
    leads.state = 1;
    main.subGames.push_back(leads);
    FakeWorldObject* door = Place(&main, "door", 300, 10);

    struct Case {
        bool addlyRunning;
        int state;
        float scroll;
        bool enabled;
    };
    // The first row meets every condition. Each other row spoils one: an additional game runs, the
    // door is in the wrong state, or a scroll of 400 has moved past the door at 300.
    const Case cases[] = {
        {false, 1, 0, true}, {true, 1, 0, false}, {false, 2, 0, false}, {false, 1, 400, false},
    };
    for (const Case& c : cases) {
        g_bAddlyGameRunning = c.addlyRunning;
        door->stateIndex = c.state;
        GetSceneScroll().offset.x = c.scroll;
        // The button starts in the opposite state, so the check passes only if the update really
        // sets it.
        button->SetEnable(!c.enabled);
        UpdateMoveLocationButton();
        EXPECT_EQ(button->IsEnabled(), c.enabled) << c.addlyRunning << " " << c.state << " " << c.scroll;
    }
    // The first row's conditions are restored below, and the target game's location flag is the
    // one difference.
    location.Location[0].Games[1].Location = false;
    g_bAddlyGameRunning = false;
    GetSceneScroll().offset.x = 0;
    UpdateMoveLocationButton();
    EXPECT_FALSE(button->IsEnabled()) << "the entry must lead to a location game";
    // Both globals point to locals of this test, so they are cleared before those end.
    g_pMainGame = nullptr;
    g_pLoadedLocation = nullptr;
}

}  // namespace
