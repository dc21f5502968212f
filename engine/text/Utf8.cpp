#include "engine/text/Utf8.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes one character at text[pos], advancing pos past it. A malformed sequence yields
// U+FFFD and consumes its longest valid-looking prefix (at least one byte), so the next
// character is never swallowed.
char32_t DecodeOne(std::string_view text, size_t& pos)
{
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80)
        return lead;

    int length = 0;
    char32_t value = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2; value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3; value = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4; value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;   // no overlong forms
        if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return kReplacement;  // a stray continuation byte, 0xC0, 0xC1 or 0xF5 to 0xFF
    }

    for (int i = 1; i < length; ++i) {
        if (pos >= text.size())
            return kReplacement;
        const auto byte = static_cast<unsigned char>(text[pos]);
        const bool fits = i == 1 ? (byte >= low && byte <= high) : IsContinuation(byte);
        if (!fits)
            return kReplacement;
        value = (value << 6) | (byte & 0x3F);
        ++pos;
    }
    return value;
}

// How many of the eight bytes at p come before the first one that is zero or has its high bit
// set (8 when there is none). Below that byte every byte is 0x01 to 0x7F, so subtracting 1 from
// each borrows nothing and the lowest flagged byte is exactly the first such byte. (On a
// big-endian machine a borrow can flag an earlier byte: the count comes out short, which only
// sends ASCII bytes down the general path.)
size_t Utf8AsciiPrefix(const unsigned char* p)
{
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    uint64_t word = 0;
    std::memcpy(&word, p, sizeof word);
    const uint64_t flags = (word | ((word - kOnes) & ~word)) & kHighBits;
    if (flags == 0)
        return 8;
    if constexpr (std::endian::native == std::endian::little)
        return static_cast<size_t>(std::countr_zero(flags)) / 8;
    else
        return static_cast<size_t>(std::countl_zero(flags)) / 8;
}

bool IsValidCodePoint(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

// Appends the UTF-8 bytes of c when they fit within the limit; false when they do not.
bool AppendUtf8(char32_t c, std::string& out)
{
    char bytes[4];
    int length = 0;
    if (!IsValidCodePoint(c))
        c = kReplacement;
    if (c < 0x80) {
        bytes[length++] = static_cast<char>(c);
    } else if (c < 0x800) {
        bytes[length++] = static_cast<char>(0xC0 | (c >> 6));
        bytes[length++] = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        bytes[length++] = static_cast<char>(0xE0 | (c >> 12));
        bytes[length++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes[length++] = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        bytes[length++] = static_cast<char>(0xF0 | (c >> 18));
        bytes[length++] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        bytes[length++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes[length++] = static_cast<char>(0x80 | (c & 0x3F));
    }
    if (out.size() + length > kMaxConvertedUnits)
        return false;
    out.append(bytes, length);
    return true;
}

}  // namespace

bool ToWide(std::string_view text, std::wstring& out)
{
    // Each unit takes at least one byte, so the result fits in min(bytes, limit) units. Growing
    // to that size first (without clearing: only the added units are written) lets the ASCII
    // path store eight units at once; the end is cut back to what was decoded.
    const size_t capacity = text.size() < kMaxConvertedUnits ? text.size() : kMaxConvertedUnits;
    out.resize(capacity);
    wchar_t* units = out.data();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    size_t pos = 0;
    size_t used = 0;
    while (pos < text.size() && used < capacity) {
        if (pos + 8 <= text.size() && used + 8 <= capacity) {
            // Widens the next eight bytes, then keeps only the ASCII ones before the first byte
            // that is not plain ASCII (zero or high bit set); that byte is decoded on its own.
            const size_t ascii = Utf8AsciiPrefix(bytes + pos);
            for (int i = 0; i < 8; ++i)
                units[used + i] = static_cast<wchar_t>(bytes[pos + i]);
            pos += ascii;
            used += ascii;
            if (ascii == 8)
                continue;
        }
        const char32_t c = DecodeOne(text, pos);
        if (c == 0)
            break;
        units[used++] = static_cast<wchar_t>(c);
    }
    out.resize(used);
    return true;
}

std::wstring ToWide(std::string_view text)
{
    std::wstring out;
    ToWide(text, out);
    return out;
}

bool ToNarrow(std::wstring_view text, std::string& out)
{
    out.clear();
    for (wchar_t unit : text) {
        const auto c = static_cast<char32_t>(static_cast<uint32_t>(unit));
        if (c == 0 || !AppendUtf8(c, out))
            break;
    }
    return true;
}

std::string ToNarrow(std::wstring_view text)
{
    std::string out;
    ToNarrow(text, out);
    return out;
}

bool Utf8ToAnsi(const char* text, std::string* out, int n)
{
    if (!text || !out || n <= 0)
        return false;
    return ToNarrow(ToWide(text), *out);
}

bool AnsiToUtf8(std::string_view text, std::string& out)
{
    return ToNarrow(ToWide(text), out);
}

bool Utf8StringToAnsi(const std::string& text, std::string& out)
{
    if (text.empty()) {
        out.clear();
        return true;
    }
    return Utf8ToAnsi(text.c_str(), &out, 512);
}
