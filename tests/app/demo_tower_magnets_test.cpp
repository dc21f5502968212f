// The real program on the demo data, headless: in the tower, token 4 opens the magnets. A grey
// stone lies at the left, a ringed spot is marked in the middle and an iron magnet stands before a
// gold goal ring at the right. A click picks the stone up, carried onto the spot it pushes the
// magnet into the goal ring, where it glows red, and a click puts it down: the window closes, and
// a second start on the same player data finds token 4 done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 4 at (360, 584); the stone's centre (300, 380), the spot's (460, 380),
// the magnet's (600, 380), its goal (680, 380).
const char* const kMagnetsEnter[] = {"70:click:512,322", "190:click:360,584"};

// The iron: steel grey (the window's back is blue).
bool MagnetsIronAt(const DemoShot& shot, int x, int y) {
    const unsigned char* p = shot.At(x, y);
    return std::abs(p[0] - p[2]) < 16 && p[0] > 70 && p[0] < 130;
}

bool MagnetsGlowAt(const DemoShot& shot, int x, int y) {
    const unsigned char* p = shot.At(x, y);
    return p[0] > 180 && p[2] < 80;
}

DemoShot MagnetsTowerBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/tower/Textures/tower_back.png");
}

TEST(DemoTowerMagnets, TheStoneCarriedOntoTheSpotPushesTheMagnetIntoItsGoalForGood) {
    DemoPlayerData player("tower_magnets");
    WriteDemoSavedGame(player, "tower");
    const std::vector<DemoShot> shots = player.Run(
        "magnets_play", {180, 290, 380, 800},
        DemoEvents({kMagnetsEnter[0], kMagnetsEnter[1], "300:click:300,380", "320:move:460,380", "400:click:460,380"}));
    ASSERT_EQ(shots.size(), 4u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = MagnetsTowerBack();
    ASSERT_EQ(back.width, 1024) << "the tower's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 4)) << "token 4 on the tower's shelf";
    EXPECT_TRUE(MagnetsIronAt(shots[1], 600, 380)) << "the magnet at its start";
    EXPECT_FALSE(MagnetsGlowAt(shots[1], 680, 380));
    // Carried onto the spot, the stone has pushed the magnet into its goal: its placed look.
    EXPECT_TRUE(MagnetsGlowAt(shots[2], 680, 380)) << "the magnet glowing in its goal";
    EXPECT_FALSE(MagnetsIronAt(shots[2], 600, 380)) << "the magnet left its start";
    // Put down there, the game is won: the window has closed, the tower's back where they stood.
    EXPECT_LT(MeanDifference(shots[3], back, {260, 300, 740, 460}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[3], 4));

    // Started again on the same player data: token 4 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("magnets_again", {180, 300}, DemoEvents({kMagnetsEnter[0], kMagnetsEnter[1]}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 4));
    EXPECT_LT(MeanDifference(again[1], back, {260, 300, 740, 460}), 3.0) << "no window after a click on the done token";
}

}  // namespace
