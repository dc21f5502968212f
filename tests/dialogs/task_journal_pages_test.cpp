// The task journal's task pages: paging with the arrows at the ends, page sizes 0, none and above
// the nine slots, the sort modes, the strike-out and check sprites of a reused slot, and the tab
// order.
#include <gtest/gtest.h>

#include "gui/Button.h"
#include "gui/Interface.h"
#include "gui/TextBox.h"
#include "tests/dialogs/TaskJournalFixture.h"

namespace {

using TaskPagesTest = TaskJournalFixture;

std::vector<std::string> Names(int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back("t" + std::to_string(i));
    return out;
}

// `count` tasks t0, t1, ..., each received (counter 1).
CTaskDialog* LoadReceived(TaskPagesTest& test, int count, const std::string& header) {
    std::vector<std::string> bodies;
    for (const std::string& name : Names(count)) bodies.push_back(TaskJournalFixture::Task(name));
    test.WriteTasks(header, bodies);
    CTaskDialog* journal = test.LoadJournal();
    for (const std::string& name : Names(count)) test.SetCounter(name, 1);
    return journal;
}

// The wanted contents of slots 0 to 10, in the shape Slots returns. Names go in from slot 1 and
// the rest stay empty, so Expect({L"a"}) means slot 1 is "a" and the other ten are blank. At most
// ten names fit.
std::vector<std::wstring> Expect(std::initializer_list<const wchar_t*> shown) {
    std::vector<std::wstring> out(11);
    size_t slot = 1;
    for (const wchar_t* name : shown) out[slot++] = name;
    return out;
}

TEST_F(TaskPagesTest, TwentyTasksOnPagesOfEight) {
    CTaskDialog* journal = LoadReceived(*this, 20, "<task_count_in_one_page>8</task_count_in_one_page>");
    // Twenty tasks by eight make three pages: t0 to t7, t8 to t15 and t16 to t19. A page below 0
    // or past the end lands on the last one, so -1, 3 and 7 all give page 2 with four tasks.
    struct Case {
        int asked, page;
        int first, count;
        bool left, right;
    } cases[] = {{0, 0, 0, 8, false, true}, {1, 1, 8, 8, true, true}, {2, 2, 16, 4, true, false},
                 {-1, 2, 16, 4, true, false}, {7, 2, 16, 4, true, false}, {3, 2, 16, 4, true, false}};
    for (const Case& c : cases) {
        journal->ShowTasks(c.asked);
        EXPECT_EQ(journal->taskPage, c.page) << c.asked;
        std::vector<std::wstring> want(11);
        // Slots count from 1 and tasks from 0: on page 1 the first task is 8, so slot 1 shows
        // "t8_name".
        for (int i = 0; i < c.count; ++i) want[static_cast<size_t>(i + 1)] = L"t" + std::to_wstring(c.first + i) + L"_name";
        EXPECT_EQ(Slots(journal), want) << c.asked;
        // With paging on, an arrow that leads nowhere is disabled but stays visible.
        EXPECT_TRUE(Kid(journal, "LeftTaskBtn")->IsVisible());
        EXPECT_EQ(Kid(journal, "LeftTaskBtn")->IsEnabled(), c.left) << c.asked;
        EXPECT_EQ(Kid(journal, "RightTaskBtn")->IsEnabled(), c.right) << c.asked;
    }
    // The last case left page 2 on show, whose four tasks fill slots 1 to 4, so slot 5 is the
    // first one unused.
    EXPECT_FALSE(Kid(journal, "task_description_5")->IsVisible()) << "slots after the last task are hidden";
}

TEST_F(TaskPagesTest, WithoutPagingTheSlotsStartAtOneAndEndAtNine) {
    for (const char* header : {"", "<task_count_in_one_page>0</task_count_in_one_page>"}) {
        CTaskDialog* journal = LoadReceived(*this, 3, header);
        // Leftover text is planted in slot 0, since an empty result there proves clearing only if
        // something was there before.
        Kid(journal, "task_name_0")->SetText(L"left over");
        Kid(journal, "task_name_0")->SetVisible(true);
        // Without paging the page number has no effect: asking for page 5 still lists from t0.
        journal->ShowTasks(5);
        EXPECT_EQ(Slots(journal), Expect({L"t0_name", L"t1_name", L"t2_name"})) << header;
        EXPECT_EQ(Kid(journal, "task_name_0")->GetText(), L"") << "slot 0 is cleared, never filled";
        EXPECT_FALSE(Kid(journal, "LeftTaskBtn")->IsVisible()) << "no arrows without paging";
    }
}

TEST_F(TaskPagesTest, PageSizesAboveTheSlotsCountAsNine) {
    // Twelve tasks are more than nine slots, so each of these headers, the one without a size too,
    // has to stop at t8 in slot 9.
    for (const char* header : {"<task_count_in_one_page>9</task_count_in_one_page>",
                               "<task_count_in_one_page>10</task_count_in_one_page>",
                               "<task_count_in_one_page>12</task_count_in_one_page>", ""}) {
        CTaskDialog* journal = LoadReceived(*this, 12, header);
        journal->ShowTasks(0);
        std::vector<std::wstring> shown = Slots(journal);
        EXPECT_EQ(shown[9], L"t8_name") << header;
        EXPECT_EQ(shown[10], L"") << header << ": slot 10 is never cleared, so it is never filled";
    }
    CTaskDialog* journal = LoadReceived(*this, 12, "<task_count_in_one_page>12</task_count_in_one_page>");
    // A size of 12 taken as it stands would put all twelve tasks on page 0. Counted as nine it
    // gives a second page with the remaining three, t9 to t11.
    journal->ShowTasks(-1);
    EXPECT_EQ(journal->taskPage, 1);
    EXPECT_EQ(Slots(journal), Expect({L"t9_name", L"t10_name", L"t11_name"}));
}

TEST_F(TaskPagesTest, SortModesAndTheListedStates) {
    // "other" and "bonus" get state 1 below, just like b, yet appear in no expected list: the
    // extra argument each is built with keeps them off these pages.
    std::vector<std::string> bodies = {Task("a"), Task("b"), Task("c"), Task("d"), Task("other", "", 1),
                                       Task("bonus", "", 0, 1)};
    struct Case {
        const char* mode;
        std::vector<std::wstring> shown;
    } cases[] = {{"0", Expect({L"a_name", L"b_name", L"d_name"})},
                 {"1", Expect({L"b_name", L"a_name", L"d_name"})},
                 {"2", Expect({})}};
    for (const Case& c : cases) {
        WriteTasks(std::string("<sort_tasks_by_state>") + c.mode + "</sort_tasks_by_state>", bodies);
        CTaskDialog* journal = LoadJournal();
        for (const auto& [name, state] : {std::pair{"a", 2}, {"b", 1}, {"c", 3}, {"d", 2}, {"other", 1}, {"bonus", 1}})
            SetCounter(name, state);
        journal->ShowTasks(0);
        EXPECT_EQ(Slots(journal), c.shown) << "sort mode " << c.mode;
    }
}

TEST_F(TaskPagesTest, AReusedSlotLosesTheStrikeAndTheCheckOnSprite) {
    WriteTasks("<strike_out_task>1</strike_out_task><task_check_sprite>spt_check</task_check_sprite>"
               "<task_check_on_sprite>spt_check_on</task_check_on_sprite>",
               {Task("a", "<image_name>spt_task</image_name><group_image_name>spt_group</group_image_name>"), Task("b")});
    CTaskDialog* journal = LoadJournal();
    // State 2 is what brings the strike-out and the check-on sprite; b, in state 1, must show
    // neither.
    SetCounter("a", 2);
    journal->ShowTasks(0);
    auto* description = dynamic_cast<CTextBox*>(Kid(journal, "task_description_1"));
    CBaseGui* check = Kid(journal, "task_state_image_1");
    EXPECT_TRUE(description->strike);
    EXPECT_EQ(check->GetCurrentFrameSprite(), journal->checkOnSprite);
    EXPECT_TRUE(check->IsVisible());
    // The test sprites are told apart by width: 10 is the task's picture, 11 its group picture.
    EXPECT_EQ(Kid(journal, "task_image_1")->GetCurrentFrameSprite()->GetWidth(), 10);
    EXPECT_EQ(Kid(journal, "task_group_image")->GetCurrentFrameSprite()->GetWidth(), 11);

    // At 0 task a drops out of the list and b moves up into slot 1, so the controls fetched above
    // now serve another task and must lose all that a had set on them.
    SetCounter("a", 0);
    SetCounter("b", 1);
    journal->ShowTasks(0);
    EXPECT_EQ(SlotText(journal, 1), L"b_name");
    EXPECT_FALSE(description->strike);
    EXPECT_EQ(check->GetCurrentFrameSprite(), journal->checkSprite);
    EXPECT_FALSE(Kid(journal, "task_image_1")->IsVisible()) << "b names no picture";
    EXPECT_EQ(Kid(journal, "task_group_image")->GetCurrentFrameSprite(), nullptr);
}

TEST_F(TaskPagesTest, TheActiveTabIsPressedAndComesAfterTheOther) {
    WriteTasks("", {Task("a")});
    CTaskDialog* journal = LoadJournal();
    CInterface* list = journal->GetChildInterface();
    CBaseGui* tasksTab = Kid(journal, "TaskBtnSwitch");
    CBaseGui* notesTab = Kid(journal, "NotesBtnSwitch");
    // The starting order matters: the tasks tab has to stand before the notes tab, or the first
    // ShowTasks would have nothing to exchange and the next check would prove nothing.
    ASSERT_LT(list->IndexOf(tasksTab), list->IndexOf(notesTab));
    journal->ShowTasks(0);
    EXPECT_GT(list->IndexOf(tasksTab), list->IndexOf(notesTab));
    EXPECT_FALSE(tasksTab->IsEnabled());
    EXPECT_EQ(dynamic_cast<CButton*>(tasksTab)->GetButtonState(), 2);
    EXPECT_TRUE(notesTab->IsEnabled());
    // A second call must leave the order alone; an exchange done without looking would put the tab
    // back in front.
    journal->ShowTasks(0);
    EXPECT_GT(list->IndexOf(tasksTab), list->IndexOf(notesTab)) << "already after: no exchange";
    journal->ShowCollections();
    EXPECT_LT(list->IndexOf(tasksTab), list->IndexOf(notesTab));
    EXPECT_TRUE(tasksTab->IsEnabled());
    EXPECT_FALSE(notesTab->IsEnabled());
    // With the status group active, both other tabs must be enabled again, including the notes tab
    // that the previous call disabled.
    journal->ShowStatusPages();
    EXPECT_FALSE(Kid(journal, "StatusBtnSwitch")->IsEnabled());
    EXPECT_TRUE(tasksTab->IsEnabled() && notesTab->IsEnabled());
}

}  // namespace
