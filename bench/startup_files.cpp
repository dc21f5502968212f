// How often the game's start to its first main-menu frame opens each file of the game folder: the
// program (corvane on the demo data, "no_branding" and --frames 1, so that its one frame is the
// menu's) runs once under strace, which logs every open of the process and its threads; the opens
// of game files are counted by path as the program named them. Printed: the files opened more than
// once, most opened first, then the opens and distinct files of each kind (resource scripts, XML
// files, pictures, others) and the resource scripts opened more than once, the figure the start-up
// keeps at 0. Files outside the game folder (libraries, drivers, player files) are counted apart.
// A picture whose pixels the start needs shows two opens: one for its size when a sprite names it,
// one for its pixels when they are first needed (a draw, a hit test, a particle atlas); a picture
// only named shows the first.
//
// Run from the build folder: bench/bench_startup_files [-- GAME ARGS...] (strace must be installed;
// for example "-- " alone measures the start on the logos instead of the menu).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/ChildProcess.h"

namespace {

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

// The kind a file is counted under, by its extension.
const char* KindOf(const std::string& path) {
    const std::string ext = Lower(std::filesystem::path(path).extension().string());
    if (ext == ".res") return "resource scripts";
    if (ext == ".xml") return "XML files";
    if (ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".dds" || ext == ".tga" || ext == ".bmp")
        return "pictures";
    return "other game files";
}

// Reads strace's lines into the paths of the successful opens, a call split by another thread's
// ("123 openat(AT_FDCWD, "x", O_RDONLY <unfinished ...>", later "123 <... openat resumed>) = 5") too.
class OpenLines {
public:
    // The path the line's open opened, when the line ends a successful open.
    bool Opened(const std::string& line, std::string* path) {
        const std::string pid = line.substr(0, line.find(' '));
        if (line.find("resumed>") != std::string::npos) {
            auto it = unfinished_.find(pid);
            if (it == unfinished_.end()) return false;
            *path = it->second;
            unfinished_.erase(it);
            return Succeeded(line);
        }
        const size_t call = line.find("open");
        const size_t quote = call == std::string::npos ? call : line.find('"', call);
        const size_t end = quote == std::string::npos ? quote : line.find('"', quote + 1);
        if (end == std::string::npos) return false;
        *path = line.substr(quote + 1, end - quote - 1);
        if (line.find("<unfinished ...>", end) != std::string::npos) {
            unfinished_[pid] = *path;
            return false;
        }
        return Succeeded(line);
    }

private:
    static bool Succeeded(const std::string& line) {
        const size_t result = line.rfind(") = ");
        return result != std::string::npos && line.compare(result + 4, 1, "-") != 0;
    }
    std::map<std::string, std::string> unfinished_;  // by process or thread id
};

}  // namespace

int main(int argc, char** argv) {
    const std::string self = SelfExecutablePath();
    if (self.empty()) return 1;
    const std::filesystem::path buildDir = std::filesystem::path(self).parent_path().parent_path();
    const std::string gameDir = (buildDir / "demo/game").string();
    std::vector<std::string> gameArgs = {"no_branding"};
    for (int at = 1; at < argc; ++at)
        if (std::strcmp(argv[at], "--") == 0) gameArgs.assign(argv + at + 1, argv + argc);

    std::string folder = (std::filesystem::temp_directory_path() / "corvane-files-XXXXXX").string();
    if (!mkdtemp(folder.data())) return 1;
    const std::string log = folder + "/opens.txt";
    std::vector<std::string> args = {"/usr/bin/strace", "-f", "-qq", "-e", "trace=open,openat,openat2", "-o", log,
                                     (buildDir / "corvane").string(), "--game-dir", gameDir, "--frames", "1"};
    args.insert(args.end(), gameArgs.begin(), gameArgs.end());
    if (access(args[0].c_str(), X_OK) != 0) {
        std::fprintf(stderr, "bench_startup_files: %s is not installed\n", args[0].c_str());
        return 1;
    }
    const ChildProcessRun run = RunChildProcess(args, [&folder] {
        for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"}) {
            const std::string path = folder + "/" + name;
            mkdir(path.c_str(), 0700);
            setenv(name, path.c_str(), 1);
        }
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) dup2(quiet, 1), dup2(quiet, 2);
    });

    std::map<std::string, int> opens;  // game files by path as named
    int outside = 0;
    std::ifstream in(log);
    OpenLines lines;
    for (std::string line, path; std::getline(in, line);) {
        if (!lines.Opened(line, &path)) continue;
        if (path.compare(0, gameDir.size() + 1, gameDir + "/") == 0) path = path.substr(gameDir.size() + 1);
        if (path.empty() || path[0] == '/') {
            ++outside;
            continue;
        }
        if (std::filesystem::is_directory(std::filesystem::path(gameDir) / path)) continue;  // folder listings
        ++opens[path];
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (!run.succeeded || opens.empty()) {
        std::fprintf(stderr, "bench_startup_files: the run failed\n");
        return 1;
    }

    std::vector<std::pair<std::string, int>> repeated;
    for (const auto& [path, count] : opens)
        if (count > 1) repeated.emplace_back(path, count);
    std::stable_sort(repeated.begin(), repeated.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string gameName = "--frames 1";
    for (const std::string& a : gameArgs) gameName += " " + a;
    std::printf("Files of the game folder opened by the start to its first frame (%s)\n", gameName.c_str());
    std::printf("opened more than once:\n");
    for (const auto& [path, count] : repeated) std::printf("%6d  %s\n", count, path.c_str());

    struct Tally {
        int opens = 0, files = 0, repeated = 0;
    };
    std::map<std::string, Tally> kinds;
    for (const auto& [path, count] : opens) {
        Tally& t = kinds[KindOf(path)];
        t.opens += count;
        ++t.files;
        if (count > 1) ++t.repeated;
    }
    std::printf("%-20s %8s %8s %18s\n", "", "opens", "files", "opened more often");
    for (const auto& [kind, t] : kinds) std::printf("%-20s %8d %8d %18d\n", kind.c_str(), t.opens, t.files, t.repeated);
    std::printf("%-20s %8d\n", "outside the folder", outside);
    std::printf("resource scripts opened more than once: %d\n", kinds["resource scripts"].repeated);
    return 0;
}
