// The one lookup of game-screen controls by name, with its cache of hits, and the small queries
// and named-control operations built on it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/InterfaceRecords.h"

class CBaseGui;

// The control named name, or null: the children of g_pRightMenu (recursively), then the inventory,
// toolbar and description panels, then layout 2. Hits are cached until ClearGuiObjectCache, or
// until layout 2 is loaded or reset; a miss is searched again only once the interface has changed
// (a control made, destroyed or renamed, a child layout added or removed, layout 2 loaded or reset,
// another right menu or inventory mode).
CBaseGui* FindGuiObject(const std::string& name);
// Forgets every cached control and miss (the control centre's release).
void ClearGuiObjectCache();
// How many searches FindGuiObject has made (statistics for tests).
uint64_t GuiObjectSearches();

// "exit_dialog", "menu_dialog" or "setting_dialog" of the current layout active; else (unless
// ignoreTaskDialog) "task_dialog" active, or visible and enabled; else the current layout's
// "MinigameHexagonLoseDialog" active.
bool IsBlockingDialogShown(bool ignoreTaskDialog);
// True when "task_dialog" exists, visible and enabled; it is updated first for a dt of 0 or more.
bool UpdateTaskDialog(float dt);

// Disables and hides each named control found; answers result.
template <class It>
bool HideNamedControls(It first, It last, bool result);
void HideNamedControl(const std::string& name);

// The five mode buttons ("classic_btn", "group_btn", "gun_btn", "spend_btn", "stretch_btn").
void SetModeButtonsAlpha(uint8_t value);
void ShowModeButtons(bool on);

// Applies the first record whose "Location" is empty or equals locationName, whose "n" equals n
// and whose "free_play" equals replay: each found control gets its visible and enabled flags, its
// sub-state, and its position unless "pos" is 9999 in both coordinates. False when none matched.
bool ApplyInterfaceStateRecords(const std::vector<CVisibleGameGui>& records, int n,
                                const std::string& locationName, bool replay);

// Disables "SearchListBtn" while the main game is a sub-game and the tutorial's step kind is 19.
void UpdateSearchListButton();

// With a current profile: ApplyInterfaceStateRecords with the active saved location's level name
// and the replay flag. False without a profile or a matching record.
bool ApplyInterfaceState(const std::vector<CVisibleGameGui>& records, int n);

template <class It>
bool HideNamedControls(It first, It last, bool result) {
    for (; first != last; ++first) HideNamedControl(*first);
    return result;
}
