// A play host for the location's object actions: an inventory panel that records its elements and
// refreshes, flying objects that arrive at once, a case button, extras and popups, the crucible
// and the conversation dialog; every call is logged. Header only.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "flow/PlayHost.h"
#include "tests/support/NullPlayHost.h"

// Overrides either record what they were asked, in the log or in plain members, or answer from
// public members the test fills beforehand. The constructor makes the object the current play host
// and the destructor clears it, so it must outlive the code under test. Flying objects are mere
// handle values: one is made, given a speed and arrived through separate calls, and the log keeps
// their order.
class CFlyingObject;

class FakeObjectActionsHost : public NullPlayHost {
public:
    FakeObjectActionsHost() { SetPlayHost(this); }
    ~FakeObjectActionsHost() override { SetPlayHost(nullptr); }
    // A copy would not register itself, yet its destructor would still clear the play host while
    // the original is in use.
    FakeObjectActionsHost(const FakeObjectActionsHost&) = delete;
    FakeObjectActionsHost& operator=(const FakeObjectActionsHost&) = delete;

    // --- inventory panel ---
    bool InventoryPanelExists() override { return panel; }
    void SetInventoryPanelState(int state) override { log.push_back("panel state " + std::to_string(state)); }
    // The first match wins when an item was added twice; an item that is not in the panel gives
    // -1.
    int InventoryElementIndex(const std::string& item) override {
        for (size_t i = 0; i < elements.size(); ++i)
            if (elements[i] == item) return static_cast<int>(i);
        return -1;
    }
    int InventoryElementCount() override { return static_cast<int>(elements.size()); }
    // The coordinates are written even when there is no panel, and only the result tells the two
    // apart. Index 2 gives x = 500 + 50 * 2 = 600 and y = 700.
    bool InventorySlotTarget(int index, const std::string&, float* x, float* y) override {
        *x = 500.0f + 50.0f * index;
        *y = 700.0f;
        return panel;
    }
    // The item goes to the end of the list whatever index is passed; the index is only logged.
    // onElement runs last, so a callback already finds the item through InventoryElementIndex.
    void AddInventoryElement(const std::string& item, int game, int slot, int index, const std::string& object) override {
        elements.push_back(item);
        log.push_back("element " + item + " index " + std::to_string(index) + " object " + object);
        if (onElement) onElement(item);
    }
    // Counted rather than logged, so the log does not show when a refresh came between other
    // calls.
    void RefreshInventory() override { ++refreshes; }
    void ToolbarItemAdded() override { log.push_back("toolbar item added"); }
    void SetInventoryCursorObject(bool on) override {}

    // --- flying objects: each is a name that arrives at once ---
    CFlyingObject* MakeFlyingObject(int kind, const std::string& object, const std::string& target, int value) override {
        flyingKinds.push_back(kind);
        log.push_back("flying " + std::to_string(kind) + " " + object + " -> " + target);
        // The kind is already recorded here, so the first handle is 0x1010 and the second 0x1020:
        // distinct and not null. No object lies behind them, so they must not be dereferenced.
        return reinterpret_cast<CFlyingObject*>(static_cast<uintptr_t>(0x1000 + flyingKinds.size() * 16));
    }
    // The fraction is cut off, so 2.9 is logged as "speed 2".
    void SetFlyingObjectSpeed(CFlyingObject*, float speed) override { log.push_back("speed " + std::to_string(int(speed))); }
    void ArriveFlyingObject(CFlyingObject*) override { log.push_back("arrived"); }

    // --- extras ---
    void UnlockExtra(int category, int id) override {
        unlocked[category].push_back(id);
        log.push_back("unlock " + std::to_string(category) + ":" + std::to_string(id));
    }
    // Unlocking the same id twice counts twice. A category not seen before gives 0.
    int UnlockedExtraCount(int category) override { return static_cast<int>(unlocked[category].size()); }
    int ExtraCount(int category) override { return extraTotals[category]; }
    // Category 2, id 5 and key "name" look up "2:5:name". A missing entry gives nullopt, while an
    // entry holding an empty text gives that empty text.
    std::optional<std::string> ExtraElementParam(int category, int id, const std::string& key) override {
        auto found = elementParams.find(std::to_string(category) + ":" + std::to_string(id) + ":" + key);
        return found == elementParams.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    void ShowCollectedPopup(const std::string& text, int kind) override {
        log.push_back("popup " + text + " kind " + std::to_string(kind));
    }

    // --- crucible, conversation, zoom ---
    bool CreateCrucible() override { return crucible = true; }
    bool CrucibleExists() override { return crucible; }
    void DestroyCrucible() override { crucible = false; }
    void ShowCrucible(bool on) override { log.push_back(on ? "crucible shown" : "crucible hidden"); }
    void StartConversation(CBaseGui*, const std::string& name, bool) override { log.push_back("conversation " + name); }
    void SetLocationZoomMode(int mode) override { log.push_back("zoom " + std::to_string(mode)); }

    bool panel = true;
    std::vector<std::string> elements;
    std::function<void(const std::string& item)> onElement;  // what an arrival sets off, as data may
    int refreshes = 0;
    std::vector<int> flyingKinds;
    std::map<int, std::vector<int>> unlocked;
    std::map<int, int> extraTotals;
    std::map<std::string, std::string> elementParams;  // "category:id:key" -> value
    bool crucible = false;
    std::vector<std::string> log;
};
