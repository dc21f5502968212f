// The real program on the demo data, headless: in the vault, token 1 opens the lock with sockets.
// An iron plate with two empty hollows and two blue gems below; a gem taken up and set down over a
// hollow fills it (gold setting), the second gem in the second hollow opens the lock: the window
// closes, and a second start on the same player data finds token 1 done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 1 at (120, 584); the hollows' centres (392, 332) and (552, 332), the
// gems' (392, 512) and (552, 512).
const std::vector<std::string> kSocketsPlay = DemoEvents(
    {"70:click:512,322", "190:click:120,584", "300:click:392,512", "330:click:392,332", "360:click:552,512",
     "390:click:552,332"});

// The gold of a filled socket's setting, sampled on its ring (radius 28 round the centre).
bool SocketsFilledAt(const DemoShot& shot, int cx, int cy) {
    int gold = 0;
    for (const auto& [dx, dy] : {std::pair{28, 0}, {-28, 0}, {0, 28}, {0, -28}})
        gold += DemoAtticNear(shot.At(cx + dx, cy + dy), 210, 170, 60, 30);
    return gold >= 3;
}

// The gem's blue at the point.
bool SocketsBlueAt(const DemoShot& shot, int x, int y) { return DemoAtticNear(shot.At(x, y), 40, 90, 200, 30); }

DemoShot SocketsVaultBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/vault/Textures/vault_back.png");
}

TEST(DemoVaultSockets, BothGemsInTheHollowsOpenTheLockAndTheTokenStaysDone) {
    DemoPlayerData player("vault_sockets");
    WriteDemoSavedGame(player, "vault");
    const std::vector<DemoShot> shots = player.Run("sockets_play", {180, 290, 350, 560}, kSocketsPlay);
    ASSERT_EQ(shots.size(), 4u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = SocketsVaultBack();
    ASSERT_EQ(back.width, 1024) << "the vault's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 1)) << "token 1 on the vault's shelf";
    // Open: the hollows empty, the gems below.
    const DemoShot& open = shots[1];
    EXPECT_FALSE(SocketsFilledAt(open, 392, 332));
    EXPECT_FALSE(SocketsFilledAt(open, 552, 332));
    EXPECT_TRUE(SocketsBlueAt(open, 392, 512));
    EXPECT_TRUE(SocketsBlueAt(open, 552, 512));
    // The first gem set in: its hollow shows the gold setting and its place below is empty.
    const DemoShot& one = shots[2];
    EXPECT_TRUE(SocketsFilledAt(one, 392, 332)) << "the first hollow is filled";
    EXPECT_FALSE(SocketsBlueAt(one, 392, 512)) << "the gem left its place";
    EXPECT_FALSE(SocketsFilledAt(one, 552, 332));
    EXPECT_TRUE(SocketsBlueAt(one, 552, 512));
    // Both filled: the window has closed, the vault's back where the lock stood.
    EXPECT_LT(MeanDifference(shots[3], back, {340, 280, 640, 560}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[3], 1));

    // Started again on the same player data: token 1 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("sockets_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:120,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 1));
    EXPECT_LT(MeanDifference(again[1], back, {340, 280, 640, 560}), 3.0) << "no window after a click on the done token";
}

}  // namespace
