// Engine_Impl's timer family: the ten game clocks advanced by the frame loop, the time scale, the
// frame rate, and the process-wide random generator.
#include "engine/system/Engine_Impl.h"

class TimerSystem {};

void Engine_Impl::CreateTimers() { timers_ = new TimerSystem(); }
void Engine_Impl::DestroyTimers() {
    delete timers_;
    timers_ = nullptr;
}
void Engine_Impl::UpdateTimers(float delta) {}

void Engine_Impl::Random_Seed(int seed) {}
int Engine_Impl::Random_Int(int min, int max) { return 0; }
float Engine_Impl::Random_Float(float min, float max) { return 0; }
float Engine_Impl::Timer_GetTime(int timer) { return 0; }
float Engine_Impl::Timer_GetDelta(int timer) { return 0; }
void Engine_Impl::Timer_SetDelta(int timer, float delta) {}
void Engine_Impl::Timer_SetScale(float scale) {}
void Engine_Impl::Timer_Pause(int timer) {}
void Engine_Impl::Timer_Resume(int timer) {}
bool Engine_Impl::Timer_IsPaused(int timer) { return false; }
int Engine_Impl::Timer_GetFPS() { return static_cast<int>(loop_.fps); }
