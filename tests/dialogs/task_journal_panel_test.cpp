// Task announcements and the task panel: the dialog and panel masks by state, the queue without
// twins, the delayed show, the panel's lifetime against its auto-close states, its text fading
// out, the iteration requests handed to the running game, the received animations in slot order
// and the override animation once per task.
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/TutorialEvents.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "gui/TextBox.h"
#include "tests/dialogs/TaskJournalFixture.h"
#include "tests/support/FakeGame.h"

namespace {

// Fixture for announcements. A test sets a task's counter, calls OnStateResource and then runs
// frames: the call itself opens the journal or queues a panel entry, and a later frame takes the
// entry from the queue and shows the panel. Tests that look at the queue alone therefore run no
// frame.
struct TaskPanelTest : TaskJournalFixture {
    void SetUp() override {
        TaskJournalFixture::SetUp();
        GetTutorialEvents() = TutorialEvents();
    }
    void TearDown() override {
        // Both globals point at objects local to a test body, already destroyed when this runs, so
        // they are cleared before the base tear-down can reach them.
        g_pGameControlCenter = nullptr;
        g_pMainGame = nullptr;
        TaskJournalFixture::TearDown();
    }
    // The names of the channels in the order they were created, each followed by a space. The list
    // grows through the whole test, so later checks look at its end.
    std::string Played() {
        std::string out;
        for (const auto& channel : sounds.channels) out += channel->name + " ";
        return out;
    }
    CXDialog* Panel() { return Dialog<CXDialog>("task_panel"); }
    // A frame of the location: the journal's passes, then the panel's.
    void Frame2(CTaskDialog* journal, float seconds) {
        Step(journal, seconds);
        Frame(Panel(), seconds);
    }
    // In both masks the state is the bit number: state 1 is worth 2 and state 2 is worth 4, so 6
    // covers both, 4 only state 2, and 0 none.
    static std::string PanelTask(const std::string& name, int dialogMask, int panelMask, const std::string& more = "") {
        return Task(name, "<activate_dialog_in_states>" + std::to_string(dialogMask) +
                              "</activate_dialog_in_states><activate_task_panel_in_states>" + std::to_string(panelMask) +
                              "</activate_task_panel_in_states>" + more);
    }
    // The panel text for one state. The tests expect the token itself on the panel, since they
    // load no text for it.
    static std::string StateTexts(int state, const std::string& token) {
        return "<task_state id=\"" + std::to_string(state) +
               "\"><text_list><text_box_param><ctrl_name>panel_text</ctrl_name><text_token>" + token +
               "</text_token></text_box_param></text_list></task_state>";
    }
};

TEST_F(TaskPanelTest, DialogAndPanelMasksByTheAnnouncedState) {
    WriteTasks("", {PanelTask("t", 6, 4)});
    CTaskDialog* journal = LoadJournal();
    SetCounter("t", 1);
    journal->OnStateResource("t", 0);
    EXPECT_TRUE(IsVisibleAndEnabled(journal)) << "bit 1 of 6";
    EXPECT_TRUE(journal->openedByTaskChange);
    // The key joins name and state, so the same task in another state counts as a different
    // change.
    EXPECT_EQ(journal->lastChangeKey, "t|1");
    EXPECT_TRUE(journal->panelQueue.empty()) << "4 lacks bit 1";

    // Hidden by hand, or the next check would pass on the opening that came before.
    journal->SetVisible(false);
    SetCounter("t", 2);
    journal->OnStateResource("t", 0);
    EXPECT_TRUE(IsVisibleAndEnabled(journal));
    EXPECT_EQ(journal->panelQueue, (std::list<std::pair<std::string, int>>{{"t", 2}}));

    journal->SetVisible(false);
    SetCounter("t", 3);
    // State 3 would need bit 3, worth 8, which neither 6 nor 4 has. The queue therefore still
    // holds only the entry of state 2, and an unknown name adds nothing either.
    journal->OnStateResource("t", 0);
    EXPECT_FALSE(journal->IsVisible()) << "state 3 has no bit";
    journal->OnStateResource("unknown", 0);
    EXPECT_EQ(journal->panelQueue.size(), 1u);
}

TEST_F(TaskPanelTest, TheQueueHoldsNoTwinsAndShowsOneAfterTheOther) {
    // A dialog mask of 0 keeps the journal closed, so the sounds played belong to the panel alone.
    WriteTasks("", {PanelTask("t", 0, 6, "<task_panel_params>" + StateTexts(1, "got_t") + StateTexts(2, "done_t") +
                                             "</task_panel_params>")});
    CTaskDialog* journal = LoadJournal("", "", "<sound_achieved>ach</sound_achieved><sound_completed>cmp</sound_completed>");
    SetCounter("t", 1);
    journal->OnStateResource("t", 0);
    Frame2(journal, 0.02f);
    ASSERT_TRUE(Panel()->IsVisible());
    EXPECT_EQ(Panel()->GetControl("panel_text")->GetText(), L"got_t");
    EXPECT_TRUE(GetTutorialEvents().completedTasks.count("t|1"));
    EXPECT_EQ(Played(), "ach splash_apear ") << "the state 1 sound, then the dialog's own";
    SetCounter("t", 2);
    // Announced twice, queued once. State 1 is accepted again although the panel is showing it at
    // this moment: only waiting entries count as twins.
    journal->OnStateResource("t", 0);
    journal->OnStateResource("t", 0);
    SetCounter("t", 1);
    journal->OnStateResource("t", 0);
    EXPECT_EQ(journal->panelQueue, (std::list<std::pair<std::string, int>>{{"t", 2}, {"t", 1}}));
    Frame2(journal, 0.02f);
    EXPECT_EQ(journal->panelQueue.size(), 2u) << "nothing leaves while the panel is up";

    Panel()->Close(1);
    // The next entry is shown within the frame in which the panel closes, so the loop never sees
    // it hidden and runs all 30 frames (1.5 s). If a frame with no panel came between, the loop
    // would stop there and the assert would fail.
    for (int i = 0; i < 30 && Panel()->IsVisible(); ++i) Frame2(journal, 0.05f);
    ASSERT_TRUE(Panel()->IsVisible()) << "the closed event pumps the next entry at once";
    EXPECT_EQ(Panel()->GetControl("panel_text")->GetText(), L"done_t");
    // The searched text is 17 characters long, so a last match at size minus 17 means the list
    // ends with it: the state 2 sound, then the panel's own.
    EXPECT_EQ(Played().rfind("cmp splash_apear "), Played().size() - 17) << Played();
    EXPECT_EQ(journal->panelTaskName, "t");
    EXPECT_EQ(journal->panelState, 2);
    EXPECT_EQ(journal->panelQueue.size(), 1u);
}

TEST_F(TaskPanelTest, TheDelayedShowStandsOpenAtOnceAndFillsThePageAfterTheDelay) {
    // The movie is known and could play, so its absence below is due to the delayed show and not
    // to a missing file.
    movies.known = {"journal_open"};
    WriteTasks("<Open_movie_0>journal_open</Open_movie_0>", {Task("t")});
    // A hold time of 9 s is set so that a page filled after 1.5 s can only follow the announced
    // delay.
    CTaskDialog* journal = LoadJournal("<hold_timer>9</hold_timer>");
    SetCounter("t", 1);
    EXPECT_EQ(journal->ClassifyResourceName("show_task_dialog_with_delay"), CTaskDialog::kResourceTask);
    EXPECT_TRUE(AnnounceToTaskJournal("show_task_dialog_with_delay", 1.5f)) << "the journal takes a task";
    EXPECT_TRUE(IsVisibleAndEnabled(journal));
    EXPECT_TRUE(journal->IsAtSecondPosition());
    EXPECT_EQ(journal->openMovie, nullptr);
    EXPECT_EQ(journal->group, CTaskDialog::kGroupTasks);
    // 14 steps of 0.1 s stay below the 1.5 s; the 0.2 s step after them reaches 1.6 s.
    for (int i = 0; i < 14; ++i) Step(journal, 0.1f);
    EXPECT_EQ(SlotText(journal, 1), L"") << "1.4 s";
    Step(journal, 0.2f);
    EXPECT_EQ(SlotText(journal, 1), L"t_name");
}

TEST_F(TaskPanelTest, LifetimeClosesThePanelOnlyInAnAutoCloseState) {
    // Unlike the two masks, autoclose_states does not count by bit number: 2 closes the panel in
    // state 2, and state 1 stays open, though a mask of 2 would mean state 1.
    WriteTasks("", {PanelTask("t", 0, 6, "<autoclose_states>2</autoclose_states>")});
    for (int state : {1, 2}) {
        CTaskDialog* journal = LoadJournal("", "", "<task_panel_lifetime>3</task_panel_lifetime>");
        SetCounter("t", state);
        journal->OnStateResource("t", 0);
        Frame2(journal, 0.1f);
        ASSERT_TRUE(Panel()->IsVisible());
        // With the frame that showed the panel these make 3.0 s, the lifetime itself, at which the
        // panel must not be closing yet. The three frames after them go on to 3.3 s.
        for (int i = 0; i < 29; ++i) Frame2(journal, 0.1f);
        EXPECT_NE(Panel()->dialogState, CXDialog::Closing) << "3 s are not over";
        for (int i = 0; i < 3; ++i) Frame2(journal, 0.1f);
        if (state == 2) EXPECT_NE(Panel()->dialogState, CXDialog::Shown) << "closing about 3 s after it showed";
        else EXPECT_EQ(Panel()->dialogState, CXDialog::Shown) << "state 1 stays";
        // Left running, the timer would stand near 3.3 in state 1 as well; a value below 0.5 shows
        // that it was restarted.
        EXPECT_LT(journal->panelTimer, state == 2 ? 4.0f : 0.5f) << "the timer restarts outside the auto-close states";
    }
}

TEST_F(TaskPanelTest, AClosedPanelHandsItsRequestsToTheRunningGameOnce) {
    CGameControlCenter centre;
    FakeGame game;
    // An entry reads name:spec;key|skip. "obj:2;15|0" ends up under key 15 as "obj" with nSpec 2
    // and no skip, and "skip:0;4|1" under key 4 with skip set. "broken" has none of the separators
    // and yields only a log line.
    WriteTasks("", {PanelTask("t", 0, 2, "<task_panel_params><task_state id=\"1\"><iterated_objects>"
                                         "<object>obj:2;15|0</object><object>broken</object><object>skip:0;4|1</object>"
                                         "</iterated_objects></task_state></task_panel_params>")});
    CTaskDialog* journal = LoadJournal();
    SetCounter("t", 1);
    journal->OnStateResource("t", 0);
    Frame2(journal, 0.02f);
    Panel()->Close(1);
    // Empties the log, so the single line read below was written during the next frame.
    TakeGameLog();
    Frame2(journal, 0.02f);
    EXPECT_TRUE(Save().m_mapNeedIterate.empty()) << "no game running: the requests are dropped";
    std::vector<std::string> log = TakeGameLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("broken"), std::string::npos);

    g_pGameControlCenter = &centre;
    g_pMainGame = &game;
    // The first closing used up its requests, so the panel has to be announced and closed again
    // now that a game is running.
    journal->OnStateResource("t", 0);
    Frame2(journal, 0.02f);
    Panel()->Close(1);
    for (int i = 0; i < 5; ++i) Frame2(journal, 0.02f);
    // Checked first because operator[] on a map would itself create the missing key 15.
    ASSERT_EQ(Save().m_mapNeedIterate.count(15), 1u);
    const IterateRequest& request = Save().m_mapNeedIterate[15].at("obj");
    EXPECT_EQ(request.nSpec, 2);
    EXPECT_FALSE(request.isSkip);
    EXPECT_TRUE(request.isProcessIterate);
    EXPECT_TRUE(Save().m_mapNeedIterate[4].at("skip").isSkip);
    EXPECT_EQ(Save().m_mapNeedIterate.size(), 2u);
}

TEST_F(TaskPanelTest, ThePanelClosesWhenItsTextHasFadedOut) {
    WriteTasks("", {PanelTask("t", 0, 2, "<task_panel_params><task_state id=\"1\"><iterated_objects>"
                                         "<object>obj:2;15|0</object></iterated_objects></task_state></task_panel_params>")});
    CGameControlCenter centre;
    FakeGame game;
    g_pGameControlCenter = &centre;
    g_pMainGame = &game;
    CTaskDialog* journal = LoadJournal();
    SetCounter("t", 1);
    journal->OnStateResource("t", 0);
    Frame2(journal, 0.02f);
    auto* text = dynamic_cast<CTextBox*>(Panel()->GetControl("panel_text"));
    // Sets the end of the fade directly instead of waiting for it. The alpha need not be exactly
    // 0: 0.5 already counts as faded out.
    text->textAlpha = 0.5f;
    Frame2(journal, 0.02f);
    EXPECT_NE(Panel()->dialogState, CXDialog::Shown);
    EXPECT_TRUE(GetTutorialEvents().closedDialogs.count("task_panel"));
    EXPECT_EQ(Save().m_mapNeedIterate[15].size(), 1u);
    // The map is emptied so that a second handover in the frames below would show up as a new
    // entry.
    Save().m_mapNeedIterate.clear();
    for (int i = 0; i < 5; ++i) Frame2(journal, 0.02f);
    EXPECT_TRUE(Save().m_mapNeedIterate.empty()) << "handed over once";
}

TEST_F(TaskPanelTest, ReceivedAnimationsPlayOneAfterTheOtherInSlotOrderOncePerSavedGame) {
    movies.known = {"got_it"};
    WriteTasks("<task_recieved_movie_p1>got_it</task_recieved_movie_p1>", {Task("a"), Task("b"), Task("c")});
    CTaskDialog* journal = LoadJournal();
    SetCounter("a", 1);
    // b is completed and sits between two received tasks, so the sequence has to step over slot 2.
    SetCounter("b", 2);
    SetCounter("c", 1);
    journal->ShowTasks(0);
    ASSERT_EQ(journal->stateImageMovies.size(), 1u);
    EXPECT_EQ(journal->stateImageMovies.begin()->first, Kid(journal, "task_state_image_1"));
    // The saved counter is set when the animation starts, not when it ends: a's movie is still
    // playing here.
    EXPECT_EQ(Save().GetCounter("a_anim", false), 1);
    EXPECT_EQ(Save().GetCounter("c_anim", false), 0) << "one at a time";
    movies.players.back()->finished = true;
    // A finished movie is replaced when its slot's picture has been rendered, so the test reports
    // that render by hand to move on to the next slot.
    journal->OnChildRendered(Kid(journal, "task_state_image_1"));
    ASSERT_EQ(journal->stateImageMovies.size(), 1u);
    EXPECT_EQ(journal->stateImageMovies.begin()->first, Kid(journal, "task_state_image_3"));
    EXPECT_EQ(Save().GetCounter("b_anim", false), 0) << "a completed task plays none";
    movies.players.back()->finished = true;
    journal->OnChildRendered(Kid(journal, "task_state_image_3"));
    EXPECT_TRUE(journal->stateImageMovies.empty());
    // a and c are still in state 1 and would qualify again; their saved "_anim" counters are what
    // stop a repeat.
    journal->ShowTasks(0);
    EXPECT_TRUE(journal->stateImageMovies.empty()) << "each plays once";
}

TEST_F(TaskPanelTest, TheOverrideAnimationPlaysOncePerTaskAndReplacesTheOpenMovie) {
    movies.known = {"journal_open", "big_news"};
    WriteTasks("<Open_movie_0>journal_open</Open_movie_0>",
               {PanelTask("t", 6, 0, "<task_panel_params><task_state id=\"2\"><override_animation>big_news"
                                     "</override_animation></task_state></task_panel_params>")});
    CTaskDialog* journal = LoadJournal();
    SetCounter("t", 2);
    journal->OnStateResource("t", 0);
    ASSERT_NE(journal->overrideMovie, nullptr) << "the announcement's key is set before the opening";
    EXPECT_EQ(journal->overrideMovie->GetMovieName(), "big_news");
    IMoviePlayer* news = journal->overrideMovie;
    Step(journal, 0.02f);
    EXPECT_EQ(journal->openMovie, nullptr) << "the override movie replaces the open movie";
    // Looked up by pointer, because the override movie need not be the player created last.
    for (const auto& player : movies.players)
        if (player.get() == news) player->finished = true;
    Step(journal, 0.02f);
    EXPECT_EQ(journal->overrideMovie, nullptr);
    // Reports the end of the slide by hand, then opens again, which is where a repeated animation
    // would appear.
    journal->OnPositionReached(true);
    journal->OpenInGroup(CTaskDialog::kGroupTasks);
    EXPECT_EQ(journal->overrideMovie, nullptr) << "once per life of the journal";
}

TEST_F(TaskPanelTest, WaitingForTheTaskButtonDropsAnnouncements) {
    WriteTasks("<get_task_visible_control>1</get_task_visible_control>", {PanelTask("t", 0, 2)});
    CTaskDialog* journal = LoadJournal();
    Top(2, "TaskBtn")->SetVisible(false);
    SetCounter("t", 1);
    journal->OnStateResource("t", 0);
    Frame2(journal, 0.02f);
    // An empty queue after a frame with no panel shown means the announcement was thrown away, not
    // kept for when the button returns.
    EXPECT_TRUE(journal->panelQueue.empty());
    EXPECT_FALSE(Panel()->IsVisible());
    Top(2, "TaskBtn")->SetVisible(true);
    Frame2(journal, 0.02f);
    // Has to be announced again, as the first announcement is lost.
    journal->OnStateResource("t", 0);
    Frame2(journal, 0.02f);
    EXPECT_TRUE(Panel()->IsVisible()) << "the button is there: announcements go through";
}

}  // namespace
