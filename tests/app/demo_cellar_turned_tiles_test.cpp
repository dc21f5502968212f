// The real program on the demo data, headless: in the cellar, token 7 opens the tiles slid and
// turned into place, chosen by click. An amber tile stands left of the empty cell, its place; a
// click on the tile gives it a gold rim, a click on the hole trades their places and, the tile at
// home, the window closes at once; a second start on the same player data finds token 7
// done, opening nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 7 at (600, 584); the tile (84 x 84) with its corner at (420, 310), the
// hole at (510, 310).
const std::vector<std::string> kCellarTurnedPlay =
    DemoEvents({"70:click:512,322", "190:click:600,584", "300:click:462,352", "330:click:552,352"});

bool CellarTurnedAmber(const DemoShot& shot, int x, int y) { return DemoAtticNear(shot.At(x, y), 220, 150, 40); }
bool CellarTurnedGold(const DemoShot& shot, int x, int y) { return DemoAtticNear(shot.At(x, y), 250, 210, 40); }

TEST(DemoCellarTurnedTiles, TheChosenTileTradesPlacesWithTheHoleTheWindowClosesAndTheTokenStaysDone) {
    DemoPlayerData player("cellar_turned_tiles");
    WriteDemoSavedGame(player, "cellar");
    const std::vector<DemoShot> shots = player.Run("turned_play", {180, 280, 320, 340, 480}, kCellarTurnedPlay);
    ASSERT_EQ(shots.size(), 5u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = DemoRoomBack("cellar");
    ASSERT_EQ(back.width, 1024) << "the cellar's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 7)) << "token 7 on the cellar's shelf";
    EXPECT_TRUE(CellarTurnedAmber(shots[1], 462, 352)) << "the tile on the left";
    EXPECT_FALSE(CellarTurnedAmber(shots[1], 552, 352)) << "the hole on the right";
    EXPECT_TRUE(CellarTurnedGold(shots[2], 421, 352)) << "the chosen tile's gold rim";
    EXPECT_TRUE(CellarTurnedAmber(shots[3], 552, 352)) << "the tile glides into the hole";
    EXPECT_FALSE(CellarTurnedAmber(shots[3], 462, 352)) << "and the hole to its start";
    EXPECT_LT(MeanDifference(shots[4], back, {360, 290, 680, 500}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[4], 7));

    const std::vector<DemoShot> again =
        player.Run("turned_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:600,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 7));
    EXPECT_LT(MeanDifference(again[1], back, {360, 290, 680, 500}), 3.0) << "no window after a click on the done token";
}

}  // namespace
