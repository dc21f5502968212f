// The real program on the demo data, headless: in the greenhouse, token 6 opens the pieces swapped
// in pairs. A blue pot stands on the left place and a red pot on the right, a dark lamp below each;
// a click on the blue pot selects it (a gold rim), a click on the red pot swaps the two, both lamps
// light and the window closes; a second start on the same player data finds token 6 done, opening
// nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 6 at (520, 584); the pots' middles are (460, 360) and (600, 360), the
// lamps' (460, 445) and (600, 445).
const std::vector<std::string> kPairsPlay =
    DemoEvents({"70:click:512,322", "190:click:520,584", "300:click:460,360", "330:click:600,360"});

bool PairsBlue(const unsigned char* p) { return DemoAtticNear(p, 50, 90, 200, 30); }
// The blue pot under the pointer: lighter.
bool PairsBlueHovered(const unsigned char* p) { return DemoAtticNear(p, 90, 130, 240, 30); }
bool PairsRed(const unsigned char* p) { return DemoAtticNear(p, 190, 50, 40, 30); }
bool PairsGold(const unsigned char* p) { return DemoAtticNear(p, 230, 190, 50, 30); }
bool PairsLampDark(const unsigned char* p) { return DemoAtticNear(p, 40, 40, 40, 20); }
bool PairsLampLit(const unsigned char* p) { return DemoAtticNear(p, 250, 240, 120, 30); }

TEST(DemoGreenhousePairs, TwoClicksSwapThePotsLightBothLampsAndTheTokenStaysDone) {
    DemoPlayerData player("greenhouse_pairs");
    WriteDemoSavedGame(player, "greenhouse");
    const std::vector<DemoShot> shots = player.Run("pairs_play", {180, 290, 320, 334, 640}, kPairsPlay);
    ASSERT_EQ(shots.size(), 5u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = DemoRoomBack("greenhouse");
    ASSERT_EQ(back.width, 1024) << "the greenhouse's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 6)) << "token 6 on the greenhouse's shelf";
    // Open: blue left, red right, both lamps dark.
    EXPECT_TRUE(PairsBlue(shots[1].At(460, 370)));
    EXPECT_TRUE(PairsRed(shots[1].At(600, 370)));
    EXPECT_TRUE(PairsLampDark(shots[1].At(460, 445)));
    EXPECT_TRUE(PairsLampDark(shots[1].At(600, 445)));
    // The blue pot selected: its gold rim; nothing swapped yet.
    EXPECT_TRUE(PairsGold(shots[2].At(460, 330)));
    EXPECT_TRUE(PairsBlue(shots[2].At(460, 370)));
    EXPECT_FALSE(PairsGold(shots[2].At(600, 330)));
    // Swapped: red left, blue right, both lamps lit.
    EXPECT_TRUE(PairsRed(shots[3].At(460, 370)));
    EXPECT_TRUE(PairsBlueHovered(shots[3].At(600, 370))) << "the pointer rests on it";
    EXPECT_TRUE(PairsLampLit(shots[3].At(460, 445)));
    EXPECT_TRUE(PairsLampLit(shots[3].At(600, 445)));
    // Solved: the window has closed, the greenhouse's back where the pots stood.
    EXPECT_LT(MeanDifference(shots[4], back, {400, 280, 660, 480}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[4], 6));

    // Started again on the same player data: token 6 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("pairs_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:520,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 6));
    EXPECT_LT(MeanDifference(again[1], back, {400, 280, 660, 480}), 3.0) << "no window after a click on the done token";
}

}  // namespace
