// The real program on a copy of the demo, headless: the garden table's match-3 board (game 2, type
// 14) with a start fill ("matrix_fill") whose first row is 0 and the board's no-spawn rule, and the
// game parameters' "edge_field_mask" naming a left edge sprite. The board opens with its first row
// empty and keeps it empty (nothing falls in, nothing spawns), also after the program starts again
// on the same player data; the scene scroll's left arrow (the edge sprite) is drawn over the room
// while the board plays, at half alpha since the garden cannot scroll.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/DemoGameCopy.h"
#include "tests/support/DemoScreenshot.h"

namespace {

constexpr int kFillBoardLeft = 344, kFillBoardTop = 216, kFillCell = 56, kFillSide = 6;
const int kFillGems[4][3] = {{210, 40, 60}, {60, 190, 70}, {60, 120, 230}, {240, 200, 40}};
// The arrow: 64 x 64 from the menu's picture, at (40, 300), over the garden left of the window.
constexpr int kArrowX = 40, kArrowY = 300, kArrowSide = 64;

// "Play", the tutorial's "Skip", then the table.
const std::vector<std::string> kFillOpenTable = {"70:click:512,322", "190:click:802,510", "210:click:832,144"};
constexpr int kFillSettledFrame = 400;

// Whether a gem of the demo's colours is drawn at the cell's middle (a little below the glint).
bool FillGemAt(const DemoShot& shot, int cell) {
    const int x = kFillBoardLeft + (cell % kFillSide) * kFillCell + kFillCell / 2 + 6;
    const int y = kFillBoardTop + (cell / kFillSide) * kFillCell + kFillCell / 2 + 6;
    const unsigned char* p = shot.At(x, y);
    for (const auto& gem : kFillGems) {
        int distance = 0;
        for (int k = 0; k < 3; ++k) distance += std::abs(p[k] - gem[k]);
        if (distance <= 40) return true;
    }
    return false;
}

void ExpectFirstRowEmpty(const DemoShot& shot, const char* when) {
    for (int cell = 0; cell < kFillSide * kFillSide; ++cell)
        EXPECT_EQ(FillGemAt(shot, cell), cell >= kFillSide) << when << ": cell " << cell;
}

void FillCopy(const DemoGameCopy& game) {
    std::string fill;
    for (int cell = 0; cell < kFillSide * kFillSide; ++cell) fill += std::string(cell ? " " : "") + (cell < kFillSide ? "0" : "1");
    game.Replace("data/Maps/garden/Subs/sub0/game2.xml", "</words>", "</words><matrix_fill>" + fill + "</matrix_fill>");
    game.Replace("data/Maps/garden/main.xml",
                 "<game_params size=\"2\"><action>game_accept:accepted_cells_cnt</action><action>game_accept_param:12"
                 "</action></game_params>",
                 "<game_params size=\"3\"><action>game_accept:accepted_cells_cnt</action><action>game_accept_param:12"
                 "</action><action>no_spawn:1</action></game_params>");
    game.Replace("Data/main.res", "Texture tex_wide_scr",
                 "Sprite spt_scroll_left\n{\n  texture = demo_background\n  rect = 0, 0, 64, 64\n}\n\nTexture tex_wide_scr");
    game.Replace("Data/Game_Param.xml", "</Game_Params>",
                 "<edge_field_mask><pos_left><x>" + std::to_string(kArrowX) + "</x><y>" + std::to_string(kArrowY) +
                     "</y></pos_left><left_spt>spt_scroll_left</left_spt></edge_field_mask></Game_Params>");
}

TEST(DemoMatch3TableFill, TheStartFillsEmptyRowStaysAndTheScrollArrowShows) {
    const std::vector<DemoShot> plain = RunDemoScreenshots("match3_fill_plain", {kFillSettledFrame},
                                                           DemoEvents(kFillOpenTable));
    ASSERT_EQ(plain.size(), 1u);
    ASSERT_EQ(plain[0].width, 1024);

    DemoPlayerData player("match3_fill");
    const DemoGameCopy game(std::filesystem::path(player.ProfileFolder()).parent_path().parent_path() / "game");
    FillCopy(game);
    std::vector<std::string> args = game.GameDirArgs();
    for (const std::string& event : DemoEvents(kFillOpenTable)) args.push_back(event);
    const std::vector<DemoShot> shots = player.Run("first", {kFillSettledFrame, kFillSettledFrame + 300}, args);
    ASSERT_EQ(shots.size(), 2u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    ExpectFirstRowEmpty(shots[0], "settled");
    ExpectFirstRowEmpty(shots[1], "five seconds later");
    const DemoRect arrow{kArrowX, kArrowY, kArrowX + kArrowSide, kArrowY + kArrowSide};
    EXPECT_GT(MeanDifference(shots[0], plain[0], arrow), 10.0) << "the left scroll arrow is drawn";

    // Started again on the same player data: the board comes back with its first row empty.
    std::vector<std::string> again = game.GameDirArgs();
    for (const std::string& event : DemoEvents({"70:click:512,322", "200:click:832,144"})) again.push_back(event);
    const std::vector<DemoShot> second = player.Run("again", {460}, again);
    ASSERT_EQ(second.size(), 1u);
    ASSERT_EQ(second[0].width, 1024);
    ExpectFirstRowEmpty(second[0], "after a new start");
}

}  // namespace
