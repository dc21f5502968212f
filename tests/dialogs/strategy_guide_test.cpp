// The strategy guide over a small guide file: the pages it reads (a contents page and chapters, every
// following element counted), paging with wrap-around, the pictures of a page with the cover, the
// drawn scale of the image buttons and a picture opened larger, the contents links, the page kept
// in the saved game across openings and a restart, and the guide files it refuses.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/TutorialEvents.h"
#include "dialogs/StrategyGuide.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/resources/BitmapFont.h"
#include "engine/system/InputEvent.h"
#include "gui/TextBox.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "tests/dialogs/PlayerDialogsFixture.h"

namespace {

// A contents page and two chapters of two pages; the second chapter's second page is an element of
// another name (every following sibling is a page), and a chapter line repeats a page title.
const char* kGuideBody =
    "<resources>guide/guide.res</resources>"
    "<toc><h2>Contents</h2><ul><li>Garden</li><li>Attic</li><li>Nowhere</li></ul></toc>"
    "<guide>"
    "<chapter><h2>Garden</h2>"
    "<page><img src=\"pic_a\" position=\"0\"/><img src=\"pic_b\" position=\"3\"/><ul><li>Find the lamp</li></ul></page>"
    "<page><ul><li>Attic</li><li>Light it</li></ul></page></chapter>"
    "<chapter><h2>Attic</h2><page><ul><li>Go up</li></ul></page><leaf><img src=\"missing\" position=\"1\"/></leaf></chapter>"
    "</guide>";

// SetUp writes the sprites and selects a profile, but the guide itself does not exist until a test
// calls LoadGuide. After that a test drives the dialog through Click, Frame or the host's pointer,
// and reads the outcome from the controls or from the saved page.
struct GuideTest : PlayerDialogsFixture {
    void SetUp() override {
        PlayerDialogsFixture::SetUp();
        WritePng("guide/pic.png", 8, 8);
        // The two sprites differ in size, 40 by 20 and 60 by 30, so a test can tell from a width
        // alone which picture landed in a button. The sizes come from the rects, not from the 8 by
        // 8 texture.
        Write("guide/guide.res", "Texture tex_pic { filename = \"guide/pic.png\" }\n"
                                 "Sprite pic_a { texture = tex_pic rect = 0, 0, 40, 20 }\n"
                                 "Sprite pic_b { texture = tex_pic rect = 0, 0, 60, 30 }\n");
        WriteEvenFont({"fonts/even.xml"}, true);
        font = std::make_unique<BitmapFont>("fonts/even.xml");
        profile = GetProfileManager().AddProfile(L"Anna", "Recruit");
        ASSERT_NE(profile, nullptr);
        GetProfileManager().SelectProfile(L"Anna");
        // The flag lives outside the fixture, so it is cleared here; otherwise a value left by
        // another test could pass for the one that closing the guide sets.
        GetTutorialEvents().notebookClosed = false;
    }
    // Builds the whole screen and returns the guide, or null if it was not created, which is why
    // the tests assert on the result. `keys` is spliced into the dialog's own settings, for
    // example a scale_image, and `dataFile` can point the dialog away from the file written here.
    CStrategyGuide* LoadGuide(const std::string& body = kGuideBody, const std::string& keys = "",
                              const std::string& dataFile = "Data/Guide/guide.xml") {
        // The body goes to this path whatever `dataFile` says, so a case naming another file is
        // refused for its path while a readable guide lies in place.
        Write("Data/Guide/guide.xml", body);
        // The control names have to match the ones given to btn_next, text_caption, cover and the
        // other keys of the dialog below; renaming one here means renaming it there too.
        std::string kids = Ctrl("BgBackGround", "<type>BackGround</type><id>1</id>", "CBackGround") +
                           Ctrl("next", "<type>Button</type><id>2</id>", "CButton") +
                           Ctrl("prev", "<type>Button</type><id>3</id>", "CButton") +
                           Ctrl("begin", "<type>Button</type><id>4</id>", "CButton") +
                           Ctrl("caption", "<type>Text</type><id>5</id>", "CText") +
                           Ctrl("desc", "<type>TextBox</type><id>6</id><pos x=\"10\" y=\"40\"/><size x=\"300\" y=\"200\"/>"
                                "<style>TS_MULTILINE</style>",
                                "CTextBox") +
                           Ctrl("count", "<type>Text</type><id>7</id>", "CText") +
                           Ctrl("cover", "<type>BackGround</type><id>8</id>", "CBackGround") +
                           Ctrl("button_close", "<type>Button</type><id>9</id>", "CButton") +
                           Ctrl("button_notepad", "<type>Button</type><id>10</id>", "CButton");
        // Five buttons, img0 to img4 with ids 20 to 24. The position attribute of a picture picks
        // the button, so position 3 lands in img3.
        for (int slot = 0; slot < 5; ++slot)
            kids += Ctrl("img" + std::to_string(slot),
                         "<type>Button</type><id>" + std::to_string(20 + slot) + "</id><pos x=\"400\" y=\"100\"/>", "CButton");
        // Both layouts are pulled in through ext_path when the screen loads, so they have to be on
        // disk before LoadScreen runs.
        WriteLayout("guide_kids.xml", kids);
        WriteLayout("picture_kids.xml", Ctrl("MainBackGround", "<type>BackGround</type><id>1</id>", "CBackGround"));
        // The position 100, 50 is repeated as plain numbers in PointAtLine, so moving the dialog
        // means changing that helper too. The open_dialog value has to name the second control,
        // the one that shows a picture larger.
        LoadScreen(Ctrl("strategy_guide",
                        "<type>Dialog</type><visible>0</visible><pos x=\"100\" y=\"50\"/><blackout>0</blackout>"
                        "<data_file>" + dataFile + "</data_file><btn_next>next</btn_next><btn_prev>prev</btn_prev>"
                        "<btn_return_begin>begin</btn_return_begin><text_caption>caption</text_caption>"
                        "<text_description>desc</text_description><text_count>count</text_count><cover>cover</cover>"
                        "<btn_image_0>img0</btn_image_0><btn_image_1>img1</btn_image_1><btn_image_2>img2</btn_image_2>"
                        "<btn_image_3>img3</btn_image_3><btn_image_4>img4</btn_image_4><open_dialog>picture</open_dialog>" +
                            keys + "<ext_path>guide_kids.xml</ext_path>",
                        "CStrategyGuide") +
                   Ctrl("picture", "<type>Dialog</type><visible>0</visible><ext_path>picture_kids.xml</ext_path>",
                        "CDlgOpenPicture"));
        guide = Dialog<CStrategyGuide>("strategy_guide");
        // The text box gets the font by hand because its line height decides which contents line
        // lies under the pointer. The null check lets a failed load reach the caller's assertion
        // instead of crashing here.
        if (guide)
            if (auto* box = dynamic_cast<CTextBox*>(guide->GetControl("desc"))) box->fontObject = font.get();
        return guide;
    }
    // Sends the message through the event manager with the control's address as the sender. No
    // pointer, hit test or frame takes part, so a hidden button can be clicked this way as well.
    void Click(const char* control) {
        GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(guide->GetControl(control)));
    }
    std::wstring TextOf(const char* control) { return guide->GetControl(control)->GetText(); }
    // Needs both flags, so a false answer means that at least one of them is off, not that both
    // are.
    bool Shown(const char* control) {
        CBaseGui* c = guide->GetControl(control);
        return c->IsVisible() && c->IsEnabled();
    }
    // Puts the pointer on contents line `line` (20 high, from y 40 of the dialog at y 50).
    void PointAtLine(int line) {
        host.mouseX = 100 + 10 + 50;
        host.mouseY = 50 + 40 + 20.0f * static_cast<float>(line) + 5;
    }
    // Reads through the pointer taken in SetUp, so it is for use before the profile manager is
    // reset; after a reset the tests ask the manager for the current profile instead.
    int Saved() { return profile->GetActiveSaveLocation().m_nGuidePage; }

    Profile* profile = nullptr;
    // The fixture keeps ownership; the text box receives just the raw pointer in LoadGuide.
    std::unique_ptr<BitmapFont> font;
    CStrategyGuide* guide = nullptr;
};

TEST_F(GuideTest, TheContentsAndTheChaptersGiveFivePagesWithTitlesLinesAndCount) {
    ASSERT_NE(LoadGuide(), nullptr);
    // One contents page, two pages of the first chapter, and a page plus a leaf of the second make
    // five.
    ASSERT_EQ(guide->pages.size(), 5u);
    EXPECT_EQ(guide->GetRenderPriority(), 50);
    // The heading belongs to the chapter, so both of its pages carry the same title. That is why a
    // jump by title has to choose the first match.
    const std::wstring titles[] = {L"Contents", L"Garden", L"Garden", L"Attic", L"Attic"};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(guide->pages[i].title, titles[i]) << i;
    // Nowhere counts as a link as well, although no page has that title: being on the contents
    // page makes the link, not having a target.
    for (const auto& line : guide->pages[0].lines) EXPECT_TRUE(line.link);
    EXPECT_EQ(guide->pages[2].lines.size(), 2u);
    EXPECT_FALSE(guide->pages[2].lines[0].link) << "a chapter line is never a link, even when it names a title";
    EXPECT_EQ(guide->pages[4].images.size(), 1u) << "an element of another name after a page is a page too";

    guide->Show();
    EXPECT_EQ(TextOf("caption"), L"Contents");
    EXPECT_EQ(TextOf("count"), L"1");
    EXPECT_EQ(TextOf("desc"), L"Garden\u2665Attic\u2665Nowhere\u2665") << "every line followed by the line break";
}

TEST_F(GuideTest, PagingWrapsBothWaysByButtonsAndKeys) {
    ASSERT_NE(LoadGuide(), nullptr);
    guide->Show();
    Click("prev");
    EXPECT_EQ(guide->pageIndex, 4) << "Previous on the first page goes to the last";
    EXPECT_EQ(TextOf("count"), L"5");
    Click("next");
    EXPECT_EQ(guide->pageIndex, 0) << "Next on the last page goes to the first";
    // Two steps forward first, so that the return to the beginning has a distance to cover, from
    // index 2 to 0.
    Click("next");
    Click("next");
    Click("begin");
    EXPECT_EQ(guide->pageIndex, 0);
    struct KeyCase {
        int key;
        int from, to;
    };
    // Each arrow is tried once across the end and once in the middle. Space stands for a key that
    // does not page. The End case before it leaves 4 in the save, so finding 2 after Space proves
    // that the page is stored even when the key does not move it.
    for (const KeyCase& c : {KeyCase{KEY_RIGHT, 4, 0}, KeyCase{KEY_RIGHT, 1, 2}, KeyCase{KEY_LEFT, 0, 4}, KeyCase{KEY_LEFT, 3, 2},
                             KeyCase{KEY_HOME, 3, 0}, KeyCase{KEY_END, 1, 4}, KeyCase{KEY_SPACE, 2, 2}}) {
        // Setting the index alone changes nothing on screen, so ShowPage follows to bring the
        // dialog to the starting page before the key arrives.
        guide->pageIndex = c.from;
        guide->ShowPage();
        guide->OnPagingKey(c.key);
        EXPECT_EQ(guide->pageIndex, c.to) << "key " << c.key << " from " << c.from;
        EXPECT_EQ(Saved(), c.to) << "every page change is stored";
    }
}

TEST_F(GuideTest, APageShowsItsPicturesInTheirSlotsWithTheCoverAndHidesTheRest) {
    ASSERT_NE(LoadGuide(), nullptr);
    guide->Show();
    EXPECT_FALSE(Shown("cover")) << "the contents page has no picture";
    Click("next");
    // The first Garden page names positions 0 and 3, so slots 1, 2 and 4 have to stay hidden.
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_EQ(Shown(("img" + std::to_string(slot)).c_str()), slot == 0 || slot == 3) << slot;
    EXPECT_TRUE(Shown("cover"));
    CBaseGui* img3 = guide->GetControl("img3");
    ASSERT_NE(img3->GetCurrentFrameSprite(), nullptr);
    EXPECT_EQ(img3->GetCurrentFrameSprite()->GetWidth(), 60);
    EXPECT_EQ(img3->states.size(), 3u) << "three states, each the picture";
    // The layout gives the button no size; the 60 by 30 come from the rect of pic_b.
    EXPECT_EQ(img3->bounds.right, 60);
    EXPECT_EQ(img3->bounds.bottom, 30);
    // The second Garden page has text alone, so the button and the cover left by the page before
    // must be taken away again.
    Click("next");
    EXPECT_FALSE(Shown("img0"));
    EXPECT_FALSE(Shown("cover"));
    // Two steps lead from index 2 to the leaf page at index 4. Its image record exists, but the
    // sprite cannot be found, and the cover follows the pictures really shown rather than the
    // records.
    Click("next");
    Click("next");
    EXPECT_FALSE(Shown("img1")) << "a picture the resources lack is not shown";
    EXPECT_FALSE(Shown("cover"));
}

TEST_F(GuideTest, ImageButtonsAreDrawnAtTheImageScaleAndAClickOpensThePictureLarger) {
    // The setting is a percentage: 50 turns the widths 40 and 60 into 20 and 30.
    ASSERT_NE(LoadGuide(kGuideBody, "<scale_image>50</scale_image>"), nullptr);
    guide->Show();
    Click("next");
    while (guide->dialogState != CXDialog::Shown) Frame(guide, 0.5f);
    EXPECT_FLOAT_EQ(guide->imageScale, 50);

    auto* device = dynamic_cast<RecordingDevice*>(&engine->GfxRenderer()->Device());
    ASSERT_TRUE(engine->Gfx_BeginScene());
    // Drops what was recorded while the dialog was opening, so the widths below come from this one
    // Render.
    device->draws.clear();
    guide->Render();
    engine->Gfx_EndScene();
    std::vector<float> widths;
    // Vertices are taken four at a time as one quad, and the second x minus the first is its drawn
    // width. The bound q + 3 skips an incomplete group at the end instead of reading past it.
    for (const RecordedDraw& d : device->draws)
        for (size_t q = 0; q + 3 < d.vertices.size(); q += 4) widths.push_back(d.vertices[q + 1].x - d.vertices[q].x);
    EXPECT_NE(std::find(widths.begin(), widths.end(), 20.0f), widths.end()) << "the 40 wide picture drawn 20 wide";
    EXPECT_NE(std::find(widths.begin(), widths.end(), 30.0f), widths.end()) << "the 60 wide picture drawn 30 wide";
    // The scale is in force during drawing alone. If it stayed on the button, code that reads the
    // button afterwards would see half the size.
    EXPECT_FLOAT_EQ(guide->GetControl("img0")->scale.x, 1) << "full size again once drawn";

    Click("img3");
    auto* picture = Dialog<CXDialog>("picture");
    ASSERT_NE(picture, nullptr);
    // No frame has run since the click, so the dialog may still be opening; the check therefore
    // asks for not closed rather than fully shown.
    EXPECT_NE(picture->dialogState, CXDialog::Closed);
    // The larger view shows the sprite of the clicked slot at its own width of 60, without the 50
    // percent of the buttons.
    EXPECT_EQ(picture->GetControl("MainBackGround")->GetCurrentFrameSprite()->GetWidth(), 60);
}

TEST_F(GuideTest, AContentsLineUnderThePointerIsRedAndAPressJumpsToTheFirstPageOfThatTitle) {
    ASSERT_NE(LoadGuide(), nullptr);
    guide->Show();
    auto* box = dynamic_cast<CTextBox*>(guide->GetControl("desc"));
    // Guards the indexing below, which would run past the end if the text had not been split into
    // lines.
    ASSERT_GE(box->lines.size(), 3u);
    PointAtLine(1);
    // Moving the pointer has no effect by itself; the colour and the cursor are set while a frame
    // runs.
    Frame(guide, 0.01f);
    EXPECT_EQ(box->lines[0].text->Colours().front(), 0xFFFFFFFFu);
    EXPECT_EQ(box->lines[1].text->Colours().front(), 0xFFFF0000u) << "the line under the pointer";
    ASSERT_FALSE(host.cursors.empty());
    EXPECT_EQ(host.cursors.back()[0], 8) << "the hand over a link";
    // The host keeps this state until the test changes it, so it is cleared after one frame; a
    // second frame with it still set could count as another press.
    host.pressed = true;
    Frame(guide, 0.01f);
    host.pressed = false;
    EXPECT_EQ(guide->pageIndex, 3) << "\"Attic\" is the first page of the second chapter";

    guide->pageIndex = 0;
    guide->ShowPage();
    PointAtLine(2);
    // The button stays down from here on, so the frame on page 2 further below also proves that a
    // press on an ordinary line does not jump.
    host.pressed = true;
    Frame(guide, 0.01f);
    EXPECT_EQ(guide->pageIndex, 0) << "a line naming no page title does nothing";

    guide->pageIndex = 2;
    guide->ShowPage();
    PointAtLine(0);
    // Removes the hand recorded over the contents links, so an empty list afterwards means that
    // this frame set no cursor.
    host.cursors.clear();
    Frame(guide, 0.01f);
    EXPECT_EQ(guide->pageIndex, 2) << "\"Attic\" on a chapter page is no link";
    EXPECT_TRUE(host.cursors.empty());
    host.pressed = false;

    box->fontObject->lineHeight = 0;
    guide->pageIndex = 0;
    guide->ShowPage();
    EXPECT_EQ(guide->LineUnderPointer(box), -1) << "a font without a line height puts no line under the pointer";
}

TEST_F(GuideTest, ThePageIsKeptInTheSavedGameAcrossOpeningsAndARestart) {
    ASSERT_NE(LoadGuide(), nullptr);
    guide->Show();
    Click("next");
    Click("next");
    guide->Close(0);
    EXPECT_TRUE(guide->result) << "the guide closes with true whatever is asked";
    EXPECT_TRUE(GetTutorialEvents().notebookClosed);
    EXPECT_EQ(Saved(), 2);
    // Closing takes several frames. The limit of 20 keeps the test from hanging if the dialog
    // never reaches the closed state.
    for (int i = 0; i < 20 && guide->dialogState != CXDialog::Closed; ++i) Frame(guide, 0.5f);
    // Wipes the index held by the dialog, so the 2 found after Show can come from nothing but the
    // save.
    guide->pageIndex = 0;
    guide->Show();
    EXPECT_EQ(guide->pageIndex, 2);
    EXPECT_EQ(TextOf("count"), L"3");

    // The close saved the game: a fresh start of the profiles reads the page back.
    GetProfileManager().Reset();
    // Reset and LoadProfiles play the part of a restart. From here the result is read through
    // `again`, not through the fixture's pointer.
    GetProfileManager().LoadProfiles();
    Profile* again = GetProfileManager().GetCurrentProfile();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetActiveSaveLocation().m_nGuidePage, 2);
}

TEST_F(GuideTest, ASavedPageBeyondTheGuideShowsNothingUntilPagingBringsItBack) {
    ASSERT_NE(LoadGuide(), nullptr);
    guide->Show();
    EXPECT_EQ(TextOf("count"), L"1");
    // The guide has five pages, so 9 lies outside the valid indices 0 to 4.
    profile->GetActiveSaveLocation().m_nGuidePage = 9;
    guide->Close(1);
    for (int i = 0; i < 20 && guide->dialogState != CXDialog::Closed; ++i) Frame(guide, 0.5f);
    // Written a second time because closing may have stored the page shown; Show has to meet the
    // 9.
    profile->GetActiveSaveLocation().m_nGuidePage = 9;
    guide->Show();
    EXPECT_EQ(TextOf("count"), L"1") << "nothing changed";
    // The index really was 9: a step from an index of 0 would have given 1. Next therefore wraps
    // from anything at or beyond the last page, not just from index 4.
    Click("next");
    EXPECT_EQ(guide->pageIndex, 0) << "Next wraps to the first page";
    EXPECT_EQ(TextOf("caption"), L"Contents");
}

TEST_F(GuideTest, WithoutAProfileThePageIsNeitherReadNorStoredAndNothingIsSaved) {
    ASSERT_NE(LoadGuide(), nullptr);
    // Planted before the reset, so that a guide still reading the old profile would open at 3
    // instead of 0.
    profile->GetActiveSaveLocation().m_nGuidePage = 3;
    GetProfileManager().Reset();
    guide->Show();
    EXPECT_EQ(guide->pageIndex, 0);
    Click("next");
    guide->Close(1);
    EXPECT_EQ(GetProfileManager().GetCurrentProfile(), nullptr);
}

TEST_F(GuideTest, AGuideFileThatCannotBeReadLeavesTheGuideWithoutPagesAndALogLine) {
    struct Case {
        const char* what;
        std::string dataFile;
        bool write;
    };
    // The flag chooses the body: true writes cut-off XML, false writes the good guide and leaves
    // the refusal to the path.
    for (const Case& c : {Case{"missing", "Data/Guide/none.xml", false}, Case{"outside the game folder", "../x.xml", false},
                          Case{"not XML", "Data/Guide/guide.xml", true}}) {
        // Empties the log, so the single line counted below belongs to this load.
        TakeGameLog();
        ASSERT_NE(LoadGuide(c.write ? "<toc><h2>" : kGuideBody, "", c.dataFile), nullptr);
        EXPECT_TRUE(guide->pages.empty()) << c.what;
        EXPECT_EQ(TakeGameLog().size(), 1u) << c.what;
        // With no pages there is no last index to wrap to, so showing and paging must cope with an
        // empty list and leave the caption blank.
        guide->Show();
        Click("next");
        EXPECT_EQ(TextOf("caption"), L"") << c.what;
    }
}

}  // namespace
