#include "dialogs/CounterFormat.h"

#include <algorithm>
#include <cstdio>

namespace {

// Widths and precisions above this cannot fit the result anyway.
constexpr int kCounterFieldLimit = static_cast<int>(kCounterTextLimit);

bool IsCounterFlag(char c) { return c == '-' || c == '+' || c == ' ' || c == '0' || c == '#'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a run of digits at `at` as a number no larger than the field limit.
int ReadCounterField(std::string_view text, size_t& at) {
    int value = 0;
    while (at < text.size() && IsDigit(text[at])) {
        value = std::min(kCounterFieldLimit, value * 10 + (text[at] - '0'));
        ++at;
    }
    return value;
}

// One integer with the conversion's flags, width and precision.
std::string FormatCounterNumber(std::string_view flags, int width, int precision, int value) {
    std::string conversion = "%";
    conversion.append(flags);
    if (width > 0) conversion += std::to_string(width);
    if (precision >= 0) conversion += "." + std::to_string(precision);
    conversion += 'd';
    char buffer[kCounterTextLimit + 64];
    const int written = std::snprintf(buffer, sizeof buffer, conversion.c_str(), value);
    if (written < 0) return {};
    return std::string(buffer, std::min(static_cast<size_t>(written), sizeof buffer - 1));
}

// Cuts the text to the limit without splitting a UTF-8 character.
void CutCounterText(std::string& text) {
    if (text.size() <= kCounterTextLimit) return;
    size_t end = kCounterTextLimit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
}

}  // namespace

std::string FormatCounter(std::string_view format, int first, int second) {
    const int numbers[2] = {first, second};
    int used = 0;
    std::string out;
    size_t at = 0;
    while (at < format.size() && out.size() <= kCounterTextLimit) {
        const char c = format[at];
        if (c != '%') {
            out += c;
            ++at;
            continue;
        }
        if (at + 1 < format.size() && format[at + 1] == '%') {
            out += '%';
            at += 2;
            continue;
        }
        // A conversion: flags, width, precision, then its letter.
        size_t scan = at + 1;
        const size_t flagsStart = scan;
        while (scan < format.size() && IsCounterFlag(format[scan])) ++scan;
        const std::string_view flags = format.substr(flagsStart, scan - flagsStart);
        const int width = ReadCounterField(format, scan);
        int precision = -1;
        if (scan < format.size() && format[scan] == '.') {
            ++scan;
            precision = ReadCounterField(format, scan);
        }
        const bool integer = scan < format.size() && (format[scan] == 'd' || format[scan] == 'i');
        if (!integer || used == 2) {
            // Printed as it stands, up to the character that is no part of an integer conversion.
            const size_t end = integer ? scan + 1 : std::max(scan, at + 1);
            out.append(format.substr(at, end - at));
            at = end;
            continue;
        }
        out += FormatCounterNumber(flags, width, precision, numbers[used++]);
        at = scan + 1;
    }
    CutCounterText(out);
    return out;
}
