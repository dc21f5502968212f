// The demo's scene data: the level list and the global-map locations, the four scene scripts, the
// popup dialog kinds with their nine-piece frame and font, the game cursor's sprites in the main
// resource set, and the main menu's popup button picture.
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

#include "DemoStep.h"

namespace {

bool WriteScenePng(const std::filesystem::path& path, int w, int h, const std::vector<unsigned char>& rgba) {
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), w, h, 4, rgba.data(), w * 4) != 0;
}

bool AppendSceneText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::app | std::ios::binary);
    return out && (out << text) && out.flush();
}

// The popup frame: 48 x 48, cream paper with a golden rim 4 texels wide; the corners are the
// 12 x 12 pieces, rounded.
std::vector<unsigned char> PopupFramePixels() {
    constexpr int kSide = 48, kCorner = 12;
    std::vector<unsigned char> px(kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const int cx = std::clamp(x, kCorner, kSide - kCorner - 1);
            const int cy = std::clamp(y, kCorner, kSide - kCorner - 1);
            const float d = std::hypot(float(x - cx), float(y - cy));
            unsigned char* p = &px[size_t(y * kSide + x) * 4];
            const bool inside = d <= kCorner - 0.5f;
            const bool rim = inside && d > kCorner - 4.5f;
            p[0] = rim ? 200 : 250;
            p[1] = rim ? 150 : 240;
            p[2] = rim ? 50 : 200;
            p[3] = inside ? 255 : 0;
        }
    return px;
}

// Cursor cells of 32 x 32 side by side: a white arrow, a golden arrow, a hand (a block with a
// finger) and a magnifier ring.
std::vector<unsigned char> CursorAtlasPixels() {
    constexpr int kCell = 32, kCells = 4;
    std::vector<unsigned char> px(size_t(kCell * kCells) * kCell * 4, 0);
    auto put = [&](int cell, int x, int y, unsigned char r, unsigned char g, unsigned char b) {
        unsigned char* p = &px[(size_t(y) * kCell * kCells + cell * kCell + x) * 4];
        p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
    };
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            const bool arrow = x <= y / 2 + 1 && y < 24;
            if (arrow) put(0, x, y, 255, 255, 255), put(1, x, y, 240, 200, 80);
            const bool finger = x >= 8 && x < 13 && y < 14;
            const bool palm = x >= 6 && x < 24 && y >= 12 && y < 28;
            if (finger || palm) put(2, x, y, 250, 220, 190);
            const float d = std::hypot(float(x - 13), float(y - 13));
            if ((d > 7 && d < 10) || (x > 19 && y > 19 && std::abs(x - y) < 3)) put(3, x, y, 220, 220, 230);
        }
    return px;
}

// The popup demo button: a small dark-blue plate with a golden rim.
std::vector<unsigned char> PopupButtonPixels() {
    constexpr int kW = 96, kH = 40, kRim = 3;
    std::vector<unsigned char> px(size_t(kW) * kH * 4);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            unsigned char* p = &px[size_t(y * kW + x) * 4];
            const bool rim = x < kRim || y < kRim || x >= kW - kRim || y >= kH - kRim;
            p[0] = rim ? 220 : 30;
            p[1] = rim ? 180 : 50;
            p[2] = rim ? 80 : 110;
            p[3] = 255;
        }
    return px;
}

const char* kDemoLevels =
    "<Levels>\n"
    "  <Level><name>garden</name><mini_game>0</mini_game></Level>\n"
    "  <Level><name>attic</name></Level>\n"
    "</Levels>\n";

const char* kDemoMapLocations =
    "<Global_Map_Locations>\n"
    "  <room_id>0</room_id>\n"
    "  <map_desc>DemoMap</map_desc>\n"
    "  <location>\n"
    "    <sub><name>garden</name><sub_location>0</sub_location><position x=\"300\" y=\"400\"/></sub>\n"
    "    <sub><name>attic</name><sub_location>0</sub_location><position x=\"700\" y=\"300\"/></sub>\n"
    "  </location>\n"
    "</Global_Map_Locations>\n";

const char* kDemoPopups =
    "<PopupDialogs>\n"
    "  <PopupDialog>\n"
    "    <name>popup_demo</name>\n"
    "    <sprite>spt_popup_frame</sprite>\n"
    "    <font>fnt_popup</font>\n"
    "    <rect_top_left><x1>0</x1><y1>0</y1><x2>12</x2><y2>12</y2></rect_top_left>\n"
    "    <rect_bottom_right><x1>36</x1><y1>36</y1><x2>12</x2><y2>12</y2></rect_bottom_right>\n"
    "    <delta_text><x>10</x><y>6</y></delta_text>\n"
    "    <offset>-60</offset>\n"
    "  </PopupDialog>\n"
    "</PopupDialogs>\n";

// The common resources the game cursor and the popup kinds take their sprites and font from.
const char* kDemoMainResAdditions =
    "\n"
    "; The game cursor's sprites and the popup kinds' frame and font.\n"
    "Texture tex_cursors\n{\n  filename = \"Data/Textures/cursors.png\"\n}\n"
    "Sprite spt_cursor_default\n{\n  texture = tex_cursors\n  rect = 0, 0, 32, 32\n}\n"
    "Sprite spt_cursor_custom\n{\n  texture = tex_cursors\n  rect = 32, 0, 32, 32\n}\n"
    "Sprite spt_cursor_hand\n{\n  texture = tex_cursors\n  rect = 64, 0, 32, 32\n}\n"
    "Sprite spt_cursor_lupa\n{\n  texture = tex_cursors\n  rect = 96, 0, 32, 32\n  hotspot = 13, 13\n}\n"
    "Texture tex_popup_frame\n{\n  filename = \"Data/Gui/Dialogs/Popup_Dialog/popup_frame.png\"\n}\n"
    "Sprite spt_popup_frame\n{\n  texture = tex_popup_frame\n  rect = 0, 0, 48, 48\n}\n"
    "Font fnt_popup : fnt_main\n{\n  filename = \"Data/Fonts/main.fnt\"\n  color = FF3A2810\n}\n";

const char* kDemoMenuResAdditions =
    "\n"
    "Texture tex_popup_demo_button\n{\n  filename = \"Data/Gui/Authorize/popup_button.png\"\n}\n"
    "Sprite spt_popup_demo_button\n{\n  texture = tex_popup_demo_button\n  rect = 0, 0, 96, 40\n}\n";

// One scene script: the scene's own resources (the main menu's background picture).
std::string SceneScript(const char* what) {
    return std::string("; The resources of the ") + what + " scene.\n" +
           "Texture tex_scene_background\n{\n  filename = \"Data/Textures/demo_background.png\"\n}\n";
}

// A decor file of three empty layers (the decor comes with the particle and movie layers).
std::string DemoEmptyLayers(const char* root) {
    return std::string("<") + root + ">\n  <lower_layer/>\n  <middle_layer/>\n  <upper_layer/>\n</" + root + ">\n";
}

}  // namespace

// Runs after main_res and gui_layouts: it adds its sprites to the resource scripts they wrote.
DEMO_STEP(scenes) {
    const std::filesystem::path scenes = root / "Data/Scripts/Scenes";
    return demo::WriteText(root / "Data/Scripts/Game/Maps.xml", kDemoLevels) &&
           demo::WriteText(root / "Data/Maps/Global_Map_Locations.xml", kDemoMapLocations) &&
           demo::WriteText(scenes / "AuthorizeScene.res", SceneScript("main menu")) &&
           demo::WriteText(scenes / "BaseGameScene.res", SceneScript("world editor")) &&
           demo::WriteText(scenes / "HidingObjectsScene.res", SceneScript("location")) &&
           demo::WriteText(scenes / "SplashScene.res", SceneScript("splash")) &&
           demo::WriteText(scenes / "AuthorizeAnim.xml", "<Animations>\n  <Objects/>\n</Animations>\n") &&
           demo::WriteText(scenes / "AuthorizeParticles.xml", DemoEmptyLayers("ParticlesScene")) &&
           demo::WriteText(scenes / "AuthorizeMovies.xml", DemoEmptyLayers("MoviesScene")) &&
           demo::WriteText(scenes / "HidingAnim.xml", "<Animations>\n  <Objects/>\n</Animations>\n") &&
           demo::WriteText(root / "Data/Gui/Dialogs/Popup_Dialog/PopupDialogs.xml", kDemoPopups) &&
           WriteScenePng(root / "Data/Gui/Dialogs/Popup_Dialog/popup_frame.png", 48, 48, PopupFramePixels()) &&
           WriteScenePng(root / "Data/Textures/cursors.png", 128, 32, CursorAtlasPixels()) &&
           WriteScenePng(root / "Data/Gui/Authorize/popup_button.png", 96, 40, PopupButtonPixels()) &&
           AppendSceneText(root / "Data/main.res", kDemoMainResAdditions) &&
           AppendSceneText(root / "Data/Gui/Authorize/Authorize.res", kDemoMenuResAdditions);
}
