// The quiz (363) on the harness: three right answers of five questions complete it, each question
// asked once until the reset; a wrong answer brings another question in at once, without the intro;
// a fourth answer on three sprites is not shown; the count saved and restored ("2 / 3"); a "mutex"
// 90 sprite hides the sprites after it while the question is faded out; the mended redraw.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "gui/TextBox.h"
#include "minigames/set_e/QuizMinigame01.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/set_e/SetETestSupport.h"
#include "tests/minigames/harness/fixtures/QuizFixture.h"

namespace {

using QuizLayout = quiz_fixture::Layout;
constexpr int kQuizType = 363;

// Each test builds its game with Make, which leaves it waiting for an answer, and clicks with
// Answer. Between questions the game pauses and fades, so a test calls UntilAnswering again before
// the next click.
class QuizTest : public SetEGameTest<CQuizMinigame_01> {
protected:
    // Null when the game could not be built, hence the ASSERT_TRUE around the calls. The result of
    // UntilAnswering is dropped, so a game that never reached its first question is still
    // returned.
    CQuizMinigame_01* Make(const QuizLayout& layout = {}) {
        if (!MakeGame(kQuizType, quiz_fixture::Fixture(layout))) return nullptr;
        UntilAnswering();
        return game;
    }
    // The state alone is not enough: the input gate must be open too. The check comes before the
    // frame, so a game already waiting runs none. The loop also stops once the harness no longer
    // holds this game, so `game` is not read after it closed.
    bool UntilAnswering(int cap = 200) {
        for (int i = 0; i < cap && harness->game() == game; ++i) {
            if (game->m_nState == CQuizMinigame_01::kAnswering && game->InputGateOpen()) return true;
            harness->frame();
        }
        return false;
    }
    // The index counts the answers' places from 0. The pointer is moved off afterwards so that it
    // does not rest on an answer of the next question.
    void Answer(int i) {
        const engVector at = quiz_fixture::AnswerOnScreen(i);
        PressFrame(*harness, at.x, at.y);
        harness->move(100, 700);
    }
    // Empty when no question is chosen (a negative index); at() throws on an index past the list.
    std::string Current() {
        return game->m_nCurrent < 0 ? "" : game->m_vQuestions.at(static_cast<size_t>(game->m_nCurrent)).token;
    }
    std::wstring TextOf(const TSpriteStates* sprite) { return game->BoxOf(sprite)->GetText(); }

};

TEST_F(QuizTest, ThreeRightAnswersOfFiveQuestionsCompleteAndEachIsAskedOnceUntilTheReset) {
    ASSERT_TRUE(Make());
    ASSERT_EQ(game->m_vQuestions.size(), 5u);
    EXPECT_EQ(TextOf(game->m_pProgressSprite), L"0 / 3");
    std::set<std::string> asked;
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(UntilAnswering()) << round;
        const std::string token = Current();
        ASSERT_FALSE(token.empty());
        EXPECT_TRUE(asked.insert(token).second) << token << " asked again";
        // The token is widened character by character, which suits plain ASCII tokens only.
        EXPECT_EQ(TextOf(game->m_pQuestionSprite), std::wstring(token.begin(), token.end()));
        // Place 0 holds the right answer in every question of the default layout, place 1 a wrong
        // one. The count and the pause state are already set when the press returns.
        Answer(0);
        EXPECT_EQ(game->m_nCorrect, round + 1);
        EXPECT_EQ(game->m_nState, CQuizMinigame_01::kResultPause);
        // After the third right answer the count is full, so only the first two rounds have an
        // intro to wait for.
        if (round < 2) {
            for (int i = 0; i < 60 && game->m_nState != CQuizMinigame_01::kIntro; ++i) harness->frame();
            EXPECT_EQ(game->m_nState, CQuizMinigame_01::kIntro) << "a right answer plays the intro";
        }
    }
    EXPECT_EQ(CountSound(*harness, "quiz_yes"), 3);
    // The three asked are out of the draw until the reset.
    for (int draw = 0; draw < 20; ++draw) {
        // Two questions are left for twenty draws, so drawing alone does not use a question up.
        const int index = game->ChooseQuestion();
        ASSERT_GE(index, 0);
        EXPECT_EQ(asked.count(game->m_vQuestions[static_cast<size_t>(index)].token), 0u);
    }
    game->Reset();
    EXPECT_EQ(game->m_nCorrect, 0);
    // The draw avoids the last token even after the reset, so the set starts with it and the sixty
    // draws need to find only the other four.
    std::set<std::string> drawn = {game->m_sLastToken};
    for (int draw = 0; draw < 60; ++draw) drawn.insert(game->m_vQuestions[static_cast<size_t>(game->ChooseQuestion())].token);
    EXPECT_EQ(drawn.size(), 5u) << "the reset cleared the counters (the last question aside, drawn again later)";
}

TEST_F(QuizTest, AWrongAnswerBringsAnotherQuestionInAtOnceWithoutTheIntro) {
    ASSERT_TRUE(Make());
    const std::string first = Current();
    Answer(1);
    EXPECT_EQ(game->m_nCorrect, 0);
    EXPECT_EQ(CountSound(*harness, "quiz_no"), 1);
    // Gathered over all the frames, as a state passed through on the way would not show at the
    // end.
    bool intro = false;
    for (int i = 0; i < 60 && game->m_nState != CQuizMinigame_01::kFadeIn; ++i) {
        harness->frame();
        intro = intro || game->m_nState == CQuizMinigame_01::kIntro || game->m_nState == CQuizMinigame_01::kNextDelay;
    }
    EXPECT_EQ(game->m_nState, CQuizMinigame_01::kFadeIn);
    EXPECT_FALSE(intro);
    EXPECT_NE(Current(), first) << "not the same question twice";
    EXPECT_FALSE(Completed());
}

TEST_F(QuizTest, AFourthAnswerOnThreeSpritesIsNotShownAndCannotBeRight) {
    QuizLayout layout;
    // The right answer is the fourth, and three sprites show only a, b and c. No sprite can then
    // be the right one, and a press on any of them counts as wrong.
    layout.questions = {{"only", {"a", "b", "c", "d"}, "d"}};
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(TextOf(game->m_vAnswerSprites[2]), L"c");
    EXPECT_EQ(game->m_pRightSprite, nullptr);
    Answer(0);
    EXPECT_EQ(game->m_nCorrect, 0);
    EXPECT_FALSE(game->m_bRight);
}

TEST_F(QuizTest, TheCountIsSavedAndARestoreOfTwoShowsTwoOfThree) {
    ASSERT_TRUE(Make());
    Answer(0);
    // The whole text is compared, tabs and line ends included; its single number is the count of
    // right answers.
    EXPECT_EQ(*game->SaveState(), "<?xml version=\"1.0\"?>\n<Serialize>\n\t<int_array size=\"1\">\n\t\t<param>1</param>\n"
                                  "\t</int_array>\n</Serialize>\n");
    const std::string two = "<?xml version=\"1.0\"?>\n<Serialize>\n\t<int_array size=\"1\">\n\t\t<param>2</param>\n"
                            "\t</int_array>\n</Serialize>\n";
    ASSERT_TRUE(game->LoadState(two.c_str()));
    EXPECT_EQ(TextOf(game->m_pProgressSprite), L"2 / 3");
    EXPECT_EQ(*game->SaveState(), two);
    // A refused text must leave the restored count of 2 as it was.
    EXPECT_FALSE(game->LoadState("garbage"));
    EXPECT_EQ(game->m_nCorrect, 2);
}

TEST_F(QuizTest, ACurtainSpriteHidesTheSpritesAfterItWhileTheQuestionIsFadedOut) {
    QuizLayout layout;
    layout.curtain = true;
    ASSERT_TRUE(Make(layout));
    ::Sprite* behind = game->GetResourceSprite("quiz_behind");
    ::Sprite* curtain = game->GetResourceSprite("quiz_curtain");
    ASSERT_TRUE(behind && curtain);
    auto drawnTextures = [&] {
        std::set<HTEXTURE> textures;
        for (const RecordedDraw& draw : harness->drawn([&] { game->Render(); }))
            textures.insert((draw.call.handle));
        return textures;
    };
    std::set<HTEXTURE> shown = drawnTextures();
    EXPECT_EQ(shown.count((curtain->GetTexture())), 1u);
    EXPECT_EQ(shown.count((behind->GetTexture())), 1u);
    // Set by hand and rendered at once: no update runs in between that could move the fade on.
    game->m_fFade = 0.0f;
    shown = drawnTextures();
    EXPECT_EQ(shown.count((curtain->GetTexture())), 0u);
    EXPECT_EQ(shown.count((behind->GetTexture())), 0u) << "hidden with the curtain";
}

TEST_F(QuizTest, WhenEveryCandidateCarriesTheLastTokenTheDrawStillEnds) {
    QuizLayout layout;
    // With one token shared by both questions, avoiding the last token leaves no candidate; a draw
    // that insisted on a different one would never return.
    layout.questions = {{"same", {"a", "b", "c"}, "a"}, {"same", {"d", "e", "f"}, "d"}};
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(game->m_sLastToken, "same");
    for (int draw = 0; draw < 10; ++draw) EXPECT_GE(game->ChooseQuestion(), 0);
}

TEST_F(QuizTest, TheSolvingRoundsCloseTheWindow) {
    ASSERT_TRUE(Make());
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(UntilAnswering()) << round;
        Answer(0);
    }
    EXPECT_GE(FramesUntilClosed(*harness, 240), 0);
}

}  // namespace
