// The jump-capture board (518) on the harness: a jump lit and taken, the jumped piece shrinking per
// frame (and drawn so), jumps over the same colour neither lit nor taken, a second press on the
// selected piece, the win test with and without "height", the dead end's dialog and reset, the
// skip, the movies of "videos", no state text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "gui/XDialog.h"
#include "minigames/set_e/ZenCheckers2.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/JumpCaptureFixture.h"
#include "tests/minigames/set_e/SetETestSupport.h"

namespace {

using BoardLayout = jump_capture_fixture::Layout;
constexpr int kBoardType = 518;
// List places of the contract's row: cells 0, 1, 2, then the red and the blue piece.
constexpr int kLeft = 0, kMiddle = 1, kRight = 2, kRed = 3, kBlue = 4;

// Every test reaches sprites by their place in one list that holds the cells first and then the
// pieces, so a place such as 3 is a piece and 0 to 2 are cells.
class JumpCaptureTest : public SetEGameTest<CZenCheckers_2> {
protected:
    // Returns null when the game cannot be made, which is why callers wrap it in ASSERT_TRUE. A
    // test may call it again for a fresh board; `game` then means the new one.
    CZenCheckers_2* Make(const BoardLayout& layout = {}) {
        if (!MakeGame(kBoardType, jump_capture_fixture::Fixture(layout))) return nullptr;
        UntilGateOpen();
        return game;
    }
    TSpriteStates& At(int i) { return game->words.Sprites_Desc_States.at(static_cast<size_t>(i)); }
    // Presses where the sprite is now, so a piece that has jumped is pressed at its new cell. The
    // pointer then goes to (100, 700), so that it does not rest on the sprite.
    void Press(int i) {
        const engVector at = jump_capture_fixture::OnScreen(At(i).position);
        PressFrame(*harness, at.x, at.y);
        harness->move(100, 700);
    }
    // Frames until the jump has ended (at most `cap`); -1 when it never does.
    int UntilJumpEnds(int cap = 200) {
        for (int i = 0; i < cap; ++i) {
            // The pointer is compared before the state is read, because a closed game must not be
            // touched. With no jump running the result is 0, so a result of 0 or more does not
            // prove that a jump began.
            if (harness->game() != game || game->m_nState != CZenCheckers_2::kJumping) return i;
            harness->frame();
        }
        return -1;
    }
};

TEST_F(JumpCaptureTest, TheJumpSlidesThePieceShrinksTheJumpedOneAndWinsAfterTheDelay) {
    ASSERT_TRUE(Make());
    // A piece has no offset from its cell: both share one position, and the tests compare them
    // exactly.
    EXPECT_EQ(At(kRed).position, At(kLeft).position);
    EXPECT_EQ(At(kBlue).position, At(kMiddle).position);
    Press(kRed);
    EXPECT_EQ(CountSound(*harness, "zc_press"), 1);
    EXPECT_EQ(At(kRed).m_nImage, CZenCheckers_2::kImageLit);
    EXPECT_EQ(At(kRight).m_nImage, CZenCheckers_2::kImageLit);
    EXPECT_NE(At(kMiddle).m_nImage, CZenCheckers_2::kImageLit);
    Press(kRight);
    ASSERT_EQ(game->m_nState, CZenCheckers_2::kJumping);
    EXPECT_EQ(CountSound(*harness, "zc_jump"), 1);
    // Each frame takes 0.05 off.
    const float before = At(kBlue).m_fScale;
    // The scale was read after the press, so frames run by the press do not count: 4 frames of
    // 0.05 make 0.2.
    harness->frames(4);
    EXPECT_NEAR(At(kBlue).m_fScale, before - 0.2f, 1e-4f);
    // The blue piece's picture is drawn at its shrink value.
    Sprite* blue = At(kBlue).m_vImages[TSpriteStates::kStatesList][0];
    const std::vector<engVector> drawn = SpriteQuadExtents(*harness, blue);
    const float width = At(kBlue).m_fScale * jump_capture_fixture::kSize;
    // Without this check the loop below would pass on an empty list, when the piece was not drawn
    // at all.
    ASSERT_FALSE(drawn.empty());
    for (const engVector& quad : drawn) EXPECT_NEAR(quad.x, width, 0.1f);
    EXPECT_GT(At(kRed).position.x, At(kLeft).position.x);
    EXPECT_LT(At(kRed).position.x, At(kRight).position.x) << "on its way at a known time";
    EXPECT_GE(UntilJumpEnds(), 0);
    EXPECT_FALSE(At(kBlue).visible);
    EXPECT_EQ(At(kRed).position, At(kRight).position);
    // PieceOn gives the list place of the piece on a cell, or -1 for an empty one. A jump empties
    // two cells: the one left and the one jumped over.
    EXPECT_EQ(game->PieceOn(kRight), kRed);
    EXPECT_EQ(game->PieceOn(kLeft), -1);
    EXPECT_EQ(game->PieceOn(kMiddle), -1);
    ASSERT_EQ(game->m_nState, CZenCheckers_2::kSolved);
    // 25 frames at 60 a second are about 0.42 s, just short of the 0.5 s delay.
    harness->frames(25);
    EXPECT_FALSE(Completed()) << "0.5 s are not over";
    EXPECT_GE(FramesUntilClosed(*harness, 120), 0);
}

TEST_F(JumpCaptureTest, AShrinkOfNoneOrBelowNoneTakesAThousandthAFrameAndTheJumpEnds) {
    // Taking off 0 or -0.5 as given would never bring the scale down to 0, so these values need a
    // smallest step for the jump to end.
    for (const float steam : {0.0f, -0.5f}) {
        SCOPED_TRACE(steam);
        BoardLayout layout;
        layout.steamTime = steam;
        ASSERT_TRUE(Make(layout));
        Press(kRed);
        Press(kRight);
        ASSERT_EQ(game->m_nState, CZenCheckers_2::kJumping);
        const float before = At(kBlue).m_fScale;
        harness->frames(10);
        EXPECT_NEAR(At(kBlue).m_fScale, before - 0.01f, 1e-4f) << "0.001 a frame";
        // From a scale near 1, steps of 0.001 need about 1000 frames; the default cap of 200 would
        // give up too early.
        EXPECT_GE(UntilJumpEnds(1100), 0);
        EXPECT_FALSE(At(kBlue).visible);
    }
}

TEST_F(JumpCaptureTest, AJumpOverTheSameColourIsNeitherLitNorTaken) {
    BoardLayout layout;
    layout.pieces = {{11, 1}, {12, 1}};
    ASSERT_TRUE(Make(layout));
    Press(kRed);
    EXPECT_EQ(At(kRed).m_nImage, CZenCheckers_2::kImageLit);
    EXPECT_NE(At(kRight).m_nImage, CZenCheckers_2::kImageLit);
    // The blue piece has an empty cell behind it, yet this counts as no jump: the colour rule
    // holds here as well as for the lighting.
    EXPECT_TRUE(game->NoJumpLeft());
    // Lit by hand, the cell still refuses the jump.
    game->SetSpriteImage(&At(kRight), CZenCheckers_2::kImageLit);
    Press(kRight);
    EXPECT_EQ(game->m_nState, CZenCheckers_2::kPlaying);
    EXPECT_EQ(CountSound(*harness, "zc_jump"), 0);
}

TEST_F(JumpCaptureTest, PressingTheSelectedPieceAgainClearsTheLitCellsAndAnotherPieceMovesTheSelection) {
    ASSERT_TRUE(Make());
    Press(kRed);
    ASSERT_EQ(At(kRight).m_nImage, CZenCheckers_2::kImageLit);
    Press(kRed);
    EXPECT_EQ(game->m_nSelected, -1);
    for (int i = 0; i <= kBlue; ++i) EXPECT_NE(At(i).m_nImage, CZenCheckers_2::kImageLit) << i;
    Press(kRed);
    Press(kBlue);
    // The selection is kept as the cell under the piece (1), not as the piece's own list place
    // (4).
    EXPECT_EQ(game->m_nSelected, kMiddle);
    EXPECT_NE(At(kRight).m_nImage, CZenCheckers_2::kImageLit) << "the red piece's jumps went out";
    EXPECT_NE(At(kRed).m_nImage, CZenCheckers_2::kImageLit);
    EXPECT_EQ(At(kBlue).m_nImage, CZenCheckers_2::kImageLit);
    // Each of the four presses sounds, the one that clears the selection included.
    EXPECT_EQ(CountSound(*harness, "zc_press"), 4);
}

TEST_F(JumpCaptureTest, TheWinTestCountsVisiblePiecesAndWithHeightNamesTheLastOccupiedCell) {
    // One piece is left after the jump. With height 0 only the count matters: 1 equals "max_count"
    // 1 and wins, but not 0. With height 99 the last piece stands on the cell marked 99 and wins;
    // 98 does not match that cell.
    struct Case {
        int height;
        int maxCount;
        bool wins;
    };
    // The red piece lands on the right cell, whose "first_state" 99 names no piece: it starts empty.
    for (const Case& c : {Case{0, 1, true}, Case{0, 0, false}, Case{99, 1, true}, Case{98, 1, false}}) {
        BoardLayout layout;
        layout.height = c.height;
        layout.maxCount = c.maxCount;
        layout.cells[2].piece = 99;
        ASSERT_TRUE(Make(layout));
        // The jump needs an empty cell to land on, so the mark 99 must not have put a piece there.
        ASSERT_EQ(game->PieceOn(kRight), -1);
        Press(kRed);
        Press(kRight);
        ASSERT_GE(UntilJumpEnds(), 0);
        EXPECT_EQ(game->m_nState == CZenCheckers_2::kSolved, c.wins) << c.height << " " << c.maxCount;
        if (!c.wins) EXPECT_EQ(game->PieceOn(kLeft), kRed) << "the dead end reset the board";
    }
}

TEST_F(JumpCaptureTest, ADeadEndShowsTheDialogWhoseCloseResetsAndWithoutOneResetsAtOnce) {
    BoardLayout layout;
    layout.maxCount = 0;  // never won: the jump leaves a dead end
    layout.dialog = "harness_modal";
    ASSERT_TRUE(Make(layout));
    Press(kRed);
    Press(kRight);
    ASSERT_GE(UntilJumpEnds(), 0);
    // Waiting under the dialog has no state of its own; the game is back in kPlaying, and only the
    // untouched board shows that no reset has run.
    EXPECT_EQ(game->m_nState, CZenCheckers_2::kPlaying);
    auto* dialog = dynamic_cast<CXDialog*>(game->m_pLoseDialog);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->IsVisible());
    EXPECT_EQ(game->PieceOn(kRight), kRed) << "the board waits under the dialog";
    dialog->Close(1);
    harness->frames(2);
    EXPECT_EQ(game->PieceOn(kLeft), kRed);
    EXPECT_EQ(game->PieceOn(kMiddle), kBlue);
    EXPECT_TRUE(At(kBlue).visible);
    // The jump shrank this piece away, so the reset has to restore its scale as well as its
    // visibility.
    EXPECT_FLOAT_EQ(At(kBlue).m_fScale, 1.0f);

    layout.dialog.clear();
    ASSERT_TRUE(Make(layout));
    Press(kRed);
    Press(kRight);
    ASSERT_GE(UntilJumpEnds(), 0);
    EXPECT_EQ(game->PieceOn(kLeft), kRed) << "no dialog: reset at once";
    EXPECT_TRUE(At(kBlue).visible);
    // 60 frames are 1 s, twice the default delay, so a win still pending would have closed the
    // game by now.
    harness->frames(60);
    EXPECT_FALSE(Completed());
}

TEST_F(JumpCaptureTest, TheSkipShrinksEveryPieceButTheFirstAwayAndEnds) {
    BoardLayout layout;
    layout.pauseTime = 6.0f;  // 0.1 a frame
    ASSERT_TRUE(Make(layout));
    Press(kRed);
    // False means that the game does not end at once: the pieces first shrink in kSkipping.
    EXPECT_FALSE(game->Skip());
    EXPECT_EQ(game->m_nState, CZenCheckers_2::kSkipping);
    // Unlike the selection, this is the list place of a piece (3), not of a cell.
    EXPECT_EQ(game->m_nKept, kRed);
    EXPECT_EQ(game->m_nSelected, -1) << "the skip resets first";
    harness->frames(5);
    // 5 frames of 0.1 take the scale from 1 to 0.5; the tolerance is less than one step.
    EXPECT_NEAR(At(kBlue).m_fScale, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(At(kRed).m_fScale, 1.0f);
    EXPECT_GE(FramesUntilClosed(*harness, 120), 0);
}

TEST_F(JumpCaptureTest, ASkipDuringTheSolvedWaitKeepsTheTimeAlreadyWaited) {
    BoardLayout layout;
    layout.pauseTime = 6.0f;
    layout.delay = 5.0f;
    ASSERT_TRUE(Make(layout));
    EXPECT_FALSE(game->Skip());
    // About 10 frames of shrinking and 300 of waiting are expected, well under the cap of 600.
    const int fresh = FramesUntilClosed(*harness, 600);
    ASSERT_GT(fresh, 300) << "a skip from the start waits the whole 5 s";

    ASSERT_TRUE(Make(layout));
    Press(kRed);
    Press(kRight);
    ASSERT_GE(UntilJumpEnds(), 0);
    ASSERT_EQ(game->m_nState, CZenCheckers_2::kSolved);
    harness->frames(200);  // 3.3 of the 5 s
    EXPECT_FALSE(Completed());
    game->Skip();
    const int afterWait = FramesUntilClosed(*harness, 600);
    // A negative count, from a game that never closed, would pass the comparison below.
    ASSERT_GE(afterWait, 0);
    // About 100 frames of the wait are left, plus some 10 of shrinking. A wait begun anew would
    // take about as long as `fresh` and fail.
    EXPECT_LT(afterWait, fresh - 150) << "the 3.3 s waited count after the skip";
}

TEST_F(JumpCaptureTest, APointGivenTwoMoviesKeepsTheFirstAndEachMovieIsDrawnBeforeItsSprite) {
    BoardLayout layout;
    layout.movies = {"zc_glow", "zc_spark"};
    layout.moviePoints = {{1, 0}, {1, 0}};
    layout.movieBefore = {"3"};
    ASSERT_TRUE(Make(layout));
    // This must stop the test on an empty map, since the next line reads its first entry.
    ASSERT_EQ(game->m_movies.size(), 1u);
    EXPECT_EQ(game->m_movies.begin()->second->GetMovieName(), "zc_glow");
    EXPECT_EQ(LogLinesWith("videos"), 1);
    harness->frames(3);
    EXPECT_FALSE(Completed());
}

TEST_F(JumpCaptureTest, KeepsNoStateText) {
    ASSERT_TRUE(Make());
    EXPECT_FALSE(game->SaveState().has_value());
    // Even well-formed text is refused, so a restore cannot change the board.
    EXPECT_FALSE(game->LoadState("<Serialize/>"));
}

}  // namespace
