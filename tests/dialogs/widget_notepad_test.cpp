// The widget notepad: its pages are widget trees read from its file; hover lights one widget of a
// page (children first), a release on a widget opens the viewer, plays a movie or switches the
// page, and resource widgets follow the saved game's counters at each opening.
#include <gtest/gtest.h>

#include "dialogs/Viewer.h"
#include "dialogs/WidgetNotepad.h"
#include "engine/files/GameLog.h"
#include "engine/gfx/Sprite.h"
#include "gui/TextBox.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "tests/dialogs/WidgetDialogsFixture.h"

namespace {

// Builds one widget element. The sprite is listed three times and followed by a name that does not
// exist, so every widget made here also tests that unknown names are skipped. As all states share
// one picture, tests tell them apart by the `state` number. `more` is inserted as raw XML and
// nothing is escaped, so callers must pass well-formed text.
std::string NotepadWidgetXml(const std::string& name, int x, int y, const std::string& style, const std::string& sprite,
                             const std::string& more = "") {
    return "<widget name=\"" + name + "\"><pos x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/><style>" +
           style + "</style><sprites><sprite>" + sprite + "</sprite><sprite>" + sprite + "</sprite><sprite>" + sprite +
           "</sprite><sprite>unknown</sprite></sprites>" + more + "</widget>";
}

// Keeps the order of the names; the viewer test relies on it for its pages.
std::string NotepadParams(std::initializer_list<const char*> params) {
    std::string xml = "<parameters>";
    for (const char* p : params) xml += std::string("<param>") + p + "</param>";
    return xml + "</parameters>";
}

// Builds a screen with the notepad, the viewer it opens and the game's own skip button, plus a
// selected profile whose save holds the counters. The notepad is at (100, 50) and page 0 at (10,
// 20) inside it, so a widget at x = 10 starts at 120 on the screen. Tests aim 4 pixels into the 8
// x 8 pictures, here at (124, 74).
struct WidgetNotepadTest : WidgetDialogsFixture {
    void SetUp() override {
        WidgetDialogsFixture::SetUp();
        // The only movie that can be made; the widget that names "missing" depends on that.
        movies.known.insert("clip");
        // Page 0 at (110, 70) on the screen; its children are 8 x 8 pictures in a row.
        const std::string page0Kids =
            NotepadWidgetXml("viewer_btn", 0, 0, "WS_OPENVIEWER|WS_RESOURCE", "pic_a",
                             "<childs>" +
                                 NotepadWidgetXml("shot1", 0, 100, "", "pic_c",
                                                  NotepadParams({"pic_b", "nope", "pic_c"}) +
                                                      "<static_text_list><static_text><text>caption</text></static_text>"
                                                      "</static_text_list>") +
                                 NotepadWidgetXml("shot2", 0, 120, "WS_RESOURCE", "pic_c", NotepadParams({"wide"})) +
                                 "</childs>") +
            NotepadWidgetXml("movie_btn", 10, 0, "WS_PLAYMOVIE", "pic_a", NotepadParams({"clip"})) +
            NotepadWidgetXml("both", 20, 0, "WS_OPENVIEWER WS_PLAYMOVIE", "pic_a", NotepadParams({"clip"})) +
            NotepadWidgetXml("goto", 30, 0, "WS_ACTIVATE_WIDGET", "pic_a", NotepadParams({"page1"}) + "<sound>flip</sound>") +
            NotepadWidgetXml("nowhere", 40, 0, "WS_ACTIVATE_WIDGET", "pic_a", NotepadParams({"nopage"}) + "<sound>flip</sound>") +
            NotepadWidgetXml("no_movie", 50, 0, "WS_PLAYMOVIE", "pic_a", NotepadParams({"missing"})) +
            NotepadWidgetXml("no_param", 60, 0, "WS_PLAYMOVIE", "pic_a") +
            NotepadWidgetXml("turned", 0, 40, "", "wide", "<angle>90</angle>");
        // The data and layout files have to exist before LoadScreen, which creates the dialogs
        // that name them. The root of page 0 carries WS_IGNOREINTERSECT, the root of page 1 does
        // not.
        Write("Data/widgets.xml", "<notepad><resources>pics/pics.res</resources>" +
                                      NotepadWidgetXml("page0", 10, 20, "WS_IGNOREINTERSECT", "big", "<childs>" + page0Kids + "</childs>") +
                                      NotepadWidgetXml("page1", 0, 0, "", "big", "<childs>" + NotepadWidgetXml("kid", 0, 0, "", "pic_a") + "</childs>") +
                                      "</notepad>");
        // The skip button starts hidden, so when it is visible during a movie, the notepad has
        // shown it.
        WriteLayout("np_kids.xml", Ctrl("check", "<type>Button</type><id>1</id>", "CButton") +
                                       Ctrl("skip", "<type>Button</type><id>2</id><visible>0</visible>", "CButton") +
                                       Ctrl("anchor", "<type>Text</type><id>3</id>", "CText"));
        WriteLayout("viewer_kids.xml", Ctrl("count", "<type>Text</type><id>1</id><default_text>%d/%d</default_text>", "CText"));
        LoadScreen(Ctrl("notepad", "<type>Dialog</type><visible>0</visible><blackout>0</blackout><pos x=\"100\" y=\"50\"/>"
                                   "<data_file>Data/widgets.xml</data_file><check_layer>check</check_layer><skip_movie>skip"
                                   "</skip_movie><dlg_viewer>viewer</dlg_viewer><render>anchor</render>"
                                   "<ext_path>np_kids.xml</ext_path>",
                        "Notepad") +
                   Ctrl("viewer", "<type>Dialog</type><visible>0</visible><tb_number>count</tb_number>"
                                  "<ext_path>viewer_kids.xml</ext_path>",
                        "Viewer") +
                   Ctrl("ButtonSkip", "<type>Button</type>", "CButton"));
        notepad = Dialog<Notepad>("notepad");
        viewer = Dialog<Viewer>("viewer");
        ASSERT_NE(notepad, nullptr);
        ASSERT_NE(viewer, nullptr);
        profile = GetProfileManager().AddProfile(L"Anna", "Recruit");
        ASSERT_NE(profile, nullptr);
        GetProfileManager().SelectProfile(L"Anna");
    }
    // Depth first, a widget before its children, so with equal names the outermost, earliest one
    // is found. Returns null when the tree has no such name.
    NotepadWidget* Find(NotepadWidget* from, const std::string& widgetName) {
        if (from->name == widgetName) return from;
        for (auto& child : from->children)
            if (NotepadWidget* hit = Find(child.get(), widgetName)) return hit;
        return nullptr;
    }
    // Searches all pages, not just the current one. The widget belongs to its page tree, so the
    // pointer must not be used after another LoadFile has replaced the pages.
    NotepadWidget* W(const char* widgetName) {
        for (auto& page : notepad->pages)
            if (NotepadWidget* hit = Find(page.get(), widgetName)) return hit;
        return nullptr;
    }
    // Hovering is worked out during the frame, so setting the mouse position alone changes
    // nothing.
    void MoveTo(float x, float y) {
        host.mouseX = x, host.mouseY = y;
        Frame(notepad, 0.01f);
    }
    // The first frame settles what is hovered, the second one sees the release. The flag is
    // cleared afterwards, or each later frame would count as another release.
    void ReleaseAt(float x, float y) {
        MoveTo(x, y);
        host.released = true;
        Frame(notepad, 0.01f);
        host.released = false;
    }
    void Open(const std::string& counters) {
        // Counters go into the save before Show, because resource widgets look at them when the
        // notepad opens. An empty string leaves the save as it is.
        if (!counters.empty()) profile->GetActiveSaveLocation().AddCounters(counters, false);
        notepad->Show();
        Frame(notepad, 1);
    }
    Notepad* notepad = nullptr;
    Viewer* viewer = nullptr;
    Profile* profile = nullptr;
};

TEST_F(WidgetNotepadTest, TheFileGivesPagesPlacedAtTheDialogWithTheirWidgets) {
    ASSERT_EQ(notepad->pages.size(), 2u);
    // The dialog's 100 plus the page's 10; on the other axis 50 + 20 = 70.
    EXPECT_FLOAT_EQ(notepad->pages[0]->x, 110);
    EXPECT_FLOAT_EQ(notepad->pages[0]->y, 70);
    // A child adds its own offset to its page's: 110 + 10.
    EXPECT_EQ(W("movie_btn")->GetAbsolutePosition().x, 120);
    EXPECT_EQ(W("movie_btn")->stateSprites.size(), 3u) << "an unknown sprite name is skipped";
    EXPECT_EQ(W("shot1")->parameters.size(), 3u);
    ASSERT_EQ(W("shot1")->staticTexts.size(), 1u);
    EXPECT_EQ(W("viewer_btn")->style, kWidgetOpenViewer | kWidgetResource);
    // The file gives degrees, the widget keeps radians.
    EXPECT_NEAR(W("turned")->rotation, 3.1415927f / 2, 1e-6);
    const struct {
        const char* text;
        WidgetStyle bits;
    } styles[] = {{"WS_OPENVIEWER|WS_RESOURCE", 10}, {"xWS_PLAYMOVIEx", 4}, {"ws_playmovie", 0}, {"WS_IGNOREINTERSECT,WS_ACTIVATE_WIDGET", 17}};
    for (const auto& s : styles) EXPECT_EQ(NotepadWidget::ParseStyle(s.text), s.bits) << s.text;
}

TEST_F(WidgetNotepadTest, ResourceWidgetsFollowTheirCountersAtEachOpening) {
    // The text is set before the first opening. While the counter is missing the box shows a
    // single space, and the real text returns with the counter.
    W("viewer_btn")->SetText("tok", "", "", {50, 20}, {}, 0);
    Open("");
    EXPECT_FALSE(W("viewer_btn")->active);
    EXPECT_EQ(W("viewer_btn")->state, 0) << "not found";
    EXPECT_EQ(W("viewer_btn")->textBox->GetText(), L" ");
    MoveTo(114, 74);
    EXPECT_FALSE(W("viewer_btn")->hovered) << "an inactive widget is never hovered";
    // A release on the inactive widget must not open the viewer either.
    ReleaseAt(114, 74);
    EXPECT_FALSE(viewer->IsVisible());
    const auto drawn = Quads([&] { notepad->OnAttachedMoved({}); });
    bool notFoundDrawn = false;
    for (const WidgetQuad& q : drawn) notFoundDrawn |= q.x == 110 && q.y == 70 && q.w == 8;
    EXPECT_TRUE(notFoundDrawn) << "it is drawn with its not-found picture";

    notepad->Close(1);
    // Closing takes several frames. The limit of ten keeps a dialog that never closes from hanging
    // the test.
    for (int k = 0; k < 10 && notepad->dialogState != CXDialog::Closed; ++k) Frame(notepad, 0.1f);
    // The counter has the widget's own name. It is added only after the first closing, so the
    // widget can become active only if the second opening reads the counters again.
    Open("viewer_btn");
    EXPECT_TRUE(W("viewer_btn")->active);
    EXPECT_EQ(W("viewer_btn")->state, 1);
    EXPECT_EQ(W("viewer_btn")->textBox->GetText(), L"tok");
    EXPECT_FALSE(W("shot2")->active) << "its own counter is 0";
}

TEST_F(WidgetNotepadTest, AViewerWidgetHandsTheActiveChildrensPicturesAndTextsToTheViewer) {
    Open("viewer_btn");
    ReleaseAt(114, 74);
    ASSERT_TRUE(viewer->IsVisible());
    // shot1 names three sprites, of which "nope" does not exist, so two remain. shot2 has
    // WS_RESOURCE and no counter, so its "wide" is left out.
    ASSERT_EQ(viewer->pictures.size(), 2u) << "pic_b and pic_c; an unknown name and the inactive child add nothing";
    EXPECT_EQ(viewer->pictures[0]->width, 10);
    ASSERT_EQ(viewer->textLists.size(), 1u);
    // The address is compared, not the content: the viewer refers to the widget's own list, so the
    // widget has to outlive the viewer's use of it.
    EXPECT_EQ(viewer->textLists[0], &W("shot1")->staticTexts);
    EXPECT_EQ(viewer->GetControl("count")->GetText(), L"1/2");
    EXPECT_EQ(sounds.pausedAll, 0);

    viewer->Close(1);
    // The viewer has to be gone before the next release, or its visibility would prove nothing
    // about the second widget.
    for (int k = 0; k < 10 && viewer->dialogState != CXDialog::Closed; ++k) Frame(viewer, 0.1f);
    ReleaseAt(134, 74);  // "both": the viewer wins over the movie
    EXPECT_TRUE(viewer->IsVisible());
    EXPECT_EQ(notepad->movie, nullptr);
    EXPECT_EQ(sounds.pausedAll, 0);
}

TEST_F(WidgetNotepadTest, AMovieHoldsTheNotepadUntilItEndsOrIsSkipped) {
    Open("");
    CBaseGui* gameSkip = GetGuiManager().GetDialog(2, "ButtonSkip");
    ASSERT_NE(gameSkip, nullptr);
    // The first round ends the movie with the skip button, the second by the player reporting its
    // end. The totals of way + 1 show exactly one pause and one resume per round.
    for (int way = 0; way < 2; ++way) {
        // Shown again in each round, since the end of a movie hides it.
        gameSkip->SetVisible(true);
        ReleaseAt(124, 74);
        ASSERT_NE(notepad->movie, nullptr);
        EXPECT_EQ(sounds.pausedAll, way + 1);
        EXPECT_TRUE(notepad->skipControl->IsVisible());
        // Both the closing and the page button are tried while the movie runs, and both must leave
        // the notepad as it was.
        notepad->Close(1);
        EXPECT_NE(notepad->dialogState, CXDialog::Closing) << "no close while the movie plays";
        const int page = notepad->currentPage;
        Click(notepad->GetControl("check"));
        EXPECT_EQ(notepad->currentPage, page) << "no page switch during the movie";
        if (way == 0) {
            Click(notepad->skipControl);
        } else {
            // The newest player belongs to this round. Its end is noticed only in the next frame,
            // so one has to follow.
            movies.players.back()->finished = true;
            Frame(notepad, 0.01f);
        }
        EXPECT_EQ(notepad->movie, nullptr) << way;
        EXPECT_EQ(sounds.resumedAll, way + 1) << way;
        EXPECT_FALSE(notepad->skipControl->IsVisible());
        EXPECT_FALSE(gameSkip->IsVisible()) << "the game's skip button is hidden too";
    }
}

TEST_F(WidgetNotepadTest, AMovieWidgetWithoutAMovieLeavesTheSoundsPlaying) {
    Open("");
    // Page 0 starts at x = 110, so the widgets at 50 and 60 cover 160 to 168 and 170 to 178. The
    // sounds may be paused only once a movie really exists; otherwise nothing would resume them.
    ReleaseAt(164, 74);  // names a movie that cannot be made
    ReleaseAt(174, 74);  // names none
    EXPECT_EQ(notepad->movie, nullptr);
    EXPECT_EQ(sounds.pausedAll, 0);
}

TEST_F(WidgetNotepadTest, PageSwitchesByWidgetAndByTheLayerButton) {
    Open("");
    sounds.started.clear();  // the dialog's own opening sound
    // This widget names a sound too, so the empty list shows that the target page is looked up
    // before the sound starts.
    ReleaseAt(154, 74);  // names no page
    EXPECT_EQ(notepad->currentPage, 0);
    EXPECT_TRUE(sounds.started.empty()) << "no sound without a page";
    ReleaseAt(144, 74);
    EXPECT_EQ(notepad->currentPage, 1);
    ASSERT_EQ(sounds.started.size(), 1u);
    EXPECT_EQ(sounds.started[0], "flip");
    // With two pages the button toggles: from 1 back to 0, then to 1 again.
    Click(notepad->GetControl("check"));
    EXPECT_EQ(notepad->currentPage, 0);
    Click(notepad->GetControl("check"));
    EXPECT_EQ(notepad->currentPage, 1);
}

TEST_F(WidgetNotepadTest, OneWidgetOfAPageIsHoveredAndAChildWinsOverItsParent) {
    Open("");
    // Switches to page 1, whose root can be hovered itself.
    Click(notepad->GetControl("check"));
    // The page starts at (100, 50) and the child in the same corner, so this point lies in both
    // pictures. State 2 is hovered and 1 is the normal state.
    MoveTo(103, 53);
    EXPECT_EQ(W("kid")->state, 2);
    EXPECT_EQ(W("page1")->state, 1) << "the parent under the child is not hovered";
    EXPECT_EQ(notepad->pages[1]->FindHovered(), W("kid"));
    // Outside the child's 8 x 8 pixels but still on the page's big picture.
    MoveTo(130, 60);
    EXPECT_EQ(W("kid")->state, 1);
    EXPECT_EQ(W("page1")->state, 2) << "the page root alone";
}

TEST_F(WidgetNotepadTest, ATurnedWidgetIsHitWhereItIsDrawn) {
    Open("");
    // The turn is around the top left corner, so the picture covers x from 100 to 110 and y from
    // 110 to 140. The point (105, 135) is therefore inside, and (135, 115) only inside the
    // unturned rectangle.
    NotepadWidget* turned = W("turned");  // 30 x 10 at (110, 110), turned by 90 degrees
    bool drawnDown = false;
    // Compared with a tolerance, because the sine and cosine of a turned corner are not exact in
    // floating point.
    for (const WidgetQuad& q : Quads([&] { turned->Render(); }))
        drawnDown |= std::abs(q.w - 10) < 0.01f && std::abs(q.h - 30) < 0.01f && std::abs(q.y - 110) < 0.01f;
    EXPECT_TRUE(drawnDown) << "drawn downwards";
    EXPECT_TRUE(turned->HitTest({105, 135}));
    EXPECT_FALSE(turned->HitTest({135, 115})) << "where the unturned picture would be";
    MoveTo(105, 135);
    EXPECT_TRUE(turned->hovered);
}

TEST_F(WidgetNotepadTest, CheckLayerWithOnePageShowsNothingOnTheSecond) {
    Write("Data/one.xml", "<notepad><resources>pics/pics.res</resources>" + NotepadWidgetXml("only", 0, 0, "", "big") + "</notepad>");
    ASSERT_TRUE(notepad->LoadFile("Data/one.xml"));
    ASSERT_EQ(notepad->pages.size(), 1u);
    // The button then sets page 1 although the file has only page 0. Drawing must cope with an
    // index past the end of the list and draw nothing, and a second click must bring the page
    // back.
    notepad->currentPage = 0;
    Click(notepad->GetControl("check"));
    EXPECT_EQ(notepad->currentPage, 1);
    EXPECT_TRUE(Quads([&] { notepad->OnAttachedMoved({}); }).empty());
    Click(notepad->GetControl("check"));
    EXPECT_FALSE(Quads([&] { notepad->OnAttachedMoved({}); }).empty());
}

TEST_F(WidgetNotepadTest, DeepNestingIsCutAtThirtyTwoLevelsAndBadFilesLeaveNoPages) {
    std::string nested = NotepadWidgetXml("deepest", 0, 0, "", "pic_a");
    // Each pass wraps the tree once more, so 41 widgets are nested with "w39" outermost, well past
    // the limit.
    for (int level = 0; level < 40; ++level) nested = "<widget name=\"w" + std::to_string(level) + "\"><childs>" + nested + "</childs></widget>";
    Write("Data/deep.xml", "<notepad><resources>pics/pics.res</resources>" + nested + "</notepad>");
    // Takes out what was logged earlier, so the count below covers this load alone: one message
    // for the whole cut, not one per lost level.
    TakeGameLog();
    ASSERT_TRUE(notepad->LoadFile("Data/deep.xml"));
    int depth = 0;
    // Counts steps from the root down, so 32 levels give 31 steps.
    for (NotepadWidget* w = notepad->pages[0].get(); !w->children.empty(); w = w->children[0].get()) ++depth;
    EXPECT_EQ(depth, NotepadWidget::kMaxDepth - 1);
    EXPECT_EQ(TakeGameLog().size(), 1u);

    // Taken while the deep tree still exists; after the failed loads the live set must be smaller.
    const size_t liveBefore = NotepadWidget::LiveWidgets().size();
    // A wrong root element, broken XML and an empty file. Each must fail and also drop the pages
    // of the file loaded before.
    for (const char* body : {"<other/>", "<notepad", ""}) {
        Write("Data/bad.xml", body);
        EXPECT_FALSE(notepad->LoadFile("Data/bad.xml")) << body;
        EXPECT_TRUE(notepad->pages.empty());
    }
    EXPECT_LT(NotepadWidget::LiveWidgets().size(), liveBefore) << "the old pages left the live set";
    EXPECT_FALSE(notepad->LoadFile("../outside.xml"));
    // Opening, moving and releasing must all work with an empty page list, when the current page
    // number refers to nothing.
    Open("");
    MoveTo(10, 10);
    ReleaseAt(10, 10);  // no pages: only the base update runs
}

}  // namespace
