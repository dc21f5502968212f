// The profile file and "options.cfg" as bytes: the layout assembled by hand, the statuses of
// damaged files, and bounded reading of cut files and huge lengths.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/util/Checksum.h"
#include "player/ProfileFile.h"

namespace {

void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}
void PutF32(std::string& out, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    PutU32(out, bits);
}
void FixProfileChecksum(std::string& bytes) {
    uint32_t sum = ChecksumOf(bytes.data() + 12, bytes.size() - 12);
    for (int i = 0; i < 4; ++i) bytes[8 + i] = static_cast<char>(sum >> (8 * i));
}

// "Anna", "Recruit" and a new options record, byte by byte from the file's table.
std::string GoldenAnna() {
    std::string b;
    PutU32(b, 4);
    b += "14.4";
    PutU32(b, 0);
    PutU32(b, 4);
    b += "Anna";
    PutU32(b, 7);
    b += "Recruit";
    for (int i = 0; i < 6; ++i) PutU32(b, 0);  // five volumes, reserved
    b += std::string("\0\1\0\0", 4);            // full screen, custom cursor, relax, play back
    b += std::string("\1\1\1\1", 4);            // reserved flags
    b += std::string("\0\0\0", 3);              // mode's low byte, first inventory, wide screen
    PutU32(b, 0);                               // difficulty
    b += std::string("\1\1\1\1", 4);            // sparkles twice, special effects, skip
    PutF32(b, 60.0f);
    b += '\1';  // hint
    PutF32(b, 0.0f);
    b += std::string("\1\0\1\1\1\1\1", 7);  // tutorial ... help on active zone
    FixProfileChecksum(b);
    return b;
}

TEST(ProfileFile, WritesTheLayoutByteForByteAndReadsItBack) {
    const std::string golden = GoldenAnna();
    EXPECT_EQ(golden.size(), 4 + 4 + 4 + 4 + 4 + 4 + 7 + 59u);
    ProfileFileContent anna{L"Anna", "Recruit", ProfileOptions{}};
    EXPECT_EQ(WriteProfileFileBytes(anna), golden);

    ProfileFileContent back;
    back.options.m_bMapExtras = false;
    ASSERT_EQ(ReadProfileFileBytes(golden, back), ProfileFileStatus::kDone);
    EXPECT_EQ(back.name, L"Anna");
    EXPECT_EQ(back.rank, "Recruit");
    EXPECT_EQ(WriteProfileFileBytes(back), golden);
}

TEST(ProfileFile, EveryOptionRoundTripsAndOutOfRangeValuesAreClamped) {
    ProfileFileContent c{L"Zoë", "Captain", {}};
    ProfileOptions& o = c.options;
    o.m_nMusicVolume = 11, o.m_nSoundVolume = 22, o.m_nEffectsVolume = 33, o.m_nEnvironmentVolume = 44;
    o.m_nVoiceVolume = 55, o.m_nReserved = -7, o.m_bFullScreen = true, o.m_bCustomCursor = false;
    o.m_nMatch3Mode = 2, o.m_nDifficulty = 3, o.m_fSkipRechargeTime = 12.5f, o.m_fHintRechargeTime = 7.25f;
    o.m_bShowHelpOnActiveZone = false, o.m_abReserved[2] = false, o.m_bWideScreen = true;
    ProfileFileContent back;
    ASSERT_EQ(ReadProfileFileBytes(WriteProfileFileBytes(c), back), ProfileFileStatus::kDone);
    EXPECT_EQ(back.name, c.name);
    EXPECT_EQ(WriteProfileFileBytes(back), WriteProfileFileBytes(c));

    // Values no writer of ours makes: written raw, read clamped.
    o.m_nMusicVolume = 250, o.m_nVoiceVolume = -3, o.m_nDifficulty = 9;
    std::string bytes = WriteProfileFileBytes(c);
    const size_t modeAt = 16 + 6 + 4 + 7 + 24 + 8;  // header, "Zoë", rank, six ints, eight flags
    bytes[modeAt] = 5;
    FixProfileChecksum(bytes);
    ASSERT_EQ(ReadProfileFileBytes(bytes, back), ProfileFileStatus::kDone);
    EXPECT_EQ(back.options.m_nMusicVolume, 100);
    EXPECT_EQ(back.options.m_nVoiceVolume, 0);
    EXPECT_EQ(back.options.m_nDifficulty, 3);
    EXPECT_EQ(back.options.m_nMatch3Mode, 2);
}

TEST(ProfileFile, DamagedFilesGiveTheirStatusAndLeaveTheRecordAlone) {
    const std::string golden = GoldenAnna();
    auto statusOf = [](std::string bytes) {
        ProfileFileContent c{L"keep", "keep", {}};
        ProfileFileStatus s = ReadProfileFileBytes(bytes, c);
        if (s != ProfileFileStatus::kDone) {
            EXPECT_EQ(c.name, L"keep");
        }
        return s;
    };
    std::string v143 = golden;
    v143[7] = '3';
    FixProfileChecksum(v143);
    EXPECT_EQ(statusOf(v143), ProfileFileStatus::kBadVersion);
    std::string v1440;
    PutU32(v1440, 5);
    v1440 += "14.40" + golden.substr(8);
    EXPECT_EQ(statusOf(v1440), ProfileFileStatus::kBadVersion);

    for (size_t at = 8; at < golden.size(); ++at) {
        if (at > 8 && at < 12) continue;
        std::string changed = golden;
        changed[at] = static_cast<char>(changed[at] ^ 0x40);
        EXPECT_EQ(statusOf(changed), ProfileFileStatus::kBadChecksum) << "byte " << at;
    }
    for (size_t length = 0; length < golden.size(); ++length) {
        std::string cut = golden.substr(0, length);
        if (length >= 12) FixProfileChecksum(cut);
        EXPECT_EQ(statusOf(cut), ProfileFileStatus::kFailed) << "cut at " << length;
    }
    // A name length of 2^32-1 over a file of a few bytes fails without reserving it.
    std::string huge = golden.substr(0, 12);
    PutU32(huge, 0xFFFFFFFFu);
    huge += "Anna";
    FixProfileChecksum(huge);
    EXPECT_EQ(statusOf(huge), ProfileFileStatus::kFailed);
}

TEST(OptionsFile, HoldsTheNameAndRejectsCutOrOverlongFiles) {
    std::string golden;
    PutU32(golden, 6);
    golden += "Zo\xC3\xAB\x21\x21";
    EXPECT_EQ(WriteOptionsFileBytes(L"Zoë!!"), golden);
    std::wstring name = L"keep";
    ASSERT_TRUE(ReadOptionsFileBytes(golden, name));
    EXPECT_EQ(name, L"Zoë!!");
    for (size_t length = 0; length < golden.size(); ++length) {
        std::wstring n = L"keep";
        EXPECT_FALSE(ReadOptionsFileBytes(golden.substr(0, length), n)) << length;
        EXPECT_EQ(n, L"keep");
    }
    std::string huge;
    PutU32(huge, 0x7FFFFFFF);
    EXPECT_FALSE(ReadOptionsFileBytes(huge + "Anna", name));
    ASSERT_TRUE(ReadOptionsFileBytes(WriteOptionsFileBytes(L""), name));
    EXPECT_EQ(name, L"");
}

}  // namespace
