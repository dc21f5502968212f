/*
 * Formats printf-style text into two separate rings of static buffers, one narrow and one wide.
 * The variadic functions only gather their arguments for the va_list versions, which move their
 * ring on by one slot before writing, so the sixteenth later call of the same width overwrites a
 * result.
 */
#include "engine/util/Format.h"

#include <cstdio>
#include <cwchar>

namespace {

char g_narrow[kFormatBufferCount][kFormatBufferSize];
int g_narrowIndex = 0;  // the buffer used last

wchar_t g_wide[kFormatBufferCount][kFormatBufferSize];
int g_wideIndex = 0;

}  // namespace

const char* FormatV(const char* format, va_list args)
{
    // Index 15 wraps to 0.
    g_narrowIndex = (g_narrowIndex + 1) % kFormatBufferCount;
    char* buffer = g_narrow[g_narrowIndex];
    // A null format therefore gives an empty text, not what the slot held before.
    buffer[0] = '\0';
    if (format)
        std::vsnprintf(buffer, kFormatBufferSize, format, args);  // cuts and terminates itself
    return buffer;
}

const char* Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const char* result = FormatV(format, args);
    va_end(args);
    return result;
}

const wchar_t* FormatWideV(const wchar_t* format, va_list args)
{
    g_wideIndex = (g_wideIndex + 1) % kFormatBufferCount;
    wchar_t* buffer = g_wide[g_wideIndex];
    buffer[0] = L'\0';
    if (format) {
        // vswprintf answers -1 when the text does not fit; what it wrote is kept, cut at the end.
        const int written = std::vswprintf(buffer, kFormatBufferSize, format, args);
        if (written < 0 || static_cast<size_t>(written) >= kFormatBufferSize)
            buffer[kFormatBufferSize - 1] = L'\0';
    }
    return buffer;
}

const wchar_t* FormatWide(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    const wchar_t* result = FormatWideV(format, args);
    va_end(args);
    return result;
}
