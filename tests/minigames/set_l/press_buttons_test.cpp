// The button sequence (21) on the harness: the demonstration at its times, presses ignored while it
// runs, a sequence that needs one button twice, the sliding window with "type_no_demo", the failure
// (error look, overlay flash at 500 a second, effect, the demonstration again), the success effect's
// 2 s, and the restore that fails.
#include <gtest/gtest.h>

#include <string>

#include "minigames/set_l/PressButtonsGame.h"
#include "tests/minigames/set_l/SetLTestSupport.h"
#include "tests/support/FakeMedia.h"

namespace {
constexpr int kPressButtonsType = 21;
// The index is the button's number in the sequence and in the game's sprite list.
const engVector kButtonAt[] = {{100, 40}, {200, 40}, {300, 40}};
const engVector kButtonsAway{500, 300};
}  // namespace

class PressButtonsTest : public SetLGameTest<CPressButtonsGame> {
protected:
    // A press the template input counts: the pointer comes onto the button (it shows over), then a
    // click on it.
    void Hit(int button) {
        // Leaving the button first lets the same one be hit twice in a row, as the sequence 1, 1,
        // 2 needs.
        Press(kButtonsAway, false);
        Click(kButtonAt[button]);
        Click(kButtonAt[button]);
    }
    // Runs at most 300 frames, five seconds, so a game that never reaches the player's turn fails
    // here and does not hang. A failed ASSERT returns from this helper alone; the calling test
    // goes on.
    void UntilPlayerTurn() {
        for (int frame = 0; frame < 300 && game->m_nPhase != CPressButtonsGame::kPlayerTurn; ++frame) harness->frame();
        ASSERT_EQ(game->m_nPhase, CPressButtonsGame::kPlayerTurn);
    }
};

TEST_F(PressButtonsTest, TheSequenceIsReadAtSpacesAndAnEmptyTextGivesOneZero) {
    ASSERT_TRUE(Make(kPressButtonsType, set_l_fixture::ButtonsDescription()));
    struct Case {
        const char* text;
        std::vector<int> sequence;
    };
    // The doubled space in "5  x" leaves an empty piece that reads 0, and "x" is no number and
    // reads 0 too, which makes 5, 0, 0. The empty text is one empty piece.
    for (const Case& c : {Case{"3 0 2", {3, 0, 2}}, Case{"", {0}}, Case{"1 1 2", {1, 1, 2}}, Case{"5  x", {5, 0, 0}}}) {
        // A leftover press, to show that parsing also empties the input.
        game->m_vInput = {9};
        game->ParseSequence(c.text);
        EXPECT_EQ(game->m_vSequence, c.sequence) << "\"" << c.text << "\"";
        EXPECT_TRUE(game->m_vInput.empty());
    }
}

TEST_F(PressButtonsTest, TheDemonstrationPressesTheSequenceAtItsTimes) {
    TWordsDesc description = set_l_fixture::ButtonsDescription();
    // The delay ends at frame 30, before the 45 frames already run when Make returns.
    description.pause_time = 0.5f;
    ASSERT_TRUE(Make(kPressButtonsType, description));
    // Frame 45 (0.75 s): the delay ended at 0.5 s and showed button 2 at once; button 0 comes 0.3 s
    // later, the player's turn 0.3 s after that.
    EXPECT_EQ(game->m_nPhase, CPressButtonsGame::kDemonstrating);
    EXPECT_EQ(Count("setl_press"), 1);
    // Frame 51, 0.85 s: button 0 was due at 0.5 + 0.3 = 0.8 s.
    harness->frames(6);
    EXPECT_EQ(Count("setl_press"), 2) << "0.3 s on";
    EXPECT_EQ(Piece(0).m_nLook, CTemplateMiniGame::kLookPressed);
    // Frame 63, 1.05 s: button 0 was let go at 0.8 + 0.2 = 1.0 s, while the player's turn is not
    // due before 1.1 s.
    harness->frames(12);
    EXPECT_EQ(game->m_nPhase, CPressButtonsGame::kDemonstrating) << "0.3 s after the last step";
    EXPECT_EQ(Piece(0).m_nLook, CTemplateMiniGame::kLookNormal) << "held for 0.2 s";
    // Frame 69, 1.15 s, is past the 1.1 s at which the turn passes to the player.
    harness->frames(6);
    EXPECT_EQ(game->m_nPhase, CPressButtonsGame::kPlayerTurn);
    EXPECT_EQ(Count("setl_press"), 2);
    EXPECT_TRUE(game->m_vInput.empty()) << "demonstrated presses are not the player's";
}

TEST_F(PressButtonsTest, ADemonstratedPressThatOutlastsTheDemonstrationIsNotThePlayers) {
    // Each button held half a second, the next shown a tenth of a second later: the player's turn
    // begins while both demonstrated buttons still look pressed.
    TWordsDesc description = set_l_fixture::ButtonsDescription();
    // Longer than the 0.75 s that Make runs, so the whole demonstration is still ahead.
    description.pause_time = 1.0f;
    description.wait_demo_step = 0.1f;
    // Button 2 shows from 1.0 to 1.5 s and button 0 from 1.1 to 1.6 s, but the player's turn
    // begins at about 1.2 s.
    description.wait_press_demo = 0.5f;
    ASSERT_TRUE(Make(kPressButtonsType, description));
    UntilPlayerTurn();
    EXPECT_EQ(Piece(2).m_nLook, CTemplateMiniGame::kLookPressed);
    // One second is enough for both held looks to end. The loop stops at a completion, so the flag
    // is checked before the game runs on.
    for (int frame = 0; frame < 60 && !game->completeFlag; ++frame) harness->frame();
    ASSERT_FALSE(game->completeFlag) << "the demonstration solved the game by itself";
    EXPECT_EQ(Piece(2).m_nLook, CTemplateMiniGame::kLookNormal);
    EXPECT_EQ(Piece(0).m_nLook, CTemplateMiniGame::kLookNormal);
    EXPECT_TRUE(game->m_vInput.empty()) << "the demonstration pressed nothing for the player";
    EXPECT_FALSE(game->completeFlag);
    // The player's sequence starts from nothing, so the full 2, 0 is still needed after the
    // demonstration showed the same buttons.
    Hit(2);
    EXPECT_EQ(game->m_vInput, (std::vector<int>{2}));
    Press(kButtonsAway, false);
    Click(kButtonAt[0]);
    Press(kButtonAt[0], true);
    Press(kButtonAt[0], false);
    EXPECT_TRUE(game->completeFlag) << "the player's own 2, 0";
}

TEST_F(PressButtonsTest, PressesDuringTheDemonstrationAreIgnoredAndOneButtonMayBeNeededTwice) {
    TWordsDesc description = set_l_fixture::ButtonsDescription();
    description.words = "1 1 2";
    // Make runs 0.75 s, so the game is still in its start delay for the first press below.
    description.pause_time = 1.0f;
    ASSERT_TRUE(Make(kPressButtonsType, description));
    ASSERT_EQ(game->m_nPhase, CPressButtonsGame::kStartDelay);
    Hit(1);
    EXPECT_TRUE(game->m_vInput.empty()) << "a press in the start delay";
    for (int frame = 0; frame < 120 && game->m_nPhase != CPressButtonsGame::kDemonstrating; ++frame) harness->frame();
    Hit(1);
    EXPECT_TRUE(game->m_vInput.empty()) << "a press during the demonstration";
    UntilPlayerTurn();
    Hit(1);
    Hit(2);
    // The second press already differs from 1, 1, 2, but the input is judged only once it is as
    // long as the sequence.
    EXPECT_EQ(game->m_vInput, (std::vector<int>{1, 2}));
    EXPECT_FALSE(game->completeFlag);
    // 1, 2 was wrong as a whole? Not yet: two of three. A third press fills the window.
    Hit(1);
    EXPECT_EQ(game->m_nPhase, CPressButtonsGame::kFailureFlash) << "1, 2, 1 is a full wrong sequence";
    // This passes through the flash, the failure effect of 2 s and three demonstrated steps of 0.3
    // s, about 2.9 s in all and inside the helper's five.
    UntilPlayerTurn();
    Hit(1);
    Hit(1);
    Press(kButtonsAway, false);
    Click(kButtonAt[2]);
    Press(kButtonAt[2], true);
    Press(kButtonAt[2], false);
    EXPECT_TRUE(game->completeFlag) << "button 1 twice, then 2";
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(PressButtonsTest, WithoutTheDemonstrationTheWindowSlidesAndNoFailureIsPunished) {
    TWordsDesc description = set_l_fixture::ButtonsDescription();
    description.words = "0 1 2";
    description.type_no_demo = true;
    description.pause_time = 5.0f;  // left out with "type_no_demo"
    ASSERT_TRUE(Make(kPressButtonsType, description));
    // Make has run only 0.75 s, so a delay of 5 s, had it counted, would still be going on.
    EXPECT_EQ(game->m_nPhase, CPressButtonsGame::kPlayerTurn) << "the turn starts at once";
    EXPECT_EQ(Count("setl_press"), 0) << "nothing demonstrated";
    // The input fills at 2, 2, 0, which is wrong but starts no failure; the fourth press drops the
    // oldest one and leaves 2, 0, 1.
    for (int button : {2, 2, 0, 1}) Hit(button);
    EXPECT_EQ(game->m_vInput, (std::vector<int>{2, 0, 1})) << "the last three presses";
    EXPECT_EQ(game->m_nPhase, CPressButtonsGame::kPlayerTurn);
    EXPECT_FALSE(game->completeFlag);
    Press(kButtonsAway, false);
    // The window moves on from 2, 0, 1 to 0, 1, 2, the needed sequence, without the player having
    // to start again.
    Click(kButtonAt[2]);
    Press(kButtonAt[2], true);
    Press(kButtonAt[2], false);
    EXPECT_TRUE(game->completeFlag) << "0, 1, 2 within the window";
}

TEST_F(PressButtonsTest, AWrongSequenceFlashesTheOverlayShowsTheErrorLookAndDemonstratesAgain) {
    ASSERT_TRUE(Make(kPressButtonsType, set_l_fixture::ButtonsDescription()));
    UntilPlayerTurn();
    // The fake service is needed to ask which emitters are working. In this game emitter 1 is the
    // failure effect and emitter 2 the success effect.
    auto* particles = dynamic_cast<FakeParticles*>(GetMediaServices().particles);
    ASSERT_NE(particles, nullptr);
    // The sequence is 2, 0, so this press is already wrong, but the failure waits for the second
    // press to fill the input.
    Hit(1);
    // Counted after the first press, so the check below sees the wrong last press alone: it still
    // makes its sound, once.
    const int before = Count("setl_press");
    Press(kButtonsAway, false);
    Click(kButtonAt[0]);
    Press(kButtonAt[0], true);
    Press(kButtonAt[0], false);
    ASSERT_EQ(game->m_nPhase, CPressButtonsGame::kFailureFlash) << "1, 0 is wrong";
    EXPECT_TRUE(game->m_vInput.empty());
    EXPECT_EQ(Piece(0).m_nFromLook, CTemplateMiniGame::kLookError) << "the error look fades out";
    EXPECT_TRUE(particles->IsWorking(game->m_nUserEmitter1));
    EXPECT_FALSE(particles->IsWorking(game->m_nUserEmitter2));
    EXPECT_EQ(Count("setl_press"), before + 1);
    // The overlay: 500 a second in, then out.
    harness->frames(15);
    // 15 frames are 0.25 s, so the alpha should be near 125; the tolerance is one frame's change,
    // about 8.3, and a half for rounding.
    EXPECT_NEAR(game->m_fMaskAlpha, 500.0f * 15 * MiniGameHarness::kFrame, 500.0f * MiniGameHarness::kFrame + 0.5f);
    harness->frame();
    ASSERT_NE(game->fieldMask, nullptr);
    EXPECT_TRUE(ShownNear(game->fieldMask, {200, 100})) << "the overlay at \"mask_position\"";
    // The 15 frames and the one after them have already run. From here the count stands for the
    // time since the wrong press.
    int frames = 16;
    while (game->m_nPhase == CPressButtonsGame::kFailureFlash && frames < 200) {
        harness->frame();
        ++frames;
    }
    // 255 up and 255 down at 500 a second take 1.02 s, about 61 frames.
    EXPECT_NEAR(frames * MiniGameHarness::kFrame, 2 * 255.0f / 500.0f, 0.05f) << "in and out";
    EXPECT_EQ(game->m_fMaskAlpha, 0.0f);
    EXPECT_EQ(game->m_nPhase, CPressButtonsGame::kDemonstrating);
    // The demonstration waits for the failure effect, stopped 2 s after the wrong press.
    const int shown = Count("setl_press");
    // The same counter runs on, so the two seconds are measured from the wrong press and not from
    // the end of the flash. For about the last second the phase is already the demonstration, but
    // no button is shown.
    while (particles->IsWorking(game->m_nUserEmitter1) && frames < 300) {
        EXPECT_EQ(Count("setl_press"), shown) << "still waiting for the effect";
        harness->frame();
        ++frames;
    }
    EXPECT_NEAR(frames * MiniGameHarness::kFrame, 2.0f, 0.05f) << "the effect's two seconds";
    harness->frame();
    EXPECT_EQ(Count("setl_press"), shown + 1) << "the demonstration again";
    UntilPlayerTurn();
}

TEST_F(PressButtonsTest, TheRightSequenceStartsTheSuccessEffectAndARestoreFailsAndStartsAgain) {
    ASSERT_TRUE(Make(kPressButtonsType, set_l_fixture::ButtonsDescription()));
    UntilPlayerTurn();
    // Half of the sequence is entered, so there is progress for the restore to lose.
    Hit(2);
    const MiniGameTexts saved = harness->save();
    // The game refuses even the text it saved itself; the harness's restore succeeds all the same
    // and leaves a game at its beginning.
    EXPECT_FALSE(game->LoadState(saved.texts[0].c_str()));
    ASSERT_TRUE(harness->restore(saved));
    // The fixture's pointer must follow the harness to the game it holds after the restore.
    game = dynamic_cast<CPressButtonsGame*>(harness->game());
    ASSERT_TRUE(game);
    EXPECT_EQ(game->m_nPhase, CPressButtonsGame::kStartDelay) << "the restored game starts again";
    EXPECT_TRUE(game->m_vInput.empty());
    UntilPlayerTurn();
    auto* particles = dynamic_cast<FakeParticles*>(GetMediaServices().particles);
    ASSERT_NE(particles, nullptr);
    Hit(2);
    Press(kButtonsAway, false);
    Click(kButtonAt[0]);
    Press(kButtonAt[0], true);
    Press(kButtonAt[0], false);
    ASSERT_TRUE(game->completeFlag);
    EXPECT_TRUE(particles->IsWorking(game->m_nUserEmitter2));
    EXPECT_FALSE(particles->IsWorking(game->m_nUserEmitter1));
    // The full two seconds: the timer is set by the completing press and has not yet run down.
    EXPECT_FLOAT_EQ(game->m_fEffectTimer, 2.0f);
    // The fake records positions in screen units, so the design position (150, 60) is converted
    // before comparing.
    EXPECT_EQ(particles->positions[game->m_nUserEmitter2], set_l_fixture::OnScreen({150, 60}));
}
