// Records the game events (type 1) of chosen ids sent through the message hub, with their text
// parameters, while it lives.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"

class RecordingEvents {
public:
    struct Event {
        int id = 0;
        std::vector<std::string> params;
        bool operator==(const Event&) const = default;
    };

    explicit RecordingEvents(const std::vector<int>& ids) {
        for (int id : ids) {
            slots_.push_back(std::make_unique<Slot>(Slot{this, id}));
            GetEventManager().AddListener(1, id, kAnySender, reinterpret_cast<uintptr_t>(slots_.back().get()),
                                          &RecordingEvents::OnEvent);
        }
    }
    ~RecordingEvents() {
        for (auto& slot : slots_) GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(slot.get()));
    }
    RecordingEvents(const RecordingEvents&) = delete;
    RecordingEvents& operator=(const RecordingEvents&) = delete;

    // The ids of the recorded events, in order.
    std::vector<int> Ids() const {
        std::vector<int> out;
        for (const Event& e : events) out.push_back(e.id);
        return out;
    }

    std::vector<Event> events;

private:
    // One registration per id, since the hub hands the callback only the sender and its data.
    struct Slot {
        RecordingEvents* owner;
        int id;
    };
    static void OnEvent(EventSender, uintptr_t data) {
        auto* slot = reinterpret_cast<Slot*>(data);
        slot->owner->events.push_back({slot->id, GetEventManager().GetMessageParams()});
    }
    std::vector<std::unique_ptr<Slot>> slots_;
};
