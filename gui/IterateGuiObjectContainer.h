// The container of iterate items: an iterate-state button that also manages child controls of its
// own layout. Each managed child has numbered states in the "data_file"; a child's state number is
// the saved counter of its name, so the children look and behave as the story has advanced. The
// container applies the states, follows counter changes and objects put into the inventory, and
// every 0.5 s sends one child flying to a world object that waits for it, where it iterates it.
#pragma once
#include <string>
#include <vector>

#include "data/PointRecords.h"
#include "gui/IterateGuiObject.h"
#include "xml/Binding.h"
#include "xml/XmlFiles.h"

class IterateGuiObjectContainerCtr : public CIterateGuiObject {
public:
    // One state of a managed child.
    struct TIterateGuiObjectContainerItemState {
        bool enable = true;
        bool visible = true;
        std::string disabled_cursor;
        std::string disabled_bbt;
        std::string activate_state_movie;          // played on the container when the state begins
        engVector activate_state_movie_pos_offset;
        std::string check_inventory_item;          // inventory item the state expects
        std::vector<std::string> images;           // sprites replacing the child's states
        std::string drag_spt;
    };
    // A managed child: its control name, also the counter holding its state number.
    struct TIterateGuiObjectContainerItem {
        std::string name;
        std::vector<TIterateGuiObjectContainerItemState> states;
    };
    // The "data_file" record.
    struct TParams {
        int final_switch_state = -1;  // all counters at this value advance together; -1 off
        std::vector<TIterateGuiObjectContainerItem> items;
    };
    // A child on its way to a waiting object.
    struct ItemFlight {
        CBaseGui* child = nullptr;
        engVector current;
        CWorldObject* object = nullptr;
        int stateIndex = -1;  // the object's state when the flight began
        engVector target;
    };

    IterateGuiObjectContainerCtr();
    ~IterateGuiObjectContainerCtr() override;

    bool ContainsPoint(const engVector& p) override;
    void Render() override;
    void Update(float dt) override;
    bool LoadParams() override;

    void ApplyItemStates();
    void OnCounterChanged(const std::string& counterName, const std::string& value);
    void OnObjectToInventory(const std::string& objectName);
    void OnObjectArrivedInInventory(const std::string& objectName);
    void SendWaitingItem();
    void StartFlight(CBaseGui* child, CWorldObject* object);
    void UpdateFlights(float dt);
    bool AreAllItemsInState() const;
    void AdvanceAllItems();
    // The child's state number: its saved counter; 0 without a profile.
    static int StateNumber(const TIterateGuiObjectContainerItem& item);

    TParams params;
    std::vector<CBaseGui*> iterateChildren;  // not owned
    float sendTimer = 0.5f;
    std::vector<ItemFlight> flights;
    bool listening = false;  // the hub listeners are registered

private:
    static void OnCounterNote(EventSender sender, uintptr_t self);
    static void OnInventoryNote(EventSender sender, uintptr_t self);
    static void OnArrivalNote(EventSender sender, uintptr_t self);
    const TIterateGuiObjectContainerItemState* CurrentState(const TIterateGuiObjectContainerItem& item) const;
    const TIterateGuiObjectContainerItem* ItemExpecting(const std::string& inventoryItem) const;
};

CORVANE_XML_RECORD(IterateGuiObjectContainerCtr::TIterateGuiObjectContainerItemState, "state");
CORVANE_XML_RECORD(IterateGuiObjectContainerCtr::TIterateGuiObjectContainerItem, "item");
CORVANE_XML_RECORD(IterateGuiObjectContainerCtr::TParams, nullptr);

// The game-folder check of LoadXmlRecordFile: false, with a line in the game log, for an empty name
// or one that would leave the game folder.
bool LoadXmlRecordFileChecked(const std::string& path);

// Reads one record from a game file (a plain file first, else the packs), from its element of
// the root name or its first element; false, with the record untouched, when that fails or the
// name would leave the game folder.
template <class T>
bool LoadXmlRecordFile(T& record, const std::string& path, const char* root) {
    return LoadXmlRecordFileChecked(path) && LoadXmlRecord(record, path.c_str(), root);
}
