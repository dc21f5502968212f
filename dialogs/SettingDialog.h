// "setting_dialog": the current profile's options as sliders and check boxes, in the main menu
// and in a game. Volumes, the screen mode, the cursor, wide screen and the special effects follow
// the controls at once; OK writes the profile once; Cancel (and Escape) writes nothing and leaves
// what the controls changed in the profile in memory. A held volume slider plays its test sound, pausing the other
// sounds while it is held.
#pragma once
#include <string>

#include "engine/media/SoundChannel.h"
#include "gui/XDialog.h"
#include "player/ProfileOptions.h"

class CStatusCheck;

class CSettingDialog : public CXDialog {
public:
    // The test-sound slots, one per volume slider that has one.
    enum Slot { kMusicSlot = 0, kEffectsSlot, kEnvironmentSlot, kVoiceSlot, kSlotCount };

    ~CSettingDialog() override;
    CBaseGui* Clone() override;
    void Render() override;
    void Update(float dt) override;
    bool LoadParams() override;
    void Close(int result) override;
    void Show() override;

    // "text_play_mode" names the current profile's difficulty.
    void UpdatePlayModeText();
    // Alt+Enter changed the profile's screen mode while the dialog is open: the box shows it.
    void OnFullScreenToggled(bool fullScreen);

    // A volume slider moved (index into the dialog's table of the five volume sliders).
    void OnVolumeSlider(int index);
    void OnSliderPressed(int slot);
    void OnSliderReleased(int slot);
    void OnFullScreenClicked();
    void OnCustomCursorClicked();
    void OnWideScreenClicked();
    void OnSpecialEffectsClicked();
    void OnPlayModeClicked();
    void OnAuthorsClicked();

    struct TestSound {
        bool active = false;       // its slider is held
        std::string sound;         // the slider's "on_change_sound"
        SoundChannelPtr channel;
    };

    int musicPercId = -1, musicSliderId = -1, soundPercId = -1, soundSliderId = -1;
    TestSound testSounds[kSlotCount];
    bool pausedByDialog = false;  // a held slider paused every sound

private:
    CStatusCheck* Slider(const char* name);
    bool BoxTicked(const char* name, bool* ticked);
    void TickBox(const char* name, bool ticked);
    void ShowPercentageTexts();
    void StepWideScreen();
    void StepTestSounds();
    void StopTestSounds();
    void StoreControls(ProfileOptions& options);
    CBaseGui* ControlOf(int id, const char* name);
};
