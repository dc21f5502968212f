// Updating and drawing a layer of 1,000 picture panels through the recording device, against
// drawing the same 1,000 sprites at the same places directly. The ratio is what the controls'
// frame work (input pass, update, drawing walk) costs on top of the drawing itself.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "engine/files/Vfs.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine_Impl.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"

namespace {

// The benchmarks share one world, built on first use: it writes a texture, a sprite script and a
// layout to a folder of this process, makes that folder the current one and loads the layout into
// layer 1. One loop then draws the controls' sprites itself, the other has the GUI manager update
// and draw the layer, both inside a scene on the same device. After each pass the recorded quads
// are counted and the record emptied, so the two counts can be compared. The engine and the GUI
// manager are reached as globals, so the world must exist before a loop runs.
constexpr int kPanels = 1000;

// The program's file road: every game file through the virtual file system.
CVfs& PanelBenchVfs() {
    // One instance for the whole process, so a block handed out by LoadFile goes back to the same
    // file system in FreePanelBenchFile.
    static CVfs vfs;
    return vfs;
}
void* LoadPanelBenchFile(const char* name, uint32_t* size) {
    int32_t loaded = 0;
    char* data = PanelBenchVfs().LoadFile(name, &loaded);
    // A failed load reports size 0 beside the null data, and the caller may pass no size pointer.
    if (size) *size = data ? static_cast<uint32_t>(loaded) : 0;
    return data;
}
void FreePanelBenchFile(void* data) {
    // FreeFile wants the address of a pointer, so it gets that of a local copy and the caller's
    // own pointer stays as it was.
    char* bytes = static_cast<char*>(data);
    PanelBenchVfs().FreeFile(&bytes);
}

struct PanelBenchWorld {
    PanelBenchWorld() {
        mallopt(M_MMAP_THRESHOLD, 64 << 20);
        mallopt(M_TRIM_THRESHOLD, 256 << 20);
        folder = std::filesystem::temp_directory_path() / ("corvane_bench_panels_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // On a little-endian machine the bytes lie as 80 60 40 C0, which the PNG writer takes as
        // red, green, blue, alpha: a partly transparent panel.
        std::vector<uint32_t> px(32 * 32, 0xC0406080u);
        stbi_write_png((folder / "panel.png").string().c_str(), 32, 32, 4, px.data(), 32 * 4);
        // Game files are named relative to the game folder, as the program runs.
        std::filesystem::current_path(folder);
        const std::string res = "panels.res";
        // The unnamed stream closes at the end of its statement, so the script is complete on disk
        // before the layout that names it is loaded.
        std::ofstream(res) << "Texture tex_panel { filename = \"panel.png\" }\n"
                           << "Sprite spt_panel { texture = tex_panel rect = 0, 0, 32, 32 }\n";
        std::string layout = "<gui><Resources>" + res + "</Resources><pos x=\"0\" y=\"0\"/><ctrls>\n";
        // The moduli are 1024 - 32 and 768 - 32, which keeps each 32-pixel panel wholly on the
        // screen: panel 27 gets x = 999 % 992 = 7 and y = 1431 % 736 = 695.
        for (int i = 0; i < kPanels; ++i)
            layout += "<ctrl><type>BackGround</type><name>p" + std::to_string(i) + "</name><pos x=\"" +
                      std::to_string((i * 37) % 992) + "\" y=\"" + std::to_string((i * 53) % 736) +
                      "\"/><size x=\"32\" y=\"32\"/><sprites><spt>spt_panel</spt></sprites></ctrl>\n";
        layout += "</ctrls></gui>\n";
        path = "panels.xml";
        std::ofstream(path) << layout;

        engine = CreateEngine(ENGINE_VERSION);
        engine->System_SetStateLoadFunc(LoadPanelBenchFile);
        engine->System_SetStateFreeFunc(FreePanelBenchFile);
        Renderer* renderer = static_cast<Engine_Impl*>(engine)->GfxRenderer();
        renderer->Init(1024, 768);
        // Null when the renderer runs on another kind of device; the benchmarks then skip instead
        // of reading draws.
        device = dynamic_cast<RecordingDevice*>(&renderer->Device());
        SetCoreEngine(engine);
        GetGuiManager().currentLayer = 1;
        // The count is asked for only after a successful load, and a short layer counts as not
        // loaded, because the item rates assume kPanels controls.
        loaded = GetGuiManager().LoadInterfaceFile(1, path.c_str()) &&
                 GetGuiManager().GetLayer(1)->controls.size() == kPanels;
    }
    ~PanelBenchWorld() {
        std::error_code ec;
        // The process must leave the folder before deleting it. The error_code overloads keep a
        // failure from throwing out of a destructor.
        std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
        std::filesystem::remove_all(folder, ec);
    }

    std::filesystem::path folder;
    std::string path;
    Engine* engine = nullptr;
    RecordingDevice* device = nullptr;
    bool loaded = false;
};

double QuadsDrawn(RecordingDevice* device) {
    // Vertices are summed rather than draws, since one recorded draw may hold many quads: 4,000
    // vertices give 1,000 quads.
    size_t vertices = 0;
    for (const RecordedDraw& d : device->draws) vertices += d.vertices.size();
    return static_cast<double>(vertices / 4);
}

PanelBenchWorld& PanelWorld() {
    static PanelBenchWorld world;
    return world;
}

void BM_DrawSpritesDirectly(benchmark::State& state) {
    PanelBenchWorld& w = PanelWorld();
    if (!w.loaded || !w.device) {
        state.SkipWithError("no panels");
        return;
    }
    // Sprites and positions are gathered before timing starts, so the loop pays for drawing and
    // not for walking the controls.
    std::vector<std::pair<Sprite*, engVector>> sprites;
    for (CBaseGui* c : GetGuiManager().GetLayer(1)->controls) sprites.push_back({c->GetCurrentFrameSprite(), c->position});
    for (auto _ : state) {
        w.engine->Gfx_BeginScene();
        for (auto& [sprite, at] : sprites) RenderSprite(sprite, at.x, at.y, 0, 1, 1, nullptr);
        w.engine->Gfx_EndScene();
        state.counters["quads"] = QuadsDrawn(w.device);
        // Without this the record would grow with each pass and the quad count would include
        // earlier ones. Both benchmarks clear inside the timed loop, so both carry the cost.
        w.device->draws.clear();
    }
    state.SetItemsProcessed(state.iterations() * kPanels);
}
BENCHMARK(BM_DrawSpritesDirectly)->Unit(benchmark::kMicrosecond);

void BM_UpdateAndDrawPanelLayer(benchmark::State& state) {
    PanelBenchWorld& w = PanelWorld();
    if (!w.loaded || !w.device) {
        state.SkipWithError("no panels");
        return;
    }
    CGuiManager& m = GetGuiManager();
    for (auto _ : state) {
        // A fixed step, not measured time, so the update gets the same input on a slow machine as
        // on a fast one.
        m.Update(1.0f / 60);
        w.engine->Gfx_BeginScene();
        m.Render();
        m.RenderDialogs(0);
        m.RenderDialogs(1);
        w.engine->Gfx_EndScene();
        state.counters["quads"] = QuadsDrawn(w.device);
        w.device->draws.clear();
    }
    state.SetItemsProcessed(state.iterations() * kPanels);
}
BENCHMARK(BM_UpdateAndDrawPanelLayer)->Unit(benchmark::kMicrosecond);

}  // namespace
