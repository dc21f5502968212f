// The real program on the demo data, headless: in the kitchen, token 9 opens the disc towers. A
// click on the big red disc under the small yellow one takes nothing; the small disc goes to the
// right pole, the big one to the middle, the small one onto it, and the window closes; a second
// start on that player data finds token 9 done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70); token 9 at (760, 584). The poles' x on the screen and the discs' rows: the
// bottom disc's middle at y 398, the one above at 378.
constexpr int kTowersPoleX[] = {432, 512, 592};
constexpr int kTowersBottomY = 398, kTowersSecondY = 378, kTowersPoleY = 340;

std::string TowersClickAt(int frame, int x, int y) {
    return std::to_string(frame) + ":click:" + std::to_string(x) + "," + std::to_string(y);
}

DemoShot TowersKitchenBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/kitchen/Textures/kitchen_back.png");
}

bool TowersBigAt(const DemoShot& shot, int pole, int y) { return DemoAtticNear(shot.At(kTowersPoleX[pole], y), 200, 40, 40, 45); }
bool TowersSmallAt(const DemoShot& shot, int pole, int y) {
    return DemoAtticNear(shot.At(kTowersPoleX[pole], y), 220, 200, 40, 45);
}

TEST(DemoKitchenTowers, TopDiscsOnlyMoveTheSolvingMovesCloseTheWindowAndTheTokenStaysDone) {
    const DemoShot back = TowersKitchenBack();
    ASSERT_EQ(back.width, 1024) << "the kitchen's back picture";
    const DemoRect field{352, 288, 672, 420};

    DemoPlayerData player("kitchen_towers");
    WriteDemoSavedGame(player, "kitchen");
    const std::vector<DemoShot> shots = player.Run(
        "kitchen_towers", {180, 300, 330, 900},
        DemoEvents({"70:click:512,322", "190:click:760,584", TowersClickAt(290, kTowersPoleX[0], kTowersBottomY),
                    "296:move:700,700", TowersClickAt(310, kTowersPoleX[0], kTowersSecondY),
                    TowersClickAt(320, kTowersPoleX[2], kTowersPoleY), "326:move:700,700",
                    TowersClickAt(340, kTowersPoleX[0], kTowersBottomY), TowersClickAt(350, kTowersPoleX[1], kTowersPoleY),
                    TowersClickAt(360, kTowersPoleX[2], kTowersBottomY), TowersClickAt(370, kTowersPoleX[1], kTowersPoleY)}));
    ASSERT_EQ(shots.size(), 4u);

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 9)) << "token 9 on the kitchen's shelf";
    EXPECT_TRUE(TowersBigAt(shots[1], 0, kTowersBottomY)) << "the big disc stays: it was not on top";
    EXPECT_TRUE(TowersSmallAt(shots[1], 0, kTowersSecondY));
    EXPECT_TRUE(TowersBigAt(shots[2], 0, kTowersBottomY));
    EXPECT_TRUE(TowersSmallAt(shots[2], 2, kTowersBottomY)) << "the small disc on the right pole";
    EXPECT_LT(MeanDifference(shots[3], back, field), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[3], 9));

    const std::vector<DemoShot> again =
        player.Run("kitchen_towers_again", {180, 320}, DemoEvents({"70:click:512,322", "190:click:760,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 9));
    EXPECT_LT(MeanDifference(again[1], back, field), 3.0) << "no window after a click on done token 9";
}

}  // namespace
