// Picture words (ARGB) made in a plain buffer and moved into a vector in one copy. Filling or
// growing a vector of words in place runs the standard library's own loop over every word, and a
// build that compiles some files unoptimised links that loop unoptimised for every file (in the
// fuzz build traced at every word too): two to four hundredths of a headless run of the game and
// of a mini-game fuzz input under the sanitizers went to it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// `count` words, word i being `pixel(i)`.
template <typename PixelOf>
std::vector<uint32_t> MakePixelWords(size_t count, PixelOf pixel) {
    std::unique_ptr<uint32_t[]> words(new uint32_t[count]);
    for (size_t i = 0; i < count; ++i) words[i] = pixel(i);
    return std::vector<uint32_t>(words.get(), words.get() + count);
}

// `count` words of 0.
inline std::vector<uint32_t> ZeroPixelWords(size_t count) {
    std::unique_ptr<uint32_t[]> words(new uint32_t[count]());
    return std::vector<uint32_t>(words.get(), words.get() + count);
}
