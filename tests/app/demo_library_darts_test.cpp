// The real program on the demo data, headless: in the library, token 5 opens the darts. A click on
// the red target in the middle of the green board sticks a yellow arrow there and shows the score
// 10; half a second later the score is judged, the lamp lights, the window closes, and a second
// start on the same player data finds token 5 done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 5 at (420, 560); the board (240 x 240) at (392, 200), the target (60 x 60)
// in its middle at (482, 290), the arrow's counter at (508, 470).
const std::vector<std::string> kDartsPlay =
    DemoEvents({"70:click:512,322", "190:click:440,584", "300:click:506,314"});
constexpr int kDartsArrowX = 512, kDartsArrowY = 320;  // the stuck arrow's middle (12 x 12 from the click)

bool DartsRed(const unsigned char* p) { return p[0] > 150 && p[1] < 70 && p[2] < 70; }
bool DartsYellow(const unsigned char* p) { return p[0] > 200 && p[1] > 180 && p[2] < 90; }
bool DartsGreen(const unsigned char* p) { return p[1] > 90 && p[0] < 70 && p[2] < 90; }

DemoShot DartsLibraryBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/library/Textures/library_back.png");
}

// Whether some pixel of the box differs from the board's green and from the target's red: the
// score's digits drawn over the window.
bool DartsTextIn(const DemoShot& shot, const DemoShot& before, int left, int top, int right, int bottom) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const unsigned char* now = shot.At(x, y);
            const unsigned char* was = before.At(x, y);
            if (std::abs(now[0] - was[0]) + std::abs(now[1] - was[1]) + std::abs(now[2] - was[2]) > 90) return true;
        }
    return false;
}

TEST(DemoLibraryDarts, AClickOnTheTargetSticksAnArrowShowsTenAndTheTokenStaysDone) {
    DemoPlayerData player("library_darts");
    WriteDemoSavedGame(player, "library");
    const std::vector<DemoShot> shots = player.Run("darts_play", {180, 290, 310, 800}, kDartsPlay);
    ASSERT_EQ(shots.size(), 4u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = DartsLibraryBack();
    ASSERT_EQ(back.width, 1024) << "the library's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 5)) << "token 5 on the library's shelf";
    // Open: the board and its red target, no arrow.
    EXPECT_TRUE(DartsGreen(shots[1].At(420, 320))) << "the board";
    EXPECT_TRUE(DartsRed(shots[1].At(kDartsArrowX, kDartsArrowY))) << "the target";
    // Thrown: the yellow arrow on the target and the score drawn at (600, 220).
    // The square arrow sticks at the click; the round white sight stands over its middle.
    EXPECT_TRUE(DartsYellow(shots[2].At(kDartsArrowX + 4, kDartsArrowY + 4))) << "the stuck arrow";
    EXPECT_FALSE(DartsYellow(shots[1].At(kDartsArrowX + 4, kDartsArrowY + 4)));
    EXPECT_TRUE(DartsTextIn(shots[2], shots[1], 600, 220, 640, 250)) << "the score 10";
    // The window has closed: the library's back where the board stood, and token 5 done.
    EXPECT_LT(MeanDifference(shots[3], back, {400, 210, 620, 430}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[3], 5));

    // Started again on the same player data: token 5 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("darts_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:440,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 5));
    EXPECT_LT(MeanDifference(again[1], back, {400, 210, 620, 430}), 3.0) << "no window after a click on the done token";
}

}  // namespace
