// The real program on the demo data, headless: in the kitchen, token 7 opens a door of two sliding
// bolts. A click on bolt B (upright) slides it out alone and the door stays shut, the window open;
// in another run a click on bolt A (across, listing B) slides both out, the lock opens and the window
// closes; a second start on that player data finds token 7 done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70); token 7 at (580, 560). On the screen bolt A covers x 448-512 at y 376-400 and
// slides right to 572; bolt B covers x 548-572 at y 328-392 and slides down to 452.
struct BoltsPlace {
    int x, y;
};
constexpr BoltsPlace kBoltsOnA{480, 388}, kBoltsOnB{560, 360}, kBoltsAOut{540, 388}, kBoltsBOut{560, 440};

DemoShot BoltsKitchenBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/kitchen/Textures/kitchen_back.png");
}

// The steel of a bar (lighter under the pointer) and the door behind the bolts.
bool BoltsSteelAt(const DemoShot& shot, const BoltsPlace& at) { return DemoAtticNear(shot.At(at.x, at.y), 185, 190, 200, 45); }
bool BoltsDoorAt(const DemoShot& shot, const BoltsPlace& at) { return DemoAtticNear(shot.At(at.x, at.y), 60, 40, 30, 30); }

TEST(DemoKitchenBolts, BAloneLeavesTheDoorShutAndAPullsBothOutClosingTheWindowAndTheTokenStaysDone) {
    const DemoShot back = BoltsKitchenBack();
    ASSERT_EQ(back.width, 1024) << "the kitchen's back picture";
    const DemoRect field{384, 288, 640, 512};

    DemoPlayerData alone("kitchen_bolts_b");
    WriteDemoSavedGame(alone, "kitchen");
    const std::vector<DemoShot> shots = alone.Run(
        "kitchen_bolts_b", {180, 290, 360}, DemoEvents({"70:click:512,322", "190:click:600,584", "300:click:560,360"}));
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 7)) << "token 7 on the kitchen's shelf";
    EXPECT_TRUE(BoltsSteelAt(shots[1], kBoltsOnA));
    EXPECT_TRUE(BoltsSteelAt(shots[1], kBoltsOnB));
    EXPECT_TRUE(BoltsDoorAt(shots[1], kBoltsAOut));
    EXPECT_TRUE(BoltsDoorAt(shots[1], kBoltsBOut));
    EXPECT_TRUE(BoltsSteelAt(shots[2], kBoltsBOut)) << "B slid out";
    EXPECT_TRUE(BoltsDoorAt(shots[2], kBoltsAOut)) << "A stayed home";
    EXPECT_TRUE(BoltsSteelAt(shots[2], kBoltsOnA));
    EXPECT_GT(MeanDifference(shots[2], back, field), 10.0) << "the window stays open";

    DemoPlayerData pulled("kitchen_bolts_a");
    WriteDemoSavedGame(pulled, "kitchen");
    const std::vector<DemoShot> opened = pulled.Run(
        "kitchen_bolts_a", {290, 420}, DemoEvents({"70:click:512,322", "190:click:600,584", "300:click:480,388"}));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_GT(MeanDifference(opened[0], back, field), 10.0) << "the window over the room";
    // The lock opens only with both bolts out: the window closing shows that A pulled B.
    EXPECT_LT(MeanDifference(opened[1], back, field), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(opened[1], 7));

    const std::vector<DemoShot> again =
        pulled.Run("kitchen_bolts_again", {180, 320}, DemoEvents({"70:click:512,322", "190:click:600,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 7));
    EXPECT_LT(MeanDifference(again[1], back, field), 3.0) << "no window after a click on done token 7";
}

}  // namespace
