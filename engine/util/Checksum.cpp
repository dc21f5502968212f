#include "engine/util/Checksum.h"

#include <array>
#include <cstring>

namespace {

// Entry i is i shifted right eight times, each shift followed by an exclusive or with the
// polynomial when the bit shifted out was 1. Built once at compile time; Init copies it.
constexpr std::array<uint32_t, 256> MakeTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t entry = i;
        for (int bit = 0; bit < 8; ++bit)
            entry = (entry & 1u) ? (entry >> 1) ^ Checksum32::kPolynomial : entry >> 1;
        table[i] = entry;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kTable = MakeTable();

}  // namespace

void Checksum32::Init()
{
    std::memcpy(table, kTable.data(), sizeof(table));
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
    // The same as a fresh Checksum32, without copying the table.
    const auto* p = static_cast<const uint8_t*>(bytes);
    uint32_t v = 0;
    for (size_t i = 0; i < length; ++i)
        v = (v >> 8) ^ kTable[(v ^ p[i]) & 0xFFu] ^ Checksum32::kMix;
    return v;
}
