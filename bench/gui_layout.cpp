// Reading an interface layout of 1,000 controls (each with sprites, sounds, skins and string
// parameters, and a state 1 that moves every tenth control), against pugixml's parse of the same
// bytes. The ratio of the two times is what the reader adds to the parse.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <pugixml.hpp>

#include "core/CoreEngine.h"
#include "engine/system/Engine.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"

namespace {

constexpr int kLayoutControls = 1000;

std::string BenchLayoutText(const std::string& resources) {
    std::string text = "<gui name=\"bench\"><mouse_move_parallax limit_x=\"4\" limit_y=\"4\"/><Resources>" + resources +
                       "</Resources><pos x=\"0\" y=\"0\"/><states><state id=\"0\"><ctrls>\n";
    for (int i = 0; i < kLayoutControls; ++i) {
        const std::string n = std::to_string(i);
        text += "<ctrl><type>Dialog</type><name>ctrl_" + n + "</name><id>" + n + "</id><pos x=\"" + std::to_string(i % 1024) +
                "\" y=\"" + std::to_string(i % 768) + "\"/><size x=\"64\" y=\"32\"/><visible>0</visible>"
                "<sprites><spt>spt_button_" + n + "</spt><spt>spt_button_over</spt></sprites>"
                "<sounds><sound><name>click</name></sound><sound><name>hover</name><loop>0</loop></sound></sounds>"
                "<skins><skin id=\"1\"><sprites><spt>spt_skin_a</spt><spt>spt_skin_b</spt></sprites></skin>"
                "<skin id=\"2\"><sprites><spt>spt_skin_c</spt></sprites><mask_sprite>spt_mask</mask_sprite></skin></skins>"
                "<TweenTemplate>menu_bob</TweenTemplate><render_priority>" + std::to_string(i % 7) +
                "</render_priority><cursor>hand</cursor></ctrl>\n";
    }
    text += "</ctrls></state><state id=\"1\" inherit_from_id=\"0\"><ctrls>\n";
    for (int i = 0; i < kLayoutControls; i += 10)
        text += "<ctrl><name>ctrl_" + std::to_string(i) + "</name><pos x=\"5\" y=\"5\"/></ctrl>\n";
    text += "</ctrls></state></states></gui>\n";
    return text;
}

struct BenchLayoutFiles {
    BenchLayoutFiles() {
        // Freed memory stays with the process, so neither side pays for fresh pages on every pass
        // (the reader keeps the heap grown between passes; a lone parse would otherwise not).
        mallopt(M_MMAP_THRESHOLD, 64 << 20);
        mallopt(M_TRIM_THRESHOLD, 256 << 20);
        folder = std::filesystem::temp_directory_path() / ("corvane_bench_gui_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        const std::string resources = (folder / "bench.res").string();
        std::ofstream(resources) << "; nothing declared\n";
        text = BenchLayoutText(resources);
        path = (folder / "layout.xml").string();
        std::ofstream(path, std::ios::binary) << text;
        SetCoreEngine(CreateEngine(ENGINE_VERSION));
    }
    ~BenchLayoutFiles() { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
    std::string path, text;
};

BenchLayoutFiles& BenchFiles() {
    static BenchLayoutFiles files;
    return files;
}

void BM_PugixmlParseLayout(benchmark::State& state) {
    const std::string& text = BenchFiles().text;
    for (auto _ : state) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_buffer(text.data(), text.size()));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PugixmlParseLayout)->Unit(benchmark::kMillisecond);

void BM_ReadLayoutIntoLayer(benchmark::State& state) {
    BenchLayoutFiles& files = BenchFiles();
    CGuiManager& m = GetGuiManager();
    m.currentLayer = 1;
    for (auto _ : state) {
        if (!m.LoadInterfaceFile(1, files.path.c_str()) || m.GetLayer(1)->controls.size() != kLayoutControls) {
            state.SkipWithError("layout not read");
            break;
        }
        state.PauseTiming();
        m.ResetLayout();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * files.text.size()));
}
BENCHMARK(BM_ReadLayoutIntoLayer)->Unit(benchmark::kMillisecond);

}  // namespace
