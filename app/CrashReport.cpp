// Crash-report installation; see CrashReport.h.
#include "app/CrashReport.h"

#include <unistd.h>

#include <filesystem>

#include "engine/platform/CrashHandler.h"
#include "engine/platform/UserDirs.h"

// Turns a settings record into the platform crash handler's configuration and tracks in one flag
// whether that handler is in place, so that a repeated install does nothing while a failed one can
// be tried again.
bool g_bCrashReporterInstalled = false;

namespace {
// Borrowed, not owned: the registered record has to outlive its users. Null until one is
// registered.
CrashReportSettings* g_registered = nullptr;

std::string DefaultReportFolder() {
    const std::string logs = platform::LogsDir();
    return logs.empty() ? std::string("/tmp") : logs;
}
}  // namespace

void RegisterCrashReportSettings(CrashReportSettings* settings) { g_registered = settings; }

CrashReportSettings* GetRegisteredCrashReportSettings() { return g_registered; }

void InstallCrashReporter(CrashReportSettings& settings) {
    if (g_bCrashReporterInstalled) return;
    const std::string folder = settings.report_folder.empty() ? DefaultReportFolder() : settings.report_folder;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    platform::CrashHandlerConfig config;
    // The folder is not empty here, so back() is valid. "/tmp" and process 4711 give
    // "/tmp/crash-4711.txt".
    config.report_path = folder + (folder.back() == '/' ? "" : "/") + "crash-" + std::to_string(getpid()) + ".txt";
    config.app_name = settings.application_name;
    config.app_version = settings.application_version;
    g_bCrashReporterInstalled = platform::InstallCrashHandler(config);
}

void UninstallCrashReporter() {
    if (g_bCrashReporterInstalled && platform::UninstallCrashHandler()) g_bCrashReporterInstalled = false;
}
