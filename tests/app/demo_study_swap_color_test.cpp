// The real program on the demo data, headless: in the study, token 1 opens the colour swap. A blue
// disc and a red disc each want the other's colour: a click picks the left disc (a white ring), a
// click on the right one trades their colours (both seen in their new colours), the window closes,
// and a second start on the same player data finds token 1 done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 1 at (100, 560); the discs (64 x 64) at (420, 320) and (540, 320).
constexpr int kStudySwapDiscY = 320, kStudySwapDisc = 64;
constexpr int kStudySwapDiscX[] = {420, 540};
const std::vector<std::string> kStudySwapPlay =
    DemoEvents({"70:click:512,322", "190:click:120,584", "300:click:452,352", "340:click:572,352"});

// Most of a disc's inner part near the colour.
bool StudySwapDiscIs(const DemoShot& shot, int disc, int r, int g, int b) {
    int near = 0, all = 0;
    const int cx = kStudySwapDiscX[disc] + kStudySwapDisc / 2, cy = kStudySwapDiscY + kStudySwapDisc / 2;
    for (int dy = -18; dy <= 18; dy += 3)
        for (int dx = -18; dx <= 18; dx += 3) {
            if (dx * dx + dy * dy > 18 * 18) continue;
            ++all;
            near += DemoAtticNear(shot.At(cx + dx, cy + dy), r, g, b, 30);
        }
    return near * 2 > all;
}

// The disc's rim (28 right of its centre) near the colour.
bool StudySwapRimIs(const DemoShot& shot, int disc, int r, int g, int b) {
    const int cx = kStudySwapDiscX[disc] + kStudySwapDisc / 2, cy = kStudySwapDiscY + kStudySwapDisc / 2;
    return DemoAtticNear(shot.At(cx + 28, cy), r, g, b, 30);
}

DemoShot StudySwapBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/study/Textures/study_back.png");
}

TEST(DemoStudySwapColor, TheTwoDiscsTradeColoursTheWindowClosesAndTheTokenStaysDone) {
    DemoPlayerData player("study_swap_color");
    WriteDemoSavedGame(player, "study");
    const std::vector<DemoShot> shots = player.Run("swap_play", {180, 280, 320, 342, 640}, kStudySwapPlay);
    ASSERT_EQ(shots.size(), 5u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = StudySwapBack();
    ASSERT_EQ(back.width, 1024) << "the study's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 1)) << "token 1 on the study's shelf";
    // Open: the left disc blue, the right one red.
    EXPECT_TRUE(StudySwapDiscIs(shots[1], 0, 40, 70, 200));
    EXPECT_TRUE(StudySwapDiscIs(shots[1], 1, 200, 40, 40));
    // The left disc picked: still blue, a white ring round it.
    EXPECT_TRUE(StudySwapDiscIs(shots[2], 0, 40, 70, 200));
    EXPECT_TRUE(StudySwapRimIs(shots[2], 0, 250, 250, 250)) << "the picked disc's ring";
    // Traded: the left disc red, the right one blue, as the window begins to close.
    EXPECT_TRUE(StudySwapDiscIs(shots[3], 0, 200, 40, 40)) << "the left disc wears red";
    EXPECT_TRUE(StudySwapDiscIs(shots[3], 1, 40, 70, 200)) << "the right disc wears blue";
    // Then the window has closed, the study's back where the discs stood.
    EXPECT_LT(MeanDifference(shots[4], back, {400, 300, 640, 400}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[4], 1));

    // Started again on the same player data: token 1 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("swap_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:120,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 1));
    EXPECT_LT(MeanDifference(again[1], back, {400, 300, 640, 400}), 3.0) << "no window after a click on the done token";
}

}  // namespace
