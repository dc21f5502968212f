// What a running game learns from the program by default, without an installed fake: the games,
// the player and the control centre's mini window from the flow; a game's alternate view, title
// and path variant from its record; the close-button layer from the sub-location's items.
#include <gtest/gtest.h>

#include "data/LocationRecords.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStage.h"
#include "flow/GameStateQueries.h"
#include "game/GameWorldQueries.h"
#include "game/RegistryWorldQueries.h"
#include "gui/GuiHost.h"
#include "tests/support/NullGuiHost.h"
#include "tests/support/FakeGame.h"

namespace {

// Each test sets up the flow's globals by hand and reads them back through the world queries in
// use when no fake is installed.
struct GameWorldDefaultsTest : ::testing::Test {
    // The globals outlive a test while the objects they point at are mostly its locals. Without
    // this reset, g_pCurrentSubLocation would still point into a destroyed TLocation and a later
    // test would start as player 1.
    void TearDown() override {
        g_pMainGame = g_pAdditionalGame = g_pResidentGame = g_pOutgoingGame = nullptr;
        g_nCurrentPlayer = 0;
        g_pLoadedLocation = nullptr;
        g_pCurrentSubLocation = nullptr;
    }
    GameWorldQueries& world = GetGameWorldQueries();
};

// A world whose progress state is set by the test.
struct StatedWorld : NeutralWorldQueries {
    int state = 1;
    // The game number is ignored, so one stated value answers for whichever game is asked about.
    int GameState(int) override { return state; }
};

TEST_F(GameWorldDefaultsTest, GamesPlayerAndControlCentreComeFromTheFlow) {
    FakeGame main, additional;
    EXPECT_FALSE(world.HasControlCentre());
    EXPECT_EQ(world.MainGame(), nullptr);
    g_pMainGame = &main;
    g_pAdditionalGame = &additional;
    g_nCurrentPlayer = 1;
    EXPECT_EQ(world.MainGame(), &main);
    EXPECT_EQ(world.AdditionalGame(), &additional);
    EXPECT_EQ(world.CurrentPlayer(), 1);

    // Nothing is assigned here, yet the next check expects a control centre: constructing one is
    // enough to make it known. The checks for its absence must therefore come first.
    CGameControlCenter centre;
    EXPECT_TRUE(world.HasControlCentre());
    EXPECT_FALSE(world.MiniWindowBusy());
    for (int state : {1, 2}) {
        centre.m_nMiniEffectState = state;
        EXPECT_TRUE(world.MiniWindowBusy()) << state;
    }
    centre.m_nMiniEffectState = 0;
    EXPECT_FALSE(world.MiniWindowBusy());
}

TEST_F(GameWorldDefaultsTest, ADroppedGameLeavesEverySlotButIsNotDeleted) {
    CGameControlCenter centre;
    // Declared before the game, which keeps this counter's address, so the counter outlives it.
    int deletions = 0;
    FakeGame game, other;
    game.deletions = &deletions;
    // One game fills every slot at once, so a drop that stopped at the first match would fail the
    // loop below.
    g_pMainGame = g_pAdditionalGame = g_pResidentGame = g_pOutgoingGame = &game;
    centre.m_pMiniWindowGame = centre.m_pFinishRequest = &game;
    centre.m_pGameStage = new GameStage(&game);
    world.DropGame(&other);
    EXPECT_EQ(g_pMainGame, &game) << "another game's drop changes nothing";
    world.DropGame(&game);
    for (CBaseGame* slot : {g_pMainGame, g_pAdditionalGame, g_pResidentGame, g_pOutgoingGame,
                            centre.m_pMiniWindowGame, centre.m_pFinishRequest, centre.m_pGameStage->GetGame()})
        EXPECT_EQ(slot, nullptr);
    // Read while the game is still in scope, so a deletion counted here could only come from the
    // drop.
    EXPECT_EQ(deletions, 0);
}

TEST_F(GameWorldDefaultsTest, ADestroyedGameLeavesTheSlotsEvenWithoutAControlCentre) {
    FakeGame other;
    g_pResidentGame = &other;
    {
        // The inner scope ends this game's life before the checks. No DropGame call is made, so
        // destruction itself must clear the slots, and only those holding this game.
        FakeGame game;
        g_pMainGame = g_pAdditionalGame = g_pOutgoingGame = &game;
    }
    EXPECT_EQ(g_pMainGame, nullptr);
    EXPECT_EQ(g_pAdditionalGame, nullptr);
    EXPECT_EQ(g_pOutgoingGame, nullptr);
    EXPECT_EQ(g_pResidentGame, &other);
}

TEST_F(GameWorldDefaultsTest, AlternateViewFollowsStateAndPathVariant) {
    struct Case {
        const char* what;
        int state;
        const char* top;
        const char* inside;
        bool miniGame;
        bool expected;
    };
    // A path that fits the state decides first: the top path in state 0, the inside path in state
    // 2. The mini-game flag counts only when both paths are empty, and then inverted. In the first
    // four rows that flag alone would give the opposite answer.
    const Case cases[] = {
        {"state 0 with a top path", 0, "top.xml", "", true, true},
        {"state 2 with an inside path", 2, "", "in.xml", true, true},
        {"state 1 with a top path", 1, "top.xml", "", false, false},
        {"state 0 with only an inside path", 0, "", "in.xml", false, false},
        {"no paths, not a mini-game", 1, "", "", false, true},
        {"no paths, a mini-game", 0, "", "", true, false},
    };
    StatedWorld stated;
    for (const Case& c : cases) {
        // A fresh record for each case, declared before the game that holds its address.
        TGame desc;
        desc.path_top = c.top;
        desc.path_inside = c.inside;
        FakeGame game(&desc, c.miniGame);
        stated.state = c.state;
        EXPECT_EQ(stated.AlternateViewActive(&game), c.expected) << c.what;
    }
    EXPECT_FALSE(stated.AlternateViewActive(nullptr));
}

TEST_F(GameWorldDefaultsTest, TitleAndPathVariantOfTheRecord) {
    TGame desc;
    desc.path = "game.xml";
    desc.path_top = "top.xml";
    desc.path_inside = "in.xml";
    desc.path_behavior = "act.xml";
    desc.m_RunTimeName = "game_hard.xml";
    EXPECT_EQ(world.RunTimeTitle(&desc), "game_hard.xml");
    EXPECT_EQ(world.RunTimeTitle(nullptr), "");
    EXPECT_EQ(world.PathVariant(&desc, "path_top"), "top.xml");
    EXPECT_EQ(world.PathVariant(&desc, "path_inside"), "in.xml");
    EXPECT_EQ(world.PathVariant(&desc, "path_behavior"), "act.xml");
    EXPECT_EQ(world.PathVariant(&desc, "path"), "game.xml");
    EXPECT_EQ(world.PathVariant(nullptr, "path_top"), "");
}

TEST_F(GameWorldDefaultsTest, CloseButtonLayerOfTheCurrentSubLocationsItem) {
    TLocation location;
    // Sized before any address is taken, since a later resize could move the elements
    // g_pCurrentSubLocation points into.
    location.Location.resize(2);
    TGame owner;
    TSubGameDesc item;
    // The lookup goes from the current sub-location through its games to their sub-game items, and
    // matches on this number: 7 yields layer 40, 8 finds nothing.
    item.game = 7;
    item.sub_game_block.button_close_layer = 40;
    owner.subgames.push_back(item);
    location.Location[1].Games.push_back(owner);
    // A start value no item carries, so reading 40 later proves the call wrote it.
    int layer = -5;
    EXPECT_FALSE(world.CloseButtonLayer(7, &layer)) << "no control centre";
    CGameControlCenter centre;
    g_pLoadedLocation = &location;
    g_pCurrentSubLocation = &location.Location[1];
    EXPECT_TRUE(world.CloseButtonLayer(7, &layer));
    EXPECT_EQ(layer, 40);
    EXPECT_FALSE(world.CloseButtonLayer(8, &layer));
    g_pCurrentSubLocation = &location.Location[0];
    EXPECT_FALSE(world.CloseButtonLayer(7, &layer)) << "the item of another sub-location";
}

// A GUI host that keeps the game cursor it is given.
struct CursorHost : NullGuiHost {
    CursorHost() { SetGuiHost(this); }
    // The host is a local of the test, so it must unregister before it goes.
    ~CursorHost() override { SetGuiHost(nullptr); }
    void SetGameCursor(int index, float a, bool withAngle) override {
        kind = index;
        // The angle is kept only when flagged as given, so the test's 3.0 also proves that
        // SetRenderCursor passes the flag.
        if (withAngle) angle = a;
    }
    int kind = -1;
    float angle = 0;
};

TEST_F(GameWorldDefaultsTest, RenderCursorIsTheGameCursorWithItsAngle) {
    CursorHost host;
    world.SetRenderCursor(5, 3.0f);
    EXPECT_EQ(host.kind, 5);
    EXPECT_EQ(host.angle, 3.0f);
}

}  // namespace
