// The tile swap picture (55) on the harness: the deal leaves no tile home, two clicks exchange two
// tiles gliding at a known pace, the same tile twice cancels, the hover spares chosen tiles, the
// state text (short texts, bad pieces), a missing picture, a grid of one tile and the drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "minigames/set_k/GamePuzzle.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/set_k/SetKTestSupport.h"

namespace {

using set_k_fixture::PuzzleCell;
constexpr int kPuzzleType = 55;

std::string PuzzleState(const std::vector<int>& pieces) {
    std::string text = "<Serialize><int_array size=\"" + std::to_string(pieces.size()) + "\">";
    for (int piece : pieces) text += "<param>" + std::to_string(piece) + "</param>";
    return text + "</int_array></Serialize>";
}

class PuzzleTest : public SetKGameTest<CGamePuzzle> {
protected:
    // Solved games (a grid of one tile or none) close soon: those are looked at before any frame.
    CGamePuzzle* MakePuzzle(int columns, int rows, const set_k_fixture::Edit& edit = {}, int frames = 45) {
        return Make(kPuzzleType, set_k_fixture::PuzzleFixture(edit, columns, rows), frames);
    }
    // A 2 x 2 grid dealt as the pieces given.
    CGamePuzzle* MakeDealt(const std::vector<int>& pieces) {
        if (!MakePuzzle(2, 2)) return nullptr;
        EXPECT_TRUE(game->LoadState(PuzzleState(pieces).c_str()));
        return game;
    }
    std::vector<int> Pieces() {
        std::vector<int> pieces;
        for (const PuzzleTile& tile : game->m_vTiles) pieces.push_back(tile.m_nPiece);
        return pieces;
    }
};

TEST_F(PuzzleTest, EveryDealLeavesNoTileHome) {
    ASSERT_TRUE(MakePuzzle(2, 2));
    ASSERT_EQ(game->m_vTiles.size(), 4u);
    for (const PuzzleTile& tile : game->m_vTiles) ASSERT_NE(tile.m_nCell, tile.m_nPiece) << "the first deal";
    for (int deal = 0; deal < 50; ++deal) {
        game->Reset();
        for (const PuzzleTile& tile : game->m_vTiles) ASSERT_NE(tile.m_nCell, tile.m_nPiece) << "deal " << deal;
        for (const PuzzleTile& tile : game->m_vTiles) EXPECT_EQ(tile.m_nImage, PuzzleTile::kElsewhere);
    }
    EXPECT_FALSE(game->completeFlag);
}

TEST_F(PuzzleTest, TwoClicksGlideTwoTilesToEachOthersPlaceAndTheRightExchangeSolves) {
    ASSERT_TRUE(MakeDealt({1, 0, 3, 2}));
    const engVector home0 = game->m_vTiles[0].m_vPosition, home1 = game->m_vTiles[1].m_vPosition;
    EXPECT_EQ(home0, (engVector{300, 200}));
    Click(PuzzleCell(0, 0));
    EXPECT_EQ(game->m_nFirstTile, 0);
    EXPECT_EQ(game->m_vTiles[0].m_nImage, PuzzleTile::kOver);
    Click(PuzzleCell(1, 0));
    EXPECT_EQ(game->m_nState, CGamePuzzle::kExchange);
    // One frame of the glide: 150 / 60 MoveTowards units, 333 points a second each, for 1/60 s.
    EXPECT_NEAR(game->m_vTiles[0].m_vPosition.x, 300.0f + 2.5f * 333.0f / 60.0f, 0.3f);
    EXPECT_NEAR(game->m_vTiles[1].m_vPosition.x, 332.0f - 2.5f * 333.0f / 60.0f, 0.3f);
    harness->frames(5);
    EXPECT_EQ(game->m_nState, CGamePuzzle::kChoosing);
    EXPECT_EQ(game->m_vTiles[0].m_vPosition, home0) << "each cell keeps its place";
    EXPECT_EQ(game->m_vTiles[1].m_vPosition, home1);
    EXPECT_EQ(Pieces(), (std::vector<int>{0, 1, 3, 2}));
    EXPECT_EQ(CountSound(*harness, "tile_down"), 1);
    EXPECT_GE(CountSound(*harness, "tile_glide"), 1);
    EXPECT_FALSE(game->completeFlag);
    // A wrong exchange: still unsolved; the right one wins.
    Click(PuzzleCell(0, 1));
    Click(PuzzleCell(0, 0));
    harness->frames(10);
    EXPECT_EQ(Pieces(), (std::vector<int>{3, 1, 0, 2}));
    EXPECT_FALSE(game->completeFlag);
    for (const auto& [a, b] : std::vector<std::pair<engVector, engVector>>{{PuzzleCell(0, 0), PuzzleCell(0, 1)},
                                                                           {PuzzleCell(0, 1), PuzzleCell(1, 1)}}) {
        Click(a);
        Click(b);
        harness->frames(5);
    }
    EXPECT_GE(FramesUntilClosed(*harness), 0) << "every tile home";
}

TEST_F(PuzzleTest, TheSameTileTwiceCancelsAndTheHoverNeverTakesAChosenTilesImage) {
    ASSERT_TRUE(MakeDealt({1, 0, 3, 2}));
    Click(PuzzleCell(0, 0));
    Click(PuzzleCell(0, 0));
    harness->frame();
    EXPECT_EQ(game->m_nState, CGamePuzzle::kChoosing);
    EXPECT_EQ(game->m_nFirstTile, -1);
    EXPECT_EQ(Pieces(), (std::vector<int>{1, 0, 3, 2}));
    harness->move(0, 0);
    EXPECT_EQ(game->m_vTiles[0].m_nImage, PuzzleTile::kElsewhere);

    Click(PuzzleCell(0, 0));
    const engVector over = set_k_fixture::OnScreen(PuzzleCell(1, 0));
    harness->move(over.x, over.y);
    EXPECT_EQ(game->m_vTiles[1].m_nImage, PuzzleTile::kOver) << "the tile under the pointer";
    harness->move(0, 0);
    EXPECT_EQ(game->m_vTiles[1].m_nImage, PuzzleTile::kElsewhere) << "off it again";
    EXPECT_EQ(game->m_vTiles[0].m_nImage, PuzzleTile::kOver) << "the chosen tile keeps its look";
    // Outside the grid nothing is chosen.
    harness->click(290, 190);
    EXPECT_EQ(game->m_nSecondTile, -1);
}

TEST_F(PuzzleTest, TheStateIsEveryPieceInCellOrderAndBadTextsChangeNothing) {
    ASSERT_TRUE(MakeDealt({1, 0, 3, 2}));
    EXPECT_EQ(State(), PuzzleState({1, 0, 3, 2}));
    ExpectRestoredStateSavesAlike();
    EXPECT_EQ(Pieces(), (std::vector<int>{1, 0, 3, 2}));
    for (const std::vector<int>& bad : {std::vector<int>{0, 4, 1, 2}, {0, 0, 1, 2}, {-1, 0, 1, 2}}) {
        EXPECT_FALSE(game->LoadState(PuzzleState(bad).c_str()));
        EXPECT_EQ(Pieces(), (std::vector<int>{1, 0, 3, 2}));
    }
    // A short text leaves a smaller grid; a click past its end chooses nothing.
    EXPECT_TRUE(game->LoadState(PuzzleState({1, 0}).c_str()));
    EXPECT_EQ(Pieces(), (std::vector<int>{1, 0}));
    Click(PuzzleCell(1, 1));
    EXPECT_EQ(game->m_nFirstTile, -1);
    // An empty text, or one that does not read, deals and answers false.
    for (const char* fresh : {"", "<Serialize", "<Serialize><int_array size=\"0\"></int_array></Serialize>"}) {
        EXPECT_TRUE(game->LoadState(PuzzleState({0, 1}).c_str()));
        EXPECT_FALSE(game->LoadState(fresh));
        EXPECT_EQ(Pieces(), (std::vector<int>{1, 0})) << "dealt: '" << fresh << "'";
    }
}

TEST_F(PuzzleTest, AGridOfOneTileIsLeftAsItIsAndAGridWithoutItsPictureHasNoTiles) {
    ASSERT_TRUE(MakePuzzle(1, 1, {}, 0));
    EXPECT_EQ(game->m_vTiles.size(), 1u);
    game->Reset();
    EXPECT_TRUE(game->IsSolved());
    EXPECT_GE(FramesUntilClosed(*harness), 0);
    ASSERT_TRUE(MakePuzzle(2, 1, [](TWordsDesc& d) { d.Puzzle.inactive_image = "no_such_picture"; }, 0));
    EXPECT_TRUE(game->m_vTiles.empty());
    EXPECT_EQ(game->CellAt(set_k_fixture::OnScreen(PuzzleCell(0, 0))), -1);
    ASSERT_TRUE(MakePuzzle(0, 2, {}, 0));
    EXPECT_TRUE(game->m_vTiles.empty()) << "no columns: no grid";
}

TEST_F(PuzzleTest, TilesDrawTheirPieceOfThePictureTheyShowAndAMissingPictureGivesTheHomeOne) {
    ASSERT_TRUE(MakeDealt({1, 0, 3, 2}));
    harness->frame();
    const PuzzleTile& tile = game->m_vTiles[0];
    EXPECT_EQ(tile.m_nImage, PuzzleTile::kElsewhere);
    EXPECT_FALSE(SpriteQuadExtents(*harness, tile.m_pImage).empty()) << "the away picture's piece";
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), 300, 200, 332, 232));
    // Tile 0 holds piece 1: the piece cut at x 32 of the picture.
    EXPECT_EQ(tile.m_pImage->texX, 32.0f);

    ASSERT_TRUE(MakePuzzle(2, 1, [](TWordsDesc& d) { d.Puzzle.active_image = "no_such_picture"; }));
    const PuzzleTile& plain = game->m_vTiles[0];
    ASSERT_EQ(plain.ImageCount(), 3);
    EXPECT_EQ(plain.m_vImages[1]->GetTexture(), plain.m_vImages[0]->GetTexture());
    EXPECT_NE(plain.m_vImages[2]->GetTexture(), plain.m_vImages[0]->GetTexture());
}

}  // namespace
