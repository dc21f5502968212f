// The media decoding library writes its own warnings ("Could not update timestamps for discarded
// samples", damaged frames) to standard error by default. RouteFfmpegLog sends the warnings and
// errors into the program's log instead and drops the chatter below warning level.
#pragma once
#include <cstdarg>
#include <functional>
#include <string>

// Every complete line of the library's at warning level or above goes to `sink` (without its line
// end), prefixed by the reporting component as the library names it. An empty sink (or none set)
// drops the library's messages altogether.
void RouteFfmpegLog(std::function<void(const std::string& line)> sink);

// The log callback that does the routing; the library gets it when it is loaded
// (DecoderLibraries.h).
using FfmpegLogFunction = void (*)(void* component, int level, const char* format, va_list args);
FfmpegLogFunction FfmpegLogCallback();

// One message of the library as it arrives (the callback's work, for tests): `level` is the
// library's level number, `text` the formatted text, possibly a part of a line.
void FfmpegLogMessage(int level, const std::string& text);
