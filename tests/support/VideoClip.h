// Small lossless video clips made by the tests themselves: every frame a list of ARGB pixels,
// encoded without loss in a Matroska file, so a decoder must give back exactly these colours.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct VideoClip {
    int width = 4, height = 4;
    int rateNum = 10, rateDen = 1;             // frames per second as a fraction
    std::vector<std::vector<uint32_t>> frames;  // ARGB, rows top down; the alpha is not stored

    // A frame of one colour.
    void AddSolid(uint32_t argb) { frames.emplace_back(static_cast<size_t>(width) * height, argb); }
    // The file's bytes; empty when the encoder fails.
    std::vector<uint8_t> Encode() const;
    // Writes the file (creating its folder); false on failure.
    bool WriteTo(const std::string& path) const;
};
