// The fatal-signal handler behind the local crash report. Everything the handler needs is prepared at
// install time: it only calls async-signal-safe functions (open, write, close, backtrace into a static
// array, backtrace_symbols_fd, sigaction, raise).
#include "engine/platform/CrashHandler.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>

namespace platform {
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);
constexpr size_t kAltStackSize = 64 * 1024;
constexpr int kMaxFrames = 128;

bool g_installed = false;
char g_report_path[4096];
char g_header[512];
size_t g_header_len = 0;
struct sigaction g_previous[kSignalCount];
void* g_frames[kMaxFrames];
alignas(16) char g_alt_stack[kAltStackSize];

void WriteAll(int fd, const char* text, size_t len) {
    while (len > 0) {
        ssize_t n = write(fd, text, len);
        if (n <= 0) return;
        text += n;
        len -= static_cast<size_t>(n);
    }
}

void WriteNumber(int fd, int value) {
    char digits[16];
    int pos = 15;
    digits[pos] = '\0';
    bool negative = value < 0;
    unsigned v = negative ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    do {
        digits[--pos] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0 && pos > 1);
    if (negative) digits[--pos] = '-';
    WriteAll(fd, digits + pos, static_cast<size_t>(15 - pos));
}

void OnFatalSignal(int sig) {
    int fd = open(g_report_path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        WriteAll(fd, g_header, g_header_len);
        WriteAll(fd, "signal: ", 8);
        WriteNumber(fd, sig);
        WriteAll(fd, "\nstack:\n", 8);
        int n = backtrace(g_frames, kMaxFrames);
        backtrace_symbols_fd(g_frames, n, fd);
        close(fd);
    }
    // SA_RESETHAND put the default action back: dying by the same signal keeps exit codes and core dumps.
    raise(sig);
}

}  // namespace

bool InstallCrashHandler(const CrashHandlerConfig& config) {
    if (g_installed || config.report_path.empty() || config.report_path.size() >= sizeof(g_report_path))
        return false;
    std::memcpy(g_report_path, config.report_path.c_str(), config.report_path.size() + 1);
    std::string header = config.app_name + " " + config.app_version + " crash report\npid: " +
                         std::to_string(getpid()) + "\n";
    g_header_len = std::min(header.size(), sizeof(g_header));
    std::memcpy(g_header, header.data(), g_header_len);

    // The first call of backtrace may load the unwinder; do it now, not inside the handler.
    backtrace(g_frames, 1);

    stack_t alt{};
    alt.ss_sp = g_alt_stack;
    alt.ss_size = kAltStackSize;
    if (sigaltstack(&alt, nullptr) != 0) return false;

    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < kSignalCount; ++i) {
        if (sigaction(kSignals[i], &action, &g_previous[i]) != 0) {
            for (int j = 0; j < i; ++j) sigaction(kSignals[j], &g_previous[j], nullptr);
            return false;
        }
    }
    g_installed = true;
    return true;
}

bool UninstallCrashHandler() {
    if (!g_installed) return false;
    for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &g_previous[i], nullptr);
    g_installed = false;
    return true;
}

}  // namespace platform
