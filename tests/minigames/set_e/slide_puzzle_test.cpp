// The sliding rows and columns puzzle (297) on the harness: the snap of a released line, the line
// frozen while the pointer is off the grid, rows removed before columns in one pass, "brush" 1 tiles
// left at the win, the stuck board's dialog and its close, the empty grid of no columns, the wrapped
// copies drawn inside the clip, a press held still with a step below 0, and the words record as the
// state text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "gui/XDialog.h"
#include "minigames/set_e/SlidePuzzle.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SlidePuzzleFixture.h"
#include "tests/minigames/set_e/SetETestSupport.h"

namespace {

using SlideLayout = slide_puzzle_fixture::Layout;
// The set's other tests have a CellOnScreen of their own (one unity batch holds them together).
engVector SlideCellOnScreen(int row, int column) { return slide_puzzle_fixture::CellOnScreen(row, column); }
using slide_puzzle_fixture::kCell;
constexpr int kSlideType = 297;
constexpr int kSlideLeftButton = 1;

// TileUnder answers with a point rather than an index, and 9999, 9999 is the point that means no
// tile was hit.
bool SlidePuzzleNoTileAt(const engVector& at) { return at.x == 9999.0f && at.y == 9999.0f; }

class SlidePuzzleTest : public SetEGameTest<CSlidePuzzle> {
protected:
    // Tests call this again for each case, so `game` is the newest game afterwards. It returns
    // only once the gate is open, because input sent earlier would not count; a null result means
    // the game was not made, hence the ASSERT_TRUE around the calls.
    CSlidePuzzle* Make(const SlideLayout& layout = {}) {
        if (!MakeGame(kSlideType, slide_puzzle_fixture::Fixture(layout))) return nullptr;
        UntilGateOpen();
        return game;
    }
    // Kinds row by row from the top left: the tile of row r and column c is at r * columns + c, so
    // in three columns index 3 starts the second row.
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const TSlidePuzzle_Tile& tile : game->m_Tiles) ids.push_back(tile.m_nId);
        return ids;
    }
    // Frames until the completion flag is set while the game still runs (at most 120).
    bool UntilSolved() {
        // The harness's game is compared before the flag is read, so a game that has ended is not
        // touched. On true the game still runs and its tiles can be counted.
        for (int i = 0; i < 120 && harness->game() == game; ++i) {
            if (game->completeFlag) return true;
            harness->frame();
        }
        return false;
    }
    // `by` is in screen pixels, kCell to a cell. The three frames after the release let the line
    // snap before a test reads the board.
    void Drag(const engVector& from, const engVector& by) {
        harness->drag(from, from + by, 8);
        harness->frames(3);
    }
};

// The shift is rounded to whole cells of 40 px: 15 is under half a cell and gives 0, 30 gives 1.
// Tiles pushed out at one end come in at the other, so 1 1 2 moved right reads 2 1 1 and moved
// left 1 2 1.
TEST_F(SlidePuzzleTest, AReleasedLineSnapsByTheCellsItPassedBeyondHalfACell) {
    struct Case {
        const char* what;
        int row, column;
        engVector by;
        std::vector<int> ids;
    };
    // The board is 1 1 2 / 2 2 1 / 1 1 2; no move of these completes a line.
    for (const Case& c : {Case{"less than half a cell snaps back", 0, 0, {15, 0}, {1, 1, 2, 2, 2, 1, 1, 1, 2}},
                          Case{"one cell right", 0, 0, {kCell, 0}, {2, 1, 1, 2, 2, 1, 1, 1, 2}},
                          Case{"one cell left", 0, 2, {-kCell, 0}, {1, 2, 1, 2, 2, 1, 1, 1, 2}},
                          Case{"equal moves drag a column", 0, 0, {30, 30}, {1, 1, 2, 1, 2, 1, 2, 1, 2}}}) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Make());
        Drag(SlideCellOnScreen(c.row, c.column), c.by);
        EXPECT_EQ(Ids(), c.ids);
        EXPECT_EQ(game->m_nState, CSlidePuzzle::kIdle);
        // Tile i rests on cell i, so a snap has to reorder the tiles as well as move them.
        for (size_t i = 0; i < game->m_Tiles.size(); ++i)
            EXPECT_EQ(game->m_Tiles[i].m_vPos, game->m_Cells[i].m_vPos) << "every tile back on its cell";
        EXPECT_FALSE(Completed());
    }
}

TEST_F(SlidePuzzleTest, ThePointerOffTheGridFreezesTheLineAndTheCopiesAreDrawnInsideTheClip) {
    ASSERT_TRUE(Make());
    const engVector start = SlideCellOnScreen(0, 1);
    harness->input().Hold(kSlideLeftButton, true);
    harness->move(start.x, start.y);
    harness->move(start.x + 10, start.y);
    harness->move(start.x + 30, start.y);
    ASSERT_EQ(game->m_nState, CSlidePuzzle::kDragRow);
    // 300 + 30: the shift counts from the point of the press, not from the previous move.
    EXPECT_EQ(game->m_Tiles[0].m_vPos.x, 330.0f);
    EXPECT_EQ(game->m_Tiles[3].m_vPos.x, 300.0f) << "the other rows stay";
    // Drawn in the middle of the drag, since a line at rest would not show where the copies go.
    // The grid spans 300 to 420; the last tile, now at 410, shifted by the same 120 comes to 290,
    // over the gap opened at the left.
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    const std::vector<std::array<float, 4>> boxes = DrawnQuadBoxes(draws);
    EXPECT_TRUE(HasQuadBox(boxes, 330 + 120, 200, 370 + 120, 240)) << "a copy a grid's width right";
    EXPECT_TRUE(HasQuadBox(boxes, 330 - 120, 200, 370 - 120, 240)) << "and one left";
    ASSERT_FALSE(draws.empty());
    // The copies at 450 and 210 lie wholly outside the grid, so only a clip shared with the tiles
    // keeps them from showing there.
    for (const RecordedDraw& draw : draws) {
        EXPECT_EQ(draw.call.clip.w, draws.front().call.clip.w) << "one clip for tiles and copies";
        EXPECT_GT(draw.call.clip.w, 0);
    }
    // 460 is past the grid's right edge at 420, while the button is still held.
    harness->move(460, start.y);
    EXPECT_EQ(game->m_Tiles[0].m_vPos.x, 330.0f) << "beyond the grid the line stays";
    harness->move(start.x + 45, start.y);
    // 300 + 45: the shift is again taken from the press, so the time spent outside leaves no
    // offset behind. Released here, 45 px rounds to one cell.
    EXPECT_EQ(game->m_Tiles[0].m_vPos.x, 345.0f) << "back inside it follows again";
    harness->input().Hold(kSlideLeftButton, false);
    harness->frames(3);
    EXPECT_EQ(Ids(), (std::vector<int>{2, 1, 1, 2, 2, 1, 1, 1, 2}));
}

// The drag turns the right column 2 2 1 into 1 2 2, giving 1 2 1 / 1 1 2 / 2 2 2. The left column
// 1 1 2 is complete only once the bottom row has gone; then 2 1 / 1 2 remains. Testing columns
// first would leave that column standing.
TEST_F(SlidePuzzleTest, ARowAndAColumnVanishInOnePassRowsFirst) {
    SlideLayout layout;
    // 1 2 2 / 1 1 2 / 2 2 1: the right column one cell down completes the bottom row; without it the
    // left column is 1 1.
    layout.fill = "1|2|2|1|1|2|2|2|1";
    ASSERT_TRUE(Make(layout));
    Drag(SlideCellOnScreen(0, 2), {0, kCell});
    // The close-up glides at "coeff_swap" 100 / 100: MoveTowards' 333 units a second.
    for (int i = 0; i < 60 && game->m_nState != CSlidePuzzle::kClosingUp; ++i) harness->frame();
    ASSERT_EQ(game->m_nState, CSlidePuzzle::kClosingUp);
    size_t far = 0;
    const auto left = [&](size_t i) { return (game->m_Tiles[i].m_vTarget - game->m_Tiles[i].m_vPos).Length(); };
    // The tile with the longest way to go is measured, as nearer ones may arrive during the frame.
    for (size_t i = 1; i < game->m_Tiles.size(); ++i)
        if (left(i) > left(far)) far = i;
    const float from = left(far);
    // One frame covers 333 / 60 = 5.55 px, so with more than 6 px left the tile cannot arrive
    // early and shorten the measured step.
    ASSERT_GT(from, 6.0f);
    harness->frame();
    EXPECT_NEAR(from - left(far), 333.0f / 60, 0.05f) << "a frame of 1/60 s";
    harness->frames(60);
    EXPECT_EQ(game->m_nRows, 2);
    EXPECT_EQ(game->m_nColumns, 2);
    EXPECT_EQ(game->m_nRowsRemovedTotal, 1);
    EXPECT_EQ(game->m_nColumnsRemovedTotal, 1);
    EXPECT_EQ(Ids(), (std::vector<int>{2, 1, 1, 2}));
    // The smaller grid keeps its top left corner at 300, 200; centred in the old space, this tile
    // would be at 360, 260.
    EXPECT_EQ(game->m_Tiles[3].m_vPos, (engVector{340, 240})) << "closed up onto the smaller grid";
    EXPECT_EQ(game->m_nState, CSlidePuzzle::kIdle);
    EXPECT_FALSE(Completed());
}

// The right column 2 1 2 moved down reads 2 2 1, which completes the two lower rows. Of the top
// row each column is then a single tile and goes by itself, so the row count stays 1. With 7 as
// the brush kind the first tile is passed over, and the board still counts as solved.
TEST_F(SlidePuzzleTest, TheLastRowGoesColumnByColumnAndBrushTilesMayStay) {
    struct Case {
        const char* what;
        std::string fill;
        size_t left;
    };
    for (const Case& c : {Case{"every tile goes", "1|1|2|2|2|1|1|1|2", 0},
                          Case{"the brush tile stays", "7|1|2|2|2|1|1|1|2", 1}}) {
        SCOPED_TRACE(c.what);
        SlideLayout layout;
        layout.fill = c.fill;
        layout.brushKind = 7;
        ASSERT_TRUE(Make(layout));
        Drag(SlideCellOnScreen(0, 2), {0, kCell});
        ASSERT_TRUE(UntilSolved());
        EXPECT_EQ(game->m_Tiles.size(), c.left);
        EXPECT_EQ(game->m_nRows, 1);
    }
    // A wrong move wins nothing.
    ASSERT_TRUE(Make());
    Drag(SlideCellOnScreen(0, 2), {0, -kCell});
    harness->frames(60);
    EXPECT_FALSE(Completed());
    EXPECT_EQ(game->m_Tiles.size(), 9u);
}

TEST_F(SlidePuzzleTest, AStuckBoardShowsTheDialogAndItsCloseDealsAnew) {
    SlideLayout layout;
    // Two tiles of each kind and five brush tiles: no kind can fill a line.
    layout.fill = "1|7|2|7|7|7|2|7|1";
    layout.brushKind = 7;
    for (const std::string dialog : {"harness_modal", ""}) {
        SCOPED_TRACE(dialog);
        layout.dialog = dialog;
        ASSERT_TRUE(Make(layout));
        // The next deal reads the first two tiles swapped.
        game->words.matrix_fill = "2|7|1|7|7|7|2|7|1";
        const int sounds = CountSound(*harness, "sp_release");
        // 15 px snaps back and leaves the board as it was: the stuck test follows a release even
        // when no tile changed place.
        Drag(SlideCellOnScreen(0, 0), {15, 0});
        auto* shown = dynamic_cast<CXDialog*>(game->m_pDialog);
        if (!dialog.empty()) {
            ASSERT_TRUE(shown);
            EXPECT_TRUE(shown->IsVisible());
            // Both sounds are counted under the one name, hence + 2.
            EXPECT_EQ(CountSound(*harness, "sp_release"), sounds + 2) << "the release and the stuck sound";
            EXPECT_EQ(Ids()[0], 1) << "the board waits for the dialog";
            shown->Close(1);
            harness->frames(2);
        }
        // The case that skips the block above has no close to wait for: its new deal must have
        // come within Drag's own three frames.
        EXPECT_EQ(Ids()[0], 2) << "dealt anew";
        EXPECT_FALSE(Completed());
    }
}

// The distance must be strictly greater than the step: 0 > 5 and 0 > 0 fail, 0 > -5 holds. With no
// movement on either axis the two are equal, and equal moves take the column.
TEST_F(SlidePuzzleTest, APressHeldStillMovesALineOnlyWhenTheStepIsBelowZero) {
    struct Case {
        float step;
        int state;
    };
    for (const Case& c : {Case{5.0f, CSlidePuzzle::kPressed}, Case{0.0f, CSlidePuzzle::kPressed},
                          Case{-5.0f, CSlidePuzzle::kDragColumn}}) {
        SCOPED_TRACE(c.step);
        ASSERT_TRUE(Make());
        game->words.step = c.step;
        const engVector at = SlideCellOnScreen(1, 1);
        harness->input().MoveTo(at.x, at.y);
        harness->input().Hold(kSlideLeftButton, true);
        harness->frames(2);
        EXPECT_EQ(game->m_nState, c.state) << "no distance moved is farther than a step below 0";
        // Let go before the next case, so that its game does not start with the button down.
        harness->input().Hold(kSlideLeftButton, false);
        harness->frames(3);
    }
}

TEST_F(SlidePuzzleTest, NoColumnsMakeAnEmptyBoardAndKindsBelowOneReadAsOne) {
    SlideLayout layout;
    // Columns come first, then rows, then the number of kinds.
    layout.counts = "0|3|2|0|0";
    ASSERT_TRUE(Make(layout));
    EXPECT_TRUE(game->m_Tiles.empty());
    EXPECT_EQ(LogLinesWith("no columns or rows"), 1);
    Drag(SlideCellOnScreen(0, 0), {kCell, 0});
    // An empty board must not count as stuck, or it would be dealt anew without end.
    EXPECT_FALSE(game->IsStuck());
    layout = {};
    layout.counts = "3|3|-4|0|0";
    // The list gives only the first tile; the other eight are drawn from the single kind left
    // after -4 is raised to 1. The listed 2 is kept although it exceeds that number.
    layout.fill = "2";
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(Ids(), (std::vector<int>{2, 1, 1, 1, 1, 1, 1, 1, 1}));
    layout = {};
    layout.fill = "1|1|9|2|2|1|1|1|2";
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(LogLinesWith("names no sprite"), 1);
    // A board of one kind throughout, which still is not solved: unlike brush tiles, tiles of a
    // kind without a sprite have to be cleared.
    for (TSlidePuzzle_Tile& tile : game->m_Tiles) tile.m_nId = 9;
    EXPECT_FALSE(game->IsSolvedBoard()) << "a kind of no sprite is matchable";
    EXPECT_TRUE(SlidePuzzleNoTileAt(game->TileUnder(SlideCellOnScreen(0, 0)))) << "and never hit";
}

TEST_F(SlidePuzzleTest, ABoardOfSixtyFiveColumnsIsWhole) {
    SlideLayout wide;
    wide.counts = "65|1|2|0|0";
    wide.fill.clear();
    ASSERT_TRUE(Make(wide));
    EXPECT_EQ(game->m_nColumns, 65);
    // In a single row each column is complete by itself, yet the deal alone removes nothing.
    EXPECT_EQ(game->m_Tiles.size(), 65u);
    EXPECT_EQ(LogLinesWith("held to"), 0);
}

TEST_F(SlidePuzzleTest, TheStateTextIsTheWordsRecordAndAResetDealsTheStart) {
    ASSERT_TRUE(Make());
    Drag(SlideCellOnScreen(0, 0), {kCell, 0});
    // The board must differ from the start, or the reset below would prove nothing.
    ASSERT_NE(Ids()[0], 1);
    const std::optional<std::string> saved = game->SaveState();
    ASSERT_TRUE(saved);
    // The lists are empty although a row has moved: the text carries nothing of the board.
    EXPECT_EQ(*saved, "<?xml version=\"1.0\"?>\n<Serialize>\n\t<fields size=\"0\" />\n\t<findings size=\"0\" />\n"
                      "\t<indicies size=\"0\" />\n</Serialize>\n");
    // LoadState may accept or refuse the text; what must not happen is that it accepts it and
    // leaves no tiles.
    EXPECT_FALSE(game->LoadState(saved->c_str()) && game->m_Tiles.empty()) << "a restore keeps the board";
    game->Reset();
    EXPECT_EQ(Ids(), (std::vector<int>{1, 1, 2, 2, 2, 1, 1, 1, 2}));
    EXPECT_EQ(game->m_nState, CSlidePuzzle::kIdle);
}

}  // namespace
