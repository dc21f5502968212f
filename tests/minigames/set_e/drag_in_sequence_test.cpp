// The numbers carried to receivers in sequence (276) on the harness: the token taken, loaded and
// dropped in order to the solve (its carried number drawn), a number out of order resetting the
// game at once or after its result movie (the token then in hand again), a sub-receiver locked
// until the main sequence needs its number, the hide button, and the state text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/StateRecords.h"
#include "minigames/set_e/DragInSequence.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/DragInSequenceFixture.h"
#include "tests/minigames/set_e/SetETestSupport.h"
#include "xml/XmlFiles.h"

namespace {

using SequenceLayout = drag_in_sequence_fixture::Layout;
using drag_in_sequence_fixture::Centre;
using drag_in_sequence_fixture::SourceCorner;
// The game type number handed to MakeGame together with the fixture built from a layout.
constexpr int kSequenceType = 276;
// Points to click, each the centre of a square given by its corner and its side: the token at its
// start, the main receiver and the sub-receiver.
const engVector kTake = Centre(drag_in_sequence_fixture::kToken, drag_in_sequence_fixture::kTokenSide);
const engVector kDrop = Centre(drag_in_sequence_fixture::kMain, drag_in_sequence_fixture::kMainSide);
const engVector kSubAt = Centre(drag_in_sequence_fixture::kSub, drag_in_sequence_fixture::kTokenSide);

// Plays through clicks at screen points, then reads the game's own fields. The clicks run frames
// themselves, so a check after one sees the game as it stands once those frames have passed.
class DragInSequenceTest : public SetEGameTest<CDragInSequence> {
protected:
    // Returns null when the game cannot be made, so the ASSERT_TRUE around a call ends the test
    // before anything uses `game`. It waits for the gate to open first, so that the clicks after
    // it reach the game. A second call in one test starts over with a new game and possibly
    // another layout.
    CDragInSequence* Make(const SequenceLayout& layout = {}) {
        if (!MakeGame(kSequenceType, drag_in_sequence_fixture::Fixture(layout))) return nullptr;
        UntilGateOpen();
        return game;
    }
    // `settle` is the number of frames run after the press, to let the game act on it before a
    // check.
    void Click(const engVector& at, int settle = 1) {
        PressFrame(*harness, at.x, at.y);
        harness->frames(settle);
    }
    // Carries one number: token, source, receiver. The token is clicked only when it is not yet
    // held, because after a result movie the game puts it back in hand and it is no longer at its
    // start. The number is not checked here, so a test can also give a wrong one.
    void Give(int number, const engVector& to, int settle = 1) {
        if (game->m_pHeld != game->m_pToken) Click(kTake);
        Click(Centre(SourceCorner(number), drag_in_sequence_fixture::kTokenSide));
        Click(to, settle);
    }
};

// The default layout asks for 3 and then 1. The first half checks each click of the carry on its
// own; the second number then goes through Give, which has to take the token again because the
// drop sent it home.
TEST_F(DragInSequenceTest, NumbersCarriedInOrderSolveTheGame) {
    ASSERT_TRUE(Make());
    Click(kTake);
    EXPECT_EQ(game->m_nState, CDragInSequence::kDragging);
    EXPECT_EQ(game->m_pHeld, game->m_pToken);
    Click(Centre(SourceCorner(3), drag_in_sequence_fixture::kTokenSide));
    EXPECT_EQ(game->m_nCarried, 3);
    EXPECT_EQ(game->m_pToken->m_nImage, 6) << "look 3 showing the number 3";
    EXPECT_EQ(CountSound(*harness, "dq_load"), 1);
    Click(kDrop);
    EXPECT_EQ(game->m_Main, (std::vector<int>{3}));
    EXPECT_EQ(game->m_nState, CDragInSequence::kIdle);
    EXPECT_EQ(game->m_pToken->position, drag_in_sequence_fixture::kToken) << "back at its start";
    EXPECT_EQ(game->m_nCarried, 0);
    Give(1, kDrop);
    EXPECT_GE(FramesUntilClosed(*harness, 60), 0);
}

// Runs the same mistake twice, 2 given where 1 is due, first without and then with result movies.
// The reset empties the whole main list, so the correct 3 is lost along with the wrong 2.
TEST_F(DragInSequenceTest, ANumberOutOfOrderResetsAtOnceOrAfterItsMovieWithTheTokenInHandAgain) {
    ASSERT_TRUE(Make());
    Give(3, kDrop);
    Give(2, kDrop);
    EXPECT_TRUE(game->m_Main.empty()) << "reset at once";
    EXPECT_EQ(game->m_nState, CDragInSequence::kIdle);

    SequenceLayout layout;
    // Movie names for the receiver's results, separated by bars. With them a drop leads to
    // kMainMovie instead of straight back to idle.
    layout.movies = "dq_got_1|dq_got_2|dq_got_3";
    ASSERT_TRUE(Make(layout));
    Give(3, kDrop);
    EXPECT_EQ(game->m_nState, CDragInSequence::kMainMovie);
    EXPECT_FALSE(game->m_pToken->visible) << "hidden while the movie plays";
    // Long enough for the movie to end; the state after it shows whether the drop was right
    // (dragging) or wrong (idle).
    harness->frames(20);
    EXPECT_EQ(game->m_nState, CDragInSequence::kDragging) << "after the movie the token is in hand again";
    EXPECT_EQ(game->m_pHeld, game->m_pToken);
    EXPECT_TRUE(game->m_pToken->visible);
    EXPECT_EQ(game->m_Main, (std::vector<int>{3}));
    // The token is already in hand, so the source is clicked directly, without a click on the
    // token's start.
    Click(Centre(SourceCorner(2), drag_in_sequence_fixture::kTokenSide));
    Click(kDrop);
    EXPECT_EQ(game->m_nState, CDragInSequence::kMainMovie);
    harness->frames(20);
    EXPECT_EQ(game->m_nState, CDragInSequence::kIdle) << "reset after the movie";
    EXPECT_TRUE(game->m_Main.empty());
}

TEST_F(DragInSequenceTest, ASubReceiverStaysLockedUntilTheMainSequenceNeedsItsNumber) {
    SequenceLayout layout;
    // The main receiver wants 3 and then 5. No source is used for the 5: the solved sub-receiver
    // itself is carried there as that number.
    layout.target = "3|5";
    layout.sub = true;
    ASSERT_TRUE(Make(layout));
    TSpriteStates* sub = game->FindSpriteByMutex(CDragInSequence::kSub);
    ASSERT_TRUE(sub);
    // 1 and then 2 complete the sub-receiver's own sequence. That alone does not free it:
    // accept_good_state stays true, which here means locked, as long as the main receiver still
    // waits for 3.
    Give(1, kSubAt);
    Give(2, kSubAt);
    EXPECT_EQ(sub->need_state, 1) << "solved";
    EXPECT_TRUE(sub->accept_good_state) << "but the main sequence needs 3 first";
    Click(kSubAt);
    EXPECT_EQ(game->m_nState, CDragInSequence::kIdle) << "a locked sub-receiver is not taken";
    Give(3, kDrop);
    // One more frame before the lock is read, on top of the one Give runs after the drop.
    harness->frame();
    EXPECT_FALSE(sub->accept_good_state) << "5 is needed next";
    // The same click that did nothing before now takes the sub-receiver. It becomes the held
    // sprite in the token's place, carries 5 without a visit to a source, and the token is hidden
    // meanwhile.
    Click(kSubAt);
    EXPECT_EQ(game->m_pHeld, sub);
    EXPECT_EQ(game->m_nCarried, 5);
    EXPECT_FALSE(game->m_pToken->visible);
    Click(kDrop);
    EXPECT_EQ(game->m_Main, (std::vector<int>{3, 5}));
    EXPECT_GE(FramesUntilClosed(*harness, 60), 0);
}

// While hidden, the token must be out of reach as well as out of sight: a click at its place
// leaves the game idle, and the pointer over it does not give it the hover look. The button keeps
// working, since a second click on it brings the token back.
TEST_F(DragInSequenceTest, TheHideButtonHidesEveryOtherSpriteFromHovering) {
    ASSERT_TRUE(Make());
    const engVector hide = Centre(drag_in_sequence_fixture::kHide, drag_in_sequence_fixture::kTokenSide);
    Click(hide);
    EXPECT_TRUE(game->m_bHide);
    EXPECT_FALSE(game->m_pToken->visible);
    Click(kTake);
    EXPECT_EQ(game->m_nState, CDragInSequence::kIdle);
    harness->move(kTake.x, kTake.y);
    harness->frame();
    EXPECT_NE(game->m_pToken->m_nCounter, CDragInSequence::kLookHover) << "not hovered";
    Click(hide);
    EXPECT_FALSE(game->m_bHide);
    EXPECT_TRUE(game->m_pToken->visible);
}

// Saves in the middle of a result movie, with one number in each receiver. SaveState first runs
// the movie to its end, so the text describes a settled game and the state is kDragging
// afterwards.
TEST_F(DragInSequenceTest, TheStateTextHoldsTheSequencesAndComesBack) {
    SequenceLayout layout;
    layout.target = "3|5";
    layout.sub = true;
    layout.movies = "dq_got_1|dq_got_2|dq_got_3";
    ASSERT_TRUE(Make(layout));
    Give(1, kSubAt);
    Give(3, kDrop);
    ASSERT_EQ(game->m_nState, CDragInSequence::kMainMovie);
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(game->m_nState, CDragInSequence::kDragging) << "the movie played to its end first";
    std::vector<TIntAndVector> items;
    ASSERT_TRUE(LoadObjectFromXmlString(items, text->c_str()));
    // Seven records for this layout, with the main receiver at index 4 and the sub-receiver at
    // index 5. Each `path` holds the numbers received so far, and a sprite that receives none has
    // an empty one.
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items[4].path, (std::vector<int>{3})) << "the main receiver";
    EXPECT_EQ(items[5].int_, 1) << "the sub-receiver's last number";
    EXPECT_EQ(items[5].path, (std::vector<int>{1}));
    EXPECT_TRUE(items[0].path.empty());

    ASSERT_TRUE(Make(layout));
    // A text that cannot be read is refused, and the same game still accepts a good one
    // afterwards.
    EXPECT_FALSE(game->LoadState("not a state"));
    ASSERT_TRUE(game->LoadState(text->c_str()));
    EXPECT_EQ(game->m_Main, (std::vector<int>{3}));
    EXPECT_EQ(game->m_Subs.front().current, (std::vector<int>{1}));
    // Saving the restored game gives the very same text, so nothing that the text holds is lost or
    // changed on the way.
    EXPECT_EQ(game->SaveState(), text);
}

}  // namespace
