/*
 * Holds the program-wide record of the hint button and applies looks, locks and the ready effect
 * to it. The functions reach the record through HintGlobals, which drops the button once its
 * layout has been replaced, so FindHintButton must run again after a layout load. The profile's
 * hint switch and the override decide how far a request to enable or show the button is followed.
 * The emitter of the ready effect is kept in the same record and must be destroyed before the
 * record is overwritten.
 */
#include "flow/HintButton.h"

#include "core/MediaServices.h"
#include "data/GameParamsGlobal.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/PlayHost.h"
#include "gui/BaseGui.h"
#include "gui/Button.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "gui/XDialog.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"

namespace {
constexpr int kHintButtonDisabledLook = CButton::Disabled;
constexpr int kHintScreenLayout = 2;

struct HintButtonGlobals {
    // The button belongs to the game screen's layout of that generation: a load or reset of the
    // layout frees it, and a later generation never sees it again.
    CBaseGui* button = nullptr;
    // The layout's generation when FindHintButton stored the button; the two are only valid as a
    // pair.
    unsigned generation = 0;
    int override = kHintOverrideNone;
    // Negative means no emitter; a handle is made at the first effect and used again for later
    // ones.
    int readyEmitter = -1;
    bool lock = false;
};

// The button is checked at each access: found in generation 3, it becomes null as soon as the
// layout reports 4, or when the manager is gone. Override, emitter and lock outlast that. The
// reference stays good, but a button pointer copied from it must not be kept across a layout load.
HintButtonGlobals& HintGlobals() {
    static HintButtonGlobals globals;
    const CGuiManager* gui = GuiManagerIfAlive();
    if (globals.button && (!gui || globals.generation != gui->LayoutGeneration(kHintScreenLayout)))
        globals.button = nullptr;
    return globals;
}

const ProfileOptions* HintProfileOptions() {
    Profile* profile = GetProfileManager().GetCurrentProfile();
    return profile ? &profile->m_Options : nullptr;
}

// Without a profile hints count as allowed.
bool HintProfileAllowsHints() {
    const ProfileOptions* options = HintProfileOptions();
    return !options || options->m_bHintEnabled;
}

void SetHintButtonLook(int state) {
    if (auto* button = dynamic_cast<CButton*>(HintGlobals().button)) button->SetButtonState(state);
}

IParticleService* HintParticles() { return GetMediaServices().particles; }
}  // namespace

void FindHintButton() {
    HintButtonGlobals& g = HintGlobals();
    g.button = g_pRightMenu ? g_pRightMenu->FindChild("ButtonHint", true) : nullptr;
    const CGuiManager* gui = GuiManagerIfAlive();
    g.generation = gui ? gui->LayoutGeneration(kHintScreenLayout) : 0;
}

CBaseGui* GetHintButton() { return HintGlobals().button; }
int GetHintButtonOverride() { return HintGlobals().override; }
bool& HintButtonLock() { return HintGlobals().lock; }

// With a recharge time of 30 and a first charge of 5, a timer of 20 is still recharging and a
// timer of 35 no longer is, as the comparison is strict. Without a profile only the first charge
// counts.
bool IsHintRecharging() {
    const ProfileOptions* options = HintProfileOptions();
    const float recharge = options ? options->m_fHintRechargeTime : 0.0f;
    return recharge + GameParams().first_hint_charge_time > g_fHintCharge;
}

void SetHintButtonVisible(bool visible) {
    HintButtonGlobals& g = HintGlobals();
    if (g.button && g.override == kHintOverrideNone) g.button->SetVisible(visible);
}

// A state other than 0 is set as the look directly. State 0 shows the button and lets the profile
// choose the look. The override isn't consulted here, unlike in SetHintButtonVisible and
// SetHintButtonEnabled.
void SetHintButtonState(int state) {
    CBaseGui* button = HintGlobals().button;
    if (!button) return;
    if (state != 0) {
        SetHintButtonLook(state);
        return;
    }
    button->SetVisible(true);
    const ProfileOptions* options = HintProfileOptions();
    if (!options)
        SetHintButtonLook(0);
    else if (!options->m_bHintEnabled)
        SetHintButtonLook(kHintButtonDisabledLook);
    else if (!IsHintRecharging())
        SetHintButtonLook(0);
}

int GetHintButtonState() {
    auto* button = dynamic_cast<CButton*>(HintGlobals().button);
    if (button) return button->GetButtonState();
    // A control that exists but is no CButton answers 0, the normal look.
    return HintGlobals().button ? 0 : kHintButtonDisabledLook;
}

bool IsHintButtonVisible() { return HintGlobals().button && HintGlobals().button->IsVisible(); }

void SetHintButtonEnabled(bool on) {
    // Hints switched off in the profile turn a request to enable into one to disable; a request to
    // disable passes unchanged.
    if (!HintProfileAllowsHints()) on = false;
    HintButtonGlobals& g = HintGlobals();
    if (g.button && g.override == kHintOverrideNone) g.button->SetEnable(on);
}

void SetHintButtonEnabledVisible(bool on, bool visible) {
    if (!HintProfileAllowsHints()) on = false;
    CBaseGui* button = HintGlobals().button;
    if (!button) return;
    button->SetEnable(on);
    button->SetVisible(visible);
}

// Asking for kHintOverrideNone shows the button at once, but lifts the override only when hints
// are allowed and charged. With kind 2 stored and the hint recharging, the button becomes visible,
// the kind stays 2, and a later call has to lift it.
void SetHintButtonOverride(int kind) {
    HintButtonGlobals& g = HintGlobals();
    if (g.lock) return;
    if (kind == kHintOverrideNone) {
        if (g.button) g.button->SetVisible(true);
        if (!HintProfileAllowsHints() || IsHintRecharging()) return;
    }
    // Stored even without a button. A kind outside the enum leaves the button alone, yet still
    // blocks SetHintButtonVisible and SetHintButtonEnabled.
    g.override = kind;
    if (!g.button) return;
    switch (kind) {
    case kHintOverrideLockedShown:
    case kHintOverrideLockedHidden:
        g.button->SetEnable(false);
        g.button->SetVisible(kind == kHintOverrideLockedShown);
        SetHintButtonLook(kHintButtonDisabledLook);
        break;
    case kHintOverrideNone:
        if (HintProfileAllowsHints()) g.button->SetEnable(true);
        g.button->SetVisible(true);
        SetHintButtonState(0);
        break;
    default:
        break;
    }
}

void StartHintReadyEffect() {
    HintButtonGlobals& g = HintGlobals();
    IParticleService* particles = HintParticles();
    if (!particles || !g.button || !g.button->IsVisible()) return;
    if (g.readyEmitter < 0) g.readyEmitter = particles->CreateEmitter(GameParams().fx_hint_loading_end);
    if (g.readyEmitter < 0) return;
    engVector at = GameParams().pos_fx_hint_loading_end;
    // The configured offset, the button's position and the menu's are summed: (5, 5), (100, 20)
    // and (800, 0) give (905, 25).
    at += *g.button->GetPosition();
    if (g_pRightMenu) at += *g_pRightMenu->GetPosition();
    particles->SetEmitterPosition(g.readyEmitter, at.x, at.y, true);
    particles->SetEmitterLoopMode(g.readyEmitter, 0);
    particles->StartEmitter(g.readyEmitter);
}

void UpdateHintReadyEffect(float dt) {
    HintButtonGlobals& g = HintGlobals();
    IParticleService* particles = HintParticles();
    if (!particles || g.readyEmitter < 0) return;
    particles->UpdateEmitter(g.readyEmitter, dt);
    // The finished emitter is stopped but its handle kept, so the next StartHintReadyEffect needs
    // no new one.
    if (!particles->IsWorking(g.readyEmitter)) particles->StopEmitter(g.readyEmitter, false);
}

void RenderHintReadyEffect() {
    IParticleService* particles = HintParticles();
    if (particles && HintGlobals().readyEmitter >= 0) particles->RenderEmitter(HintGlobals().readyEmitter);
}

void DestroyHintReadyEffect() {
    IParticleService* particles = HintParticles();
    // A reference, so that the -1 below is written into the shared record.
    int& handle = HintGlobals().readyEmitter;
    if (particles && handle >= 0) particles->DestroyEmitter(handle);
    handle = -1;
}

CBaseGui* OpenHintDialogByName(const std::string& name) {
    if (name.empty()) return nullptr;
    if (name.find(".xml") != std::string::npos) {
        CBaseGui* dialog = GetGuiManager().GetDialog(kHintScreenLayout, "hint_obj_dialog");
        auto* shown = dynamic_cast<CXDialog*>(dialog);
        // The file is loaded before the dialog is shown; if that fails, nothing opens and the
        // answer is null.
        if (!shown || !GetPlayHost().LoadHintObjectDialog(dialog, name)) return nullptr;
        shown->Show();
        return dialog;
    }
    auto* text = dynamic_cast<CXDialog*>(GetGuiHost().FindGuiObject("BBTDialog"));
    if (!text || !text->ShowByCommand(name)) return nullptr;
    return text;
}

void ResetHintButton() {
    // This comes first because the assignment overwrites the handle, and the emitter could then no
    // longer be destroyed.
    DestroyHintReadyEffect();
    HintGlobals() = HintButtonGlobals();
}

// OpenHintDialogByName may have opened either dialog, so both are closed with the same result; one
// that isn't found is skipped.
void CGameControlCenter::SetHintDialogsState(int result) {
    if (auto* text = dynamic_cast<CXDialog*>(GetGuiHost().FindGuiObject("BBTDialog"))) text->Close(result);
    if (auto* hint = dynamic_cast<CXDialog*>(GetGuiManager().GetDialog(kHintScreenLayout, "hint_obj_dialog")))
        hint->Close(result);
}
