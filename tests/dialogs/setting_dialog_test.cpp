// The settings dialog over a real profile: the controls show the options, Cancel (and Escape)
// writes nothing and leaves what the sliders and boxes changed in the profile in memory, OK writes
// the profile file once, percentages and the mode boxes, a held slider's pause undone by the close,
// and an Alt+Enter toggle that Cancel keeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "dialogs/SettingDialog.h"
#include "engine/media/SoundManager.h"
#include "engine/text/Localization.h"
#include "scenes/BaseScene.h"
#include "flow/SceneManager.h"
#include "gui/CheckBox.h"
#include "gui/StatusCheck.h"
#include "player/Profile.h"
#include "tests/dialogs/PlayerDialogsFixture.h"

namespace {

// SetUp makes one control for each name here and the tests find them again by the same strings, so
// a name changed in one place only makes Slider return null.
constexpr const char* kSettingSliders[] = {"music_status_check", "sound_status_check", "sound_effects_status_check",
                                           "sound_enveronment_status_check", "sound_voice_status_check"};
// The last three boxes stand for the match-3 modes 0, 1 and 2, so ch_mode2 is the box of mode 1.
constexpr const char* kSettingBoxes[] = {"ch_fullscreen", "ch_custom_cur", "ch_widescreen", "ch_special_effects",
                                         "ch_relax_mode", "ch_play_back", "ch_mode1", "ch_mode2", "ch_mode3"};

// Copies the options a dialog control can show into a tuple. Being values, they can still be
// compared after the profile was changed or replaced by one loaded anew. An option added to the
// dialog has to be added here too, or the Cancel test will not notice it.
auto SettingFields(const ProfileOptions& o) {
    return std::make_tuple(o.m_nMusicVolume, o.m_nSoundVolume, o.m_nEffectsVolume, o.m_nEnvironmentVolume,
                           o.m_nVoiceVolume, o.m_bFullScreen, o.m_bCustomCursor, o.m_bWideScreen, o.m_bSpecialEffects,
                           o.m_bRelaxMode, o.m_bPlayBack, o.m_nMatch3Mode);
}

// Each test starts with the dialog loaded but not shown, and with Anna selected and saved. Tests
// act on the controls through Move and Toggle, then read anna->m_Options directly. Both pointers
// go stale: anna after the profile manager's Reset, dialog after a new LoadMenu, and each has to
// be fetched again then.
struct SettingDialogTest : PlayerDialogsFixture {
    void SetUp() override {
        PlayerDialogsFixture::SetUp();
        std::string kids = "<ctrl><class_name>CText</class_name><name>music_perc</name></ctrl>"
                           "<ctrl><class_name>CText</class_name><name>sound_perc</name></ctrl>"
                           "<ctrl><class_name>CText</class_name><name>text_play_mode</name></ctrl>"
                           "<ctrl><class_name>CText</class_name><name>effects_value</name></ctrl>";
        // Only the effects slider names a percentage_text, so it alone writes its value into a
        // text control of its own, effects_value. The music and sound percentages have separate
        // controls, music_perc and sound_perc.
        for (const char* slider : kSettingSliders)
            kids += std::string("<ctrl><class_name>CStatusCheck</class_name><name>") + slider +
                    "</name><size x=\"100\" y=\"10\"/><on_change_sound>tick</on_change_sound>" +
                    (std::string(slider) == "sound_effects_status_check" ? "<percentage_text>effects_value</percentage_text>" : "") +
                    "</ctrl>";
        for (const char* box : kSettingBoxes)
            kids += std::string("<ctrl><class_name>CCheckBox</class_name><name>") + box +
                    "</name><size x=\"20\" y=\"20\"/><standart>1</standart></ctrl>";
        WriteLayout("settings.xml", kids);
        LoadMenu(PlayerDialogCtrl("setting_dialog", "CSettingDialog", "settings.xml"));
        dialog = Menu<CSettingDialog>("setting_dialog");
        ASSERT_NE(dialog, nullptr);
        anna = GetProfileManager().AddProfile(L"Anna", "Recruit");
        GetProfileManager().SelectProfile(L"Anna");
        // The five volumes all differ, so a slider tied to the wrong option shows a wrong number
        // instead of passing by chance.
        ProfileOptions& o = anna->m_Options;
        o.m_nMusicVolume = 10, o.m_nSoundVolume = 20, o.m_nEffectsVolume = 30, o.m_nEnvironmentVolume = 40,
        o.m_nVoiceVolume = 50;
        o.m_bCustomCursor = true, o.m_bSpecialEffects = true, o.m_nMatch3Mode = 1;
        // The save gives the file known contents, which the Cancel test compares byte for byte and
        // loads again.
        ASSERT_TRUE(anna->Save());
    }
    void TearDown() override {
        // The sound manager outlives the test, and one test ends with its sounds paused on
        // purpose. Without this the pause would reach the tests that follow.
        GetSoundManager().ResumeAll(false);
        PlayerDialogsFixture::TearDown();
    }
    // Searches the dialog's whole tree and returns null for a missing control or one of another
    // class. The helpers below use the result unchecked, so a wrong name crashes the test rather
    // than failing it.
    CStatusCheck* Slider(const char* name) { return dynamic_cast<CStatusCheck*>(dialog->FindChild(name, true)); }
    CCheckBox* Box(const char* name) { return dynamic_cast<CCheckBox*>(dialog->FindChild(name, true)); }
    // Sets the value first and then sends the change note, so a listener that reads the slider on
    // the note finds the new value.
    void Move(const char* slider, float value) {
        Slider(slider)->SetValue(value);
        Slider(slider)->SendGuiMessage(kStatusNoteValueChanged);
    }
    // Flips the box and then reports it with message 1. Tests that call SetCheck directly send no
    // such message and so try what the dialog reads from the boxes when it closes with OK.
    void Toggle(const char* box) {
        Box(box)->SetCheck(!Box(box)->GetCheck());
        Box(box)->SendGuiMessage(1);
    }
    std::string PrfBytes() { return Snapshot()["Pub/Co/Game/Profiles/Anna/Anna.prf"]; }
    // Counts the profile files put in place from here on.
    int* CountPrfWrites() {
        // The hook outlives this call, so the counter is static: the lambda uses it without a
        // capture and the returned pointer stays valid. Each call starts again from 0, and two
        // counts cannot run side by side.
        static int count;
        count = 0;
        // The system's operations are copied into the lambda, so the rename still takes place and
        // the profile really reaches the disk.
        const FileOperations system = SystemFileOperations();
        GetFileOperations().rename = [system](const char* from, const char* to) {
            // Looks at the target name, so a file first written under another name counts when it
            // is moved to its .prf name. The count goes up before the rename, whatever its result.
            if (std::string(to).ends_with(".prf")) ++count;
            return system.rename(from, to);
        };
        return &count;
    }

    CSettingDialog* dialog = nullptr;
    Profile* anna = nullptr;
};

TEST_F(SettingDialogTest, CancelKeepsWhatTheControlsChangedInMemoryAndWritesNothing) {
    for (const int cancelBy : {0, 1}) {  // Cancel's close, then Escape's (the same result 0)
        SCOPED_TRACE(cancelBy);
        // Taken before the dialog opens, while memory and file agree. The second pass meets this
        // condition as well, because the first one ends by loading the profile from the file.
        const auto onDisk = SettingFields(anna->m_Options);
        const std::string bytes = PrfBytes();
        int* writes = CountPrfWrites();
        dialog->Show();
        // The values come from SetUp: an effects volume of 30, and mode 1, which ticks ch_mode2
        // and leaves ch_mode1 clear.
        EXPECT_FLOAT_EQ(Slider("sound_effects_status_check")->GetValue(), 30);
        EXPECT_TRUE(Box("ch_mode2")->GetCheck());
        EXPECT_FALSE(Box("ch_mode1")->GetCheck());
        Move("music_status_check", 77);
        Move("sound_effects_status_check", 66);
        Toggle("ch_special_effects");
        Toggle("ch_relax_mode");  // taken only by OK
        EXPECT_EQ(anna->m_Options.m_nEffectsVolume, 66) << "a volume follows its slider at once";
        dialog->Close(0);
        dialog->Close(1);  // an OK reaching the closed dialog takes nothing from its controls
        EXPECT_EQ(anna->m_Options.m_nMusicVolume, 77) << "Cancel after moving a slider keeps the new volume";
        EXPECT_EQ(anna->m_Options.m_nEffectsVolume, 66);
        EXPECT_FALSE(anna->m_Options.m_bSpecialEffects);
        EXPECT_FALSE(anna->m_Options.m_bRelaxMode);
        EXPECT_EQ(*writes, 0);
        EXPECT_EQ(PrfBytes(), bytes);
        ResetFileOperations();
        // Dropping the profiles and loading them again replaces the changed options in memory with
        // the saved ones: music goes from 77 back to 10, effects from 66 back to 30. The old
        // pointer must not be used after this, so Anna is looked up again.
        GetProfileManager().Reset();
        GetProfileManager().LoadProfiles();
        anna = GetProfileManager().FindProfile(L"Anna");
        ASSERT_NE(anna, nullptr);
        EXPECT_EQ(SettingFields(anna->m_Options), onDisk) << "the file keeps what it held";
    }
}

TEST_F(SettingDialogTest, OkWritesOnceWithTruncatedVolumesAndTheHighestTickedMode) {
    int* writes = CountPrfWrites();
    dialog->Show();
    // 49.9 tells truncation from rounding: both the percentage text and the stored volume have to
    // be 49, not 50.
    Move("music_status_check", 49.9f);
    // Ticked without a message, so both boxes are still set when OK reads them. The higher one,
    // ch_mode3, gives mode 2.
    Box("ch_mode2")->SetCheck(true);
    Box("ch_mode3")->SetCheck(true);
    Box("ch_fullscreen")->SetCheck(false);
    Box("ch_fullscreen")->SetEnable(false);  // a display that offers no window
    dialog->Render();
    EXPECT_EQ(dialog->FindChild("music_perc", true)->GetText(), L"49%");
    // The sound slider was not moved, so its text shows the volume of 20 from the profile.
    EXPECT_EQ(dialog->FindChild("sound_perc", true)->GetText(), L"20%");
    dialog->Close(1);
    EXPECT_EQ(*writes, 1);
    EXPECT_EQ(anna->m_Options.m_nMusicVolume, 49);
    EXPECT_EQ(anna->m_Options.m_nMatch3Mode, 2);
    EXPECT_TRUE(anna->m_Options.m_bFullScreen) << "a disabled full-screen box forces the full screen";
    // Without loading again, the 49 could come from the options in memory; after it, the number
    // can only come from the file.
    GetProfileManager().Reset();
    GetProfileManager().LoadProfiles();
    EXPECT_EQ(GetProfileManager().FindProfile(L"Anna")->m_Options.m_nMusicVolume, 49) << "written";
}

TEST_F(SettingDialogTest, EachBoxShowsItsOwnOptionAndOkTakesTheHighestTickedMode) {
    const struct {
        const char* box;
        // A pointer to member lets one loop set and compare any of the five options, each paired
        // with its box.
        bool ProfileOptions::*option;
    } boxes[] = {{"ch_fullscreen", &ProfileOptions::m_bFullScreen},     {"ch_custom_cur", &ProfileOptions::m_bCustomCursor},
                 {"ch_special_effects", &ProfileOptions::m_bSpecialEffects}, {"ch_relax_mode", &ProfileOptions::m_bRelaxMode},
                 {"ch_play_back", &ProfileOptions::m_bPlayBack}};
    for (const auto& only : boxes) {
        SCOPED_TRACE(only.box);
        // Exactly one option is on in each pass, so a box that shows another box's option fails in
        // both passes: ticked in the wrong one and clear in its own.
        for (const auto& b : boxes) anna->m_Options.*b.option = (&b == &only);
        dialog->Show();
        for (const auto& b : boxes) EXPECT_EQ(Box(b.box)->GetCheck(), &b == &only) << b.box;
        // Closed with 0, so the boxes of this pass are not taken over as they would be by OK.
        dialog->Close(0);
    }
    // Shown from the stored mode; on OK the highest ticked box wins, none ticked keeps the mode.
    const struct {
        // Two ticks, on the first and second box, give mode 1. With no tick at all the result is
        // also 1, but there it is the mode set before the dialog opened.
        bool one, two, three;
        int mode;
    } modes[] = {{true, false, false, 0}, {false, true, false, 1}, {false, false, true, 2}, {true, true, false, 1},
                 {false, false, false, 1}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode);
        // The OK of the previous pass has stored its own mode, so the start is set back to 1 for
        // each case.
        anna->m_Options.m_nMatch3Mode = 1;
        dialog->Show();
        EXPECT_TRUE(Box("ch_mode2")->GetCheck());
        EXPECT_FALSE(Box("ch_mode1")->GetCheck() || Box("ch_mode3")->GetCheck());
        Box("ch_mode1")->SetCheck(m.one), Box("ch_mode2")->SetCheck(m.two), Box("ch_mode3")->SetCheck(m.three);
        dialog->Close(1);
        EXPECT_EQ(anna->m_Options.m_nMatch3Mode, m.mode);
    }
}

TEST_F(SettingDialogTest, ASlidersOwnValueTextRoundsWhileTheVolumeIsTruncated) {
    dialog->Show();
    // The same 49.6 goes two ways: the slider's text rounds it to 50, while the volume drops the
    // fraction and becomes 49. The texts music_perc and sound_perc belong to neither path here.
    Move("sound_effects_status_check", 49.6f);
    EXPECT_EQ(dialog->FindChild("effects_value", true)->GetText(), L"50");
    EXPECT_EQ(anna->m_Options.m_nEffectsVolume, 49);
    Move("sound_effects_status_check", 100);
    EXPECT_EQ(dialog->FindChild("effects_value", true)->GetText(), L"100");
}

TEST_F(SettingDialogTest, ThePlayModeTextNamesTheDifficultyAndNothingOutsideTheFour) {
    const std::string texts = "<Localization><Element><Token>DifficultyEasy</Token><Text>Easy</Text></Element>"
                              "<Element><Token>DifficultyNormal</Token><Text>Normal</Text></Element>"
                              "<Element><Token>DifficultyHard</Token><Text>Hard</Text></Element>"
                              "<Element><Token>DifficultyCustom</Token><Text>Custom</Text></Element></Localization>";
    GetLocalization().LoadFromMemory(texts.data(), texts.size(), "texts.xml");
    const struct {
        // The table takes the four known difficulties, 0 to 3, and the nearest value on either
        // side of them, -1 and 4.
        int difficulty;
        const wchar_t* shown;
    } cases[] = {{-1, L""}, {0, L"Easy"}, {1, L"Normal"}, {2, L"Hard"}, {3, L"Custom"}, {4, L""}};
    for (const auto& c : cases) {
        anna->m_Options.m_nDifficulty = c.difficulty;
        // An old text is planted before each call, so a call that leaves the control alone cannot
        // pass for one that writes it.
        dialog->FindChild("text_play_mode", true)->SetText(L"old");
        dialog->UpdatePlayModeText();
        EXPECT_EQ(dialog->FindChild("text_play_mode", true)->GetText(), c.shown) << c.difficulty;
    }
    GetLocalization().LoadFromMemory("", 0, "none");
}

TEST_F(SettingDialogTest, AHeldSliderPausesTheSoundsUntilReleasedOrTheDialogCloses) {
    SoundManager& sound = GetSoundManager();
    // The pause state is shared by the whole program, so the test first makes sure that nothing is
    // paused.
    sound.ResumeAll(false);
    dialog->Show();
    // This pointer is used through several closes and openings: Close hides the dialog but does
    // not destroy its controls.
    CStatusCheck* effects = Slider("sound_effects_status_check");
    effects->SendGuiMessage(kStatusNoteDragBegin);
    EXPECT_EQ(sound.GlobalFadeState(), 2) << "a game's sounds pause while the slider is held";
    EXPECT_TRUE(dialog->testSounds[CSettingDialog::kEffectsSlot].active);
    effects->SendGuiMessage(kStatusNoteDragEnd);
    EXPECT_NE(sound.GlobalFadeState(), 2);
    EXPECT_FALSE(dialog->testSounds[CSettingDialog::kEffectsSlot].active);

    // This time no drag end is sent. The close itself has to lift the pause, and pausedByDialog
    // goes back to false with it.
    effects->SendGuiMessage(kStatusNoteDragBegin);
    dialog->Close(0);
    EXPECT_NE(sound.GlobalFadeState(), 2) << "closed while held: the sounds play on";
    EXPECT_FALSE(dialog->pausedByDialog);

    // Sounds the game had paused already stay paused after the slider is let go.
    sound.PauseAll();
    // pausedByDialog is set only when the dialog itself made the pause. Here the sounds were
    // paused beforehand, so it stays false, and neither the release nor the close resumes
    // anything.
    dialog->Show();
    effects->SendGuiMessage(kStatusNoteDragBegin);
    EXPECT_FALSE(dialog->pausedByDialog);
    effects->SendGuiMessage(kStatusNoteDragEnd);
    dialog->Close(0);
    EXPECT_EQ(sound.GlobalFadeState(), 2);
}

TEST_F(SettingDialogTest, TheMusicSliderInTheMainMenuPausesNothingAndPlaysNoTestSound) {
    // The scene does nothing but report success from Create, which is enough to make the main menu
    // the running scene.
    struct SettingMenuScene : CBaseScene {
        bool Create(const char*) override { return true; }
    };
    GetSceneManager().SetCreator(kMainMenuSceneKind, [] { return std::make_unique<SettingMenuScene>(); });
    ASSERT_NE(GetSceneManager().RequestScene(kMainMenuSceneKind, true), nullptr);
    // The switch dropped the dialog's listeners, as it drops a layout's: the menu's layout anew.
    LoadMenu(PlayerDialogCtrl("setting_dialog", "CSettingDialog", "settings.xml"));
    // The earlier pointer belongs to the layout that was just replaced, so the dialog is fetched
    // from the new one.
    dialog = Menu<CSettingDialog>("setting_dialog");
    ASSERT_NE(dialog, nullptr);
    SoundManager& sound = GetSoundManager();
    sound.ResumeAll(false);
    dialog->Show();
    Slider("music_status_check")->SendGuiMessage(kStatusNoteDragBegin);
    EXPECT_NE(sound.GlobalFadeState(), 2);
    EXPECT_FALSE(dialog->pausedByDialog);
    // A frame is run while the slider is held, so a test sound started by Update would show up as
    // a channel.
    dialog->Update(0);
    EXPECT_EQ(dialog->testSounds[CSettingDialog::kMusicSlot].channel, nullptr) << "the menu's own music is the test";
    // Only the pause and the test sound are left out in the menu; the volume still follows the
    // slider.
    Move("music_status_check", 40);
    EXPECT_EQ(anna->m_Options.m_nMusicVolume, 40);
    Slider("music_status_check")->SendGuiMessage(kStatusNoteDragEnd);
    dialog->Close(1);
    // The scene is released before its creator is removed, so later tests find neither this scene
    // nor a way to make it.
    GetSceneManager().ReleaseScene();
    GetSceneManager().SetCreator(kMainMenuSceneKind, nullptr);
}

TEST_F(SettingDialogTest, AnAltEnterToggleWhileOpenStaysAfterCancel) {
    dialog->Show();
    // The option is changed from outside and the dialog is told afterwards, which ticks its box.
    // Closing with 0 must not bring back the value from before the opening.
    anna->m_Options.m_bFullScreen = true;  // what Alt+Enter does, then it saves the profile
    dialog->OnFullScreenToggled(true);
    EXPECT_TRUE(Box("ch_fullscreen")->GetCheck());
    dialog->Close(0);
    EXPECT_TRUE(anna->m_Options.m_bFullScreen);
}

}  // namespace
