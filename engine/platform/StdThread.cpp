#include "engine/platform/StdThread.h"

#include <SDL.h>

#include <system_error>

#include "engine/platform/AutoResetEvent.h"

namespace platform {

namespace {

// The routine on a thread that SDL did not make: what SDL keeps for the thread (the text of its
// last error, which a file or picture read sets) is freed when the routine ends, as SDL does for
// the threads it makes itself.
void RunRoutine(ThreadRoutine routine, void* parameter)
{
    routine(parameter);
    SDL_TLSCleanup();
}

}  // namespace

// What a held-back thread needs once released; shared so it outlives either side.
struct StdThread::StartBlock {
    ThreadRoutine routine = nullptr;
    void* parameter = nullptr;
    AutoResetEvent release;
    std::atomic<bool> cancel{false};
};

// mend: a thread object is to be joined by its owner before it goes, and destroying a started one
// "is a programming error"; here destroying a thread that was never joined would end the whole
// process (the music worker at exit): it is joined first.
StdThread::~StdThread()
{
    if (started_)
        Join();
}

bool StdThread::Start(ThreadRoutine routine, void* parameter, uint32_t flags)
{
    if (started_ || !routine)
        return false;
    try {
        if ((flags & kThreadCreateSuspended) == 0) {
            thread_ = std::thread([routine, parameter] { RunRoutine(routine, parameter); });
        } else {
            auto block = std::make_shared<StartBlock>();
            block->routine = routine;
            block->parameter = parameter;
            if (!block->release.Create())
                return false;
            thread_ = std::thread([block] {
                block->release.Wait(-1);
                if (!block->cancel.load())
                    RunRoutine(block->routine, block->parameter);
            });
            block_ = std::move(block);
            suspended_ = true;
        }
    } catch (const std::system_error&) {
        block_.reset();
        suspended_ = false;
        return false;
    }
    started_ = true;
    return true;
}

bool StdThread::Resume()
{
    if (!started_ || !suspended_ || !block_)
        return false;
    if (!block_->release.Set())
        return false;
    suspended_ = false;
    return true;
}

bool StdThread::Join()
{
    if (!started_)
        return false;
    if (suspended_ && block_) {
        suspended_ = false;
        block_->cancel.store(true);
        block_->release.Set();
    }
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id())
        thread_.join();
    else if (thread_.joinable())
        thread_.detach();  // a thread joining itself would deadlock; let it finish on its own
    block_.reset();
    started_ = false;
    return true;
}

}  // namespace platform
