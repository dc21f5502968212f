// The crane that shifts blocks to free a passage and lifts the creature out (type 270).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/BaseGui.h"
#include "gui/GuiManager.h"
#include "minigames/set_f/EnergyChain3.h"
#include "minigames/shared/SpriteRecordOps.h"
#include "tests/minigames/set_f/SetFTestSupport.h"

namespace {

using set_f_fixture::kCraneCell;
using set_f_fixture::kCraneLeft;
using set_f_fixture::kCraneTop;

// Plays the crane puzzle by fetching block 11, choosing a cell for it and running frames until the
// hand has finished, because each move is spread over frames and the phase tells when the next
// click counts. The solved flag is set as soon as a passage three columns wide is open, and the
// rescue then runs by itself until the window closes. Some tests drive whole moves through the
// harness, others call the cell, lift, placement and passage checks directly on a freshly made
// game. Waits are capped by a frame count, so a stuck crane fails a check instead of hanging.
constexpr int kCraneType = 270;
const char* const kCraneSolvedText = "<Serialize><int_array size=\"1\"><param>1</param></int_array></Serialize>";

// The screen point inside the cell of the column and row.
engVector CraneCellPoint(int column, int row) {
    // The offset of 20 keeps the point off the cell borders, which belong to no cell. The column
    // comes first here, while CellAt takes the row first.
    return {kCraneLeft + kCraneCell * static_cast<float>(column) + 20, kCraneTop + kCraneCell * static_cast<float>(row) + 20};
}

// Adds the crane's own steps to the shared fixture. The helpers work on the current game, so one
// has to be made first.
class CraneTest : public SetFTest<CEnergyChain_3> {
protected:
    CEnergyChain_3* MakeCrane(const TWordsDesc& description) { return Make(kCraneType, description); }
    // Needs a sprite 11 in the description, as the pointer is dereferenced unchecked. The
    // reference belongs to the current game, so take it anew after each MakeCrane.
    TSpriteStates& Block() { return *game->GetSpriteById(11); }
    void ClickAt(const engVector& at) {
        harness->click(at.x, at.y);
        // The frames that follow run with the pointer away from the point clicked.
        harness->move(100, 700);
    }
    // Fetches block 11 and waits until the hand holds it.
    void FetchBlock() {
        ClickAt({Block().position.x + 16, Block().position.y + 16});
        // Gives up after 60 frames without failing, so a test that depends on the held block has
        // to check the phase itself.
        for (int i = 0; i < 60 && game->m_nPhase != CEnergyChain_3::kPhaseChoose; ++i) harness->frame();
    }
    // Frames until the window closed (or the count ran out); the frames taken, -1 at the cap.
    int FramesUntilClosed(int most) {
        // The window is looked at before each frame, so one already closed gives 0. The look after
        // the loop catches a close in the very last frame, which gives the cap and not -1.
        for (int i = 0; i < most; ++i) {
            if (Closed()) return i;
            harness->frame();
        }
        return Closed() ? most : -1;
    }
};

TEST_F(CraneTest, TheBlockCarriedOntoTheLeftCellOpensThePassageAndTheRescueClosesTheWindow) {
    ASSERT_NE(MakeCrane(set_f_fixture::CraneDescription()), nullptr);
    EXPECT_EQ(game->Columns(), 4);
    // The block starts in column 1 and fills both rows of it.
    EXPECT_TRUE(game->CellAt(0, 1)->occupied && game->CellAt(1, 1)->occupied);
    // A wrong move: onto column 2 the block still stands in the passage's columns 1 to 3.
    FetchBlock();
    ASSERT_EQ(game->m_nPhase, CEnergyChain_3::kPhaseChoose);
    harness->click(CraneCellPoint(2, 0).x, CraneCellPoint(2, 0).y);
    for (int i = 0; i < 60 && game->m_nPhase != CEnergyChain_3::kPhaseIdle; ++i) harness->frame();
    EXPECT_EQ(game->m_nPhase, CEnergyChain_3::kPhaseIdle);
    // The cell number counts along the rows: row 0 times 4 columns plus column 2 is 2.
    EXPECT_EQ(Block().need_state, 2);
    EXPECT_FALSE(game->m_bSolved);
    EXPECT_EQ(SavedRaw(), "<Serialize><int_array size=\"1\"><param>0</param></int_array></Serialize>");
    EXPECT_EQ(Block().position, (engVector{kCraneLeft + 2 * kCraneCell, kCraneTop})) << "the block set down on its cell";
    // Onto column 0: the passage opens, the hand reaches down to 40 below the bottom cell of column 2.
    FetchBlock();
    harness->click(CraneCellPoint(0, 0).x, CraneCellPoint(0, 0).y);
    // Waits for the flag and not for the idle phase, since the open passage leads on to the
    // rescue.
    for (int i = 0; i < 60 && !game->m_bSolved; ++i) harness->frame();
    ASSERT_TRUE(game->m_bSolved);
    // With the block in column 0 the passage is columns 1 to 3. Its middle column 2 gives x, and
    // the bottom row 1 plus 40 gives y.
    EXPECT_EQ(game->m_vExitPoint, (engVector{kCraneLeft + 2 * kCraneCell, kCraneTop + kCraneCell + 40}));
    EXPECT_EQ(SavedRaw(), kCraneSolvedText);
    EXPECT_GE(FramesUntilClosed(600), 0) << "the creature lifted out and the window closed";
}

TEST_F(CraneTest, TheCompletedCraneClosesItsWindowAtOnceInsteadOfShowingItsWin) {
    MiniGameFixture fixture = set_f_fixture::Fixture(kCraneType, set_f_fixture::CraneDescription());
    // The win time belongs to the fixture's game record and not to the description, so MakeCrane
    // cannot set it and the harness is built by hand.
    fixture.game.time_win = 2.0f;
    // Destroys the old harness before the new one is constructed; the assignment alone would have
    // both alive for a moment.
    harness.reset();
    harness = std::make_unique<MiniGameHarness>();
    ASSERT_TRUE(harness->make(kCraneType, fixture));
    game = dynamic_cast<CEnergyChain_3*>(harness->game());
    ASSERT_NE(game, nullptr);
    harness->frames(50);
    game->Skip();
    int frames = 0;
    while (frames < 600 && !Closed() && !game->completeFlag) harness->frame(), ++frames;
    ASSERT_LT(frames, 600);
    // Complete: the next frames ask for the close; a win of two seconds is never shown.
    EXPECT_GE(FramesUntilClosed(10), 0);
}

TEST_F(CraneTest, AMaskOfTheOuterColumnsIsLiftableOnlyWhenBothAreFreeAbove) {
    // Block 11 on the bottom row, its mask in columns 0 and 2; block 12 of one cell above it in the
    // column named in each case.
    struct Above {
        int column;
        bool liftable;
    };
    // Column -1 stands for no block above. Column 1 lies between the two masked columns, so a
    // block there does not hold block 11 down.
    for (const Above& above : {Above{-1, true}, Above{0, false}, Above{1, true}, Above{2, false}}) {
        TWordsDesc d = set_f_fixture::CraneDescription();
        // The mask is read in rows of three: the first three fields are its top row, with columns
        // 0 and 2 set and column 1 empty.
        d.Sprites_Desc_States[1].neighbors = "1|0|1|0|0|0|0|0|0";
        // Cell 4 is row 1, column 0 in a grid of 4 columns.
        d.Sprites_Desc_States[1].first_state = 4;
        if (above.column >= 0) {
            // Copied from the block already changed above, so the id, the mask and the start cell
            // must all be set again.
            TSpriteStates top = d.Sprites_Desc_States[1];
            top.id = 12;
            top.neighbors = "1";
            top.first_state = above.column;
            d.Sprites_Desc_States.push_back(top);
        }
        ASSERT_NE(MakeCrane(d), nullptr);
        EXPECT_EQ(game->CanLiftPiece(Block()), above.liftable) << "a block above in column " << above.column;
    }
}

TEST_F(CraneTest, CellsAreFoundStrictlyInsideAndAPlacePastTheGridIsRefusedWithItsInnerCellsLit) {
    ASSERT_NE(MakeCrane(set_f_fixture::CraneDescription()), nullptr);
    EXPECT_EQ(game->FindCellAt({kCraneLeft + 20, kCraneTop + 20}), game->CellAt(0, 0));
    EXPECT_EQ(game->FindCellAt({kCraneLeft + kCraneCell, kCraneTop + 20}), nullptr) << "the border of two cells";
    EXPECT_EQ(game->FindCellAt({kCraneLeft + 20, kCraneTop + kCraneCell}), nullptr);
    // One unit past both borders is already inside. CellAt(0, 1) is row 0, column 1.
    EXPECT_EQ(game->FindCellAt({kCraneLeft + kCraneCell + 1, kCraneTop + 1}), game->CellAt(0, 1));
    // A mask of two columns and two rows put on the last column: its right column falls outside.
    TSpriteStates wide = Block();
    wide.neighbors = "1|1|0|1|1|0|0|0|0";
    game->CellAt(0, 3)->occupied = 0;
    game->CellAt(1, 3)->occupied = 1;
    // The mask covers columns 3 and 4 of a grid that ends at column 3, which is enough to refuse
    // it. The two cells inside still get their look, free above and taken below, so the test must
    // not stop at the first cell that fails.
    EXPECT_FALSE(game->TestPiecePlacement(wide, *game->CellAt(0, 3)));
    EXPECT_EQ(game->CellAt(0, 3)->state, CEnergyChain_3::kCellFree);
    EXPECT_EQ(game->CellAt(1, 3)->state, CEnergyChain_3::kCellTaken);
    // Inside, free and usable: accepted; a cell of another kind refuses it.
    TSpriteStates single = Block();
    single.neighbors = "1";
    EXPECT_TRUE(game->TestPiecePlacement(single, *game->CellAt(0, 2)));
    // The same cell was accepted just before, so the refusal comes from its kind alone.
    game->CellAt(0, 2)->kind = 2;
    EXPECT_FALSE(game->TestPiecePlacement(single, *game->CellAt(0, 2)));
}

TEST_F(CraneTest, ThePassageLooksOnlyAtOccupiedCellsAndTakesTheLeftmostFromItsFirstColumn) {
    TWordsDesc d = set_f_fixture::CraneDescription();
    d.width = 6;
    // Two rows of 6. The cell of kind 2 is row 0, column 2 and the cell of kind 0 is row 1, column
    // 2, both in the middle of the passage expected.
    d.iterations_matrix = "1|1|2|1|1|1|1|1|0|1|1|1";
    // The x is the column where the search starts, the y its limit on the right.
    d.start_origin = {0, 6};
    d.Sprites_Desc_States[1].first_state = 0;
    ASSERT_NE(MakeCrane(d), nullptr);
    // Column 0 is taken: the first passage is columns 1 to 3, whose cells of kind 2 and 0 do not count.
    ASSERT_TRUE(game->FindExitColumn());
    EXPECT_EQ(game->m_vExitPoint.x, kCraneLeft + 2 * kCraneCell);
    // "start_origin" y holds the passage left of column y - 1; above "width" it is kept at "width".
    d.start_origin = {1, 2};
    ASSERT_NE(MakeCrane(d), nullptr);
    EXPECT_FALSE(game->FindExitColumn()) << "column 1 is not left of column 1";
    // The limit 99 becomes 6, so the first column has to be below 5. The search starts at 3 and
    // takes columns 3 to 5, whose middle is 4.
    d.start_origin = {3, 99};
    ASSERT_NE(MakeCrane(d), nullptr);
    ASSERT_TRUE(game->FindExitColumn());
    EXPECT_EQ(game->m_vExitPoint.x, kCraneLeft + 4 * kCraneCell) << "columns 3 to 5";
}

TEST_F(CraneTest, SkipLeavesNoCellOccupiedAndTheRescueEndsTheGame) {
    ASSERT_NE(MakeCrane(set_f_fixture::CraneDescription()), nullptr);
    // False although the skip solves the puzzle: the rescue still has to be played, and the window
    // closes only after it.
    EXPECT_FALSE(game->Skip());
    EXPECT_EQ(game->m_nPhase, CEnergyChain_3::kPhaseReach);
    EXPECT_EQ(Block().position, (engVector{kCraneLeft, kCraneTop})) << "on its \"paint\" cell";
    // Even the cell the block now stands on is free, so occupation no longer follows the block
    // after a skip.
    for (const std::vector<CEnergyChain_3::Cell>& row : game->m_vCellRows)
        for (const CEnergyChain_3::Cell& cell : row) EXPECT_EQ(cell.occupied, 0);
    // After a skip the exit point is a position from the description and is not worked out from a
    // free column, as it is after a move.
    EXPECT_EQ(game->m_vExitPoint, (engVector{380, 280})) << "the creature's \"particle_fx_delta\"";
    EXPECT_EQ(SavedRaw(), kCraneSolvedText);
    EXPECT_GE(FramesUntilClosed(600), 0);
}

TEST_F(CraneTest, ARestoredOpenPassageGoesStraightToTheRescueAndStaysSolved) {
    ASSERT_NE(MakeCrane(set_f_fixture::CraneDescription()), nullptr);
    // LoadState gives false for every text in this test, even the one it takes, so the flag and
    // the phase have to tell what was loaded.
    EXPECT_FALSE(game->LoadState("<Serialize><int_array size=\"1\"><param>0</param></int_array></Serialize>"));
    EXPECT_FALSE(game->LoadState("garbage"));
    EXPECT_FALSE(game->m_bSolved) << "0 and an unparsable text leave the flag";
    EXPECT_FALSE(game->LoadState(kCraneSolvedText));
    EXPECT_TRUE(game->m_bSolved);
    EXPECT_EQ(game->m_nPhase, CEnergyChain_3::kPhaseReach);
    EXPECT_FALSE(game->LoadState("<Serialize><int_array size=\"1\"><param>0</param></int_array></Serialize>"));
    EXPECT_TRUE(game->m_bSolved) << "a load never clears it";
    // Save, restore, save on the harness.
    const MiniGameTexts saved = harness->save();
    ASSERT_NE(harness->restore(saved), nullptr);
    // The game is taken from the harness again, so that the checks below look at the restored one.
    game = dynamic_cast<CEnergyChain_3*>(harness->game());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(SavedRaw(), kCraneSolvedText);
    EXPECT_EQ(harness->save(), saved);
    // The reset keeps the flag and puts the block back.
    game->Reset();
    // A reset moves the block back to cell 1 and the phase to idle, yet a solved crane stays
    // solved.
    EXPECT_TRUE(game->m_bSolved);
    EXPECT_EQ(Block().need_state, 1);
    EXPECT_EQ(game->m_nPhase, CEnergyChain_3::kPhaseIdle);
}

TEST_F(CraneTest, NoSpeedEndsEachMoveOnItsTargetAndTheRestoreWaitsForAHiddenField) {
    TWordsDesc d = set_f_fixture::CraneDescription();
    // A speed of 0 must not leave the hand standing forever: the move ends on its target, so the
    // fetch still reaches the choosing phase.
    d.coeff_swap = 0;
    ASSERT_NE(MakeCrane(d), nullptr);
    FetchBlock();
    EXPECT_EQ(game->m_nPhase, CEnergyChain_3::kPhaseChoose);
    // The hand stands 16 to the right of the block's left edge, the same offset that FetchBlock
    // clicks.
    EXPECT_EQ(game->m_pHand->position.x, Block().position.x + 16) << "over the block at once";
    EXPECT_FALSE(game->MayRestore()) << "the field is shown";
}

TEST_F(CraneTest, TheCreatureWalksAtItsSpeedAsGivenStandingAt0AndBackwardsBelow) {
    // Its walk from (380, 300) toward (680, 300), 0.5 s after the game has been made.
    struct Case {
        float speed, movedX;
    };
    // A speed of 0.3 makes about 50 units in half a second, so about 100 a second. The sign is
    // kept: -0.3 walks the same distance away from the target.
    for (const Case& c : {Case{0.3f, 49.95f}, Case{0.0f, 0.0f}, Case{-0.3f, -49.95f}}) {
        TWordsDesc d = set_f_fixture::CraneDescription();
        for (TSpriteStates& sprite : d.Sprites_Desc_States)
            if (sprite.id == 3) sprite.speed = c.speed;
        ASSERT_NE(MakeCrane(d), nullptr) << c.speed;
        TSpriteStates& walker = *game->GetSpriteById(3);
        // Read after the game is made, so frames already run by then do not count as walked
        // distance.
        const float from = walker.position.x;
        harness->frames(30);
        EXPECT_NEAR(walker.position.x - from, c.movedX, 0.5f) << c.speed;
        // Start and target share y 300, so the walk must not change it at all.
        EXPECT_EQ(walker.position.y, 300.0f) << c.speed;
    }
}

TEST_F(CraneTest, WithoutItsSpritesTheCraneStaysStillAndItsSkipSolves) {
    TWordsDesc d = set_f_fixture::CraneDescription();
    // One missing record is enough to make the whole crane inert.
    d.Sprites_Desc_States.erase(d.Sprites_Desc_States.begin() + 2);
    ASSERT_NE(MakeCrane(d), nullptr);
    EXPECT_TRUE(game->m_bInert);
    // The block's start cell, row 0 of column 1, where a working crane would begin to fetch.
    ClickAt({kCraneLeft + kCraneCell + 16, kCraneTop + 16});
    harness->frames(5);
    EXPECT_EQ(game->m_nPhase, CEnergyChain_3::kPhaseIdle);
    EXPECT_GE(harness->skip(), 0);
}

TEST_F(CraneTest, TheHiddenToolbarPanelComesBackWithTheGamesEnd) {
    TWordsDesc d = set_f_fixture::CraneDescription();
    MiniGameFixture fixture = set_f_fixture::Fixture(kCraneType, d);
    // The parameter belongs to the game record, which MakeCrane does not take, so the harness is
    // built by hand here too.
    fixture.game.game_params = {"inventory_visible:FALSE"};
    harness.reset();
    harness = std::make_unique<MiniGameHarness>();
    ASSERT_TRUE(harness->make(kCraneType, fixture));
    game = dynamic_cast<CEnergyChain_3*>(harness->game());
    ASSERT_NE(game, nullptr);
    CBaseGui* toolbar = GetGuiManager().GetDialog(2, "toolbar_panel");
    ASSERT_NE(toolbar, nullptr);
    EXPECT_FALSE(toolbar->IsVisible());
    harness->frames(50);
    game->Skip();
    ASSERT_GE(FramesUntilClosed(600), 0);
    // Checked only after the window has closed, as the panel is to come back with the end of the
    // game.
    EXPECT_TRUE(toolbar->IsVisible());
}

TEST_F(CraneTest, CellsShowTheirLooksUnderTheHeldBlockAndTheHandIsDrawnLast) {
    ASSERT_NE(MakeCrane(set_f_fixture::CraneDescription()), nullptr);
    FetchBlock();
    // The looks follow the pointer: the cells under the held block's mask are tested for the
    // column it points at.
    harness->move(CraneCellPoint(1, 0).x, CraneCellPoint(1, 0).y);
    harness->frame();
    // The block's own column is free again (2); column 2 and 3 stay plain.
    EXPECT_EQ(game->CellAt(0, 1)->state, CEnergyChain_3::kCellFree);
    EXPECT_EQ(game->CellAt(1, 1)->state, CEnergyChain_3::kCellFree);
    EXPECT_EQ(game->CellAt(0, 2)->state, CEnergyChain_3::kCellPlain);
    const TSpriteStates& cells = *game->GetSpriteById(1);
    const std::vector<::Sprite*>& looks = cells.m_vImages[TSpriteStates::kStatesList];
    // The state of a cell is the index of its look, and the highest one used here is 5.
    ASSERT_GT(looks.size(), 5u);
    const std::vector<RecordedDraw> draws = harness->lastFrameDraws();
    auto drawnAt = [&](size_t look, const engVector& corner) {
        std::vector<RecordedDraw> of;
        for (const RecordedDraw& draw : draws)
            if (draw.call.handle == looks[look]->GetTexture()) of.push_back(draw);
        // Draws are first narrowed to the texture of one look, then searched for a quad of 32 by
        // 32 at the cell's corner.
        return DrawnQuadAt(of, corner.x, corner.y, corner.x + 32, corner.y + 32);
    };
    EXPECT_TRUE(drawnAt(2, {kCraneLeft + kCraneCell, kCraneTop})) << "free under the held block";
    EXPECT_TRUE(drawnAt(1, {kCraneLeft + 2 * kCraneCell, kCraneTop}));
    // The hand's picture is the last sprite drawn.
    const ::Sprite* hand = ShownSpriteImage(game->m_pHand);
    ASSERT_NE(hand, nullptr);
    // Both hold the index of a last match. Equal values mean that no sprite was drawn after the
    // hand.
    size_t lastSprite = 0, handAt = 0;
    for (size_t i = 0; i < draws.size(); ++i) {
        if (draws[i].call.handle == hand->GetTexture()) handAt = i;
        for (const TSpriteStates& sprite : game->words.Sprites_Desc_States)
            if (const ::Sprite* image = ShownSpriteImage(&sprite); image && draws[i].call.handle == image->GetTexture())
                lastSprite = i;
    }
    // 0 would also be the value if the hand had not been found, so it is ruled out first.
    EXPECT_GT(handAt, 0u);
    EXPECT_EQ(handAt, lastSprite);
    // An occupied cell under the held block shows 3, elsewhere 5.
    game->CellAt(0, 2)->occupied = 1;
    TSpriteStates single = Block();
    single.neighbors = "1";
    EXPECT_FALSE(game->TestPiecePlacement(single, *game->CellAt(0, 2)));
    EXPECT_EQ(game->CellAt(0, 2)->state, CEnergyChain_3::kCellTaken);
    // Without a piece being tested the same cell changes from the taken look to the occupied one.
    game->ShowOccupiedCells();
    EXPECT_EQ(game->CellAt(0, 2)->state, CEnergyChain_3::kCellOccupied);
}

}  // namespace
