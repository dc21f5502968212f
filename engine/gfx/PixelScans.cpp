#include "engine/gfx/PixelScans.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <array>

namespace {

// A byte's bits in the opposite order: bit k of the index is bit 7 - k of the entry.
constexpr std::array<uint8_t, 256> kReversedBits = [] {
    std::array<uint8_t, 256> table{};
    for (int v = 0; v < 256; ++v)
        for (int k = 0; k < 8; ++k)
            if (v & (1 << k)) table[size_t(v)] |= uint8_t(0x80 >> k);
    return table;
}();

// Bit k set when pixel k of the eight has alpha 0.
uint8_t TransparentOfEight(const uint32_t* p) {
#if defined(__SSE2__)
    const __m128i alpha = _mm_set1_epi32(int(0xFF000000u)), zero = _mm_setzero_si128();
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4));
    const int low = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(a, alpha), zero)));
    const int high = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(b, alpha), zero)));
    return uint8_t(low | high << 4);
#else
    uint8_t bits = 0;
    for (int k = 0; k < 8; ++k) bits |= uint8_t(uint8_t((p[k] >> 24) == 0) << k);
    return bits;
#endif
}

}  // namespace

// Both scans go over the words in blocks without a branch for each word.

bool AllPixelsOpaque(const uint32_t* pixels, size_t count) {
    constexpr size_t kBlock = 64;
    size_t i = 0;
    for (; i + kBlock <= count; i += kBlock) {
        uint32_t all = 0xFFFFFFFFu;
        for (size_t k = 0; k < kBlock; ++k) all &= pixels[i + k];
        if ((all >> 24) != 0xFF) return false;
    }
    for (; i < count; ++i)
        if ((pixels[i] >> 24) != 0xFF) return false;
    return true;
}

void MarkVisiblePixels(const uint32_t* pixels, size_t count, uint8_t* mask) {
    size_t i = 0;
    // Eight pixels make one byte, the first in its highest bit.
    for (; i + 8 <= count; i += 8) mask[i / 8] |= kReversedBits[uint8_t(~TransparentOfEight(pixels + i))];
    for (; i < count; ++i)
        if (pixels[i] >> 24) mask[i / 8] |= uint8_t(0x80 >> (i % 8));
}
