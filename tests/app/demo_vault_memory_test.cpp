// The real program on the demo data, headless: in the vault, token 6 opens the memory cards. Two
// cards of one pair lie side by side, showing their dark blue backs; a click turns the left one to
// its gold face, a click on the right one finds the pair and the window closes, the vault's shelf
// still there with its other tokens waiting; a second start on the same player data finds token 6
// done, opening nothing. The game opened with nothing saved reads no saved text: the game log has
// no XML error.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 6 at (520, 584); the cards' middles (460, 350) and (600, 350).
const std::vector<std::string> kMemoryPlay =
    DemoEvents({"70:click:512,322", "190:click:520,584", "300:click:460,350", "340:click:600,350"});

bool MemoryCardFace(const DemoShot& shot, int x, int y) { return DemoAtticNear(shot.At(x, y), 220, 180, 60, 30); }
bool MemoryCardBack(const DemoShot& shot, int x, int y) { return DemoAtticNear(shot.At(x, y), 30, 40, 110, 30); }

DemoShot MemoryVaultBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/vault/Textures/vault_back.png");
}

TEST(DemoVaultMemory, TwoClicksFindThePairAndTheTokenStaysDone) {
    DemoPlayerData player("vault_memory");
    WriteDemoSavedGame(player, "vault");
    const std::vector<DemoShot> shots = player.Run("memory_play", {180, 290, 335, 560}, kMemoryPlay);
    ASSERT_EQ(shots.size(), 4u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = MemoryVaultBack();
    ASSERT_EQ(back.width, 1024) << "the vault's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 6)) << "token 6 on the vault's shelf";
    // Open: both cards dealt into their cells, face down.
    EXPECT_TRUE(MemoryCardBack(shots[1], 445, 330));
    EXPECT_TRUE(MemoryCardBack(shots[1], 585, 330));
    // The left card clicked: turned to its face; the right one still shows its back.
    EXPECT_TRUE(MemoryCardFace(shots[2], 445, 330));
    EXPECT_TRUE(MemoryCardBack(shots[2], 585, 330));
    // The pair found: the window closed over the room, whose own tokens still wait.
    EXPECT_LT(MeanDifference(shots[3], back, {400, 280, 700, 420}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[3], 6));
    EXPECT_TRUE(DemoAtticTokenWaiting(shots[3], 5)) << "the vault's own objects stay";
    EXPECT_EQ(player.GameLog().find("XML error"), std::string::npos) << player.GameLog();

    const std::vector<DemoShot> again =
        player.Run("memory_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:520,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 6));
    EXPECT_LT(MeanDifference(again[1], back, {400, 280, 700, 420}), 3.0) << "no window after a click on the done token";
}

}  // namespace
