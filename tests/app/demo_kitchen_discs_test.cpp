// The real program on the demo data, headless: in the kitchen, token 3 opens the linked discs. A
// click on disc B turns B alone by 45 degrees and the window stays open; on fresh player data a click
// on disc A turns A by 90 degrees and B by 45 with it, the window closes, and a second start on the
// same player data finds token 3 done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70); token 3 at (280, 560). The discs' middles stand at (448, 384) (A) and
// (576, 384) (B), each with a white pointer mark 42 px long from its middle.
constexpr int kDiscsAX = 448, kDiscsBX = 576, kDiscsY = 384;

DemoShot DiscsKitchenBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/kitchen/Textures/kitchen_back.png");
}

// White where the disc's pointer mark lies `far` px from its middle in the direction (dx, dy).
bool DiscsMarkAt(const DemoShot& shot, int middleX, float dx, float dy, float far = 30) {
    return DemoAtticNear(shot.At(static_cast<int>(middleX + dx * far), static_cast<int>(kDiscsY + dy * far)), 250, 250,
                         250, 30);
}
constexpr float kDiscsDiagonal = 0.7071068f;

TEST(DemoKitchenDiscs, DiscBTurnsAloneAndDiscATurnsBothClosingTheWindowAndTheTokenStaysDone) {
    const DemoShot back = DiscsKitchenBack();
    ASSERT_EQ(back.width, 1024) << "the kitchen's back picture";
    const DemoRect field{352, 304, 672, 464};

    DemoPlayerData alone("kitchen_discs_alone");
    WriteDemoSavedGame(alone, "kitchen");
    const std::vector<DemoShot> shots =
        alone.Run("kitchen_discs_b", {180, 290, 420},
                  DemoEvents({"70:click:512,322", "190:click:280,584", "300:click:576,400"}));
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 3)) << "token 3 on the kitchen's shelf";
    // Open: both marks straight up.
    EXPECT_TRUE(DiscsMarkAt(shots[1], kDiscsAX, 0, -1));
    EXPECT_TRUE(DiscsMarkAt(shots[1], kDiscsBX, 0, -1));
    // B turned half way between up and right; A still up; the window open.
    EXPECT_TRUE(DiscsMarkAt(shots[2], kDiscsBX, kDiscsDiagonal, -kDiscsDiagonal));
    EXPECT_FALSE(DiscsMarkAt(shots[2], kDiscsBX, 0, -1));
    EXPECT_TRUE(DiscsMarkAt(shots[2], kDiscsAX, 0, -1));
    EXPECT_GT(MeanDifference(shots[2], back, field), 10.0) << "the window stays over the room";

    DemoPlayerData player("kitchen_discs");
    WriteDemoSavedGame(player, "kitchen");
    const std::vector<DemoShot> solved =
        player.Run("kitchen_discs_a", {290, 306, 700},
                   DemoEvents({"70:click:512,322", "190:click:280,584", "300:click:448,400"}));
    ASSERT_EQ(solved.size(), 3u);
    EXPECT_TRUE(DiscsMarkAt(solved[0], kDiscsAX, 0, -1));
    // Both turn together at 3 radians a second, each landing once within a radian of its end: B's 45
    // degrees at once, A's quarter after about 0.2 s (the window then closes).
    EXPECT_FALSE(DiscsMarkAt(solved[1], kDiscsAX, 0, -1)) << "A is turning";
    EXPECT_FALSE(DiscsMarkAt(solved[1], kDiscsAX, 1, 0)) << "A has not yet reached its quarter";
    EXPECT_TRUE(DiscsMarkAt(solved[1], kDiscsBX, kDiscsDiagonal, -kDiscsDiagonal)) << "B has landed";
    EXPECT_LT(MeanDifference(solved[2], back, field), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(solved[2], 3));

    const std::vector<DemoShot> again =
        player.Run("kitchen_discs_again", {180, 320}, DemoEvents({"70:click:512,322", "190:click:280,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 3));
    EXPECT_LT(MeanDifference(again[1], back, field), 3.0) << "no window after a click on done token 3";
}

}  // namespace
