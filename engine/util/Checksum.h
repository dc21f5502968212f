// The program's one 32-bit checksum: pack entry names, localisation tokens and player files.
// A table-driven reflected CRC-32 (polynomial 0xEDB88320) that starts at 0, is never inverted,
// and mixes a fixed program constant into the running value after every byte. Computed through
// zlib's crc32: the constant only shifts the running value by a fixed amount (see Checksum.cpp).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

class Checksum32 {
public:
    // Mixed in after every byte. Player files are checked against it, so it never changes.
    static constexpr uint32_t kMix = 0x5C0A7E31u;
    static constexpr uint32_t kPolynomial = 0xEDB88320u;

    uint32_t value = 0;
    // The reflected CRC-32 table, for callers that step bytes themselves; Update does not read it.
    uint32_t table[256] = {};

    // Fills the table and sets the running value to 0.
    void Init();
    // Runs the bytes through the checksum, continuing from the running value; stores and returns it.
    uint32_t Update(const void* bytes, size_t length);
};

// A fresh checksum of one byte range (Init, then one Update).
uint32_t ChecksumOf(const void* bytes, size_t length);
inline uint32_t ChecksumOf(std::string_view text) { return ChecksumOf(text.data(), text.size()); }
