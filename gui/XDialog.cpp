#include "gui/XDialog.h"

#include <cstdlib>

#include "core/TutorialEvents.h"
#include "gui/GuiManager.h"

CXDialog::CXDialog() { guiType = 2; }

CBaseGui* CXDialog::Clone() {
    auto* copy = new CXDialog();
    copy->CopyFrom(*this);
    copy->dialogState = dialogState;
    copy->result = result;
    CopyChildrenTo(copy);
    return copy;
}

bool CXDialog::LoadParams() {
    CBaseGui::LoadParams();
    const std::string priority = GetParamValue("render_priority");
    renderPriority = priority.empty() ? -1 : std::atoi(priority.c_str());
    renderOverScene = std::atoi(GetParamValue("render_over_scene").c_str()) == 1;
    if (IsVisible()) {
        dialogState = Shown;
        GetGuiManager().AddModalDialog(this);
    } else {
        dialogState = Closed;
    }
    return true;
}

void CXDialog::Show() {
    const bool entering = dialogState == Closing || dialogState == Closed;
    dialogState = Shown;
    if (entering)
        GetGuiManager().AddModalDialog(this);
    else {
        SetVisible(true);
        SetEnable(true);
    }
    TutorialRecordDialogShown(name);
    OnDialogShown(this);
}

bool CXDialog::ShowByCommand(const std::string& command) {
    Show();
    return true;
}

void CXDialog::Close(int code) {
    if (!CanClose() || dialogState == Closed) return;
    result = code;
    dialogState = Closing;
    FinishClosing();
}

void CXDialog::FinishClosing() {
    dialogState = Closed;
    GetGuiManager().RemoveModalDialog(this);
    TutorialRecordDialogClosed(name);
    OnDialogClosed(this);
    // Listeners hear how it closed: 9 with a result, 10 without.
    SendGuiMessage(result ? kDialogClosedWithResult : kDialogClosedWithoutResult);
}
