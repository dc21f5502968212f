// The real program on the demo data, headless: in the observatory, token 2 opens the telescope.
// Three pale stars in a dark sky behind a brass frame, the plate asking for the group of two; a
// click on each star of the group lights it, the second joins them with a line and solves: the
// window closes, and a second start on the same player data finds token 2 done, opening nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 2 at (200, 584); the stars' middles: the group at (412, 332) and
// (552, 392), the lone star at (482, 422); the sky inside the frame at (340, 260) to (640, 460).
const std::vector<std::string> kTelescopePlay =
    DemoEvents({"70:click:512,322", "190:click:200,584", "300:click:412,332", "330:click:552,392"});

bool TelescopeNear(const DemoShot& shot, int x, int y, int r, int g, int b) {
    return DemoAtticNear(shot.At(x, y), r, g, b, 30);
}

// Some pixel within two of the point is nearly white: the line between the lit stars.
bool TelescopeLineNear(const DemoShot& shot, int x, int y) {
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (TelescopeNear(shot, x + dx, y + dy, 255, 255, 255)) return true;
    return false;
}

// The middle of the lit star's pixels within 30 of (x, y) (the window draws its field a little
// scaled, so a star stands a few pixels off its design place); (-1, -1) when none is lit.
std::pair<int, int> TelescopeLitMiddle(const DemoShot& shot, int x, int y) {
    int left = x + 30, right = x - 30, top = y + 30, bottom = y - 30;
    for (int py = y - 30; py <= y + 30; ++py)
        for (int px = x - 30; px <= x + 30; ++px)
            if (TelescopeNear(shot, px, py, 80, 220, 255)) {
                left = std::min(left, px), right = std::max(right, px);
                top = std::min(top, py), bottom = std::max(bottom, py);
            }
    if (right < left) return {-1, -1};
    return {(left + right) / 2, (top + bottom) / 2};
}

DemoShot TelescopeObservatoryBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/observatory/Textures/observatory_back.png");
}

TEST(DemoObservatoryTelescope, ClickingTheTwoAskedStarsJoinsThemAndTheTokenStaysDone) {
    DemoPlayerData player("observatory_telescope");
    WriteDemoSavedGame(player, "observatory");
    const std::vector<DemoShot> shots = player.Run("telescope_play", {180, 280, 320, 332, 480}, kTelescopePlay);
    ASSERT_EQ(shots.size(), 5u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = TelescopeObservatoryBack();
    ASSERT_EQ(back.width, 1024) << "the observatory's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 2)) << "token 2 on the observatory's shelf";
    const DemoShot& open = shots[1];
    EXPECT_TRUE(TelescopeNear(open, 412, 332, 210, 205, 160)) << "a pale star of the group";
    EXPECT_TRUE(TelescopeNear(open, 552, 392, 210, 205, 160));
    EXPECT_TRUE(TelescopeNear(open, 482, 422, 210, 205, 160)) << "the lone star";
    EXPECT_TRUE(TelescopeNear(open, 360, 440, 10, 12, 40)) << "the dark sky";
    EXPECT_TRUE(TelescopeNear(open, 335, 255, 150, 110, 45)) << "the brass frame";
    EXPECT_FALSE(TelescopeLineNear(open, 482, 362));
    // The first star lit, the second not yet.
    EXPECT_TRUE(TelescopeNear(shots[2], 412, 332, 80, 220, 255));
    EXPECT_FALSE(TelescopeNear(shots[2], 552, 392, 80, 220, 255));
    // Both lit and joined by the line.
    EXPECT_TRUE(TelescopeNear(shots[3], 552, 392, 80, 220, 255));
    const std::pair<int, int> a = TelescopeLitMiddle(shots[3], 412, 332), b = TelescopeLitMiddle(shots[3], 552, 392);
    ASSERT_GE(a.first, 0);
    ASSERT_GE(b.first, 0);
    EXPECT_TRUE(TelescopeLineNear(shots[3], (a.first + b.first) / 2, (a.second + b.second) / 2))
        << "the line between the lit stars, at its middle";
    // Solved: the window has closed, the observatory's back where the telescope stood.
    EXPECT_LT(MeanDifference(shots[4], back, {300, 240, 720, 520}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[4], 2));

    // Started again on the same player data: token 2 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("telescope_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:200,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 2));
    EXPECT_LT(MeanDifference(again[1], back, {300, 240, 720, 520}), 3.0) << "no window after a click on the done token";
}

}  // namespace
