// The program's threading interfaces: a thread that can start held back, a recursive lock and an
// auto-reset event. Every operation answers a success flag instead of raising errors. The
// factories hand out new objects that the caller owns and deletes.
#pragma once
#include <cstdint>

// The routine a thread runs: one pointer argument, a 32-bit result.
using ThreadRoutine = uint32_t (*)(void* parameter);

// Creation flag of Thread::Start: the thread waits for Resume before running its routine.
constexpr uint32_t THREAD_CREATE_SUSPENDED = 4;

class Thread {
public:
    // Owners Join before deleting; a thread object deleted while running is joined first.
    virtual ~Thread() = default;
    // False when already started (the running thread is left alone) or no thread could be made.
    virtual bool Start(ThreadRoutine routine, void* parameter, uint32_t flags) = 0;
    // Waits for the end; a thread still held back is cancelled and never runs. False when not started.
    virtual bool Join() = 0;
    virtual bool IsSuspended() = 0;
    // Releases a thread started suspended; false unless it is still held back.
    virtual bool Resume() = 0;
};

class CMutex {
public:
    virtual ~CMutex() = default;
    virtual bool Init() = 0;     // false when already initialised
    virtual bool Destroy() = 0;  // false when not initialised or held
    virtual bool Lock() = 0;     // false at once when not initialised; recursive per thread
    virtual bool Unlock() = 0;   // false when not initialised or not held by this thread
};

class CSignalState {
public:
    virtual ~CSignalState() = default;
    // Waits for the event up to the milliseconds (-1 = without limit, other negative values do
    // not wait); a signal is consumed. True whether it was signalled or the time ran out; false
    // when not created.
    virtual bool Wait(int milliseconds) = 0;
    virtual bool Create() = 0;  // not signalled; false when already created
    virtual bool Close() = 0;   // false when not created
    virtual bool Set() = 0;     // false when not created
};

CSignalState* CreateSignalObject();  // not yet created
CMutex* CreateMutexObject();         // not yet initialised
Thread* CreateThreadObject();        // not started

// Holds a CMutex locked for one scope.
class CMutexLock {
public:
    explicit CMutexLock(CMutex* mutex) : mutex_(mutex) { locked_ = mutex_ && mutex_->Lock(); }
    ~CMutexLock() { if (locked_) mutex_->Unlock(); }
    CMutexLock(const CMutexLock&) = delete;
    CMutexLock& operator=(const CMutexLock&) = delete;

private:
    CMutex* mutex_;
    bool locked_ = false;
};
