// The real program on the demo data, headless: in the tower, token 6 opens the figure drawn in one
// stroke. Two grey studs lie on the floor with a faint line between them, the left one gold as the
// start; a click on the right stud draws the line in gold, and the window closes; a second start on
// the same player data finds token 6 done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 6 at (520, 584); the studs at (400, 380) and (624, 380), the line
// between them at y 380.
const char* const kOneStrokeEnter[] = {"70:click:512,322", "190:click:520,584"};

bool OneStrokeGoldAt(const DemoShot& shot, int x, int y) {
    const unsigned char* p = shot.At(x, y);
    return p[0] > 200 && p[1] > 160 && p[2] < 110;
}

DemoShot OneStrokeTowerBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/tower/Textures/tower_back.png");
}

TEST(DemoTowerOneStroke, AClickOnTheRightStudDrawsTheLineForGood) {
    DemoPlayerData player("tower_one_stroke");
    WriteDemoSavedGame(player, "tower");
    const std::vector<DemoShot> shots = player.Run(
        "one_stroke_play", {180, 290, 304, 700},
        DemoEvents({kOneStrokeEnter[0], kOneStrokeEnter[1], "300:click:624,380", "302:move:900,200"}));
    ASSERT_EQ(shots.size(), 4u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = OneStrokeTowerBack();
    ASSERT_EQ(back.width, 1024) << "the tower's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 6)) << "token 6 on the tower's shelf";
    EXPECT_TRUE(OneStrokeGoldAt(shots[1], 400, 380)) << "the start stud is gold";
    EXPECT_FALSE(OneStrokeGoldAt(shots[1], 624, 380));
    EXPECT_FALSE(OneStrokeGoldAt(shots[1], 512, 380)) << "the line not yet drawn";
    // Two frames after the click the line is drawn and the right stud is gold.
    EXPECT_TRUE(OneStrokeGoldAt(shots[2], 512, 380)) << "the line drawn in gold";
    EXPECT_TRUE(OneStrokeGoldAt(shots[2], 624, 380));
    EXPECT_LT(MeanDifference(shots[3], back, {340, 320, 690, 440}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[3], 6));

    // Started again on the same player data: token 6 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("one_stroke_again", {180, 300}, DemoEvents({kOneStrokeEnter[0], kOneStrokeEnter[1]}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 6));
    EXPECT_LT(MeanDifference(again[1], back, {340, 320, 690, 440}), 3.0) << "no window after a click on the done token";
}

}  // namespace
