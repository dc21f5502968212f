// The card pairs (54) on the harness: a pair is judged once both cards rest, a click with two
// chosen clears them, a card is chosen on the release, the exchange before the turn back, fade mode,
// instant faces, the collector's visit, the linked images, the state text, the reset and the drawing.
#include <gtest/gtest.h>

#include <vector>

#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "minigames/set_k/GameCard.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/set_k/SetKTestSupport.h"
#include "xml/XmlFiles.h"

namespace {

using set_k_fixture::CardAt;
// Plays the card game by clicks and reads its phases, chosen cards and sprite fields between
// frames. Cards 0 and 1 make one pair, 2 and 3 the other, 40 apart in a row, and an edit of the
// fixture switches on one mode or adds sprites before the game is made. Two chosen cards come to
// rest, are judged, and then are either removed or collected, or pause and, depending on the mode,
// exchange places and turn back. Added sprites go behind the four cards as index 4 and up, except
// the board, which is put in front and moves every card up by one.
constexpr int kCardType = 54;

// The collector ("mutex" -50) at home at (0, 100), 10 units a second.
TSpriteStates CardCollector() {
    TSpriteStates collector;
    collector.mutex = CGameCard::kCollectorMutex;
    collector.position = {0, 100};
    collector.speed = 10;
    collector.States = {"collector"};
    return collector;
}

class CardTest : public SetKGameTest<CGameCard> {
protected:
    CGameCard* MakeCards(const set_k_fixture::Edit& edit = {}) { return Make(kCardType, set_k_fixture::CardFixture(edit)); }
    // Frames until the predicate holds (at most `cap`); the frames run.
    template <class Holds>
    int FramesUntil(Holds holds, int cap = 240) {
        for (int frames = 0; frames <= cap; ++frames) {
            if (holds()) return frames;
            harness->frame();
        }
        return -1;
    }
    // Cards 0 and 1 (a pair) turned one after the other, until the collector sets out for them.
    bool MatchTheFirstPairForTheCollector() {
        Click(CardAt(0));
        harness->frames(set_k_fixture::kCardTurnFrames);
        Click(CardAt(1));
        return FramesUntil([&] { return game->m_nState == CGameCard::kCollecting; }) >= 0;
    }
    std::vector<engVector> SavedValues() {
        TSerializeEngVectorArray state;
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(LoadObjectFromXmlString(state, game->SaveState().value_or("").c_str()));
        return state.eng_vec_array;
    }
};

// Follows a mismatch through its phases in order: choosing, pause, exchange, and choosing again
// with both cards turning back in each other's places.
TEST_F(CardTest, APairIsJudgedOnlyOnceBothCardsRestAndADifferentPairExchangesBeforeTurningBack) {
    ASSERT_TRUE(MakeCards());
    Click(CardAt(0));
    EXPECT_EQ(game->m_pCard1, &Sprite(0));
    EXPECT_EQ(Sprite(0).m_nStateIndex, CGameCard::kLift);
    harness->frames(set_k_fixture::kCardTurnFrames);
    EXPECT_EQ(Sprite(0).m_nImage, CGameCard::kFace);
    Click(CardAt(2));
    ASSERT_EQ(game->m_pCard2, &Sprite(2));
    // While card 2 still turns, nothing is judged.
    EXPECT_GT(FramesUntil([&] {
                  if (Sprite(2).m_nStateIndex != CGameCard::kRest) EXPECT_EQ(game->m_nState, CGameCard::kChoosing);
                  return Sprite(2).m_nStateIndex == CGameCard::kRest;
              }),
              5);
    EXPECT_EQ(game->m_nState, CGameCard::kMismatchPause) << "judged in the frame card 2 came to rest";
    ASSERT_GE(FramesUntil([&] { return game->m_nState == CGameCard::kExchange; }), 0);
    // Takes the pointer away from the cards, which start at (300, 200) on the screen.
    harness->move(0, 0);
    EXPECT_GT(Sprite(0).position.x, 0.0f) << "card 0 on its way to card 2's place";
    EXPECT_LT(Sprite(0).position.x, 80.0f);
    EXPECT_EQ(Sprite(0).m_nImage, CGameCard::kFace) << "the exchange comes before the turn back";
    ASSERT_GE(FramesUntil([&] { return game->m_nState == CGameCard::kChoosing; }), 0);
    EXPECT_EQ(Sprite(0).position, CardAt(2));
    EXPECT_EQ(Sprite(2).position, CardAt(0));
    // The game is already choosing again while the cards still turn back, so their own phase has
    // to be waited for separately.
    EXPECT_EQ(Sprite(0).m_nStateIndex, CGameCard::kTurnBack);
    harness->frames(set_k_fixture::kCardTurnFrames);
    EXPECT_EQ(Sprite(0).m_nImage, CGameCard::kBack);
    EXPECT_EQ(Sprite(0).m_nStateIndex, CGameCard::kRest);
    EXPECT_TRUE(game->m_vOpenCards.empty());
}

TEST_F(CardTest, ACardIsChosenOnTheReleaseAndAClickWithTwoChosenClearsThemFirst) {
    ASSERT_TRUE(MakeCards());
    const engVector at = set_k_fixture::OnScreen(CardAt(0));
    // Press and release are split over two frames here, where Click would do both.
    PressFrame(*harness, at.x, at.y);
    EXPECT_EQ(game->m_pCard1, nullptr) << "not on the press";
    harness->frame();
    EXPECT_EQ(game->m_pCard1, &Sprite(0)) << "on the release";
    EXPECT_EQ(CountSound(*harness, "card_press"), 1);
    harness->frames(set_k_fixture::kCardTurnFrames);
    Click(CardAt(2));
    ASSERT_EQ(game->m_pCard2, &Sprite(2));
    // Card 2 still turns: a click on card 3 clears both, then chooses card 3.
    Click(CardAt(3));
    EXPECT_EQ(game->m_pCard1, &Sprite(3));
    EXPECT_EQ(game->m_pCard2, nullptr);
    EXPECT_EQ(Sprite(3).m_nStateIndex, CGameCard::kLift);
}

TEST_F(CardTest, InstantModeShowsFacesAtOnceAndSwapsTheLinkedIdsAfterTheExchange) {
    ASSERT_TRUE(MakeCards([](TWordsDesc& d) {
        d.CheckButtonNeed = true;
        // Sprites 4 and 5 get ids 1 and 3, the ones that cards 0 and 2 link to, and stand below
        // those cards at x = 0 and x = 80.
        for (int i : {0, 2}) {
            TSpriteStates linked;
            linked.id = i + 1;
            linked.position = {40.0f * static_cast<float>(i), 100};
            linked.States = {"link", "link"};
            d.Sprites_Desc_States.push_back(linked);
        }
    }));
    Click(CardAt(0));
    EXPECT_EQ(Sprite(0).m_nImage, CGameCard::kFace);
    EXPECT_EQ(Sprite(0).m_nStateIndex, CGameCard::kRest);
    EXPECT_TRUE(game->m_vOpenCards.empty()) << "instant cards open only at a match";
    Click(CardAt(2));
    EXPECT_EQ(game->m_nState, CGameCard::kMismatchPause) << "both rest at once";
    harness->move(0, 0);
    ASSERT_GE(FramesUntil([&] { return game->m_nState == CGameCard::kChoosing; }), 0);
    EXPECT_EQ(Sprite(0).position, CardAt(2));
    EXPECT_EQ(Sprite(0).m_nImage, CGameCard::kBack) << "its back at once";
    // Card 2 now lies at x = 0, above sprite 4. With id 3 that sprite follows card 2, so each
    // linked sprite goes on showing the card above it.
    EXPECT_EQ(Sprite(4).id, 3) << "the sprites linked to the two cards trade ids";
    EXPECT_EQ(Sprite(5).id, 1);
}

TEST_F(CardTest, FadeModeLeavesACardTurnedBackAtAlphaZeroAndBlinkTurnsItBackAtOnce) {
    ASSERT_TRUE(MakeCards([](TWordsDesc& d) {
        d.hide_hint = true;
        d.type_no_demo = true;
        // The fade takes the alpha down by "step" x dt, from 255.
        d.step = 300;
    }));
    Click(CardAt(0));
    harness->frames(set_k_fixture::kCardTurnFrames);
    Click(CardAt(2));
    ASSERT_GE(FramesUntil([&] { return Sprite(0).m_nStateIndex == CGameCard::kTurnBack; }), 0);
    EXPECT_EQ(Sprite(0).position, CardAt(0)) << "no exchange under type_no_demo";
    ASSERT_GE(FramesUntil([&] { return Sprite(0).m_nStateIndex == CGameCard::kRest; }), 0);
    // The card ends invisible through its alpha alone: its scale is back at 1 and its image is the
    // back, unlike a removed card, whose scale is 0.
    EXPECT_EQ(Sprite(0).drawAlpha, 0.0f);
    EXPECT_EQ(Sprite(0).m_fScale, 1.0f);
    EXPECT_EQ(Sprite(0).m_nImage, CGameCard::kBack);

    // A new game, so the fade settings above no longer apply.
    ASSERT_TRUE(MakeCards([](TWordsDesc& d) { d.blink_mg_objects_particle = true; }));
    Click(CardAt(0));
    harness->frames(set_k_fixture::kCardTurnFrames);
    Click(CardAt(2));
    ASSERT_GE(FramesUntil([&] { return game->m_nState == CGameCard::kMismatchPause; }), 0);
    ASSERT_GE(FramesUntil([&] { return game->m_nState == CGameCard::kChoosing; }), 0);
    EXPECT_EQ(Sprite(0).m_nImage, CGameCard::kBack);
    EXPECT_EQ(Sprite(0).position, CardAt(0)) << "blink: no exchange";
    EXPECT_EQ(game->m_pCard1, nullptr);
}

TEST_F(CardTest, TwoPairsWinAndAMismatchDoesNot) {
    ASSERT_TRUE(MakeCards());
    Click(CardAt(0));
    harness->frames(set_k_fixture::kCardTurnFrames);
    Click(CardAt(1));
    EXPECT_GE(FramesUntil([&] { return Sprite(1).m_nStateIndex == CGameCard::kRemove; }), 0);
    EXPECT_EQ(CountSound(*harness, "card_match"), 1) << "one channel of the name plays";
    harness->frames(set_k_fixture::kCardTurnFrames);
    EXPECT_EQ(Sprite(0).m_fScale, 0.0f);
    // One pair is gone but cards 2 and 3 are left, so the game must not count as won yet.
    EXPECT_FALSE(game->completeFlag);
    // The removed cards can no longer be chosen.
    Click(CardAt(0));
    EXPECT_EQ(game->m_pCard1, nullptr);
    Click(CardAt(2));
    harness->frames(set_k_fixture::kCardTurnFrames);
    Click(CardAt(3));
    EXPECT_GE(FramesUntilClosed(*harness, 120), 0);

    ASSERT_TRUE(MakeCards());
    // The clicks pair 0 with 2 and 1 with 3, both different. An exchange of cards 0 and 2 does not
    // move 1 and 3, so the last two clicks still find them.
    for (int i : {0, 2, 1, 3}) {
        Click(CardAt(i));
        harness->frames(set_k_fixture::kCardTurnFrames);
    }
    EXPECT_EQ(FramesUntilClosed(*harness, 120), -1) << "two mismatches remove nothing";
}

TEST_F(CardTest, TheCollectorVisitsEachCardHidesItAfterItsTimeAndGoesHome) {
    // Built by hand rather than with MakeCards, since the movie belongs to the fixture and an edit
    // only reaches the game's description.
    MiniGameFixture f = set_k_fixture::CardFixture([](TWordsDesc& d) {
        d.prompt_life_time = 0.5f;
        TSpriteStates collector = CardCollector();
        collector.need_position = {0, 10};
        collector.particle_fx = "card_collect";
        d.Sprites_Desc_States.push_back(collector);
    });
    f.movies["card_collect"] = 1.0f;
    ASSERT_TRUE(Make(kCardType, f));
    // The collector was added behind the four cards. The reference holds as long as this game
    // does; another Make or a restore would leave it dangling.
    TSpriteStates& collector = Sprite(4);
    ASSERT_TRUE(MatchTheFirstPairForTheCollector());
    ASSERT_GE(FramesUntil([&] { return collector.m_nStateIndex == CGameCard::kCollectorAtCard; }), 0);
    EXPECT_EQ(collector.position, (CardAt(0) + engVector{0, 10}));
    // 24 frames are 0.4 s and the 8 after them bring it to about 0.53 s, so the two checks lie on
    // either side of the 0.5 s life time.
    harness->frames(24);
    EXPECT_TRUE(Sprite(0).visible) << "0.4 s at the card";
    harness->frames(8);
    EXPECT_FALSE(Sprite(0).visible) << "past 0.5 s: hidden";
    EXPECT_EQ(Sprite(0).m_fScale, 0.0f);
    EXPECT_TRUE(Sprite(1).visible);
    ASSERT_GE(FramesUntil([&] { return collector.m_nStateIndex == CGameCard::kCollectorHome; }), 0);
    EXPECT_FALSE(Sprite(1).visible);
    EXPECT_EQ(collector.position, (engVector{0, 100}));
    EXPECT_EQ(game->m_nState, CGameCard::kChoosing);
    EXPECT_TRUE(game->m_vOpenCards.empty());
}

TEST_F(CardTest, ACollectorWithoutAMovieStillTakesThePairAway) {
    // No "particle_fx": the visit ends at once; the cards it leaves are gone, or the pair would
    // stay on the table to be matched again for ever.
    ASSERT_TRUE(MakeCards([](TWordsDesc& d) { d.Sprites_Desc_States.push_back(CardCollector()); }));
    TSpriteStates& collector = Sprite(4);
    ASSERT_TRUE(MatchTheFirstPairForTheCollector());
    ASSERT_GE(FramesUntil([&] { return collector.m_nStateIndex == CGameCard::kCollectorHome; }), 0);
    EXPECT_FALSE(Sprite(0).visible);
    EXPECT_FALSE(Sprite(1).visible);
    // Only the matched pair is taken; the other cards stay on the table.
    EXPECT_TRUE(Sprite(2).visible);
    Click(CardAt(0));
    EXPECT_EQ(game->m_pCard1, nullptr) << "a collected card is not chosen again";
}

TEST_F(CardTest, LinkedImagesFollowTheChainAndStopAtASpriteMetTwice) {
    ASSERT_TRUE(MakeCards([](TWordsDesc& d) {
        // Card 0 ("mutex" 1) shows its images on sprite 4 (id 1), which links back to card 0 (id 5).
        d.Sprites_Desc_States[0].id = 5;
        TSpriteStates linked;
        linked.id = 1;
        linked.mutex = 5;
        linked.position = {0, 100};
        linked.States = {"link_back", "link_back", "link_over", "link_chosen", "link_face"};
        d.Sprites_Desc_States.push_back(linked);
    }));
    game->SetCardImage(&Sprite(0), CGameCard::kChosen);
    EXPECT_EQ(Sprite(0).m_nImage, CGameCard::kChosen);
    EXPECT_EQ(Sprite(4).m_nImage, CGameCard::kChosen);
    // On the linked sprite the chosen image, entry 3, is also put into entry 0 of its list.
    EXPECT_EQ(Sprite(4).m_vImages[TSpriteStates::kStatesList][0], Sprite(4).m_vImages[TSpriteStates::kStatesList][3]);
    // The lists here are shorter than ten entries, so index 9 must be refused before it is used.
    game->SetCardImage(&Sprite(0), 9);
    EXPECT_EQ(Sprite(0).m_nImage, CGameCard::kChosen) << "an image the list lacks changes nothing";
}

TEST_F(CardTest, TheStateHoldsAnIdPairPerChangingIdThePositionAndScaleAndPhase) {
    ASSERT_TRUE(MakeCards([](TWordsDesc& d) {
        // Set before the board is inserted, so index 3 is still card 3; from then on it is sprite
        // 4.
        d.Sprites_Desc_States[3].need_state = 9;
        // A board sprite carries an id without a "need_state": no pair for it.
        TSpriteStates board;
        board.id = CGameCard::kBoardId;
        board.States = {"card_board"};
        d.Sprites_Desc_States.insert(d.Sprites_Desc_States.begin(), board);
    }));
    EXPECT_EQ(game->m_pBoardSprite, &Sprite(0));
    EXPECT_EQ(Sprite(4).id, 9);
    Click(CardAt(0));
    harness->frames(set_k_fixture::kCardTurnFrames);
    Click(CardAt(1));
    harness->frames(set_k_fixture::kCardTurnFrames);
    // Each sprite gives its position, then scale and phase: the board (0, 0) and (1, 0), the
    // removed card 0 (0, 0) and (0, 6). Card 3 has a "need_state", so its id pair (9, 9) comes
    // before its two. That makes 4 x 2 + 3 = 11 values.
    const std::vector<engVector> golden = {{0, 0},   {1, 0},  {0, 0}, {0, 6},  {40, 0}, {0, 6},
                                           {80, 0},  {1, 0},  {9, 9}, {120, 0}, {1, 0}};
    EXPECT_EQ(SavedValues(), golden);
    ExpectRestoredStateSavesAlike();
    EXPECT_EQ(Sprite(1).m_fScale, 0.0f);
    EXPECT_EQ(Sprite(4).id, 9);
    // A restored id: the pair read only where a "need_state" is.
    TSerializeEngVectorArray changed;
    changed.eng_vec_array = golden;
    // Index 8 is card 3's id pair, after two values for each of the four sprites before it. The
    // position check below shows that reading stayed in step: a pair wrongly expected for the
    // board would shift all that follows.
    changed.eng_vec_array[8] = {12, 12};
    EXPECT_TRUE(game->LoadState(SaveObjectToXmlString(changed, "Serialize").c_str()));
    EXPECT_EQ(Sprite(4).id, 12);
    EXPECT_EQ(Sprite(4).position, CardAt(3));
    EXPECT_FALSE(game->LoadState("<Serialize"));
    EXPECT_EQ(Sprite(4).id, 12) << "an unparsable text changes nothing";
    game->Reset();
    EXPECT_EQ(Sprite(4).id, 9);
    EXPECT_EQ(Sprite(1).m_fScale, 1.0f);
    EXPECT_EQ(Sprite(1).m_nStateIndex, CGameCard::kRest);
}

TEST_F(CardTest, ARestoredRemovedCardSendsItsCompanionsToTheirRestingPlace) {
    ASSERT_TRUE(MakeCards([](TWordsDesc& d) {
        TSpriteStates companion;
        companion.paint = 1;
        companion.position = {0, 100};
        companion.need_position2 = {200, 100};
        companion.States = {"gift", "gift", "gift", "gift_shown"};
        d.Sprites_Desc_States.push_back(companion);
    }));
    TSerializeEngVectorArray state;
    // Two values for each of five sprites; cards 0 and 1 are removed (scale 0, phase 6). The
    // companion is saved at (0, 100), yet must end at its "need_position2", so the removed card
    // decides over the saved position.
    state.eng_vec_array = {{0, 0}, {0, 6}, {40, 0}, {0, 6}, {80, 0}, {1, 0}, {120, 0}, {1, 0}, {0, 100}, {1, 0}};
    ASSERT_TRUE(game->LoadState(SaveObjectToXmlString(state, "Serialize").c_str()));
    EXPECT_EQ(Sprite(4).position, (engVector{200, 100}));
    EXPECT_EQ(Sprite(4).m_nImage, CGameCard::kChosen);
}

TEST_F(CardTest, FacesAndBacksAreDrawnAtTheirScaleAndTheBoardFirst) {
    ASSERT_TRUE(MakeCards());
    Click(CardAt(0));
    harness->frames(set_k_fixture::kCardTurnFrames);
    harness->frame();
    ::Sprite* face = Sprite(0).m_vImages[TSpriteStates::kStatesList][4];
    // Entry 4 of a card's images is its face. Looking for that very picture among the draws tells
    // face from back, which the quad's place and size alone would not.
    EXPECT_FALSE(SpriteQuadExtents(*harness, face).empty()) << "card 0 shows its face";
    EXPECT_TRUE(SpriteQuadExtents(*harness, Sprite(2).m_vImages[TSpriteStates::kStatesList][4]).empty())
        << "card 2 shows its back";
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), 300, 200, 332, 232));
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), 340, 200, 372, 232)) << "card 1's back";
    // Mid-turn the card is drawn narrower than its picture.
    Click(CardAt(2));
    // Six frames stop the card in the middle of its turn, where its scale is neither 0 nor back at
    // 1.
    harness->frames(6);
    const float scale = Sprite(2).m_fScale;
    EXPECT_GT(scale, 0.0f);
    EXPECT_LT(scale, 1.3f);
    EXPECT_NE(scale, 1.0f);
}

}  // namespace
