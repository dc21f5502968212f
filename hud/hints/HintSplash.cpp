/*
 * Fills and drives the tutorial message dialog from a step's record. The calls look the dialog up
 * first and do nothing, or answer closed or false, when there is none. ShowStep is the main path:
 * it sets the sprites and the position, hands text, buttons and pointer to three helpers, and only
 * then makes the dialog visible, enabled and shown. One table of buttons serves both their placing
 * and the click subscription. The state kept here is the listener, which a click reaches with the
 * button's name.
 */
#include "hud/hints/HintSplash.h"

#include "core/EventManager.h"
#include "data/HintRecords.h"
#include "gui/GuiManager.h"
#include "hud/hints/HintDialog.h"

namespace {
constexpr int kSplashClickChannel = 0;
constexpr int kSplashClickCode = 1;
constexpr float kSplashDegreesToRadians = 3.14159265358979f / 180.0f;

// Ties a control's name to two members of THintDesc through member pointers, so ShowStep and
// SetButtonListener work on the same set of buttons and a further button needs one more row.
struct SplashButtonRow {
    const char* name;
    bool THintDesc::*shown;
    engVector THintDesc::*position;
};
const SplashButtonRow kSplashButtons[] = {
    {"button_ok", &THintDesc::ok_button, &THintDesc::ok_button_pos},
    {"button_yes", &THintDesc::yes_button, &THintDesc::yes_button_pos},
    {"button_no", &THintDesc::no_button, &THintDesc::no_button_pos},
    {"button_skip", &THintDesc::skip_button, &THintDesc::skip_button_pos},
    {"button_show_special", &THintDesc::show_special_button, &THintDesc::show_special_button_pos},
    {"button_skip_hint_step", &THintDesc::show_skip_hint_step_button, &THintDesc::show_skip_hint_step_button_pos},
};
}  // namespace

// The cast also gives null when the name belongs to a control of another type, so callers have a
// single pointer to test.
CHintDialog* CHintSplash::FindDialog() {
    CGuiManager* manager = GuiManagerIfAlive();
    return manager ? dynamic_cast<CHintDialog*>(manager->GetDialog(kLayout, kDialogName)) : nullptr;
}

// A missing dialog reads as Closed, so a caller that polls the state sees the splash as gone.
int CHintSplash::GetState() const {
    CHintDialog* dialog = FindDialog();
    return dialog ? dialog->dialogState : CXDialog::Closed;
}

bool CHintSplash::IsEnabled() const {
    CHintDialog* dialog = FindDialog();
    return dialog && dialog->IsEnabled();
}

void CHintSplash::SetEnabled(bool enabled) {
    if (CHintDialog* dialog = FindDialog()) dialog->SetEnable(enabled);
}

bool CHintSplash::IsVisible() const {
    CHintDialog* dialog = FindDialog();
    return dialog && dialog->IsVisible();
}

void CHintSplash::SetVisible(bool visible) {
    if (CHintDialog* dialog = FindDialog()) dialog->SetVisible(visible);
}

// ShowStep replaces the back sprite only when the step has one, so without this reset an earlier
// step's picture would stay in the dialog.
void CHintSplash::ForgetSprites() {
    if (CHintDialog* dialog = FindDialog()) dialog->m_pBackSprite = dialog->m_pSecondSprite = nullptr;
}

void CHintSplash::Close(bool) {
    if (CHintDialog* dialog = FindDialog()) dialog->Close(1);
}

void CHintSplash::ShowStep(const THintDesc& desc, const TutorialSplashPlacement& placement) {
    CHintDialog* dialog = FindDialog();
    if (!dialog) return;
    dialog->m_bCompensateViewOffset = desc.global;
    if (desc.backSprite) dialog->m_pBackSprite = desc.backSprite;
    // The position is kept in m_vPosition as well because PlacePointer builds the pointer's base
    // from it; it must be set before that call.
    dialog->m_vPosition = {placement.x, placement.y};
    dialog->SetPosition(placement.x, placement.y);
    // The picture shows only for a step that names one.
    dialog->m_pSecondSprite = desc.imageSprite;
    dialog->m_vSecondSpriteOffset = desc.image_local_pos;
    dialog->PlaceKillTutorialBox(desc.check_positions);
    PlaceText(*dialog, desc, placement.text);
    PlaceButtons(*dialog, desc, placement.placeButtons);
    PlacePointer(*dialog, desc);
    dialog->SetRenderOverScene(desc.upper_gui);
    dialog->SetAnimations(desc.animations);
    dialog->SetVisible(true);
    dialog->SetEnable(true);
    dialog->Show();
}

void CHintSplash::PlaceText(CHintDialog& dialog, const THintDesc& desc, const std::wstring& text) {
    // The settings below are applied only where the record gives a value, so the layout's own text
    // settings come back first. Otherwise the width or font of an earlier step would carry over.
    dialog.RestoreTextLayout();
    // An x of 0 means that no place is given, whatever y holds: {0, 40} keeps the restored place,
    // {5, 0} moves the text.
    if (desc.text_local_pos.x != 0) dialog.PlaceText(desc.text_local_pos.x, desc.text_local_pos.y);
    if (desc.text_width != 0) dialog.SetTextWidth(desc.text_width);
    if (desc.text_height != 0) dialog.SetTextHeight(desc.text_height);
    if (!desc.text_align.empty()) dialog.SetTextStyle(desc.text_align);
    if (!desc.font.empty()) dialog.SetTextFont(desc.font);
    dialog.SetText(text);
}

void CHintSplash::PlaceButtons(CHintDialog& dialog, const THintDesc& desc, bool place) {
    for (const SplashButtonRow& row : kSplashButtons) {
        dialog.ShowControl(row.name, desc.*row.shown);
        // Without placing, the buttons are still shown or hidden by the record but stay where they
        // are.
        if (place) dialog.PlaceControl(row.name, (desc.*row.position).x, (desc.*row.position).y);
    }
}

void CHintSplash::PlacePointer(CHintDialog& dialog, const THintDesc& desc) {
    dialog.m_pPointerSprite = desc.arrowSprite;
    // The pointer's base is the splash's position plus "array_pos".
    dialog.m_vPointerBase = dialog.m_vPosition + desc.array_pos;
    // The pointer starts at its base and moves outward first; a new step thus never continues the
    // swing of the one before.
    dialog.m_vPointerPos = dialog.m_vPointerBase;
    dialog.m_bPointerOutward = true;
    // The record gives degrees and the dialog takes radians: 90 becomes about 1.571.
    dialog.m_fPointerAngle = desc.array_rotate * kSplashDegreesToRadians;
    dialog.m_fPointerDistance = desc.range_arrow_modulations;
    dialog.m_fPointerSpeed = desc.coeff_speed_arrow_modulations;
}

bool CHintSplash::HasControl(const std::string& name) const {
    CHintDialog* dialog = FindDialog();
    return dialog && dialog->FindChild(name, true) != nullptr;
}

bool CHintSplash::Contains(float x, float y) const {
    CHintDialog* dialog = FindDialog();
    return dialog && dialog->HitTestPixel(x, y);
}

void CHintSplash::SetButtonListener(std::function<void(const std::string& button)> listener) {
    CEventManager& events = GetEventManager();
    const uintptr_t self = reinterpret_cast<uintptr_t>(this);
    // Earlier subscriptions go first, found by this object's address. A second call therefore does
    // not make one click report twice, and an empty listener simply ends the reports.
    events.RemoveListenersOf(self);
    listener_ = std::move(listener);
    CHintDialog* dialog = FindDialog();
    // The subscriptions belong to the buttons found now. When the dialog is missing, the listener
    // is stored but hears nothing until this is called again with a dialog present.
    if (!listener_ || !dialog) return;
    for (const SplashButtonRow& row : kSplashButtons)
        if (CBaseGui* button = dialog->FindChild(row.name, true))
            events.AddListener(kSplashClickChannel, kSplashClickCode, reinterpret_cast<EventSender>(button), self,
                               &CHintSplash::OnButtonClicked, true);
}

void CHintSplash::OnButtonClicked(uintptr_t sender, uintptr_t data) {
    auto* self = reinterpret_cast<CHintSplash*>(data);
    auto* button = reinterpret_cast<CBaseGui*>(sender);
    if (!self || !button || !self->listener_) return;
    // The listener may close the splash or rewire it: it works on a copy.
    const std::function<void(const std::string&)> listener = self->listener_;
    listener(button->name);
}

ITutorialSplash* HintTutorialSplash() {
    // One instance serves every dialog the layout brings, so its address and its listener outlast
    // a layout read again.
    static CHintSplash splash;
    return CHintSplash::FindDialog() ? &splash : nullptr;
}
