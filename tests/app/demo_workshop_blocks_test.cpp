// The real program on the demo data, headless: in the workshop, token 5 opens the block pushing.
// The figure stands on the left square, the crate on the middle one, the pit on the right, and each
// arrow button points the way it steps; "right" steps the figure and pushes the crate into the pit,
// where it shows sunk, the lamp lights, the window closes, and a second start on the same player data finds token 5 done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 5 at (440, 560); the squares (80 x 80) at (300, 260), (400, 260) and
// (500, 260), the figure (60 x 60) on the first, the crate on the second; the "right" button
// (40 x 40) at (360, 380).
const std::vector<std::string> kBlocksPlay =
    DemoEvents({"70:click:512,322", "190:click:440,584", "300:click:380,400"});

bool BlocksCrate(const unsigned char* p) { return DemoAtticNear(p, 160, 112, 60, 24); }
bool BlocksSunkRim(const unsigned char* p) { return DemoAtticNear(p, 70, 230, 90, 20); }
bool BlocksSunk(const unsigned char* p) { return DemoAtticNear(p, 80, 60, 40, 20); }
bool BlocksFigure(const unsigned char* p) { return DemoAtticNear(p, 60, 170, 70, 20); }
bool BlocksPit(const unsigned char* p) { return DemoAtticNear(p, 30, 28, 26, 16); }
bool BlocksLampLit(const unsigned char* p) { return p[1] > p[0] + 30 && p[1] > 120; }

DemoShot BlocksWorkshopBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/workshop/Textures/workshop_back.png");
}

TEST(DemoWorkshopBlocks, RightPushesTheCrateIntoThePitAndTheTokenStaysDone) {
    DemoPlayerData player("workshop_blocks");
    WriteDemoSavedGame(player, "workshop");
    const std::vector<DemoShot> shots = player.Run("blocks_play", {180, 280, 400, 750}, kBlocksPlay);
    ASSERT_EQ(shots.size(), 4u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = BlocksWorkshopBack();
    ASSERT_EQ(back.width, 1024) << "the workshop's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 5)) << "token 5 on the workshop's shelf";
    // Open: the figure on the left square, the crate on the middle one, the pit empty.
    const DemoShot& open = shots[1];
    EXPECT_TRUE(BlocksFigure(open.At(330, 290)));
    EXPECT_TRUE(BlocksCrate(open.At(440, 300)));
    EXPECT_TRUE(BlocksPit(open.At(540, 300)));
    EXPECT_FALSE(BlocksLampLit(open.At(710, 570)));
    // Each arrow button (40 x 40 round the figure: "right" at (360, 380), "left" at (270, 380), "up"
    // at (315, 345), "down" at (315, 415)) points the way it steps.
    EXPECT_TRUE(DemoArrowPoints(open, 380, 400, 1, 0, 11, 9)) << "\"right\" points right";
    EXPECT_TRUE(DemoArrowPoints(open, 290, 400, -1, 0, 11, 9)) << "\"left\" points left";
    EXPECT_TRUE(DemoArrowPoints(open, 335, 365, 0, -1, 11, 9)) << "\"up\" points up";
    EXPECT_TRUE(DemoArrowPoints(open, 335, 435, 0, 1, 11, 9)) << "\"down\" points down";
    // "right": the figure on the middle square, the crate sunk in the pit, the lamp lit.
    const DemoShot& solved = shots[2];
    EXPECT_TRUE(BlocksFigure(solved.At(430, 290)));
    EXPECT_TRUE(BlocksSunk(solved.At(540, 300))) << "the crate in its target's state";
    EXPECT_TRUE(BlocksSunkRim(solved.At(502, 300)));
    EXPECT_TRUE(BlocksLampLit(solved.At(710, 570))) << "solved";
    // The window has closed: the workshop's back where the floor stood, and token 5 done.
    EXPECT_LT(MeanDifference(shots[3], back, {290, 250, 590, 430}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[3], 5));

    // Started again on the same player data: token 5 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("blocks_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:440,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 5));
    EXPECT_LT(MeanDifference(again[1], back, {290, 250, 590, 430}), 3.0) << "no window after a click on the done token";
}

}  // namespace
