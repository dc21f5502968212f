// The real program on the demo data, headless: in the greenhouse, token 3 opens the bubble shooter.
// Two red bubbles hang at the top of the window with a free place beside them; a click straight
// above the loaded bubble shoots it up under the free place, it settles against the bar, the three
// red bubbles pop and the window closes; a second start on the same player data finds token 3 done,
// opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 3 at (260, 560); the bubbles hang at y 200 to 232 from x 300, the loaded
// one stands with its corner at (364, 500): a click at (364, 300) aims straight above it.
const std::vector<std::string> kBubblePlay =
    DemoEvents({"70:click:512,322", "190:click:280,584", "300:click:364,300"});

bool BubbleRed(const unsigned char* p) { return DemoAtticNear(p, 210, 40, 40, 30); }

// The red pixels along the middle line of the hanging row.
int BubbleRedInTheRow(const DemoShot& shot) {
    int red = 0;
    for (int x = 300; x < 400; ++x) red += BubbleRed(shot.At(x, 220));
    return red;
}

DemoShot BubbleGreenhouseBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/greenhouse/Textures/greenhouse_back.png");
}

TEST(DemoGreenhouseBubble, AShotUnderTheFreePlacePopsTheThreeBubblesAndTheTokenStaysDone) {
    DemoPlayerData player("greenhouse_bubble");
    WriteDemoSavedGame(player, "greenhouse");
    const std::vector<DemoShot> shots = player.Run("bubble_play", {180, 290, 360, 700}, kBubblePlay);
    ASSERT_EQ(shots.size(), 4u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = BubbleGreenhouseBack();
    ASSERT_EQ(back.width, 1024) << "the greenhouse's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 3)) << "token 3 on the greenhouse's shelf";
    // Before the shot: two bubbles in the row and the free place beside them.
    const int before = BubbleRedInTheRow(shots[1]);
    EXPECT_GE(before, 40) << "two bubbles hang in the row";
    int freePlace = 0;
    for (int x = 366; x < 394; ++x) freePlace += BubbleRed(shots[1].At(x, 220));
    EXPECT_EQ(freePlace, 0) << "the third place is free";
    // After the shot: the row has popped (the window may still be open).
    EXPECT_EQ(BubbleRedInTheRow(shots[2]), 0) << "no bubble left in the row";
    // Solved: the window has closed, the greenhouse's back where the shooter stood.
    EXPECT_LT(MeanDifference(shots[3], back, {300, 240, 740, 540}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[3], 3));

    // Started again on the same player data: token 3 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("bubble_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:280,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 3));
    EXPECT_LT(MeanDifference(again[1], back, {300, 240, 740, 540}), 3.0) << "no window after a click on the done token";
}

}  // namespace
