// Interface layout files read into layer 1 with their child layouts: the input is split at lines
// "@@@" into files served as "fuzz.0", "fuzz.1", ...; "fuzz.0" is the layer file and the others
// are reached by ext_path (a missing number is a missing file). After reading, one frame of the
// interface runs, the layout state toggles and everything is released.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreEngine.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/MemoryFileEngine.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"
#include "hud/HudClasses.h"
#include "xml/XmlFiles.h"

namespace {

std::vector<std::string>& LayoutFuzzFiles() {
    static std::vector<std::string> files;
    return files;
}

void SplitLayoutFuzzInput(const std::string& text) {
    std::vector<std::string>& files = LayoutFuzzFiles();
    files.clear();
    size_t start = 0;
    while (files.size() < 64) {
        const size_t at = text.find("\n@@@\n", start);
        files.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 5;
    }
}

std::unique_ptr<char[]> ServeLayoutFuzzFile(const char* path, std::size_t* size) {
    if (!path || std::strncmp(path, "fuzz.", 5) != 0) return nullptr;
    char* end = nullptr;
    const long index = std::strtol(path + 5, &end, 10);
    const std::vector<std::string>& files = LayoutFuzzFiles();
    if (end == path + 5 || index < 0 || index >= static_cast<long>(files.size())) return nullptr;
    const std::string& file = files[static_cast<size_t>(index)];
    auto copy = std::make_unique<char[]>(file.size() + 1);
    std::memcpy(copy.get(), file.data(), file.size());
    copy[file.size()] = '\0';
    *size = file.size();
    return copy;
}

void ResetLayoutFuzzManager() {
    CGuiManager& m = GetGuiManager();
    for (int layer = 0; layer < kGuiLayerCount; ++layer) {
        m.currentLayer = layer;
        m.ResetLayout();
    }
    m.currentLayer = -1;
    m.modal.clear();
    m.focused = nullptr;
    // Each input's problems are told afresh; the remembered lines must not pile up across inputs.
    m.reportedLayoutLines.clear();
}

}  // namespace

CORVANE_FUZZ_TARGET(gui_layout) {
    static bool ready = [] {
        SetCoreEngine(fuzzing::MemoryFileEngine());
        SetXmlPackReader(ServeLayoutFuzzFile);
        RegisterHudClasses();
        return true;
    }();
    (void)ready;
    fuzzing::Input().assign(reinterpret_cast<const char*>(data), size);
    SplitLayoutFuzzInput(fuzzing::Input());

    CGuiManager& m = GetGuiManager();
    m.currentLayer = 1;
    if (m.LoadInterfaceFile(1, "fuzz.0")) {
        m.Update(1.0f / 60);
        m.OnKeyDown(13);
        m.Render();
        m.RenderDialogs(0);
        m.RenderDialogs(1);
        CBaseGui* picked = nullptr;
        m.PickControl(0, 0, 1, &picked, 0);
        if (CInterface* layer = m.GetLayer(1)) {
            layer->SetState(1);
            layer->SetState(0);
        }
        m.StopLayoutSounds();
    }
    ResetLayoutFuzzManager();
    return 0;
}
