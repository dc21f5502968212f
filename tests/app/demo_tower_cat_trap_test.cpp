// The real program on the demo data, headless: in the tower, token 8 opens the cat trapped on a
// hexagonal board. Two pale cells lie on the floor, an amber cat on the left one; a click on the
// right cell blocks it dark red, the cat is trapped and the window closes; a second start on the
// same player data finds token 8 done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 8 at (680, 584); the cells' middles at (452, 382) and (564, 382).
const char* const kCatTrapEnter[] = {"70:click:512,322", "190:click:680,584"};

bool CatTrapAmberAt(const DemoShot& shot, int x, int y) {
    const unsigned char* p = shot.At(x, y);
    return p[0] > 190 && p[1] > 110 && p[1] < 190 && p[2] < 90;
}

bool CatTrapBlockedAt(const DemoShot& shot, int x, int y) {
    const unsigned char* p = shot.At(x, y);
    return p[0] > 110 && p[0] < 170 && p[1] < 60 && p[2] < 60;
}

bool CatTrapPaleAt(const DemoShot& shot, int x, int y) {
    const unsigned char* p = shot.At(x, y);
    return p[0] > 130 && p[1] > 140 && p[2] > 150;
}

DemoShot CatTrapTowerBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/tower/Textures/tower_back.png");
}

TEST(DemoTowerCatTrap, TheRightCellBlockedTrapsTheCatForGood) {
    DemoPlayerData player("tower_cat_trap");
    WriteDemoSavedGame(player, "tower");
    const std::vector<DemoShot> shots = player.Run(
        "cat_trap_play", {180, 290, 310, 800},
        DemoEvents({kCatTrapEnter[0], kCatTrapEnter[1], "300:click:564,382", "302:move:900,200"}));
    ASSERT_EQ(shots.size(), 4u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = CatTrapTowerBack();
    ASSERT_EQ(back.width, 1024) << "the tower's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 8)) << "token 8 on the tower's shelf";
    EXPECT_TRUE(CatTrapAmberAt(shots[1], 452, 382)) << "the cat on the left cell";
    EXPECT_TRUE(CatTrapPaleAt(shots[1], 564, 382)) << "the right cell free";
    EXPECT_TRUE(CatTrapBlockedAt(shots[2], 564, 382)) << "the right cell blocked";
    EXPECT_TRUE(CatTrapAmberAt(shots[2], 452, 382)) << "the cat stays trapped";
    EXPECT_LT(MeanDifference(shots[3], back, {380, 310, 640, 460}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[3], 8));

    // Started again on the same player data: token 8 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("cat_trap_again", {180, 300}, DemoEvents({kCatTrapEnter[0], kCatTrapEnter[1]}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 8));
    EXPECT_LT(MeanDifference(again[1], back, {380, 310, 640, 460}), 3.0) << "no window after a click on the done token";
}

}  // namespace
