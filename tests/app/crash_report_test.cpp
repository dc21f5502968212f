// A crash in a child process leaves a local report whose stack names the crashing function.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/CrashReport.h"

// Not static and not inlined, so the exported symbol table names it in the report.
extern "C" __attribute__((noinline)) void CorvaneTestCrashHere(volatile int* target) {
    *target = 42;
}

namespace {

TEST(CrashReport, ChildCrashWritesTheStackAndDiesBySignal) {
    char pattern[] = "/tmp/corvane-crash-XXXXXX";
    const std::string folder = mkdtemp(pattern);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CrashReportSettings settings;
        settings.report_folder = folder;
        InstallCrashReporter(settings);
        if (!g_bCrashReporterInstalled) _exit(3);
        CorvaneTestCrashHere(reinterpret_cast<volatile int*>(16));
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);

    const std::string report = folder + "/crash-" + std::to_string(child) + ".txt";
    std::ifstream in(report);
    ASSERT_TRUE(in) << report;
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("Corvane_v2 1.0.1"), std::string::npos);
    EXPECT_NE(text.str().find("signal: 11"), std::string::npos);
    EXPECT_NE(text.str().find("CorvaneTestCrashHere"), std::string::npos) << text.str();
    std::filesystem::remove_all(folder);
}

TEST(CrashReport, InstallsOnceAndUninstalls) {
    CrashReportSettings settings;
    settings.report_folder = "/tmp";
    InstallCrashReporter(settings);
    EXPECT_TRUE(g_bCrashReporterInstalled);
    InstallCrashReporter(settings);  // a second install changes nothing
    EXPECT_TRUE(g_bCrashReporterInstalled);
    UninstallCrashReporter();
    EXPECT_FALSE(g_bCrashReporterInstalled);
}

}  // namespace
