#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/Utf8.h"

TEST(Utf8, ValidTextRoundTrips)
{
    struct Case { std::string narrow; std::wstring wide; };
    const std::vector<Case> cases = {
        {"", L""},
        {"GameTitle", L"GameTitle"},
        {"\xC3\xA9", L"\u00E9"},                          // two bytes
        {"\xE2\x82\xAC 5", L"\u20AC 5"},                  // three bytes
        {"\xF0\x9F\x8E\xB2", std::wstring(1, wchar_t(0x1F3B2))},  // four bytes, one unit
        {"\xEF\xBF\xBF", std::wstring(1, wchar_t(0xFFFF))},
        {"\xF4\x8F\xBF\xBF", std::wstring(1, wchar_t(0x10FFFF))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToWide(c.narrow), c.wide) << c.narrow;
        EXPECT_EQ(ToNarrow(c.wide), c.narrow) << c.narrow;
    }
}

// Each malformed sequence becomes one U+FFFD and never swallows the character after it.
TEST(Utf8, InvalidBytesBecomeReplacementCharacters)
{
    const std::wstring R(1, L'\uFFFD');
    struct Case { std::string narrow; std::wstring wide; const char* why; };
    const std::vector<Case> cases = {
        {"a\x80z", L"a" + R + L"z", "stray continuation byte"},
        {"a\xC3", L"a" + R, "truncated at the end"},
        {"\xC3z", R + L"z", "lead byte followed by ASCII"},
        {"\xE2\x82z", R + L"z", "truncated three-byte sequence"},
        {"\xC0\xAF", R + R, "overlong slash"},
        {"\xE0\x80\xAF", R + R + R, "overlong three-byte form"},
        {"\xED\xA0\x80", R + R + R, "encoded surrogate"},
        {"\xF4\x90\x80\x80", R + R + R + R, "past U+10FFFF"},
        {"\xFF\xFEok", R + R + L"ok", "bytes never used"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToWide(c.narrow), c.wide) << c.why;
}

TEST(Utf8, InvalidWideUnitsBecomeReplacementCharacters)
{
    const std::string R = "\xEF\xBF\xBD";
    EXPECT_EQ(ToNarrow(std::wstring{L'a', wchar_t(0xD800), L'b'}), "a" + R + "b");
    EXPECT_EQ(ToNarrow(std::wstring{wchar_t(0x110000)}), R);
    EXPECT_EQ(ToNarrow(std::wstring(1, L'\u00E9')), "\xC3\xA9");
}

TEST(Utf8, ZeroUnitEndsTheResult)
{
    EXPECT_EQ(ToWide(std::string("ab\0cd", 5)), L"ab");
    EXPECT_EQ(ToNarrow(std::wstring(L"ab\0cd", 5)), "ab");
}

TEST(Utf8, ResultsStopAt4095UnitsWithoutSplittingACharacter)
{
    EXPECT_EQ(ToWide(std::string(5000, 'a')).size(), 4095u);
    EXPECT_EQ(ToNarrow(std::wstring(5000, L'a')).size(), 4095u);

    // 2047 two-byte characters fill 4094 bytes; the next one would need 4096, so it is left out.
    const std::string cut = ToNarrow(std::wstring(3000, L'\u00E9'));
    EXPECT_EQ(cut.size(), 4094u);
    EXPECT_EQ(ToWide(cut), std::wstring(2047, L'\u00E9'));
}

TEST(Utf8, CodePageConversionsAreUtf8Here)
{
    std::string out = "kept";
    EXPECT_FALSE(Utf8ToAnsi(nullptr, &out, 10));
    EXPECT_EQ(out, "kept");
    EXPECT_FALSE(Utf8ToAnsi("x", nullptr, 10));
    EXPECT_FALSE(Utf8ToAnsi("x", &out, 0));
    EXPECT_EQ(out, "kept");

    EXPECT_TRUE(Utf8ToAnsi("Caf\xC3\xA9", &out, 1));
    EXPECT_EQ(out, "Caf\xC3\xA9");
    EXPECT_TRUE(AnsiToUtf8("a\x80", out));
    EXPECT_EQ(out, "a\xEF\xBF\xBD");
    EXPECT_TRUE(Utf8StringToAnsi("", out));
    EXPECT_EQ(out, "");
    EXPECT_TRUE(Utf8StringToAnsi("Anna", out));
    EXPECT_EQ(out, "Anna");
}
