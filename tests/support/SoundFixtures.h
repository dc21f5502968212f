// Small sound files made in memory for tests: RIFF WAV and a ProTracker module.
#pragma once
#include <cstdint>
#include <vector>

namespace testfix {

// Little-endian words and plain text appended to a file being built.
void Put16(std::vector<uint8_t>& bytes, uint32_t value);
void Put32(std::vector<uint8_t>& bytes, uint32_t value);
void PutText(std::vector<uint8_t>& bytes, const char* text);

// A PCM WAV of frames frames. 8-bit data is unsigned, 16-bit signed; every sample of every
// channel holds level (-1 to 1), so mixing levels are easy to predict.
std::vector<uint8_t> MakeWav(int rate, int channels, int bits, int frames, float level = 0.5f);

// A 4-channel ProTracker module ("M.K.") of `orders` orders, each playing pattern 0: 64 rows at
// speed 6 and tempo 125, so every order lasts 7.68 seconds. One looping square-wave sample
// plays a note on channel 0 at row 0.
std::vector<uint8_t> MakeMod(int orders);
constexpr double kModOrderSeconds = 7.68;

}  // namespace testfix
