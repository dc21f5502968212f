// The real program on the demo data, headless: in the cellar, token 5 opens the patterned pieces
// dropped into a numbered grid. A click lifts the amber piece (it brightens under the pointer), a
// click on the left socket drops it in, the game is solved and the window closes; a second start on
// the same player data finds token 5 done, opening nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 5 at (440, 584); the piece (48 x 48) with its corner at (570, 360), the
// sockets at (420, 360) and (468, 360).
const std::vector<std::string> kCellarSlotsPlay =
    DemoEvents({"70:click:512,322", "190:click:440,584", "300:click:594,384", "330:click:444,384"});

bool CellarSlotsPiece(const DemoShot& shot, int x, int y) { return DemoAtticNear(shot.At(x, y), 220, 150, 40); }
bool CellarSlotsLifted(const DemoShot& shot, int x, int y) { return DemoAtticNear(shot.At(x, y), 255, 215, 110); }

TEST(DemoCellarSlots, ThePieceDroppedIntoASocketSolvesTheGameTheWindowClosesAndTheTokenStaysDone) {
    DemoPlayerData player("cellar_slots");
    WriteDemoSavedGame(player, "cellar");
    const std::vector<DemoShot> shots = player.Run("slots_play", {180, 280, 320, 336, 560}, kCellarSlotsPlay);
    ASSERT_EQ(shots.size(), 5u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = DemoRoomBack("cellar");
    ASSERT_EQ(back.width, 1024) << "the cellar's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 5)) << "token 5 on the cellar's shelf";
    EXPECT_TRUE(CellarSlotsPiece(shots[1], 594, 384)) << "the piece beside the sockets";
    EXPECT_FALSE(CellarSlotsPiece(shots[1], 444, 384)) << "the sockets empty";
    EXPECT_TRUE(CellarSlotsLifted(shots[2], 594, 384)) << "the lifted piece under the pointer";
    EXPECT_TRUE(CellarSlotsLifted(shots[3], 444, 384)) << "the piece in the left socket";

    EXPECT_FALSE(CellarSlotsLifted(shots[3], 594, 384)) << "and gone from its start";
    EXPECT_LT(MeanDifference(shots[4], back, {360, 290, 680, 500}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[4], 5));

    const std::vector<DemoShot> again =
        player.Run("slots_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:440,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 5));
    EXPECT_LT(MeanDifference(again[1], back, {360, 290, 680, 500}), 3.0) << "no window after a click on the done token";
}

}  // namespace
