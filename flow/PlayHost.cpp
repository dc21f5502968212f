// The installable play host; see PlayHost.h.
#include "flow/PlayHost.h"

#include <cstdio>
#include <cstdlib>

namespace {
PlayHost* g_startupPlayHost = nullptr;
PlayHost* g_playHost = nullptr;
}  // namespace

PlayHost& GetPlayHost() {
    if (!g_playHost) {
        std::fputs("The play host was asked for before the program installed one.\n", stderr);
        std::abort();
    }
    return *g_playHost;
}

void SetPlayHost(PlayHost* host) { g_playHost = host ? host : g_startupPlayHost; }

void SetStartupPlayHost(PlayHost* host) {
    g_startupPlayHost = host;
    g_playHost = host;
}

PlayHost* GetStartupPlayHost() { return g_startupPlayHost; }
