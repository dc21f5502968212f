// The real program on the demo data, headless: in the tower, token 7 opens the pairs turned over.
// Two face-down tiles lie on the floor; a click on each turns it over to a gold star, and after the
// pause the pair is found and the window closes; a second start on the same player data finds
// token 7 done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 7 at (600, 584); the tiles at (400, 380) and (624, 380).
const char* const kPairEnter[] = {"70:click:512,322", "190:click:600,584"};

bool PairGoldAt(const DemoShot& shot, int x, int y) {
    const unsigned char* p = shot.At(x, y);
    return p[0] > 200 && p[1] > 160 && p[2] < 140;
}

DemoShot PairTowerBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/tower/Textures/tower_back.png");
}

TEST(DemoTowerPairFinding, BothTilesTurnedOverFindThePairForGood) {
    DemoPlayerData player("tower_pair_finding");
    WriteDemoSavedGame(player, "tower");
    const std::vector<DemoShot> shots = player.Run(
        "pair_finding_play", {180, 290, 328, 800},
        DemoEvents({kPairEnter[0], kPairEnter[1], "300:click:400,380", "310:click:624,380", "312:move:900,200"}));
    ASSERT_EQ(shots.size(), 4u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = PairTowerBack();
    ASSERT_EQ(back.width, 1024) << "the tower's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 7)) << "token 7 on the tower's shelf";
    EXPECT_FALSE(PairGoldAt(shots[1], 400, 380)) << "both tiles face down";
    EXPECT_FALSE(PairGoldAt(shots[1], 624, 380));
    // Both turned over and open during the pause.
    EXPECT_TRUE(PairGoldAt(shots[2], 400, 380)) << "the left tile open";
    EXPECT_TRUE(PairGoldAt(shots[2], 624, 380)) << "the right tile open";
    EXPECT_LT(MeanDifference(shots[3], back, {340, 320, 690, 440}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[3], 7));

    // Started again on the same player data: token 7 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("pair_finding_again", {180, 300}, DemoEvents({kPairEnter[0], kPairEnter[1]}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 7));
    EXPECT_LT(MeanDifference(again[1], back, {340, 320, 690, 440}), 3.0) << "no window after a click on the done token";
}

}  // namespace
