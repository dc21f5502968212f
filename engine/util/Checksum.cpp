#include "engine/util/Checksum.h"

void Checksum32::Init()
{
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t entry = i;
        for (int bit = 0; bit < 8; ++bit)
            entry = (entry & 1u) ? (entry >> 1) ^ kPolynomial : entry >> 1;
        table[i] = entry;
    }
    value = 0;
}

uint32_t Checksum32::Update(const void* bytes, size_t length)
{
    const auto* p = static_cast<const uint8_t*>(bytes);
    uint32_t v = value;
    for (size_t i = 0; i < length; ++i)
        v = (v >> 8) ^ table[(v ^ p[i]) & 0xFFu] ^ kMix;
    value = v;
    return v;
}

uint32_t ChecksumOf(const void* bytes, size_t length)
{
    Checksum32 sum;
    sum.Init();
    return sum.Update(bytes, length);
}
