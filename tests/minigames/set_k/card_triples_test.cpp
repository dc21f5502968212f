// The card triples (315) on the harness: two equal cards wait for a third, a mismatch is judged on
// a click frame, the exchange needs three cards (the third keeps its place), the shuffle moves
// every card to a place of its own and turns the chosen back, the win ignores the alpha.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "minigames/set_k/GameCard2.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/set_k/SetKTestSupport.h"

namespace {

using set_k_fixture::CardAt;
using set_k_fixture::kCardTurnFrames;
// The type number that Make is given, so the harness builds the card game in its triples form.
constexpr int kCardTriplesType = 315;

// Records 0, 1 and 2 form one set and 3, 4 and 5 the other, so cards 0 and 3 are the mismatch used
// throughout.
class CardTriplesTest : public SetKGameTest<CGameCard_2> {
protected:
    CGameCard_2* MakeTriples(const set_k_fixture::Edit& edit = {}) {
        return Make(kCardTriplesType, set_k_fixture::CardTriplesFixture(edit));
    }
    // Turn lets the card come to rest before the next step. Tests that must see the frame of the
    // judgement use Click alone, because the turn frames would already carry the game past it.
    void Turn(int card) {
        Click(CardAt(card));
        harness->frames(kCardTurnFrames);
    }
    // Cards 0 and 3 of one set and card 1 of another chosen with "iterations_matrix": the mismatch
    // pause runs out into the shuffle at the speed given.
    void ShuffleAfterAMismatch(float speed) {
        // A failed ASSERT leaves only this helper, not the test that called it, which is why the
        // callers wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(MakeTriples([&](TWordsDesc& d) {
            d.iterations_matrix = "1";
            d.steam_time = speed;
        }));
        Turn(0);
        Turn(3);
        // Click and not Turn: m_pCard3 has to be read before more frames let the pause run out.
        Click(CardAt(1));
        ASSERT_EQ(game->m_pCard3, &Sprite(1));
        ASSERT_GE(FramesUntil([&] { return game->m_nState == CGameCard_2::kShuffling; }), 0);
    }
    // Asks the condition before each frame, so a state already reached gives 0, and callers must
    // test for at least 0, not for true. With the cap of 300 it asks 301 times, and the frame
    // after the last question is not looked at. A condition that never holds gives -1.
    template <class Holds>
    int FramesUntil(Holds holds, int cap = 300) {
        for (int frames = 0; frames <= cap; ++frames) {
            if (holds()) return frames;
            harness->frame();
        }
        return -1;
    }
};

TEST_F(CardTriplesTest, TwoEqualCardsWaitForAThirdAndThreeLeaveTheTable) {
    ASSERT_TRUE(MakeTriples());
    Turn(0);
    Turn(1);
    EXPECT_EQ(game->m_nState, CGameCard_2::kChoosing);
    EXPECT_EQ(game->m_pCard2, &Sprite(1)) << "two equal cards: nothing yet";
    Click(CardAt(2));
    EXPECT_EQ(Sprite(2).m_nStateIndex, CGameCard_2::kRemove) << "judged on the click, the third card just chosen";
    EXPECT_EQ(Sprite(0).m_nStateIndex, CGameCard_2::kRemove);
    EXPECT_EQ(CountSound(*harness, "card_match"), 1);
    harness->frames(kCardTurnFrames);
    EXPECT_EQ(Sprite(1).m_fScale, 0.0f);
    EXPECT_FALSE(game->completeFlag);
    // The other set leaves too; only with all six cards gone may the window close.
    for (int card : {3, 4, 5}) Turn(card);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(CardTriplesTest, AMismatchWaitsForAClickAndTheExchangeNeedsThreeCardsTheThirdKeepingItsPlace) {
    ASSERT_TRUE(MakeTriples());
    Turn(0);
    Turn(3);
    EXPECT_EQ(game->m_nState, CGameCard_2::kChoosing) << "no click since both came to rest";
    // This click chooses no third card, as the checks below show, yet it is enough to have the two
    // resting cards judged.
    harness->click(316, 300);
    EXPECT_EQ(game->m_nState, CGameCard_2::kMismatchPause);
    EXPECT_EQ(CountSound(*harness, "card_miss"), 1);
    ASSERT_GE(FramesUntil([&] { return game->m_nState == CGameCard_2::kChoosing; }), 0);
    EXPECT_EQ(game->m_pCard1, &Sprite(0)) << "two chosen: no exchange, both stay chosen";
    EXPECT_EQ(Sprite(0).position, CardAt(0));
    EXPECT_EQ(Sprite(0).m_nImage, CGameCard_2::kFace);

    // Card 4 belongs with card 3 but not with card 0, so three cards are now chosen and they still
    // mismatch. That is the case in which the first two change places.
    Click(CardAt(4));
    EXPECT_EQ(game->m_pCard3, &Sprite(4));
    EXPECT_EQ(game->m_nState, CGameCard_2::kMismatchPause);
    harness->move(0, 0);
    ASSERT_GE(FramesUntil([&] { return game->m_nState == CGameCard_2::kChoosing; }), 0);
    EXPECT_EQ(Sprite(0).position, CardAt(3));
    EXPECT_EQ(Sprite(3).position, CardAt(0));
    EXPECT_EQ(Sprite(4).position, CardAt(4)) << "the third card keeps its place";
    EXPECT_EQ(game->m_pCard1, nullptr);
    harness->frames(kCardTurnFrames);
    for (int card : {0, 3, 4}) EXPECT_EQ(Sprite(card).m_nImage, CGameCard_2::kBack) << "card " << card;
}

TEST_F(CardTriplesTest, TheShuffleMovesEveryCardToAPlaceOfItsOwnAndTheChosenTurnBackAfterIt) {
    ASSERT_NO_FATAL_FAILURE(ShuffleAfterAMismatch(3));
    EXPECT_EQ(game->m_vShuffleCards.size(), 6u);
    // A copy taken while the shuffle runs, so the comparison at the end does not depend on what
    // the game does with its own list afterwards.
    const std::vector<engVector> targets = game->m_vShuffleTargets;
    // The set folds equal places together: two cards sent to one place would leave five entries.
    // Six entries that include all six starting places make a permutation.
    std::set<std::pair<float, float>> places;
    for (const engVector& at : targets) places.insert({at.x, at.y});
    EXPECT_EQ(places.size(), 6u) << "a permutation of the six places";
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(places.count({CardAt(i).x, CardAt(i).y}));
    ASSERT_GE(FramesUntil([&] { return game->m_nState == CGameCard_2::kChoosing; }), 0);
    // Target i is compared with record i, which holds only while the shuffled cards are listed in
    // record order. The save test below looks the record up instead.
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(game->words.Sprites_Desc_States[i].position, targets[i]);
    EXPECT_EQ(game->m_pCard1, nullptr) << "the chosen cards are let go";
    harness->move(0, 0);
    harness->frames(kCardTurnFrames);
    for (int card : {0, 1, 3}) EXPECT_EQ(Sprite(card).m_nImage, CGameCard_2::kBack) << "card " << card;
    EXPECT_TRUE(game->m_vShuffleCards.empty());
}

// A save while the shuffle runs writes every card on the place it is shuffled to, and the table comes
// back so.
TEST_F(CardTriplesTest, ASaveDuringTheShuffleWritesEveryCardOnItsNewPlace) {
    // A low speed, so that three frames later the cards are still moving and the save falls inside
    // the shuffle.
    ASSERT_NO_FATAL_FAILURE(ShuffleAfterAMismatch(0.5f));
    harness->frames(3);
    ASSERT_EQ(game->m_nState, CGameCard_2::kShuffling) << "the cards are still on their way";
    const std::vector<engVector> targets = game->m_vShuffleTargets;
    std::vector<size_t> shuffled;
    // The pointers are turned into record numbers before the restore, since they point into the
    // records of the game being saved. The subtraction relies on the records lying in one array.
    for (TSpriteStates* card : game->m_vShuffleCards) shuffled.push_back(static_cast<size_t>(card - &Sprite(0)));
    ASSERT_EQ(shuffled.size(), targets.size());
    const MiniGameTexts saved = harness->save();
    ASSERT_TRUE(harness->restore(saved));
    // The game is fetched again after the restore, as the old pointer may no longer be the
    // harness's game. A game of another class would give null and stop the test.
    game = dynamic_cast<CGameCard_2*>(harness->game());
    ASSERT_TRUE(game);
    for (size_t i = 0; i < shuffled.size(); ++i)
        EXPECT_EQ(Sprite(static_cast<int>(shuffled[i])).position, targets[i]) << "sprite " << shuffled[i];
}

TEST_F(CardTriplesTest, TheWinLooksAtTheScaleAloneAndTheResetBringsBackTheStart) {
    ASSERT_TRUE(MakeTriples());
    // Alpha and scale are set to 0 one after the other, so each answer can be put down to one
    // field.
    for (TSpriteStates& card : game->words.Sprites_Desc_States) card.drawAlpha = 0.0f;
    EXPECT_FALSE(game->AreAllCardsRemoved());
    for (TSpriteStates& card : game->words.Sprites_Desc_States) card.m_fScale = 0.0f;
    EXPECT_TRUE(game->AreAllCardsRemoved());
    game->Reset();
    EXPECT_FALSE(game->AreAllCardsRemoved());
    EXPECT_EQ(Sprite(0).drawAlpha, 0.0f) << "the reset leaves the alpha";
    Turn(0);
    Turn(1);
    ExpectRestoredStateSavesAlike();
    EXPECT_EQ(Sprite(0).m_nStateIndex, CGameCard_2::kRest) << "a restored card rests";
    EXPECT_EQ(Sprite(0).m_fScale, 1.0f);
}

}  // namespace
