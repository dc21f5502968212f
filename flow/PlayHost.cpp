// The installable play host; see PlayHost.h.
#include "flow/PlayHost.h"

#include "core/InstalledHost.h"

namespace {
// Holds the one program-wide host slot behind the four accessors; constant initialisation makes it
// ready before any dynamic initialiser elsewhere can install a host.
constinit InstalledHost<PlayHost> g_installed{
    "The play host was asked for before the program installed one.\n"};
}  // namespace

PlayHost& GetPlayHost() { return g_installed.Get(); }

void SetPlayHost(PlayHost* host) { g_installed.Set(host); }

void SetStartupPlayHost(PlayHost* host) { g_installed.SetStartup(host); }

PlayHost* GetStartupPlayHost() { return g_installed.Startup(); }
