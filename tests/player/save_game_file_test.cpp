/*
 * Checks the byte layout, the read and write rules and the failure behaviour of saved games.
 * Expected files are built by hand from literal values and compared with the writer's output, and
 * AsReadBack then gives the record that a read of those bytes must yield. The first group of tests
 * works on byte strings in memory. The SavedGameFileTest group goes through SaveLoadTSaveLocation
 * on real files in a temporary folder and also looks at the game log and the actions file beside
 * the save. Writing changes the record it is given, so tests that compare afterwards work on
 * copies or build the record again.
 */
#include "player/SaveGameFile.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "engine/files/GameLog.h"
#include "engine/files/SafeFile.h"
#include "engine/util/Checksum.h"
#include "player/ActionsFile.h"
#include "player/SaveLocation.h"
#include "tests/player/SaveLocationFill.h"
#include "tests/support/FakePlayerHost.h"
#include "tests/support/FakeProfiles.h"

namespace {

using save_location_test::CountedSound;
using save_location_test::FilledSaveLocation;

// Bytes assembled from the file tables, independent of the writer.
struct Bytes {
    // Appends the low byte first whatever the host's byte order, so 4 becomes 04 00 00 00. Like
    // the other appenders it returns the object, which lets a chain of calls read in file order.
    Bytes& U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
        return *this;
    }
    Bytes& I32(int v) { return U32(static_cast<uint32_t>(v)); }
    // Copies the bit pattern of the float rather than converting its value, so fractions survive
    // in fields written this way.
    Bytes& F32(float f) {
        uint32_t v;
        std::memcpy(&v, &f, 4);
        return U32(v);
    }
    Bytes& Flag(bool b) {
        s.push_back(b ? 1 : 0);
        return *this;
    }
    // A string is its 4-byte length followed by its bytes, without a terminator; an empty string
    // therefore still takes four bytes.
    Bytes& Str(const std::string& t) {
        U32(static_cast<uint32_t>(t.size()));
        s += t;
        return *this;
    }
    // Writes 4 bytes per count; an empty list, set or map is nothing more than its zero count.
    Bytes& Zeros(int counts) {
        for (int i = 0; i < counts; ++i) U32(0);
        return *this;
    }
    std::string s;
};

// The header is 12 bytes: the length 4, the text "14.4" and the checksum. The checksum covers the
// sections alone, so tests that replace the version or the checksum can cut at bytes 8 and 12.
std::string WithHeader(const std::string& sections) {
    Bytes b;
    b.U32(4);
    b.s += "14.4";
    b.U32(ChecksumOf(sections.data(), sections.size()));
    return b.s + sections;
}

// The fixed block of section 3 for a record whose values are given in table order.
void FixedBlock(Bytes& b, const TSaveLocation& r) {
    // Ten 4-byte values and thirteen one-byte flags make 10 * 4 + 13 = 53 bytes. There is no
    // padding and no tag, so moving or adding a field shifts everything after it.
    b.I32(r.m_nMoney).I32(r.m_nSlot0Game).I32(r.m_nSlot0NextGame).I32(r.m_nSlot1Game).I32(r.m_nSlot1NextGame);
    b.I32(r.m_nActivePart).Flag(r.m_bReserved).F32(r.m_fPlayTime).I32(r.m_nLastActivePart);
    b.Flag(r.m_bControlCentreFlag).Flag(r.m_bNotepadButton).I32(r.m_nGame).Flag(r.m_bLaboratoryShown);
    b.Flag(r.m_bGameFinished).Flag(r.m_bGameStarted).Flag(r.m_bControlCentreOnce).Flag(r.m_bInventoryFlag);
    b.Flag(r.m_bMatch3Event6Seen).Flag(r.m_bMatch3Event5Seen).I32(r.m_nSpareValue).Flag(r.m_bIdListsFilled);
    b.Flag(r.m_bPaletteOn).Flag(r.m_bPaletteFlag2);
}

// Builds the sections of an untouched record: 256 bytes, or 268 with the header. Strings and
// containers are empty, so what is left are zero counts and the fixed values.
std::string NewRecordSections() {
    TSaveLocation r;
    Bytes b;
    b.Str("").Str("");
    // The two empty strings before the block already take 8 bytes, so the size is measured as a
    // difference.
    size_t before = b.s.size();
    FixedBlock(b, r);
    EXPECT_EQ(b.s.size() - before, 53u);
    b.Str("").Str("").Str("").Flag(false).Flag(true);
    b.Zeros(6);   // sections 6 to 10 (section 8 holds two lists)
    b.Zeros(1);   // section 11
    b.Zeros(2);   // section 12: the two id lists, no count
    b.Zeros(14);  // sections 13 to 26
    // A plain number, not a count, although its four bytes look the same as those of an empty
    // list.
    b.I32(0);     // section 27
    b.Zeros(6);   // sections 28 to 33
    b.Zeros(1);   // section 34
    // Five plain numbers followed by the counts of two empty lists; the filled record shows both
    // parts with content.
    b.Zeros(5).Zeros(2);  // section 35
    b.Zeros(5);   // sections 36 to 40
    b.Flag(false).I32(0);  // section 41
    b.Zeros(1);   // section 42
    return b.s;
}

// Bytes of the single game record in section 42 of the filled save. The literals must match what
// FilledSaveLocation puts into that game, so a change there needs the same change here.
std::string FilledGameRecordBytes() {
    Bytes b;
    b.Str("caption").Str("global").Flag(true).I32(5).I32(6).I32(400).I32(30).I32(12);  // 12.5 truncated
    b.Flag(true).Flag(true).I32(3);
    // Two per-player lists, each a count and then bare values: 2, 4, 6 means game 4 for player 0
    // and game 6 for player 1. The player numbers are not in the bytes, which is why the writer
    // has to refuse a record with other players.
    b.U32(2).I32(4).I32(6).U32(2).I32(2).I32(3);
    b.Str("t1").Str("t2").Str("t3");
    b.U32(1).I32(1).Str("a");
    b.U32(1).I32(9);
    b.U32(1).I32(2).Str("b").U32(1).I32(3).Str("c").U32(1).I32(4).Str("d").U32(1).I32(5).Str("e");
    b.U32(1).I32(4).I32(1);          // variant choice
    b.U32(1).I32(1).I32(10);         // game ints
    // A map of lists nests its counts: one entry, key 1, then two values, 7 and 8.
    b.U32(1).I32(1).U32(2).I32(7).I32(8);
    b.U32(1).I32(1).I32(11).U32(1).I32(2).I32(12);
    // The pair of times is stored as whole numbers, so the fractions are gone once the file is
    // written.
    b.U32(1).I32(1).I32(1).I32(2);   // times 1.5 and 2.5 truncated
    b.U32(1).I32(3).I32(13);
    b.Str("t7").Str("t8").Flag(true).Flag(true);
    b.U32(1).Str("obj").I32(4).I32(4);
    b.U32(2).I32(1).I32(2);
    return b.s;
}

// Only the fixed block takes its values from r; the other sections are literals that have to agree
// with FilledSaveLocation. The trailing numbers are section numbers, and their order is the order
// in the file.
std::string FilledSections(const TSaveLocation& r) {
    Bytes b;
    b.Str("garden").Str("meadow");
    FixedBlock(b, r);
    b.Str("101").Str("spare").Str("1|2|").Flag(true).Flag(false);
    b.U32(1).Str("coins").U32(1).Str("coin2");           // 6
    b.U32(1).I32(1).U32(2).I32(2).I32(3);                // 7
    // Two separate lists, {1, 2} and {3}, each with its own count and nothing between them.
    b.U32(2).I32(1).I32(2).U32(1).I32(3);                // 8
    b.U32(1).Str("value").I32(2);                        // 9
    b.U32(1).Str("theme");                               // 10
    b.U32(1).Str("new").Str("old");                      // 11: value first
    // One list per player, {1, 2} for player 0 and {5} for player 1. No count of lists comes
    // first, so a reader can expect exactly two.
    b.U32(2).I32(1).I32(2).U32(1).I32(5);                // 12
    b.U32(1).I32(4).U32(1).Str("lamp");                  // 13
    b.U32(1).I32(4).U32(1).Str("door").I32(1).I32(2).Flag(true).Flag(true);  // 14
    b.U32(1).I32(5).U32(1).Str("key");                   // 15
    b.U32(1).I32(8);                                     // 16
    b.U32(1).Str("hint");                                // 17
    b.U32(1).Str("<extra/>");                            // 18
    b.U32(1).Str("spare");                               // 19
    b.U32(1).Str("potion").I32(2);                       // 20
    b.U32(1).Str("Anna34");                              // 21
    b.U32(1).Str("garden3");                             // 22
    b.U32(1).I32(0).I32(3).I32(60).I32(1).I32(50).I32(2);  // 23
    // Still section 23: the items of that one location. The item ends with a nested list of its
    // own, here holding "found".
    b.U32(1).Str("ring").Str("").Str("").I32(1).F32(0).I32(0).I32(0).I32(0).I32(0).I32(-1).U32(1).Str("found");
    b.U32(1).Str("TEXT_KEY");                            // 24
    b.U32(1).Str("found");                               // 25
    b.U32(1).Str("flag").Flag(true);                     // 26
    b.I32(90);                                           // 27
    b.U32(1).Str("first").I32(1);                        // 28
    b.U32(1).Str("prompt");                              // 29
    b.U32(1).Str("coins").U32(1).Str("coin1");           // 30
    b.U32(1).Str("cond");                                // 31
    b.U32(1).I32(1).I32(1);                              // 32
    b.U32(1).Str("gems").I32(3).I32(5).I32(0).I32(1).Flag(true);  // 33
    b.U32(1).Str("gate");                                // 34
    b.I32(1).I32(2).I32(3).I32(4).I32(5);                // 35
    // The two lists that end section 35 hold one entry each. The floats here are stored as bits,
    // unlike the truncated ones of a game record.
    b.U32(1).I32(1).Flag(true).F32(2.0f).I32(1).I32(2).I32(3).I32(4);
    b.U32(1).I32(1).Flag(true).Flag(true).I32(2).I32(3).F32(4.0f).I32(5).U32(1).I32(6);
    b.U32(1).I32(2).I32(2);                              // 36
    b.U32(1).I32(3).Flag(true);                          // 37
    b.U32(1).Str("garden").U32(1).I32(4).U32(2).I32(0).I32(1);  // 38
    // A named point is saved as its key, two flags, a number and a list of texts, here empty; its
    // other members stay out of the file.
    b.U32(1).Str("exit").Flag(true).Flag(true).I32(0).U32(0);   // 39
    b.U32(1).Str("garden").U32(1).I32(4).U32(1).Str("key").Str("value");  // 40
    b.Flag(true).I32(3);                                 // 41
    // The count of game records; the bytes of the only one follow directly.
    b.U32(1);                                            // 42
    return b.s + FilledGameRecordBytes();
}

// What a record looks like after a trip through the file: the unsaved members at their new values.
TSaveLocation AsReadBack(TSaveLocation r) {
    // The trace is not part of the saved game; a save moves it to the actions file instead.
    r.m_srTrace.clear();
    // Only the names of the sounds are stored, so the keys remain while the pointers come back
    // null.
    for (auto& [name, sound] : r.m_mapProfileSounds) sound = nullptr;
    for (auto& [id, g] : r.m_mapGames) {
        // These five texts have no place in the bytes of a game record.
        g.m_srText0 = g.m_srText4 = g.m_srText5 = g.m_srText6 = g.m_srText9 = "";
        // The trip through int drops the fraction, as the file does: 12.5 becomes 12. It holds
        // only for values that fit an int, because C++ leaves the conversion of larger ones
        // undefined; the case of 1e20 has its own test.
        g.m_fValue = static_cast<float>(static_cast<int>(g.m_fValue));
        for (auto& [n, t] : g.m_mapTimes) t = {float(int(t.first)), float(int(t.second))};
    }
    for (auto& [n, state] : r.m_mapLocations)
        for (Item& item : state.items) {
            // The file holds a single number for both counts: 3 with an add-on of 2 reads back as
            // 5 with an add-on of 0. The sum has to be taken before the add-on is cleared.
            item.count += item.countAddOn;
            item.countAddOn = 0;
            item.fValueE = 0;
        }
    for (auto& [key, point] : r.m_mapNamedPoints) {
        // Starts from a new point and copies just the four saved members, so a member added to
        // NamedPoint counts as unsaved until it is listed here.
        NamedPoint fresh;
        fresh.flagA = point.flagA;
        fresh.flagB = point.flagB;
        fresh.value = point.value;
        fresh.texts = point.texts;
        point = fresh;
    }
    return r;
}

// Pins the layout of an empty save byte for byte, then checks that reading it gives a record equal
// to a new one.
TEST(SavedGameBytes, ANewRecordMatchesTheTables) {
    TSaveLocation r;
    std::string bytes = WriteSavedGameBytes(r);
    EXPECT_EQ(bytes, WithHeader(NewRecordSections()));
    TSaveLocation back;
    back.m_bNotepadButton = false;
    ASSERT_EQ(ReadSavedGameBytes(bytes, back), SaveFileStatus::kDone);
    EXPECT_TRUE(back == TSaveLocation());
}

TEST(SavedGameBytes, AFilledRecordMatchesTheTablesAndReadsBackWhole) {
    auto sound = intrusive_ptr<ref_counter>(new CountedSound);
    TSaveLocation r = FilledSaveLocation(sound);
    std::string bytes = WriteSavedGameBytes(r);
    std::string expected = WithHeader(FilledSections(r));
    // Stops here on a size mismatch, because after a missing or extra field the byte comparison
    // would only show shifted data.
    ASSERT_EQ(bytes.size(), expected.size());
    EXPECT_EQ(bytes, expected);
    // Names the offset of the first difference, which can be looked up in the section list,
    // whereas the string comparison above prints unreadable bytes.
    for (size_t i = 0; i < bytes.size() && i < expected.size(); ++i)
        if (bytes[i] != expected[i]) {
            ADD_FAILURE() << "first difference at byte " << i;
            break;
        }
    // Reads the stored checksum straight from bytes 8 to 11, which ties the position and the
    // covered range down without the help of WithHeader.
    uint32_t stored;
    std::memcpy(&stored, bytes.data() + 8, 4);
    EXPECT_EQ(stored, ChecksumOf(bytes.data() + 12, bytes.size() - 12));

    TSaveLocation back;
    ASSERT_EQ(ReadSavedGameBytes(bytes, back), SaveFileStatus::kDone);
    // Compares with a newly built record, not with r: writing has cleared the items' add-ons in r,
    // so AsReadBack could no longer add them in.
    EXPECT_TRUE(back == AsReadBack(FilledSaveLocation(sound)));
    EXPECT_EQ(back.m_mapProfileSounds.count("theme"), 1u);
}

// Makes a changed file pass the checksum test, so that the reader gets as far as the sections and
// has to notice the damage there.
std::string FixChecksum(std::string bytes) {
    // Below 12 bytes the header itself is incomplete and there is no whole checksum to replace.
    if (bytes.size() < 12) return bytes;
    uint32_t sum = ChecksumOf(bytes.data() + 12, bytes.size() - 12);
    for (int i = 0; i < 4; ++i) bytes[8 + i] = static_cast<char>(sum >> (8 * i));
    return bytes;
}

TEST(SavedGameBytes, DamagedFilesAreRefusedAndLeaveTheRecordAlone) {
    auto sound = intrusive_ptr<ref_counter>(new CountedSound);
    TSaveLocation source = FilledSaveLocation(sound);
    const std::string good = WriteSavedGameBytes(source);
    TSaveLocation live;
    live.m_srLevel = "kept";
    const TSaveLocation before = live;
    // The same live record is used for all cases, so a refused read that changed even one member
    // fails its own case and those after it. The reader must therefore not touch the record before
    // the whole file has proved readable.
    auto expect = [&](const std::string& bytes, SaveFileStatus status, const std::string& what) {
        EXPECT_EQ(ReadSavedGameBytes(bytes, live), status) << what;
        EXPECT_TRUE(live == before) << what;
    };

    // The length and text of a version take 8 bytes, so this replaces exactly the first 8 bytes of
    // the good file.
    Bytes v143;
    v143.Str("14.3");
    expect(v143.s + good.substr(8), SaveFileStatus::kBadVersion, "14.3");
    // With five characters the header grows to 13 bytes and the rest no longer lines up. The
    // expected status is still the version one, so the version is judged before the checksum.
    Bytes v1440;
    v1440.Str("14.40");
    expect(v1440.s + good.substr(8), SaveFileStatus::kBadVersion, "five-byte version");
    // Flips one bit in one byte at a time, starting with the stored checksum itself. The first 8
    // bytes are left out because damage there concerns the version.
    for (size_t at = 8; at < good.size(); ++at) {
        std::string changed = good;
        changed[at] = static_cast<char>(changed[at] ^ 0x20);
        expect(changed, SaveFileStatus::kBadChecksum, "byte " + std::to_string(at));
    }
    // Tries every shorter length, so the cut falls inside each kind of field. Cuts inside the
    // version, at 4 to 7 bytes for instance, count as a failed read and not as a wrong version.
    for (size_t length = 0; length < good.size(); ++length)
        expect(FixChecksum(good.substr(0, length)), SaveFileStatus::kFailed, "cut at " + std::to_string(length));

    // The length does not fit a signed 32-bit number and only one byte follows it. It has to be
    // compared with the bytes left, as an unsigned value, before any memory is taken.
    Bytes huge;
    huge.U32(0x80000000u).Str("x");
    expect(WithHeader(huge.s), SaveFileStatus::kFailed, "a string of 2^31 bytes");
    // Valid up to the first count of section 6, which then claims 4294967295 entries with no bytes
    // left to hold them.
    Bytes manyLists;
    manyLists.Str("").Str("");
    FixedBlock(manyLists, TSaveLocation());
    manyLists.Str("").Str("").Str("").Flag(false).Flag(true).U32(0xFFFFFFFFu);
    expect(WithHeader(manyLists.s), SaveFileStatus::kFailed, "a count beyond the bytes left");

    // WriteSavedGameBytes still returns bytes for a record that a save would refuse, and that lets
    // this test hand such bytes to the reader.
    TSaveLocation badPart;
    badPart.m_nActivePart = 2;
    expect(WriteSavedGameBytes(badPart), SaveFileStatus::kFailed, "active part 2");
    TSaveLocation threeParts;
    threeParts.m_mapGames[1].m_mapPartGame[2] = 0;
    threeParts.m_mapGames[1].m_mapPartGame[0] = 0;
    expect(WriteSavedGameBytes(threeParts), SaveFileStatus::kFailed, "three per-character values");
}

// Loading into a record already in use does not clear it first. Some sections are merged and
// others replaced, and the expectations below fix which rule each of these sections follows.
TEST(SavedGameBytes, ReadingFillsALiveRecordSectionBySection) {
    TSaveLocation file;
    file.m_mapAchievements = {{"first", 1}, {"second", 2}};
    file.m_mapIdLists = {{0, {3, 4}}, {1, {5}}};
    file.m_mapLocations[1] = LocationState{1, 7, 8, {}, 0, 70, -1};
    file.m_setShownPrompts = {"b"};
    file.m_mapNamedValues = {{"x", 1}};
    file.m_mapUsedGlobalObjects = {{"u", {"1"}}};
    std::string bytes = WriteSavedGameBytes(file);

    TSaveLocation live;
    live.m_mapAchievements = {{"first", 9}};
    live.m_mapLocations[0].nSeconds = 33;
    // The file has no items for location 1, so this one shows whether the location is replaced
    // whole or merged.
    live.m_mapLocations[1].items.push_back(Item{});
    live.m_setShownPrompts = {"a"};
    live.m_mapNamedValues = {{"y", 2}};
    live.m_mapUsedGlobalObjects = {{"v", {"2"}}};
    ASSERT_EQ(ReadSavedGameBytes(bytes, live), SaveFileStatus::kDone);
    // Existing achievements win: "first" stays at 9 although the file says 1, and only the missing
    // "second" is added.
    EXPECT_EQ(live.m_mapAchievements, (std::map<std::string, int>{{"first", 9}, {"second", 2}}));
    EXPECT_EQ(live.m_mapIdLists, file.m_mapIdLists);
    // Location 0 is not in the file and keeps its 33 seconds; location 1 is in the file and is
    // replaced, items included.
    EXPECT_EQ(live.m_mapLocations.at(0).nSeconds, 33);
    EXPECT_EQ(live.m_mapLocations.at(1), file.m_mapLocations.at(1));
    // Shown prompts and named values become the union of both sides.
    EXPECT_EQ(live.m_setShownPrompts, (std::set<std::string>{"a", "b"}));
    EXPECT_EQ(live.m_mapNamedValues, (std::map<std::string, int>{{"x", 1}, {"y", 2}}));
    // Replaced as a whole: the live entry "v" is gone after the read.
    EXPECT_EQ(live.m_mapUsedGlobalObjects, file.m_mapUsedGlobalObjects);
}

// Tries lengths at 4096, one past it and at twice that, so a reader that works in pieces would
// show a lost or doubled byte at a seam. The last case is written with all 5 bytes but comes back
// as "ab", and the sections after it must still line up.
TEST(SavedGameBytes, StringsComeBackWholeUpToAnyNulByte) {
    struct Case {
        std::string written, read;
    } cases[] = {
        {std::string(4096, 'a'), std::string(4096, 'a')},
        {std::string(4097, 'b'), std::string(4097, 'b')},
        {std::string(8192, 'c'), std::string(8192, 'c')},
        {std::string("ab\0cd", 5), "ab"},
    };
    for (const Case& c : cases) {
        TSaveLocation r;
        r.m_srLevel = c.written;
        TSaveLocation back;
        ASSERT_EQ(ReadSavedGameBytes(WriteSavedGameBytes(r), back), SaveFileStatus::kDone);
        EXPECT_EQ(back.m_srLevel, c.read) << c.written.size();
    }
}

// Follows the item counts through a save on both sides, in the record that was written and in the
// one read back.
TEST(SavedGameBytes, ItemsFoldTheirAddOnAndUnsavedFieldsComeBackNew) {
    TSaveLocation r;
    Item key;
    key.name = "key";
    key.count = 3;
    key.countAddOn = 2;
    key.fValueE = 7.0f;
    r.GetLocationState(0).items.push_back(key);
    NamedPoint point;
    point.name = "exit";
    point.point = {1.0f, 2.0f};
    point.secondText = "second";
    r.m_mapNamedPoints["exit"] = point;
    std::string bytes = WriteSavedGameBytes(r);
    // The sum 3 + 2 = 5 goes to the file only. In memory the count stays 3 and the add-on is
    // cleared, so code that goes on using a record after a save sees different numbers from code
    // that loads it.
    EXPECT_EQ(r.m_mapLocations[0].items[0].count, 3);
    EXPECT_EQ(r.m_mapLocations[0].items[0].countAddOn, 0);
    TSaveLocation back;
    ASSERT_EQ(ReadSavedGameBytes(bytes, back), SaveFileStatus::kDone);
    const Item& read = back.m_mapLocations.at(0).items.at(0);
    EXPECT_EQ(read.count, 5);
    EXPECT_EQ(read.countAddOn, 0);
    EXPECT_EQ(read.fValueE, 0.0f);
    // Just the key "exit" survives here: the name, position and second text are not saved, and the
    // saved members were left at their defaults.
    EXPECT_TRUE(back.m_mapNamedPoints.at("exit") == NamedPoint());
}

// Checks which game records survive a read and when one is also placed under a second id. The
// rules depend on the active part, on the record's per-part games and on what the player host
// answers during the read.
TEST(SavedGameBytes, GameRecordsArePlacedByTheirRules) {
    FakePlayerHost host;
    struct Case {
        const char* name;
        int id;
        bool subGame;
        int activePart;
        int part0, part1;
        bool continuing, switching;
        // Ids expected in the map afterwards, in ascending order because they are collected from a
        // std::map.
        std::vector<int> ids;  // records after the read
        int copiedId;          // -1: no copy
    } cases[] = {
        {"record -1 dropped", -1, false, 0, 4, 4, false, false, {}, -1},
        {"no game of the active part 1", 3, false, 1, 4, -1, false, false, {}, -1},
        {"game of the active part 1", 3, false, 1, -1, 4, false, false, {3}, -1},
        {"1500 also under 500", 1500, false, 0, 4, -1, false, false, {500, 1500}, 500},
        {"10500 with switching off", 10500, true, 0, 4, -1, false, false, {500, 10500}, -1},
        {"10500 with switching on", 10500, true, 0, 4, -1, false, true, {500, 10500}, 500},
    };
    for (const Case& c : cases) {
        TSaveLocation file;
        file.m_nActivePart = c.activePart;
        GameStateRecord& g = file.m_mapGames[c.id];
        g.m_nGame = c.id;
        g.m_bSubGame = c.subGame;
        g.m_mapPartGame = {{0, c.part0}, {1, c.part1}};
        g.m_srText1 = "from the file";
        // The host functions refer to the current case and are set again in each round, before the
        // read that asks them.
        GetPlayerHost().continuingGame = [&] { return c.continuing; };
        GetPlayerHost().switchingGame = [&] { return c.switching; };
        TSaveLocation back;
        ASSERT_EQ(ReadSavedGameBytes(WriteSavedGameBytes(file), back), SaveFileStatus::kDone) << c.name;
        std::vector<int> ids;
        for (auto& [id, record] : back.m_mapGames) ids.push_back(id);
        EXPECT_EQ(ids, c.ids) << c.name;
        // The copy under 500 carries the content of the file's record but its own id in m_nGame,
        // while the original keeps 1500 or 10500.
        if (c.copiedId >= 0) {
            EXPECT_EQ(back.m_mapGames.at(c.copiedId).m_nGame, c.copiedId) << c.name;
            EXPECT_EQ(back.m_mapGames.at(c.copiedId).m_srText1, "from the file") << c.name;
            EXPECT_EQ(back.m_mapGames.at(c.id).m_nGame, c.id) << c.name;
        } else if (c.ids.size() == 2) {
            // Without switching, 10500 still brings an entry 500 into being, but it is a plain new
            // record with nothing taken from the file.
            EXPECT_TRUE(back.m_mapGames.at(500) == GameStateRecord()) << c.name;
        }
    }
}

// A per-part game of 999 comes back as -1, while its neighbour 4 is untouched. Part 1 is made
// active because it has a game, since a record without one for the active part would be dropped.
TEST(SavedGameBytes, PerCharacterValue999AndFloatsAreReadAsTheFileSays) {
    TSaveLocation file;
    GameStateRecord& g = file.m_mapGames[3];
    g.m_nGame = 3;
    g.m_mapPartGame = {{0, 999}, {1, 4}};
    file.m_nActivePart = 1;
    // Fractions are cut toward zero, so -2.5 gives -2 and not -3. 1e20 is beyond a 32-bit integer
    // and comes back as 0.
    struct Case {
        float written, read;
    } floats[] = {{1234.9f, 1234.0f}, {-2.5f, -2.0f}, {1e20f, 0.0f}};
    for (const Case& c : floats) {
        g.m_fValue = c.written;
        g.m_mapTimes[1] = {c.written, c.written};
        TSaveLocation back;
        ASSERT_EQ(ReadSavedGameBytes(WriteSavedGameBytes(file), back), SaveFileStatus::kDone);
        const GameStateRecord& r = back.m_mapGames.at(3);
        EXPECT_EQ(r.m_mapPartGame, (std::map<int, int>{{0, -1}, {1, 4}}));
        EXPECT_EQ(r.m_fValue, c.read) << c.written;
        EXPECT_EQ(r.m_mapTimes.at(1), std::make_pair(c.read, c.read)) << c.written;
    }
}

// Gives each test an empty folder whose name contains the process id, so test programs running
// side by side do not share files. The log lies next to the folder, not in it, which keeps it out
// of Files().
struct SavedGameFileTest : ::testing::Test {
    SavedGameFileTest() {
        folder = ::testing::TempDir() + "saved_game_" + std::to_string(getpid());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        file = folder + "/Anna.save";
        ClearLog();
    }
    // Runs even when a failed ASSERT leaves a test early, so replaced file operations do not leak
    // into the next test. The log lets go of its path before the file is deleted.
    ~SavedGameFileTest() override {
        ResetFileOperations();
        GetGameLog().SetPath({});
        std::filesystem::remove_all(folder);
        std::filesystem::remove(folder + ".log");
    }
    void ClearLog() {
        std::filesystem::remove(folder + ".log");
        GetGameLog().SetPath(folder + ".log");
    }
    // The game log's lines without their time stamps.
    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        std::istringstream in(Contents(folder + ".log"));
        // If a line has no tab, find returns npos and npos + 1 wraps to 0, so the whole line is
        // kept.
        for (std::string line; std::getline(in, line);) lines.push_back(line.substr(line.find('\t') + 1));
        return lines;
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
        // A directory is listed in no particular order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }
    // A file that cannot be opened gives an empty string, so a log that was never written counts
    // as having no lines.
    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    FakeProfileQueries profiles;
    std::string folder, file;
    SaveFileStatus status = SaveFileStatus::kFailed;
};

TEST_F(SavedGameFileTest, SaveAndLoadWithStatusesAndTraceLines) {
    TSaveLocation r;
    r.m_srLevel = "garden";
    TSaveLocation back;
    // Loading a missing file returns false with kNoFile and leaves a start line in the traces but
    // no "ended" line.
    EXPECT_FALSE(SaveLoadTSaveLocation(file, back, true, status));
    EXPECT_EQ(status, SaveFileStatus::kNoFile);
    ASSERT_TRUE(SaveLoadTSaveLocation(file, r, false, status));
    EXPECT_EQ(status, SaveFileStatus::kDone);
    EXPECT_EQ(Files(), std::vector<std::string>{"Anna.save"});
    ASSERT_TRUE(SaveLoadTSaveLocation(file, back, true, status));
    EXPECT_EQ(back.m_srLevel, "garden");
    const std::vector<std::string> traces = {"SaveLoadTSaveLocation load", "SaveLoadTSaveLocation save",
                                             "SaveLoadTSaveLocation save ended", "SaveLoadTSaveLocation load",
                                             "SaveLoadTSaveLocation load ended"};
    EXPECT_EQ(profiles.traces, traces);

    // In replay both directions return false yet report kDone, and they touch neither disk nor
    // traces. A caller therefore cannot tell a failure from the return value alone.
    profiles.replay = true;
    profiles.traces.clear();
    r.m_srTrace = "in replay#";
    EXPECT_FALSE(SaveLoadTSaveLocation(folder + "/Other.save", r, false, status));
    EXPECT_EQ(status, SaveFileStatus::kDone);
    EXPECT_FALSE(SaveLoadTSaveLocation(file, back, true, status));
    EXPECT_EQ(status, SaveFileStatus::kDone);
    EXPECT_EQ(Files(), std::vector<std::string>{"Anna.save"});
    EXPECT_TRUE(profiles.traces.empty());
}

// The writer refuses a record exactly when the reader would not give it back: the reader refuses
// the bytes such a record has, or reads them as another record. A refused save writes nothing,
// keeps the file on disk and the record as they were, and says why in one line.
TEST_F(SavedGameFileTest, TheWriterRefusesWhatTheReaderWouldNotGiveBack) {
    struct Case {
        const char* what;
        std::function<void(TSaveLocation&)> change;
        bool refused;
    };
    // The return type is spelled out because a lambda would otherwise return a copy, and the cases
    // would change that copy instead of the record. at() also requires that the filled record has
    // a game 3.
    auto record3 = [](TSaveLocation& s) -> GameStateRecord& { return s.m_mapGames.at(3); };
    const Case cases[] = {
        {"the filled record", [](TSaveLocation&) {}, false},
        {"active player 0", [](TSaveLocation& s) { s.m_nActivePart = 0; }, false},
        {"active player 2", [](TSaveLocation& s) { s.m_nActivePart = 2; }, true},
        {"active player -1", [](TSaveLocation& s) { s.m_nActivePart = -1; }, true},
        {"games of three players", [&](TSaveLocation& s) { record3(s).m_mapPartGame[2] = 5; }, true},
        {"a game of player 1 only", [&](TSaveLocation& s) { record3(s).m_mapPartGame.erase(0); }, true},
        {"no games per player", [&](TSaveLocation& s) { record3(s).m_mapPartGame.clear(); }, true},
        {"games of the players 1 and 5",
         [&](TSaveLocation& s) { record3(s).m_mapPartGame = {{1, 6}, {5, 4}}; }, true},
        {"second values of the players 0 and 2",
         [&](TSaveLocation& s) { record3(s).m_mapPartValue = {{0, 2}, {2, 3}}; }, true},
        {"second values of three players", [&](TSaveLocation& s) { record3(s).m_mapPartValue[2] = 1; }, true},
        {"id lists of three players", [](TSaveLocation& s) { s.m_mapIdLists[2] = {4}; }, true},
        {"an id list of player 1 only", [](TSaveLocation& s) { s.m_mapIdLists.erase(0); }, true},
        {"id lists of the players 0 and 7", [](TSaveLocation& s) { s.m_mapIdLists = {{0, {1}}, {7, {2}}}; }, true},
    };
    auto sound = intrusive_ptr<ref_counter>(new CountedSound);
    TSaveLocation old;
    old.m_srLevel = "the last good save";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TSaveLocation record = FilledSaveLocation(sound);
        // With a trace the accepted saves would create an actions file, and the folder would no
        // longer hold just the one save.
        record.m_srTrace.clear();
        // A pending add-on exposes a refused save that had already begun writing, because writing
        // clears it and the record would no longer be equal.
        record.m_mapLocations.at(0).items.at(0).countAddOn = 2;
        c.change(record);

        // The reader, on the bytes such a record has.
        TSaveLocation bytesOf = record;
        std::string refusal;
        const std::string bytes = WriteSavedGameBytes(bytesOf, &refusal);
        TSaveLocation back;
        // Status alone is not enough. Games {1: 6, 5: 4} are stored as the count 2 and the values
        // 6 and 4, which can only be read as players 0 and 1: a successful read of a different
        // record.
        const bool givenBack = ReadSavedGameBytes(bytes, back) == SaveFileStatus::kDone && back == AsReadBack(record);
        EXPECT_EQ(givenBack, !c.refused);
        EXPECT_EQ(refusal.empty(), !c.refused) << refusal;

        // The writer, over the last good save.
        ASSERT_TRUE(SaveLoadTSaveLocation(file, old, false, status));
        const std::string oldBytes = Contents(file);
        // Drops whatever the setup logged, so the lines counted below come from the save under
        // test.
        ClearLog();
        TSaveLocation saving = record;
        EXPECT_EQ(SaveLoadTSaveLocation(file, saving, false, status), !c.refused);
        if (!c.refused) {
            EXPECT_TRUE(LogLines().empty());
            continue;
        }
        EXPECT_EQ(status, SaveFileStatus::kFailed);
        EXPECT_EQ(Contents(file), oldBytes);
        EXPECT_EQ(Files(), std::vector<std::string>{"Anna.save"});
        EXPECT_TRUE(saving == record);
        ASSERT_EQ(LogLines().size(), 1u);
        // The reason in the log is the same text that WriteSavedGameBytes gave for this record, so
        // both paths must share one check.
        EXPECT_EQ(LogLines()[0], "Saved game " + file + ": not written, " + refusal + "; the file on disk is kept");
    }
}

// Unpacks the chunk at offset at: a 4-byte packed length, a 4-byte unpacked size and then the zlib
// data. It sets next to at + 8 + packed, where the following chunk starts. at is passed by value,
// so callers may hand in the same variable for both.
std::string Inflate(const std::string& chunk, size_t at, size_t* next) {
    uint32_t packed, size;
    std::memcpy(&packed, chunk.data() + at, 4);
    std::memcpy(&size, chunk.data() + at + 4, 4);
    std::string text(size, '\0');
    uLongf length = size;
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(text.data()), &length,
                         reinterpret_cast<const Bytef*>(chunk.data() + at + 8), packed),
              Z_OK);
    *next = at + 8 + packed;
    return text;
}

// An empty trace creates no actions file. Otherwise each save adds its own chunk behind the
// earlier ones and clears the trace, so the next save does not repeat it.
TEST_F(SavedGameFileTest, EverySaveWithATraceAppendsOneChunkAndEmptiesTheTrace) {
    TSaveLocation r;
    ASSERT_TRUE(SaveLoadTSaveLocation(file, r, false, status));
    EXPECT_EQ(Files(), std::vector<std::string>{"Anna.save"});
    r.m_srTrace = "first#";
    ASSERT_TRUE(SaveLoadTSaveLocation(file, r, false, status));
    EXPECT_TRUE(r.m_srTrace.empty());
    r.m_srTrace = "second#second#";
    ASSERT_TRUE(SaveLoadTSaveLocation(file, r, false, status));
    std::string actions = Contents(folder + "/Anna.actions");
    size_t at = 0;
    EXPECT_EQ(Inflate(actions, at, &at), "first#");
    EXPECT_EQ(Inflate(actions, at, &at), "second#second#");
    // The last chunk ends exactly at the end of the file, so nothing stands behind or between the
    // chunks.
    EXPECT_EQ(at, actions.size());
}

// One chunk of exactly `bytes` bytes, whose compressed part is filler (only its length is read
// before the next chunk).
std::string FillerChunk(size_t bytes) {
    Bytes b;
    // The header counts as 8 of the bytes asked for. A smaller argument is not allowed, as the
    // unsigned subtraction would wrap to a huge length.
    b.U32(static_cast<uint32_t>(bytes - 8)).U32(0);
    return b.s + std::string(bytes - 8, 'x');
}

// A program killed while it appended left the first bytes of a chunk, or of its header, at the end
// of the actions file (here as a new start finds them): the next save names the file and how much
// it cuts off, and its chunk follows the whole ones, so every chunk reads on to the end.
TEST_F(SavedGameFileTest, ATornChunkAtTheEndOfTheActionsFileIsCutOffBeforeTheNextOne) {
    // Three bytes end inside the first length field; eleven are a whole 8-byte header and 3 bytes
    // of packed data.
    for (const size_t torn : {size_t{3}, size_t{11}}) {
        SCOPED_TRACE(torn);
        std::filesystem::remove(folder + "/Anna.actions");
        TSaveLocation r;
        r.m_srTrace = "first#";
        ASSERT_TRUE(SaveLoadTSaveLocation(file, r, false, status));
        const std::string whole = Contents(folder + "/Anna.actions");
        // The stream is a temporary, so it is closed and its bytes are on disk before the next
        // save looks at the file.
        std::ofstream(folder + "/Anna.actions", std::ios::binary | std::ios::app)
            << MakeActionsChunk("cut short#cut short#").substr(0, torn);
        ClearLog();

        r.m_srTrace = "second#";
        ASSERT_TRUE(SaveLoadTSaveLocation(file, r, false, status));
        const std::string actions = Contents(folder + "/Anna.actions");
        size_t at = 0;
        EXPECT_EQ(Inflate(actions, at, &at), "first#");
        EXPECT_EQ(Inflate(actions, at, &at), "second#");
        EXPECT_EQ(at, actions.size());
        ASSERT_EQ(LogLines().size(), 1u);
        EXPECT_EQ(LogLines()[0], "File " + folder + "/Anna.actions: its last " + std::to_string(torn) +
                                     " bytes are a torn chunk; they are cut off, the " + std::to_string(whole.size()) +
                                     " bytes of whole chunks before them stay");

        // Its own appends are not looked at again.
        ClearLog();
        r.m_srTrace = "third#";
        ASSERT_TRUE(SaveLoadTSaveLocation(file, r, false, status));
        EXPECT_TRUE(LogLines().empty());
        // The whole chunks add up to the full file size, so the third append left no torn rest.
        EXPECT_EQ(WholeActionsChunksLength(Contents(folder + "/Anna.actions")),
                  std::filesystem::file_size(folder + "/Anna.actions"));
    }
}

TEST_F(SavedGameFileTest, AFullActionsFileIsMovedAsideAndAFailedAppendStillSaves) {
    // The filler is one whole chunk, so it is not cut off as a torn one and only its size matters.
    std::ofstream(folder + "/Anna.actions", std::ios::binary) << FillerChunk(kActionsFileLimit);
    TSaveLocation r;
    r.m_srTrace = "at the limit#";  // a file exactly at the limit still takes one more chunk
    ASSERT_TRUE(SaveLoadTSaveLocation(file, r, false, status));
    EXPECT_FALSE(std::filesystem::exists(folder + "/Anna.actions.1"));
    // The size has just passed the limit, and that makes the next save move the file to ".1" and
    // start a new one.
    const auto full = std::filesystem::file_size(folder + "/Anna.actions");
    EXPECT_GT(full, kActionsFileLimit);

    r.m_srTrace = "after the limit#";
    ASSERT_TRUE(SaveLoadTSaveLocation(file, r, false, status));
    EXPECT_EQ(std::filesystem::file_size(folder + "/Anna.actions.1"), full);
    size_t at = 0;
    EXPECT_EQ(Inflate(Contents(folder + "/Anna.actions"), 0, &at), "after the limit#");

    // Refuses only opens for appending, which hits the actions file and lets the save itself
    // through. The captured copy holds the system functions, so the hook does not call itself.
    GetFileOperations().open = [system = SystemFileOperations()](const char* path, int flags, mode_t mode) {
        return (flags & O_APPEND) ? (errno = EACCES, -1) : system.open(path, flags, mode);
    };
    r.m_srTrace = "lost#";
    r.m_srLevel = "saved anyway";
    EXPECT_TRUE(SaveLoadTSaveLocation(file, r, false, status));
    // The trace is emptied although its chunk could not be written, so the lost part is not tried
    // again with the next save.
    EXPECT_TRUE(r.m_srTrace.empty());
    ResetFileOperations();
    TSaveLocation back;
    ASSERT_TRUE(SaveLoadTSaveLocation(file, back, true, status));
    EXPECT_EQ(back.m_srLevel, "saved anyway");
}

// A save that stops at any step leaves a file that loads as the old state or the new one.
TEST_F(SavedGameFileTest, ASaveFailingAtAnyStepLosesNothing) {
    auto sound = intrusive_ptr<ref_counter>(new CountedSound);
    TSaveLocation oldState;
    oldState.m_srLevel = "old";
    TSaveLocation newState = FilledSaveLocation(sound);
    // Without a trace no actions file is written, so the steps counted below belong to the saved
    // game alone.
    newState.m_srTrace.clear();
    const std::string newBytes = WriteSavedGameBytes(newState);
    // Round n lets the n-th file operation fail and the others succeed. The loop ends with the
    // first round in which the save finishes before reaching that step.
    for (int failAt = 1;; ++failAt) {
        ResetFileOperations();
        TSaveLocation old = oldState;
        ASSERT_TRUE(SaveLoadTSaveLocation(file, old, false, status));
        int step = 0;
        bool failed = false;
        // The hooks copy this lambda, but step and failed are captured by reference, so all five
        // hooks advance one shared counter.
        auto fails = [&] {
            if (++step != failAt) return false;
            failed = true;
            return true;
        };
        FileOperations& ops = GetFileOperations();
        FileOperations system = SystemFileOperations();
        ops.open = [=](const char* p, int f, mode_t m) { return fails() ? (errno = EIO, -1) : system.open(p, f, m); };
        // At most 1000 bytes go out per call, so 2500 bytes would need three writes and the writer
        // has to carry on after a short one.
        ops.write = [=](int fd, const void* b, size_t n) -> ssize_t {
            // Several short writes, each a step of its own.
            return fails() ? (errno = ENOSPC, -1) : system.write(fd, b, n > 1000 ? 1000 : n);
        };
        ops.fsync = [=](int fd) { return fails() ? (errno = EIO, -1) : system.fsync(fd); };
        // Closes the descriptor for real before reporting the error; otherwise each round that
        // fails here would leak one.
        ops.close = [=](int fd) {
            int r = system.close(fd);
            return fails() ? (errno = EIO, -1) : r;
        };
        ops.rename = [=](const char* a, const char* b) { return fails() ? (errno = EIO, -1) : system.rename(a, b); };
        TSaveLocation saving = newState;
        bool saved = SaveLoadTSaveLocation(file, saving, false, status);
        // The load that follows must use the real operations, or it would run into the same
        // counter.
        ResetFileOperations();
        TSaveLocation back;
        ASSERT_TRUE(SaveLoadTSaveLocation(file, back, true, status)) << "step " << failAt;
        bool isOld = back == AsReadBack(oldState);
        bool isNew = back == AsReadBack(newState);
        EXPECT_TRUE(isOld || isNew) << "step " << failAt;
        if (failed) {
            // A save that reports success must have left the new state. The reverse is allowed: a
            // step that fails after the rename may report failure with the new file already in
            // place.
            EXPECT_FALSE(saved && isOld) << "step " << failAt;
        }
        if (!failed) {
            EXPECT_TRUE(saved && isNew);
            // Ending at round n means that the save took n - 1 steps, so there were at least five.
            // If the save bypassed the hooks, the loop would end in round 1 having tested nothing.
            EXPECT_GT(failAt, 5);
            break;
        }
    }
    EXPECT_EQ(Contents(file), newBytes);
}

}  // namespace
