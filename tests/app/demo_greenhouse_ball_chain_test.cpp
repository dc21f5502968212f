// The real program on the demo data, headless: in the greenhouse, token 2 opens the ball-chain
// shooter. The gun turns toward the pointer about its middle, whole inside the window whichever way
// it points. Amber balls roll in from the left along the path; a click on the chain near its start
// shoots an amber ball into it, the whole run vanishes and wins; the window closes, and a second
// start on the same player data finds token 2 done, opening nothing. In cheat mode the Z key shoots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 2 at (180, 560); the path runs at y 260 to 292 from x 300 to the right,
// the gun (32 x 32) stands with its middle at (300, 500), 36 right of the window frame's inner edge;
// the pointer straight above it, then at the lower right; a click at (316, 276) aims at the first
// balls.
const std::vector<std::string> kBallChainPlay = DemoEvents(
    {"70:click:512,322", "190:click:200,584", "300:move:300,160", "330:move:700,600", "490:click:316,276"});
constexpr int kBallChainRowY = 276;

bool BallChainAmber(const unsigned char* p) { return DemoAtticNear(p, 230, 150, 30, 30); }

// The gun's brass barrel and dark base pixels round its place, inside the window frame's inner edge
// (x 264; the frame's band has the base's dark brown).
int BallChainGunPixels(const DemoShot& shot) {
    int gun = 0;
    for (int y = 440; y < 560; ++y)
        for (int x = 266; x < 380; ++x) {
            const unsigned char* p = shot.At(x, y);
            gun += DemoAtticNear(p, 200, 170, 80, 25) || DemoAtticNear(p, 120, 100, 50, 25);
        }
    return gun;
}

// The amber pixels along the path's middle line.
int BallChainAmberAlongPath(const DemoShot& shot) {
    int amber = 0;
    for (int x = 300; x < 700; x += 2) amber += BallChainAmber(shot.At(x, kBallChainRowY));
    return amber;
}

DemoShot BallChainGreenhouseBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/greenhouse/Textures/greenhouse_back.png");
}

TEST(DemoGreenhouseBallChain, AClickOnTheChainNearItsStartClearsTheRunAndTheTokenStaysDone) {
    DemoPlayerData player("greenhouse_ball_chain");
    WriteDemoSavedGame(player, "greenhouse");
    const std::vector<DemoShot> shots = player.Run("ball_chain_play", {180, 320, 345, 480, 540, 900}, kBallChainPlay);
    ASSERT_EQ(shots.size(), 6u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = BallChainGreenhouseBack();
    ASSERT_EQ(back.width, 1024) << "the greenhouse's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 2)) << "token 2 on the greenhouse's shelf";
    // Turned toward the lower right, the gun shows as much of itself as upright: none of it swings
    // under the window's frame.
    const int upright = BallChainGunPixels(shots[1]), turned = BallChainGunPixels(shots[2]);
    EXPECT_GT(upright, 500) << "the gun, upright";
    EXPECT_GT(turned * 100, upright * 96) << "the turned gun whole: " << turned << " of " << upright;
    // Before the shot: a chain of several balls near the path's start.
    EXPECT_GE(BallChainAmberAlongPath(shots[3]), 20) << "balls on the path";
    // After the shot: the run has vanished and nothing enters the solved game.
    EXPECT_EQ(BallChainAmberAlongPath(shots[4]), 0) << "no ball left on the path";
    // Solved: the window has closed, the greenhouse's back where the shooter stood.
    EXPECT_LT(MeanDifference(shots[5], back, {300, 240, 740, 540}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[5], 2));

    // Started again on the same player data: token 2 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("ball_chain_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:200,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 2));
    EXPECT_LT(MeanDifference(again[1], back, {300, 240, 740, 540}), 3.0) << "no window after a click on the done token";
}

// In cheat mode the Z key shoots: the pointer aims the gun up the first balls and Z, with no click,
// fires the ball that clears the run.
TEST(DemoGreenhouseBallChain, InCheatModeTheZKeyShootsAndClearsTheRun) {
    DemoPlayerData player("greenhouse_ball_chain_cheat");
    WriteDemoSavedGame(player, "greenhouse");
    std::vector<std::string> args = DemoEvents({"70:click:512,322", "190:click:200,584", "480:move:316,276", "490:key:90"});
    args.push_back("cheats_on");
    const std::vector<DemoShot> shots = player.Run("ball_chain_cheat", {485, 540}, args);
    ASSERT_EQ(shots.size(), 2u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    EXPECT_GE(BallChainAmberAlongPath(shots[0]), 20) << "balls on the path";
    EXPECT_EQ(BallChainAmberAlongPath(shots[1]), 0) << "the Z shot cleared the run";
}

}  // namespace
