#include "engine/system/Random.h"

#include <chrono>
#include <utility>

namespace {

uint32_t MillisecondClock()
{
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// 1/65535 rounded to single precision, as the float draw has always used it.
constexpr float kFloatStep = 1.0f / 65535.0f;

}  // namespace

void RandomGenerator::Seed(uint32_t seed)
{
    seed_ = seed != 0 ? seed : MillisecondClock();
}

uint32_t RandomGenerator::Step()
{
    seed_ = seed_ * 214013u + 2531011u;  // wraps at 32 bits
    return seed_;
}

int RandomGenerator::Int(int min, int max)
{
    if (max < min)
        std::swap(min, max);
    const uint32_t value = Step();
    const uint32_t mixed = (value >> 15) ^ value;
    // The span is computed unsigned; the full int range wraps to 0 and then takes every value.
    const uint32_t span = static_cast<uint32_t>(max) - static_cast<uint32_t>(min) + 1u;
    const uint32_t offset = span == 0 ? mixed : mixed % span;
    return static_cast<int>(static_cast<uint32_t>(min) + offset);
}

float RandomGenerator::Float(float min, float max)
{
    const uint32_t value = Step();
    const long double result = static_cast<long double>(min) +
        static_cast<long double>(value >> 16) * static_cast<long double>(kFloatStep) *
        (static_cast<long double>(max) - static_cast<long double>(min));
    return static_cast<float>(result);
}

RandomGenerator& GetRandom()
{
    static RandomGenerator generator;
    return generator;
}
