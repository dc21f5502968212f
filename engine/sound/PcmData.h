// Decoded sound held in memory: interleaved 16-bit samples at the source's own rate.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct PcmData {
    int rate = 44100;   // frames per second
    int channels = 2;   // 1 mono or 2 stereo (more are mixed down when decoding)
    std::vector<int16_t> samples;  // interleaved, channels per frame

    size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    double Seconds() const { return rate > 0 ? static_cast<double>(Frames()) / rate : 0.0; }
};
