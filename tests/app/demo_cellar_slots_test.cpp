// The real program on the demo data, headless: in the cellar, token 5 opens the patterned pieces
// dropped into a numbered grid. The board shows each socket's value (2 on the left, 1 on the right)
// above it. A click lifts the amber piece of pattern 1 (it brightens under the pointer); over the
// left socket the socket turns red, a click there is refused and the piece flies back to its start;
// lifted again, a click on the right socket drops it in, the game is solved and the window closes;
// a second start on the same player data finds token 5 done, opening nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 5 at (440, 584); the piece (48 x 48) with its corner at (570, 360), the
// sockets (48 x 48, a 5-pixel frame) at (420, 360) and (468, 360), their values written 10 above
// them. The lifted piece is centred on the pointer (its 1 in dark brown at its middle): with the
// pointer at (424, 384) it covers the left socket but for that socket's right frame.
const std::vector<std::string> kCellarSlotsPlay =
    DemoEvents({"70:click:512,322", "190:click:440,584", "300:click:580,384", "315:move:424,384", "330:click:424,384",
                "360:click:580,384", "380:click:492,384"});

bool CellarSlotsPiece(const DemoShot& shot, int x, int y) { return DemoAtticNear(shot.At(x, y), 220, 150, 40); }
bool CellarSlotsLifted(const DemoShot& shot, int x, int y) { return DemoAtticNear(shot.At(x, y), 255, 215, 110); }
// White pixels of a socket's value in the band above the socket whose left edge is x.
int CellarSlotsValuePixels(const DemoShot& shot, int x) {
    int white = 0;
    for (int y = 330; y < 356; ++y)
        for (int dx = 0; dx < 48; ++dx) white += DemoAtticNear(shot.At(x + dx, y), 250, 250, 250, 10);
    return white;
}

TEST(DemoCellarSlots, ThePieceDroppedIntoASocketSolvesTheGameTheWindowClosesAndTheTokenStaysDone) {
    DemoPlayerData player("cellar_slots");
    WriteDemoSavedGame(player, "cellar");
    const std::vector<DemoShot> shots = player.Run("slots_play", {180, 280, 325, 350, 370, 383, 620}, kCellarSlotsPlay);
    ASSERT_EQ(shots.size(), 7u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = DemoRoomBack("cellar");
    ASSERT_EQ(back.width, 1024) << "the cellar's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 5)) << "token 5 on the cellar's shelf";
    const DemoShot& open = shots[1];
    EXPECT_TRUE(CellarSlotsPiece(open, 580, 384)) << "the piece beside the sockets";
    EXPECT_FALSE(CellarSlotsPiece(open, 444, 384)) << "the sockets empty";
    EXPECT_GT(CellarSlotsValuePixels(open, 420), 10) << "the left socket's value above it";
    EXPECT_GT(CellarSlotsValuePixels(open, 468), 10) << "the right socket's value above it";
    EXPECT_NE(CellarSlotsValuePixels(open, 420), CellarSlotsValuePixels(open, 468)) << "two different values";
    // Lifted over the left socket, whose value differs from the piece's: that socket shows red.
    const DemoShot& over = shots[2];
    EXPECT_TRUE(CellarSlotsLifted(over, 410, 384)) << "the lifted piece under the pointer";
    EXPECT_TRUE(DemoAtticNear(over.At(465, 384), 220, 70, 70, 20)) << "the left socket's frame red: no fit";
    EXPECT_FALSE(DemoAtticNear(over.At(470, 384), 220, 70, 70, 20)) << "the right socket's frame not red";
    // The click there is refused: the piece is back at its start, the left socket empty.
    const DemoShot& refused = shots[3];
    EXPECT_TRUE(CellarSlotsPiece(refused, 580, 384)) << "the refused piece back at its start";
    EXPECT_FALSE(CellarSlotsPiece(refused, 444, 384) || CellarSlotsLifted(refused, 444, 384)) << "not in the left socket";
    EXPECT_GT(MeanDifference(refused, back, {360, 290, 680, 500}), 3.0) << "the window still open";
    EXPECT_TRUE(CellarSlotsLifted(shots[4], 566, 384)) << "lifted again";
    // Dropped on the right socket: kept there, gone from its start, and the game is solved.
    const DemoShot& kept = shots[5];
    EXPECT_TRUE(CellarSlotsLifted(kept, 476, 372)) << "the piece in the right socket";
    EXPECT_FALSE(CellarSlotsLifted(kept, 580, 384) || CellarSlotsPiece(kept, 580, 384)) << "and gone from its start";
    EXPECT_LT(MeanDifference(shots[6], back, {360, 290, 680, 500}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[6], 5));

    const std::vector<DemoShot> again =
        player.Run("slots_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:440,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 5));
    EXPECT_LT(MeanDifference(again[1], back, {360, 290, 680, 500}), 3.0) << "no window after a click on the done token";
}

}  // namespace
