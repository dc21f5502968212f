/*
 * Strips the colour tags in a single pass and records each marked range by its position in the
 * text being built, not in the source.
 */
#include "gui/ColorTags.h"

namespace {

// Reads up to eight hexadecimal digits; stops at the first other character.
uint32_t ColorTagHex(const std::wstring& text, size_t from) {
    uint32_t value = 0;
    for (size_t k = from; k < from + 8 && k < text.size(); ++k) {
        wchar_t c = text[k];
        int d = c >= L'0' && c <= L'9' ? c - L'0' : c >= L'a' && c <= L'f' ? c - L'a' + 10 : c >= L'A' && c <= L'F' ? c - L'A' + 10 : -1;
        if (d < 0) break;
        value = value * 16 + static_cast<uint32_t>(d);
    }
    return value;
}

}  // namespace

std::wstring ParseColorTags(const std::wstring& text, std::vector<ColorRange>& ranges) {
    ranges.clear();
    std::wstring out;
    uint32_t colour = 0;
    bool marks = false, open = false;
    int hearts = 0;
    // In "#FF00FF00x*ab*c" the range opens when one character is out and closes when three are,
    // giving first 1 and last 2, around "ab" in "xabc".
    auto closeRange = [&] {
        if (!open) return;
        ranges.back().last = static_cast<int>(out.size()) - hearts - 1;
        open = false;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'#') {
            if (text.size() - i - 1 <= 8) break;  // too short: the rest is dropped
            colour = ColorTagHex(text, i + 1);
            marks = true;
            // Skips all eight characters even if ColorTagHex stopped early at one that is no hex
            // digit.
            i += 8;
            continue;
        }
        if (c == L'*' && marks) {
            if (open) {
                closeRange();
            } else {
                ranges.push_back({colour, static_cast<int>(out.size()) - hearts, 0});
                open = true;
            }
            continue;
        }
        if (c == static_cast<wchar_t>(0x2665)) ++hearts;
        out += c;
    }
    // A range without a closing "*" runs to the end of the text, also when a short tag ended the
    // loop.
    closeRange();
    return out;
}
