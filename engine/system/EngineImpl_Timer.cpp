// Engine_Impl's timer family: the ten game clocks advanced by the frame loop, the time scale, the
// frame rate, and the process-wide random generator.
#include "engine/platform/Clock.h"
#include "engine/system/Engine_Impl.h"
#include "engine/system/Random.h"
#include "engine/system/Timers.h"

class TimerSystem {
public:
    TimerSet timers;
};

void Engine_Impl::CreateTimers() { timers_ = new TimerSystem(); }

void Engine_Impl::DestroyTimers()
{
    delete timers_;
    timers_ = nullptr;
}

void Engine_Impl::UpdateTimers(float delta) { timers_->timers.Update(delta); }

void Engine_Impl::Random_Seed(int seed)
{
    // 0 seeds from the engine's clock, so a stepped clock gives repeatable runs.
    uint32_t value = static_cast<uint32_t>(seed);
    if (value == 0 && clock_)
        value = clock_->Milliseconds();
    GetRandom().Seed(value);
}

int Engine_Impl::Random_Int(int min, int max) { return GetRandom().Int(min, max); }
float Engine_Impl::Random_Float(float min, float max) { return GetRandom().Float(min, max); }
float Engine_Impl::Timer_GetTime(int timer) { return timers_->timers.GetTime(timer); }
float Engine_Impl::Timer_GetDelta(int timer) { return timers_->timers.GetDelta(timer); }
void Engine_Impl::Timer_SetDelta(float delta, int timer) { timers_->timers.SetDelta(delta, timer); }
void Engine_Impl::Timer_SetScale(float scale) { timers_->timers.SetScale(scale); }
void Engine_Impl::Timer_Pause(int timer) { timers_->timers.Pause(timer); }
void Engine_Impl::Timer_Resume(int timer) { timers_->timers.Resume(timer); }
bool Engine_Impl::Timer_IsPaused(int timer) { return timers_->timers.IsPaused(timer); }
int Engine_Impl::Timer_GetFPS() { return static_cast<int>(loop_.fps); }
