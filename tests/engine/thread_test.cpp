/*
 * Exercises threads, mutexes and signal events with small routines run on real threads. Each
 * routine gets its state as an untyped pointer and casts it back, so a test must pass the address
 * of exactly that type and keep the object alive until the thread is joined. The event in Gate and
 * the mutex in Shared start out unusable: a test calls Create or Init on them before it starts a
 * thread that uses them. Outcomes are read after a join or through atomics, and several short
 * sleeps give wrong behaviour time to show itself.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/system/Threading.h"

namespace {

uint32_t CountRun(void* parameter)
{
    static_cast<std::atomic<int>*>(parameter)->fetch_add(1);
    return 0;
}

// Waits for the event, then counts; lets a test keep a thread busy until it says so.
struct Gate {
    std::unique_ptr<CSignalState> event{CreateSignalObject()};
    std::atomic<int> runs{0};
};

uint32_t WaitAtGate(void* parameter)
{
    auto* gate = static_cast<Gate*>(parameter);
    // -1 waits without a time limit, so a test that forgets to set the event hangs in Join.
    gate->event->Wait(-1);
    gate->runs.fetch_add(1);
    return 0;
}

struct Shared {
    std::unique_ptr<CMutex> mutex{CreateMutexObject()};
    int counter = 0;  // guarded by mutex
};

uint32_t AddUnderLock(void* parameter)
{
    auto* shared = static_cast<Shared*>(parameter);
    for (int i = 0; i < 1000; ++i) {
        // Both guards must go before another thread gets in: the inner one is released first and
        // leaves the mutex held by the outer.
        CMutexLock lock(shared->mutex.get());
        CMutexLock again(shared->mutex.get());  // recursive for the holder
        ++shared->counter;
    }
    return 0;
}

}  // namespace

TEST(Thread, RunsItsRoutineAndJoins)
{
    std::atomic<int> runs{0};
    std::unique_ptr<Thread> thread(CreateThreadObject());
    EXPECT_FALSE(thread->Join());  // not started
    ASSERT_TRUE(thread->Start(CountRun, &runs, 0));
    EXPECT_FALSE(thread->IsSuspended());
    EXPECT_FALSE(thread->Resume());
    EXPECT_TRUE(thread->Join());
    EXPECT_EQ(runs.load(), 1);
    EXPECT_FALSE(thread->Join());
    // A null routine is refused by Start itself, so no thread is left to join.
    EXPECT_FALSE(thread->Start(nullptr, nullptr, 0));
}

TEST(Thread, StartOnARunningThreadFailsAndLeavesItAlone)
{
    // Declared before the thread object and so destroyed after it: the routine uses the gate until
    // it ends.
    Gate gate;
    ASSERT_TRUE(gate.event->Create());
    std::unique_ptr<Thread> thread(CreateThreadObject());
    ASSERT_TRUE(thread->Start(WaitAtGate, &gate, 0));
    std::atomic<int> other{0};
    EXPECT_FALSE(thread->Start(CountRun, &other, 0));
    // The signal has to come before Join, since the routine is blocked at the gate until then.
    EXPECT_TRUE(gate.event->Set());
    EXPECT_TRUE(thread->Join());
    EXPECT_EQ(gate.runs.load(), 1);
    EXPECT_EQ(other.load(), 0);
}

TEST(Thread, SuspendedThreadRunsOnlyAfterResume)
{
    std::atomic<int> runs{0};
    std::unique_ptr<Thread> thread(CreateThreadObject());
    ASSERT_TRUE(thread->Start(CountRun, &runs, THREAD_CREATE_SUSPENDED));
    EXPECT_TRUE(thread->IsSuspended());
    // Gives a thread that wrongly ignores the suspend flag time to count; without the pause the
    // zero below would prove little.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(runs.load(), 0);
    EXPECT_TRUE(thread->Resume());
    EXPECT_FALSE(thread->IsSuspended());
    EXPECT_FALSE(thread->Resume());  // only once
    EXPECT_TRUE(thread->Join());
    EXPECT_EQ(runs.load(), 1);
}

TEST(Thread, SuspendedThreadJoinedWithoutResumeNeverRuns)
{
    // Lives outside the inner block, because deleting the thread object there may still end a
    // thread that holds this address.
    std::atomic<int> runs{0};
    {
        std::unique_ptr<Thread> thread(CreateThreadObject());
        ASSERT_TRUE(thread->Start(CountRun, &runs, THREAD_CREATE_SUSPENDED));
        // Joining a held-back thread succeeds without running its routine, and it clears the
        // suspended state as well.
        EXPECT_TRUE(thread->Join());
        EXPECT_FALSE(thread->IsSuspended());
        // The object can start again once joined.
        ASSERT_TRUE(thread->Start(CountRun, &runs, THREAD_CREATE_SUSPENDED));
    }  // deleted while held back: cancelled and joined, not left waiting forever
    EXPECT_EQ(runs.load(), 0);
}

TEST(CMutex, LifeCycleAnswers)
{
    std::unique_ptr<CMutex> mutex(CreateMutexObject());
    EXPECT_FALSE(mutex->Lock());  // answers at once instead of blocking
    EXPECT_FALSE(mutex->Unlock());
    EXPECT_FALSE(mutex->Destroy());
    EXPECT_TRUE(mutex->Init());
    EXPECT_FALSE(mutex->Init());
    EXPECT_FALSE(mutex->Unlock());  // not held
    EXPECT_TRUE(mutex->Lock());
    EXPECT_TRUE(mutex->Lock());
    // Two locks need two unlocks, and Destroy is refused while either is outstanding. The third
    // Unlock below then fails like one on a mutex nobody holds.
    EXPECT_FALSE(mutex->Destroy());  // held
    EXPECT_TRUE(mutex->Unlock());
    EXPECT_TRUE(mutex->Unlock());
    EXPECT_FALSE(mutex->Unlock());
    EXPECT_TRUE(mutex->Destroy());
    EXPECT_FALSE(mutex->Lock());
    EXPECT_TRUE(mutex->Init());
}

TEST(CMutex, UnlockFromAnotherThreadIsRefused)
{
    std::unique_ptr<CMutex> mutex(CreateMutexObject());
    ASSERT_TRUE(mutex->Init());
    ASSERT_TRUE(mutex->Lock());
    // Starts as true, so that false can only come from the refused Unlock. The join on the next
    // line makes the plain bool readable here without a race.
    bool unlockedElsewhere = true;
    std::thread([&] { unlockedElsewhere = mutex->Unlock(); }).join();
    EXPECT_FALSE(unlockedElsewhere);
    EXPECT_TRUE(mutex->Unlock());
}

TEST(CMutex, GuardsACounterAcrossThreads)
{
    Shared shared;
    // Lock answers false on a mutex without Init, so the guards would protect nothing if this step
    // were left out.
    ASSERT_TRUE(shared.mutex->Init());
    std::unique_ptr<Thread> a(CreateThreadObject()), b(CreateThreadObject());
    ASSERT_TRUE(a->Start(AddUnderLock, &shared, 0));
    ASSERT_TRUE(b->Start(AddUnderLock, &shared, 0));
    // The test's own thread competes as the third: 3 runs of 1000 additions give 3000, and a lost
    // update would leave less.
    AddUnderLock(&shared);
    a->Join();
    b->Join();
    EXPECT_EQ(shared.counter, 3000);
}

// Wait answers true whether the event was signalled or the time ran out, false only when the event
// was never created (or was closed); a signal is consumed, so the next wait runs its full time.
TEST(CSignalState, WaitAnswersTrueSignalledOrTimedOutAndFalseWithoutAnEvent)
{
    using Clock = std::chrono::steady_clock;
    // Measures one wait on the steady clock, which does not jump when the system time is set, and
    // passes the wait's answer out through the pointer.
    auto waitedMs = [](CSignalState& event, int ms, bool* answer) {
        const Clock::time_point start = Clock::now();
        *answer = event.Wait(ms);
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    };
    std::unique_ptr<CSignalState> event(CreateSignalObject());
    EXPECT_FALSE(event->Wait(0));  // never created
    EXPECT_FALSE(event->Set());
    EXPECT_FALSE(event->Close());
    ASSERT_TRUE(event->Create());
    EXPECT_FALSE(event->Create());

    EXPECT_TRUE(event->Wait(0));   // not signalled: true at once
    EXPECT_TRUE(event->Wait(-5));  // another negative time does not wait either
    bool answer = false;
    // The bound is 25 ms for a wait of 30, which leaves room for timer rounding.
    EXPECT_GE(waitedMs(*event, 30, &answer), 25) << "the time runs out";
    EXPECT_TRUE(answer) << "a time-out answers true";

    EXPECT_TRUE(event->Set());
    EXPECT_TRUE(event->Set());  // signals do not add up
    EXPECT_LT(waitedMs(*event, 2000, &answer), 1000) << "a signal ends the wait at once";
    EXPECT_TRUE(answer);
    EXPECT_GE(waitedMs(*event, 30, &answer), 25) << "auto reset: the signal was consumed";

    EXPECT_TRUE(event->Close());
    EXPECT_FALSE(event->Wait(0));
    EXPECT_TRUE(event->Create());  // a new event, not signalled
    EXPECT_GE(waitedMs(*event, 30, &answer), 25);
}

TEST(CSignalState, OneSetReleasesOneWaiter)
{
    Gate gate;
    ASSERT_TRUE(gate.event->Create());
    std::unique_ptr<Thread> a(CreateThreadObject()), b(CreateThreadObject());
    ASSERT_TRUE(a->Start(WaitAtGate, &gate, 0));
    ASSERT_TRUE(b->Start(WaitAtGate, &gate, 0));
    // The order does not matter: if neither thread waits yet, the signal stays set until the first
    // one arrives and consumes it.
    gate.event->Set();
    for (int i = 0; i < 5000 && gate.runs.load() == 0; ++i)  // up to 5 s on a slow machine
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Time for the second waiter to slip through as well, if one signal wrongly released both.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(gate.runs.load(), 1);
    // Sent only after the first signal was consumed; two signals in a row could merge into one and
    // leave a thread waiting forever.
    gate.event->Set();
    a->Join();
    b->Join();
    EXPECT_EQ(gate.runs.load(), 2);
}

TEST(CSignalState, CloseReleasesABlockedWaiterWithFalse)
{
    std::unique_ptr<CSignalState> event(CreateSignalObject());
    ASSERT_TRUE(event->Create());
    // -1 means the waiter has not answered, which keeps that case apart from a false.
    std::atomic<int> answer{-1};
    std::thread waiter([&] { answer = event->Wait(-1) ? 1 : 0; });
    // Makes it likely that the waiter is already blocked. If it comes later, it finds a closed
    // event, for which Wait answers false too.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(event->Close());
    waiter.join();
    EXPECT_EQ(answer.load(), 0);
}
