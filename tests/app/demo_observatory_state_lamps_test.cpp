// The real program on the demo data, headless: in the observatory, token 10 opens the linked state
// lamps. Two red lamps stand on a dark plate, the left one linked to the right one; one click on
// the left lamp steps both to green, the game is solved and the window closes, and a second start
// on the same player data finds token 10 done, opening nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 10 at (840, 584); the left lamp's middle at (457, 370), the right's at
// (567, 370).
const std::vector<std::string> kStateLampsPlay =
    DemoEvents({"70:click:512,322", "190:click:840,584", "300:click:457,370"});

bool StateLampsNear(const DemoShot& shot, int x, int y, int r, int g, int b) {
    return DemoAtticNear(shot.At(x, y), r, g, b);
}

TEST(DemoObservatoryStateLamps, OneClickStepsBothLampsToGreenAndTheTokenStaysDone) {
    DemoPlayerData player("observatory_state_lamps");
    WriteDemoSavedGame(player, "observatory");
    const std::vector<DemoShot> shots = player.Run("lamps_play", {180, 280, 460}, kStateLampsPlay);
    ASSERT_EQ(shots.size(), 3u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = DemoRoomBack("observatory");
    ASSERT_EQ(back.width, 1024) << "the observatory's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 10)) << "token 10 on the observatory's shelf";
    const DemoShot& open = shots[1];
    EXPECT_TRUE(StateLampsNear(open, 457, 370, 200, 50, 40)) << "the left lamp, red";
    EXPECT_TRUE(StateLampsNear(open, 567, 370, 200, 50, 40)) << "the right lamp, red";
    EXPECT_FALSE(StateLampsNear(open, 567, 370, 50, 190, 60)) << "not yet green";
    // Solved: the window has closed, the observatory's back where the plate stood.
    EXPECT_LT(MeanDifference(shots[2], back, {360, 290, 680, 500}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[2], 10));

    const std::vector<DemoShot> again =
        player.Run("lamps_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:840,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 10));
    EXPECT_LT(MeanDifference(again[1], back, {360, 290, 680, 500}), 3.0) << "no window after a click on the done token";
}

}  // namespace
