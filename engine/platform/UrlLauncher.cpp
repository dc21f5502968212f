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
    for (unsigned char c : address) {
        if (c <= 0x20 || c == 0x7F) return false;
    }
    return true;
}

bool OpenWebAddress(const std::string& address) {
    if (!IsWebAddress(address)) return false;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
    char program[] = "xdg-open";
    std::string arg = address;
    char* argv[] = {program, arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;
    // xdg-open hands the address to the browser and returns quickly; reap it so no zombie is left.
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace platform
