// The real program on the demo data, headless: in the boathouse, token 8 opens the pieces put on
// their targets. One green piece lies on a dark plate with a pale square 120 units to its right: a
// click grabs it, a click on the square puts it there, the puzzle is solved and the window closes;
// a second start on the same player data finds token 8 done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 8 at (660, 560); the field at (400, 260): the plate (200 x 128) at
// (400, 260), the piece (48 x 48) at (400, 300), centre (424, 324), the square at (520, 300), centre
// (544, 324).
constexpr int kTurnPieceY = 324, kTurnPieceX = 424, kTurnTargetX = 544;
const std::vector<std::string> kTurnPiecePlay =
    DemoEvents({"70:click:512,322", "190:click:680,584", "300:click:424,324", "330:move:500,324", "360:click:544,324"});

DemoShot TurnPieceBoathouseBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/boathouse/Textures/boathouse_back.png");
}

TEST(DemoBoathouseTurning, ThePieceCarriedOntoTheSquareSolvesAndTheTokenStaysDone) {
    DemoPlayerData player("boathouse_turning");
    WriteDemoSavedGame(player, "boathouse");
    const std::vector<DemoShot> shots = player.Run("turning_play", {180, 290, 340, 640}, kTurnPiecePlay);
    ASSERT_EQ(shots.size(), 4u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = TurnPieceBoathouseBack();
    ASSERT_EQ(back.width, 1024) << "the boathouse's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 8)) << "token 8 on the boathouse's shelf";
    const DemoShot& open = shots[1];
    EXPECT_TRUE(DemoAtticNear(open.At(kTurnPieceX, kTurnPieceY), 40, 170, 60, 30)) << "the green piece";
    EXPECT_TRUE(DemoAtticNear(open.At(kTurnTargetX, kTurnPieceY), 150, 140, 120, 30)) << "the pale square";
    // Carried: the piece follows the pointer, its start shows the plate.
    const DemoShot& carried = shots[2];
    EXPECT_TRUE(DemoAtticNear(carried.At(500, kTurnPieceY), 40, 170, 60, 30)) << "the piece at the pointer";
    EXPECT_TRUE(DemoAtticNear(carried.At(kTurnPieceX - 16, kTurnPieceY), 60, 50, 40, 30)) << "its start left bare";
    // Put on the square: solved, the window has closed.
    EXPECT_LT(MeanDifference(shots[3], back, {380, 240, 620, 400}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[3], 8));

    const std::vector<DemoShot> again =
        player.Run("turning_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:680,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 8));
    EXPECT_LT(MeanDifference(again[1], back, {380, 240, 620, 400}), 3.0) << "no window after a click on the done token";
}

// The piece carried when the window closes is kept where it was carried: on the close button (its
// place, 400 + 292 = 692 by 260 - 128 = 132, is the pointer less the grab offset). Opened again, the
// button is drawn over it and still closes the window; the piece is taken by its uncovered edge and
// put on the square, and the puzzle is solved.
TEST(DemoBoathouseTurning, APieceCarriedOntoTheCloseButtonComesBackUnderItAndCanStillBePlaced) {
    DemoPlayerData player("boathouse_turning_close");
    WriteDemoSavedGame(player, "boathouse");
    const std::vector<DemoShot> shots = player.Run(
        "turning_close", {500, 660, 820},
        DemoEvents({"70:click:512,322", "190:click:680,584", "300:click:424,324", "330:move:716,156", "360:click:716,156",
                    "510:click:680,584", "670:click:716,156"}));
    ASSERT_EQ(shots.size(), 3u);
    const DemoShot back = TurnPieceBoathouseBack();
    ASSERT_EQ(back.width, 1024);
    EXPECT_LT(MeanDifference(shots[0], back, {380, 240, 620, 400}), 3.0) << "the click on the close button closed it";
    const DemoShot& again = shots[1];
    EXPECT_TRUE(DemoAtticNear(again.At(716, 156), 170, 60, 60, 30)) << "the close button drawn over the piece";
    EXPECT_TRUE(DemoAtticNear(again.At(696, 176), 40, 170, 60, 30)) << "the piece's edge showing under it";
    EXPECT_TRUE(DemoAtticNear(again.At(kTurnPieceX - 16, kTurnPieceY), 60, 50, 40, 30)) << "its start left bare";
    EXPECT_LT(MeanDifference(shots[2], back, {380, 240, 620, 400}), 3.0) << "the button still closes the window";

    // Its edge at (696, 176) taken (offset 4, 44), the pointer at (524, 344) puts it on the square.
    const std::vector<DemoShot> placed = player.Run(
        "turning_placed", {330, 560},
        DemoEvents({"70:click:512,322", "190:click:680,584", "340:click:696,176", "370:move:524,344", "400:click:524,344"}));
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_TRUE(DemoAtticNear(placed[0].At(696, 176), 40, 170, 60, 30)) << "still there after a restart";
    EXPECT_LT(MeanDifference(placed[1], back, {380, 240, 620, 400}), 3.0) << "placed: solved, the window closed";
    EXPECT_TRUE(DemoAtticTokenDone(placed[1], 8));
}

}  // namespace

