// The memory cards (16) on the harness: the deal face down, a pair found for 100 points, another
// "type" turning the earlier card back, the selected card flipped by a second press and kept, one
// press per card however long the button is held, no cards complete at once showing "0", an odd
// card keeping the game open, the "block" list saved and restored (indexes outside the board passed
// over, an empty list an empty board), surplus cards at column and row -1, points kept by a reset,
// and the deal that makes only this game's registry entry anew.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/StateRecords.h"
#include "minigames/set_l/MemoryGame.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/set_l/SetLTestSupport.h"
#include "world/SpriteWorldObject.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kMemoryType = 16;
using set_l_fixture::MemoryCellMiddle;

class MemoryGameTest : public SetLGameTest<CMemoryGame> {
protected:
    CMemoryGame* MakeMemory(const set_l_fixture::MemoryLayout& layout = {}) {
        return MakeFrom(kMemoryType, set_l_fixture::MemoryFixture(layout));
    }
    void MemoryHold(const engVector& at, bool down) {
        harness->input().MoveTo(at.x, at.y);
        harness->input().Hold(1, down);
        harness->frame();
    }
    void MemoryClick(const engVector& at) {
        MemoryHold(at, true);
        MemoryHold(at, false);
    }
    std::string MemoryText(const std::vector<TMemoryCellSave>& cells) {
        return RawStateText(SaveObjectToXmlString(cells, "Serialize"));
    }
};

TEST_F(MemoryGameTest, APairOfOneTypeIsFoundForAHundredPoints) {
    ASSERT_TRUE(MakeMemory());
    ASSERT_EQ(game->m_vCards.size(), 2u);
    for (CWorldObject* card : game->m_vCards) {
        ASSERT_NE(card, nullptr);
        EXPECT_FALSE(CMemoryGame::IsFaceUp(card)) << "dealt face down";
    }
    EXPECT_EQ(game->m_vCards[1]->GetPosition()->x - game->m_vCards[0]->GetPosition()->x, 100.0f);
    EXPECT_EQ(RawStateText(*game->SaveState()), MemoryText({{"card", 0}, {"card", 1}}));
    MemoryClick(MemoryCellMiddle(0));
    EXPECT_TRUE(CMemoryGame::IsFaceUp(game->m_vCards[0]));
    EXPECT_EQ(game->m_pSelected, game->m_vCards[0]);
    EXPECT_FALSE(game->completeFlag);
    MemoryHold(MemoryCellMiddle(1), true);
    EXPECT_EQ(game->m_nScore, 100);
    EXPECT_EQ(game->CardsLeft(), 0);
    EXPECT_TRUE(game->completeFlag);
    EXPECT_EQ(RawStateText(*game->SaveState()), MemoryText({}));
    MemoryHold(MemoryCellMiddle(1), false);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(MemoryGameTest, AnotherTypeTurnsTheEarlierCardBack) {
    ASSERT_TRUE(MakeMemory({.coins = true, .rows = 2}));
    // Find a card of each type among the four cells.
    int card = -1, coin = -1;
    for (int i = 0; i < 4; ++i) (CMemoryGame::TypeOf(game->m_vCards[static_cast<size_t>(i)]) == "card" ? card : coin) = i;
    ASSERT_GE(card, 0);
    ASSERT_GE(coin, 0);
    MemoryClick(MemoryCellMiddle(card));
    MemoryClick(MemoryCellMiddle(coin));
    EXPECT_FALSE(CMemoryGame::IsFaceUp(game->m_vCards[static_cast<size_t>(card)]));
    EXPECT_TRUE(CMemoryGame::IsFaceUp(game->m_vCards[static_cast<size_t>(coin)]));
    EXPECT_EQ(game->m_pSelected, game->m_vCards[static_cast<size_t>(coin)]);
    EXPECT_EQ(game->CardsLeft(), 4);
    EXPECT_EQ(game->m_nScore, 0);
}

TEST_F(MemoryGameTest, TheSelectedCardPressedAgainFlipsAndStaysSelected) {
    ASSERT_TRUE(MakeMemory());
    CWorldObject* first = game->m_vCards[0];
    MemoryClick(MemoryCellMiddle(0));
    MemoryClick(MemoryCellMiddle(0));
    EXPECT_FALSE(CMemoryGame::IsFaceUp(first));
    EXPECT_EQ(game->m_pSelected, first);
    MemoryClick(MemoryCellMiddle(0));
    EXPECT_TRUE(CMemoryGame::IsFaceUp(first));
    MemoryClick(MemoryCellMiddle(0));
    // Face down or not, its partner finds the pair.
    MemoryHold(MemoryCellMiddle(1), true);
    EXPECT_EQ(game->CardsLeft(), 0);
}

TEST_F(MemoryGameTest, AHeldButtonTurnsOneCard) {
    ASSERT_TRUE(MakeMemory());
    MemoryHold(MemoryCellMiddle(0), true);
    MemoryHold(MemoryCellMiddle(1), true);
    MemoryHold(MemoryCellMiddle(1), true);
    EXPECT_EQ(game->m_pSelected, game->m_vCards[0]);
    EXPECT_FALSE(CMemoryGame::IsFaceUp(game->m_vCards[1]));
    MemoryHold(MemoryCellMiddle(1), false);
    EXPECT_EQ(game->CardsLeft(), 2);
}

TEST_F(MemoryGameTest, NoCardsCompleteAtOnceAndAnOddCardKeepsTheGameOpen) {
    // A negative count counts as none: no card, complete at the first update.
    struct Case {
        int pairs;
        bool complete;
    };
    for (const Case& c : {Case{0, true}, Case{-3, true}}) {
        set_l_fixture::MemoryLayout layout;
        layout.pairs = c.pairs;
        MiniGameFixture f = set_l_fixture::MemoryFixture(layout);
        ASSERT_TRUE(harness->make(kMemoryType, f));
        game = dynamic_cast<CMemoryGame*>(harness->game());
        ASSERT_TRUE(game);
        EXPECT_TRUE(game->m_vCards.empty()) << c.pairs;
        EXPECT_EQ(FramesUntilClosed(*harness) >= 0, c.complete) << c.pairs;
    }
    // An odd card: a saved list of one card.
    ASSERT_TRUE(MakeMemory());
    ASSERT_TRUE(game->LoadState(SaveObjectToXmlString(std::vector<TMemoryCellSave>{{"card", 1}}, "Serialize").c_str()));
    harness->frame();
    EXPECT_EQ(game->CardsLeft(), 1);
    EXPECT_FALSE(game->completeFlag);
}

TEST_F(MemoryGameTest, TheSavedListRestoresTheBoard) {
    ASSERT_TRUE(MakeMemory({.coins = true, .rows = 2}));
    const std::string text =
        SaveObjectToXmlString(std::vector<TMemoryCellSave>{{"coin", 3}, {"card", 0}, {"card", 9}, {"card", -1},
                                                           {"nothing", 2}},
                              "Serialize");
    ASSERT_TRUE(game->LoadState(text.c_str()));
    ASSERT_EQ(game->m_vCards.size(), 4u);
    EXPECT_EQ(CMemoryGame::TypeOf(game->m_vCards[0]), "card");
    EXPECT_EQ(game->m_vCards[1], nullptr);
    EXPECT_EQ(game->m_vCards[2], nullptr) << "an item naming no object leaves its cell empty";
    EXPECT_EQ(CMemoryGame::TypeOf(game->m_vCards[3]), "coin");
    EXPECT_EQ(RawStateText(*game->SaveState()), MemoryText({{"card", 0}, {"coin", 3}}));
    EXPECT_EQ(game->m_vCards[3]->GetPosition()->y, 400.0f) << "cell 3: column 1, row 1";
    // Unparsable: the board stays.
    EXPECT_FALSE(game->LoadState("<Serialize"));
    EXPECT_FALSE(game->LoadState(nullptr));
    EXPECT_EQ(game->CardsLeft(), 2);
    // An empty list: an empty board, complete at the next update.
    ASSERT_TRUE(game->LoadState("<Serialize size=\"0\"/>"));
    EXPECT_GE(FramesUntilClosed(*harness), 0) << "complete at the next update";
}

TEST_F(MemoryGameTest, SurplusCardsStandAtColumnAndRowMinusOne) {
    ASSERT_TRUE(MakeMemory({.coins = true, .columns = 2, .rows = 1}));
    int surplus = 0;
    for (size_t i = 0; i < game->m_vCards.size(); ++i) {
        ASSERT_NE(game->m_vCards[i], nullptr);
        const engVector at = *game->m_vCards[i]->GetPosition();
        if (i >= 2) {
            EXPECT_EQ(at.x, 200.0f);
            EXPECT_EQ(at.y, 200.0f);
            ++surplus;
        }
    }
    EXPECT_EQ(surplus, 2);
}

TEST_F(MemoryGameTest, AResetDealsAnewAndKeepsThePoints) {
    ASSERT_TRUE(MakeMemory({.twins = true, .rows = 2}));
    MemoryClick(MemoryCellMiddle(0));
    MemoryClick(MemoryCellMiddle(1));
    ASSERT_EQ(game->m_nScore, 100);
    harness->reset();
    EXPECT_EQ(game->CardsLeft(), 4);
    EXPECT_EQ(game->m_nScore, 100);
    EXPECT_EQ(game->m_pSelected, nullptr);
    for (CWorldObject* card : game->m_vCards) EXPECT_FALSE(CMemoryGame::IsFaceUp(card));
}

TEST_F(MemoryGameTest, TheDealMakesOnlyThisGamesEntryAnew) {
    ASSERT_TRUE(MakeMemory());
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    GameEntry* other = registry.RegisterGame(0, 0, 10, 10, nullptr);
    ASSERT_NE(other, nullptr);
    const int number = other->number;
    game->Reset();
    bool kept = false;
    for (GameEntry* entry = registry.GetGameEntry(nullptr); entry; entry = nullptr) kept = entry->number == number;
    EXPECT_TRUE(kept) << "another game's entry stays";
    GameEntry* own = registry.GetGameEntry(game);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->objects.size(), 2u) << "the earlier cards went with the old entry";
}

TEST_F(MemoryGameTest, TheCardsTurnWithTheirAnimations) {
    ASSERT_TRUE(MakeMemory());
    auto* first = dynamic_cast<CSpriteWorldObject*>(game->m_vCards[0]);
    auto* second = dynamic_cast<CSpriteWorldObject*>(game->m_vCards[1]);
    ASSERT_TRUE(first && second);
    ASSERT_GE(first->shirtAnimation, 0);
    ASSERT_GE(first->imageAnimation, 0);
    // Dealt face up, turned down: each plays, and then keeps, its turn to the back.
    EXPECT_EQ(first->flipAnimation, first->shirtAnimation);
    harness->frames(20);
    EXPECT_EQ(first->flipAnimation, first->shirtAnimation) << "the back's last frame stays";
    // A press turns the card up with its turn to the face; the other keeps its back.
    MemoryHold(MemoryCellMiddle(0), true);
    harness->frame();
    EXPECT_EQ(first->flipAnimation, first->imageAnimation);
    EXPECT_EQ(second->flipAnimation, second->shirtAnimation);
    // The turns are what the cards draw, each at its card's place.
    const std::vector<engVector> drawn = harness->lastFrameAnimations();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(std::fabs(drawn[1].x - drawn[0].x), 100.0f);
}

}  // namespace
