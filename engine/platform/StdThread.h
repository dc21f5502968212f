// A thread on std::thread that can be started held back (suspended) and released later with
// Resume; one held back and joined without Resume ends without running its routine.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

namespace platform {

class AutoResetEvent;

// The routine a thread runs: one pointer argument, a 32-bit result.
using ThreadRoutine = uint32_t (*)(void* parameter);

// The one creation flag interpreted: start held back until Resume.
constexpr uint32_t kThreadCreateSuspended = 4;

class StdThread {
public:
    StdThread() = default;
    StdThread(const StdThread&) = delete;
    StdThread& operator=(const StdThread&) = delete;
    // Joins a thread its owner forgot to join (a thread still held back is cancelled first):
    // destroying a running std::thread would end the program.
    ~StdThread();

    // False when already started or when no thread could be made.
    bool Start(ThreadRoutine routine, void* parameter, uint32_t flags);
    // Releases a thread started suspended; false unless started suspended and not yet resumed.
    bool Resume();
    bool IsSuspended() const { return suspended_; }
    // Waits for the thread to end; a thread still held back is cancelled and never runs its
    // routine. False when not started.
    bool Join();

    bool IsStarted() const { return started_; }

private:
    struct StartBlock;

    std::thread thread_;
    bool started_ = false;
    bool suspended_ = false;
    std::shared_ptr<StartBlock> block_;  // shared with the held-back thread; null otherwise
};

}  // namespace platform
