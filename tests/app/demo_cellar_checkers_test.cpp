// The real program on the demo data, headless: in the cellar, token 3 opens the jump-capture board.
// A press on the red piece on the left cell, then one on the right cell, jumps it over the blue piece
// in the middle, which shrinks away; one piece left wins and the window closes; a second start on the
// same player data finds token 3 done, opening nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 3 at (280, 584); the cells (64 x 64) at x 380, 480 and 580, y 330.
constexpr int kCellarCheckersY = 330, kCellarCheckersCell = 64;
constexpr int kCellarCheckersX[] = {380, 480, 580};
const std::vector<std::string> kCellarCheckersPlay =
    DemoEvents({"70:click:512,322", "190:click:280,584", "300:click:412,362", "320:click:612,362"});

// Most of a piece's disc on cell `cell` in the colour given.
bool CellarCheckersPiece(const DemoShot& shot, int cell, int r, int g, int b) {
    return DemoDiscLooks(shot, kCellarCheckersX[cell] + kCellarCheckersCell / 2, kCellarCheckersY + kCellarCheckersCell / 2, 16, r, g, b);
}
bool CellarCheckersRed(const DemoShot& shot, int cell) { return CellarCheckersPiece(shot, cell, 200, 50, 50); }
bool CellarCheckersRedLit(const DemoShot& shot, int cell) { return CellarCheckersPiece(shot, cell, 250, 110, 90); }
bool CellarCheckersBlue(const DemoShot& shot, int cell) { return CellarCheckersPiece(shot, cell, 50, 80, 210); }

TEST(DemoCellarCheckers, TheRedPieceJumpsTheBlueOneShrinksAwayTheWindowClosesAndTheTokenStaysDone) {
    DemoPlayerData player("cellar_checkers");
    WriteDemoSavedGame(player, "cellar");
    const std::vector<DemoShot> shots = player.Run("checkers_play", {180, 310, 350, 560}, kCellarCheckersPlay);
    ASSERT_EQ(shots.size(), 4u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = DemoRoomBack("cellar");
    ASSERT_EQ(back.width, 1024) << "the cellar's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 3)) << "token 3 on the cellar's shelf";
    EXPECT_TRUE(CellarCheckersRedLit(shots[1], 0)) << "the red piece picked on the left cell";
    EXPECT_TRUE(CellarCheckersBlue(shots[1], 1)) << "the blue piece in the middle";
    // The blue piece shrinks away in about 0.35 s while the red one slides 200 px; then the window
    // waits half a second.
    EXPECT_TRUE(CellarCheckersRed(shots[2], 2)) << "the red piece on the right cell";
    EXPECT_FALSE(CellarCheckersBlue(shots[2], 1)) << "the blue piece is gone";
    EXPECT_FALSE(CellarCheckersRed(shots[2], 0));
    EXPECT_LT(MeanDifference(shots[3], back, {360, 310, 680, 410}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[3], 3));

    const std::vector<DemoShot> again =
        player.Run("checkers_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:280,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 3));
    EXPECT_LT(MeanDifference(again[1], back, {360, 310, 680, 410}), 3.0) << "no window after a click on the done token";
}

}  // namespace
