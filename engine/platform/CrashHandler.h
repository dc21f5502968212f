// A local crash report: on a fatal signal the crashing stack is written to a file chosen at install
// time, then the signal is raised again so the process still dies the way it would have. Nothing is
// uploaded anywhere.
#pragma once
#include <string>

namespace platform {

struct CrashHandlerConfig {
    std::string report_path;  // the file the report is written to (its folder must exist)
    std::string app_name;
    std::string app_version;
};

// Installs the handler for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT on an alternate signal stack.
// Answers false when it is already installed or the signal set-up failed.
bool InstallCrashHandler(const CrashHandlerConfig& config);

// Restores the handlers that were there before; false when none was installed.
bool UninstallCrashHandler();

}  // namespace platform
