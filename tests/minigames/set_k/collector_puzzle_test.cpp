// The pieces on tracks (66) on the harness: a drop at exactly "min_length" snaps and one past it
// does not, a step past the track's end is refused, a piece off its track is pulled onto the line,
// a track of no length, a restored solved board completing after the next drop, and the drawing.
#include <gtest/gtest.h>

#include <string>

#include "data/MiniGameRecords.h"
#include "minigames/set_k/CollectorPuzzle.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/set_k/SetKTestSupport.h"

namespace {

using set_k_fixture::kCollectorA;
using set_k_fixture::kCollectorB;
using set_k_fixture::kCollectorPlace;
constexpr int kCollectorType = 66;
constexpr size_t kCollectorPieceA = 0, kCollectorPieceB = 1;

class CollectorPuzzleTest : public SetKGameTest<CCollectorPuzzle> {
protected:
    CCollectorPuzzle* MakeTracks(const set_k_fixture::Edit& edit = {}) {
        return Make(kCollectorType, set_k_fixture::CollectorFixture(edit));
    }
    // A drag of four moves whose last held point lies `by` from the press.
    void Slide(const engVector& at, const engVector& by) {
        const engVector from = set_k_fixture::OnScreen(at);
        harness->drag(from, {from.x + by.x * 1.25f, from.y + by.y * 1.25f}, 4);
    }
    TSpriteStates& PieceA() { return Sprite(kCollectorPieceA); }
};

TEST_F(CollectorPuzzleTest, ADropAtExactlyMinLengthSnapsAndOnePastItStays) {
    struct Case {
        float by;
        bool snaps;
    };
    for (const Case& c : {Case{90.0f, true}, Case{89.0f, false}}) {
        ASSERT_TRUE(MakeTracks());
        Slide(kCollectorA, {c.by, 0.0f});
        EXPECT_EQ(PieceA().position.x, c.snaps ? kCollectorPlace : c.by) << "slid " << c.by;
        EXPECT_EQ(PieceA().m_nImage, c.snaps ? CCollectorPuzzle::kImagePlaced : CCollectorPuzzle::kImageRest);
        EXPECT_EQ(CountSound(*harness, "track_drop"), 1);
        EXPECT_FALSE(game->GetIsComplete()) << "piece B is not placed";
    }
}

TEST_F(CollectorPuzzleTest, AStepPastTheEndIsRefusedAndTheLastAcceptedOneStays) {
    ASSERT_TRUE(MakeTracks([](TWordsDesc& d) { d.Sprites_Desc_States[kCollectorPieceA].min_length = 0.0f; }));
    // Moves of 40, 80, 120 and 160: the last would end 10 past the end (150) and is refused.
    Slide(kCollectorA, {160.0f, 0.0f});
    EXPECT_EQ(PieceA().position.x, 120.0f);
    // A pull across the track moves along it only.
    ASSERT_TRUE(MakeTracks());
    Slide(kCollectorA, {40.0f, 30.0f});
    EXPECT_EQ(PieceA().position, (engVector{40.0f, 0.0f}));
}

TEST_F(CollectorPuzzleTest, APieceOffItsTrackIsPulledOntoTheLineAndATrackOfNoLengthHoldsIt) {
    ASSERT_TRUE(MakeTracks([](TWordsDesc& d) { d.Sprites_Desc_States[kCollectorPieceA].position = {20.0f, 20.0f}; }));
    Slide({20.0f, 20.0f}, {4.0f, 0.0f});
    EXPECT_EQ(PieceA().position, (engVector{24.0f, 0.0f}));

    ASSERT_TRUE(MakeTracks([](TWordsDesc& d) {
        d.Sprites_Desc_States[kCollectorPieceA].particle_fx_highlight_delta = kCollectorA;
        d.Sprites_Desc_States[kCollectorPieceA].need_position = kCollectorA;
    }));
    Slide(kCollectorA, {40.0f, 0.0f});
    EXPECT_EQ(PieceA().position, kCollectorA);
    EXPECT_EQ(PieceA().m_nImage, CCollectorPuzzle::kImagePlaced);
}

TEST_F(CollectorPuzzleTest, ARestoredSolvedBoardCompletesAfterTheNextDrop) {
    ASSERT_TRUE(MakeTracks());
    ASSERT_TRUE(game->LoadState(
        "<Serialize><eng_vec_array size=\"2\"><eng_vector x=\"100\" y=\"0\"><x>100</x><y>0</y></eng_vector>"
        "<eng_vector x=\"100\" y=\"60\"><x>100</x><y>60</y></eng_vector></eng_vec_array></Serialize>"));
    EXPECT_EQ(PieceA().m_nImage, CCollectorPuzzle::kImagePlaced);
    harness->frames(3);
    EXPECT_FALSE(game->GetIsComplete()) << "a restore sets no flag";
    EXPECT_FALSE(game->LoadState("garbage"));
    // A grab and a drop in place: the win test runs.
    Click({kCollectorPlace, 60.0f});
    EXPECT_TRUE(game->GetIsComplete());
}

TEST_F(CollectorPuzzleTest, ARestoreShowsThePlacedLookOnlyOnRecordsItGivesAPosition) {
    ASSERT_TRUE(MakeTracks([](TWordsDesc& d) {
        TSpriteStates& b = d.Sprites_Desc_States.at(kCollectorPieceB);
        b.position = b.need_position;
    }));
    ASSERT_EQ(Sprite(kCollectorPieceB).position, Sprite(kCollectorPieceB).need_position);
    const int before = Sprite(kCollectorPieceB).m_nImage;
    ASSERT_NE(before, CCollectorPuzzle::kImagePlaced);
    ASSERT_TRUE(game->LoadState(
        "<Serialize><eng_vec_array size=\"1\"><eng_vector x=\"100\" y=\"0\"><x>100</x><y>0</y></eng_vector>"
        "</eng_vec_array></Serialize>"));
    EXPECT_EQ(PieceA().m_nImage, CCollectorPuzzle::kImagePlaced);
    EXPECT_EQ(Sprite(kCollectorPieceB).m_nImage, before) << "a record beyond the saved count keeps its look";
}

TEST_F(CollectorPuzzleTest, TheHeldPieceIsDrawnAgainOnTop) {
    ASSERT_TRUE(MakeTracks());
    const engVector from = set_k_fixture::OnScreen(kCollectorB);
    harness->drag(from, {from.x + 50.0f, from.y}, 4);
    harness->frame();
    class Sprite* b = Sprite(kCollectorPieceB).m_vImages[TSpriteStates::kStatesList].at(0);
    EXPECT_FALSE(SpriteQuadExtents(*harness, b).empty());
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), 300 + 40, 260, 332 + 40, 292)) << "piece B 40 along";
}

}  // namespace
