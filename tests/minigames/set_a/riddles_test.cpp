// Riddles answered with a card (521) on the harness: holding and putting back, the right card with
// its fades, a wrong card's hint, clicks ignored during a fade, the cards' states as the state text
// and their restore, the skips (at once, answer by answer, over a missing right card).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/StateRecords.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_a/MiniGamesSetA.h"
#include "minigames/set_a/Riddles.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "world/WorldObject.h"
#include "xml/XmlFiles.h"

namespace {

constexpr int kRiddlesType = 521;
// Click points, not object positions: card_a stands at (300, 400), so (320, 430) hits it 20 to the
// right and 30 below that.
const engVector kRiddleCardA{320, 430}, kRiddleCardB{400, 430}, kRiddleCardC{480, 430}, kRiddleAnswer{480, 220};

// Null when the harness has no game or one of another class. Tests that run frames towards the end
// ask again through this instead of keeping an old pointer.
CRiddles* Riddles(MiniGameHarness& harness) { return dynamic_cast<CRiddles*>(harness.game()); }

// Plays 45 frames before handing the game out, so each test acts on a game that is already
// running. A failed make gives null, which the tests assert against.
CRiddles* MakeRiddles(MiniGameHarness& harness, const MiniGameFixture& fixture) {
    if (!harness.make(kRiddlesType, fixture)) return nullptr;
    harness.frames(45);
    return Riddles(harness);
}

// Edits a copy, so the shared contract fixture stays as it is for the other tests. Only the first
// occurrence of `from` is replaced.
MiniGameFixture RiddlesWith(const std::string& from, const std::string& to) {
    MiniGameFixture f = *FindContractFixture(kRiddlesType);
    std::string& behavior = f.files[f.game.path_behavior];
    const size_t at = behavior.find(from);
    // An EXPECT, since gtest's ASSERT macros need a function returning void. The test is marked as
    // failed, and the check below keeps replace() from running with npos.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) behavior.replace(at, from.size(), to);
    return f;
}

void RiddleClick(MiniGameHarness& harness, engVector at) { harness.click(at.x, at.y); }

// Frames until the game is free again (or solved), at most 60.
void RiddleSettle(MiniGameHarness& harness) {
    for (int i = 0; i < 60; ++i) {
        // Fetched on every pass because a frame may close the game. A card still in hand counts as
        // unsettled, and an already settled game returns without running a frame.
        CRiddles* game = Riddles(harness);
        if (!game || game->solved || (game->phase == CRiddles::kFree && !game->held)) return;
        harness.frame();
    }
}

// The name must exist in the fixture, as the found object is used without a check.
int RiddleState(CRiddles& game, const char* name) { return game.FindObjectByName(name)->GetStateIndex(); }

// Builds the expected text with the game's own kind of record and serializer, so a test can
// compare whole strings and still list plain state numbers.
std::string RiddleText(const std::vector<int>& states) {
    TSerializeIntArray text;
    text.int_array = states;
    return SaveObjectToXmlString(text, "Serialize");
}

class RiddlesTest : public ::testing::Test {
protected:
    // gtest runs this before each test, so the registrations are repeated within one process.
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetA();
    }
};

TEST_F(RiddlesTest, TheRightCardsAnswerEveryRiddleAndTheCardsStatesAreTheStateText) {
    MiniGameHarness harness;
    CRiddles* game = MakeRiddles(harness, *FindContractFixture(kRiddlesType));
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->cards.size(), 3u);
    // The companion is visible just while a card is in hand: hidden here, shown after the pick-up,
    // hidden again once the card is back.
    EXPECT_FALSE(game->companionA->IsVisible());
    // Picked up and put back.
    RiddleClick(harness, kRiddleCardA);
    EXPECT_EQ(game->held, game->FindObjectByName("card_a"));
    EXPECT_EQ(RiddleState(*game, "card_a"), CRiddles::kHeldCard);
    EXPECT_TRUE(game->companionA->IsVisible());
    harness.move(kRiddleCardB.x, kRiddleCardB.y);
    EXPECT_EQ(game->hovered, nullptr) << "no hover while a card is held";
    // card_a stays in hand through this click, which is why the next click on its place puts it
    // back instead of picking it up.
    RiddleClick(harness, kRiddleCardB);
    EXPECT_EQ(RiddleState(*game, "card_b"), CRiddles::kInPlace) << "another card does nothing";
    RiddleClick(harness, kRiddleCardA);
    EXPECT_EQ(game->held, nullptr);
    EXPECT_EQ(RiddleState(*game, "card_a"), CRiddles::kInPlace);
    EXPECT_FALSE(game->companionA->IsVisible());
    // Answered: the riddle fades; clicks on cards are ignored meanwhile.
    RiddleClick(harness, kRiddleCardA);
    RiddleClick(harness, kRiddleAnswer);
    EXPECT_EQ(RiddleState(*game, "card_a"), CRiddles::kAnswered);
    // The answer object takes state 2 at once on the right click, while the board's state is
    // checked after the fade has ended.
    EXPECT_EQ(RiddleState(*game, "riddle_answer"), 2);
    RiddleClick(harness, kRiddleCardB);
    EXPECT_EQ(RiddleState(*game, "card_b"), CRiddles::kInPlace) << "ignored during the fade";
    RiddleSettle(harness);
    EXPECT_EQ(game->n, 2);
    EXPECT_EQ(RiddleState(*game, "riddle_board"), 2);
    // Full alpha again shows that the new riddle has faded in completely and was not left half
    // transparent.
    EXPECT_EQ(game->riddle->GetAlpha(), 255);
    // One number per card in the order of `cards`: card_a answered (3), card_b and card_c in place
    // (1).
    EXPECT_EQ(harness.save().texts[2], RiddleText({3, 1, 1}));
    // The right cards come in the order b, c for the second and third riddle. Settling between
    // them matters, since clicks during a fade are lost.
    for (engVector card : {kRiddleCardB, kRiddleCardC}) {
        RiddleClick(harness, card);
        RiddleClick(harness, kRiddleAnswer);
        RiddleSettle(harness);
    }
    game = Riddles(harness);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->finalObject->GetStateIndex(), 1);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

// The cards' states with a "layer": in place 10, held 40, answered 5.
MiniGameFixture RiddlesWithCardLayers() {
    MiniGameFixture f = *FindContractFixture(kRiddlesType);
    // The index is the state: nothing for state 0, then 10 for in place, 40 for held and 5 for
    // answered.
    const char* const layers[] = {"", "<layer>10</layer>", "<layer>40</layer>", "<layer>5</layer>"};
    for (const char* card : {"card_a", "card_b", "card_c"}) {
        std::string& text = f.objects[card];
        size_t at = 0;
        for (const char* layer : layers) {
            at = text.find("</states>", at);
            if (at == std::string::npos) break;
            text.insert(at, layer);
            // The insert pushes the closing tag back by the layer's length, and one more character
            // steps past its start, so the next find meets the next state's tag. With a 17
            // character layer put in at p, the tag stands at p + 17 and the search goes on from p
            // + 18.
            at += std::string(layer).size() + 1;
        }
    }
    return f;
}

TEST_F(RiddlesTest, CardsTakeTheirStatesLayersAndAHeldCardShowsAtItsPlace) {
    MiniGameHarness harness;
    CRiddles* game = MakeRiddles(harness, RiddlesWithCardLayers());
    ASSERT_NE(game, nullptr);
    CWorldObject* cardA = game->FindObjectByName("card_a");
    ASSERT_NE(cardA, nullptr);
    harness.move(kRiddleCardA.x, kRiddleCardA.y);
    EXPECT_EQ(game->hovered, cardA);
    // Layer 10 of the in-place state plus 50 gives 60.
    EXPECT_EQ(cardA->GetZOrder(), 60) << "hovered: 50 above its state's layer";
    harness.move(700, 100);
    EXPECT_EQ(cardA->GetZOrder(), 10) << "no longer hovered";
    RiddleClick(harness, kRiddleCardA);
    EXPECT_EQ(game->held, cardA);
    EXPECT_EQ(cardA->GetZOrder(), 40);
    EXPECT_FLOAT_EQ(cardA->position.x, 600.0f) << "held at the cards' \"vec_val1\"";
    EXPECT_FLOAT_EQ(cardA->position.y, 450.0f);
    // The held card stands at (600, 450), so this point hits it with the same offset of (20, 30)
    // as at its usual place.
    RiddleClick(harness, {620, 480});
    EXPECT_EQ(game->held, nullptr);
    EXPECT_EQ(cardA->GetZOrder(), 10);
    EXPECT_FLOAT_EQ(cardA->position.x, 300.0f) << "put back at its place";
    EXPECT_FLOAT_EQ(cardA->position.y, 400.0f);
    // Answered: back at its place before it takes the answered state.
    RiddleClick(harness, kRiddleCardA);
    RiddleClick(harness, kRiddleAnswer);
    RiddleSettle(harness);
    EXPECT_EQ(RiddleState(*game, "card_a"), CRiddles::kAnswered);
    EXPECT_FLOAT_EQ(cardA->position.x, 300.0f);
    EXPECT_EQ(cardA->GetZOrder(), 5);
    EXPECT_EQ(game->n, 2);
}

// card_b is wrong for the first riddle, whose right card is card_a. The game must be free right
// after the click, and the ten frames show that no fade starts late either.
TEST_F(RiddlesTest, AWrongCardGoesBackWithoutAFade) {
    MiniGameHarness harness;
    CRiddles* game = MakeRiddles(harness, *FindContractFixture(kRiddlesType));
    ASSERT_NE(game, nullptr);
    RiddleClick(harness, kRiddleCardB);
    RiddleClick(harness, kRiddleAnswer);
    EXPECT_EQ(game->phase, CRiddles::kFree);
    EXPECT_EQ(game->held, nullptr);
    EXPECT_EQ(RiddleState(*game, "card_b"), CRiddles::kInPlace);
    EXPECT_EQ(RiddleState(*game, "riddle_answer"), 1);
    harness.frames(10);
    EXPECT_EQ(game->riddle->GetAlpha(), 255) << "no fade";
    EXPECT_EQ(RiddleState(*game, "riddle_board"), 1);
    EXPECT_EQ(game->n, 1);
}

TEST_F(RiddlesTest, ARestoreKeepsTheAnsweredCardsAndGoesOnWithTheNextRiddle) {
    struct Case {
        std::vector<int> saved;
        int n;
        std::vector<int> cards;
    };
    // Two answered cards lead to riddle 3. A list of two numbers for three cards is dropped as a
    // whole, so even its answered card starts in place. A card saved as held (2) comes back in
    // place (1), and the one answered card, though it is the third, leads to riddle 2.
    const Case cases[] = {{{3, 3, 1}, 3, {3, 3, 1}}, {{3, 1}, 1, {1, 1, 1}}, {{2, 1, 3}, 2, {1, 1, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        MiniGameHarness harness;
        ASSERT_NE(MakeRiddles(harness, *FindContractFixture(kRiddlesType)), nullptr);
        MiniGameTexts saved = harness.save();
        // Just the state text is exchanged; the other saved texts stay those of a real save.
        saved.texts[2] = RiddleText(c.saved);
        ASSERT_NE(harness.restore(saved), nullptr);
        harness.frame();
        CRiddles* game = Riddles(harness);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->n, c.n);
        EXPECT_EQ(RiddleState(*game, "riddle_board"), c.n);
        EXPECT_EQ(RiddleState(*game, "riddle_answer"), c.n);
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(game->cards[i]->GetStateIndex(), c.cards[i]) << i;
    }
}

TEST_F(RiddlesTest, SkipsAnswerEveryRiddleOrSolveAtOnce) {
    struct Case {
        const char* name;
        std::string from, to;
    };
    // An empty `from` means the unchanged fixture. The second case names an object that does not
    // exist as the second riddle's right card, and the third adds the value that makes the skip
    // solve at once.
    const Case cases[] = {
        {"answer by answer", "", ""},
        {"over a missing right card", "<value2>riddle_answer</value2><actions size=\"3\"><action>card_a</action><action>card_b</action>",
         "<value2>riddle_answer</value2><actions size=\"3\"><action>card_a</action><action>nothing</action>"},
        {"at once", "<value6>0.02</value6>", "<value6>0.02</value6><value7>1</value7>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MiniGameHarness harness;
        MiniGameFixture f = c.from.empty() ? *FindContractFixture(kRiddlesType) : RiddlesWith(c.from, c.to);
        ASSERT_NE(MakeRiddles(harness, f), nullptr);
        EXPECT_GE(harness.skip(), 0);
        CRiddles* game = Riddles(harness);
        // The game may already be gone after the skip; then the skip's own result above is the
        // check.
        if (game) EXPECT_TRUE(game->solved);
    }
}

}  // namespace
