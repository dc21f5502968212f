// The play host's hooks toward the main menu's player dialogs: the settings dialog's difficulty
// text, the custom difficulty record, the new-profile name field, the desktop and the pointer.
#include "app/Application.h"
#include "app/ShellPlayHost.h"
#include "app/ShellSteps.h"
#include "dialogs/DifficultyDialogs.h"
#include "dialogs/ProfileNameDialogs.h"
#include "dialogs/SettingDialog.h"

// Lets location play work with player dialogs it holds only as CBaseGui pointers. Each dialog hook
// casts to the concrete class and does nothing when the pointer is null or of another class. A
// custom difficulty goes into its dialog as switches and is read back from them, while the desktop
// and pointer hooks use no dialog at all.
void ShellPlayHost::UpdatePlayModeText(CBaseGui* settingDialog) {
    if (auto* settings = dynamic_cast<CSettingDialog*>(settingDialog)) settings->UpdatePlayModeText();
}

void ShellPlayHost::GiveCustomDifficulty(CBaseGui* dialog, const CustomDifficulty& settings) {
    if (auto* custom = dynamic_cast<CCustomDifficultyDialog*>(dialog)) custom->SetSwitches(settings);
}

bool ShellPlayHost::TakeCustomDifficulty(CBaseGui* dialog, CustomDifficulty* settings) {
    auto* custom = dynamic_cast<CCustomDifficultyDialog*>(dialog);
    // On false, *settings keeps what the caller had in it.
    if (!custom || !settings) return false;
    *settings = custom->Switches();
    return true;
}

void ShellPlayHost::ResetNewProfileName(CBaseGui* newProfileDialog) {
    if (auto* named = dynamic_cast<CNewProfileDialog*>(newProfileDialog)) named->ResetNameField();
}

void ShellPlayHost::SetNewProfileInputActive(CBaseGui* newProfileDialog, bool active) {
    if (auto* named = dynamic_cast<CNewProfileDialog*>(newProfileDialog)) named->SetNameInputActive(active);
}

void ShellPlayHost::DesktopSize(int* width, int* height) { shell::ScreenSize(width, height); }

void ShellPlayHost::KeepPointerAtGamePosition() {
    float x = 0, y = 0;
    GetGameMousePos(&x, &y);
    // Sets the same position that was just read, so the pointer's game coordinates stay as they
    // were.
    SetGameMousePos(&x, &y, false);
}
