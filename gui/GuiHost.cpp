#include "gui/GuiHost.h"

#include "core/CoreEngine.h"
#include "engine/system/Engine.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"

namespace {
IGuiHost g_guiHostDefaults;
IGuiHost* g_guiHostInstalled = nullptr;
}  // namespace

bool IGuiHost::LeftButtonReleased() {
    Engine* engine = GetCoreEngine();
    return engine && engine->Input_KeyUp(1);  // key code 1: the left button
}

bool IGuiHost::LeftButtonPressed() {
    Engine* engine = GetCoreEngine();
    return engine && engine->Input_KeyDown(1);
}

bool IGuiHost::LeftButtonHeld() {
    Engine* engine = GetCoreEngine();
    return engine && engine->Input_GetKeyState(1);
}

CBaseGui* IGuiHost::FindGuiObject(const std::string& name) {
    if (name.empty()) return nullptr;
    return GetGuiManager().FindControl(2, name.c_str());
}

bool IGuiHost::UpdateTaskDialogIfShown(float dt) {
    CBaseGui* task = GetGuiHost().FindGuiObject("task_dialog");
    if (!task || !task->IsVisible() || !task->IsEnabled()) return false;
    if (dt >= 0) task->Update(dt);
    return true;
}

uint32_t IGuiHost::Milliseconds() {
    Engine* engine = GetCoreEngine();
    return engine ? static_cast<uint32_t>(engine->Timer_GetTime() * 1000.0f) : 0;
}

IGuiHost& GetGuiHost() { return g_guiHostInstalled ? *g_guiHostInstalled : g_guiHostDefaults; }

void SetGuiHost(IGuiHost* host) { g_guiHostInstalled = host; }

bool IsTaskDialogShown() {
    CBaseGui* task = GetGuiHost().FindGuiObject("task_dialog");
    return task && task->IsVisible() && task->IsEnabled();
}
