#include "engine/gfx/PixelScans.h"

bool AllPixelsOpaque(const uint32_t* pixels, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if ((pixels[i] >> 24) != 0xFF) return false;
    return true;
}

void MarkVisiblePixels(const uint32_t* pixels, size_t count, uint8_t* mask) {
    for (size_t i = 0; i < count; ++i)
        if (pixels[i] >> 24) mask[i / 8] |= uint8_t(0x80 >> (i % 8));
}
