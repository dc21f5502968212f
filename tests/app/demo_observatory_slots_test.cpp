// The real program on the demo data, headless: in the observatory, token 3 opens the slots. A red
// square piece and a blue round piece on a wooden board, two dark hollows of their shapes below
// them; the square carried into the square hollow and the disc into the round one solve: the
// window closes, and a second start on the same player data finds token 3 done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 3 at (280, 584); the middles: the red square at (560, 310), the blue disc
// at (400, 310), the square hollow at (400, 430), the round hollow at (560, 430).
const std::vector<std::string> kSlotsPlay = DemoEvents({"70:click:512,322", "190:click:280,584", "300:click:560,310",
                                                        "330:click:400,430", "360:click:400,310",
                                                        "390:click:560,430"});

bool SlotsNear(const DemoShot& shot, int x, int y, int r, int g, int b) {
    return DemoAtticNear(shot.At(x, y), r, g, b, 30);
}

DemoShot SlotsObservatoryBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/observatory/Textures/observatory_back.png");
}

TEST(DemoObservatorySlots, CarryingEachPieceIntoItsHollowSolvesAndTheTokenStaysDone) {
    DemoPlayerData player("observatory_slots");
    WriteDemoSavedGame(player, "observatory");
    const std::vector<DemoShot> shots = player.Run("slots_play", {180, 280, 350, 520}, kSlotsPlay);
    ASSERT_EQ(shots.size(), 4u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = SlotsObservatoryBack();
    ASSERT_EQ(back.width, 1024) << "the observatory's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 3)) << "token 3 on the observatory's shelf";
    const DemoShot& open = shots[1];
    EXPECT_TRUE(SlotsNear(open, 560, 310, 210, 50, 40)) << "the red square";
    EXPECT_TRUE(SlotsNear(open, 400, 310, 40, 90, 210)) << "the blue disc";
    EXPECT_TRUE(SlotsNear(open, 400, 430, 50, 30, 15)) << "the square hollow";
    EXPECT_TRUE(SlotsNear(open, 560, 430, 50, 30, 15)) << "the round hollow";
    EXPECT_TRUE(SlotsNear(open, 345, 265, 120, 80, 40)) << "the board";
    // The square lies in its hollow (lit as a piece in its own slot); its place on top is the board.
    EXPECT_TRUE(SlotsNear(shots[2], 400, 430, 240, 80, 70)) << "the square in its hollow";
    EXPECT_TRUE(SlotsNear(shots[2], 560, 310, 120, 80, 40)) << "its start place empty";
    // Solved: the window has closed, the observatory's back where the board stood.
    EXPECT_LT(MeanDifference(shots[3], back, {300, 240, 720, 520}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[3], 3));

    // Started again on the same player data: token 3 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("slots_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:280,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 3));
    EXPECT_LT(MeanDifference(again[1], back, {300, 240, 720, 520}), 3.0) << "no window after a click on the done token";
}

}  // namespace
