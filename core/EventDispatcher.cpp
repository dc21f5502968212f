#include "core/EventDispatcher.h"

int EventDispatcher::AddEventListener(uint32_t type, EventListener callable) {
    if (!listeners) listeners = std::make_unique<std::vector<ListenerEntry>>();
    ++lastListenerId;
    listeners->push_back({std::make_shared<EventListener>(std::move(callable)), type, lastListenerId});
    return lastListenerId;
}

void EventDispatcher::DispatchEvent(Event* event) {
    if (!event) return;
    // An uncounted dispatcher (one on the stack) is never put into the event's counted pointers.
    bool counted = count > 0;
    if (!event->target && counted) event->target = this;
    if (!listeners) return;
    // Snapshot first: listeners added during the delivery wait for the next one, and each
    // callable stays alive until the delivery ends.
    std::vector<std::shared_ptr<EventListener>> snapshot;
    for (const ListenerEntry& e : *listeners)
        if (e.type == event->type) snapshot.push_back(e.callable);
    for (const auto& fn : snapshot) {
        if (counted) event->currentTarget = this;
        if (*fn) (*fn)(event);
        if (event->stopped) break;
    }
}
