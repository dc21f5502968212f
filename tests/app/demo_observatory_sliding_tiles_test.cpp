// The real program on the demo data, headless: in the observatory, token 1 opens the sliding tiles.
// A blue and a violet tile stand home in the top row (green rims), the amber tile bottom left
// beside the hole; one click glides it into the hole: the window closes, and a second start on the
// same player data finds token 1 done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 1 at (120, 584); the cells (90 apart, tiles 84 x 84) at the field
// origin (420, 290): the amber tile's middle at (462, 422), the hole's at (552, 422).
constexpr int kSlidingOriginX = 420, kSlidingOriginY = 290, kSlidingCell = 90, kSlidingTile = 84;
const std::vector<std::string> kSlidingPlay =
    DemoEvents({"70:click:512,322", "190:click:120,584", "300:click:462,422"});

// The middle of the cell's tile, a 20 x 20 square: most of it near the colour.
bool SlidingTileAt(const DemoShot& shot, int column, int row, int r, int g, int b) {
    const int cx = kSlidingOriginX + kSlidingCell * column + kSlidingTile / 2;
    const int cy = kSlidingOriginY + kSlidingCell * row + kSlidingTile / 2;
    int near = 0, all = 0;
    for (int y = cy - 10; y < cy + 10; y += 2)
        for (int x = cx - 10; x < cx + 10; x += 2) {
            ++all;
            near += DemoAtticNear(shot.At(x, y), r, g, b, 30);
        }
    return near * 2 > all;
}

// The tile's rim (its top edge, 2 px down) in green: the tile is home.
bool SlidingTileHome(const DemoShot& shot, int column, int row) {
    const int left = kSlidingOriginX + kSlidingCell * column, top = kSlidingOriginY + kSlidingCell * row;
    return DemoAtticNear(shot.At(left + kSlidingTile / 2, top + 2), 60, 200, 80, 30);
}

DemoShot SlidingObservatoryBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/observatory/Textures/observatory_back.png");
}

TEST(DemoObservatorySlidingTiles, OneClickGlidesTheAmberTileHomeAndTheTokenStaysDone) {
    DemoPlayerData player("observatory_sliding_tiles");
    WriteDemoSavedGame(player, "observatory");
    const std::vector<DemoShot> shots = player.Run("sliding_play", {180, 280, 420}, kSlidingPlay);
    ASSERT_EQ(shots.size(), 3u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = SlidingObservatoryBack();
    ASSERT_EQ(back.width, 1024) << "the observatory's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 1)) << "token 1 on the observatory's shelf";
    // Open: blue and violet home in the top row, amber bottom left, the hole bottom right.
    const DemoShot& open = shots[1];
    EXPECT_TRUE(SlidingTileAt(open, 0, 0, 60, 90, 200));
    EXPECT_TRUE(SlidingTileAt(open, 1, 0, 150, 70, 180));
    EXPECT_TRUE(SlidingTileAt(open, 0, 1, 220, 150, 40));
    EXPECT_TRUE(SlidingTileAt(open, 1, 1, 25, 25, 35)) << "the hole";
    EXPECT_TRUE(SlidingTileHome(open, 0, 0));
    EXPECT_TRUE(SlidingTileHome(open, 1, 0));
    EXPECT_FALSE(SlidingTileHome(open, 0, 1)) << "the amber tile is away";
    // Home: the window has closed, the observatory's back where the tiles stood.
    EXPECT_LT(MeanDifference(shots[2], back, {400, 270, 620, 490}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[2], 1));

    // Started again on the same player data: token 1 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("sliding_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:120,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 1));
    EXPECT_LT(MeanDifference(again[1], back, {400, 270, 620, 490}), 3.0) << "no window after a click on the done token";
}

}  // namespace
