// The real program on the demo data, headless: in the observatory, token 5 opens the eighth-turn
// discs. Five bronze discs on a dark plate, each with a dark notch on its rim; the first four stand
// on their targets, the fifth an eighth short of its own; one click on the fifth turns it on: the
// window closes after the turn, and a second start on the same player data finds token 5 done,
// opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 5 at (440, 584); the plate (400 x 120) at (302, 290), the discs' middles
// at (346 + 76 i, 350), each 60 across. The window's frame: its band inside x 252 to 752, its
// inner edge at 264 and 740.
const std::vector<std::string> kEighthPlay =
    DemoEvents({"70:click:512,322", "190:click:440,584", "300:click:650,350"});

bool EighthNear(const DemoShot& shot, int x, int y, int r, int g, int b) {
    return DemoAtticNear(shot.At(x, y), r, g, b, 30);
}

DemoShot EighthObservatoryBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/observatory/Textures/observatory_back.png");
}

TEST(DemoObservatoryEighthDiscs, OneClickTurnsTheFifthDiscOnAndTheTokenStaysDone) {
    DemoPlayerData player("observatory_eighth_discs");
    WriteDemoSavedGame(player, "observatory");
    const std::vector<DemoShot> shots = player.Run("eighth_play", {180, 280, 430}, kEighthPlay);
    ASSERT_EQ(shots.size(), 3u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = EighthObservatoryBack();
    ASSERT_EQ(back.width, 1024) << "the observatory's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 5)) << "token 5 on the observatory's shelf";
    const DemoShot& open = shots[1];
    EXPECT_TRUE(EighthNear(open, 346, 325, 40, 25, 15)) << "disc 1 at 0 degrees: its notch at the top";
    EXPECT_TRUE(EighthNear(open, 346, 365, 176, 120, 60)) << "disc 1: bronze below its middle";
    EXPECT_TRUE(EighthNear(open, 498, 375, 40, 25, 15)) << "disc 3 at 180 degrees: its notch at the bottom";
    EXPECT_TRUE(EighthNear(open, 498, 325, 176, 120, 60)) << "disc 3: bronze at the top";
    EXPECT_TRUE(EighthNear(open, 650, 324, 176, 120, 60)) << "disc 5 at 315 degrees: its notch off the top";
    EXPECT_TRUE(EighthNear(open, 307, 295, 40, 35, 50)) << "the plate";
    // The plate and the discs lie inside the window: the fifth disc whole up to its right rim, the
    // frame's band beside it, and no plate on the room beyond the frame.
    EXPECT_TRUE(EighthNear(open, 677, 350, 176, 120, 60)) << "the fifth disc's right rim";
    EXPECT_TRUE(DemoAtticNear(open.At(746, 350), 120, 90, 60, 12)) << "the frame's band beside the fifth disc";
    int plateOutside = 0;
    for (int x = 753; x < 780; ++x) plateOutside += DemoAtticNear(open.At(x, 300), 40, 35, 50, 6);
    EXPECT_EQ(plateOutside, 0) << "the plate beyond the window's frame";
    // Solved: the window has closed, the observatory's back where the plate stood.
    EXPECT_LT(MeanDifference(shots[2], back, {290, 270, 720, 420}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[2], 5));

    // Started again on the same player data: token 5 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("eighth_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:440,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 5));
    EXPECT_LT(MeanDifference(again[1], back, {290, 270, 720, 420}), 3.0) << "no window after a click on the done token";
}

}  // namespace
