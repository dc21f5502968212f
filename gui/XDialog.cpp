// The dialog base: reading its layout keys, showing and closing with effects on two clocks (the
// opening on the engine's timer 1, everything else on the dialog's own delta), the pause before
// closing, sounds and back music, particles, the blackout, clicks and the notifications.
#include "gui/XDialog.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "core/EventManager.h"
#include "core/Motion.h"
#include "core/Stage.h"
#include "core/TutorialEvents.h"
#include "data/GameParamsGlobal.h"
#include "engine/files/GameLog.h"
#include "engine/gfx/Sprite.h"
#include "engine/media/DebugInfo.h"
#include "engine/resources/BitmapFont.h"
#include "engine/system/Engine.h"
#include "engine/util/StringSplit.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"

namespace {

constexpr int kDialogClickNote = 1;
constexpr int kDialogOpeningTimer = 1;
constexpr int kDialogFrameType = 0;  // "BackGround"
// An oversized opening grows to this percentage first; UpdateTransition brings it back to 100 once
// the dialog counts as shown.
constexpr float kDialogOversizePercent = 120;
constexpr float kDialogClosedPercent = 0.1f;
constexpr float kDialogOpenStartPercent = 0.01f;
constexpr float kDialogParticleAlphaSpeed = 500;
constexpr float kDialogPi = 3.14159265358979f;
// Marks a flight point not yet chosen; Close compares against it before taking the mouse position.
const engVector kDialogUnsetPoint{-1, -1};

// Dialogs whose close is silent: the maps, the hint splash and the conversations.
bool DialogClosesSilently(const std::string& name) {
    for (const char* silent : {"global_map_dialog", "global_map_dialog_locations", "hint_splash",
                               "dialog_dialogs_obj", "dialog_dialogs"})
        if (name == silent) return true;
    return false;
}

// A number of the layout: a decimal integer, 0 for an empty or non-numeric text.
int DialogNumber(const std::string& text) { return std::atoi(text.c_str()); }
float DialogReal(const std::string& text) { return static_cast<float>(std::atof(text.c_str())); }

// Moves the value toward the target at the speed per second; a speed of 0 or less would never
// arrive, so the value arrives at once. True while it still moves.
bool DialogApproach(float& value, float target, float speed, float dt) {
    if (speed <= 0) {
        value = target;
        return false;
    }
    return ApproachValue(value, target, speed, &dt);
}

// Percent of scale per second; the fades convert it to alpha units with 255 / 100.
float DialogEffectSpeed() { return GameParams().coeff_speed_dialog_open; }

// The blackout covers the design area, which the screen transform stretches over the window. The
// game parameters' window size is the fitted window's after start-up, in window pixels: a sprite of
// that size would go through the transform's scale a second time.
engVector DialogBlackoutSize() {
    // These values remain if the host leaves the size unchanged.
    engVector size{1024, 768};
    GetGuiHost().GetDesignSize(&size.x, &size.y);
    return size;
}

std::vector<std::string> DialogSoundNames(const std::string& list) {
    std::vector<std::string> pieces, names;
    SplitString(pieces, list, ";");
    for (std::string& piece : pieces)
        if (!piece.empty()) names.push_back(std::move(piece));
    return names;
}

void DialogPlaySound(const std::string& name) {
    if (ISoundService* sound = GetMediaServices().sound) sound->Play(name, false, name.c_str());
}

engVector DialogMouse() {
    engVector mouse;
    GetGuiHost().GetMousePos(&mouse.x, &mouse.y);
    return mouse;
}

}  // namespace

CXDialog::CXDialog() {
    guiType = 2;
    // Only a default: the layout key "blackout" replaces it in ReadRemainingKeys.
    blackout = static_cast<int>(GameParams().black_alpha_frames);
}

CXDialog::~CXDialog() { ReleaseDialogMedia(); }

// Can run twice, from Release and again from the destructor. Clearing the list and putting the
// animation back to -1 leaves the second run nothing to give back.
void CXDialog::ReleaseDialogMedia() {
    if (IParticleService* particles = GetMediaServices().particles)
        for (int& emitter : emitters)
            if (emitter != -1) particles->DestroyEmitter(emitter);
    emitters.clear();
    if (cursorAnimation != -1) GetGuiHost().ReleaseAnimation(cursorAnimation, true);
    cursorAnimation = -1;
    playedChannels.clear();
}

void CXDialog::Release() {
    CBaseGui::Release();
    ReleaseDialogMedia();
}

// ---- set-up ----

bool CXDialog::LoadParams() {
    if (!CBaseGui::LoadParams()) return false;
    // Built once and kept when the layout is read again; RenderBlackout sets its real colour at
    // each draw.
    if (!blackoutSprite) {
        const engVector size = DialogBlackoutSize();
        blackoutSprite = std::make_unique<Sprite>(nullptr, 0.0f, 0.0f, size.x, size.y);
        blackoutSprite->SetColor(0);
    }
    // A dialog that the layout leaves visible and enabled starts as shown, with no opening effect.
    // Show would return early for it, so it is registered with the manager further down instead.
    if (IsVisible() && IsEnabled()) dialogState = Shown;
    if (std::string v = GetParamValue("ok_id"); !v.empty()) okId = DialogNumber(v);
    if (std::string v = GetParamValue("cancel_id"); !v.empty()) cancelId = DialogNumber(v);
    // Needs both ids from the lines above, because the buttons are looked up by them.
    RegisterButtonListeners();
    ReadEffectKeys();
    // Has to be set before MakeEmitters, which creates each emitter by this name.
    particleName = GetParamValue("particle");
    MakeEmitters(EmitterCount(DialogNumber(GetParamValue("density_particle"))));
    if (dialogState == Shown) GetGuiManager().AddModalDialog(this);
    lastPosition = position;
    ReadRemainingKeys();
    return true;
}

// The handlers are static and get the dialog back from the integer passed as listener data, so the
// dialog has to outlive any click delivered to them.
void CXDialog::RegisterButtonListeners() {
    CEventManager& events = GetEventManager();
    const uintptr_t self = reinterpret_cast<uintptr_t>(this);
    if (CBaseGui* ok = GetControlById(okId))
        events.AddListener(0, kDialogClickNote, reinterpret_cast<EventSender>(ok), self, &CXDialog::OnOkClicked, true);
    if (CBaseGui* cancel = GetControlById(cancelId))
        events.AddListener(0, kDialogClickNote, reinterpret_cast<EventSender>(cancel), self, &CXDialog::OnCancelClicked, true);
}

void CXDialog::ReadEffectKeys() {
    // An effect number outside 0-2 counts as none: a reopened dialog would stay in its closed look.
    auto effect = [](int value) { return value >= EffectNone && value <= EffectFly ? value : EffectNone; };
    const std::string active = GetParamValue("effect_active");
    openEffect = effect(DialogNumber(active));
    // One key gives two values: "2.5" selects effect 2, since the integer reading stops at the
    // point, and lets the particles run for 2.5 seconds.
    particleTime = DialogReal(active);
    openAlphaOnly = DialogNumber(GetParamValue("effect_active_only_alpha")) != 0;
    openOversize = DialogNumber(GetParamValue("effect_active_oversize_scale")) != 0;
    closeEffect = effect(DialogNumber(GetParamValue("effect_deactive")));
    closeAlphaOnly = DialogNumber(GetParamValue("effect_deactive_only_alpha")) != 0;
}

int CXDialog::EmitterCount(int density) {
    // A missing or non-numeric density reads as 0 and still gives one emitter.
    if (density < 1) return 1;
    if (density <= kMaxEmitters) return density;
    LogGame("Dialog %s asks for %d particle emitters; it makes %d", name.c_str(), density, kMaxEmitters);
    return kMaxEmitters;
}

void CXDialog::MakeEmitters(int count) {
    IParticleService* particles = GetMediaServices().particles;
    // A second set-up of the same control must not leave the first emitters behind.
    if (particles)
        for (int& emitter : emitters)
            if (emitter != -1) particles->DestroyEmitter(emitter);
    emitters.clear();
    if (!particles) return;
    for (int i = 0; i < count; ++i) {
        const int emitter = particles->CreateEmitter(particleName);
        // Failed creations are not stored, so the list can be shorter than the count asked for.
        if (emitter != -1) emitters.push_back(emitter);
    }
}

void CXDialog::ReadRemainingKeys() {
    particleOffset = {DialogReal(GetParamValue("particle_delta_x")), DialogReal(GetParamValue("particle_delta_y"))};
    // Any text turns this switch on, even "0"; the same holds for "close_on_any_click". Keys such
    // as "fade_to_blackscreen" are read as numbers instead.
    closeOnClick = !GetParamValue("close_on_click").empty();
    if (closeOnClick && !GetParamValue("close_on_click_cursor_anim").empty()) {
        cursorArrow = true;
        IGuiHost& host = GetGuiHost();
        // The -1 test keeps a second reading of the layout from creating another animation and
        // losing the first handle.
        if (cursorAnimation == -1) cursorAnimation = host.CreateAnimation("translate_arrow");
        host.PlayAnimation(cursorAnimation, true);
    }
    closeOnAnyClick = !GetParamValue("close_on_any_click").empty();
    dataFile = GetParamValue("data_file");
    // From here the optional keys change a setting only when present, so an absent key keeps the
    // value set earlier.
    if (std::string v = GetParamValue("render_priority"); !v.empty()) SetRenderPriority(DialogNumber(v));
    if (std::string v = GetParamValue("render_over_scene"); !v.empty()) SetRenderOverScene(DialogNumber(v) == 1);
    m_srSoundOpenDialog = GetSoundParam("sound_open");
    m_srSoundCloseDialog = GetSoundParam("sound_close");
    backMusic = GetSoundParam("back_music");
    pauseSounds = GetSoundParam("pause_sounds");
    pauseExitSounds = GetSoundParam("pause_exit_sounds");
    playSounds = GetSoundParam("play_sounds");
    if (std::string v = GetParamValue("fade_to_blackscreen"); !v.empty()) fadeToBlackScreen = DialogNumber(v) != 0;
    if (std::string v = GetParamValue("render_before_black_blender"); !v.empty())
        renderBeforeBlackBlender = DialogNumber(v) != 0;
    if (std::string v = GetParamValue("blackout"); !v.empty()) blackout = DialogNumber(v);
    if (std::string v = GetParamValue("render"); !v.empty()) attachedObject = GetControl(v.c_str());
}

void CXDialog::OnOkClicked(uintptr_t, uintptr_t data) {
    auto* dialog = reinterpret_cast<CXDialog*>(data);
    // The key is tested at the click, and CloseAfterPause reads its value again, so the wait
    // starts afresh from the layout's number.
    if (!dialog->GetParamValue("pause_before_closing").empty())
        dialog->CloseAfterPause(true, true);
    else
        dialog->Close(1);
}

void CXDialog::OnCancelClicked(uintptr_t, uintptr_t data) { reinterpret_cast<CXDialog*>(data)->Close(0); }

// Has the same form as the two handlers above and can serve as a listener with the dialog as data;
// it closes with a result and does not read the pause key.
void CloseOnClick(uintptr_t, uintptr_t dialog) { reinterpret_cast<CXDialog*>(dialog)->Close(1); }

// ---- showing and closing ----

bool CXDialog::ShowByCommand(const std::string&) {
    Show();
    return true;
}

void CXDialog::Show() {
    if (LayoutUnread()) return;
    IGuiHost& host = GetGuiHost();
    host.SetGameCursor(0, 0, false);
    // A dialog that is still closing may be shown again: its opening effect then restarts from the
    // beginning. In the other states the call ends here, after the cursor has been set.
    if (dialogState != Closing && dialogState != Closed) return;
    GetGuiManager().AddModalDialog(this);
    // Cleared before StartEffect, which fills it only for the flying effect; a point left from an
    // earlier showing would otherwise be used by Close.
    flightPoint = kDialogUnsetPoint;
    StartEffect(openEffect, openAlphaOnly);
    particleAlpha = 0;
    if (CInterface* children = GetChildInterface()) {
        RestartVisibleChildren(children);
        // Walks a copy of the list, so a child that adds or removes controls in its handler does
        // not invalidate the loop.
        for (CBaseGui* child : std::vector<CBaseGui*>(children->controls)) child->OnDialogShown(this);
    }
    TutorialRecordDialogShown(uniqueName);
    particleTimer = particleTime;
    if (PlaysSplashSound() && GameRunning()) DialogPlaySound("splash_apear");
    SendGuiMessage(kDialogShown);
    host.FireWorldTrigger(kTriggerDialogShown, name, "");
    if (!m_srSoundOpenDialog.empty()) DialogPlaySound(m_srSoundOpenDialog);
    if (!backMusic.empty()) {
        ISoundService* sound = GetMediaServices().sound;
        // The name has to be read before the dialog's own music starts; FinishClose plays it
        // again.
        savedBackMusic = sound ? sound->BackMusicName() : std::string();
        // The location's default music comes back by itself when the dialog's music ends.
        if (host.LocationSceneCurrent() && savedBackMusic == "DefaultBackMusic") savedBackMusic.clear();
        if (sound) sound->PlayBackMusic(backMusic);
    }
    ApplyPauseSounds(true);
    ApplyPlaySounds(true);
    CBaseGui::UpdateInput(0);
}

void CXDialog::StartEffect(int effect, bool alphaOnly) {
    dialogState = Opening;
    if (effect == EffectNone) {
        // Without a scale effect the dialog is at full size at once. The alpha either starts at 0
        // for StepOpening to raise or is already full, in which case the next step ends the
        // opening.
        dialogAlpha = alphaOnly ? 0 : 255;
        scalePercent = 100;
        return;
    }
    scalePercent = kDialogOpenStartPercent;
    // For an alpha-only effect the value is left alone here, because StepOpening derives it from
    // the scale.
    if (!alphaOnly) dialogAlpha = 255;
    if (effect == EffectFly) flightPoint = DialogMouse();
}

// Starts the closing, while FinishClose completes it: at once when there is neither effect nor
// fade, otherwise from StepClosing some frames later. With a pause pending it only begins the
// wait, and UpdateTransition calls it again when the time is up.
void CXDialog::Close(int code) {
    if (!IsVisible() && !IsEnabled()) return;
    TutorialRecordDialogClosed(name);
    // During the wait further calls must stop here, as a second swap would undo the first.
    if (dialogState == WaitingToClose) return;
    if (pauseBeforeClosing > 0) {
        // The current state is parked in pauseState, and UpdateTransition swaps it back before
        // closing for real.
        std::swap(dialogState, pauseState);
        return;
    }
    result = code != 0;
    if (closeEffect == EffectNone) {
        if (closeAlphaOnly) {
            dialogState = Closing;
            return;
        }
        dialogState = Closed;
        FinishClose();
        return;
    }
    dialogState = Closing;
    // A dialog that flew in returns to the point it came from; one opened another way takes the
    // mouse position now.
    if (flightPoint.x == kDialogUnsetPoint.x && flightPoint.y == kDialogUnsetPoint.y) flightPoint = DialogMouse();
}

// Only sets the length of the pause and leaves the rest to Close. If that length is 0 or less, the
// dialog closes without waiting.
void CXDialog::CloseAfterPause(bool closeResult, bool readPause) {
    if (!IsVisible() && !IsEnabled()) return;
    if (dialogState == WaitingToClose) return;
    if (readPause)
        if (std::string v = GetParamValue("pause_before_closing"); !v.empty()) pauseBeforeClosing = DialogReal(v);
    Close(closeResult ? 1 : 0);
}

void CXDialog::FinishOpening() {
    dialogState = Shown;
    // Restarted here so that the particles get their full time from the end of the opening, not
    // from the call to Show.
    particleTimer = particleTime;
    if (IParticleService* particles = GetMediaServices().particles)
        for (int emitter : emitters) particles->StartEmitter(emitter);
}

void CXDialog::FinishClose() {
    GetGuiManager().RemoveModalDialog(this);
    if (CInterface* children = GetChildInterface())
        for (CBaseGui* child : std::vector<CBaseGui*>(children->controls)) child->OnDialogClosed(this);
    if (!m_srSoundCloseDialog.empty()) DialogPlaySound(m_srSoundCloseDialog);
    if (!backMusic.empty())
        if (ISoundService* sound = GetMediaServices().sound) sound->PlayBackMusic(savedBackMusic);
    // Resumes the paused sounds only after the music has been switched back.
    ApplyPauseSounds(false);
    ApplyPlaySounds(false);
    particleAlpha = 0;
    // Set before the messages go out: a listener may call Show from them, and a later assignment
    // would overwrite the new Opening state.
    dialogState = Closed;
    // The message about the result goes out before the general one, so a listener to both learns
    // the outcome first.
    SendGuiMessage(result ? kDialogClosedWithResult : kDialogClosedWithoutResult);
    TutorialRecordDialogClosed(uniqueName);
    if (!DialogClosesSilently(name)) DialogPlaySound("splash_disapear");
    SendGuiMessage(kDialogClosed);
    GetGuiHost().FireWorldTrigger(kTriggerDialogClosed, name, "");
}

// ---- the frame ----

void CXDialog::UpdateTransition(float dt) {
    // Allows RenderBlackout one new draw; further calls before the next transition step do
    // nothing.
    blackoutDrawn = false;
    CBaseGui::UpdateInput(dt);
    switch (dialogState) {
    case Opening: StepOpening(); break;
    case Shown:
        // Second half of the oversized opening: the state is already Shown while the scale shrinks
        // from 120 to 100.
        if (openOversize && scalePercent != 100) DialogApproach(scalePercent, 100, DialogEffectSpeed(), dt);
        break;
    case Closing: StepClosing(dt); break;
    case WaitingToClose:
        pauseBeforeClosing -= dt;
        if (pauseBeforeClosing <= 0) {
            // Has to be zero before Close is called, which would otherwise take the positive value
            // as a new wait; the swap restores the state from before the pause.
            pauseBeforeClosing = 0;
            std::swap(dialogState, pauseState);
            Close(1);
        }
        break;
    default: break;
    }
}

void CXDialog::StepOpening() {
    Engine* engine = GetCoreEngine();
    // Without an engine the delta is 0, so an effect with a positive speed stays where it is.
    const float t = engine ? engine->Timer_GetDelta(kDialogOpeningTimer) : 0;
    const float speed = DialogEffectSpeed();
    if (openEffect == EffectNone) {
        // At a speed of 200 the alpha gains 510 per second and is full after half a second, the
        // time a scale effect needs from 0 to 100.
        if (!openAlphaOnly || !DialogApproach(dialogAlpha, 255, speed * 255 / 100, t)) FinishOpening();
        return;
    }
    const float target = openOversize ? kDialogOversizePercent : 100;
    const bool moving = DialogApproach(scalePercent, target, speed, t);
    // Measured against the target, so an oversized opening at 60 of 120 has half the alpha, and at
    // the target the value is exactly 255, as IsFullyShown requires.
    if (openAlphaOnly) dialogAlpha = scalePercent / target * 255;
    if (!moving) FinishOpening();
}

void CXDialog::StepClosing(float dt) {
    const float speed = DialogEffectSpeed();
    if (closeEffect == EffectNone) {
        // With no fade to run, or once the fade has reached 0, the closing ends in this step.
        if (!closeAlphaOnly || !DialogApproach(dialogAlpha, 0, speed * 255 / 100, dt)) FinishClose();
        return;
    }
    if (DialogApproach(scalePercent, kDialogClosedPercent, speed, dt)) {
        // Closing during the overshoot can start above 100: 120 gives 306, which Render limits to
        // 255.
        if (closeAlphaOnly) dialogAlpha = scalePercent * 255 / 100;
        return;
    }
    FinishClose();
}

void CXDialog::Update(float dt) {
    if (GetGuiHost().LeftButtonPressed()) ApplyClickRules(dt);
    CBaseGui::Update(dt);
    // Kept for RenderCursorArrow, which draws the arrow only while the pointer is off the dialog.
    hovered = HitTest(false);
    StepParticles(dt);
    // RenderEmitters places the particles from this copy, which the shift made during Render does
    // not touch.
    lastPosition = position;
}

bool CXDialog::ApplyClickRules(float dt) {
    IGuiHost& host = GetGuiHost();
    const engVector mouse = DialogMouse();
    // A press inside the dialog's own area takes the focus and is not tried as a click outside.
    if (BaseObject::ContainsPoint(mouse)) {
        GetGuiManager().SetFocusControl(this);
    } else if (closeOnClick) {
        const bool over = HitTest(false);
        if (!over && cursorArrow) host.UpdateAnimation(cursorAnimation, dt);
        // A press outside closes only a fully shown dialog, so the click that opened it cannot
        // close it while the effect is still running.
        if (IsFullyShown() && !over) Close(1);
    }
    // This rule ignores both the place of the click and the opening effect, and it alone makes the
    // answer true.
    if (!closeOnAnyClick) return false;
    Close(1);
    return true;
}

void CXDialog::StepParticles(float dt) {
    IParticleService* particles = GetMediaServices().particles;
    if (particles)
        for (int emitter : emitters) particles->UpdateEmitter(emitter, dt);
    // From 0 the particles reach full alpha after about half a second, 255 / 500.
    ApproachValue(particleAlpha, 255, kDialogParticleAlphaSpeed, &dt);
    particleTimer -= dt;
    // Once the time is over the stop is sent on each update; the emitters themselves are still
    // advanced above.
    if (particleTimer <= 0 && particles)
        for (int emitter : emitters) particles->StopEmitter(emitter, false);
}

// The comparisons are exact, so a dialog at 120 percent does not count until it is back at 100.
bool CXDialog::IsFullyShown() { return IsVisible() && dialogAlpha == 255 && scalePercent == 100; }

// ---- drawing ----

void CXDialog::Render() {
    // Scale and alpha are applied before the base class draws, so the picture matches the latest
    // transition step.
    SetScale(scalePercent / 100);
    SetAlpha(static_cast<uint8_t>(std::clamp(static_cast<int>(dialogAlpha), 0, 255)));
    engVector saved;
    ApplyEffectOffset(saved);
    RenderBlackout();
    CBaseGui::Render();
    // The shift serves this one draw only; without the restore it would add up from frame to frame
    // and the dialog would drift.
    position = saved;
    RenderEmitters();
    RenderDebugNames();
    RenderCursorArrow();
}

void CXDialog::ApplyEffectOffset(engVector& saved) {
    // Stored before the early return below, because Render copies it back in either case.
    saved = position;
    const bool opening = dialogState == Opening || dialogState == Shown;
    // A waiting dialog uses no effect of its own and takes the centred formula, which shifts
    // nothing at full scale.
    const int effect = dialogState == WaitingToClose ? EffectNone : (opening ? openEffect : closeEffect);
    if (effect < EffectNone || effect > EffectFly) return;
    const float s = EffectScale();
    if (effect == EffectFly) {
        // Moves from the flight point to the real position with the scale: from 100 towards 300 at
        // a scale of 0.25 gives 150.
        position = {flightPoint.x - (flightPoint.x - position.x) * s, flightPoint.y - (flightPoint.y - position.y) * s};
        return;
    }
    // Keeps the middle in place while the size changes: a dialog 400 wide moves right by 100 at
    // half scale and left by 40 at 1.2.
    position = {position.x + (1 - s) * static_cast<float>(bounds.right) / 2,
                position.y + (1 - s) * static_cast<float>(bounds.bottom) / 2};
}

void CXDialog::RenderBlackout() {
    // The darkness follows scale and alpha together: a blackout of 200 at half scale and full
    // alpha is drawn at 100.
    if (!blackoutSprite || blackoutDrawn || blackout == 0) return;
    blackoutDrawn = true;
    // The overshoot of an opening can lift the value above one byte: it stays opaque black.
    const int a = std::clamp(static_cast<int>(EffectScale() * (dialogAlpha / 255) * static_cast<float>(blackout)), 0, 255);
    if (a == 0) return;
    // The alpha goes into the top byte and the colour bytes stay 0: 128 gives 0x80000000,
    // half-transparent black.
    blackoutSprite->SetColor(static_cast<uint32_t>(a) << 24);
    blackoutSprite->RenderEx(0, 0, 0, 1, 1);
}

void CXDialog::RenderEmitters() {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles || emitters.empty()) return;
    engVector base;
    if (CInterface* children = GetChildInterface()) {
        // The first frame child in the list gives the origin; without one only the position of the
        // child layout is added.
        for (CBaseGui* child : children->controls)
            if (child->guiType == kDialogFrameType) {
                base = child->position;
                break;
            }
        base += children->position;
    }
    const engVector at = lastPosition + base + particleOffset;
    const auto alphaByte = static_cast<uint8_t>(std::clamp(static_cast<int>(particleAlpha), 0, 255));
    for (int emitter : emitters) {
        particles->SetEmitterPosition(emitter, at.x, at.y, true);
        particles->RenderEmitterCapped(emitter, alphaByte);
    }
}

void CXDialog::RenderDebugNames() {
    const CDebugInfo& info = GetDebugInfo();
    if (!info.ShowsControlInfo() || !(info.InfoFor(CDebugInfo::kCtrlText) & CDebugInfo::kInfoName) || !info.font)
        return;
    const int layer = GetGuiManager().currentLayer;
    // An empty text still takes a line, so the data file stays on the third row.
    const std::string where = layer == 1 ? "in Authorize.xml" : (layer == 2 ? "in Hiding/main.xml" : "");
    float y = position.y;
    for (const std::string& line : {name, where, dataFile}) {
        // Widens byte by byte, which gives the right characters only for plain ASCII names.
        info.font->RenderText(std::wstring(line.begin(), line.end()), position.x, y);
        y += info.font->lineHeight;
    }
}

void CXDialog::RenderCursorArrow() {
    if (!cursorArrow || cursorAnimation == -1 || hovered) return;
    IGuiHost& host = GetGuiHost();
    host.SetGameCursor(-1, 0, false);
    const engVector mouse = DialogMouse();
    host.RenderAnimation(cursorAnimation, mouse.x, mouse.y, kDialogPi, 255);
}

// ---- the frame, sounds and children ----

void CXDialog::GetFrameRect(IntRect& out) {
    CInterface* children = GetChildInterface();
    if (!children) return;
    for (CBaseGui* child : children->controls)
        if (child->guiType == kDialogFrameType) {
            out = child->bounds;
            return;
        }
}

bool CXDialog::FrameContainsPoint(const engVector& point) {
    CInterface* children = GetChildInterface();
    if (!children) return false;
    // Checked separately because GetFrameRect does not report a missing frame; the empty rectangle
    // could otherwise match a point.
    const bool hasFrame = std::any_of(children->controls.begin(), children->controls.end(),
                                      [](CBaseGui* child) { return child->guiType == kDialogFrameType; });
    if (!hasFrame) return false;
    IntRect rect;
    GetFrameRect(rect);
    const int dx = static_cast<int>(children->position.x + position.x);
    const int dy = static_cast<int>(position.y + children->position.y);
    const int x = static_cast<int>(point.x), y = static_cast<int>(point.y);
    // All four edges belong to the frame: a rectangle from 0 to 100 shifted by 50 accepts 50 up to
    // and including 150.
    return rect.left + dx <= x && x <= rect.right + dx && rect.top + dy <= y && y <= rect.bottom + dy;
}

void CXDialog::ApplyPauseSounds(bool opening) {
    ISoundService* sound = GetMediaServices().sound;
    if (!sound) return;
    for (const std::string& pauseName : DialogSoundNames(pauseSounds)) {
        if (opening)
            sound->PauseName(pauseName);
        else
            sound->ResumeName(pauseName);
    }
    // Runs after the resume loop, so a name listed under both keys ends up paused once the dialog
    // closes.
    if (!opening)
        for (const std::string& exitName : DialogSoundNames(pauseExitSounds)) sound->PauseName(exitName);
}

void CXDialog::ApplyPlaySounds(bool opening) {
    ISoundService* sound = GetMediaServices().sound;
    if (!opening) {
        // Stops only the channels this dialog started; the list is emptied even when there is no
        // sound service.
        if (sound)
            for (const SoundChannelHandle& channel : playedChannels) sound->Stop(channel.get());
        playedChannels.clear();
        return;
    }
    if (!sound) return;
    for (const std::string& playName : DialogSoundNames(playSounds))
        playedChannels.push_back(sound->Play(playName, true, playName.c_str()));
}

void CXDialog::RestartVisibleChildren(CInterface* layout) {
    if (!layout) return;
    for (CBaseGui* control : std::vector<CBaseGui*>(layout->controls)) {
        if (control->IsVisible()) {
            // Switching visibility off and on makes each visible control go through its own
            // showing steps again, while a hidden one stays hidden.
            control->SetVisible(false);
            control->SetVisible(true);
        }
        // Hidden controls are entered too; the null check at the top ends the recursion at
        // controls without children.
        RestartVisibleChildren(control->GetChildInterface());
    }
}

// ---- copies ----

CBaseGui* CXDialog::Clone() {
    auto* copy = new CXDialog();
    copy->CopyFrom(*this);
    copy->CopyDialogParams(*this);
    CopyChildrenTo(copy);
    return copy;
}

void CXDialog::CloneWithName(const char* cloneName, CBaseGui** clone) {
    if (!clone) return;
    // An object already supplied by the caller is kept and not replaced; only one made here gets
    // the new name at this point.
    if (!*clone) {
        *clone = Clone();
        if (*clone && cloneName) (*clone)->name = cloneName;
    }
    CBaseGui::CloneWithName(cloneName, clone);
}

// Copies field by field, so a new dialog setting has to be added here by hand or clones keep its
// default. The running state is copied too: a clone of an open dialog has the same state, scale
// and alpha.
void CXDialog::CopyDialogParams(const CXDialog& other) {
    dialogState = other.dialogState;
    pauseState = other.pauseState;
    okId = other.okId;
    cancelId = other.cancelId;
    fadeToBlackScreen = other.fadeToBlackScreen;
    openEffect = other.openEffect;
    openAlphaOnly = other.openAlphaOnly;
    openOversize = other.openOversize;
    closeEffect = other.closeEffect;
    closeAlphaOnly = other.closeAlphaOnly;
    scalePercent = other.scalePercent;
    dialogAlpha = other.dialogAlpha;
    flightPoint = other.flightPoint;
    result = other.result;
    lastPosition = other.lastPosition;
    particleAlpha = other.particleAlpha;
    particleTimer = other.particleTimer;
    particleTime = other.particleTime;
    particleOffset = other.particleOffset;
    // Must precede the MakeEmitters call further down, which creates the copy's emitters by this
    // name.
    particleName = other.particleName;
    closeOnClick = other.closeOnClick;
    cursorArrow = other.cursorArrow;
    hovered = other.hovered;
    closeOnAnyClick = other.closeOnAnyClick;
    dataFile = other.dataFile;
    m_srSoundOpenDialog = other.m_srSoundOpenDialog;
    m_srSoundCloseDialog = other.m_srSoundCloseDialog;
    backMusic = other.backMusic;
    savedBackMusic = other.savedBackMusic;
    pauseSounds = other.pauseSounds;
    pauseExitSounds = other.pauseExitSounds;
    playSounds = other.playSounds;
    blackout = other.blackout;
    blackoutDrawn = other.blackoutDrawn;
    pauseBeforeClosing = other.pauseBeforeClosing;
    renderBeforeBlackBlender = other.renderBeforeBlackBlender;
    // The sprite has a single owner, so the copy gets a duplicate and can recolour it
    // independently.
    if (other.blackoutSprite) blackoutSprite = std::make_unique<Sprite>(*other.blackoutSprite);
    // Emitters, the arrow's animation and channels are the copy's own: two dialogs never give back
    // the same handle.
    MakeEmitters(static_cast<int>(other.emitters.size()));
    if (other.cursorAnimation != -1 && cursorAnimation == -1) {
        cursorAnimation = GetGuiHost().CreateAnimation("translate_arrow");
        GetGuiHost().PlayAnimation(cursorAnimation, true);
    }
    // The copy starts with no channels, so closing it does not stop sounds that the source dialog
    // is playing.
    playedChannels.clear();
}
