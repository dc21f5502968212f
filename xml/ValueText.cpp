#include "xml/ValueText.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>
#include <system_error>

#include "engine/text/Utf8.h"

namespace pugi {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

const char* SkipSpace(const char* p) {
    while (IsSpace(*p)) ++p;
    return p;
}

// Reads an optional sign and decimal digits. Returns false when there are no digits or the
// magnitude exceeds `limit`.
bool ReadDecimal(const char* text, std::uint64_t limit, bool& negative, std::uint64_t& magnitude) {
    const char* p = SkipSpace(text);
    negative = false;
    if (*p == '+' || *p == '-') negative = (*p++ == '-');
    if (!IsDigit(*p)) return false;
    magnitude = 0;
    for (; IsDigit(*p); ++p) {
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(*p - '0');
        if (magnitude > limit) return false;
    }
    return true;
}

// A plain decimal text of at most seven digits with or without a point ("0.75", "384.5", "12"),
// with no exponent, read without from_chars: the digits as an integer and the power of ten are
// both exact floats, so their one division gives the correctly rounded float, the same one
// from_chars gives. False, with `out` untouched, for every other text.
bool ReadShortDecimal(const char* p, float& out) {
    static constexpr float kPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
    std::uint32_t digits = 0;
    int count = 0, scale = 0;
    for (; IsDigit(*p); ++p, ++count) digits = digits * 10 + static_cast<std::uint32_t>(*p - '0');
    if (*p == '.')
        for (++p; IsDigit(*p); ++p, ++count, ++scale) digits = digits * 10 + static_cast<std::uint32_t>(*p - '0');
    if (count > 7 || *p == 'e' || *p == 'E') return false;
    out = static_cast<float>(digits) / kPowersOfTen[scale];
    return true;
}

std::string FloatText(float value, int precision) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    return std::string(buffer, result.ptr);
}

}  // namespace

void ValueFromText(const char* text, int& out) {
    if (!text) return;
    bool negative = false;
    std::uint64_t magnitude = 0;
    constexpr std::uint64_t kMax = std::uint64_t{std::numeric_limits<int>::max()} + 1;
    if (!ReadDecimal(text, kMax, negative, magnitude) || (!negative && magnitude == kMax)) return;
    out = negative ? static_cast<int>(-static_cast<std::int64_t>(magnitude)) : static_cast<int>(magnitude);
}

void ValueFromText(const char* text, unsigned int& out) {
    if (!text) return;
    bool negative = false;
    std::uint64_t magnitude = 0;
    if (!ReadDecimal(text, std::numeric_limits<unsigned int>::max(), negative, magnitude)) return;
    auto value = static_cast<unsigned int>(magnitude);
    out = negative ? 0u - value : value;  // negation modulo 2^32: "-1" is 4294967295
}

void ValueFromText(const char* text, float& out) {
    if (!text) return;
    const char* p = SkipSpace(text);
    bool negative = false;
    if (*p == '+' || *p == '-') negative = (*p++ == '-');
    // Digits or a point followed by a digit must start the number: no "inf", "nan" or hex.
    if (!IsDigit(*p) && !(*p == '.' && IsDigit(p[1]))) return;
    float value = 0;
    if (ReadShortDecimal(p, value)) {
        out = negative ? -value : value;
        return;
    }
    const char* end = p;
    while (*end) ++end;
    auto result = std::from_chars(p, end, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Too small for a normal float is not an error: take the nearest (denormal or zero).
        double wide = 0;
        std::from_chars(p, end, wide, std::chars_format::general);
        if (wide > std::numeric_limits<float>::max() || wide < -std::numeric_limits<float>::max()) return;
        value = static_cast<float>(wide);
    } else if (result.ec != std::errc()) {
        return;
    }
    out = negative ? -value : value;
}

void ValueFromText(const char* text, bool& out) {
    out = false;
    if (!text) return;
    std::string_view t(text);
    out = t == "1" || t == "true" || t == "yes";
}

void ValueFromText(const char* text, std::string& out) {
    if (text) out = text;
}

void ValueFromText(const char* text, std::wstring& out) {
    if (text) ToWide(text, out);
}

std::string ValueToText(int value) {
    char buffer[16];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string ValueToText(unsigned int value) {
    char buffer[16];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string ValueToText(float value) {
    std::string text = FloatText(value, 6);
    float back = 0;
    ValueFromText(text.c_str(), back);
    if (back == value) return text;
    return FloatText(value, 9);  // nine significant digits always read back to the same float
}

std::string ValueToText(bool value) { return value ? "1" : "0"; }

std::string ValueToText(const std::string& value) { return value; }

std::string ValueToText(const std::wstring& value) { return ToNarrow(value); }

}  // namespace pugi
