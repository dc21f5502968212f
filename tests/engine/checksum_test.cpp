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
