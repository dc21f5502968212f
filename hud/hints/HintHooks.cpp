/*
 * Reaches concrete dialogs through checked casts, so that a missing dialog or one of another class
 * ends in false or null instead of a call on the wrong type.
 */
#include "hud/hints/HintHooks.h"

#include "flow/PlayHost.h"
#include "gui/GuiManager.h"
#include "gui/XDialog.h"
#include "hud/hints/HintObjectDialog.h"

bool LoadHintObjectDialog(CBaseGui* dialog, const std::string& file) {
    auto* message = dynamic_cast<CHintObjectDialog*>(dialog);
    return message && message->LoadFromFile(file);
}

CXDialog* OnShowAchievementsDialogClicked() {
    GetPlayHost().HideAchievementPopups();
    CGuiManager& gui = GetGuiManager();
    auto* dialog = dynamic_cast<CXDialog*>(gui.GetDialog(gui.currentLayer, "achievements_dialog"));
    if (dialog) dialog->Show();
    return dialog;
}
