/*
 * Recognises plain PCM in a RIFF/WAVE buffer and turns its samples into 16-bit ones.
 * ReadWavePcmLayout walks the chunks once and writes the layout only on success. ConvertWavePcm
 * then takes that layout without checking it again, so it needs the same bytes the layout was read
 * from.
 */
#include "engine/sound/WavePcm.h"

#include <cstring>

namespace {

constexpr int kWaveFormatPcm = 1;
constexpr int kWaveMinRate = 1000;  // the decoder drops frames of rates outside these as junk
constexpr int kWaveMaxRate = 384000;

// Read byte by byte, so no alignment is needed. The top byte is widened first because p[3] << 24
// as an int would overflow from 0x80 up.
uint32_t WaveLe32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t WaveLe16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

}  // namespace

bool ReadWavePcmLayout(const void* data, size_t size, WavePcmLayout* layout) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (!bytes || size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return false;
    WavePcmLayout found;
    bool haveFormat = false;
    size_t pos = 12;
    // pos stays at or below size here, so the unsigned subtraction cannot wrap.
    while (size - pos >= 8) {
        const uint8_t* chunk = bytes + pos;
        const size_t length = WaveLe32(chunk + 4);
        const size_t room = size - pos - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (haveFormat || length < 16 || length > room) return false;
            const int tag = WaveLe16(chunk + 8);
            found.channels = WaveLe16(chunk + 10);
            found.rate = static_cast<int>(WaveLe32(chunk + 12) & 0x7FFFFFFF);
            const int blockAlign = WaveLe16(chunk + 20);
            found.bits = WaveLe16(chunk + 22);
            // The frame size must agree with the other fields: 16-bit stereo needs a blockAlign of
            // 2 * 2 = 4. Passing this also keeps the divisor below from being zero.
            if (tag != kWaveFormatPcm || (found.channels != 1 && found.channels != 2) ||
                (found.bits != 8 && found.bits != 16) || found.rate < kWaveMinRate || found.rate > kWaveMaxRate ||
                static_cast<size_t>(blockAlign) != found.BytesPerFrame())
                return false;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A length of 0 (a file written as a stream) means "to the end" to the libraries.
            if (!haveFormat || length == 0 || length > room) return false;
            // A trailing partial frame is dropped: 10 bytes of 16-bit stereo give 10 / 4 = 2
            // frames.
            found.dataOffset = pos + 8;
            found.frames = static_cast<int64_t>(length / found.BytesPerFrame());
            *layout = found;
            return true;
        }
        if (length > room) return false;
        pos += 8 + length + (length & 1);  // chunks are padded to an even length
        // An odd last chunk without its pad byte puts pos one past the end, which would wrap the
        // loop's subtraction.
        if (pos > size) return false;
    }
    return false;
}

void ConvertWavePcm(const void* data, const WavePcmLayout& layout, int64_t first, size_t frames, int16_t* out) {
    const auto* from = static_cast<const uint8_t*>(data) + layout.dataOffset +
                       static_cast<size_t>(first) * layout.BytesPerFrame();
    const size_t samples = frames * static_cast<size_t>(layout.channels);
    // Unsigned bytes are centred on 128: 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
    if (layout.bits == 8) {
        for (size_t i = 0; i < samples; ++i) out[i] = static_cast<int16_t>((from[i] - 128) * 256);
        return;
    }
    for (size_t i = 0; i < samples; ++i) out[i] = static_cast<int16_t>(WaveLe16(from + 2 * i));
}
