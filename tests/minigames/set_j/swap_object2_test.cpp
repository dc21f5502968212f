// Pieces swapped until paired places add up (102) on the harness: the pairs of "points" both ways,
// the sums judged only on paired places, the exchange through both waypoints or straight at "step"
// x 333 units a second (1 when "step" is 0), the same piece twice, the gate of 100 ms, the exchange
// that would repeat for ever, the movies advanced in every frame, the positions in the state text
// and the pieces drawn at their new places.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_j/MiniGamesSetJ.h"
#include "minigames/set_j/SwapObject2.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SwapObject2Fixture.h"

namespace {

using SumLayout = swap_object2_fixture::Layout;
constexpr int kSumType = 102;

// The tests make a game with Make, exchange pieces with Swap and then look at places, state and
// sounds. Pieces are named by their index in the sprite list, which stays the same wherever they
// move.
class SwapObject2Test : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetJ();
    }
    // Null when the harness makes no game or one of another class. The default 20 frames are about
    // 333 ms, past the gate of 100 ms.
    CSwapObject_2* Make(const SumLayout& layout = {}, int frames = 20) {
        // Dropped before the harness that holds the game, so no stale pointer is left if the make
        // fails.
        game = nullptr;
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        if (!harness->make(kSumType, swap_object2_fixture::Fixture(layout))) return nullptr;
        game = dynamic_cast<CSwapObject_2*>(harness->game());
        harness->move(100, 700);
        if (frames > 0) harness->frames(frames);
        return game;
    }
    TSpriteStates& Piece(size_t i) { return game->words.Sprites_Desc_States.at(i); }
    void ClickPiece(size_t i) {
        // Taken from the piece's present position, so a piece is hit where it now lies, also after
        // earlier exchanges.
        const engVector at = swap_object2_fixture::PlaceOnScreen(Piece(i).position);
        harness->click(at.x, at.y);
        harness->move(100, 700);
    }
    // At step 1 a piece covers 5.55 units a frame: 100 units take about 18 frames and 200 about
    // 36, so the default 40 see a straight exchange over one or two places through. Longer ways
    // need more frames.
    void Swap(size_t a, size_t b, int frames = 40) {
        ClickPiece(a);
        ClickPiece(b);
        harness->frames(frames);
    }
    // A replaced game counts as completed, and its flag is then not read through the old pointer.
    bool Completed() { return harness->game() != game || game->completeFlag; }

    std::unique_ptr<MiniGameHarness> harness;
    CSwapObject_2* game = nullptr;
};

TEST(SwapObject2Pairs, PointsPairTwoByTwoBothWaysAndAnOddLastOneWithTheOneBefore) {
    using Pairs = std::vector<std::pair<engVector, engVector>>;
    const engVector p0{0, 0}, p1{1, 0}, p2{2, 0}, p3{3, 0}, p4{4, 0};
    // The list is walked two by two from the front and then again from the back, so each place of
    // an even list comes first in one pair and finds its partner there.
    EXPECT_EQ(CSwapObject_2::PairPlaces({p0, p1, p2, p3}), (Pairs{{p0, p1}, {p2, p3}, {p3, p2}, {p1, p0}}));
    // From the front p2 is left over; from the back it pairs with p1, and p0 is then the one left
    // over.
    EXPECT_EQ(CSwapObject_2::PairPlaces({p0, p1, p2}), (Pairs{{p0, p1}, {p2, p1}}));
    // The middle place p2 comes first twice, with p3 on the way forward and with p1 on the way
    // back.
    EXPECT_EQ(CSwapObject_2::PairPlaces({p0, p1, p2, p3, p4}),
              (Pairs{{p0, p1}, {p2, p3}, {p4, p3}, {p2, p1}}));
    // A single point has no partner and gives no pair.
    EXPECT_TRUE(CSwapObject_2::PairPlaces({p0}).empty());
    EXPECT_TRUE(CSwapObject_2::PairPlaces({}).empty());
}

TEST_F(SwapObject2Test, FourPlacesSolveWhenBothPairsAddUpAndAnUnpairedPlaceIsNeverJudged) {
    ASSERT_TRUE(Make());
    EXPECT_FALSE(game->CheckPairs()) << "3 + 3 and 7 + 7";
    // Both pieces are worth 3, so the sums stay 6 and 14 and the exchange solves nothing.
    Swap(0, 1);
    EXPECT_FALSE(Completed());
    // Piece 1 now lies on the first place and piece 2 on the third. After the exchange the row
    // reads 7, 3, 3, 7, and both pairs make 10.
    Swap(1, 2);
    EXPECT_TRUE(Completed()) << "3 + 7 twice";

    // Only the first two places paired: the pieces on the others are never judged.
    SumLayout two;
    two.places = {{0, 0}, {100, 0}};
    two.pieces = {{3, {0, 0}, {}}, {7, {100, 0}, {}}, {1, {200, 0}, {}}, {1, {300, 0}, {}}};
    ASSERT_TRUE(Make(two));
    EXPECT_TRUE(game->CheckPairs());
    // The two pieces worth 1 would make 2 as a pair, but their places are not in the list; ending
    // their exchange completes the game because the paired places already add up.
    Swap(2, 3);
    EXPECT_TRUE(Completed());
}

TEST_F(SwapObject2Test, BothWithWaypointsGoThroughThemFirstAndOneWithoutGoesStraight) {
    SumLayout layout;
    layout.step = 2;  // 2 x 333 units a second: 11.1 a frame of 1/60 s
    layout.pieces[0].waypoint = {0, 100};
    layout.pieces[1].waypoint = {100, 100};
    ASSERT_TRUE(Make(layout));
    ClickPiece(0);
    ClickPiece(1);
    // The way is measured from here and not from the piece's place, as the clicks may already have
    // run frames of the exchange.
    const float from = Piece(0).position.y;
    harness->frames(3);
    EXPECT_EQ(Piece(0).position.x, 0.0f) << "down to its waypoint first";
    EXPECT_NEAR(Piece(0).position.y - from, 3 * 11.1f, 0.05f);
    // Nine counted frames make 99.9 of the 100 units down; what was covered before the measurement
    // carries the piece past its waypoint.
    harness->frames(6);
    // The destination is already the other piece's place while the piece is still under way.
    EXPECT_EQ(Piece(0).icon_position, (engVector{100, 0}));
    EXPECT_GT(Piece(0).position.x, 0.0f) << "then on toward the other's place";
    // The slanting leg is about 141 units, some 13 frames at 11.1, so 30 are enough.
    harness->frames(30);
    EXPECT_EQ(Piece(0).position, (engVector{100, 0}));
    EXPECT_EQ(Piece(1).position, (engVector{0, 0}));
    EXPECT_EQ(game->m_nGameState, CSwapObject_2::kStateIdle);
    // One sound for the whole exchange, not one for each piece.
    EXPECT_EQ(CountSound(*harness, "so_done"), 1);

    // The second piece has no waypoint: straight along the row.
    layout.pieces[1].waypoint = {};
    ASSERT_TRUE(Make(layout));
    ClickPiece(0);
    ClickPiece(1);
    harness->frames(3);
    // Piece 0 still has its waypoint at y 100, yet stays on the row: one piece without a waypoint
    // sends both straight.
    EXPECT_EQ(Piece(0).position.y, 0.0f);
    EXPECT_GT(Piece(0).position.x, 10.0f);
}

TEST_F(SwapObject2Test, ThePiecesMoveAtStepTimes333UnitsASecondAndAStepOfNoneIsOne) {
    for (float step : {1.0f, 0.0f, 3.0f}) {
        SCOPED_TRACE(step);
        SumLayout layout;
        layout.step = step;
        ASSERT_TRUE(Make(layout));
        ClickPiece(0);
        ClickPiece(1);
        ASSERT_EQ(game->m_nGameState, CSwapObject_2::kStateMoving);
        const float from = Piece(0).position.x;
        harness->frames(2);
        // Two frames give 11.1 units at step 1 and at step 0, and 33.3 at step 3, all short of the
        // 100 to the other place, so no arrival cuts the measure.
        EXPECT_NEAR(Piece(0).position.x - from, (step == 0 ? 1 : step) * 333 * 2 / 60, 0.05f);
    }
}

TEST_F(SwapObject2Test, WaypointsOnTheOthersPlacesEndAfterTheOnwardLeg) {
    SumLayout layout;
    // The waypoint is also the place the piece is bound for, so position alone does not tell the
    // first leg from the second.
    layout.pieces[0].waypoint = {100, 0};
    layout.pieces[1].waypoint = {0, 0};
    ASSERT_TRUE(Make(layout));
    // The 100 units need about 18 frames at step 1; 60 leave time for a second round to show,
    // which the single sound below rules out.
    Swap(0, 1, 60);
    EXPECT_EQ(game->m_nGameState, CSwapObject_2::kStateIdle) << "the exchange ends";
    EXPECT_EQ(game->m_pSwapObject1, nullptr);
    EXPECT_EQ(CountSound(*harness, "so_done"), 1);
    EXPECT_EQ(Piece(0).position, (engVector{100, 0}));
}

TEST_F(SwapObject2Test, TheSamePieceTwiceCancelsAndTheGateIs100Ms) {
    ASSERT_TRUE(Make({}, 0));
    const engVector first = swap_object2_fixture::PlaceOnScreen({0, 0});
    harness->click(first.x, first.y);  // within the first 100 ms
    EXPECT_EQ(game->m_pSwapObject1, nullptr);
    while (!game->InputGateOpen(CSwapObject_2::kGateMs)) harness->frame();
    EXPECT_TRUE(game->InputGateOpen(CSwapObject_2::kGateMs));
    // The loop above stops at the first frame past 100 ms, so the longer common gate must still be
    // shut there.
    EXPECT_FALSE(game->InputGateOpen(SetTemplateGame::kInputGateMs)) << "well before 700 ms";
    ClickPiece(0);
    EXPECT_EQ(game->m_pSwapObject1, &Piece(0));
    EXPECT_EQ(Piece(0).m_nImage, CSwapObject_2::kImagePicked);
    ClickPiece(0);
    EXPECT_EQ(game->m_pSwapObject1, nullptr);
    EXPECT_EQ(game->m_pSwapObject2, nullptr);
    EXPECT_EQ(Piece(0).m_nImage, CSwapObject_2::kImageNormal);
    EXPECT_EQ(game->m_nGameState, CSwapObject_2::kStateIdle);
    // The pick and the cancel each sound; the click refused by the gate made no sound.
    EXPECT_EQ(CountSound(*harness, "so_press"), 2);
}

TEST_F(SwapObject2Test, TheStateTextKeepsEveryPositionAndThePiecesAreDrawnAtTheirNewPlaces) {
    SumLayout layout;
    layout.movie = true;
    ASSERT_TRUE(Make(layout));
    ASSERT_TRUE(Piece(0).m_pMovie);
    harness->frames(40);
    EXPECT_TRUE(Piece(0).m_pMovie->IsFinished()) << "the movie advances while nothing moves";
    Swap(0, 1);
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    // One vector a piece, in the order of the sprite list and with no angles: the first two have
    // changed places.
    EXPECT_EQ(RawStateText(*text), "<Serialize><eng_vec_array size=\"4\">" + PointXml("100", "0") + PointXml("0", "0") +
                                       PointXml("200", "0") + PointXml("300", "0") + "</eng_vec_array></Serialize>");
    harness->frame();
    Sprite* picture = Piece(0).m_vImages[TSpriteStates::kStatesList].at(1);
    std::vector<float> lefts;
    for (const RecordedDraw& draw : harness->lastFrameDraws())
        if (draw.call.handle == picture->GetTexture())
            for (size_t q = 0; q + 4 <= draw.vertices.size(); q += 4) {
                float x0 = 1e9f;
                for (size_t i = q; i < q + 4; ++i) x0 = std::min(x0, draw.vertices[i].x);
                // A piece drawn in several quads at one place counts once.
                if (std::find(lefts.begin(), lefts.end(), x0) == lefts.end()) lefts.push_back(x0);
            }
    std::sort(lefts.begin(), lefts.end());
    // The row's places 0 to 300 stand 300 further right on the screen.
    EXPECT_EQ(lefts, (std::vector<float>{300, 400, 500, 600})) << "four pieces, each on a place";

    // A fresh game has its pieces on their first places, so the position read next can only come
    // from the text.
    ASSERT_TRUE(Make(layout));
    ASSERT_TRUE(game->LoadState(text->c_str()));
    EXPECT_EQ(Piece(0).position, (engVector{100, 0}));
    EXPECT_FALSE(game->LoadState(nullptr));
    // Reset goes back to the places the game began with, not to those just loaded.
    game->Reset();
    EXPECT_EQ(Piece(0).position, (engVector{0, 0}));
}

}  // namespace
