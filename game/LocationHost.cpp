// The installed location host; see LocationHost.h.
#include "game/LocationHost.h"

#include "game/PlayLocationHost.h"

namespace {
PanelFreeLocationHost g_panelFreeLocationHost;
LocationHost* g_locationHost = &g_panelFreeLocationHost;
}  // namespace

LocationHost& GetLocationHost() { return *g_locationHost; }

// The host is not owned: it must stay alive until another replaces it or null brings back the
// built-in one.
void SetLocationHost(LocationHost* host) { g_locationHost = host ? host : &g_panelFreeLocationHost; }
