// Pieces slid into columns on a grid (110) on the harness: the cells a chosen piece reaches, the
// presses that choose, drop and send it gliding, the glide at a known time and at "coeff_swap" x
// 333 units a second (100 when 0), the win with and without "max_count", the group movie that runs
// only while its group is complete, a grid without a cell size, the cells in the state text and the
// highlight drawn on the reachable cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_j/GatherColumn2.h"
#include "minigames/set_j/MiniGamesSetJ.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/GatherColumnFixture.h"

namespace {

using ColumnLayout = gather_column_fixture::Layout;
using ColumnToken = gather_column_fixture::Token;
constexpr int kColumnType = 110;

// Make builds a harness with a grid, the press helpers drive it through screen clicks, and the
// tests then read the game's fields directly. The harness owns the game; the raw pointer beside it
// is a view that holds until the next Make or until the harness changes its game.
class GatherColumn2Test : public ::testing::Test {
protected:
    // GoogleTest runs this before each test, so the registrations are repeated within one process
    // and come ahead of any Make.
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetJ();
    }
    // Returns null when the harness can't build the game or builds another type, so callers wrap
    // it in ASSERT_TRUE. The old pointer is cleared and the old harness destroyed before the new
    // one is constructed, so two never live side by side. The pointer is parked at (100, 700), off
    // the grid that starts at (300, 200).
    CGatherColumn2* Make(const ColumnLayout& layout = {}, int frames = 50) {
        game = nullptr;
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        if (!harness->make(kColumnType, gather_column_fixture::Fixture(layout))) return nullptr;
        game = dynamic_cast<CGatherColumn2*>(harness->game());
        harness->move(100, 700);
        if (frames > 0) harness->frames(frames);
        return game;
    }
    // The index is the place in the layout's token list. The reference belongs to the current game
    // and ends with it; a wrong index throws from at().
    TSpriteStates& Token(int i) { return game->words.Sprites_Desc_States.at(static_cast<size_t>(i)); }
    // Moves the pointer off the grid again after the click. Tests that measure a glide call
    // harness->click themselves, to look at the game straight after the click.
    void Press(int column, int row) {
        const engVector at = gather_column_fixture::CellOnScreen(column, row);
        harness->click(at.x, at.y);
        harness->move(100, 700);
    }
    // Waits 30 frames, half a second, for the glide to end. At a speed of 2 that covers 30 x 11.1
    // = 333 units.
    void Glide(int fromColumn, int fromRow, int toColumn, int toRow) {
        Press(fromColumn, fromRow);
        Press(toColumn, toRow);
        harness->frames(30);
    }
    std::set<int> Reachable() { return game->m_setReachable; }
    std::vector<engVector> Corners(Sprite* picture) { return SpriteQuadCorners(*harness, picture); }
    // The pointers are compared first: once the harness holds another game, the old pointer must
    // not be read, and the short circuit prevents that.
    bool Completed() { return harness->game() != game || game->completeFlag; }

    std::unique_ptr<MiniGameHarness> harness;
    CGatherColumn2* game = nullptr;
};

TEST_F(GatherColumn2Test, AChosenPieceReachesTheEmptyCellsConnectedToItsOwn) {
    struct Case {
        const char* what;
        int columns, rows;
        std::vector<ColumnToken> tokens;
        std::set<int> reachable;  // cell indices, column + row x columns
    };
    // Cells are joined by their sides, not their corners. In the third case cells 1 and 4 are
    // taken, so from cell 0 the way leads to cell 3 and ends there. In the 2 x 2 case cell 3 is
    // empty but touches cell 0 at a corner, so nothing is reached.
    const std::vector<Case> cases = {
        {"an empty 3 x 2 grid", 3, 2, {{1, {0, 0}, {}, {}}}, {1, 2, 3, 4, 5}},
        {"a fixed piece blocks its cell", 3, 2, {{1, {0, 0}, {}, {}}, {500, {1, 1}, {}, {}}}, {1, 2, 3, 5}},
        {"a wall of a fixed and a movable piece", 3, 2, {{1, {0, 0}, {}, {}}, {500, {1, 0}, {}, {}}, {2, {1, 1}, {}, {}}},
         {3}},
        {"walled in", 2, 2, {{1, {0, 0}, {}, {}}, {700, {1, 0}, {}, {}}, {999, {0, 1}, {}, {}}}, {}},
        {"scenery and groups take no cell", 2, 1, {{1, {0, 0}, {}, {}}, {0, {1, 0}, {}, {}}, {1001, {1, 0}, {}, {}}}, {1}},
    };
    for (const Case& c : cases) {
        ColumnLayout layout;
        layout.columns = c.columns, layout.rows = c.rows;
        layout.tokens = c.tokens;
        ASSERT_TRUE(Make(layout)) << c.what;
        Press(0, 0);
        // Holds for the walled-in piece too: it is chosen although it has nowhere to go.
        EXPECT_EQ(game->m_pSwapSprite1, &Token(0)) << c.what;
        EXPECT_EQ(Reachable(), c.reachable) << c.what;
    }
    // A fixed piece is never chosen.
    ColumnLayout fixed;
    fixed.tokens = {{500, {0, 0}, {}, {}}, {1, {2, 1}, {}, {}}};
    ASSERT_TRUE(Make(fixed));
    Press(0, 0);
    EXPECT_EQ(game->m_pSwapSprite1, nullptr);
    EXPECT_TRUE(Reachable().empty());
    EXPECT_EQ(CountSound(*harness, "gc_press"), 0);
}

TEST_F(GatherColumn2Test, APieceTakesTheCellOfItsIndexColumnPlusRowTimesWidth) {
    // On the 3 x 2 grid the movable piece on (2, 1), cell 5, and a fixed piece whose description
    // cell is given: its index column + row x 3 decides the cell it holds, and it stands at its own
    // column and row (beside the grid when the column is).
    struct Case {
        engVector cell;
        int index;               // the cell it holds; -1 for none
        engVector place;         // where it stands, in field units
        std::set<int> reachable;  // from cell 5
    };
    // The index alone decides, so a column off the grid wraps into a neighbouring row: (3, 0)
    // gives 3 + 0 x 3 = 3, the first cell of the second row, and (-1, 1) gives -1 + 3 = 2. (3, 1)
    // gives 6, past the last cell 5, so that piece holds no cell and its position stays the bare
    // (3, 1) instead of becoming (120, 40).
    const std::vector<Case> cases = {
        {{3, 0}, 3, {120, 0}, {0, 1, 2, 4}},
        {{-1, 1}, 2, {-40, 40}, {0, 1, 3, 4}},
        {{1, 1}, 4, {40, 40}, {0, 1, 2, 3}},
        {{3, 1}, -1, {3, 1}, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cell.x << ", " << c.cell.y);
        ColumnLayout layout;
        layout.tokens = {{1, {2, 1}, {{0, 0}}, {}}, {500, c.cell, {}, {}}};
        ASSERT_TRUE(Make(layout));
        // Checks each cell, so a piece entered in a second cell by mistake would fail as well.
        for (size_t i = 0; i < game->m_vecCells.size(); ++i)
            EXPECT_EQ(game->m_vecCells[i] == &Token(1), static_cast<int>(i) == c.index) << i;
        EXPECT_EQ(Token(1).position, c.place);
        Press(2, 1);
        EXPECT_EQ(Reachable(), c.reachable);
    }
}

TEST_F(GatherColumn2Test, PressesChooseDropAndGlideAndTheGlideIsAtItsPlaceMidway) {
    ColumnLayout layout;
    layout.speed = 2;  // 2 x 333 units a second: 11.1 a frame of 1/60 s
    // The first piece has to get to (2, 0); the second starts on the cell it wants. The fixed
    // piece on (1, 1) leaves the top row as the way between them.
    layout.tokens = {{1, {0, 0}, {{2, 0}}, {}}, {500, {1, 1}, {}, {}}, {2, {2, 1}, {{2, 1}}, {}}};
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(Token(0).position, (engVector{0, 0}));
    EXPECT_EQ(Token(2).position, (engVector{80, 40})) << "the description cell turned into its corner";

    Press(0, 0);
    EXPECT_EQ(Token(0).m_nImage, CGatherColumn2::kImageChosen);
    EXPECT_EQ(CountSound(*harness, "gc_press"), 1);
    Press(1, 1);  // the fixed piece: the choice is dropped
    EXPECT_EQ(game->m_pSwapSprite1, nullptr);
    EXPECT_TRUE(Reachable().empty());
    Press(0, 0);
    Press(0, 0);  // the chosen piece itself: dropped as well
    EXPECT_EQ(game->m_pSwapSprite1, nullptr);

    // From cell 5 the fixed piece closes cell 4 and the first piece holds cell 0, which leaves
    // cells 2 and 1.
    Press(2, 1);  // the second piece, then its way through (2, 0) to (1, 0)
    EXPECT_EQ(Reachable(), (std::set<int>{1, 2}));
    const engVector at = gather_column_fixture::CellOnScreen(1, 0);
    harness->click(at.x, at.y);
    EXPECT_EQ(game->m_nGameState, CGatherColumn2::kStateGliding);
    EXPECT_EQ(CountSound(*harness, "gc_glide"), 1);
    // The cells change hands when the glide starts, while the piece itself is still on its way.
    EXPECT_EQ(game->m_vecCells[1], &Token(2));
    EXPECT_EQ(game->m_vecCells[5], nullptr);
    // The click has already run the game on, so the distance is taken from where the piece now
    // stands and not from its corner (80, 40).
    const float from = std::hypot(80 - Token(2).position.x, 40 - Token(2).position.y);
    harness->frames(2);
    const float travelled = std::hypot(80 - Token(2).position.x, 40 - Token(2).position.y);
    EXPECT_NEAR(travelled - from, 2 * 11.1f, 0.05f) << "on its way";
    // The goal (40, 0) lies 56.6 from (80, 40) in a straight line, so less than 45 means the piece
    // has not arrived.
    EXPECT_LT(travelled, 45.0f) << "not yet there";
    // Twenty frames at 11.1 units are 222, far more than what is left of the way.
    harness->frames(20);
    EXPECT_EQ(Token(2).position, (engVector{40, 0}));
    EXPECT_EQ(game->m_nGameState, CGatherColumn2::kStateWaiting);
    EXPECT_FALSE(Completed());

    // Both pieces home: the glide that ends there wins.
    Glide(1, 0, 2, 1);
    EXPECT_FALSE(Completed());
    // This has to come second: while the other piece stood on (1, 0), it and the fixed piece shut
    // the first piece off from (2, 0).
    Glide(0, 0, 2, 0);
    EXPECT_TRUE(Completed());
}

TEST_F(GatherColumn2Test, TheGlideTakesCoeffSwapTimes333UnitsASecondAndACoeffSwapOfNoneIs100) {
    // Two frames make 11.1 units at 1.0 and 5.55 at 0.5. At 0 the factor is 100, which gives 555
    // units a frame.
    for (float coeffSwap : {1.0f, 0.5f, 0.0f}) {
        SCOPED_TRACE(coeffSwap);
        ColumnLayout layout;
        layout.speed = coeffSwap;
        ASSERT_TRUE(Make(layout));
        Press(0, 0);
        const engVector target = gather_column_fixture::CellOnScreen(1, 0);
        harness->click(target.x, target.y);
        if (coeffSwap == 0) {
            // The click alone is enough for the piece to arrive, so there is no gliding state left
            // to measure and the loop moves on.
            EXPECT_EQ(Token(0).position, (engVector{40, 0})) << "100 x 333 units a second: the 40 in a frame";
            continue;
        }
        ASSERT_EQ(game->m_nGameState, CGatherColumn2::kStateGliding);
        const float from = Token(0).position.x;
        harness->frames(2);
        EXPECT_NEAR(Token(0).position.x - from, coeffSwap * 333 * 2 / 60, 0.05f) << "two frames of 1/60 s";
    }
}

TEST_F(GatherColumn2Test, AMaxCountBelowOneWinsWithTheFirstGlide) {
    for (int maxCount : {0, 1}) {
        ColumnLayout layout;
        layout.maxCount = maxCount;
        ASSERT_TRUE(Make(layout));
        Glide(0, 0, 1, 0);
        // The same glide with a count of 1 leaves the game open, so the win at 0 comes from the
        // count and not from where the piece ended.
        EXPECT_EQ(Completed(), maxCount == 0) << maxCount;
    }
}

TEST_F(GatherColumn2Test, AGroupMovieRunsOnlyWhileItsGroupIsCompleteAndRestartsWhenItBreaks) {
    ColumnLayout layout;
    // The second piece wants no cell, so the game stays open.
    layout.tokens = {{1, {0, 0}, {{2, 0}}, {}}, {2, {0, 1}, {}, {}}, {1001, {0, 100}, {}, {1, 77}}};
    ASSERT_TRUE(Make(layout));
    TSpriteStates& group = Token(2);
    ASSERT_TRUE(group.m_pMovie);
    EXPECT_FALSE(group.accept_good_state);
    // With the 50 frames of Make the movie has had 110 frames. Further down, one Glide and 40 more
    // frames are enough to finish it once the group is complete.
    harness->frames(60);
    EXPECT_FALSE(group.m_pMovie->IsFinished()) << "an incomplete group's movie stands still";

    Glide(0, 0, 2, 0);
    EXPECT_TRUE(group.accept_good_state) << "its missing member 77 is passed over";
    harness->frames(40);
    EXPECT_TRUE(group.m_pMovie->IsFinished());

    Glide(2, 0, 1, 0);
    EXPECT_FALSE(group.accept_good_state);
    // The movie had finished just before, so this can hold only if breaking the group rewound it.
    EXPECT_FALSE(group.m_pMovie->IsFinished()) << "a broken group's movie back at its start";
    Glide(1, 0, 2, 0);
    EXPECT_TRUE(group.accept_good_state);
    // Depends on the movie outlasting what remains of Glide's 30 frames after the piece lands; a
    // longer wait in Glide could let it finish here.
    EXPECT_FALSE(group.m_pMovie->IsFinished()) << "it plays again from its start";
}

TEST_F(GatherColumn2Test, TheStateTextKeepsEveryCellAndLaysThePiecesOutAgain) {
    ASSERT_TRUE(Make());
    Glide(0, 0, 1, 0);
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    // One point per sprite, in list order, as a cell and not as a position. The group at (0, 100)
    // is saved as (0, 2), since 100 / 40 is 2.5.
    EXPECT_EQ(RawStateText(*text), "<Serialize><eng_vec_array size=\"3\">" + PointXml("1", "0") + PointXml("1", "1") +
                                       PointXml("0", "2") + "</eng_vec_array></Serialize>");
    ASSERT_TRUE(Make());
    ASSERT_TRUE(game->LoadState(text->c_str()));
    EXPECT_EQ(Token(0).position, (engVector{40, 0}));
    EXPECT_EQ(game->m_vecCells[0], nullptr);
    EXPECT_EQ(game->m_vecCells[1], &Token(0));
    // Its saved cell (0, 2) would be the corner (0, 80), so loading must leave a group where it
    // stands.
    EXPECT_EQ(Token(2).position, (engVector{0, 100})) << "the group keeps its place";
    // A text that can't be read is refused and leaves the layout loaded before it untouched.
    EXPECT_FALSE(game->LoadState("not xml"));
    EXPECT_EQ(Token(0).position, (engVector{40, 0}));
    game->Reset();
    EXPECT_EQ(Token(0).position, (engVector{0, 0})) << "Reset lays out the description cells";
    EXPECT_EQ(game->m_vecCells[0], &Token(0));
    Press(0, 0);
    EXPECT_EQ(game->m_pSwapSprite1, &Token(0)) << "the gate passed before the reset stays open";

    // A text of one cell: the piece beyond it keeps its description cell, here one past the grid.
    ColumnLayout beside;
    beside.tokens = {{1, {0, 0}, {{2, 0}}, {}}, {2, {3, 1}, {}, {}}};
    ASSERT_TRUE(Make(beside));
    ASSERT_EQ(Token(1).position, (engVector{3, 1})) << "off the grid";
    const std::string one = "<Serialize><eng_vec_array size=\"1\">" + PointXml("1", "0") + "</eng_vec_array></Serialize>";
    ASSERT_TRUE(game->LoadState(one.c_str()));
    EXPECT_EQ(Token(0).position, (engVector{40, 0}));
    EXPECT_EQ(Token(1).position, (engVector{3, 1})) << "still off the grid";
    // The piece must be missing from the cells as well; index 3 + 1 x 3 = 6 has no cell.
    EXPECT_EQ(std::count(game->m_vecCells.begin(), game->m_vecCells.end(), &Token(1)), 0);
}

TEST_F(GatherColumn2Test, AGridWithoutACellSizeHasNoCellsAndSavesEveryCellAsTheFirst) {
    // Zero and a negative width are treated alike: neither gives any cells.
    for (int width : {0, -40}) {
        ColumnLayout layout;
        layout.cellWidth = width;
        ASSERT_TRUE(Make(layout));
        EXPECT_TRUE(game->m_vecCells.empty());
        EXPECT_EQ(game->CellAt(gather_column_fixture::CellOnScreen(0, 0)), -1);
        Press(0, 0);
        EXPECT_TRUE(Reachable().empty());
        const std::optional<std::string> text = game->SaveState();
        ASSERT_TRUE(text);
        EXPECT_EQ(RawStateText(*text), "<Serialize><eng_vec_array size=\"3\">" + PointXml("0", "0") +
                                           PointXml("0", "0") + PointXml("0", "0") + "</eng_vec_array></Serialize>");
    }
    // The grid's last cell and one past it.
    ASSERT_TRUE(Make());
    // 119.9 / 40 falls in column 2 and 79.9 / 40 in row 1, so the index is 2 + 1 x 3 = 5.
    EXPECT_EQ(game->CellAt({300 + 119.9f, 200 + 79.9f}), 5);
    // Column 3 in row 0 would be index 3 by the formula. A point is refused by its column, unlike
    // a description cell, which wraps into the next row.
    EXPECT_EQ(game->CellAt({300 + 120.0f, 210}), -1);
    EXPECT_EQ(game->CellAt({300 + 10, 200 + 80.0f}), -1);
}

TEST_F(GatherColumn2Test, TheHighlightIsDrawnOnTheReachableCellsOnly) {
    ASSERT_TRUE(Make());
    Sprite* reach = game->m_pCellHighlight;
    ASSERT_TRUE(reach);
    harness->frame();
    EXPECT_TRUE(Corners(reach).empty());
    Press(0, 0);
    harness->frame();
    // Cells 1, 2, 3 and 5 of 40 x 40 from (300, 200), in index order. Cell 4 at (340, 240) is
    // taken and gets no highlight.
    EXPECT_EQ(Corners(reach), (std::vector<engVector>{{340, 200}, {380, 200}, {300, 240}, {380, 240}}));
    // (1, 1) is not reachable, so the press ends the choice, and the next frame draws no
    // highlight.
    Press(1, 1);
    harness->frame();
    EXPECT_TRUE(Corners(reach).empty());
}

}  // namespace
