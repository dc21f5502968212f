/*
 * Converts texts between UTF-8 bytes and wide strings and checks the results in both directions.
 * The wide side holds one character per unit, so the expected values need a wchar_t that can take
 * 0x10FFFF. Malformed input never fails a conversion: it turns into U+FFFD, a zero unit ends the
 * result, and long results stop at a fixed number of units. The later tests move the same
 * sequences across block and length limits, where a fast path could differ from the plain one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/Utf8.h"

// Each pair is checked both ways. For C3 A9 the payload bits are 3 and 0x29, and 3 * 64 + 41 =
// 233, which is U+00E9.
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
    // The number of replacements depends on how far a sequence could still have become valid. E2
    // 82 is a proper beginning, so both bytes share one U+FFFD. C0 can begin nothing, and 80 may
    // not follow E0, so there each byte is replaced by itself.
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
    // U+FFFD written in UTF-8, three bytes for each unit that is no character: here a lone
    // surrogate and a value just past 0x10FFFF.
    const std::string R = "\xEF\xBF\xBD";
    EXPECT_EQ(ToNarrow(std::wstring{L'a', wchar_t(0xD800), L'b'}), "a" + R + "b");
    EXPECT_EQ(ToNarrow(std::wstring{wchar_t(0x110000)}), R);
    EXPECT_EQ(ToNarrow(std::wstring(1, L'\u00E9')), "\xC3\xA9");
}

TEST(Utf8, ZeroUnitEndsTheResult)
{
    // The explicit length of 5 puts the zero inside the string; without it the constructor would
    // stop there and test nothing.
    EXPECT_EQ(ToWide(std::string("ab\0cd", 5)), L"ab");
    EXPECT_EQ(ToNarrow(std::wstring(L"ab\0cd", 5)), "ab");
}

TEST(Utf8, ResultsStopAt4095UnitsWithoutSplittingACharacter)
{
    // The limit counts units of the result: wide characters in one direction, bytes in the other.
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
    // A null argument or a size of 0 is refused before the output is touched, so the old text
    // survives.
    EXPECT_FALSE(Utf8ToAnsi(nullptr, &out, 10));
    EXPECT_EQ(out, "kept");
    EXPECT_FALSE(Utf8ToAnsi("x", nullptr, 10));
    EXPECT_FALSE(Utf8ToAnsi("x", &out, 0));
    EXPECT_EQ(out, "kept");

    // Any size above 0 would not be needed in full: with 1 given, all five bytes still arrive.
    EXPECT_TRUE(Utf8ToAnsi("Caf\xC3\xA9", &out, 1));
    EXPECT_EQ(out, "Caf\xC3\xA9");
    // The bytes are checked as UTF-8 rather than copied, so a stray 80 comes out as the three
    // bytes of U+FFFD.
    EXPECT_TRUE(AnsiToUtf8("a\x80", out));
    EXPECT_EQ(out, "a\xEF\xBF\xBD");
    EXPECT_TRUE(Utf8StringToAnsi("", out));
    EXPECT_EQ(out, "");
    EXPECT_TRUE(Utf8StringToAnsi("Anna", out));
    EXPECT_EQ(out, "Anna");
}

// ASCII runs are widened eight bytes at a time: every kind of sequence must decode the same
// wherever it falls against those blocks, and a zero byte must end the text at any position.
TEST(Utf8, SequencesDecodeTheSameAtEveryOffset)
{
    const std::wstring R(1, L'\uFFFD');
    struct Case { std::string narrow; std::wstring wide; };
    const std::vector<Case> cases = {
        {"\xC3\xA9", L"\u00E9"},
        {"\xE2\x82\xAC", L"\u20AC"},
        {"\xF0\x9F\x8E\xB2", std::wstring(1, wchar_t(0x1F3B2))},
        {"\x80", R},
        {"\xC3", R},
        {"\xE2\x82", R},
        {"\xF0\x9F\x8E", R},
        {"\xC0\xAF", R + R},
        {"\xED\xA0\x80", R + R + R},
        {"\xFF", R},
        {"\x7F", L"\x7F"},
        {"\x01", L"\x01"},
    };
    for (const auto& c : cases) {
        // 0 to 17 leading letters put the sequence at every position of two eight-byte blocks and
        // just beyond them.
        for (size_t lead = 0; lead <= 17; ++lead) {
            // Nothing after it, a short rest, or a full block and one more byte.
            for (size_t trail : {0u, 1u, 9u}) {
                const std::string narrow = std::string(lead, 'x') + c.narrow + std::string(trail, 'y');
                const std::wstring wide = std::wstring(lead, L'x') + c.wide + std::wstring(trail, L'y');
                EXPECT_EQ(ToWide(narrow), wide) << "after " << lead << " bytes, " << trail << " after";
            }
        }
    }

    // 36 letters make four full blocks and a rest of four, so the zero falls into both.
    const std::string letters = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (size_t zero = 0; zero < letters.size(); ++zero) {
        std::string narrow = letters;
        narrow[zero] = '\0';
        EXPECT_EQ(ToWide(narrow), std::wstring(letters.begin(), letters.begin() + zero)) << "zero at " << zero;
        narrow[zero] = '\xC3';  // a lead byte cut off by a zero: replaced, then the text ends
        // The inserted zero follows the lead byte and pushes the rest back by one. With zero = 2
        // the bytes are a, b, C3, 00, d and so on, and the result is "ab" plus one U+FFFD.
        narrow.insert(zero + 1, 1, '\0');
        EXPECT_EQ(ToWide(narrow), std::wstring(letters.begin(), letters.begin() + zero) + R) << "lead at " << zero;
    }
}

TEST(Utf8, LimitHoldsWhereverTheLastCharacterFalls)
{
    // Moves the euro sign over the limit of 4095 units: after 4094 letters it is the last unit
    // kept, after 4095 it is dropped. It counts as one unit although it takes three bytes.
    for (size_t run = 4080; run <= 4100; ++run) {
        const std::string narrow = std::string(run, 'a') + "\xE2\x82\xAC" + std::string(20, 'b');
        const std::wstring all = std::wstring(run, L'a') + L"\u20AC" + std::wstring(20, L'b');
        EXPECT_EQ(ToWide(narrow), all.substr(0, kMaxConvertedUnits)) << "run of " << run;
    }
    // A reused result that was longer keeps nothing of its old text.
    std::wstring out(6000, L'z');
    ToWide("short", out);
    EXPECT_EQ(out, L"short");
}
