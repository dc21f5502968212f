// The difficulty dialog with check boxes, read from a small layout: the profile's kind is ticked
// when it opens, a click ticks another, and "button_ok" applies the ticked one.
#include <gtest/gtest.h>

#include "data/GameParamsGlobal.h"
#include "flow/PlayHost.h"
#include "tests/support/NullPlayHost.h"
#include "gui/CheckBox.h"
#include "gui/XDialog.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "scenes/AuthorizeScene.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/scenes/AuthorizeMenuFixture.h"
#include "tests/scenes/MenuLeavingCover.h"
#include "tests/scenes/MenuPendingActionRun.h"

namespace {

std::string AuthorizeBox(const std::string& name, int x) {
    return "<ctrl><class_name>CCheckBox</class_name><name>" + name + "</name><pos x=\"" + std::to_string(x) +
           "\" y=\"100\"/><size x=\"20\" y=\"20\"/><standart>1</standart></ctrl>";
}

// The settings dialog's play-mode text is the dialogs' own: the menu asks the play host for it.
struct PlayModeHost : NullPlayHost {
    void UpdatePlayModeText(CBaseGui* dialog) override { refreshed.push_back(dialog->name); }
    std::vector<std::string> refreshed;
};

struct AuthorizeDifficultyTest : AuthorizeMenuFixture {
    void SetUp() override {
        AuthorizeMenuFixture::SetUp();
        GameParams().hint_charge_time = 30;
    }
};

TEST_F(AuthorizeDifficultyTest, TheProfilesKindIsTickedAndOkAppliesTheTickedOne) {
    WriteLayout("kids.xml", AuthorizeBox("button_easy", 10) + AuthorizeBox("button_norm", 40) +
                                AuthorizeBox("button_hard", 70) + AuthorizeBox("button_custom_difficulty", 100));
    WriteLayout("l.xml", "<ctrl><class_name>CXDialog</class_name><name>offer_dialog</name><type>Dialog</type>"
                         "<visible>0</visible><ext_path>kids.xml</ext_path></ctrl>"
                         "<ctrl><class_name>CXDialog</class_name><name>setting_dialog</name><type>Dialog</type>"
                         "<visible>0</visible></ctrl>");
    ASSERT_TRUE(Load(1, "l.xml"));
    CBaseGui* dialog = GetGuiManager().GetDialog(1, "offer_dialog");
    ASSERT_NE(dialog, nullptr);
    auto box = [&](const char* name) { return dynamic_cast<CCheckBox*>(dialog->FindChild(name, true)); };
    ASSERT_NE(box("button_hard"), nullptr);

    Profile* p = GetProfileManager().AddProfile(L"Player", "Recruit");
    ASSERT_NE(p, nullptr);
    GetProfileManager().SelectProfile(L"Player");
    p->m_Options.m_nDifficulty = 2;
    GameParams().hard_level_dialog = true;

    PlayModeHost host;
    SetPlayHost(&host);
    CAuthorizeScene menu;
    menu.CastPlay();
    EXPECT_TRUE(box("button_hard")->GetCheck()) << "the profile's kind is ticked in advance";
    EXPECT_FALSE(box("button_easy")->GetCheck());

    menu.OnDifficultyChoice(1);
    EXPECT_TRUE(box("button_norm")->GetCheck());
    EXPECT_FALSE(box("button_hard")->GetCheck());
    EXPECT_EQ(p->m_Options.m_nDifficulty, 2) << "a tick alone changes nothing";
    EXPECT_FALSE(RunMenuPendingAction(menu).handedOver) << "nor does the play start";

    menu.OnDifficultyOk();
    EXPECT_EQ(p->m_Options.m_nDifficulty, 1);
    EXPECT_FLOAT_EQ(p->m_Options.m_fHintRechargeTime, 60);
    menu.RunPendingAction();
    EXPECT_TRUE(MenuUnderLeavingCover(menu)) << "the new game starts";
    EXPECT_EQ(host.refreshed, (std::vector<std::string>{"setting_dialog"}));

    // Without a tick "button_ok" applies the kind the profile had when the dialog opened.
    p->m_Options.m_nDifficulty = 2;
    menu.CastPlay();
    ASSERT_TRUE(box("button_hard")->GetCheck());
    p->m_Options.m_nDifficulty = 0;
    menu.OnDifficultyOk();
    EXPECT_EQ(p->m_Options.m_nDifficulty, 2);
    menu.Release();
    SetPlayHost(nullptr);
}

}  // namespace
