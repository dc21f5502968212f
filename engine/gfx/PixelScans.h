// Scans over a texture's decoded pixels (32-bit, alpha in the top byte) that the renderer and the
// texture manager make for each texture: whether every pixel is opaque, and its alpha mask.
#pragma once
#include <cstddef>
#include <cstdint>

// Whether every one of the `count` pixels has alpha 0xFF.
bool AllPixelsOpaque(const uint32_t* pixels, size_t count);
// Sets bit (0x80 >> i % 8) of mask[i / 8] for each of the `count` pixels whose alpha is not 0 (the
// mask holds at least count / 8 + 1 bytes, cleared by the caller).
void MarkVisiblePixels(const uint32_t* pixels, size_t count, uint8_t* mask);
