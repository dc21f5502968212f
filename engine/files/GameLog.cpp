/*
 * Formats messages, stamps them with the clock's time and appends them to the log file. Write and
 * LogGame go through WriteV, which joins stamp and text before Append writes them; WriteRaw goes
 * straight to Append. One mutex guards the path, the clock, the remembered reports and the file
 * write. It is not recursive, so code holding it must not call a method that locks it again.
 */
#include "engine/files/GameLog.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/platform/PathResolver.h"
#include "engine/platform/UserDirs.h"

LogTime LocalLogTime() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t secs = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&secs, &local);
    LogTime t;
    t.day = local.tm_mday;
    t.month = local.tm_mon + 1;
    t.year = local.tm_year + 1900;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec;
    // Taken from the same `now` as the seconds, so both belong to one instant.
    t.millisecond = int(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return t;
}

std::string FormatText(const char* format, va_list args) {
    if (!format) return {};
    va_list copy;
    // Measuring uses up an argument list, so the first pass works on a copy and `args` stays fresh
    // for the second.
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) return {};
    std::string text(size_t(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(size_t(length));
    return text;
}

GameLog::GameLog(std::string path, LogClock clock) : path_(std::move(path)), clock_(std::move(clock)) {}

void GameLog::SetPath(std::string path) {
    std::lock_guard<std::mutex> lock(mutex_);
    path_ = std::move(path);
    reported_.clear();
}

bool GameLog::FirstReport(const std::string& report) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Bounded: after this many different reports the memory starts afresh (a report may then repeat).
    constexpr size_t kMaxRemembered = 4096;
    if (reported_.size() >= kMaxRemembered) reported_.clear();
    return reported_.insert(report).second;
}

std::string GameLog::Path() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (path_.empty()) {
        std::string dir = platform::LogsDir();
        // While LogsDir gives nothing, the path stays empty and the next call asks again. The name
        // is joined without a separator, so the folder must bring its own.
        if (!dir.empty()) path_ = dir + kFileName;
    }
    return path_;
}

void GameLog::SetClock(LogClock clock) {
    std::lock_guard<std::mutex> lock(mutex_);
    clock_ = std::move(clock);
}

std::string GameLog::FormatLine(const LogTime& t, std::string_view message) {
    char stamp[96];
    std::snprintf(stamp, sizeof stamp, "%d.%d.%d %d:%d:%d.%d:\t", t.day, t.month, t.year, t.hour, t.minute,
                  t.second, t.millisecond);
    std::string line = stamp;
    line += message;
    line += '\n';
    return line;
}

void GameLog::Write(const char* format, ...) {
    va_list args;
    va_start(args, format);
    WriteV(format, args);
    va_end(args);
}

void GameLog::WriteV(const char* format, va_list args) {
    std::string message = FormatText(format, args);
    LogTime now;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The clock runs under the lock, so it must not write to this log. An empty clock falls
        // back to the system time.
        now = clock_ ? clock_() : LocalLogTime();
    }
    Append(FormatLine(now, message));
}

void GameLog::WriteRaw(std::string_view text) { Append(text); }

void GameLog::Append(std::string_view text) {
    // Path takes the mutex itself, so it has to return before the lock below is taken.
    std::string path = Path();
    if (path.empty()) return;
    std::lock_guard<std::mutex> lock(mutex_);
    std::FILE* file = platform::OpenFile(path, "ab");
    if (!file) return;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

GameLog& GetGameLog() {
    static GameLog log;
    return log;
}

void LogGameOnce(const std::string& message) {
    // Passed through "%s", a percent sign in the message is printed and not read as a format.
    if (GetGameLog().FirstReport(message)) GetGameLog().Write("%s", message.c_str());
}

void LogGame(const char* format, ...) {
    va_list args;
    va_start(args, format);
    GetGameLog().WriteV(format, args);
    va_end(args);
}
