/*
 * Checks small engine helpers one by one: byte comparison, a countdown timer, string tests and
 * narrowing, file lookup, vector arithmetic and the shortcut to an engine setting. The tests share
 * no fixture. Two of them reach outside their own variables, one to a temporary folder named by
 * process id, the other to the engine instance, and each lets go of it in its last line.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/system/Engine_Impl.h"
#include "engine/util/EngineState.h"
#include "engine/util/SmallUtils.h"
#include "engine/util/engVector.h"

TEST(CompareMemory, ComparesBytesAsUnsigned)
{
    struct Case { std::string a, b; size_t length; int expected; };
    // The length limits the comparison: "abc" and "abd" are equal over 2 bytes, and any two inputs
    // are equal over 0.
    const std::vector<Case> cases = {
        {"abc", "abd", 3, -1},
        {"abd", "abc", 3, 1},
        {"abc", "abd", 2, 0},
        {"abc", "xyz", 0, 0},
        {"\x80", "\x7F", 1, 1},   // a signed comparison would answer -1
        {"\x7F", "\xFF", 1, -1},
        {"zzzz", "zzzz", 4, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompareMemory(c.a.data(), c.b.data(), c.length), c.expected) << c.a << " vs " << c.b;
}

TEST(TimerCountDown, CountsDownThenResets)
{
    float timer = 0.01f;
    // The answer depends on the timer before the step, not after it: 0.01 is above 0, so the call
    // returns true although it leaves -0.01. The next call finds it not above 0, resets it to 1.5
    // and returns false.
    EXPECT_TRUE(TimerCountDown(0.02f, &timer, 1.5f));
    EXPECT_FLOAT_EQ(timer, -0.01f);
    EXPECT_FALSE(TimerCountDown(0.02f, &timer, 1.5f));
    EXPECT_FLOAT_EQ(timer, 1.5f);
    EXPECT_TRUE(TimerCountDown(0.5f, &timer, 1.5f));
    EXPECT_FLOAT_EQ(timer, 1.0f);

    float zero = 0.0f;  // exactly 0 is not "above 0"
    EXPECT_FALSE(TimerCountDown(0.1f, &zero, 2.0f));
    EXPECT_FLOAT_EQ(zero, 2.0f);
    EXPECT_FALSE(TimerCountDown(0.1f, nullptr, 2.0f));
}

TEST(SmallUtils, StringTestsAndLowByteNarrowing)
{
    EXPECT_TRUE(StringEqualsCStr("abc", "abc"));
    EXPECT_FALSE(StringEqualsCStr("abc", "abcd"));
    // The view holds four bytes with a zero in the middle, so a comparison that stopped at the
    // zero would wrongly match "ab".
    EXPECT_FALSE(StringEqualsCStr(std::string_view("ab\0c", 4), "ab"));
    EXPECT_FALSE(StringEqualsCStr("", nullptr));
    EXPECT_TRUE(StringEqualsCStr("", ""));

    // Each wide character keeps its low byte: U+00E9 becomes E9, and U+0141 becomes 41, the letter
    // 'A'.
    EXPECT_EQ(NarrowByLowByte(L"Ab\u00E9\u0141"), std::string("Ab\xE9\x41", 4));
    EXPECT_EQ(NarrowByLowByte(L""), "");
}

TEST(SmallUtils, FileExistsOnDiskForgivesCaseAndBackslashes)
{
    const auto base = std::filesystem::temp_directory_path() /
                      ("corvane_exists_" + std::to_string(::getpid()));
    std::filesystem::create_directories(base / "Data" / "Scripts");
    std::ofstream(base / "Data" / "Scripts" / "animations.xml") << "<a/>";

    const std::string root = base.string();
    EXPECT_TRUE(FileExistsOnDisk(root + "/Data/Scripts/animations.xml"));
    EXPECT_TRUE(FileExistsOnDisk(root + "/data/scripts/Animations.XML"));
    EXPECT_TRUE(FileExistsOnDisk(root + "\\DATA\\Scripts"));  // folders count too
    EXPECT_FALSE(FileExistsOnDisk(root + "/Data/Scripts/missing.xml"));
    EXPECT_FALSE(FileExistsOnDisk(""));
    std::filesystem::remove_all(base);
}

TEST(engVector, Operations)
{
    engVector a{3, 4};
    const engVector b{1, -2};
    EXPECT_EQ(a + b, (engVector{4, 2}));
    EXPECT_EQ(a - b, (engVector{2, 6}));
    EXPECT_EQ(a * 2.0f, (engVector{6, 8}));
    // 3 * 1 + 4 * -2 = -5.
    EXPECT_FLOAT_EQ(a.Dot(b), -5.0f);
    EXPECT_FLOAT_EQ(a.Length(), 5.0f);
    EXPECT_NE(a, b);
    a += b;
    EXPECT_EQ(a, (engVector{4, 2}));
    a *= 0.5f;
    EXPECT_EQ(a, (engVector{2, 1}));
    a.Clear();
    EXPECT_EQ(a, engVector{});
}

TEST(SmallUtils, EngineStateShortcut)
{
    // This holds only while nothing earlier in the process has left an engine alive, so it must
    // come before Instance().
    EXPECT_EQ(GetEngineStateInt(StateSampleRate), 0);  // no engine yet
    Engine_Impl* engine = Engine_Impl::Instance();
    engine->System_SetStateInt(StateSampleRate, 22050);
    EXPECT_EQ(GetEngineStateInt(StateSampleRate), 22050);
    engine->Release();
}
