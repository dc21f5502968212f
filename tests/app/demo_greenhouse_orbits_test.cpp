// The real program on the demo data, headless: in the greenhouse, token 4 opens the tokens round a
// centre. A green seed lies right of the wooden disc's middle, a dark ring below it; a click on the
// disc turns it a quarter turn and carries the seed round onto the ring, where it turns gold, and the
// window closes; a second start on the same player data finds token 4 done, opening nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 4 at (340, 560); the disc turns about (510, 360), the seed starts at
// (570, 360) and its goal is (510, 420). The turn takes half a second (30 frames) from frame 301.
const std::vector<std::string> kOrbitsPlay =
    DemoEvents({"70:click:512,322", "190:click:360,584", "300:click:510,360"});

bool OrbitsGreen(const unsigned char* p) { return DemoAtticNear(p, 60, 170, 70, 30); }
bool OrbitsGold(const unsigned char* p) { return DemoAtticNear(p, 230, 190, 50, 30); }
bool OrbitsWood(const unsigned char* p) { return p[0] > 180 && p[1] > 150 && p[2] > 100 && p[2] < 170; }

TEST(DemoGreenhouseOrbits, OneClickOnTheDiscCarriesTheSeedOntoItsGoalAndTheTokenStaysDone) {
    DemoPlayerData player("greenhouse_orbits");
    WriteDemoSavedGame(player, "greenhouse");
    const std::vector<DemoShot> shots = player.Run("orbits_play", {180, 290, 316, 331, 640}, kOrbitsPlay);
    ASSERT_EQ(shots.size(), 5u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = DemoRoomBack("greenhouse");
    ASSERT_EQ(back.width, 1024) << "the greenhouse's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 4)) << "token 4 on the greenhouse's shelf";
    // Open: the seed right of the middle on the wood, the goal ring empty.
    EXPECT_TRUE(OrbitsGreen(shots[1].At(570, 360)));
    EXPECT_FALSE(OrbitsGreen(shots[1].At(510, 420)));
    EXPECT_TRUE(OrbitsWood(shots[1].At(510, 420))) << "the disc shows through the ring";
    // Half way round (45 degrees): the seed stands about (552, 402), neither at its start nor its goal.
    EXPECT_TRUE(OrbitsGreen(shots[2].At(552, 402)));
    EXPECT_FALSE(OrbitsGreen(shots[2].At(570, 360)));
    // On its goal: gold in the ring.
    EXPECT_TRUE(OrbitsGold(shots[3].At(510, 420)));
    // Solved: the window has closed, the greenhouse's back where the disc stood.
    EXPECT_LT(MeanDifference(shots[4], back, {400, 250, 620, 470}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[4], 4));

    // Started again on the same player data: token 4 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("orbits_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:360,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 4));
    EXPECT_LT(MeanDifference(again[1], back, {400, 250, 620, 470}), 3.0) << "no window after a click on the done token";
}

}  // namespace
