// The global message hub: callbacks registered for (type, id, sender) are called at once inside
// the send, first those of the exact sender, then the any-sender (-1) ones. Removal requests wait
// for the next Update; scene-scoped registrations go at every scene switch.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

using EventSender = uintptr_t;
constexpr EventSender kAnySender = static_cast<EventSender>(-1);
using HubCallback = void (*)(EventSender sender, uintptr_t data);

class CEventManager {
public:
    void AddListener(int type, int id, EventSender sender, uintptr_t data, HubCallback callback, bool sceneScoped = false);
    void SendMessage(int type, int id, EventSender sender);
    void PushMessageParam(const std::string& text) { pendingParams.push_back(text); }
    const std::vector<std::string>& GetMessageParams() const;
    // The index-th parameter of the message being delivered; null outside a delivery.
    const char* GetMessageParam(size_t index) const;
    bool HasListener(int type, int id, EventSender sender) const;
    // A registration not queued for removal names the value as its data or its sender (whether
    // an object that is gone left a registration behind).
    bool HasListenersOf(uintptr_t value) const;
    // Queued; sender 0 means every sender, a null callback every callback.
    void RemoveListener(int type, int id, EventSender sender, uintptr_t data, HubCallback callback);
    void RemoveListeners(int type, int id, uintptr_t data) { RemoveListener(type, id, 0, data, nullptr); }
    void RemoveListenersOf(uintptr_t data);
    // Drops the one registration of exactly (type, id, sender, data, callback): it hears nothing from
    // now on and leaves at the next Update, unless it is added again first, which keeps it alive
    // (a queued RemoveListener would take the new registration with it).
    void RemoveSingleListener(int type, int id, EventSender sender, uintptr_t data, HubCallback callback);
    void Update(float dt);
    void PurgeSceneListeners();
    // Drops everything (tests and the program's stop).
    void Clear();
    // Told of every message sent, before its listeners (tests record the traffic); empty: none.
    using SendObserver = std::function<void(int type, int id, EventSender sender)>;
    void SetSendObserver(SendObserver observer) { sendObserver = std::move(observer); }

private:
    struct Entry {
        HubCallback callback = nullptr;
        uintptr_t data = 0;
        bool sceneScoped = false;
        bool dropped = false;  // by RemoveSingleListener; erased at the next Update
    };
    struct Removal {
        int type = 0, id = 0;
        EventSender sender = 0;
        uintptr_t data = 0;
        HubCallback callback = nullptr;
    };
    using Key = std::pair<int, EventSender>;  // (id, sender): ordered by id, then sender unsigned
    using TypeMap = std::map<Key, std::vector<Entry>>;

    bool PendingRemoval(int type, int id, EventSender sender, uintptr_t data, HubCallback callback) const;
    void EraseDropped();
    void Deliver(int type, const Key& key, EventSender sender);
    // Erases the entries of the list that `erase` picks, keeping the count by data; how many went.
    template <typename Pick>
    size_t EraseEntries(std::vector<Entry>& entries, Pick erase);

    // A key whose list becomes empty is erased with it: the maps hold only live registrations, so
    // the scans of a frame do not grow with every object that ever listened.
    std::map<int, TypeMap> registrations;
    // How many entries name each value as their data: most objects that let go of their
    // registrations (every interface control does) never had one, and need no scan.
    std::unordered_map<uintptr_t, size_t> entriesByData;
    bool anyDropped = false;  // a RemoveSingleListener since the last Update
    std::vector<Removal> pendingRemovals;
    std::vector<std::string> pendingParams;
    std::vector<std::vector<std::string>> paramStack;
    SendObserver sendObserver;
};

CEventManager& GetEventManager();
