// Escape handling; see EscapeHandling.h.
#include "flow/EscapeHandling.h"

#include <cstddef>
#include <string>

#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/SceneManager.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"
#include "gui/XDialog.h"
#include "scenes/BaseScene.h"

namespace {

constexpr int kEscCurrentLayout = -1;
enum EscapeTest { kEscVisible, kEscEnabled, kEscDialogEnabled };

struct EscapeDialogRule {
    const char* name;
    int layout;  // kEscCurrentLayout: the current one
    EscapeTest test;
    int closeResult;
};

const EscapeDialogRule kEscapeOpenRules[] = {
    {"new_profile_dialog", 1, kEscVisible, 0},
    {"edit_profile_dialog", 1, kEscVisible, 0},
    {"delete_profile_confirm_dialog", 1, kEscVisible, 0},
    {"records", 1, kEscVisible, 0},
    {"help_global", 2, kEscVisible, 0},
    {"exit_dialog", kEscCurrentLayout, kEscEnabled, 0},
    {"profile_dialog", kEscCurrentLayout, kEscEnabled, 0},
    {"setting_dialog", kEscCurrentLayout, kEscEnabled, 0},
    {"task_dialog", kEscCurrentLayout, kEscEnabled, 0},
    {"menu_dialog", 2, kEscEnabled, 0},
    {"CustomDifficlutyDialog", 2, kEscEnabled, 0},
    {"CustomDifficlutyDialog", 1, kEscVisible, 0},
    {"play_game_confirm_dialog", 1, kEscVisible, 0},
    {"play_game_confirm_dialog_extra", 1, kEscVisible, 0},
    {"ExtraContentOpenedDialog", 1, kEscVisible, 0},
};

const EscapeDialogRule kEscapeCloseRules[] = {
    {"new_profile_dialog", 1, kEscVisible, 0},
    {"edit_profile_dialog", 1, kEscVisible, 0},
    {"delete_profile_confirm_dialog", 1, kEscVisible, 0},
    {"records", 1, kEscVisible, 0},
    {"help_global", 2, kEscVisible, 0},
    {"credits_dialog", kEscCurrentLayout, kEscDialogEnabled, 0},
    {"exit_dialog", kEscCurrentLayout, kEscEnabled, 0},
    {"profile_dialog", 1, kEscEnabled, 0},
    {"CustomDifficlutyDialog", 2, kEscEnabled, 0},
    {"CustomDifficlutyDialog", 1, kEscVisible, 0},
    {"setting_dialog", kEscCurrentLayout, kEscEnabled, 0},
    {"menu_dialog", 2, kEscEnabled, 0},
    {"play_game_confirm_dialog", 1, kEscEnabled, 1},
    {"play_game_confirm_dialog_extra", 1, kEscEnabled, 1},
    {"ExtraContentOpenedDialog", 1, kEscEnabled, 1},
};

constexpr int kEscDialogType = 2;
constexpr int kEscapeDialogOrder = 100;  // the exit dialog or the in-game menu that Escape opens

CBaseGui* EscapeRuleDialog(CGuiManager& gui, const EscapeDialogRule& rule) {
    const int layout = rule.layout == kEscCurrentLayout ? gui.currentLayer : rule.layout;
    CBaseGui* dialog = gui.GetDialog(layout, rule.name);
    if (!dialog) return nullptr;
    switch (rule.test) {
    case kEscVisible: return dialog->IsVisible() ? dialog : nullptr;
    case kEscEnabled: return dialog->IsEnabled() ? dialog : nullptr;
    case kEscDialogEnabled: return dialog->guiType == kEscDialogType && dialog->IsEnabled() ? dialog : nullptr;
    }
    return nullptr;
}

void CloseEscDialog(CBaseGui* dialog, int result) {
    if (auto* x = dynamic_cast<CXDialog*>(dialog)) x->Close(result);
}

void ShowEscDialog(CBaseGui* dialog) {
    if (auto* x = dynamic_cast<CXDialog*>(dialog)) x->Show();
}

template <size_t N>
const EscapeDialogRule* EscapeRuleNaming(const EscapeDialogRule (&rules)[N], const std::string& name) {
    for (const EscapeDialogRule& rule : rules)
        if (name == rule.name) return &rule;
    return nullptr;
}

// The dialog on top of the modal list while it opens or is shown: Escape is its own. A closing
// one, or one hidden without leaving the list, leaves Escape to the layout.
CXDialog* TopOpenDialog(CGuiManager& gui) {
    auto* top = dynamic_cast<CXDialog*>(gui.GetTopmostDialog());
    if (!top || !top->IsVisible()) return nullptr;
    const int state = top->dialogState;
    return state == CXDialog::Opening || state == CXDialog::Shown || state == CXDialog::WaitingToClose ? top : nullptr;
}

// Escape on the top dialog, fading in or shown: a dialog of the closing list closes with its
// result, one that only blocks Escape (or a running conversation) stays, any other closes as its
// own close control would (result 0). Nothing under it opens: an exit question opened under a
// screen stays stranded there, and the menu's exit no longer ends the game.
void EscapeOnTopDialog(CXDialog& top) {
    if (top.dialogState == CXDialog::WaitingToClose || top.name == "dialog_dialogs") return;
    if (const EscapeDialogRule* rule = EscapeRuleNaming(kEscapeCloseRules, top.name)) {
        top.Close(rule->closeResult);
        return;
    }
    if (EscapeRuleNaming(kEscapeOpenRules, top.name)) return;
    top.Close(0);
}

}  // namespace

bool IsEscapeClosableDialogOpen() {
    CGuiManager* gui = GuiManagerIfAlive();
    if (!gui) return false;
    for (const EscapeDialogRule& rule : kEscapeOpenRules)
        if (EscapeRuleDialog(*gui, rule)) return true;
    return false;
}

bool CloseEscapeDialog() {
    CGuiManager* gui = GuiManagerIfAlive();
    if (!gui) return false;
    for (const EscapeDialogRule& rule : kEscapeCloseRules) {
        if (CBaseGui* dialog = EscapeRuleDialog(*gui, rule)) {
            CloseEscDialog(dialog, rule.closeResult);
            return true;
        }
    }
    return false;
}

bool HandleEscapeKey() {
    CGuiManager* gui = GuiManagerIfAlive();
    if (!gui) return false;
    if (CBaseScene* scene = GetSceneManager().GetCurrentScene(); scene && scene->HoldsEscape()) return true;
    if (gui->currentLayer == 1 || gui->currentLayer == 2)
        if (CXDialog* top = TopOpenDialog(*gui)) {
            EscapeOnTopDialog(*top);
            return true;
        }
    if (IsEscapeClosableDialogOpen()) {
        CloseEscapeDialog();
        return true;
    }
    switch (gui->currentLayer) {
    case 1: {
        CBaseGui* exit = gui->GetDialog(1, "exit_dialog");
        if (exit && !exit->IsEnabled()) {
            exit->SetOrder(kEscapeDialogOrder);
            ShowEscDialog(exit);
        }
        return true;
    }
    case 2: {
        CBaseGui* exit = gui->GetDialog(2, "exit_dialog");
        if (exit && exit->IsEnabled()) return true;
        CBaseGui* settings = gui->GetDialog(2, "setting_dialog");
        if (settings && settings->IsEnabled()) CloseEscDialog(settings, 0);
        CBaseGui* menu = gui->GetDialog(2, "menu_dialog");
        if (!menu || menu->IsEnabled()) return true;
        // The location play state: on the way back to the main menu, in a game switch or opening
        // the exit splash the menu stays shut; so it does while a conversation is up or the mini
        // window's game is busy.
        const bool fading = g_nFadeAction == 1 || g_nFadeAction == 5 || g_nFadeAction == 6;
        CBaseGui* conversation = gui->GetDialog(2, "dialog_dialogs");
        const bool talking = conversation && conversation->IsVisibleInTree(true);
        CGameControlCenter* centre = GetSceneManager().GetGameControlCenter();
        if (fading || talking || (centre && centre->IsMiniWindowBusy())) return true;
        menu->SetOrder(kEscapeDialogOrder);
        ShowEscDialog(menu);
        return true;
    }
    case 3:
        gui->CloseModalDialogs(nullptr);
        GetSceneManager().RequestScene(1, false);
        return true;
    case 4:
    case 5: return true;
    default: return false;
    }
}
