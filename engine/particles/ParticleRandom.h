// The particle layer's own generator: a 32-bit linear congruential step, one per emitter, seeded
// by the manager so a run with the same seed and the same calls repeats exactly.
#pragma once
#include <cstdint>

struct MP_Random {
    uint32_t state = 1;

    uint32_t Next() {
        state = state * 1664525u + 1013904223u;
        return state;
    }
    // From 0 up to (not including) 1.
    float Unit() { return float(Next() >> 8) * (1.0f / 16777216.0f); }
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
    // From 0 up to (not including) n, taken from the high bits (the low ones of this step repeat).
    uint32_t Below(uint32_t n) { return uint32_t((uint64_t(Next()) * n) >> 32); }
};
