// The installable set of higher-subsystem services; see AppServices.h.
#include "app/AppServices.h"

#include "core/InstalledHost.h"
#include "gui/GuiMessages.h"

namespace {
constinit InstalledHost<AppServices> g_installed{
    "The shell services were asked for before the program installed them.\n"};
}  // namespace

AppServices& GetAppServices() { return g_installed.Get(); }

void SetAppServices(AppServices* services) { g_installed.Set(services); }

void SetStartupAppServices(AppServices* services) { g_installed.SetStartup(services); }

// The leading :: picks the free function of the same name; without it the method would call itself
// without end. It is the one operation here with a default body.
void AppServices::InitGuiMessageTable() { ::InitGuiMessageTable(); }
