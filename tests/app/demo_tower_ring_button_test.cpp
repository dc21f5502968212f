// The real program on the demo data, headless: in the tower, token 5 opens the ring button. Three
// discs, red, green and blue, lie on a dark ring (the ring's own picture), each one place short of its own; a press on the
// brass button at the right turns them one place on, each lands home with a gold rim, and the
// window closes; a second start on the same player data finds token 5 done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 5 at (440, 584); the ring's centre (480, 380), the discs 70 from it at
// 0, 120 and 240 degrees (clockwise on the screen), the button at (700, 380).
const char* const kRingButtonEnter[] = {"70:click:512,322", "190:click:440,584"};

bool RingButtonRedAt(const DemoShot& shot, int x, int y) {
    const unsigned char* p = shot.At(x, y);
    return p[0] > 170 && p[1] < 90 && p[2] < 90;
}

DemoShot RingButtonTowerBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/tower/Textures/tower_back.png");
}

TEST(DemoTowerRingButton, OnePressOnTheButtonTurnsTheDiscsHomeForGood) {
    DemoPlayerData player("tower_ring_button");
    WriteDemoSavedGame(player, "tower");
    // The red disc starts at (550, 380) and belongs at 120 degrees, (445, 441).
    const std::vector<DemoShot> shots = player.Run(
        "ring_button_play", {180, 290, 306, 700},
        DemoEvents({kRingButtonEnter[0], kRingButtonEnter[1], "300:click:700,380", "302:move:900,200"}));
    ASSERT_EQ(shots.size(), 4u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    // The dark ring itself (radii 48 to 92 round (480, 380)) shows between the discs, its middle
    // open: at 180 degrees and at 60 degrees, 70 from the centre.
    const auto ring = [](const unsigned char* p) { return DemoAtticNear(p, 60, 52, 48, 12); };
    EXPECT_TRUE(ring(shots[1].At(410, 380))) << "the ring left of its centre";
    EXPECT_TRUE(ring(shots[1].At(515, 441))) << "the ring between the first two discs";
    EXPECT_TRUE(ring(shots[1].At(480, 290)) && ring(shots[1].At(480, 470))) << "the ring above and below";
    EXPECT_FALSE(ring(shots[1].At(480, 380))) << "the ring's open middle";
    const DemoShot back = RingButtonTowerBack();
    ASSERT_EQ(back.width, 1024) << "the tower's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 5)) << "token 5 on the tower's shelf";
    EXPECT_TRUE(RingButtonRedAt(shots[1], 550, 380)) << "the red disc at its start";
    EXPECT_FALSE(RingButtonRedAt(shots[1], 445, 441));
    // A few frames after the press the discs are on their way and then home: the window closes.
    EXPECT_FALSE(RingButtonRedAt(shots[2], 550, 380)) << "the red disc left its start";
    EXPECT_LT(MeanDifference(shots[3], back, {380, 280, 760, 480}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[3], 5));

    // Started again on the same player data: token 5 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("ring_button_again", {180, 300}, DemoEvents({kRingButtonEnter[0], kRingButtonEnter[1]}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 5));
    EXPECT_LT(MeanDifference(again[1], back, {380, 280, 760, 480}), 3.0) << "no window after a click on the done token";
}

}  // namespace
