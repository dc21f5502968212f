// A game of the sub-location started by a world object of the running main game (an object's
// "StartGame" of a plain game, not in a mini window) switches at the control centre's next update:
// the main game that asked is not released under its own update.
#include <gtest/gtest.h>

#include "data/LocationRecords.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStateQueries.h"
#include "game/FindObject.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

struct SubGameSwitchTest : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        ResetFlowGlobals();
        TGame plain;
        plain.n = 20;
        plain.game_type = 2000;
        sub.Games.push_back(plain);
        g_pCurrentSubLocation = &sub;
        g_pGameControlCenter = &centre;
        location.SetDescription(&desc);
        g_pMainGame = &location;
    }
    void TearDown() override {
        g_pMainGame = nullptr;
        g_pCurrentSubLocation = nullptr;
        g_pGameControlCenter = nullptr;
        ResetFlowGlobals();
        GuiFixture::TearDown();
    }
    TSubLocation sub;
    TGame desc;
    CFindObject location;
    CGameControlCenter centre;
};

TEST_F(SubGameSwitchTest, APlainGameStartedFromTheMainGameWaitsForTheControlCentre) {
    TSubGameDesc request;
    request.game = 20;
    location.StartSubGame(&request);
    EXPECT_EQ(g_pMainGame, &location) << "the asking game is still the main game";
    EXPECT_EQ(centre.m_nNextGame, 20);
    EXPECT_EQ(centre.m_nPlayState, 10) << "the switch runs at the next update";
    // No game: nothing is asked.
    centre.m_nNextGame = -1;
    centre.m_nPlayState = 0;
    TSubGameDesc none;
    location.StartSubGame(&none);
    EXPECT_EQ(centre.m_nNextGame, -1);
    EXPECT_EQ(centre.m_nPlayState, 0);
}

}  // namespace
