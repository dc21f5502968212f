#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "engine/util/Checksum.h"

namespace {

// The plain reflected CRC-32 that starts at 0 and is not inverted at the end, through zlib.
uint32_t PlainCrc(const std::string& bytes)
{
    const uint32_t inverted = crc32(0xFFFFFFFFu, reinterpret_cast<const Bytef*>(bytes.data()),
                                    static_cast<uInt>(bytes.size()));
    return inverted ^ 0xFFFFFFFFu;
}

// The checksum's definition, one byte at a time: the plain CRC step, then the constant mixed in.
uint32_t BytewiseChecksum(uint32_t value, const std::vector<uint8_t>& bytes)
{
    const z_crc_t* table = get_crc_table();
    for (uint8_t byte : bytes)
        value = (value >> 8) ^ static_cast<uint32_t>(table[(value ^ byte) & 0xFFu]) ^ Checksum32::kMix;
    return value;
}

std::vector<uint8_t> PseudoRandomBytes(size_t length, uint32_t seed)
{
    std::vector<uint8_t> bytes(length);
    for (uint8_t& byte : bytes) {
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<uint8_t>(seed >> 24);
    }
    return bytes;
}

}  // namespace

TEST(Checksum32, TableIsTheStandardReflectedCrcTable)
{
    Checksum32 sum;
    sum.Init();
    const z_crc_t* reference = get_crc_table();
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(sum.table[i], reference[i]) << "entry " << i;
    EXPECT_EQ(sum.value, 0u);
}

TEST(Checksum32, EmptyUpdateKeepsTheRunningValue)
{
    Checksum32 sum;
    sum.Init();
    EXPECT_EQ(sum.Update(nullptr, 0), 0u);
    const uint32_t afterText = sum.Update("abc", 3);
    EXPECT_EQ(sum.Update("", 0), afterText);
    EXPECT_EQ(sum.value, afterText);
}

TEST(Checksum32, SingleByteIsTableEntryMixedWithTheConstant)
{
    for (int b : {0, 1, 0x41, 0x7F, 0x80, 0xFF}) {
        Checksum32 sum;
        sum.Init();
        const uint8_t byte = static_cast<uint8_t>(b);
        EXPECT_EQ(sum.Update(&byte, 1), sum.table[b] ^ Checksum32::kMix) << "byte " << b;
    }
}

TEST(Checksum32, SplitUpdatesEqualOneUpdate)
{
    const std::string text = "Data/Scripts/System/Localization.xml";
    const uint32_t whole = ChecksumOf(text);
    for (size_t cut = 0; cut <= text.size(); ++cut) {
        Checksum32 sum;
        sum.Init();
        sum.Update(text.data(), cut);
        EXPECT_EQ(sum.Update(text.data() + cut, text.size() - cut), whole) << "cut at " << cut;
    }
}

// The constant enters linearly, so removing the checksum of as many zero bytes (whose plain CRC
// is 0) must leave exactly the plain CRC; and the constant itself must change every result.
TEST(Checksum32, DiffersFromPlainCrcOnlyByTheMixedConstant)
{
    const std::vector<std::string> texts = {"a", "GameTitle", "textures/menu/bg.png", std::string(1000, '\xA5')};
    for (const std::string& text : texts) {
        const std::string zeros(text.size(), '\0');
        EXPECT_EQ(ChecksumOf(text) ^ ChecksumOf(zeros), PlainCrc(text)) << text.substr(0, 20);
        EXPECT_NE(ChecksumOf(text), PlainCrc(text)) << text.substr(0, 20);
    }
}

// Saved player files carry this checksum: a change of the constant or the order of operations
// would make every existing file unreadable.
TEST(Checksum32, KnownValuesStayFixed)
{
    struct Case { std::string text; uint32_t expected; };
    const std::vector<Case> cases = {
        {"", 0u},
        {"GameTitle", 0x6CA54C21u},
        {"Data/main.res", 0xBD1135DFu},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChecksumOf(c.text), c.expected) << c.text;
}

// Every length up to a few machine words (the fast CRC works on aligned blocks and tails), some
// long ones, and running values other than 0 (a continued Update), against the bytewise definition.
TEST(Checksum32, MatchesTheBytewiseDefinition)
{
    std::vector<size_t> lengths;
    for (size_t n = 0; n <= 80; ++n)
        lengths.push_back(n);
    for (size_t n : {255u, 256u, 1000u, 4097u, 65537u})
        lengths.push_back(n);
    for (uint32_t start : {0u, 1u, Checksum32::kMix, 0xFFFFFFFFu, 0x12345678u}) {
        for (size_t length : lengths) {
            const std::vector<uint8_t> bytes = PseudoRandomBytes(length, static_cast<uint32_t>(length) ^ start);
            Checksum32 sum;
            sum.Init();
            sum.value = start;
            const uint32_t expected = BytewiseChecksum(start, bytes);
            ASSERT_EQ(sum.Update(bytes.data(), bytes.size()), expected) << "length " << length << " start " << start;
            ASSERT_EQ(sum.value, expected);
            if (start == 0) {
                ASSERT_EQ(ChecksumOf(bytes.data(), bytes.size()), expected) << "length " << length;
            }
        }
    }
}
