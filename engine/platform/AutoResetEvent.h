// An auto-reset event on a mutex and a condition variable: one Set releases one Wait, and a
// successful Wait consumes the signal. Every operation answers a success flag.
#pragma once
#include <condition_variable>
#include <mutex>

namespace platform {

class AutoResetEvent {
public:
    // Makes the event usable, not signalled; false when it already is.
    bool Create();
    // Ends it; false when it was not created. A waiter still blocked is released with false.
    bool Close();
    // Signals it; false when it was not created.
    bool Set();
    // Waits up to the given milliseconds (-1 = without limit; other negative values do not wait)
    // and consumes the signal when there was one. True whether the event was signalled or the time
    // ran out; false when it was not created (or was closed meanwhile).
    bool Wait(int milliseconds);

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool created_ = false;
    bool signalled_ = false;
    unsigned generation_ = 0;  // counts Close calls, so a waiter notices its event went away
};

}  // namespace platform
