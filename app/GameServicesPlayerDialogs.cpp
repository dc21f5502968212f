// The program's services toward the main menu's player dialogs; see GameServices.h.
#include "app/GameServices.h"
#include "dialogs/SettingDialog.h"
#include "gui/CheckBox.h"
#include "gui/GuiManager.h"

void GameServices::ShowFullScreenInSettings(bool fullScreen) {
    CGuiManager& gui = GetGuiManager();
    CBaseGui* dialog = gui.GetDialog(gui.currentLayer, "setting_dialog");
    if (!dialog || !dialog->IsVisible()) return;
    // The dialog's own class handles the switch when the cast succeeds. A dialog of another class
    // under that name only gets its "ch_fullscreen" box set, and a missing box leaves everything
    // unchanged.
    if (auto* settings = dynamic_cast<CSettingDialog*>(dialog)) {
        settings->OnFullScreenToggled(fullScreen);
        return;
    }
    if (auto* box = dynamic_cast<CCheckBox*>(dialog->GetControl("ch_fullscreen"))) box->SetCheck(fullScreen);
}
