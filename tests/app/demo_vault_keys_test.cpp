// The real program on the demo data, headless: in the vault, token 5 opens the keys. Three keys
// under three dark lamps; the middle key lights the first lamp, the right key then meets the code
// 2, 3 and the window closes; a second start on the same player data finds token 5 done, opening
// nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 5 at (440, 584); the keys at (412, 384), (512, 384) and (612, 384), their
// lamps 90 above them.
const std::vector<std::string> kKeysPlay =
    DemoEvents({"70:click:512,322", "190:click:440,584", "300:click:512,384", "340:click:612,384"});

bool KeysLampLit(const DemoShot& shot, int x) { return DemoAtticNear(shot.At(x, 294), 60, 220, 60, 30); }
bool KeysLampDark(const DemoShot& shot, int x) { return DemoAtticNear(shot.At(x, 294), 50, 50, 40, 20); }

DemoShot KeysVaultBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/vault/Textures/vault_back.png");
}

TEST(DemoVaultKeys, TheMiddleKeyAndTheRightOneOpenTheLockAndTheTokenStaysDone) {
    DemoPlayerData player("vault_keys");
    WriteDemoSavedGame(player, "vault");
    const std::vector<DemoShot> shots = player.Run("keys_play", {180, 290, 320, 600}, kKeysPlay);
    ASSERT_EQ(shots.size(), 4u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = KeysVaultBack();
    ASSERT_EQ(back.width, 1024) << "the vault's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 5)) << "token 5 on the vault's shelf";
    // Open: three dark lamps, the middle key's two white dots, no red bar.
    for (int x : {412, 512, 612}) EXPECT_TRUE(KeysLampDark(shots[1], x)) << "lamp at " << x;
    EXPECT_TRUE(DemoAtticNear(shots[1].At(500, 384), 250, 250, 250, 30)) << "a dot of the middle key";
    EXPECT_FALSE(DemoAtticNear(shots[1].At(512, 474), 210, 30, 30, 30)) << "the error bar hidden";
    // The middle key lights the first lamp.
    EXPECT_TRUE(KeysLampLit(shots[2], 412));
    EXPECT_TRUE(KeysLampDark(shots[2], 512));
    // The right key: the window closed over the room.
    EXPECT_LT(MeanDifference(shots[3], back, {360, 270, 664, 490}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[3], 5));

    const std::vector<DemoShot> again =
        player.Run("keys_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:440,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 5));
    EXPECT_LT(MeanDifference(again[1], back, {360, 270, 664, 490}), 3.0) << "no window after a click on the done token";
}

}  // namespace
