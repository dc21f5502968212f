// The real program on the demo data, headless: in the observatory, token 8 opens the path maze.
// Two brass lamps of one group and a grey cell between them lie in a row on a dark plate; a click
// on the left lamp starts the path, a click on the cell shows the pale link between them, a click
// on the right lamp the second link; half a second later the window closes, and a second start on
// the same player data finds token 8 done, opening nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 8 at (680, 584); the lamps' middles at (412, 370) and (612, 370), the
// cell's at (512, 370).
const std::vector<std::string> kPathMazePlay = DemoEvents(
    {"70:click:512,322", "190:click:680,584", "300:click:412,370", "320:click:512,370", "340:click:612,370"});

bool PathMazeNear(const DemoShot& shot, int x, int y, int r, int g, int b) {
    return DemoAtticNear(shot.At(x, y), r, g, b);
}

TEST(DemoObservatoryPathMaze, ThreeClicksJoinTheLampsThroughTheCellAndTheTokenStaysDone) {
    DemoPlayerData player("observatory_path_maze");
    WriteDemoSavedGame(player, "observatory");
    const std::vector<DemoShot> shots = player.Run("maze_play", {180, 280, 330, 480}, kPathMazePlay);
    ASSERT_EQ(shots.size(), 4u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = DemoRoomBack("observatory");
    ASSERT_EQ(back.width, 1024) << "the observatory's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 8)) << "token 8 on the observatory's shelf";
    const DemoShot& open = shots[1];
    EXPECT_TRUE(PathMazeNear(open, 412, 370, 200, 150, 60)) << "the left lamp";
    EXPECT_TRUE(PathMazeNear(open, 612, 370, 200, 150, 60)) << "the right lamp";
    EXPECT_TRUE(PathMazeNear(open, 512, 370, 110, 120, 140)) << "the cell, not yet within reach";
    EXPECT_TRUE(PathMazeNear(open, 462, 370, 24, 26, 38)) << "no link shown yet";
    const DemoShot& walked = shots[2];
    EXPECT_TRUE(PathMazeNear(walked, 462, 370, 230, 230, 240)) << "the first link shown";
    EXPECT_TRUE(PathMazeNear(walked, 562, 370, 24, 26, 38)) << "the second not yet";
    // Solved: the window has closed, the observatory's back where the plate stood.
    EXPECT_LT(MeanDifference(shots[3], back, {360, 290, 680, 500}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[3], 8));

    const std::vector<DemoShot> again =
        player.Run("maze_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:680,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 8));
    EXPECT_LT(MeanDifference(again[1], back, {360, 290, 680, 500}), 3.0) << "no window after a click on the done token";
}

}  // namespace
