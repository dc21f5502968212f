// The garden's crucible (after the "garden_objects" steps, whose files it extends, and after
// "game_screen", whose right menu gains "TiegelButton"): a toolbox whose state "CreateTiegel" makes
// the crucible and shows its button; a click on the button picks the crucible up and a press over
// the open door drops it there: the door, which now stands open beside its doorway and takes the
// crucible ("iterate_tiegel"), turns golden in its new last state. The crucible's file
// "Data/Scripts/Game/Tiegel.xml" names its back, front and carried pictures, declared in the common
// resources (step "main_res_crucible").
#include <stb_image_write.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "DemoStep.h"

namespace {

struct CrucibleRgba {
    unsigned char r, g, b, a;
};
using CruciblePixelFn = std::function<CrucibleRgba(float u, float v, int x, int y)>;

bool CrucibleWritePicture(const std::filesystem::path& path, int w, int h, const CruciblePixelFn& pixel) {
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const CrucibleRgba c = pixel((x + 0.5f) / w, (y + 0.5f) / h, x, y);
            unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), w, h, 4, px.data(), w * 4) != 0;
}

// A crucible: a grey clay bowl narrowing downwards, a pale rim and glowing molten metal on top.
CrucibleRgba CruciblePot(float u, float v, int, int) {
    const float half = 0.46f - 0.16f * (v - 0.25f) / 0.7f;  // the bowl's half width at this height
    const bool inBowl = v >= 0.25f && v <= 0.95f && std::fabs(u - 0.5f) <= half;
    const float mx = (u - 0.5f) / 0.4f, my = (v - 0.27f) / 0.08f;
    if (mx * mx + my * my <= 1.0f) return {255, 180, 40, 255};
    if (!inBowl) return {0, 0, 0, 0};
    if (v < 0.35f) return {185, 175, 160, 255};
    if (std::fabs(u - 0.5f) > half - 0.06f || v > 0.89f) return {60, 55, 52, 255};
    return {120, 108, 100, 255};
}

// The plate behind the crucible's button: deep amber, a light rim, the corners cut round.
CrucibleRgba CrucibleBackPlate(float u, float v, int x, int y) {
    const float dx = std::fmax(std::fabs(u - 0.5f) - 0.44f, 0.0f) / 0.06f;
    const float dy = std::fmax(std::fabs(v - 0.5f) - 0.3f, 0.0f) / 0.2f;
    const float d = dx * dx + dy * dy;
    if (d > 1.0f) return {0, 0, 0, 0};
    if (d > 0.55f || x < 2 || y < 2) return {235, 175, 70, 255};
    return {100, 55, 20, 230};
}

// The toolbox: a red box with a darker lid seam, two brass clasps and a grey handle on top.
CrucibleRgba CrucibleToolbox(float u, float v, int, int) {
    const float hx = (u - 0.5f) / 0.24f, hy = (v - 0.3f) / 0.26f;
    const float ring = hx * hx + hy * hy;
    if (v < 0.3f && ring <= 1.0f && ring >= 0.45f) return {150, 150, 160, 255};
    if (v < 0.3f || u < 0.04f || u > 0.96f) return {0, 0, 0, 0};
    if ((std::fabs(u - 0.25f) < 0.05f || std::fabs(u - 0.75f) < 0.05f) && v > 0.42f && v < 0.6f) return {230, 190, 70, 255};
    if (std::fabs(v - 0.5f) < 0.03f || v > 0.95f || u < 0.07f || u > 0.93f) return {110, 25, 20, 255};
    return {190, 45, 35, 255};
}

// The door turned golden: the door's own outline (a box under a round arch), gold planks.
CrucibleRgba CrucibleGoldDoor(float, float, int x, int y) {
    const float cx = x + 0.5f - 23.0f, cy = (y + 0.5f - 12.0f) / 11.0f;
    const bool arch = y < 12 && x < 46 && (cx / 23.0f) * (cx / 23.0f) + cy * cy <= 1.0f;
    const bool box = x < 46 && y >= 8;
    if (!arch && !box) return {0, 0, 0, 0};
    if (x == 0 || x == 45 || y == 47) return {110, 80, 20, 255};
    if (x % 11 == 0) return {170, 125, 30, 255};
    return {230, 185, 60, 255};
}

struct CruciblePicture {
    const char* sprite;
    const char* file;
    int w, h;
    CruciblePixelFn pixel;
};

std::string CrucibleSpriteEntry(const CruciblePicture& p) {
    return std::string("Texture tex_") + p.sprite + "\n{\n  filename = \"" + p.file + "\"\n}\n\nSprite " + p.sprite +
           "\n{\n  texture = tex_" + p.sprite + "\n  rect = 0, 0, " + std::to_string(p.w) + ", " + std::to_string(p.h) +
           "\n}\n\n";
}

bool CrucibleWriteAll(const std::filesystem::path& root, const std::vector<CruciblePicture>& pictures, std::string& res) {
    for (const CruciblePicture& p : pictures) {
        if (!CrucibleWritePicture(root / p.file, p.w, p.h, p.pixel)) return false;
        res += CrucibleSpriteEntry(p);
    }
    return true;
}

const char* const kCrucibleToolbox =
    "<Object>\n\t<name>toolbox</name>\n\t<type>toolbox</type>\n\t<layer>11</layer>\n\t<states>\n"
    "\t\t<states><sprite>spt_toolbox</sprite><mode>CreateTiegel</mode></states>\n"
    "\t\t<states><sprite>spt_toolbox</sprite><mode>Wait</mode></states>\n"
    "\t</states>\n</Object>\n";

// In the lower left, clear of the letter, the shell and the flowers.
const char* const kCrucibleToolboxScene =
    "\t\t\t\t<object><name>toolbox</name><position><x>230</x><y>516</y></position><visible>1</visible></object>\n";

// The door's open state as "garden_objects" writes it, and what it becomes: open beside its
// doorway, taking the crucible, then golden. It stands below the right menu's "Map" (910, 280 to
// 1006, 308), clear of it: (942, 320), 48 x 48.
const char* const kCrucibleDoorOpen =
    "<states><sprite>spt_door</sprite><mode>Wait</mode><position><x>1120</x><y>300</y></position></states>";
const char* const kCrucibleDoorStates =
    "<states><sprite>spt_door</sprite><mode>Wait</mode><iterate_tiegel>1</iterate_tiegel>"
    "<position><x>942</x><y>320</y></position></states>\n"
    "\t\t<states><sprite>spt_door_gold</sprite><mode>Wait</mode><position><x>942</x><y>320</y></position></states>";

// The button in the right menu: hidden until the crucible is made. Over the hint button, clear of
// the scores.
const char* const kCrucibleButton =
    "    <ctrl>\n      <class_name>CButton</class_name>\n      <type>Button</type>\n      <name>TiegelButton</name>\n"
    "      <id>21</id>\n      <pos x=\"8\" y=\"0\"/>\n      <size x=\"96\" y=\"28\"/>\n"
    "      <sprites><spt>spt_btn_close_0</spt><spt>spt_btn_close_1</spt><spt>spt_btn_close_2</spt>"
    "<spt>spt_btn_close_3</spt><spt>spt_btn_close_4</spt></sprites>\n"
    "      <visible>0</visible>\n      <enable>0</enable>\n"
    "      <iterate_objects>door,1</iterate_objects>\n"
    "      <btn_text token=\"Crucible\">\n        <font type=\"normal\" color=\"FFF2EAD2\">system</font>\n"
    "        <font type=\"hover\" color=\"FFFFE070\">system</font>\n"
    "        <align>TS_ALIGNHCENTER|TS_ALIGNVCENTER</align>\n      </btn_text>\n    </ctrl>\n";

const char* const kCrucibleFile =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Tiegel>\n"
    "  <sprite_back x=\"-8\" y=\"-6\">spt_tiegel_back</sprite_back>\n"
    "  <sprite_before x=\"-34\" y=\"0\">spt_tiegel_front</sprite_before>\n"
    "  <sprite_drag>spt_tiegel_drag</sprite_drag>\n"
    "</Tiegel>\n";

}  // namespace

DEMO_STEP(garden_objects_crucible) {
    const std::filesystem::path garden = root / "data/Maps/garden";
    std::string objectsRes;
    if (!demo::ReadText(garden / "Objects.res", objectsRes)) return false;
    const std::vector<CruciblePicture> pictures = {
        {"spt_toolbox", "data/Maps/garden/Textures/toolbox.png", 52, 40, CrucibleToolbox},
        {"spt_door_gold", "data/Maps/garden/Textures/door_gold.png", 48, 48, CrucibleGoldDoor},
    };
    return CrucibleWriteAll(root, pictures, objectsRes) && demo::WriteText(garden / "Objects.res", objectsRes) &&
           demo::WriteText(garden / "Objects/toolbox.xml", kCrucibleToolbox) &&
           demo::InsertBeforeLast(garden / "Objects.xml", "</Objects>",
                                  "\t<Object name=\"toolbox\" type=\"toolbox\">data/Maps/garden/Objects/toolbox.xml"
                                  "</Object>\n") &&
           demo::InsertBeforeLast(garden / "Subs/sub0/game0.xml", "\t\t\t</objects>", kCrucibleToolboxScene) &&
           demo::ReplaceFirst(garden / "Objects/door.xml", kCrucibleDoorOpen, kCrucibleDoorStates) &&
           demo::ReplaceFirst(garden / "Objects/door.xml", "<layer>9</layer>",
                              "<layer>9</layer>\n\t<sleep_tiegel>1</sleep_tiegel>") &&
           demo::InsertBeforeLast(root / "Data/Gui/Hiding/RightMenu.xml", "</ctrls>", kCrucibleButton) &&
           demo::WriteText(root / "Data/Scripts/Game/Tiegel.xml", kCrucibleFile);
}

// The crucible's pictures are common resources ("Data/main.res", written by "main_res").
DEMO_STEP(main_res_crucible) {
    std::string mainRes;
    if (!demo::ReadText(root / "Data/main.res", mainRes)) return false;
    const std::vector<CruciblePicture> pictures = {
        {"spt_tiegel_back", "Data/Textures/Tiegel/back.png", 112, 40, CrucibleBackPlate},
        {"spt_tiegel_front", "Data/Textures/Tiegel/front.png", 28, 28, CruciblePot},
        {"spt_tiegel_drag", "Data/Textures/Tiegel/drag.png", 44, 44, CruciblePot},
    };
    mainRes += "\n";
    return CrucibleWriteAll(root, pictures, mainRes) && demo::WriteText(root / "Data/main.res", mainRes);
}
