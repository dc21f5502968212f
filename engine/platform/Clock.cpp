/*
 * Supplies time either from SDL or from a count of readings.
 */
#include "engine/platform/Clock.h"

#include <SDL.h>

uint32_t SystemClock::Milliseconds() { return SDL_GetTicks(); }

void SystemClock::Sleep(uint32_t ms) { SDL_Delay(ms); }

uint32_t SteppedClock::Milliseconds() {
    ++readings_;
    // Multiplying before dividing keeps rounding from adding up: readings 1, 2 and 3 give 16, 33
    // and 50.
    return static_cast<uint32_t>(readings_ * 1000 / 60);
}
