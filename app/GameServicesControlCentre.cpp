// The interface host's answers that come from the location play's control centre.
#include "app/GameServices.h"

#include "app/AppGlobals.h"
#include "data/GameParams.h"
#include "data/GameParamsGlobal.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStateQueries.h"
#include "flow/HintButton.h"
#include "flow/SceneManager.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"

bool GameServices::CurrentGameType(int* gameType) { return GetPlayedGameType(gameType); }

bool GameServices::HasControlCentre() { return g_pGameControlCenter != nullptr; }

void GameServices::OnFocusLost() {
    if (g_bGameRunning && g_pGameControlCenter) g_pGameControlCenter->OpenMenuOnFocusLost();
}

namespace {
bool FocusDialogVisible(int layer, const char* name) {
    CGuiManager* gui = GuiManagerIfAlive();
    CBaseGui* dialog = gui && layer >= 0 ? gui->GetDialog(layer, name) : nullptr;
    return dialog && dialog->IsVisible();
}
}  // namespace

// The main menu resumes at once; elsewhere the in-game menu (layout 2) or the settings or exit
// dialog of the current layout keeps the game paused until it closes and resumes it.
bool GameServices::FocusGainResumes() {
    if (GetSceneManager().GetCurrentKind() == kMainMenuSceneKind) return true;
    CGuiManager* gui = GuiManagerIfAlive();
    const int current = gui ? gui->currentLayer : -1;
    return !FocusDialogVisible(2, "menu_dialog") && !FocusDialogVisible(current, "setting_dialog") &&
           !FocusDialogVisible(current, "exit_dialog");
}

namespace {
constexpr int kFadeActionStoryEnd = 3;
constexpr int kFadeActionMainMenu = 1;
}  // namespace

// The location play state that the frame, the render and the level blur test is the control
// centre's fade action: 1 back to the main menu, 3 the story's end, 5 a game switch, 6 the exit
// splash (0 while nothing is pending, and outside a location).
int GameServices::PlayState() { return g_nFadeAction; }

bool GameServices::SuppressLevelBlur() {
    const int state = PlayState();
    if (state == kFadeActionStoryEnd) return true;
    return state == kFadeActionMainMenu && GetSceneManager().GetCurrentKind() == kHidingObjectsSceneKind;
}

float GameServices::BlackAlphaParam() { return GameParams().black_alpha; }

// The hint message of the game screen, drawn below the level blur: when it exists, is visible and
// no box hides it.
void GameServices::RenderHintDialog() {
    CGuiManager* gui = GuiManagerIfAlive();
    CBaseGui* dialog = gui ? gui->GetDialog(2, "hint_obj_dialog") : nullptr;
    if (dialog && dialog->IsVisible() && !dialog->hiddenByBox) dialog->Render();
}

void GameServices::ClearBlurHoldFlags() {
    if (CGameControlCenter* centre = GetSceneManager().GetGameControlCenter()) centre->m_bLevelBlurHold = false;
}

void GameServices::OpenHintDialogByName(const std::string& text) { ::OpenHintDialogByName(text); }

float GameServices::HintCharge() { return g_fHintCharge; }

float GameServices::SkipCharge() { return g_fSkipChargePercent; }

void GameServices::ProcessControlCentreMessage(const Msg& message) {
    if (g_pGameControlCenter && GetSceneManager().GetCurrentKind() == kHidingObjectsSceneKind)
        g_pGameControlCenter->ProcessMessage(message);
}
