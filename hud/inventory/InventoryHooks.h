// What the program's hosts forward to the inventory panel (GetInventoryPanel, as an element panel)
// for the location logic, the flow and the interface: one function per hook, each answering
// "none" (false, -1, 0, nothing done) while there is no such panel.
#pragma once
#include <string>

class CMultiElement;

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
// An arrived item's element: the item (description "type"), the game number of its inventory, the
// element that receives it (-1 a new one), the flight's index among the item's flights and the
// object (description "name") that flew.
void AddInventoryElement(const std::string& item, int game, int slot, int index, const std::string& object);
// The take state (0 without a panel).
int InventoryPanelMode();
void ClearInventoryPending();
void CloseInventoryPanel();
// A flight home in that take state ends at the next frame.
void CloseInventoryPanelInMode(int mode);
// An additional game starts: the taken element is put back, the panel steps once and moves it.
void CloseInventoryForAddlyGame();
// Where the taken element is drawn and the size of its picture; false without one.
bool InventoryDraggedIcon(float* x, float* y, float* width, float* height);
void CloseTakenInventoryElement();
// The taken element was used on the world object of that description name.
void MarkInventoryElementUsed(const std::string& item, const std::string& target);
void MarkInventoryElementForRemoval(const std::string& item);
bool InventoryPanelHolds(const std::string& name);
// An element is taken.
bool InventoryHasActiveElement();
bool InventoryHasContainer(const std::string& objectName);
// The first icon of the object's element takes the emitter as its idle particle, at full alpha.
bool MarkInventoryObject(const std::string& objectName, int emitter);

}  // namespace hud
