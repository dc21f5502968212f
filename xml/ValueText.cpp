#include "xml/ValueText.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>
#include <system_error>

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

std::uint32_t DecodeUtf8(const unsigned char*& p, const unsigned char* end) {
    constexpr std::uint32_t kReplacement = 0xFFFD;
    unsigned char lead = *p++;
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : -1;
    if (extra < 0) return kReplacement;
    std::uint32_t code = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        if (p == end || (*p & 0xC0) != 0x80) return kReplacement;
        code = (code << 6) | (*p++ & 0x3F);
    }
    const std::uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    if (code < minimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return kReplacement;
    return code;
}

void AppendUtf8(std::string& out, std::uint32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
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
    if (!ReadDecimal(text, kMax, negative, magnitude) || (!negative && magnitude == kMax)) {
        out = 0;
        return;
    }
    out = negative ? static_cast<int>(-static_cast<std::int64_t>(magnitude)) : static_cast<int>(magnitude);
}

void ValueFromText(const char* text, unsigned int& out) {
    if (!text) return;
    bool negative = false;
    std::uint64_t magnitude = 0;
    if (!ReadDecimal(text, std::numeric_limits<unsigned int>::max(), negative, magnitude)) {
        out = 0;
        return;
    }
    auto value = static_cast<unsigned int>(magnitude);
    out = negative ? 0u - value : value;  // negation modulo 2^32: "-1" is 4294967295
}

void ValueFromText(const char* text, float& out) {
    if (!text) return;
    const char* p = SkipSpace(text);
    bool negative = false;
    if (*p == '+' || *p == '-') negative = (*p++ == '-');
    // Digits or a point followed by a digit must start the number: no "inf", "nan" or hex.
    if (!IsDigit(*p) && !(*p == '.' && IsDigit(p[1]))) {
        out = 0;
        return;
    }
    const char* end = p;
    while (*end) ++end;
    float value = 0;
    auto result = std::from_chars(p, end, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Too small for a normal float is not an error: take the nearest (denormal or zero).
        double wide = 0;
        std::from_chars(p, end, wide, std::chars_format::general);
        if (wide > std::numeric_limits<float>::max() || wide < -std::numeric_limits<float>::max()) {
            out = 0;
            return;
        }
        value = static_cast<float>(wide);
    } else if (result.ec != std::errc()) {
        out = 0;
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
    if (!text) return;
    std::wstring result;
    auto p = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* end = p + std::char_traits<char>::length(text);
    while (p < end) result += static_cast<wchar_t>(DecodeUtf8(p, end));
    out = std::move(result);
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

std::string ValueToText(const std::wstring& value) {
    std::string out;
    out.reserve(value.size());
    for (wchar_t c : value) AppendUtf8(out, static_cast<std::uint32_t>(c));
    return out;
}

}  // namespace pugi
