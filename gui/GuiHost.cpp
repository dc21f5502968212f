// The installable interface host; see GuiHost.h.
#include "gui/GuiHost.h"

#include "core/InstalledHost.h"
#include "engine/platform/UrlLauncher.h"
#include "gui/GuiHostAnswers.h"

namespace {
constinit InstalledHost<IGuiHost> g_installed{
    "The interface host was asked for before the program installed one.\n"};
}  // namespace

bool IGuiHost::LeftButtonReleased() { return EngineLeftButtonReleased(); }

bool IGuiHost::LeftButtonPressed() { return EngineLeftButtonPressed(); }

bool IGuiHost::LeftButtonHeld() { return EngineLeftButtonHeld(); }

CBaseGui* IGuiHost::FindGuiObject(const std::string& name) { return FindLayerTwoControl(name); }

bool IGuiHost::UpdateTaskDialogIfShown(float dt) {
    return UpdateTaskPanelIfShown(GetGuiHost().FindGuiObject("task_dialog"), dt);
}

bool IGuiHost::OpenWebAddress(const std::string& address) { return platform::OpenWebAddress(address); }

bool IGuiHost::OpenUrlFromFile(const std::string& fileName) {
    std::string address;
    return ReadWebAddressFile(fileName, &address) && OpenWebAddress(address);
}

uint32_t IGuiHost::Milliseconds() { return EngineMilliseconds(); }

int IGuiHost::MouseWheel() { return EngineMouseWheel(); }

float IGuiHost::EngineTime() { return EngineRunningTime(); }

float IGuiHost::FrameDelta() { return EngineFrameDelta(); }

CBaseGui* IGuiHost::FindControlBySerial(int serial) { return FindRegisteredControl(serial); }

IGuiHost& GetGuiHost() { return g_installed.Get(); }

void SetGuiHost(IGuiHost* host) { g_installed.Set(host); }

void SetStartupGuiHost(IGuiHost* host) { g_installed.SetStartup(host); }

bool IsTaskDialogShown() { return UpdateTaskPanelIfShown(GetGuiHost().FindGuiObject("task_dialog"), -1); }
