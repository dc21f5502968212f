// Crash-report installation; see CrashReport.h.
#include "engine/shell/CrashReport.h"

#include <unistd.h>

#include <filesystem>

#include "engine/platform/CrashHandler.h"

bool g_bCrashReporterInstalled = false;

namespace {
// Holds only the address, so the registered object must stay alive for as long as anyone uses the
// getter; the getter answers null until something registers.
CrashReportSettings* g_registered = nullptr;

std::string DefaultReportFolder() {
    // A variable that is set but empty counts as unset, because its first character is tested too.
    // With "/data/state" here the folder becomes "/data/state/corvane".
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state)
        return std::string(state) + "/corvane";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/state/corvane";
    return "/tmp";
}
}  // namespace

void RegisterCrashReportSettings(CrashReportSettings* settings) { g_registered = settings; }

CrashReportSettings* GetRegisteredCrashReportSettings() { return g_registered; }

void InstallCrashReporter(CrashReportSettings& settings) {
    if (g_bCrashReporterInstalled) return;
    const std::string folder = settings.report_folder.empty() ? DefaultReportFolder() : settings.report_folder;
    std::error_code ec;
    // The error_code overload does not throw, so a folder that cannot be made does not stop the
    // handler installation below.
    std::filesystem::create_directories(folder, ec);
    platform::CrashHandlerConfig config;
    // The process id keeps the reports of copies running side by side apart: process 4211 writes
    // "crash-4211.txt".
    config.report_path = folder + "/crash-" + std::to_string(getpid()) + ".txt";
    config.app_name = settings.application_name;
    config.app_version = settings.application_version;
    g_bCrashReporterInstalled = platform::InstallCrashHandler(config);
}

void UninstallCrashReporter() {
    // The flag falls only when the platform confirms the removal; until then InstallCrashReporter
    // keeps returning early.
    if (g_bCrashReporterInstalled && platform::UninstallCrashHandler()) g_bCrashReporterInstalled = false;
}
