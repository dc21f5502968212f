// The installable play host; see PlayHost.h.
#include "flow/PlayHost.h"

#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"

namespace {
PlayHost g_defaultPlayHost;
PlayHost* g_playHost = &g_defaultPlayHost;
}  // namespace

PlayHost& GetPlayHost() { return *g_playHost; }

void SetPlayHost(PlayHost* host) { g_playHost = host ? host : &g_defaultPlayHost; }

bool PlayHost::OpenInGameMenuByEscape() {
    if (!g_pGameControlCenter) return false;
    g_pGameControlCenter->OnMenuButton(nullptr);
    return true;
}
