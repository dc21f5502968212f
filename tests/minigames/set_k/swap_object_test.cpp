// The neighbour swap (59) on the harness: only neighbours fly, along their curves, and exchange
// their records; the plain test reads the new order; a place without a curve jumps at the end; the
// pair buttons and the point test; the state text, the restore that changes nothing, the reset
// and the drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/set_k/GameSwapObject.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/set_k/SetKTestSupport.h"

namespace {

using set_k_fixture::SwapPieceAt;
constexpr int kSwapType = 59;

// The y of the curves at t: control points 30 above (the first piece) or below the row.
float SwapCurveY(float t, float offset) { return 3.0f * t * (1.0f - t) * offset; }

// An index here names a place in the row and not a piece, because a finished swap exchanges the
// records between two places.
class SwapObjectTest : public SetKGameTest<CGameSwapObject> {
protected:
    CGameSwapObject* MakeRow(const set_k_fixture::Edit& edit = {}) {
        return Make(kSwapType, set_k_fixture::SwapObjectFixture(edit));
    }
    // The values come in order of place, so they show how the pieces stand: the row is dealt as 1,
    // 2, 1, 2 and is solved as 1, 1, 2, 2.
    std::vector<int> Mutexes() {
        std::vector<int> mutexes;
        for (const TSpriteStates& sprite : game->words.Sprites_Desc_States) mutexes.push_back(sprite.mutex);
        return mutexes;
    }
};

TEST_F(SwapObjectTest, NeighboursFlyAlongTheirCurvesAndTradePlacesAndTheNewOrderSolves) {
    ASSERT_TRUE(MakeRow());
    Click(SwapPieceAt(0));
    EXPECT_EQ(Sprite(0).m_nImage, CGameSwapObject::kSelected);
    EXPECT_EQ(CountSound(*harness, "swap_press"), 1);
    // A second click on a piece that is no neighbour drops the first choice as well, so the next
    // swap has to start from a fresh click.
    Click(SwapPieceAt(2));
    EXPECT_EQ(game->m_nMode, CGameSwapObject::kIdle) << "places 0 and 2 are no neighbours";
    EXPECT_EQ(game->m_pSwapSprite1, nullptr);
    EXPECT_EQ(Sprite(0).m_nImage, CGameSwapObject::kPlain);

    Click(SwapPieceAt(1));
    Click(SwapPieceAt(2));
    ASSERT_EQ(game->m_nMode, CGameSwapObject::kFlight);
    // The piece clicked second becomes the first sprite of the flight, and with that takes the
    // curve over the row.
    EXPECT_EQ(game->m_pSwapSprite1, &Sprite(2)) << "the roles exchanged";
    harness->frames(20);
    // The piece of place 2 flies over the row to x 40, the one of place 1 under it to x 80.
    const float t = game->m_fSwapProgress;
    // Near t = 0 or 1 both curves lie close to y 0 and the checks below could not tell them apart.
    // At 0.2 the height is already 3 * 0.2 * 0.8 * 30 = 14.4.
    ASSERT_GT(t, 0.2f);
    ASSERT_LT(t, 0.6f);
    EXPECT_NEAR(Sprite(2).position.y, SwapCurveY(t, -30.0f), 0.01f);
    EXPECT_NEAR(Sprite(1).position.y, SwapCurveY(t, 30.0f), 0.01f);
    EXPECT_LT(Sprite(2).position.x, 80.0f);
    EXPECT_GE(CountSound(*harness, "swap_fly"), 1);
    harness->frames(set_k_fixture::kSwapFlightFrames);
    EXPECT_TRUE(!harness->game() || game->completeFlag) << "1, 1, 2, 2";
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

// The coefficient adds a thousandth of itself to the frame time in each update. With -2000 that is
// 1/60 - 2, below zero, and a flight that can't advance must end instead of hanging.
TEST_F(SwapObjectTest, ANegativeCoefficientSlowsTheFlightAndOneThatHoldsItEndsIt) {
    struct Case {
        float coeff;
        int flying, done;  // frames at 60 a second: still in flight after `flying`, ended by `done`
    };
    // -5: progress 1/60 - 0.005 an update, 86 updates a flight; -2000: no progress, ended at once.
    for (const Case c : {Case{-5.0f, 80, 90}, Case{-2000.0f, 0, 1}}) {
        ASSERT_TRUE(MakeRow([&](TWordsDesc& d) { d.coeff_swap = c.coeff; }));
        Click(SwapPieceAt(1));
        Click(SwapPieceAt(2));
        // The held flight may end within the frames that the click itself runs, so its flying
        // state is not asked for.
        if (c.flying > 0) {
            ASSERT_EQ(game->m_nMode, CGameSwapObject::kFlight) << c.coeff;
            harness->frames(c.flying);
            // The game must still exist before its mode is read, as the swap solves the row and a
            // finished game can close.
            ASSERT_NE(harness->game(), nullptr) << c.coeff << ": the flight ended too soon and solved";
            EXPECT_EQ(game->m_nMode, CGameSwapObject::kFlight) << c.coeff;
        }
        harness->frames(c.done - c.flying);
        EXPECT_TRUE(!harness->game() || game->m_nMode == CGameSwapObject::kIdle) << c.coeff;
        // Place 1 was dealt with mutex 2, so a 1 there can only have come with the record of place
        // 2. If the game has closed, there is no sprite left to read.
        if (harness->game()) EXPECT_EQ(Sprite(1).mutex, 1) << c.coeff << ": the records traded places";
    }
}

TEST_F(SwapObjectTest, SceneryUnderThePointerTakesNoHoverLookButShowsImage1WhenLeft) {
    const engVector scenery{0, 120};
    ASSERT_TRUE(MakeRow([&](TWordsDesc& d) {
        TSpriteStates sprite;
        sprite.position = scenery;
        sprite.States = {"swap_piece", "swap_hover", "swap_chosen"};
        d.Sprites_Desc_States.push_back(sprite);
    }));
    // The reference points into the game's own list, which stays valid as long as no record is
    // added to it.
    TSpriteStates& sprite = game->words.Sprites_Desc_States.back();
    const engVector at = set_k_fixture::OnScreen(scenery);
    harness->move(at.x, at.y);
    harness->frame();
    // Scenery is still recorded as the hovered sprite. That record is how the game knows which
    // sprite to change when the pointer leaves.
    EXPECT_EQ(game->m_pHoverSprite, &sprite);
    EXPECT_EQ(sprite.m_nImage, 0) << "a sprite of \"mutex\" 0 takes no hover look";
    harness->move(at.x, at.y + 200);
    harness->frame();
    EXPECT_EQ(sprite.m_nImage, CGameSwapObject::kPlain) << "any sprite left below image 3 shows image 1";
}

// The swap of the last two places turns 1, 2, 1, 2 into 1, 2, 2, 1, which is not solved, so the
// game stays open for the state checks.
TEST_F(SwapObjectTest, AfterASwapTheRecordsHaveTradedPlacesAndAPlaceWithoutACurveJumpsAtTheEnd) {
    ASSERT_TRUE(MakeRow([](TWordsDesc& d) { d.points.resize(1); }));
    Click(SwapPieceAt(2));
    Click(SwapPieceAt(3));
    harness->frames(20);
    EXPECT_EQ(Sprite(3).position, SwapPieceAt(3)) << "no curve for place 3: it waits";
    harness->frames(set_k_fixture::kSwapFlightFrames);
    EXPECT_EQ(game->m_nMode, CGameSwapObject::kIdle);
    EXPECT_EQ(Mutexes(), (std::vector<int>{1, 2, 2, 1}));
    EXPECT_EQ(Sprite(2).first_state, 4) << "the whole record moved";
    // The position is the one part checked here that does not travel with the record; otherwise
    // the pieces would appear to stand where they started.
    EXPECT_EQ(Sprite(2).position, SwapPieceAt(2)) << "each place keeps its place on the field";
    EXPECT_FALSE(game->completeFlag);
    // The numbers follow the places, so the traded last two read 4, 3.
    EXPECT_EQ(State(), "<Serialize><int_array size=\"4\"><param>1</param><param>2</param><param>4</param>"
                       "<param>3</param></int_array></Serialize>");
    // The restore reads the text and changes nothing; the reset brings back the start.
    EXPECT_TRUE(game->LoadState("<Serialize><int_array size=\"1\"><param>9</param></int_array></Serialize>"));
    EXPECT_EQ(Sprite(2).first_state, 4);
    EXPECT_FALSE(game->LoadState("<Serialize"));
    EXPECT_FALSE(game->LoadState(""));
    game->Reset();
    EXPECT_EQ(Mutexes(), (std::vector<int>{1, 2, 1, 2}));
    EXPECT_EQ(Sprite(3).position, SwapPieceAt(3));
}

TEST_F(SwapObjectTest, APairButtonLightsItsPiecesAndAPressSwapsThem) {
    ASSERT_TRUE(MakeRow([](TWordsDesc& d) {
        d.CheckButtonNeed = true;
        TSpriteStates button;
        button.id = 9;
        button.mutex = CGameSwapObject::kPairButton;
        button.position = {40, 100};
        // The point is not a place on the field: its x and y are the ids of the two pieces that
        // this button swaps.
        button.Points = {{2, 3}};
        button.States = {"pair", "pair", "pair_hover", "pair_pressed"};
        d.Sprites_Desc_States.push_back(button);
        d.Sprites_Desc_States[3].paint = 1;
    }));
    Click(SwapPieceAt(0));
    EXPECT_EQ(game->m_pSwapSprite1, nullptr) << "pieces are chosen by the buttons";
    const engVector over = set_k_fixture::OnScreen({40, 100});
    harness->move(over.x, over.y);
    EXPECT_EQ(game->m_pPairButton, &Sprite(4));
    EXPECT_EQ(Sprite(1).m_nImage, CGameSwapObject::kHovered) << "its pieces (ids 2 and 3) light";
    EXPECT_EQ(Sprite(2).m_nImage, CGameSwapObject::kHovered);
    // Leaving the button without a press must also drop the pair it had lit.
    harness->move(0, 0);
    EXPECT_EQ(game->m_pSwapSprite1, nullptr);
    // The pieces with ids 2 and 3 stand at places 1 and 2, so one press gives the solved order.
    Click({40, 100});
    EXPECT_EQ(game->m_nMode, CGameSwapObject::kFlight);
    harness->frames(set_k_fixture::kSwapFlightFrames);
    EXPECT_GE(FramesUntilClosed(*harness), 0) << "1, 1, 2, 2";
}

// Here the pieces are judged by distance and not by their order. Being 1.9 away counts and being 2
// away does not, and for a piece with several points the nearest one decides.
TEST_F(SwapObjectTest, ThePointTestWantsEveryPieceNearOneOfItsPoints) {
    ASSERT_TRUE(MakeRow([](TWordsDesc& d) {
        d.type_no_demo = true;
        d.Sprites_Desc_States.resize(2);
        d.Sprites_Desc_States[0].Points = {{1.9f, 0}};
        d.Sprites_Desc_States[1].Points = {{0, 0}, {42, 0}};
    }));
    // CheckSolution also sets the images of the pieces, so this call has to come before the two
    // image checks.
    EXPECT_FALSE(game->CheckSolution());
    EXPECT_EQ(Sprite(0).m_nImage, CGameSwapObject::kInPlace) << "1.9 from its point";
    EXPECT_EQ(Sprite(1).m_nImage, CGameSwapObject::kPlain) << "2 from its nearest point";
    // At x 41 the piece is 1 from its second point (42, 0), while the first stays far off, so one
    // near point is enough.
    Sprite(1).position = {41, 0};
    EXPECT_TRUE(game->CheckSolution());
}

TEST_F(SwapObjectTest, EveryPieceIsDrawnWhereItStandsInItsFlight) {
    ASSERT_TRUE(MakeRow());
    Click(SwapPieceAt(1));
    Click(SwapPieceAt(2));
    harness->frames(20);
    harness->frame();
    // The position is read after the last frame, so it is the one that frame drew. The field
    // starts at (300, 200) on the screen and a picture is 32 wide, which gives the corners below.
    const engVector at = Sprite(2).position;
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), 300 + at.x, 200 + at.y, 332 + at.x, 232 + at.y));
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), 300, 200, 332, 232)) << "piece 0 at rest";
}

}  // namespace
