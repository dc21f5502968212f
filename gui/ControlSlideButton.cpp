/*
 * Moves a list of named controls between two positions in response to clicks, outside presses,
 * messages and scene switches. The list is read from the layout, and the controls are looked up by
 * name on every use, so no pointer to them is kept and a missing one is skipped. LoadParams
 * listens for the scene event, whose handler ApplyDefaults places the controls and listens for
 * their arrivals. Those arrivals reach OnControlMoved, which keeps the first-position-only
 * controls enabled or disabled to match.
 */
#include "gui/ControlSlideButton.h"

#include "core/EventManager.h"
#include "gui/GuiHost.h"
#include "gui/StatusCheck.h"

namespace {

constexpr int kSlideSceneCreatedType = 1;
constexpr int kSlideSceneCreatedId = 27;

void SlideOnSceneCreated(EventSender, uintptr_t data) { reinterpret_cast<CControlSlideButton*>(data)->ApplyDefaults(); }

// The arrival notes are posted before the control takes its final place, so the note itself
// tells where it arrived.
void SlideOnControlAtBase(EventSender sender, uintptr_t data) {
    reinterpret_cast<CControlSlideButton*>(data)->OnControlMoved(reinterpret_cast<CBaseGui*>(sender), false);
}

void SlideOnControlAtSecond(EventSender sender, uintptr_t data) {
    reinterpret_cast<CControlSlideButton*>(data)->OnControlMoved(reinterpret_cast<CBaseGui*>(sender), true);
}

// A control that is not a status bar reports 0, the value that lets an outside press slide it
// away.
int SlideHandleState(CBaseGui* control) {
    auto* bar = dynamic_cast<CStatusCheck*>(control);
    return bar ? bar->GetHandleState() : 0;
}

}  // namespace

CControlSlideButton::CControlSlideButton() = default;

void CControlSlideButton::Release() {
    // The registrations hold this object's address, so they are removed before the base class
    // releases the rest.
    GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this));
    CButton::Release();
}

CBaseGui* CControlSlideButton::Clone() {
    auto* copy = new CControlSlideButton();
    copy->CopyFrom(*this);
    copy->CopyButtonSettings(*this);
    copy->slideControls = slideControls;
    CopyChildrenTo(copy);
    return copy;
}

// Only the "slide_controls" element is consumed here; other elements go on to the base class.
// Records are appended in layout order.
void CControlSlideButton::LoadChildElement(const pugi::xml_node& element) {
    if (std::string(element.name()) != "slide_controls") {
        CButton::LoadChildElement(element);
        return;
    }
    for (pugi::xml_node control : element.children("control")) {
        SlideControl record;
        record.name = control.attribute("name").as_string();
        record.defaultPosition = std::string(control.attribute("default_pos").as_string()) == "second" ? 1 : 0;
        record.enabledOnFirstOnly = control.attribute("enabled_on_first_pos_only").as_bool(false);
        slideControls.push_back(record);
    }
}

bool CControlSlideButton::LoadParams() {
    CButton::LoadParams();
    GetEventManager().AddListener(kSlideSceneCreatedType, kSlideSceneCreatedId, kAnySender, reinterpret_cast<uintptr_t>(this),
                                  &SlideOnSceneCreated, true);
    return true;
}

void CControlSlideButton::EnableByPosition(CBaseGui* control) { control->SetEnable(!control->IsAtSecondPosition()); }

void CControlSlideButton::ApplyDefaults() {
    IGuiHost& host = GetGuiHost();
    CEventManager& hub = GetEventManager();
    const auto self = reinterpret_cast<uintptr_t>(this);
    for (const SlideControl& record : slideControls) {
        CBaseGui* control = host.FindGuiObject(record.name);
        if (!control) continue;
        control->SwitchPosition(record.defaultPosition == 1, true);
        if (!record.enabledOnFirstOnly) continue;
        const auto from = reinterpret_cast<EventSender>(control);
        // Scene-scoped: the scene switch that calls this has dropped the previous registrations.
        hub.AddListener(0, kGuiNoteAtBasePosition, from, self, &SlideOnControlAtBase, true);
        hub.AddListener(0, kGuiNoteAtSecondPosition, from, self, &SlideOnControlAtSecond, true);
        // The listeners were added after the immediate switch above, so the flag for the starting
        // position is set directly instead of waiting for a note.
        EnableByPosition(control);
    }
}

void CControlSlideButton::OnControlMoved(CBaseGui* control, bool atSecond) {
    if (!control) return;
    for (const SlideControl& record : slideControls)
        if (record.name == control->name && record.enabledOnFirstOnly) control->SetEnable(!atSecond);
}

void CControlSlideButton::OnClick() {
    CButton::OnClick();
    IGuiHost& host = GetGuiHost();
    for (const SlideControl& record : slideControls) {
        CBaseGui* control = host.FindGuiObject(record.name);
        if (!control) continue;
        // A switchState of 1 counts as already heading for the second position, so a click during
        // the slide turns the control back. At 0 the place where it rests decides: at the second
        // position it returns to base, otherwise it leaves for the second.
        const bool towardSecond = control->switchState == 1 || (control->switchState == 0 && control->IsAtSecondPosition());
        control->SwitchPosition(!towardSecond, false);
    }
}

bool CControlSlideButton::OnMessage(const Msg& message) {
    const bool handled = CBaseGui::OnMessage(message);
    // The base class sees every message first; the slide message then runs the same path as a real
    // click and is reported as handled.
    if (message.code != kGuiMsgSlideClick) return handled;
    OnClick();
    return true;
}

void CControlSlideButton::Update(float dt) {
    CButton::Update(dt);
    IGuiHost& host = GetGuiHost();
    // A press on the button itself is left to OnClick; handling it here too would send the
    // controls away just before the click toggles them.
    if (!host.LeftButtonPressed() || IsMouseOver()) return;
    engVector mouse;
    host.GetMousePos(&mouse.x, &mouse.y);
    for (const SlideControl& record : slideControls) {
        CBaseGui* control = host.FindGuiObject(record.name);
        if (control && !control->ContainsPoint(mouse) && SlideHandleState(control) == 0) control->SwitchPosition(true, false);
    }
}
