// The real program on the demo data, headless: in the kitchen, token 10 opens the wheel with its
// four pieces and the zone over the east place. A click on the zone's ring turns only the east
// piece round the zone's middle, which moves nothing; a click on the wheel carries every piece one
// place round, the red piece of value 2 comes to the zone and the window closes; a second start on
// that player data finds token 10 done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70); token 10 at (840, 584). The wheel's middle at (400, 320); the east place at
// (460, 320), looked at 10 below its middle (clear of the pieces' dots); the zone's ring 37 above
// the east place; the lamp at (400, 200).
constexpr int kWheelsEastX = 460, kWheelsEastY = 330, kWheelsLampX = 400, kWheelsLampY = 200;

DemoShot WheelsKitchenBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/kitchen/Textures/kitchen_back.png");
}

bool WheelsYellowEast(const DemoShot& shot) {
    return DemoAtticNear(shot.At(kWheelsEastX, kWheelsEastY), 230, 200, 40, 45);
}
bool WheelsRedEast(const DemoShot& shot) { return DemoAtticNear(shot.At(kWheelsEastX, kWheelsEastY), 200, 40, 40, 45); }
bool WheelsLampDark(const DemoShot& shot) {
    return DemoAtticNear(shot.At(kWheelsLampX, kWheelsLampY), 50, 50, 50, 30);
}

TEST(DemoKitchenWheels, TheZoneAloneMovesNothingTheWheelSolvesTheWindowClosesAndTheTokenStaysDone) {
    const DemoShot back = WheelsKitchenBack();
    ASSERT_EQ(back.width, 1024) << "the kitchen's back picture";
    const DemoRect field{300, 200, 500, 420};

    DemoPlayerData player("kitchen_wheels");
    WriteDemoSavedGame(player, "kitchen");
    const std::vector<DemoShot> shots = player.Run(
        "kitchen_wheels", {180, 290, 340, 900},
        DemoEvents({"70:click:512,322", "190:click:840,584", "300:click:460,283", "350:click:400,320"}));
    ASSERT_EQ(shots.size(), 4u);

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 10)) << "token 10 on the kitchen's shelf";
    EXPECT_TRUE(WheelsYellowEast(shots[1])) << "the yellow piece of value 1 on the east place";
    EXPECT_TRUE(WheelsLampDark(shots[1])) << "the zone's lamp dark";
    EXPECT_TRUE(WheelsYellowEast(shots[2])) << "a click on the zone alone moves nothing";
    EXPECT_TRUE(WheelsLampDark(shots[2]));
    EXPECT_FALSE(WheelsRedEast(shots[2]));
    EXPECT_LT(MeanDifference(shots[3], back, field), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[3], 10));

    const std::vector<DemoShot> again =
        player.Run("kitchen_wheels_again", {180, 320}, DemoEvents({"70:click:512,322", "190:click:840,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 10));
    EXPECT_LT(MeanDifference(again[1], back, field), 3.0) << "no window after a click on done token 10";
}

}  // namespace
