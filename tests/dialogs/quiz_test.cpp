// The quiz over a small quiz file and a real profile: the answered count and the votes as counters
// of the saved game, going on after a reopening, the result chosen by votes, then priority, then
// name, answers that match no token, "Reset", the quiz closing once its result dialog has gone, and
// play without a profile.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/Quiz.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "tests/dialogs/PlayerDialogsFixture.h"

namespace {

// Five questions of three answers: answer 1 votes for "res_owl", 2 for "res_fox", 3 for "res_cat".
std::string QuizFileText(const std::string& results) {
    // The control names here have to match those in quiz_kids.xml, because the quiz finds its
    // text, picture and answer buttons by them.
    std::string body = "<quiz><controls><text>q_text</text><image_ctrl>q_image</image_ctrl><answers><answer>a1</answer>"
                       "<answer>a2</answer><answer>a3</answer></answers></controls>";
    // Question 2, for example, offers "A2", "B2" and "C2". The number makes each answer text
    // unique to its question, so a stale text on a button would be noticed.
    for (int q = 1; q <= 5; ++q)
        body += "<question><text>Q" + std::to_string(q) + "</text><image>pic</image><correct_answer>A</correct_answer>"
                "<answers><answer result=\"res_owl\">A" + std::to_string(q) + "</answer><answer result=\"res_fox\">B" +
                std::to_string(q) + "</answer><answer result=\"res_cat\">C" + std::to_string(q) + "</answer></answers></question>";
    return body + "<results>" + results + "</results></quiz>";
}

// Counts a dialog on its way out as well as one already closed, since a closing effect can take
// several frames.
bool QuizClosing(const CXDialog* dialog) {
    return dialog->dialogState == CXDialog::Closing || dialog->dialogState == CXDialog::Closed;
}

// Puts a quiz dialog and three result dialogs on one screen, with "Anna" as the current profile.
// LoadQuiz has to run before Answer or Question, which use `quiz`. The quiz keeps its progress in
// counters of the saved game: one under the dialog's own name for the answers given, one
// "selected_..." for the votes of each result, and one under the result's name once it is chosen.
// Most checks read those counters.
struct QuizTest : PlayerDialogsFixture {
    void SetUp() override {
        PlayerDialogsFixture::SetUp();
        profile = GetProfileManager().AddProfile(L"Anna", "Recruit");
        ASSERT_NE(profile, nullptr);
        GetProfileManager().SelectProfile(L"Anna");
    }
    Quiz* LoadQuiz(const std::string& results = "<result dialog=\"res_owl\"/><result dialog=\"res_fox\"/>"
                                                "<result dialog=\"res_cat\"/>",
                   const std::string& quizKeys = "") {
        // All data files are written before LoadScreen, which reads the quiz file, the layouts and
        // the picture through the names given here.
        Write("Data/Quiz/quiz.xml", QuizFileText(results));
        WritePng("quiz/pic.png", 8, 8);
        // The sprite is called "pic", the name that each question gives as its image.
        Write("quiz/quiz.res", "Texture tex { filename = \"quiz/pic.png\" }\nSprite pic { texture = tex rect = 0, 0, 8, 8 }\n");
        Write("quiz_kids.xml", "<gui name=\"k\"><Resources>quiz/quiz.res</Resources><pos x=\"0\" y=\"0\"/><ctrls>" +
                                   Ctrl("q_text", "<type>Text</type><id>1</id>", "CText") +
                                   Ctrl("q_image", "<type>BackGround</type><id>2</id>", "CBackGround") +
                                   Ctrl("a1", "<type>Button</type><id>3</id>", "CButton") +
                                   Ctrl("a2", "<type>Button</type><id>4</id>", "CButton") +
                                   Ctrl("a3", "<type>Button</type><id>5</id>", "CButton") + "</ctrls></gui>");
        WriteLayout("result_kids.xml", Ctrl("Reset", "<type>Button</type><id>1</id>", "CButton"));
        std::string screen = Ctrl("quiz_dialog",
                                  "<type>Dialog</type><visible>0</visible><blackout>0</blackout>"
                                  "<data_file>Data/Quiz/quiz.xml</data_file><ext_path>quiz_kids.xml</ext_path>" +
                                      quizKeys,
                                  "Quiz");
        // The result dialogs carry the same names as the `result` values of the answers, which is
        // how a vote leads to a dialog. All three share one layout and so each has its own "Reset"
        // button.
        for (const char* result : {"res_owl", "res_fox", "res_cat"})
            screen += std::string("<ctrl><type>Dialog</type><name>") + result +
                      "</name><visible>0</visible><blackout>0</blackout><ext_path>result_kids.xml</ext_path></ctrl>";
        LoadScreen(screen);
        quiz = Dialog<Quiz>("quiz_dialog");
        return quiz;
    }
    // A click on answer control `n` (1-3).
    void Answer(int n) {
        // Sends the click as an event with the control's address as its sender; the quiz can tell
        // the answers apart only by that address.
        GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(quiz->GetControl(("a" + std::to_string(n)).c_str())));
    }
    // Reads through `profile`, so after the manager has been reset that pointer must be fetched
    // again before this is called.
    int Counter(const std::string& name) { return profile->GetActiveSaveLocation().GetCounter(name, true); }
    CXDialog* Result(const char* name) { return Dialog<CXDialog>(name); }
    // Anything but fully closed counts as open, including a dialog that is still opening or
    // closing.
    bool Open(CXDialog* dialog) { return dialog->dialogState != CXDialog::Closed; }
    // Runs frames until the dialog has finished opening or closing. The limit of 40 frames at 0.25
    // keeps a dialog that never settles from hanging the test.
    void Settle(CXDialog* dialog) {
        for (int i = 0; i < 40 && (dialog->dialogState == CXDialog::Opening || dialog->dialogState == CXDialog::Closing); ++i)
            Frame(dialog, 0.25f);
    }
    std::wstring Question() { return quiz->GetControl("q_text")->GetText(); }

    Profile* profile = nullptr;
    Quiz* quiz = nullptr;
};

TEST_F(QuizTest, TwoOfFiveAnsweredAndReopenedGoesOnWithTheThirdQuestion) {
    ASSERT_NE(LoadQuiz(), nullptr);
    ASSERT_EQ(quiz->questions.size(), 5u);
    quiz->Show();
    EXPECT_EQ(quiz->GetRenderPriority(), Quiz::kQuestionPriority);
    EXPECT_EQ(Question(), L"Q1");
    EXPECT_EQ(quiz->GetControl("a2")->GetText(), L"B1");
    EXPECT_NE(quiz->GetControl("q_image")->GetCurrentFrameSprite(), nullptr) << "the question's picture";
    // Question 1 gets a vote for "res_owl" and question 2 one for "res_fox", so the two vote
    // counters are 1 each and the answered count is 2.
    Answer(1);
    Answer(2);
    EXPECT_EQ(Counter("quiz_dialog"), 2);
    EXPECT_EQ(Counter("selected_res_owl"), 1);
    EXPECT_EQ(Counter("selected_res_fox"), 1);
    quiz->Close(0);
    Settle(quiz);
    // Wiped by hand, so the index found after the next Show can only come from the saved counter.
    quiz->currentIndex = 0;

    // The answers were saved: a fresh start of the profiles reads them back.
    GetProfileManager().Reset();
    GetProfileManager().LoadProfiles();
    // The old pointer belonged to the profiles that were just reset, so it is replaced before
    // anything reads a counter.
    profile = GetProfileManager().GetCurrentProfile();
    ASSERT_NE(profile, nullptr);
    quiz->Show();
    // The index starts at 0, so 2 answered questions lead to index 2, the third question.
    EXPECT_EQ(quiz->currentIndex, 2);
    EXPECT_EQ(Question(), L"Q3");
}

TEST_F(QuizTest, TheResultGoesByVotesThenPriorityThenName) {
    struct Case {
        const char* what;
        const char* results;
        int owl, fox, cat;
        const char* winner;  // null: none
    };
    // Votes decide first: 3 to 2 wins for "res_owl" even against priority 5. At 2 to 2, priority 2
    // beats 1, and with equal priorities "res_fox" comes before "res_owl" by name. Without any
    // votes a result needs a priority above 0 to be chosen. In the last case "res_owl" is given
    // with 9 and then without a priority, which leaves it at 0, so "res_fox" with 3 wins at one
    // vote each.
    const Case cases[] = {
        {"three to two", "<result dialog=\"res_owl\"/><result dialog=\"res_fox\" priority=\"5\"/>", 3, 2, 0, "res_owl"},
        {"two to two, the higher priority", "<result dialog=\"res_owl\" priority=\"2\"/><result dialog=\"res_fox\" priority=\"1\"/>", 2,
         2, 1, "res_owl"},
        {"two to two, equal priorities: the earlier name", "<result dialog=\"res_owl\"/><result dialog=\"res_fox\"/>", 2, 2, 1,
         "res_fox"},
        {"no votes, priorities 0", "<result dialog=\"res_owl\"/><result dialog=\"res_fox\"/>", 0, 0, 0, nullptr},
        {"no votes, a priority above 0", "<result dialog=\"res_owl\"/><result dialog=\"res_cat\" priority=\"1\"/>", 0, 0, 0,
         "res_cat"},
        {"a name given twice keeps the last priority",
         "<result dialog=\"res_owl\" priority=\"9\"/><result dialog=\"res_fox\" priority=\"3\"/><result dialog=\"res_owl\"/>", 1, 1,
         0, "res_fox"},
    };
    for (const Case& c : cases) {
        // The same profile serves all the cases, so votes and chosen results of the previous one
        // have to go first.
        profile->GetActiveSaveLocation().m_mapCounters.clear();
        ASSERT_NE(LoadQuiz(c.results), nullptr) << c.what;
        TSaveLocation& save = profile->GetActiveSaveLocation();
        // Each entry is written as "name:votes", for example "selected_res_owl:3". A result
        // without votes gets no counter at all, as in a game where nobody picked it.
        for (const auto& [name, votes] : {std::pair{"selected_res_owl", c.owl}, std::pair{"selected_res_fox", c.fox},
                                          std::pair{"selected_res_cat", c.cat}})
            if (votes) save.AddCounters(std::string(name) + ":" + std::to_string(votes), false);
        save.AddCounters("quiz_dialog:5", false);
        quiz->Show();
        // 5 is one past the last index, the state after the final answer. Calling ShowResult
        // directly tests the choice without five clicks.
        quiz->currentIndex = 5;
        quiz->ShowResult();
        for (const char* result : {"res_owl", "res_fox", "res_cat"}) {
            const bool expected = c.winner && std::string(result) == c.winner;
            EXPECT_EQ(Open(Result(result)), expected) << c.what << ": " << result;
            // The chosen result is counted exactly once, and the losing ones must not be counted
            // at all.
            EXPECT_EQ(Counter(result), expected ? 1 : 0) << c.what << ": " << result;
        }
        if (c.winner) {
            EXPECT_EQ(Result(c.winner)->GetRenderPriority(), Quiz::kResultPriority);
            EXPECT_TRUE(Result(c.winner)->GetDialogFlag());
        }
    }
}

TEST_F(QuizTest, FiveAnswersOpenTheWinnerAndClosingItClosesTheQuizWithTrue) {
    ASSERT_NE(LoadQuiz(), nullptr);
    quiz->Show();
    Settle(quiz);
    // Three votes for "res_owl" and two for "res_fox"; the fifth answer opens the result without
    // any further call.
    for (int n : {1, 2, 1, 2, 1}) Answer(n);
    EXPECT_EQ(Counter("quiz_dialog"), 5);
    CXDialog* owl = Result("res_owl");
    EXPECT_TRUE(Open(owl)) << "three votes to two";
    EXPECT_TRUE(quiz->resultShown);
    Settle(owl);
    // The quiz looks at its result dialog in its own frame, so one is run here to show that it
    // does not close too early.
    Frame(quiz, 0.1f);
    EXPECT_EQ(quiz->dialogState, CXDialog::Shown) << "the quiz stays while its result is up";
    owl->Close(1);
    Settle(owl);
    ASSERT_FALSE(owl->IsVisible());
    // Closing the result does not close the quiz directly; the quiz notices in its next frame that
    // the result has gone.
    Frame(quiz, 0.1f);
    EXPECT_TRUE(QuizClosing(quiz));
    EXPECT_TRUE(quiz->result);
    Settle(quiz);

    // A finished quiz shows its result again.
    quiz->Show();
    // The counters still say that five questions are answered, so Show goes straight to the
    // result.
    EXPECT_TRUE(Open(owl));
}

// A finished quiz shown again while it closes opens again over its result.
TEST_F(QuizTest, AFinishedQuizShownOnItsWayOutOpensAgain) {
    // The closing effect makes the way out last longer than the short 0.01 frame below, so the
    // quiz can be caught while it is still closing.
    ASSERT_NE(LoadQuiz("<result dialog=\"res_owl\"/>", "<effect_deactive>1</effect_deactive>"), nullptr);
    // Entering the counters by hand gives a quiz that was finished in an earlier session, with its
    // result already chosen.
    profile->GetActiveSaveLocation().AddCounters("quiz_dialog:5", false);
    profile->GetActiveSaveLocation().AddCounters("res_owl", false);
    quiz->Show();
    Settle(quiz);
    CXDialog* owl = Result("res_owl");
    ASSERT_TRUE(Open(owl));
    Settle(owl);
    owl->Close(1);
    Settle(owl);
    Frame(quiz, 0.01f);
    ASSERT_EQ(quiz->dialogState, CXDialog::Closing);
    // Show during the closing has to turn the quiz around; if the closing simply ran on, the
    // result would be left open over a closed quiz.
    quiz->Show();
    EXPECT_FALSE(QuizClosing(quiz));
    EXPECT_TRUE(Open(owl));
}

TEST_F(QuizTest, AnAnswerMatchingNoTokenAdvancesWithoutAVote) {
    ASSERT_NE(LoadQuiz(), nullptr);
    quiz->Show();
    // The vote is found by the text shown on the button and not by which button it is. This text
    // equals none of "A1", "B1" and "C1", so no result gets a vote, yet the question counts as
    // answered.
    quiz->GetControl("a3")->SetText(L"something else");
    Answer(3);
    EXPECT_EQ(quiz->currentIndex, 1);
    EXPECT_EQ(Counter("quiz_dialog"), 1);
    EXPECT_EQ(Counter("selected_res_cat"), 0);
    EXPECT_EQ(Question(), L"Q2");
}

TEST_F(QuizTest, ResetSpendsTheCountAndVotesClosesTheResultAndStartsAgain) {
    ASSERT_NE(LoadQuiz(), nullptr);
    quiz->Show();
    // "res_fox" wins with three votes to two, and both results have votes for the reset to clear.
    for (int n : {2, 2, 2, 1, 1}) Answer(n);
    CXDialog* fox = Result("res_fox");
    ASSERT_TRUE(Open(fox));
    Settle(fox);
    // Every result dialog has a button of this name, so it is taken from the open dialog.
    GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(fox->GetControl("Reset")));
    for (const char* counter : {"quiz_dialog", "res_fox", "selected_res_fox", "selected_res_owl"})
        EXPECT_EQ(Counter(counter), 0) << counter;
    EXPECT_TRUE(QuizClosing(fox));
    // The result closes with false here, unlike the true that an OK gives, and the quiz itself
    // goes back to the first question and stays open.
    EXPECT_FALSE(fox->result);
    EXPECT_EQ(quiz->currentIndex, 0);
    EXPECT_EQ(Question(), L"Q1");
    Settle(fox);
    // Closing and reopening shows that the counters were really spent: a leftover count of 5 would
    // bring the result up again in place of the first question.
    quiz->Close(1);
    Settle(quiz);
    quiz->Show();
    EXPECT_EQ(Question(), L"Q1") << "opened again it starts at the first question";
}

TEST_F(QuizTest, WithoutAProfileAnswersAdvanceButNothingIsCountedOrChosen) {
    ASSERT_NE(LoadQuiz(), nullptr);
    // Comes after LoadQuiz, so the screen is built as usual and only the profile is gone.
    // `profile` no longer points to a live one, so this test reads no counters.
    GetProfileManager().Reset();
    ASSERT_EQ(GetProfileManager().GetCurrentProfile(), nullptr);
    quiz->Show();
    for (int n : {1, 1, 1, 1, 1}) Answer(n);
    // The index moves on without a saved game, but with no votes to read the quiz ends without a
    // result.
    EXPECT_EQ(quiz->currentIndex, 5);
    EXPECT_FALSE(Open(Result("res_owl")));
    EXPECT_FALSE(quiz->resultShown);
}

TEST_F(QuizTest, AQuizFileThatCannotBeReadLeavesNoQuestionsAndALogLine) {
    // The first text is cut off and not well-formed XML; the second is well-formed but has a
    // different root element.
    for (const char* body : {"<quiz><question>", "<other/>"}) {
        // Loads five good questions first, so the empty list afterwards shows that a failed load
        // also removes the questions from before.
        ASSERT_NE(LoadQuiz(), nullptr);
        Write("Data/Quiz/quiz.xml", body);
        TakeGameLog();
        quiz->LoadQuizFile("Data/Quiz/quiz.xml");
        EXPECT_TRUE(quiz->questions.empty()) << body;
    }
    quiz->LoadQuizFile("../outside.xml");
    EXPECT_TRUE(quiz->questions.empty());
    EXPECT_EQ(TakeGameLog().size(), 1u) << "the refused path is logged";
}

}  // namespace
