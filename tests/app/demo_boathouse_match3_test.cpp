// The real program on the demo data, headless: in the boathouse, token 7 opens the match-3 board
// played alone. One row of four cells, red, red, blue, red, the first on a gold (marked) ground: a
// click on the blue piece selects it, a click on the last red one swaps them, the three reds clear,
// the mark comes off and the window closes; a second start on the same player data finds token 7
// done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 7 at (580, 560); the field at (400, 260): cells of 48 from x 400, their
// pieces (40 x 40) at the cells' corners, centres (420 + 48 i, 280).
constexpr int kMatch3DemoY = 280;
int Match3DemoX(int cell) { return 420 + 48 * cell; }
const std::vector<std::string> kMatch3DemoPlay =
    DemoEvents({"70:click:512,322", "190:click:600,584", "300:click:516,280", "360:click:564,280"});

DemoShot Match3DemoBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/boathouse/Textures/boathouse_back.png");
}

TEST(DemoBoathouseMatch3, TheBlueSwappedWithTheLastRedClearsTheMarkAndTheTokenStaysDone) {
    DemoPlayerData player("boathouse_match3");
    WriteDemoSavedGame(player, "boathouse");
    const std::vector<DemoShot> shots = player.Run("match3_play", {180, 290, 340, 640}, kMatch3DemoPlay);
    ASSERT_EQ(shots.size(), 4u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = Match3DemoBack();
    ASSERT_EQ(back.width, 1024) << "the boathouse's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 7)) << "token 7 on the boathouse's shelf";
    // Open: red, red, blue, red; the first cell's gold ground shows beside its piece.
    const DemoShot& open = shots[1];
    EXPECT_TRUE(DemoAtticNear(open.At(Match3DemoX(0), kMatch3DemoY), 200, 40, 40, 30)) << "red 0";
    EXPECT_TRUE(DemoAtticNear(open.At(Match3DemoX(1), kMatch3DemoY), 200, 40, 40, 30)) << "red 1";
    EXPECT_TRUE(DemoAtticNear(open.At(Match3DemoX(2), kMatch3DemoY), 50, 80, 200, 30)) << "blue 2";
    EXPECT_TRUE(DemoAtticNear(open.At(Match3DemoX(3), kMatch3DemoY), 200, 40, 40, 30)) << "red 3";
    EXPECT_TRUE(DemoAtticNear(open.At(444, 304), 220, 180, 40, 30)) << "the mark's gold ground";
    // The blue one selected: nothing moved yet, the window open.
    EXPECT_TRUE(DemoAtticNear(shots[2].At(Match3DemoX(2), kMatch3DemoY), 50, 80, 200, 30)) << "blue still in 2";
    // Swapped and cleared: the window has closed, the boathouse's back where it stood.
    EXPECT_LT(MeanDifference(shots[3], back, {380, 240, 620, 330}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[3], 7));

    // Started again on the same player data: token 7 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("match3_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:600,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 7));
    EXPECT_LT(MeanDifference(again[1], back, {380, 240, 620, 330}), 3.0) << "no window after a click on the done token";
}

}  // namespace
