// The real program on the demo data, headless: in the workshop, token 1 opens the symbols on a path.
// The left holder sends the ring into the track's first slot; the right holder sends the diamond
// there and moves the ring on to the second slot, which solves: the lamp lights, the window closes,
// and a second start on the same player data finds token 1 done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 1 at (100, 560), the holders (72 x 72) at (300, 400) and (420, 400); the
// symbols (48 x 48) at home at (312, 312) and (432, 312); the slots at (560, 300) and (660, 300).
const std::vector<std::string> kSymbolsPlay =
    DemoEvents({"70:click:512,322", "190:click:120,584", "300:click:336,436", "360:click:456,436"});

bool SymbolsRed(const unsigned char* p) { return p[0] > 180 && p[1] < 90 && p[2] < 90; }
bool SymbolsBlue(const unsigned char* p) { return p[2] > 180 && p[0] < 90 && p[1] < 130; }
// The ring's band lies 12 to 22 px from a symbol's centre; the diamond fills its centre.
bool SymbolsRingAt(const DemoShot& shot, int left, int top) { return SymbolsRed(shot.At(left + 24 + 17, top + 24)); }
bool SymbolsDiamondAt(const DemoShot& shot, int left, int top) { return SymbolsBlue(shot.At(left + 24, top + 24)); }
bool SymbolsLampLit(const unsigned char* p) { return p[1] > p[0] + 30 && p[1] > 120; }

DemoShot WorkshopBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/workshop/Textures/workshop_back.png");
}

TEST(DemoWorkshopSymbols, LeftThenRightHolderSolvesAndTheTokenStaysDone) {
    DemoPlayerData player("workshop_symbols");
    WriteDemoSavedGame(player, "workshop");
    const std::vector<DemoShot> shots = player.Run("symbols_play", {180, 280, 340, 400, 640}, kSymbolsPlay);
    ASSERT_EQ(shots.size(), 5u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = WorkshopBack();
    ASSERT_EQ(back.width, 1024) << "the workshop's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 1)) << "token 1 on the workshop's shelf";
    // Open: both symbols on their holders, the track empty, the lamp dark.
    const DemoShot& open = shots[1];
    EXPECT_TRUE(SymbolsRingAt(open, 312, 312));
    EXPECT_TRUE(SymbolsDiamondAt(open, 432, 312));
    EXPECT_FALSE(SymbolsRingAt(open, 560, 300));
    EXPECT_FALSE(SymbolsLampLit(open.At(710, 570)));
    // The left holder: the ring in the first slot, its holder emptied; not solved.
    const DemoShot& first = shots[2];
    EXPECT_TRUE(SymbolsRingAt(first, 560, 300));
    EXPECT_FALSE(SymbolsRingAt(first, 312, 312));
    EXPECT_TRUE(SymbolsDiamondAt(first, 432, 312));
    EXPECT_FALSE(SymbolsLampLit(first.At(710, 570)));
    // The right holder: the diamond first, the ring moved on; the lamp lights.
    const DemoShot& both = shots[3];
    EXPECT_TRUE(SymbolsDiamondAt(both, 560, 300));
    EXPECT_TRUE(SymbolsRingAt(both, 660, 300));
    EXPECT_FALSE(SymbolsDiamondAt(both, 432, 312));
    EXPECT_TRUE(SymbolsLampLit(both.At(710, 570))) << "solved";
    // The window has closed: the workshop's back where the track stood, and token 1 done.
    EXPECT_LT(MeanDifference(shots[4], back, {540, 280, 780, 370}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[4], 1));

    // Started again on the same player data: token 1 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("symbols_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:120,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 1));
    EXPECT_LT(MeanDifference(again[1], back, {540, 280, 780, 370}), 3.0) << "no window after a click on the done token";
    EXPECT_FALSE(SymbolsRingAt(again[1], 560, 300));
}

}  // namespace
