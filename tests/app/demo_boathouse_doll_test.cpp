// The real program on the demo data, headless: in the boathouse, token 1 opens the doll. Its cap
// and scarf show grey; a click on the cap shows the red cap, a click on the scarf the green scarf:
// the doll is dressed, the window closes, and a second start on the same player data finds token 1
// done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 1 at (100, 560); the field at (400, 260): the cap (100 x 56) at
// (450, 260), the scarf (120 x 34) at (440, 372), the coat below the scarf.
constexpr int kDollCapCentreX = 500, kDollCapCentreY = 288;
constexpr int kDollScarfCentreX = 500, kDollScarfCentreY = 389;
constexpr int kDollCoatX = 500, kDollCoatY = 450;
const std::vector<std::string> kDollPlay =
    DemoEvents({"70:click:512,322", "190:click:120,584", "300:click:500,288", "360:click:500,389"});

DemoShot DollBoathouseBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/boathouse/Textures/boathouse_back.png");
}

TEST(DemoBoathouseDoll, TheRedCapAndTheGreenScarfDressTheDollAndTheTokenStaysDone) {
    DemoPlayerData player("boathouse_doll");
    WriteDemoSavedGame(player, "boathouse");
    const std::vector<DemoShot> shots = player.Run("doll_play", {180, 280, 340, 640}, kDollPlay);
    ASSERT_EQ(shots.size(), 4u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = DollBoathouseBack();
    ASSERT_EQ(back.width, 1024) << "the boathouse's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 1)) << "token 1 on the boathouse's shelf";
    // Open: the doll in its blue coat, cap and scarf grey.
    const DemoShot& open = shots[1];
    EXPECT_TRUE(DemoAtticNear(open.At(kDollCapCentreX, kDollCapCentreY), 140, 140, 140, 30)) << "grey cap";
    EXPECT_TRUE(DemoAtticNear(open.At(kDollScarfCentreX, kDollScarfCentreY), 140, 140, 140, 30)) << "grey scarf";
    EXPECT_TRUE(DemoAtticNear(open.At(kDollCoatX, kDollCoatY), 50, 80, 160, 30)) << "the blue coat";
    // One click on the cap: red; the scarf still grey.
    const DemoShot& capped = shots[2];
    EXPECT_TRUE(DemoAtticNear(capped.At(kDollCapCentreX, kDollCapCentreY), 200, 40, 40, 30)) << "red cap";
    EXPECT_TRUE(DemoAtticNear(capped.At(kDollScarfCentreX, kDollScarfCentreY), 140, 140, 140, 30));
    // The green scarf dresses the doll: the window has closed, the boathouse's back where it stood.
    EXPECT_LT(MeanDifference(shots[3], back, {380, 240, 620, 540}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[3], 1));

    // Started again on the same player data: token 1 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("doll_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:120,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 1));
    EXPECT_LT(MeanDifference(again[1], back, {380, 240, 620, 540}), 3.0) << "no window after a click on the done token";
}

}  // namespace
