/*
 * Joins FFmpeg's log fragments into whole lines for one sink. The library calls
 * RouteFfmpegMessage, which formats a fragment and hands it to FfmpegLogMessage; that collects
 * text under the route's mutex and passes on each finished line.
 */
#include "engine/util/FfmpegLog.h"

extern "C" {
#include <libavutil/log.h>
}

#include <cstdarg>
#include <mutex>

namespace {

// The library's callback is process-wide; so is where it writes.
struct FfmpegLogRoute {
    std::mutex mutex;
    std::function<void(const std::string&)> sink;
    std::string pending;  // a line that has not ended yet
};

FfmpegLogRoute& FfmpegRoute() {
    static FfmpegLogRoute route;
    return route;
}

void RouteFfmpegMessage(void* component, int level, const char* format, va_list args) {
    if (level > AV_LOG_WARNING) return;
    char line[1024];
    // Kept between calls, per thread, so that av_log_format_line2 adds its prefix only where a
    // line starts.
    static thread_local int printPrefix = 1;
    va_list copy;
    va_copy(copy, args);
    av_log_format_line2(component, level, format, copy, line, sizeof line, &printPrefix);
    va_end(copy);
    FfmpegLogMessage(level, line);
}

}  // namespace

void RouteFfmpegLog(std::function<void(const std::string& line)> sink) {
    {
        std::lock_guard<std::mutex> lock(FfmpegRoute().mutex);
        FfmpegRoute().sink = std::move(sink);
        FfmpegRoute().pending.clear();
    }
}

FfmpegLogFunction FfmpegLogCallback() { return RouteFfmpegMessage; }

void FfmpegLogMessage(int level, const std::string& text) {
    if (level > AV_LOG_WARNING) return;
    FfmpegLogRoute& route = FfmpegRoute();
    std::lock_guard<std::mutex> lock(route.mutex);
    route.pending += text;
    size_t end;
    // With "ab" pending, the text "c\nd" sends "abc" and leaves "d" waiting.
    while ((end = route.pending.find('\n')) != std::string::npos) {
        std::string line = route.pending.substr(0, end);
        route.pending.erase(0, end + 1);
        // The mutex is held here and is not recursive, so a sink must not log through FFmpeg or
        // change the route.
        if (route.sink && !line.empty()) route.sink(line);
    }
    // A message that never ends its line is still bounded.
    if (route.pending.size() > 4096) {
        if (route.sink) route.sink(route.pending);
        route.pending.clear();
    }
}
