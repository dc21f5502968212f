#include "engine/system/Timers.h"

void TimerSet::Update(float frameDelta)
{
    for (TimerRecord& timer : timers_) {
        if (timer.paused)
            continue;
        // The delta is what the float time really moved by, which may differ from frameDelta in
        // the last bits once the time is large.
        const float next = timer.time + frameDelta;
        timer.delta = next - timer.time;
        timer.time = next;
    }
}

float TimerSet::GetTime(int n) const
{
    return Valid(n) ? timers_[n].time : -1.0f;
}

float TimerSet::GetDelta(int n) const
{
    return Valid(n) ? timers_[n].delta * scale_ : 0.0f;
}

void TimerSet::SetDelta(float delta, int n)
{
    if (Valid(n))
        timers_[n].delta = delta;
}

void TimerSet::Pause(int n)
{
    if (!Valid(n))
        return;
    timers_[n].delta = 0;
    timers_[n].paused = true;
}

void TimerSet::Resume(int n)
{
    if (Valid(n))
        timers_[n].paused = false;
}

bool TimerSet::IsPaused(int n) const
{
    return Valid(n) ? timers_[n].paused : true;
}
