// The main menu's dialogs over a small layout and real profiles: how a closing dialog is heard
// (the exit dialog ends the program, a profile dialog refreshes the menu, a full-screen dialog
// fades the menu in), the dialog opened after the opening, single-profile mode, the custom
// difficulty exchange and the dialogs reopened after a play from the extras.
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "data/GameParamsGlobal.h"
#include "flow/ExtrasPlayRequest.h"
#include "flow/PlayHost.h"
#include "tests/support/NullPlayHost.h"
#include "flow/SceneManager.h"
#include "gui/XDialog.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "scenes/AuthorizeScene.h"
#include "scenes/DifficultyPresets.h"
#include "tests/scenes/AuthorizeMenuFixture.h"
#include "tests/scenes/MenuPendingActionRun.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

std::string MenuDialog(const std::string& name, const std::string& kids = "") {
    return "<ctrl><class_name>CXDialog</class_name><type>Dialog</type><name>" + name +
           "</name><visible>0</visible><enable>0</enable>" + (kids.empty() ? "" : "<ext_path>" + kids + "</ext_path>") +
           "</ctrl>";
}
std::string MenuText(const std::string& name) {
    return "<ctrl><class_name>CText</class_name><type>Text</type><name>" + name + "</name></ctrl>";
}

struct AuthorizeDialogsTest : AuthorizeMenuFixture {
    void SetUp() override {
        AuthorizeMenuFixture::SetUp();
        stops = 0;
        GetSceneManager().GetHooks().stopProgram = [] { ++stops; };
    }
    void TearDown() override {
        menu.Release();
        GetSceneManager().GetHooks().stopProgram = nullptr;
        CAuthorizeScene::SetSingleProfileMode(false);
        AuthorizeMenuFixture::TearDown();
    }
    // The menu's layer with the given dialogs, the welcome text and "FreePlay".
    void LoadMenu(const std::string& dialogs) {
        WriteLayout("menu.xml", MenuText("name_welcome") +
                                    "<ctrl><class_name>CButton</class_name><name>FreePlay</name></ctrl>" + dialogs);
        ASSERT_TRUE(Load(1, "menu.xml"));
    }
    CXDialog* Dialog(const char* name) { return dynamic_cast<CXDialog*>(GetGuiManager().GetDialog(1, name)); }
    Profile* MakePlayer() {
        Profile* p = GetProfileManager().AddProfile(L"Player", "Recruit");
        GetProfileManager().SelectProfile(L"Player");
        return p;
    }

    static int stops;
    CAuthorizeScene menu;
};
int AuthorizeDialogsTest::stops = 0;

// Records what the menu asks of the player dialogs' hooks; the custom difficulty record it
// hands back is the one the test set.
struct AuthorizeNameHost : NullPlayHost {
    void ResetNewProfileName(CBaseGui*) override { calls.push_back("reset"); }
    void SetNewProfileInputActive(CBaseGui*, bool active) override { calls.push_back(active ? "active" : "inactive"); }
    void GiveCustomDifficulty(CBaseGui* dialog, const CustomDifficulty& settings) override {
        given = dialog;
        record = settings;
    }
    bool TakeCustomDifficulty(CBaseGui*, CustomDifficulty* settings) override {
        *settings = record;
        return true;
    }
    std::vector<std::string> calls;
    CBaseGui* given = nullptr;
    CustomDifficulty record;
};

TEST_F(AuthorizeDialogsTest, TheExitDialogEndsTheProgramOnlyWhenClosedWithAResult) {
    LoadMenu(MenuDialog("exit_dialog"));
    menu.WireSceneDialogs();
    CXDialog* exit = Dialog("exit_dialog");
    ASSERT_NE(exit, nullptr);
    exit->Show();
    exit->Close(0);
    EXPECT_EQ(stops, 0) << "closed without a result: the menu stays";
    exit->Show();
    exit->Close(1);
    EXPECT_EQ(stops, 1);
}

TEST_F(AuthorizeDialogsTest, AProfileChangeRefreshesTheWelcomeAndFreePlay) {
    LoadMenu(MenuDialog("profile_dialog"));
    menu.WireSceneDialogs();
    Profile* p = MakePlayer();
    p->GetActiveSaveLocation().m_bGameFinished = true;
    CBaseGui* freePlay = GetGuiManager().FindControl(1, "FreePlay");
    freePlay->SetEnable(false);
    Dialog("profile_dialog")->Show();
    Dialog("profile_dialog")->Close(0);
    EXPECT_EQ(GetGuiManager().FindControl(1, "name_welcome")->GetText(), L"Player");
    EXPECT_TRUE(freePlay->IsEnabled()) << "the story is finished: free play opens";
}

TEST_F(AuthorizeDialogsTest, AFullScreenDialogClosingFadesTheMenuIn) {
    LoadMenu(MenuDialog("help_global"));
    menu.WireSceneDialogs();
    menu.alpha = 0;
    Dialog("help_global")->Show();
    Dialog("help_global")->Close(0);
    EXPECT_EQ(menu.state, CBlackBlender::Brightening);
    EXPECT_EQ(menu.alpha, 255.0f);
}

TEST_F(AuthorizeDialogsTest, AfterTheOpeningOneDialogOpensInItsOrderOfPrecedence) {
    LoadMenu(MenuDialog("corrupted_profile_dialog") + MenuDialog("new_profile_dialog") + MenuDialog("dlg_no_soundcard"));
    menu.WireSceneDialogs();
    AuthorizeNameHost host;
    SetPlayHost(&host);

    GetProfileManager().m_mapDamagedProfiles[L"Broken"] = 1;
    DropDefaultProfileOnCreate = true;
    menu.OpenStartupDialog();
    EXPECT_TRUE(Dialog("corrupted_profile_dialog")->IsVisible()) << "damaged profiles come first";
    EXPECT_FALSE(Dialog("new_profile_dialog")->IsVisible());
    EXPECT_TRUE(GetProfileManager().m_mapDamagedProfiles.empty());

    // Acknowledged on a first start: a name is asked for, the offered one reset and its first
    // keystroke active.
    Dialog("corrupted_profile_dialog")->Close(1);
    EXPECT_TRUE(Dialog("new_profile_dialog")->IsVisible());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"reset", "active"}));
    Dialog("new_profile_dialog")->Close(0);

    // A start that loaded its profiles asks for no name, even without a current one.
    DropDefaultProfileOnCreate = false;
    menu.OpenStartupDialog();
    EXPECT_FALSE(Dialog("new_profile_dialog")->IsVisible());
    EXPECT_TRUE(Dialog("dlg_no_soundcard")->IsVisible()) << "the tests run without a sound device";
    SetPlayHost(nullptr);
}

TEST_F(AuthorizeDialogsTest, MissingDialogsAreSkipped) {
    LoadMenu("");
    menu.WireSceneDialogs();
    GetProfileManager().m_mapDamagedProfiles[L"Broken"] = 1;
    menu.OpenStartupDialog();
    menu.OnProfileChanged();
    menu.ShowCustomDifficulty();
    EXPECT_TRUE(GetProfileManager().m_mapDamagedProfiles.empty());
}

TEST_F(AuthorizeDialogsTest, SingleProfileModeMakesTheNamedProfile) {
    WriteLayout("new.xml", "<ctrl><class_name>CEditField</class_name><name>edit_profile</name><size x=\"100\" y=\"20\"/></ctrl>"
                           "<ctrl><class_name>CButton</class_name><name>button_ok</name></ctrl>");
    LoadMenu(MenuDialog("new_profile_dialog", "new.xml"));
    CAuthorizeScene::SetSingleProfileMode(true);
    menu.WireSceneDialogs();
    CXDialog* dialog = Dialog("new_profile_dialog");
    dialog->Show();
    dialog->FindChild("edit_profile", true)->SetText(L"Ann");
    dialog->FindChild("button_ok", true)->SendGuiMessage(1);
    Profile* ann = GetProfileManager().GetCurrentProfile();
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(ann->m_wsName, L"Ann");
    EXPECT_EQ(ann->m_srRank, "Recruit");
    EXPECT_TRUE(GetProfileManager().OptionsExist()) << "options.cfg names the new current profile";
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_EQ(dialog->result, 1);
    EXPECT_EQ(GetGuiManager().FindControl(1, "name_welcome")->GetText(), L"Ann");
}

// The welcome opens free play for a finished story or a finished bonus chapter on the profile's
// twin, and for nothing else; in single-profile mode the profile just made gets the same answer.
TEST_F(AuthorizeDialogsTest, TheWelcomeOpensFreePlayForAFinishedStoryOrBonusChapter) {
    struct Case {
        bool story, bonus, inventoryType2, open;
    } cases[] = {
        {false, false, false, false},
        {true, false, false, true},
        {false, true, false, true},
        {false, false, true, false},
    };
    WriteLayout("new.xml", "<ctrl><class_name>CEditField</class_name><name>edit_profile</name><size x=\"100\" y=\"20\"/></ctrl>"
                           "<ctrl><class_name>CButton</class_name><name>button_ok</name></ctrl>");
    LoadMenu(MenuDialog("new_profile_dialog", "new.xml"));
    CBaseGui* freePlay = GetGuiManager().FindControl(1, "FreePlay");
    for (const Case& c : cases) {
        Profile* p = MakePlayer();
        Profile* twin = GetProfileManager().AddProfile(L"Player.extra", "Recruit");
        p->GetActiveSaveLocation().m_bGameFinished = c.story;
        twin->GetActiveSaveLocation().m_bGameFinished = c.bonus;
        GameParams().inventory_type = c.inventoryType2 ? 2 : 0;
        freePlay->SetEnable(!c.open);
        CAuthorizeScene::RefreshWelcome();
        EXPECT_EQ(freePlay->IsEnabled(), c.open) << c.story << c.bonus << c.inventoryType2;
        GetProfileManager().RemoveProfile(L"Player.extra");
        GetProfileManager().RemoveProfile(L"Player");
    }

    GetProfileManager().AddProfile(L"Ann.extra", "Recruit")->GetActiveSaveLocation().m_bGameFinished = true;
    CAuthorizeScene::SetSingleProfileMode(true);
    menu.WireSceneDialogs();
    freePlay->SetEnable(false);
    CXDialog* dialog = Dialog("new_profile_dialog");
    dialog->Show();
    dialog->FindChild("edit_profile", true)->SetText(L"Ann");
    dialog->FindChild("button_ok", true)->SendGuiMessage(1);
    ASSERT_NE(GetProfileManager().GetCurrentProfile(), nullptr);
    EXPECT_TRUE(freePlay->IsEnabled()) << "the twin's bonus chapter is finished";
}

TEST_F(AuthorizeDialogsTest, TheCustomDifficultyGoesToTheDialogAndComesBackApplied) {
    LoadMenu(MenuDialog("CustomDifficlutyDialog") + MenuDialog("offer_dialog"));
    menu.WireSceneDialogs();
    Profile* p = MakePlayer();
    CXDialog* custom = Dialog("CustomDifficlutyDialog");
    AuthorizeNameHost host;
    SetPlayHost(&host);
    // A record the dialog handed back before: the menu keeps it and gives it to the dialog again.
    menu.ShowCustomDifficulty();
    host.record.tutorialOnlySpecial = 0;
    host.record.hintRechargeTime = 45;
    custom->Close(1);
    host.record = CustomDifficulty{};
    host.given = nullptr;
    menu.ShowCustomDifficulty();
    ASSERT_TRUE(custom->IsVisible());
    EXPECT_EQ(host.given, custom);
    EXPECT_EQ(host.record.tutorialOnlySpecial, 0);
    EXPECT_EQ(host.record.hintRechargeTime, 45);

    // The dialog's record comes back and is applied as the custom difficulty.
    host.record.hint = 0;
    host.record.hintRechargeTime = 120;
    Dialog("offer_dialog")->Show();
    custom->Close(1);
    EXPECT_EQ(p->m_Options.m_nDifficulty, 3);
    EXPECT_FALSE(p->m_Options.m_bHintEnabled);
    EXPECT_FLOAT_EQ(p->m_Options.m_fHintRechargeTime, 120);
    EXPECT_FALSE(Dialog("offer_dialog")->IsVisible()) << "the difficulty dialog closes";
    EXPECT_EQ(Dialog("offer_dialog")->result, 0);
    // The custom kind is the chosen one now: "button_ok" applies it (and the record) again.
    p->m_Options.m_nDifficulty = 0;
    p->m_Options.m_fHintRechargeTime = 60;
    menu.OnDifficultyOk();
    EXPECT_EQ(p->m_Options.m_nDifficulty, 3);
    EXPECT_FLOAT_EQ(p->m_Options.m_fHintRechargeTime, 120);
    SetPlayHost(nullptr);
}

TEST_F(AuthorizeDialogsTest, APlayFromTheExtrasReopensItsDialogsInOrder) {
    // The menu reads its own layout when made.
    WriteLayout("Data/Gui/Authorize/AuthorizeInterface.xml", MenuDialog("extra_dialog") + MenuDialog("achievements_dialog"));
    CAuthorizeScene::SetBrandingOff(true);
    GetExtrasPlayRequest().SetReturnDialogs(" achievements_dialog |missing| extra_dialog\n");
    GetExtrasPlayRequest().state = ExtrasPlayRequest::kMiniGameRequested;
    Write("menu.res", "\n");
    ASSERT_TRUE(menu.Create("menu.res"));
    ASSERT_NE(Dialog("extra_dialog"), nullptr);
    EXPECT_FALSE(Dialog("extra_dialog")->IsVisible()) << "only a play from the extras reopens them";
    menu.Release();
    GetEventManager().Clear();

    GetExtrasPlayRequest().state = ExtrasPlayRequest::kSceneFinished;
    CAuthorizeScene menu2;
    ASSERT_TRUE(menu2.Create("menu.res"));
    ASSERT_NE(Dialog("extra_dialog"), nullptr);
    EXPECT_TRUE(Dialog("extra_dialog")->IsVisible());
    EXPECT_TRUE(Dialog("achievements_dialog")->IsVisible());
    EXPECT_EQ(GetGuiManager().ModalList().back(), Dialog("extra_dialog")) << "shown in the list's order";
    EXPECT_TRUE(GetExtrasPlayRequest().returnDialogs.empty());
    EXPECT_EQ(GetExtrasPlayRequest().state, ExtrasPlayRequest::kNone);
    menu2.Release();
    CAuthorizeScene::SetBrandingOff(false);
}

// The confirm dialogs that "Play" shows for a saved story: each one's "button_new_game" asks the
// query dialog that its own "dlg_query" names, and the bonus chapter's dialog answers even where
// the story's is missing.
TEST_F(AuthorizeDialogsTest, EachConfirmDialogAsksItsOwnQueryAndTheBonusOneAnswersAlone) {
    const std::string confirm = "<ctrl><class_name>CButton</class_name><name>button_new_game</name></ctrl>"
                                "<ctrl><class_name>CButton</class_name><name>button_continue_game_extra</name></ctrl>";
    WriteLayout("confirm.xml", confirm);
    WriteLayout("query.xml", "<ctrl><class_name>CButton</class_name><name>button_ok</name></ctrl>");
    auto confirmDialog = [](const std::string& name, const std::string& query) {
        return "<ctrl><class_name>CXDialog</class_name><type>Dialog</type><name>" + name +
               "</name><visible>0</visible><enable>0</enable><ext_path>confirm.xml</ext_path><dlg_query>" + query +
               "</dlg_query></ctrl>";
    };
    const std::string queries = MenuDialog("query_story", "query.xml") + MenuDialog("query_bonus", "query.xml");
    LoadMenu(confirmDialog("play_game_confirm_dialog", "query_story") +
             confirmDialog("play_game_confirm_dialog_extra", "query_bonus") + queries);
    MakePlayer();
    menu.WireConfirmDialog();
    Dialog("play_game_confirm_dialog_extra")->Show();
    Dialog("play_game_confirm_dialog_extra")->FindChild("button_new_game", true)->SendGuiMessage(1);
    EXPECT_TRUE(Dialog("query_bonus")->IsVisible()) << "the bonus chapter's dialog names query_bonus";
    EXPECT_FALSE(Dialog("query_story")->IsVisible());
    menu.Release();
    GetEventManager().Clear();

    // Only the bonus chapter's confirm dialog: its buttons are heard all the same.
    LoadMenu(confirmDialog("play_game_confirm_dialog_extra", "query_bonus") + queries);
    ASSERT_NE(GetProfileManager().AddProfile(L"Player.extra", "Recruit"), nullptr);
    CAuthorizeScene alone;
    alone.WireConfirmDialog();
    Dialog("play_game_confirm_dialog_extra")->Show();
    Dialog("play_game_confirm_dialog_extra")->FindChild("button_continue_game_extra", true)->SendGuiMessage(1);
    EXPECT_EQ(RunMenuPendingAction(alone).profile, L"Player.extra") << "the bonus chapter is continued on the twin";
    alone.Release();
}

}  // namespace
