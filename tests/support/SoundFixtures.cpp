/*
 * Builds complete sound files byte by byte in a vector, appending fields strictly in file order.
 * The WAV builder uses the little-endian helpers, while the module builder needs big-endian words
 * for its sample headers. Sizes are computed before the data is written, so the header arithmetic
 * and the loops that append the data must change together.
 */
#include "tests/support/SoundFixtures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace testfix {

// Keeps only the low 16 bits, low byte first: 0x1234 is appended as 34 12.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// Appends the characters without the terminating zero, as four-character tags need.
void PutText(std::vector<uint8_t>& b, const char* s) { b.insert(b.end(), s, s + std::strlen(s)); }

namespace {
void PutBig16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v >> 8));
    b.push_back(static_cast<uint8_t>(v));
}
}  // namespace

// bits must be 8 or 16: any other value takes the 16-bit branch below and would disagree with the
// sizes in the header.
std::vector<uint8_t> MakeWav(int rate, int channels, int bits, int frames, float level) {
    const uint32_t bytesPerSample = static_cast<uint32_t>(bits / 8);
    const uint32_t dataSize = static_cast<uint32_t>(frames) * channels * bytesPerSample;
    std::vector<uint8_t> b;
    PutText(b, "RIFF");
    // Counts everything after this field: 36 header bytes plus the data. 100 stereo 16-bit frames
    // give 400 data bytes, 436 here and a 444-byte file.
    Put32(b, 36 + dataSize);
    PutText(b, "WAVEfmt ");
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, static_cast<uint32_t>(channels));
    Put32(b, static_cast<uint32_t>(rate));
    Put32(b, static_cast<uint32_t>(rate) * channels * bytesPerSample);
    Put16(b, static_cast<uint32_t>(channels) * bytesPerSample);
    Put16(b, static_cast<uint32_t>(bits));
    PutText(b, "data");
    Put32(b, dataSize);
    for (int i = 0; i < frames * channels; ++i) {
        if (bits == 8) {
            // Silence is 128, so level 0.5 gives 192; level 1 would give 256 and is clamped to
            // 255.
            b.push_back(static_cast<uint8_t>(std::clamp(128 + static_cast<int>(std::lround(level * 128)), 0, 255)));
        } else {
            // Level 0.5 gives 16384; level 1 gives 32768, one too many for int16_t, hence the
            // clamp to 32767.
            int v = std::clamp(static_cast<int>(std::lround(level * 32768)), -32768, 32767);
            Put16(b, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(v))));
        }
    }
    return b;
}

// orders has to be 1 to 128, the size of the order table; it changes the playing time but not the
// file size.
std::vector<uint8_t> MakeMod(int orders) {
    std::vector<uint8_t> b;
    std::string title = "corvane test";
    title.resize(20, '\0');
    b.insert(b.end(), title.begin(), title.end());
    const int sampleWords = 32;  // 64 bytes of sample data
    for (int s = 0; s < 31; ++s) {
        std::string name = s == 0 ? "square" : "";
        // Names are zero-padded to a fixed 22 bytes, making each of the 31 sample headers 30
        // bytes, used or not.
        name.resize(22, '\0');
        b.insert(b.end(), name.begin(), name.end());
        PutBig16(b, s == 0 ? sampleWords : 0);  // length in words
        b.push_back(0);                          // finetune
        b.push_back(s == 0 ? 64 : 0);            // volume
        PutBig16(b, 0);                          // loop start
        PutBig16(b, s == 0 ? sampleWords : 1);   // loop length (1 = none)
    }
    b.push_back(static_cast<uint8_t>(orders));
    b.push_back(127);
    for (int i = 0; i < 128; ++i) b.push_back(0);  // every order plays pattern 0
    PutText(b, "M.K.");
    // Pattern 0: 64 rows x 4 channels x 4 bytes; row 0 channel 0 plays sample 1 at period 428.
    std::vector<uint8_t> pattern(64 * 4 * 4, 0);
    const int period = 428;
    // Period 428 is 0x1AC: its top bits go here (1) and the rest, 0xAC, in the next byte. The
    // sample number is split too, its high half here (0) and its low half in the third byte
    // (0x10).
    pattern[0] = static_cast<uint8_t>((1 & 0xF0) | (period >> 8));
    pattern[1] = static_cast<uint8_t>(period & 0xFF);
    pattern[2] = static_cast<uint8_t>((1 & 0x0F) << 4);
    b.insert(b.end(), pattern.begin(), pattern.end());
    // One square wave in signed bytes: 32 at 64, then 32 at -64, matching the 32 words declared in
    // the sample header.
    for (int i = 0; i < sampleWords * 2; ++i) b.push_back(static_cast<uint8_t>(i < sampleWords ? 64 : -64));
    return b;
}

}  // namespace testfix
