// The real program on the demo data, headless: in the tower, token 1 opens the row swap. Three
// plates stand in a row, red, green and blue, the red and the blue one on each other's place; a
// click on the middle plate swaps its neighbours home, the window closes, and a second start on the
// same player data finds token 1 done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 1 at (120, 584); the plates (80 x 80) from (352, 320), 112 apart.
constexpr int kRowSwapPlateY = 320, kRowSwapPlateSize = 80;
constexpr int kRowSwapPlateX[] = {352, 464, 576};
const std::vector<std::string> kRowSwapPlay =
    DemoEvents({"70:click:512,322", "190:click:120,584", "300:click:504,360"});

// Whether most of the plate's inner square at slot `slot` has the colour.
bool RowSwapPlateOf(const DemoShot& shot, int slot, int r, int g, int b) {
    int near = 0, all = 0;
    for (int y = kRowSwapPlateY + 12; y < kRowSwapPlateY + kRowSwapPlateSize - 12; y += 4)
        for (int x = kRowSwapPlateX[slot] + 12; x < kRowSwapPlateX[slot] + kRowSwapPlateSize - 12; x += 4) {
            ++all;
            near += DemoAtticNear(shot.At(x, y), r, g, b, 30);
        }
    return near * 10 > all * 9;
}

bool RowSwapRed(const DemoShot& shot, int slot) { return RowSwapPlateOf(shot, slot, 200, 60, 50); }
bool RowSwapBlue(const DemoShot& shot, int slot) { return RowSwapPlateOf(shot, slot, 60, 90, 200); }

DemoShot RowSwapTowerBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/tower/Textures/tower_back.png");
}

TEST(DemoTowerRowSwap, TheMiddlePlateSwapsItsNeighboursHomeAndTheTokenStaysDone) {
    DemoPlayerData player("tower_row_swap");
    WriteDemoSavedGame(player, "tower");
    const std::vector<DemoShot> shots = player.Run("row_swap_play", {180, 280, 640}, kRowSwapPlay);
    ASSERT_EQ(shots.size(), 3u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = RowSwapTowerBack();
    ASSERT_EQ(back.width, 1024) << "the tower's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 1)) << "token 1 on the tower's shelf";
    // Open: the red plate on the left, the green in the middle, the blue on the right.
    const DemoShot& open = shots[1];
    EXPECT_TRUE(RowSwapRed(open, 0));
    EXPECT_TRUE(RowSwapPlateOf(open, 1, 60, 170, 80));
    EXPECT_TRUE(RowSwapBlue(open, 2));
    // The middle plate solves: the window has closed, the tower's back where the plates stood.
    EXPECT_LT(MeanDifference(shots[2], back, {340, 310, 670, 410}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[2], 1));

    // Started again on the same player data: token 1 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("row_swap_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:120,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 1));
    EXPECT_LT(MeanDifference(again[1], back, {340, 310, 670, 410}), 3.0) << "no window after a click on the done token";
}

TEST(DemoTowerRowSwap, AClickOnAnEndPlateLeavesTheGameOpen) {
    DemoPlayerData player("tower_row_swap_end");
    WriteDemoSavedGame(player, "tower");
    const std::vector<DemoShot> shots = player.Run(
        "row_swap_end", {640}, DemoEvents({"70:click:512,322", "190:click:120,584", "300:click:392,360"}));
    ASSERT_EQ(shots.size(), 1u);
    ASSERT_EQ(shots[0].width, 1024);
    // The red plate swapped with the green one: green on the left, red in the middle, blue stays.
    EXPECT_TRUE(RowSwapPlateOf(shots[0], 0, 60, 170, 80));
    EXPECT_TRUE(RowSwapRed(shots[0], 1));
    EXPECT_TRUE(RowSwapBlue(shots[0], 2));
}

}  // namespace
