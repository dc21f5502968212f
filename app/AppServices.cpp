// The installable set of higher-subsystem services; see AppServices.h.
#include "app/AppServices.h"

#include "gui/GuiMessages.h"

namespace {
AppServices g_defaultServices;
AppServices* g_services = &g_defaultServices;
}  // namespace

AppServices& GetAppServices() { return *g_services; }

void SetAppServices(AppServices* services) { g_services = services ? services : &g_defaultServices; }

void AppServices::InitGuiMessageTable() { ::InitGuiMessageTable(); }
