// The real program on the demo data, headless: in the kitchen, token 4 opens the fresco. A click on
// one tile and then below the picture keeps the window open with the halves mixed up and the chosen
// tile in its plain look; on fresh player data a click on each tile swaps them, the picture is whole
// and the window closes, and a second start on the same player data finds token 4 done, opening
// nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70); token 4 at (340, 560). The picture's corner stands at (384, 288), each half
// 128 x 192: the left place (384..512), the right place (512..640). Its left half is red, its right
// half blue, a white sun of radius 60 sits on the seam.
constexpr int kFrescoLeftX = 400, kFrescoRightX = 624, kFrescoY = 300;

DemoShot FrescoKitchenBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/kitchen/Textures/kitchen_back.png");
}

// The red or the blue half at the point, plain or lighter under the pointer.
bool FrescoRedAt(const DemoShot& shot, int x) {
    const unsigned char* p = shot.At(x, kFrescoY);
    return p[0] > 150 && p[2] < 130;
}
bool FrescoBlueAt(const DemoShot& shot, int x) {
    const unsigned char* p = shot.At(x, kFrescoY);
    return p[2] > 150 && p[0] < 130;
}

TEST(DemoKitchenFresco, TwoClicksSwapTheTilesCloseTheWindowAndTheTokenStaysDone) {
    const DemoShot back = FrescoKitchenBack();
    ASSERT_EQ(back.width, 1024) << "the kitchen's back picture";
    const DemoRect field{384, 288, 640, 480};

    DemoPlayerData stray("kitchen_fresco_stray");
    WriteDemoSavedGame(stray, "kitchen");
    const std::vector<DemoShot> shots =
        stray.Run("kitchen_fresco_outside", {180, 290, 320, 420},
                  DemoEvents({"70:click:512,322", "190:click:340,584", "300:click:448,400", "330:click:512,530"}));
    ASSERT_EQ(shots.size(), 4u);
    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 4)) << "token 4 on the kitchen's shelf";
    // Open: the blue half on the left, the red half on the right.
    EXPECT_TRUE(FrescoBlueAt(shots[1], kFrescoLeftX));
    EXPECT_TRUE(FrescoRedAt(shots[1], kFrescoRightX));
    // The chosen left tile is lighter while the pointer rests on it, and plain again once the pointer
    // has gone below the picture: every click judges the tiles anew, so no mark of the choice stays.
    EXPECT_TRUE(FrescoBlueAt(shots[2], kFrescoLeftX));
    EXPECT_GT(shots[2].At(kFrescoLeftX, kFrescoY)[0], shots[1].At(kFrescoLeftX, kFrescoY)[0] + 20) << "under the pointer";
    // A tile and then below the picture: nothing swapped, the window open.
    EXPECT_TRUE(FrescoBlueAt(shots[3], kFrescoLeftX));
    EXPECT_TRUE(FrescoRedAt(shots[3], kFrescoRightX));
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(shots[3].At(kFrescoLeftX, kFrescoY)[c], shots[1].At(kFrescoLeftX, kFrescoY)[c])
            << "the chosen tile wears its plain look, channel " << c;
    EXPECT_GT(MeanDifference(shots[3], back, field), 10.0) << "the window stays over the room";

    DemoPlayerData player("kitchen_fresco");
    WriteDemoSavedGame(player, "kitchen");
    const std::vector<DemoShot> solved =
        player.Run("kitchen_fresco_swap", {290, 335, 700},
                   DemoEvents({"70:click:512,322", "190:click:340,584", "300:click:448,400", "310:click:576,400"}));
    ASSERT_EQ(solved.size(), 3u);
    EXPECT_TRUE(FrescoBlueAt(solved[0], kFrescoLeftX));
    // The halves have traded places (the glide at 333 units a second takes about 23 frames): the
    // picture is whole for the few frames before the window closes.
    EXPECT_TRUE(FrescoRedAt(solved[1], kFrescoLeftX));
    EXPECT_TRUE(FrescoBlueAt(solved[1], kFrescoRightX));
    EXPECT_LT(MeanDifference(solved[2], back, field), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(solved[2], 4));

    const std::vector<DemoShot> again =
        player.Run("kitchen_fresco_again", {180, 320}, DemoEvents({"70:click:512,322", "190:click:340,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 4));
    EXPECT_LT(MeanDifference(again[1], back, field), 3.0) << "no window after a click on done token 4";
}

}  // namespace
