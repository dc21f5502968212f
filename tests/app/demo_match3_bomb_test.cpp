// The real program on the demo data, headless: a click on the bomb in the grass puts it into the
// inventory strip; the stand below it opens the leaner match-3 board in the
// mini window (and the table the full board, which takes the bomb the same way). Taken from the strip and carried over the board, the bomb lights up the nine pieces
// around the pointer; a click drops it: those nine are blasted, the board fills again, and the strip
// is empty. Closed and opened again, the board comes back as the blast left it, and no bomb is left.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoScreenshot.h"

namespace {

constexpr int kBombBoardLeft = 344, kBombBoardTop = 216, kBombCell = 56, kBombSide = 6;
const int kBombGems[4][3] = {{210, 40, 60}, {60, 190, 70}, {60, 120, 230}, {240, 200, 40}};

using BombGrid = std::array<int, kBombSide * kBombSide>;

int BombCellX(int c) { return kBombBoardLeft + c * kBombCell + kBombCell / 2; }
int BombCellY(int r) { return kBombBoardTop + r * kBombCell + kBombCell / 2; }

// The gem at a cell's middle in its plain look: its colour's index; -1 for none or a lit piece.
BombGrid BombGridOf(const DemoShot& shot) {
    BombGrid grid{};
    for (int cell = 0; cell < kBombSide * kBombSide; ++cell) {
        const unsigned char* p = shot.At(BombCellX(cell % kBombSide) + 6, BombCellY(cell / kBombSide) + 6);
        int found = -1;
        for (int gem = 0; gem < 4 && found < 0; ++gem) {
            int distance = 0;
            for (int k = 0; k < 3; ++k) distance += std::abs(p[k] - kBombGems[gem][k]);
            if (distance <= 40) found = gem;
        }
        grid[static_cast<size_t>(cell)] = found;
    }
    return grid;
}

// Pixels of the bomb's grey-black body in the strip's first slot (the empty strip's lid is blue).
int BombInStrip(const DemoShot& shot) {
    int dark = 0;
    for (int y = 696; y < 744; ++y)
        for (int x = 622; x < 672; ++x) {
            const unsigned char* p = shot.At(x, y);
            dark += p[0] < 70 && std::abs(p[0] - p[1]) < 8 && p[2] - p[0] < 14 && p[2] >= p[0];
        }
    return dark;
}

bool BombNear(int cell, int c, int r) { return std::abs(cell % kBombSide - c) <= 1 && std::abs(cell / kBombSide - r) <= 1; }

// "Play", the tutorial's "Skip", the bomb, the board's opener (the stand, or the table); the bomb
// taken from the strip and carried to cell (2, 2).
constexpr const char* kBombStand = "300:click:232,464";
constexpr const char* kBombTable = "300:click:832,144";
std::vector<std::string> BombCarry(const char* opener) {
    return {"--event", "70:click:512,322", "--event", "190:click:802,510", "--event", "210:click:210,400",
            "--event", opener, "--event", "520:click:646,718", "--event", "530:move:470,340",
            "--event", "540:move:484,356"};
}
// The blast's falls and any cascade they start have settled by the last frame.
constexpr int kBombOpenFrame = 510, kBombCarryFrame = 555, kBombAfterFrame = 740;

// The boards before the carry, while the bomb is carried over (2, 2) and after its drop.
struct BombBlast {
    BombGrid before{}, carried{}, after{};
    int afterStrip = 0;
};
// Opens the board by `opener`, carries the bomb from the strip over (2, 2) and drops it, with the
// checks every board shares: full before, the nine around (2, 2) lit while carried and the others
// (past the top row's first two cells, under the bomb's description) as they were.
void BlastWithTheBomb(DemoPlayerData& player, const char* opener, BombBlast* blast) {
    std::vector<std::string> events = BombCarry(opener);
    for (const std::string& event : {std::string("560:click:484,356"), std::string("580:move:700,700")})
        events.insert(events.end(), {"--event", event});
    const std::vector<DemoShot> shots = player.Run("blast", {kBombOpenFrame, kBombCarryFrame, kBombAfterFrame}, events);
    ASSERT_EQ(shots.size(), 3u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    blast->before = BombGridOf(shots[0]);
    blast->carried = BombGridOf(shots[1]);
    blast->after = BombGridOf(shots[2]);
    blast->afterStrip = BombInStrip(shots[2]);
    EXPECT_GT(BombInStrip(shots[0]), 40) << "the bomb is not in the strip";
    for (int cell = 0; cell < kBombSide * kBombSide; ++cell) {
        const size_t i = static_cast<size_t>(cell);
        EXPECT_GE(blast->before[i], 0) << "the board is not full at cell " << cell;
        if (BombNear(cell, 2, 2))
            EXPECT_EQ(blast->carried[i], -1) << "not lit: " << cell;
        else if (cell > 1)
            EXPECT_EQ(blast->carried[i], blast->before[i]) << "changed: " << cell;
    }
}

}  // namespace

TEST(DemoMatch3Bomb, TheBombFromTheGrassBlastsNinePiecesOfTheStandsBoard) {
    DemoPlayerData player("match3_bomb");
    BombBlast blast;
    BlastWithTheBomb(player, kBombStand, &blast);
    if (HasFatalFailure()) return;
    const BombGrid& before = blast.before;
    const BombGrid& after = blast.after;
    for (int cell = 0; cell < kBombSide * kBombSide; ++cell)
        EXPECT_GE(after[static_cast<size_t>(cell)], 0) << "the board did not fill again at cell " << cell;
    EXPECT_NE(after, before) << "the drop blasted nothing";
    EXPECT_LT(blast.afterStrip, 10) << "the bomb is still in the strip";

    // Closed by the window's button and opened again: the board as the blast left it, no bomb.
    const std::vector<std::string> again = {
        "--event", "70:click:512,322", "--event", "200:move:700,700", "--event", "220:click:232,464",
        "--event", "420:move:512,700", "--event", "430:click:716,166", "--event", "520:click:232,464",
        "--event", "700:move:700,700"};
    const std::vector<DemoShot> back = player.Run("again", {400, 500, 760}, again);
    ASSERT_EQ(back.size(), 3u);
    for (const DemoShot& shot : back) ASSERT_EQ(shot.width, 1024);
    EXPECT_EQ(BombGridOf(back[0]), after) << "the restarted program lost the blasted board";
    BombGrid none{};
    none.fill(-1);
    EXPECT_EQ(BombGridOf(back[1]), none) << "the window did not close";
    EXPECT_EQ(BombGridOf(back[2]), after) << "the board changed when the window opened again";
    EXPECT_LT(BombInStrip(back[2]), 10) << "a used bomb came back";
}

TEST(DemoMatch3Bomb, TheTablesFullBoardTakesTheBombFromTheToolbarStrip) {
    DemoPlayerData player("match3_table_bomb");
    BombBlast blast;
    BlastWithTheBomb(player, kBombTable, &blast);
    if (HasFatalFailure()) return;
    const BombGrid& before = blast.before;
    const BombGrid& after = blast.after;
    // The blast may win the table's level (12 pieces), which closes the window: either way the
    // board is no longer what it was, and the bomb is used up.
    EXPECT_NE(after, before) << "the drop blasted nothing";
    EXPECT_LT(blast.afterStrip, 10) << "the bomb is still in the strip";
}
