// The hint button of the location interface (look, override, ready particle, dialogs by name) and
// the score counter, over a real button in a loaded layout and a real profile.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GuiLookup.h"
#include "flow/HintButton.h"
#include "flow/PlayHost.h"
#include "tests/support/NullPlayHost.h"
#include "flow/ScoreCounter.h"
#include "gui/Button.h"
#include "gui/GuiManager.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeGame.h"
#include "tests/support/FakeMedia.h"

namespace {

// A "ctrl" element of a control of that class with the given name and body.
std::string HintCtrl(const std::string& name, const std::string& body = "", const std::string& cls = "TestControl") {
    return "<ctrl><class_name>" + cls + "</class_name><name>" + name + "</name>" + body + "</ctrl>";
}

struct HintDialogHost : NullPlayHost {
    bool LoadHintObjectDialog(CBaseGui*, const std::string& file) override {
        loaded.push_back(file);
        return loads;
    }
    std::vector<std::string> loaded;
    bool loads = true;
};

struct HintButtonTest : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        savedParams = GameParams();
        const char* old = std::getenv("XDG_DATA_HOME");
        oldHome = old ? old : "";
        setenv("XDG_DATA_HOME", (root / "home").c_str(), 1);
        GameParams().publisher = "Pub";
        GameParams().company = "Co";
        GameParams().game_tech_name = "Game";
        GetProfileManager().Reset();
        ResetFlowGlobals();
        ResetHintButton();
        // A fresh object is assigned because Reset would not be enough: it keeps the base, which
        // would then leak from one test into the next.
        GetScoreCounter() = ScoreCounter();
        SetPlayHost(&dialogs);
        // The button sits at (5, 7) in a menu at (100, 10), which makes (105, 17) on the screen.
        // The test of the ready effect's position depends on these numbers.
        WriteLayout("menu.xml", HintCtrl("ButtonHint", "<pos x=\"5\" y=\"7\"/>", "CButton"));
        WriteLayout("screen.xml",
                    HintCtrl("right_menu", "<pos x=\"100\" y=\"10\"/><ext_path>menu.xml</ext_path>") +
                        HintCtrl("hint_obj_dialog", "", "TestDialog") + HintCtrl("BBTDialog", "", "TestDialog"));
        ASSERT_TRUE(Load(2, "screen.xml"));
        // The button is a child of right_menu, so the menu pointer is set before the button is
        // looked up. A test that loads layout 2 again and wants the button has to repeat both
        // steps.
        g_pRightMenu = Top(2, "right_menu");
        FindHintButton();
        ASSERT_NE(GetHintButton(), nullptr);
    }
    void TearDown() override {
        ResetHintButton();
        SetPlayHost(nullptr);
        g_pRightMenu = nullptr;
        ClearGuiObjectCache();
        GetProfileManager().Reset();
        ResetFlowGlobals();
        GameParams() = savedParams;
        if (oldHome.empty())
            unsetenv("XDG_DATA_HOME");
        else
            setenv("XDG_DATA_HOME", oldHome.c_str(), 1);
        GuiFixture::TearDown();
    }
    Profile* MakeProfile(bool hints, float recharge) {
        Profile* p = GetProfileManager().AddProfile(L"Hinter", "Recruit");
        EXPECT_NE(p, nullptr);
        GetProfileManager().SelectProfile(L"Hinter");
        p->m_Options.m_bHintEnabled = hints;
        p->m_Options.m_fHintRechargeTime = recharge;
        return p;
    }
    CButton* Button() { return dynamic_cast<CButton*>(GetHintButton()); }

    TGameParams savedParams;
    std::string oldHome;
    HintDialogHost dialogs;
};

TEST_F(HintButtonTest, ScoreCounterAddsOnlyWhileTheMainGameHasTime) {
    ScoreCounter& score = GetScoreCounter();
    score.Add(10, false);
    EXPECT_EQ(score.score, 0) << "no main game";
    TGame desc;
    FakeGame game(&desc);
    g_pMainGame = &game;
    // What counts is the limit minus the elapsed time: 0 adds nothing unless forced, 60 - 59 = 1
    // still adds, 60 - 60 = 0 does not. The accepted points make 10 + 5 + 1 = 16.
    game.timeLimit = 0;
    score.Add(10, false);
    EXPECT_EQ(score.score, 0) << "no time left";
    score.Add(10, true);
    EXPECT_EQ(score.score, 10) << "forced";
    game.timeLimit = 60;
    score.Add(5, false);
    EXPECT_EQ(score.score, 15) << "time left";
    game.elapsed = 59;
    score.Add(1, false);
    EXPECT_EQ(score.score, 16) << "one second left";
    game.elapsed = 60;
    score.Add(1, false);
    EXPECT_EQ(score.score, 16) << "the limit reached";
    // The total is the first score plus the second, 16 + 3 = 19; the base of 7 is not part of it.
    // Reset clears both scores and leaves the base.
    score.AddSecond(3);
    score.SetBase(7);
    EXPECT_EQ(score.Total(), 19);
    score.Reset();
    EXPECT_EQ(score.Total(), 0);
    EXPECT_EQ(score.GetBase(), 7) << "the base survives a reset";
    g_pMainGame = nullptr;
}

TEST_F(HintButtonTest, TheButtonOfAFreedLayoutIsNeverHandedOutAndTheNextSetUpFindsTheNewOne) {
    // The scene's release resets the game screen's layout, and the next visit loads it again.
    for (const bool reset : {true, false}) {
        SCOPED_TRACE(reset);
        // The layout can go in two ways, dropped by ResetLayout or replaced by a new load. Both
        // free the button, so the stored pointer has to be given up in both.
        if (reset)
            GetGuiManager().ResetLayout();
        else
            ASSERT_TRUE(Load(2, "screen.xml"));
        EXPECT_EQ(GetHintButton(), nullptr);
        SetHintButtonVisible(false);  // nothing is touched: the old button is freed
        SetHintButtonOverride(kHintOverrideLockedHidden);
        EXPECT_EQ(GetHintButtonState(), CButton::Disabled) << "as without a button";
        EXPECT_FALSE(IsHintButtonVisible());
        // The override is kept apart from the button and can be set while there is none. It goes
        // back to none here so that it cannot hide the button found next.
        SetHintButtonOverride(kHintOverrideNone);

        ASSERT_TRUE(Load(2, "screen.xml"));
        g_pRightMenu = Top(2, "right_menu");
        FindHintButton();
        ASSERT_NE(GetHintButton(), nullptr);
        EXPECT_EQ(GetHintButton(), g_pRightMenu->FindChild("ButtonHint", true));
        EXPECT_TRUE(IsHintButtonVisible());
    }
}

TEST_F(HintButtonTest, OverrideKindsLockTheButton) {
    // A recharge time of 0 counts as charged, so the later change to kHintOverrideNone is not held
    // back by the recharge as it is in the next test.
    MakeProfile(true, 0);
    SetHintButtonOverride(kHintOverrideLockedHidden);
    EXPECT_FALSE(Button()->IsVisible());
    EXPECT_FALSE(Button()->IsEnabled());
    EXPECT_EQ(GetHintButtonState(), CButton::Disabled);
    // The plain setters may be called under this override but change nothing: neither showing nor
    // enabling gets past it.
    SetHintButtonVisible(true);
    EXPECT_FALSE(Button()->IsVisible()) << "override 2 keeps the button hidden";
    SetHintButtonEnabled(true);
    EXPECT_FALSE(Button()->IsEnabled());

    SetHintButtonOverride(kHintOverrideLockedShown);
    EXPECT_TRUE(Button()->IsVisible());
    EXPECT_FALSE(Button()->IsEnabled());

    // HintButtonLock gives a reference to a global flag. It has to be cleared again, or the change
    // to none further down would be refused too.
    HintButtonLock() = true;
    SetHintButtonOverride(kHintOverrideNone);
    EXPECT_EQ(GetHintButtonOverride(), kHintOverrideLockedShown) << "the global lock refuses every change";
    HintButtonLock() = false;

    SetHintButtonOverride(kHintOverrideNone);
    EXPECT_EQ(GetHintButtonOverride(), kHintOverrideNone);
    EXPECT_TRUE(Button()->IsEnabled());
    EXPECT_EQ(GetHintButtonState(), CButton::Normal);
}

TEST_F(HintButtonTest, OverrideNoneStaysWhileTheHintRecharges) {
    MakeProfile(true, 30);
    g_fHintCharge = 10;
    SetHintButtonOverride(kHintOverrideLockedHidden);
    // With 10 of 30 charged, the change to none takes effect only in part: the button is shown
    // again but the override value remains. The caller has to ask again once the charge has
    // reached 30.
    SetHintButtonOverride(kHintOverrideNone);
    EXPECT_EQ(GetHintButtonOverride(), kHintOverrideLockedHidden) << "recharging: the override stays";
    EXPECT_TRUE(Button()->IsVisible()) << "but the button is shown";
    g_fHintCharge = 30;
    SetHintButtonOverride(kHintOverrideNone);
    EXPECT_EQ(GetHintButtonOverride(), kHintOverrideNone);
}

TEST_F(HintButtonTest, StateZeroFollowsTheProfile) {
    SetHintButtonState(0);
    EXPECT_EQ(GetHintButtonState(), CButton::Normal) << "no profile";
    Profile* profile = MakeProfile(false, 0);
    SetHintButtonState(0);
    EXPECT_EQ(GetHintButtonState(), CButton::Disabled) << "hints off";
    SetHintButtonEnabled(true);
    EXPECT_FALSE(Button()->IsEnabled()) << "hints off never enables";
    profile->m_Options.m_bHintEnabled = true;
    profile->m_Options.m_fHintRechargeTime = 20;
    // At 5 of 20 the call leaves the look alone. It is Disabled here only because the step with
    // hints off left it so. At 20 of 20 the hint counts as charged and the look becomes Normal.
    g_fHintCharge = 5;
    SetHintButtonState(0);
    EXPECT_EQ(GetHintButtonState(), CButton::Disabled) << "recharging keeps the current look";
    g_fHintCharge = 20;
    SetHintButtonState(0);
    EXPECT_EQ(GetHintButtonState(), CButton::Normal);
    ResetHintButton();
    EXPECT_EQ(GetHintButtonState(), CButton::Disabled) << "4 without a button";
}

// The recharge starts the ready effect in the frame the charge reaches its time (2 here), exactly
// or past it, and not in a frame that began charged or ends short of it.
TEST_F(HintButtonTest, TheReadyEffectStartsInTheFrameTheChargeReachesItsTime) {
    FakeParticles particles;
    particles.known.insert("fx_ready");
    GameParams().fx_hint_loading_end = "fx_ready";
    // The test makes no profile, so the time comes from these two parameters: 1.5 + 0.5 = 2. The
    // numbers in the table are exact in binary, so 1.75 + 0.25 meets 2 without rounding.
    GameParams().hint_charge_time = 1.5f;
    GameParams().first_hint_charge_time = 0.5f;
    CGameControlCenter centre;
    struct Case {
        float before, dt;
        bool starts;
        float after;
    } cases[] = {{1.5f, 0.25f, false, 1.75f}, {1.75f, 0.25f, true, 2}, {1.75f, 0.5f, true, 2}, {2, 0.25f, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " + " << c.dt);
        // Destroying the old effect lets each case begin with none, so one handle started exactly
        // once is the mark of a start in this frame.
        DestroyHintReadyEffect();
        particles.starts.clear();
        g_fHintCharge = c.before;
        centre.RechargeHint(c.dt);
        const bool startedOnce = particles.starts.size() == 1 && particles.starts.begin()->second == 1;
        EXPECT_EQ(startedOnce, c.starts);
        EXPECT_FLOAT_EQ(g_fHintCharge, c.after) << "the charge stops at its time";
    }
    // The fake particle service is a local, so the effect is destroyed while the service still
    // exists.
    DestroyHintReadyEffect();
}

TEST_F(HintButtonTest, ReadyEffectSitsAtTheButtonInThePanel) {
    FakeParticles particles;
    particles.known.insert("fx_ready");
    GameParams().fx_hint_loading_end = "fx_ready";
    GameParams().pos_fx_hint_loading_end = engVector{1, 2};
    Button()->SetVisible(false);
    StartHintReadyEffect();
    EXPECT_TRUE(particles.working.empty()) << "only while the button is visible";
    Button()->SetVisible(true);
    StartHintReadyEffect();
    ASSERT_EQ(particles.working.size(), 1u);
    const int handle = particles.working.begin()->first;
    // The offsets of menu, button and parameter add up: 100 + 5 + 1 = 106 across and 10 + 7 + 2 =
    // 19 down.
    EXPECT_EQ(particles.positions[handle], (engVector{106, 19}));
    EXPECT_EQ(particles.loopMode[handle], 0);
    EXPECT_TRUE(particles.IsWorking(handle));
    // A second start reuses the handle: there is still one working effect, and its start count is
    // now 2.
    StartHintReadyEffect();
    EXPECT_EQ(particles.working.size(), 1u) << "made once";
    EXPECT_EQ(particles.starts[handle], 2);
    RenderHintReadyEffect();
    EXPECT_EQ(particles.rendered, std::vector<int>{handle});
    DestroyHintReadyEffect();
    EXPECT_EQ(particles.destroyed, std::vector<int>{handle});
    RenderHintReadyEffect();
    EXPECT_EQ(particles.rendered, std::vector<int>{handle}) << "nothing left to draw";
}

TEST_F(HintButtonTest, DialogsByName) {
    // A name with ".xml" anywhere in it, not only at the end, is taken as a file, so
    // "hints/door.xml.bak" goes to the same dialog. Other text opens BBTDialog, and an empty name
    // opens nothing.
    const struct {
        const char* name;
        const char* opens;  // null: none
    } cases[] = {
        {"", nullptr},
        {"hints/door.xml", "hint_obj_dialog"},
        {"hints/door.xml.bak", "hint_obj_dialog"},
        {"Press the door", "BBTDialog"},
    };
    for (const auto& c : cases) {
        CBaseGui* opened = OpenHintDialogByName(c.name);
        if (!c.opens) {
            EXPECT_EQ(opened, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(opened, nullptr) << c.name;
        EXPECT_EQ(opened->name, c.opens) << c.name;
    }
    EXPECT_EQ(dialogs.loaded, (std::vector<std::string>{"hints/door.xml", "hints/door.xml.bak"}));
    dialogs.loads = false;
    EXPECT_EQ(OpenHintDialogByName("x.xml"), nullptr) << "a file the dialog cannot load opens nothing";

    CGameControlCenter centre;
    OpenHintDialogByName("a.xml");
    OpenHintDialogByName("text");
    centre.SetHintDialogsState(5);
    EXPECT_NE(dynamic_cast<CXDialog*>(Top(2, "hint_obj_dialog"))->dialogState, CXDialog::Shown);
    EXPECT_NE(dynamic_cast<CXDialog*>(Top(2, "BBTDialog"))->dialogState, CXDialog::Shown);
}

// The skip button's charge drawn by the interface layer, over the same profile.
using SkipChargeTest = HintButtonTest;

TEST_F(SkipChargeTest, ChargeByDifficulty) {
    Profile* profile = MakeProfile(true, 0);
    TGame desc;
    FakeGame addly(&desc, true);
    g_pAdditionalGame = &addly;
    // Seconds to full are 20 for easy, 2 * 20 = 40 for normal and the profile's own value for
    // custom. Ten seconds then give 100 * 10 / 20 = 50, 100 * 10 / 40 = 25 and 100 * 10 / 30 =
    // 33.3. A custom value of 0 goes straight to 100, and difficulty 2 adds nothing.
    GameParams().procent_line_int = 20;
    GameParams().norm_level_skip_coeff = 2;
    CGameControlCenter centre;
    const struct {
        const char* what;
        int difficulty;
        float custom;
        float afterTenSeconds;
    } cases[] = {
        {"easy: procent_line_int", 0, 0, 50},
        {"normal: coefficient times procent_line_int", 1, 0, 25},
        {"hard never charges", 2, 0, 0},
        {"custom 30 s", 3, 30, 100.0f / 3},
        {"custom 0 fills at once", 3, 0, 100},
    };
    for (const auto& c : cases) {
        profile->m_Options.m_nDifficulty = c.difficulty;
        profile->m_Options.m_fSkipRechargeTime = c.custom;
        g_fSkipChargePercent = 0;
        g_fSkipChargeDelay = 0;
        for (int i = 0; i < 10; ++i) centre.ChargeSkipButton(1.0f);
        EXPECT_NEAR(g_fSkipChargePercent, c.afterTenSeconds, 0.01f) << c.what;
    }
    profile->m_Options.m_nDifficulty = 3;
    profile->m_Options.m_fSkipRechargeTime = 30;
    g_fSkipChargePercent = 0;
    // Thirty float steps of 100 / 30 need not sum to exactly 100, hence the tolerance. The step
    // after them is capped, so it can be compared exactly.
    for (int i = 0; i < 30; ++i) centre.ChargeSkipButton(1.0f);
    EXPECT_NEAR(g_fSkipChargePercent, 100.0f, 0.001f) << "custom 30 s reaches 100 after 30 s";
    centre.ChargeSkipButton(1.0f);
    EXPECT_EQ(g_fSkipChargePercent, 100.0f) << "capped";

    g_fSkipChargePercent = 0;
    g_fSkipChargeDelay = 2;
    centre.ChargeSkipButton(1.0f);
    EXPECT_EQ(g_fSkipChargePercent, 0.0f) << "the delay runs first";
    EXPECT_EQ(g_fSkipChargeDelay, 1.0f);

    WriteLayout("notepad.xml", HintCtrl("notepad_dialog", "", "TestDialog"));
    ASSERT_TRUE(Load(2, "notepad.xml"));
    ClearGuiObjectCache();
    Top(2, "notepad_dialog")->SetVisible(true);
    // Loading over layout 2 replaced the screen that held the right menu, so the pointer to it is
    // cleared before the charge step looks for the notepad.
    g_pRightMenu = nullptr;
    g_fSkipChargeDelay = 0;
    // At 30 s to full, five seconds would add about 16.7, so a charge still at 0 shows the pause.
    centre.ChargeSkipButton(5.0f);
    EXPECT_EQ(g_fSkipChargeDelay, 0.0f) << "an open notepad pauses the charge";
    EXPECT_EQ(g_fSkipChargePercent, 0.0f);
    g_pAdditionalGame = nullptr;
}

}  // namespace
