/*
 * Binds the threading interfaces to the platform layer: each class here holds one platform object
 * by value and forwards its calls unchanged, so callers see the platform layer's own results. The
 * factories at the end hand out bare objects, so Start, Init or Create has to be called before the
 * object is used.
 */
#include "engine/system/Threading.h"

#include "engine/platform/AutoResetEvent.h"
#include "engine/platform/RecursiveMutex.h"
#include "engine/platform/StdThread.h"

// Start passes its flags on untranslated, so both constants must be the same number; a mismatch
// stops the build here.
static_assert(THREAD_CREATE_SUSPENDED == platform::kThreadCreateSuspended);

namespace {

class ThreadObject final : public Thread {
public:
    bool Start(ThreadRoutine routine, void* parameter, uint32_t flags) override
    {
        return thread_.Start(routine, parameter, flags);
    }
    bool Join() override { return thread_.Join(); }
    bool IsSuspended() override { return thread_.IsSuspended(); }
    bool Resume() override { return thread_.Resume(); }

private:
    platform::StdThread thread_;
};

class MutexObject final : public CMutex {
public:
    bool Init() override { return mutex_.Init(); }
    bool Destroy() override { return mutex_.Destroy(); }
    bool Lock() override { return mutex_.Lock(); }
    bool Unlock() override { return mutex_.Unlock(); }

private:
    platform::RecursiveMutex mutex_;
};

class SignalObject final : public CSignalState {
public:
    bool Wait(int milliseconds) override { return event_.Wait(milliseconds); }
    bool Create() override { return event_.Create(); }
    bool Close() override { return event_.Close(); }
    bool Set() override { return event_.Set(); }

private:
    platform::AutoResetEvent event_;
};

}  // namespace

CSignalState* CreateSignalObject() { return new SignalObject; }
CMutex* CreateMutexObject() { return new MutexObject; }
Thread* CreateThreadObject() { return new ThreadObject; }
