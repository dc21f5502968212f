// The real program on the demo data, headless: in the workshop, token 8 opens the balance scales. The
// left pan hangs low under two blue weights of 2, the right one carries two red weights of 1; a blue
// weight and then a red one clicked fly to each other's places (middle screenshot of the weights in
// flight), the pans come level, the window closes, and a second start on the same player data finds
// token 8 done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 8 at (680, 584); the blue weight's middle (410, 280), the red one's
// (560, 360); the flight takes 450 ms.
const std::vector<std::string> kScalesPlay =
    DemoEvents({"70:click:512,322", "190:click:680,584", "300:click:410,280", "330:click:560,360"});

bool ScalesBlue(const DemoShot& shot, int x, int y) { return DemoAtticNear(shot.At(x, y), 60, 90, 210, 30); }
bool ScalesRed(const DemoShot& shot, int x, int y) { return DemoAtticNear(shot.At(x, y), 210, 60, 50, 30); }

DemoShot ScalesWorkshopBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/workshop/Textures/workshop_back.png");
}

TEST(DemoWorkshopScales, ABlueAndARedWeightSwapAndThePansBalance) {
    DemoPlayerData player("workshop_scales");
    WriteDemoSavedGame(player, "workshop");
    const std::vector<DemoShot> shots = player.Run("scales_play", {180, 290, 345, 720}, kScalesPlay);
    ASSERT_EQ(shots.size(), 4u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = ScalesWorkshopBack();
    ASSERT_EQ(back.width, 1024) << "the workshop's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 8)) << "token 8 on the workshop's shelf";
    const DemoShot& open = shots[1];
    EXPECT_TRUE(ScalesBlue(open, 410, 280)) << "a blue weight on the low left pan";
    EXPECT_TRUE(ScalesRed(open, 560, 360)) << "a red weight on the high right pan";
    // Half way through the flight neither weight stands at its start or at its goal.
    const DemoShot& flying = shots[2];
    EXPECT_FALSE(ScalesBlue(flying, 410, 280));
    EXPECT_FALSE(ScalesRed(flying, 560, 360));
    EXPECT_FALSE(ScalesBlue(flying, 560, 360));
    EXPECT_FALSE(ScalesRed(flying, 410, 280));
    EXPECT_LT(MeanDifference(shots[3], back, {360, 180, 660, 520}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[3], 8));

    const std::vector<DemoShot> again =
        player.Run("scales_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:680,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 8));
    EXPECT_LT(MeanDifference(again[1], back, {360, 180, 660, 520}), 3.0) << "no window after a click on the done token";
}

}  // namespace
