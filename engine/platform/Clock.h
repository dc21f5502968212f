// The millisecond clock and sleep the frame loop runs on, behind an interface so tests and
// repeatable runs can step time themselves.
#pragma once
#include <cstdint>

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start (wraps after ~49 days, as the loop's unsigned maths expects).
    virtual uint32_t Milliseconds() = 0;
    virtual void Sleep(uint32_t ms) = 0;
    // A frame delta in seconds that replaces the measured one, or 0 to use the measured one.
    virtual float FixedDelta() const { return 0; }
};

// The real clock: SDL's millisecond ticks and SDL_Delay.
class SystemClock final : public Clock {
public:
    uint32_t Milliseconds() override;
    void Sleep(uint32_t ms) override;
};

// A clock for repeatable runs: every reading moves time on by one 1/60 s frame (rounded to whole
// milliseconds, so 60 readings make exactly 1000 ms), sleeping takes no time, and each frame's
// delta is exactly 1/60 s.
class SteppedClock final : public Clock {
public:
    uint32_t Milliseconds() override;
    void Sleep(uint32_t ms) override {}
    float FixedDelta() const override { return 1.0f / 60.0f; }
    uint64_t Readings() const { return readings_; }

private:
    uint64_t readings_ = 0;
};
