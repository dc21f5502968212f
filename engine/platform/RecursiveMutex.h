// A recursive lock (the same thread may lock it again) with an explicit Init/Destroy life, each
// operation answering a success flag instead of blocking or failing silently.
#pragma once
#include <atomic>
#include <mutex>
#include <thread>

namespace platform {

class RecursiveMutex {
public:
    // False when already initialised.
    bool Init();
    // False when not initialised or while a thread holds it.
    bool Destroy();
    // Blocks until this thread holds it; false (at once) when not initialised.
    bool Lock();
    // False when not initialised or when this thread does not hold it.
    bool Unlock();

    bool IsInitialised() const { return initialised_.load(); }

private:
    std::recursive_mutex mutex_;
    std::atomic<bool> initialised_{false};
    std::atomic<std::thread::id> owner_{};
    int depth_ = 0;  // only touched by the owner
};

}  // namespace platform
