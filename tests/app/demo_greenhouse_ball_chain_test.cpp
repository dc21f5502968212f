// The real program on the demo data, headless: in the greenhouse, token 2 opens the ball-chain
// shooter. Amber balls roll in from the left along the path; a click on the chain near its start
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
// the gun stands at (300, 500); a click at (316, 276) aims straight up the first balls.
const std::vector<std::string> kBallChainPlay =
    DemoEvents({"70:click:512,322", "190:click:200,584", "490:click:316,276"});
constexpr int kBallChainRowY = 276;

bool BallChainAmber(const unsigned char* p) { return DemoAtticNear(p, 230, 150, 30, 30); }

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
    const std::vector<DemoShot> shots = player.Run("ball_chain_play", {180, 480, 540, 900}, kBallChainPlay);
    ASSERT_EQ(shots.size(), 4u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = BallChainGreenhouseBack();
    ASSERT_EQ(back.width, 1024) << "the greenhouse's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 2)) << "token 2 on the greenhouse's shelf";
    // Before the shot: a chain of several balls near the path's start.
    EXPECT_GE(BallChainAmberAlongPath(shots[1]), 20) << "balls on the path";
    // After the shot: the run has vanished and nothing enters the solved game.
    EXPECT_EQ(BallChainAmberAlongPath(shots[2]), 0) << "no ball left on the path";
    // Solved: the window has closed, the greenhouse's back where the shooter stood.
    EXPECT_LT(MeanDifference(shots[3], back, {300, 240, 740, 540}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[3], 2));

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
