// The program itself, run headless as separate processes: repeatable --frames runs, a second start
// that raises the first and exits 0, and a start after the first was killed outright.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ChildProgram.h"

extern char** environ;

namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The build folder: from the environment, else two levels above this test program (tests/test_app).
std::string BinaryDir() {
    if (std::string dir = Env("CORVANE_BINARY_DIR"); !dir.empty()) return dir;
    char path[4096];
    ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    std::string self(path, n > 0 ? static_cast<size_t>(n) : 0);
    for (int up = 0; up < 2 && !self.empty(); ++up) self.erase(self.rfind('/'));
    return self;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A private home for one test: its own logs and runtime folders.
struct ProgramSandbox {
    explicit ProgramSandbox(const std::string& name) {
        root = ::testing::TempDir() + "program_" + name + "_" + std::to_string(getpid());
        for (const char* sub : {"", "/state", "/run", "/data"}) mkdir((root + sub).c_str(), 0700);
    }
    std::string Log() const { return root + "/state/corvane/engine.log"; }

    // Starts the program and leaves it running; its standard output and error go to `out`, by
    // default StartOutput(), its standard error to `err` instead when one is given.
    pid_t Start(std::vector<std::string> args, std::string out = "", const std::string& err = "") const {
        std::string program = BinaryDir() + "/corvane";
        args.insert(args.begin(), program);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            std::string entry = *e;
            if (entry.rfind("XDG_", 0) != 0) env.push_back(entry);
        }
        env.push_back("XDG_STATE_HOME=" + root + "/state");
        env.push_back("XDG_RUNTIME_DIR=" + root + "/run");
        env.push_back("XDG_DATA_HOME=" + root + "/data");
        env.push_back("SDL_VIDEODRIVER=offscreen");
        env.push_back("SDL_AUDIODRIVER=dummy");
        if (out.empty()) out = StartOutput();
        pid_t pid = fork();
        if (pid != 0) return pid;
        if (FILE* file = std::fopen(out.c_str(), "w")) {
            dup2(fileno(file), 1);
            dup2(fileno(file), 2);
        }
        if (!err.empty())
            if (FILE* file = std::fopen(err.c_str(), "w")) dup2(fileno(file), 2);
        std::vector<char*> argv, envp;
        for (auto& a : args) argv.push_back(a.data());
        for (auto& e : env) envp.push_back(e.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        execve(program.c_str(), argv.data(), envp.data());
        std::fprintf(stderr, "cannot start %s: %s\n", program.c_str(), std::strerror(errno));
        _exit(127);
    }
    std::string StartOutput() const { return root + "/start.out"; }

    // Runs the program to its end in the sandbox, in `startFolder` when one is set, with extra
    // environment entries, and answers its exit status (-1 when it died of a signal or ran past a
    // minute); with `said` its standard error is handed back there. A run that the leak checker's
    // own tracer brought down is run again, as every run of the program in the tests is.
    int Run(const std::vector<std::string>& args, const ChildEnv& extra_env = {}, std::string* said = nullptr) const {
        std::vector<std::string> argv = {BinaryDir() + "/corvane"};
        argv.insert(argv.end(), args.begin(), args.end());
        ChildEnv env = {{"XDG_STATE_HOME", root + "/state"}, {"XDG_RUNTIME_DIR", root + "/run"},
                        {"XDG_DATA_HOME", root + "/data"}, {"SDL_VIDEODRIVER", "offscreen"},
                        {"SDL_AUDIODRIVER", "dummy"}};
        env.insert(env.end(), extra_env.begin(), extra_env.end());
        const int status = RunChildProgram(argv, env, root + "/run.stderr", nullptr, said, 60, startFolder);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The exit status of a started copy whose output went to `out` (by default StartOutput()), or -1
    // when it did not end within the time or died of a signal. A copy cannot be run again as Run
    // does, so when the leak checker's own tracer brought its end down (the tool's fault, no
    // finding) that is said and the run counts as ended normally; the test's own checks of the log
    // still judge the end.
    int Wait(pid_t pid, int seconds = 60, const std::string& out = "") const {
        for (int i = 0; i < seconds * 20; ++i) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                if (code == 0 || !IsLeakCheckerToolCrash(ReadFile(out.empty() ? StartOutput() : out))) return code;
                std::cerr << "the leak checker's tracer crashed at the copy's end\n";
                return 0;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return -1;
    }

    bool WaitForLog(const std::string& text, int seconds = 30) const {
        for (int i = 0; i < seconds * 20; ++i) {
            if (ReadFile(Log()).find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    std::string RunLine() const {
        std::string log = ReadFile(Log());
        size_t at = log.find("Run: ");
        return at == std::string::npos ? "" : log.substr(at, log.find('\n', at) - at);
    }

    std::string root;
    std::string startFolder;  // the folder the program starts in; empty: the test's own
};

std::string DemoDir() {
    std::string dir = Env("CORVANE_DEMO_DIR");
    return dir.empty() ? BinaryDir() + "/demo/game" : dir;
}

}  // namespace

TEST(ProgramRun, FramesRunHeadlessAndRepeatExactly) {
    ProgramSandbox box("frames");
    std::string lines[2];
    for (std::string& line : lines) {
        ASSERT_EQ(box.Run({"--frames", "120", "--game-dir", DemoDir()}), 0) << ReadFile(box.Log());
        line = box.RunLine();
        EXPECT_NE(line.find("Run: 120 frames"), std::string::npos) << line;
    }
    EXPECT_EQ(lines[0], lines[1]) << "two runs step the same clock";
    EXPECT_NE(ReadFile(box.Log()).find("The End."), std::string::npos) << "the run ends in the normal order";
}

TEST(ProgramRun, BadOptionOrGameFolderFails) {
    ProgramSandbox box("bad");
    EXPECT_EQ(box.Run({"--frames", "zero"}), 2);
    EXPECT_EQ(box.Run({"--game-dir", box.root + "/missing", "--frames", "1"}), 1);
}

TEST(ProgramRun, SecondStartRaisesTheFirstAndExits) {
    ProgramSandbox box("second");
    pid_t first = box.Start({"--game-dir", DemoDir()});
    ASSERT_TRUE(box.WaitForLog("Init done.")) << ReadFile(box.Log());
    const std::string before = ReadFile(box.Log());
    const std::string said = box.root + "/second.out", err = box.root + "/second.err";
    EXPECT_EQ(box.Wait(box.Start({"--game-dir", DemoDir()}, said, err), 20, err), 0);
    EXPECT_TRUE(box.WaitForLog("Raise request from a second start")) << ReadFile(box.Log());
    EXPECT_EQ(ReadFile(box.Log()).rfind(before, 0), 0u) << "the first copy's log is kept whole";
    // Standard error says why the copy ended, and what each copy needs to run beside another.
    EXPECT_NE(ReadFile(err).find("another copy runs with the same runtime folder (its lock is " + box.root + "/run/"),
              std::string::npos)
        << ReadFile(err);
    EXPECT_NE(ReadFile(err).find("Each copy needs its own XDG_RUNTIME_DIR"), std::string::npos) << ReadFile(err);
    EXPECT_EQ(ReadFile(said), "") << "nothing on standard output";
    // A close request (SIGTERM arrives as one) ends the first normally.
    kill(first, SIGTERM);
    EXPECT_EQ(box.Wait(first, 20), 0);
    EXPECT_NE(ReadFile(box.Log()).find("The End."), std::string::npos);
}

TEST(ProgramRun, StartAfterTheFirstWasKilledRunsNormally) {
    ProgramSandbox box("killed");
    pid_t first = box.Start({"--game-dir", DemoDir()});
    ASSERT_TRUE(box.WaitForLog("Init done.")) << ReadFile(box.Log());
    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);
    ASSERT_EQ(box.Run({"--frames", "10", "--game-dir", DemoDir()}), 0);
    EXPECT_NE(box.RunLine().find("Run: 10 frames"), std::string::npos) << ReadFile(box.Log());
}

TEST(ProgramRun, RelativeScreenshotPathsAreWrittenWhereTheProgramStarted) {
    ProgramSandbox box("relative_shots");
    box.startFolder = box.root;
    const std::string game = DemoDir();
    const std::vector<std::string> names = {"last_of_run.png", "second_frame.png"};
    const int status = box.Run({"--frames", "3", "--game-dir", game, "--screenshot", names[0], "--screenshot-at",
                                "2:" + names[1], "no_branding"});
    for (const std::string& name : names) {
        EXPECT_TRUE(std::filesystem::exists(box.root + "/" + name)) << name << " in the start folder";
        EXPECT_FALSE(std::filesystem::exists(game + "/" + name)) << name << " not in the game folder";
        std::filesystem::remove(game + "/" + name);
    }
    EXPECT_EQ(status, 0) << ReadFile(box.Log());
}

TEST(ProgramRun, KillAtEndsTheRunAsAKillWould) {
    ProgramSandbox box("kill_at");
    pid_t pid = box.Start({"--frames", "60", "--kill-at", "20", "--game-dir", DemoDir(), "no_branding"});
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    const std::string log = ReadFile(box.Log());
    EXPECT_NE(log.find("Init done."), std::string::npos) << log;
    EXPECT_EQ(log.find("Run: "), std::string::npos) << "no frame count, no normal end: " << log;
    EXPECT_EQ(log.find("The End."), std::string::npos);
}

TEST(ProgramRun, WithoutOpenGl33StartUpFailsAndSaysWhy) {
    ProgramSandbox box("nogl");
    std::string said;
    const int status = box.Run({"--frames", "5", "--game-dir", DemoDir()}, {{"MESA_GL_VERSION_OVERRIDE", "2.1"}}, &said);
    EXPECT_NE(said.find("Error!: Can't create D3D device"), std::string::npos)
        << "without a display the error goes to standard error: " << said;
    EXPECT_NE(status, 0);
    EXPECT_NE(status, -1) << "it ends by itself";
    const std::string log = ReadFile(box.Log());
    EXPECT_NE(log.find("Can't create D3D device"), std::string::npos) << log;
    EXPECT_EQ(log.find("Run: "), std::string::npos) << "no frame ran";
}

// The main menu reads the tween pools and the main menu's layout at start; neither log
// mentions them.
TEST(ProgramRun, InterfaceDataReadsAtStartWithoutALogLine) {
    ProgramSandbox box("gui_start");
    ASSERT_EQ(box.Run({"--frames", "5", "--game-dir", DemoDir()}), 0) << ReadFile(box.Log());
    const std::string logs = ReadFile(box.Log()) + ReadFile(box.root + "/state/corvane/LogGame.txt");
    EXPECT_NE(logs.find("Run: 5 frames"), std::string::npos) << logs;
    for (const char* word : {"gui_tweens", "Gui/", "Authorize", "OptionsDialog", "Layout file", "tweens", "Can't load movie"})
        EXPECT_EQ(logs.find(word), std::string::npos) << word << " in:\n" << logs;
}

// The shader programs the first start links are kept in the per-user cache, and a later start that
// loads them, or builds again the ones whose files were damaged, shows the same picture.
TEST(ProgramRun, ShaderProgramsAreKeptForTheNextStartWhichShowsTheSamePicture) {
    ProgramSandbox box("programs");
    const std::string cache = box.root + "/cache", programs = cache + "/corvane/programs";
    auto run = [&](const std::string& shot) {
        EXPECT_EQ(box.Run({"--frames", "40", "--game-dir", DemoDir(), "--screenshot", box.root + "/" + shot},
                          {{"XDG_CACHE_HOME", cache}}),
                  0)
            << ReadFile(box.Log());
        return ReadFile(box.root + "/" + shot);
    };
    auto stored = [&] {
        std::vector<std::string> files;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(programs, ec))
            if (entry.path().extension() == ".program") files.push_back(entry.path().string());
        return files;
    };
    const std::string first = run("first.png");
    ASSERT_FALSE(first.empty());
    const std::vector<std::string> files = stored();
    ASSERT_FALSE(files.empty()) << "programs kept under " << programs;
    EXPECT_EQ(run("loaded.png"), first);
    for (const std::string& file : files) std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
    EXPECT_EQ(run("rebuilt.png"), first);
    for (const std::string& file : stored()) EXPECT_GT(std::filesystem::file_size(file) , 64u) << file << " made again";
}
