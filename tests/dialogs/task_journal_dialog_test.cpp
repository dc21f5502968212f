// The task journal opening and closing: the task button, the hold time before the page (drawn and
// filled), the blackout, the close button and a press outside the main picture, the open movie
// that keeps it open, the group kept on a reopening, and the tutorial's records.
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/TutorialEvents.h"
#include "engine/gfx/RecordingDevice.h"
#include "flow/FlowGlobals.h"
#include "world/MovieManager.h"
#include "world/MoviePlayer.h"
#include "tests/dialogs/TaskJournalFixture.h"

namespace {

// Fixture with a task file that holds one task, "a", already received (counter 1), and that names
// an open movie. Naming the movie is not enough for it to play: a test that needs it also puts
// "journal_open" into movies.known before the click that opens the journal.
struct TaskDialogTest : TaskJournalFixture {
    void SetUp() override {
        TaskJournalFixture::SetUp();
        WriteTasks("<Open_movie_0>journal_open</Open_movie_0>", {Task("a")});
        SetCounter("a", 1);
        // The tutorial records are global, so they start afresh here; a "task_dialog" entry left
        // by an earlier test would satisfy the count checks by itself.
        GetTutorialEvents() = TutorialEvents();
    }
    // Sends the click event straight to the listeners with the control as sender. The mouse state
    // in host plays no part, so a click neither needs nor changes mouseX, mouseY or pressed.
    void Click(CBaseGui* control) { GetEventManager().SendMessage(0, 0, reinterpret_cast<EventSender>(control)); }
    CBaseGui* TaskButton() { return Top(2, "TaskBtn"); }
    // Frames until the slide ends (the position switch notifies on arrival).
    void Settle(CTaskDialog* journal) {
        // Five steps of 0.02 s make 0.1 s in all. Tests that add up time or blackout alpha count
        // on that sum, so changing it shifts their numbers.
        for (int i = 0; i < 5; ++i) Step(journal, 0.02f);
    }
    // The quads the journal draws in one render.
    size_t DrawnQuads(CTaskDialog* journal) {
        auto* device = dynamic_cast<RecordingDevice*>(&engine->GfxRenderer()->Device());
        EXPECT_TRUE(engine->Gfx_BeginScene());
        // Cleared after the scene has begun and read after it has ended, so the count holds this
        // one render and whatever the scene's end still sends to the device. Four vertices make
        // one quad.
        device->draws.clear();
        journal->Render();
        engine->Gfx_EndScene();
        size_t quads = 0;
        for (const RecordedDraw& d : device->draws) quads += d.vertices.size() / 4;
        return quads;
    }
};

TEST_F(TaskDialogTest, HoldTimeZeroFillsThePageOnTheNextFrame) {
    CTaskDialog* journal = LoadJournal("<hold_timer>0</hold_timer>");
    Click(TaskButton());
    EXPECT_TRUE(IsVisibleAndEnabled(journal));
    EXPECT_FALSE(TaskButton()->IsVisible());
    // The click only opens the journal. Filling the slots is the work of a frame, so even a hold
    // time of 0 leaves the slot empty until the first Step.
    EXPECT_EQ(SlotText(journal, 1), L"");
    Step(journal, 0.016f);
    EXPECT_EQ(SlotText(journal, 1), L"a_name");
    EXPECT_TRUE(GetTutorialEvents().shownDialogs.count("task_dialog"));
}

TEST_F(TaskDialogTest, HoldTimeKeepsThePageEmptyAndUndrawnBehindTheBlackout) {
    movies.known = {"journal_open"};
    // Speed 1000 with a ceiling of 125: the 0.1 s of Settle brings the alpha to 100, and the next
    // 0.1 s would make it 200 but stops at 125.
    CTaskDialog* journal = LoadJournal("<hold_timer>2.5</hold_timer><black_blender>1</black_blender>"
                                       "<render_black_coeff>125</render_black_coeff><render_black_speed>1000</render_black_speed>");
    Click(TaskButton());
    ASSERT_NE(journal->openMovie, nullptr);
    Settle(journal);
    EXPECT_TRUE(Top(2, "task_dialog")->GetControl("CloseBtn")->IsVisible()) << "arrived: the close button shows";
    EXPECT_FLOAT_EQ(journal->CBlackBlender::alpha, 100) << "1000 a second for 0.1 s";
    Step(journal, 0.1f);
    EXPECT_FLOAT_EQ(journal->CBlackBlender::alpha, 125);
    // DrawnQuads renders without stepping, so it uses up none of the hold time counted below.
    EXPECT_EQ(DrawnQuads(journal), 1u) << "only the blackout while the hold time runs";
    // 0.1 s of Settle, the 0.1 s step and these 22 steps of 0.1 s come to 2.4 s. The 0.2 s step
    // further down reaches 2.6 s, far enough past 2.5 that float rounding in the sum can't decide
    // the result.
    for (int i = 0; i < 22; ++i) Step(journal, 0.1f);
    EXPECT_EQ(SlotText(journal, 1), L"") << "2.4 s of 2.5";
    EXPECT_TRUE(journal->showPending);
    Step(journal, 0.2f);
    EXPECT_EQ(SlotText(journal, 1), L"a_name");
    EXPECT_GT(DrawnQuads(journal), 1u) << "the journal is drawn once the hold time is over";
}

TEST_F(TaskDialogTest, CloseButtonSlidesItBackAndTheTaskButtonReturns) {
    CTaskDialog* journal = LoadJournal();
    Click(TaskButton());
    Settle(journal);
    Click(journal->GetControl("CloseBtn"));
    // The journal is hidden and the task button is back only at the end of the slide, so these
    // frames must run before the checks.
    Settle(journal);
    EXPECT_FALSE(journal->IsVisible());
    EXPECT_FALSE(journal->IsEnabled());
    EXPECT_TRUE(TaskButton()->IsVisible());
    EXPECT_FALSE(journal->GetControl("CloseBtn")->IsVisible());
    EXPECT_TRUE(GetTutorialEvents().closedDialogs.count("task_dialog"));
    EXPECT_FLOAT_EQ(journal->CBlackBlender::alpha, 0);
    // No Settle here: opening makes the journal visible and enabled at the click, before it has
    // slid in.
    Click(TaskButton());
    EXPECT_TRUE(IsVisibleAndEnabled(journal)) << "and it opens again";
}

TEST_F(TaskDialogTest, APressOutsideClosesOnlyOnceTheOpenMovieIsGone) {
    movies.known = {"journal_open"};
    CTaskDialog* journal = LoadJournal("<sound_close>close_snd</sound_close>");
    Click(TaskButton());
    Settle(journal);
    // A point off the main picture. The button then stays down for six frames, and in none of them
    // may the journal close while the movie lives.
    host.mouseX = 900, host.mouseY = 700;
    host.pressed = true;
    Step(journal, 0.02f);
    Settle(journal);
    EXPECT_TRUE(IsVisibleAndEnabled(journal)) << "the open movie plays";
    EXPECT_FALSE(journal->arrowCursor);
    host.mouseX = 120, host.mouseY = 170;  // on the main picture, slid to 100, 150
    // The flag alone removes nothing; the next Step drops the finished movie. The button is still
    // down in that frame, so the mouse is moved onto the picture first, or the same press could
    // close the journal.
    movies.players.back()->finished = true;
    Step(journal, 0.02f);
    EXPECT_EQ(journal->openMovie, nullptr);
    EXPECT_TRUE(IsVisibleAndEnabled(journal)) << "a press on the picture keeps it";
    // Same held press, moved off the picture with the movie gone: now it closes the journal.
    host.mouseX = 900, host.mouseY = 700;
    Step(journal, 0.02f);
    host.pressed = false;
    Settle(journal);
    EXPECT_FALSE(journal->IsVisible());
    // An assert, since back() on an empty list is undefined behaviour.
    ASSERT_FALSE(sounds.channels.empty());
    EXPECT_EQ(sounds.channels.back()->name, "close_snd");
}

TEST_F(TaskDialogTest, ReopenedByTheButtonItKeepsTheStatusGroupWithAnEmptyDefaultGroup) {
    CTaskDialog* journal = LoadJournal("<hold_timer>0</hold_timer>");
    Click(TaskButton());
    Step(journal, 0.02f);
    // Leaves the journal in a group other than the tasks, so the reopening below can tell "kept"
    // from "reset to tasks".
    Click(journal->GetControl("StatusBtnSwitch"));
    EXPECT_EQ(journal->group, CTaskDialog::kGroupStatus);
    Click(journal->GetControl("CloseBtn"));
    Settle(journal);
    Click(TaskButton());
    Step(journal, 0.02f);
    EXPECT_EQ(journal->group, CTaskDialog::kGroupStatus);
    EXPECT_EQ(SlotText(journal, 1), L"") << "the status group shows nothing new";

    journal->SetParamValue("default_group", "EG_NOTES");
    // kGroupByLayout takes the group from default_group. Two different values are tried in turn,
    // so a group that merely stayed as it was would fail the second check.
    journal->OpenInGroup(CTaskDialog::kGroupByLayout);
    EXPECT_EQ(journal->group, CTaskDialog::kGroupNotes);
    journal->SetParamValue("default_group", "EG_TASKS");
    journal->OpenInGroup(CTaskDialog::kGroupByLayout);
    EXPECT_EQ(journal->group, CTaskDialog::kGroupTasks);
}

TEST_F(TaskDialogTest, TheArrowsTurnTheTaskPages) {
    // Replaces the task file of SetUp and has to come before LoadJournal. One task a page gives
    // page 0 with a and page 1 with b; b is completed (2) and still listed.
    WriteTasks("<task_count_in_one_page>1</task_count_in_one_page>", {Task("a"), Task("b")});
    SetCounter("b", 2);
    CTaskDialog* journal = LoadJournal("<hold_timer>0</hold_timer>");
    // If the second reading doubled the handling of a click, one click would turn two pages and
    // the names below would not alternate.
    journal->LoadParams();  // read again: each click still turns one page
    Click(TaskButton());
    Step(journal, 0.02f);
    EXPECT_EQ(SlotText(journal, 1), L"b_name") << "the last page first";
    Click(journal->GetControl("LeftTaskBtn"));
    EXPECT_EQ(SlotText(journal, 1), L"a_name");
    Click(journal->GetControl("RightTaskBtn"));
    EXPECT_EQ(SlotText(journal, 1), L"b_name");
}

TEST_F(TaskDialogTest, TheSkipKeyOfCheatModeCutsTheOpeningShort) {
    movies.known = {"journal_open"};
    // Thirty seconds is far beyond the few frames stepped here, so a filled page can only come
    // from the key.
    CTaskDialog* journal = LoadJournal("<hold_timer>30</hold_timer>");
    Click(TaskButton());
    ASSERT_NE(journal->openMovie, nullptr);
    Step(journal, 0.02f);
    EXPECT_EQ(SlotText(journal, 1), L"");
    host.endObjectMovies = true;  // cheat mode with the key held
    Step(journal, 0.02f);
    EXPECT_EQ(journal->openMovie, nullptr);
    EXPECT_FLOAT_EQ(journal->holdTimer, 0) << "held: the time left stays 0";
    // While the key is held the hold time stays at 0; the page is checked one frame after its
    // release.
    host.endObjectMovies = false;
    Step(journal, 0.02f);
    EXPECT_EQ(SlotText(journal, 1), L"a_name") << "the next frame after the key";
}

TEST_F(TaskDialogTest, ThePlayersTextAndTheNotesPicture) {
    Write("Data/Gui/Dialogs/Task_Dialog/collections.xml",
          "<Collections><TextControls player1=\"p1_text\" player2=\"p2_text\"/></Collections>");
    CTaskDialog* journal = LoadJournal("<hold_timer>0</hold_timer>",
                                       Ctrl("p1_text", "<type>TextBox</type><size x=\"9\" y=\"9\"/>", "CTextBox") +
                                           Ctrl("p2_text", "<type>TextBox</type><size x=\"9\" y=\"9\"/>", "CTextBox"));
    auto* main = dynamic_cast<CBackGround*>(journal->GetControl("MainTaskBackGround"));
    // Without a second state there would be no index 1 for the notes group to switch to.
    main->AddStateByName("spt_check");  // a second look for the notes group
    Click(TaskButton());
    for (int player : {0, 1}) {
        g_nCurrentPlayer = player;
        // The texts follow g_nCurrentPlayer in a frame, not at the assignment, hence a Step for
        // each player.
        Step(journal, 0.02f);
        EXPECT_EQ(journal->GetControl("p1_text")->IsVisible(), player == 0);
        EXPECT_EQ(journal->GetControl("p2_text")->IsVisible(), player == 1);
    }
    // The loop leaves the global at player 1, so it is put back before the rest runs.
    g_nCurrentPlayer = 0;
    EXPECT_EQ(main->stateIndex, 0);
    Click(journal->GetControl("NotesBtnSwitch"));
    Step(journal, 0.02f);
    EXPECT_EQ(main->stateIndex, 1);
    Click(journal->GetControl("TaskBtnSwitch"));
    Step(journal, 0.02f);
    EXPECT_EQ(main->stateIndex, 0);
}

TEST_F(TaskDialogTest, TheEndOfALiveCutSceneMovieSlidesItBackAtOnce) {
    TTarvexMovie cut, plain;
    cut.cut_scene = true;
    GetMovieManager().DeclareMovie("cut", cut);
    GetMovieManager().DeclareMovie("plain", plain);
    CMoviePlayer* cutPlayer = GetMovieManager().Create("cut");
    CMoviePlayer* plainPlayer = GetMovieManager().Create("plain");
    // The cut scene has to be live: with no player, the "cut" message would be the same case as
    // "nothing_live" below.
    ASSERT_NE(cutPlayer, nullptr);
    CTaskDialog* journal = LoadJournal();
    Click(TaskButton());
    Settle(journal);
    auto movieEnded = [](const char* name) {
        // The movie's name travels as a pushed parameter, so it must be pushed before the message
        // that reads it is sent.
        GetEventManager().PushMessageParam(name);
        GetEventManager().SendMessage(1, 24, kAnySender);
    };
    for (const char* other : {"plain", "nothing_live"}) {
        movieEnded(other);
        EXPECT_TRUE(IsVisibleAndEnabled(journal)) << other;
    }
    // No frame is stepped after this message, so the checks hold only if the journal goes back at
    // once instead of sliding.
    movieEnded("cut");
    EXPECT_FALSE(journal->IsVisible());
    EXPECT_TRUE(TaskButton()->IsVisible());
    // This test created the two players in the global manager itself, so it also destroys them.
    GetMovieManager().Destroy(cutPlayer);
    GetMovieManager().Destroy(plainPlayer);
}

}  // namespace
