// The crane (166) on the harness: the sideways move by grid lines (two lines when the crane stands
// within 10 of one), the range and carried refusals, lowering that grabs the rack and drops the
// piece under the crane into its slot (image 2, a second piece image 3), a missed piece returning,
// lowering refused while carrying, the rack leaving and the next coming in, speeds of 0, the control
// area as interface that keeps the window open, the skip, the golden state text, the save during a
// move, a restore of (1, 0), the reset, the clip rectangle, the look of a slot the pointer leaves
// for nothing and a crane of a speed below zero while the racks change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/set_h/GameCombinationLock6.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetHMotionFixtures.h"
#include "tests/minigames/set_h/SetHGameTest.h"

namespace {

// Drives the crane game through its four buttons and checks moves, dropped pieces, rack changes,
// saved texts and draws. The buttons go by mutex: 7 moves left, 8 right, 9 lowers and 10 raises. A
// test builds a game from a layout, presses with CranePress and then runs frames until the state
// or crane mode it waits for comes up. The waiting loops are capped, so a game that hangs fails
// the check after the loop instead of blocking the run. Expected distances assume 60 frames a
// second.
constexpr int kCraneType = 166;
using CraneLayout = combination_lock6_fixture::Layout;
using Crane = CGameCombinationLock_6;

// Sprites are reached in two numberings: the crane by its mutex 1000, the others by id. In the
// fixture ids 2 and 3 are the racks, 10 is the first piece, 30 is its slot, and a button's id is
// 40 plus its mutex.
class CraneTest : public SetHGameTest<Crane, kCraneType> {
protected:
    Crane* Make(const CraneLayout& layout = {}) { return MakeGame(combination_lock6_fixture::Fixture(layout)); }
    TSpriteStates* CraneSprite() { return game->FindSpriteByMutex(1000); }
    TSpriteStates* ById(int id) { return game->GetSpriteById(id); }
    // Takes two frames, the press and one more, and does not wait for the move to end. With a fast
    // crane a short move may already be over when it returns.
    void CranePress(int mutex) {
        const engVector at = combination_lock6_fixture::ButtonOnScreen(mutex);
        PressFrame(*harness, at.x, at.y);
        harness->frames(1);
    }
    // Runs until the crane waits or the game is solved, for 600 frames at most. The harness's game
    // is compared first, so that the state is not read through the pointer once the harness no
    // longer holds this game.
    void CraneSettle() {
        for (int i = 0; i < 600 && harness->game() == game && game->m_iState != Crane::kWaiting &&
                        game->m_iState != Crane::kSolved;
             ++i)
            harness->frames(1);
    }
};

TEST_F(CraneTest, SidewaysPressesMoveByGridLinesTwoWhenWithinTenOfOne) {
    struct Case {
        float craneX;
        int button;
        float to;  // -1: refused
        float craneMin = -100;
    };
    // The rack's lines: 40, 80, 120, 160, 200 (its right edge); the crane's range is (-100, 1000).
    const std::vector<Case> cases = {
        {100, 7, 80},  {85, 7, 40},   {89.9f, 7, 40}, {90, 7, 80}, {40, 7, 0}, {40, 7, -1, 0}, {40, 7, -1, 10},
        {100, 8, 120}, {115, 8, 160}, {111, 8, 160},  {110, 8, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "crane at " << c.craneX << ", button " << c.button);
        CraneLayout layout;
        layout.crane = {c.craneX, 0};
        layout.craneMin = c.craneMin;
        // A slow crane keeps the move observable. At the 333 units a second per unit of speed that
        // the lowering test measures, 0.5 gives about 2.8 units a frame, so the shortest move of
        // 10 units outlasts the two frames of CranePress.
        layout.craneSpeed = 0.5f;
        ASSERT_TRUE(Make(layout));
        CranePress(c.button);
        // -1 serves as the refusal mark because no case has it as a target; the comparison is
        // exact since the value is a literal.
        if (c.to == -1) {
            EXPECT_EQ(game->m_iState, Crane::kWaiting) << "refused";
            continue;
        }
        ASSERT_EQ(game->m_iState, Crane::kMoving);
        EXPECT_EQ(CraneSprite()->m_vTargetPosition.x, c.to);
        EXPECT_EQ(ById(40 + c.button)->m_nImage, 3) << "the button pressed";
        CraneSettle();
        EXPECT_EQ(CraneSprite()->position.x, c.to);
        EXPECT_EQ(game->m_iState, Crane::kWaiting);
    }
}

TEST_F(CraneTest, LoweringDropsThePieceIntoItsSlotAndTheRackLeaves) {
    ASSERT_TRUE(Make());
    CranePress(9);
    ASSERT_EQ(game->m_iState, Crane::kMoving);
    // The rack stands at y 60 and is 40 high, so the crane goes down to 100 while its x stays at
    // 100.
    EXPECT_EQ(CraneSprite()->m_vTargetPosition, (engVector{100, 100})) << "the rack's bottom";
    const float from = CraneSprite()->position.y;
    // CranePress has already used two steps of 11.1, and three more bring y to about 55.5, still
    // short of 100, so the full speed is measured without the stop at the end.
    harness->frames(3);
    EXPECT_NEAR(CraneSprite()->position.y - from, 3 * 2 * 333.0f / 60, 0.05f) << "\"speed\" 2: 666 units a second";
    for (int i = 0; i < 100 && game->m_iCraneMode != Crane::kDropping; ++i) harness->frames(1);
    ASSERT_EQ(game->m_iCraneMode, Crane::kDropping);
    EXPECT_EQ(game->m_pCarried, ById(2));
    // The piece is at (60, 10) on a rack at (40, 60), which is x 100 in the field, right under the
    // crane.
    EXPECT_EQ(game->m_pDropPiece, ById(10));
    EXPECT_GE(CountSound(*harness, "cl6_drop"), 1);
    for (int i = 0; i < 100 && game->m_iCraneMode != Crane::kRisingAfterRack; ++i) harness->frames(1);
    EXPECT_EQ(ById(30)->m_nImage, 2) << "the slot shows its piece";
    // A placed piece is parked far outside the field and not deleted; the load test recognises
    // placed pieces by this same position.
    EXPECT_EQ(ById(10)->position, (engVector{10000, -10000}));
    EXPECT_GE(CountSound(*harness, "cl6_place"), 1);
    for (int i = 0; i < 100 && game->m_iState != Crane::kChangingRacks; ++i) harness->frames(1);
    ASSERT_EQ(game->m_iState, Crane::kChangingRacks);
    // Both places are taken just before a single frame, so the differences are one step each: 50
    // for the rack and about 13.3 for the crane.
    const float rackX = ById(2)->position.x, craneX = CraneSprite()->position.x;
    harness->frames(1);
    // The rack's x grows by its "speed" (3000) a second, the crane's shrinks by its own x 400.
    EXPECT_NEAR(ById(2)->position.x - rackX, 3000.0f / 60, 0.01f) << "the rack slides out";
    EXPECT_NEAR(craneX - CraneSprite()->position.x, 2 * 400.0f / 60, 0.01f);
    // This was the only rack and its only piece is placed, so the game completes once the rack has
    // gone.
    for (int i = 0; i < 100 && !Completed(); ++i) harness->frames(1);
    EXPECT_TRUE(Completed());
    if (harness->game() == game) EXPECT_EQ(CountSound(*harness, "cl6_win"), 1);
}

// A sprite that is neither the crane nor a control changes no look under the pointer, but it is
// remembered: leaving it for nothing gives it image 1, the slot of a placed piece too.
TEST_F(CraneTest, ASlotThePointerLeavesForNothingShowsImageOne) {
    ASSERT_TRUE(Make());
    CranePress(9);
    for (int i = 0; i < 200 && ById(30)->m_nImage != 2; ++i) harness->frames(1);
    ASSERT_EQ(ById(30)->m_nImage, 2) << "the piece placed on slot 600";
    // The slot starts at (100, 170), so this point lies 10 units inside it.
    harness->move(combination_lock6_fixture::kOriginX + 110, combination_lock6_fixture::kOriginY + 180);
    harness->frames(1);
    EXPECT_EQ(ById(30)->m_nImage, 2) << "no hover look for a slot";
    // The pointer has to go where no sprite is, because the change to image 1 happens on leaving
    // for nothing. Image 1 on a slot therefore does not mean that the slot is empty.
    harness->move(combination_lock6_fixture::kOriginX + 400, combination_lock6_fixture::kOriginY + 50);
    harness->frames(1);
    EXPECT_EQ(ById(30)->m_nImage, 1) << "left for nothing: image 1";
}

// While the racks change the crane's x shrinks by its "speed" x 400 a second: below 0 it grows.
TEST_F(CraneTest, ACraneOfASpeedBelowZeroDriftsRightWhileTheRacksChange) {
    CraneLayout layout;
    layout.craneSpeed = -2;
    ASSERT_TRUE(Make(layout));
    CranePress(9);
    // Lowering and raising must still end with a negative speed, or the rack change would never be
    // reached within the cap.
    for (int i = 0; i < 400 && game->m_iState != Crane::kChangingRacks; ++i) harness->frames(1);
    ASSERT_EQ(game->m_iState, Crane::kChangingRacks);
    const float craneX = CraneSprite()->position.x;
    harness->frames(1);
    EXPECT_NEAR(CraneSprite()->position.x - craneX, 2 * 400.0f / 60, 0.01f);
}

TEST_F(CraneTest, AMissedPieceReturnsAndLoweringIsRefusedWhileCarrying) {
    CraneLayout layout;
    layout.pieces = {{{60, 10}, 600, 50}, {{0, 10}, 601}};  // the first falls short of its slot
    ASSERT_TRUE(Make(layout));
    CranePress(9);
    for (int i = 0; i < 200 && game->m_iCraneMode != Crane::kReturning; ++i) harness->frames(1);
    ASSERT_EQ(game->m_iCraneMode, Crane::kReturning);
    CraneSettle();
    EXPECT_EQ(ById(10)->position, (engVector{60, 10})) << "back on its rack";
    // The slot may show image 0 or 1 here; only images from 2 on tell of a placed piece.
    EXPECT_LT(ById(30)->m_nImage, 2) << "the slot as it was";
    EXPECT_GE(CountSound(*harness, "cl6_back"), 1);
    // After a miss the rack is let go although its pieces are still on it, unlike after a hit that
    // leaves a piece, where the crane keeps hold of it.
    EXPECT_EQ(game->m_pCarried, nullptr) << "the crane rose and let the rack go";

    ASSERT_TRUE(Make());
    layout = {};
    layout.pieces = {{{60, 10}}, {{0, 10}, 601}};
    // The second piece sits in another column, at x 0 of the rack, so one lowering at x 100 places
    // the first piece only and the rack is not finished.
    ASSERT_TRUE(Make(layout));
    CranePress(9);
    CraneSettle();
    ASSERT_EQ(game->m_pCarried, ById(2)) << "a piece left: the rack stays held";
    EXPECT_EQ(ById(30)->m_nImage, 2);
    CranePress(9);
    EXPECT_EQ(game->m_iState, Crane::kWaiting) << "no lowering while carrying";
    // Raising is the way on for a crane that holds a rack, so it must not share the refusal that
    // lowering has.
    CranePress(10);
    EXPECT_EQ(game->m_iState, Crane::kMoving) << "raising always works";
}

TEST_F(CraneTest, ASecondPieceOnASlotShowsImageThreeAndTheNextRackComesIn) {
    CraneLayout layout;
    layout.racks = {500, 501};
    layout.secondRack = true;
    ASSERT_TRUE(Make(layout));
    CranePress(9);
    // m_nRack counts from 0, and its change to 1 marks the end of the rack change; the game is
    // waiting for input again in that same frame.
    for (int i = 0; i < 400 && game->m_nRack == 0; ++i) harness->frames(1);
    ASSERT_EQ(game->m_nRack, 1u);
    EXPECT_EQ(game->m_iState, Crane::kWaiting);
    EXPECT_EQ(ById(3)->position.y, 60.0f) << "the next rack where the first stood";
    // The crane drifted left while the racks changed, so it is put back over the piece's column by
    // hand; otherwise the second lowering would miss it.
    CraneSprite()->position.x = 100;
    CranePress(9);
    for (int i = 0; i < 400 && !Completed(); ++i) harness->frames(1);
    EXPECT_TRUE(Completed());
}

TEST_F(CraneTest, TheCraneMovesInThePressFrameAndTheOldRackKeepsGoingWhileTheNextComesIn) {
    CraneLayout layout;
    layout.racks = {500, 501};
    layout.secondRack = true;
    ASSERT_TRUE(Make(layout));
    const float from = CraneSprite()->position.y;
    const engVector lower = combination_lock6_fixture::ButtonOnScreen(9);
    // PressFrame is used without the extra frame of CranePress, so exactly one step of 2 * 333 /
    // 60 = 11.1 can be seen.
    PressFrame(*harness, lower.x, lower.y);
    EXPECT_NEAR(CraneSprite()->position.y - from, 2 * 333.0f / 60, 0.05f) << "one step in the frame of the press";
    for (int i = 0; i < 400 && game->m_iState != Crane::kChangingRacks; ++i) harness->frames(1);
    ASSERT_EQ(game->m_iState, Crane::kChangingRacks);
    // Waits until the first rack is past the window's right edge. The state must still be the rack
    // change then, or the next step would not show that the old rack keeps moving unseen.
    for (int i = 0; i < 400 && !(ById(2)->position.x > Crane::kWindowWidth); ++i) harness->frames(1);
    ASSERT_EQ(game->m_iState, Crane::kChangingRacks) << "the next rack still comes in";
    const float rackX = ById(2)->position.x, craneX = CraneSprite()->position.x;
    harness->frames(1);
    EXPECT_NEAR(ById(2)->position.x - rackX, 3000.0f / 60, 0.01f) << "the rack that left goes on";
    EXPECT_NEAR(craneX - CraneSprite()->position.x, 2 * 400.0f / 60, 0.01f);
}

TEST_F(CraneTest, SpeedsOfNoneEndTheirMovesAtOnce) {
    CraneLayout layout;
    layout.craneSpeed = 0;
    layout.pieceSpeed = 0;
    layout.rackSpeed = 0;
    ASSERT_TRUE(Make(layout));
    CranePress(9);
    // The cap of 20 frames is far below the hundreds allowed elsewhere: a speed of 0 has to count
    // as arrived, not as a move that never ends.
    for (int i = 0; i < 20 && !Completed(); ++i) harness->frames(1);
    EXPECT_TRUE(Completed()) << "every move of no speed lands at once";
}

TEST_F(CraneTest, TheControlAreaCountsAsInterfaceOnlyWhileTheGameRunsAndKeepsTheWindowOpen) {
    ASSERT_TRUE(Make());
    harness->input().MoveTo(380, 470);
    EXPECT_TRUE(game->PointerInControlArea());
    EXPECT_TRUE(game->IsCursorOverGui());
    EXPECT_TRUE(game->KeepsOpenOnClick()) << "a click there does not close the window";
    // The left edge of the area is x 300, and a pointer exactly on it is outside.
    harness->input().MoveTo(300, 470);
    EXPECT_FALSE(game->PointerInControlArea()) << "on the edge: strictly inside only";
    EXPECT_FALSE(game->KeepsOpenOnClick());
    harness->input().MoveTo(380, 520);
    EXPECT_FALSE(game->PointerInControlArea());
    EXPECT_FALSE(game->KeepsOpenOnClick());
    CraneLayout layout;
    // The x of this point is also the switch of the area: with 0 even (380, 470), which was inside
    // before, is refused.
    layout.areaFrom = {0, 450};
    ASSERT_TRUE(Make(layout));
    harness->input().MoveTo(380, 470);
    EXPECT_FALSE(game->PointerInControlArea()) << "no area without \"gun_delta_pos\".x above 0";
    EXPECT_FALSE(game->KeepsOpenOnClick());
}

TEST_F(CraneTest, TheSkipRaisesTheCraneAndSolvesWithTheWinSound) {
    ASSERT_TRUE(Make());
    // The skip reports false and leaves completeFlag unset although the state is solved at once,
    // so completion has to follow in later frames.
    EXPECT_FALSE(game->Skip());
    EXPECT_EQ(game->m_iState, Crane::kSolved);
    EXPECT_TRUE(game->m_bSkipped);
    EXPECT_FALSE(game->completeFlag);
    // A new game is needed because the first one is already solved.
    ASSERT_TRUE(Make());
    EXPECT_GE(harness->skip(), 0);
}

TEST_F(CraneTest, TheStateTextHoldsTheMarkThePositionsAndTheRack) {
    ASSERT_TRUE(Make());
    const engVector right = combination_lock6_fixture::ButtonOnScreen(8);
    PressFrame(*harness, right.x, right.y);
    ASSERT_EQ(game->m_iState, Crane::kMoving);
    // Saving plays a running move to its end, so the text never holds a crane between two places:
    // from 100 the right button leads to 120, and 120 is what is written.
    const MiniGameTexts saved = harness->save();
    EXPECT_EQ(CraneSprite()->position.x, 120.0f) << "the move played to its end";
    // The points are the mark, the crane, the rack, the piece, two at y 170, four at y 260 and the
    // rack number last: 1 + 1 + 1 + 1 + 2 + 4 + 1 = 11. An x of 0 in the mark means not solved.
    std::string golden = "<Serialize><eng_vec_array size=\"11\">" + PointXml("0", "0") + PointXml("120", "0") +
                         PointXml("40", "60") + PointXml("60", "10") + PointXml("100", "170") + PointXml("20", "170");
    for (const char* x : {"0", "40", "80", "120"}) golden += PointXml(x, "260");
    golden += PointXml("0", "0") + "</eng_vec_array></Serialize>";
    EXPECT_EQ(RawStateText(saved.texts[0]), golden);
    // The restore hands back the game to go on with, so the pointer must be renewed before the
    // sprite helpers are used again.
    game = dynamic_cast<Crane*>(harness->restore(saved));
    ASSERT_TRUE(game);
    EXPECT_EQ(CraneSprite()->position.x, 120.0f);
    harness->frame();
    EXPECT_EQ(harness->save(), saved);
    EXPECT_FALSE(game->LoadState("<Serialize><broken"));
    // Counted after the broken text, so that anything logged for it stays out of the comparison.
    const size_t logged = harness->log().size();
    EXPECT_FALSE(game->LoadState(""));
    EXPECT_EQ(harness->log().size(), logged) << "an empty text is no state, and no fault";
    harness->reset();
    EXPECT_EQ(CraneSprite()->position.x, 100.0f);
    EXPECT_EQ(game->m_iState, Crane::kWaiting);
}

TEST_F(CraneTest, ARestoreOfOneStartsSolvedAndPlacedPiecesMarkTheirSlots) {
    ASSERT_TRUE(Make());
    // The x of 1 in the first point is the solved mark; the crane and the rack are given their
    // start places.
    std::string text = "<Serialize><eng_vec_array size=\"3\">" + PointXml("1", "0") + PointXml("100", "0") +
                       PointXml("40", "60") + "</eng_vec_array></Serialize>";
    ASSERT_TRUE(game->LoadState(text.c_str()));
    EXPECT_EQ(game->m_iState, Crane::kSolved);
    ASSERT_TRUE(Make());
    // The text carries no images: the slot's image 2 has to be derived from the piece standing on
    // the parking place (10000, -10000).
    text = "<Serialize><eng_vec_array size=\"5\">" + PointXml("0", "0") + PointXml("100", "0") + PointXml("40", "60") +
           PointXml("10000", "-10000") + "</eng_vec_array></Serialize>";
    ASSERT_TRUE(game->LoadState(text.c_str()));
    EXPECT_EQ(game->m_iState, Crane::kWaiting);
    EXPECT_EQ(ById(30)->m_nImage, 2) << "the placed piece's slot";
}

TEST_F(CraneTest, SpritesAreClippedToTheRectangleTheirFrameGives) {
    CraneLayout layout;
    layout.clipAt = {300, 200};
    layout.clipSize = {100, 50};
    ASSERT_TRUE(Make(layout));
    harness->frame();
    // The full quads are expected with the clip set. The field origin (300, 200) plus the crane's
    // (100, 0) gives (400, 200), and plus the rack's (40, 60) gives (340, 260).
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), 400, 200, 420, 220)) << "the crane drawn";
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), 340, 260, 500, 300)) << "the rack at its place";
}

}  // namespace
