// The toolbar's panel mechanics: its buttons and lock, opening, closing and showing its three
// panels, hover mode, the point test and the messages that switch panels.
#include "hud/toolbar/ToolbarPanel.h"

#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "core/Stage.h"
#include "core/TutorialEvents.h"
#include "data/CommonRecords.h"
#include "data/HintRecords.h"
#include "data/LocationRecords.h"
#include "engine/text/Localization.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameScreenLookups.h"
#include "flow/GuiLookup.h"
#include "game/BaseGame.h"
#include "game/TutorialManager.h"
#include "gui/BackGround.h"
#include "gui/CheckBox.h"
#include "gui/GuiHost.h"
#include "gui/GuiMessages.h"
#include "gui/ImageBox.h"
#include "gui/ListBox.h"
#include "hud/inventory/MultiElement.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "world/WorldObjectRegistry.h"

namespace {

// Each panel carries two separate states that the methods change independently: its position,
// where the second position means closed, and its visibility, which may be partway through a fade.
// LoadParams registers button clicks and game events with the toolbar's address as their data, so
// every callback turns that number back into the toolbar and calls a method on it. Locking takes
// two steps: ApplyLock asks for it, and a later Update pins the toolbar once the inventory has
// left its closed position. While pinned, ClosePanel does nothing, so clicks, hover and messages
// cannot move a panel to its closed position. Update also decides when HoverToggle may open or
// close the inventory from the mouse position.
constexpr int kToolbarClickChannel = 0;
constexpr int kToolbarClickCode = 1;
constexpr int kToolbarGameChannel = 1;
constexpr int kToolbarFlyEndEvent = 4;
constexpr int kToolbarUsedUpEvent = 6;
constexpr int kToolbarTutorialEndedEvent = 8;
constexpr int kToolbarCombineStepKind = 15;
constexpr int kToolbarMessageShowInventory = 59;
constexpr int kToolbarMessageShowList = 60;
constexpr int kToolbarMessageShowDescription = 61;

CToolbarPanel* ToolbarOf(uintptr_t data) { return reinterpret_cast<CToolbarPanel*>(data); }

void ToolbarPlaySound(const char* name) {
    if (ISoundService* sound = GetMediaServices().sound) sound->Play(name, false, name);
}

// Null when there is no current profile; callers then fall back to a default or skip saving.
TSaveLocation* ToolbarSaveLocation() {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    return profile ? &profile->GetActiveSaveLocation() : nullptr;
}

CMultiElement* ToolbarInventoryOf(CToolbarPanel& toolbar) {
    return dynamic_cast<CMultiElement*>(toolbar.GetPanel(CToolbarPanel::kInventory));
}

bool ToolbarVisible(CBaseGui* control) { return control && control->IsVisible(); }

// Only the last parallel game that is running counts: if a type 43 game is followed by a running
// one of type 5, hover is not held. Without a control centre nothing is looked up and the answer
// is false.
bool ToolbarParallelBlocksHover(const CToolbarPanel& toolbar) {
    const TGame* parallel = toolbar.m_pControlCenter ? ToolbarParallelGameDesc() : nullptr;
    return parallel && (parallel->game_type == 43 || parallel->game_type == 157);
}

// The button is the sender and the toolbar is the listener's data, the same value Release uses to
// remove its listeners. A button missing from the layout is skipped.
void ToolbarRegisterClick(CToolbarPanel* toolbar, CBaseGui* button, HubCallback callback) {
    if (!button) return;
    GetEventManager().AddListener(kToolbarClickChannel, kToolbarClickCode, reinterpret_cast<EventSender>(button),
                                  reinterpret_cast<uintptr_t>(toolbar), callback, true);
}

// The box is enabled in every case and ticked if its panel is showing. For a hidden panel,
// resetHidden decides whether the button state returns to Normal or stays as it was.
void ToolbarTickBox(CCheckBox* box, CBaseGui* panel, bool resetHidden) {
    if (!box) return;
    box->SetEnable(true);
    if (ToolbarVisible(panel)) box->SetCheck(true);
    else if (resetHidden) box->SetButtonState(CButton::Normal);
}

}  // namespace

CToolbarPanel* CurrentToolbarPanel() { return dynamic_cast<CToolbarPanel*>(GetToolbarPanel()); }

// Searches from the back and skips null entries and those without a game object. With A and B
// running and C not yet created, in that order, the result is B.
const TGame* ToolbarParallelGameDesc() {
    if (!g_pMainGameDesc) return nullptr;
    const std::vector<TGame*>& parallel = g_pMainGameDesc->m_AddlyGames;
    for (auto it = parallel.rbegin(); it != parallel.rend(); ++it)
        if (*it && (*it)->m_pGame) return *it;
    return nullptr;
}

// ---- the four step patterns ----

void CToolbarPanel::ShowAtOnce(CBaseGui* panel) {
    // A panel still fading counts as unfinished even if it is visible, so it goes on to the lines
    // below, which end the fade and restore the full alpha that the fade may have lowered.
    if (!panel || (panel->IsVisible() && panel->fadeState == 0)) return;
    panel->SetVisible(true);
    panel->fadeState = 0;
    panel->SetAlpha(255);
}

// Alpha is left as it is here; ShowAtOnce sets it back to 255 when the panel returns.
void CToolbarPanel::HideAtOnce(CBaseGui* panel) {
    if (!panel || (!panel->IsVisible() && panel->fadeState == 0)) return;
    panel->SetVisible(false);
    panel->fadeState = 0;
}

// The fadeState test lets the call through for a panel that is visible but fading, so a fade-out
// in progress can be turned round. FadeOut mirrors this.
void CToolbarPanel::FadeIn(CBaseGui* panel) {
    if (panel && (!panel->IsVisible() || panel->fadeState != 0)) panel->FadeVisible(true, false);
}

void CToolbarPanel::FadeOut(CBaseGui* panel) {
    if (panel && (panel->IsVisible() || panel->fadeState != 0)) panel->FadeVisible(false, false);
}

// ---- the control's own slots ----

void CToolbarPanel::Release() {
    // The listeners hold this toolbar as a plain number, which does not keep it alive, so they
    // must go before the control itself is released.
    GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this));
    CBaseGui::Release();
}

// The button pointers are copied as they are and still refer to this toolbar's controls.
// LoadParams on the copy looks them up by name and registers the copy's own listeners.
CBaseGui* CToolbarPanel::Clone() {
    auto* copy = new CToolbarPanel();
    copy->CopyFrom(*this);
    copy->m_pControlCenter = m_pControlCenter;
    copy->m_pInventoryBtn2 = m_pInventoryBtn2;
    copy->m_pInventoryBtn = m_pInventoryBtn;
    copy->m_pSearchListBtn = m_pSearchListBtn;
    copy->m_pLockBtn = m_pLockBtn;
    copy->m_pRemainingObj = m_pRemainingObj;
    copy->m_pGame = m_pGame;
    copy->m_bFirstKillDone = m_bFirstKillDone;
    copy->m_bHoverToggle = m_bHoverToggle;
    copy->m_bHoldOpen = m_bHoldOpen;
    copy->m_bDescMode = m_bDescMode;
    copy->m_bPinned = m_bPinned;
    copy->m_bPinPending = m_bPinPending;
    CopyChildrenTo(copy);
    return copy;
}

bool CToolbarPanel::LoadParams() {
    CBaseGui::LoadParams();
    if (CBaseGui* inventory = GetPanel(kInventory)) inventory->SetEnable(true);
    m_pInventoryBtn2 = dynamic_cast<CButton*>(GetControl("InventoryBtn2"));
    ToolbarRegisterClick(this, m_pInventoryBtn2, [](EventSender, uintptr_t self) { ToolbarOf(self)->ToggleInventory(); });
    m_pInventoryBtn = dynamic_cast<CCheckBox*>(GetControl("InventoryBtn"));
    if (m_pInventoryBtn) m_pInventoryBtn->SetDisableCheckOff(true);
    ToolbarRegisterClick(this, m_pInventoryBtn, [](EventSender, uintptr_t self) { ToolbarOf(self)->ShowInventoryPanel(); });
    m_pSearchListBtn = dynamic_cast<CCheckBox*>(GetControl("SearchListBtn"));
    if (m_pSearchListBtn) m_pSearchListBtn->SetDisableCheckOff(true);
    ToolbarRegisterClick(this, m_pSearchListBtn, [](EventSender, uintptr_t self) { ToolbarOf(self)->ShowFindPanel(); });
    m_pLockBtn = dynamic_cast<CCheckBox*>(GetControl("LockBtn"));
    if (m_pLockBtn) {
        ToolbarRegisterClick(this, m_pLockBtn, [](EventSender, uintptr_t self) { ToolbarOf(self)->ApplyLock(); });
        const TSaveLocation* saved = ToolbarSaveLocation();
        // A ticked box means unlocked. With no saved location the toolbar therefore starts
        // unlocked; otherwise the saved tick is restored. It must be set before ApplyLock, which
        // reads the box to decide what to do.
        m_pLockBtn->SetCheck(!saved || saved->m_bFindListShown);
        ApplyLock();
    }
    CEventManager& events = GetEventManager();
    const uintptr_t self = reinterpret_cast<uintptr_t>(this);
    events.AddListener(kToolbarGameChannel, kToolbarFlyEndEvent, kAnySender, self,
                       [](EventSender, uintptr_t data) { ToolbarOf(data)->OnObjectFlyEnd(); }, true);
    events.AddListener(kToolbarGameChannel, kToolbarUsedUpEvent, kAnySender, self,
                       [](EventSender, uintptr_t data) { ToolbarOf(data)->OnTakenObjectUsedUp(); }, true);
    events.AddListener(kToolbarGameChannel, kToolbarTutorialEndedEvent, kAnySender, self,
                       [](EventSender, uintptr_t data) { ToolbarOf(data)->OnTutorialEnded(); }, true);
    if (CBaseGui* rightMenu = GetGuiHost().FindGuiObject("right_menu")) m_pRemainingObj = rightMenu->GetControl("remaining_obj");
    return true;
}

void CToolbarPanel::UpdateInput(float dt) {
    CBaseGui::UpdateInput(dt);
    // Placed again on each input update, so the button follows a panel that moves or is swapped
    // for another.
    PlaceLockButton();
}

// ---- panels ----

CBaseGui* CToolbarPanel::GetPanel(int kind) {
    switch (kind) {
    case kInventory: return GetControl("inventory");
    case kFindList: return GetControl("list_game");
    case kDescription: return GetControl("desc_panel");
    default: return nullptr;
    }
}

// A missing panel gives false, so false alone does not prove that the panel is open.
bool CToolbarPanel::IsPanelClosed(int kind) {
    CBaseGui* panel = GetPanel(kind);
    return panel && panel->IsAtSecondPosition();
}

// Needs both the flag and a game of type 3, 4 or 8. In this mode the description panel takes the
// find list's place behind the two check boxes.
bool CToolbarPanel::InDescriptionMode() {
    const TGame* desc = m_pGame ? m_pGame->GetDescription() : nullptr;
    return desc && m_bDescMode && (desc->game_type == 3 || desc->game_type == 4 || desc->game_type == 8);
}

// Changes position only; showing the panel is a separate call. The two game parameters stop any
// kind of panel, not just the inventory, unless ignoreGameParams is set.
void CToolbarPanel::OpenPanel(int kind, bool atOnce, bool ignoreGameParams) {
    if (!ignoreGameParams && g_pAdditionalGame &&
        (g_pAdditionalGame->GetParam("inventory_visible") == "FALSE" ||
         g_pAdditionalGame->GetParam("inventory_up_move") == "FALSE"))
        return;
    CBaseGui* panel = GetPanel(kind);
    if (!panel) return;
    // When pinned, the inventory is left where it is, while the other panels jump straight into
    // place whatever atOnce says.
    if (!m_bPinned) panel->SwitchPosition(false, atOnce);
    else if (kind != kInventory) panel->SwitchPosition(false, true);
}

void CToolbarPanel::ClosePanel(int kind, bool atOnce) {
    CBaseGui* panel = GetPanel(kind);
    // A pinned toolbar returns before m_bHoldOpen is cleared, so the hold survives the call. An
    // unpinned panel that is already closed still clears it.
    if (m_bPinned || !panel) return;
    if (!panel->IsAtSecondPosition()) {
        panel->SwitchPosition(true, atOnce);
        ISoundService* sound = GetMediaServices().sound;
        // The sound belongs to a slide the player can see: it is skipped for an instant switch or
        // a hidden panel, and is not started again while it is still playing.
        if (GameRunning() && !atOnce && panel->IsVisible() && sound && !sound->IsPlayingName("close_inventory"))
            sound->Play("close_inventory", false, "close_inventory");
    }
    m_bHoldOpen = false;
}

// Does nothing in inventory dialog mode. A panel in mid-fade is handled even if its visibility
// already matches, because the fade still has to be ended or redirected.
void CToolbarPanel::SetToolbarPanelVisible(int kind, bool visible, bool fade) {
    CBaseGui* panel = GetPanel(kind);
    if (InventoryDialogMode() || !panel) return;
    if (panel->IsVisible() == visible && panel->fadeState == 0) return;
    if (fade) {
        panel->FadeVisible(visible, false);
        return;
    }
    panel->SetVisible(visible);
    panel->fadeState = 0;
    if (visible) panel->SetAlpha(255);
}

// ---- the lock ----

void CToolbarPanel::ApplyLock() {
    // The box reads in reverse: unticked asks for the lock, ticked releases it. While mini-game
    // info is shown an unpinned toolbar cannot be locked, so the box is flipped back and no flag
    // changes.
    if (GameRunning()) ToolbarPlaySound("press_list_inv");
    if (!m_pLockBtn) return;
    if (!m_bPinned && m_pControlCenter && m_pControlCenter->IsMiniGameInfoShown()) {
        m_pLockBtn->SetCheck(!m_pLockBtn->GetCheck());
    } else if (!m_pLockBtn->GetCheck()) {
        OpenPanel(kInventory, false, false);
        // Update sets m_bPinned later, once the inventory is no longer at its second position. If
        // the game parameters made OpenPanel return early, a closed inventory therefore stays
        // unpinned.
        m_bPinPending = true;
    } else {
        m_bPinned = false;
    }
    // Saved last, so that a box flipped back above is stored with its final value.
    if (TSaveLocation* saved = ToolbarSaveLocation()) saved->m_bFindListShown = m_pLockBtn->GetCheck();
}

void CToolbarPanel::PlaceLockButton() {
    if (!m_pLockBtn) return;
    // Starting value that keeps the button out of view when no panel is showing. The loop lets the
    // last visible panel win, so the description beats the list and the list beats the inventory.
    // A list at (10, 500) with a lock offset of (200, -20) puts the button at (210, 480).
    engVector at{-100, -100};
    for (int kind : {kInventory, kFindList, kDescription})
        if (CBaseGui* panel = GetPanel(kind); ToolbarVisible(panel)) at = panel->position + panel->lockOffset;
    m_pLockBtn->SetPosition(at.x, at.y);
}

// ---- hover mode ----

void CToolbarPanel::Update(float dt) {
    CBaseGui::Update(dt);
    CMultiElement* inventory = ToolbarInventoryOf(*this);
    // Runs before the early returns below, so a requested lock completes even while hover mode is
    // blocked.
    if (m_bPinPending && inventory && !inventory->IsAtSecondPosition()) {
        m_bPinned = true;
        m_bPinPending = false;
    }
    if (HasPendingObjects() || !m_bHoverToggle || m_bHoldOpen) return;
    // Hover waits until the inventory is idle and visible, so the panel does not slide away in the
    // middle of a take.
    if (inventory && (inventory->GetTakeState() != CMultiElement::Idle || !inventory->IsVisible())) return;
    if (m_pControlCenter &&
        (IsBlockingDialogShown(false) || ToolbarVisible(GetPanel(kDescription)) || m_pControlCenter->IsMiniGameInfoShown()))
        return;
    if (g_pGameControlCenter && g_pGameControlCenter->HasMiniWindow()) return;
    // A tutorial step of this kind keeps the inventory as it is, whether or not the mouse is over
    // it.
    if (const TStepHint* step = GetTutorialManager().GetCurrentStep(); step && step->closeKind == kToolbarCombineStepKind)
        return;
    HoverToggle();
}

void CToolbarPanel::HoverToggle() {
    CMultiElement* inventory = ToolbarInventoryOf(*this);
    // Hover applies only while InventoryBtn is not showing, and a position switch under way is
    // left to finish before another is considered.
    if (ToolbarVisible(m_pInventoryBtn) || !inventory || inventory->switchState != 0) return;
    const bool over = IsMouseOverInventoryArea();
    if (over && !inventory->IsAtSecondPosition()) GetTutorialEvents().inventoryOpen = true;
    if (m_pInventoryBtn2) m_pInventoryBtn2->SetEnable(false);
    // Away from the inventory it closes, unless a parallel search holds it; otherwise (over it, or
    // held by the search) a closed inventory with its own button showing opens.
    if (!over && !ToolbarParallelBlocksHover(*this)) {
        // The position is checked first because ToggleInventory picks its direction from it:
        // called on an open inventory it closes, on a closed one it opens. A playing hint keeps
        // the panel open. When pinned, the call ends in ClosePanel without effect.
        if (!inventory->IsHintPlaying() && !inventory->IsAtSecondPosition()) ToggleInventory();
    } else if (ToolbarVisible(m_pInventoryBtn2) && inventory->IsAtSecondPosition()) {
        ToggleInventory();
    }
}

// A miss on the background's pixels is not final: the bounds of the panel and of either button
// count as well. Unlike IsPointOverToolbar, this does not ask whether they are visible.
bool CToolbarPanel::IsMouseOverInventoryArea() {
    engVector mouse;
    GetGuiHost().GetMousePos(&mouse.x, &mouse.y);
    CBaseGui* inventory = GetPanel(kInventory);
    if (inventory) {
        if (auto* back = dynamic_cast<CBackGround*>(inventory->GetControl("back_inv"));
            back && back->HitTestPixel(mouse.x, mouse.y, 1, 1, true))
            return true;
    }
    if (m_pInventoryBtn && m_pInventoryBtn->ContainsPoint(mouse)) return true;
    if (inventory && inventory->ContainsPoint(mouse)) return true;
    return m_pInventoryBtn2 && m_pInventoryBtn2->ContainsPoint(mouse);
}

void CToolbarPanel::ToggleInventory() {
    CBaseGui* inventory = GetPanel(kInventory);
    if (inventory && inventory->IsAtSecondPosition()) {
        OpenPanel(kInventory, false, false);
        // In inventory dialog mode the panel's visibility is not the toolbar's to change, so only
        // its position switches.
        if (!InventoryDialogMode()) ShowAtOnce(inventory);
        ToolbarPlaySound("press_inventory");
        return;
    }
    ClosePanel(kInventory, false);
}

// ---- the point test ----

bool CToolbarPanel::IsPointOverToolbar(float x, float y) {
    // Panels count only while visible, and their backgrounds must be visible too. Missing controls
    // come through as null, which ToolbarVisible treats as hidden, so a partial layout needs no
    // extra checks.
    auto backOf = [](CBaseGui* panel) { return panel ? dynamic_cast<CBackGround*>(panel->GetControl("back_inv")) : nullptr; };
    CBaseGui* inventory = GetPanel(kInventory);
    if (CBackGround* back = backOf(inventory); ToolbarVisible(inventory) && ToolbarVisible(back) && back->HitTestAt(x, y))
        return true;
    CBaseGui* list = GetPanel(kFindList);
    if (ToolbarVisible(list)) {
        if (auto* box = dynamic_cast<CBaseListBox*>(list); box && box->HitTestPoint(x, y)) return true;
        if (CBackGround* back = backOf(list); ToolbarVisible(back) && back->HitTestAt(x, y)) return true;
    }
    CBaseGui* desc = GetPanel(kDescription);
    if (ToolbarVisible(desc)) {
        if (auto* panel = dynamic_cast<CBackGround*>(desc); panel && panel->HitTestAt(x, y)) return true;
        if (CBackGround* back = backOf(desc); ToolbarVisible(back) && back->HitTestAt(x, y)) return true;
    }
    for (const char* name : {"InventoryBtn2", "InventoryBtn", "SearchListBtn", "LockBtn"})
        if (auto* button = dynamic_cast<CButton*>(GetControl(name)); ToolbarVisible(button) && button->HitTestPoint(x, y, false))
            return true;
    return false;
}

// ---- the two check boxes ----

void CToolbarPanel::ShowInventoryPanel() {
    ToolbarPlaySound("press_list_inv");
    // Dialog mode keeps the inventory and description from fading, but the find list and the
    // remaining-objects control still fade. Only visibility changes here; the panels keep their
    // positions.
    const bool fixed = InventoryDialogMode();
    if (!fixed) FadeIn(GetPanel(kInventory));
    if (!InDescriptionMode()) {
        FadeOut(GetPanel(kFindList));
        return;
    }
    if (!fixed) FadeOut(GetPanel(kDescription));
    if (m_pRemainingObj) m_pRemainingObj->FadeVisible(false, false);
}

// The reverse of ShowInventoryPanel: whatever that fades out, this fades in, under the same
// dialog-mode limits.
void CToolbarPanel::ShowFindPanel() {
    ToolbarPlaySound("press_list_inv");
    const bool fixed = InventoryDialogMode();
    if (!fixed) FadeOut(GetPanel(kInventory));
    if (!InDescriptionMode()) {
        FadeIn(GetPanel(kFindList));
        return;
    }
    if (!fixed) FadeIn(GetPanel(kDescription));
    if (m_pRemainingObj) m_pRemainingObj->FadeVisible(true, false);
}

// ---- the tutorial's events ----

void CToolbarPanel::OnTutorialStepsDone() {
    // Passes false for resetHidden, so a box whose panel is hidden is enabled but keeps its button
    // state.
    ToolbarTickBox(m_pInventoryBtn, GetPanel(kInventory), false);
    ToolbarTickBox(m_pSearchListBtn, GetPanel(kFindList), false);
    GetEventManager().RemoveListener(kToolbarGameChannel, 7, 0, reinterpret_cast<uintptr_t>(this), nullptr);
}

void CToolbarPanel::OnTutorialEnded() {
    // Only boxes that are still disabled are touched, so one already enabled keeps its state.
    if (m_pInventoryBtn && !m_pInventoryBtn->IsEnabled()) ToolbarTickBox(m_pInventoryBtn, GetPanel(kInventory), true);
    if (m_pSearchListBtn && !m_pSearchListBtn->IsEnabled())
        ToolbarTickBox(m_pSearchListBtn, GetPanel(kFindList), true);
    GetEventManager().RemoveListener(kToolbarGameChannel, kToolbarTutorialEndedEvent, 0,
                                     reinterpret_cast<uintptr_t>(this), nullptr);
}

// ---- messages ----

bool CToolbarPanel::OnMessage(const Msg& message) {
    // The base class sees every message first, but its answer is returned only for codes the
    // switch does not handle.
    const bool handled = CBaseGui::OnMessage(message);
    const bool atOnce = message.int1 != 0;
    switch (message.code) {
    case kToolbarMessageShowInventory:
        // The other two panels are put away before the requested one appears. ClosePanel comes
        // before HideAtOnce because its sound depends on the panel still being visible. Hiding
        // also works when the toolbar is pinned and ClosePanel does nothing, so the panels do not
        // overlap.
        ClosePanel(kFindList, atOnce);
        HideAtOnce(GetPanel(kFindList));
        ClosePanel(kDescription, atOnce);
        HideAtOnce(GetPanel(kDescription));
        OpenPanel(kInventory, atOnce, false);
        ShowAtOnce(GetPanel(kInventory));
        return true;
    case kToolbarMessageShowList:
        ClosePanel(kInventory, atOnce);
        HideAtOnce(GetPanel(kInventory));
        ClosePanel(kDescription, atOnce);
        HideAtOnce(GetPanel(kDescription));
        OpenPanel(kFindList, atOnce, false);
        ShowAtOnce(GetPanel(kFindList));
        return true;
    case kToolbarMessageShowDescription: {
        ClosePanel(kInventory, atOnce);
        HideAtOnce(GetPanel(kInventory));
        ClosePanel(kFindList, atOnce);
        HideAtOnce(GetPanel(kFindList));
        OpenPanel(kDescription, atOnce, false);
        CBaseGui* desc = GetPanel(kDescription);
        ShowAtOnce(desc);
        // The string is a localization key, not the text itself. An empty one leaves the current
        // caption in place.
        if (!message.str1.empty())
            if (CBaseGui* place = desc ? desc->GetControl("place_desc") : nullptr)
                place->SetText(GetLocalization().GetText(message.str1.c_str()));
        auto* image = desc ? dynamic_cast<CImageBox*>(desc->GetControl("panel_image_box")) : nullptr;
        // Any int2 other than 1 leaves the image box's visibility alone; it does not hide it.
        if (image && message.int2 == 1) {
            image->SetVisible(true);
            image->SetEnable(true);
        }
        if (image && !message.str2.empty())
            if (CWorldObject* object = GetWorldObjectRegistry().FindObjectInGame(message.str2, g_pMainGame)) {
                // Cleared only once the new object has been found, so an unknown name keeps the
                // picture already there.
                image->Clear();
                image->AddObject(object);
            }
        return true;
    }
    default: return handled;
    }
}
