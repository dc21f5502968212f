#include "engine/util/Checksum.h"

#include <zlib.h>

#include <array>
#include <cstring>
#include <utility>

namespace {

// Entry i is i shifted right eight times, each shift followed by an exclusive or with the
// polynomial when the bit shifted out was 1. Built once at compile time; Init copies it.
constexpr std::array<uint32_t, 256> MakeChecksumTable()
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

constexpr std::array<uint32_t, 256> kChecksumTable = MakeChecksumTable();

// One step of the plain CRC over a zero byte: v -> (v >> 8) ^ table[v & 0xFF]. It is linear
// over the bits of v, and a step over byte b adds table[b] to it.
constexpr uint32_t ChecksumZeroStep(uint32_t v) { return (v >> 8) ^ kChecksumTable[v & 0xFFu]; }

// The value F with F == ChecksumZeroStep(F) ^ kMix, found by Gaussian elimination over GF(2)
// of (I + step) F = kMix. (I + step) is multiplication by (1 + x^8) modulo the polynomial, which
// is invertible because the polynomial has an odd number of terms (no factor 1 + x).
//
// Why it matters: a step of the checksum is v' = step(v) ^ table[b] ^ kMix. With u = v ^ F that
// becomes u' = step(u) ^ table[b], the plain CRC. So the checksum continuing from v over some
// bytes equals the plain CRC continuing from v ^ F over them, exclusive-or F; and the plain CRC
// is what zlib's crc32 computes between an inversion of its start value and of its result.
constexpr uint32_t SolveChecksumFixedPoint()
{
    // Row i of the augmented system: the bit masks of the column coefficients, and the right side.
    std::array<uint32_t, 32> rows{};
    std::array<uint32_t, 32> sides{};
    for (int j = 0; j < 32; ++j) {
        const uint32_t column = (1u << j) ^ ChecksumZeroStep(1u << j);
        for (int i = 0; i < 32; ++i)
            if (column & (1u << i))
                rows[i] |= 1u << j;
    }
    for (int i = 0; i < 32; ++i)
        sides[i] = (Checksum32::kMix >> i) & 1u;

    for (int col = 0; col < 32; ++col) {
        int pivot = col;
        while (pivot < 32 && !(rows[pivot] & (1u << col)))
            ++pivot;
        if (pivot == 32)
            throw "the checksum's step has no fixed point";  // not constant-evaluable: fails the build
        std::swap(rows[col], rows[pivot]);
        std::swap(sides[col], sides[pivot]);
        for (int i = 0; i < 32; ++i) {
            if (i != col && (rows[i] & (1u << col))) {
                rows[i] ^= rows[col];
                sides[i] ^= sides[col];
            }
        }
    }
    uint32_t solution = 0;
    for (int i = 0; i < 32; ++i)
        solution |= sides[i] << i;
    return solution;
}

constexpr uint32_t kChecksumFixedPoint = SolveChecksumFixedPoint();
static_assert((ChecksumZeroStep(kChecksumFixedPoint) ^ Checksum32::kMix) == kChecksumFixedPoint);

uint32_t ContinueChecksum(uint32_t value, const void* bytes, size_t length)
{
    if (length == 0)
        return value;  // zlib answers 0 for a null buffer
    const uint32_t plainStart = value ^ kChecksumFixedPoint;
    const uint32_t inverted = static_cast<uint32_t>(
        crc32_z(~plainStart, static_cast<const Bytef*>(bytes), length));
    return ~inverted ^ kChecksumFixedPoint;
}

}  // namespace

void Checksum32::Init()
{
    std::memcpy(table, kChecksumTable.data(), sizeof(table));
    value = 0;
}

uint32_t Checksum32::Update(const void* bytes, size_t length)
{
    value = ContinueChecksum(value, bytes, length);
    return value;
}

uint32_t ChecksumOf(const void* bytes, size_t length)
{
    return ContinueChecksum(0, bytes, length);
}
