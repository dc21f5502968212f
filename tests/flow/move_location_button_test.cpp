// The move-location button: enabled exactly while the plain main game has a sub-game that leads to
// a location whose click object is in an accepted state and on screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeGame.h"
#include "tests/support/FakeWorldObject.h"

#include "data/LocationRecords.h"
#include "engine/util/EngineState.h"
#include "flow/ControlCentrePlaySteps.h"
#include "flow/FlowGlobals.h"
#include "flow/GuiLookup.h"
#include "flow/SceneScroll.h"
#include "world/WorldObjectRegistry.h"

namespace {

// Builds one sub-location with games 0, 1 and 2. Game 0 is the main game, and its single sub-game
// entry leads from the object "gate" to game 1, so every condition for an enabled button holds
// before a case changes anything.
struct MoveLocationButtonTest : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        ResetFlowGlobals();
        ResetSceneScroll();
        // Controls are looked up through a cache, so it is emptied here and again in TearDown to
        // keep one test's controls from being found by another.
        ClearGuiObjectCache();
        WriteLayout("screen.xml", Ctrl("ShowMoveLocation"));
        ASSERT_TRUE(Load(2, "screen.xml"));
        TSubLocation sub;
        sub.n = 0;
        for (int n : {0, 1, 2}) {
            TGame game;
            game.n = n;
            game.game_type = 5;
            sub.Games.push_back(game);
        }
        sub.Games[1].Location = true;  // game 1 is a location, game 2 a plain game
        // The games are complete before the sub-location is stored. main() returns a reference
        // into these vectors and FakeGame keeps its address, so no game may be added later.
        location.Location.push_back(sub);
        g_pLoadedLocation = &location;
        TSubGameDesc toLocation;
        toLocation.clk_object = "gate";
        toLocation.game = 1;
        toLocation.states = {1, 2};
        main().subgames = {toLocation};
        game = new FakeGame(&main());
        game->subGames = main().subgames;  // Play gives the game its own copy of the list
        g_pMainGame = game;
        GameEntry* entry = GetWorldObjectRegistry().RegisterGame(0, 0, 1024, 768, game);
        gate = new FakeWorldObject("gate");
        // Three states give the numbers 0, 1 and 2. The entry accepts 1 and 2, which leaves 0 as a
        // real state that is refused.
        gate->AddState().AddState().AddState();
        gate->EnterState(1);
        gate->SetPosition(100, 100);
        entry->objects.push_back(WorldObjectRef(gate));
    }
    void TearDown() override {
        // The registry still refers to the game, so it is taken out before the game is deleted.
        GetWorldObjectRegistry().RemoveGame(game);
        delete game;
        g_pLoadedLocation = nullptr;
        ResetFlowGlobals();
        ResetSceneScroll();
        ClearGuiObjectCache();
        GuiFixture::TearDown();
    }
    TGame& main() { return location.Location[0].Games[0]; }

    TLocation location;
    FakeGame* game = nullptr;
    FakeWorldObject* gate = nullptr;  // owned by the registry entry
};

TEST_F(MoveLocationButtonTest, EnabledOnlyForAVisibleAcceptedClickObjectOfALocation) {
    const float width = static_cast<float>(GetEngineStateInt(StateScreenWidth));
    // A row breaks at most one condition. The sub-game rows edit the game's own list, not the one
    // in its description.
    struct Case {
        const char* what;
        std::function<void()> change;
        bool enabled;
    };
    const Case cases[] = {
        {"the click object leads to a location", [] {}, true},
        {"an additional game runs", [] { g_bAddlyGameRunning = true; }, false},
        {"the main game is a hidden-object scene", [&] { main().game_type = 0; }, false},
        {"the object is in a state the entry does not accept", [&] { gate->EnterState(0); }, false},
        {"the object is scrolled off the screen", [&] { GetSceneScroll().offset = engVector{width, 0}; }, false},
        {"the entry leads to a plain game", [&] { game->subGames[0].game = 2; }, false},
        {"the click object is no object of the game", [&] { game->subGames[0].clk_object = "fence"; }, false},
        {"there is no main game", [] { g_pMainGame = nullptr; }, false},
    };
    CBaseGui* button = FindGuiObject("ShowMoveLocation");
    ASSERT_NE(button, nullptr);
    for (const Case& c : cases) {
        c.change();
        // The button starts in the opposite state, so an update that does nothing fails the row.
        button->SetEnable(!c.enabled);
        UpdateMoveLocationButton();
        EXPECT_EQ(button->IsEnabled(), c.enabled) << c.what;
        // Back to the enabling set-up for the next case.
        g_bAddlyGameRunning = false;
        // These lines undo what the rows change; a new row that touches something else needs its
        // own line here.
        main().game_type = 5;
        game->subGames[0].game = 1;
        game->subGames[0].clk_object = "gate";
        gate->EnterState(1);
        GetSceneScroll().offset = engVector{0, 0};
        g_pMainGame = game;
    }
}

}  // namespace
