// The real program on the demo data, headless: in the attic, token 9 opens the wandering king's
// board. A click on the far token lights its free neighbours; a click on the middle cell sends it
// there, the king in the corner has no free neighbour left, and 1.5 s later the lamp lights and
// the window closes. On a later start token 9, done, opens nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play", the tutorial's "Skip", the ladder's rung; token 9 at (740, 560) (40 x 48); the board's
// cells are 64 x 64 from (400, 240), 80 px apart; the far token (40 x 40) stands 12 px into the
// bottom right cell (560, 400); the middle cell is (480, 320).
const std::vector<std::string> kKingPlay = DemoEvents({"70:click:512,322", "190:click:802,510", "210:click:68,425",
                                                       "300:click:760,584", "400:click:592,432", "460:click:512,352"});

bool KingNear(const unsigned char* p, int r, int g, int b, int tolerance = 16) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}
bool KingCellPlain(const unsigned char* p) { return KingNear(p, 200, 170, 120); }
bool KingCellLit(const unsigned char* p) { return KingNear(p, 110, 200, 100); }
bool KingToken(const unsigned char* p) { return KingNear(p, 50, 80, 190); }
bool KingTokenLit(const unsigned char* p) { return KingNear(p, 120, 160, 250); }
bool KingCrown(const unsigned char* p) { return KingNear(p, 240, 200, 40); }
bool KingLampLit(const unsigned char* p) { return p[1] > p[0] + 30 && p[1] > 120; }

// A bare spot of cell (row, column): its lower right inside the rim.
const unsigned char* KingCellSpot(const DemoShot& shot, int row, int column) {
    return shot.At(400 + 80 * column + 56, 240 + 80 * row + 56);
}

TEST(DemoAtticKing, TheFarTokenMovedBesideTheKingTrapsItAndTheWindowCloses) {
    DemoPlayerData player("attic_king");
    const std::vector<DemoShot> shots = player.Run("attic_king", {390, 430, 520, 560, 640, 840}, kKingPlay);
    ASSERT_EQ(shots.size(), 6u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);

    // The board: the crown on the top left cell, tokens below and right of it and on the far cell.
    const DemoShot& opened = shots[0];
    EXPECT_TRUE(KingCrown(opened.At(432, 284))) << "the king on its corner cell";
    EXPECT_TRUE(KingToken(opened.At(432, 364))) << "the token below the king";
    EXPECT_TRUE(KingToken(opened.At(512, 284))) << "the token right of the king";
    EXPECT_TRUE(KingToken(opened.At(592, 432))) << "the far token";
    EXPECT_TRUE(KingCellPlain(KingCellSpot(opened, 1, 1))) << "the middle cell, free";
    EXPECT_TRUE(KingNear(opened.At(710, 570), 70, 70, 60)) << "the lamp before the win";

    // The far token selected: it and its free neighbours light up; a cell farther off does not.
    const DemoShot& selected = shots[1];
    EXPECT_TRUE(KingTokenLit(selected.At(592, 432)));
    EXPECT_TRUE(KingCellLit(KingCellSpot(selected, 1, 1)));
    EXPECT_TRUE(KingCellLit(KingCellSpot(selected, 2, 1)));
    EXPECT_TRUE(KingCellLit(KingCellSpot(selected, 1, 2)));
    EXPECT_TRUE(KingCellPlain(KingCellSpot(selected, 0, 2)));

    // The token stands on the middle cell, the far cell is empty, the king has not moved; the
    // lamp waits for the 1.5 s to pass.
    const DemoShot& moved = shots[2];
    EXPECT_TRUE(KingToken(moved.At(512, 352))) << "the token centred on the middle cell";
    EXPECT_TRUE(KingCellPlain(moved.At(486, 326))) << "not on the cell's top left corner";
    EXPECT_TRUE(KingCellPlain(moved.At(592, 432))) << "the far cell left empty";
    EXPECT_TRUE(KingCellPlain(KingCellSpot(moved, 1, 1))) << "no cell lit any more";
    EXPECT_TRUE(KingCrown(moved.At(432, 284))) << "the trapped king stays";
    EXPECT_FALSE(KingLampLit(shots[3].At(710, 570))) << "not yet 1.5 s";
    EXPECT_TRUE(KingLampLit(shots[4].At(710, 570))) << "the trap solved the board";
    EXPECT_FALSE(KingCrown(shots[5].At(432, 284))) << "the window has closed";
    EXPECT_FALSE(KingLampLit(shots[5].At(710, 570)));

    // Started again on the same player data, "Play" goes straight back into the attic, where token 9
    // shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("attic_king_again", {290}, DemoEvents({"70:click:512,322", "200:click:760,584"}));
    ASSERT_EQ(again.size(), 1u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 9));
    EXPECT_TRUE(DemoAtticRoomOnly(again[0])) << "no board over the room";
    EXPECT_FALSE(KingCrown(again[0].At(432, 284)));
}

}  // namespace
