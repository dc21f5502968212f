// Pieces moved like bishops (128) on the harness: a piece offers the free cells of its diagonals up
// to the first occupied one, moves to a chosen cell at a known time and wins; a boxed piece flashes
// and drops back; a piece below the board walks its diagonals up onto it; a release elsewhere
// cancels; the sign drawn on every target cell and its cursor; Reset glides every piece and the
// hidden sign home, a second one while they return twice as fast; the 200 ms gate; cell sizes of 0
// and boards beyond 1000 cells; the state (one position per record) with restore.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "minigames/set_i/BishopBoard.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetIPathFixtures.h"
#include "tests/minigames/set_i/SetITestSupport.h"

namespace {

using BishopsLayout = set_i_fixture::bishops::Layout;
using Cell = CBishopsMove::Cell;
constexpr int kBishopsType = 128;
constexpr size_t kSign = 0, kPiece1 = 1, kPiece2 = 2;

class BishopBoardTest : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    CBishopsMove* Make(const BishopsLayout& layout = {}) {
        return play.Make(kBishopsType, set_i_fixture::bishops::Fixture(layout));
    }
    // A release of the left button over the middle of the piece on the cell, then `frames` updates.
    void Release(int c, int r, int frames = 0) {
        play.StepWithButton({40.0f * c, 40.0f * r}, false);
        for (int i = 0; i < frames; ++i) play.game->Update(MiniGameHarness::kFrame);
    }
    void Settle() {
        for (int i = 0; i < 600 && (play.game->m_nGameState == CBishopsMove::kMoving ||
                                    play.game->m_nGameState == CBishopsMove::kReturning);
             ++i)
            play.game->Update(MiniGameHarness::kFrame);
    }
    set_i_test::SetIGame<CBishopsMove> play;
};

TEST_F(BishopBoardTest, APieceOffersItsFreeDiagonalsMovesThereAndWins) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(play.Sprite(kPiece2).position, (engVector{120, 40}));  // cells became positions
    EXPECT_FALSE(play.Sprite(kSign).visible);
    Release(0, 0);
    EXPECT_EQ(play.game->m_nGameState, CBishopsMove::kChosen);
    EXPECT_EQ(play.game->m_vTargetCells, (std::vector<Cell>{{1, 1}, {2, 2}, {3, 3}}));
    EXPECT_EQ(play.Sprite(kPiece1).m_nImage, CBishopsMove::kImageChosen);
    EXPECT_EQ(CountSound(*play.harness, "bishop_press"), 1);
    // The sign's picture on each of the three cells.
    EXPECT_EQ(play.DrawsOf("bishop_sign"), 3);

    // 113.1 to go at "speed" 1.2 (1.2 x 333 = 399.6 units a second): 66.6 after ten frames.
    Release(2, 2, 10);
    EXPECT_EQ(play.game->m_nGameState, CBishopsMove::kMoving);
    EXPECT_NEAR(play.Sprite(kPiece1).position.x, 66.6f / std::sqrt(2.0f), 0.05f);
    EXPECT_EQ(CountSound(*play.harness, "bishop_move"), 1);
    EXPECT_EQ(play.DrawsOf("bishop_sign"), 0);
    Settle();
    EXPECT_EQ(play.Sprite(kPiece1).position, (engVector{80, 80}));
    EXPECT_EQ(play.game->m_nGameState, CBishopsMove::kSolved);
    EXPECT_EQ(play.Sprite(kPiece1).m_nImage, CBishopsMove::kImageOnGoal);
    EXPECT_EQ(play.Sprite(kPiece2).m_nImage, CBishopsMove::kImageOnGoal);
    play.game->Update(MiniGameHarness::kFrame);
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_TRUE(play.Completed());
    EXPECT_EQ(CountSound(*play.harness, "bishop_win"), 1);
}

TEST_F(BishopBoardTest, DiagonalsStopBeforeTheFirstOccupiedCellAndABoxedPieceDropsBack) {
    BishopsLayout layout;
    layout.records = {{1000, {0, 3}}, {1, {0, 0}}, {2, {2, 2}}, {3, {1, 3}}, {4, {3, 3}}, {5, {2, 0}}, {6, {3, 1}}};
    ASSERT_TRUE(Make(layout));
    Release(0, 0);
    EXPECT_EQ(play.game->m_vTargetCells, (std::vector<Cell>{{1, 1}}));  // (3, 3) lies beyond piece 2
    Release(0, 0);  // not a target: the choice goes
    ASSERT_EQ(play.game->m_nGameState, CBishopsMove::kIdle);
    // Piece 6 on (3, 1): the cells on its diagonals, (2, 0) and (2, 2), are taken.
    Release(3, 1);
    EXPECT_EQ(play.game->m_nGameState, CBishopsMove::kIdle);
    EXPECT_EQ(play.Sprite(6).m_nImage, CBishopsMove::kImageNormal);
    EXPECT_EQ(play.game->m_pDragObject, nullptr);
    EXPECT_EQ(CountSound(*play.harness, "bishop_press"), 2);
}

TEST_F(BishopBoardTest, APieceBelowTheBoardIsOfferedTheCellsUpItsDiagonalsFromItsOwnRowOn) {
    // Piece 1 two rows below the 4 x 4 board: the walk up to the right counts rows down to 0 and
    // columns up to "width", so it starts on row 4, below the board, and climbs onto it.
    BishopsLayout layout;
    layout.records = {{1000, {0, 3}}, {1, {0, 5}}, {2, {3, 1}}};
    ASSERT_TRUE(Make(layout));
    Release(0, 5);
    ASSERT_EQ(play.game->m_nGameState, CBishopsMove::kChosen);
    EXPECT_EQ(play.game->m_vTargetCells, (std::vector<Cell>{{1, 4}, {2, 3}, {3, 2}}));
    Release(2, 3, 60);
    EXPECT_EQ(play.Sprite(kPiece1).position, (engVector{80, 120}));
}

TEST_F(BishopBoardTest, AReleaseOffTheTargetCellsCancelsTheChoice) {
    ASSERT_TRUE(Make());
    Release(0, 0);
    Release(1, 0);
    EXPECT_EQ(play.game->m_nGameState, CBishopsMove::kIdle);
    EXPECT_TRUE(play.game->m_vTargetCells.empty());
    EXPECT_EQ(play.Sprite(kPiece1).m_nImage, CBishopsMove::kImageNormal);
    EXPECT_EQ(play.Sprite(kPiece1).position, (engVector{0, 0}));
}

TEST_F(BishopBoardTest, ResetGlidesEveryPieceAndTheHiddenSignHome) {
    ASSERT_TRUE(Make());
    Release(3, 1);
    Release(2, 0);
    Settle();
    ASSERT_EQ(play.Sprite(kPiece2).position, (engVector{80, 0}));
    play.Sprite(kSign).position = {40, 40};
    play.game->Reset();
    EXPECT_EQ(play.game->m_nGameState, CBishopsMove::kReturning);
    for (int i = 0; i < 3; ++i) play.game->Update(MiniGameHarness::kFrame);
    // 399.6 units a second: 20 of the 56.6 to (3, 1) after three frames; the sign on its way to (0, 3).
    EXPECT_NEAR(play.Sprite(kPiece2).position.x, 80 + 19.98f / std::sqrt(2.0f), 0.05f);
    EXPECT_NEAR(play.Sprite(kSign).position.y, 40 + 19.98f * 80 / std::hypot(40.0f, 80.0f), 0.05f);
    EXPECT_FALSE(play.Sprite(kSign).visible);
    Settle();
    EXPECT_EQ(play.game->m_nGameState, CBishopsMove::kIdle);
    EXPECT_EQ(play.Sprite(kPiece2).position, (engVector{120, 40}));
    EXPECT_EQ(play.Sprite(kSign).position, (engVector{0, 120}));
}

TEST_F(BishopBoardTest, AResetWhilePiecesReturnListsThemAgainAndEachEntryMovesThem) {
    ASSERT_TRUE(Make());
    Release(3, 1);
    Release(2, 0);
    Settle();
    play.game->Reset();
    play.game->Reset();
    EXPECT_EQ(play.game->m_vReturning.size(), 6u) << "three sprites, listed twice";
    for (int i = 0; i < 3; ++i) play.game->Update(MiniGameHarness::kFrame);
    // Twice 399.6 units a second: 40 of the 56.6 to (3, 1) after three frames.
    EXPECT_NEAR(play.Sprite(kPiece2).position.x, 80 + 2 * 19.98f / std::sqrt(2.0f), 0.05f);
    Settle();
    EXPECT_EQ(play.game->m_nGameState, CBishopsMove::kIdle);
    EXPECT_EQ(play.Sprite(kPiece2).position, (engVector{120, 40}));
}

TEST_F(BishopBoardTest, InputWaitsMoreThan200Ms) {
    ASSERT_TRUE(Make());
    for (const uint32_t since : {199u, 200u, 201u}) {
        play.game->m_nGameState = CBishopsMove::kIdle;
        play.game->gateStart = play.harness->milliseconds() - since;
        Release(0, 0);
        EXPECT_EQ(play.game->m_nGameState, since > 200 ? CBishopsMove::kChosen : CBishopsMove::kIdle) << since;
    }
}

TEST_F(BishopBoardTest, CellSizesOfNothingReadAsOneAndTheBoardIsCapped) {
    BishopsLayout layout;
    layout.segmentWidth = 0;
    layout.segmentHeight = 0;
    layout.columns = 5000;
    layout.rows = -3;
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(play.Sprite(kPiece2).position, (engVector{3, 1}));
    EXPECT_EQ(play.game->CellOfPosition({2.5f, -0.5f}), (Cell{2, -1}));
    EXPECT_EQ(play.game->CellOfPosition({1e30f, 0}), (Cell{10000000, 0}));
    EXPECT_EQ(play.game->Columns(), 1000);
    EXPECT_EQ(play.game->Rows(), 0);
    EXPECT_TRUE(play.game->DiagonalCells({0, 0}).empty());
}

TEST_F(BishopBoardTest, StateIsEveryPositionAsItStandsAndAPieceRestoredBetweenCellsMovesOntoACell) {
    ASSERT_TRUE(Make());
    Release(0, 0);
    Release(2, 2, 2);
    ASSERT_EQ(play.game->m_nGameState, CBishopsMove::kMoving);
    const engVector between = play.Sprite(kPiece1).position;
    ASSERT_GT(between.x, 0.0f);
    ASSERT_LT(between.x, 40.0f);
    const std::string saved = play.game->SaveState().value_or("");
    EXPECT_EQ(play.game->m_nGameState, CBishopsMove::kMoving) << "the save leaves the move running";

    ASSERT_TRUE(Make());
    EXPECT_FALSE(play.game->LoadState("<Serialize><eng_vec_array"));
    ASSERT_TRUE(play.game->LoadState(saved.c_str()));
    EXPECT_EQ(play.Sprite(kPiece1).position, between);
    EXPECT_EQ(play.game->SaveState().value_or(""), saved);
    EXPECT_EQ(play.game->m_nGameState, CBishopsMove::kIdle);
    // Chosen, the piece between cells offers the diagonals of its nearest cell and lands on one.
    Release(0, 0);
    ASSERT_EQ(play.game->m_nGameState, CBishopsMove::kChosen);
    EXPECT_EQ(play.game->m_vTargetCells, (std::vector<Cell>{{1, 1}, {2, 2}, {3, 3}}));
    Release(1, 1);
    Settle();
    EXPECT_EQ(play.Sprite(kPiece1).position, (engVector{40, 40}));
}

}  // namespace
