// The knight's-move board (286) on the harness: the two legs of a move in their order, picking up
// and delivering, the goal lit only by the matching key and closed to the knight while dark,
// inactive squares, the last move's reset and no reset without a count, the move sound not started
// again while it plays, a delivered item picked up again, nothing but items picked up, sprites placed
// off the board, the moves counter's drawing, no state text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/resources/BitmapFont.h"
#include "minigames/set_e/KnightsMove3.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/KnightsMoveFixture.h"
#include "tests/minigames/set_e/SetETestSupport.h"

namespace {

using KnightLayout = knights_move_fixture::Layout;
constexpr int kKnightType = 286;
// List places of the fixture's sprites: the two squares, then the knight, the item and the goal.
constexpr int kKnight = 2, kItem = 3, kGoal = 4;

// Cells are passed as engVector with the row in x and the column in y, while screen positions have
// x across. The cell {2, 1} is therefore two rows down and one column right.
class KnightsMoveTest : public SetEGameTest<CKnightsMove_3> {
protected:
    // Waits for the input gate after the set-up, so that a test's first click already counts.
    // Gives null when the game could not be made, which is why the tests wrap it in ASSERT_TRUE.
    CKnightsMove_3* Make(const KnightLayout& layout = {}) {
        if (!MakeGame(kKnightType, knights_move_fixture::Fixture(layout))) return nullptr;
        UntilGateOpen();
        return game;
    }
    // A reference into the game's own sprite list, so its address can be compared with m_pCarried.
    // It belongs to the current game: after another Make it has to be fetched again.
    TSpriteStates& At(int i) { return game->words.Sprites_Desc_States.at(static_cast<size_t>(i)); }
    // The pointer is parked at (100, 700) afterwards, so that no square stays hovered under it and
    // changes the looks the tests read.
    void Click(float row, float column) {
        const engVector at = knights_move_fixture::CellOnScreen(row, column);
        PressFrame(*harness, at.x, at.y);
        harness->move(100, 700);
    }
    // Frames until the knight stands still (at most 120); false when it never does.
    bool UntilStill() {
        // The state is read before a frame is run, so a knight that never set off returns at once.
        // A game the harness no longer holds counts as still, and that comparison comes first so
        // that its state is not read.
        for (int i = 0; i < 120; ++i) {
            if (harness->game() != game || game->m_nState != CKnightsMove_3::kMoving) return true;
            harness->frame();
        }
        return false;
    }
    // The column drives x and the row drives y: Corner(2, 1) lies one cell to the right of the
    // board's corner and two cells below it.
    static engVector Corner(float row, float column) {
        return {knights_move_fixture::kBoardX + column * knights_move_fixture::kCell,
                knights_move_fixture::kBoardY + row * knights_move_fixture::kCell};
    }
};

TEST_F(KnightsMoveTest, PicksTheItemUpAndDeliversItWalkingTheRowsFirstAndWins) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(At(kKnight).position, Corner(0, 0));
    EXPECT_EQ(At(kItem).position, Corner(2, 1));
    // On a board of 3 by 3 a knight at (0, 0) has just two moves, (2, 1) and (1, 2). The square
    // (1, 1) is a diagonal step and stays unlit.
    EXPECT_EQ(game->CellAt({2, 1})->m_nState, CKnightsMove_3::kCellReachable);
    EXPECT_EQ(game->CellAt({1, 2})->m_nState, CKnightsMove_3::kCellReachable);
    EXPECT_EQ(game->CellAt({1, 1})->m_nState, CKnightsMove_3::kCellNormal);
    Click(2, 1);
    EXPECT_EQ(CountSound(*harness, "km_press"), 1);
    EXPECT_EQ(CountSound(*harness, "km_move"), 1);
    // The move is paid for when it is clicked, 5 - 1 = 4, not when the knight arrives.
    EXPECT_EQ(game->m_nMovesLeft, 4);
    // (2, 1) away: down the rows to (2, 0) first.
    EXPECT_FLOAT_EQ(At(kKnight).position.x, Corner(0, 0).x);
    // Read while the knight is still on its first leg: y lies strictly between rows 0 and 2, and x
    // has not changed yet.
    EXPECT_GT(At(kKnight).position.y, Corner(0, 0).y);
    EXPECT_LT(At(kKnight).position.y, Corner(2, 0).y);
    ASSERT_TRUE(UntilStill());
    EXPECT_EQ(At(kKnight).position, Corner(2, 1));
    EXPECT_EQ(game->m_pCarried, &At(kItem));
    // From (2, 1) the square (0, 2) is two rows up and one column right. (1, 2), lit before, is
    // now a diagonal neighbour and has to go dark.
    EXPECT_EQ(game->CellAt({0, 2})->m_nState, CKnightsMove_3::kCellReachable) << "lit from the new cell";
    EXPECT_EQ(game->CellAt({1, 2})->m_nState, CKnightsMove_3::kCellNormal);
    Click(0, 2);
    ASSERT_TRUE(UntilStill());
    EXPECT_EQ(At(kItem).position, Corner(0, 2)) << "carried along";
    EXPECT_TRUE(At(kItem).accept_good_state);
    EXPECT_EQ(At(kItem).m_nImage, CKnightsMove_3::kImageLit);
    EXPECT_EQ(At(kGoal).m_nImage, CKnightsMove_3::kImageLit) << "the keys match";
    EXPECT_EQ(game->m_pCarried, nullptr);
    EXPECT_GE(FramesUntilClosed(*harness, 120), 0);
}

TEST_F(KnightsMoveTest, ABoardOfSixtyFiveColumnsIsWhole) {
    KnightLayout wide;
    wide.rows = 3;
    wide.columns = 65;
    wide.active.clear();
    // The active list is emptied because its entries run row by row for one board size; 3 rows of
    // 65 columns would need 195 of them.
    ASSERT_TRUE(Make(wide));
    ASSERT_EQ(game->m_Board.size(), 3u);
    EXPECT_EQ(game->m_Board[0].size(), 65u);
    EXPECT_EQ(LogLinesWith("held there"), 0);
}

TEST_F(KnightsMoveTest, OneRowTwoColumnsAwayWalksTheColumnsFirst) {
    KnightLayout layout;
    // A dark goal refuses the knight, so it must not stand on (1, 2), the square this test moves
    // to.
    layout.placed[2].cell = {2, 2};
    ASSERT_TRUE(Make(layout));
    Click(1, 2);
    // The longer leg is walked first. For (1, 2) that is the two columns, so x grows while y still
    // has its starting value; for (2, 1) it is the two rows.
    EXPECT_FLOAT_EQ(At(kKnight).position.y, Corner(0, 0).y);
    EXPECT_GT(At(kKnight).position.x, Corner(0, 0).x);
    ASSERT_TRUE(UntilStill());
    EXPECT_EQ(At(kKnight).position, Corner(1, 2));
    EXPECT_EQ(game->m_pCarried, nullptr);
    EXPECT_EQ(game->m_nState, CKnightsMove_3::kWaiting);
}

TEST_F(KnightsMoveTest, InactiveSquaresAreNeverHoveredNorClickedAndADarkGoalCostsNoMove) {
    KnightLayout layout;
    layout.active = "1|1|1|1|1|1|1|0|1";  // (2, 1) inactive
    layout.placed[2].cell = {1, 2};        // the goal on a reachable square
    // The active entries run row by row, so square (row, column) is entry row * 3 + column: (2, 1)
    // is entry 7 counted from 0, the only "0".
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(game->CellAt({2, 1})->m_nState, CKnightsMove_3::kCellNormal) << "not lit though a knight's move away";
    const engVector over = knights_move_fixture::CellOnScreen(0, 1);
    harness->move(over.x, over.y);
    harness->frame();
    // Hovering needs an active square, not a reachable one: (0, 1) is no knight's move from (0, 0)
    // and still lights.
    EXPECT_EQ(game->CellAt({0, 1})->m_nState, CKnightsMove_3::kCellHover);
    const engVector off = knights_move_fixture::CellOnScreen(2, 1);
    // The pointer goes straight from a hovered square to an inactive one. Nothing new is hovered
    // there, yet the old square must be put back.
    harness->move(off.x, off.y);
    harness->frame();
    EXPECT_EQ(game->CellAt({2, 1})->m_nState, CKnightsMove_3::kCellNormal);
    EXPECT_EQ(game->CellAt({0, 1})->m_nState, CKnightsMove_3::kCellNormal) << "the last hovered one goes back";
    Click(2, 1);
    EXPECT_EQ(CountSound(*harness, "km_press"), 0);
    EXPECT_EQ(game->m_nState, CKnightsMove_3::kWaiting);
    Click(1, 2);
    // Unlike the inactive square, the dark goal takes the press and plays its sound; only the move
    // and its cost are refused.
    EXPECT_EQ(CountSound(*harness, "km_press"), 1);
    EXPECT_EQ(game->m_nState, CKnightsMove_3::kWaiting);
    EXPECT_EQ(game->m_nMovesLeft, 5) << "the dark goal refused the move";
    EXPECT_EQ(game->m_vKnightCell, (engVector{0, 0}));
    EXPECT_EQ(At(kKnight).position, Corner(0, 0));
}

TEST_F(KnightsMoveTest, TheLastMoveResetsAtOnce) {
    KnightLayout layout;
    layout.moves = 2;
    ASSERT_TRUE(Make(layout));
    Click(2, 1);
    ASSERT_TRUE(UntilStill());
    // The item has to be in hand here, or the reset below would have nothing to take from the
    // knight and put back.
    ASSERT_EQ(game->m_pCarried, &At(kItem));
    EXPECT_EQ(game->m_nMovesLeft, 1);
    // This click brings the count from 1 to 0, and the reset comes within it: count, knight and
    // item are back at their start without UntilStill.
    Click(0, 0);
    EXPECT_EQ(game->m_nState, CKnightsMove_3::kWaiting) << "the move is not shown";
    EXPECT_EQ(game->m_nMovesLeft, 2);
    EXPECT_EQ(game->m_vKnightCell, (engVector{0, 0}));
    EXPECT_EQ(At(kKnight).position, Corner(0, 0));
    EXPECT_EQ(At(kItem).position, Corner(2, 1));
    EXPECT_EQ(game->m_pCarried, nullptr);
}

TEST_F(KnightsMoveTest, WithNoMovesGivenTheCountGoesBelowZeroAndNeverResets) {
    KnightLayout layout;
    layout.moves = 0;
    ASSERT_TRUE(Make(layout));
    Click(2, 1);
    EXPECT_EQ(game->m_nState, CKnightsMove_3::kMoving) << "the move is shown";
    ASSERT_TRUE(UntilStill());
    // The first move takes the count from 0 to -1, so it never lands on 0 as 1 - 1 does in the
    // test above, and the knight keeps its new square and the item.
    EXPECT_EQ(game->m_nMovesLeft, -1);
    EXPECT_EQ(game->m_vKnightCell, (engVector{2, 1}));
    EXPECT_EQ(game->m_pCarried, &At(kItem));
}

TEST_F(KnightsMoveTest, TheMoveSoundDoesNotStartAgainWhileItPlays) {
    ASSERT_TRUE(Make());
    Click(2, 1);
    ASSERT_TRUE(UntilStill());
    ASSERT_EQ(CountSound(*harness, "km_move"), 1);
    // Asked before the second click, because the sound may or may not have ended during the walk.
    // Still playing, the count stays 1; ended, the click starts it a second time.
    const bool playing = GetMediaServices().sound->IsPlayingName("km_move");
    Click(0, 2);
    EXPECT_EQ(CountSound(*harness, "km_move"), playing ? 1 : 2);
}

TEST_F(KnightsMoveTest, AWrongKeyDeliversButLeavesTheGoalDark) {
    KnightLayout layout;
    layout.placed[2].key = 8;
    ASSERT_TRUE(Make(layout));
    Click(2, 1);
    ASSERT_TRUE(UntilStill());
    Click(0, 2);
    ASSERT_TRUE(UntilStill());
    // Winning hangs on the items reaching their squares, not on the goal being lit, so the game
    // closes with the goal dark.
    EXPECT_TRUE(At(kItem).accept_good_state);
    EXPECT_NE(At(kGoal).m_nImage, CKnightsMove_3::kImageLit);
    EXPECT_GE(FramesUntilClosed(*harness, 120), 0) << "every item delivered";
}

// The knight picks up items only: a knight landing empty-handed on the lit goal would otherwise carry
// the goal away, and one landing on (0, 0) a square sprite, whose "icon_position" is (0, 0) too.
TEST_F(KnightsMoveTest, AnEmptyHandedKnightLandingOnTheLitGoalOrTheCornerPicksNothingUp) {
    KnightLayout layout;
    layout.rows = layout.columns = 4;
    layout.active = "1|1|1|1|1|1|1|1|1|1|1|1|1|1|1|1";
    layout.moves = 20;
    layout.placed = {{10, {0, 0}}, {5, {2, 1}, {0, 2}, 7}, {20, {2, 3}, {-1, -1}, 7}, {5, {3, 3}, {3, 0}, 0}};
    // The item at (3, 3) is never fetched, which keeps the game open after the first delivery. The
    // test makes seven moves, so a count of 20 never runs out and resets the board.
    ASSERT_TRUE(Make(layout));
    const engVector goalAt = At(kGoal).position;
    Click(2, 1);
    ASSERT_TRUE(UntilStill());
    Click(0, 2);
    ASSERT_TRUE(UntilStill());
    ASSERT_EQ(At(kGoal).m_nImage, CKnightsMove_3::kImageLit) << "the first item delivered";
    // Each cell is one knight's move from the one before, starting at (0, 2). The first is the lit
    // goal's square and the last is the corner.
    for (const engVector& cell : {engVector{2, 3}, engVector{3, 1}, engVector{1, 2}, engVector{0, 0}}) {
        SCOPED_TRACE(::testing::Message() << cell.x << ", " << cell.y);
        Click(cell.x, cell.y);
        ASSERT_TRUE(UntilStill());
        EXPECT_EQ(game->m_vKnightCell, cell);
        EXPECT_EQ(game->m_pCarried, nullptr);
    }
    Click(1, 2);
    ASSERT_TRUE(UntilStill());
    // A carried sprite moves with the knight, so a goal picked up at (2, 3) would have left its
    // place during the moves since.
    EXPECT_EQ(At(kGoal).position, goalAt) << "the goal stays on its square";
    EXPECT_EQ(game->m_nState, CKnightsMove_3::kWaiting);
}

TEST_F(KnightsMoveTest, ADeliveredItemPickedUpAgainStaysCounted) {
    KnightLayout layout;
    layout.placed.push_back({5, {1, 0}, {0, 0}, 0});  // a second item, never reached
    // With the second item still undelivered the first delivery does not end the game, so the
    // knight can go back to the first.
    ASSERT_TRUE(Make(layout));
    Click(2, 1);
    ASSERT_TRUE(UntilStill());
    Click(0, 2);
    ASSERT_TRUE(UntilStill());
    ASSERT_TRUE(At(kItem).accept_good_state);
    Click(2, 1);  // the item's start square again
    ASSERT_TRUE(UntilStill());
    EXPECT_EQ(game->m_pCarried, &At(kItem));
    // The delivered mark stays set while the item is in hand again; picking up does not take it
    // back.
    EXPECT_TRUE(At(kItem).accept_good_state);
    EXPECT_EQ(game->m_nState, CKnightsMove_3::kWaiting);
}

TEST_F(KnightsMoveTest, SpritesOffTheBoardAreNotPlacedAndAKnightOffItTakesNoClicks) {
    KnightLayout layout;
    layout.placed[1].cell = {3, 0};
    // The board's rows are 0 to 2, so an item in row 3 has no square.
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(LogLinesWith("icon_position"), 1);
    EXPECT_EQ(At(kItem).position, (engVector{0, 0})) << "left where the data put it";
    layout.placed[0].cell = {-1, 9};
    ASSERT_TRUE(Make(layout));
    // The item is still off the board and the knight has joined it, yet the log count below stays
    // at 1.
    EXPECT_FALSE(game->m_bKnightPlaced);
    Click(2, 1);
    EXPECT_EQ(CountSound(*harness, "km_press"), 0);
    EXPECT_EQ(game->m_nMovesLeft, 5);
    EXPECT_EQ(LogLinesWith("icon_position"), 1) << "logged once";
}

TEST_F(KnightsMoveTest, TheCounterShowsTheMovesLeftAtItsPlace) {
    MiniGameFixture f = knights_move_fixture::Fixture();
    const std::string fontPath = AddDigitFont(f, "km_digits");
    // Made without Make, because the font has to be added to the fixture first. Drawing does not
    // need the input gate open.
    ASSERT_TRUE(MakeGame(kKnightType, f));
    auto font = std::make_unique<BitmapFont>(fontPath.c_str());
    // The game only borrows this pointer; the local unique_ptr owns the font. It is cleared at the
    // end because the font dies with the test body, before the game does.
    game->m_pFont = font.get();
    game->m_nMovesLeft = 12;
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    // Two digits, each 6 wide and 10 high. The second starts 7 to the right of the first, at 507.
    EXPECT_TRUE(DrawnQuadAt(draws, 500, 100, 506, 110));
    EXPECT_TRUE(DrawnQuadAt(draws, 507, 100, 513, 110));
    game->m_pFont = nullptr;
}

TEST_F(KnightsMoveTest, KeepsNoStateTextAndTheSkipEndsAtOnce) {
    ASSERT_TRUE(Make());
    EXPECT_FALSE(game->LoadState("<Serialize/>"));
    // True means the game may end at once, with nothing left to play out.
    EXPECT_TRUE(game->Skip());
}

}  // namespace
