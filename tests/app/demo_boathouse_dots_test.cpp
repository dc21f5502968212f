// The real program on the demo data, headless: in the boathouse, token 4 opens the dots joined in
// order. The upper left dot starts gold; a click on the upper right dot lights it and a white line
// joins the two; a click on the lower dot, the figure's last, ends the figure, the window closes,
// and a second start on the same player data finds token 4 done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 4 at (340, 560); the field at (400, 260): the dots (40 x 40) centred on
// (440, 320), (580, 320) and (510, 440); a line joins two dots through their centres, the first
// along y 320.
constexpr int kDotsFirstX = 440, kDotsFirstY = 320;
constexpr int kDotsSecondX = 580, kDotsSecondY = 320;
constexpr int kDotsLastX = 510, kDotsLastY = 440;
const std::vector<std::string> kDotsPlay =
    DemoEvents({"70:click:512,322", "190:click:360,584", "300:click:580,320", "360:click:510,440"});

DemoShot DotsBoathouseBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/boathouse/Textures/boathouse_back.png");
}

// Whether a near-white pixel lies on the column x within a pixel of y (the engine line is one pixel).
bool DotsLineNear(const DemoShot& shot, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        if (DemoAtticNear(shot.At(x, y + dy), 255, 255, 255, 40)) return true;
    return false;
}

TEST(DemoBoathouseDots, TheDotsClickedInOrderEndTheFigureAndTheTokenStaysDone) {
    DemoPlayerData player("boathouse_dots");
    WriteDemoSavedGame(player, "boathouse");
    const std::vector<DemoShot> shots = player.Run("dots_play", {180, 280, 340, 640}, kDotsPlay);
    ASSERT_EQ(shots.size(), 4u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = DotsBoathouseBack();
    ASSERT_EQ(back.width, 1024) << "the boathouse's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 4)) << "token 4 on the boathouse's shelf";
    // Open: the first dot gold, the others grey, no line yet.
    const DemoShot& open = shots[1];
    EXPECT_TRUE(DemoAtticNear(open.At(kDotsFirstX, kDotsFirstY), 220, 180, 40, 30)) << "the first dot starts gold";
    EXPECT_TRUE(DemoAtticNear(open.At(kDotsSecondX, kDotsSecondY), 130, 130, 130, 30)) << "grey";
    EXPECT_TRUE(DemoAtticNear(open.At(kDotsLastX, kDotsLastY), 130, 130, 130, 30)) << "grey";
    EXPECT_FALSE(DotsLineNear(open, 510, 320)) << "no line before a click";
    // The second dot: gold, a white line from the first.
    const DemoShot& joined = shots[2];
    EXPECT_TRUE(DemoAtticNear(joined.At(kDotsSecondX, kDotsSecondY), 220, 180, 40, 30)) << "the second dot lit";
    EXPECT_TRUE(DotsLineNear(joined, 510, 320)) << "the line between the first two dots' centres";
    EXPECT_FALSE(DotsLineNear(joined, 510, 301)) << "no line along the dots' top edges";
    // The last dot ends the figure: the window has closed, the boathouse's back where it stood.
    EXPECT_LT(MeanDifference(shots[3], back, {380, 240, 620, 540}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[3], 4));

    // Started again on the same player data: token 4 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("dots_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:360,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 4));
    EXPECT_LT(MeanDifference(again[1], back, {380, 240, 620, 540}), 3.0) << "no window after a click on the done token";
}

}  // namespace
