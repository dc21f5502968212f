// The sliding inventory's draw pass: a strip showing 8 of its 40 elements (one more on each side
// for the scroll's slide), each with a count text through the template control and an idle
// particle, drawn through its layout, against drawing the same icons at the same places as plain
// sprites. The particle service is a counting stand-in (no particle is drawn), and the count
// template is a plain control (its text is set per element, it draws no glyphs): the ratio is what
// the panel's own walk (slots, colours, fill cut, movies and particles asked for, clip) costs.
#include <benchmark/benchmark.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/BenchEngine.h"
#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine_Impl.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"
#include "hud/HudClasses.h"
#include "hud/inventory/Inventory.h"

namespace {

// A single world, built on first use, writes an icon and three nested layouts: the screen holds a
// toolbar panel, whose own layout holds the inventory, whose own layout holds the scroll buttons
// and the count template. It loads the screen into layer 2, fills the inventory with elements and
// selects one in the middle. One benchmark draws the icons straight to the places the strip should
// give them, the other has the GUI manager render the layer. The place, spacing and first element
// are written out separately in the layouts and in the plain loop, so a change to one needs the
// same change in the other.
constexpr int kElements = 40;
// Must equal max_visible in the toolbar layout below, which is written there as plain text.
constexpr int kVisible = 8;

// Emitters that exist and count their placements; nothing is drawn.
struct CountingParticles : IParticleService {
    // Handles count up from 1, so each element gets a different one.
    int CreateEmitter(const std::string&) override { return ++made; }
    void StartEmitter(int) override {}
    void SetEmitterLoopMode(int, int) override {}
    void StopEmitter(int, bool) override {}
    // The handle is taken by reference and set to -1, so the holder can't go on using the old
    // number.
    void DestroyEmitter(int& emitter) override { emitter = -1; }
    // Emitters never finish here, so the panel finds the same state on each pass.
    bool IsWorking(int) override { return true; }
    void SetEmitterPosition(int, float, float, bool) override { ++placed; }
    void RenderEmitterCapped(int, uint8_t) override { ++drawn; }
    int made = 0;
    long placed = 0, drawn = 0;
};

struct InventoryBenchWorld {
    InventoryBenchWorld() {
        folder = std::filesystem::temp_directory_path() / ("corvane_bench_inventory_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        std::filesystem::current_path(folder);
        // On a little-endian machine the bytes lie as E0 A0 40 FF, read by the PNG writer as red,
        // green, blue, alpha: an opaque icon.
        std::vector<uint32_t> px(40 * 40, 0xFF40A0E0u);
        stbi_write_png("icon.png", 40, 40, 4, px.data(), 40 * 4);
        // Written through a stream that closes with the statement, so the file is complete before
        // the engine reads it; the layouts below do the same.
        std::ofstream("inv.res") << "Texture tex_icon { filename = \"icon.png\" }\n"
                                 << "Sprite spt_icon { texture = tex_icon rect = 0, 0, 40, 40 }\n";
        const std::string head = "<gui><Resources>inv.res</Resources><pos x=\"0\" y=\"0\"/><ctrls>";
        std::ofstream("items.xml") << head
                                   << "<ctrl><type>BackGround</type><name>left</name><id>1</id></ctrl>"
                                      "<ctrl><type>BackGround</type><name>right</name><id>2</id></ctrl>"
                                      "<ctrl><type>BackGround</type><name>count</name><id>3</id></ctrl></ctrls></gui>";
        // The button ids 1 and 2 refer to left and right in items.xml, while template_text_id
        // finds the count control by its name.
        std::ofstream("toolbar.xml")
            << head
            << "<ctrl><class_name>CInventory</class_name><name>inventory</name><id>5</id><pos x=\"100\" y=\"0\"/>"
               "<ext_path>items.xml</ext_path><width_segment>64</width_segment><height_segment>64</height_segment>"
               "<horizontal>1</horizontal><max_visible>8</max_visible><left_button_id>1</left_button_id>"
               "<right_button_id>2</right_button_id><template_text_id>count</template_text_id></ctrl></ctrls></gui>";
        // The panel's y of 690 and the inventory's x of 100 together give the strip's origin, 100,
        // 690, which the plain benchmark repeats.
        std::ofstream("screen.xml") << head
                                    << "<ctrl><type>BackGround</type><name>toolbar_panel</name><id>9</id>"
                                       "<pos x=\"0\" y=\"690\"/><ext_path>toolbar.xml</ext_path></ctrl></ctrls></gui>";

        engine = StartBenchEngine(nullptr, &device, true);
        // The counting service is set before the layout loads and before emitters are made, so the
        // panel's particle calls come to it.
        GetMediaServices().particles = &particles;
        // toolbar.xml names CInventory as a class, so the HUD classes have to be registered before
        // the load.
        RegisterHudClasses();
        GetGuiManager().currentLayer = 2;
        if (!GetGuiManager().LoadInterfaceFile(2, "screen.xml")) return;
        CBaseGui* toolbar = GetGuiManager().GetDialog(2, "toolbar_panel");
        // Each step passes a miss on as null down to the icon, so the one check on icon below
        // covers the panel, the inventory, its child interface and the resources.
        inventory = toolbar ? dynamic_cast<CInventory*>(toolbar->GetControl("inventory")) : nullptr;
        CInterface* items = inventory ? inventory->GetChildInterface() : nullptr;
        icon = items && items->resources ? items->resources->GetSprite("spt_icon") : nullptr;
        if (!icon) return;
        for (int i = 0; i < kElements; ++i) {
            intrusive_ptr<TOleContainers> element(new TOleContainers());
            element->m_strName = "item" + std::to_string(i);
            InventoryIcon shown;
            shown.sprite = icon;
            // Counts run from x2 for element 0 to x41 for element 39, so no element has a count of
            // one or none.
            shown.countText = L"x" + std::to_wstring(i + 2);
            shown.count = i + 2;
            shown.idleParticle = particles.CreateEmitter("idle");
            element->m_vIcons.push_back(shown);
            inventory->m_vElements.push_back(element);
        }
        // Done after the list is filled. Element 16 has neighbours on both sides, so the strip can
        // show 16 to 23 with 15 and 24 at its edges.
        inventory->SelectElement(16);
        // Reached only when the layout, the inventory and the icon were found; an early return
        // leaves it false and the benchmarks skip.
        loaded = true;
    }
    ~InventoryBenchWorld() {
        std::error_code ec;
        // Leaves the folder before deleting it, and ignores errors because a destructor must not
        // throw.
        std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
        std::filesystem::remove_all(folder, ec);
    }

    std::filesystem::path folder;
    Engine* engine = nullptr;
    RecordingDevice* device = nullptr;
    CountingParticles particles;
    // Borrowed from the loaded layer, as is the icon from its resources; the world does not delete
    // them.
    CInventory* inventory = nullptr;
    Sprite* icon = nullptr;
    bool loaded = false;
};

InventoryBenchWorld& InventoryWorld() {
    static InventoryBenchWorld world;
    return world;
}

double InventoryQuads(RecordingDevice* device) {
    size_t vertices = 0;
    for (const RecordedDraw& d : device->draws) vertices += d.vertices.size();
    return static_cast<double>(vertices / 4);
}

void BM_InventoryIconsAsPlainSprites(benchmark::State& state) {
    InventoryBenchWorld& w = InventoryWorld();
    if (!w.loaded) {
        state.SkipWithError("no inventory");
        return;
    }
    const uint32_t white = 0xFFFFFFFFu;
    for (auto _ : state) {
        w.engine->Gfx_BeginScene();
        // Ten icons, elements 15 to 24: the first at x = 100 - 64 = 36, one slot left of the
        // strip, and the last at 100 + 8 * 64 = 612, one slot past its eight.
        for (int k = 15; k < 15 + kVisible + 2; ++k)
            RenderSprite(w.icon, 100.0f + static_cast<float>(k - 16) * 64.0f, 690, 0, 1, 1, &white);
        w.engine->Gfx_EndScene();
        state.counters["quads"] = InventoryQuads(w.device);
        w.device->draws.clear();
    }
}
BENCHMARK(BM_InventoryIconsAsPlainSprites)->Unit(benchmark::kMicrosecond);

void BM_InventoryPanelRender(benchmark::State& state) {
    InventoryBenchWorld& w = InventoryWorld();
    if (!w.loaded) {
        state.SkipWithError("no inventory");
        return;
    }
    // The world outlives each call of this function, so the count is reset to keep draws of an
    // earlier call out of the average below.
    w.particles.drawn = 0;
    for (auto _ : state) {
        w.engine->Gfx_BeginScene();
        // No update runs between passes, so the strip keeps the state SelectElement left and the
        // time is that of rendering alone.
        GetGuiManager().Render();
        w.engine->Gfx_EndScene();
        state.counters["quads"] = InventoryQuads(w.device);
        w.device->draws.clear();
    }
    // The average number of emitter draws per pass, which shows how many slots asked for a
    // particle.
    state.counters["particle_draws"] = static_cast<double>(w.particles.drawn) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_InventoryPanelRender)->Unit(benchmark::kMicrosecond);

}  // namespace
