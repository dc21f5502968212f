// The real program on the demo data, headless: attic token 10 opens the shifting tile field in the
// mini window. A click on the tile right of the cursor turns it, slides the top and bottom rows one
// cell left (their left tiles wrap to the right end), wins, and after the 1.5 s pause the window
// closes. A second start on the same player data comes back into the attic, where token 10, done,
// opens nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play", the tutorial's "Skip", the ladder's rung; in the attic token 10 at (820, 560) (40 x 48);
// the tile right of the cursor at (566, 374) once the field's 700 ms have passed.
const std::vector<std::string> kSwapTilesPlay =
    DemoEvents({"70:click:512,322", "190:click:802,510", "210:click:68,425", "300:click:840,584", "400:click:566,374"});

bool SwapTilesNear(const unsigned char* p, int r, int g, int b, int tolerance = 16) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

// The face of cell (column, row), sampled off its centre (clear of the back's diamond and the rim).
const unsigned char* SwapTilesCell(const DemoShot& shot, int column, int row) {
    return shot.At(438 + 64 * column + 18, 310 + 64 * row + 18);
}

// The fronts of tiles 1 (red), 2 (green), 3 (blue), 7 (orange), 8 (grey), 9 (pink) and 6 (teal),
// the gold back just turned, and the plain gold back.
bool SwapTilesRed(const unsigned char* p) { return SwapTilesNear(p, 200, 60, 60); }
bool SwapTilesGreen(const unsigned char* p) { return SwapTilesNear(p, 60, 170, 70); }
bool SwapTilesBlue(const unsigned char* p) { return SwapTilesNear(p, 60, 90, 210); }
bool SwapTilesOrange(const unsigned char* p) { return SwapTilesNear(p, 220, 110, 40); }
bool SwapTilesGrey(const unsigned char* p) { return SwapTilesNear(p, 120, 120, 120); }
bool SwapTilesPink(const unsigned char* p) { return SwapTilesNear(p, 230, 120, 170); }
bool SwapTilesTeal(const unsigned char* p) { return SwapTilesNear(p, 40, 170, 170); }
bool SwapTilesTurned(const unsigned char* p) { return SwapTilesNear(p, 250, 215, 90); }

TEST(DemoAtticSwapTiles, ATurnOfTheRightTileSlidesTheOtherRowsWinsAndTheWindowCloses) {
    DemoPlayerData player("attic_swap_tiles");
    const std::vector<DemoShot> shots = player.Run("swap_tiles_play", {385, 425, 660}, kSwapTilesPlay);
    ASSERT_EQ(shots.size(), 3u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);

    // The field as laid: tiles 1 to 9 in cell order, the middle one turned under the cursor.
    const DemoShot& opened = shots[0];
    EXPECT_TRUE(SwapTilesRed(SwapTilesCell(opened, 0, 0)));
    EXPECT_TRUE(SwapTilesGreen(SwapTilesCell(opened, 1, 0)));
    EXPECT_TRUE(SwapTilesBlue(SwapTilesCell(opened, 2, 0)));
    EXPECT_TRUE(SwapTilesTurned(SwapTilesCell(opened, 1, 1))) << "the start tile shows its back";
    EXPECT_TRUE(SwapTilesTeal(SwapTilesCell(opened, 2, 1)));
    EXPECT_TRUE(SwapTilesOrange(SwapTilesCell(opened, 0, 2)));
    // Nothing of the field is drawn outside it: the wrapped copies are clipped.
    EXPECT_FALSE(SwapTilesBlue(opened.At(438 - 64 + 18, 310 + 18))) << "no copy of tile 3 left of the field";
    EXPECT_FALSE(SwapTilesRed(opened.At(566 + 64 + 18, 310 + 18))) << "no copy of tile 1 right of the field";

    // The click: the right tile turned, the top and bottom rows one cell left, wrapped.
    const DemoShot& slid = shots[1];
    EXPECT_TRUE(SwapTilesGreen(SwapTilesCell(slid, 0, 0)));
    EXPECT_TRUE(SwapTilesBlue(SwapTilesCell(slid, 1, 0)));
    EXPECT_TRUE(SwapTilesRed(SwapTilesCell(slid, 2, 0))) << "tile 1 wrapped to the right end";
    EXPECT_TRUE(SwapTilesGrey(SwapTilesCell(slid, 0, 2)));
    EXPECT_TRUE(SwapTilesPink(SwapTilesCell(slid, 1, 2)));
    EXPECT_TRUE(SwapTilesOrange(SwapTilesCell(slid, 2, 2))) << "tile 7 wrapped to the right end";
    EXPECT_TRUE(SwapTilesTurned(SwapTilesCell(slid, 2, 1))) << "the clicked tile turned";
    EXPECT_FALSE(SwapTilesTeal(SwapTilesCell(slid, 2, 1)));

    // Solved: after the pause the window has closed.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const unsigned char* p = SwapTilesCell(shots[2], column, row);
            EXPECT_FALSE(SwapTilesGreen(p) || SwapTilesRed(p) || SwapTilesTurned(p) || SwapTilesGrey(p))
                << "the field's window has closed, cell " << column << "," << row;
        }

    // Started again on the same player data, "Play" goes straight back into the attic, where token
    // 10 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("swap_tiles_again", {290}, DemoEvents({"70:click:512,322", "200:click:840,584"}));
    ASSERT_EQ(again.size(), 1u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 10));
    EXPECT_TRUE(DemoAtticRoomOnly(again[0])) << "no field over the room";
    EXPECT_FALSE(SwapTilesRed(SwapTilesCell(again[0], 0, 0)));
}

}  // namespace
