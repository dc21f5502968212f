// The engine's ten pausable game clocks. The frame loop advances them once per frame with Update;
// game code reads time steps through the engine's Timer_ operations (timer 0 is game time, paused
// while the window has no focus; timer 1 keeps running). A global scale applies to reported deltas.
#pragma once
#include <array>

struct TimerRecord {
    bool paused = false;
    float time = 0;   // seconds
    float delta = 0;  // seconds, the last advance (unscaled)
};

class TimerSet {
public:
    static constexpr int kCount = 10;

    // Advances every running timer by the frame delta (seconds).
    void Update(float frameDelta);

    // Unscaled time of timer n; -1 for n outside 0 to 9.
    float GetTime(int n) const;
    // Delta of timer n times the scale; 0 for a bad n.
    float GetDelta(int n) const;
    // Overwrites timer n's delta (ignored for a bad n).
    void SetDelta(float delta, int n);
    void SetScale(float scale) { scale_ = scale; }
    float GetScale() const { return scale_; }
    // Delta 0 and paused; the time is kept.
    void Pause(int n);
    void Resume(int n);
    // The paused flag; true for a bad n.
    bool IsPaused(int n) const;

    const TimerRecord* Record(int n) const { return Valid(n) ? &timers_[n] : nullptr; }

private:
    static bool Valid(int n) { return n >= 0 && n < kCount; }

    std::array<TimerRecord, kCount> timers_{};
    float scale_ = 1.0f;
};
