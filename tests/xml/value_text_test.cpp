// Text forms of numbers, booleans and strings in XML records.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <string>
#include <limits>
#include <random>

#include "xml/ValueText.h"

using pugi::ValueFromText;
using pugi::ValueToText;

namespace {

// Pairs a text with what the destination must hold after reading it. Where the reader is meant to
// refuse the text, the expected value is kKept, so one equality check covers both outcomes.
template <class V>
struct ReadCase {
    const char* text;
    V expected;
};

// 123 stands for the destination's earlier value: a text with no digits, or a number out of the
// type's range, leaves it as it was.
constexpr int kKept = 123;

// Blanks before the number are skipped, then come one optional sign and decimal digits up to the
// first other character. So "010" is ten and not octal, "0x1A" stops at the x and gives 0, and "-
// 5" has no digit straight after its sign. A number one past either end of the int range is
// refused, not clamped.
TEST(XmlValueText, ReadsIntegersLikeCStreamsAndLeavesJunkAlone) {
    const ReadCase<int> cases[] = {
        {"42", 42},          {"  42", 42},       {"42abc", 42},       {"  42abc", 42},
        {"\t\n\v\f\r7", 7},  {"010", 10},        {"0x1A", 0},         {"+7", 7},
        {"-13", -13},        {"3.7", 3},         {"42 ", 42},         {"abc", kKept},
        {"", kKept},         {"-", kKept},       {"- 5", kKept},      {"+-5", kKept},
        {"2147483647", 2147483647},              {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", kKept}, {"-2147483649", kKept}, {"99999999999999999999999", kKept},
    };
    for (const auto& c : cases) {
        // Set anew for each case, or a refused text would show the result of the case before it.
        int value = kKept;
        ValueFromText(c.text, value);
        EXPECT_EQ(value, c.expected) << '"' << c.text << '"';
    }
}

// A minus sign negates modulo 4294967296, so "-4294967295" gives 4294967296 - 4294967295 = 1. The
// digits themselves must still fit in 32 bits: "4294967296" is refused and does not wrap to 0.
TEST(XmlValueText, ReadsUnsignedWithNegationModulo32Bits) {
    const ReadCase<unsigned int> cases[] = {
        {"-1", 4294967295u}, {"4294967295", 4294967295u}, {"4294967296", kKept},
        {"-4294967295", 1},  {" 12x", 12},                {"x", kKept},
    };
    for (const auto& c : cases) {
        unsigned int value = kKept;
        ValueFromText(c.text, value);
        EXPECT_EQ(value, c.expected) << '"' << c.text << '"';
    }
}

// An exponent mark without digits is left unread, so "1e" is 1. The words inf and nan are not
// taken as numbers, and a value too large for float leaves the destination alone, while "1e-45"
// still rounds to the smallest denormal.
TEST(XmlValueText, ReadsFloatsWithPointAndExponent) {
    const ReadCase<float> cases[] = {
        {"2.5", 2.5f},   {" .5", 0.5f},   {"5.", 5.f},      {"1e3", 1000.f}, {"1E-2", 0.01f},
        {"-2", -2.f},    {"+1.5", 1.5f},  {"1e", 1.f},      {"1.5x", 1.5f},  {"0.1", 0.1f},
        {"inf", kKept},  {"nan", kKept},  {"infinity", kKept}, {"abc", kKept}, {".", kKept},
        {"1e39", kKept}, {"-1e39", kKept}, {"0x10", 0.f},   {"", kKept},
        {"3.4028235e38", std::numeric_limits<float>::max()},
        {"1e-45", std::numeric_limits<float>::denorm_min()},
    };
    for (const auto& c : cases) {
        float value = kKept;
        ValueFromText(c.text, value);
        EXPECT_EQ(value, c.expected) << '"' << c.text << '"';
    }
}

// Decimal texts of every length around seven digits, with the point anywhere or nowhere, with and
// without a sign, an exponent or trailing junk, read to the float std::from_chars rounds them to.
TEST(XmlValueText, DecimalsReadAsTheStandardReaderRoundsThem) {
    // std::from_chars takes no plus sign, so the sign is cut off first and the minus applied
    // afterwards. Negating the float also turns "-0" into negative zero, which the bit comparison
    // below expects.
    auto standard = [](std::string text) {
        const bool negative = !text.empty() && text[0] == '-';
        const char* begin = text.data() + (negative || (!text.empty() && text[0] == '+'));
        float value = 0;
        std::from_chars(begin, text.data() + text.size(), value);
        return negative ? -value : value;
    };
    // 16777217 is the first whole number a float can't hold: it lies halfway between 16777216 and
    // 16777218 and rounds to the even one, 16777216. Seven, eight and nine digit texts sit side by
    // side here because float precision runs out in that range.
    const char* cases[] = {"9999999", "99999999", "16777217", "1677721.7", "0.3", "0.1234567", "0.12345678",
                           "000000001", "1234.567", "5.", ".5", "-0.75", "+384.5", "0", "-0", "1.5e2", "1.5E-1",
                           "7654321x", "0.0000001"};
    for (const char* text : cases) {
        float value = 123;
        ValueFromText(text, value);
        // Bits are compared because 0 == -0 is true for floats and would hide a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(value), std::bit_cast<std::uint32_t>(standard(text))) << text;
    }
    // The seed is fixed, so a failing text turns up again on the next run.
    std::mt19937 random(11);
    for (int i = 0; i < 200000; ++i) {
        const int length = 1 + static_cast<int>(random() % 9);
        std::string text = random() % 2 ? "-" : "";
        // The point goes before digit number point, and the two highest values are never reached
        // by k. With length 3 the range is 0 to 4, where 3 and 4 give digits alone. A point after
        // the last digit is therefore left to the fixed texts above.
        const int point = static_cast<int>(random() % (length + 2));
        for (int k = 0; k < length; ++k) {
            if (k == point) text += '.';
            text += static_cast<char>('0' + random() % 10);
        }
        float value = 123;
        ValueFromText(text.c_str(), value);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(value), std::bit_cast<std::uint32_t>(standard(text))) << text;
    }
}

// Each destination starts with a value other than its type's default, so a reader that reset it
// would be noticed. Only bool is written on null, and it becomes false.
TEST(XmlValueText, NullTextLeavesNumbersAndStringsButClearsBool) {
    int i = 9;
    unsigned int u = 9;
    float f = 9;
    std::string s = "keep";
    std::wstring w = L"keep";
    bool b = true;
    ValueFromText(nullptr, i);
    ValueFromText(nullptr, u);
    ValueFromText(nullptr, f);
    ValueFromText(nullptr, s);
    ValueFromText(nullptr, w);
    ValueFromText(nullptr, b);
    EXPECT_EQ(i, 9);
    EXPECT_EQ(u, 9u);
    EXPECT_EQ(f, 9.f);
    EXPECT_EQ(s, "keep");
    EXPECT_EQ(w, L"keep");
    EXPECT_FALSE(b);
}

// The match is exact in case and length, so a blank on either side makes the text false. Unlike
// the number readers, any other text writes false instead of keeping the old value.
TEST(XmlValueText, OnlyOneTrueAndYesAreTrue) {
    const ReadCase<bool> cases[] = {
        {"1", true},      {"true", true},  {"yes", true},   {"TRUE", false}, {"True", false},
        {"Yes", false},   {"no", false},   {" 1", false},   {"1 ", false},   {"false", false},
        {"", false},      {"0", false},    {"2", false},
    };
    for (const auto& c : cases) {
        // Starting from the opposite of the expected value makes a reader that writes nothing fail
        // in every case.
        bool value = !c.expected;
        ValueFromText(c.text, value);
        EXPECT_EQ(value, c.expected) << '"' << c.text << '"';
    }
}

TEST(XmlValueText, StringsAreTakenExactly) {
    std::string s;
    ValueFromText("  word  ", s);
    EXPECT_EQ(s, "  word  ");
    EXPECT_EQ(ValueToText(std::string("  word  ")), "  word  ");
}

// The text holds UTF-8 sequences of one, two, three and four bytes, so each length is converted
// both ways.
TEST(XmlValueText, WideStringsConvertFromAndToUtf8) {
    const std::string utf8 = "Caf\xC3\xA9 \xD0\x9F\xD1\x80\xD0\xB8 \xE2\x82\xAC \xF0\x9F\x8E\xB2";
    const std::wstring wide = L"Caf\u00E9 \u041F\u0440\u0438 \u20AC \U0001F3B2";
    std::wstring read;
    ValueFromText(utf8.c_str(), read);
    EXPECT_EQ(read, wide);
    EXPECT_EQ(ValueToText(wide), utf8);
    // Bytes that are not UTF-8 become replacement characters instead of being dropped or crashing.
    ValueFromText("a\xFF" "b\xC3", read);
    // The stray byte FF and the lead byte C3, cut off by the end of the text, give one replacement
    // character each, and the b between them survives. The literal is split before the b because b
    // is a hex digit and would be taken into the escape.
    EXPECT_EQ(read, L"a\uFFFDb\uFFFD");
}

TEST(XmlValueText, WritesIntegersAndBooleans) {
    EXPECT_EQ(ValueToText(0), "0");
    EXPECT_EQ(ValueToText(-5), "-5");
    // The smallest int has no positive counterpart, so a writer that negated it first would
    // overflow.
    EXPECT_EQ(ValueToText(std::numeric_limits<int>::min()), "-2147483648");
    EXPECT_EQ(ValueToText(4294967295u), "4294967295");
    EXPECT_EQ(ValueToText(true), "1");
    EXPECT_EQ(ValueToText(false), "0");
}

// The exponent form starts where the number needs more digits than are being written: 100000 fits
// in six, 1e6 does not. 16777216 needs nine digits to read back, and with nine allowed it stays
// plain. Small values switch to the exponent below 0.0001.
TEST(XmlValueText, WritesFloatsWithSixDigitsUnlessMoreAreNeeded) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.1f, "0.1"},           {1.5f, "1.5"},         {100000.f, "100000"}, {0.0001f, "0.0001"},
        {-2.f, "-2"},            {0.f, "0"},            {1e6f, "1e+06"},      {1e-5f, "1e-05"},
        {2.5e-7f, "2.5e-07"},    {1234.5f, "1234.5"},
        // Six significant digits would not read back to the same float: nine are written.
        {3.14159265f, "3.14159274"}, {123456.7f, "123456.703"}, {16777216.f, "16777216"},
    };
    for (const auto& c : cases) EXPECT_EQ(ValueToText(c.value), c.text);
}

TEST(XmlValueText, EveryFiniteFloatSurvivesWriteAndRead) {
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        // Random bit patterns spread over all exponents, denormals included, which random decimal
        // values would hardly reach. Infinities and NaNs are skipped since the reader refuses
        // their texts.
        float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (!std::isfinite(value)) continue;
        float back = 0;
        ValueFromText(ValueToText(value).c_str(), back);
        ASSERT_EQ(back, value) << ValueToText(value);
    }
}

}  // namespace
