// The task journal's data: the tasks file's header and per-state panel settings, the file it
// refuses, the task state from the counters, the status pages and collections opened by their
// counters in a stable order, the files read again, and the iteration request texts.
#include <gtest/gtest.h>

#include "tests/dialogs/TaskJournalFixture.h"

namespace {

using TaskDataTest = TaskJournalFixture;

// Wraps the body in the least that a tasks file needs, since one without Resources is refused. A
// failed parse is recorded as a test failure, but the header is returned all the same, because a
// fatal assertion cannot be used in a function that returns a value.
TaskFileHeader HeaderOf(const std::string& body) {
    TaskFileHeader header;
    std::vector<TTaskDialogTask> tasks;
    EXPECT_TRUE(ParseTaskFile("<Tasks><Resources>r.res</Resources>" + body + "</Tasks>", header, tasks, nullptr));
    return header;
}

TEST(TaskFileParse, OpenMovieWinsOverTheFirstPlayersMovieEvenWhenEmpty) {
    struct Case {
        const char* body;
        const char* player1;
    } cases[] = {
        {"<Open_movie_0>zero</Open_movie_0>", "zero"},
        {"<Open_movie_0>zero</Open_movie_0><Open_movie>plain</Open_movie>", "plain"},
        {"<Open_movie>plain</Open_movie><Open_movie_0>zero</Open_movie_0>", "plain"},
        {"<Open_movie_0>zero</Open_movie_0><Open_movie/>", ""},
    };
    // The plain tag takes the first player's slot whichever of the two comes first in the file.
    // Its mere presence is enough, so an empty one turns "zero" into an empty name.
    for (const Case& c : cases) EXPECT_EQ(HeaderOf(c.body).openMovies[0], c.player1) << c.body;
    EXPECT_EQ(HeaderOf("<Open_movie_1>two</Open_movie_1>").openMovies[1], "two");
}

TEST(TaskFileParse, PageSizeIsSetOnlyByANonEmptyText) {
    EXPECT_FALSE(HeaderOf("").pageSize.has_value());
    EXPECT_FALSE(HeaderOf("<task_count_in_one_page></task_count_in_one_page>").pageSize.has_value());
    // Zero is a real value and not the same as absent: GetTaskState further below treats a page
    // size of 0 as set.
    EXPECT_EQ(HeaderOf("<task_count_in_one_page>0</task_count_in_one_page>").pageSize, 0);
    EXPECT_EQ(HeaderOf("<task_count_in_one_page>8</task_count_in_one_page>").pageSize, 8);
}

// The text gives state 2 twice with different content, which shows setting by setting whether the
// later block replaces the earlier one or is ignored.
TEST(TaskFileParse, PanelSettingsGoUnderTheirStateAndALaterStateKeepsTheFirstRequests) {
    TaskFileHeader header;
    std::vector<TTaskDialogTask> tasks;
    const char* text =
        "<Tasks><Resources/><task><resource_name>t</resource_name><autoclose_states>2|5</autoclose_states>"
        "<task_panel_params>"
        "<task_state><override_animation>no_id</override_animation></task_state>"
        "<task_state id=\"2\"><text_list><text_box_param><ctrl_name>a</ctrl_name></text_box_param></text_list>"
        "<override_animation>first</override_animation>"
        "<iterated_objects><object>obj:1;2|0</object></iterated_objects></task_state>"
        "<task_state id=\"2\"><text_list><text_box_param><ctrl_name>b</ctrl_name></text_box_param>"
        "<text_box_param><ctrl_name>c</ctrl_name></text_box_param></text_list>"
        "<override_animation>second</override_animation>"
        "<background_params><background><ctrl_name>p</ctrl_name><image_spt>s</image_spt></background></background_params>"
        "<iterated_objects><object>other:1;2|0</object></iterated_objects></task_state>"
        "</task_panel_params></task></Tasks>";
    ASSERT_TRUE(ParseTaskFile(text, header, tasks, nullptr));
    ASSERT_EQ(tasks.size(), 1u);
    const TTaskDialogTask& t = tasks[0];
    EXPECT_EQ(t.autoCloseStates, (std::vector<int>{2, 5}));
    EXPECT_EQ(t.overrideAnimations.at(0), "no_id") << "a state without id is state 0";
    // The later block for the same state wins here, so "first" is gone.
    EXPECT_EQ(t.overrideAnimations.at(2), "second");
    // Two boxes, not three: the list of the later block replaces "a" instead of being added to it.
    ASSERT_EQ(t.panelTexts.at(2).size(), 2u);
    EXPECT_EQ(t.panelTexts.at(2)[0].ctrl_name, "b");
    EXPECT_EQ(t.panelPictures.at(2).at(0).image_spt, "s");
    // The iterated objects go the other way: the first block's request stays and "other" is
    // dropped. Code that merges the blocks has to keep this difference.
    EXPECT_EQ(t.iteratedObjects.at(2), (std::vector<std::string>{"obj:1;2|0"}));
}

TEST(TaskFileParse, FilesWithoutTasksOrResourcesAreRefusedAndChangeNothing) {
    for (const char* text : {"<Tasks><task/></Tasks>", "<Other><Resources/></Other>", "not xml <"}) {
        // The header and the two tasks are filled beforehand, so that a parse which wrote into
        // them before finding the error would be caught.
        TaskFileHeader header;
        header.sortMode = 7;
        std::vector<TTaskDialogTask> tasks(2);
        std::string reason;
        EXPECT_FALSE(ParseTaskFile(text, header, tasks, &reason)) << text;
        EXPECT_FALSE(reason.empty());
        EXPECT_EQ(header.sortMode, 7);
        EXPECT_EQ(tasks.size(), 2u);
    }
}

// The colon ends the object, the first semicolon after it ends the step, and the bar after that
// ends the game; what remains tells whether to skip. So "obj:2;15|0" gives obj, 2, 15 and false.
TEST(TaskIterationRequest, TheThreeSeparatorsSplitTheTextAndAMissingOneRefusesIt) {
    TaskIterationRequest r;
    ASSERT_TRUE(ParseIterationRequest("obj:2;15|0", r));
    EXPECT_EQ(r.object, "obj");
    EXPECT_EQ(r.step, 2);
    EXPECT_EQ(r.game, 15);
    EXPECT_FALSE(r.skip);
    ASSERT_TRUE(ParseIterationRequest("a:b:1;3;4|1|2", r));
    EXPECT_EQ(r.object, "a");
    // After the colon the rest is "b:1;3;4|1|2". The game part is "3;4", read as 3, and the skip
    // part "1|2" counts as true.
    EXPECT_EQ(r.game, 3) << "the first \";\" after the colon ends the step";
    EXPECT_TRUE(r.skip);
    // Having all three separators is not enough: in "obj|0:2;15" the bar stands before the colon,
    // so nothing ends the game and the text is refused.
    for (const char* bad : {"obj;15|0", "obj:2|0", "obj:2;15", "", "|;:", "obj|0:2;15"})
        EXPECT_FALSE(ParseIterationRequest(bad, r)) << bad;
}

TEST(TaskJournalOrder, EqualOrderValuesKeepBothEntriesInTheirFormerOrder) {
    struct E {
        std::string name;
        bool opened;
        int order;
    };
    // Three entries are opened, b and d sharing the value 5. Sorting gives c with 2, then b and d
    // as they stood, and the unopened a and e go to the end although their values 0 and 1 are
    // lower.
    std::vector<E> entries = {{"a", false, 0}, {"b", true, 5}, {"c", true, 2}, {"d", true, 5}, {"e", false, 1}};
    const int last = OrderOpenedEntries(entries, [](const E& e) { return e.opened; }, [](const E& e) { return e.order; });
    std::string order;
    for (const E& e : entries) order += e.name;
    EXPECT_EQ(order, "cbdae");
    // The answer is the index of the last opened entry: three opened entries give 2.
    EXPECT_EQ(last, 2);
    std::vector<E> none = {{"x", false, 3}};
    // With nothing opened the answer is 0 and not a negative number, so a caller cannot tell from
    // it alone whether entry 0 is open.
    EXPECT_EQ(OrderOpenedEntries(none, [](const E& e) { return e.opened; }, [](const E& e) { return e.order; }), 0);
}

TEST_F(TaskDataTest, StateThreeIsReportedAsTwoOnlyWithAPageSize) {
    // A page size of 0 is chosen on purpose: it still counts as a page size, so the change from 3
    // to 2 applies.
    WriteTasks("<task_count_in_one_page>0</task_count_in_one_page>", {Task("t")});
    CTaskDialog* journal = LoadJournal();
    ASSERT_NE(journal, nullptr);
    ASSERT_EQ(journal->tasks.size(), 1u);
    EXPECT_EQ(journal->pageSize, 0);
    for (int counter : {1, 2, 3, 4}) {
        SetCounter("t", counter);
        EXPECT_EQ(journal->GetTaskState(journal->tasks[0]), counter == 3 ? 2 : counter);
    }
    // Minus one stands for no page size. The counter still holds 4 from the loop, and 4 is passed
    // on unchanged either way.
    journal->pageSize = -1;
    EXPECT_EQ(journal->GetTaskState(journal->tasks[0]), 4);
    SetCounter("t", 3);
    EXPECT_EQ(journal->GetTaskState(journal->tasks[0]), 3) << "no page size: state 3 stays";
    // The counters belong to the profile, so without one the state falls back to 0 although the
    // task itself is still loaded.
    GetProfileManager().Reset();
    EXPECT_EQ(journal->GetTaskState(journal->tasks[0]), 0) << "no profile";
}

// LoadParams runs twice over files that change in between. What the second run replaces and what
// it keeps differs by item, and the checks go through them one by one.
TEST_F(TaskDataTest, ATasksFileReadAgainReplacesTheTasksWhileTheCollectionsAreReadOnce) {
    Write("Data/Gui/Dialogs/Task_Dialog/collections.xml",
          "<Collections><TaskNotesCtrl name=\"title\" token_task=\"tt\" token_notes=\"tn\"/>"
          "<Collection name=\"shells\"><location>0</location></Collection></Collections>");
    WriteTasks("<task_count_in_one_page>4</task_count_in_one_page><task_check_sprite>spt_check</task_check_sprite>",
               {Task("a"), Task("b")});
    CTaskDialog* journal = LoadJournal();
    ASSERT_EQ(journal->tasks.size(), 2u);
    ASSERT_EQ(journal->collections.size(), 1u);
    Sprite* firstCheck = journal->checkSprite;
    ASSERT_NE(firstCheck, nullptr);
    // This version has no page size and names another sprite, to separate a setting that is absent
    // from one that is present but no longer taken.
    WriteTasks("<task_check_sprite>spt_check_on</task_check_sprite>", {Task("c")});
    Write("Data/Gui/Dialogs/Task_Dialog/collections.xml",
          "<Collections><Collection name=\"one\"/><Collection name=\"two\"/></Collections>");
    journal->LoadParams();
    ASSERT_EQ(journal->tasks.size(), 1u);
    EXPECT_EQ(journal->tasks[0].resourceName, "c");
    EXPECT_EQ(journal->pageSize, 4) << "an absent page size leaves the one read before";
    EXPECT_EQ(journal->checkSprite, firstCheck) << "the first sprite found stays";
    // The file now holds two collections, yet the one read first remains, so the second run did
    // not read it again.
    ASSERT_EQ(journal->collections.size(), 1u);
    EXPECT_EQ(journal->titleName, "title");

    // Has a task but no Resources, so the parser refuses it.
    Write("tj/tasks.xml", "<Tasks><task><resource_name>x</resource_name></task></Tasks>");
    TakeGameLog();
    EXPECT_FALSE(journal->LoadTasks("tj/tasks.xml"));
    // ParseTaskFile leaves its outputs alone when it refuses a file; the journal, however, clears
    // its list beforehand, so a failed read leaves no tasks behind.
    EXPECT_TRUE(journal->tasks.empty()) << "emptied before the read";
    EXPECT_EQ(journal->pageSize, 4);
    const std::vector<std::string> log = TakeGameLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("tj/tasks.xml"), std::string::npos);
}

TEST_F(TaskDataTest, TheThreeFilesAreFoundWhateverTheCaseOfTheirNames) {
    WriteTasks("", {Task("a")});
    // Written in lower case here, while the setting below asks for TJ/Status.XML.
    Write("tj/status.xml", "<data><states_pages><page><resource_name>p</resource_name></page></states_pages></data>");
    Write("data/gui/dialogs/task_dialog/COLLECTIONS.xml", "<Collections><Collection name=\"c\"/></Collections>");
    CTaskDialog* journal = LoadJournal("<state_pages_data_file>TJ/Status.XML</state_pages_data_file>");
    journal->SetParamValue("data_file", "Tj/TASKS.xml");
    // LoadJournal may already have filled the lists. Clearing them means that what is counted
    // below comes from this LoadParams, and an empty collection list is read anew in spite of the
    // rule that collections are read once.
    journal->tasks.clear();
    journal->collections.clear();
    journal->statusPages.clear();
    journal->LoadParams();
    EXPECT_EQ(journal->tasks.size(), 1u);
    EXPECT_EQ(journal->statusPages.size(), 1u);
    EXPECT_EQ(journal->collections.size(), 1u);
}

// Status pages: "near" for both chapters, "far" for the bonus chapter, "main" for the main game.
const char* const kStatusPages =
    "<data><states_pages>"
    "<page><resource_name>near</resource_name><location>-1</location>"
    "<states><state><text_list><text_box_param><ctrl_name>status_text</ctrl_name><text_token>near0</text_token>"
    "</text_box_param></text_list></state><state/></states></page>"
    "<page><resource_name>far</resource_name><location>1</location><states><state/></states></page>"
    "<page><resource_name>main</resource_name><location>0</location><default_state>5</default_state>"
    "<states><state/></states></page>"
    "</states_pages></data>";

// A location of -1 fits both chapters, 0 the main game and 1 the bonus chapter. ShowStatusPages
// drops the pages of the other chapter from the list and then orders the rest by their counters.
TEST_F(TaskDataTest, StatusPagesFollowTheChapterAndTheirCountersInAStableOrder) {
    Write("tj/status.xml", kStatusPages);
    WriteTasks("", {});
    CTaskDialog* journal = LoadJournal("<state_pages_data_file>tj/status.xml</state_pages_data_file>",
                                       Ctrl("status_text", "<type>TextBox</type><size x=\"200\" y=\"20\"/>", "CTextBox"));
    ASSERT_EQ(journal->statusPages.size(), 3u);
    // Shows that the value from the file was read, so the 0 found later must have been put there
    // by the counter.
    EXPECT_EQ(journal->statusPages[2].default_state, 5);
    // Both opened with the same order value: both stay, in file order.
    Save().AddCounters("main|near", false);
    // The same value for both forces the tie. "main" is named first when the counters are added,
    // yet "near" comes first below, as in the file.
    SetOrder("main", 7);
    SetOrder("near", 7);
    journal->ShowStatusPages();
    ASSERT_EQ(journal->statusPages.size(), 2u) << "the bonus chapter's page leaves the main game";
    EXPECT_EQ(journal->statusPages[0].resource_name, "near");
    EXPECT_EQ(journal->statusPages[1].resource_name, "main");
    // Both pages are open, so the last opened index is 1.
    EXPECT_EQ(journal->statusPage, 1) << "the last opened page is shown first";
    EXPECT_EQ(journal->statusPages[1].default_state, 0) << "a counter of 1 opens state index 0";
    journal->ShowStatusPage(0);
    EXPECT_TRUE(Kid(journal, "status_text")->IsVisible());
    EXPECT_EQ(Kid(journal, "status_text")->GetText(), L"near0");

    // The state index is the counter minus one: 9 gives 8, far beyond the two states of this page.
    SetCounter("near", 9);
    journal->ShowStatusPages();
    EXPECT_TRUE(journal->statusPages[0].opened);
    EXPECT_EQ(journal->statusPages[0].default_state, 8);
    journal->ShowStatusPage(0);
    // The text shown a moment ago must be hidden, and the missing state must not be looked up in
    // the list.
    EXPECT_FALSE(Kid(journal, "status_text")->IsVisible()) << "a counter beyond the states opens an empty page";
    // Index 0 has no page before it, so the way to the left is closed.
    EXPECT_FALSE(Kid(journal, "LeftTaskBtn")->IsEnabled());
    EXPECT_TRUE(Kid(journal, "RightTaskBtn")->IsEnabled()) << "the next page is opened";
    EXPECT_TRUE(Kid(journal, "RightTaskBtn")->IsVisible());
}

TEST_F(TaskDataTest, TheBonusChapterKeepsPagesForBothChaptersAndItsOwn) {
    Write("tj/status.xml", kStatusPages);
    WriteTasks("", {});
    CTaskDialog* journal = LoadJournal("<state_pages_data_file>tj/status.xml</state_pages_data_file>");
    // The chapter has to be set before ShowStatusPages, which removes pages from the list: a page
    // dropped for the wrong chapter would not be there afterwards.
    journal->bonus = 1;
    journal->ShowStatusPages();
    // No counter was added in this test, yet both pages stay: the chapter decides whether a page
    // is kept, the counter whether it is opened.
    ASSERT_EQ(journal->statusPages.size(), 2u);
    EXPECT_EQ(journal->statusPages[0].resource_name, "near");
    EXPECT_EQ(journal->statusPages[1].resource_name, "far");
    GetProfileManager().Reset();
    journal->ShowStatusPages();
    EXPECT_TRUE(journal->statusPages.empty()) << "no profile: no page";
}

TEST_F(TaskDataTest, CollectionsOpenByCounterAndChapterAndTheLastOpenedShowsFirst) {
    Write("Data/Gui/Dialogs/Task_Dialog/collections.xml",
          "<Collections><TaskNotesCtrl name=\"title\" token_task=\"tt\" token_notes=\"tn\"/>"
          "<Collection name=\"shells\"><textbox><ctrl>c_text</ctrl><text>shells_t</text><pos x=\"5\" y=\"6\"/>"
          "<size x=\"50.7\" y=\"20.2\"/><angle>90</angle></textbox>"
          "<image><ctrl>c_pic</ctrl><sprite_name>spt_group</sprite_name><pos x=\"1\" y=\"2\"/></image>"
          "<image><ctrl>c_text</ctrl></image></Collection>"
          "<Collection name=\"stones\"><location>1</location></Collection>"
          "<Collection name=\"leaves\"/></Collections>");
    WriteTasks("", {});
    CTaskDialog* journal =
        LoadJournal("", Ctrl("c_text", "<type>TextBox</type><size x=\"10\" y=\"10\"/>", "CTextBox") +
                            Ctrl("c_pic", "<type>BackGround</type>", "CBackGround") +
                            Ctrl("title", "<type>TextBox</type><size x=\"10\" y=\"10\"/>", "CTextBox"));
    ASSERT_EQ(journal->collections.size(), 3u);
    // The control exists under that name but has the wrong type, so the picture is left without
    // one, and showing the collection has to allow for that null.
    EXPECT_EQ(journal->collections[0].images[1].control, nullptr) << "a text box is no picture control";
    EXPECT_EQ(journal->ClassifyResourceName("shells"), CTaskDialog::kResourceCollection);
    EXPECT_EQ(journal->ClassifyResourceName("Shells"), 0) << "names compare exactly";
    EXPECT_FALSE(AnnounceToTaskJournal("shells", 1)) << "the announce walk goes on past the journal";
    EXPECT_FALSE(journal->IsVisible()) << "a collection is not acted on";
    // All three counters are set, so it is the chapter alone that keeps "stones" closed in the
    // main game.
    Save().AddCounters("leaves|shells|stones", false);
    journal->ShowCollections();
    // The notes token is used here, not the task token "tt" from the same element.
    EXPECT_EQ(Kid(journal, "title")->GetText(), L"tn");
    std::string order;
    for (const TTaskDialogCollection& c : journal->collections) order += c.name + (c.opened ? "+ " : "- ");
    // "leaves" leads because its counter is named first, although the file lists "shells" first.
    // Unlike a status page, a collection of the other chapter stays in the list, unopened and at
    // the end.
    EXPECT_EQ(order, "leaves+ shells+ stones- ");
    EXPECT_EQ(journal->collectionPage, 1);
    CBaseGui* text = Kid(journal, "c_text");
    EXPECT_TRUE(text->IsVisible());
    EXPECT_EQ(text->GetText(), L"shells_t");
    // The fraction is cut off: 50.7 becomes 50, not 51.
    EXPECT_FLOAT_EQ(text->size.x, 50);
    // The file gives degrees and the control keeps radians, so 90 becomes half of pi; the
    // tolerance absorbs the rounding of the conversion.
    EXPECT_NEAR(text->rotation, 3.1415927f / 2, 1e-5);
    EXPECT_TRUE(Kid(journal, "c_pic")->IsVisible());
    EXPECT_TRUE(Kid(journal, "LeftTaskBtn")->IsEnabled());
    EXPECT_FALSE(Kid(journal, "RightTaskBtn")->IsEnabled()) << "the next collection is not opened";
    // "leaves" has no controls of its own, so what is tested is that the text and the picture of
    // "shells" are put away.
    journal->ShowCollectionPage(0);
    EXPECT_FALSE(text->IsVisible());
    EXPECT_FALSE(Kid(journal, "c_pic")->IsVisible());
    // The limit is the length of the list, not the number of opened collections: 40 becomes 2, the
    // index of the unopened "stones".
    journal->ShowCollectionPage(40);
    EXPECT_EQ(journal->collectionPage, 2) << "clamped";
}

}  // namespace
