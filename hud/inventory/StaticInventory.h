// The fixed inventory of match-3 locations: a dialog "inventory" of its own in which every global
// object has a slot of its own ("inventory_slot"), parts fill their slot towards a needed count and
// a full set of parts becomes the complete object.
#pragma once
#include "hud/inventory/Inventory.h"

class CStaticInventory : public CInventory {
public:
    void Render() override;
    bool LoadParams() override;
    void OnContentChanged() override;
    engVector GetElementPosition(const std::string& name, bool absolute) override;
    void RebuildSlots() override;
    bool CanTake(int index) override;
    float GetFillPercent(int index) override;
    void ShowDescription(int index, const engVector& slot) override;
    void RenderOverlay() override;
    // The refresh of the sliding inventory would drop the reserved slots: here it rebuilds them.
    void RefreshState(const std::string* filter) override;

    // The empty slots, each with the background of the object that belongs there.
    void CreateReservedSlots();
    Sprite* SlotBackground(int slot);
    // The main game is a match-3 board (false without one).
    bool IsMatch3Game() const;

    int m_nReserve = 0;  // "reserve_elements"
};
