// The real program on the demo data, headless: in the workshop, token 6 opens the driving game. The
// road shows with the dark wheel level; a click on the right lane button rocks the wheel to the
// right (middle screenshot); once the car has driven in, the lamp lights and the window closes, and
// a second start on the same player data finds token 6 done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 6 at (520, 584), the right button's middle (620, 500). The wheel (80 x 12)
// is centred at (512, 500): 38 to the right of its middle it covers y 494 to 506 while level.
const std::vector<std::string> kRoadPlay = DemoEvents({"70:click:512,322", "190:click:520,584", "300:click:620,500"});

bool RoadWheelAt(const DemoShot& shot, int x, int y) { return DemoAtticNear(shot.At(x, y), 30, 30, 34, 20); }

DemoShot RoadWorkshopBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/workshop/Textures/workshop_back.png");
}

TEST(DemoWorkshopRoad, TheRightButtonRocksTheWheelAndTheDriveInEndsTheGame) {
    DemoPlayerData player("workshop_road");
    WriteDemoSavedGame(player, "workshop");
    const std::vector<DemoShot> shots = player.Run("road_play", {180, 285, 320, 720}, kRoadPlay);
    ASSERT_EQ(shots.size(), 4u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = RoadWorkshopBack();
    ASSERT_EQ(back.width, 1024) << "the workshop's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 6)) << "token 6 on the workshop's shelf";
    const DemoShot& open = shots[1];

    EXPECT_TRUE(DemoAtticNear(open.At(440, 420), 110, 110, 112, 20)) << "the road";
    EXPECT_TRUE(RoadWheelAt(open, 550, 497)) << "the wheel level";
    EXPECT_FALSE(RoadWheelAt(open, 550, 510));
    // 20 frames into the first 400 ms half of the rocking the right end has gone down by about 10.
    EXPECT_TRUE(RoadWheelAt(shots[2], 550, 510)) << "the wheel tilted to the right";
    EXPECT_FALSE(RoadWheelAt(shots[2], 550, 497));
    // The car drove in: the window has closed, the workshop's back where the road stood.
    EXPECT_LT(MeanDifference(shots[3], back, {360, 180, 660, 520}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[3], 6));

    const std::vector<DemoShot> again =
        player.Run("road_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:520,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 6));
    EXPECT_LT(MeanDifference(again[1], back, {360, 180, 660, 520}), 3.0) << "no window after a click on the done token";
}

}  // namespace
