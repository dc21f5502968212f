// The dial lock (501) on the harness: a turn below 0 goes round through 2 pi, a rest between slots
// switches nothing but costs a move, two dials take turns, the order mode loses at the wanted
// length, the last solving move turns the dial back, a first swap selection waits and a second
// exchanges (setting the placed flags; a swap button on an empty point is refused), the skip turns
// and switches or, without its "value", changes nothing; the moves are drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/Font.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_c/MiniGamesSetC.h"
#include "minigames/set_c/UnlockRotate2.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/UnlockRotateFixture.h"
#include "world/SpriteWorldObject.h"
#include "world/WorldObject.h"

namespace {

using Dial = CUnlockRotate_2;
using unlock_rotate_fixture::kMinus;
using unlock_rotate_fixture::kPlus;
using unlock_rotate_fixture::Layout;
constexpr float kUnlockRotateTestPi = 3.1415927f;

class UnlockRotate2Test : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetC();
    }
    Dial* Make(const Layout& layout = {}) {
        if (!harness.make(501, unlock_rotate_fixture::Fixture(layout))) return nullptr;
        harness.frames(2);
        return dynamic_cast<Dial*>(harness.game());
    }
    // A press on the button, then frames until the dial rests again.
    void Press(Dial* game, engVector at) {
        harness.click(at.x, at.y);
        Rest(game);
    }
    // Frames until the turning dial rests (at most 1 s).
    void Rest(Dial* game) {
        for (int i = 0; i < 60 && game->phase == Dial::kTurning; ++i) harness.frame();
    }
    static int State(Dial* game, size_t slot) { return game->indicators[slot]->GetStateIndex(); }
    MiniGameHarness harness;
};

TEST_F(UnlockRotate2Test, APressOfTheWantedTurnSolvesAndEachPressCostsAMove) {
    Dial* game = Make();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->indicators.size(), 4u);
    EXPECT_EQ(game->moves, 3);
    harness.click(kPlus.x, kPlus.y);
    EXPECT_EQ(game->phase, Dial::kTurning);
    EXPECT_EQ(game->moves, 2);
    harness.frames(2);  // about 67 of 100 ms along an eased turn
    EXPECT_GT(game->activeDial->GetRotation(), 0.0f);
    EXPECT_LT(game->activeDial->GetRotation(), kUnlockRotateTestPi / 2.0f);
    Rest(game);
    EXPECT_FLOAT_EQ(game->activeDial->GetRotation(), kUnlockRotateTestPi / 2.0f);
    EXPECT_EQ(State(game, 1), 2) << "the indicator at 90 degrees is on";
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->phase, Dial::kSolved) << "moves were left: no turn back";
}

TEST_F(UnlockRotate2Test, ATurnBelowZeroGoesRoundThroughAWholeTurn) {
    Dial* game = Make();
    ASSERT_NE(game, nullptr);
    harness.click(kMinus.x, kMinus.y);
    const float during = game->activeDial->GetRotation();
    EXPECT_GT(during, 3.0f * kUnlockRotateTestPi / 2.0f) << "raised to 2 pi and turning down";
    EXPECT_LE(during, 2.0f * kUnlockRotateTestPi);
    EXPECT_FLOAT_EQ(game->target, 3.0f * kUnlockRotateTestPi / 2.0f);
    Rest(game);
    EXPECT_FLOAT_EQ(game->activeDial->GetRotation(), 3.0f * kUnlockRotateTestPi / 2.0f);
    EXPECT_EQ(State(game, 3), 2) << "the indicator at 270 degrees is on";
    EXPECT_FALSE(game->solved);
    // A second press ends on 0 exactly: the dial goes round once more and rests at 0, the first slot.
    Press(game, kPlus);
    EXPECT_FLOAT_EQ(game->activeDial->GetRotation(), 0.0f);
    EXPECT_EQ(State(game, 0), 2);
}

TEST_F(UnlockRotate2Test, ARestBetweenSlotsSwitchesNothingButCostsAMove) {
    Dial* game = Make();
    ASSERT_NE(game, nullptr);
    game->activeDial->SetRotation(kUnlockRotateTestPi / 4.0f);
    Press(game, kPlus);
    EXPECT_EQ(game->phase, Dial::kWaiting);
    EXPECT_EQ(game->moves, 2);
    for (size_t slot = 0; slot < 4; ++slot) EXPECT_EQ(State(game, slot), 1) << slot;
    EXPECT_TRUE(game->sequence.empty());
}

TEST_F(UnlockRotate2Test, TwoDialsTakeTurns) {
    Layout layout;
    layout.secondDial = true;
    layout.wanted = {"ur_a", "ur_b", "ur_c", "ur_d"};
    Dial* game = Make(layout);
    ASSERT_NE(game, nullptr);
    CWorldObject* first = game->activeDial;
    CWorldObject* second = game->passiveDial;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetStateIndex(), 2);
    EXPECT_EQ(second->GetStateIndex(), 1);
    Press(game, kPlus);
    EXPECT_FLOAT_EQ(first->GetRotation(), kUnlockRotateTestPi / 2.0f);
    EXPECT_EQ(game->activeDial, second);
    EXPECT_EQ(second->GetStateIndex(), 2);
    EXPECT_EQ(first->GetStateIndex(), 1);
    Press(game, kPlus);
    EXPECT_FLOAT_EQ(second->GetRotation(), kUnlockRotateTestPi / 2.0f);
    EXPECT_FLOAT_EQ(first->GetRotation(), kUnlockRotateTestPi / 2.0f) << "the resting dial stays";
    EXPECT_EQ(game->activeDial, first);
}

TEST_F(UnlockRotate2Test, TheOrderModeSolvesInOrderAndLosesAtTheWantedLength) {
    Layout layout;
    layout.order = true;
    layout.wanted = {"ur_b", "ur_c"};
    Dial* game = Make(layout);
    ASSERT_NE(game, nullptr);
    Press(game, kPlus);
    Press(game, kPlus);
    EXPECT_TRUE(game->solved) << "90, then 180";

    game = Make(layout);
    ASSERT_NE(game, nullptr);
    Press(game, kMinus);
    EXPECT_EQ(game->sequence, std::vector<std::string>{"ur_d"});
    EXPECT_EQ(game->moves, 2) << "one wrong name is not yet the wanted length";
    Press(game, kPlus);
    EXPECT_FALSE(game->solved);
    EXPECT_EQ(game->moves, 3) << "the second name lost: the game started again";
    EXPECT_TRUE(game->sequence.empty());
    EXPECT_EQ(State(game, 3), 1);
    EXPECT_EQ(game->phase, Dial::kWaiting);
}

TEST_F(UnlockRotate2Test, TheLastMoveTurnsTheDialBackEvenWhenItSolves) {
    Layout layout;
    layout.moves = "1";
    Dial* game = Make(layout);
    ASSERT_NE(game, nullptr);
    Press(game, kPlus);
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->phase, Dial::kTurningBack);
    EXPECT_FLOAT_EQ(game->target, 0.0f);

    layout.wanted = {"ur_c"};
    game = Make(layout);
    ASSERT_NE(game, nullptr);
    Press(game, kPlus);
    EXPECT_FALSE(game->solved);
    ASSERT_EQ(game->phase, Dial::kTurningBack);
    harness.frames(24);  // 400 of the 800 ms back
    EXPECT_GT(game->activeDial->GetRotation(), 0.0f);
    EXPECT_LT(game->activeDial->GetRotation(), kUnlockRotateTestPi / 2.0f);
    harness.frames(30);
    EXPECT_EQ(game->phase, Dial::kWaiting) << "at 0 the round is lost and the game starts again";
    EXPECT_EQ(game->moves, 1);
    EXPECT_EQ(State(game, 1), 1);
}

TEST_F(UnlockRotate2Test, AFirstSwapSelectionWaitsAndASecondExchanges) {
    Layout layout;
    layout.swap = true;
    layout.swapWanted = {"ur_b", "ur_a", "ur_c", "ur_d"};
    Dial* game = Make(layout);
    ASSERT_NE(game, nullptr);
    CWorldObject* a = game->indicators[0];
    CWorldObject* b = game->indicators[1];
    Press(game, kPlus);
    EXPECT_EQ(game->firstSlot, 1);
    EXPECT_EQ(game->secondSlot, -1);
    EXPECT_EQ(b->GetStateIndex(), 2) << "highlighted while it waits";
    EXPECT_EQ(game->phase, Dial::kWaiting);
    EXPECT_FALSE(game->solved) << "nothing else is tested in the swap mode";
    Press(game, kPlus);
    EXPECT_EQ(game->phase, Dial::kExchanging) << "slot 2 made the second selection";
    for (int i = 0; i < 120 && game->phase == Dial::kExchanging; ++i) harness.frame();
    EXPECT_EQ(game->phase, Dial::kWaiting);
    EXPECT_EQ(game->indicators[2], b);
    EXPECT_FALSE(game->solved);

    // The swap button exchanges slots 0 and 1 at once; that arrangement is the wanted one.
    game = Make(layout);
    ASSERT_NE(game, nullptr);
    a = game->indicators[0];
    b = game->indicators[1];
    harness.click(unlock_rotate_fixture::kSwapButton.x, unlock_rotate_fixture::kSwapButton.y);
    EXPECT_EQ(game->phase, Dial::kExchanging);
    for (int i = 0; i < 120 && game->phase == Dial::kExchanging; ++i) harness.frame();
    EXPECT_EQ(game->indicators[0], b);
    EXPECT_EQ(game->indicators[1], a);
    EXPECT_EQ(b->GetPosition()->x, 390.0f);
    EXPECT_EQ(b->GetPosition()->y, 180.0f);
    EXPECT_TRUE(game->solved);
}

// At the end of an exchange each indicator standing in its own slot ("MainCircle" "actions2" at its
// slot) gets its placed flag, the others have it cleared.
TEST_F(UnlockRotate2Test, TheExchangeSetsThePlacedFlagOfTheIndicatorsInTheirOwnSlots) {
    Layout layout;
    layout.swap = true;
    layout.swapWanted = {"ur_b", "ur_a", "ur_d", "ur_c"};
    Dial* game = Make(layout);
    ASSERT_NE(game, nullptr);
    harness.click(unlock_rotate_fixture::kSwapButton.x, unlock_rotate_fixture::kSwapButton.y);
    ASSERT_EQ(game->phase, Dial::kExchanging);
    for (int i = 0; i < 120 && game->phase == Dial::kExchanging; ++i) harness.frame();
    ASSERT_EQ(game->phase, Dial::kWaiting);
    const bool wanted[] = {true, true, false, false};
    for (size_t slot = 0; slot < 4; ++slot) {
        auto* indicator = dynamic_cast<CSpriteWorldObject*>(game->indicators[slot]);
        ASSERT_NE(indicator, nullptr);
        EXPECT_EQ(indicator->alternateLookRequested, wanted[slot]) << "slot " << slot;
    }
}

// A swap button whose second point has no indicator on it is refused: the exchange would wait for
// ever for a slot that holds nothing. The dial still turns.
TEST_F(UnlockRotate2Test, ASwapButtonOnAnEmptyPointIsRefused) {
    Layout layout;
    layout.swap = true;
    MiniGameFixture fixture = unlock_rotate_fixture::Fixture(layout);
    ASSERT_TRUE(LeaveOutOfBehavior(fixture, "<vec_val2><x>510</x><y>290</y></vec_val2>",
                                   "<vec_val2><x>600</x><y>100</y></vec_val2>"));
    ASSERT_TRUE(harness.make(501, fixture));
    harness.frames(2);
    Dial* game = dynamic_cast<Dial*>(harness.game());
    ASSERT_NE(game, nullptr);
    harness.click(unlock_rotate_fixture::kSwapButton.x, unlock_rotate_fixture::kSwapButton.y);
    harness.frame();
    EXPECT_EQ(game->phase, Dial::kWaiting);
    EXPECT_EQ(game->firstSlot, -1);
    Press(game, kPlus);
    EXPECT_EQ(game->firstSlot, 1) << "the turn still selects";
}

TEST_F(UnlockRotate2Test, TheSkipTurnsAndSwitchesOrWithoutItsValueChangesNothing) {
    Dial* game = Make();
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->Skip());
    EXPECT_EQ(game->phase, Dial::kSkipNextTurn);
    for (int i = 0; i < 120 && !game->solved; ++i) harness.frame();
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(State(game, 1), 2);

    // Without "Skip" "value" the skip answers true and leaves the game as it stands: it plays on.
    Layout layout;
    layout.skip = "";
    game = Make(layout);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->Skip());
    harness.frames(10);
    EXPECT_FALSE(game->solved);
    EXPECT_EQ(game->phase, Dial::kWaiting);
    EXPECT_EQ(game->moves, 3);
    Press(game, kPlus);
    EXPECT_TRUE(game->solved) << "the wanted turn still opens the lock";
}

TEST_F(UnlockRotate2Test, TheMovesAreDrawnCentredAndIncompleteDataStopsTheGame) {
    Dial* game = Make();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->font, nullptr);
    harness.frame();
    // "3", one glyph of 8: its left edge half a "0" left of the centre 700.
    EXPECT_TRUE(DrawnQuadAt(harness.lastFrameDraws(), 696, 100, 704, 108)) << "the move count written";
    harness.click(kPlus.x, kPlus.y);
    EXPECT_TRUE(DrawnQuadAt(harness.lastFrameDraws(), 696, 100, 704, 108)) << "2 in its place";

    Layout layout;
    layout.angles = {"0", "90", "180"};
    game = Make(layout);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->phase, Dial::kIncomplete);
    harness.click(kPlus.x, kPlus.y);
    EXPECT_EQ(game->moves, 3) << "nothing happens any more";
}

TEST_F(UnlockRotate2Test, ItsStateIsTheEmptyIntegerListWhilePlayingAndNoneOnceOpen) {
    Dial* game = Make();
    ASSERT_NE(game, nullptr);
    const std::optional<std::string> playing = game->SaveState();
    ASSERT_TRUE(playing.has_value());
    EXPECT_EQ(*playing, "<?xml version=\"1.0\"?>\n<Serialize>\n\t<int_array size=\"0\" />\n</Serialize>\n");
    EXPECT_TRUE(game->LoadState(*playing));
    Press(game, kPlus);
    ASSERT_TRUE(game->solved);
    EXPECT_FALSE(game->SaveState().has_value()) << "the lamp left its range";
}

}  // namespace
