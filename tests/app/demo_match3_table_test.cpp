// The real program on the demo data, headless: a click on the garden's table opens its match-3
// board in the mini window. The pieces fly in (a middle frame shows fewer of them in their cells)
// and settle into a 6 x 6 board of four gem colours that stays whole through a minute of idle
// looks; a click on a piece shows its selected look (a white ring). A swap that makes no run goes back; a swap that makes one removes the run and the
// board refills. The board is the same after the window is closed and opened again, and after the
// program starts again on the same player data, and after the player left through the in-game
// menu; leaving with the window open settles the location at once. The window wears its close
// cross over the board each time it opens.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoScreenshot.h"

namespace {

constexpr int kTableBoardLeft = 344, kTableBoardTop = 216, kTableCell = 56, kTableSide = 6;
// The gems' colours (ruby, leaf, sky, sun) as the demo draws them.
const int kTableGems[4][3] = {{210, 40, 60}, {60, 190, 70}, {60, 120, 230}, {240, 200, 40}};

// "Play", the tutorial's "Skip", then the table (800, 120 to 864, 168).
const std::vector<std::string> kOpenTable = {"--event", "70:click:512,322", "--event", "190:click:802,510",
                                             "--event", "210:click:832,144"};
constexpr int kFlyingFrame = 240;
constexpr int kSettledFrame = 400;

using TableGrid = std::array<int, kTableSide * kTableSide>;

int TableCellX(int cell) { return kTableBoardLeft + (cell % kTableSide) * kTableCell + kTableCell / 2; }
int TableCellY(int cell) { return kTableBoardTop + (cell / kTableSide) * kTableCell + kTableCell / 2; }

// The gem drawn at a cell's middle (a little below the glint): its colour's index, -1 for none.
int TableGemAt(const DemoShot& shot, int cell) {
    const unsigned char* p = shot.At(TableCellX(cell) + 6, TableCellY(cell) + 6);
    for (int gem = 0; gem < 4; ++gem) {
        int distance = 0;
        for (int k = 0; k < 3; ++k) distance += std::abs(p[k] - kTableGems[gem][k]);
        if (distance <= 40) return gem;
    }
    return -1;
}

TableGrid TableGridOf(const DemoShot& shot) {
    TableGrid grid{};
    for (int cell = 0; cell < kTableSide * kTableSide; ++cell) grid[static_cast<size_t>(cell)] = TableGemAt(shot, cell);
    return grid;
}

// Whether the grid holds a run of three along a row or a column.
bool TableHasRun(const TableGrid& grid) {
    for (int r = 0; r < kTableSide; ++r)
        for (int c = 0; c < kTableSide; ++c) {
            const int g = grid[static_cast<size_t>(r * kTableSide + c)];
            if (g < 0) continue;
            if (c + 2 < kTableSide && grid[static_cast<size_t>(r * kTableSide + c + 1)] == g &&
                grid[static_cast<size_t>(r * kTableSide + c + 2)] == g)
                return true;
            if (r + 2 < kTableSide && grid[static_cast<size_t>((r + 1) * kTableSide + c)] == g &&
                grid[static_cast<size_t>((r + 2) * kTableSide + c)] == g)
                return true;
        }
    return false;
}

// The first swap of right-hand or lower neighbours that makes (or, without `matching`, does not
// make) a run; {-1, -1} when none.
std::pair<int, int> TableFindSwap(const TableGrid& grid, bool matching) {
    for (int cell = 0; cell < kTableSide * kTableSide; ++cell)
        for (int step : {1, kTableSide}) {
            const int other = cell + step;
            if (other >= kTableSide * kTableSide || (step == 1 && cell % kTableSide == kTableSide - 1)) continue;
            TableGrid swapped = grid;
            std::swap(swapped[static_cast<size_t>(cell)], swapped[static_cast<size_t>(other)]);
            if (swapped[static_cast<size_t>(cell)] == swapped[static_cast<size_t>(other)]) continue;
            if (TableHasRun(swapped) == matching) return {cell, other};
        }
    return {-1, -1};
}

std::string TableClick(int frame, int cell) {
    return std::to_string(frame) + ":click:" + std::to_string(TableCellX(cell)) + "," + std::to_string(TableCellY(cell));
}

int TableFilled(const TableGrid& grid) {
    int n = 0;
    for (int gem : grid) n += gem >= 0;
    return n;
}

bool TableWhite(const unsigned char* p) { return p[0] > 230 && p[1] > 230 && p[2] > 230; }

// The window's close button (32 x 32 at (700, 150), the look the chest's window wears too): its
// light rim, its red face and the cross through its middle, drawn over the board's back.
bool TableCloseCross(const DemoShot& shot) {
    const auto near = [](const unsigned char* p, int r, int g, int b) {
        return std::abs(p[0] - r) <= 30 && std::abs(p[1] - g) <= 30 && std::abs(p[2] - b) <= 30;
    };
    return near(shot.At(701, 151), 240, 220, 160) && near(shot.At(716, 155), 170, 60, 60) &&
           near(shot.At(716, 166), 242, 234, 210) && near(shot.At(711, 161), 242, 234, 210);
}

TEST(DemoMatch3Table, TheTableOpensABoardThatFliesInSettlesSelectsAndSwaps) {
    const std::vector<DemoShot> opened = RunDemoScreenshots("match3_open", {kFlyingFrame, kSettledFrame}, kOpenTable);
    ASSERT_EQ(opened.size(), 2u);
    ASSERT_EQ(opened[0].width, 1024);
    const TableGrid board = TableGridOf(opened[1]);
    EXPECT_EQ(TableFilled(board), kTableSide * kTableSide) << "the settled board is not full";
    EXPECT_FALSE(TableHasRun(board)) << "the board starts with a run";
    EXPECT_LT(TableFilled(TableGridOf(opened[0])), kTableSide * kTableSide / 2) << "the pieces did not fly in";
    if (HasFailure()) return;

    const auto [still, stillOther] = TableFindSwap(board, false);
    const auto [match, matchOther] = TableFindSwap(board, true);
    ASSERT_GE(still, 0);
    ASSERT_GE(match, 0) << "no swap makes a run";
    // A click selects; a swap without a run goes back; a swap with one removes it and refills.
    std::vector<std::string> events = kOpenTable;
    const auto add = [&events](const std::string& event) { events.insert(events.end(), {"--event", event}); };
    add(TableClick(410, still));
    add(TableClick(430, stillOther));
    add("480:move:512,700");  // a piece under the pointer shows its lighter look
    add(TableClick(520, match));
    add(TableClick(540, matchOther));
    add("560:move:512,700");
    const std::vector<DemoShot> played = RunDemoScreenshots("match3_play", {kSettledFrame, 412, 500, 700}, events);
    ASSERT_EQ(played.size(), 4u);
    EXPECT_EQ(TableGridOf(played[0]), board) << "the second run dealt another board";
    // The selected look: a white ring near the piece's rim.
    EXPECT_TRUE(TableWhite(played[1].At(TableCellX(still) + 21, TableCellY(still))));
    EXPECT_FALSE(TableWhite(played[0].At(TableCellX(still) + 21, TableCellY(still))));
    EXPECT_EQ(TableGridOf(played[2]), board) << "a swap without a run stayed";
    const TableGrid after = TableGridOf(played[3]);
    EXPECT_EQ(TableFilled(after), kTableSide * kTableSide) << "the board did not refill";
    EXPECT_NE(after, board) << "a swap with a run changed nothing";
    EXPECT_FALSE(TableHasRun(after));
}

// Each piece shows its idle look every few seconds (the demo's pieces declare none, so they keep
// their gem): after a minute of play the board is the one dealt, every piece still in its cell.
TEST(DemoMatch3Table, ThePiecesStayOnTheBoardThroughAMinuteOfIdleLooks) {
    constexpr int kMinuteLater = kSettledFrame + 60 * 60;
    const std::vector<DemoShot> shots =
        RunDemoScreenshots("match3_idle", {kSettledFrame, kSettledFrame + 20 * 60, kMinuteLater}, kOpenTable);
    ASSERT_EQ(shots.size(), 3u);
    const TableGrid board = TableGridOf(shots[0]);
    ASSERT_EQ(TableFilled(board), kTableSide * kTableSide);
    EXPECT_EQ(TableGridOf(shots[1]), board) << "pieces left the board within twenty seconds";
    EXPECT_EQ(TableGridOf(shots[2]), board) << "pieces left the board within a minute";
}

// The window shows its close cross each time it opens, and the cross closes it.
TEST(DemoMatch3Table, TheBoardAndTheCloseCrossAreKeptAcrossClosingTheWindowAndARestart) {
    DemoPlayerData player("match3_return");
    // Open, close by the window's button, open again.
    std::vector<std::string> events = kOpenTable;
    for (const std::string& event : {std::string("420:move:512,700"), std::string("430:click:716,166"),
                                     std::string("520:click:832,144")})
        events.insert(events.end(), {"--event", event});
    const std::vector<DemoShot> first = player.Run("first", {kSettledFrame, 500, 760}, events);
    ASSERT_EQ(first.size(), 3u);
    for (const DemoShot& shot : first) ASSERT_EQ(shot.width, 1024);
    const TableGrid board = TableGridOf(first[0]);
    ASSERT_EQ(TableFilled(board), kTableSide * kTableSide);
    EXPECT_EQ(TableFilled(TableGridOf(first[1])), 0) << "the window did not close";
    EXPECT_EQ(TableGridOf(first[2]), board) << "the board changed when the window opened again";
    EXPECT_TRUE(TableCloseCross(first[0])) << "the close cross over the board's window";
    EXPECT_FALSE(TableCloseCross(first[1])) << "closed by it";
    EXPECT_TRUE(TableCloseCross(first[2])) << "the cross when the window opens again";

    // The run ended with the window open: the location settled at once on the way out.
    EXPECT_EQ(player.GameLog().find("did not settle"), std::string::npos) << player.GameLog();

    const std::vector<DemoShot> second =
        player.Run("second", {460}, {"--event", "70:click:512,322", "--event", "200:click:832,144"});
    ASSERT_EQ(second.size(), 1u);
    ASSERT_EQ(second[0].width, 1024);
    EXPECT_EQ(TableGridOf(second[0]), board) << "the restarted program lost the board";
    EXPECT_TRUE(TableCloseCross(second[0])) << "the cross after the restart";
}

// Leaving through the in-game menu with the window open ("Menu", "MainMenu"): the location settles
// at once, and "Play" with the table again shows the board that was dealt.
TEST(DemoMatch3Table, LeavingThroughTheMenuWithTheWindowOpenSettlesAndKeepsTheBoard) {
    DemoPlayerData player("match3_leave");
    std::vector<std::string> events = kOpenTable;
    for (const std::string& event : {std::string("420:click:84,724"), std::string("460:click:512,416"),
                                     std::string("620:click:512,322"), std::string("750:click:832,144")})
        events.insert(events.end(), {"--event", event});
    const std::vector<DemoShot> shots = player.Run("leave", {kSettledFrame, 950}, events);
    ASSERT_EQ(shots.size(), 2u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const TableGrid board = TableGridOf(shots[0]);
    ASSERT_EQ(TableFilled(board), kTableSide * kTableSide);
    EXPECT_EQ(TableGridOf(shots[1]), board) << "the board changed on the way back";
    EXPECT_EQ(player.GameLog().find("did not settle"), std::string::npos) << player.GameLog();
}

}  // namespace
