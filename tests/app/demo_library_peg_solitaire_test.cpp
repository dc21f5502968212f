// The real program on the demo data, headless: in the library, token 3 opens peg solitaire. Three
// cells made from the template stand in a row, red pieces on the first two; the first piece turns
// gold and lights the third cell green, a click there jumps it over the second, which goes; the
// lamp lights, the window closes, and a second start on the same player data finds token 3 done,
// opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 3 at (260, 560); the cells (48 x 48) at x 380, 460 and 540, y 300.
const std::vector<std::string> kPegPlay =
    DemoEvents({"70:click:512,322", "190:click:280,584", "300:click:404,324", "360:click:564,324"});
constexpr int kPegRowY = 324;
constexpr int kPegCellX[3] = {404, 484, 564};

// A cell's new look fades in over about 40 frames: the shots are taken once it stands (the
// jump's, as the window begins to fade out).
bool PegRed(const unsigned char* p) { return p[0] > 150 && p[1] < 70 && p[2] < 70; }
bool PegGold(const unsigned char* p) { return p[0] > 200 && p[1] > 160 && p[2] < 80; }
bool PegGreen(const unsigned char* p) { return p[1] > 160 && p[0] < 90 && p[2] < 100; }
bool PegEmpty(const unsigned char* p) { return p[0] < 100 && p[1] < 70 && p[2] < 60; }
bool PegLampLit(const unsigned char* p) { return p[1] > p[0] + 30 && p[1] > 120; }

DemoShot PegLibraryBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/library/Textures/library_back.png");
}

TEST(DemoLibraryPegSolitaire, TheFirstPieceJumpsToTheThirdCellLeavingOneAndTheTokenStaysDone) {
    DemoPlayerData player("library_peg_solitaire");
    WriteDemoSavedGame(player, "library");
    const std::vector<DemoShot> shots = player.Run("peg_play", {180, 280, 359, 398, 760}, kPegPlay);
    ASSERT_EQ(shots.size(), 5u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = PegLibraryBack();
    ASSERT_EQ(back.width, 1024) << "the library's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 3)) << "token 3 on the library's shelf";
    // Open: pieces on the first two cells, the third empty, the lamp dark.
    EXPECT_TRUE(PegRed(shots[1].At(kPegCellX[0], kPegRowY)));
    EXPECT_TRUE(PegRed(shots[1].At(kPegCellX[1], kPegRowY)));
    EXPECT_TRUE(PegEmpty(shots[1].At(kPegCellX[2], kPegRowY)));
    EXPECT_FALSE(PegLampLit(shots[1].At(710, 570)));
    // The first piece selected: gold, and the third cell lit as its landing place.
    EXPECT_TRUE(PegGold(shots[2].At(kPegCellX[0], kPegRowY))) << "selected";
    EXPECT_TRUE(PegRed(shots[2].At(kPegCellX[1], kPegRowY)));
    EXPECT_TRUE(PegGreen(shots[2].At(kPegCellX[2], kPegRowY))) << "the landing place";
    // The jump: one piece on the third cell, the lamp lit.
    EXPECT_TRUE(PegEmpty(shots[3].At(kPegCellX[0], kPegRowY)));
    EXPECT_TRUE(PegEmpty(shots[3].At(kPegCellX[1], kPegRowY))) << "the jumped piece goes";
    EXPECT_TRUE(PegRed(shots[3].At(kPegCellX[2], kPegRowY)));
    EXPECT_TRUE(PegLampLit(shots[3].At(710, 570))) << "solved";
    // The window has closed: the library's back where the row stood, and token 3 done.
    EXPECT_LT(MeanDifference(shots[4], back, {370, 290, 600, 360}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[4], 3));

    // Started again on the same player data: token 3 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("peg_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:280,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 3));
    EXPECT_LT(MeanDifference(again[1], back, {370, 290, 600, 360}), 3.0) << "no window after a click on the done token";
}

}  // namespace
