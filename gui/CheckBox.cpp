/*
 * Keeps a button's checked state in its look, with checkedFlag set alongside it, and flips it on a
 * release over the box. Update moves between plain and hover looks and hands a release to Toggle,
 * which sets the new state, clears the rest of the exclusive set and then reports the click.
 * SetCheck makes the same change from code without the sound, trigger and messages of a click.
 */
#include "gui/CheckBox.h"

#include <cstdlib>

#include "core/TutorialEvents.h"
#include "engine/media/SoundManager.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"
#include "gui/XDialog.h"

namespace {
constexpr int kCheckBoxClickTrigger = 15;  // "CLICK_BUTTON"

void CheckBoxPlayOnce(const std::string& sound) {
    if (!sound.empty()) GetSoundManager().Play(sound, false, "");
}
}  // namespace

CCheckBox::CCheckBox() = default;

CBaseGui* CCheckBox::Clone() {
    auto* copy = new CCheckBox();
    copy->CopyFrom(*this);
    copy->CopyButtonSettings(*this);
    copy->mutexGroup = mutexGroup;
    copy->checkedFlag = checkedFlag;
    copy->disableCheckOff = disableCheckOff;
    CopyChildrenTo(copy);
    return copy;
}

bool CCheckBox::LoadParams() {
    CButton::LoadParams();
    hitShape = Box;
    pressedSubtype = true;
    mutexGroup = std::atoi(GetParamValue("mutex").c_str());
    // The base load may already have left the box in a checked look; the flag and the other boxes
    // are then brought into line with it.
    if (GetCheck()) {
        SetButtonState(Pressed);
        checkedFlag = true;
        UncheckMutexGroup(true);
    }
    if (std::atoi(GetParamValue("disable_check_off").c_str()) == 1) disableCheckOff = true;
    return true;
}

void CCheckBox::SetCheck(bool checked) {
    SetButtonState(checked ? Pressed : Normal);
    checkedFlag = checked;
    UncheckMutexGroup(checked);
}

void CCheckBox::UncheckMutexGroup(bool checked) {
    if (mutexGroup == 0 || !checked) return;
    CInterface* container = parentControl ? parentControl->GetChildInterface() : GetGuiManager().GetCurrentInterface();
    if (!container) return;
    // The loop walks a copy of the list, so a change to the container's controls during these
    // calls cannot upset it. Toggle is not run for the cleared boxes, so its sound, trigger and
    // message come from the clicked box alone.
    for (CBaseGui* control : std::vector<CBaseGui*>(container->controls)) {
        if (control == this || control->GetMutexGroup() == 0 || !control->IsEnabled()) continue;
        if (auto* box = dynamic_cast<CButton*>(control)) box->SetButtonState(Normal);
        if (auto* box = dynamic_cast<CCheckBox*>(control)) box->checkedFlag = false;
    }
}

bool CCheckBox::IsHovered() { return CBaseGui::IsHovered() && GetCheck(); }

void CCheckBox::Toggle(bool check) {
    const int look = check ? Pressed : Normal;
    SetButtonState(look);
    checkedFlag = check;
    UncheckMutexGroup(check);
    SetButtonState(look);
    CheckBoxPlayOnce(m_srPressSnd);
    IGuiHost& host = GetGuiHost();
    host.FireWorldTrigger(kCheckBoxClickTrigger, name, "");
    host.RecordPressedControl(uniqueName);
    TutorialRecordButtonClick(name);
    SendGuiMessage(1);
    // Only checking opens the dialog; unchecking ends here.
    if (!check || openDialogName.empty()) return;
    CGuiManager& manager = GetGuiManager();
    if (auto* dialog = dynamic_cast<CXDialog*>(manager.GetDialog(manager.currentLayer, openDialogName))) dialog->Show();
}

void CCheckBox::Update(float dt) {
    if (!inputActive || !IsEnabled()) return;
    CBaseGui::Update(dt);
    IGuiHost& host = GetGuiHost();
    engVector mouse;
    host.GetMousePos(&mouse.x, &mouse.y);
    bool over = ContainsPoint(mouse);
    bool up = host.LeftButtonReleased();
    // The queued press puts the box in the hover look matching checkedFlag, so the switch below
    // toggles it in this same call, wherever the mouse is.
    if (queuedPress) {
        queuedPress = false;
        over = up = true;
        buttonState = checkedFlag ? PressedHover : Hover;  // the look stays as it is
    }
    // This comes after the queued press on purpose of order: for a control that is not allowed,
    // the press is used up without a toggle and a hover look falls back to its plain one.
    if (!host.IsControlAllowed(this)) over = up = false;
    // One transition is made per call, so a real click needs an earlier update that entered the
    // hover look. An unchecked box goes Normal, Hover, then Pressed on release, and PressedHover
    // on the next update if the pointer is still there.
    switch (buttonState) {
        case Normal:
        case Pressed:
            if (!over) break;
            SendGuiMessage(5);
            SetButtonState(buttonState == Normal ? Hover : PressedHover);
            CheckBoxPlayOnce(m_srOverSnd);
            break;
        case Hover:
        case PressedHover:
            if (!over) SetButtonState(buttonState == Hover ? Normal : Pressed);
            else if (up) Toggle(buttonState == Hover);
            break;
        default:
            break;
    }
    if (over && !tooltip.empty()) host.ShowPopupAt(tooltip, this);
    updatedThisFrame = over;
}
