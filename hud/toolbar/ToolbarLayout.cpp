// How the toolbar lays itself out for the games of a location (the main game's list, inventory or
// description panel, each game's progress state, a closed mini window) and for objects arriving in
// or leaving the inventory.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/Stage.h"
#include "core/MediaServices.h"
#include "data/GameParams.h"
#include "data/GameParamsGlobal.h"
#include "data/HintRecords.h"
#include "data/LocationRecords.h"
#include "data/WorldObjectRecords.h"
#include "engine/text/Localization.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameScreenLookups.h"
#include "flow/GameStateQueries.h"
#include "flow/TutorialPlayHooks.h"
#include "game/BaseGame.h"
#include "game/TutorialManager.h"
#include "game/minigames/PuzzleBase.h"
#include "gui/CheckBox.h"
#include "gui/ListBox.h"
#include "gui/TextBox.h"
#include "hud/inventory/InventoryDescriptions.h"
#include "hud/inventory/MultiElement.h"
#include "hud/toolbar/ToolbarPanel.h"
#include "player/ItemList.h"
#include "player/Profile.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kLayoutStepsDoneEvent = 7;
// Both step numbers are compared with the closeKind of the current tutorial step.
constexpr int kLayoutGiveItemStep = 19;
constexpr int kLayoutFindObjectStep = 12;

// Empty pieces are dropped: "key||lamp" gives "key" and "lamp". A search that finds no further bar
// is cut to the length of the text, so the last piece is taken and start then passes the end.
std::vector<std::string> LayoutSplit(const std::string& text) {
    std::vector<std::string> pieces;
    for (size_t start = 0; start <= text.size();) {
        const size_t bar = std::min(text.find('|', start), text.size());
        if (bar > start) pieces.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    return pieces;
}

bool LayoutVisible(CBaseGui* control) { return control && control->IsVisible(); }

void LayoutShow(CBaseGui* control, bool shown) {
    if (control) control->SetVisible(shown);
}

// Returns -1 without a game or a description, which matches none of the types tested here.
int LayoutType(const CBaseGame* game) {
    const TGame* desc = game ? game->GetDescription() : nullptr;
    return desc ? desc->game_type : -1;
}

// Games of these types use the description panel where others use the find list.
bool LayoutDescriptionType(int type) { return type == 3 || type == 4 || type == 8; }

// The type of the game being played: the mini window's game while one runs, else the main game's.
int LayoutCurrentGameType() {
    if (g_pAdditionalGame && g_pAdditionalGame->GetDescription()) return g_pAdditionalGame->GetDescription()->game_type;
    return g_pMainGameDesc ? g_pMainGameDesc->game_type : -1;
}

Profile* LayoutProfile() { return dynamic_cast<Profile*>(GetProfileQueries().CurrentProfile()); }

TSaveLocation* LayoutSaveLocation() {
    SaveLocationOwner* owner = GetProfileQueries().CurrentProfile();
    return owner ? &owner->GetActiveSaveLocation() : nullptr;
}

// The first-inventory step has not run for this profile and saved game.
bool LayoutFirstKillPending() {
    if (!GameParams().first_inventory_kill) return false;
    const Profile* profile = LayoutProfile();
    const TSaveLocation* saved = LayoutSaveLocation();
    // Either flag ends the step. A missing profile or saved game cannot hold it back, so with both
    // missing it still counts as pending.
    return !(profile && profile->m_Options.m_bFirstInventoryDone) && !(saved && saved->m_bInventoryFlag);
}

// Makes a box agree with its panel, so the panel's visibility has to be settled before the call.
// With keepDisabled a disabled box is not turned back to normal.
void LayoutTickOrReset(CCheckBox* box, CBaseGui* panel, bool keepDisabled) {
    if (!box) return;
    if (LayoutVisible(panel)) box->SetCheck(true);
    else if (!keepDisabled || box->GetButtonState() != CButton::Disabled) box->SetButtonState(CButton::Normal);
}

// The mini-game buttons offer the difficulty when the game has difficulty phases or its phase value
// is not 0.
bool LayoutDifficulty(const CBaseGame* game, const TGame* desc) {
    return !desc->diffuculty_phases.empty() || (game && game->phaseValue != 0);
}

// A find list with entries of its own or in its child list.
bool LayoutListHoldsEntries(CBaseListBox* list) {
    CBaseListBox* child = list ? list->GetChildListBox() : nullptr;
    return list && (list->GetItemCount() > 0 || (child && child->GetItemCount() > 0));
}

bool LayoutSubGameOrSearch(const CBaseGame* game) {
    return game && (game->IsHiddenObjectMode() || (game->GetDescription() && game->GetDescription()->sub_game));
}

}  // namespace

void CToolbarPanel::ShowMiniGameInfoButtons(bool shown, bool difficulty) {
    if (m_pControlCenter) m_pControlCenter->ShowMiniGameCornerButtons(shown, difficulty);
}

void CToolbarPanel::RegisterTutorialStepsDone() {
    CEventManager& events = GetEventManager();
    // The toolbar travels as a plain number and is cast back in the callback, so the listener must
    // not outlive the toolbar.
    const uintptr_t self = reinterpret_cast<uintptr_t>(this);
    HubCallback done = [](EventSender, uintptr_t data) { reinterpret_cast<CToolbarPanel*>(data)->OnTutorialStepsDone(); };
    // Removed before it is added, so repeated calls leave one registration and not several.
    events.RemoveListener(1, kLayoutStepsDoneEvent, kAnySender, self, done);
    events.AddListener(1, kLayoutStepsDoneEvent, kAnySender, self, done, true);
}

// Lays the whole bar out for a game, or for none. Description mode is tried first; if it does not
// take the game, the find list is laid out. OnObjectFlyEnd calls this again with the same game to
// bring the list back.
void CToolbarPanel::SetGame(CBaseGame* game) {
    m_bDescMode = false;
    const bool tutorialStep = GetTutorialManager().GetCurrentStep() != nullptr && TutorialSavedAnswer();
    bool disabledOne = false;
    for (CCheckBox* box : {m_pInventoryBtn, m_pSearchListBtn}) {
        if (!box) continue;
        // Only boxes that are still enabled count, so another call during the same step does not
        // register for its end again.
        if (tutorialStep && box->IsEnabled()) {
            box->SetEnable(false);
            disabledOne = true;
        } else if (!tutorialStep) {
            box->SetEnable(true);
        }
    }
    if (disabledOne) RegisterTutorialStepsDone();
    m_pGame = game;
    if (game) {
        // Hides the description left by the game before. This has to come ahead of
        // EnterDescriptionMode, which may show the panel again for the new one.
        if (LayoutType(game) != 2000 && !InventoryDialogMode()) HideAtOnce(GetPanel(kDescription));
        if (EnterDescriptionMode(game)) return;
    }
    LayOutFindList(game);
}

// Has three outcomes. A list with entries is shown with both switching boxes; an empty one gives
// way to the inventory; and while the first inventory step is still to come, an empty one leaves
// the inventory hidden as well.
void CToolbarPanel::LayOutFindList(CBaseGame* game) {
    auto* list = dynamic_cast<CBaseListBox*>(GetPanel(kFindList));
    if (!list) return;
    auto* inventory = dynamic_cast<CMultiElement*>(GetPanel(kInventory));
    if (inventory && inventory->GetTakeState() == CMultiElement::Returning) inventory->SetEnable(true);
    if (GameRunning())
        if (ISoundService* sound = GetMediaServices().sound) sound->Play("hidden_play", false, "hidden_play");
    if (!LayoutListHoldsEntries(list)) {
        // Only the profile's flag counts here; the saved game's flag holds back the step itself.
        const Profile* profile = LayoutProfile();
        if (!GameParams().first_inventory_kill || (profile && profile->m_Options.m_bFirstInventoryDone)) {
            // Which view is visible and whether it is slid out are separate matters. The inventory
            // ends up visible but closed, ready to slide open later, and the single inventory
            // button replaces the pair of boxes.
            HideAtOnce(list);
            ClosePanel(kFindList, false);
            ShowAtOnce(GetPanel(kInventory));
            ClosePanel(kInventory, false);
            HideAtOnce(GetPanel(kDescription));
            ClosePanel(kDescription, false);
            LayoutShow(m_pInventoryBtn2, true);
            LayoutShow(m_pInventoryBtn, false);
            LayoutShow(m_pSearchListBtn, false);
        } else {
            // The lock button comes back in OnObjectAddedToInventory and the single inventory
            // button in OnObjectFlyEnd, once the first object has arrived.
            HideAtOnce(GetPanel(kInventory));
            LayoutShow(m_pInventoryBtn2, false);
            LayoutShow(m_pLockBtn, false);
        }
        return;
    }
    LayoutShow(m_pInventoryBtn2, false);
    OpenPanel(kFindList, false, false);
    OpenPanel(kInventory, true, false);
    // The list and the inventory share one place unless the inventory is a dialog, so exactly one
    // of them is made visible.
    if (!InventoryDialogMode()) {
        const bool inventoryFirst = InventoryFirstForStep(game);
        if (inventoryFirst) {
            HideAtOnce(list);
            ShowAtOnce(GetPanel(kInventory));
        } else {
            ShowAtOnce(list);
            HideAtOnce(GetPanel(kInventory));
        }
    }
    LayoutShow(m_pInventoryBtn, true);
    LayoutShow(m_pSearchListBtn, true);
    // Follows the choice of view above, because the ticks are read from the visibility of the
    // panels.
    LayoutTickOrReset(m_pInventoryBtn, GetPanel(kInventory), true);
    LayoutTickOrReset(m_pSearchListBtn, list, true);
}

// Tells whether the tutorial step needs the inventory in front. A give-item step does in any case;
// a find-object step does only if the player already holds something the object can use.
bool CToolbarPanel::InventoryFirstForStep(CBaseGame* game) {
    const TStepHint* step = GetTutorialManager().GetCurrentStep();
    if (!step) return false;
    if (step->closeKind == kLayoutGiveItemStep) return true;
    if (step->closeKind != kLayoutFindObjectStep) return false;
    // The main game is searched when there is one, even if the call came for another game.
    CWorldObject* object = GetWorldObjectRegistry().FindObjectInGame(step->param2, g_pMainGame ? g_pMainGame : game);
    const TStateHidingObjDesc* state = object ? object->GetCurrentState() : nullptr;
    const THidingObjectDesc* desc = object ? object->GetDescription() : nullptr;
    TSaveLocation* saved = LayoutSaveLocation();
    if (!state || !saved) return false;
    const ItemList& items = saved->GetLocationState(g_nCurrentPlayer).items;
    // The state's event lists item names parted by bars, and one match is enough. With "key|lamp"
    // and no key but one lamp in the inventory, the lamp decides, provided both checks on the name
    // accept it.
    for (const std::string& name : LayoutSplit(state->event)) {
        const Item* item = FindItem(items, name);
        if (CGameControlCenter::IsGlobalObjectUsable(desc ? desc->type : std::string(), name) &&
            InventoryGlobalObject(name) && item && item->count > 0)
            return true;
    }
    return false;
}

// True means the caller must not lay out the find list. Type 2000 answers true with no panel
// touched and m_bDescMode still false; the description types answer true only when
// ApplyGameDescription has settled the panels.
bool CToolbarPanel::EnterDescriptionMode(CBaseGame* game) {
    const int type = LayoutType(game);
    if (type == 2000) return true;
    if (!LayoutDescriptionType(type) || !ApplyGameDescription(game, 1)) return false;
    if (m_pRemainingObj) m_pRemainingObj->FadeVisible(true, false);
    if (m_pSearchListBtn) {
        m_pSearchListBtn->SetVisible(false);
        m_pSearchListBtn->SetButtonState(CButton::Pressed);
    }
    if (m_pInventoryBtn) {
        m_pInventoryBtn->SetVisible(false);
        m_pInventoryBtn->SetButtonState(CButton::Normal);
    }
    LayoutShow(m_pInventoryBtn2, false);
    m_bDescMode = true;
    return true;
}

void CToolbarPanel::OnGameStateChanged(CBaseGame* game) {
    if (!game) return;
    const TGame* desc = game->GetDescription();
    const int state = desc ? GetGameState(desc->n) : 0;
    // State 1 shows the corner buttons and state 2 hides them, while state 0 leaves them as they
    // are. Type 65 is passed over in state 1 only.
    if (desc && game->IsMiniGame() && desc->show_reset_info && !(desc->game_type == 65 && state == 1) &&
        m_pControlCenter) {
        if (state == 1) ShowMiniGameInfoButtons(true, LayoutDifficulty(game, desc));
        else if (state == 2) ShowMiniGameInfoButtons(false, LayoutDifficulty(game, desc));
    }
    // A hidden object main game keeps its panels whatever its mini games do. The buttons above are
    // still served, so this test must stay below them.
    if (g_pMainGame && g_pMainGame->IsHiddenObjectMode()) return;
    if (!CheckWordGamePanel(game, state)) ApplyGameDescription(game, state);
}

// True means the panels are settled or have to stay as they are, and OnGameStateChanged then skips
// the description.
bool CToolbarPanel::CheckWordGamePanel(CBaseGame* game, int state) {
    if (!game) return false;
    if (game->HasParentMiniGame()) return true;
    const int type = LayoutType(game);
    if (type == 11) {
        auto* list = dynamic_cast<CBaseListBox*>(GetPanel(kFindList));
        if (state == 1) {
            if (!list) return false;
            // An empty list does not end the matter here; the game's own parameter below still
            // decides.
            if (list->GetItemCount() > 0) {
                OpenPanel(kFindList, false, false);
                if (!InventoryDialogMode()) {
                    ShowAtOnce(list);
                    HideAtOnce(GetPanel(kInventory));
                }
                // OnMiniGameClosed turns this on again when it brings the bar back to the list.
                m_bHoverToggle = false;
                return true;
            }
        } else if (state == 2) {
            OnMiniGameClosed(nullptr);
            return true;
        }
    }
    if (type == 64 || type == 65) return true;
    const std::string flag = game->GetParam("dont_check_game_description_panel");
    // The parameter names the one state in which the panels are left alone: "1" holds them in
    // state 1 but not in state 2.
    return !flag.empty() && std::atoi(flag.c_str()) == state;
}

void CToolbarPanel::PutTokenOnPlace(const std::string& token, bool offerPicture) {
    CBaseGui* place = GetPlaceDescControl();
    // The description panel's own control serves when GetPlaceDescControl has none to offer.
    if (!place) place = GetPanel(kDescription) ? GetPanel(kDescription)->GetControl("place_desc") : nullptr;
    if (!place) return;
    // The token is tried as a picture first; if the box does not accept it, the same token is
    // looked up as text.
    if (offerPicture)
        if (auto* box = dynamic_cast<CTextBox*>(place); box && box->SetImage(token)) return;
    place->SetText(GetLocalization().GetText(token.c_str()));
}

// Settles the description and the inventory for state 0, 1 or 2. False means no description was
// put up, which makes EnterDescriptionMode fall back to the find list. It may come after panels
// were changed, so it does not mean that nothing happened.
bool CToolbarPanel::ApplyGameDescription(CBaseGame* game, int state) {
    CBaseGui* descPanel = GetPanel(kDescription);
    CBaseGui* place = descPanel ? descPanel->GetControl("place_desc") : nullptr;
    const TGame* desc = game ? game->GetDescription() : nullptr;
    if (!place || !desc || state < 0 || state > 2) return false;
    auto* puzzle = dynamic_cast<PuzzleBase*>(game);
    // A game that is not a puzzle has no conditions and counts as having met them.
    const bool conditions = !puzzle || puzzle->AreConditionsMet();
    const bool difficulty = LayoutDifficulty(game, desc);
    auto showInventoryUnpinned = [&](bool open) {
        // The pin is set aside for the slide and put back afterwards, so the player's choice
        // outlasts it.
        const bool pinned = m_bPinned;
        m_bPinned = false;
        if (open) OpenPanel(kInventory, false, false);
        else ClosePanel(kInventory, false);
        m_bPinned = pinned;
        ShowAtOnce(GetPanel(kInventory));
    };
    if (state == 0) {
        // Leaves before a panel is touched when there is no text for this state.
        if (desc->game_desc_local_top.empty()) return false;
        ClosePanel(kInventory, false);
        HideAtOnce(GetPanel(kInventory));
        OpenPanel(kDescription, false, false);
        ShowAtOnce(descPanel);
        PutTokenOnPlace(desc->game_desc_local_top, true);
        return true;
    }
    if (state == 1) {
        auto* inventory = dynamic_cast<CMultiElement*>(GetPanel(kInventory));
        // An object still held from the inventory goes back before the game begins. Type 18 lets
        // the player keep it.
        if (inventory && inventory->GetTakeState() == CMultiElement::Taken && desc->game_type != 18) {
            inventory->ReturnTaken(false);
            inventory->SetEnable(true);
        }
        const int current = LayoutCurrentGameType();
        if (m_pControlCenter && desc->show_reset_info && desc->game_type != 18 && desc->game_type != 2000 &&
            current != 145 && current != 29 && current != 146 && current != 153)
            ShowMiniGameInfoButtons(true, difficulty);
        // For a puzzle this call comes last and decides: unmet conditions take the buttons away
        // even if they were shown just above.
        if (puzzle && m_pControlCenter) ShowMiniGameInfoButtons(conditions, difficulty);
        // Read after both calls above, since they change the answer. Type 1000 counts as not
        // showing the information, so it gets the description panel.
        const bool infoShown = m_pControlCenter && m_pControlCenter->IsMiniGameInfoShown() && current != 1000;
        if (!infoShown && conditions) {
            if (desc->game_desc_local.empty() && current != 2000) return false;
            OpenPanel(kDescription, true, false);
            ShowAtOnce(descPanel);
            const std::string& text = desc->game_desc_local;
            const size_t bar = text.find('|');
            if (bar == std::string::npos) {
                PutTokenOnPlace(text, true);
            } else {
                // Of a text with bars the second piece is used: "a|b|c" and "a|b" both give "b".
                const size_t end = text.find('|', bar + 1);
                PutTokenOnPlace(text.substr(bar + 1, end == std::string::npos ? std::string::npos : end - bar - 1), true);
            }
            return true;
        }
        if (infoShown && conditions) {
            // The corner buttons already offer the information, so the inventory takes the
            // description's place, visible but slid in.
            showInventoryUnpinned(false);
            return true;
        }
        // The conditions are not met yet, so the inventory opens for the player to work with, and
        // no description is reported.
        showInventoryUnpinned(true);
        return false;
    }
    // State 2 begins here. The pin is lifted only for the opening and is back before ClosePanel
    // runs below.
    if (m_bPinned) {
        m_bPinned = false;
        OpenPanel(kInventory, false, false);
        m_bPinned = true;
    }
    ShowMiniGameInfoButtons(false, false);
    ClosePanel(kInventory, false);
    if (desc->game_desc_local_inside.empty()) {
        ShowAtOnce(GetPanel(kInventory));
        ClosePanel(kDescription, false);
        HideAtOnce(descPanel);
    } else {
        HideAtOnce(GetPanel(kInventory));
        OpenPanel(kDescription, true, false);
        ShowAtOnce(descPanel);
        // Written straight into the panel's own control and only as text; no picture is tried for
        // this state.
        place->SetText(GetLocalization().GetText(desc->game_desc_local_inside.c_str()));
    }
    return true;
}

// The description may be null, as CheckWordGamePanel passes it. The tests on the closed game then
// fall away, and the bar returns to the list unless the main game forbids it.
void CToolbarPanel::OnMiniGameClosed(const TGame* desc) {
    CBaseGame* closed = desc ? desc->m_pGame : nullptr;  // the description's running game object
    // A game inside another mini game leaves the bar to its parent.
    if (closed && closed->HasParentMiniGame()) return;
    // The buttons stay if the running mini game is a different one from the game that closed, as
    // they then belong to it.
    if (m_pControlCenter && !(g_pAdditionalGame && closed && closed != g_pAdditionalGame))
        ShowMiniGameInfoButtons(false, false);
    // Here the parameter holds the panels with any value that is not empty, while
    // CheckWordGamePanel compares it with the state.
    if (desc && (desc->game_type == 64 || desc->game_type == 65 || desc->game_type == 2000 ||
                 !desc->GetGameParam("dont_check_game_description_panel").empty()))
        return;
    // Such main games keep their panels, yet the corner buttons above have already been hidden for
    // them.
    if ((g_pMainGame && g_pMainGame->IsHiddenObjectMode()) || LayoutType(m_pGame) == 2000) return;
    const bool fixed = InventoryDialogMode();
    if (!fixed) FadeOut(GetPanel(kDescription));
    ClosePanel(kDescription, false);
    // The bar returns to the list: a list that still holds entries is shown again (hidden, it would
    // stay blank for the rest of the location, nothing else bringing it back); an empty one stays
    // hidden.
    auto* list = dynamic_cast<CBaseListBox*>(GetPanel(kFindList));
    const bool listBack = LayoutListHoldsEntries(list) && !fixed;
    if (listBack) ShowAtOnce(list);
    else HideAtOnce(GetPanel(kFindList));
    OpenPanel(kFindList, false, false);
    // Gives back the hovering that CheckWordGamePanel stopped for a list game.
    m_bHoverToggle = true;
    // mend: with the list back and the boxes that switch the bar between the list and the inventory
    // shown, the bar takes the list's view as those boxes give it: as written the inventory would fade
    // in beside the list given back, two views at once while the boxes tick one. Without the boxes
    // the inventory fades in, so that the pointer can slide it open.
    if (listBack && LayoutVisible(m_pInventoryBtn)) {
        FadeOut(GetPanel(kInventory));
        m_pInventoryBtn->SetButtonState(CButton::Normal);
        if (LayoutVisible(m_pSearchListBtn)) m_pSearchListBtn->SetCheck(true);
    } else if (!fixed) {
        FadeIn(GetPanel(kInventory));
    }
}

// The first object may be used up on arrival: one unit leaves the saved items and the panel is
// emptied. After that, as for any other object, the inventory takes the place of the list and the
// boxes follow.
void CToolbarPanel::OnObjectAddedToInventory() {
    const bool fixed = InventoryDialogMode();
    if (LayoutFirstKillPending()) {
        if (!fixed) FadeIn(GetPanel(kInventory));
        if (TSaveLocation* saved = LayoutSaveLocation()) {
            ItemList& items = saved->GetLocationState(g_nCurrentPlayer).items;
            // One unit of the first entry goes; further units and other entries stay in the saved
            // game.
            if (!items.empty()) RemoveItemUnitExact(items, items.front().name);
        }
        if (auto* inventory = dynamic_cast<CMultiElement*>(GetPanel(kInventory))) inventory->Clear();
        // LayoutFirstKillPending reads this flag, so setting it keeps the next object from being
        // used up as well.
        if (Profile* profile = LayoutProfile()) profile->m_Options.m_bFirstInventoryDone = true;
        // Left for OnObjectFlyEnd, which reveals the inventory button once the object has landed
        // and clears the flag again.
        m_bFirstKillDone = true;
        LayoutShow(m_pLockBtn, true);
    }
    if (!fixed) FadeIn(GetPanel(kInventory));
    OpenPanel(kInventory, false, false);
    if (!fixed) FadeOut(GetPanel(kDescription));
    OpenPanel(kDescription, false, false);
    if (!fixed) FadeOut(GetPanel(kFindList));
    if (LayoutVisible(m_pInventoryBtn)) m_pInventoryBtn->SetCheck(true);
    if (LayoutVisible(m_pSearchListBtn)) m_pSearchListBtn->SetButtonState(CButton::Normal);
}

void CToolbarPanel::ShowFindPanelIfHidden() {
    const TGame* desc = m_pGame ? m_pGame->GetDescription() : nullptr;
    if (!desc) return;
    // The panel looked at depends on the game: the description for the description types, the find
    // list for the others. If it already shows, nothing is changed.
    CBaseGui* panel = GetPanel(LayoutDescriptionType(desc->game_type) ? kDescription : kFindList);
    if (LayoutVisible(panel)) return;
    if (m_pSearchListBtn && m_pSearchListBtn->GetParamValue("subsubtype") == "pressed") m_pSearchListBtn->SetCheck(true);
    ShowFindPanel();
}

// Brings the list back after an object has flown, but only for a search or a sub game whose list
// is hidden. It holds off while the player has an object in hand, has the pointer over the
// inventory or is in a give-item step.
void CToolbarPanel::OnObjectFlyEnd() {
    if (GameParams().first_inventory_kill && m_bFirstKillDone) {
        m_bFirstKillDone = false;
        if (m_pInventoryBtn2) m_pInventoryBtn2->FadeVisible(true, false);
    }
    if (!LayoutSubGameOrSearch(m_pGame) || LayoutVisible(GetPanel(kFindList))) return;
    auto* inventory = dynamic_cast<CMultiElement*>(GetPanel(kInventory));
    if (inventory && inventory->GetTakeState() == CMultiElement::Taken) return;
    if (IsMouseOverInventoryArea()) return;
    if (const TStepHint* step = GetTutorialManager().GetCurrentStep(); step && step->closeKind == kLayoutGiveItemStep)
        return;
    // The game is the same, so this only lays the bar out afresh and lets the list return.
    SetGame(m_pGame);
}

// A parallel search of types 43 and 157, or a type-2000 game whose find kind is 2, keeps the
// panels as they are when a taken item is used up.
bool CToolbarPanel::ParallelKeepsPanels() {
    const TGame* parallel = ToolbarParallelGameDesc();
    if (!parallel) return false;
    if (parallel->game_type == 43 || parallel->game_type == 157) return true;
    return parallel->game_type == 2000 && parallel->m_pGame && parallel->m_pGame->GetInterfaceKind() == 2;
}

// The reverse of the swap made when an object arrives: the list fades in and the inventory fades
// out. It is skipped when the list already shows or the game is neither a search nor a sub game.
void CToolbarPanel::OnTakenObjectUsedUp() {
    if (m_pControlCenter && ParallelKeepsPanels()) return;
    if (!LayoutSubGameOrSearch(m_pGame) || LayoutVisible(GetPanel(kFindList))) return;
    if (!InventoryDialogMode()) {
        FadeIn(GetPanel(kFindList));
        FadeOut(GetPanel(kInventory));
    }
    // The boxes change in both inventory modes, and only if visible, so that the ticked one names
    // the list.
    if (LayoutVisible(m_pInventoryBtn)) m_pInventoryBtn->SetButtonState(CButton::Normal);
    if (LayoutVisible(m_pSearchListBtn)) m_pSearchListBtn->SetCheck(true);
}
