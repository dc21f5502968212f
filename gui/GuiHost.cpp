#include "gui/GuiHost.h"

#include "core/CoreEngine.h"
#include "engine/files/DataPath.h"
#include "engine/platform/UrlLauncher.h"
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

bool IGuiHost::OpenWebAddress(const std::string& address) { return platform::OpenWebAddress(address); }

bool IGuiHost::OpenUrlFromFile(const std::string& fileName) {
    constexpr uint32_t kLongestWebAddressFile = 4096;
    Engine* engine = GetCoreEngine();
    if (!engine || fileName.empty() || !AdmitDataPath(fileName, "Web address file")) return false;
    uint32_t size = 0;
    void* data = engine->Resource_Load(fileName.c_str(), &size);
    if (!data) {
        engine->System_Log("Web address file %s: cannot be read", fileName.c_str());
        return false;
    }
    std::string address(static_cast<const char*>(data), size < kLongestWebAddressFile ? size : kLongestWebAddressFile);
    engine->Resource_Free(data);
    const char* space = " \t\r\n\v\f";
    const size_t first = address.find_first_not_of(space);
    address = first == std::string::npos ? std::string() : address.substr(first, address.find_last_not_of(space) - first + 1);
    if (size >= kLongestWebAddressFile || !platform::IsWebAddress(address)) {
        engine->System_Log("Web address file %s: holds no http(s) address", fileName.c_str());
        return false;
    }
    return OpenWebAddress(address);
}

uint32_t IGuiHost::Milliseconds() {
    Engine* engine = GetCoreEngine();
    return engine ? static_cast<uint32_t>(engine->Timer_GetTime() * 1000.0f) : 0;
}

int IGuiHost::MouseWheel() {
    Engine* engine = GetCoreEngine();
    return engine ? engine->Input_GetMouseWheel() : 0;
}

float IGuiHost::EngineTime() {
    Engine* engine = GetCoreEngine();
    return engine ? engine->Timer_GetTime(0) : 0.0f;
}

float IGuiHost::FrameDelta() {
    Engine* engine = GetCoreEngine();
    return engine ? engine->Timer_GetDelta(0) : 0.0f;
}

CBaseGui* IGuiHost::FindControlBySerial(int serial) {
    const auto& registry = GetGuiManager().registry;
    auto it = registry.find(serial);
    return it == registry.end() ? nullptr : it->second;
}

IGuiHost& GetGuiHost() { return g_guiHostInstalled ? *g_guiHostInstalled : g_guiHostDefaults; }

void SetGuiHost(IGuiHost* host) { g_guiHostInstalled = host; }

bool IsTaskDialogShown() {
    CBaseGui* task = GetGuiHost().FindGuiObject("task_dialog");
    return task && task->IsVisible() && task->IsEnabled();
}
