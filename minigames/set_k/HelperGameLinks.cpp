/*
 * Connects helper games with the hidden-object scene they serve and with the interface around
 * them. The scene is looked up afresh on each call, and a missing scene, dialog or control leads
 * to a null result or to nothing being done. Panels are sought first as dialogs of the game screen
 * and then inside another panel.
 */
#include "minigames/set_k/HelperGameLinks.h"

#include <string>

#include "core/LayoutRect.h"
#include "data/LocationRecords.h"
#include "engine/gfx/Sprite.h"
#include "game/BaseGame.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"
#include "gui/XDialog.h"

namespace {
constexpr int kHelperLinksScreenLayout = 2;
constexpr const char* kHelperLinksHelpDialog = "HelperGame_Help_Dialog";

CBaseGui* HelperLinksDialog(const char* name) {
    CGuiManager* gui = GuiManagerIfAlive();
    // The manager may already be gone, for instance while a game is being torn down, so every
    // caller has to take null.
    return gui ? gui->GetDialog(kHelperLinksScreenLayout, name) : nullptr;
}

void HelperLinksShow(const char* name, bool shown) {
    if (CBaseGui* control = GetGuiHost().FindGuiObject(name)) control->SetVisible(shown);
}
}  // namespace

// The cast gives null both when there is no main game and when it is of another kind.
CFindObject* CurrentSearchScene() { return dynamic_cast<CFindObject*>(GetGameWorldQueries().MainGame()); }

CFindObject* LinkedHelperScene(int gameNumber) {
    CFindObject* scene = CurrentSearchScene();
    if (!scene) return nullptr;
    const TGame* desc = scene->GetDescription();
    // An empty text means no helper is named; it is turned away before the conversion, so it
    // cannot match a number.
    if (!desc || desc->helper_game_number.empty()) return nullptr;
    return CBaseGame::ParamNumber(desc->helper_game_number) == gameNumber ? scene : nullptr;
}

int HelperSceneFindsMade(CBaseGame& scene) { return scene.CountDoneFinds(); }

void OpenHelperGameHelp(const std::string& pictureName) {
    CBaseGui* dialog = HelperLinksDialog(kHelperLinksHelpDialog);
    if (!dialog) return;
    CInterface* own = dialog->GetChildInterface();
    Sprite* picture = own && own->resources ? own->resources->GetSprite(pictureName) : nullptr;
    CBaseGui* back = dialog->FindChild("MainBackGround", true);
    CBaseGui* image = dialog->FindChild("MainImage", true);
    // The picture is optional: when a part is missing, the dialog still opens below with the image
    // it has.
    if (picture && back && image) {
        image->SetSprite(picture);
        image->SetState(0);
        // Centred on the area the background was laid out in, whatever picture it shows now.
        IntRect area;
        GetLayoutRect(*back, area);
        // With the background at x 100, an area 600 wide and a picture 200 wide, x becomes 100 +
        // 300 - 100 = 300.
        image->SetPosition(back->GetX() + static_cast<float>(area.right - area.left) / 2 - picture->GetWidth() / 2,
                           back->GetY() + static_cast<float>(area.bottom - area.top) / 2 - picture->GetHeight() / 2);
    }
    // A CXDialog is opened through its own Show; another kind of control is just made visible.
    if (auto* shown = dynamic_cast<CXDialog*>(dialog))
        shown->Show();
    else if (dialog)
        dialog->SetVisible(true);
}

bool HelperGameHelpShown() {
    CBaseGui* dialog = HelperLinksDialog(kHelperLinksHelpDialog);
    return dialog && dialog->IsVisible();
}

void RestoreHelperSwitchButtons(const char* helperButton) {
    HelperLinksShow(helperButton, true);
    HelperLinksShow("ButtonSwitchToHiddenGame", false);
}

CBaseGui* HelperToolbarPanel() {
    if (CBaseGui* dialog = HelperLinksDialog("toolbar_panel")) return dialog;
    CBaseGui* menu = HelperLinksDialog("right_menu");
    return menu ? menu->FindChild("toolbar_panel", true) : nullptr;
}

CBaseGui* HelperInventoryPanel() {
    if (CBaseGui* dialog = HelperLinksDialog("inventory")) return dialog;
    // The toolbar itself may be a dialog or a child of "right_menu", so this fallback can pass
    // through two panels.
    CBaseGui* toolbar = HelperToolbarPanel();
    return toolbar ? toolbar->FindChild("inventory", true) : nullptr;
}
