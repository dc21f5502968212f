// The help pages dialog over small help files: automatic paging on timer 1 while the window has
// the focus, closing after the last page, the cross-fade as drawn and the changes it blocks, the
// paging buttons, the credits movie, and the files it refuses.
#include <gtest/gtest.h>

#include <string>

#include "core/EventManager.h"
#include "dialogs/HelpDialog.h"
#include "engine/gfx/RecordingDevice.h"
#include "flow/PlayHost.h"
#include "tests/support/NullPlayHost.h"
#include "tests/dialogs/DialogsFixture.h"

namespace {

// Runs the help dialog over a page file, a sprite resource and a layout written for each test,
// with a play host whose focus can be switched off. LoadHelp writes the page file first and then
// loads the screen, because the pages are already there before the dialog is shown. Tests move
// time with Frame in quarter seconds, turn pages with a click message, and read the page index,
// the current sprite or the recorded draws. The host is registered by pointer, so the fixture
// unregisters it on the way out.
struct FocusHost : NullPlayHost {
    bool AppActive() override { return focused; }
    bool focused = true;
};

struct HelpTest : DialogsFixture {
    void SetUp() override {
        DialogsFixture::SetUp();
        SetPlayHost(&play);
        // The three sprites share this one picture, so tests tell pages apart by sprite pointer
        // and not by what is drawn.
        WritePng("help/page.png", 8, 8);
        Write("help/help.res", "Texture tex_page { filename = \"help/page.png\" }\n"
                               "Sprite page_a { texture = tex_page rect = 0, 0, 300, 200 }\n"
                               "Sprite page_b { texture = tex_page rect = 0, 0, 300, 200 }\n"
                               "Sprite page_c { texture = tex_page rect = 0, 0, 300, 200 }\n");
        WriteLayout("help_kids.xml", Ctrl("MainBackGround", "<type>BackGround</type><id>1</id><pos x=\"20\" y=\"30\"/>", "CBackGround") +
                                         Ctrl("BgBackGround", "<type>BackGround</type><id>2</id>", "CBackGround") +
                                         Ctrl("button_next", "<type>Button</type><id>3</id>") +
                                         Ctrl("button_prev", "<type>Button</type><id>4</id>"));
    }
    void TearDown() override {
        SetPlayHost(nullptr);
        DialogsFixture::TearDown();
    }
    // The help file's body inside "pages", then the layout with the dialog's own keys.
    CHelpDialog* LoadHelp(const std::string& pages, const std::string& keys = "") {
        Write("Data/Scripts/Help/pages.xml", "<pages>" + pages + "</pages>");
        LoadScreen(Ctrl("help_dialog", "<type>Dialog</type><visible>0</visible><pos x=\"100\" y=\"50\"/>" + keys +
                                           "<ext_path>help_kids.xml</ext_path>",
                        "CHelpDialog"));
        return Dialog<CHelpDialog>("help_dialog");
    }
    static std::string ThreePages() {
        return "<resources>help/help.res</resources><page><name>page_a</name></page><page><name>page_b</name></page>"
               "<page><name>page_c</name></page>";
    }
    Sprite* Picture(CHelpDialog* help) { return help->GetControl("MainBackGround")->GetCurrentFrameSprite(); }
    // Visibility and enabling are both required, so a button that is hidden or merely disabled
    // counts as not shown.
    bool ButtonShown(CHelpDialog* help, const char* button) {
        CBaseGui* control = help->GetControl(button);
        return control->IsVisible() && control->IsEnabled();
    }
    void Next(CHelpDialog* help) { GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(help->GetControl("button_next"))); }

    FocusHost play;
};

TEST_F(HelpTest, PagesChangeEveryFiveSecondsWithTheFocusAndTheHelpClosesFiveSecondsAfterTheLast) {
    CHelpDialog* help = LoadHelp(ThreePages() + "<time_update>5</time_update>");
    ASSERT_EQ(help->pages.size(), 3u);
    help->Show();
    EXPECT_EQ(Picture(help), help->pages[0]);
    play.focused = false;
    // 40 frames of 0.25 s make 10 s, enough for two page changes if time counted without the
    // focus.
    for (int i = 0; i < 40; ++i) Frame(help, 0.25f);
    EXPECT_EQ(help->pageIndex, 0) << "ten seconds without the focus: nothing moves";
    play.focused = true;
    for (int page = 1; page <= 2; ++page) {
        // 20 x 0.25 is exactly 5 in floating point, so the time left is exactly 0 and the page
        // stays. The next frame takes it to -0.25 and turns the page.
        for (int i = 0; i < 20; ++i) Frame(help, 0.25f);
        EXPECT_EQ(help->pageIndex, page - 1) << "5 s: the time left is 0, not below";
        Frame(help, 0.25f);
        EXPECT_EQ(help->pageIndex, page);
        EXPECT_EQ(Picture(help), help->pages[static_cast<size_t>(page)]);
    }
    // The last page gets the same full time as the others, and its 21st frame closes the dialog
    // where the earlier ones turned a page.
    for (int i = 0; i < 20; ++i) Frame(help, 0.25f);
    EXPECT_NE(help->dialogState, CXDialog::Closed);
    Frame(help, 0.25f);
    EXPECT_EQ(help->dialogState, CXDialog::Closed) << "five seconds after the third page";
    EXPECT_TRUE(help->result);
}

TEST_F(HelpTest, ACrossFadeBlocksChangesUntilItEndsAndIsDrawnOverTheNewPage) {
    CHelpDialog* help = LoadHelp(ThreePages() + "<alpha>1</alpha><coef_alpha>500</coef_alpha>", "<blackout>0</blackout>");
    help->Show();
    EXPECT_TRUE(ButtonShown(help, "button_next"));
    EXPECT_FALSE(ButtonShown(help, "button_prev")) << "first page";
    Next(help);
    EXPECT_EQ(help->pageIndex, 1);
    EXPECT_TRUE(ButtonShown(help, "button_prev"));
    Frame(help, 0.25f);  // 500 per second: 130 left
    Next(help);
    EXPECT_EQ(help->pageIndex, 1) << "a click during the fade is ignored";

    auto* device = dynamic_cast<RecordingDevice*>(&engine->GfxRenderer()->Device());
    ASSERT_TRUE(engine->Gfx_BeginScene());
    // Earlier draws are dropped, so the list holds what this one Render produces.
    device->draws.clear();
    help->Render();
    engine->Gfx_EndScene();
    std::vector<int> alphas;
    // Every four vertices are one quad, and the top byte of a vertex colour is its alpha. The list
    // therefore has one alpha per quad in drawing order.
    for (const RecordedDraw& d : device->draws)
        for (size_t q = 0; q + 3 < d.vertices.size(); q += 4) alphas.push_back(static_cast<int>(d.vertices[q].col >> 24));
    // The old page has 255 - 500 x 0.25 = 130 left and the new one gets the rest, 255 - 130 = 125.
    // The new page comes first, so the old one lies on top.
    EXPECT_EQ(alphas, (std::vector<int>{125, 130})) << "the new page fades in under the old one";

    // 0.3 s takes another 150 from the 130 left, which ends the fade and lets the next click
    // through.
    Frame(help, 0.3f);
    EXPECT_EQ(help->previousPicture, nullptr) << "the fade is over";
    Next(help);
    EXPECT_EQ(help->pageIndex, 2);
    EXPECT_FALSE(ButtonShown(help, "button_next")) << "last page";
}

TEST_F(HelpTest, WithoutTheCrossFadeAChangeStillWaitsForTheDefaultFadeTime) {
    // There is no alpha element, so the pages switch at once, yet the fade counter still runs and
    // blocks clicks.
    CHelpDialog* help = LoadHelp(ThreePages() + "<coef_alpha>0</coef_alpha>");
    EXPECT_EQ(help->fadeSpeed, 250) << "0 keeps the default";
    help->Show();
    Next(help);
    for (int i = 0; i < 4; ++i) Frame(help, 0.25f);  // 1 s: 5 left of 255
    Next(help);
    EXPECT_EQ(help->pageIndex, 1);
    // The 5 left are used up by this frame, which takes 250 x 0.25 = 62.5.
    Frame(help, 0.25f);
    Next(help);
    EXPECT_EQ(help->pageIndex, 2);
    // On the last page a forward change would close the help, but the change just made has started
    // a new wait.
    Next(help);
    EXPECT_NE(help->dialogState, CXDialog::Closed) << "still fading";
}

TEST_F(HelpTest, TheCreditsMovieStandsAtTheOneValueAndItsEndClosesTheHelp) {
    movies.known = {"credits"};
    CHelpDialog* help = LoadHelp(ThreePages(), "<credits_movie>credits</credits_movie><credits_movie_x>100</credits_movie_x>");
    help->Show();
    ASSERT_EQ(movies.players.size(), 1u);
    FakeMoviePlayer* movie = movies.players[0].get();
    // The layout gives credits_movie_x alone, and its value is used for both coordinates.
    EXPECT_EQ(movie->position, (engVector{100, 100}));
    Frame(help, 0.25f);
    EXPECT_EQ(movie->updates, 2) << "once when made, once in the frame";
    // The end of the movie is noticed in the next frame, not at the moment the flag changes.
    movie->finished = true;
    Frame(help, 0.25f);
    EXPECT_EQ(help->dialogState, CXDialog::Closed);
    EXPECT_TRUE(movies.live.empty()) << "given back with the close";
    help->Show();
    // The players list keeps the movies already given back, while live holds those still in use,
    // so a second opening shows as a second entry.
    EXPECT_EQ(movies.players.size(), 2u) << "a fresh movie for the next opening";
}

TEST_F(HelpTest, FilesTheHelpCannotUseLeaveItWithoutPagesAndSaySo) {
    const struct {
        const char* pages;  // nullptr: no file at all
        const char* logged;
    } rows[] = {
        {nullptr, "cannot be read"},
        {"<page><name>page_a</name></page>", "names no \"resources\""},
        {"<resources>../outside.res</resources><page><name>page_a</name></page>", "leaves the game folder"},
        {"<resources>help/help.res</resources><page><name>no_sprite</name></page>", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pages ? row.pages : "no file");
        // Each row starts without the file of the row before. Removing a file that does not exist
        // is not an error, so the first row passes here too.
        std::filesystem::remove(root / "Data/Scripts/Help/pages.xml");
        // Taking the log empties it, so the lines searched below come from this row's load and
        // showing.
        TakeGameLog();
        CHelpDialog* help = nullptr;
        if (row.pages) {
            help = LoadHelp(row.pages);
        } else {
            // LoadHelp would write a page file, so the row without one loads the layout directly.
            LoadScreen(Ctrl("help_dialog", "<type>Dialog</type><visible>0</visible><ext_path>help_kids.xml</ext_path>",
                            "CHelpDialog"));
            help = Dialog<CHelpDialog>("help_dialog");
        }
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->pages.empty());
        help->Show();
        EXPECT_FALSE(ButtonShown(help, "button_next"));
        EXPECT_FALSE(ButtonShown(help, "button_prev"));
        // With no pages the index must not be taken for the last page, where a forward change
        // closes the help.
        Next(help);
        EXPECT_NE(help->dialogState, CXDialog::Closed) << "a forward change does nothing";
        // The last row has a readable resource file but an unknown sprite name, and no message is
        // required for it.
        if (!row.logged) continue;
        const std::vector<std::string> log = TakeGameLog();
        const bool said = std::any_of(log.begin(), log.end(), [&](const std::string& line) {
            return line.find(row.logged) != std::string::npos;
        });
        EXPECT_TRUE(said) << row.logged;
    }
}

}  // namespace
