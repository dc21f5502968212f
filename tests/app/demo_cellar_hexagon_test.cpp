// The real program on the demo data, headless: in the cellar, token 2 opens the move-limit hexagon
// board. The stone stands on the left of three cells; a click on it, then one on the middle cell,
// slides it on to the right end, and half a second later the window closes; a second start on the
// same player data finds token 2 done, opening nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 2 at (200, 584); the cells (64 x 64) at x 380, 480 and 580, y 330.
constexpr int kCellarHexY = 330, kCellarHexCell = 64;
constexpr int kCellarHexX[] = {380, 480, 580};
const std::vector<std::string> kCellarHexPlay =
    DemoEvents({"70:click:512,322", "190:click:200,584", "300:click:412,362", "320:click:512,362"});

// Most of the stone's disc on cell `cell` in the colour given.
bool CellarHexStoneLooks(const DemoShot& shot, int cell, int r, int g, int b) {
    return DemoDiscLooks(shot, kCellarHexX[cell] + kCellarHexCell / 2, kCellarHexY + kCellarHexCell / 2, 16, r, g, b);
}
bool CellarHexStone(const DemoShot& shot, int cell) { return CellarHexStoneLooks(shot, cell, 200, 50, 50); }
bool CellarHexStonePicked(const DemoShot& shot, int cell) { return CellarHexStoneLooks(shot, cell, 240, 80, 50); }

TEST(DemoCellarHexagon, TheStoneSlidesToTheRightEndTheWindowClosesAndTheTokenStaysDone) {
    DemoPlayerData player("cellar_hexagon");
    WriteDemoSavedGame(player, "cellar");
    const std::vector<DemoShot> shots = player.Run("hexagon_play", {180, 290, 375, 540}, kCellarHexPlay);
    ASSERT_EQ(shots.size(), 4u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = DemoRoomBack("cellar");
    ASSERT_EQ(back.width, 1024) << "the cellar's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 2)) << "token 2 on the cellar's shelf";
    EXPECT_TRUE(CellarHexStone(shots[1], 0)) << "the stone on the left cell";
    EXPECT_FALSE(CellarHexStone(shots[1], 2));
    // The slide of 200 px takes about 0.6 s; then the window waits half a second.
    // Solved, the board shows no moves any more: the stone is no longer drawn picked.
    EXPECT_TRUE(CellarHexStone(shots[2], 2)) << "the stone at the right end";
    EXPECT_FALSE(CellarHexStone(shots[2], 0));
    EXPECT_FALSE(CellarHexStonePicked(shots[2], 0));
    EXPECT_LT(MeanDifference(shots[3], back, {360, 310, 680, 410}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[3], 2));

    const std::vector<DemoShot> again =
        player.Run("hexagon_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:200,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 2));
    EXPECT_LT(MeanDifference(again[1], back, {360, 310, 680, 410}), 3.0) << "no window after a click on the done token";
}

}  // namespace
