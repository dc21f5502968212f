// Plain PCM WAV files (8-bit unsigned or 16-bit signed, mono or stereo, the common case of game
// sounds) read without the decoding libraries, so that the sounds of the first screens never load
// them. Anything else in a RIFF file (other encodings, more channels, extensible headers, a data
// chunk before its format or running past the end of the file) is left to the libraries.
#pragma once
#include <cstddef>
#include <cstdint>

struct WavePcmLayout {
    int rate = 0;
    int channels = 0;
    int bits = 0;               // 8 or 16
    size_t dataOffset = 0;      // of the first sample, from the start of the file
    int64_t frames = 0;         // whole frames in the data chunk
    size_t BytesPerFrame() const { return static_cast<size_t>(channels) * static_cast<size_t>(bits / 8); }
};

// True, with the layout, when data[0, size) is a plain PCM WAV this reader takes.
bool ReadWavePcmLayout(const void* data, size_t size, WavePcmLayout* layout);

// Converts `frames` frames starting at frame `first` into interleaved 16-bit samples (8-bit data
// as the libraries convert it: (x - 128) * 256). The caller keeps first + frames within the layout.
void ConvertWavePcm(const void* data, const WavePcmLayout& layout, int64_t first, size_t frames, int16_t* out);
