// The installable set of higher-subsystem services; see AppServices.h.
#include "app/AppServices.h"

#include <cstdio>
#include <cstdlib>

#include "gui/GuiMessages.h"

namespace {
AppServices* g_startupServices = nullptr;
AppServices* g_services = nullptr;
}  // namespace

AppServices& GetAppServices() {
    if (!g_services) {
        std::fputs("The shell services were asked for before the program installed them.\n", stderr);
        std::abort();
    }
    return *g_services;
}

void SetAppServices(AppServices* services) { g_services = services ? services : g_startupServices; }

void SetStartupAppServices(AppServices* services) {
    g_startupServices = services;
    g_services = services;
}

void AppServices::InitGuiMessageTable() { ::InitGuiMessageTable(); }
