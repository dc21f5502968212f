// The real program on the demo data, headless: in the attic, token 8 opens the small crane. "grab"
// takes the crate below the hook, "right" twice carries it along the beam (the crate hangs on the
// hook), "grab" sets it down on the yellow mark, the lamp lights and the window closes. A second
// start on the same player data comes back into the attic, where token 8, done, opens nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play", the tutorial's "Skip", the ladder's rung; token 8 at (660, 560) (40 x 48); the crane's
// buttons (48 x 32): "left" at (380, 480), "grab" at (450, 480), "right" at (520, 480). Each move
// takes 400 ms, the hook's run twice that.
const std::vector<std::string> kCranePlay = DemoEvents({"70:click:512,322", "190:click:802,510", "210:click:68,425",
                                                        "300:click:680,584", "400:click:474,496", "470:click:544,496",
                                                        "510:click:544,496", "560:click:474,496"});

bool CraneNear(const unsigned char* p, int r, int g, int b, int tolerance = 16) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}
// The crate's planks, the carriage's body, the lamp.
bool CranePlank(const unsigned char* p) { return CraneNear(p, 170, 110, 50); }
bool CraneCarriage(const unsigned char* p) { return CraneNear(p, 150, 60, 40); }
bool CraneLampLit(const unsigned char* p) { return p[1] > p[0] + 30 && p[1] > 120; }

TEST(DemoAtticCrane, GrabRightRightGrabSetsTheCrateOnItsMarkAndTheWindowCloses) {
    DemoPlayerData player("attic_crane");
    const std::vector<DemoShot> shots = player.Run("crane_play", {390, 505, 660, 820}, kCranePlay);
    ASSERT_EQ(shots.size(), 4u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);

    // The crane: the carriage at the left of the beam, the crate below its hook, a dark lamp.
    const DemoShot& opened = shots[0];
    EXPECT_TRUE(CraneCarriage(opened.At(380, 205))) << "the carriage at (350, 190)";
    EXPECT_TRUE(CranePlank(opened.At(390, 425))) << "the crate at (370, 400)";
    EXPECT_FALSE(CranePlank(opened.At(590, 425))) << "nothing on the mark yet";
    EXPECT_TRUE(CraneNear(opened.At(590, 444), 250, 210, 40)) << "the yellow mark";
    EXPECT_TRUE(CraneNear(opened.At(710, 570), 70, 70, 60)) << "the lamp dark";

    // Taken and carried one step right: the crate hangs on the hook under the carriage at 450.
    const DemoShot& carried = shots[1];
    EXPECT_TRUE(CraneCarriage(carried.At(480, 205))) << "the carriage moved right";
    EXPECT_TRUE(CranePlank(carried.At(490, 235))) << "the crate on the hook";
    EXPECT_FALSE(CranePlank(carried.At(390, 425))) << "the crate left its place";
    EXPECT_FALSE(CraneLampLit(carried.At(710, 570)));

    // Set down on the mark: solved.
    const DemoShot& solved = shots[2];
    EXPECT_TRUE(CraneCarriage(solved.At(580, 205))) << "the carriage at the right end";
    EXPECT_TRUE(CranePlank(solved.At(590, 425))) << "the crate on its mark";
    EXPECT_TRUE(CraneLampLit(solved.At(710, 570)));
    EXPECT_FALSE(CranePlank(shots[3].At(590, 425))) << "the crane's window has closed";
    EXPECT_FALSE(CraneLampLit(shots[3].At(710, 570)));

    // Started again on the same player data, "Play" goes straight back into the attic, where token 8
    // shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("crane_again", {190, 290}, DemoEvents({"70:click:512,322", "200:click:680,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 8));
    EXPECT_TRUE(DemoAtticRoomOnly(again[1])) << "no crane over the room";
    EXPECT_FALSE(CraneCarriage(again[1].At(380, 205)));
}

}  // namespace
