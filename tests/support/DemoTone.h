// The level of a note in the sound a demo run played (its mix: 16-bit stereo samples at 44100 Hz,
// left and right interleaved), by the Goertzel filter over windows of the left channel. Header only.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// The amplitude of a frequency in the mix's left channel over `kDemoToneWindow` samples from
// `start` (a sine of amplitude A there measures A).
constexpr size_t kDemoToneWindow = 1024;
inline double DemoToneAmplitude(const std::vector<int16_t>& mix, size_t start, double hz) {
    const double coefficient = 2 * std::cos(2 * M_PI * hz / 44100);
    double s1 = 0, s2 = 0;
    for (size_t i = 0; i < kDemoToneWindow; ++i) {
        const double s = mix[2 * (start + i)] + coefficient * s1 - s2;
        s2 = s1, s1 = s;
    }
    return 2 * std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - coefficient * s1 * s2)) / kDemoToneWindow;
}

// Where in the mix a note is loudest, windows laid every 128 samples, with the level there of a
// second note.
struct DemoToneLevels {
    double note = 0, other = 0;
};
inline DemoToneLevels DemoLoudestNote(const std::vector<int16_t>& mix, double hz, double otherHz) {
    DemoToneLevels best;
    for (size_t start = 0; 2 * (start + kDemoToneWindow) <= mix.size(); start += 128) {
        const double level = DemoToneAmplitude(mix, start, hz);
        if (level > best.note) best = {level, DemoToneAmplitude(mix, start, otherHz)};
    }
    return best;
}
