// The real program on the demo data, headless: in the kitchen, token 5 opens the key and the hooks.
// The key and then hook B darken the window picture and the game goes on; on fresh player data the
// key and then hook A light the window, the window closes, and a second start on the same player
// data finds token 5 done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70); token 5 at (440, 584). The field's corner at (360, 300): the key (60 x 40) at
// (360, 305), hook A (50 x 50) at (510, 300), hook B at (660, 300), the window picture (120 x 80) at
// (510, 420): grey at the start, yellow when lit, dark blue when darkened.
constexpr int kHooksWindowX = 570, kHooksWindowY = 460;

DemoShot HooksKitchenBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/kitchen/Textures/kitchen_back.png");
}

bool HooksWindowGrey(const DemoShot& shot) {
    const unsigned char* p = shot.At(kHooksWindowX, kHooksWindowY);
    return p[0] > 120 && p[0] < 180 && p[2] > 120 && p[2] < 180;
}
bool HooksWindowLit(const DemoShot& shot) {
    const unsigned char* p = shot.At(kHooksWindowX, kHooksWindowY);
    return p[0] > 220 && p[1] > 200 && p[2] < 130;
}
bool HooksWindowDark(const DemoShot& shot) {
    const unsigned char* p = shot.At(kHooksWindowX, kHooksWindowY);
    return p[0] < 50 && p[2] > 50 && p[2] < 100;
}

TEST(DemoKitchenHooks, TheKeyOnHookALightsTheWindowAndClosesItOnHookBTheGameGoesOn) {
    const DemoShot back = HooksKitchenBack();
    ASSERT_EQ(back.width, 1024) << "the kitchen's back picture";
    const DemoRect field{360, 300, 720, 500};

    DemoPlayerData wrong("kitchen_hooks_wrong");
    WriteDemoSavedGame(wrong, "kitchen");
    const std::vector<DemoShot> shots =
        wrong.Run("kitchen_hooks_b", {180, 290, 420},
                  DemoEvents({"70:click:512,322", "190:click:440,584", "300:click:390,325", "330:click:685,325"}));
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 5)) << "token 5 on the kitchen's shelf";
    EXPECT_TRUE(HooksWindowGrey(shots[1])) << "the window picture at the start";
    EXPECT_TRUE(HooksWindowDark(shots[2])) << "hook B darkens it";
    EXPECT_GT(MeanDifference(shots[2], back, field), 10.0) << "the window stays over the room";

    DemoPlayerData player("kitchen_hooks");
    WriteDemoSavedGame(player, "kitchen");
    const std::vector<DemoShot> solved =
        player.Run("kitchen_hooks_a", {290, 333, 700},
                   DemoEvents({"70:click:512,322", "190:click:440,584", "300:click:390,325", "330:click:535,325"}));
    ASSERT_EQ(solved.size(), 3u);
    EXPECT_TRUE(HooksWindowGrey(solved[0]));
    EXPECT_TRUE(HooksWindowLit(solved[1])) << "hook A lights it";
    EXPECT_LT(MeanDifference(solved[2], back, field), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(solved[2], 5));

    const std::vector<DemoShot> again =
        player.Run("kitchen_hooks_again", {180, 320}, DemoEvents({"70:click:512,322", "190:click:440,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 5));
    EXPECT_LT(MeanDifference(again[1], back, field), 3.0) << "no window after a click on done token 5";
}

}  // namespace
