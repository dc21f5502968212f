#include "gui/GuiHost.h"

#include "engine/platform/UrlLauncher.h"
#include "gui/GuiHostAnswers.h"

namespace {
IGuiHost g_guiHostDefaults;
IGuiHost* g_guiHostInstalled = nullptr;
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

IGuiHost& GetGuiHost() { return g_guiHostInstalled ? *g_guiHostInstalled : g_guiHostDefaults; }

void SetGuiHost(IGuiHost* host) { g_guiHostInstalled = host; }

bool IsTaskDialogShown() { return UpdateTaskPanelIfShown(GetGuiHost().FindGuiObject("task_dialog"), -1); }
