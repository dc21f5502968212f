// printf-style formatting into rotating process-wide buffers, for short texts built on the fly
// (file names, log lines, labels). A result stays valid until 16 more calls of the same function;
// callers copy what they keep longer. Main thread only: there is no lock.
#pragma once
#include <cstdarg>
#include <cstddef>

constexpr int kFormatBufferCount = 16;
constexpr size_t kFormatBufferSize = 4096;  // characters, the terminating zero included

// Formats into the next narrow buffer; longer results are cut to 4095 bytes.
const char* Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
const char* FormatV(const char* format, va_list args);

// Formats into the next wide buffer (wide arguments with %ls); longer results are cut to 4095
// characters. Number texts always use '.' since the program never changes the C locale.
const wchar_t* FormatWide(const wchar_t* format, ...);
const wchar_t* FormatWideV(const wchar_t* format, va_list args);
