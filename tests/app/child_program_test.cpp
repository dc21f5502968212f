// Which endings of a child run count as the leak checker's own crash, to be run again.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>
#include <sys/wait.h>

#include "tests/support/ChildProgram.h"

namespace {

// Three cases put a real finding ahead of the same crash text, so matching the fatal-error line
// alone is not enough: a finding has to win, or another run could hide it. Empty output is no
// crash either.
TEST(ChildProgram, OnlyTheTracerCrashWithoutAFindingIsRunAgain) {
    const std::string crash =
        "Tracer caught signal 11: addr=0x1de0 pc=0x5 sp=0x7\n==1==LeakSanitizer has encountered a fatal error.\n";
    struct Case {
        std::string text;
        bool toolCrash;
    } cases[] = {
        {crash, true},
        {"", false},
        {"==1==ERROR: LeakSanitizer: detected memory leaks\n" + crash, false},
        {"==1==ERROR: AddressSanitizer: heap-use-after-free\n" + crash, false},
        {"game.cpp:3:5: runtime error: signed integer overflow\n" + crash, false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsLeakCheckerToolCrash(c.text), c.toolCrash) << c.text;
}

// The callback passed to RunChildProgram runs before each attempt, so its counter tells how many
// attempts were made.
TEST(ChildProgram, ARunKeepsItsStatusAndPreparesOnce) {
    int prepared = 0;
    const std::string err = ::testing::TempDir() + "child_program_err.txt";
    // The result is a wait status, not an exit code, hence WIFEXITED before WEXITSTATUS below.
    const int status = RunChildProgram({"/bin/sh", "-c", "echo fail >&2; exit 3"}, {{"CHILD_X", "1"}}, err,
                                       [&] { ++prepared; });
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_EQ(prepared, 1) << "an ordinary failure is not run again";

    prepared = 0;
    // The shell script prints the fatal-error line on every attempt, so the retries run out: one
    // first run plus two more gives 3.
    RunChildProgram({"/bin/sh", "-c", "echo '==9==LeakSanitizer has encountered a fatal error.' >&2; exit 1"}, {}, err,
                    [&] { ++prepared; });
    EXPECT_EQ(prepared, 3) << "the tracer's crash is run again from a fresh start, twice at most";

    // Each attempt writes the leak-check option it was given; only the last one goes without it.
    const std::string seen = ::testing::TempDir() + "child_program_options.txt";
    // The script appends with >>, so lines left by an earlier test run would be counted as
    // attempts.
    std::remove(seen.c_str());
    std::string lastError;
    RunChildProgram({"/bin/sh", "-c",
                     "echo \"$ASAN_OPTIONS\" >> '" + seen +
                         "'; echo '==9==LeakSanitizer has encountered a fatal error.' >&2; exit 1"},
                    {{"ASAN_OPTIONS", "halt_on_error=1"}}, err, {}, &lastError);
    std::ifstream in(seen);
    std::vector<std::string> options;
    for (std::string line; std::getline(in, line);) options.push_back(line);
    // The last attempt adds its option after a colon, which keeps the caller's halt_on_error=1 in
    // force.
    EXPECT_EQ(options, (std::vector<std::string>{"halt_on_error=1", "halt_on_error=1", "halt_on_error=1:detect_leaks=0"}));
}

// The launcher the sanitizer build runs every test program through: a program whose end only the
// tracer's crash brought down runs again and its second ending counts; any other ending is
// answered as it came.
TEST(ChildProgram, TheTestLauncherRunsAProgramAgainOnlyAfterTheTracerCrash) {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    const std::string launcher = std::string(binaryDir ? binaryDir : "") + "/tests/corvane_test_launcher";
    // The null check comes first; the empty fallback above only keeps std::string from being built
    // from a null pointer.
    if (!binaryDir || !std::ifstream(launcher)) GTEST_SKIP() << "only the sanitizer build has the launcher";
    const std::string runs = ::testing::TempDir() + "launcher_runs.txt";
    const std::string err = ::testing::TempDir() + "launcher_err.txt";
    std::remove(runs.c_str());
    // The runs file carries the state between attempts: the first finds 1 line, prints the crash
    // and exits 1; the second finds 2 lines and exits 0.
    const std::string crashOnce = "echo run >> '" + runs + "'; [ $(wc -l < '" + runs +
                                  "') -gt 1 ] && exit 0; echo '==9==LeakSanitizer has encountered a fatal error.' >&2; exit 1";
    int status = RunChildProgram({launcher, "/bin/sh", "-c", crashOnce}, {}, err, nullptr);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    std::ifstream in(runs);
    int lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    EXPECT_EQ(lines, 2);

    status = RunChildProgram({launcher, "/bin/sh", "-c", "exit 3"}, {}, err, nullptr);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
    // The shell kills itself with signal 9, yet the launcher must exit normally with 128 + 9 =
    // 137, so WIFEXITED holds here.
    status = RunChildProgram({launcher, "/bin/sh", "-c", "kill -9 $$"}, {}, err, nullptr);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + 9) << status;
}

}  // namespace
