// The real program on the demo data, headless: in the vault, token 2 opens the safe of two dials.
// Each dial's red notch stands up at the start; two clicks on the left dial turn its notch down,
// one on the right dial turns its notch to the right, and the safe opens: the window closes, and a
// second start on the same player data finds token 2 done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 2 at (200, 584); the dials' centres (448, 368) and (608, 368).
const std::vector<std::string> kSafePlay = DemoEvents(
    {"70:click:512,322", "190:click:200,584", "300:click:448,368", "330:click:448,368", "360:click:608,368"});

// The notch's red 30 pixels from the dial's centre: up (0), right (1) or down (2).
bool SafeNotchAt(const DemoShot& shot, int cx, int cy, int state) {
    const int x = state == 1 ? cx + 30 : cx, y = state == 0 ? cy - 30 : state == 2 ? cy + 30 : cy;
    return DemoAtticNear(shot.At(x, y), 200, 40, 40, 30);
}

DemoShot SafeVaultBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/vault/Textures/vault_back.png");
}

TEST(DemoVaultSafe, TheLeftDialTwiceAndTheRightOnceOpenTheSafeAndTheTokenStaysDone) {
    DemoPlayerData player("vault_safe");
    WriteDemoSavedGame(player, "vault");
    const std::vector<DemoShot> shots = player.Run("safe_play", {180, 290, 350, 560}, kSafePlay);
    ASSERT_EQ(shots.size(), 4u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = SafeVaultBack();
    ASSERT_EQ(back.width, 1024) << "the vault's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 2)) << "token 2 on the vault's shelf";
    // Open: both notches up.
    EXPECT_TRUE(SafeNotchAt(shots[1], 448, 368, 0));
    EXPECT_TRUE(SafeNotchAt(shots[1], 608, 368, 0));
    EXPECT_FALSE(SafeNotchAt(shots[1], 448, 368, 2));
    // The left dial clicked twice: its notch down, the right one still up.
    EXPECT_TRUE(SafeNotchAt(shots[2], 448, 368, 2)) << "the left dial two steps on";
    EXPECT_FALSE(SafeNotchAt(shots[2], 448, 368, 0));
    EXPECT_TRUE(SafeNotchAt(shots[2], 608, 368, 0));
    // The right dial once: the safe opens and the window has closed.
    EXPECT_LT(MeanDifference(shots[3], back, {380, 300, 680, 440}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[3], 2));

    const std::vector<DemoShot> again =
        player.Run("safe_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:200,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 2));
    EXPECT_LT(MeanDifference(again[1], back, {380, 300, 680, 440}), 3.0) << "no window after a click on the done token";
}

}  // namespace
