// The states swapped between pieces (182) on the harness: the 500 ms gate that stays open, the same
// piece twice, the swap one update after the second click, the arrival and wrong sounds, an
// indicator of "mutex" 0, the lock mode, the state rows drawn, the golden text, restore, reset and
// skip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "minigames/set_h/SwapStates.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetHStateFixtures.h"
#include "tests/minigames/set_h/SetHGameTest.h"

namespace {

constexpr int kSwapStatesType = 182;

// Each Make builds a new game and points the inherited game member at it, and the helpers below
// read that member. A test that restores a game must therefore assign game again before it calls
// Sprite or ShownPlace.
class SwapStatesTest : public SetHGameTest<CSwapStates, kSwapStatesType> {
protected:
    // The default of 40 frames at 1/60 s is about 667 ms, enough to pass the 500 ms gate before
    // the first click. A test of the closed gate passes fewer.
    CSwapStates* Make(const swap_color_fixture::Layout& layout = {}, int frames = 40) {
        return MakeGame(swap_states_fixture::Fixture(swap_states_fixture::Description(layout)), frames);
    }
    void ClickPiece(size_t piece) {
        const engVector at = swap_color_fixture::OnScreen(Sprite(piece).position);
        harness->click(at.x, at.y);
    }
    // The picture place the sprite shows now.
    size_t ShownPlace(size_t i) {
        // Entry 0 is the picture being shown and the entries from 1 on are the choices, so the
        // place is found by comparing pointers. Two places sharing one picture give the lower one,
        // and 0 means that none matches. With four images to a state, place = image + (state - 1)
        // x 4.
        const std::vector<class Sprite*>& images = Sprite(i).m_vImages[TSpriteStates::kStatesList];
        for (size_t k = 1; k < images.size(); ++k)
            if (images[k] == images[0]) return k;
        return 0;
    }
};

TEST_F(SwapStatesTest, TheGateOpensAfter500MsAndStaysOpenThroughAReset) {
    ASSERT_TRUE(Make({}, 26));
    ClickPiece(0);
    EXPECT_EQ(game->m_pSwapObject1, nullptr) << "about 480 ms: closed";
    // Three more frames of about 17 ms carry the clock from about 480 ms past 500.
    harness->frames(3);
    ClickPiece(0);
    EXPECT_EQ(game->m_pSwapObject1, &Sprite(0));
    game->Reset();
    // The gate is stamped anew and no frame runs before the click, so a gate that had closed again
    // would refuse this pick.
    game->StampGate();
    ClickPiece(1);
    EXPECT_EQ(game->m_pSwapObject1, &Sprite(1)) << "the gate stays open";
}

TEST_F(SwapStatesTest, TwoClicksSwapAtTheNextUpdateAndTheSamePieceTwiceCancels) {
    ASSERT_TRUE(Make());
    ClickPiece(0);
    EXPECT_EQ(ShownPlace(0), 3u) << "picked: image 3 of state 1";
    EXPECT_EQ(CountSound(*harness, "swap_press"), 1);
    // The second click on the picked piece drops the pick: the pointer is cleared, the state is
    // idle again and no paint changes.
    ClickPiece(0);
    EXPECT_EQ(game->m_pSwapObject1, nullptr);
    EXPECT_EQ(game->m_nGameState, CSwapColor::kIdle);
    EXPECT_EQ(Sprite(0).paint, 1);

    ClickPiece(0);
    // The button goes down away from the pieces and comes up over piece 1, which shows that the
    // release chooses the piece. Stepping single frames also keeps the choice and the swap apart.
    harness->input().MoveTo(600, 550);
    harness->input().Hold(1, true);
    harness->frame();
    const engVector second = swap_color_fixture::OnScreen(Sprite(1).position);
    harness->input().MoveTo(second.x, second.y);
    harness->input().Hold(1, false);
    harness->frame();
    EXPECT_EQ(game->m_nGameState, CSwapColor::kSwapping);
    EXPECT_EQ(Sprite(0).paint, 1) << "not yet";
    // The pointer leaves the piece before the swap, so the piece shows its plain image 1
    // afterwards and not one that depends on the pointer.
    harness->input().MoveTo(600, 550);
    harness->frame();
    EXPECT_EQ(Sprite(0).paint, 2) << "the next update swaps, the pointer away";
    EXPECT_EQ(Sprite(1).paint, 1);
    EXPECT_EQ(ShownPlace(0), 5u) << "image 1 of state 2: 1 + (2 - 1) x 4";
}

// The update carries out the swap due and then reads a release: a button held down under a modal
// dialog and let go in the update of the swap picks the next piece at once.
TEST_F(SwapStatesTest, TheUpdateOfTheSwapAlsoTakesARelease) {
    ASSERT_TRUE(Make());
    ClickPiece(0);
    // No frame runs after this click, so the swap is still due when the dialog opens.
    ClickPiece(1);
    ASSERT_EQ(game->m_nGameState, CSwapColor::kSwapping);
    harness->showModal();
    const engVector third = swap_color_fixture::OnScreen(Sprite(2).position);
    harness->input().MoveTo(third.x, third.y);
    // The press happens while the game stands still. The first thing the game sees of this button
    // is its release, in the same update that has the swap to do.
    harness->input().Hold(1, true);
    harness->frame();
    EXPECT_EQ(game->m_nGameState, CSwapColor::kSwapping) << "under the dialog nothing steps";
    harness->closeModal();
    harness->input().Hold(1, false);
    harness->frame();
    EXPECT_EQ(Sprite(0).paint, 2) << "swapped";
    EXPECT_EQ(game->m_pSwapObject1, &Sprite(2)) << "and the release picked the third piece";
    EXPECT_EQ(Sprite(2).m_nImage, CSwapColor::kImagePicked);
}

TEST_F(SwapStatesTest, TheSoundsOfASwapFollowWhichPieceComesIntoPlace) {
    struct Case {
        const char* what;
        std::vector<swap_color_fixture::Piece> pieces;  // first and need states from 0 (shifted by one)
        std::vector<std::string> heard, unheard;
    };
    // The swap exchanges the two first states. In the first row piece 0 gets 1, which it needs,
    // and piece 1 gets 0 but needs 2. In the third row they get 1 and 0 while both need 2. The
    // wrong sounds are expected only when neither piece comes home; one arrival silences both.
    const std::vector<Case> cases = {
        {"the first into place", {{{40, 40}, 0, 1, 10}, {{100, 40}, 1, 2, 11}}, {"swap_home1"}, {"swap_home2", "swap_wrong1", "swap_wrong2"}},
        {"the second into place", {{{40, 40}, 0, 2, 10}, {{100, 40}, 1, 0, 11}}, {"swap_home2"}, {"swap_home1", "swap_wrong1", "swap_wrong2"}},
        {"neither", {{{40, 40}, 0, 2, 10}, {{100, 40}, 1, 2, 11}}, {"swap_wrong1", "swap_wrong2"}, {"swap_home1", "swap_home2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        swap_color_fixture::Layout layout;
        layout.pieces = c.pieces;
        // The counts below are totals for one case, so each case needs a new game with no sounds
        // from the case before.
        ASSERT_TRUE(Make(layout));
        ClickPiece(0);
        ClickPiece(1);
        // After the second click the swap is only due; these frames carry it out and play its
        // sounds.
        harness->frames(2);
        for (const std::string& sound : c.heard) EXPECT_EQ(CountSound(*harness, sound), 1) << sound;
        for (const std::string& sound : c.unheard) EXPECT_EQ(CountSound(*harness, sound), 0) << sound;
    }
}

TEST_F(SwapStatesTest, APieceInPlaceLightsItsIndicatorOrTheFirstSceneryOfMutex0) {
    // The paints start as 1, 2, 3 and the swap makes them 2, 1, 3. Piece 0 needs 2 and is home,
    // piece 1 needs 3 and is not, so only the first indicator lights.
    ASSERT_TRUE(Make());
    ClickPiece(0);
    ClickPiece(1);
    harness->frames(2);
    EXPECT_EQ(Sprite(3).m_nImage, 2) << "piece 0's indicator";
    EXPECT_NE(Sprite(4).m_nImage, 2);

    swap_color_fixture::Layout layout;
    // The last value of a piece names the mutex of its indicator. Piece 0 has 0 here in place of
    // 10, so the search ends at the scenery sprite, whose mutex is left at its default.
    layout.pieces = {{{40, 40}, 0, 1, 0}, {{100, 40}, 1, 2, 11}};
    TWordsDesc description = swap_states_fixture::Description(layout);
    TSpriteStates scenery;
    scenery.position = {200, 200};
    scenery.States = {"lamp_off", "lamp_off", "lamp_on"};
    description.Sprites_Desc_States.push_back(scenery);
    ASSERT_TRUE(MakeGame(swap_states_fixture::Fixture(description), 40));
    ClickPiece(0);
    ClickPiece(1);
    harness->frames(2);
    EXPECT_EQ(game->words.Sprites_Desc_States.back().m_nImage, 2) << "\"min_length\" 0: the first sprite of mutex 0";
    // A restore lights nothing for such a piece.
    game->words.Sprites_Desc_States.back().m_nImage = 1;
    // The text gives piece 0 the state 2 it needs. The lamp was put back to 1 just before, so a
    // restore that lit it would show.
    ASSERT_TRUE(game->LoadState(IntArrayText({2, 1, 0, 0}).c_str()));
    EXPECT_EQ(game->words.Sprites_Desc_States.back().m_nImage, 1);
}

TEST_F(SwapStatesTest, LockModeFreezesAPieceInPlaceAndShowsImage4) {
    swap_color_fixture::Layout layout;
    layout.freezeDone = 1;
    ASSERT_TRUE(Make(layout));
    ClickPiece(0);
    ClickPiece(1);
    harness->frames(2);
    // Place 8 is 4 + (2 - 1) x 4.
    EXPECT_EQ(ShownPlace(0), 8u) << "image 4 of state 2";
    ClickPiece(0);
    EXPECT_EQ(game->m_pSwapObject1, nullptr) << "a piece in place cannot be picked";
    EXPECT_EQ(ShownPlace(0), 8u) << "nor hovered";
}

TEST_F(SwapStatesTest, TheStateIsEveryPaintAndTwoSwapsSolve) {
    ASSERT_TRUE(Make());
    // One number is stored for each sprite in list order: the three pieces with their paints, then
    // the three indicators, whose paint stays 0.
    EXPECT_EQ(RawStateText(*game->SaveState()), IntArrayText({1, 2, 3, 0, 0, 0}));
    ClickPiece(0);
    ClickPiece(1);
    harness->frames(2);
    EXPECT_EQ(RawStateText(*game->SaveState()), IntArrayText({2, 1, 3, 0, 0, 0}));
    const MiniGameTexts saved = harness->save();
    // The restore hands back a game of its own, so the member must follow it before the helpers
    // are used again.
    game = dynamic_cast<CSwapStates*>(harness->restore(saved));
    ASSERT_TRUE(game);
    harness->frames(2);
    EXPECT_EQ(harness->save(), saved);
    EXPECT_EQ(Sprite(3).m_nImage, 2) << "the restore lights the indicator of the piece in place";
    EXPECT_EQ(ShownPlace(0), 5u);
    EXPECT_FALSE(game->completeFlag);
    EXPECT_TRUE(DrawnQuadAt(harness->drawn([&] { game->Render(); }), 340, 240, 372, 272));

    game->Reset();
    EXPECT_EQ(RawStateText(*game->SaveState()), IntArrayText({1, 2, 3, 0, 0, 0}));
    // The restored game has to pass the 500 ms gate as well: 2 + 30 frames are about 533 ms.
    harness->frames(30);
    ClickPiece(0);
    ClickPiece(1);
    harness->frames(2);
    // The second swap turns 2, 1, 3 into 2, 3, 1, the state each piece needs, and the next update
    // completes the game.
    ClickPiece(1);
    ClickPiece(2);
    harness->frames(1);
    EXPECT_TRUE(Completed());
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

}  // namespace
