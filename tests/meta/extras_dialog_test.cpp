// The notice of an opened extra (its text and its picture about a fixed centre) and the extras
// dialog: the "marker" category, views shown and hidden, the arrows' rules, the counters, the
// mosaic's counter or play button, the picture scaled into its frame and clipped to it, and the
// overlays of the items.
#include <gtest/gtest.h>

#include "core/DebugDraw.h"
#include "core/EventManager.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine_Impl.h"
#include "gui/TextBox.h"
#include "meta/extras/ExtraContentOpenedDialog.h"
#include "meta/extras/ExtraDialog.h"
#include "tests/meta/ExtrasFixture.h"

namespace {

// Ids run from 0 to count - 1 and the first "enabled" of them are open: (3, 1) gives item 0 open
// and items 1 and 2 closed. A count of 11 with 7 open leaves 7 to 10 closed.
std::string ExtrasDialogElements(int count, int enabled, const std::string& extra = "") {
    std::string elements;
    for (int i = 0; i < count; ++i)
        elements += "<element id=\"" + std::to_string(i) + "\" enabled=\"" + (i < enabled ? "1" : "0") +
                    "\" spt_name=\"small\" " + extra + "/>";
    return elements;
}

// Groups, pictures and layout are written before StartExtras. Tests then change the profile's
// copies of the groups and reopen the dialog to see the effect.
struct ExtrasDialogTest : ExtrasFixture {
    void SetUp() override {
        ExtrasFixture::SetUp();
        WritePng("pics/wide.png", 800, 400);
        WritePng("pics/small.png", 8, 8);
        // Three shapes for the scaling rules: "wide" is larger than the frame in both directions,
        // "small" is a plain 8 x 8, and "flat" has a height of 0.
        Write("gui.res", "Texture wide_t { filename = \"pics/wide.png\" }\nTexture small_t { filename = \"pics/small.png\" }\n"
                         "Sprite wide { texture = wide_t rect = 0, 0, 800, 400 }\n"
                         "Sprite small { texture = small_t rect = 0, 0, 8, 8 }\n"
                         "Sprite flat { texture = small_t rect = 0, 0, 8, 0 }\n");
        // The groups are uneven on purpose: one wallpaper, one free-search item, three puzzles
        // with one open, eleven mosaic items with seven open, a closed group without elements, and
        // a closed concept-art item with an overlay sprite and an overlay control.
        WriteGroups({"<Group type=\"ET_WALLPAPERS\" enabled=\"1\"><element id=\"1\" enabled=\"1\" spt_name=\"wide\"/></Group>",
                     "<Group type=\"ET_FREE_SEARCH\" enabled=\"1\">" + ExtrasDialogElements(1, 1) + "</Group>",
                     "<Group type=\"ET_PUZZLES\" enabled=\"1\">" + ExtrasDialogElements(3, 1) + "</Group>",
                     "<Group type=\"ET_MOSAIC_IMAGE\" enabled=\"1\" enabled_image_spt_name=\"small\">" +
                         ExtrasDialogElements(11, 7) + "</Group>",
                     "<Group type=\"ET_OBJECTS\" enabled=\"0\" disabled_image_spt_name=\"small\"/>",
                     "<Group type=\"ET_CONCEPT_ART\" enabled=\"1\"><element id=\"0\" spt_name_disabled=\"small\" "
                     "disabled_textbox_render=\"0\"><sprite><spt_name_disabled>small</spt_name_disabled><pos x=\"30\" "
                     "y=\"40\"/></sprite><gui_ctrl><name>overlay_ctrl</name></gui_ctrl></element></Group>",
                     "<Group type=\"ET_EXTRA_GAMEPLAY\" enabled=\"0\"/>"});
        // This frame is the basis of the picture test: 400 x 300 at (100, 50), so its centre is
        // (300, 200) within the dialog.
        std::string kids = Ctrl("image", "<type>BackGround</type><id>1</id><pos x=\"100\" y=\"50\"/><size x=\"400\" y=\"300\"/>");
        // The counter runs on through both loops, so the buttons get 2 to 14 and the texts 15 to
        // 23, and none clashes with the image's 1.
        int id = 2;
        for (const char* name : {"btn_left", "btn_right", "btn_set", "btn_save", "btn_play_extraGameplay",
                                 "btn_play_extraGameplay2", "btn_play_freeSearch", "btn_play_puzzle", "btn_play_mosaic",
                                 "btn_wallpapers", "btn_puzzles", "btn_extra_gameplay", "overlay_ctrl"})
            kids += Ctrl(name, "<type>Button</type><id>" + std::to_string(id++) + "</id>");
        for (const char* name : {"wallpapers_text_count", "minigame_text_count", "hidden_text_count", "concept_text_count",
                                 "mosaica_text_count", "objects_text_count", "title_wallpapers", "title_puzzles",
                                 "title_extra_gameplay"})
            kids += Ctrl(name, "<type>Text</type><id>" + std::to_string(id++) + "</id>");
        WriteLayout("extra_kids.xml", kids);
        // The dialog's own offset of (20, 10) is not zero, so a drawing step that forgets to add
        // it gives wrong screen positions in the tests below.
        StartExtras(Ctrl("extra_dialog", "<type>Dialog</type><visible>0</visible><pos x=\"20\" y=\"10\"/>"
                                         "<ext_path>extra_kids.xml</ext_path>",
                         "CExtraDialog"));
        Player(L"Anna");
        dialog = dynamic_cast<CExtraDialog*>(Top(2, "extra_dialog"));
        ASSERT_NE(dialog, nullptr);
        dialog->LoadParams();
    }
    void Open(const char* marker) {
        // The marker has to be set before Show, which chooses the category from it. This helper
        // does not close the dialog, so tests that open it again call Close themselves.
        dialog->SetParamValue("marker", marker);
        dialog->Show();
    }
    CBaseGui* Kid(const char* name) { return dialog->GetControl(name); }
    void Click(const char* name) { GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(Kid(name))); }
    std::wstring Text(const char* name) { return Kid(name)->GetText(); }
    // The cast to a reference throws std::bad_cast if the engine runs on another device, so a
    // wrong setup fails at once instead of reading through a null pointer.
    RecordingDevice& Device() { return dynamic_cast<RecordingDevice&>(static_cast<Engine_Impl*>(engine)->GfxRenderer()->Device()); }
    // The dialog drawn once; every quad as (x, y, width, height) with the clip it was drawn with.
    struct Quad {
        float x, y, w, h;
        GfxRect clip;
    };
    std::vector<Quad> Drawn() {
        // Drops what earlier frames recorded, so the result holds this one rendering only.
        Device().draws.clear();
        engine->Gfx_BeginScene();
        dialog->Render();
        engine->Gfx_EndScene();
        std::vector<Quad> quads;
        for (const RecordedDraw& d : Device().draws)
            for (size_t q = 0; q + 3 < d.vertices.size(); q += 4)
                quads.push_back({d.vertices[q].x, d.vertices[q].y, d.vertices[q + 2].x - d.vertices[q].x,
                                 d.vertices[q + 2].y - d.vertices[q].y, d.call.clip});
        return quads;
    }

    CExtraDialog* dialog = nullptr;
};

TEST_F(ExtrasDialogTest, TheMarkerChoosesTheFirstCategory) {
    // Markers are matched by exact case, and anything unknown, the empty text included, falls back
    // to category 1. OBJECTS is chosen even though its group is closed.
    const std::pair<const char*, int> cases[] = {{"OBJECTS", 7}, {"PUZZLES", 5}, {"EXTRA_GAMEPLAY", 0}, {"objects", 1}, {"", 1}};
    for (const auto& [marker, category] : cases) {
        Open(marker);
        EXPECT_EQ(dialog->currentCategory, category) << marker;
        dialog->Close(0);
        // Closing clears the category, so the next Show picks it from the marker again and does
        // not resume the last view.
        EXPECT_EQ(dialog->currentCategory, -1);
    }
}

TEST_F(ExtrasDialogTest, ViewsShowTheirTitleAndCountersAndHideTheOthers) {
    Open("PUZZLES");
    EXPECT_TRUE(Kid("title_puzzles")->IsVisible());
    EXPECT_TRUE(Kid("minigame_text_count")->IsVisible());
    // The first number is the place of the shown item counted from 1, not the number of open ones:
    // one step to the right makes it "2 / 3" while still only one puzzle is open.
    EXPECT_EQ(Text("minigame_text_count"), L"1 / 3");
    EXPECT_TRUE(Kid("btn_play_puzzle")->IsEnabled()) << "the first item (opened ones first) is open";
    // Changes category while the dialog stays open, so the old view's title and counter have to be
    // hidden by the switch itself. The new group has no elements, which must not break the view.
    Click("btn_extra_gameplay");
    EXPECT_EQ(dialog->currentCategory, 0);
    EXPECT_FALSE(Kid("minigame_text_count")->IsVisible());
    EXPECT_FALSE(Kid("title_puzzles")->IsVisible());
    EXPECT_TRUE(Kid("title_extra_gameplay")->IsVisible());
    EXPECT_FALSE(Kid("btn_play_extraGameplay")->IsEnabled());
    EXPECT_FALSE(Kid("btn_play_extraGameplay2")->IsEnabled()) << "the chapter's first item is closed";
    Click("btn_wallpapers");
    EXPECT_TRUE(Kid("wallpapers_text_count")->IsVisible());
    EXPECT_EQ(Text("wallpapers_text_count"), L"1 / 1");
}

TEST_F(ExtrasDialogTest, TheArrowsFollowTheGroupsAndTheirEnds) {
    Open("WALLPAPERS");
    EXPECT_FALSE(Kid("btn_left")->IsEnabled());
    EXPECT_TRUE(Kid("btn_right")->IsEnabled()) << "an open wallpaper group enables it, even with one item";
    // The enabled arrow does not promise a next item, so the handler has to check the end of the
    // list itself.
    Click("btn_right");
    EXPECT_EQ(dialog->currentPosition, 0) << "there is no next item";
    dialog->Close(0);
    Open("FREE_SEARCH");
    EXPECT_FALSE(Kid("btn_right")->IsEnabled()) << "one free-search item has nothing to browse";

    // Switching from a view with a single item must work the arrows out afresh for the new group.
    Click("btn_puzzles");
    EXPECT_TRUE(Kid("btn_right")->IsEnabled());
    Click("btn_right");
    EXPECT_EQ(Text("minigame_text_count"), L"2 / 3");
    EXPECT_FALSE(Kid("btn_play_puzzle")->IsEnabled()) << "a closed item is browsed too";
    EXPECT_TRUE(Kid("btn_left")->IsEnabled());
    // Moves to position 2, the last of three, where the right arrow goes off. The two steps back
    // then pass the middle, with both arrows on, and end at position 0 with only the right one.
    Click("btn_right");
    EXPECT_FALSE(Kid("btn_right")->IsEnabled()) << "the last item";
    Click("btn_left");
    EXPECT_TRUE(Kid("btn_right")->IsEnabled());
    EXPECT_TRUE(Kid("btn_left")->IsEnabled());
    Click("btn_left");
    EXPECT_FALSE(Kid("btn_left")->IsEnabled()) << "the first item";
    EXPECT_EQ(Text("minigame_text_count"), L"1 / 3");
}

TEST_F(ExtrasDialogTest, TheMosaicCountsItsOpenItemsUntilAllButOneAreThere) {
    Open("MOSAIC_IMAGE");
    EXPECT_TRUE(Kid("mosaica_text_count")->IsVisible());
    // One of the eleven items is left out of the total, hence 10. Here the first number does count
    // open items, 7 of them, unlike the puzzles' counter.
    EXPECT_EQ(Text("mosaica_text_count"), L"7 / 10");
    EXPECT_FALSE(Kid("btn_play_mosaic")->IsVisible());
    dialog->Close(0);
    ExtraGroup* mosaic = GetExtrasManager().GetGroup(ET_MOSAIC_IMAGE, false);
    // Opens items 7, 8 and 9, which makes ten of eleven. Item 10 stays closed, so the button has
    // to appear with one item still missing.
    for (int i = 7; i < 10; ++i) mosaic->elements[i].enabled = true;
    Open("MOSAIC_IMAGE");
    EXPECT_FALSE(Kid("mosaica_text_count")->IsVisible());
    EXPECT_TRUE(Kid("btn_play_mosaic")->IsVisible());
    EXPECT_TRUE(Kid("btn_play_mosaic")->IsEnabled());
}

TEST_F(ExtrasDialogTest, APictureIsScaledIntoItsFrameCentredAndClipped) {
    // The clip values expected below are in this 800 x 600 design space.
    GetClipSettings().hasProfile = true;
    GetClipSettings().designWidth = 800;
    GetClipSettings().designHeight = 600;
    Open("WALLPAPERS");
    CBaseGui* image = Kid("image");
    Sprite* wide = image->GetCurrentFrameSprite();
    ASSERT_NE(wide, nullptr);
    // The larger of the two ratios is used: 400 / 800 = 0.5 and 300 / 400 = 0.75. The picture
    // becomes 600 x 300, filling the frame's height and reaching past it on both sides; with 0.5
    // it would leave empty bands above and below.
    EXPECT_FLOAT_EQ(wide->scaleX, 0.75f);
    EXPECT_FLOAT_EQ(wide->scaleY, 0.75f);
    // Frame centre minus half the drawn width: 100 + 200 - 300 = 0. The control itself is moved,
    // so its position is no longer the frame's left edge of 100.
    EXPECT_FLOAT_EQ(image->position.x, 100 + 200 - 300);
    EXPECT_FLOAT_EQ(image->position.y, 50);
    bool found = false;
    // The picture is recognised by its drawn size, with half a pixel of tolerance, because the
    // dialog draws other quads in the same frame.
    for (const Quad& q : Drawn())
        if (std::abs(q.w - 600) < 0.5f && std::abs(q.h - 300) < 0.5f) {
            found = true;
            EXPECT_FLOAT_EQ(q.x, 20 + 0);
            EXPECT_FLOAT_EQ(q.y, 10 + 50);
            // On screen the picture runs from 20 to 620 and the clip from 120 to 520, which is the
            // frame moved by the dialog's offset.
            EXPECT_EQ(q.clip.x, 20 + 100) << "the outer 100 on each side are cut";
            EXPECT_EQ(q.clip.w, 400);
            EXPECT_EQ(q.clip.h, 300);
        }
    EXPECT_TRUE(found) << "the picture is drawn 600 x 300";
    // The clip settings are global, so the defaults are put back for the tests that follow.
    GetClipSettings() = ClipSettings{};

    // A height of 0 gives no usable scale. The picture shown before must go away too, and not stay
    // under the new item.
    dialog->ShowPicture("flat");
    EXPECT_EQ(image->GetCurrentFrameSprite(), nullptr) << "a sprite without height shows nothing";
    dialog->ShowPicture("nothing");
    EXPECT_EQ(image->GetCurrentFrameSprite(), nullptr);
}

TEST_F(ExtrasDialogTest, AClosedItemDrawsItsSpritesAndControlsButNotItsTextBoxesWhenAsked) {
    ExtraElement& art = GetExtrasManager().GetGroup(ET_CONCEPT_ART, false)->elements[0];
    // A text box that logs its calls, so the test can count how often it is rendered. It is
    // created bare because the element takes it over in the next steps.
    auto* box = new guitest::Recording<CTextBox>();
    box->name = "caption";
    // The element becomes the owner, and the deleter passes the box to DeleteControl when the last
    // holder lets go.
    art.text_boxes.push_back(ExtraTextBox(box, [](CTextBox* b) { CBaseGui::DeleteControl(b); }));
    Open("CONCEPT_ART");
    // Cleared after Open, so only the calls of the one frame drawn next are counted.
    guitest::Calls().clear();
    const std::vector<Quad> quads = Drawn();
    const auto calls = guitest::Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "caption:render"), 0);
    // The control is an ordinary child of the dialog as well as an overlay named by the item, so a
    // single frame renders it at least twice.
    EXPECT_GE(std::count(calls.begin(), calls.end(), "overlay_ctrl:render"), 2) << "drawn once more on top";
    bool sprite = false;
    // The place is the dialog's (20, 10) plus the sprite's own (30, 40), which gives (50, 50); the
    // width of 8 tells it from larger quads.
    for (const Quad& q : quads) sprite = sprite || (q.x == 20 + 30 && q.y == 10 + 40 && q.w == 8);
    EXPECT_TRUE(sprite) << "the closed look of the overlay sprite at the dialog's place plus its own";

    // The parameter is changed while the dialog is open and has to take effect on the next frame,
    // without showing the dialog again.
    art.params["disabled_textbox_render"] = "1";
    guitest::Calls().clear();
    Drawn();
    EXPECT_EQ(std::count(guitest::Calls().begin(), guitest::Calls().end(), "caption:render"), 1);
    // The sprites cached for drawing are stored in the group's elements, which live on after the
    // dialog. Release has to clear them there, or the elements would keep pointers to sprites that
    // belonged to the dialog.
    dialog->Release();
    EXPECT_EQ(art.sprites[0].cached_disabled, nullptr) << "the cache is the dialog's";
}

TEST_F(ExtrasDialogTest, TheNoticeShowsItsTextAndKeepsItsPictureCentre) {
    auto* notice = dynamic_cast<CExtraContentOpenedDialog*>(Notice());
    ASSERT_NE(notice, nullptr);
    ExtraElement element;
    // The value is a token and not the text itself; the notice shows what the localization has for
    // it.
    element.params["on_enable_dialog_text"] = "wall2";
    element.image_spt_name = "wide";
    notice->SetElement(&element);
    EXPECT_EQ(NoticeText(), L"A new wallpaper");
    CBaseGui* image = notice->GetControl("screen_image");
    // Half of the 800 x 400 sprite is taken off the centre, which puts the corner at (-370, -180).
    EXPECT_FLOAT_EQ(image->position.x, 30 - 400) << "centred on (30, 20)";
    EXPECT_FLOAT_EQ(image->position.y, 20 - 200);
    element.image_spt_name = "small";
    notice->SetElement(&element);
    // The 8 x 8 sprite gives 30 - 4 = 26 and 20 - 4 = 16. The centre must be kept apart from the
    // image's position, as working from the last corner would shift each new picture.
    EXPECT_FLOAT_EQ(image->position.x, 26) << "no drift after several notices";
    EXPECT_FLOAT_EQ(image->position.y, 16);
    Sprite* small = image->GetCurrentFrameSprite();
    element.image_spt_name.clear();
    element.params["on_enable_dialog_text"] = "empty";
    notice->SetElement(&element);
    EXPECT_EQ(image->GetCurrentFrameSprite(), small) << "no picture named: the last one stays";
    EXPECT_EQ(NoticeText(), L"empty") << "a token whose text is empty shows itself";
    // Without the parameter there is no token to show, so the text becomes empty instead of
    // keeping the previous one.
    element.params.clear();
    notice->SetElement(&element);
    EXPECT_EQ(NoticeText(), L"");
    // A null element is accepted and also leaves the text empty.
    notice->SetElement(nullptr);
    EXPECT_EQ(NoticeText(), L"");
}

}  // namespace
