// The real program on the demo data, headless: in the vault, token 4 opens the sphere. The ball's
// red notch points up; one click on the ball turns it a quarter, the notch points right, its
// target, and the window closes; a second start on the same player data finds token 4 done,
// opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 4 at (360, 584); the ball's middle (512, 384).
const std::vector<std::string> kSpherePlay =
    DemoEvents({"70:click:512,322", "190:click:360,584", "300:click:512,384"});

bool SphereNotchAt(const DemoShot& shot, int x, int y) { return DemoAtticNear(shot.At(x, y), 200, 40, 40, 30); }

DemoShot SphereVaultBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/vault/Textures/vault_back.png");
}

TEST(DemoVaultSphere, OneClickTurnsTheBallAQuarterAndTheTokenStaysDone) {
    DemoPlayerData player("vault_sphere");
    WriteDemoSavedGame(player, "vault");
    const std::vector<DemoShot> shots = player.Run("sphere_play", {180, 290, 560}, kSpherePlay);
    ASSERT_EQ(shots.size(), 3u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = SphereVaultBack();
    ASSERT_EQ(back.width, 1024) << "the vault's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 4)) << "token 4 on the vault's shelf";
    // Open: the notch up, none at the right, the bronze face beside the notch.
    EXPECT_TRUE(SphereNotchAt(shots[1], 512, 344));
    EXPECT_FALSE(SphereNotchAt(shots[1], 552, 384));
    EXPECT_TRUE(DemoAtticNear(shots[1].At(482, 404), 180, 130, 70, 30)) << "the ball's face";
    // The click: the window closed over the room.
    EXPECT_LT(MeanDifference(shots[2], back, {440, 312, 584, 456}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[2], 4));

    const std::vector<DemoShot> again =
        player.Run("sphere_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:360,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 4));
    EXPECT_LT(MeanDifference(again[1], back, {440, 312, 584, 456}), 3.0) << "no window after a click on the done token";
}

}  // namespace
