// The slots (156) on the harness: a piece carried into its slot, a slot of another group never
// offered and the piece flying home, a taken slot handing its piece over, placed pieces locked, the
// belt scrolled and wrapped by the arrows and its final glide, the golden text and the restore that
// refills the slots (an empty list too), the reset that keeps every slot, and the carried piece
// drawn last.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "minigames/set_h/PutSpriteInPoint2.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetHFixtures.h"
#include "tests/minigames/set_h/SetHGameTest.h"

namespace {

using SlotLayout = put_sprite_in_point2_fixture::Layout;
using SlotSprite = put_sprite_in_point2_fixture::Sprite;
constexpr int kSlotsType = 156;
// These index the sprite list, not the sprites' ids. The five constants cover the default layout,
// so sprites a test appends to it start at index 5.
constexpr size_t kSlot1 = 0, kSlot2 = 1, kPiece1 = 2, kPiece2 = 3, kLamp = 4;

class PutSpriteInPoint2Test : public SetHGameTest<CPutSpriteInPoint_2, kSlotsType> {
protected:
    // The layout is copied into the fixture class before the game is built, because At() works out
    // click positions from that copy. A test that builds a second game must do so through Make()
    // as well, or its clicks would go by the former layout. A null result means the game was not
    // made, hence the ASSERT_TRUE around each call.
    CPutSpriteInPoint_2* Make(const SlotLayout& layout = {}) {
        this->layout = layout;
        return MakeGame(put_sprite_in_point2_fixture::Fixture(layout));
    }
    // The position comes from the layout the game was made with, not from the live sprite. After a
    // piece has been moved, At() for that piece still gives its start place, so a placed piece is
    // clicked through its slot's index instead.
    engVector At(size_t i) { return put_sprite_in_point2_fixture::OnScreen(layout, i); }
    void ClickOn(size_t i) {
        const engVector at = At(i);
        harness->click(at.x, at.y);
    }
    // A click on the piece, a click on the slot's middle, a frame for the check.
    void Carry(size_t piece, size_t slot) {
        ClickOn(piece);
        ClickOn(slot);
        // The click only drops the piece; whether all slots are filled is decided in a following
        // frame. Without this frame the state read after Carry() could be the one from before the
        // check.
        harness->frame();
    }
    // The map is keyed by the slot sprite's address. An empty slot is an entry holding null, while
    // a slot with no entry at all makes at() throw, so a null result also proves that the entry
    // exists.
    TSpriteStates* SlotContent(size_t slot) { return game->m_SlotPieces.at(&Sprite(slot)); }
    SlotLayout layout;
};

TEST_F(PutSpriteInPoint2Test, PiecesCarriedIntoTheirSlotsSolveAndLightTheIndicator) {
    ASSERT_TRUE(Make());
    ClickOn(kPiece1);
    EXPECT_EQ(game->m_iState, CPutSpriteInPoint_2::kCarrying);
    EXPECT_EQ(game->m_pSelectedSpt, &Sprite(kPiece1));
    const engVector slot = At(kSlot1);
    harness->move(slot.x, slot.y);
    harness->frame();
    // The piece's position is set to the pointer itself, without centring. The slot's middle is at
    // (316, 316) on the screen, and less the field's origin (300, 200) that gives (16, 116).
    EXPECT_EQ(Sprite(kPiece1).position, (engVector{16, 116})) << "the piece follows the pointer";
    EXPECT_EQ(Sprite(kSlot1).m_nImage, CPutSpriteInPoint_2::kImageMarked) << "the slot under the piece is offered";
    EXPECT_EQ(Sprite(kSlot2).m_nImage, CPutSpriteInPoint_2::kImageNormal);
    harness->click(slot.x, slot.y);
    harness->frame();
    EXPECT_EQ(Sprite(kPiece1).position, (engVector{0, 100})) << "on the slot's place";
    EXPECT_EQ(SlotContent(kSlot1), &Sprite(kPiece1));
    EXPECT_EQ(Sprite(kPiece1).m_nImage, CPutSpriteInPoint_2::kImageMarked);
    EXPECT_EQ(CountSound(*harness, "pp_press"), 1);
    EXPECT_EQ(game->m_iState, CPutSpriteInPoint_2::kWaiting) << "one slot is still empty";
    EXPECT_EQ(Sprite(kLamp).m_nImage, CPutSpriteInPoint_2::kImageNormal);
    EXPECT_FALSE(Completed());
    Carry(kPiece2, kSlot2);
    EXPECT_EQ(Sprite(kLamp).m_nImage, CPutSpriteInPoint_2::kImageMarked);
    EXPECT_EQ(game->m_iState, CPutSpriteInPoint_2::kSolved);
    // The state turns to kSolved in the frame that ends Carry(), but the completion is reported
    // only from the next one, so one more frame has to run before it is read.
    harness->frame();
    EXPECT_TRUE(Completed());
}

TEST_F(PutSpriteInPoint2Test, ASlotOfAnotherGroupIsNeverOfferedAndThePieceFliesHome) {
    ASSERT_TRUE(Make());
    ClickOn(kPiece2);
    const engVector slot = At(kSlot1);
    harness->move(slot.x, slot.y);
    harness->frame();
    EXPECT_EQ(Sprite(kSlot1).m_nImage, CPutSpriteInPoint_2::kImageNormal) << "group 2 over a slot of group 1";
    harness->click(slot.x, slot.y);
    EXPECT_EQ(game->m_iState, CPutSpriteInPoint_2::kFlyingBack);
    EXPECT_EQ(CountSound(*harness, "pp_lose"), 1);
    EXPECT_EQ(SlotContent(kSlot1), nullptr);
    // Home at (80, 0) from (16, 116): 132.5 units at 3330 a second, three frames.
    harness->frame();
    // At 60 frames a second 3330 units make 55.5 a frame. The flight is a straight line, so y
    // loses the same share of its 116 units: 55.5 / 132.5 of them, about 48.6, which leaves y near
    // 67.4.
    EXPECT_NEAR(Sprite(kPiece2).position.y, 116 - 55.5f * 116 / 132.5f, 0.5f) << "one frame of the flight";
    // After the first frame 77 units remain, which take two frames at 55.5 each; the third is
    // spare. The last step must land exactly on the start place, since the position is compared
    // without a tolerance.
    harness->frames(3);
    EXPECT_EQ(Sprite(kPiece2).position, (engVector{80, 0}));
    EXPECT_EQ(game->m_iState, CPutSpriteInPoint_2::kWaiting);
    EXPECT_EQ(game->m_pSelectedSpt, nullptr);
}

TEST_F(PutSpriteInPoint2Test, ATakenSlotHandsItsPieceToThePlayer) {
    SlotLayout one;
    // "paint" is the group. With slot 2 and piece 2 moved into group 1, either piece is accepted
    // by either slot, which is what lets a piece land in a slot that is not its own.
    one.sprites[kSlot2].paint = 1;
    one.sprites[kPiece2].paint = 1;
    ASSERT_TRUE(Make(one));
    Carry(kPiece2, kSlot1);
    EXPECT_EQ(SlotContent(kSlot1), &Sprite(kPiece2));
    EXPECT_EQ(game->m_iState, CPutSpriteInPoint_2::kWaiting) << "in a slot, not its own";
    ClickOn(kPiece1);
    ClickOn(kSlot1);
    EXPECT_EQ(SlotContent(kSlot1), &Sprite(kPiece1));
    EXPECT_EQ(game->m_pSelectedSpt, &Sprite(kPiece2)) << "the former piece is carried on";
    EXPECT_EQ(game->m_iState, CPutSpriteInPoint_2::kCarrying);
    // Slot 1 now holds its own piece while piece 2 is still in hand. The extra frame proves that
    // the check does not end the carrying while a piece is held.
    harness->frame();
    EXPECT_EQ(game->m_iState, CPutSpriteInPoint_2::kCarrying);
    ClickOn(kSlot2);
    harness->frame();
    EXPECT_EQ(game->m_iState, CPutSpriteInPoint_2::kSolved);
}

TEST_F(PutSpriteInPoint2Test, WithTypeNoDemoAPieceInItsOwnSlotStaysThere) {
    for (const bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "locked" : "free");
        SlotLayout layout;
        // This local layout hides the member of the same name; Make() copies it there, so the
        // clicks below still match the game.
        layout.locked = locked;
        ASSERT_TRUE(Make(layout));
        Carry(kPiece1, kSlot1);
        ASSERT_EQ(SlotContent(kSlot1), &Sprite(kPiece1));
        // A click on a filled slot with nothing in hand takes the piece out: the slot's entry goes
        // back to null and the carrying starts. When locked, the same click changes nothing, and
        // the piece is not even picked as the hovered sprite.
        ClickOn(kSlot1);
        EXPECT_EQ(game->m_iState, locked ? CPutSpriteInPoint_2::kWaiting : CPutSpriteInPoint_2::kCarrying);
        EXPECT_EQ(SlotContent(kSlot1), locked ? &Sprite(kPiece1) : nullptr);
        EXPECT_EQ(game->m_pHoverSprite, locked ? nullptr : &Sprite(kPiece1));
    }
}

// A belt of (-10, 10), wrapping by 20, scrolled 60 units a second; a belt decoration at (200, 60).
SlotLayout PutSpriteBelt(float step) {
    SlotLayout belt;
    belt.belt = true;
    belt.wrapLimits = {-10, 10};
    belt.wrapLength = 20;
    belt.step = step;
    belt.finalOffset = {5, 0};
    // The added sprites take the indices 5, 6 and 7: the two arrows, then the decoration. The
    // tests rely on this order.
    belt.sprites.push_back({201, 200, 0, 0, {140, 0}});
    belt.sprites.push_back({202, 200, 0, 0, {140, 50}});
    belt.sprites.push_back({30, 0, 0, 0, {200, 60}, {}, 1});
    return belt;
}

TEST_F(PutSpriteInPoint2Test, TheArrowsScrollTheBeltAndItWrapsPastItsLimits) {
    ASSERT_TRUE(Make(PutSpriteBelt(60)));
    const size_t forward = 5, back = 6, decoration = 7;
    for (const size_t arrow : {forward, back}) {
        SCOPED_TRACE(arrow == forward ? "forward" : "back");
        const engVector at = At(arrow);
        // No click is needed: the belt scrolls for as long as the pointer rests on an arrow.
        harness->move(at.x, at.y);
        ASSERT_EQ(game->m_pHoverSprite, &Sprite(arrow));
        int wraps = 0;
        // A step of 60 units a second moves the belt 1 unit a frame. Going forward from 0 it
        // passes 10 after ten frames and lands on 11 - 20 = -9, so 40 frames are enough for a wrap
        // in either direction.
        for (int i = 0; i < 40; ++i) {
            const float before = game->m_vBeltOffset.x, place = Sprite(decoration).position.x;
            harness->frame();
            const float moved = game->m_vBeltOffset.x - before;
            EXPECT_NEAR(Sprite(decoration).position.x - place, moved, 1e-3f) << "the belt sprite moves with it";
            const float way = arrow == forward ? 1.0f : -1.0f;
            // An ordinary frame moves the offset by one step and needs no further check. Whatever
            // differs from that is counted as a wrap and must be the step less a full wrap length:
            // 1 - 20 = -19 forward, 19 back.
            if (std::fabs(moved - way) < 0.05f) continue;
            ++wraps;
            EXPECT_NEAR(moved, way - 20 * way, 0.05f) << "one wrap by \"arroy_rotation\"";
            EXPECT_TRUE(arrow == forward ? before <= 10 && before + 1 > 10 : before >= -10 && before - 1 < -10)
                << before;
        }
        EXPECT_GE(wraps, 1);
        EXPECT_EQ(Sprite(kPiece1).position, (engVector{0, 0})) << "a piece off the belt stays";
    }
}

TEST_F(PutSpriteInPoint2Test, PlacedPiecesRideTheBeltWhichGlidesToItsFinalOffset) {
    SlotLayout belt = PutSpriteBelt(110);
    belt.beltStart = {-4, 0};
    ASSERT_TRUE(Make(belt));
    EXPECT_EQ(Sprite(7).position, (engVector{196, 60})) << "the start offset moves the belt";
    Carry(kPiece1, kSlot1);
    // Being placed puts the piece on the belt's layer, and from then on the offset is added to its
    // position. Before that it stays still while the belt scrolls.
    EXPECT_EQ(Sprite(kPiece1).sequence, 1);
    EXPECT_EQ(Sprite(kPiece1).position, (engVector{-4, 100})) << "the slot's place plus the offset";
    Carry(kPiece2, kSlot2);
    ASSERT_EQ(game->m_iState, CPutSpriteInPoint_2::kFinalGlide);
    // 110 / 1100 of 333 units a second: 0.555 a frame toward (5, 0).
    const float before = game->m_vBeltOffset.x;
    harness->frames(3);
    EXPECT_NEAR(game->m_vBeltOffset.x - before, 3 * 0.1f * 333 / 60, 0.05f);
    EXPECT_NEAR(Sprite(kPiece1).position.x, -4 + game->m_vBeltOffset.x + 4, 1e-3f);
    EXPECT_FALSE(Completed());
    // From -4 to 5 there are 9 units, about 17 frames at 0.555 each, so the limit of 60 leaves
    // ample room.
    EXPECT_TRUE(RunWhileState(CPutSpriteInPoint_2::kFinalGlide, 60));
    EXPECT_EQ(game->m_vBeltOffset, (engVector{5, 0}));
    EXPECT_EQ(Sprite(kPiece1).position, (engVector{5, 100}));
    harness->frame();
    EXPECT_TRUE(Completed());
}

// The glide's speed is proportional to the step, so a step of 0 would never bring the belt to its
// final offset. The game has to jump there instead, or the solved puzzle would never complete.
TEST_F(PutSpriteInPoint2Test, AGlideWithoutAStepEndsAtOnce) {
    ASSERT_TRUE(Make(PutSpriteBelt(0)));
    Carry(kPiece1, kSlot1);
    Carry(kPiece2, kSlot2);
    ASSERT_EQ(game->m_iState, CPutSpriteInPoint_2::kFinalGlide);
    harness->frame();
    EXPECT_EQ(game->m_vBeltOffset, (engVector{5, 0})) << "in one frame";
    EXPECT_EQ(game->m_iState, CPutSpriteInPoint_2::kSolved);
    harness->frame();
    EXPECT_TRUE(Completed());
}

TEST_F(PutSpriteInPoint2Test, TheGoldenTextAndARestoreThatRefillsTheSlots) {
    ASSERT_TRUE(Make());
    Carry(kPiece1, kSlot1);
    ClickOn(kPiece2);  // carried: saved on its start place
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    // The list holds one leading point and then two points for each of the five sprites, the first
    // of them its position: 1 + 5 * 2 = 11. Piece 2 is written at (80, 0), its start place,
    // although it is in hand.
    EXPECT_EQ(RawStateText(*text), "<Serialize><eng_vec_array size=\"11\">" + PointXml("0", "0") +
                                       PointXml("0", "100") + PointXml("0", "0") + PointXml("80", "100") +
                                       PointXml("0", "0") + PointXml("0", "100") + PointXml("0", "0") +
                                       PointXml("80", "0") + PointXml("0", "0") + PointXml("200", "0") +
                                       PointXml("0", "0") + "</eng_vec_array></Serialize>");
    // Piece 1 9.9 units from its slot's place, piece 2 exactly 10 from its own.
    const std::string near = "<Serialize><eng_vec_array size=\"11\">" + PointXml("0", "0") + PointXml("0", "100") +
                             PointXml("0", "0") + PointXml("80", "100") + PointXml("0", "0") +
                             PointXml("9.9", "100") + PointXml("0", "0") + PointXml("90", "100") +
                             PointXml("0", "0") + "</eng_vec_array></Serialize>";
    // Slots are refilled by distance alone, and the limit is strict: 9.9 units from (0, 100) fills
    // slot 1, while (90, 100) is exactly 10 from (80, 100) and leaves slot 2 empty.
    EXPECT_TRUE(game->LoadState(near.c_str()));
    EXPECT_EQ(game->m_iState, CPutSpriteInPoint_2::kChecking);
    EXPECT_EQ(SlotContent(kSlot1), &Sprite(kPiece1));
    EXPECT_EQ(SlotContent(kSlot2), nullptr) << "10 units is not within";
    EXPECT_EQ(Sprite(kPiece1).m_nImage, CPutSpriteInPoint_2::kImageMarked);
    EXPECT_EQ(Sprite(kLamp).position, (engVector{200, 0})) << "a sprite past the text stays";
    const std::string solved = "<Serialize><eng_vec_array size=\"8\">" + PointXml("0", "0") + PointXml("0", "100") +
                               PointXml("0", "0") + PointXml("80", "100") + PointXml("0", "0") +
                               PointXml("0", "100") + PointXml("0", "0") + PointXml("80", "95") +
                               "</eng_vec_array></Serialize>";
    // Eight points are the leading one, three full pairs and a single position for piece 2.
    // Without its second point that position is dropped, so piece 2 keeps (90, 100) from the load
    // before.
    EXPECT_TRUE(game->LoadState(solved.c_str()));
    EXPECT_EQ(Sprite(kPiece2).position, (engVector{90, 100})) << "a half pair is not read";
    EXPECT_FALSE(game->LoadState("garbage"));
    EXPECT_FALSE(game->LoadState(nullptr));
    // The earlier loads left the state at kChecking, so it is set to something else first;
    // otherwise the check after the empty list would pass even if that load did nothing.
    game->m_iState = CPutSpriteInPoint_2::kWaiting;
    EXPECT_TRUE(game->LoadState("<Serialize><eng_vec_array size=\"0\"/></Serialize>")) << "an empty list parses";
    EXPECT_EQ(game->m_iState, CPutSpriteInPoint_2::kChecking);

    game->Reset();
    harness->frame();
    EXPECT_EQ(Sprite(kPiece1).position, (engVector{0, 0}));
    // A mend: every slot keeps its entry, so one piece in its slot does not solve the game.
    Carry(kPiece1, kSlot1);
    EXPECT_EQ(game->m_iState, CPutSpriteInPoint_2::kWaiting) << "slot 2 is still empty";
    EXPECT_EQ(SlotContent(kSlot2), nullptr);
    Carry(kPiece2, kSlot2);
    const MiniGameTexts saved = harness->save();
    ASSERT_TRUE(harness->restore(saved));
    // The restore may replace the game object, so the pointer is fetched again before anything is
    // read through it.
    game = dynamic_cast<CPutSpriteInPoint_2*>(harness->game());
    ASSERT_TRUE(game);
    harness->frames(2);
    EXPECT_TRUE(Completed()) << "the restore's check solves";
}

TEST_F(PutSpriteInPoint2Test, TheCarriedPieceIsDrawnLast) {
    ASSERT_TRUE(Make());
    ClickOn(kPiece1);
    const engVector slot = At(kSlot2);
    harness->move(slot.x, slot.y);
    harness->frame();
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    ASSERT_FALSE(draws.empty());
    ::Sprite* carried = Sprite(kPiece1).m_vImages[TSpriteStates::kStatesList].at(CPutSpriteInPoint_2::kImageMarked);
    // Piece 1 stands before piece 2 and the lamp in the sprite list, so drawing in list order
    // would not put it last. The texture handle of its marked image identifies it in the recorded
    // calls.
    EXPECT_EQ(draws.back().call.handle, carried->GetTexture());
    // The 32-unit picture has its top left corner at the pointer, the middle of slot 2: (300 + 80
    // + 16, 200 + 100 + 16) = (396, 316).
    EXPECT_TRUE(DrawnQuadAt(draws, 396, 316, 428, 348)) << "at the pointer";
    EXPECT_TRUE(DrawnQuadAt(draws, 300, 300, 332, 332)) << "slot 1";
}

}  // namespace
