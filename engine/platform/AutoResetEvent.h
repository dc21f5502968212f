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
    // Waits up to the given milliseconds (-1 = without limit; other negative values only test
    // the signal). True only when the event was signalled (and the signal is consumed); false on
    // a time-out or when it was not created.
    bool Wait(int milliseconds);

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool created_ = false;
    bool signalled_ = false;
    unsigned generation_ = 0;  // counts Close calls, so a waiter notices its event went away
};

}  // namespace platform
