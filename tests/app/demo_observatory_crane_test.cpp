// The real program on the demo data, headless: in the observatory, token 9 opens the crane. A
// yellow hook hangs over a brown rack with a blue piece under it, a dark slot below and a grey
// "lower" button at the bottom of a dark plate; one press on the button lowers the hook, the piece
// drops into the slot (green), the hook rises, the rack slides out and the window closes, and a
// second start on the same player data finds token 9 done, opening nothing. The slot the pointer
// leaves for nothing of the game shows its first image again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 9 at (760, 584); the "lower" button's middle at (512, 452).
const std::vector<std::string> kCranePlay = DemoEvents({"70:click:512,322", "190:click:760,584", "300:click:512,452"});

bool CraneNear(const DemoShot& shot, int x, int y, int r, int g, int b) { return DemoAtticNear(shot.At(x, y), r, g, b); }

TEST(DemoObservatoryCrane, OnePressDropsThePieceTheRackLeavesAndTheTokenStaysDone) {
    DemoPlayerData player("observatory_crane");
    WriteDemoSavedGame(player, "observatory");
    const std::vector<DemoShot> shots = player.Run("crane_play", {180, 280, 340, 560}, kCranePlay);
    ASSERT_EQ(shots.size(), 4u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = DemoRoomBack("observatory");
    ASSERT_EQ(back.width, 1024) << "the observatory's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 9)) << "token 9 on the observatory's shelf";
    const DemoShot& open = shots[1];
    EXPECT_TRUE(CraneNear(open, 512, 270, 230, 200, 40)) << "the hook";
    EXPECT_TRUE(CraneNear(open, 450, 305, 130, 80, 40)) << "the rack";
    EXPECT_TRUE(CraneNear(open, 512, 330, 60, 110, 230)) << "the piece under the rack";
    EXPECT_TRUE(CraneNear(open, 512, 420, 12, 12, 16)) << "the empty slot";
    EXPECT_TRUE(CraneNear(shots[2], 512, 420, 60, 200, 90)) << "the piece in its slot";
    // Solved: the window has closed, the observatory's back where the plate stood.
    EXPECT_LT(MeanDifference(shots[3], back, {360, 240, 680, 500}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[3], 9));

    const std::vector<DemoShot> again =
        player.Run("crane_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:760,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 9));
    EXPECT_LT(MeanDifference(again[1], back, {360, 240, 680, 500}), 3.0) << "no window after a click on the done token";
}

// The slot of the placed piece is no control: the pointer over it changes no look, but once it
// leaves the slot for nothing of the game the slot shows its first image, dark again.
TEST(DemoObservatoryCrane, ThePlacedPiecesSlotThePointerLeavesForNothingShowsDarkAgain) {
    DemoPlayerData player("observatory_crane_slot");
    WriteDemoSavedGame(player, "observatory");
    const std::vector<std::string> events =
        DemoEvents({"70:click:512,322", "190:click:760,584", "300:click:512,452", "345:move:512,420", "350:move:640,460"});
    const std::vector<DemoShot> shots = player.Run("crane_slot", {340, 348, 355}, events);
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_TRUE(CraneNear(shots[0], 512, 420, 60, 200, 90)) << "the piece in its slot";
    EXPECT_TRUE(CraneNear(shots[1], 512, 420, 60, 200, 90)) << "the pointer over the slot: no change";
    EXPECT_TRUE(CraneNear(shots[2], 512, 420, 12, 12, 16)) << "left for nothing: the slot's first image";
}

}  // namespace
