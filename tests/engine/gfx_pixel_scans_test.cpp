// The scans over a texture's decoded pixels: every pixel opaque (alpha exactly 0xFF), and the mask
// of pixels whose alpha is not 0, bit by bit to the last pixel of a count that is no multiple of 8.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/gfx/PixelScans.h"

namespace {

TEST(PixelScans, EveryPixelOpaqueMeansEveryAlphaExactlyFF) {
    const struct {
        const char* what;
        std::vector<uint32_t> pixels;
        size_t count;  // how many of them are looked at
        bool opaque;
    } cases[] = {
        {"no pixels", {0x00000000}, 0, true},
        {"one alpha FF", {0xFF000000}, 1, true},
        {"one alpha FE", {0xFE000000}, 1, false},
        {"colour bits do not count", {0xFFFFFFFF, 0xFF123456, 0xFF000000}, 3, true},
        {"the first of nine FE", {0xFEFFFFFF, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000,
                                  0xFF000000, 0xFF000000, 0xFF000000}, 9, false},
        {"the last of nine FE", {0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000,
                                 0xFF000000, 0xFF000000, 0xFEFFFFFF}, 9, false},
        {"the last of nine alpha 0x7F", {0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000,
                                         0xFF000000, 0xFF000000, 0xFF000000, 0x7FFFFFFF}, 9, false},
        {"a translucent pixel past the count", {0xFF000000, 0xFF000000, 0x00000000}, 2, true},
    };
    for (const auto& c : cases) EXPECT_EQ(AllPixelsOpaque(c.pixels.data(), c.count), c.opaque) << c.what;

    // A long picture is scanned in blocks: one pixel of alpha FE is found wherever it lies, at the
    // edges of the blocks and in the words after the last whole one.
    std::vector<uint32_t> long_picture(130, 0xFF123456);
    EXPECT_TRUE(AllPixelsOpaque(long_picture.data(), long_picture.size()));
    for (size_t at : {0, 63, 64, 127, 128, 129}) {
        std::vector<uint32_t> one = long_picture;
        one[at] = 0xFEFFFFFF;
        EXPECT_FALSE(AllPixelsOpaque(one.data(), one.size())) << "at " << at;
        EXPECT_EQ(AllPixelsOpaque(one.data(), at), true) << "counted to " << at;
    }
}

TEST(PixelScans, TheMaskMarksEveryPixelWithAnyAlphaToTheLastOfTheCount) {
    const struct {
        const char* what;
        std::vector<uint32_t> pixels;
        size_t count;
        std::vector<uint8_t> mask;  // what the cleared mask holds after, its spare bytes included
    } cases[] = {
        {"alpha 1 marks, 0 does not", {0x01000000, 0x00FFFFFF}, 2, {0x80, 0x00}},
        {"the eighth pixel is the low bit", {0, 0, 0, 0, 0, 0, 0, 0xFF000000}, 8, {0x01, 0x00}},
        {"the ninth starts the next byte", {0, 0, 0, 0, 0, 0, 0, 0, 0x80000000}, 9, {0x00, 0x80, 0x00}},
        {"the last of eleven", {0xFF000000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01000000}, 11, {0x80, 0x20, 0x00}},
        {"every one of eleven", std::vector<uint32_t>(11, 0x02000000), 11, {0xFF, 0xE0, 0x00}},
        {"a pixel past the count stays clear", {0x00000000, 0xFF000000, 0xFF000000}, 2, {0x40, 0x00}},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> mask(c.mask.size(), 0);
        MarkVisiblePixels(c.pixels.data(), c.count, mask.data());
        EXPECT_EQ(mask, c.mask) << c.what;
    }

    // Every pixel of a long picture sets its own bit and no other.
    for (size_t at : {0, 7, 8, 63, 64, 100, 129}) {
        std::vector<uint32_t> pixels(130, 0x00FFFFFF);
        pixels[at] = 0x01000000;
        std::vector<uint8_t> mask(130 / 8 + 1, 0), want(mask.size(), 0);
        want[at / 8] = uint8_t(0x80 >> (at % 8));
        MarkVisiblePixels(pixels.data(), pixels.size(), mask.data());
        EXPECT_EQ(mask, want) << "at " << at;
    }
}

}  // namespace
