// Reading an interface layout file of 1,000 controls (each with sprites, sounds, skins and string
// parameters, and a state 1 that moves every tenth control) into a layer, against a floor that
// builds the same layer from the same file with a reader written for this file's one shape.
//
// What both sides do per pass: read the file from disk and parse it (the game's document loader),
// make the interface with its name, position, parallax limits and resource script, make each
// control of state 0 by its type through the control factory, register it and give it the
// resources, its type, name, id, position, size, visibility, sprites (a state per sprite),
// sounds, skins, tween template, render priority and cursor; copy the ten per cent of controls
// that state 1 names by cloning, register and move them, and list state 1 as state 0 with those
// replaced; put the interface in the layer in place of the old one (whose controls go) and run
// its after-load set-up (every listed control's parameters and first update).
// The reader does it through its general path: the property table looked up by element name, the
// checks of every number and sprite name, the state inheritance as any layout has it. The floor
// walks each control's elements in the order this file writes them and reads each value with one
// call, checking nothing. The layout is a sound one: its resource script declares every sprite it
// names, so the reader has nothing to report. The set-up checks once that both sides leave the
// same layer: the interface's name, place and limits, and every control of both states in order
// with its name, id, type, place, size, visibility, states, sprites, skins, sounds, parameters,
// cursor, resources and clone source.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "bench/BenchEngine.h"
#include "core/CoreEngine.h"
#include "engine/system/Engine.h"
#include "gui/BaseGui.h"
#include "gui/GuiFactory.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"
#include "xml/XmlFiles.h"

namespace {

constexpr int kLayoutControls = 1000;
constexpr int kLayer = 1;

const char* const kLayoutSprites[] = {"spt_button", "spt_button_over", "spt_skin_a",
                                      "spt_skin_b", "spt_skin_c", "spt_mask"};

std::string BenchLayoutText(const std::string& resources) {
    std::string text = "<gui name=\"bench\"><mouse_move_parallax limit_x=\"4\" limit_y=\"4\"/><Resources>" + resources +
                       "</Resources><pos x=\"0\" y=\"0\"/><states><state id=\"0\"><ctrls>\n";
    for (int i = 0; i < kLayoutControls; ++i) {
        const std::string n = std::to_string(i);
        text += "<ctrl><type>Dialog</type><name>ctrl_" + n + "</name><id>" + n + "</id><pos x=\"" + std::to_string(i % 1024) +
                "\" y=\"" + std::to_string(i % 768) + "\"/><size x=\"64\" y=\"32\"/><visible>0</visible>"
                "<sprites><spt>spt_button</spt><spt>spt_button_over</spt></sprites>"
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

// The layout and its resource script in a folder of this process's own, read by their names in it
// (a game file's name never leaves the game folder).
struct BenchLayoutFiles {
    BenchLayoutFiles() {
        // Freed memory stays with the process, so neither side pays for fresh pages on every pass.
        mallopt(M_MMAP_THRESHOLD, 64 << 20);
        mallopt(M_TRIM_THRESHOLD, 256 << 20);
        folder = std::filesystem::temp_directory_path() / ("corvane_bench_gui_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        std::ofstream script(folder / "bench.res");
        for (const char* sprite : kLayoutSprites) script << "Sprite " << sprite << "\n{\n  rect = 0, 0, 64, 32\n}\n\n";
        text = BenchLayoutText("bench.res");
        std::ofstream(folder / "layout.xml", std::ios::binary) << text;
    }
    ~BenchLayoutFiles() { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
    std::string text;
    Engine* engine = CreateEngine(ENGINE_VERSION);  // kept for the process's life
};

BenchLayoutFiles& BenchFiles() {
    static BenchLayoutFiles files;
    return files;
}

// The bench folder as the current one, and the engine as the core's, reading game files from it,
// for the life of the object.
class InBenchFolder {
public:
    InBenchFolder() : oldFolder_(std::filesystem::current_path()), oldEngine_(GetCoreEngine()) {
        std::filesystem::current_path(BenchFiles().folder);
        Engine* engine = BenchFiles().engine;
        SetCoreEngine(engine);
        engine->System_SetStateLoadFunc(LoadBenchFile);
        engine->System_SetStateFreeFunc(FreeBenchFile);
    }
    ~InBenchFolder() {
        Engine* engine = BenchFiles().engine;
        engine->System_SetStateLoadFunc(nullptr);
        engine->System_SetStateFreeFunc(nullptr);
        SetCoreEngine(oldEngine_);
        std::filesystem::current_path(oldFolder_);
    }

private:
    std::filesystem::path oldFolder_;
    Engine* oldEngine_;
};

constexpr const char* kLayoutFile = "layout.xml";

CGuiManager& Manager() {
    CGuiManager& m = GetGuiManager();
    m.currentLayer = kLayer;
    return m;
}

bool ReadLayer() { return Manager().LoadInterfaceFile(kLayer, kLayoutFile); }

// ---- the floor --------------------------------------------------------------------------------

const char* Text(pugi::xml_node e) { return e.text().get(); }

// One control of state 0, its elements in the file's order.
CBaseGui* FloorControl(CGuiManager& m, pugi::xml_node ctrl, GuiResources* resources) {
    pugi::xml_node e = ctrl.first_child();  // type
    CBaseGui* c = CreateGuiByType(Text(e));
    m.RegisterControl(c);
    c->resources = resources;
    c->guiType = GetGuiTypeIndex(Text(e));
    e = e.next_sibling();  // name
    c->name = Text(e);
    e = e.next_sibling();  // id
    c->id = std::atoi(Text(e));
    e = e.next_sibling();  // pos
    c->SetPositionV({e.attribute("x").as_float(), e.attribute("y").as_float()});
    e = e.next_sibling();  // size
    c->bounds.right = c->layoutBounds.right = e.attribute("x").as_int();
    c->bounds.bottom = c->layoutBounds.bottom = e.attribute("y").as_int();
    e = e.next_sibling();  // visible
    c->BaseObject::SetVisible(std::atoi(Text(e)) != 0);
    e = e.next_sibling();  // sprites
    c->ClearStates();
    c->stateIndex = c->frameIndex = -1;
    for (pugi::xml_node spt = e.first_child(); spt; spt = spt.next_sibling()) {
        c->AddStateFromSprites({Text(spt)}, -1, 0.5f);
        c->spriteNames.emplace_back(Text(spt));
        c->SetState(0);
    }
    e = e.next_sibling();  // sounds
    for (pugi::xml_node sound = e.first_child(); sound; sound = sound.next_sibling()) {
        TSoundDesc d;
        pugi::xml_node part = sound.first_child();
        d.name = Text(part);
        if ((part = part.next_sibling())) d.loop = std::atoi(Text(part)) != 0;
        c->soundSet.sounds.push_back(std::move(d));
    }
    e = e.next_sibling();  // skins
    c->skins[0] = GuiSkin{c->spriteNames, c->maskSpriteName};
    for (pugi::xml_node skin = e.first_child(); skin; skin = skin.next_sibling()) {
        GuiSkin entry;
        pugi::xml_node part = skin.first_child();
        for (pugi::xml_node spt = part.first_child(); spt; spt = spt.next_sibling())
            entry.spriteNames.emplace_back(Text(spt));
        if ((part = part.next_sibling())) entry.maskSprite = Text(part);
        c->skins[skin.attribute("id").as_int()] = std::move(entry);
    }
    e = e.next_sibling();
    c->SetParamValue("TweenTemplate", Text(e));
    e = e.next_sibling();
    c->SetParamValue("render_priority", Text(e));
    e = e.next_sibling();
    c->cursor = Text(e);
    return c;
}

// State 1: the copies of the controls it names, moved, in state 0's list in place of their sources.
std::vector<CBaseGui*> FloorState1(CGuiManager& m, pugi::xml_node ctrls, const std::vector<CBaseGui*>& state0,
                                   GuiResources* resources) {
    std::vector<CBaseGui*> list = state0;
    for (pugi::xml_node ctrl = ctrls.first_child(); ctrl; ctrl = ctrl.next_sibling()) {
        pugi::xml_node nameElement = ctrl.first_child();
        const char* controlName = Text(nameElement);
        auto source = std::find_if(state0.begin(), state0.end(), [&](CBaseGui* c) { return c->name == controlName; });
        CBaseGui* copy = nullptr;
        (*source)->CloneWithName(controlName, &copy);
        m.RegisterControl(copy);
        copy->resources = resources;
        copy->name = controlName;
        pugi::xml_node pos = nameElement.next_sibling();
        copy->SetPositionV({pos.attribute("x").as_float(), pos.attribute("y").as_float()});
        *std::find(list.begin(), list.end(), *source) = copy;
    }
    return list;
}

bool FloorLayer() {
    CGuiManager& m = Manager();
    pugi::xml_document doc;
    if (!LoadXmlDocument(doc, kLayoutFile)) return false;
    pugi::xml_node root = doc.child("gui");
    auto* fresh = new CInterface(kLayer);
    fresh->name = root.attribute("name").value();
    pugi::xml_node parallax = root.child("mouse_move_parallax");
    fresh->parallaxLimit = {parallax.attribute("limit_x").as_float(), parallax.attribute("limit_y").as_float()};
    pugi::xml_node pos = root.child("pos");
    fresh->position = {pos.attribute("x").as_float(), pos.attribute("y").as_float()};
    fresh->resources = new GuiResources(Text(root.child("Resources")));
    pugi::xml_node state0 = root.child("states").first_child();
    std::vector<CBaseGui*>& list0 = fresh->states[0];
    for (pugi::xml_node ctrl = state0.first_child().first_child(); ctrl; ctrl = ctrl.next_sibling())
        list0.push_back(FloorControl(m, ctrl, fresh->resources));
    fresh->states[1] = FloorState1(m, state0.next_sibling().first_child(), list0, fresh->resources);
    fresh->SetState(0);
    CInterface* old = m.layers[kLayer];
    fresh->childInterfaces = std::move(old->childInterfaces);
    old->childInterfaces.clear();
    m.layers[kLayer] = fresh;
    ++m.layoutGenerations[kLayer];
    old->ReleaseControls();
    delete old;
    fresh->InitAfterLoad();
    return true;
}

// ---- the check --------------------------------------------------------------------------------

std::string Describe(CBaseGui* c) {
    std::string d = c->name + "|" + std::to_string(c->id) + "|" + std::to_string(c->guiType) + "|" +
                    std::to_string(c->GetPosition()->x) + "," + std::to_string(c->GetPosition()->y) + "|" +
                    std::to_string(c->bounds.right) + "x" + std::to_string(c->bounds.bottom) + "|" +
                    std::to_string(c->layoutBounds.right) + "x" + std::to_string(c->layoutBounds.bottom) + "|" +
                    std::to_string(c->BaseObject::IsVisible()) + "|" + std::to_string(c->states.size()) + "|" +
                    c->cursor + "|" + std::to_string(c->resources != nullptr) + "|" +
                    std::to_string(c->cloneSource != nullptr) + "|";
    for (const std::string& s : c->spriteNames) d += s + ",";
    for (const auto& [skinId, skin] : c->skins) {
        d += "|skin" + std::to_string(skinId) + ":" + skin.maskSprite;
        for (const std::string& s : skin.spriteNames) d += "," + s;
    }
    for (const TSoundDesc& s : c->soundSet.sounds) d += "|sound:" + s.name + std::to_string(s.loop);
    for (const auto& [key, value] : c->params) d += "|" + key + "=" + value;
    return d;
}

// The layer as a text: the interface's own members, then each control of each state.
std::string DescribeLayer() {
    CInterface* layer = Manager().GetLayer(kLayer);
    std::string d = layer->name + "|" + std::to_string(layer->position.x) + "," + std::to_string(layer->position.y) +
                    "|" + std::to_string(layer->parallaxLimit.x) + "," + std::to_string(layer->parallaxLimit.y) + "|" +
                    std::to_string(layer->controls.size()) + "\n";
    for (const auto& [stateId, list] : layer->states) {
        d += "state " + std::to_string(stateId) + "\n";
        for (CBaseGui* c : list) d += Describe(c) + "\n";
    }
    return d;
}

const char* LayoutFloorFault() {
    InBenchFolder in;
    std::set<std::string>& reported = Manager().reportedLayoutLines;
    const std::set<std::string> before = reported;
    if (!ReadLayer()) return "the reader refused the layout";
    static std::string problem;
    for (const std::string& line : reported)
        if (!before.count(line)) return (problem = "the reader reported: " + line).c_str();
    const std::string read = DescribeLayer();
    Manager().ResetLayout();
    if (!FloorLayer()) return "the floor could not read the file";
    const std::string built = DescribeLayer();
    Manager().ResetLayout();
    return read == built ? nullptr : "the floor builds another layer";
}

void BM_ReadLayoutIntoLayer(benchmark::State& state) {
    InBenchFolder in;
    CGuiManager& m = Manager();
    for (auto _ : state) {
        if (!ReadLayer() || m.GetLayer(kLayer)->controls.size() != kLayoutControls) {
            state.SkipWithError("layout not read");
            break;
        }
        state.PauseTiming();
        m.ResetLayout();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * BenchFiles().text.size()));
}
BENCHMARK(BM_ReadLayoutIntoLayer)->Unit(benchmark::kMillisecond);

void BM_LayoutFloorSameLayer(benchmark::State& state) {
    static const char* fault = LayoutFloorFault();
    if (fault) return state.SkipWithError(fault);
    InBenchFolder in;
    CGuiManager& m = Manager();
    for (auto _ : state) {
        FloorLayer();
        state.PauseTiming();
        m.ResetLayout();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * BenchFiles().text.size()));
}
BENCHMARK(BM_LayoutFloorSameLayer)->Unit(benchmark::kMillisecond);

}  // namespace
