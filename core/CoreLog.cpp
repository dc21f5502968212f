#include "core/CoreLog.h"

#include <cstdarg>
#include <cstdio>

#include "engine/files/GameLog.h"

namespace {
CoreLogSink& Sink() {
    static CoreLogSink sink;
    return sink;
}
}  // namespace

void SetCoreLogSink(CoreLogSink sink) { Sink() = std::move(sink); }

void CoreLog(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (Sink())
        Sink()(buffer);
    else
        LogGame("%s", buffer);
}
