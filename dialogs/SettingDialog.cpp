// The settings dialog; see SettingDialog.h.
#include "dialogs/SettingDialog.h"

#include <cstdio>
#include <functional>

#include "core/CoreEngine.h"
#include "data/GameParamsGlobal.h"
#include "dialogs/DialogHelpers.h"
#include "engine/media/SoundManager.h"
#include "engine/system/Engine.h"
#include "engine/text/Localization.h"
#include "engine/text/TextMacros.h"
#include "flow/GameControlCenter.h"
#include "flow/PlayHost.h"
#include "flow/SceneManager.h"
#include "gui/CheckBox.h"
#include "gui/Interface.h"
#include "gui/StatusCheck.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "scenes/AuthorizeScene.h"
#include "xml/TranslateTable.h"

namespace {
// Event numbers passed to ListenToControl. A control reports through the number it was registered
// under, so these must match what the check boxes, buttons and dialogs send.
constexpr int kSettingClicked = 1;
constexpr int kSettingBoxNote = 7;  // registered beside the click on the screen and cursor boxes
constexpr int kSettingDialogClosed = 11;
constexpr int kSettingSoundsPaused = 2;  // the sound manager's state after PauseAll
constexpr int kSettingCreditsAction = 1;  // the menu's pending action that shows the credits or the help

// The five volume sliders: the option each stands for and its test-sound slot (-1: none).
struct SettingVolumeSlider {
    // Looked up among all the dialog's descendants; a layout without this control simply has no
    // such slider.
    const char* name;
    int ProfileOptions::*volume;
    // Indexes testSounds as well as the press and release callback tables. With -1 the slider
    // changes its volume but gets no test sound and no press or release handling.
    int slot;
};
// The order matters: row i is served by kSettingVolumeNotes[i], which calls OnVolumeSlider(i). The
// row number and the slot differ after the first row; the environment slider is row 3 but slot 2.
constexpr SettingVolumeSlider kSettingVolumeSliders[] = {
    {"music_status_check", &ProfileOptions::m_nMusicVolume, CSettingDialog::kMusicSlot},
    {"sound_status_check", &ProfileOptions::m_nSoundVolume, -1},
    {"sound_effects_status_check", &ProfileOptions::m_nEffectsVolume, CSettingDialog::kEffectsSlot},
    {"sound_enveronment_status_check", &ProfileOptions::m_nEnvironmentVolume, CSettingDialog::kEnvironmentSlot},
    {"sound_voice_status_check", &ProfileOptions::m_nVoiceVolume, CSettingDialog::kVoiceSlot},
};
// LoadParams walks kSettingVolumeNotes with this count, so a new row here also needs a new entry
// there or the index runs past the end.
constexpr int kSettingVolumeSliderCount = static_cast<int>(std::size(kSettingVolumeSliders));

// The boxes shown from a boolean option.
struct SettingOptionBox {
    const char* name;
    bool ProfileOptions::*option;
};
// Show ticks all of these from the profile, but StoreControls reads back only some. The custom
// cursor and special effects options are written by their click handlers alone.
constexpr SettingOptionBox kSettingOptionBoxes[] = {
    {"ch_fullscreen", &ProfileOptions::m_bFullScreen},   {"ch_custom_cur", &ProfileOptions::m_bCustomCursor},
    {"ch_widescreen", &ProfileOptions::m_bWideScreen},   {"ch_special_effects", &ProfileOptions::m_bSpecialEffects},
    {"ch_relax_mode", &ProfileOptions::m_bRelaxMode},    {"ch_play_back", &ProfileOptions::m_bPlayBack},
};
// The position is the value of m_nMatch3Mode: "ch_mode1" stands for 0 and "ch_mode3" for 2.
constexpr const char* kSettingModeBoxes[] = {"ch_mode1", "ch_mode2", "ch_mode3"};
// Indexed by m_nDifficulty, 0 to 3. UpdatePlayModeText checks that range before it reads this
// array or the next.
constexpr const char* kSettingDifficultyTokens[] = {"DifficultyEasy", "DifficultyNormal", "DifficultyHard", "DifficultyCustom"};
// Shown when a translation table is loaded but gives an empty text for the token.
constexpr const wchar_t* kSettingDifficultyWords[] = {L"easy", L"normal", L"hard", L"custom"};

// The hub takes plain function pointers with a single data word, and that word already carries the
// dialog. The row or slot is therefore baked in as a template argument, one function for each
// number.
template <int Index>
void SettingVolumeNote(EventSender, uintptr_t data) {
    ListenerOf<CSettingDialog>(data)->OnVolumeSlider(Index);
}
template <int Slot>
void SettingPressNote(EventSender, uintptr_t data) {
    ListenerOf<CSettingDialog>(data)->OnSliderPressed(Slot);
}
template <int Slot>
void SettingReleaseNote(EventSender, uintptr_t data) {
    ListenerOf<CSettingDialog>(data)->OnSliderReleased(Slot);
}
// Address i must be the instantiation for i, because LoadParams picks by row here and by slot in
// the next two tables.
constexpr HubCallback kSettingVolumeNotes[] = {&SettingVolumeNote<0>, &SettingVolumeNote<1>, &SettingVolumeNote<2>, &SettingVolumeNote<3>, &SettingVolumeNote<4>};
constexpr HubCallback kSettingPressNotes[] = {&SettingPressNote<0>, &SettingPressNote<1>, &SettingPressNote<2>, &SettingPressNote<3>};
constexpr HubCallback kSettingReleaseNotes[] = {&SettingReleaseNote<0>, &SettingReleaseNote<1>, &SettingReleaseNote<2>, &SettingReleaseNote<3>};

bool SettingInMainMenu() { return GetSceneManager().GetCurrentKind() == kMainMenuSceneKind; }

// Without an engine the answer is windowed, which keeps the wide screen box cleared and disabled.
bool SettingEngineWindowed() {
    Engine* engine = GetCoreEngine();
    return !engine || engine->System_GetStateBool(StateWindowed);
}

// The desktop's aspect is the design's ("default_window_width" over "default_window_height").
bool SettingDesktopHasDesignAspect() {
    int width = 0, height = 0;
    GetPlayHost().DesktopSize(&width, &height);
    const TGameParams& params = GameParams();
    // A height of zero or less can't be divided by and counts as a different aspect.
    if (height <= 0 || params.default_window_height <= 0) return false;
    return static_cast<float>(width) / static_cast<float>(height) ==
           static_cast<float>(params.default_window_width) / static_cast<float>(params.default_window_height);
}

// Every control below the dialog, children's children included.
void SettingForEachControlBelow(CBaseGui* control, const std::function<void(CBaseGui*)>& visit) {
    CInterface* children = control->GetChildInterface();
    if (!children) return;
    // Walks a copy of the child list, so a visit that adds or removes controls can't invalidate
    // the loop. A parent is visited before its own children.
    for (CBaseGui* child : std::vector<CBaseGui*>(children->controls)) {
        visit(child);
        SettingForEachControlBelow(child, visit);
    }
}

// A layout text widened byte by byte, as the layout's narrow texts are.
std::wstring SettingWidenBytes(const std::string& text) {
    std::wstring wide;
    // The unsigned char keeps bytes above 127 positive: 0xE9 becomes the character 0x00E9 instead
    // of a sign-extended value. Bytes are not decoded, so a two-byte UTF-8 character yields two
    // wide ones.
    for (unsigned char c : text) wide.push_back(static_cast<wchar_t>(c));
    return wide;
}

// asInteger must agree with the format, because printf arguments are not converted: "%d%%" needs
// the int and "%1.0f" the double. The int form cuts the fraction, so 42.7 gives "42%". Output
// beyond 31 characters is cut off.
std::wstring SettingFormatWide(const char* format, double value, bool asInteger) {
    char text[32];
    if (asInteger)
        std::snprintf(text, sizeof text, format, static_cast<int>(value));
    else
        std::snprintf(text, sizeof text, format, value);
    return SettingWidenBytes(text);
}
}  // namespace

CSettingDialog::~CSettingDialog() = default;

CBaseGui* CSettingDialog::Clone() { return CloneDialogAs(this); }

CStatusCheck* CSettingDialog::Slider(const char* name) { return dynamic_cast<CStatusCheck*>(FindChild(name, true)); }

// When the box is missing or is not a check box, *ticked keeps its old value. StoreControls relies
// on this to leave an option alone if the layout has no box for it.
bool CSettingDialog::BoxTicked(const char* name, bool* ticked) {
    auto* box = dynamic_cast<CCheckBox*>(FindChild(name, true));
    if (box) *ticked = box->GetCheck();
    return box != nullptr;
}

void CSettingDialog::TickBox(const char* name, bool ticked) {
    if (auto* box = dynamic_cast<CCheckBox*>(FindChild(name, true))) box->SetCheck(ticked);
}

// An id of -1 means the name was not resolved at load. That case, and an id that no longer finds a
// control, both fall back to the search by name.
CBaseGui* CSettingDialog::ControlOf(int id, const char* name) {
    if (CBaseGui* control = id == -1 ? nullptr : GetControlById(id)) return control;
    return FindChild(name, true);
}

bool CSettingDialog::LoadParams() {
    CXDialog::LoadParams();
    musicPercId = GetControlIdByName("music_perc");
    musicSliderId = GetControlIdByName("music_status_check");
    soundPercId = GetControlIdByName("sound_perc");
    soundSliderId = GetControlIdByName("sound_status_check");
    // A slider missing from the layout is skipped, and the other rows are still connected.
    for (int i = 0; i < kSettingVolumeSliderCount; ++i) {
        const SettingVolumeSlider& entry = kSettingVolumeSliders[i];
        CStatusCheck* slider = Slider(entry.name);
        if (!slider) continue;
        ListenToControl(slider, kStatusNoteValueChanged, this, kSettingVolumeNotes[i]);
        if (entry.slot < 0) continue;
        TestSound& test = testSounds[entry.slot];
        test.sound = slider->GetSoundParam("on_change_sound");
        // Without a test sound the slider gets no press and release listeners, so holding it never
        // pauses the other sounds.
        if (test.sound.empty()) continue;
        // These tables are indexed by slot, not by i as the volume table is.
        ListenToControl(slider, kStatusNoteDragBegin, this, kSettingPressNotes[entry.slot]);
        ListenToControl(slider, kStatusNoteDragEnd, this, kSettingReleaseNotes[entry.slot]);
    }
    struct Click {
        const char* name;
        HubCallback callback;
        bool alsoBoxNote;
    };
    // The lambdas capture nothing, so they convert to plain callbacks; the dialog comes back
    // through d, the data word registered below.
    const Click clicks[] = {
        {"ch_custom_cur", [](EventSender, uintptr_t d) { ListenerOf<CSettingDialog>(d)->OnCustomCursorClicked(); }, true},
        {"ch_fullscreen", [](EventSender, uintptr_t d) { ListenerOf<CSettingDialog>(d)->OnFullScreenClicked(); }, true},
        {"ch_widescreen", [](EventSender, uintptr_t d) { ListenerOf<CSettingDialog>(d)->OnWideScreenClicked(); }, true},
        {"button_authors", [](EventSender, uintptr_t d) { ListenerOf<CSettingDialog>(d)->OnAuthorsClicked(); }, false},
        {"button_play_mode", [](EventSender, uintptr_t d) { ListenerOf<CSettingDialog>(d)->OnPlayModeClicked(); }, false},
        {"ch_special_effects", [](EventSender, uintptr_t d) { ListenerOf<CSettingDialog>(d)->OnSpecialEffectsClicked(); },
         false},
    };
    for (const Click& click : clicks) {
        CBaseGui* control = FindChild(click.name, true);
        ListenToControl(control, kSettingClicked, this, click.callback);
        // The same handler serves both notes. It copies the box's present state instead of
        // flipping the option, so being called twice for one click ends in the same setting.
        if (click.alsoBoxNote) ListenToControl(control, kSettingBoxNote, this, click.callback);
    }
    // A difficulty chosen in the menu's chooser shows here.
    ListenToControl(MenuDialog("offer_dialog"), kSettingDialogClosed, this,
                    [](EventSender, uintptr_t d) { ListenerOf<CSettingDialog>(d)->UpdatePlayModeText(); });
    return true;
}

// ---- showing ----

void CSettingDialog::Show() {
    CXDialog::Show();
    // Without a current profile the controls keep the values they had; only the wide screen
    // handling below still runs.
    if (Profile* profile = GetProfileManager().GetCurrentProfile()) {
        const ProfileOptions& options = profile->m_Options;
        for (const SettingVolumeSlider& entry : kSettingVolumeSliders)
            if (CStatusCheck* slider = Slider(entry.name)) slider->SetValue(static_cast<float>(options.*entry.volume));
        ShowPercentageTexts();
        for (const SettingOptionBox& box : kSettingOptionBoxes) TickBox(box.name, options.*box.option);
        // Ticks at most one box: a stored mode of 1 ticks "ch_mode2" and clears the other two, and
        // a value outside 0 to 2 clears all three.
        for (int mode = 0; mode < 3; ++mode) TickBox(kSettingModeBoxes[mode], options.m_nMatch3Mode == mode);
        UpdatePlayModeText();
    }
    if (!SettingEngineWindowed())
        if (CBaseGui* wide = FindChild("ch_widescreen", true)) {
            // In full screen the box starts disabled. If the desktop has another aspect than the
            // design, the next StepWideScreen enables it and reloads its tick; otherwise it stays
            // disabled and cleared.
            wide->SetEnable(false);
            if (SettingDesktopHasDesignAspect()) TickBox("ch_widescreen", false);
        }
}

// A control's "percentage_text" names the control that displays its value. That target is searched
// from the dialog down, so it need not be near the control naming it. It starts with its own
// "default_text", macros expanded, until a slider moves.
void CSettingDialog::ShowPercentageTexts() {
    SettingForEachControlBelow(this, [this](CBaseGui* control) {
        const std::string target = control->GetParamValue("percentage_text");
        if (target.empty()) return;
        if (CBaseGui* text = FindChild(target, true))
            text->SetText(ExpandTextMacros(SettingWidenBytes(text->GetParamValue("default_text"))));
    });
}

void CSettingDialog::UpdatePlayModeText() {
    CBaseGui* text = FindChild("text_play_mode", true);
    Profile* profile = GetProfileManager().GetCurrentProfile();
    if (!text || !profile) return;
    const int difficulty = profile->m_Options.m_nDifficulty;
    // A difficulty outside the known four blanks the text, and also keeps the array lookups below
    // in range.
    if (difficulty < 0 || difficulty > 3) {
        text->SetText(L"");
        return;
    }
    const TranslateTable& table = GetTranslateTable();
    // A loaded translation table takes precedence, with the plain word as its fallback; the
    // localization is asked only when no table is loaded.
    if (table.IsLoaded()) {
        const std::wstring title = table.Translate(kSettingDifficultyTokens[difficulty]);
        text->SetText(title.empty() ? kSettingDifficultyWords[difficulty] : title);
        return;
    }
    text->SetText(GetLocalization().GetText(kSettingDifficultyTokens[difficulty]));
}

// ---- every frame ----

void CSettingDialog::Update(float dt) {
    CXDialog::Update(dt);
    StepWideScreen();
    StepTestSounds();
}

// Follows the screen mode frame by frame, because it can change while the dialog is open. Only the
// box is touched here, never the profile's option.
void CSettingDialog::StepWideScreen() {
    auto* box = dynamic_cast<CCheckBox*>(FindChild("ch_widescreen", true));
    if (!box) return;
    if (SettingEngineWindowed()) {
        // Repeated each frame while windowed, so a tick set by Show or by anything else does not
        // last.
        box->SetCheck(false);
        box->SetEnable(false);
        return;
    }
    // An enabled box is left alone; without this early return the reload below would run each
    // frame and could overwrite the box's state.
    if (box->IsEnabled() || SettingDesktopHasDesignAspect()) return;
    Profile* profile = GetProfileManager().GetCurrentProfile();
    box->SetEnable(true);
    // Reached once after leaving windowed mode. The tick was cleared while windowed, so it is
    // restored from the profile, or left clear without one.
    box->SetCheck(profile && profile->m_Options.m_bWideScreen);
}

// The press and release handlers only set the active flag; sounds are started and stopped here, on
// the next frame.
void CSettingDialog::StepTestSounds() {
    SoundManager& sound = GetSoundManager();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        TestSound& test = testSounds[slot];
        if (!test.active) {
            // The slider was released: stop its sound if it still plays, then drop the channel so
            // that the next press starts afresh.
            if (test.channel && sound.IsChannelPlaying(test.channel)) sound.Stop(test.channel);
            test.channel = nullptr;
            continue;
        }
        // The menu's own music is the music slider's test sound there.
        if (test.sound.empty() || (slot == kMusicSlot && SettingInMainMenu())) continue;
        // A channel that has ended is replaced by a new one, so the sound keeps going for as long
        // as the slider is held.
        if (!test.channel || !sound.IsChannelPlaying(test.channel)) test.channel = sound.Play(test.sound, true, "");
    }
}

// The two percentage texts are set before the base draws, so they show the sliders' values of this
// very frame, whatever wrote to those texts earlier.
void CSettingDialog::Render() {
    const struct {
        int textId, sliderId;
        const char *text, *slider;
    } pairs[] = {{musicPercId, musicSliderId, "music_perc", "music_status_check"},
                 {soundPercId, soundSliderId, "sound_perc", "sound_status_check"}};
    for (const auto& pair : pairs) {
        // Uses the ids stored by LoadParams, which avoids a search by name in each frame unless an
        // id is unknown.
        CBaseGui* text = ControlOf(pair.textId, pair.text);
        auto* slider = dynamic_cast<CStatusCheck*>(ControlOf(pair.sliderId, pair.slider));
        if (text && slider) text->SetText(SettingFormatWide("%d%%", slider->GetValue(), true));
    }
    CXDialog::Render();
}

// ---- the controls' handlers ----

void CSettingDialog::OnVolumeSlider(int index) {
    Profile* profile = GetProfileManager().GetCurrentProfile();
    const SettingVolumeSlider& entry = kSettingVolumeSliders[index];
    CStatusCheck* slider = Slider(entry.name);
    if (!profile || !slider) return;
    const float value = slider->GetValue();
    if (const std::string target = slider->GetParamValue("percentage_text"); !target.empty())
        if (CBaseGui* text = FindChild(target, true)) text->SetText(SettingFormatWide("%1.0f", value, false));
    ProfileOptions& options = profile->m_Options;
    // The cast drops the fraction: a slider at 42.7 stores 42.
    options.*entry.volume = static_cast<int>(value);
    SoundManager& sound = GetSoundManager();
    // The music volume is not among the values SetVolumes takes, so it is set directly on the
    // background music and, if one is playing, on the music test sound.
    if (entry.slot == kMusicSlot) {
        if (SoundChannelPtr music = sound.GetBackMusic()) sound.SetChannelVolume(music, options.m_nMusicVolume);
        if (testSounds[kMusicSlot].channel) sound.SetChannelVolume(testSounds[kMusicSlot].channel, options.m_nMusicVolume);
        return;
    }
    // Any of the other four sliders passes all four volumes; the three that did not move keep
    // their profile values.
    sound.SetVolumes(options.m_nSoundVolume, options.m_nEffectsVolume, options.m_nEnvironmentVolume,
                     options.m_nVoiceVolume);
}

void CSettingDialog::OnSliderPressed(int slot) {
    SoundManager& sound = GetSoundManager();
    // The menu's music must stay audible, as it is what the music slider is tested on there.
    // Sounds that are already paused are not paused again, and pausedByDialog stays unset, so a
    // release won't resume what someone else paused.
    if (!(slot == kMusicSlot && SettingInMainMenu()) && sound.GlobalFadeState() != kSettingSoundsPaused) {
        sound.PauseAll();
        pausedByDialog = true;
    }
    // Set even when nothing was paused; StepTestSounds then decides whether this slot needs a
    // sound of its own.
    testSounds[slot].active = true;
}

void CSettingDialog::OnSliderReleased(int slot) {
    // Resumes only a pause made by this dialog. The test sound itself is stopped by the next
    // StepTestSounds.
    if (pausedByDialog) {
        pausedByDialog = false;
        GetSoundManager().ResumeAll(false);
    }
    testSounds[slot].active = false;
}

void CSettingDialog::OnFullScreenClicked() {
    Profile* profile = GetProfileManager().GetCurrentProfile();
    bool ticked = false;
    if (!profile || !BoxTicked("ch_fullscreen", &ticked)) return;
    // The option must be in the profile before ApplyProfileOptions, which is given nothing but the
    // profile.
    profile->m_Options.m_bFullScreen = ticked;
    ApplyProfileOptions(profile);
    GetPlayHost().KeepPointerAtGamePosition();
}

void CSettingDialog::OnCustomCursorClicked() {
    Profile* profile = GetProfileManager().GetCurrentProfile();
    bool ticked = false;
    if (!profile || !BoxTicked("ch_custom_cur", &ticked)) return;
    // The engine state is set directly when there is an engine; the profile is updated either way.
    if (Engine* engine = GetCoreEngine()) engine->System_SetStateBool(StateFlag6, ticked);
    profile->m_Options.m_bCustomCursor = ticked;
    ApplyProfileOptions(profile);
    GetPlayHost().KeepPointerAtGamePosition();
}

// Only records the choice in the profile; no screen change is made from here.
void CSettingDialog::OnWideScreenClicked() {
    Profile* profile = GetProfileManager().GetCurrentProfile();
    bool ticked = false;
    if (profile && BoxTicked("ch_widescreen", &ticked)) profile->m_Options.m_bWideScreen = ticked;
}

// StoreControls does not read this box, so this handler is where the dialog stores the option.
void CSettingDialog::OnSpecialEffectsClicked() {
    Profile* profile = GetProfileManager().GetCurrentProfile();
    bool ticked = false;
    if (profile && BoxTicked("ch_special_effects", &ticked)) profile->m_Options.m_bSpecialEffects = ticked;
}

void CSettingDialog::OnPlayModeClicked() {
    // In a game the screen binds the same button to its own chooser.
    if (!GetProfileManager().GetCurrentProfile() || !SettingInMainMenu()) return;
    // When the chooser closes, the listener set in LoadParams refreshes "text_play_mode".
    if (auto* menu = dynamic_cast<CAuthorizeScene*>(GetSceneManager().GetCurrentScene())) menu->OpenDifficultyDialog();
}

void CSettingDialog::OnAuthorsClicked() {
    if (!GetProfileManager().GetCurrentProfile()) return;
    if (SettingInMainMenu()) {
        if (auto* menu = dynamic_cast<CAuthorizeScene*>(GetSceneManager().GetCurrentScene())) {
            // In the menu nothing opens at once: the scene fades out and is left a pending action.
            // In a game the control centre is asked directly.
            menu->FadeOut();
            menu->SetPendingAction(kSettingCreditsAction);
        }
        return;
    }
    if (CGameControlCenter* centre = GetSceneManager().GetGameControlCenter()) centre->ShowCreditsOrHelp();
}

// Without this, OK would read the outdated tick in StoreControls and put the previous screen mode
// back.
void CSettingDialog::OnFullScreenToggled(bool fullScreen) {
    TickBox("ch_fullscreen", fullScreen);
}

// ---- closing ----

void CSettingDialog::StopTestSounds() {
    SoundManager& sound = GetSoundManager();
    for (TestSound& test : testSounds) {
        if (test.channel) sound.Stop(test.channel);
        test.channel = nullptr;
        test.active = false;
    }
    // A slider still held when the dialog closes would otherwise leave every sound paused.
    if (pausedByDialog) {
        pausedByDialog = false;
        sound.ResumeAll(false);
    }
}

void CSettingDialog::Close(int result) {
    // Once closing has begun, a further call goes straight to the base, so the options are not
    // stored or saved a second time.
    if (dialogState != Opening && dialogState != Shown) {
        CXDialog::Close(result);
        return;
    }
    StopTestSounds();
    CXDialog::Close(result);
    Profile* profile = GetProfileManager().GetCurrentProfile();
    if (result == 0) {
        // What the sliders and boxes changed while the dialog was open stays in the profile in
        // memory; nothing is written.
        ApplyProfileOptions(profile);
    } else if (profile) {
        // The controls are gathered into a copy, so the profile gets all of them in one
        // SetProfileOptions call before it is saved.
        ProfileOptions options = profile->m_Options;
        StoreControls(options);
        SetProfileOptions(profile, options);
        profile->Save();
    }
}

// A control missing from the layout leaves its option as it was passed in.
void CSettingDialog::StoreControls(ProfileOptions& options) {
    for (const SettingVolumeSlider& entry : kSettingVolumeSliders)
        if (CStatusCheck* slider = Slider(entry.name)) options.*entry.volume = static_cast<int>(slider->GetValue());
    BoxTicked("ch_fullscreen", &options.m_bFullScreen);
    BoxTicked("ch_relax_mode", &options.m_bRelaxMode);
    BoxTicked("ch_play_back", &options.m_bPlayBack);
    // A disabled box was cleared by the dialog, not by the player. Its tick is ignored, so a wide
    // screen choice survives pressing OK in windowed mode.
    if (CBaseGui* wide = FindChild("ch_widescreen", true); wide && wide->IsEnabled())
        BoxTicked("ch_widescreen", &options.m_bWideScreen);
    // Searches from the highest mode down and takes the first ticked box: with "ch_mode2" and
    // "ch_mode3" both ticked the mode is 2. With none ticked the old mode stays.
    for (int mode = 2; mode >= 0; --mode) {
        bool ticked = false;
        if (BoxTicked(kSettingModeBoxes[mode], &ticked) && ticked) {
            options.m_nMatch3Mode = mode;
            break;
        }
    }
    // A disabled full screen box means full screen whatever its tick shows. This comes last so
    // that it overrides the value read from the box above.
    if (CBaseGui* full = FindChild("ch_fullscreen", true); full && !full->IsEnabled()) options.m_bFullScreen = true;
}
