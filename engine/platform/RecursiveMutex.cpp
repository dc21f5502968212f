#include "engine/platform/RecursiveMutex.h"

namespace platform {

bool RecursiveMutex::Init()
{
    bool expected = false;
    return initialised_.compare_exchange_strong(expected, true);
}

bool RecursiveMutex::Destroy()
{
    if (!initialised_.load())
        return false;
    // A held lock cannot be destroyed under its holder; try_lock also succeeds for our own
    // thread, so check the owner first.
    if (owner_.load() != std::thread::id{})
        return false;
    if (!mutex_.try_lock())
        return false;
    bool expected = true;
    const bool destroyed = initialised_.compare_exchange_strong(expected, false);
    mutex_.unlock();
    return destroyed;
}

bool RecursiveMutex::Lock()
{
    if (!initialised_.load())
        return false;
    mutex_.lock();
    if (!initialised_.load()) {  // destroyed while this thread waited for it
        mutex_.unlock();
        return false;
    }
    owner_.store(std::this_thread::get_id());
    ++depth_;
    return true;
}

bool RecursiveMutex::Unlock()
{
    if (!initialised_.load())
        return false;
    if (owner_.load() != std::this_thread::get_id())
        return false;
    if (--depth_ == 0)
        owner_.store(std::thread::id{});
    mutex_.unlock();
    return true;
}

}  // namespace platform
