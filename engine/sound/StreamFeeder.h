// The mixer's background decoder: one thread that keeps the rings of the playing streams topped
// up, so that the audio callback only copies decoded frames and never waits on a decoder. It
// wakes every few milliseconds while streams play, or at once when asked (a stream started, was
// sought or ran low), and sleeps while none plays.
#pragma once
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class StreamSource;

class StreamFeeder {
public:
    // collect fills the list with the streams to keep fed (those playing or paused); it is called
    // on the feeder's thread.
    using Collect = std::function<void(std::vector<std::shared_ptr<StreamSource>>&)>;

    explicit StreamFeeder(Collect collect);
    ~StreamFeeder();
    StreamFeeder(const StreamFeeder&) = delete;
    StreamFeeder& operator=(const StreamFeeder&) = delete;

    void Start();
    void Stop();  // waits for the thread
    bool Running() const { return thread_.joinable(); }
    void Wake();

private:
    void Run();

    Collect collect_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    bool woken_ = false;
};
