// The program's crash-report settings and their installation: a local report of the crashing stack
// written into the logs folder. The upload endpoint is kept as a setting but nothing is uploaded.
#pragma once
#include <string>

struct CrashReportSettings {
    std::string application_name = "Corvane_v2";
    std::string application_version = "1.0.1";
    std::string upload_path = "/crashfix/index.php/crashReport/uploadExternal";  // unused here
    int http_priority = 3;
    unsigned install_flags = 0x401FFF;
    int minidump_type = 0;
    int restart_timeout = 50;
    std::string report_folder;  // empty: the logs folder
};

extern bool g_bCrashReporterInstalled;

// Keeps the address of the run's settings record for start-up.
void RegisterCrashReportSettings(CrashReportSettings* settings);
CrashReportSettings* GetRegisteredCrashReportSettings();

// Installs the handler once; the report goes to "<report folder>/crash-<pid>.txt".
void InstallCrashReporter(CrashReportSettings& settings);
void UninstallCrashReporter();
