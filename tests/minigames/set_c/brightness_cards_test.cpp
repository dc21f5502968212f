// Cards matched by brightness (340) on the harness: a drag onto the special point and a switch click
// solve, a drop elsewhere does not; two covered help points take the first; the nearest point is
// never a card's target point; without special points the check passes; presses while sliding or lit
// are ignored; the dragged card is drawn again on top.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_c/BrightnessCards.h"
#include "minigames/set_c/MiniGamesSetC.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "world/WorldObject.h"

namespace {

constexpr int kBrightnessTestType = 340;

class BrightnessCardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetC();
    }
    CBrightness* Make() {
        if (!harness.make(kBrightnessTestType, *FindContractFixture(kBrightnessTestType))) return nullptr;
        harness.frames(2);
        auto* game = dynamic_cast<CBrightness*>(harness.game());
        for (int i = 0; i < 60 && game && !game->InputGateOpen(); ++i) harness.frame();
        return game;
    }
    MiniGameHarness harness;
};

TEST_F(BrightnessCardsTest, ADragOntoTheSpecialPointAndASwitchClickSolve) {
    CBrightness* game = Make();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->cards.size(), 1u);
    CWorldObject* card = game->cards[0]->card;
    // The last held move puts the card at x 643, its picture over point 2's help point.
    harness.drag({350, 300}, {680, 300}, 8);
    EXPECT_EQ(game->phase, CBrightness::kSliding);
    harness.frames(12);
    EXPECT_EQ(game->phase, CBrightness::kWaiting) << "state 3 is not the wanted 4: the check fails";
    EXPECT_EQ(card->GetStateIndex(), 3);
    EXPECT_EQ(game->cards[0]->pointIndex, 2);
    harness.click(655, 435);
    EXPECT_EQ(card->GetStateIndex(), 5) << "4 wanted and reached: lit";
    EXPECT_EQ(game->phase, CBrightness::kLit);
    harness.frames(20);
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(card->GetStateIndex(), 6);
    EXPECT_GE(FramesUntilClosed(harness), 0);

    game = Make();
    ASSERT_NE(game, nullptr);
    harness.drag({350, 300}, {500, 300}, 6);
    harness.frames(12);
    EXPECT_EQ(game->cards[0]->card->GetStateIndex(), 1) << "on a plain point";
    harness.click(655, 435);
    EXPECT_EQ(game->phase, CBrightness::kWaiting) << "no card on the special point";
    EXPECT_FALSE(game->solved);
}

// A card whose picture covers the help points of two free points goes to the first; off every help
// point it goes to the nearest point that is no card's target (point 2 is the card's target).
TEST_F(BrightnessCardsTest, TheDropPointIsTheFirstCoveredElseTheNearestNonTarget) {
    CBrightness* game = Make();
    ASSERT_NE(game, nullptr);
    CBrightness::BoardCard& card = *game->cards[0];
    game->points[1]->help = {560, 300};
    game->points[2]->help = {570, 300};
    card.card->SetPosition(565, 300);
    EXPECT_EQ(game->FindDropPoint(card), game->points[1].get());
    for (auto& point : game->points) point->help = {0, 0};
    card.card->SetPosition(640, 300);
    EXPECT_EQ(game->FindDropPoint(card), game->points[1].get()) << "point 2, nearer, is a target";
    game->points[1]->occupant = &card;
    card.card->SetPosition(360, 300);
    EXPECT_EQ(game->FindDropPoint(card), game->points[0].get()) << "its own point 0 is free to it";
}

TEST_F(BrightnessCardsTest, WithoutSpecialPointsTheCheckPassesAndBusyPhasesIgnorePresses) {
    CBrightness* game = Make();
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->CheckSpecialPoints());
    game->pointsParam.actions.clear();
    EXPECT_TRUE(game->CheckSpecialPoints());
    for (int busy : {CBrightness::kSliding, CBrightness::kLit}) {
        game->phase = busy;
        game->pauseTime = -100.0f;  // the lit pause does not run out here
        PressFrame(harness, 350, 300);
        harness.frame();
        EXPECT_EQ(game->phase, busy);
        EXPECT_EQ(game->dragged, nullptr);
    }
}

// While dragged the card is drawn once more over the world's drawing.
TEST_F(BrightnessCardsTest, TheDraggedCardIsDrawnOnTop) {
    CBrightness* game = Make();
    ASSERT_NE(game, nullptr);
    Sprite* sprite = game->cards[0]->card->GetCurrentSprite(nullptr);
    ASSERT_NE(sprite, nullptr);
    harness.frame();
    const size_t resting = SpriteQuadExtents(harness, sprite).size();
    harness.input().MoveTo(350, 300);
    harness.input().Hold(1, true);
    harness.frame();
    harness.input().MoveTo(420, 320);
    harness.frame();
    ASSERT_EQ(game->phase, CBrightness::kDragging);
    EXPECT_EQ(SpriteQuadExtents(harness, sprite).size(), resting + 1);
    EXPECT_EQ(*game->cards[0]->card->GetPosition(), (engVector{420, 320}));
    harness.input().Hold(1, false);
    harness.frame();
}

}  // namespace
