// The real program on the demo data, headless: attic token 7 opens the carry-and-unlock puzzle in
// the mini window. The jars carried onto the wrong shelves and the gold lever pulled show red
// shelves, and the puzzle starts again; red on the left and blue on the right turn both shelves
// green, the lamp lights and the window closes. A second start on the same player data comes back
// into the attic, where token 7, done, opens nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play", the tutorial's "Skip", the ladder's rung; in the attic token 7 at (580, 560) (40 x 48).
// In the window: the red jar (360, 300) and the blue jar (440, 300), 40 x 48; the shelves' planks
// along the bottom of (360, 440) and (500, 440), 100 x 60; the lever's rod at (652, 340).
// First the wrong pair (red right, blue left) and the lever, then, once the puzzle has started
// again, the right pair and the lever. A new look fades in over about 40 frames: the pictures are
// taken well after each click.
const std::vector<std::string> kCarryPlay =
    DemoEvents({"70:click:512,322", "190:click:802,510", "210:click:68,425", "300:click:600,584",
                "420:click:380,324", "470:click:550,492", "520:click:460,324", "570:click:410,492",
                "640:click:652,340", "800:click:380,324", "850:click:410,492", "900:click:460,324",
                "950:click:550,492", "1000:click:652,340"});

bool CarryNear(const unsigned char* p, int r, int g, int b, int tolerance = 16) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}
// The jar outline on a shelf (its left rim), by colour: held, wrong, right (the last two still
// finishing their fade over the window's blue back when pictured).
bool CarryShelfHeld(const DemoShot& shot, int shelfX) { return CarryNear(shot.At(shelfX + 31, 460), 170, 170, 170); }
bool CarryShelfWrong(const DemoShot& shot, int shelfX) { return CarryNear(shot.At(shelfX + 31, 460), 230, 40, 40, 28); }
bool CarryShelfRight(const DemoShot& shot, int shelfX) { return CarryNear(shot.At(shelfX + 31, 460), 60, 220, 80, 28); }
bool CarryShelfFilled(const DemoShot& shot, int shelfX) {
    return CarryShelfHeld(shot, shelfX) || CarryShelfWrong(shot, shelfX) || CarryShelfRight(shot, shelfX);
}
bool CarryRedJarHome(const DemoShot& shot) { return CarryNear(shot.At(380, 330), 210, 50, 40); }
bool CarryBlueJarHome(const DemoShot& shot) { return CarryNear(shot.At(460, 330), 50, 90, 220); }
bool CarryLeverGold(const DemoShot& shot) { return CarryNear(shot.At(652, 306), 240, 200, 40); }
bool CarryLeverGrey(const DemoShot& shot) { return CarryNear(shot.At(652, 306), 120, 120, 120); }
bool CarryLampLit(const unsigned char* p) { return p[1] > p[0] + 30 && p[1] > 120; }

constexpr int kCarryLeft = 360, kCarryRight = 500;

TEST(DemoAtticCarryUnlock, TheRightJarsOnTheShelvesAndTheLeverWinAfterAWrongPairStartedAgain) {
    DemoPlayerData player("attic_carry_unlock");
    const std::vector<DemoShot> shots =
        player.Run("carry_play", {410, 525, 635, 685, 790, 995, 1045, 1110, 1250}, kCarryPlay);
    ASSERT_EQ(shots.size(), 9u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);

    // The window: both jars at home, empty shelves, the lever locked, the lamp dark.
    const DemoShot& opened = shots[0];
    EXPECT_TRUE(CarryRedJarHome(opened));
    EXPECT_TRUE(CarryBlueJarHome(opened));
    EXPECT_FALSE(CarryShelfFilled(opened, kCarryLeft));
    EXPECT_FALSE(CarryShelfFilled(opened, kCarryRight));
    EXPECT_TRUE(CarryLeverGrey(opened)) << "locked before the shelves are filled";
    EXPECT_TRUE(CarryNear(opened.At(710, 570), 70, 70, 60)) << "the lamp before the win";

    // The red jar carried onto the right shelf: it holds a jar, the red jar is gone from home.
    EXPECT_TRUE(CarryShelfHeld(shots[1], kCarryRight));
    EXPECT_FALSE(CarryShelfFilled(shots[1], kCarryLeft));
    EXPECT_FALSE(CarryRedJarHome(shots[1]));
    EXPECT_TRUE(CarryLeverGrey(shots[1])) << "one shelf still free";
    // Both shelves filled: the lever turns gold.
    EXPECT_TRUE(CarryLeverGold(shots[2]));
    EXPECT_TRUE(CarryShelfHeld(shots[2], kCarryLeft));
    // The lever pulled: during the check both shelves show the wrong jar.
    EXPECT_TRUE(CarryShelfWrong(shots[3], kCarryLeft));
    EXPECT_TRUE(CarryShelfWrong(shots[3], kCarryRight));
    // After the check the puzzle started again: jars at home, empty shelves, the lever locked.
    const DemoShot& again = shots[4];
    EXPECT_TRUE(CarryRedJarHome(again)) << "a wrong pair restarts";
    EXPECT_TRUE(CarryBlueJarHome(again));
    EXPECT_FALSE(CarryShelfFilled(again, kCarryLeft));
    EXPECT_FALSE(CarryShelfFilled(again, kCarryRight));
    EXPECT_TRUE(CarryLeverGrey(again));
    EXPECT_FALSE(CarryLampLit(again.At(710, 570)));

    // Red on the left, blue on the right, the lever: both shelves green, then the lamp lights and
    // the window closes.
    EXPECT_TRUE(CarryShelfHeld(shots[5], kCarryLeft) && CarryShelfHeld(shots[5], kCarryRight));
    EXPECT_TRUE(CarryShelfRight(shots[6], kCarryLeft));
    EXPECT_TRUE(CarryShelfRight(shots[6], kCarryRight));
    EXPECT_TRUE(CarryLampLit(shots[7].At(710, 570))) << "the right pair: solved";
    EXPECT_FALSE(CarryShelfFilled(shots[8], kCarryLeft)) << "the window has closed";
    EXPECT_FALSE(CarryLeverGold(shots[8]));
    EXPECT_FALSE(CarryLampLit(shots[8].At(710, 570)));

    // Started again on the same player data, "Play" goes straight back into the attic, where token 7
    // shows its game done and opens nothing.
    const std::vector<DemoShot> later =
        player.Run("carry_again", {190, 290}, DemoEvents({"70:click:512,322", "200:click:600,584"}));
    ASSERT_EQ(later.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(later[0], 7));
    EXPECT_TRUE(DemoAtticRoomOnly(later[1])) << "no puzzle over the room";
    EXPECT_FALSE(CarryRedJarHome(later[1]));
}

}  // namespace
