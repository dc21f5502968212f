// Image files to pixels: PNG, JPEG, TGA and BMP through stb_image; DDS (DXT1/3/5 kept compressed,
// 24/32-bit uncompressed) read here. Pixels come out as 32-bit ARGB, rows top down.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/gfx/PixelWords.h"

struct DecodedImage {
    int width = 0, height = 0;
    int format = 0;                 // TEXFMT_ARGB or TEXFMT_DXT*
    PixelWords pixels;              // TEXFMT_ARGB
    std::vector<uint8_t> blocks;    // TEXFMT_DXT*: the top level's blocks
};

// True when the data starts with the four bytes "DDS ".
bool IsDdsData(const void* data, size_t size);

// Reads the size (and format) from an image's header without decoding it.
bool ProbeImage(const void* data, size_t size, int* width, int* height, int* format = nullptr);
// The same for a file on disk; reads only as much as the header needs. On failure *error (when
// given) says why: "file not found", "empty file", "unsupported image format", a damaged header.
bool ProbeImageFile(const char* path, int* width, int* height, std::string* error = nullptr);
// Why an image's header cannot be read: "empty file", "unsupported image format" or
// "truncated or damaged <kind> header" for a known kind.
std::string ImageHeaderProblem(const void* data, size_t size);

// Decodes a whole image; an image with a side above max_side is refused before decoding.
// On failure *error says why: empty, unsupported, a damaged header, too large, truncated data.
bool DecodeImage(const void* data, size_t size, int max_side, DecodedImage* out, std::string* error);

// DXT blocks to bytes red, green, blue, alpha per pixel (width x height x 4, rows packed).
std::vector<uint8_t> DecompressDxt(int format, int width, int height, const std::vector<uint8_t>& blocks);
// Bytes of the top level of a DXT image of this size.
size_t DxtLevelSize(int format, int width, int height);

// ARGB pixels from DXT blocks (for uploads and hit-test masks).
std::vector<uint32_t> DxtToArgb(int format, int width, int height, const std::vector<uint8_t>& blocks);
// ARGB pixels to bytes red, green, blue, alpha (the order the image writers take). Opaque sets every
// alpha to 255: the screen is opaque whatever its alpha channel holds.
std::vector<uint8_t> ArgbToRgba(const std::vector<uint32_t>& argb, bool opaque = false);
