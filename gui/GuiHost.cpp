// The installable interface host; see GuiHost.h.
#include "gui/GuiHost.h"

#include "core/InstalledHost.h"
#include "gui/GuiHostAnswers.h"

namespace {
// Initialised at compile time, so start-up code in other files can install a host whatever the
// order of static construction.
constinit InstalledHost<IGuiHost> g_installed{
    "The interface host was asked for before the program installed one.\n"};
}  // namespace

IGuiHost& GetGuiHost() { return g_installed.Get(); }

void SetGuiHost(IGuiHost* host) { g_installed.Set(host); }

void SetStartupGuiHost(IGuiHost* host) { g_installed.SetStartup(host); }

// The negative dt asks without updating the panel.
bool IsTaskDialogShown() { return UpdateTaskPanelIfShown(GetGuiHost().FindGuiObject("task_dialog"), -1); }
