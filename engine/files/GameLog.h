// The game log "LogGame.txt": time-stamped lines that parts of the program append (object checks,
// texture size reports, pack problems). It lives in the logs folder; each entry opens the file,
// appends and closes it, so the log survives a crash. The clock is injectable for tests.
#pragma once
#include <cstdarg>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

// A local time as the log stamps it.
struct LogTime {
    int day = 1, month = 1, year = 1970;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

using LogClock = std::function<LogTime()>;

// The system's local time now.
LogTime LocalLogTime();

// printf-style formatting into a string of any length.
std::string FormatText(const char* format, va_list args);

class GameLog {
public:
    static constexpr const char* kFileName = "LogGame.txt";

    // An empty path means the logs folder's "LogGame.txt", found on the first write.
    explicit GameLog(std::string path = {}, LogClock clock = LocalLogTime);

    void SetPath(std::string path);
    std::string Path();
    void SetClock(LogClock clock);

    // Appends "d.m.y h:m:s.ms:\t" + the formatted text + "\n"; nothing when the file won't open.
    void Write(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void WriteV(const char* format, va_list args);
    // Appends the text as it is, with no time stamp and no line end added.
    void WriteRaw(std::string_view text);

    // True the first time a report (a line, a refused name) comes up since the log was made or its
    // path last set; a failure met on every frame is then written once.
    bool FirstReport(const std::string& report);

    // The line Write appends for `message` at time `t`.
    static std::string FormatLine(const LogTime& t, std::string_view message);

private:
    void Append(std::string_view text);

    std::mutex mutex_;
    std::string path_;
    LogClock clock_;
    std::set<std::string> reported_;
};

// The program's game log.
GameLog& GetGameLog();

// Appends one time-stamped line to the program's game log.
void LogGame(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same for a message met again and again (each load, frame or press): only its first time.
void LogGameOnce(const std::string& message);
