// The patterned pieces dropped into a numbered grid (320) on the harness: pieces lifted, their cells
// lit while carried (and drawn so), dropped where they fit and flown home where not (a taken cell,
// another number, a hole), zero entries that need no cell, a piece on its own start that counts as
// not placed, cells freed at a lift, the save that drops a carried piece first, its golden text and
// the restore whose placed pieces keep their cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreEngine.h"
#include "data/StateRecords.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/system/Engine.h"
#include "minigames/set_e/DragInSlots.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/DragInSlotsFixture.h"
#include "tests/minigames/set_e/SetETestSupport.h"
#include "xml/XmlFiles.h"

namespace {

using SlotsLayout = drag_in_slots_fixture::Layout;
using drag_in_slots_fixture::CellCentre;
constexpr int kSlotsType = 320;
const engVector kPairCentre = drag_in_slots_fixture::kPairCorner + engVector{40, 20};
const engVector kSingleCentre = drag_in_slots_fixture::kSingleCorner + engVector{20, 20};
const engVector kThirdCentre = drag_in_slots_fixture::kThirdCorner + engVector{20, 20};
// The pair's centre over the top row: its anchor is cell (0, 0).
const engVector kPairOnTopRow = drag_in_slots_fixture::kGridCorner + engVector{40, 20};

class DragInSlotsTest : public SetEGameTest<CDragInSlots> {
protected:
    CDragInSlots* Make(const SlotsLayout& layout = {}) {
        if (!MakeGame(kSlotsType, drag_in_slots_fixture::Fixture(layout))) return nullptr;
        UntilGateOpen();
        return game;
    }
    void Click(const engVector& at, int settle = 1) {
        PressFrame(*harness, at.x, at.y);
        harness->frames(settle);
    }
    TSpriteStates& Piece(int id) { return *game->GetSpriteById(id); }
    int Taken(int row, int column) { return game->CellAt(row, column)->taken; }
};

TEST_F(DragInSlotsTest, AGridOfSixtyFiveColumnsIsWhole) {
    ASSERT_TRUE(Make());
    game->words.width = 65;
    game->words.height = 1;
    game->Reset();
    ASSERT_EQ(game->m_Grid.size(), 1u);
    ASSERT_EQ(game->m_Grid[0].size(), 65u);
    EXPECT_FLOAT_EQ(game->m_Grid[0][64].x, drag_in_slots_fixture::kGridCorner.x + 64 * drag_in_slots_fixture::kCell);
}

TEST_F(DragInSlotsTest, TheSetUpShowsEachPiecesFirstPictureAndAResetItsLookOne) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(Piece(11).m_nImage, 0) << "no look picked yet";
    game->Reset();
    EXPECT_EQ(Piece(11).m_nImage, 1);
}

TEST_F(DragInSlotsTest, PiecesDroppedWhereTheirPatternFitsStayAndSolveTheGame) {
    ASSERT_TRUE(Make());
    Click(kPairCentre);
    EXPECT_EQ(game->m_nState, CDragInSlots::kDragging);
    EXPECT_EQ(Piece(10).brush, 1);
    EXPECT_EQ(Piece(10).m_nImage, 3) << "the lifted image: look 1 + \"sequence\" 2";
    EXPECT_EQ(CountSound(*harness, "dis_lift"), 1);
    harness->move(kPairOnTopRow.x, kPairOnTopRow.y);
    harness->frame();
    EXPECT_EQ(Piece(10).position, (kPairOnTopRow - engVector{40, 20})) << "centred under the pointer";
    EXPECT_EQ(game->CellAt(0, 0)->look, CDragInSlots::kLookMatching);
    EXPECT_EQ(game->CellAt(0, 1)->look, CDragInSlots::kLookMatching);
    EXPECT_EQ(game->CellAt(1, 0)->look, CDragInSlots::kLookNormal);
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    EXPECT_TRUE(DrawnQuadAt(draws, 340, 240, 380, 280)) << "the lit cells";
    Click(kPairOnTopRow, 20);
    EXPECT_EQ(Piece(10).position, (engVector{340, 240}));
    EXPECT_EQ(Taken(0, 0), 1);
    EXPECT_EQ(Taken(0, 1), 1);
    EXPECT_EQ(game->m_nState, CDragInSlots::kIdle);
    EXPECT_EQ(CountSound(*harness, "dis_placed"), 1);
    // The single piece: its pattern's two empty rows hang below the grid and need no cells.
    Click(kSingleCentre);
    Click(CellCentre(1, 0));
    for (int i = 0; i < 30 && game->m_nState == CDragInSlots::kFlying; ++i) harness->frame();
    EXPECT_EQ(Piece(11).position, (engVector{340, 280}));
    EXPECT_GE(FramesUntilClosed(*harness, 60), 0);
}

TEST_F(DragInSlotsTest, APieceWhereItDoesNotFitFliesHomeAndLiftingFreesItsCells) {
    SlotsLayout layout;
    layout.third = true;
    struct Case {
        const char* name;
        engVector at;
    };
    // The third piece (pattern "1") over a cell the pair holds, over the value 2 and over the hole.
    for (const Case& c : {Case{"a taken cell", CellCentre(0, 0)}, Case{"another number", CellCentre(1, 0)},
                          Case{"a hole", CellCentre(1, 1)}, Case{"no cell", {600, 250}}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Make(layout));
        Click(kPairCentre);
        Click(kPairOnTopRow, 20);
        Click(kThirdCentre);
        harness->move(c.at.x, c.at.y);
        harness->frame();
        Click(c.at, 30);
        EXPECT_EQ(Piece(12).position, drag_in_slots_fixture::kThirdCorner);
        EXPECT_EQ(Piece(12).brush, 0);
        EXPECT_EQ(CountSound(*harness, "dis_back"), 1);
    }
    // A lift frees the pair's cells at once: the third piece then fits on one of them.
    Click({360, 260});
    EXPECT_EQ(game->m_pActiveObject, &Piece(10));
    EXPECT_EQ(Taken(0, 0), 0);
    EXPECT_EQ(Taken(0, 1), 0);
}

TEST_F(DragInSlotsTest, APiecePlacedOnItsOwnStartCountsAsNotPlaced) {
    SlotsLayout layout;
    layout.pairStart = drag_in_slots_fixture::kGridCorner;
    ASSERT_TRUE(Make(layout));
    Click(kPairOnTopRow);
    Click(kPairOnTopRow, 20);
    EXPECT_EQ(Taken(0, 0), 1);
    Click(kSingleCentre);
    Click(CellCentre(1, 0), 20);
    harness->frames(5);
    EXPECT_FALSE(Completed());
}

TEST_F(DragInSlotsTest, ASaveDropsTheCarriedPieceAndARestoreKeepsTheCellsOfPlacedPieces) {
    SlotsLayout layout;
    layout.third = true;
    ASSERT_TRUE(Make(layout));
    Click(kPairCentre);
    harness->move(kPairOnTopRow.x, kPairOnTopRow.y);
    harness->frame();
    Engine* engine = GetCoreEngine();
    ASSERT_TRUE(engine);
    engine->Timer_SetDelta(0.02f, 0);
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(game->m_nState, CDragInSlots::kIdle) << "dropped and flown";
    EXPECT_FLOAT_EQ(engine->Timer_GetDelta(0), 0.01f) << "the save sets the game timer's delta to 0.01";
    TSerializeEngVectorArray state;
    ASSERT_TRUE(LoadObjectFromXmlString(state, text->c_str()));
    // The cell sprite, then the three pieces: each its place, then (lifted, look).
    ASSERT_EQ(state.eng_vec_array.size(), 8u);
    EXPECT_EQ(state.eng_vec_array[2], (engVector{340, 240}));
    EXPECT_EQ(state.eng_vec_array[3], (engVector{1, 1}));
    EXPECT_EQ(state.eng_vec_array[4], drag_in_slots_fixture::kSingleCorner);
    EXPECT_EQ(state.eng_vec_array[5].x, 0.0f);

    ASSERT_TRUE(Make(layout));
    EXPECT_FALSE(game->LoadState("no state"));
    ASSERT_TRUE(game->LoadState(text->c_str()));
    EXPECT_EQ(Piece(10).position, (engVector{340, 240}));
    EXPECT_EQ(Taken(0, 0), 1) << "the restored pair holds its cells";
    Click(kThirdCentre);
    Click(CellCentre(0, 1), 30);
    EXPECT_EQ(Piece(12).position, drag_in_slots_fixture::kThirdCorner);
    EXPECT_EQ(CountSound(*harness, "dis_back"), 1);
}

}  // namespace
