#include "core/EventManager.h"

#include <iterator>

CEventManager& GetEventManager() {
    static CEventManager hub;
    return hub;
}

void CEventManager::AddListener(int type, int id, EventSender sender, uintptr_t data, HubCallback callback,
                                bool sceneScoped) {
    if (sender == 0) return;
    std::vector<Entry>& entries = registrations[type][{id, sender}];
    for (Entry& e : entries)
        if (e.callback == callback && e.data == data) {
            e.dropped = false;  // a single removal of this frame is taken back
            return;
        }
    entries.push_back({callback, data, sceneScoped});
    ++entriesByData[data];
}

template <typename Pick>
size_t CEventManager::EraseEntries(std::vector<Entry>& entries, Pick erase) {
    return std::erase_if(entries, [&](const Entry& e) {
        if (!erase(e)) return false;
        const auto counted = entriesByData.find(e.data);
        if (counted != entriesByData.end() && --counted->second == 0) entriesByData.erase(counted);
        return true;
    });
}

bool CEventManager::PendingRemoval(int type, int id, EventSender sender, uintptr_t data, HubCallback callback) const {
    for (const Removal& r : pendingRemovals)
        if (r.type == type && r.id == id && r.sender == sender && r.data == data &&
            (r.callback == callback || !r.callback))
            return true;
    return false;
}

void CEventManager::Deliver(int type, const Key& key, EventSender sender) {
    // Entries are visited by index and the array is looked up again after each call, since a
    // callback may add registrations (which are then visited too) or clear the hub.
    for (size_t i = 0;; ++i) {
        auto typeIt = registrations.find(type);
        if (typeIt == registrations.end()) return;
        auto it = typeIt->second.find(key);
        if (it == typeIt->second.end() || i >= it->second.size()) return;
        Entry e = it->second[i];
        if (!e.callback || e.dropped || PendingRemoval(type, key.first, sender, e.data, e.callback)) continue;
        e.callback(sender, e.data);
    }
}

void CEventManager::SendMessage(int type, int id, EventSender sender) {
    if (sendObserver) sendObserver(type, id, sender);
    // The collected parameters belong to this send whether or not anyone listens.
    paramStack.push_back(std::move(pendingParams));
    pendingParams.clear();
    if (registrations.count(type)) {
        if (sender != kAnySender) Deliver(type, {id, sender}, sender);
        Deliver(type, {id, kAnySender}, sender);
    }
    if (!paramStack.empty()) paramStack.pop_back();
}

const std::vector<std::string>& CEventManager::GetMessageParams() const {
    return paramStack.empty() ? pendingParams : paramStack.back();
}

const char* CEventManager::GetMessageParam(size_t index) const {
    if (paramStack.empty() || index >= paramStack.back().size()) return nullptr;
    return paramStack.back()[index].c_str();
}

bool CEventManager::HasListener(int type, int id, EventSender sender) const {
    auto typeIt = registrations.find(type);
    if (typeIt == registrations.end()) return false;
    auto it = typeIt->second.find({id, sender});
    if (it == typeIt->second.end()) return false;
    for (const Entry& e : it->second)
        if (e.callback && !e.dropped && !PendingRemoval(type, id, sender, e.data, e.callback)) return true;
    return false;
}

bool CEventManager::HasListenersOf(uintptr_t value) const {
    auto queued = [this](int type, const Key& key, const Entry& e) {
        for (const Removal& r : pendingRemovals)
            if (r.type == type && r.id == key.first && (r.sender == 0 || r.sender == key.second) && r.data == e.data &&
                (!r.callback || r.callback == e.callback))
                return true;
        return false;
    };
    for (const auto& [type, byKey] : registrations)
        for (const auto& [key, entries] : byKey)
            for (const Entry& e : entries)
                if (e.callback && !e.dropped && (e.data == value || key.second == value) && !queued(type, key, e)) return true;
    return false;
}

void CEventManager::RemoveListener(int type, int id, EventSender sender, uintptr_t data, HubCallback callback) {
    pendingRemovals.push_back({type, id, sender, data, callback});
}

void CEventManager::RemoveListenersOf(uintptr_t data) {
    if (!entriesByData.count(data)) return;
    for (auto typeIt = registrations.begin(); typeIt != registrations.end();) {
        TypeMap& byKey = typeIt->second;
        for (auto it = byKey.begin(); it != byKey.end();) {
            EraseEntries(it->second, [data](const Entry& e) { return e.data == data; });
            it = it->second.empty() ? byKey.erase(it) : std::next(it);
        }
        typeIt = byKey.empty() ? registrations.erase(typeIt) : std::next(typeIt);
    }
}

void CEventManager::RemoveSingleListener(int type, int id, EventSender sender, uintptr_t data, HubCallback callback) {
    auto typeIt = registrations.find(type);
    if (typeIt == registrations.end()) return;
    auto it = typeIt->second.find({id, sender});
    if (it == typeIt->second.end()) return;
    for (Entry& e : it->second)
        if (e.callback == callback && e.data == data) e.dropped = anyDropped = true;
}

void CEventManager::EraseDropped() {
    if (!std::exchange(anyDropped, false)) return;
    for (auto& [type, byKey] : registrations)
        for (auto it = byKey.begin(); it != byKey.end();) {
            EraseEntries(it->second, [](const Entry& e) { return e.dropped; });
            it = it->second.empty() ? byKey.erase(it) : std::next(it);
        }
}

void CEventManager::Update(float) {
    EraseDropped();
    std::vector<Removal> requests = std::move(pendingRemovals);
    pendingRemovals.clear();
    for (const Removal& r : requests) {
        auto typeIt = registrations.find(r.type);
        if (typeIt == registrations.end()) continue;
        TypeMap& byKey = typeIt->second;
        // The keys of the id, from its smallest sender (sender 0 asks for every sender).
        for (auto it = byKey.lower_bound({r.id, r.sender}); it != byKey.end() && it->first.first == r.id;) {
            if (r.sender != 0 && it->first.second != r.sender) break;
            EraseEntries(it->second, [&](const Entry& e) {
                return e.data == r.data && (!r.callback || e.callback == r.callback);
            });
            it = it->second.empty() ? byKey.erase(it) : std::next(it);
        }
    }
}

void CEventManager::PurgeSceneListeners() {
    pendingRemovals.clear();
    for (auto typeIt = registrations.begin(); typeIt != registrations.end();) {
        TypeMap& byKey = typeIt->second;
        for (auto it = byKey.begin(); it != byKey.end();) {
            EraseEntries(it->second, [](const Entry& e) { return e.sceneScoped; });
            it = it->second.empty() ? byKey.erase(it) : std::next(it);
        }
        typeIt = byKey.empty() ? registrations.erase(typeIt) : std::next(typeIt);
    }
}

void CEventManager::Clear() {
    registrations.clear();
    entriesByData.clear();
    anyDropped = false;
    pendingRemovals.clear();
    pendingParams.clear();
    paramStack.clear();
}
