// The in-game menu of the location: opening it (from "ButtonMenu", Escape, focus loss and a global
// map closed without a choice), its buttons, and the way back to the main menu.
#include <string>

#include "core/MediaServices.h"
#include "core/Stage.h"
#include "data/GameParams.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "core/EventManager.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStateQueries.h"
#include "flow/GuiLookup.h"
#include "flow/SceneManager.h"
#include "flow/ScreenHandlerHooks.h"
#include "game/BaseGame.h"
#include "gui/GuiManager.h"
#include "gui/XDialog.h"
#include "world/MovieHost.h"

namespace {

constexpr int kMenuPriority = 100;
constexpr int kMenuSoundGroupVoice = 3;
constexpr int kMenuGameTypeEditor = 555;

CXDialog* MenuDialogNamed(const char* name) { return dynamic_cast<CXDialog*>(FindGuiObject(name)); }

void MenuCloseDialog(const char* name, int result) {
    if (CXDialog* dialog = MenuDialogNamed(name)) dialog->Close(result);
}

void MenuShowDialog(CBaseGui* control) {
    if (auto* dialog = dynamic_cast<CXDialog*>(control)) dialog->Show();
}

// A dialog of the current interface layout; null without one.
CBaseGui* MenuLayoutDialog(const char* name) {
    CGuiManager* gui = GuiManagerIfAlive();
    if (!gui || gui->currentLayer < 0) return nullptr;
    return gui->GetDialog(gui->currentLayer, name);
}

void MenuPlaySound(const char* name) {
    if (ISoundService* sounds = GetMediaServices().sound) sounds->Play(name, false, name);
}

bool MenuFadeActionRefuses() { return g_nFadeAction == 1 || g_nFadeAction == 5 || g_nFadeAction == 6; }

int MenuGameType(CBaseGame* game) { return game && game->GetDescription() ? game->GetDescription()->game_type : -1; }

}  // namespace

void CGameControlCenter::OnMenuButton(CBaseGui*) {
    if (CBaseGui* talk = MenuLayoutDialog("dialog_dialogs"); talk && talk->IsVisibleInTree(true)) return;
    if (MenuFadeActionRefuses() || IsGameBlocked()) return;
    CBaseGui* menu = FindGuiObject("menu_dialog");
    if (!menu) {
        MenuPlaySound("menu_btn_press");
        GetSceneManager().RequestScene(1, false);
        return;
    }
    menu->SetRenderPriority(kMenuPriority);
    MenuShowDialog(menu);
}

void CGameControlCenter::OpenMenuOnFocusLost() {
    CGuiManager* gui = GuiManagerIfAlive();
    if (!gui || gui->currentLayer != 2 || g_nFadeAction == 1) return;
    if (MenuGameType(g_pMainGame) == kMenuGameTypeEditor || MenuGameType(g_pAdditionalGame) == kMenuGameTypeEditor)
        return;
    CBaseGui* menu = MenuLayoutDialog("menu_dialog");
    CBaseGui* settings = MenuLayoutDialog("setting_dialog");
    CBaseGui* exit = MenuLayoutDialog("exit_dialog");
    if (!menu || !settings || !exit) return;
    if (menu->IsEnabled() || settings->IsEnabled() || exit->IsEnabled()) return;
    CBaseGui* top = gui->GetTopmostDialog();
    menu->SetOrder(top ? top->GetOrder() + 10 : kMenuPriority);
    MenuShowDialog(menu);
}

void CGameControlCenter::OnMenuSettings(CBaseGui*) {
    MenuShowDialog(FindGuiObject("setting_dialog"));
    MenuCloseDialog("menu_dialog", 1);
}

void CGameControlCenter::OnMenuResume(CBaseGui*) {
    MenuCloseDialog("menu_dialog", 1);
    GetMovieGlobals().SetClickConsumed();
}

void CGameControlCenter::OnMenuExit(CBaseGui*) {
    if (CBaseGui* exit = MenuLayoutDialog("exit_dialog"); exit && !exit->IsEnabled()) MenuShowDialog(exit);
    MenuCloseDialog("menu_dialog", 1);
}

void CGameControlCenter::OnReturnToMenuButton(CBaseGui* sender) {
    if (ISoundService* sounds = GetMediaServices().sound) sounds->MuteGroup(kMenuSoundGroupVoice);
    if (!GameParams().ios_test) {
        ReturnToMainMenu(sender);
        return;
    }
    CBaseGui* gui = GuiManagerIfAlive() ? GetGuiManager().GetDialog(2, "return_to_menu_confirm_dialog") : nullptr;
    if (gui && !gui->IsVisible()) MenuShowDialog(gui);
}

void CGameControlCenter::ReturnToMainMenu(CBaseGui*) {
    MenuCloseDialog("menu_dialog", 1);
    if (CXDialog* locations = MenuDialogNamed("global_map_dialog_locations"); locations && locations->IsVisible())
        locations->Close(1);
    if (g_pMainGame && g_pMainGame->IsHiddenObjectMode()) GetEventManager().SendMessage(1, 13, 0);
    g_nFadeAction = 1;
    Start(false, false, false);
    LevelBlur() = 255;
    ScreenCaptureRequested() = true;
}

void CGameControlCenter::OnMenuToggleGameList(CBaseGui*) {
    MenuCloseDialog("menu_dialog", 1);
    DebugGameListShown() = !DebugGameListShown();
}

void CGameControlCenter::OnMenuToggleActiveAreas(CBaseGui*) {
    MenuCloseDialog("menu_dialog", 1);
    DebugActiveAreasShown() = !DebugActiveAreasShown();
}

void CGameControlCenter::OnMenuNextLocation(CBaseGui*) {
    MenuCloseDialog("menu_dialog", 1);
    g_nFadeAction = 4;
    m_nPlayState = 14;
}

void CGameControlCenter::OnMenuFinishHidden(CBaseGui*) { MenuCloseDialog("menu_dialog", 1); }

void CGameControlCenter::OnMenuFinishMiniGame(CBaseGui*) {
    MenuCloseDialog("menu_dialog", 1);
    // The game in the mini window: the one that has been shown there, else the additional game that
    // runs in it (a game is made the mini window's game only once it ends or one above it closes).
    CBaseGame* game = m_pMiniWindowGame ? m_pMiniWindowGame : g_pAdditionalGame;
    if (!game || !game->GetDescription()) return;
    if (GetGameState(game->GetDescription()->n) != 1 || !game->IsMiniGame()) return;
    DebugFinishMiniGame() = true;
}
