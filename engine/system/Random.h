// The process-wide pseudo-random generator behind the engine's Random_ operations: a 32-bit
// linear congruential step shared by integer and float draws, so one seed replays a whole game.
#pragma once
#include <cstdint>

class RandomGenerator {
public:
    // seed 0 takes the system's millisecond clock instead.
    void Seed(uint32_t seed);

    // An integer from min to max inclusive. A reversed range (max < min) draws from max to min.
    int Int(int min, int max);
    // A float from min to max; it can equal max.
    float Float(float min, float max);

private:
    uint32_t Step();

    uint32_t seed_ = 0;
};

// The generator every part of the program shares.
RandomGenerator& GetRandom();
