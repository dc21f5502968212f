// The launcher CTest starts each test program of the sanitizer build through: it runs the program
// with its arguments, passes its output on and answers its exit status, and runs it again when
// only the leak checker's own tracer brought its end down (see RunChildProgram), as the tests do
// with every run of the game they make. It is itself built without the sanitizers.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/ChildProgram.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    const std::vector<std::string> args(argv + 1, argv + argc);
    const char* tmp = std::getenv("TMPDIR");
    std::string stderrPath = std::string(tmp && *tmp ? tmp : "/tmp") + "/corvane-test-stderr-XXXXXX";
    const int fd = mkstemp(stderrPath.data());
    if (fd < 0) {
        std::perror("mkstemp");
        return 2;
    }
    close(fd);
    const int status = RunChildProgram(args, {}, stderrPath, nullptr);
    std::remove(stderrPath.c_str());
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) {
        std::fprintf(stderr, "%s ended by signal %d\n", args[0].c_str(), WTERMSIG(status));
        return 128 + WTERMSIG(status);
    }
    return 1;
}
