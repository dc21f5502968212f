/*
 * Passes events and requests from the rest of the program on to the location toolbar, which is
 * looked up at the time of a call and not kept, so no pointer here can go stale. Attaching works
 * on the control handed in instead, and the query for an own dialog asks the inventory panel. What
 * must last between calls lives in the toolbar's pin, hover and hold flags. The step hooks and the
 * hold hooks come in pairs: the opening one goes first, and the releasing one drops the pin only
 * if the lock box is ticked.
 */
#include "hud/toolbar/ToolbarHooks.h"

#include "flow/FlowGlobals.h"
#include "flow/GameScreenLookups.h"
#include "gui/CheckBox.h"
#include "gui/GuiManager.h"
#include "hud/inventory/StaticInventory.h"
#include "hud/toolbar/ToolbarPanel.h"

namespace hud {

bool PointOverToolbar(float x, float y) {
    CToolbarPanel* toolbar = CurrentToolbarPanel();
    return toolbar && toolbar->IsPointOverToolbar(x, y);
}

void AttachToolbarPanel(CBaseGui* control, bool atOnce) {
    auto* toolbar = dynamic_cast<CToolbarPanel*>(control);
    if (!toolbar) return;
    toolbar->m_pControlCenter = g_pGameControlCenter;
    toolbar->ClosePanel(CToolbarPanel::kInventory, atOnce);
}

void ToolbarNewGame(CBaseGame* game) {
    if (CToolbarPanel* toolbar = CurrentToolbarPanel()) {
        // The panels are laid out for the game first; its state is then applied on top. A null
        // game still gets the layout, while the state call ignores it.
        toolbar->SetGame(game);
        toolbar->OnGameStateChanged(game);
    }
}

void ToolbarGameGone(const CBaseGame* game) {
    // Games also go when the program ends, after the interface.
    if (!game || !GuiManagerIfAlive()) return;
    if (CToolbarPanel* toolbar = CurrentToolbarPanel()) toolbar->ForgetGame(game);
}

void ToolbarGameStateChanged(CBaseGame* game) {
    if (CToolbarPanel* toolbar = CurrentToolbarPanel()) toolbar->OnGameStateChanged(game);
}

void ToolbarMiniGameClosed(const TGame* desc) {
    if (CToolbarPanel* toolbar = CurrentToolbarPanel()) toolbar->OnMiniGameClosed(desc);
}

void CloseToolbarPanels() {
    if (CToolbarPanel* toolbar = CurrentToolbarPanel()) {
        toolbar->ClosePanel(CToolbarPanel::kFindList, false);
        toolbar->ClosePanel(CToolbarPanel::kInventory, false);
    }
}

void RestoreToolbarPanels(bool showPanels) {
    CToolbarPanel* toolbar = CurrentToolbarPanel();
    if (!toolbar) return;
    // Let go even when no panels are to be shown.
    toolbar->m_bHoldOpen = false;
    if (!showPanels) return;
    toolbar->SetToolbarPanelVisible(CToolbarPanel::kInventory, true, false);
    toolbar->SetToolbarPanelVisible(CToolbarPanel::kFindList, true, false);
    if (toolbar->m_pSearchListBtn) toolbar->m_pSearchListBtn->SetCheck(true);
}

void SlideToolbarInventory(bool in) {
    CToolbarPanel* toolbar = CurrentToolbarPanel();
    if (!toolbar) return;
    if (in) toolbar->OpenPanel(CToolbarPanel::kInventory, false, false);
    else toolbar->ClosePanel(CToolbarPanel::kInventory, false);
}

void OpenToolbarInventory(bool showOverList) {
    CToolbarPanel* toolbar = CurrentToolbarPanel();
    if (!toolbar) return;
    toolbar->OpenPanel(CToolbarPanel::kInventory, false, false);
    if (!showOverList) return;
    // An inventory that is a dialog does not share the list's place, so the two are swapped only
    // in the other mode. The boxes below change in both.
    if (!InventoryDialogMode()) {
        CToolbarPanel::ShowAtOnce(toolbar->GetPanel(CToolbarPanel::kInventory));
        CToolbarPanel::HideAtOnce(toolbar->GetPanel(CToolbarPanel::kFindList));
    }
    if (toolbar->m_pInventoryBtn) toolbar->m_pInventoryBtn->SetCheck(true);
    if (toolbar->m_pSearchListBtn) toolbar->m_pSearchListBtn->SetButtonState(CButton::Normal);
}

void ToolbarItemAdded() {
    if (CToolbarPanel* toolbar = CurrentToolbarPanel()) toolbar->OnObjectAddedToInventory();
}

bool InventoryOwnDialog(Sprite** picture, float* x, float* y) {
    // On false the outputs stay untouched, and a caller may pass null for those it does not need.
    auto* fixed = InventoryDialogMode() ? dynamic_cast<CStaticInventory*>(GetInventoryPanel()) : nullptr;
    if (!fixed) return false;
    if (picture) *picture = fixed->GetHitSprite();
    if (x) *x = fixed->position.x;
    if (y) *y = fixed->position.y;
    return true;
}

void RefreshToolbar() {
    if (CToolbarPanel* toolbar = CurrentToolbarPanel()) toolbar->ShowFindPanelIfHidden();
}

void OpenToolbarForStep() {
    CToolbarPanel* toolbar = CurrentToolbarPanel();
    if (!toolbar) return;
    toolbar->OpenPanel(CToolbarPanel::kInventory, false, false);
    toolbar->m_bHoverToggle = false;
    toolbar->m_bPinned = true;
}

void ReleaseToolbarForStep() {
    CToolbarPanel* toolbar = CurrentToolbarPanel();
    if (!toolbar) return;
    toolbar->m_bHoverToggle = true;
    // Without a lock box, or with it unticked, the pin set by the step stays.
    if (toolbar->m_pLockBtn && toolbar->m_pLockBtn->GetCheck()) toolbar->m_bPinned = false;
}

void ReopenPinnedToolbar() {
    CToolbarPanel* toolbar = CurrentToolbarPanel();
    if (!toolbar || !toolbar->m_bPinned) return;
    // The pin is lifted just for this call and set again after it. A toolbar that was not pinned
    // is left alone above, so it does not become pinned here.
    toolbar->m_bPinned = false;
    toolbar->OpenPanel(CToolbarPanel::kInventory, false, false);
    toolbar->m_bPinned = true;
}

void HoldToolbarInventoryOpen() {
    CToolbarPanel* toolbar = CurrentToolbarPanel();
    if (!toolbar) return;
    toolbar->m_bPinned = false;
    toolbar->OpenPanel(CToolbarPanel::kInventory, true, false);
    toolbar->m_bPinned = true;
}

void LetGoOfHeldToolbarInventory() {
    CToolbarPanel* toolbar = CurrentToolbarPanel();
    if (toolbar && toolbar->m_pLockBtn && toolbar->m_pLockBtn->GetCheck()) toolbar->m_bPinned = false;
}

}  // namespace hud
