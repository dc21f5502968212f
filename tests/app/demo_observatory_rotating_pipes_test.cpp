// The real program on the demo data, headless: in the observatory, token 11 opens the rotating
// pipes. A blue tank, a grey joint whose blue pipe stands upright and a basin on a dark plate; one
// click turns the pipe across, the tank's water runs through it and reaches the basin after its
// delay, and the window closes; a second start on the same player data finds token 11 done, opening
// nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 11 at (920, 584); the joint's middle at (512, 350).
const std::vector<std::string> kPipesPlay = DemoEvents({"70:click:512,322", "190:click:920,584", "300:click:512,350"});

bool PipesNear(const DemoShot& shot, int x, int y, int r, int g, int b) {
    return DemoAtticNear(shot.At(x, y), r, g, b, 30);
}

DemoShot PipesObservatoryBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/observatory/Textures/observatory_back.png");
}

TEST(DemoObservatoryRotatingPipes, OneClickTurnsThePipeTheWaterReachesTheBasinAndTheTokenStaysDone) {
    DemoPlayerData player("observatory_rotating_pipes");
    WriteDemoSavedGame(player, "observatory");
    const std::vector<DemoShot> shots = player.Run("pipes_play", {180, 280, 460}, kPipesPlay);
    ASSERT_EQ(shots.size(), 3u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = PipesObservatoryBack();
    ASSERT_EQ(back.width, 1024) << "the observatory's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 11)) << "token 11 on the observatory's shelf";
    const DemoShot& open = shots[1];
    EXPECT_TRUE(PipesNear(open, 512, 334, 60, 110, 200)) << "the pipe upright";
    EXPECT_TRUE(PipesNear(open, 496, 350, 130, 130, 135)) << "grey beside the upright pipe";
    EXPECT_TRUE(PipesNear(open, 345, 295, 40, 35, 50)) << "the plate";
    // Solved: the window has closed, the observatory's back where the plate stood.
    EXPECT_LT(MeanDifference(shots[2], back, {320, 270, 700, 420}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[2], 11));

    // Started again on the same player data: token 11 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("pipes_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:920,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 11));
    EXPECT_LT(MeanDifference(again[1], back, {320, 270, 700, 420}), 3.0) << "no window after a click on the done token";
}

}  // namespace
