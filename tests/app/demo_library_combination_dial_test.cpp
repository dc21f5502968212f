// The real program on the demo data, headless: in the library, token 6 opens the combination dial.
// A click on "right" turns the dial a quarter to 90 degrees, its indicator lights yellow, the lamp
// lights and the window closes; a second start on the same player data finds token 6 done, opening
// nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 6 at (520, 584), "right" at frame 300: the dial arrives about 36 frames
// later and the window closes about 50 frames after that, so the middle shot is at frame 360. The
// dial (120 x 120) turns about (512, 320), its dark pointer mark from the middle straight up;
// "right" (64 x 40) at (560, 420); the indicator (24 x 24) at (500, 220).
const std::vector<std::string> kDialPlay = DemoEvents({"70:click:512,322", "190:click:520,584", "300:click:592,440"});

bool DialBrass(const unsigned char* p) { return p[0] > 160 && p[1] > 120 && p[1] < 200 && p[2] < 100; }
bool DialDark(const unsigned char* p) { return p[0] < 70 && p[1] < 70 && p[2] < 70; }
bool DialLit(const unsigned char* p) { return p[0] > 200 && p[1] > 190 && p[2] < 100; }
bool DialWhite(const unsigned char* p) { return p[0] > 230 && p[1] > 230 && p[2] > 230; }
// White label pixels on a button (64 x 40) whose top left corner is (x, y).
int DialLabelPixels(const DemoShot& shot, int x, int y) {
    int white = 0;
    for (int dy = 0; dy < 40; ++dy)
        for (int dx = 0; dx < 64; ++dx) white += DialWhite(shot.At(x + dx, y + dy));
    return white;
}

DemoShot DialLibraryBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/library/Textures/library_back.png");
}

TEST(DemoLibraryCombinationDial, RightTurnsTheDialToNinetyLightsTheIndicatorAndTheTokenStaysDone) {
    DemoPlayerData player("library_combination_dial");
    WriteDemoSavedGame(player, "library");
    const std::vector<DemoShot> shots = player.Run("dial_play", {180, 290, 360, 800}, kDialPlay);
    ASSERT_EQ(shots.size(), 4u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = DialLibraryBack();
    ASSERT_EQ(back.width, 1024) << "the library's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 6)) << "token 6 on the library's shelf";
    // Open: the pointer mark straight up, brass to its right, the indicator dark.
    EXPECT_TRUE(DialDark(shots[1].At(512, 290))) << "the mark above the middle";
    EXPECT_TRUE(DialBrass(shots[1].At(542, 320))) << "brass right of the middle";
    EXPECT_TRUE(DialDark(shots[1].At(512, 232))) << "the indicator unlit";
    // Each button says which way it turns: "LEFT" in white on the blue one at (400, 420), its L's
    // stem at its left; "RIGHT" on the red one at (560, 420), wider, its R's stem nearer the edge.
    EXPECT_GT(DialLabelPixels(shots[1], 400, 420), 100) << "the left button's label";
    EXPECT_GT(DialLabelPixels(shots[1], 560, 420), DialLabelPixels(shots[1], 400, 420)) << "the right button's longer label";
    EXPECT_TRUE(DialWhite(shots[1].At(409, 433)) && DialWhite(shots[1].At(409, 446))) << "the stem of \"LEFT\"'s L";
    EXPECT_TRUE(DialWhite(shots[1].At(563, 433)) && DialWhite(shots[1].At(563, 446))) << "the stem of \"RIGHT\"'s R";
    // Turned to 90: the mark points right, the indicator lit.
    EXPECT_TRUE(DialDark(shots[2].At(542, 320))) << "the mark right of the middle";
    EXPECT_TRUE(DialBrass(shots[2].At(512, 290))) << "brass above the middle";
    EXPECT_TRUE(DialLit(shots[2].At(512, 232))) << "the indicator lit";
    // The window has closed: the library's back where the dial stood, and token 6 done.
    EXPECT_LT(MeanDifference(shots[3], back, {400, 210, 620, 430}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[3], 6));

    const std::vector<DemoShot> again =
        player.Run("dial_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:520,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 6));
    EXPECT_LT(MeanDifference(again[1], back, {400, 210, 620, 430}), 3.0) << "no window after a click on the done token";
}

}  // namespace
