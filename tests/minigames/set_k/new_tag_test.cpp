// The sliding-tile picture (57) on the harness: only a tile next to the gap slides, the "points"
// deal, every random deal solvable, a save mid-slide, the state text, the drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "minigames/set_k/GameNewTag.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/set_k/SetKTestSupport.h"
#include "xml/XmlFiles.h"

namespace {

using set_k_fixture::PuzzleCell;
constexpr int kNewTagType = 57;

class NewTagTest : public SetKGameTest<CGameNewTag> {
protected:
    CGameNewTag* MakeBoard(const set_k_fixture::Edit& edit = {}, int columns = 2, int rows = 2) {
        return Make(kNewTagType, set_k_fixture::NewTagFixture(edit, columns, rows));
    }
    engVector Cell(int column, int row) { return set_k_fixture::OnScreen(PuzzleCell(column, row)) - engVector{16, 16}; }
    // The tile (its home index) standing at each cell, row by row; -1 where none stands exactly.
    std::vector<int> Board() {
        // Cells begin at -1 so that a cell no tile reaches stays recognisable. If two tiles share
        // a cell, the one with the higher index is kept.
        std::vector<int> board(static_cast<size_t>(game->m_nColumns * game->m_nRows), -1);
        for (size_t i = 0; i < game->m_vTiles.size(); ++i) {
            // The board's corner is at (300, 200) and a cell is 32 wide and high, so a tile at
            // (332, 232) is in column 1, row 1.
            const engVector at = game->m_vTiles[i].m_vPosition - engVector{300, 200};
            const int column = static_cast<int>(at.x) / 32, row = static_cast<int>(at.y) / 32;
            // The conversion to int cuts toward zero, so an offset of -5 would come out as column
            // 0. The sign test keeps such a tile off the board.
            if (at.x >= 0 && at.y >= 0 && column < game->m_nColumns && row < game->m_nRows)
                board[static_cast<size_t>(row * game->m_nColumns + column)] = static_cast<int>(i);
        }
        return board;
    }
};

TEST_F(NewTagTest, OnlyATileNextToTheGapSlidesAndTheTwoSlidesHomeSolve) {
    ASSERT_TRUE(MakeBoard());
    // Tile 3, the last one, is the gap. The deal puts it at cell (0, 0) with tile 0 on its right,
    // tile 2 below it and tile 1 diagonal to it.
    EXPECT_EQ(Board(), (std::vector<int>{3, 0, 2, 1})) << "the points deal";
    // The gap itself and tile 1, diagonal to it, do not move.
    for (const engVector& at : {PuzzleCell(0, 0), PuzzleCell(1, 1)}) {
        Click(at);
        EXPECT_EQ(game->m_nState, CGameNewTag::kIdle);
    }
    EXPECT_EQ(CountSound(*harness, "tile_slide"), 0);
    Click(PuzzleCell(1, 0));
    EXPECT_EQ(game->m_nState, CGameNewTag::kSliding);
    EXPECT_EQ(CountSound(*harness, "tile_slide"), 1);
    // A frame covers 2.5 * 333 / 60, about 13.9 points, so tile 0 stands near 318.1. The 32 points
    // of a cell take three frames, and the five frames run next are enough to finish the slide.
    EXPECT_NEAR(game->m_vTiles[0].m_vPosition.x, 332.0f - 2.5f * 333.0f / 60.0f, 0.3f) << "one frame of the slide";
    harness->frames(5);
    EXPECT_EQ(Board(), (std::vector<int>{0, 3, 2, 1}));
    EXPECT_EQ(game->m_vTiles[0].m_nImage, PuzzleTile::kHome);
    EXPECT_FALSE(game->completeFlag);
    // The gap is now at (1, 0), so tile 1 slides up into it and leaves the gap at (1, 1), its
    // home: the board reads 0, 1, 2, 3.
    Click(PuzzleCell(1, 1));
    harness->frames(5);
    // The harness may already have let the solved game go. Its pointer is tested first, so the
    // flag is read only while the game is still there.
    EXPECT_TRUE(!harness->game() || game->completeFlag);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(NewTagTest, APointsDealPlacesOnlyItsCountAndOffGridTilesDoNotSlide) {
    // Points are given in cells and may be fractions: 1.5 columns is 300 + 1.5 * 32 = 348.
    ASSERT_TRUE(MakeBoard([](TWordsDesc& d) { d.points = {{0, 1}, {1.5f, 0}}; }));
    EXPECT_EQ(game->m_vTiles[0].m_vPosition, (engVector{300, 232}));
    EXPECT_EQ(game->m_vTiles[1].m_vPosition, (engVector{348, 200})) << "half a cell off";
    EXPECT_EQ(game->m_vTiles[2].m_vPosition, game->m_vTiles[2].m_vHome) << "past the points: at home";
    EXPECT_EQ(game->m_vTiles[3].m_vPosition, game->m_vTiles[3].m_vHome);
    EXPECT_FALSE(game->IsNextToEmpty(&game->m_vTiles[1])) << "16 points from the gap's column";
    // The gap is at home at (332, 232) and tile 2 at (300, 232): same row, exactly one cell apart.
    EXPECT_TRUE(game->IsNextToEmpty(&game->m_vTiles[2]));
}

TEST_F(NewTagTest, EveryRandomDealCanBeSolved) {
    // The sizes cover an odd width and, for the even width, both an even and an odd number of
    // rows, since the parity rule differs between them.
    for (const auto& [columns, rows] : {std::pair{3, 3}, std::pair{4, 4}, std::pair{4, 3}}) {
        // Without points the deal is random, and each reset below deals again.
        ASSERT_TRUE(MakeBoard([](TWordsDesc& d) { d.points.clear(); }, columns, rows));
        int moved = 0;
        for (int deal = 0; deal < 40; ++deal) {
            game->Reset();
            const std::vector<int> board = Board();
            int inversions = 0, gapRow = -1;
            const int gap = columns * rows - 1;
            for (size_t i = 0; i < board.size(); ++i) {
                // A cell left at -1 would distort the count of inversions, so the test stops here.
                ASSERT_GE(board[i], 0) << "every tile on a cell";
                if (board[i] == gap) gapRow = static_cast<int>(i) / columns;
                for (size_t j = i + 1; j < board.size(); ++j)
                    if (board[i] != gap && board[j] != gap && board[i] > board[j]) ++inversions;
            }
            // The slides keep this parity: inversions, plus the gap's row on boards of even width.
            const int parity = (inversions + (columns % 2 == 0 ? gapRow : 0)) % 2;
            // A solved board has no inversions and the gap in its last row: parity 3 % 2 = 1 for 4
            // x 4 and 2 % 2 = 0 for 4 x 3. A vertical slide moves a tile past width - 1 others.
            // With width 4 that is three, which flips the inversions' parity together with the
            // row's; with width 3 it is two, which flips nothing.
            const int solved = columns % 2 == 0 ? (rows - 1) % 2 : 0;
            EXPECT_EQ(parity, solved) << columns << " x " << rows << ", deal " << deal;
            if (!game->AreTilesHome()) ++moved;
        }
        // A deal that always left the tiles at home would pass the parity test too. A few of the
        // 40 may still come out solved by chance.
        EXPECT_GT(moved, 30) << "the deals move tiles";
    }
}

TEST_F(NewTagTest, ASaveMidSlideStoresBothTilesAtTheirTargetsAndARestoreKeepsThem) {
    ASSERT_TRUE(MakeBoard());
    Click(PuzzleCell(1, 0));
    ASSERT_EQ(game->m_nState, CGameNewTag::kSliding);
    TSerializeEngVectorArray state;
    ASSERT_TRUE(LoadObjectFromXmlString(state, game->SaveState().value_or("").c_str()));
    // The positions are listed by tile, not by cell. Tile 0 is still on its way, yet it is stored
    // at (300, 200), and the gap at (332, 200), where it will end.
    EXPECT_EQ(state.eng_vec_array, (std::vector<engVector>{{300, 200}, {332, 232}, {300, 232}, {332, 200}}));
    harness->frames(5);
    ExpectRestoredStateSavesAlike();
    EXPECT_EQ(Board(), (std::vector<int>{0, 3, 2, 1}));
    EXPECT_FALSE(game->LoadState(nullptr));
    // A text that cannot be read returns false but still deals the board anew, so a caller must
    // not take false to mean that nothing changed.
    for (const char* fresh : {"", "<Serialize"}) {
        EXPECT_FALSE(game->LoadState(fresh));
        EXPECT_EQ(Board(), (std::vector<int>{3, 0, 2, 1})) << "dealt by the points: '" << fresh << "'";
    }
    game->Reset();
    EXPECT_EQ(Board(), (std::vector<int>{3, 0, 2, 1}));
}

TEST_F(NewTagTest, TilesDrawTheirPieceAndTheSlidingPairOnTop) {
    ASSERT_TRUE(MakeBoard());
    harness->frame();
    // This reference points into the game's tile list, so it must not be used once the board is
    // made again below.
    const CNewTagTile& away = game->m_vTiles[0];
    EXPECT_EQ(away.m_nImage, PuzzleTile::kElsewhere);
    EXPECT_FALSE(SpriteQuadExtents(*harness, away.m_pImage).empty());
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), 332, 200, 364, 232)) << "tile 0 at cell (1, 0)";
    EXPECT_EQ(game->m_vTiles[2].m_nImage, PuzzleTile::kHome);
    // An unknown picture name leaves the game without tiles, and a click must cope with the empty
    // list.
    ASSERT_TRUE(MakeBoard([](TWordsDesc& d) { d.Puzzle.inactive_image = "no_such_picture"; }));
    EXPECT_TRUE(game->m_vTiles.empty());
    Click(PuzzleCell(0, 0));
    EXPECT_EQ(game->m_nState, CGameNewTag::kIdle);
}

}  // namespace
