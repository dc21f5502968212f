// What the program's hosts forward to the location toolbar (the game screen's "toolbar_panel" as a
// CToolbarPanel): one function per hook, each doing nothing (or answering false) without it.
#pragma once

class CBaseGame;
class CBaseGui;
class Sprite;
struct TGame;

namespace hud {

bool PointOverToolbar(float x, float y);
// The control centre becomes the toolbar's owner; the inventory closes, at once or sliding.
void AttachToolbarPanel(CBaseGui* toolbar, bool atOnce);
void ToolbarNewGame(CBaseGame* game);
// The game is destroyed: a toolbar that shows its panels for it forgets it.
void ToolbarGameGone(const CBaseGame* game);
void ToolbarGameStateChanged(CBaseGame* game);
// A mini window closed: the toolbar returns to its list for the closed game's description.
void ToolbarMiniGameClosed(const TGame* desc);
void CloseToolbarPanels();
// The hold-open flag let go; with showPanels the inventory and the find list shown again (at once)
// and "SearchListBtn" ticked.
void RestoreToolbarPanels(bool showPanels);
void SlideToolbarInventory(bool in);
// The inventory opens; with showOverList it takes the list's place and "InventoryBtn" is ticked.
void OpenToolbarInventory(bool showOverList);
void ToolbarItemAdded();
// The fixed inventory dialog's picture and position; false when the inventory is not one.
bool InventoryOwnDialog(Sprite** picture, float* x, float* y);
void RefreshToolbar();
// A tutorial step that opens the toolbar pins its inventory open and stops hover mode; the release
// gives both back (pinned again only when the lock box is unticked).
void OpenToolbarForStep();
void ReleaseToolbarForStep();
// A search game ending: a pinned inventory opens once more (not at once, heeding the game's
// parameters) with its pin kept.
void ReopenPinnedToolbar();
// A game holds the inventory open: the pin let go, the inventory opened at once (heeding the game's
// parameters), pinned again. Its release lets go of the pin only when the lock box is ticked.
void HoldToolbarInventoryOpen();
void LetGoOfHeldToolbarInventory();

}  // namespace hud
