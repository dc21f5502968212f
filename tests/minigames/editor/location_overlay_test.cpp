// The location's editing overlay on a game screen that declares its controls: attaching, the
// information line, the save-scene dialog's answers and drops from the component list.
#include "tests/minigames/editor/EditorTestFixture.h"

#include <fstream>

#include "core/EventManager.h"
#include "flow/FlowGlobals.h"
#include "flow/GuiLookup.h"
#include "game/editor/LocationEditOverlay.h"
#include "gui/BaseGui.h"
#include "gui/ListBox.h"
#include "gui/ListBoxItem.h"

namespace {

// The body goes in as raw markup, so a caller can pass several elements in it, but must escape
// special characters itself.
std::string OverlayControl(const std::string& type, const std::string& name, const std::string& body) {
    return "<ctrl><type>" + type + "</type><name>" + name + "</name>" + body + "</ctrl>";
}

// Used for the main screen and for the dialog's own layout, so both name the same resource file,
// which must be written before the screen is loaded.
std::string OverlayLayout(const std::string& controls) {
    return "<gui name=\"overlay\"><Resources>Data/Gui/Overlay/screen.res</Resources><pos x=\"0\" y=\"0\"/><ctrls>" +
           controls + "</ctrls></gui>";
}

// Writes a small game screen to disk, loads it as interface 2 and attaches an overlay to it. Tests
// call LoadOverlayScreen before Attach, then move the mouse or send the messages a control would
// send, with the control's address as the sender.
class LocationOverlayTest : public EditorFixture {
protected:
    // The game screen of the overlay: the right menu at (900, 120), the component list and its
    // background, the information line and the save-scene dialog with its three fields.
    void LoadOverlayScreen(bool withRightMenu) {
        const std::filesystem::path folder = harness.gameFolder() / "Data/Gui/Overlay";
        std::filesystem::create_directories(folder);
        // The right menu shows the crate's picture (80 x 60): a control is hit where its picture is.
        std::ofstream(folder / "screen.res")
            << "Texture tex_menu { filename = \"data/Maps/harness/Textures/spt_crate.png\" }\n"
               "Sprite spt_menu { texture = tex_menu rect = 0, 0, 80, 60 }\n";
        const std::string text = "<size x=\"200\" y=\"20\"/>";
        std::ofstream(folder / "save.xml") << OverlayLayout(
            OverlayControl("Text", "edit_template", "<id>1</id><pos x=\"0\" y=\"0\"/>" + text) +
            OverlayControl("Text", "edit_template2", "<id>2</id><pos x=\"0\" y=\"30\"/>" + text) +
            OverlayControl("Text", "edit_template3", "<id>3</id><pos x=\"0\" y=\"60\"/>" + text));
        std::string controls =
            OverlayControl("BackGround", "MainBackGround", "<pos x=\"0\" y=\"600\"/><size x=\"300\" y=\"160\"/>") +
            "<ctrl><class_name>CBaseListBox</class_name><name>list_comp</name><pos x=\"10\" y=\"610\"/>"
            "<size x=\"280\" y=\"140\"/></ctrl>" +
            OverlayControl("Text", "intersect_obj", "<pos x=\"10\" y=\"10\"/><size x=\"400\" y=\"20\"/>") +
            OverlayControl("Dialog", "save_scene_dialog",
                           "<pos x=\"300\" y=\"300\"/><size x=\"300\" y=\"120\"/><visible>0</visible>"
                           "<ext_path>Data/Gui/Overlay/save.xml</ext_path>");
        if (withRightMenu)
            controls += OverlayControl("BackGround", "right_menu",
                                       "<pos x=\"900\" y=\"120\"/><size x=\"110\" y=\"160\"/>"
                                       "<sprites><spt>spt_menu</spt></sprites>");
        std::ofstream(folder / "main.xml") << OverlayLayout(controls);
        // Cleared before and after the load, so that a look-up by name can't return a control
        // remembered from an earlier screen.
        ClearGuiObjectCache();
        ASSERT_TRUE(GetGuiManager().LoadInterfaceFile(2, "Data/Gui/Overlay/main.xml"));
        ClearGuiObjectCache();
        g_pRightMenu = Top("right_menu");  // the control centre's look-ups start there
    }
    CBaseGui* Top(const char* name) { return GetGuiManager().GetDialog(2, name); }
    CBaseListBox* List() { return dynamic_cast<CBaseListBox*>(Top("list_comp")); }
    std::string Information() { return ToNarrow(dynamic_cast<CText*>(Top("intersect_obj"))->CopyText()); }
    void SetField(const char* name, const char* text) {
        dynamic_cast<CText*>(Top("save_scene_dialog")->GetControl(name))->SetNarrowText(text);
    }
    // Runs after the test without a right menu too, so Release must also work on an overlay that
    // took up no controls.
    void TearDown() override { overlay.Release(); }

    LocationEditOverlay overlay;
};

TEST_F(LocationOverlayTest, AttachShowsTheRightMenuHidesTheEditPanelsAndListsOnlyEditingMode) {
    LoadOverlayScreen(true);
    // Each control is first put into the opposite of the state expected after Attach, and the list
    // gets a stale item, so no check can pass on the screen's initial state.
    for (const char* name : {"MainBackGround", "list_comp"}) {
        Top(name)->SetVisible(true);
        Top(name)->SetEnable(true);
    }
    Top("right_menu")->SetVisible(false);
    List()->AddItem(L"stale", nullptr);
    List()->dragEnabled = false;
    overlay.Attach();
    EXPECT_TRUE(Top("right_menu")->IsVisible());
    EXPECT_TRUE(Top("right_menu")->IsEnabled());
    for (const char* name : {"MainBackGround", "list_comp"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Top(name)->IsVisible());
        EXPECT_FALSE(Top(name)->IsEnabled());
    }
    ASSERT_EQ(List()->GetItemCount(), 1);
    EXPECT_EQ(List()->GetItem(0)->text, L"Editing Mode");
    // The item carries no data, which is why dropping it makes no object.
    EXPECT_EQ(List()->GetItem(0)->userData, nullptr);
    EXPECT_TRUE(List()->dragEnabled);
    EXPECT_EQ(overlay.information, Top("intersect_obj"));
    EXPECT_EQ(overlay.saveDialog, Top("save_scene_dialog"));
}

TEST_F(LocationOverlayTest, WithoutARightMenuNothingIsLookedUpNorHeard) {
    LoadOverlayScreen(false);
    overlay.Attach();
    EXPECT_EQ(overlay.information, nullptr);
    EXPECT_EQ(overlay.saveDialog, nullptr);
    // Listeners are registered under the overlay's address; none may be left there when there is
    // no right menu.
    EXPECT_FALSE(GetEventManager().HasListenersOf(reinterpret_cast<uintptr_t>(&overlay)));
    EXPECT_EQ(List()->GetItemCount(), 0);
    // The information control is null here, so Update has to do nothing and the line stays empty.
    overlay.Update();
    EXPECT_EQ(Information(), "");
}

TEST_F(LocationOverlayTest, TheInformationLineNamesTheObjectUnderTheMouseAtWholePixels) {
    LoadOverlayScreen(true);
    overlay.Attach();
    Input().MoveTo(5, 5);
    overlay.Update();
    EXPECT_EQ(Information(), "Non intersect");
    CWorldObject* crate = Object("crate");
    // The fractions show that the coordinates are cut and not rounded: 100.7 is shown as 100. The
    // crate's picture then reaches from about (101, 50) to (181, 110), so the mouse at (130, 70)
    // is over it.
    crate->SetPosition(100.7f, 50.2f);
    harness.frame();  // the scene places the moved crate
    Input().MoveTo(130, 70);
    overlay.Update();
    EXPECT_EQ(Information(), "Intersect with crate pos: X: 100 Y: 50");
}

TEST_F(LocationOverlayTest, TheSaveSceneDialogLoadsOnlyWithThreeFieldsAndAlwaysResetsTheMode) {
    LoadOverlayScreen(true);
    overlay.Attach();
    const auto dialog = reinterpret_cast<EventSender>(Top("save_scene_dialog"));
    // No location is called "nowhere", so each attempt to load it leaves one line in the log.
    // Counting these lines tells an attempted load from none.
    auto notLoaded = [this] {
        size_t lines = 0;
        for (const std::string& line : harness.log())
            if (line.find("Save-scene dialog: location \"nowhere\"") != std::string::npos) ++lines;
        return lines;
    };
    SetField("edit_template", "nowhere");
    SetField("edit_template2", "0");
    overlay.pendingMode = 2;
    // Message 9 confirms the dialog. The third field is still empty, so nothing is loaded, but the
    // pending mode of 2 is reset all the same.
    GetEventManager().SendMessage(0, 9, dialog);
    EXPECT_EQ(overlay.pendingMode, 0);
    EXPECT_EQ(notLoaded(), 0u) << "an empty third field loads nothing";
    SetField("edit_template3", "1");
    overlay.pendingMode = 5;
    GetEventManager().SendMessage(0, 9, dialog);
    EXPECT_EQ(overlay.pendingMode, 0);
    ASSERT_EQ(notLoaded(), 1u);
    const std::vector<std::string> log = harness.log();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        // The log names mode 5 although pendingMode is 0 by now: the load must take the mode
        // before it is reset. The fields "0" and "1" arrive as the sub-location and the game.
        return line.find("\"nowhere\" (sub-location 0, game 1) was not loaded in mode 5") != std::string::npos;
    }));
    overlay.pendingMode = 3;
    // Message 10 dismisses the dialog. The three fields are still filled, so the unchanged count
    // is due to the message and not to a missing value.
    GetEventManager().SendMessage(0, 10, dialog);
    EXPECT_EQ(overlay.pendingMode, 0);
    EXPECT_EQ(notLoaded(), 1u);
}

TEST_F(LocationOverlayTest, ADroppedComponentMakesItsObjectAtTheMouseButNotOverAControl) {
    LoadOverlayScreen(true);
    overlay.Attach();
    CBaseListBox* list = List();
    const auto sender = reinterpret_cast<EventSender>(list);
    // A list item's data is a pointer to the object's name. The array is static, so the pointer
    // stays good for as long as the list or the overlay may hold it.
    static const char kBarrel[] = "barrel";
    auto barrels = [] {
        std::vector<CWorldObject*> found;
        GetWorldObjectRegistry().CollectObjectsNamed("barrel", nullptr, found);
        return found.size();
    };
    const size_t before = barrels();
    // The menu's picture covers x 900 to 980 and y 120 to 180, so (930, 150) is on it and (700,
    // 150) is clear of it. The last two rows share a point and differ in the data alone.
    const struct {
        engVector at;
        const void* data;
        size_t made;
    } cases[] = {
        {{930, 150}, kBarrel, 0},   // over the right menu's picture
        {{700, 150}, nullptr, 0},   // the "Editing Mode" item carries no data
        {{700, 150}, kBarrel, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at.x);
        const size_t start = barrels();
        Input().MoveTo(c.at.x, c.at.y);
        // Stands in for a drag in progress: the overlay reads the dragged item's data from the
        // list when message 21, the drop, arrives. It is cleared afterwards so that no later step
        // sees it.
        list->currentUserData = const_cast<void*>(c.data);
        GetEventManager().SendMessage(0, 21, sender);
        list->currentUserData = nullptr;
        EXPECT_EQ(barrels(), start + c.made);
    }
    ASSERT_EQ(barrels(), before + 1);
    std::vector<CWorldObject*> found;
    GetWorldObjectRegistry().CollectObjectsNamed("barrel", nullptr, found);
    // The new object comes last among those collected, and it has to stand exactly where the mouse
    // was.
    EXPECT_EQ(*found.back()->GetPosition(), (engVector{700, 150}));
}

}  // namespace
