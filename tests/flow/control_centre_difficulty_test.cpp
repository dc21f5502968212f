// The difficulty choice during play: the levels written into the profile with the hint clock and
// animation, the toggle and plain forms of the dialog, the custom record, a mini-game's easier or
// harder variant, the corner buttons and the game information dialog.
#include <gtest/gtest.h>

#include "data/LocationRecords.h"
#include "scenes/DifficultyPresets.h"
#include "tests/flow/ScreenHandlerFixture.h"
#include "tests/support/FakeGame.h"
#include "tests/support/NullPlayHost.h"
#include "tests/support/FakeWorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

// A variant game that counts what the difficulty switch asks of it.
struct VariantGame : FakeGame {
    using FakeGame::FakeGame;
    // The three overrides only note their names, in call order, so a test can compare the whole
    // sequence and not just whether a call came.
    void Reset() override { calls.push_back("Reset"); }
    void OnDifficultyChanged() override { calls.push_back("OnDifficultyChanged"); }
    void OnSwappedOut() override { calls.push_back("OnSwappedOut"); }
};

// Plays the part of the custom difficulty dialog: it keeps each record handed to the dialog, gives
// back `edited` as the player's result, and notes which dialogs had their play mode text
// refreshed.
struct CustomDifficultyHost : NullPlayHost {
    void GiveCustomDifficulty(CBaseGui*, const CustomDifficulty& settings) override { given.push_back(settings); }
    bool TakeCustomDifficulty(CBaseGui*, CustomDifficulty* settings) override {
        *settings = edited;
        // True stands for a result that was read, so the centre goes on to apply `edited`. The
        // whole record is copied: fields a test leaves alone arrive with their default values.
        return true;
    }
    void UpdatePlayModeText(CBaseGui* dialog) override { refreshed.push_back(dialog->name); }
    std::vector<CustomDifficulty> given;
    CustomDifficulty edited;
    std::vector<std::string> refreshed;
};

struct DifficultyChoiceTest : ScreenHandlerFixture {
    void SetUp() override {
        ScreenHandlerFixture::SetUp();
        SetPlayHost(&host);
        animations.known = {"hint_anim", "hint_anim_norm"};
        // These times set the limit at which a hint counts as charged: recharge time plus first
        // charge, 30 + 5 = 35. The cases of the hint clock below are built around it.
        GameParams().hint_charge_time = 30;
        GameParams().first_hint_charge_time = 5;
        profile.m_Options.m_fHintRechargeTime = 30;
    }
    // The choice dialog with toggle buttons ("pressed" mode) or plain ones.
    void LoadChoice(bool toggles) {
        const std::string mode = toggles ? "<subsubtype>pressed</subsubtype>" : "";
        std::string buttons;
        // Only the four choice buttons take the toggle mode; "button_ok" is a plain button in both
        // forms of the dialog.
        for (const char* name : {"button_easy", "button_norm", "button_hard", "button_custom_difficulty"})
            buttons += Control(name, "CButton", mode);
        buttons += Control("button_ok", "CButton");
        LoadScreen(Dialog("offer_dialog", buttons) + Dialog("menu_dialog") + Dialog("setting_dialog") +
                       Dialog("CustomDifficlutyDialog"),
                   {{"offer_dialog", buttons}});
        // The centre is pointed at the dialog by hand, and Button() and Pressed() look their names
        // up in it. LoadChoice() therefore has to run before either of them.
        centre.m_pDifficultyDialog = Top(2, "offer_dialog");
    }
    CButton* Button(const char* name) { return dynamic_cast<CButton*>(centre.m_pDifficultyDialog->GetControl(name)); }
    bool Pressed(const char* name) { return Button(name)->buttonState == CButton::Pressed; }

    CustomDifficultyHost host;
    // A reference into the fixture's profile, so each check reads what the centre has just written
    // there.
    ProfileOptions& options = profile.m_Options;
};

TEST_F(DifficultyChoiceTest, ToggleButtonsApplyOnlyAtOk) {
    LoadChoice(true);
    options.m_nDifficulty = 0;
    centre.OnChangeDifficultyButton(nullptr);
    EXPECT_TRUE(Shown("offer_dialog"));
    EXPECT_TRUE(Pressed("button_easy"));
    EXPECT_FALSE(Pressed("button_hard"));

    // In the toggle form a preset button only records the choice. The level, the hint switch and
    // the open dialog stay as they are until OK.
    centre.OnDifficultyPreset(Button("button_hard"), 2);
    EXPECT_EQ(options.m_nDifficulty, 0) << "only chosen";
    EXPECT_TRUE(options.m_bHintEnabled);
    EXPECT_TRUE(Shown("offer_dialog"));

    // Closed another way: nothing applied, and the next opening shows the choice.
    DialogNamed("offer_dialog")->Close(0);
    centre.OnChangeDifficultyButton(nullptr);
    EXPECT_EQ(options.m_nDifficulty, 0);
    EXPECT_TRUE(Pressed("button_hard"));
    EXPECT_FALSE(Pressed("button_easy"));

    // Hard, then easy, then OK: easy alone is applied.
    centre.OnDifficultyPreset(Button("button_easy"), 0);
    centre.OnDifficultyOk(nullptr);
    EXPECT_EQ(options.m_nDifficulty, 0);
    EXPECT_TRUE(options.m_bHintEnabled);
    // Hard was chosen along the way but never applied, so it has no start. Easy counts one start
    // although the level was 0 already: the count follows the applying, not a change of level.
    EXPECT_EQ(profile.GetActiveSaveLocation().DifficultyStarts(2), 0);
    EXPECT_EQ(profile.GetActiveSaveLocation().DifficultyStarts(0), 1);
    EXPECT_EQ(profile.GetActiveSaveLocation().MapSceneChanges(), 0) << "an easy start is no map change";
    EXPECT_EQ(DialogNamed("offer_dialog")->dialogState, CXDialog::Closed);
    // OK in the toggle form closes with result 0, while a plain button closes with 1 in the test
    // below.
    EXPECT_EQ(DialogNamed("offer_dialog")->result, 0);
    // One entry in all: choosing, closing and opening again refreshed nothing, only the OK did.
    EXPECT_EQ(host.refreshed, std::vector<std::string>{"setting_dialog"});

    centre.OnChangeDifficultyButton(nullptr);
    centre.OnDifficultyPreset(Button("button_hard"), 2);
    centre.OnDifficultyOk(nullptr);
    EXPECT_EQ(options.m_nDifficulty, 2);
    EXPECT_FALSE(options.m_bHintEnabled);
}

TEST_F(DifficultyChoiceTest, PlainButtonsApplyAtOnceAndCloseTheDialog) {
    LoadChoice(false);
    centre.OnChangeDifficultyButton(nullptr);
    // Without the toggle mode the same handler applies the level and closes the dialog itself; no
    // OK follows.
    centre.OnDifficultyPreset(Button("button_hard"), 2);
    EXPECT_EQ(options.m_nDifficulty, 2);
    EXPECT_EQ(DialogNamed("offer_dialog")->dialogState, CXDialog::Closed);
    EXPECT_EQ(DialogNamed("offer_dialog")->result, 1);
}

TEST_F(DifficultyChoiceTest, LevelsSetTheHintAnimationAndRechargeAndKeepAReadyHintReady) {
    // A live instance is set up first, so that the change to hard has something to release.
    g_nHintAnim = animations.CreateAnimation("hint_anim");
    const int first = g_nHintAnim;

    centre.ApplyDifficulty(2);
    EXPECT_FALSE(options.m_bHintEnabled);
    // -1 means no animation. Hard turns the hint off, so nothing is created in place of the
    // released instance.
    EXPECT_EQ(g_nHintAnim, -1);
    EXPECT_EQ(animations.live.count(first), 0u) << "the old instance is released";
    EXPECT_FLOAT_EQ(options.m_fHintRechargeTime, 30) << "hard keeps the recharge time";

    centre.ApplyDifficulty(0);
    ASSERT_NE(g_nHintAnim, -1);
    EXPECT_EQ(animations.names[g_nHintAnim], "hint_anim");
    EXPECT_TRUE(options.m_bHintEnabled);

    // Normal doubles "hint_charge_time" whatever the recharge was; a charged hint stays charged.
    struct Case {
        float recharge, clock, clockAfter;
    };
    // The clock exactly at the old recharge plus the first charge counts as charged; a hair below does not.
    for (const Case& c : {Case{30, 40, 1000}, Case{30, 34, 34}, Case{70, 80, 1000}, Case{30, 35, 1000},
                          Case{30, 34.9f, 34.9f}}) {
        // Set anew for each case, because applying normal leaves 60 behind. The charged limit is
        // taken from this old value: 30 + 5 = 35 makes 40 and 35 charged but not 34 or 34.9, and
        // 70 + 5 = 75 makes 80 charged.
        options.m_fHintRechargeTime = c.recharge;
        g_fHintCharge = c.clock;
        centre.ApplyDifficulty(1);
        EXPECT_FLOAT_EQ(options.m_fHintRechargeTime, 60) << c.recharge;
        // The new limit is 60 + 5 = 65, so a charged clock of 40 left as it was would no longer be
        // ready. It is moved to 1000, far above the limit; an uncharged clock keeps its value.
        EXPECT_FLOAT_EQ(g_fHintCharge, c.clockAfter) << c.recharge << " " << c.clock;
        EXPECT_EQ(animations.names[g_nHintAnim], "hint_anim_norm");
    }

    const int normal = g_nHintAnim;
    centre.ApplyDifficulty(3);
    EXPECT_EQ(g_nHintAnim, normal) << "custom keeps the animation";
    EXPECT_EQ(options.m_nDifficulty, 3);
    TSaveLocation& counts = profile.GetActiveSaveLocation();
    // Normal counts five starts, one for each case of the loop, though the level changed only the
    // first time. Easy, hard and custom were applied once each.
    EXPECT_EQ((std::vector<int>{counts.DifficultyStarts(0), counts.DifficultyStarts(1), counts.DifficultyStarts(2),
                                counts.DifficultyStarts(3)}),
              (std::vector<int>{1, 5, 1, 1}));
    EXPECT_EQ(counts.MapSceneChanges(), 0);
    EXPECT_EQ(counts.m_anHintStats[4], 1) << "custom is the last of the five";

    // A level outside easy..custom is refused: nothing set, nothing counted.
    for (int level : {-1, 4}) {
        // 500 is neither the clock's earlier value nor the 1000 written for a charged hint, so any
        // write by the refused call would show.
        g_fHintCharge = 500;
        centre.ApplyDifficulty(level);
        EXPECT_EQ(options.m_nDifficulty, 3) << level;
        EXPECT_FLOAT_EQ(g_fHintCharge, 500) << level;
    }
    EXPECT_EQ((std::vector<int>{counts.DifficultyStarts(0), counts.DifficultyStarts(1), counts.DifficultyStarts(2),
                                counts.DifficultyStarts(3)}),
              (std::vector<int>{1, 5, 1, 1}));
}

TEST_F(DifficultyChoiceTest, TheCustomRecordSetsBothTaskSwitchesAndLeavesTheThird) {
    CustomDifficulty custom;
    custom.activeTaskIndication = 0;
    custom.hint = 0;
    custom.hintRechargeTime = 45;
    custom.skipRechargeTime = 20;
    centre.SetCustomDifficultySettings(custom);
    // Turned on beforehand, so that a custom level which cleared it would be noticed; the hard
    // preset at the end does clear it.
    options.m_bMapExtras = true;
    centre.ApplyDifficulty(3);
    // The one field activeTaskIndication drives both this switch and m_bMapHints, so its 0 turns
    // both off.
    EXPECT_FALSE(options.m_bActiveTaskIndication);
    EXPECT_FALSE(options.m_bMapHints);
    EXPECT_TRUE(options.m_bMapExtras) << "only the presets touch it";
    EXPECT_FALSE(options.m_bHintEnabled);
    EXPECT_FLOAT_EQ(options.m_fHintRechargeTime, 45);
    EXPECT_FLOAT_EQ(options.m_fSkipRechargeTime, 20);
    centre.ApplyDifficulty(2);
    EXPECT_FALSE(options.m_bMapExtras);
}

TEST_F(DifficultyChoiceTest, TheCustomDialogEditsACopyThatAcceptingApplies) {
    LoadChoice(true);
    centre.OnChangeDifficultyButton(nullptr);
    centre.OnCustomDifficultyButton(Button("button_custom_difficulty"));
    // The choice is noted as custom at once, while the level in the profile changes only when the
    // custom dialog is accepted.
    EXPECT_EQ(centre.m_nDifficultyChoice, 3);
    EXPECT_EQ(DialogNamed("offer_dialog")->result, 1);
    EXPECT_TRUE(Shown("CustomDifficlutyDialog"));
    EXPECT_TRUE(Top(2, "CustomDifficlutyDialog")->IsRenderOverScene());
    ASSERT_EQ(host.given.size(), 1u);
    // The dialog is handed the centre's current record. This test has not changed it, so 90 is the
    // hint recharge time it starts with.
    EXPECT_EQ(host.given[0].hintRechargeTime, 90);
    EXPECT_NE(options.m_nDifficulty, 3) << "nothing applied before the dialog is accepted";

    host.edited.sparklesOnHiddenObjects = 0;
    host.edited.skipRechargeTime = 15;
    // Accepting reads the dialog's record back through the host, keeps it as the centre's own and
    // then applies level 3 from it.
    centre.OnCustomDifficultyAccepted(Top(2, "CustomDifficlutyDialog"));
    EXPECT_EQ(options.m_nDifficulty, 3);
    EXPECT_FALSE(options.m_bSparklesOnHiddenObjects);
    EXPECT_FLOAT_EQ(options.m_fSkipRechargeTime, 15);
    EXPECT_EQ(centre.CustomDifficultySettings().skipRechargeTime, 15) << "the record keeps the edit";
    EXPECT_EQ(host.refreshed, std::vector<std::string>{"setting_dialog"});
}

// Two variants of one mini-game, number 10 hard and number 11 easy. They are tied together twice:
// the descriptions name each other's number and the game objects point at each other. Each test
// starts with the hard one open.
struct MiniGameVariantTest : DifficultyChoiceTest {
    void SetUp() override {
        DifficultyChoiceTest::SetUp();
        hardDesc.n = 10;
        easyDesc.n = 11;
        hardDesc.easy_game = 11;
        easyDesc.hard_game = 10;
        hard.linkedGame = &easy;
        easy.linkedGame = &hard;
        mainDesc.m_AddlyGames = {&hardDesc};
        g_pMainGameDesc = &mainDesc;
        centre.m_pMiniWindowGame = &hard;
        g_pAdditionalGame = &hard;
        // The choice is saved under the sub-location, so this number has to match the key used in
        // Variants().
        m_nCurrentSubLocation = 2;
        LoadScreen(Control("MiniGameDiffEasy", "CCheckBox") + Control("MiniGameDiffHard", "CCheckBox") +
                   Control("MiniGameInfo", "CButton") + Control("MiniGameReset", "CButton"));
    }
    void TearDown() override {
        hard.linkedGame = easy.linkedGame = nullptr;  // the test owns both
        DifficultyChoiceTest::TearDown();
    }
    CCheckBox* Box(const char* name) { return dynamic_cast<CCheckBox*>(FindGuiObject(name)); }
    // The lookup creates the sub-location's saved entry when there is none. Calling this is
    // therefore enough to make one, and a test of the missing entry must not call it too early.
    std::map<int, int>& Variants() { return profile.GetActiveSaveLocation().m_mapGames[2].m_mapVariantChoice; }

    TGame mainDesc, hardDesc, easyDesc;
    VariantGame hard{&hardDesc, true}, easy{&easyDesc, true};
};

TEST_F(MiniGameVariantTest, TheEasyButtonSwapsInThePartnerAndRemembersTheChoice) {
    Variants();  // the sub-location has a saved entry
    centre.OnMiniGameDifficultyButton(Box("MiniGameDiffEasy"));
    EXPECT_EQ(g_pAdditionalGame, &easy);
    EXPECT_EQ(centre.m_pMiniWindowGame, &easy);
    // The easy description takes the hard one's place in the list; the two are never listed
    // together.
    EXPECT_EQ(mainDesc.m_AddlyGames, std::vector<TGame*>{&easyDesc});
    EXPECT_TRUE(easy.partnerFlag);
    EXPECT_FALSE(hard.partnerFlag);
    EXPECT_FLOAT_EQ(easy.alpha, 255);
    // 0 stands for easy. It is stored under both numbers, so the choice is found again whichever
    // variant is open when it is restored.
    EXPECT_EQ(Variants(), (std::map<int, int>{{10, 0}, {11, 0}}));
    EXPECT_TRUE(Box("MiniGameDiffEasy")->GetCheck());
    EXPECT_FALSE(Box("MiniGameDiffHard")->GetCheck());
    // The order matters here: the outgoing game is told of the swap before its reset, and the
    // incoming one hears of the new difficulty before its own.
    EXPECT_EQ(hard.calls, (std::vector<std::string>{"OnSwappedOut", "Reset"})) << "the partner is reset";
    EXPECT_EQ(easy.calls, (std::vector<std::string>{"OnDifficultyChanged", "Reset"}));
}

TEST_F(MiniGameVariantTest, AVariantWithoutItsPartnerNumberOnlyChecksAndStores) {
    Variants();
    // The game objects are still linked, but the description no longer names an easy number. That
    // alone prevents the swap, and the choice is stored under 10 only.
    hardDesc.easy_game = -1;
    centre.OnMiniGameDifficultyButton(Box("MiniGameDiffEasy"));
    EXPECT_EQ(g_pAdditionalGame, &hard);
    EXPECT_TRUE(Box("MiniGameDiffEasy")->GetCheck());
    EXPECT_EQ(Variants(), (std::map<int, int>{{10, 0}}));
    EXPECT_TRUE(hard.calls.empty());
    EXPECT_EQ(mainDesc.m_AddlyGames, std::vector<TGame*>{&hardDesc});
}

TEST_F(MiniGameVariantTest, RestoringUsesTheStoredVariantAndHardHiddenWithoutASavedEntry) {
    // Starts from the easy variant, so that falling back to hard is a visible swap.
    centre.m_pMiniWindowGame = &easy;
    g_pAdditionalGame = &easy;
    mainDesc.m_AddlyGames = {&easyDesc};
    centre.RestoreMiniGameDifficulty(false);  // no saved entry: hard, hidden
    EXPECT_EQ(g_pAdditionalGame, &hard);
    // The swapped-in game stays invisible here, whereas the restore from a stored choice below
    // brings its variant in at full alpha.
    EXPECT_FLOAT_EQ(hard.alpha, 0);
    EXPECT_TRUE(Box("MiniGameDiffHard")->GetCheck());

    // This call also creates the saved entry. The stored 0 sits under the hard game's number, the
    // one open now, and brings easy back.
    Variants()[10] = 0;
    centre.RestoreMiniGameDifficulty(false);
    EXPECT_EQ(g_pAdditionalGame, &easy);
    EXPECT_FLOAT_EQ(easy.alpha, 255);

    // Only the choices are emptied; the sub-location's entry remains. That sets this apart from
    // the first case, where the missing entry meant hard.
    Variants().clear();  // an entry without this game: nothing happens
    centre.RestoreMiniGameDifficulty(true);
    EXPECT_EQ(g_pAdditionalGame, &easy);
}

TEST_F(MiniGameVariantTest, CornerButtonsFollowTheirSwitches) {
    FindGuiObject("MiniGameInfo")->SetEnable(false);
    // Without a right menu the call returns with the switches untouched, so even an asked-for
    // button stays disabled.
    centre.ShowMiniGameCornerButtons(true, true);
    EXPECT_FALSE(FindGuiObject("MiniGameInfo")->IsEnabled()) << "no right menu: nothing changes";
    guitest::TestControl menu;
    g_pRightMenu = &menu;
    // The first argument governs the information and reset buttons, the second the easy and hard
    // boxes. The two calls pass opposite values to show that neither pair follows the other's
    // switch.
    centre.ShowMiniGameCornerButtons(true, false);
    EXPECT_TRUE(FindGuiObject("MiniGameInfo")->IsEnabled());
    EXPECT_TRUE(FindGuiObject("MiniGameReset")->IsEnabled());
    EXPECT_FALSE(FindGuiObject("MiniGameDiffEasy")->IsEnabled());
    centre.ShowMiniGameCornerButtons(false, true);
    EXPECT_FALSE(FindGuiObject("MiniGameInfo")->IsEnabled());
    EXPECT_TRUE(FindGuiObject("MiniGameDiffHard")->IsEnabled());
    // The menu is a local of this test, so the global must not keep its address after the test
    // ends.
    g_pRightMenu = nullptr;
}

TEST_F(MiniGameVariantTest, TheInformationTextNamesTitleTextAndPicture) {
    const std::string children = Control("Text", "CButton") + Control("GameName", "CButton");
    LoadScreen(Dialog("GameInfoDialog", children), {{"GameInfoDialog", children}});
    struct Case {
        const wchar_t* text;
        const wchar_t *name, *info;
    };
    // The text is split at "|": name, then information, then picture. A text of one part is the
    // information and leaves the name empty. The third part must not show up in either control.
    const Case cases[] = {
        {L"tok_name|tok_info|spt_pic", L"tok_name", L"tok_info"},
        {L"tok_info", L"", L"tok_info"},
        {L"tok_name|tok_info", L"tok_name", L"tok_info"},
    };
    for (const Case& c : cases) {
        hard.localDescription = c.text;
        centre.ShowGameInfo();
        CXDialog* dialog = DialogNamed("GameInfoDialog");
        EXPECT_TRUE(Shown("GameInfoDialog"));
        EXPECT_EQ(dialog->GetControl("Text")->GetText(), c.info) << c.text;
        EXPECT_EQ(dialog->GetControl("GameName")->GetText(), c.name) << c.text;
    }
    // The game's object "game_info_text_changer" puts its state's "game_text" in the text's place.
    intrusive_ptr<FakeWorldObject> changer = new FakeWorldObject("game_info_text_changer");
    // The state has to exist before its parameters can be filled in and before it can be entered.
    changer->AddState();
    // The unrelated first pair shows that the text is found by its key and not by its position.
    changer->desc.states[0].additional_params = {{"other", "x"}, {"game_text", "other_name|other_info"}};
    changer->EnterState(0);
    GetWorldObjectRegistry().RegisterGame(0, 0, 10, 10, &hard)->objects.push_back(changer);
    centre.ShowGameInfo();
    // The game's own description is still "tok_name|tok_info" from the last case, so both new
    // values can only come from the object. Its text is split in the same way.
    EXPECT_EQ(DialogNamed("GameInfoDialog")->GetControl("Text")->GetText(), L"other_info");
    EXPECT_EQ(DialogNamed("GameInfoDialog")->GetControl("GameName")->GetText(), L"other_name");
    // The registry is shared beyond this test and holds the address of `hard`, a member of the
    // fixture, so it is emptied before the fixture goes.
    GetWorldObjectRegistry().ReleaseAll();
}

}  // namespace
