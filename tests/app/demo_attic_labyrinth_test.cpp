// The real program on the demo data, headless: in the attic, token 4 opens the one-stroke
// labyrinth. A first move down runs into the wall and shows the lose dialog; its OK starts the
// labyrinth again; right, right, down, down takes both targets, the lamp lights and the window
// closes; token 4, done like every game that ends (here by its finished flag), opens nothing when
// clicked again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play", the tutorial's "Skip", the ladder's rung; token 4 at (340, 560) (40 x 48); the arrows
// are 24 x 24 plates 40 px from the 24 x 24 segment, which starts on the node (400, 240): down
// (412, 292) into the wall, the dialog's OK at (512, 418), then right (452, 252), right from
// (500, 240) at (552, 252), down from (600, 240) at (612, 292), down from (600, 340) at (612, 392),
// and token 4 once more after the window has closed.
const std::vector<std::string> kOneStrokePlay = {
    "--event", "70:click:512,322",  "--event", "190:click:802,510", "--event", "210:click:68,425",
    "--event", "300:click:360,584", "--event", "400:click:412,292", "--event", "470:click:512,418",
    "--event", "540:click:452,252", "--event", "590:click:552,252", "--event", "640:click:612,292",
    "--event", "690:click:612,392", "--event", "900:click:360,584"};

bool OneStrokeNear(const unsigned char* p, int r, int g, int b, int tolerance = 16) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}
bool OneStrokePlank(const unsigned char* p) { return p[0] > p[1] + 20 && p[1] > p[2] + 15 && p[0] > 90 && p[0] < 140; }
bool OneStrokeLampLit(const unsigned char* p) { return p[1] > p[0] + 30 && p[1] > 120; }
bool OneStrokeTrail(const unsigned char* p) { return OneStrokeNear(p, 60, 200, 90, 24); }
bool OneStrokeSegment(const unsigned char* p) { return OneStrokeNear(p, 230, 230, 235, 20) || OneStrokeNear(p, 255, 255, 255, 12); }

TEST(DemoAtticLabyrinth, TokenFourOpensTheLabyrinthWhoseWallLosesAndWhoseRouteWins) {
    DemoPlayerData player("one_stroke");
    const std::vector<DemoShot> shots = player.Run("one_stroke", {380, 450, 530, 700, 760, 890, 1000}, kOneStrokePlay);
    ASSERT_EQ(shots.size(), 7u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);

    // The labyrinth: the player on its start node, the wall with its gap, the targets, a dark lamp.
    const DemoShot& open = shots[0];
    EXPECT_TRUE(OneStrokeSegment(open.At(412, 252))) << "the player on (400, 240)";
    EXPECT_TRUE(OneStrokeNear(open.At(420, 305), 90, 60, 40)) << "the wall under the left column";
    EXPECT_FALSE(OneStrokeNear(open.At(612, 305), 90, 60, 40)) << "the gap under the right column";
    EXPECT_TRUE(OneStrokeNear(open.At(612, 252), 250, 200, 40)) << "the top target";
    EXPECT_TRUE(OneStrokeNear(open.At(612, 452), 250, 200, 40)) << "the bottom target";
    EXPECT_TRUE(OneStrokeNear(open.At(710, 570), 70, 70, 60)) << "the lamp dark";

    // Down ran into the wall: the lose dialog's panel over the window.
    const DemoShot& lost = shots[1];
    const unsigned char* before = open.At(400, 330);
    EXPECT_FALSE(OneStrokeNear(lost.At(400, 330), before[0], before[1], before[2], 8)) << "the dialog's panel";

    // OK started it again: the player back on its start node and no trail beside it.
    const DemoShot& again = shots[2];
    EXPECT_TRUE(OneStrokeSegment(again.At(412, 252))) << "the player back at the start";
    EXPECT_FALSE(OneStrokeTrail(again.At(397, 270))) << "no trail left from the lost move";

    // Two rights and a down laid the trail; the last down took the bottom target and won.
    const DemoShot& won = shots[3];
    EXPECT_TRUE(OneStrokeTrail(won.At(450, 242))) << "the trail of the first move";
    EXPECT_TRUE(OneStrokeLampLit(shots[4].At(710, 570))) << "the lamp lit";

    // The window has closed: the attic's wall where the window stood.
    EXPECT_TRUE(OneStrokePlank(shots[5].At(500, 200))) << "the attic's wall";
    EXPECT_FALSE(OneStrokeSegment(shots[5].At(412, 252))) << "no labyrinth";
    // Token 4 clicked again: done, it opens nothing.
    const DemoShot& reopened = shots[6];
    EXPECT_TRUE(DemoAtticTokenDone(reopened, 4));
    EXPECT_TRUE(DemoAtticRoomOnly(reopened)) << "no labyrinth over the room";
    EXPECT_FALSE(OneStrokeSegment(reopened.At(412, 252)));
}

}  // namespace
