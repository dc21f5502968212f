// The engine's answers to the interface host; see GuiHostAnswers.h.
#include "gui/GuiHostAnswers.h"

#include <utility>

#include "core/CoreEngine.h"
#include "engine/files/DataPath.h"
#include "engine/platform/UrlLauncher.h"
#include "engine/system/Engine.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"

namespace {
// Answers the interface host by asking the engine, the GUI manager or the panel passed in, and
// keeps no state of its own between calls. The input and clock queries fetch the engine anew and
// fall back to false or zero when there is none, so they may be called before it exists. Reading
// an address goes further: the path is admitted, the bytes are loaded, copied, freed, trimmed and
// checked, and the caller's string is written only when all of that succeeds.
constexpr int kLeftButtonKey = 1;
}  // namespace

bool EngineLeftButtonReleased() {
    Engine* engine = GetCoreEngine();
    return engine && engine->Input_KeyUp(kLeftButtonKey);
}

bool EngineLeftButtonPressed() {
    Engine* engine = GetCoreEngine();
    return engine && engine->Input_KeyDown(kLeftButtonKey);
}

bool EngineLeftButtonHeld() {
    Engine* engine = GetCoreEngine();
    return engine && engine->Input_GetKeyState(kLeftButtonKey);
}

int EngineMouseWheel() {
    Engine* engine = GetCoreEngine();
    return engine ? engine->Input_GetMouseWheel() : 0;
}

float EngineRunningTime() {
    Engine* engine = GetCoreEngine();
    return engine ? engine->Timer_GetTime(0) : 0.0f;
}

float EngineFrameDelta() {
    Engine* engine = GetCoreEngine();
    return engine ? engine->Timer_GetDelta(0) : 0.0f;
}

uint32_t EngineMilliseconds() {
    Engine* engine = GetCoreEngine();
    return engine ? static_cast<uint32_t>(engine->Timer_GetTime() * 1000.0f) : 0;
}

CBaseGui* FindRegisteredControl(int serial) {
    const auto& registry = GetGuiManager().registry;
    auto it = registry.find(serial);
    return it == registry.end() ? nullptr : it->second;
}

bool UpdateTaskPanelIfShown(CBaseGui* task, float dt) {
    if (!task || !task->IsVisible() || !task->IsEnabled()) return false;
    // A negative dt skips the update but still answers true; a dt of 0 does update.
    if (dt >= 0) task->Update(dt);
    return true;
}

bool ReadWebAddressFile(const std::string& fileName, std::string* address) {
    constexpr uint32_t kLongestWebAddressFile = 4096;
    Engine* engine = GetCoreEngine();
    if (!engine || fileName.empty() || !AdmitDataPath(fileName, "Web address file")) return false;
    uint32_t size = 0;
    void* data = engine->Resource_Load(fileName.c_str(), &size);
    if (!data) {
        engine->System_Log("Web address file %s: cannot be read", fileName.c_str());
        return false;
    }
    // The copy is made by length, at most 4096 bytes, so no terminating zero is expected in the
    // loaded data.
    std::string text(static_cast<const char*>(data), size < kLongestWebAddressFile ? size : kLongestWebAddressFile);
    engine->Resource_Free(data);
    const char* space = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(space);
    // For "\t ab\r\n" the first kept index is 2 and the last 3, so two characters remain.
    text = first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(space) - first + 1);
    // A file of 4096 bytes or more is refused even if its text looks valid, since the copy above
    // may have cut it short.
    if (size >= kLongestWebAddressFile || !platform::IsWebAddress(text)) {
        engine->System_Log("Web address file %s: holds no http(s) address", fileName.c_str());
        return false;
    }
    *address = std::move(text);
    return true;
}
