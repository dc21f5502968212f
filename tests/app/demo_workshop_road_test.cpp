// The real program on the demo data, headless: in the workshop, token 6 opens the driving game. The
// road shows with the dark wheel level and the lane buttons pointing their ways; a click on the
// right lane button rocks the wheel to the right; the car is still on its way when the window's
// skip has charged, a click on it fades the road to black and the window closes, and a second start
// on the same player data finds token 6 done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 6 at (520, 584), the right button's middle (620, 500), the left one's
// (404, 500); the window's skip button at (502, 654), full 4 s after the window opened. The wheel
// (80 x 12) is centred at (512, 500): 38 to the right of its middle it covers y 494 to 506 while
// level. The car (40 x 60) drives from (512, 560) by (512, 500) to (512, 430) in 7.5 s.
const std::vector<std::string> kRoadPlay =
    DemoEvents({"70:click:512,322", "190:click:520,584", "300:click:620,500", "490:click:502,654"});

bool RoadWheelAt(const DemoShot& shot, int x, int y) { return DemoAtticNear(shot.At(x, y), 30, 30, 34, 20); }

DemoShot RoadWorkshopBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/workshop/Textures/workshop_back.png");
}

TEST(DemoWorkshopRoad, TheRightButtonRocksTheWheelAndTheDriveInEndsTheGame) {
    DemoPlayerData player("workshop_road");
    WriteDemoSavedGame(player, "workshop");
    const std::vector<DemoShot> shots = player.Run("road_play", {180, 285, 320, 485, 680, 880}, kRoadPlay);
    ASSERT_EQ(shots.size(), 6u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = RoadWorkshopBack();
    ASSERT_EQ(back.width, 1024) << "the workshop's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 6)) << "token 6 on the workshop's shelf";
    const DemoShot& open = shots[1];

    EXPECT_TRUE(DemoAtticNear(open.At(440, 420), 110, 110, 112, 20)) << "the road";
    EXPECT_TRUE(RoadWheelAt(open, 550, 497)) << "the wheel level";
    EXPECT_FALSE(RoadWheelAt(open, 550, 510));
    EXPECT_TRUE(DemoArrowPoints(open, 620, 500, 1, 0, 11, 9)) << "the right lane button points right";
    EXPECT_TRUE(DemoArrowPoints(open, 404, 500, -1, 0, 11, 9)) << "the left lane button points left";
    // 20 frames into the first 400 ms half of the rocking the right end has gone down by about 10.
    EXPECT_TRUE(RoadWheelAt(shots[2], 550, 510)) << "the wheel tilted to the right";
    EXPECT_FALSE(RoadWheelAt(shots[2], 550, 497));
    // 4.9 s after the token's click the skip is full and the car still on its way: not yet at the
    // end of its drive, the window open.
    const DemoShot& driving = shots[3];
    EXPECT_TRUE(DemoAtticNear(driving.At(440, 420), 110, 110, 112, 20)) << "the road still shows";
    EXPECT_FALSE(DemoAtticNear(driving.At(512, 415), 200, 40, 40, 30)) << "the car not yet at its end";
    EXPECT_TRUE(DemoAtticNear(driving.At(540, 654), 45, 105, 45, 10) || DemoAtticNear(driving.At(540, 654), 30, 85, 30, 10))
        << "the full skip button";
    // Skipped: the road fades to black, then the window closes and token 6 is done.
    const unsigned char* faded = shots[4].At(440, 420);
    EXPECT_TRUE(faded[0] < 40 && faded[1] < 40 && faded[2] < 40) << "the road faded to black";
    EXPECT_LT(MeanDifference(shots[5], back, {360, 180, 660, 520}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[5], 6));

    const std::vector<DemoShot> again =
        player.Run("road_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:520,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 6));
    EXPECT_LT(MeanDifference(again[1], back, {360, 180, 660, 520}), 3.0) << "no window after a click on the done token";
}

}  // namespace
