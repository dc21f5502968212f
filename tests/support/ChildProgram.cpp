#include "tests/support/ChildProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

namespace {

// The child's wait status; past the time limit it is asked to abort, then killed.
int WaitForChild(pid_t pid, int secondsLimit) {
    int status = 0;
    if (secondsLimit <= 0) {
        waitpid(pid, &status, 0);
        return status;
    }
    const auto step = std::chrono::milliseconds(50);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(secondsLimit);
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(step);
            continue;
        }
        kill(pid, SIGABRT);
        for (int i = 0; i < 400 && waitpid(pid, &status, WNOHANG) == 0; ++i) std::this_thread::sleep_for(step);
        if (waitpid(pid, &status, WNOHANG) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        break;
    }
    return status;
}

int RunChildOnce(const std::vector<std::string>& args, const ChildEnv& env, const std::string& stderrPath,
                 int secondsLimit, const std::string& startFolder) {
    std::vector<std::string> owned = args;
    std::vector<char*> argv;
    for (std::string& a : owned) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The child's whole environment is made here: between fork and exec the child may only make
    // calls that take no lock, since another thread of the tests (several runs go at once) may have
    // held the allocator's when the process was copied. `setenv` there hung a run now and then.
    std::vector<std::string> entries;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const auto& setting : env) replaced = replaced || setting.first == name;
        if (!replaced) entries.push_back(entry);
    }
    for (const auto& [name, value] : env) entries.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& e : entries) envp.push_back(e.data());
    envp.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (!startFolder.empty() && chdir(startFolder.c_str()) != 0) _exit(126);
        const int fd = open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, STDERR_FILENO);
            close(fd);
        }
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    if (pid < 0) return -1;
    return WaitForChild(pid, secondsLimit);
}

std::string ReadChildStderr(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The tracer's crash comes now and then on a loaded machine, and on some runs again and again: after
// two such crashes the last run goes without the leak check (the address and undefined-behaviour
// checks stay on), so that the tool's own fault does not hide what the run shows.
constexpr int kLeakToolAttempts = 3;

// The environment with the leak check turned off for the run, the other sanitizer options kept.
ChildEnv WithoutLeakCheck(ChildEnv env) {
    const char* inherited = std::getenv("ASAN_OPTIONS");
    std::string options = inherited ? inherited : "";
    for (auto it = env.begin(); it != env.end();)
        if (it->first == "ASAN_OPTIONS") {
            options = it->second;
            it = env.erase(it);
        } else {
            ++it;
        }
    env.emplace_back("ASAN_OPTIONS", (options.empty() ? "" : options + ":") + "detect_leaks=0");
    return env;
}

}  // namespace

bool IsLeakCheckerToolCrash(const std::string& stderrText) {
    return stderrText.find("LeakSanitizer has encountered a fatal error") != std::string::npos &&
           stderrText.find("ERROR: LeakSanitizer: detected memory leaks") == std::string::npos &&
           stderrText.find("ERROR: AddressSanitizer") == std::string::npos &&
           stderrText.find("runtime error:") == std::string::npos;
}

int RunChildProgram(const std::vector<std::string>& args, const ChildEnv& env, const std::string& stderrPath,
                    const std::function<void()>& prepare, std::string* stderrText, int secondsLimit,
                    const std::string& startFolder) {
    int status = -1;
    for (int attempt = 0; attempt < kLeakToolAttempts; ++attempt) {
        if (prepare) prepare();
        const bool lastAttempt = attempt == kLeakToolAttempts - 1;
        status = RunChildOnce(args, lastAttempt ? WithoutLeakCheck(env) : env, stderrPath, secondsLimit,
                              startFolder);
        const std::string text = ReadChildStderr(stderrPath);
        std::cerr << text;
        std::remove(stderrPath.c_str());
        if (stderrText) *stderrText = text;
        const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (clean || !IsLeakCheckerToolCrash(text)) break;
        std::cerr << (attempt + 2 < kLeakToolAttempts
                          ? "the leak checker's tracer crashed at the run's end; running it once more\n"
                          : "the leak checker's tracer crashed again; the last run goes without the leak check\n");
    }
    return status;
}
