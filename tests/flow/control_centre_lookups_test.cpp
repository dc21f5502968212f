// The control centre's blocking object and blocking query, the mini-game information panels, and
// the game alpha that the game screen reads.
#include <gtest/gtest.h>

#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameScreenLookups.h"
#include "flow/GuiLookup.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/BlockingMovie.h"
#include "tests/support/FakeGame.h"
#include "tests/support/FakeWorldObject.h"

namespace {

struct ControlCentreLookupsTest : GuiFixture {
    // The right menu and the cached lookups refer to controls of the loaded screen, so they are
    // dropped before the base class takes the GUI down.
    void TearDown() override {
        g_pRightMenu = nullptr;
        ClearGuiObjectCache();
        GuiFixture::TearDown();
    }
    CGameControlCenter centre;
};

TEST_F(ControlCentreLookupsTest, BlockingObjectAndBlockingMovie) {
    FakeWorldObject door("door"), skipper("skipper");
    skipper.desc.skip_trans_blocking = true;
    centre.SetMiniWindowObject(&skipper, true);
    EXPECT_FALSE(centre.HasBlockingObject()) << "skip_trans_blocking never blocks";
    centre.SetMiniWindowObject(&door, true);
    EXPECT_TRUE(centre.HasBlockingObject());
    EXPECT_FALSE(centre.IsGameBlocked()) << "no movie of its own";
    // Taking away an object that is not the one kept must change nothing, so the door goes on
    // blocking until it is itself taken away.
    centre.SetMiniWindowObject(&skipper, false);
    EXPECT_TRUE(centre.HasBlockingObject()) << "only the blocking object itself clears it";
    centre.SetMiniWindowObject(&door, false);
    EXPECT_FALSE(centre.HasBlockingObject());

    // Constructing the movie is enough for the queries to find it; it is not handed to the centre.
    BlockingMovie movie;
    EXPECT_TRUE(centre.IsGameBlocked()) << "a blocking movie blocks without a blocking object";
    EXPECT_TRUE(centre.IsMiniWindowBusy());
    movie.Player()->finished = true;
    EXPECT_FALSE(centre.IsGameBlocked()) << "a finished movie blocks no more";
}

TEST_F(ControlCentreLookupsTest, MiniGameInfoNeedsTheRightMenu) {
    WriteLayout("screen.xml", Ctrl("right_menu", "<id>1</id>") + Ctrl("MiniGameInfo", "<id>2</id>") +
                                  Ctrl("MiniGameReset", "<id>3</id>"));
    ASSERT_TRUE(Load(2, "screen.xml"));
    // The two panels are switched in turn to show that either one is enough: first only the info
    // panel is enabled, then neither, then only the reset panel.
    Top(2, "MiniGameReset")->SetEnable(false);
    EXPECT_FALSE(centre.IsMiniGameInfoShown()) << "no right menu";
    g_pRightMenu = Top(2, "right_menu");
    EXPECT_TRUE(centre.IsMiniGameInfoShown());
    Top(2, "MiniGameInfo")->SetEnable(false);
    EXPECT_FALSE(centre.IsMiniGameInfoShown());
    Top(2, "MiniGameReset")->SetEnable(true);
    EXPECT_TRUE(centre.IsMiniGameInfoShown());
}

struct TurningGame : FakeGame {
    // Only the direction is kept, in the order of the calls, so one list shows both which way and
    // how often the field was turned.
    void RotateField(int direction) override { turns.push_back(direction); }
    std::vector<int> turns;
};

TEST_F(ControlCentreLookupsTest, MainGameQueriesAndForwarders) {
    WriteLayout("screen.xml", Ctrl("Get_Object", "<id>1</id>"));
    ASSERT_TRUE(Load(2, "screen.xml"));
    Top(2, "Get_Object")->SetVisible(false);
    EXPECT_FALSE(HasPendingObjects());
    EXPECT_FALSE(HasPendingNextGame());
    EXPECT_FALSE(IsMainGameFlightActive());
    OnLeftRotate();  // nothing without a main game

    TGame desc;
    TurningGame game;
    // The game and its description are set as separate globals; this game is built without a
    // description, so the queries can only get it from the second pointer.
    g_pMainGame = &game;
    g_pMainGameDesc = &desc;
    Top(2, "Get_Object")->SetVisible(true);
    EXPECT_TRUE(HasPendingObjects());
    EXPECT_FALSE(HasPendingNextGame());
    // The number 0 is a real game, so it must be told apart from no override at all, which is what
    // the line above checks.
    desc.m_nNextGameOverride = 0;
    EXPECT_TRUE(HasPendingNextGame()) << "an override of 0 counts";
    OnLeftRotate();
    OnRightRotate();
    // Left is passed on as 1 and right as 0. The call made before there was a main game must not
    // turn up here.
    EXPECT_EQ(game.turns, (std::vector<int>{1, 0}));

    g_pMainGame = nullptr;
    g_pMainGameDesc = nullptr;
}

TEST(GameAlpha, OverrideWinsFromZeroUp) {
    FakeGame game;
    game.alpha = 200;
    // A negative override means none, so the game's own 200 is used; 0 already counts and makes
    // the game fully transparent.
    game.alphaOverride = -1;
    EXPECT_EQ(game.GetGameAlpha(), 200);
    game.alphaOverride = 0;
    EXPECT_EQ(game.GetGameAlpha(), 0);
}

}  // namespace
