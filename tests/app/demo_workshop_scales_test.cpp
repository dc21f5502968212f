// The real program on the demo data, headless: in the workshop, token 8 opens the balance scales. The
// left pan hangs low under two blue weights of 2, the right one, higher, carries two red weights of
// 1, and each weight shows its value; a blue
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

// "Play" (frame 70), token 8 at (680, 584). The pans (120 x 16) hang at x 380 and 530, an empty one
// at y 220, one with 6 at 460: the left one (4) at 380, the right one (2) at 300. The first weight
// (40 x 40) of a pan stands 10 right of its left end and 40 above it: the blue one's middle at
// (410, 360), the red one's at (560, 280). The flight takes 450 ms.
const std::vector<std::string> kScalesPlay =
    DemoEvents({"70:click:512,322", "190:click:680,584", "300:click:410,360", "330:click:560,280"});

bool ScalesBlue(const DemoShot& shot, int x, int y) { return DemoAtticNear(shot.At(x, y), 60, 90, 210, 30); }
bool ScalesRed(const DemoShot& shot, int x, int y) { return DemoAtticNear(shot.At(x, y), 210, 60, 50, 30); }
bool ScalesPan(const DemoShot& shot, int x, int y) { return DemoAtticNear(shot.At(x, y), 150, 110, 60, 20); }
bool ScalesWhite(const DemoShot& shot, int x, int y) { return DemoAtticNear(shot.At(x, y), 250, 250, 250, 20); }
// The value in white on a weight whose top left corner is (x, y): the "2"'s middle stroke runs to
// the right, the "1"'s stem stands in the middle.
bool ScalesShowsTwo(const DemoShot& shot, int x, int y) {
    return ScalesWhite(shot, x + 20, y + 8) && ScalesWhite(shot, x + 24, y + 20) && !ScalesWhite(shot, x + 20, y + 20);
}
bool ScalesShowsOne(const DemoShot& shot, int x, int y) {
    return ScalesWhite(shot, x + 20, y + 8) && ScalesWhite(shot, x + 20, y + 20) && !ScalesWhite(shot, x + 24, y + 20);
}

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
    // The heavier left pan hangs lower than the right one.
    EXPECT_TRUE(ScalesPan(open, 440, 388)) << "the left pan, carrying 4, low";
    EXPECT_TRUE(ScalesPan(open, 590, 308)) << "the right pan, carrying 2, high";
    EXPECT_FALSE(ScalesPan(open, 440, 308));
    EXPECT_FALSE(ScalesPan(open, 590, 388));
    EXPECT_TRUE(ScalesBlue(open, 396, 350)) << "a blue weight on the low left pan";
    EXPECT_TRUE(ScalesRed(open, 546, 270)) << "a red weight on the high right pan";
    EXPECT_TRUE(ScalesShowsTwo(open, 390, 340)) << "the blue weight shows its 2";
    EXPECT_TRUE(ScalesShowsTwo(open, 450, 340)) << "so does the second blue one";
    EXPECT_TRUE(ScalesShowsOne(open, 540, 260)) << "the red weight shows its 1";
    EXPECT_TRUE(ScalesShowsOne(open, 600, 260)) << "so does the second red one";
    // Half way through the flight neither weight stands at its start or at its goal.
    const DemoShot& flying = shots[2];
    EXPECT_FALSE(ScalesBlue(flying, 396, 350));
    EXPECT_FALSE(ScalesRed(flying, 546, 270));
    EXPECT_FALSE(ScalesBlue(flying, 546, 270));
    EXPECT_FALSE(ScalesRed(flying, 396, 350));
    EXPECT_LT(MeanDifference(shots[3], back, {360, 180, 660, 520}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[3], 8));

    const std::vector<DemoShot> again =
        player.Run("scales_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:680,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 8));
    EXPECT_LT(MeanDifference(again[1], back, {360, 180, 660, 520}), 3.0) << "no window after a click on the done token";
}

}  // namespace
