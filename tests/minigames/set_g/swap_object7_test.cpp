// The pairwise swap (204) on the harness: two pieces swapped at once light their targets and solve,
// a wrong group does not; the selected piece clicked again and another group's piece in each mode;
// the animated exchange at a known time with the neighbours' ids following the places, the id index
// staying with the records (a column reference by id); no speed ends a move at once; the skip; the column check's finale pair by pair; the place-image check; a home
// piece loses its selected look in the target check; the gate, the modal stop with the movies going
// on, no state text and the lit target drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "minigames/set_g/SwapObject7.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetGFixtures.h"
#include "tests/minigames/set_g/SetGGameTest.h"
#include "world/MoviePlayer.h"

namespace {

constexpr int kPairSwapType = 204;
const auto PairAt = swap_object7_fixture::PieceAt;

class SwapObject7Test : public SetGGameTest<CSwapObject_7> {
protected:
    CSwapObject_7* Make(const swap_object7_fixture::Layout& layout = {}) {
        return MakeGame(kPairSwapType, swap_object7_fixture::Fixture(layout));
    }
    void Settle(int cap = 300) {
        for (int frames = 0; frames < cap && game->m_iState == CSwapObject_7::kExchanging; ++frames) harness->frame();
    }
    // The button down over the piece for one frame, then one frame more: a solving swap is checked
    // in that frame, before the flow closes the window.
    void PressAndCheck(const engVector& field) {
        const engVector at = set_g_fixture::OnScreen(field);
        PressFrame(*harness, at.x, at.y);
        harness->frame();
    }
};

TEST_F(SwapObject7Test, TwoPiecesSwappedAtOnceLightTheirTargetsAndSolve) {
    ASSERT_TRUE(Make());
    ClickAt(PairAt(1));
    EXPECT_EQ(game->m_SelectedId, 1);
    EXPECT_EQ(Sprite(1).m_nImage, CSwapObject_7::kImageSelected);
    EXPECT_EQ(CountSound(*harness, "swap_press"), 1);
    EXPECT_EQ(Sprite(201).m_nImage, CSwapObject_7::kTargetIncomplete);
    PressAndCheck(PairAt(2));
    ASSERT_EQ(harness->game(), game);
    EXPECT_EQ(Sprite(1).position, PairAt(2));
    EXPECT_EQ(Sprite(2).position, PairAt(1));
    EXPECT_EQ(game->m_SelectedId, 0);
    EXPECT_EQ(CountSound(*harness, "swap_done"), 1);
    EXPECT_EQ(Sprite(201).m_nImage, CSwapObject_7::kTargetComplete);
    EXPECT_EQ(Sprite(202).m_nImage, CSwapObject_7::kTargetComplete);
    EXPECT_EQ(Sprite(201).paint, 1) << "the target's count of home pieces";
    EXPECT_EQ(CountSound(*harness, "swap_target_lit"), 1) << "once, when the complete targets grew";
    EXPECT_EQ(game->m_iState, CSwapObject_7::kSolved);
    // The lit target is drawn with its lit picture at its place.
    EXPECT_FALSE(SpriteQuadExtents(*harness, Sprite(202).m_vImages[TSpriteStates::kStatesList][3]).empty());
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), 360, 300, 392, 332));
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(SwapObject7Test, AnotherGroupOrTheSelectedPieceAgainInEachMode) {
    struct Case {
        const char* what;
        bool animated;
        std::string rule;
        int second;
        int selectedAfter;
        int doneSounds;
    } cases[] = {
        {"instant, itself: a swap with itself", false, "", 1, 0, 1},
        {"instant, another group: the selection moves", false, "", 3, 3, 0},
        {"animated distance, itself: an exchange of no length", true, "TestDistance", 1, 0, 1},
        {"animated neighbours, itself: deselected", true, "NeighboursMechanics", 1, 0, 0},
        {"animated, another group: deselected", true, "", 3, 0, 0},
    };
    for (const Case& c : cases) {
        swap_object7_fixture::Layout layout;
        layout.animated = c.animated;
        layout.rule = c.rule;
        ASSERT_TRUE(Make(layout)) << c.what;
        ClickAt(PairAt(1));
        ClickAt(PairAt(c.second));
        Settle();
        EXPECT_EQ(game->m_SelectedId, c.selectedAfter) << c.what;
        EXPECT_EQ(CountSound(*harness, "swap_done"), c.doneSounds) << c.what;
        EXPECT_EQ(Sprite(1).m_nImage, CSwapObject_7::kImageNormal) << c.what;
        EXPECT_EQ(Sprite(1).position, PairAt(1)) << c.what;
        EXPECT_EQ(Sprite(3).position, PairAt(3)) << c.what;
        EXPECT_EQ(game->m_iState, CSwapObject_7::kPlaying) << c.what;
    }
}

TEST_F(SwapObject7Test, AHomePieceLosesItsSelectedLookInTheTargetCheckButNotInThePlaceCheck) {
    ASSERT_TRUE(Make());
    ClickAt(PairAt(3));  // home from the start
    EXPECT_EQ(game->m_SelectedId, 3);
    EXPECT_EQ(Sprite(3).m_nImage, CSwapObject_7::kImageNormal);

    swap_object7_fixture::Layout places;
    places.placeImages = true;
    ASSERT_TRUE(Make(places));
    EXPECT_EQ(Sprite(3).m_nImage, CSwapObject_7::kImageHome);
    EXPECT_EQ(Sprite(1).m_nImage, CSwapObject_7::kImageNormal);
    ClickAt(PairAt(3));
    EXPECT_EQ(Sprite(3).m_nImage, CSwapObject_7::kImageSelected) << "the place check leaves a selected piece";
    ClickAt(PairAt(3));  // a swap with itself deselects
    ClickAt(PairAt(1));
    PressAndCheck(PairAt(2));
    ASSERT_EQ(harness->game(), game);
    EXPECT_EQ(Sprite(1).m_nImage, CSwapObject_7::kImageHome);
    EXPECT_EQ(Sprite(2).m_nImage, CSwapObject_7::kImageHome);
    EXPECT_EQ(game->m_iState, CSwapObject_7::kSolved);
}

TEST_F(SwapObject7Test, TheAnimatedExchangeRunsAtItsStepAndNeighboursTradeIdsWithThePlaces) {
    swap_object7_fixture::Layout layout;
    layout.animated = true;
    layout.rule = "NeighboursMechanics";
    ASSERT_TRUE(Make(layout));
    TSpriteStates* first = &Sprite(1);
    TSpriteStates* second = &Sprite(2);
    ClickAt(PairAt(1));
    PressOn(PairAt(2));  // the exchange starts in the press frame; the move away is its first step
    EXPECT_EQ(game->m_iState, CSwapObject_7::kExchanging);
    EXPECT_EQ(first->id, 2) << "ids and neighbour lists stay with the places";
    EXPECT_EQ(second->id, 1);
    EXPECT_EQ(first->neighbors, "1");
    EXPECT_EQ(game->GetSpriteById(1), first) << "the id index stays with the records";
    EXPECT_EQ(first->sequence, 12) << "the draw order is exchanged too";
    ASSERT_GE(game->m_DrawList.size(), 2u);
    EXPECT_EQ(game->m_DrawList[game->m_DrawList.size() - 2], first) << "drawn after the other, before piece 3";
    harness->frames(4);  // five steps of 16 or 17 ms at 333 units a second: 26.6 to 28.3 of 60
    const float share = FractionAlong(PairAt(1), PairAt(2), first->position);
    EXPECT_GT(share, 26.0f / 60.0f);
    EXPECT_LT(share, 29.0f / 60.0f);
    Settle();
    EXPECT_EQ(first->position, PairAt(2));
    EXPECT_EQ(second->position, PairAt(1));
    EXPECT_EQ(CountSound(*harness, "swap_done"), 1);
    harness->frame();
    EXPECT_EQ(game->m_iState, CSwapObject_7::kSolved);

    // A partner the list does not name refuses the exchange.
    layout.neighborsOf1 = "3|7";
    ASSERT_TRUE(Make(layout));
    ClickAt(PairAt(1));
    ClickAt(PairAt(2));
    EXPECT_EQ(game->m_iState, CSwapObject_7::kPlaying);
    EXPECT_EQ(Sprite(1).position, PairAt(1));
    EXPECT_EQ(game->m_SelectedId, 0);
}

// After an exchange by "NeighboursMechanics" the ids stay with the places and the id index with the
// records: piece 3's column reference, piece 1, is the record that had id 1 at the set-up, now at
// the second place; its x there makes the column check pass and the finale begin.
TEST_F(SwapObject7Test, AColumnReferenceByIdIsTheRecordThatHadTheIdAtTheSetUp) {
    swap_object7_fixture::Layout layout;
    layout.animated = true;
    layout.rule = "NeighboursMechanics";
    layout.columns = true;
    layout.adjust = [](TWordsDesc& d) {
        for (TSpriteStates& sprite : d.Sprites_Desc_States)
            if (sprite.id == 3) {
                sprite.need_state = 1;
                sprite.position = {60, 150};
            }
    };
    ASSERT_TRUE(Make(layout));
    TSpriteStates* first = &Sprite(1);
    ClickAt(PairAt(1));
    ClickAt(PairAt(2));
    Settle();
    harness->frame();
    EXPECT_EQ(first->id, 2);
    EXPECT_EQ(first->position.x, PairAt(2).x);
    EXPECT_EQ(game->GetSpriteById(1), first);
    EXPECT_EQ(game->m_iState, CSwapObject_7::kFinale);
}

TEST_F(SwapObject7Test, TheDistanceRuleIsStrict) {
    struct Case {
        std::string distance;
        bool exchanges;
    } cases[] = {{"60", false}, {"61", true}, {"61px", true}, {"", true}, {"x", false}};
    for (const Case& c : cases) {
        swap_object7_fixture::Layout layout;
        layout.animated = true;
        layout.rule = "TestDistance";
        layout.distance = c.distance;
        ASSERT_TRUE(Make(layout));
        ClickAt(PairAt(1));
        ClickAt(PairAt(2));
        Settle();
        EXPECT_EQ(Sprite(1).position == PairAt(2), c.exchanges) << "\"" << c.distance << "\"";
    }
}

TEST_F(SwapObject7Test, NoSpeedEndsTheExchangeAndTheSkipAtOnce) {
    swap_object7_fixture::Layout still;
    still.animated = true;
    still.step = 0;
    ASSERT_TRUE(Make(still));
    ClickAt(PairAt(1));
    PressOn(PairAt(2));
    EXPECT_EQ(Sprite(1).position, PairAt(2)) << "the move away's frame ends the exchange";
    EXPECT_EQ(LogLinesWith("\"step\""), 1);

    ASSERT_TRUE(Make(still));
    EXPECT_FALSE(game->Skip());
    harness->frame();
    EXPECT_EQ(Sprite(1).position, PairAt(2));
    EXPECT_TRUE(game->GetIsComplete());
}

TEST_F(SwapObject7Test, TheSkipMovesEveryPieceHomeFromItsStart) {
    ASSERT_TRUE(Make());
    ClickAt(PairAt(1));
    ClickAt(PairAt(3));  // the selection moves; nothing swapped
    EXPECT_FALSE(game->Skip());
    EXPECT_EQ(game->m_iState, CSwapObject_7::kSkipping);
    EXPECT_EQ(game->m_SelectedId, 0);
    harness->frames(5);  // 60 units at 333 a second take 11 frames
    EXPECT_EQ(game->m_iState, CSwapObject_7::kSkipping);
    EXPECT_GT(Sprite(1).position.x, 0.0f);
    EXPECT_LT(Sprite(1).position.x, 60.0f);
    ASSERT_TRUE(Make());
    EXPECT_GE(harness->skip(), 0);
}

TEST_F(SwapObject7Test, TheColumnCheckEndsWithTheFinalePairByPair) {
    swap_object7_fixture::Layout layout;
    layout.columns = true;
    ASSERT_TRUE(Make(layout));
    ClickAt(PairAt(1));
    ClickAt(PairAt(2));
    EXPECT_EQ(game->m_iState, CSwapObject_7::kFinale);
    EXPECT_EQ(CountSound(*harness, "swap_finale"), 1);
    // Sorted by x: piece 2 (now at x 0) and piece 1 (x 60) first; piece 3 alone is left out.
    EXPECT_EQ(game->m_FinalePair.first, &Sprite(2));
    EXPECT_EQ(game->m_FinalePair.second, &Sprite(1));
    for (int frames = 0; frames < 100 && game->m_iState == CSwapObject_7::kFinale; ++frames) harness->frame();
    EXPECT_EQ(Sprite(1).position, (engVector{60, 40}));
    EXPECT_EQ(Sprite(2).position, (engVector{0, 40}));
    EXPECT_EQ(Sprite(3).position, PairAt(3));
    EXPECT_EQ(game->m_iState, CSwapObject_7::kSolved);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(SwapObject7Test, NothingBeforeTheGateAndTheMoviesGoOnUnderADialog) {
    swap_object7_fixture::Layout layout;
    layout.thirdHome = {500, 500};  // targets 201 and 202 light, the game stays unsolved
    game = nullptr;
    harness.reset();
    harness = std::make_unique<MiniGameHarness>();
    ASSERT_TRUE(harness->make(kPairSwapType, swap_object7_fixture::Fixture(layout)));
    game = dynamic_cast<CSwapObject_7*>(harness->game());
    ASSERT_TRUE(game);
    const engVector at = set_g_fixture::OnScreen(PairAt(1));
    PressFrame(*harness, at.x, at.y);
    EXPECT_EQ(game->m_SelectedId, 0) << "no click before the gate";
    EXPECT_LT(Sprite(1).m_nImage, CSwapObject_7::kImageHover);

    ASSERT_TRUE(Make(layout));
    ClickAt(PairAt(1));
    ClickAt(PairAt(2));
    ASSERT_EQ(Sprite(201).m_nImage, CSwapObject_7::kTargetComplete);
    EXPECT_EQ(game->m_iState, CSwapObject_7::kPlaying);
    IMoviePlayer* movie = Sprite(201).m_pMovie;
    ASSERT_NE(movie, nullptr);
    harness->showModal();
    ClickAt(PairAt(2));
    EXPECT_EQ(game->m_SelectedId, 0) << "no click under the dialog";
    harness->frames(40);
    EXPECT_TRUE(movie->IsFinished()) << "the lit target's movie goes on under the dialog";
    harness->closeModal();

    const MiniGameTexts saved = harness->save();
    // No state text of its own: a game in play stores the template's word for it.
    EXPECT_FALSE(game->SaveState().has_value());
    EXPECT_EQ(saved.texts[0], "fake");
    EXPECT_FALSE(game->LoadState(saved.texts[0].c_str()));
}

}  // namespace
