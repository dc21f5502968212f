// The panels of the game screen (interface layout 2) found by name, and small values the location
// logic shares: the inventory-dialog mode and the object the player drags. What is asked of a
// panel goes through flow/PlayHost.h; here they are only found.
#pragma once

class CBaseGui;
class CWorldObject;

// Dialog "toolbar_panel" of layout 2, else the child "toolbar_panel" of its dialog "right_menu".
CBaseGui* GetToolbarPanel();
// In inventory-dialog mode the dialog "inventory" of layout 2, else the toolbar panel's child
// "inventory".
CBaseGui* GetInventoryPanel();
// Children of the toolbar panel: "InventoryBtn", "LockBtn", "list_game", "desc_panel".
CBaseGui* GetInventoryButton();
CBaseGui* GetLockButton();
CBaseGui* GetGameListControl();
CBaseGui* GetDescPanel();
// Child "place_desc" of the description panel.
CBaseGui* GetPlaceDescControl();

// On while the main game shows its inventory as a dialog (set when a main game starts).
bool InventoryDialogMode();
void SetInventoryDialogMode(bool on);

// The world object the player holds with the mouse, null when none.
CWorldObject* GetDraggedObject();
void SetDraggedObject(CWorldObject* object);

// The movie manager's blocking-movie flag: a live movie whose record blocks the scene plays (not
// finished, not stopped).
bool BlockingMoviePlaying();

// --- what the game screen asks of the running main game (nothing, or false, without one) ---
// The main game's objects still flying to the inventory, or "Get_Object" or
// "Get_Object_After_Level" visible.
bool HasPendingObjects();
// Whether one of the main game's flying objects is still in flight.
bool IsMainGameFlightActive();
// In cheat mode while F5 is held; otherwise whether the main game's description has a next-game
// override (0 or more).
bool HasPendingNextGame();
// Clicks of "left_rotate_btn" and "right_rotate_btn": the board turns (1 left, 0 right).
void OnLeftRotate();
void OnRightRotate();
