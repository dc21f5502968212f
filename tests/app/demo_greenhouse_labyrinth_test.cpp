// The real program on the demo data, headless: in the greenhouse, token 9 opens the arrow
// labyrinth with latched arrows. The green walker stands at the left end of a walled corridor, the
// gold goal at its right end; one click on the right arrow walks the walker along the corridor to
// the goal and the window closes; a second start on the same player data finds token 9 done,
// opening nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 9 at (760, 584); the right arrow's middle is (540, 390); the walker's
// disc starts round (376, 300), the goal's middle is (646, 300).
const std::vector<std::string> kLabyrinthPlay =
    DemoEvents({"70:click:512,322", "190:click:760,584", "300:click:540,390"});

bool LabyrinthWalker(const unsigned char* p) { return DemoAtticNear(p, 40, 180, 60, 30); }
bool LabyrinthGoal(const unsigned char* p) { return DemoAtticNear(p, 220, 180, 40, 30); }
bool LabyrinthHedge(const unsigned char* p) { return DemoAtticNear(p, 110, 80, 50, 30); }

TEST(DemoGreenhouseLabyrinth, OneClickOnTheRightArrowWalksToTheGoalAndTheTokenStaysDone) {
    DemoPlayerData player("greenhouse_labyrinth");
    WriteDemoSavedGame(player, "greenhouse");
    const std::vector<DemoShot> shots = player.Run("labyrinth_play", {180, 290, 330, 480}, kLabyrinthPlay);
    ASSERT_EQ(shots.size(), 4u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = DemoRoomBack("greenhouse");
    ASSERT_EQ(back.width, 1024) << "the greenhouse's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 9)) << "token 9 on the greenhouse's shelf";
    // Open: the walker at the corridor's left end, the goal at its right end, hedges round them.
    EXPECT_TRUE(LabyrinthWalker(shots[1].At(376, 300)));
    EXPECT_TRUE(LabyrinthGoal(shots[1].At(646, 300)));
    EXPECT_TRUE(LabyrinthHedge(shots[1].At(500, 266)));
    EXPECT_TRUE(LabyrinthHedge(shots[1].At(500, 334)));
    // Half a second after the click the walker has left the left end, walking alone.
    EXPECT_FALSE(LabyrinthWalker(shots[2].At(376, 300)));
    // Solved: the window has closed, the greenhouse's back where the corridor stood.
    EXPECT_LT(MeanDifference(shots[3], back, {330, 250, 700, 420}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[3], 9));

    // Started again on the same player data: token 9 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("labyrinth_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:760,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 9));
    EXPECT_LT(MeanDifference(again[1], back, {330, 250, 700, 420}), 3.0) << "no window after a click on the done token";
}

}  // namespace
