// Knights on a board (89) on the harness: the free knight cells of a piece, the clicks that select,
// keep, move and drop, the flag after every move, a board without a cell size, the cells in the
// state text and the target signs drawn on the targets of the selected kind only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_j/KnightsMove.h"
#include "minigames/set_j/MiniGamesSetJ.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/KnightsBoardFixture.h"

namespace {

using KnightsLayout = knights_board_fixture::Layout;
using KnightsToken = knights_board_fixture::Token;
using Cells = std::vector<std::pair<int, int>>;
constexpr int kKnightsType = 89;

// Each test builds a board with Make, clicks cells through the harness and reads the selection,
// the targets and the positions from the game. A knight's position is its column and row, not a
// place in field units. The harness owns the game that the raw pointer views.
class KnightsMoveTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetJ();
    }
    // The pointer to the old game is cleared before its harness goes. Returns null when the board
    // can't be built, and leaves the mouse off the board at (100, 700).
    CKnightsMove* Make(const KnightsLayout& layout = {}, int frames = 50) {
        game = nullptr;
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        if (!harness->make(kKnightsType, knights_board_fixture::Fixture(layout))) return nullptr;
        game = dynamic_cast<CKnightsMove*>(harness->game());
        harness->move(100, 700);
        if (frames > 0) harness->frames(frames);
        return game;
    }
    TSpriteStates& Token(int i) { return game->words.Sprites_Desc_States.at(static_cast<size_t>(i)); }
    // Fits boards with the fixture's default cell size; a board with other cells has to work out
    // its own click points.
    void ClickCell(int column, int row) {
        const engVector at = knights_board_fixture::CellOnScreen(column, row);
        harness->click(at.x, at.y);
        harness->move(100, 700);
    }
    // The top-left corners of the quads drawn with the picture in the last frame, in drawing order,
    // each once.
    std::vector<engVector> Corners(Sprite* picture) { return SpriteQuadCorners(*harness, picture); }
    // The game pointer is read only while the harness still holds that game.
    bool Completed() { return harness->game() != game || game->completeFlag; }

    std::unique_ptr<MiniGameHarness> harness;
    CKnightsMove* game = nullptr;
};

TEST_F(KnightsMoveTest, TheTargetsAreTheFreeKnightCellsOnTheBoardInTheirOrder) {
    struct Case {
        const char* what;
        std::vector<KnightsToken> tokens;
        Cells targets;
    };
    // Whatever stands on a cell takes it, even scenery and a sign's own record. From (0, 0) on 3 x
    // 3 the two moves that stay on the board are (2, 1) and (1, 2); from the centre all eight
    // leave it.
    const std::vector<Case> cases = {
        {"a corner of 3 x 3", {{100, {0, 0}, {}}}, {{2, 1}, {1, 2}}},
        {"the opposite corner", {{100, {2, 2}, {}}}, {{1, 0}, {0, 1}}},
        {"the centre", {{100, {1, 1}, {}}}, {}},
        {"scenery (mutex 0) on one target", {{100, {0, 0}, {}}, {0, {1, 2}, {}}}, {{2, 1}}},
        {"a sign's own record on one target", {{100, {0, 0}, {}}, {300, {2, 1}, {}}}, {{1, 2}}},
        {"an obstacle and another knight", {{100, {0, 0}, {}}, {7, {2, 1}, {}}, {200, {1, 2}, {}}}, {}},
    };
    for (const Case& c : cases) {
        KnightsLayout layout;
        layout.tokens = c.tokens;
        ASSERT_TRUE(Make(layout, 0)) << c.what;
        EXPECT_EQ(game->KnightTargets(Token(0)), c.targets) << c.what;
    }
    // On a 5 x 5 board all eight, in their order.
    KnightsLayout wide;
    // Five by five is the smallest board on which a knight in the middle has all eight moves.
    wide.columns = wide.rows = 5;
    wide.tokens = {{100, {2, 2}, {}}};
    ASSERT_TRUE(Make(wide, 0));
    // The targets run row by row from the top, left to right within a row. The other tests compare
    // whole lists, so a change of this order would fail them too.
    EXPECT_EQ(game->KnightTargets(Token(0)),
              (Cells{{1, 0}, {3, 0}, {0, 1}, {4, 1}, {0, 3}, {4, 3}, {1, 4}, {3, 4}}));
}

TEST_F(KnightsMoveTest, ClicksSelectKeepMoveAndDropAndTheFlagFollowsEveryMove) {
    KnightsLayout layout;
    layout.columns = layout.rows = 4;
    // The second knight already stands on the cell it wants, so the win waits for the first one to
    // reach (1, 2).
    layout.tokens = {{100, {0, 0}, {{1, 2}}}, {200, {3, 3}, {{3, 3}}}, {7, {3, 0}, {}}};
    ASSERT_TRUE(Make(layout));
    ClickCell(0, 0);
    EXPECT_EQ(game->m_pDragObject, &Token(0));
    EXPECT_EQ(Token(0).m_nImage, CKnightsMove::kImageSelected);
    EXPECT_EQ(game->m_vTargetCells, (Cells{{2, 1}, {1, 2}}));
    EXPECT_EQ(CountSound(*harness, "kn_pick"), 1);

    ClickCell(3, 0);  // the obstacle keeps the selection
    EXPECT_EQ(game->m_pDragObject, &Token(0));
    EXPECT_EQ(game->m_vTargetCells.size(), 2u);

    ClickCell(3, 3);  // the second knight takes the selection
    EXPECT_EQ(game->m_pDragObject, &Token(1));
    EXPECT_EQ(Token(0).m_nImage, CKnightsMove::kImageNormal);
    // From (3, 3) the targets are the same two cells as from (0, 0); it is the selected piece
    // above that shows the change.
    EXPECT_EQ(game->m_vTargetCells, (Cells{{2, 1}, {1, 2}}));

    ClickCell(0, 3);  // empty, not a target: dropped, nothing moves
    EXPECT_EQ(game->m_pDragObject, nullptr);
    EXPECT_TRUE(game->m_vTargetCells.empty());
    EXPECT_EQ(Token(1).position, (engVector{3, 3}));
    EXPECT_EQ(CountSound(*harness, "kn_move"), 0);

    ClickCell(0, 0);
    ClickCell(2, 1);  // a target, not the wanted cell
    EXPECT_EQ(Token(0).position, (engVector{2, 1}));
    EXPECT_EQ(CountSound(*harness, "kn_move"), 1);
    // The flag is worked out after this move and stays down, because the knight wants (1, 2).
    EXPECT_FALSE(game->completeFlag);
    ClickCell(2, 1);
    // (0, 0) is a knight's move back from (2, 1), so this click moves the knight home.
    ClickCell(0, 0);
    ClickCell(0, 0);
    EXPECT_EQ(Token(0).position, (engVector{0, 0}));
    // A second click on the knight's own cell must leave it selected, or the click on (1, 2) would
    // not move it.
    ClickCell(0, 0);
    ClickCell(1, 2);
    EXPECT_TRUE(Completed()) << "both knights on their cells";
}

TEST_F(KnightsMoveTest, AKnightWithoutAPlaceToGoOrABoardWithoutACellSizeTakesNoClick) {
    KnightsLayout centre;
    centre.tokens = {{100, {1, 1}, {{1, 1}}}};
    ASSERT_TRUE(Make(centre));
    ClickCell(1, 1);
    EXPECT_EQ(game->m_pDragObject, nullptr) << "no free knight cell";
    // The piece was hit, so its sound plays even though the selection is refused. On the boards
    // without a cell size below no piece is found, and there is no sound.
    EXPECT_EQ(CountSound(*harness, "kn_pick"), 1) << "its sound still plays";

    // A width of zero or less gives no cell for any point, so neither the lookup nor a click finds
    // the knight.
    for (int width : {0, -40}) {
        KnightsLayout flat;
        flat.cellWidth = width;
        ASSERT_TRUE(Make(flat));
        std::pair<int, int> cell;
        EXPECT_FALSE(game->CellAt(knights_board_fixture::CellOnScreen(0, 0), cell));
        EXPECT_EQ(game->SpriteAtCell(knights_board_fixture::CellOnScreen(0, 0)), nullptr);
        ClickCell(0, 0);
        EXPECT_EQ(game->m_pDragObject, nullptr);
        EXPECT_EQ(CountSound(*harness, "kn_pick"), 0);
    }
    // The board's last cell and one past it.
    ASSERT_TRUE(Make());
    std::pair<int, int> cell;
    // 119.5 / 40 is just under 3, which is column 2 and row 2.
    EXPECT_TRUE(game->CellAt({300 + 119.5f, 200 + 119.5f}, cell));
    EXPECT_EQ(cell, (std::pair<int, int>{2, 2}));
    EXPECT_FALSE(game->CellAt({300 + 120.0f, 210}, cell));
    // Half a unit left of the board: -0.5 / 40 cut towards zero would be column 0, so a negative
    // offset has to be refused separately.
    EXPECT_FALSE(game->CellAt({299.5f, 210}, cell));
}

TEST_F(KnightsMoveTest, TheStateTextKeepsEveryCellAndARestoredKnightStandsThere) {
    // A second knight off the board, wanting nothing, keeps the game open after the move.
    KnightsLayout layout;
    layout.tokens.push_back({200, {9, 8}, {}});
    ASSERT_TRUE(Make(layout));
    ClickCell(0, 0);
    ClickCell(1, 2);
    // An assertion rather than an expectation, since the next step reads the game through the
    // pointer.
    ASSERT_FALSE(Completed());
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    // Cells off the board, such as (9, 9) and (9, 8), are written as they stand.
    EXPECT_EQ(RawStateText(*text), "<Serialize><eng_vec_array size=\"3\">" + PointXml("1", "2") + PointXml("9", "9") +
                                       PointXml("9", "8") + "</eng_vec_array></Serialize>");
    // A fresh board, so the knight on (1, 2) can come only from the loaded text.
    ASSERT_TRUE(Make(layout));
    ASSERT_TRUE(game->LoadState(text->c_str()));
    EXPECT_EQ(Token(0).position, (engVector{1, 2}));
    game->Reset();
    // The start cell is the one in the description, not the one that was loaded.
    EXPECT_EQ(Token(0).position, (engVector{0, 0})) << "Reset brings the knight to its start cell";
}

TEST_F(KnightsMoveTest, TheSignsAreDrawnOnTheTargetsOfTheSelectedKindOnly) {
    KnightsLayout layout;
    layout.columns = layout.rows = 4;
    // The two sign records stand off the 4 x 4 board, so they take no target cell.
    layout.tokens = {{100, {0, 0}, {}}, {200, {3, 3}, {}}, {300, {9, 9}, {}}, {400, {9, 8}, {}}};
    ASSERT_TRUE(Make(layout));
    Sprite* signA = Token(2).m_vImages[TSpriteStates::kStatesList].at(0);
    Sprite* signB = Token(3).m_vImages[TSpriteStates::kStatesList].at(0);
    Sprite* knightB = Token(1).m_vImages[TSpriteStates::kStatesList].at(0);
    harness->frame();
    EXPECT_TRUE(Corners(signA).empty()) << "no sign before a selection, nor at its own record";
    EXPECT_TRUE(Corners(signB).empty());
    // 300 + 3 x 40 = 420 and 200 + 3 x 40 = 320.
    EXPECT_EQ(Corners(knightB), (std::vector<engVector>{{420, 320}})) << "cell (3, 3) of 40 x 40 from (300, 200)";
    ClickCell(0, 0);
    harness->frame();
    // Targets (2, 1) and (1, 2): 300 + 80, 200 + 40 and then 300 + 40, 200 + 80.
    EXPECT_EQ(Corners(signA), (std::vector<engVector>{{380, 240}, {340, 280}}));
    EXPECT_TRUE(Corners(signB).empty());
    ClickCell(3, 3);
    harness->frame();
    EXPECT_TRUE(Corners(signA).empty());
    // Both knights have the same two targets here, so the picture alone tells which kind's sign
    // was drawn.
    EXPECT_EQ(Corners(signB), (std::vector<engVector>{{380, 240}, {340, 280}}));
}

TEST_F(KnightsMoveTest, ABoardOfSeventyColumnsTakesItsFarCells) {
    // 70 x 3 cells of 10 x 10: the knight on column 66 goes to (68, 1); a second knight wanting no
    // cell keeps the game open.
    KnightsLayout wide;
    wide.columns = 70;
    wide.cellWidth = wide.cellHeight = 10;
    // The record on (0, 9) lies below the three rows and is out of the way.
    wide.tokens = {{100, {66, 0}, {{68, 1}}}, {300, {0, 9}, {}}, {200, {0, 0}, {}}};
    ASSERT_TRUE(Make(wide));
    // Aims at the middle of a 10 x 10 cell: column 66 is at 660 + 5 from the origin.
    const auto clickCell = [this](int column, int row) {
        harness->click(knights_board_fixture::kOriginX + 10.0f * column + 5,
                       knights_board_fixture::kOriginY + 10.0f * row + 5);
        harness->move(100, 700);
    };
    clickCell(66, 0);
    ASSERT_EQ(game->m_pDragObject, &Token(0));
    // The moves upwards leave the board from row 0, so four of the eight remain.
    EXPECT_EQ(game->m_vTargetCells, (Cells{{64, 1}, {68, 1}, {65, 2}, {67, 2}}));
    clickCell(68, 1);
    // Token reads through the game pointer, so the game must still be the harness's own after the
    // move.
    ASSERT_EQ(harness->game(), game);
    EXPECT_EQ(Token(0).position, (engVector{68, 1}));
    EXPECT_EQ(CountSound(*harness, "kn_move"), 1);
}

}  // namespace
