// The number square (180) on the harness: a row of width 5 turned left from columns 0 and 1 and
// right from column 2 on, five turns bringing it back; a column slid down from the top and up from
// the bottom with its tiles, the pushed-out tile showing cell (0, 0)'s number; a line of 2, 7, 6 at
// 15 lighting its indicator and the solve only with all eight; the first-hover sound once; the
// golden text with its "201| 0| 203" rows, the restore, the reset and the tiles drawn with emitters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "engine/gfx/RecordingDevice.h"
#include "minigames/set_h/SwapSprites1.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetHFlowFixtures.h"
#include "tests/minigames/set_h/SetHGameTest.h"
#include "tests/support/FakeMedia.h"

namespace {

using SquareLayout = swap_sprites1_fixture::Layout;
constexpr int kSquareType = 180;

class SwapSprites1Test : public SetHGameTest<CSwapSprites_1, kSquareType> {
protected:
    CSwapSprites_1* Make(const SquareLayout& layout = {}) { return MakeGame(swap_sprites1_fixture::Fixture(layout)); }
    // Takes column and row, not a tile id: the click goes to the cell's place on the screen,
    // whichever tile lies there after a slide.
    void ClickTile(int x, int y) {
        const engVector at = swap_sprites1_fixture::TileOnScreen(x, y);
        harness->click(at.x, at.y);
    }
    // Reads the numbers, not the tile ids, of one row from the left; a row outside the grid
    // throws.
    std::vector<int> Row(int y) { return game->m_ValueGrid.rows.at(static_cast<size_t>(y)); }
    // Serves the tiles, numbered row by row from 1 (column x, row y holds 5 * y + x + 1 at the
    // start), and the indicators 201 to 208.
    TSpriteStates& Tile(int id) { return *game->GetSpriteById(id); }
};

TEST_F(SwapSprites1Test, ARowTurnsLeftFromItsFirstTwoColumnsAndRightFromTheOthersAndFiveTurnsComeBack) {
    struct Case {
        int column;
        std::vector<int> row;
    };
    // Row 1 starts as 2, 7, 6, 0, 0. Left moves the 2 round to the end; right brings the last 0 to
    // the front.
    const std::vector<Case> cases = {
        {0, {7, 6, 0, 0, 2}}, {1, {7, 6, 0, 0, 2}}, {2, {0, 2, 7, 6, 0}}, {4, {0, 2, 7, 6, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        ASSERT_TRUE(Make());
        ClickTile(c.column, 1);
        EXPECT_EQ(Row(1), c.row);
        // Tile 7 lies at column 1 of row 1. A row turn changes the numbers shown and leaves tiles
        // and ids in place, unlike a column slide.
        EXPECT_EQ(Tile(7).brush, c.row[1]) << "the tiles take their cells' numbers";
        EXPECT_EQ(Tile(7).position, (engVector{50, 50})) << "the tiles stay";
    }
    ASSERT_TRUE(Make());
    // Five turns in a row of five cells are a full circle, so the row reads as it did at the
    // start.
    for (int i = 0; i < 5; ++i) ClickTile(0, 3);
    EXPECT_EQ(Row(3), (std::vector<int>{0, 4, 3, 8, 0}));
    EXPECT_EQ(CountSound(*harness, "ss1_press"), 5);
    EXPECT_EQ(CountSound(*harness, "ss1_place"), 1) << "the first hover's sound, once";
    // A reset must not clear the memory that the first hover has sounded.
    game->Reset();
    ClickTile(0, 3);
    EXPECT_EQ(CountSound(*harness, "ss1_place"), 1) << "also across the reset";
}

// Here the tiles themselves move, so positions, the id grid and the number grid have to shift
// together by one cell. The emptied cell gets 0 in the grids.
TEST_F(SwapSprites1Test, AColumnSlidesWithItsTilesAndAPushedOutTileShowsTheNumberOfCellZero) {
    ASSERT_TRUE(Make());
    ClickTile(2, 0);  // the top tile of column 2: the column slides down by 30
    EXPECT_EQ(Tile(3).position, (engVector{80, 50}));
    EXPECT_EQ(Tile(23).position, (engVector{80, 170})) << "the bottom tile moves down with the column";
    EXPECT_EQ(game->GetTileId(2, 1), 3);
    EXPECT_EQ(game->GetTileId(2, 0), 0);
    EXPECT_EQ(game->GetTileId(2, 4), 18) << "the id above replaces the bottom one";
    // A tile that is not found also yields (0, 0), the same answer as for the real corner cell.
    // That is why the pushed-out tile takes the corner's number.
    EXPECT_EQ(game->FindTileCell(23), (std::pair<int, int>{0, 0})) << "the pushed tile left the grid";
    EXPECT_EQ(Tile(23).brush, game->GetValue(0, 0)) << "and shows the number of cell (0, 0)";
    // The 1 from the top cell and the 6 below it have each gone down one row.
    EXPECT_EQ(game->GetValue(2, 1), 1);
    EXPECT_EQ(game->GetValue(2, 2), 6);

    ASSERT_TRUE(Make());
    ClickTile(1, 4);  // the bottom tile of column 1: up by 30
    EXPECT_EQ(Tile(22).position, (engVector{50, 110}));
    EXPECT_EQ(game->GetTileId(1, 3), 22);
    EXPECT_EQ(game->GetTileId(1, 4), 0);
    // The 7 of row 1 has gone up to the top row, and the bottom cell is left with 0.
    EXPECT_EQ(game->GetValue(1, 0), 7);
    EXPECT_EQ(game->GetValue(1, 4), 0);
}

// The sums are taken over columns 1 to 3 of rows 1 to 3. Solved, these read 2, 7, 6, then 9, 5, 1,
// then 4, 3, 8, with 15 along every row, column and diagonal.
TEST_F(SwapSprites1Test, ALineAtTheSumLightsItsIndicatorAndOnlyAllEightSolve) {
    ASSERT_TRUE(Make());
    ClickTile(0, 2);  // row 2 turned left: rows 1 and 2 off, row 3 and column sums mixed
    EXPECT_EQ(game->m_iState, CSwapSprites_1::kPlaying);
    EXPECT_EQ(Tile(208).m_nImage, CSwapSprites_1::kImageLit) << "row 3: 4, 3, 8";
    // 7 + 6 + 0 is 13, so this indicator stays off while row 3 with 4 + 3 + 8 = 15 is lit.
    EXPECT_EQ(Tile(206).m_nImage, CSwapSprites_1::kImageNormal) << "row 1: 7, 6, 0";
    // Row 1 at 2, 7, 6 and row 2 turned back: all eight.
    ClickTile(3, 2);
    EXPECT_EQ(game->m_iState, CSwapSprites_1::kPlaying) << "row 1 still turned";
    // A right turn takes row 1 from 2, 7, 6, 0, 0 to 0, 2, 7, 6, 0, which puts its numbers into
    // the three summed columns.
    ClickTile(3, 1);
    EXPECT_EQ(Row(1), (std::vector<int>{0, 2, 7, 6, 0}));
    for (int id = 201; id <= 208; ++id) EXPECT_EQ(Tile(id).m_nImage, CSwapSprites_1::kImageLit) << id;
    EXPECT_EQ(game->m_iState, CSwapSprites_1::kSolved);
    harness->frames(1);
    EXPECT_TRUE(Completed());

    // A sum of 16: nothing lights.
    SquareLayout other;
    other.sum = 16;
    ASSERT_TRUE(Make(other));
    // The same click completes the square that solves at 15. Its lines still add up to 15, so with
    // 16 wanted none may light.
    ClickTile(3, 1);
    for (int id = 201; id <= 208; ++id) EXPECT_EQ(Tile(id).m_nImage, CSwapSprites_1::kImageNormal) << id;
    EXPECT_EQ(game->m_iState, CSwapSprites_1::kPlaying);
}

TEST_F(SwapSprites1Test, TheStateTextHoldsPositionsAndBothGridsAndARestoreLeavesTheIndicatorsOff) {
    EXPECT_EQ(CSwapSprites_1::RowText({201, 0, 203}), "201| 0| 203");
    // Blanks round a number and an empty field between two bars are dropped, and the short second
    // row is filled with 0 to the width of the first.
    EXPECT_EQ(CSwapSprites_1::ParseGrid({" 201 |0|| 203", "7"}).rows,
              (std::vector<std::vector<int>>{{201, 0, 203}, {7, 0, 0}}));
    ASSERT_TRUE(Make());
    ClickTile(2, 0);
    const std::string text = RawStateText(*game->SaveState());
    // The ids after the slide: tile 3 has left 0 in the top row and stands where tile 8 was.
    EXPECT_NE(text.find("<strings1 size=\"5\"><action>1| 2| 0| 4| 5</action><action>6| 7| 3| 9| 10</action>"), std::string::npos) << text;
    // The numbers follow the same slide: the top 1 replaces the 6 in row 1, and 0 fills its old
    // cell.
    EXPECT_NE(text.find("<strings2 size=\"5\"><action>1| 1| 0| 1| 1</action><action>2| 7| 1| 0| 0</action>"), std::string::npos) << text;
    EXPECT_NE(text.find(PointXml("80", "50")), std::string::npos) << "tile 3 slid down";

    const MiniGameTexts saved = harness->save();
    // The helpers read through game, so it must point to the restored object before they are used.
    game = dynamic_cast<CSwapSprites_1*>(harness->restore(saved));
    ASSERT_TRUE(game);
    harness->frames(2);
    EXPECT_EQ(Tile(3).position, (engVector{80, 50}));
    EXPECT_EQ(game->GetTileId(2, 1), 3);
    EXPECT_EQ(Tile(3).brush, 1);
    EXPECT_EQ(Tile(208).m_nImage, CSwapSprites_1::kImageNormal) << "the indicators wait for a click";
    EXPECT_EQ(harness->save(), saved);
    for (const char* bad : {static_cast<const char*>(nullptr), "", "garbage"}) EXPECT_FALSE(game->LoadState(bad));

    // The reset undoes the restored slide as well: position, ids and numbers all return to the
    // layout's start.
    game->Reset();
    EXPECT_EQ(Tile(3).position, (engVector{80, 20}));
    EXPECT_EQ(game->GetTileId(2, 0), 3);
    EXPECT_EQ(Row(1), (std::vector<int>{2, 7, 6, 0, 0}));
    EXPECT_GE(harness->skip(), 0);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(SwapSprites1Test, TheTilesOfTheHoveredRowAreLitAndEverySpriteIsDrawnWithItsEmitter) {
    ASSERT_TRUE(Make());
    const engVector at = swap_sprites1_fixture::TileOnScreen(1, 2);
    harness->input().MoveTo(at.x, at.y);
    // The hover takes effect in a frame; moving the pointer alone is not enough.
    harness->frames(1);
    // Row 2 starts with id 11, so these are its five tiles. Tile 6, the first of row 1, must stay
    // unlit.
    for (int x = 0; x < 5; ++x) EXPECT_EQ(Tile(11 + x).m_nImage, CSwapSprites_1::kImageLit) << x;
    EXPECT_EQ(Tile(6).m_nImage, CSwapSprites_1::kImageNormal);
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    // The quad is 28 wide round (320, 220), which is tile 1's place (20, 20) moved by (300, 200).
    EXPECT_TRUE(DrawnQuadAt(draws, 306, 206, 334, 234)) << "tile 1";
    EXPECT_TRUE(DrawnQuadAt(draws, 312, 372, 328, 388)) << "indicator 201";
}

}  // namespace
