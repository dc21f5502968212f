// The game screen's control lookup: its search order, its cache (a miss is searched again only once
// the interface changed, a first hit is kept, a reload of layout 2 forgets everything), the panel
// lookups, the blocking dialog query and the named-control operations.
#include <gtest/gtest.h>

#include "flow/FlowGlobals.h"
#include "flow/GameScreenLookups.h"
#include "flow/GuiLookup.h"
#include "flow/PlayHost.h"
#include "tests/support/TutorialStepKind.h"
#include "data/LocationRecords.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeProfiles.h"

namespace {

// A test control with an id of its own (children are found by name through their ids).
std::string Ctrl(const std::string& name, const std::string& body = "") {
    // The counter is shared by the whole test program and is never reset: 100, 101 and so on. In
    // Ctrl("a") + Ctrl("b") the language does not fix which call runs first, so no test may count
    // on a given id.
    static int nextId = 100;
    // The leading :: picks the helper from the test support header. Without it the call would find
    // this function again and recurse without end.
    return ::Ctrl(name, "<id>" + std::to_string(nextId++) + "</id>" + body);
}

// The object cache, the right menu pointer and the inventory dialog mode are global and outlive a
// test, so the fixture puts them back around each one.
struct GuiLookupTest : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        ClearGuiObjectCache();
    }
    void TearDown() override {
        g_pRightMenu = nullptr;
        SetInventoryDialogMode(false);
        ClearGuiObjectCache();
        GuiFixture::TearDown();
    }
    // A control whose children are the controls of a child layout.
    static std::string Parent(const std::string& name, const std::string& childFile, const std::string& body = "") {
        return Ctrl(name, "<ext_path>" + childFile + "</ext_path>" + body);
    }
    // Each call overwrites screen.xml and loads it as layout 2, so a second call in one test
    // replaces the first screen. When the load fails, the ASSERT leaves only this helper and the
    // test body goes on.
    void LoadGameScreen(const std::string& ctrls) {
        WriteLayout("screen.xml", ctrls);
        ASSERT_TRUE(Load(2, "screen.xml"));
    }
};

// "shared" exists three times: in the toolbar, two levels below the right menu and at the top of
// the layout. Which copy comes back shows the search order.
TEST_F(GuiLookupTest, RightMenuWinsOverPanelsAndPanelsOverTheLayout) {
    WriteLayout("toolbar_children.xml", Ctrl("inventory") + Ctrl("shared") + Ctrl("InventoryBtn") +
                                            Parent("desc_panel", "desc_children.xml"));
    WriteLayout("desc_children.xml", Ctrl("place_desc"));
    WriteLayout("menu_children.xml", Parent("menu_group", "menu_group_children.xml"));
    WriteLayout("menu_group_children.xml", Ctrl("shared"));
    LoadGameScreen(Parent("right_menu", "menu_children.xml") + Parent("toolbar_panel", "toolbar_children.xml") +
                   Ctrl("shared") + Ctrl("only_top"));

    CBaseGui* toolbar = Top(2, "toolbar_panel");
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(GetToolbarPanel(), toolbar);
    EXPECT_EQ(GetInventoryPanel(), toolbar->GetControl("inventory"));
    EXPECT_EQ(GetInventoryButton(), toolbar->GetControl("InventoryBtn"));
    ASSERT_NE(GetDescPanel(), nullptr);
    EXPECT_EQ(GetPlaceDescControl(), GetDescPanel()->GetControl("place_desc"));
    EXPECT_EQ(GetLockButton(), nullptr);

    // Without a right menu, the toolbar panel's child comes before the layout's own control.
    EXPECT_EQ(FindGuiObject("shared"), toolbar->GetControl("shared"));
    // The toolbar's "shared" is now cached and a hit is kept, so without this clear the next
    // lookup would give that copy again and the right menu would not be tried.
    ClearGuiObjectCache();
    CBaseGui* menu = Top(2, "right_menu");
    g_pRightMenu = menu;
    EXPECT_EQ(FindGuiObject("shared"), menu->FindChild("shared", true)) << "searched recursively";
    EXPECT_EQ(FindGuiObject("only_top"), Top(2, "only_top"));
    EXPECT_EQ(FindGuiObject(""), nullptr);
}

TEST_F(GuiLookupTest, ToolbarInsideTheRightMenuAndTheInventoryDialogMode) {
    WriteLayout("menu_children.xml", Parent("toolbar_panel", "toolbar_children.xml"));
    WriteLayout("toolbar_children.xml", Ctrl("list_game"));
    LoadGameScreen(Parent("right_menu", "menu_children.xml") + Ctrl("inventory"));
    ASSERT_NE(GetToolbarPanel(), nullptr);
    EXPECT_EQ(GetGameListControl(), GetToolbarPanel()->GetControl("list_game"));
    // With the mode off only the toolbar's children count, so the layout's own inventory is not
    // returned. With the mode on it is taken although a toolbar exists.
    EXPECT_EQ(GetInventoryPanel(), nullptr);
    SetInventoryDialogMode(true);
    EXPECT_EQ(GetInventoryPanel(), Top(2, "inventory"));
}

TEST_F(GuiLookupTest, NoToolbarAnywhere) {
    LoadGameScreen(Ctrl("inventory"));
    EXPECT_EQ(GetToolbarPanel(), nullptr);
    for (CBaseGui* child : {GetInventoryButton(), GetLockButton(), GetGameListControl(), GetDescPanel(),
                            GetPlaceDescControl(), GetInventoryPanel()})
        EXPECT_EQ(child, nullptr);
    SetInventoryDialogMode(true);
    EXPECT_EQ(GetInventoryPanel(), Top(2, "inventory"));
}

TEST_F(GuiLookupTest, AMissIsSearchedAgainOnlyOnceTheInterfaceChangedAndTheFirstHitIsKept) {
    WriteLayout("toolbar_children.xml", Ctrl("late"));
    LoadGameScreen(Ctrl("first") + Parent("toolbar_panel", "toolbar_children.xml"));
    EXPECT_EQ(FindGuiObject("late"), Top(2, "toolbar_panel")->GetControl("late"));
    CBaseGui* first = FindGuiObject("first");
    ASSERT_NE(first, nullptr);

    // A frame asks for the same names again and again: each is searched once.
    const uint64_t searches = GuiObjectSearches();
    // "first" was cached before the count was taken, so the six lookups of this loop cost one
    // search, the first one for "absent". The later ones for it are answered from the remembered
    // miss.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(FindGuiObject("absent"), nullptr);
        EXPECT_EQ(FindGuiObject("first"), first);
    }
    EXPECT_EQ(GuiObjectSearches(), searches + 1);
    // Another inventory mode or right menu may reach other controls: the miss is searched again.
    SetInventoryDialogMode(true);
    EXPECT_EQ(FindGuiObject("absent"), nullptr);
    EXPECT_EQ(GuiObjectSearches(), searches + 2);
    SetInventoryDialogMode(false);
    // The mode goes back and the menu pointer changes before a single lookup, so both changes
    // together cost one search, the third.
    g_pRightMenu = Top(2, "first");
    EXPECT_EQ(FindGuiObject("absent"), nullptr);
    EXPECT_EQ(GuiObjectSearches(), searches + 3);

    // Controls read later with a cached name do not replace the hit; the missing name is found
    // among them, without another right menu.
    g_pRightMenu = Top(2, "toolbar_panel");
    // Renews the miss under the final right menu. Without it the hit below could come from the
    // switch of menus and not from the controls loaded afterwards.
    EXPECT_EQ(FindGuiObject("absent"), nullptr);
    WriteLayout("menu_children.xml", Ctrl("first") + Ctrl("absent"));
    CInterface* layer = Layer(2);
    // The new children hang below the right menu, which is searched first. A fresh search for
    // "first" would meet the new control there, so getting the old pointer back proves that the
    // hit was kept.
    ASSERT_TRUE(GetGuiManager().LoadChildInterface(Top(2, "toolbar_panel"), "menu_children.xml", layer));
    EXPECT_EQ(FindGuiObject("first"), first);
    EXPECT_NE(FindGuiObject("absent"), nullptr);
}

TEST_F(GuiLookupTest, ReloadingOrResettingLayoutTwoEmptiesTheCache) {
    LoadGameScreen(Ctrl("button"));
    ASSERT_NE(FindGuiObject("button"), nullptr);
    LoadGameScreen(Ctrl("button"));  // the old control is gone; a stale hit would be a freed pointer
    EXPECT_EQ(FindGuiObject("button"), Top(2, "button"));
    GetGuiManager().ResetLayout();
    EXPECT_EQ(FindGuiObject("button"), nullptr);
}

TEST_F(GuiLookupTest, BlockingDialogs) {
    LoadGameScreen(Ctrl("exit_dialog") + Ctrl("task_dialog") + Ctrl("MinigameHexagonLoseDialog"));
    // All three start hidden and disabled. The two flags are then set apart to show that the query
    // goes by the enabled one: task_dialog visible but disabled does not block, hidden but enabled
    // does.
    for (const char* name : {"exit_dialog", "task_dialog", "MinigameHexagonLoseDialog"}) {
        Top(2, name)->SetEnable(false);
        Top(2, name)->SetVisible(false);
    }
    EXPECT_FALSE(IsBlockingDialogShown(false));
    Top(2, "task_dialog")->SetVisible(true);
    EXPECT_FALSE(IsBlockingDialogShown(false)) << "visible but not enabled";
    Top(2, "task_dialog")->SetVisible(false);
    Top(2, "task_dialog")->SetEnable(true);
    EXPECT_TRUE(IsBlockingDialogShown(false));
    EXPECT_FALSE(IsBlockingDialogShown(true)) << "the task dialog is ignored";
    Top(2, "MinigameHexagonLoseDialog")->SetEnable(true);
    EXPECT_TRUE(IsBlockingDialogShown(true)) << "but not the lose dialog";
    Top(2, "MinigameHexagonLoseDialog")->SetEnable(false);
    Top(2, "exit_dialog")->SetEnable(true);
    EXPECT_TRUE(IsBlockingDialogShown(true));

    // The task dialog is still enabled from above and is now visible too. Both calls report it as
    // shown, but only the one with a positive time passes the update on.
    Top(2, "task_dialog")->SetVisible(true);
    guitest::Calls().clear();
    EXPECT_TRUE(UpdateTaskDialog(-1));
    EXPECT_TRUE(guitest::Calls().empty()) << "a negative time only asks";
    EXPECT_TRUE(UpdateTaskDialog(0.5f));
    EXPECT_EQ(guitest::Calls(), std::vector<std::string>{"task_dialog:update"});
}

TEST_F(GuiLookupTest, NamedControlsAndInterfaceStates) {
    LoadGameScreen(Ctrl("classic_btn") + Ctrl("gun_btn") + Ctrl("hint_btn") + Ctrl("map_btn"));
    // A name without a control is skipped and the result is still true, so true does not mean that
    // each name was found.
    const std::vector<std::string> names = {"hint_btn", "not_there"};
    EXPECT_TRUE(HideNamedControls(names.begin(), names.end(), true));
    EXPECT_FALSE(Top(2, "hint_btn")->IsVisible());
    EXPECT_FALSE(Top(2, "hint_btn")->IsEnabled());
    ShowModeButtons(false);
    EXPECT_FALSE(Top(2, "gun_btn")->IsVisible());
    ShowModeButtons(true);
    EXPECT_TRUE(Top(2, "classic_btn")->IsEnabled());
    SetModeButtonsAlpha(40);
    EXPECT_EQ(Top(2, "gun_btn")->GetAlpha(), 40);

    // For number 1 at "garden" without free play, record 0 fails on its Location, record 1 on
    // free_play, and record 2, which names no Location, applies. No record has n = 2, so that call
    // returns false.
    std::vector<CVisibleGameGui> states(3);
    states[0].Location = "cellar";
    states[0].n = 1;
    states[1].n = 1;
    states[1].free_play = true;
    states[2].n = 1;
    states[2].ctrls.resize(2);
    states[2].ctrls[0].name = "map_btn";
    states[2].ctrls[0].visible = false;
    states[2].ctrls[1].name = "hint_btn";
    states[2].ctrls[1].pos = {30, 40};
    EXPECT_FALSE(ApplyInterfaceState(states, 1)) << "no profile";
    EXPECT_FALSE(ApplyInterfaceStateRecords(states, 2, "garden", false));
    ASSERT_TRUE(ApplyInterfaceStateRecords(states, 1, "garden", false));
    EXPECT_FALSE(Top(2, "map_btn")->IsVisible());
    EXPECT_TRUE(Top(2, "map_btn")->IsEnabled());
    EXPECT_TRUE(Top(2, "hint_btn")->IsVisible());
    EXPECT_EQ(Top(2, "hint_btn")->GetX(), 30);

    // With a profile the active saved location's level decides: "cellar" takes the first record,
    // which sets nothing, and the map button stays hidden.
    FakeProfileQueries profiles;
    FakeSaveLocationOwner owner;
    owner.mainRecord.m_srLevel = "cellar";
    profiles.current = &owner;
    EXPECT_TRUE(ApplyInterfaceState(states, 1));
    EXPECT_FALSE(Top(2, "map_btn")->IsVisible());
}

// The button is disabled only when both hold: the main game is a sub-game and the step kind is 19.
// Each is tried alone first, kind 19 without a sub-game and then a sub-game with kind 18.
TEST_F(GuiLookupTest, SearchListButtonDuringTheTutorialStepOfASubGame) {
    SetTutorialCurrentStepKind(19);
    LoadGameScreen(Ctrl("SearchListBtn"));
    TGame desc;
    g_pMainGameDesc = &desc;
    UpdateSearchListButton();
    EXPECT_TRUE(Top(2, "SearchListBtn")->IsEnabled()) << "not a sub-game";
    desc.sub_game = true;
    SetTutorialCurrentStepKind(18);
    UpdateSearchListButton();
    EXPECT_TRUE(Top(2, "SearchListBtn")->IsEnabled());
    SetTutorialCurrentStepKind(19);
    UpdateSearchListButton();
    EXPECT_FALSE(Top(2, "SearchListBtn")->IsEnabled());
    // desc is a local, so the global has to let go of it before the test returns. The step kind is
    // global as well and would carry over into later tests.
    g_pMainGameDesc = nullptr;
    SetTutorialCurrentStepKind(-1);
}

}  // namespace
