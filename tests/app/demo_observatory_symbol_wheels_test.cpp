// The real program on the demo data, headless: in the observatory, token 4 opens the symbol wheels.
// Four brass wheels on a dark plate, the first three on their symbols (a red dot, a green bar, a
// blue cross), the fourth on a cross where it wants the white ring; one click on the fourth turns it
// to the ring and enters the code: the window closes, and a second start on the same player data
// finds token 4 done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 4 at (360, 584); the wheels' middles at (384 + 84 i, 350).
const std::vector<std::string> kWheelsPlay =
    DemoEvents({"70:click:512,322", "190:click:360,584", "300:click:636,350"});

bool WheelsNear(const DemoShot& shot, int x, int y, int r, int g, int b) {
    return DemoAtticNear(shot.At(x, y), r, g, b, 30);
}

DemoShot WheelsObservatoryBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/observatory/Textures/observatory_back.png");
}

TEST(DemoObservatorySymbolWheels, OneClickOnTheFourthWheelEntersTheCodeAndTheTokenStaysDone) {
    DemoPlayerData player("observatory_symbol_wheels");
    WriteDemoSavedGame(player, "observatory");
    const std::vector<DemoShot> shots = player.Run("wheels_play", {180, 280, 430}, kWheelsPlay);
    ASSERT_EQ(shots.size(), 3u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = WheelsObservatoryBack();
    ASSERT_EQ(back.width, 1024) << "the observatory's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 4)) << "token 4 on the observatory's shelf";
    const DemoShot& open = shots[1];
    EXPECT_TRUE(WheelsNear(open, 384, 350, 210, 40, 30)) << "wheel 1: the red dot";
    EXPECT_TRUE(WheelsNear(open, 468, 350, 40, 170, 60)) << "wheel 2: the green bar";
    EXPECT_TRUE(WheelsNear(open, 552, 350, 40, 80, 210)) << "wheel 3: the blue cross";
    EXPECT_TRUE(WheelsNear(open, 636, 350, 40, 80, 210)) << "wheel 4: a blue cross too";
    EXPECT_TRUE(WheelsNear(open, 645, 341, 180, 140, 60)) << "wheel 4: brass where its ring would be";
    EXPECT_TRUE(WheelsNear(open, 345, 295, 40, 35, 50)) << "the plate";
    // Solved: the window has closed, the observatory's back where the plate stood.
    EXPECT_LT(MeanDifference(shots[2], back, {320, 270, 700, 420}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[2], 4));

    // Started again on the same player data: token 4 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("wheels_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:360,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 4));
    EXPECT_LT(MeanDifference(again[1], back, {320, 270, 700, 420}), 3.0) << "no window after a click on the done token";
}

}  // namespace
