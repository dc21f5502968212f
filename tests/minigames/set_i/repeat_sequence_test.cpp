// A shown sequence repeated (143) on the harness: presses during the demonstration do nothing; the
// demonstration's fades at known times and its sounds; a wrong press shows "WrongDialog" and its
// close demonstrates the same level again (without the dialog at once); a button of level 2 is
// invisible and cannot be pressed in level 1, and fades in when its level starts; both levels
// solve; a level without a demonstration is logged once and waits; the sequences' texts; the
// drawing at each record's alpha; the state (level, 0) and its restore; the reset, also in a
// highlight's pause.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "flow/GuiLookup.h"
#include "gui/XDialog.h"
#include "minigames/set_i/RepeatSequence.h"
#include "tests/minigames/set_i/SetITestSupport.h"

namespace {

using SequenceLayout = set_i_fixture::repeat_sequence::Layout;
using CPress = CPressButtonsGame_2;
constexpr int kSequenceType = 143;
const engVector kSequenceButton1{0, 60}, kSequenceButton2{60, 60};
constexpr int kSequenceDemoFrames = set_i_fixture::repeat_sequence::kDemoFrames;

class RepeatSequenceTest : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    CPress* Make(const SequenceLayout& layout = {}) {
        return play.Make(kSequenceType, set_i_fixture::repeat_sequence::Fixture(layout));
    }
    set_i_test::SetIGame<CPress> play;
};

TEST_F(RepeatSequenceTest, TheDemonstrationFadesItsHighlightInAndOutAndPressesDuringItDoNothing) {
    ASSERT_TRUE(Make());
    // 50 frames past the set-up: the wait (500 ms) is over and the first highlight fades in.
    ASSERT_EQ(play.game->m_nGameState, CPress::kDemonstrating);
    EXPECT_EQ(play.game->m_nDemoSpt, &play.Sprite(0));
    EXPECT_GT(play.Sprite(0).drawAlpha, 0.0f);
    play.ClickOn(kSequenceButton1);
    EXPECT_EQ(play.game->m_nLevel, 1);
    EXPECT_EQ(CountSound(*play.harness, "seq_right") + CountSound(*play.harness, "seq_wrong"), 0);
    EXPECT_EQ(play.Sprite(2).m_nImage, CPress::kImageNormal) << "no highlight under the pointer before the turn";
    // At 500 a second the highlight is whole after 0.51 s, then waits 0.6 s with its sound played.
    play.game->Reset();
    play.game->StartDemo();
    for (int i = 0; i < 15; ++i) play.game->Update(MiniGameHarness::kFrame);
    EXPECT_NEAR(play.Sprite(0).drawAlpha, 500.0f * 15 / 60.0f, 1.0f);
    for (int i = 0; i < 16; ++i) play.game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(play.Sprite(0).drawAlpha, 255.0f);
    EXPECT_FALSE(play.game->m_bDemoFadeIn);
    EXPECT_NEAR(play.game->m_fDemoPause, CPress::kDemoPause, 0.001f);
    EXPECT_GE(CountSound(*play.harness, "seq_shown"), 1);
    for (int i = 0; i < 34; ++i) play.game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(play.Sprite(0).drawAlpha, 255.0f) << "still in its pause";
    for (int i = 0; i < 40; ++i) play.game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(play.Sprite(0).drawAlpha, 0.0f);
    EXPECT_EQ(play.game->m_nGameState, CPress::kPlayerTurn);
}

TEST_F(RepeatSequenceTest, AResetInAHighlightsPauseLeavesThePauseToRunOut) {
    ASSERT_TRUE(Make());
    for (int i = 0; i < 200 && play.game->m_bDemoFadeIn; ++i) play.game->Update(MiniGameHarness::kFrame);
    ASSERT_FALSE(play.game->m_bDemoFadeIn);
    for (int i = 0; i < 6; ++i) play.game->Update(MiniGameHarness::kFrame);  // 0.1 s of the 0.6
    play.game->Reset();
    EXPECT_EQ(play.Sprite(0).drawAlpha, 0.0f);
    // The next demonstration starts, and its first highlight fades in once the 0.5 s left have run.
    for (int i = 0; i < 25; ++i) play.game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(play.game->m_nGameState, CPress::kDemonstrating);
    EXPECT_EQ(play.Sprite(0).drawAlpha, 0.0f);
    for (int i = 0; i < 10; ++i) play.game->Update(MiniGameHarness::kFrame);
    EXPECT_GT(play.Sprite(0).drawAlpha, 0.0f);
}

TEST_F(RepeatSequenceTest, BothLevelsAnsweredSolveAndTheLevelTwoButtonWaitsForItsLevel) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(play.Sprite(3).drawAlpha, 0.0f) << "button 102 belongs to level 2";
    play.harness->frames(kSequenceDemoFrames);
    ASSERT_EQ(play.game->m_nGameState, CPress::kPlayerTurn);
    play.ClickOn(kSequenceButton2);
    EXPECT_EQ(play.game->m_nStep, 0) << "an invisible button cannot be pressed";
    EXPECT_EQ(CountSound(*play.harness, "seq_wrong"), 0);
    play.ClickOn(kSequenceButton1);
    EXPECT_EQ(play.game->m_nLevel, 2);
    EXPECT_EQ(CountSound(*play.harness, "seq_right"), 1);
    EXPECT_EQ(CountSound(*play.harness, "seq_level"), 1);
    const std::optional<std::string> text = play.game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(RawStateText(*text),
              set_i_test::VectorsText({{2, 0}}));
    // Level 2's button fades in at 250 a second, then level 2 is demonstrated.
    EXPECT_EQ(play.game->m_nGameState, CPress::kButtonsFadeIn);
    play.harness->frames(30);
    EXPECT_NEAR(play.Sprite(3).drawAlpha, 250.0f * 30 / 60.0f, 6.0f);
    play.harness->frames(set_i_fixture::repeat_sequence::kLevelFrames);
    ASSERT_EQ(play.game->m_nGameState, CPress::kPlayerTurn);
    EXPECT_EQ(play.Sprite(3).drawAlpha, 255.0f);
    play.ClickOn(kSequenceButton2);
    EXPECT_TRUE(play.Completed());
    play.harness->frames(3);
    EXPECT_EQ(CountSound(*play.harness, "seq_win"), 1);
}

TEST_F(RepeatSequenceTest, AWrongPressShowsTheDialogAndItsCloseDemonstratesTheSameLevel) {
    SequenceLayout layout;
    layout.pieces[3].sequence = 1;  // button 102 shown from the start, wrong in level 1
    ASSERT_TRUE(Make(layout));
    play.harness->frames(kSequenceDemoFrames);
    play.ClickOn(kSequenceButton2);
    EXPECT_EQ(CountSound(*play.harness, "seq_wrong"), 1);
    EXPECT_EQ(play.game->m_nGameState, CPress::kWrongDialog);
    auto* dialog = dynamic_cast<CXDialog*>(FindGuiObject("WrongDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsVisible());
    play.harness->frames(20);
    EXPECT_EQ(play.game->m_nGameState, CPress::kWrongDialog) << "the game waits while the dialog shows";
    dialog->Close(0);
    play.harness->frames(30);
    EXPECT_EQ(play.game->m_nLevel, 1) << "the level is not lowered nor raised";
    EXPECT_EQ(play.game->m_nGameState, CPress::kDemonstrating);
    EXPECT_EQ(play.game->m_nDemoSpt, &play.Sprite(0)) << "the same sequence from its start";

    // Without the dialog the wrong press goes straight back to the demonstration.
    layout.wrongDialog = false;
    ASSERT_TRUE(Make(layout));
    play.harness->frames(kSequenceDemoFrames);
    play.ClickOn(kSequenceButton2);
    EXPECT_EQ(play.game->m_nGameState, CPress::kDemonstrating);
}

TEST_F(RepeatSequenceTest, ALevelWithoutADemonstrationWaitsAndIsLoggedOnceAndTheSkipClosesIt) {
    SequenceLayout layout;
    layout.sequences = {"0|1|1", "1|1|101", "1|2|102", "0|3|2"};  // level 2 has only an answer
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(play.game->LevelCount(), 2);
    play.harness->frames(kSequenceDemoFrames);
    play.ClickOn(kSequenceButton1);
    play.harness->frames(set_i_fixture::repeat_sequence::kLevelFrames);
    EXPECT_EQ(play.game->m_nLevel, 2);
    EXPECT_EQ(play.game->m_nGameState, CPress::kStartDemo);
    EXPECT_EQ(set_i_test::LogLinesWith(*play.harness, "level 2 has no demonstration", "described.xml"), 1);
    EXPECT_GE(play.harness->skip(), 0);
}

TEST_F(RepeatSequenceTest, SequenceTextsLoseWhiteSpaceAndEmptyPartsAndALaterTextReplaces) {
    SequenceLayout layout;
    layout.sequences = {" 0 | 1 |1||2", "1|1|101", "0|1|2|1", "7|1|5", "0", "1|1|102|101"};
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(play.game->m_DemoSequences, (std::map<int, std::vector<int>>{{1, {2, 1}}}));
    EXPECT_EQ(play.game->m_AnswerSequences, (std::map<int, std::vector<int>>{{1, {102, 101}}}));
}

TEST_F(RepeatSequenceTest, EachRecordIsDrawnAtItsAlphaAndHiddenOnesWithAlphaZero) {
    ASSERT_TRUE(Make());
    play.harness->frames(kSequenceDemoFrames);
    play.harness->frame();
    std::vector<uint32_t> alphas = play.AlphasOf("seq_plain");
    std::sort(alphas.begin(), alphas.end());
    EXPECT_EQ(alphas, (std::vector<uint32_t>{0, 255})) << "button 102 of level 2 drawn at alpha 0";
    play.Sprite(2).drawAlpha = 100.5f;
    alphas = play.AlphasOf("seq_plain");
    std::sort(alphas.begin(), alphas.end());
    EXPECT_EQ(alphas, (std::vector<uint32_t>{0, 100})) << "the alpha cut to an integer";
    play.Sprite(3).visible = false;
    EXPECT_EQ(play.DrawsOf("seq_plain"), 1) << "an invisible record is not drawn";
}

TEST_F(RepeatSequenceTest, ARestoreShowsTheButtonsOfTheSavedLevelAndDemonstratesIt) {
    ASSERT_TRUE(Make());
    play.harness->frames(kSequenceDemoFrames);
    play.ClickOn(kSequenceButton1);
    const MiniGameTexts saved = play.harness->save();
    auto* restored = dynamic_cast<CPress*>(play.harness->restore(saved));
    ASSERT_NE(restored, nullptr);
    play.game = restored;
    EXPECT_EQ(restored->m_nLevel, 2);
    EXPECT_EQ(play.Sprite(3).drawAlpha, 255.0f) << "the button of level 2";
    play.harness->frames(50);
    EXPECT_EQ(restored->m_nGameState, CPress::kDemonstrating);
    EXPECT_EQ(restored->m_nDemoSpt, &play.Sprite(1)) << "level 2's demonstration";
    EXPECT_EQ(play.harness->save(), saved);
    EXPECT_FALSE(restored->LoadState("garbage"));
    EXPECT_FALSE(restored->LoadState(nullptr));
    EXPECT_TRUE(restored->LoadState("<Serialize><eng_vec_array size=\"0\"></eng_vec_array></Serialize>"));
    EXPECT_EQ(restored->m_nLevel, 1);
    EXPECT_EQ(play.Sprite(3).drawAlpha, 0.0f);
    restored->m_nLevel = 2;
    restored->Reset();
    EXPECT_EQ(restored->m_nLevel, 1);
    EXPECT_EQ(restored->m_nGameState, CPress::kStartDemo);
    EXPECT_EQ(play.Sprite(0).drawAlpha, 0.0f);
    EXPECT_EQ(play.Sprite(3).drawAlpha, 0.0f);
}

}  // namespace
