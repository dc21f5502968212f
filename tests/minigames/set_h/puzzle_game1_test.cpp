// The river crossing (171) on the harness: boarding into the seats (two for an empty list, one a
// listed seat), a character across from the boat, the guard rule on both banks, the boat refused
// without a driver, a lone passenger refused with the boat's error image, the crossing at its
// "speed" x 333 units a second (also of no speed), the error images for "pause_time" seconds (none
// without it; facing right the second one, none with one only), the solve with one aboard on either
// side, the images facing the right bank and their first order after a reset, a reset with both
// aboard and the crossing played to its end after it, no boat, the empty state text and the skip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/MiniGameDescription.h"
#include "minigames/set_h/PuzzleGame1.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetHMotionFixtures.h"
#include "tests/minigames/set_h/SetHGameTest.h"

namespace {

constexpr int kCrossingType = 171;
using CrossingLayout = puzzle_game1_fixture::Layout;
namespace pg1 = puzzle_game1_fixture;

// Characters have ids from 1 and the boat is 1000, so index 0 in the helpers is id 1. In the
// layouts below, a {100, n} character is guarded by the {200, n} one with the same n, and only a
// 100 serves as the boat's driver here.
class PuzzleGame1Test : public SetHGameTest<CPuzzleGame1, kCrossingType> {
protected:
    CPuzzleGame1* Make(const CrossingLayout& layout = {}) { return MakeGame(pg1::Fixture(layout)); }
    TSpriteStates* Character(int i) { return game->GetSpriteById(1 + i); }
    TSpriteStates* Boat() { return game->GetSpriteById(1000); }
    // A click costs two frames, the press and one more, and every countdown read after it is
    // already two frames shorter.
    void CrossingClick(const engVector& at) {
        PressFrame(*harness, at.x, at.y);
        harness->frames(1);
    }
    // Clicks the boat at the bank it is on and runs until it lands, so fromLeft must match the
    // boat's present side. The ASSERT leaves only this helper, not the calling test, which goes on
    // with its own checks.
    void Cross(bool fromLeft) {
        CrossingClick(pg1::BoatOnScreen(fromLeft));
        ASSERT_TRUE(RunWhileState(CPuzzleGame1::kCrossing));
    }
};

TEST_F(PuzzleGame1Test, AnEmptySeatListOffersTwoSeatsAListedOneASeatAnEntry) {
    CrossingLayout layout;
    // There is no 100 among them, so the guard rule cannot refuse a boarding and only the number
    // of seats decides.
    layout.characters = {{200, 1}, {200, 2}, {200, 3}};
    ASSERT_TRUE(Make(layout));
    CrossingClick(pg1::LeftOnScreen(0));
    // The list was empty in the layout; by the end of the first boarding it holds the two seats.
    EXPECT_EQ(Boat()->vector_int.size(), 2u);
    EXPECT_EQ(game->BankOf(*Character(0)), CPuzzleGame1::kAboard);
    EXPECT_EQ(Character(0)->position, (engVector{10, -24})) << "on the first seat, relative to the boat";
    CrossingClick(pg1::LeftOnScreen(1));
    CrossingClick(pg1::LeftOnScreen(2));
    EXPECT_EQ(game->SeatsTaken(), 2);
    EXPECT_EQ(game->BankOf(*Character(2)), CPuzzleGame1::kLeftBank) << "no third seat";

    // Three entries make three seats, whatever their values: here all are 0.
    layout.seats = {0, 0, 0};
    ASSERT_TRUE(Make(layout));
    for (size_t i = 0; i < 3; ++i) CrossingClick(pg1::LeftOnScreen(i));
    EXPECT_EQ(game->SeatsTaken(), 3);
    harness->reset();
    EXPECT_TRUE(Boat()->vector_int.empty()) << "a reset empties the list: two seats from then on";
}

TEST_F(PuzzleGame1Test, TheGuardRuleRefusesAMoveThatLeavesAGuardedCharacterAlone) {
    CrossingLayout layout;
    layout.characters = {{100, 1}, {200, 1}, {200, 2}};
    ASSERT_TRUE(Make(layout));
    // The order of the clicks matters. The guard is refused while its 100 stands on the bank, then
    // the 100 boards without trouble, because the two 200s left behind need no guard.
    CrossingClick(pg1::LeftOnScreen(1));
    EXPECT_EQ(game->BankOf(*Character(1)), CPuzzleGame1::kLeftBank) << "its guard may not leave it";
    // The countdown runs on the character that would be left behind, not on the one clicked.
    EXPECT_GT(Character(0)->m_fCountdown, 0.0f) << "the one left alone shows its error image";
    CrossingClick(pg1::LeftOnScreen(0));
    EXPECT_EQ(game->BankOf(*Character(0)), CPuzzleGame1::kAboard);
    CrossingClick(pg1::BoatOnScreen(true));
    EXPECT_EQ(game->m_iState, CPuzzleGame1::kCrossing) << "a guarded character drives";
}

TEST_F(PuzzleGame1Test, TheBoatNeedsADriverAndALonePassengerCannotGetOff) {
    CrossingLayout layout;
    // The first character has number 5, which no 100 here shares, so it may board freely and is
    // aboard as a passenger who cannot drive.
    layout.characters = {{200, 5}, {100, 1}, {200, 1}};
    ASSERT_TRUE(Make(layout));
    CrossingClick(pg1::BoatOnScreen(true));
    EXPECT_EQ(Boat()->m_fCountdown, 0.0f) << "an empty boat: nothing";
    CrossingClick(pg1::LeftOnScreen(0));
    CrossingClick(pg1::BoatOnScreen(true));
    EXPECT_EQ(game->m_iState, CPuzzleGame1::kWaiting) << "no driver aboard";
    EXPECT_GT(Boat()->m_fCountdown, 0.0f);
    // Both refusals use the same boat countdown. Forty frames are about 0.67 s, longer than the
    // 0.5 s pause of the timing test, and keep the two apart.
    harness->frames(40);
    CrossingClick(pg1::SeatOnScreen(0, true));
    EXPECT_EQ(game->BankOf(*Character(0)), CPuzzleGame1::kAboard) << "a lone passenger stays";
    EXPECT_GT(Boat()->m_fCountdown, 0.0f) << "with the boat's error image";
    harness->frame();
    // Each draw is tested by itself, and one covering the 80 x 30 rectangle is enough; its place
    // among the frame's other draws does not matter.
    bool error = false;
    for (const RecordedDraw& draw : harness->lastFrameDraws())
        error = error || DrawnQuadAt({draw}, 400, 300, 480, 330);
    EXPECT_TRUE(error) << "the boat and its error image drawn";
}

TEST_F(PuzzleGame1Test, ACharacterAcrossFromTheBoatCannotBoardAndTheCrossingSolves) {
    CrossingLayout layout;
    layout.characters = {{100, 1}, {200, 1}, {200, 2}};
    ASSERT_TRUE(Make(layout));
    // The guarded one goes first, for the guard could not leave it on the bank.
    CrossingClick(pg1::LeftOnScreen(0));
    CrossingClick(pg1::LeftOnScreen(1));
    harness->frames(2);
    Cross(true);
    EXPECT_FALSE(game->BoatOnLeft());
    EXPECT_EQ(game->BankOf(*Character(0)), CPuzzleGame1::kAboard) << "the passengers rode along";
    // The click falls on a character whose bank the boat has left: it must neither move nor take a
    // seat, so the count stays at the two who crossed.
    CrossingClick(pg1::LeftOnScreen(2));
    EXPECT_EQ(game->BankOf(*Character(2)), CPuzzleGame1::kLeftBank) << "the boat is across";
    EXPECT_EQ(game->SeatsTaken(), 2);
    // Now one is aboard, which would solve with an empty left bank; the third character still
    // standing there prevents it.
    CrossingClick(pg1::SeatOnScreen(1, false));
    EXPECT_EQ(game->BankOf(*Character(1)), CPuzzleGame1::kRightBank);
    EXPECT_EQ(game->m_iState, CPuzzleGame1::kWaiting) << "character 3 still on the left";
}

// The solve needs an empty left bank and exactly one aboard, and does not ask where the boat is.
// With a single character the first boarding is therefore enough, without a crossing.
TEST_F(PuzzleGame1Test, OneLeftAboardOnEitherSideSolves) {
    CrossingLayout layout;
    layout.characters = {{100, 1}};
    ASSERT_TRUE(Make(layout));
    CrossingClick(pg1::LeftOnScreen(0));
    EXPECT_EQ(game->m_iState, CPuzzleGame1::kSolved) << "the left bank empty, one aboard, on the left";
    harness->frames(2);
    EXPECT_TRUE(Completed());

    ASSERT_TRUE(Make());
    CrossingClick(pg1::LeftOnScreen(0));
    CrossingClick(pg1::LeftOnScreen(1));
    // The left bank is empty here too, but with two aboard the game goes on, before the crossing
    // and after it, until one gets off.
    EXPECT_EQ(game->m_iState, CPuzzleGame1::kWaiting) << "two aboard";
    Cross(true);
    EXPECT_EQ(game->m_iState, CPuzzleGame1::kWaiting);
    CrossingClick(pg1::SeatOnScreen(1, false));
    EXPECT_EQ(game->m_iState, CPuzzleGame1::kSolved) << "one aboard on the right";
}

TEST_F(PuzzleGame1Test, TheBoatCrossesAtItsSpeedTimes333AndAnErrorImageStaysPauseTimeSeconds) {
    ASSERT_TRUE(Make());
    CrossingClick(pg1::LeftOnScreen(0));
    CrossingClick(pg1::LeftOnScreen(1));
    CrossingClick(pg1::BoatOnScreen(true));
    ASSERT_EQ(game->m_iState, CPuzzleGame1::kCrossing);
    // The start is read after the click, whose frames may have moved the boat already. From there
    // three frames at 2 x 333 units a second make 3 x 666 / 60 = 33.3 units.
    const float from = Boat()->position.x;
    harness->frames(3);
    EXPECT_NEAR(Boat()->position.x - from, 3 * 2 * 333.0f / 60, 0.05f) << "\"speed\" 2, three frames of 1/60 s";

    // The guard may not leave the guarded one alone: its error image for "pause_time" seconds, none
    // when the data leaves the key out.
    for (float pauseTime : {0.5f, 0.0f}) {
        SCOPED_TRACE(pauseTime);
        CrossingLayout layout;
        layout.characters = {{100, 1}, {200, 1}, {200, 2}};
        layout.pauseTime = pauseTime;
        ASSERT_TRUE(Make(layout));
        CrossingClick(pg1::LeftOnScreen(1));
        // With a pause of 0.5 s this reads about 0.467, and 15 frames later about 0.217. With a
        // pause of 0 it stays at 0 throughout.
        const float shown = Character(0)->m_fCountdown;
        EXPECT_NEAR(shown, pauseTime > 0 ? pauseTime - 2.0f / 60 : 0.0f, 1e-4f) << "the click's two frames counted";
        harness->frames(15);
        EXPECT_NEAR(Character(0)->m_fCountdown, pauseTime > 0 ? shown - 0.25f : 0.0f, 1e-3f);
        // Together with the click's two and the 15 before, 33 frames or 0.55 s have passed. The
        // check is "at most 0" because the last step may carry the countdown below zero.
        harness->frames(16);
        EXPECT_LE(Character(0)->m_fCountdown, 0.0f) << "gone after the half second";
    }
}

TEST_F(PuzzleGame1Test, ABoatOfNoSpeedLandsAtOnceAndNoBoatLetsNothingBoard) {
    CrossingLayout layout;
    layout.boatSpeed = 0;
    ASSERT_TRUE(Make(layout));
    CrossingClick(pg1::LeftOnScreen(0));
    CrossingClick(pg1::LeftOnScreen(1));
    CrossingClick(pg1::BoatOnScreen(true));
    // At speed 0 no distance is ever covered, so a boat that only moved by its speed would stay in
    // the crossing state for good; one frame has to put it at its place on the right.
    harness->frames(1);
    EXPECT_EQ(Boat()->position, (engVector{220, 100}));
    // The checks from here on go through the character and the state only, as there is no boat
    // sprite to ask.
    layout.boat = false;
    ASSERT_TRUE(Make(layout));
    CrossingClick(pg1::LeftOnScreen(0));
    EXPECT_EQ(game->BankOf(*Character(0)), CPuzzleGame1::kLeftBank);
    EXPECT_EQ(game->m_iState, CPuzzleGame1::kWaiting);
}

TEST_F(PuzzleGame1Test, FiveImagesFaceTheRightBankAndAResetPutsThemBack) {
    CrossingLayout layout;
    layout.characters = {{100, 1, true}, {200, 1, true}};
    ASSERT_TRUE(Make(layout));
    // The fixture has a method called Sprite, which hides the type of that name; the word "class"
    // makes the compiler look for the type. The pointer is taken before any move, so it marks the
    // first order.
    class Sprite* first = Character(1)->m_vImages[TSpriteStates::kStatesList][1];
    CrossingClick(pg1::LeftOnScreen(0));
    CrossingClick(pg1::LeftOnScreen(1));
    Cross(true);
    CrossingClick(pg1::SeatOnScreen(1, false));
    ASSERT_EQ(game->BankOf(*Character(1)), CPuzzleGame1::kRightBank);
    EXPECT_TRUE(Character(1)->active_factor);
    EXPECT_EQ(Character(1)->m_vImages[TSpriteStates::kStatesList][3], first) << "images 1 and 3 exchanged";
    // The flag and the image order have to go back together: clearing the flag alone would leave
    // the images exchanged for a character that counts as facing left.
    harness->reset();
    EXPECT_FALSE(Character(1)->active_factor);
    EXPECT_EQ(Character(1)->m_vImages[TSpriteStates::kStatesList][1], first) << "the first order again";
    EXPECT_EQ(game->BankOf(*Character(1)), CPuzzleGame1::kLeftBank);
    // Character 0 was still aboard and character 1 ashore on the right; two entries show that both
    // came back, and neither twice.
    EXPECT_EQ(game->m_vBanks[CPuzzleGame1::kLeftBank].size(), 2u);
}

// A reset with both aboard and the boat's error image showing: both stand on the left bank again
// (the boat is no parent of theirs), the error image shows on for its time, and the crossing is
// played to its end.
TEST_F(PuzzleGame1Test, AResetWithPassengersAboardPutsThemOnTheLeftBankAndTheCrossingStillEnds) {
    // The fixture is kept because its solve clicks are played after the reset.
    const MiniGameFixture fixture = pg1::Fixture();
    ASSERT_TRUE(MakeGame(fixture));
    CrossingClick(pg1::LeftOnScreen(0));
    // This click has to come before the second boarding, since only a lone passenger is refused
    // and starts the boat's countdown.
    CrossingClick(pg1::SeatOnScreen(0, true));
    ASSERT_GT(Boat()->m_fCountdown, 0.0f) << "a lone passenger: the boat's error image";
    CrossingClick(pg1::LeftOnScreen(1));
    ASSERT_EQ(game->SeatsTaken(), 2);
    // Read right before the reset, with no frame between, so the comparison below shows that the
    // reset leaves the countdown alone.
    const float shown = Boat()->m_fCountdown;
    harness->reset();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(game->BankOf(*Character(i)), CPuzzleGame1::kLeftBank) << i;
        // A character still tied to the boat would have its place counted from the boat, so the
        // absolute position is compared with the start.
        EXPECT_EQ(AbsolutePosition(game->words.Sprites_Desc_States, *Character(i)), Character(i)->m_vStartPosition) << i;
    }
    EXPECT_EQ(game->m_vBanks[CPuzzleGame1::kLeftBank].size(), 2u);
    EXPECT_TRUE(Boat()->vector_int.empty());
    EXPECT_NEAR(Boat()->m_fCountdown, shown, 1e-6f) << "the error image runs on through the reset";
    harness->play(fixture.solve);
    EXPECT_TRUE(Completed()) << "boarded again, crossed, the guard let off";
}

// A character facing the right bank shows its second error image when a move is refused; with one
// error image only it shows none.
TEST_F(PuzzleGame1Test, FacingTheRightBankARefusedCharacterShowsItsSecondErrorImageOrNone) {
    for (const size_t errorImages : {2u, 1u}) {
        SCOPED_TRACE(errorImages);
        CrossingLayout layout;
        // The fourth character never boards. It keeps the left bank occupied, or the game would be
        // solved once two of the three passengers are ashore and one is left aboard.
        layout.characters = {{100, 1, true}, {200, 1, true}, {200, 2}, {200, 3}};
        layout.seats = {0, 0, 0};
        layout.errorImages = errorImages;
        ASSERT_TRUE(Make(layout));
        for (size_t i = 0; i < 3; ++i) CrossingClick(pg1::LeftOnScreen(i));
        Cross(true);
        // The guard goes ashore first, so its 100 never stands on the right bank without it.
        CrossingClick(pg1::SeatOnScreen(1, false));
        CrossingClick(pg1::SeatOnScreen(0, false));
        ASSERT_EQ(game->BankOf(*Character(0)), CPuzzleGame1::kRightBank);
        ASSERT_TRUE(Character(0)->active_factor);
        CrossingClick(pg1::RightOnScreen(1));
        // The move is refused and the countdown runs with either number of error images; only what
        // is drawn differs.
        ASSERT_GT(Character(0)->m_fCountdown, 0.0f) << "its guard may not leave it";
        harness->frame();
        // Looks for quads of the picture in the first error slot: exactly one, at the field origin
        // + (380, 40), or none at all.
        const std::vector<engVector> shown =
            SpriteQuadCorners(*harness, Character(0)->m_vImages[TSpriteStates::kErrorList][0]);
        if (errorImages == 2) {
            EXPECT_EQ(shown, (std::vector<engVector>{{pg1::kOriginX + 380, pg1::kOriginY + 40}}));
        } else {
            EXPECT_TRUE(shown.empty()) << "no second error image to show";
        }
    }
}

TEST_F(PuzzleGame1Test, TheInputGateOnceOpenStaysOpenThroughAReset) {
    ASSERT_TRUE(Make());
    // No frame is run between the reset and the click, so a gate closed again by the reset would
    // swallow it.
    harness->reset();
    CrossingClick(pg1::LeftOnScreen(0));
    EXPECT_EQ(game->BankOf(*Character(0)), CPuzzleGame1::kAboard) << "a click at once after the reset boards";
}

TEST_F(PuzzleGame1Test, TheStateIsEmptyAndTheSkipCloses) {
    ASSERT_TRUE(Make());
    // One character is aboard when the state is saved, yet the text holds no entry, so the
    // restored game has it on the left bank.
    CrossingClick(pg1::LeftOnScreen(0));
    const MiniGameTexts saved = harness->save();
    EXPECT_EQ(RawStateText(saved.texts[0]), "<Serialize><eng_vec_array size=\"0\"/></Serialize>");
    game = dynamic_cast<CPuzzleGame1*>(harness->restore(saved));
    ASSERT_TRUE(game);
    EXPECT_EQ(game->BankOf(*Character(0)), CPuzzleGame1::kLeftBank) << "a restore starts over";
    EXPECT_GE(harness->skip(), 0);
}

}  // namespace
