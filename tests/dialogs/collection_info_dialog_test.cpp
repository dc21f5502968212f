// The collection info page over a small data file and a real profile: the entries in the order of
// the dialog's controls (unknown and repeated buttons dropped), buttons enabled by the item counters,
// tooltips and the detail panel of the topmost button, the idle movies and their stop event, the
// ambient sounds, and OK closing the panel before the dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dialogs/CollectionInfoDialog.h"
#include "gui/Button.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "tests/dialogs/PlayerDialogsFixture.h"

namespace {

// Each object covers one case: fox has a panel with text and picture, owl has text, a movie and a
// sound, cat has just a tooltip, ghost names a button that does not exist, and the last two name
// buttons already taken. The file's order (fox, owl, cat) differs from the controls' order on
// purpose of the order test. Equal minimum and maximum delays fix the owl's wait at exactly one
// second.
const char* kInfoFile =
    "<objects>"
    "<object name=\"fox\"><parent_button_name>btn_fox</parent_button_name><open_dialog_on_click><dialog_name>panel</dialog_name>"
    "<text_ctrl>panel_text</text_ctrl><text_token>fox_text</text_token><image_ctrl>panel_pic</image_ctrl>"
    "<image_name>pic</image_name><tooltip>tip_fox</tooltip></open_dialog_on_click></object>"
    "<object name=\"owl\"><parent_button_name>btn_owl</parent_button_name><open_dialog_on_click><dialog_name>panel</dialog_name>"
    "<text_ctrl>panel_text</text_ctrl><text_token>owl_text</text_token><tooltip>tip_owl</tooltip></open_dialog_on_click>"
    "<idle_movie name=\"mv_owl\" state_anim=\"2\" start_delay_min=\"1\" start_delay_max=\"1\"/><env_sound name=\"snd_owl\"/></object>"
    "<object name=\"cat\"><parent_button_name>btn_cat</parent_button_name><open_dialog_on_click><tooltip>tip_cat</tooltip>"
    "</open_dialog_on_click></object>"
    "<object name=\"ghost\"><parent_button_name>btn_none</parent_button_name></object>"
    "<object name=\"owl_twin\"><parent_button_name>btn_owl</parent_button_name></object>"
    "<object><parent_button_name>btn_cat</parent_button_name></object>"
    "</objects>";

// The dialog is loaded but not shown when a test starts. A test first gives the profile its items
// with Own, then calls Open, then drives the pointer and the frames.
struct InfoTest : PlayerDialogsFixture {
    void SetUp() override {
        PlayerDialogsFixture::SetUp();
        profile = GetProfileManager().AddProfile(L"Anna", "Recruit");
        ASSERT_NE(profile, nullptr);
        GetProfileManager().SelectProfile(L"Anna");
        // The data file, the picture and the child layouts have to exist before LoadScreen,
        // because the entries are already built by the load: the first test reads them without
        // ever showing the dialog.
        Write("Data/Info/info.xml", kInfoFile);
        WritePng("info/pic.png", 8, 8);
        Write("info/info.res", "Texture tex { filename = \"info/pic.png\" }\nSprite pic { texture = tex rect = 0, 0, 8, 8 }\n");
        auto button = [](const char* name, int id, int x, int y) {
            return Ctrl(name,
                        "<type>Button</type><id>" + std::to_string(id) + "</id><pos x=\"" + std::to_string(x) + "\" y=\"" +
                            std::to_string(y) + "\"/><size x=\"40\" y=\"40\"/>",
                        "CButton");
        };
        // The owl's and the fox's buttons overlap in (30-50, 30-50); the fox's comes later.
        Write("info_kids.xml", "<gui name=\"k\"><Resources>info/info.res</Resources><pos x=\"0\" y=\"0\"/><ctrls>" +
                                   Ctrl("btn_cat_label", "<type>Text</type><id>20</id>", "CText") + button("btn_owl", 1, 10, 10) +
                                   button("btn_fox", 2, 30, 30) + button("btn_cat", 3, 200, 10) + button("ok", 9, 300, 300) +
                                   Ctrl("panel",
                                        "<type>BackGround</type><id>4</id><visible>0</visible><delta_second x=\"0\" y=\"50\"/>"
                                        "<ext_path>panel_kids.xml</ext_path>",
                                        "CBackGround") +
                                   "</ctrls></gui>");
        WriteLayout("panel_kids.xml", Ctrl("panel_text", "<type>Text</type><id>1</id>", "CText") +
                                          Ctrl("panel_pic", "<type>BackGround</type><id>2</id>", "CBackGround"));
        LoadScreen(Ctrl("CollectionInfo_dialog",
                        "<type>Dialog</type><visible>0</visible><pos x=\"100\" y=\"100\"/><blackout>0</blackout><ok_id>9</ok_id>"
                        "<data_file>Data/Info/info.xml</data_file><ext_path>info_kids.xml</ext_path>",
                        "CCollectionInfoDialog"));
        info = Dialog<CCollectionInfoDialog>("CollectionInfo_dialog");
        ASSERT_NE(info, nullptr);
    }
    // The counter goes by the object's name in the data file ("owl"), not by its button's name.
    void Own(const char* item) { profile->GetActiveSaveLocation().AddCounters(item, false); }
    // Takes a point in the dialog's own coordinates and adds the dialog's place, (100, 100), since
    // the host's mouse is in screen coordinates: (40, 40) becomes (140, 140).
    void PointAt(float x, float y) {
        host.mouseX = 100 + x;
        host.mouseY = 100 + y;
    }
    // The button is down for exactly one frame. The release is set afterwards without a frame of
    // its own, so the dialog notices it on the next one.
    void Press() {
        host.pressed = true;
        Frame(info, 0.01f);
        host.pressed = false;
    }
    // Runs frames until the opening ends, at most 40 of a quarter second (ten seconds), so a
    // dialog stuck in Opening fails the test's checks instead of hanging it.
    void Open() {
        info->Show();
        for (int i = 0; i < 40 && info->dialogState == CXDialog::Opening; ++i) Frame(info, 0.25f);
    }
    CBaseGui* Kid(const char* name) { return info->GetControl(name); }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const CollectionInfoEntry& e : info->entries) names.push_back(e.data.name);
        return names;
    }

    Profile* profile = nullptr;
    CCollectionInfoDialog* info = nullptr;
};

TEST_F(InfoTest, EntriesFollowTheDialogsControlsAndUnknownOrRepeatedButtonsAreDropped) {
    EXPECT_EQ(Names(), (std::vector<std::string>{"owl", "fox", "cat"}));
    EXPECT_TRUE(info->HasItem("owl"));
    EXPECT_FALSE(info->HasItem("ghost")) << "its button is not among the dialog's controls";
    EXPECT_FALSE(info->HasItem("owl_twin")) << "the first entry naming a button keeps it";
    // Names are compared with their case.
    EXPECT_FALSE(info->HasItem("Owl"));
    EXPECT_EQ(info->entries[1].panel, Kid("panel"));
    EXPECT_NE(info->entries[1].textCtrl, nullptr);
    EXPECT_EQ(info->okId, -1) << "the base does not bind the OK button again";
}

TEST_F(InfoTest, AnItemNotHeldKeepsADisabledButtonWithItsTooltipAndOpensNothing) {
    Own("fox");
    Open();
    EXPECT_FALSE(Kid("btn_cat")->IsEnabled());
    EXPECT_TRUE(Kid("btn_fox")->IsEnabled());
    // The cat's button covers 200-240 by 10-50, so this point is on it. The disabled button must
    // still give its tooltip.
    PointAt(210, 20);
    Press();
    EXPECT_EQ(host.popups, (std::vector<std::string>{"tip_cat"}));
    EXPECT_FALSE(Kid("panel")->IsVisible());
    EXPECT_EQ(info->openPanel, nullptr);
}

TEST_F(InfoTest, OnlyTheLaterOfTwoOverlappingButtonsReactsAndOpensItsPanel) {
    Own("fox");
    Own("owl");
    Open();
    // The point lies in both buttons, the owl's (10-50) and the fox's (30-70). A single tooltip in
    // the list shows that the owl's button did not react as well.
    PointAt(40, 40);
    Press();
    EXPECT_EQ(host.popups, (std::vector<std::string>{"tip_fox"}));
    EXPECT_TRUE(Kid("panel")->IsVisible());
    EXPECT_EQ(info->openPanel, Kid("panel"));
    EXPECT_EQ(Kid("panel")->GetControl("panel_text")->GetText(), L"fox_text");
    EXPECT_NE(Kid("panel")->GetControl("panel_pic")->GetCurrentFrameSprite(), nullptr);
    // The pointer stays where it was and only the list is emptied, so a tooltip or click let
    // through by the open panel would show up here.
    host.popups.clear();
    Press();
    EXPECT_TRUE(host.popups.empty()) << "no clicks while a panel is open";
}

TEST_F(InfoTest, OkClosesTheOpenPanelFirstAndTheDialogOnTheSecondPress) {
    Own("owl");
    Open();
    ASSERT_EQ(std::count(sounds.started.begin(), sounds.started.end(), "snd_owl"), 1) << "the held item's ambient sound";
    // The started names and the channels run in parallel, so the position of a name gives its
    // channel. The count asserted above makes sure the search finds one.
    const size_t owlChannel = static_cast<size_t>(
        std::find(sounds.started.begin(), sounds.started.end(), "snd_owl") - sounds.started.begin());
    // This point is on the owl's button alone, as the fox's starts at 30.
    PointAt(15, 15);
    Press();
    ASSERT_EQ(info->openPanel, Kid("panel"));
    // The message stands for a click on OK. No frame runs before the checks, so the panel must be
    // hidden and forgotten within the handler itself.
    GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(Kid("ok")));
    EXPECT_EQ(info->openPanel, nullptr);
    EXPECT_FALSE(Kid("panel")->IsVisible());
    EXPECT_EQ(info->dialogState, CXDialog::Shown);
    GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(Kid("ok")));
    // Either state will do, as a closing effect may still be running.
    EXPECT_TRUE(info->dialogState == CXDialog::Closing || info->dialogState == CXDialog::Closed);
    EXPECT_FALSE(Kid("btn_owl")->IsEnabled()) << "closing disables the buttons";
    EXPECT_FALSE(sounds.channels[owlChannel]->playing) << "and stops the ambient sounds";
}

TEST_F(InfoTest, AnIdleMoviePlaysAfterItsDelayAndOnlyItsOwnStopEventEndsIt) {
    Own("owl");
    Open();
    CollectionInfoEntry& owl = info->entries[0];
    // Off every button, so that hovering does not disturb the state of the owl's button.
    PointAt(500, 500);
    // 0.6 seconds is short of the delay of one, and the second frame brings the total to 1.2.
    Frame(info, 0.6f);
    EXPECT_FALSE(owl.playing);
    Frame(info, 0.6f);
    EXPECT_TRUE(owl.playing) << "the second of delay is over";
    // The movie starts in the frame before, and one more frame lets the button take the state from
    // state_anim.
    Frame(info, 0.01f);
    EXPECT_EQ(static_cast<CButton*>(Kid("btn_owl"))->GetButtonState(), 2) << "the state held while the movie plays";

    // The movie's name is pushed before the message is sent, because the handler reads it from
    // there to tell whose movie stopped.
    GetEventManager().PushMessageParam("mv_fox");
    GetEventManager().SendMessage(1, 25, 0);
    EXPECT_TRUE(owl.playing) << "another movie's stop changes nothing";
    GetEventManager().PushMessageParam("mv_owl");
    GetEventManager().SendMessage(1, 25, 0);
    EXPECT_FALSE(owl.playing);
    EXPECT_EQ(static_cast<CButton*>(Kid("btn_owl"))->GetButtonState(), owl.savedState);
    // The stop also sets the wait anew, so the movie can play again after another second.
    EXPECT_FLOAT_EQ(owl.countdown, 1);
}

}  // namespace
