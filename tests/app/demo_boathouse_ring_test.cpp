// The real program on the demo data, headless: in the boathouse, token 3 opens the ring round a
// button. Three grey stones and a gold one lie round a brass button, the gold one below it; a press
// on the button moves every stone one place anticlockwise, the gold stone reaches its place at the
// button's right, the window closes, and a second start on the same player data finds token 3
// done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 3 at (260, 560); the field at (400, 260): the button (40 x 40) at
// (520, 380), its centre (540, 400); the gold stone's centre below it at (540, 450), its place at
// the right at (590, 400).
constexpr int kRingButtonX = 540, kRingButtonY = 400;
constexpr int kRingReach = 50;
const std::vector<std::string> kRingPlay = DemoEvents({"70:click:512,322", "190:click:280,584", "300:click:540,400"});

DemoShot RingBoathouseBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/boathouse/Textures/boathouse_back.png");
}

TEST(DemoBoathouseRing, OnePressTurnsTheGoldStoneHomeAndTheTokenStaysDone) {
    DemoPlayerData player("boathouse_ring");
    WriteDemoSavedGame(player, "boathouse");
    const std::vector<DemoShot> shots = player.Run("ring_play", {180, 290, 640}, kRingPlay);
    ASSERT_EQ(shots.size(), 3u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = RingBoathouseBack();
    ASSERT_EQ(back.width, 1024) << "the boathouse's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 3)) << "token 3 on the boathouse's shelf";
    // Open: the brass button, the gold stone below it, a grey one at its right.
    const DemoShot& open = shots[1];
    EXPECT_TRUE(DemoAtticNear(open.At(kRingButtonX, kRingButtonY), 180, 140, 60, 40)) << "the button";
    EXPECT_TRUE(DemoAtticNear(open.At(kRingButtonX, kRingButtonY + kRingReach), 220, 180, 40, 40)) << "gold below";
    EXPECT_TRUE(DemoAtticNear(open.At(kRingButtonX + kRingReach, kRingButtonY), 130, 130, 130, 30)) << "grey right";
    // The press brings the gold stone home: the window has closed, the boathouse's back where it stood.
    EXPECT_LT(MeanDifference(shots[2], back, {400, 260, 640, 500}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[2], 3));

    // Started again on the same player data: token 3 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("ring_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:280,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 3));
    EXPECT_LT(MeanDifference(again[1], back, {400, 260, 640, 500}), 3.0) << "no window after a click on the done token";
}

}  // namespace
