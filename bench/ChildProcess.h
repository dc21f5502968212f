// The benchmarks that time whole programs: the path of the running benchmark program, and one run
// of a program as a child process with its wall time and resource use.
#pragma once
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// The running program's own file (empty when it cannot be read).
inline std::string SelfExecutablePath() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    return std::string(path, n > 0 ? static_cast<size_t>(n) : 0);
}

struct ChildProcessRun {
    bool succeeded = false;  // waited for and exited with 0
    double wallSeconds = 0;  // from fork to exit
    struct rusage usage {};  // the child's resource use
};

// Starts the program args[0] with its arguments, after `inChild` (run in the child between fork and
// exec: its environment, its output), and waits for it.
inline ChildProcessRun RunChildProcess(const std::vector<std::string>& args,
                                       const std::function<void()>& inChild = {}) {
    ChildProcessRun run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (inChild) inChild();
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    const bool waited = pid > 0 && wait4(pid, &status, 0, &run.usage) == pid;
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.succeeded = waited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}
