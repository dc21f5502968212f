// What the program's hosts forward to the inventory panel (GetInventoryPanel, as an element panel)
// for the location logic, the flow and the interface: one function per hook, each answering
// "none" (false, -1, 0, nothing done) while there is no such panel.
#pragma once
#include <string>

#include "engine/util/engVector.h"

class CInventory;
class CMultiElement;
class Sprite;

namespace hud {

// The inventory panel as an element panel; null when there is none or it is another control.
CMultiElement* InventoryPanel();

bool InventoryPanelExists();
void SetInventoryDragBlocked(bool blocked);
// The panel's offset from its second position (its slide).
bool InventoryPanelOffset(float* x, float* y);
int InventoryElementIndex(const std::string& item);
int InventoryElementCount();
void InventoryVisibleRange(int* first, int* visible);
void ScrollInventory(int steps);
// Where a flight to element `index` ends: the slot's resting place (a scroll the flight started
// has slid home) plus half a slot; in the fixed inventory the item's element position.
bool InventorySlotTarget(int index, const std::string& item, float* x, float* y);
// What a flight into a slot follows: the size of one slot (the panel's cell width and height) and
// the panel's alpha; slot n's position on the screen. False without a panel.
bool InventoryFlightPanel(engVector* slotSize, float* alpha);
bool InventoryFlightSlot(int slot, engVector* position);
// An arrived item's element: the item (description "type"), the game number of its inventory, the
// element that receives it (-1 a new one), the flight's index among the item's flights and the
// object (description "name") that flew.
void AddInventoryElement(const std::string& item, int game, int slot, int index, const std::string& object);
// The take state (0 without a panel).
int InventoryPanelMode();
void ClearInventoryPending();
void CloseInventoryPanel();
// A movie hides the interface: a taken element goes back at once, then the panel steps once by dt.
void CloseInventoryPanelAtOnce(float dt);
// A flight home in that take state ends at the next frame.
void CloseInventoryPanelInMode(int mode);
// An additional game starts: the taken element is put back, the panel steps once and moves it.
void CloseInventoryForAddlyGame();
// Where the taken element is drawn and the size of its picture; false without one.
bool InventoryDraggedIcon(float* x, float* y, float* width, float* height);
void CloseTakenInventoryElement();
// A field mini-game in the mini window sends a taken element flying back to its slot.
void ReturnTakenInventoryItem();
// What the staged hidden-object search asks of the panel: the sliding inventory's auto-centring,
// emptying the element list, an element's first icon (set or read), an element taken out.
void SetInventoryAutoCenter(bool on);
void ClearInventoryElements();
void SetInventoryElementIcon(const std::string& element, Sprite* sprite);
Sprite* InventoryElementIcon(const std::string& element);
void RemoveInventoryElement(const std::string& element);
// The taken element was used on the world object of that description name.
void MarkInventoryElementUsed(const std::string& item, const std::string& target);
void MarkInventoryElementForRemoval(const std::string& item);
bool InventoryPanelHolds(const std::string& name);
// The element panel waits that many seconds before it judges the element applied last.
void SetInventoryApplyWait(float seconds);
// A taken element is being dealt with (not carried).
bool InventoryHasActiveElement();
bool InventoryHasContainer(const std::string& objectName);
// The first icon of the object's element takes the emitter as its idle particle, at full alpha.
bool MarkInventoryObject(const std::string& objectName, int emitter);

// --- the sliding inventory (the inventory panel as a CInventory; each answers "none" without) ---
CInventory* SlidingInventory();
// The panel rebuilds itself from the item list.
void RefreshInventory();
// The element of the old description key shrinks away and the new one grows in.
void ReplaceInventoryElement(const std::string& oldName, const std::string& newName);
// The carried item's name; empty when none.
std::string HeldInventoryItem();
bool InventoryItemHeld();
// The centre of the item's slot (scrolled into view); false, with (-1000, -1000), when not shown.
bool InventoryItemPosition(const std::string& item, float* x, float* y);
// The panel rebuilds itself keeping the carried item shown.
void RefreshTakenInventoryElement();
void SetInventoryCasting(bool on);
void SetInventoryCursorObject(bool on);
// The opening animation's state; an arriving object's opening (1) only starts a closed panel.
void SetInventoryPanelState(int state);
std::string InventoryElementUnderPointer();
// The carried and the pointed element fade out, the result showing in the pointed one's slot.
void CombineInventoryElements(const std::string& taken, const std::string& under, const std::string& result);
// Two elements that combine get the combination hint for the seconds; false when no pair does.
bool StartInventoryCombinationHint(float seconds);
// An element starts that game and may do so now.
bool HintRunningGameElement(int game);
void UpdateInventoryPanel(float dt);
// The carried item drawn over the location's frames.
void RenderHeldInventoryItem();
// After a mini window closed: readiness tested again, the panel rebuilt and any take ended.
void RefreshInventoryAfterMiniWindowClose();
// The object's element leaves the panel (its kill effect first).
void RemoveInventoryObject(const std::string& objectName);
// When the panel holds the object's container: the current player's saved item list loses the
// object (RemoveItemUnitExact) and the panel is rebuilt from the list.
void TakeCaseObjectFromInventory(const std::string& objectName);
// The tutorial asks whether the element of that item may start its game now.
bool InventoryMorphReady(const std::string& item);

}  // namespace hud
