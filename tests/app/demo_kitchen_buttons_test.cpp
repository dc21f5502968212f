// The real program on the demo data, headless: in the kitchen, token 1 opens the code-order buttons
// and token 2 the fruits picked a group at a time. The three-pip button, the one-pip button and the
// two-pip button (the code "3|1|2") close the first window; the orange, then both apples, the second;
// a second start on the same player data finds both tokens done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70); token 1 at (100, 560), token 2 at (180, 560). The buttons (64 x 64) and the
// fruits (60 x 60) stand at (360, 330), (490, 330) and (620, 330).
constexpr int kKitchenTop = 330;
constexpr int kKitchenLeft[] = {360, 490, 620};
const std::vector<std::string> kKitchenPlay = DemoEvents(
    {"70:click:512,322", "190:click:120,584", "300:click:652,362", "340:click:392,362", "380:click:522,362",
     "700:click:200,584", "820:click:520,360", "860:click:390,360", "900:click:650,360"});
const std::vector<int> kKitchenShots = {180, 280, 360, 640, 800, 1160};

// The copper body of button i (above its pips): normal, pressed or (under the pointer) glowing.
const unsigned char* KitchenButtonBody(const DemoShot& shot, int i) { return shot.At(kKitchenLeft[i] + 32, kKitchenTop + 14); }
bool KitchenButtonUp(const DemoShot& shot, int i) { return DemoAtticNear(KitchenButtonBody(shot, i), 190, 100, 50, 30); }
bool KitchenButtonDown(const DemoShot& shot, int i) { return DemoAtticNear(KitchenButtonBody(shot, i), 90, 44, 24, 30); }

// The fruit's centre and its rim where a picked fruit shows its white ring.
const unsigned char* KitchenFruitCentre(const DemoShot& shot, int i) { return shot.At(kKitchenLeft[i] + 30, kKitchenTop + 30); }
const unsigned char* KitchenFruitRim(const DemoShot& shot, int i) { return shot.At(kKitchenLeft[i] + 30, kKitchenTop + 4); }

DemoShot KitchenBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/kitchen/Textures/kitchen_back.png");
}

TEST(DemoKitchenButtons, TheCodeThreeOneTwoAndTheGroupsInOrderCloseTheirWindowsAndTheTokensStayDone) {
    DemoPlayerData player("kitchen_buttons");
    WriteDemoSavedGame(player, "kitchen");
    const std::vector<DemoShot> shots = player.Run("kitchen_play", kKitchenShots, kKitchenPlay);
    ASSERT_EQ(shots.size(), kKitchenShots.size());
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = KitchenBack();
    ASSERT_EQ(back.width, 1024) << "the kitchen's back picture";
    const DemoRect field{340, 310, 700, 410};

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 1)) << "token 1 on the kitchen's shelf";
    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 2)) << "token 2 on the kitchen's shelf";
    // Open: three copper buttons, none pressed.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(KitchenButtonUp(shots[1], i)) << "button " << i;
    // Buttons 3 and 1 pressed and sunk dark; button 2 still up.
    EXPECT_TRUE(KitchenButtonDown(shots[2], 2));
    EXPECT_TRUE(KitchenButtonDown(shots[2], 0));
    EXPECT_TRUE(KitchenButtonUp(shots[2], 1));
    // The whole code: the window has closed, the kitchen's back where the buttons stood.
    EXPECT_LT(MeanDifference(shots[3], back, field), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[3], 1));
    EXPECT_TRUE(DemoAtticTokenWaiting(shots[3], 2));
    // Token 2: two green apples round an orange, none picked.
    const DemoShot& groups = shots[4];
    EXPECT_TRUE(DemoAtticNear(KitchenFruitCentre(groups, 0), 60, 170, 50, 30));
    EXPECT_TRUE(DemoAtticNear(KitchenFruitCentre(groups, 1), 240, 140, 20, 30));
    EXPECT_TRUE(DemoAtticNear(KitchenFruitCentre(groups, 2), 60, 170, 50, 30));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(DemoAtticNear(KitchenFruitRim(groups, i), 255, 255, 255, 30)) << i;
    // Orange, apple, apple: every piece picked, the window closed.
    EXPECT_LT(MeanDifference(shots[5], back, field), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[5], 2));

    // Started again on the same player data: both tokens show their games done and open nothing.
    const std::vector<DemoShot> again = player.Run(
        "kitchen_again", {180, 300, 420},
        DemoEvents({"70:click:512,322", "190:click:120,584", "310:click:200,584"}));
    ASSERT_EQ(again.size(), 3u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 1));
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 2));
    EXPECT_LT(MeanDifference(again[1], back, field), 3.0) << "no window after a click on done token 1";
    EXPECT_LT(MeanDifference(again[2], back, field), 3.0) << "no window after a click on done token 2";
}

}  // namespace
