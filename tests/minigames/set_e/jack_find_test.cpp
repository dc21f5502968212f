// Find the cup (519) on the harness: turns of showing, shuffling and picking; "max_count" 0 ends
// after the first showing; a found cup keeps image 5 through a shuffle; picks wait while showing and
// shuffling; the lose control: a dialog whose close resets, a button that only shows, none: a reset
// at once; one seed, one shuffle; a shuffle speed of 0 lands at once; hover; no state text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "gui/Button.h"
#include "gui/XDialog.h"
#include "minigames/set_e/JackFind.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/set_e/SetETestSupport.h"
#include "tests/minigames/harness/fixtures/JackFindFixture.h"

namespace {

using CupLayout = jack_find_fixture::Layout;
constexpr int kCupType = 519;

// Three cups at (0, 0), (60, 0), (120, 0) hiding the item in turns 1 and 2 (paints 1, 2, 0).
CupLayout ThreeCups(int turns = 2) {
    CupLayout layout;
    layout.cups = {{{0, 0}, 1}, {{60, 0}, 2}, {{120, 0}, 0}};
    layout.turns = turns;
    return layout;
}

class JackFindTest : public SetEGameTest<CJackFind> {
protected:
    CJackFind* Make(const CupLayout& layout = ThreeCups(), uint32_t seed = 1) {
        if (!MakeGame(kCupType, jack_find_fixture::Fixture(layout), seed)) return nullptr;
        UntilGateOpen();
        return game;
    }
    TSpriteStates& Cup(int i) { return game->words.Sprites_Desc_States.at(static_cast<size_t>(i)); }
    // Frames until the game waits for a pick (at most `cap`); false when it never does.
    bool UntilPicking(int cap = 200) {
        for (int i = 0; i < cap && harness->game() == game; ++i) {
            if (game->m_nState == CJackFind::kPicking) return true;
            harness->frame();
        }
        return false;
    }
    void Pick(int i) {
        const engVector at = jack_find_fixture::OnScreen(Cup(i).position);
        PressFrame(*harness, at.x, at.y);
        harness->move(100, 700);
    }

};

TEST_F(JackFindTest, TwoRightPicksWinAndTheFoundCupKeepsImageFiveThroughTheShuffle) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(game->m_nState, CJackFind::kShowing);
    EXPECT_EQ(Cup(0).m_nImage, CJackFind::kImageItem);
    EXPECT_EQ(Cup(1).m_nImage, CJackFind::kImageOther);
    EXPECT_EQ(Cup(2).m_nImage, CJackFind::kImageOther);
    ASSERT_TRUE(UntilPicking());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Cup(i).m_nImage, CJackFind::kImageCovered) << i;
    Pick(0);
    EXPECT_EQ(CountSound(*harness, "cup_right"), 1);
    EXPECT_EQ(game->m_nTurn, 1);
    EXPECT_EQ(Cup(0).m_nImage, CJackFind::kImageFound);
    EXPECT_EQ(Cup(1).m_nImage, CJackFind::kImageItem) << "the next turn's cup is shown";
    EXPECT_EQ(Cup(2).m_nImage, CJackFind::kImageOther);
    ASSERT_TRUE(UntilPicking());
    EXPECT_EQ(Cup(0).m_nImage, CJackFind::kImageFound) << "kept through the covering and the shuffle";
    Pick(1);
    EXPECT_EQ(game->m_nTurn, 2);
    EXPECT_GE(FramesUntilClosed(*harness, 120), 0);
}

TEST_F(JackFindTest, AWrongPickWithoutALoseControlResetsAtOnce) {
    ASSERT_TRUE(Make());
    ASSERT_TRUE(UntilPicking());
    Pick(2);
    EXPECT_EQ(CountSound(*harness, "cup_wrong"), 1);
    EXPECT_EQ(CountSound(*harness, "cup_press"), 1);
    EXPECT_EQ(game->m_nState, CJackFind::kShowing) << "reset: the first turn's cup is shown again";
    EXPECT_EQ(game->m_nTurn, 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Cup(i).position, Cup(i).m_vStartPosition) << i;
    harness->frames(60);
    EXPECT_FALSE(Completed());
}

TEST_F(JackFindTest, ALoseDialogResetsWhenItClosesAndALoseButtonOnlyShows) {
    CupLayout layout = ThreeCups();
    layout.loseControl = "harness_modal";
    ASSERT_TRUE(Make(layout));
    ASSERT_TRUE(UntilPicking());
    Pick(2);
    EXPECT_EQ(game->m_nState, CJackFind::kPicking) << "the dialog waits";
    auto* dialog = dynamic_cast<CXDialog*>(game->m_pLoseControl);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->IsVisible());
    harness->frames(5);
    EXPECT_EQ(game->m_nState, CJackFind::kPicking) << "nothing moves under the dialog";
    dialog->Close(1);
    harness->frames(20);
    EXPECT_EQ(game->m_nTurn, 0);
    EXPECT_NE(game->m_nState, CJackFind::kPicking) << "the close reset the game";

    // Only the control's close resets: a button never posts it. It is shown, its click changes
    // nothing, and the turn goes on to the win.
    layout.loseControl = "cup_again";
    layout.screenControls =
        "<ctrl><type>Button</type><name>cup_again</name><pos x=\"40\" y=\"600\"/><size x=\"30\" y=\"10\"/></ctrl>";
    ASSERT_TRUE(Make(layout));
    ASSERT_TRUE(UntilPicking());
    Pick(0);
    ASSERT_TRUE(UntilPicking());
    Pick(2);
    auto* button = dynamic_cast<CButton*>(game->m_pLoseControl);
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->IsVisible());
    button->OnClick();
    harness->frame();
    EXPECT_EQ(game->m_nTurn, 1) << "the click does not reset";
    EXPECT_EQ(game->m_nState, CJackFind::kPicking);
    Pick(1);
    EXPECT_EQ(game->m_nTurn, 2);
    EXPECT_GE(FramesUntilClosed(*harness, 120), 0);
}

TEST_F(JackFindTest, MaxCountZeroCompletesAfterTheFirstShowing) {
    ASSERT_TRUE(Make(ThreeCups(0)));
    // The frame that opened the gate counted its 1/60 s: 14 frames shown so far after 13 more.
    harness->frames(13);
    EXPECT_EQ(game->m_nState, CJackFind::kShowing) << "0.25 s are not over";
    harness->frames(2);
    EXPECT_TRUE(Completed() || game->m_nState == CJackFind::kDone);
    EXPECT_GE(FramesUntilClosed(*harness, 120), 0);
}

TEST_F(JackFindTest, ClicksWaitWhileShowingAndShufflingButTheHoverStillChanges) {
    ASSERT_TRUE(Make());
    Pick(2);  // during the showing
    EXPECT_EQ(CountSound(*harness, "cup_press"), 0);
    harness->frames(15);
    ASSERT_EQ(game->m_nState, CJackFind::kShuffling);
    const engVector at = jack_find_fixture::OnScreen(Cup(1).position);
    PressFrame(*harness, at.x, at.y);
    EXPECT_EQ(CountSound(*harness, "cup_press"), 0) << "no pick while shuffling";
    EXPECT_EQ(game->m_nTurn, 0);
    harness->move(100, 700);
    ASSERT_TRUE(UntilPicking());
    const engVector over = jack_find_fixture::OnScreen(Cup(1).position);
    harness->move(over.x, over.y);
    harness->frame();
    EXPECT_EQ(Cup(1).m_nImage, CJackFind::kImageHover);
    harness->move(100, 700);
    harness->frame();
    EXPECT_EQ(Cup(1).m_nImage, CJackFind::kImageCovered);
}

TEST_F(JackFindTest, OneSeedGivesOneShuffleAndASpeedOfZeroLandsAtOnce) {
    auto targets = [&](uint32_t seed, float speed) {
        CupLayout layout = ThreeCups();
        layout.speed = speed;
        EXPECT_TRUE(Make(layout, seed));
        harness->frames(16);
        std::vector<engVector> at;
        for (int i = 0; i < 3; ++i) at.push_back(Cup(i).m_vTargetPosition);
        return at;
    };
    const std::vector<engVector> first = targets(7, 1.0f);
    EXPECT_EQ(game->m_nState, CJackFind::kShuffling);
    EXPECT_EQ(targets(7, 1.0f), first);
    // 333 px a second: 60 px take about 11 frames; at a known time the cups are on their way.
    targets(7, 0.0f);
    EXPECT_EQ(game->m_nState, CJackFind::kPicking) << "no speed: the cups land in one frame";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Cup(i).position, Cup(i).m_vTargetPosition);
    EXPECT_EQ(LogLinesWith("max_time_limit"), 1) << "one log line";
}

TEST_F(JackFindTest, KeepsNoStateTextAndTheSkipClosesAtOnce) {
    ASSERT_TRUE(Make());
    EXPECT_FALSE(game->LoadState("<Serialize/>"));
    EXPECT_TRUE(game->Skip());
}

}  // namespace
