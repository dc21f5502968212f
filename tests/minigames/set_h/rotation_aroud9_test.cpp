// The ring of six (184) on the harness: six turns of 60 degrees back at 0, the orientation table
// (13 at 299 and 300), a refused piece that glides back and an accepted one that stays, the queue
// moved on, the sixth piece that solves, a turn of no frames and a missing ring or entry piece, the
// golden text and restores with their angles, the reset and the skip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "minigames/set_h/RotationAroud9.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetHTurningFixtures.h"
#include "tests/minigames/set_h/SetHGameTest.h"

namespace {

using RingLayout = rotation_aroud9_fixture::Layout;
constexpr int kRingType = 184;
// Radians in one degree. The game keeps its angles in radians while the tests below think in whole
// degrees, so a turn of 60 degrees is about 1.0472.
constexpr float kRingDegree = 3.1415927f / 180.0f;

class RotationAroud9Test : public SetHGameTest<CRotationAroud_9, kRingType> {
protected:
    CRotationAroud_9* Make(const RingLayout& layout = {}) { return MakeGame(rotation_aroud9_fixture::Fixture(layout)); }
    // The pointer is dereferenced unchecked, so the id must belong to a sprite of the current
    // layout. A test that leaves a sprite out must not ask for it here.
    TSpriteStates& Of(int id) { return *game->GetSpriteById(id); }
    // Clicks a turn button and waits out the turn, then the queue. The order matters: waiting for
    // the queue first would be over at once, as the ring is still turning then, and the queue's
    // glide would be left running.
    void Press(int button) {
        const engVector at = rotation_aroud9_fixture::ButtonOnScreen(button);
        harness->click(at.x, at.y);
        RunWhileState(CRotationAroud_9::kTurning);
        RunWhileState(CRotationAroud_9::kQueueMoves);
    }
    // Aims at the home of piece 13, which is the entry place, and waits until the glide is over,
    // whether the piece was accepted or sent back.
    void ClickEntry() {
        const engVector at = rotation_aroud9_fixture::OnScreen(rotation_aroud9_fixture::PieceHome(13));
        harness->click(at.x, at.y);
        RunWhileState(CRotationAroud_9::kGliding);
    }
    // Writes the target along with the angle, so the ring stands still at the new angle with no
    // turn left to run.
    void SetRing(int degrees) { Of(1000).m_fAngle = Of(1000).m_fTargetAngle = static_cast<float>(degrees) * kRingDegree; }
};

// Builds a state text from ids in the order given. It does not sort or check them, so a test can
// pass unknown ids or an order other than the game's.
std::string SetText(const std::vector<int>& ids) {
    std::string text = "<Serialize><int_array size=\"" + std::to_string(ids.size()) + "\">";
    for (int id : ids) text += "<param>" + std::to_string(id) + "</param>";
    return text + "</int_array></Serialize>";
}

TEST_F(RotationAroud9Test, SixTurnsOfTheRingComeBackToZeroAndEveryPieceHasItsOrientation) {
    ASSERT_TRUE(Make());
    Press(2);
    EXPECT_NEAR(Of(1000).m_fAngle, 60 * kRingDegree, 1e-5);
    // Five more presses make 6 * 60 = 360 degrees. The check after them is exact on purpose:
    // adding up floats would leave a small remainder, so the ring has to be put on 0 itself.
    for (int i = 0; i < 5; ++i) Press(2);
    EXPECT_EQ(Of(1000).m_fAngle, 0.0f) << "360 degrees starts again at 0";
    EXPECT_EQ(CountSound(*harness, "ra9_press"), 6);

    struct Case {
        int id, degrees;
        bool right;
    };
    // Piece 13 is right at two whole degrees, since an angle a hair under 300 is cut down to 299.
    // The rows for 298 and 301 pin both edges of that pair.
    for (const Case& c : {Case{15, 0, true}, Case{14, 60, true}, Case{11, 120, true}, Case{12, 180, true},
                          Case{16, 240, true}, Case{13, 299, true}, Case{13, 300, true}, Case{13, 301, false},
                          Case{13, 298, false}, Case{15, 60, false}, Case{11, 121, false}}) {
        // The 0.4 added below keeps float rounding from dropping a value to the degree beneath it:
        // 121 read as 120 would make piece 11 right where the table says wrong.
        SetRing(c.degrees);
        // 299.x truncates to 299: the table reads whole degrees cut down.
        Of(1000).m_fAngle += 0.4f * kRingDegree;
        EXPECT_EQ(game->IsRightOrientation(c.id), c.right) << c.id << " at " << c.degrees;
    }

    // A half turn of no frames ends at once.
    RingLayout quick;
    // No frames shortens only the time of the turn, not its size: the ring still has to arrive at
    // the full 60 degrees.
    quick.halfTurnFrames = 0;
    ASSERT_TRUE(Make(quick));
    Press(2);
    EXPECT_NEAR(Of(1000).m_fAngle, 60 * kRingDegree, 1e-5);
}

TEST_F(RotationAroud9Test, ARefusedPieceGlidesBackAndARightOneStaysAndTurnsWithTheRing) {
    ASSERT_TRUE(Make());
    EXPECT_TRUE(game->IsClickable(Of(13))) << "the entry's piece";
    EXPECT_FALSE(game->IsClickable(Of(12)));
    ClickEntry();
    EXPECT_EQ(CountSound(*harness, "ra9_refused"), 1) << "the ring at 0 is not 13's";
    EXPECT_EQ(Of(13).position, rotation_aroud9_fixture::PieceHome(13)) << "back at the entry";
    EXPECT_FALSE(Of(13).accept_good_state);

    // Five turns bring the ring from 0 to 300 degrees, one of the two values at which 13 is
    // accepted.
    for (int i = 0; i < 5; ++i) Press(2);
    ClickEntry();
    EXPECT_TRUE(Of(13).accept_good_state);
    EXPECT_EQ(Of(13).position, (engVector{100, 100})) << "the entry plus the ring's offset";
    EXPECT_EQ(CountSound(*harness, "ra9_set"), 1);
    EXPECT_FALSE(game->IsClickable(Of(13)));
    Press(2);
    // The piece counts its own turn from the moment it was set, so it reads 60 while the ring, set
    // off from 300, reads 0.
    EXPECT_NEAR(Of(13).m_fAngle, 60 * kRingDegree, 1e-5) << "a set piece turns 60 degrees with the ring";
    EXPECT_EQ(Of(1000).m_fAngle, 0.0f) << "the ring on to 360, so 0";

    // The queue moves on: after a piece was set the first waiting piece in the list takes the entry.
    Press(1);
    EXPECT_EQ(Of(11).position, rotation_aroud9_fixture::PieceHome(13));
    // Being clickable goes with the entry place and not with an id: 11 was not there before, and
    // 13 lost it once it was set.
    EXPECT_TRUE(game->IsClickable(Of(11)));
    EXPECT_EQ(Of(12).position, rotation_aroud9_fixture::PieceHome(14)) << "12 takes the place of its next waiting piece, 14";
}

TEST_F(RotationAroud9Test, TheSixthSetPieceSolvesAndMissingSpritesOnlyDisableTheirRules) {
    ASSERT_TRUE(Make());
    // Five of the six pieces are restored as set, so that one accepted click on 13 completes the
    // ring.
    ASSERT_TRUE(game->LoadState(SetText({11, 12, 14, 15, 16}).c_str()));
    // 4.1887903 is 240 degrees. Piece 11 is accepted with the ring at 120, and 240 more bring the
    // ring to 360, so the angle can be worked out from the id alone; the text holds no angles.
    EXPECT_NEAR(Of(11).m_fAngle, 4.1887903f, 1e-6) << "the restored angle of 11";
    EXPECT_EQ(Of(14).position, (engVector{100, 100}));
    EXPECT_EQ(game->m_iState, CRotationAroud_9::kWaiting);
    SetRing(300);
    ClickEntry();
    harness->frames(1);
    EXPECT_TRUE(Completed()) << "six set";

    RingLayout noRing;
    noRing.ring = false;
    ASSERT_TRUE(Make(noRing));
    Press(2);
    EXPECT_EQ(game->m_iState, CRotationAroud_9::kWaiting) << "no ring: the turn button does nothing";
    ClickEntry();
    EXPECT_FALSE(Of(13).accept_good_state) << "no ring accepts nothing";
    RingLayout noEntry;
    noEntry.entryPiece = false;
    ASSERT_TRUE(Make(noEntry));
    // Piece 13 is left out of the list because this layout has no such sprite and Of would
    // dereference null.
    for (int id : {11, 12, 14, 15, 16}) EXPECT_FALSE(game->IsClickable(Of(id))) << id;
}

TEST_F(RotationAroud9Test, TheStateTextIsTheSetPiecesInListOrder) {
    ASSERT_TRUE(Make());
    // 99 names no piece and 1000 is the ring. Both are passed over without failing the load, and
    // the saved text lists 14 before 15 although they came in the other way round.
    ASSERT_TRUE(game->LoadState(SetText({15, 14, 99, 1000}).c_str()));
    EXPECT_EQ(RawStateText(*game->SaveState()), SetText({14, 15}));
    EXPECT_FALSE(Of(1000).accept_good_state) << "only pieces are set";
    // The cast gives the list one element type; a bare nullptr beside string literals would not
    // compile here.
    for (const char* bad : {static_cast<const char*>(nullptr), "", "garbage"})
        EXPECT_FALSE(game->LoadState(bad)) << (bad ? bad : "null");

    ASSERT_TRUE(Make());
    harness->play(rotation_aroud9_fixture::Fixture().change);
    ASSERT_TRUE(Of(13).accept_good_state);
    const MiniGameTexts saved = harness->save();
    // Of reads through game, so the pointer has to move to the restored object before any sprite
    // is looked at. The cast gives null if the restored game has another type.
    game = dynamic_cast<CRotationAroud_9*>(harness->restore(saved));
    ASSERT_TRUE(game);
    harness->frames(2);
    EXPECT_TRUE(Of(13).accept_good_state);
    EXPECT_NEAR(Of(13).m_fAngle, 1.0471976f, 1e-6);
    EXPECT_EQ(harness->save(), saved);

    game->Reset();
    EXPECT_FALSE(Of(13).accept_good_state);
    EXPECT_EQ(Of(13).position, rotation_aroud9_fixture::PieceHome(13));
    EXPECT_EQ(Of(1000).m_fAngle, 0.0f);
    // Every sprite drawn, visible or not: the ring, both buttons and the hidden piece 12 too.
    Of(12).visible = false;
    // Field positions appear on screen moved by (300, 200): piece 12 at (50, 250) is centred at
    // (350, 450), which gives the quad from (340, 440) to (360, 460).
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    EXPECT_TRUE(DrawnQuadAt(draws, 350, 200, 450, 300)) << "the ring";
    EXPECT_TRUE(DrawnQuadAt(draws, 550, 250, 580, 280)) << "button 2";
    EXPECT_TRUE(DrawnQuadAt(draws, 340, 440, 360, 460)) << "piece 12, centred at (50, 250), though hidden";
    EXPECT_GE(harness->skip(), 0);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

}  // namespace
