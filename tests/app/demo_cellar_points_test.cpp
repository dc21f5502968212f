// The real program on the demo data, headless: in the cellar, token 4 opens the points joined in
// order. Presses on the three points in their order draw a line from the first to the second and one
// from the second to the third; the order done wins and the window closes; a second start on the
// same player data finds token 4 done, opening nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 4 at (360, 584); the points (32 x 32) with their corners at (400, 320),
// (590, 320) and (495, 440).
const std::vector<std::string> kCellarPointsPlay = DemoEvents(
    {"70:click:512,322", "190:click:360,584", "300:click:416,336", "320:click:606,336", "340:click:511,456"});

bool CellarPointsGold(const DemoShot& shot, int x, int y) { return DemoAtticNear(shot.At(x, y), 230, 190, 60); }
bool CellarPointPressed(const DemoShot& shot, int cx, int cy) { return DemoDiscLooks(shot, cx, cy, 8, 240, 200, 70); }

TEST(DemoCellarPoints, ThePointsPressedInOrderAreJoinedTheWindowClosesAndTheTokenStaysDone) {
    DemoPlayerData player("cellar_points");
    WriteDemoSavedGame(player, "cellar");
    const std::vector<DemoShot> shots = player.Run("points_play", {180, 310, 330, 560}, kCellarPointsPlay);
    ASSERT_EQ(shots.size(), 4u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = DemoRoomBack("cellar");
    ASSERT_EQ(back.width, 1024) << "the cellar's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 4)) << "token 4 on the cellar's shelf";
    EXPECT_TRUE(CellarPointPressed(shots[1], 416, 336)) << "the first point pressed";
    EXPECT_FALSE(CellarPointsGold(shots[1], 510, 336)) << "the first press draws no line";
    // The line from the first point runs 6 high from (413, 333) for 190 px to the right.
    EXPECT_TRUE(CellarPointsGold(shots[2], 510, 336)) << "the line from the first point to the second";
    EXPECT_TRUE(CellarPointPressed(shots[2], 606, 336));
    EXPECT_FALSE(CellarPointsGold(shots[2], 555, 400)) << "no line to the third point yet";
    EXPECT_LT(MeanDifference(shots[3], back, {360, 290, 680, 500}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[3], 4));

    const std::vector<DemoShot> again =
        player.Run("points_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:360,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 4));
    EXPECT_LT(MeanDifference(again[1], back, {360, 290, 680, 500}), 3.0) << "no window after a click on the done token";
}

}  // namespace
