// Named objects that deliver events to listeners keyed by event type, in the order the listeners
// were added, until one stops the event. The base of tweens and of every display node.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/RefCounter.h"

class EventDispatcher;
class Tween;

struct Event {
    virtual ~Event() = default;
    uint32_t type = 0;
    uint32_t phase = 0;
    bool flagA = false;
    bool stopped = false;  // a listener sets it to end the delivery
    bool flagB = false;
    uint32_t extra = 0;
    intrusive_ptr<EventDispatcher> target;         // filled with the dispatcher when left null
    intrusive_ptr<EventDispatcher> currentTarget;  // the dispatcher delivering it
};

// Sent when a tween completes.
constexpr uint32_t EVENT_TWEEN_COMPLETE = 0x4457540A;

struct TweenEvent : Event {
    Tween* tween = nullptr;
};

using EventListener = std::function<void(Event*)>;

class EventDispatcher : public ref_counter {
public:
    EventDispatcher() = default;
    ~EventDispatcher() override = default;

    // Returns the new listener's id (1, 2, 3, ... per dispatcher).
    int AddEventListener(uint32_t type, EventListener callable);
    virtual void DispatchEvent(Event* event);

    const std::string& GetName() const { return name; }
    void SetName(const std::string& n) { name = n; }

    struct ListenerEntry {
        std::shared_ptr<EventListener> callable;
        uint32_t type = 0;
        int id = 0;
    };

    int lastListenerId = 0;
    std::unique_ptr<std::vector<ListenerEntry>> listeners;
    std::string name;
};
