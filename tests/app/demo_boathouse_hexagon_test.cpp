// The real program on the demo data, headless: in the boathouse, token 6 opens the hexagon board
// game. A blue chip (the player's), an empty cell and a red chip stand in a row on a grey plate; a
// click on the blue chip selects it (gold, the empty cell ringed), a click on the empty cell copies
// it there and the red chip beside it turns blue: the board is full and won, the game screen's win
// dialog says "Solved!", its "OK" closes it and then the window, and a second start on the same
// player data finds token 6 done, opening nothing. The game opened with nothing saved reads no
// saved text: the game log has no XML error.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 6 at (520, 584); the field at (400, 260): the plate (280 x 120) at
// (400, 260), the cells' centres (460, 320), (540, 320) and (620, 320), chips 60 across.
constexpr int kHexagonBlueX = 460, kHexagonEmptyX = 540, kHexagonRedX = 620, kHexagonCellY = 320;
// The win dialog's "OK" at (512, 452), its line across y 340 to 372.
const std::vector<std::string> kHexagonPlay = DemoEvents(
    {"70:click:512,322", "190:click:520,584", "300:click:460,320", "360:click:540,320", "480:click:512,452"});

// White pixels of the dialog's line.
int HexagonDialogLine(const DemoShot& shot) {
    int white = 0;
    for (int y = 340; y < 372; ++y)
        for (int x = 400; x < 624; ++x) white += DemoAtticNear(shot.At(x, y), 255, 255, 255, 20);
    return white;
}

DemoShot HexagonBoathouseBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/boathouse/Textures/boathouse_back.png");
}

TEST(DemoBoathouseHexagon, TheCopiedChipConvertsTheRedOneAndTheTokenStaysDone) {
    DemoPlayerData player("boathouse_hexagon");
    WriteDemoSavedGame(player, "boathouse");
    const std::vector<DemoShot> shots = player.Run("hexagon_play", {180, 290, 330, 420, 640}, kHexagonPlay);
    ASSERT_EQ(shots.size(), 5u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = HexagonBoathouseBack();
    ASSERT_EQ(back.width, 1024) << "the boathouse's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 6)) << "token 6 on the boathouse's shelf";
    // Open: the blue chip, the empty cell on the grey plate, the red chip.
    const DemoShot& open = shots[1];
    EXPECT_TRUE(DemoAtticNear(open.At(kHexagonBlueX, kHexagonCellY), 50, 80, 200, 30)) << "blue";
    EXPECT_TRUE(DemoAtticNear(open.At(kHexagonEmptyX, kHexagonCellY), 90, 90, 100, 20)) << "the plate";
    EXPECT_TRUE(DemoAtticNear(open.At(kHexagonRedX, kHexagonCellY), 200, 40, 40, 30)) << "red";
    // Selected: the blue chip gold, the empty cell ringed (the ring 4 inside the chip's edge).
    const DemoShot& chosen = shots[2];
    EXPECT_TRUE(DemoAtticNear(chosen.At(kHexagonBlueX, kHexagonCellY), 230, 190, 40, 30)) << "gold";
    EXPECT_TRUE(DemoAtticNear(chosen.At(kHexagonEmptyX - 27, kHexagonCellY), 230, 230, 230, 30)) << "the ring";
    EXPECT_TRUE(DemoAtticNear(chosen.At(kHexagonRedX, kHexagonCellY), 200, 40, 40, 30)) << "red still";
    // The copy converts red and fills the board: won, and the win dialog shows over the window.
    EXPECT_GT(HexagonDialogLine(shots[3]), 100) << "the win dialog's line";
    EXPECT_FALSE(DemoAtticTokenDone(shots[3], 6)) << "the window waits for the dialog";
    // Its "OK": the window closed, the boathouse's back there.
    EXPECT_LT(MeanDifference(shots[4], back, {380, 240, 700, 400}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[4], 6));
    EXPECT_EQ(player.GameLog().find("XML error"), std::string::npos) << player.GameLog();

    // Started again on the same player data: token 6 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("hexagon_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:520,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 6));
    EXPECT_LT(MeanDifference(again[1], back, {380, 240, 700, 400}), 3.0) << "no window after a click on the done token";
}

}  // namespace
