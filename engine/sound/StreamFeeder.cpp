/*
 * Runs one thread that gathers the streams, tops up the hungry ones, then waits for the next
 * period, a wake or a stop. The two flags carry requests to the thread under the mutex, so one
 * raised while it is busy decoding is found at its next wait instead of being lost.
 */
#include "engine/sound/StreamFeeder.h"

#include <chrono>

#include "engine/sound/StreamSource.h"

namespace {
constexpr std::chrono::milliseconds kFeederPeriod{5};  // well under the ring's length of play
}  // namespace

StreamFeeder::StreamFeeder(Collect collect) : collect_(std::move(collect)) {}

StreamFeeder::~StreamFeeder() { Stop(); }

void StreamFeeder::Start() {
    if (thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stop_ = false;
    }
    thread_ = std::thread(&StreamFeeder::Run, this);
}

void StreamFeeder::Stop() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void StreamFeeder::Wake() {
    {
        std::lock_guard lock(mutex_);
        woken_ = true;
    }
    wake_.notify_one();
}

void StreamFeeder::Run() {
    std::vector<std::shared_ptr<StreamSource>> sources;
    bool idle = false;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            auto ready = [this] { return stop_ || woken_; };
            if (idle)
                wake_.wait(lock, ready);  // nothing plays: sleep until a stream starts
            else
                wake_.wait_for(lock, kFeederPeriod, ready);
            if (stop_) return;
            // Cleared before the streams are collected, so a Wake that comes during the fills sets
            // it again and brings another round at once.
            woken_ = false;
        }
        collect_(sources);
        idle = sources.empty();
        for (const auto& source : sources)
            if (source->Hungry()) source->Fill();
        sources.clear();  // a stream removed meanwhile is freed here
    }
}
