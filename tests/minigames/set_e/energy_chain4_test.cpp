// The two-pole pieces placed against clues (290) on the harness: copies of the piece in hand
// placed, turned and met clues lighting their indicators, equal halves touching refused (diagonal
// contact allowed), a move onto the piece's own cells refused, a removal that never wins, four turns
// that restore the piece and the cells drawn plain with the pointer off the grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "minigames/set_e/EnergyChain4.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/EnergyChain4Fixture.h"
#include "tests/minigames/set_e/SetETestSupport.h"

namespace {

using ChainLayout = energy_chain4_fixture::Layout;
using energy_chain4_fixture::ButtonCentre;
constexpr int kChainType = 290;

class EnergyChain4Test : public SetEGameTest<CEnergyChain_4> {
protected:
    CEnergyChain_4* Make(const ChainLayout& layout = {}) {
        if (!MakeGame(kChainType, energy_chain4_fixture::Fixture(layout))) return nullptr;
        UntilGateOpen();
        harness->frame();
        return game;
    }
    void Click(const engVector& at) {
        PressFrame(*harness, at.x, at.y);
        harness->frame();
    }
    void ClickCell(int row, int column) { Click(energy_chain4_fixture::CellCentre(row, column)); }
    int Occupant(int row, int column) { return game->CellAt(row, column)->occupant; }
    int Image(int id) { return game->GetSpriteById(id)->m_nImage; }
};

TEST_F(EnergyChain4Test, AGridOfSixtyFiveASideIsWhole) {
    ASSERT_TRUE(Make({.side = 65}));
    ASSERT_EQ(game->m_Grid.size(), 65u);
    EXPECT_EQ(game->m_Grid[64].size(), 65u);
    EXPECT_EQ(game->m_Grid[64][64].index, 64 * 65 + 64);
}

TEST_F(EnergyChain4Test, PiecesPlacedAndTurnedMeetTheCluesAndWin) {
    ASSERT_TRUE(Make());
    ClickCell(0, 0);
    ASSERT_EQ(game->m_Placed.size(), 1u);
    EXPECT_EQ(Occupant(0, 0), 2);
    EXPECT_EQ(Occupant(0, 1), 1);
    EXPECT_EQ(CountSound(*harness, "ec4_place"), 1);
    EXPECT_FLOAT_EQ(game->m_Placed[0].x, 380) << "the centre of the two cells";
    EXPECT_EQ(Image(101), 3) << "row 0 holds one 2";
    EXPECT_EQ(Image(103), 1) << "row 1 does not";
    // The unturned piece on the bottom row would put a 2 under the 2: refused.
    ClickCell(1, 0);
    EXPECT_EQ(game->m_Placed.size(), 1u);
    EXPECT_FALSE(Completed());
    Click(ButtonCentre(energy_chain4_fixture::kTurnOn));
    Click(ButtonCentre(energy_chain4_fixture::kTurnOn));
    TSpriteStates* hand = game->GetSpriteById(CEnergyChain_4::kPieceInHand);
    EXPECT_EQ(hand->brush, CEnergyChain_4::kHorizontal);
    EXPECT_EQ(hand->paint, 1);
    ClickCell(1, 0);
    EXPECT_EQ(game->m_Placed.size(), 2u) << "the piece in hand is never used up";
    EXPECT_EQ(Occupant(1, 0), 1);
    EXPECT_EQ(Occupant(1, 1), 2);
    EXPECT_GE(FramesUntilClosed(*harness, 60), 0);
}

TEST_F(EnergyChain4Test, EqualHalvesMayNotTouchLeftRightAboveOrBelowButMayDiagonally) {
    ChainLayout layout;
    layout.side = 3;
    struct Case {
        int row, column;
        bool allowed;
    };
    for (const Case& c : {Case{0, 1, false}, Case{2, 1, false}, Case{1, 0, false}, Case{1, 2, false}, Case{0, 0, true},
                          Case{2, 2, true}}) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
        ASSERT_TRUE(Make(layout));
        game->CellAt(c.row, c.column)->occupant = 2;
        EXPECT_EQ(game->NoEqualNeighbour(1, 1, 2), c.allowed);
        EXPECT_TRUE(game->NoEqualNeighbour(1, 1, 1));
    }
}

TEST_F(EnergyChain4Test, AMoveOntoItsOwnCellsIsRefusedAndARemovalNeverWins) {
    ASSERT_TRUE(Make());
    ClickCell(0, 0);
    // Select the placed piece (it lights); moved to the row below, its own 2 counts as a neighbour
    // of the moved 2; moved onto its own cells, it is refused too (and that click on it deselects it).
    const engVector onPiece = energy_chain4_fixture::CellCentre(0, 0) + engVector{20, 0};
    Click(onPiece);
    ASSERT_EQ(game->m_nSelected, 0);
    EXPECT_EQ(game->m_Placed[0].state, CEnergyChain_4::kPieceSelected);
    ClickCell(1, 0);
    EXPECT_EQ(game->m_nSelected, 0);
    ClickCell(0, 0);
    ASSERT_EQ(game->m_Placed.size(), 1u);
    EXPECT_EQ(game->m_Placed[0].index, 0);
    EXPECT_EQ(Occupant(1, 0), 0);
    Click(onPiece);
    ASSERT_EQ(game->m_nSelected, 0);
    // The removal frees both cells and leaves the game unsolved, whatever the clues say.
    Click(ButtonCentre(energy_chain4_fixture::kRemove));
    EXPECT_TRUE(game->m_Placed.empty());
    EXPECT_EQ(Occupant(0, 0), 0);
    EXPECT_EQ(Occupant(0, 1), 0);
    game->words.matrix_fill = "0|0|0|0";
    game->words.alpha_matrix = "0|0|0|0";
    harness->frames(3);
    EXPECT_FALSE(Completed());
}

TEST_F(EnergyChain4Test, FourTurnsWithOneButtonRestoreThePieceAndTheCellsArePlainOffTheGrid) {
    for (const engVector& button : {energy_chain4_fixture::kTurnBack, energy_chain4_fixture::kTurnOn}) {
        ASSERT_TRUE(Make());
        TSpriteStates* hand = game->GetSpriteById(CEnergyChain_4::kPieceInHand);
        Click(ButtonCentre(button));
        EXPECT_EQ(hand->brush, CEnergyChain_4::kVertical);
        EXPECT_NEAR(hand->m_fAngle, button == energy_chain4_fixture::kTurnOn ? 1.5707964f : 4.712389f, 1e-4f);
        for (int i = 0; i < 3; ++i) Click(ButtonCentre(button));
        EXPECT_EQ(hand->brush, CEnergyChain_4::kHorizontal);
        EXPECT_EQ(hand->paint, 2);
        EXPECT_NEAR(std::min(hand->m_fAngle, 6.2831855f - hand->m_fAngle), 0.0f, 1e-4f) << "a whole turn";
    }
    ClickCell(0, 0);
    harness->move(100, 700);
    harness->frame();
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column) EXPECT_EQ(game->CellAt(row, column)->state, CEnergyChain_4::kCellPlain);
}

}  // namespace
