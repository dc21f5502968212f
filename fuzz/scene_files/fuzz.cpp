// The play tier's data files from one input: read as the popup dialog kinds (then a few frames of
// requests and drawing), as the level list (then its look-ups), as the three scene decor files and
// as the main menu's history, control graph and start animations.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "core/CoreEngine.h"
#include "flow/LevelList.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/MemoryFileEngine.h"
#include "scenes/AuthorizeScene.h"
#include "scenes/BaseScene.h"
#include "scenes/PopupController.h"
#include "xml/XmlFiles.h"

#include <pugixml.hpp>

namespace {

struct SceneFuzzFont : PopupFont {
    float TextWidth(const std::wstring& text) override { return 7.0f * static_cast<float>(text.size()); }
    float LineHeight() override { return 16; }
    void Render(float, float, const std::wstring&, float) override {}
};

void FuzzPopups() {
    PopupResources resources;
    resources.readFile = [](const char*, std::string* bytes) {
        *bytes = fuzzing::Input();
        return true;
    };
    resources.frameSprite = [](const std::string& name, HTEXTURE* texture, float* w, float* h) {
        *texture = nullptr;
        *w = static_cast<float>(name.size() % 3) * 32;
        *h = 32;
        return !name.empty();
    };
    resources.font = [](const std::string& name) -> std::unique_ptr<PopupFont> {
        if (name.empty()) return nullptr;
        return std::make_unique<SceneFuzzFont>();
    };
    resources.localize = [](const std::string& token) { return std::wstring(token.begin(), token.end()); };
    PopupController popups(resources);
    std::string failure;
    if (!popups.Load(&failure)) return;
    // The kinds by the names the input gives them.
    pugi::xml_document doc;
    doc.load_buffer(fuzzing::Input().data(), fuzzing::Input().size());
    for (pugi::xml_node node : doc.child("PopupDialogs").children("PopupDialog")) {
        const std::string name = node.child_value("name");
        if (!popups.FindKind(name)) continue;
        popups.ShowAtPosition(name + "|a\r\nbc", 1000, 10);
        popups.Render(0.1f);
        popups.ShowAtPosition(name + "|a\r\nbc", 5, 760);
        popups.Render(1.0f);
        popups.ShowAt(name);
        popups.Render(0.1f);
    }
}

void FuzzLevels() {
    LevelList levels;
    if (!levels.ReadLevels("fuzz.levels")) return;
    std::set<std::string> set;
    for (const LevelEntry& entry : levels.Levels()) {
        levels.GetNextLevelName(entry.name);
        levels.GetPreviousLevelName(entry.name);
        levels.FindLevel(entry.name);
    }
    levels.CollectUpTo("", set);
}

void FuzzDecor() {
    CBaseScene scene;
    scene.LoadSceneAnimations("fuzz.anim");
    scene.LoadSceneParticles("fuzz.particles");
    scene.LoadSceneMovies("fuzz.movies");
    scene.Update(0.5f);
    scene.RenderBackgroundLayer();
    scene.RenderSceneLayer();
    scene.RenderFrontLayer();
    scene.Release();
}

// The main menu's own files: history pages, the control graph and the start animations.
void FuzzMenuFiles() {
    CAuthorizeScene menu;
    menu.LoadHistoryPages("fuzz.history");
    menu.BuildControlGraph("fuzz.graph");
    menu.LoadStartAnimations("fuzz.start");
    menu.PlayStartAnimations();
    menu.CanLeaveMenu();
    menu.Release();
}

}  // namespace

CORVANE_FUZZ_TARGET(scene_files) {
    static bool ready = [] {
        SetCoreEngine(fuzzing::MemoryFileEngine());
        SetXmlPackReader(fuzzing::ServeInputFile);
        return true;
    }();
    (void)ready;
    fuzzing::Input().assign(reinterpret_cast<const char*>(data), size);
    FuzzPopups();
    FuzzLevels();
    FuzzDecor();
    FuzzMenuFiles();
    return 0;
}
