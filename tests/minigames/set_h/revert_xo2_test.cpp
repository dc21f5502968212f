// The reverse hidden-object scene solved by final object states (157) as the main game: solved at
// the first update once every described object stands in its last state and reported 1000 ms later,
// the developer's list of unfinished objects that solves, the skip hook that finishes every object,
// the inventory skin of the game's parameter, and a run without a toolbar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/FindObject.h"
#include "game/LocationHost.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/bases/MiniGameBases.h"
#include "minigames/set_h/MiniGamesSetH.h"
#include "minigames/set_h/RevertXO2.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetHStateFixtures.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kRevertXO2Type = 157;

// Runs the game on the plain harness. The fixture's drawer, whose last state is 1, is the object
// that keeps the game from being solved.
class RevertXO2Test : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGameBases();
        RegisterMiniGamesSetH();
    }
    // The developer switch belongs to the shared location host and outlives the game; left on, it
    // would solve the games of later tests as well.
    void TearDown() override { GetLocationHost().DeveloperSwitches().debugLines = false; }
    // Gives null when the harness cannot make the game or it is of another class. Two frames have
    // already run when it returns.
    CRevertXO_2* Make(const MiniGameFixture& fixture = revert_xo2_fixture::Fixture()) {
        if (!harness.make(kRevertXO2Type, fixture)) return nullptr;
        harness.frames(2);
        game = dynamic_cast<CRevertXO_2*>(harness.game());
        return game;
    }
    // Looked up by name at each call, so after a second Make it finds the drawer of the new game.
    CWorldObject* Drawer() { return GetWorldObjectRegistry().FindObjectInGame("rx2_drawer", game); }
    // The pointers are compared first: once the harness holds another game or none, the old one
    // counts as reported and is not read.
    bool Reported() { return harness.game() != game || (game->finishedFlag && game->IsComplete()); }
    MiniGameHarness harness;
    CRevertXO_2* game = nullptr;
};

TEST_F(RevertXO2Test, EveryObjectInItsLastStateSolvesAtOnceAndIsReportedASecondLater) {
    ASSERT_TRUE(Make());
    ASSERT_TRUE(Drawer());
    harness.frames(3);
    EXPECT_EQ(game->m_nFinishState, CRevertXO::kRunning) << "the drawer is short of its last state";
    // State 1 is the drawer's last, and a single update is enough to notice it. The report is
    // timed separately from here.
    Drawer()->SetState(1, true);
    harness.frame();
    EXPECT_EQ(game->m_nFinishState, CRevertXO::kEmptied);
    EXPECT_FALSE(Reported());
    harness.frames(55);
    EXPECT_FALSE(Reported()) << "about 920 ms";
    // That makes 63 frames since the solve, about 1050 ms at 60 a second, just past the 1000 ms.
    harness.frames(8);
    EXPECT_TRUE(Reported());
}

TEST_F(RevertXO2Test, TheDeveloperListNamesTheUnfinishedObjectsAndSolves) {
    ASSERT_TRUE(Make());
    // The drawer is not touched: the switch alone solves at the next update, and the list read
    // afterwards still names the drawer as unfinished.
    GetLocationHost().DeveloperSwitches().debugLines = true;
    harness.frame();
    EXPECT_EQ(game->m_nFinishState, CRevertXO::kEmptied);
    std::vector<std::string> listed;
    game->GetObjectNameList(listed);
    EXPECT_EQ(listed, (std::vector<std::string>{"rx2_drawer(1100): 0::1"}));
}

TEST_F(RevertXO2Test, TheSkipHookPutsEveryObjectInItsLastState) {
    ASSERT_TRUE(Make());
    // The hook changes the objects at once, but the finish state follows only with the next
    // update, hence the frame before the second check.
    game->CompleteAll();
    EXPECT_EQ(Drawer()->GetStateIndex(), 1);
    harness.frame();
    EXPECT_EQ(game->m_nFinishState, CRevertXO::kEmptied);
    // A new game, because the first is already solved and could not show that the skip button ends
    // a running one.
    ASSERT_TRUE(Make());
    EXPECT_GE(harness.skip(), 0) << "the skip button ends the game within the cap";
}

TEST_F(RevertXO2Test, WithoutToolbarOrInventoryPanelTheGameRunsAndTakesItsSkinParameter) {
    // Each parameter is a key and a value parted by a colon: "set_inventory_skin:3x" is read back
    // as "3x".
    ASSERT_TRUE(Make(revert_xo2_fixture::Fixture({"finds:rx2_pebble#1|rx2_shell#1", "set_inventory_skin:3x"})));
    EXPECT_EQ(game->GetParam("set_inventory_skin"), "3x");
    harness.frames(3);
    // The drawer still stands short of its last state, so the game has to be running after these
    // frames.
    EXPECT_EQ(game->m_nFinishState, CRevertXO::kRunning);
}

}  // namespace
