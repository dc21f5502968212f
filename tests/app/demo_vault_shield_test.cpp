// The real program on the demo data, headless: in the vault, token 3 opens the shield bar. The
// plate's hole stands left of the window's middle; one click on the arrow slides the plate 20 in
// steps of 2 onto its needed place, and 0.2 s later the window closes; a second start on the same
// player data finds token 3 done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 3 at (280, 584); the arrow's centre (620, 350).
const std::vector<std::string> kShieldPlay =
    DemoEvents({"70:click:512,322", "190:click:280,584", "300:click:620,350"});

// The hole (dark) at its start (480, 350) or its needed place (500, 350).
bool ShieldHoleAt(const DemoShot& shot, int x) { return DemoAtticNear(shot.At(x, 350), 20, 20, 24, 20); }

DemoShot ShieldVaultBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/vault/Textures/vault_back.png");
}

TEST(DemoVaultShield, OneClickOnTheArrowSlidesTheBarHomeAndTheTokenStaysDone) {
    DemoPlayerData player("vault_shield");
    WriteDemoSavedGame(player, "vault");
    const std::vector<DemoShot> shots = player.Run("shield_play", {180, 290, 560}, kShieldPlay);
    ASSERT_EQ(shots.size(), 3u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = ShieldVaultBack();
    ASSERT_EQ(back.width, 1024) << "the vault's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 3)) << "token 3 on the vault's shelf";
    // Open: the hole at its start, the brass around it, the plate clipped to the window.
    EXPECT_TRUE(ShieldHoleAt(shots[1], 480));
    EXPECT_FALSE(ShieldHoleAt(shots[1], 510));
    EXPECT_TRUE(DemoAtticNear(shots[1].At(540, 350), 170, 130, 60, 30)) << "the plate inside the window";
    EXPECT_TRUE(DemoAtticNear(shots[1].At(596, 350), 50, 44, 40, 30)) << "the plate cut at the window's right end";
    // The click: the bar home, the window closed.
    EXPECT_LT(MeanDifference(shots[2], back, {360, 300, 640, 400}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[2], 3));

    const std::vector<DemoShot> again =
        player.Run("shield_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:280,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 3));
    EXPECT_LT(MeanDifference(again[1], back, {360, 300, 640, 400}), 3.0) << "no window after a click on the done token";
}

}  // namespace
