/*
 * Keeps the event's state under one mutex and blocks waiters on one condition variable. Create
 * must come before Set or Wait, Set leaves a flag that a single Wait clears, and Close advances a
 * counter that makes blocked waiters give up.
 */
#include "engine/platform/AutoResetEvent.h"

#include <chrono>

namespace platform {

bool AutoResetEvent::Create()
{
    std::lock_guard lock(mutex_);
    if (created_)
        return false;
    created_ = true;
    signalled_ = false;
    return true;
}

bool AutoResetEvent::Close()
{
    {
        std::lock_guard lock(mutex_);
        if (!created_)
            return false;
        created_ = false;
        signalled_ = false;
        // A waiter compares this number, not created_, so it still returns false when Create runs
        // again before it wakes.
        ++generation_;
    }
    changed_.notify_all();
    return true;
}

bool AutoResetEvent::Set()
{
    {
        std::lock_guard lock(mutex_);
        if (!created_)
            return false;
        // The signal is a flag and not a count: two Sets before a Wait release only one Wait.
        signalled_ = true;
    }
    changed_.notify_one();
    return true;
}

bool AutoResetEvent::Wait(int milliseconds)
{
    std::unique_lock lock(mutex_);
    if (!created_)
        return false;
    const unsigned generation = generation_;
    const auto ready = [&] { return signalled_ || generation_ != generation; };
    if (milliseconds == -1)
        changed_.wait(lock, ready);
    else if (milliseconds > 0)
        changed_.wait_for(lock, std::chrono::milliseconds(milliseconds), ready);
    // Closed while waiting: the event is no longer created.
    if (generation_ != generation)
        return false;
    signalled_ = false;
    return true;
}

}  // namespace platform
