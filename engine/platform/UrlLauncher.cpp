// Web addresses handed to xdg-open; see UrlLauncher.h.
#include "engine/platform/UrlLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <strings.h>

extern char** environ;

namespace platform {

bool IsWebAddress(const std::string& address) {
    const bool http = address.size() > 7 && strncasecmp(address.c_str(), "http://", 7) == 0;
    const bool https = address.size() > 8 && strncasecmp(address.c_str(), "https://", 8) == 0;
    if (!http && !https) return false;
    // Read as unsigned so that UTF-8 bytes of 0x80 and above pass; as negative signed values they
    // would fail the test below.
    for (unsigned char c : address) {
        if (c <= 0x20 || c == 0x7F) return false;
    }
    return true;
}

namespace {
bool SpawnAndWait(const std::vector<std::string>& args) {
    std::vector<std::string> owned = args;
    std::vector<char*> argv;
    // posix_spawnp takes writable char pointers. They point into the local copy, which must not
    // change until the spawn is done.
    for (std::string& arg : owned) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The closing null counts, so a size below 2 means that no program was given.
    if (argv.size() < 2 || posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    // xdg-open hands the address to the browser and returns quickly; reap it so no zombie is left.
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}  // namespace

bool DisplayAvailable() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

bool OpenWebAddress(const std::string& address, const ProgramStarter& start) {
    if (!IsWebAddress(address)) return false;
    if (!DisplayAvailable()) return false;
    // An empty starter gives false. The address stays one separate argument, so no shell
    // interprets characters such as & in it.
    return start && start({"xdg-open", address});
}

bool OpenWebAddress(const std::string& address) { return OpenWebAddress(address, &SpawnAndWait); }

}  // namespace platform
