// The real program on the demo data, headless: in the workshop, token 4 opens the rows and columns
// of tiles. The grid's rows stand swapped (blue and yellow above red and green); a click on the top
// left tile lights its row and column with white rims, "down" swaps the rows: every rim turns
// green, the lamp lights, the window closes, and a second start on the same player data finds
// token 4 done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 4 at (340, 560); the tiles (80 x 80) on cells (400, 260), (490, 260),
// (400, 350) and (490, 350); the "down" arrow (60 x 60) at (620, 360).
constexpr int kRowsLeft = 400, kRowsTop = 260, kRowsGap = 90;
const std::vector<std::string> kRowsPlay =
    DemoEvents({"70:click:512,322", "190:click:360,584", "300:click:440,300", "360:click:650,390"});

const unsigned char* RowsRim(const DemoShot& shot, int column, int row) {
    return shot.At(kRowsLeft + column * kRowsGap + 2, kRowsTop + row * kRowsGap + 40);
}
const unsigned char* RowsFace(const DemoShot& shot, int column, int row) {
    return shot.At(kRowsLeft + column * kRowsGap + 40, kRowsTop + row * kRowsGap + 40);
}
bool RowsRimDark(const unsigned char* p) { return DemoAtticNear(p, 70, 66, 60, 20); }
bool RowsRimLit(const unsigned char* p) { return DemoAtticNear(p, 250, 250, 250, 20); }
bool RowsRimDone(const unsigned char* p) { return DemoAtticNear(p, 70, 230, 90, 20); }
bool RowsRed(const unsigned char* p) { return DemoAtticNear(p, 200, 60, 50, 24); }
bool RowsBlue(const unsigned char* p) { return DemoAtticNear(p, 60, 90, 200, 24); }
bool RowsLampLit(const unsigned char* p) { return p[1] > p[0] + 30 && p[1] > 120; }

DemoShot RowsWorkshopBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/workshop/Textures/workshop_back.png");
}

TEST(DemoWorkshopRows, TheTopLeftTileThenDownSwapsTheRowsAndTheTokenStaysDone) {
    DemoPlayerData player("workshop_rows");
    WriteDemoSavedGame(player, "workshop");
    const std::vector<DemoShot> shots = player.Run("rows_play", {180, 280, 340, 420, 750}, kRowsPlay);
    ASSERT_EQ(shots.size(), 5u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = RowsWorkshopBack();
    ASSERT_EQ(back.width, 1024) << "the workshop's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 4)) << "token 4 on the workshop's shelf";
    // Open: blue top left, red bottom left, every rim dark.
    const DemoShot& open = shots[1];
    EXPECT_TRUE(RowsBlue(RowsFace(open, 0, 0)));
    EXPECT_TRUE(RowsRed(RowsFace(open, 0, 1)));
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column) EXPECT_TRUE(RowsRimDark(RowsRim(open, column, row))) << column << row;
    EXPECT_FALSE(RowsLampLit(open.At(710, 570)));
    // The top left tile selected: its row and its column lit, the fourth tile not.
    const DemoShot& selected = shots[2];
    EXPECT_TRUE(RowsRimLit(RowsRim(selected, 0, 0)));
    EXPECT_TRUE(RowsRimLit(RowsRim(selected, 1, 0)));
    EXPECT_TRUE(RowsRimLit(RowsRim(selected, 0, 1)));
    EXPECT_TRUE(RowsRimDark(RowsRim(selected, 1, 1)));
    // "down": the rows swapped, every tile in place, the lamp lit.
    const DemoShot& solved = shots[3];
    EXPECT_TRUE(RowsRed(RowsFace(solved, 0, 0)));
    EXPECT_TRUE(RowsBlue(RowsFace(solved, 0, 1)));
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column) EXPECT_TRUE(RowsRimDone(RowsRim(solved, column, row))) << column << row;
    EXPECT_TRUE(RowsLampLit(solved.At(710, 570))) << "solved";
    // The window has closed: the workshop's back where the grid stood, and token 4 done.
    EXPECT_LT(MeanDifference(shots[4], back, {390, 250, 690, 450}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[4], 4));

    // Started again on the same player data: token 4 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("rows_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:360,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 4));
    EXPECT_LT(MeanDifference(again[1], back, {390, 250, 690, 450}), 3.0) << "no window after a click on the done token";
}

}  // namespace
