// The real program on a copy of the demo, headless: a match-3 board wider than the screen is played
// in the garden's place, on a scene twice the screen's width, and the scene scroll stops on the
// board's column lines. The copy's table opens game 2 (the match-3 board, type 14) in the garden's
// place instead of the mini window; its board has 30 columns of 56 (from x 344 to 2024) and its
// scene is 2048 wide. The pointer at the screen's right edge scrolls the scene; once it leaves, the
// scene glides on and comes to rest with the offset on a cell edge: the next one in the direction
// it moved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/DemoGameCopy.h"
#include "tests/support/DemoScreenshot.h"

namespace {

constexpr int kSnapCell = 56, kSnapColumns = 30, kSnapRows = 6;
// The fourth row's middle: the garden beside the board there has nothing of the gems' colours.
constexpr int kSnapFieldX = 344, kSnapRowY = 216 + 3 * kSnapCell + kSnapCell / 2;

std::string SnapBoard() {
    std::string kinds, hits;
    for (int i = 0; i < kSnapColumns * kSnapRows; ++i) {
        kinds += i ? " 1" : "1";
        hits += i ? " 0" : "0";
    }
    return "<TWordsDesc>\n\t<Puzzle><field_data><position><x>" + std::to_string(kSnapFieldX) +
           "</x><y>216</y></position></field_data></Puzzle>\n\t<width>" + std::to_string(kSnapColumns) +
           "</width><height>" + std::to_string(kSnapRows) + "</height>\n\t<width_segment>56</width_segment>" +
           "<height_segment>56</height_segment>\n\t<words>" + kinds + "</words>\n\t<iterations_matrix>" + hits +
           "</iterations_matrix>\n\t<random_objects size=\"4\"><action>gem_ruby</action><action>gem_leaf</action>"
           "<action>gem_sky</action><action>gem_sun</action></random_objects>\n"
           "\t<divide_min_lim>1000</divide_min_lim><divide_max_lim>1000</divide_max_lim>\n"
           "\t<prompt_time_min_limit>50</prompt_time_min_limit><prompt_time_max_limit>80</prompt_time_max_limit>\n"
           "\t<time_spawn_period>1000</time_spawn_period>\n</TWordsDesc>\n";
}

// A gem's colour (one of the four) at the point.
bool SnapGemAt(const DemoShot& shot, int x, int y) {
    const int gems[][3] = {{210, 40, 60}, {60, 190, 70}, {60, 120, 230}, {240, 200, 40}};
    const unsigned char* p = shot.At(x, y);
    for (const auto& gem : gems)
        if (std::abs(p[0] - gem[0]) <= 30 && std::abs(p[1] - gem[1]) <= 30 && std::abs(p[2] - gem[2]) <= 30) return true;
    return false;
}

// Where the cells' edges stand along the row, as x modulo the cell width (within a pixel or two): the
// gems (48 wide in cells of 56) leave a gap round each edge, so it is the middle of the run of
// phases at which the fewest points 56 apart across the board show a gem.
int SnapEdgePhase(const DemoShot& shot) {
    int counts[kSnapCell] = {};
    for (int phase = 0; phase < kSnapCell; ++phase)
        for (int x = phase; x < 900; x += kSnapCell) counts[phase] += SnapGemAt(shot, x, kSnapRowY);
    const int fewest = *std::min_element(counts, counts + kSnapCell);
    int bestStart = 0, bestLength = 0;
    for (int start = 0; start < kSnapCell; ++start) {
        if (counts[start] != fewest || counts[(start + kSnapCell - 1) % kSnapCell] == fewest) continue;
        int length = 0;
        while (length < kSnapCell && counts[(start + length) % kSnapCell] == fewest) ++length;
        if (length > bestLength) bestStart = start, bestLength = length;
    }
    return (bestStart + bestLength / 2) % kSnapCell;
}

// Gems left of where the board starts unscrolled: the scene has moved by at least one column.
int SnapGemsLeftOfTheField(const DemoShot& shot) {
    int count = 0;
    for (int x = 8; x < kSnapFieldX - 8; ++x) count += SnapGemAt(shot, x, kSnapRowY);
    return count;
}

// 70 "Play", 190 the tutorial's "Skip", 230 the table: the board takes the garden's place, its
// pieces flown in by 490. 500 the pointer at the right edge (1020, 450): the scene scrolls 10 a
// frame; 513 the pointer in the middle: 130 scrolled, the glide takes the offset on to the next
// cell edge, 168. At rest (600) the cells' edges stand on the lines they stood on unscrolled
// (344 + 56 k), three columns further left; while the scene still moves (508, about 80 scrolled)
// they stand between.
TEST(DemoScrollSnap, AMatch3BoardWiderThanTheScreenStopsTheScrollOnItsColumnLines) {
    DemoPlayerData player("scroll_snap");
    const DemoGameCopy game(std::filesystem::path(player.ProfileFolder()).parent_path().parent_path() / "game");
    game.Replace("data/Maps/garden/main.xml", "<clk_object>table</clk_object><game>2</game><mini_window>1</mini_window>",
                 "<clk_object>table</clk_object><game>2</game><mini_window>0</mini_window>");
    game.Replace("data/Maps/garden/main.xml", "<n>2</n>\n\t\t\t\t\t<game_type>14</game_type>",
                 "<n>2</n>\n\t\t\t\t\t<game_type>14</game_type><back_width>2048</back_width>"
                 "<back_height>768</back_height>");
    {
        std::ofstream(game.Folder() / "data/Maps/garden/Subs/sub0/game2.xml", std::ios::trunc) << SnapBoard();
    }
    std::vector<std::string> args = game.GameDirArgs();
    for (const std::string& event : DemoEvents({"70:click:512,322", "190:click:802,510", "230:click:832,144",
                                                "500:move:1020,450", "513:move:512,450"}))
        args.push_back(event);
    const std::vector<DemoShot> shots = player.Run("snap", {490, 508, 600}, args);
    ASSERT_EQ(shots.size(), 3u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const int opened = SnapEdgePhase(shots[0]);
    EXPECT_NEAR(opened, 8, 3) << "the board as it opened: its edges at 344 + 56 k";
    EXPECT_EQ(SnapGemsLeftOfTheField(shots[0]), 0);
    const int moving = SnapEdgePhase(shots[1]);
    EXPECT_GT(std::min((moving - opened + kSnapCell) % kSnapCell, (opened - moving + kSnapCell) % kSnapCell), 10)
        << "scrolling: between the lines";
    EXPECT_EQ(SnapEdgePhase(shots[2]), opened) << "at rest on the column lines";
    EXPECT_GT(SnapGemsLeftOfTheField(shots[2]), 30) << "three columns further left";
    EXPECT_TRUE(SnapGemAt(shots[2], kSnapFieldX + kSnapCell / 2 - 3 * kSnapCell, kSnapRowY)) << "the first column's gem";
    EXPECT_FALSE(SnapGemAt(shots[2], kSnapFieldX + kSnapCell / 2 - 4 * kSnapCell, kSnapRowY)) << "nothing before it";
}

}  // namespace
