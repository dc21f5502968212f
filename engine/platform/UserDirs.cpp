/*
 * Works out the per-user data, state and cache folders from the XDG variables, falling back to the
 * home folder. Only LogsDir creates its folder, through MakeFolders, and checks that it can be
 * written; the other two just build a path.
 */
#include "engine/platform/UserDirs.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace platform {
namespace {

std::string HomeDir() {
    // An empty HOME counts as unset; then the user database is asked, and /tmp is the last resort.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}

// An XDG base folder: the variable when it holds an absolute path, else HOME + fallback.
std::string XdgDir(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    if (value && value[0] == '/') return value;
    return HomeDir() + fallback;
}

std::string WithSlash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

bool IsFolder(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

bool MakeFolders(const std::string& path) {
    if (path.empty()) return false;
    // Makes each prefix in turn: "/a/b" gives "/a" at pos 2 and "/a/b" at pos 4. Starting at 1
    // keeps a leading slash from giving an empty prefix.
    for (size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos != path.size() && path[pos] != '/') continue;
        std::string prefix = path.substr(0, pos);
        if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    // EEXIST is also the answer when a plain file has the name, so the end result is checked.
    return IsFolder(path);
}

std::string UserDataDir() { return XdgDir("XDG_DATA_HOME", "/.local/share"); }

std::string LogsDir() {
    std::string path = WithSlash(XdgDir("XDG_STATE_HOME", "/.local/state")) + "corvane/";
    if (MakeFolders(path) && ::access(path.c_str(), W_OK) == 0) return path;
    // The program goes on without logs; the player is told once where they could not go.
    const int error = errno;
    static std::mutex mutex;
    static std::string toldAbout;
    std::lock_guard<std::mutex> lock(mutex);
    if (toldAbout != path) {
        toldAbout = path;
        std::fprintf(stderr, "corvane: the logs folder %s cannot be written (%s); running without logs\n",
                     path.c_str(), std::strerror(error));
    }
    return {};
}

std::string CacheDir(std::string_view level) {
    std::string path = WithSlash(XdgDir("XDG_CACHE_HOME", "/.cache")) + "corvane/";
    if (!level.empty()) path = WithSlash(path + std::string(level));
    return path;
}

}  // namespace platform
