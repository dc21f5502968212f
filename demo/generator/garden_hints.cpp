// The garden's drag pair (after the "garden_objects" step, whose files it extends): a crank that
// can be dragged ("ActiveDrag", "mode_param" naming the winch) onto a winch, which turns to its
// next look when the crank is dropped on it; the crank stays where it was dropped.
#include <stb_image_write.h>

#include <string>
#include <vector>

#include "DemoStep.h"

namespace {

bool WriteGardenDragPng(const std::filesystem::path& path, unsigned char r, unsigned char g, unsigned char b,
                        bool striped) {
    constexpr int kSide = 48;
    std::vector<unsigned char> px(size_t(kSide) * kSide * 4);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            unsigned char* p = &px[(size_t(y) * kSide + x) * 4];
            const bool dark = striped && ((x + y) / 6) % 2 == 0;
            p[0] = dark ? r / 2 : r;
            p[1] = dark ? g / 2 : g;
            p[2] = dark ? b / 2 : b;
            p[3] = 255;
        }
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), kSide, kSide, 4, px.data(), kSide * 4) != 0;
}

std::string GardenDragSprite(const std::string& name) {
    const std::string file = "data/Maps/garden/Textures/" + name + ".png";
    return "Texture tex_" + name + "\n{\n  filename = \"" + file + "\"\n}\n\nSprite spt_" + name + "\n{\n  texture = tex_" +
           name + "\n  rect = 0, 0, 48, 48\n}\n\n";
}

const char* kGardenCrankDescription =
    "<Object>\n\t<name>crank</name>\n\t<type>crank</type>\n\t<layer>12</layer>\n\t<states>\n"
    "\t\t<states><sprite>spt_crank</sprite><mode>ActiveDrag</mode><mode_param>winch</mode_param>"
    "<mode_param2>0</mode_param2><mode_param4>1</mode_param4></states>\n"
    "\t\t<states><sprite>spt_crank</sprite><mode>Wait</mode></states>\n\t</states>\n</Object>\n";

const char* kGardenWinchDescription =
    "<Object>\n\t<name>winch</name>\n\t<type>winch</type>\n\t<layer>10</layer>\n\t<states>\n"
    "\t\t<states><sprite>spt_winch</sprite><mode>Wait</mode></states>\n"
    "\t\t<states><sprite>spt_winch_turned</sprite><mode>Wait</mode></states>\n\t</states>\n</Object>\n";

const char* kGardenDragScene =
    "\t\t\t\t<object><name>crank</name><position><x>450</x><y>300</y></position><visible>1</visible></object>\n"
    "\t\t\t\t<object><name>winch</name><position><x>700</x><y>300</y></position><visible>1</visible></object>\n";

}  // namespace

DEMO_STEP(garden_objects_drag) {
    const std::filesystem::path garden = root / "data/Maps/garden";
    std::string res;
    if (!demo::ReadText(garden / "Objects.res", res)) return false;
    for (const char* name : {"crank", "winch", "winch_turned"}) res += GardenDragSprite(name);
    return WriteGardenDragPng(garden / "Textures/crank.png", 90, 90, 100, false) &&
           WriteGardenDragPng(garden / "Textures/winch.png", 140, 100, 60, false) &&
           WriteGardenDragPng(garden / "Textures/winch_turned.png", 140, 100, 60, true) &&
           demo::WriteText(garden / "Objects.res", res) &&
           demo::WriteText(garden / "Objects/crank.xml", kGardenCrankDescription) &&
           demo::WriteText(garden / "Objects/winch.xml", kGardenWinchDescription) &&
           demo::InsertBeforeLast(garden / "Objects.xml", "</Objects>",
                                  "\t<Object name=\"crank\" type=\"crank\">data/Maps/garden/Objects/crank.xml</Object>\n"
                                  "\t<Object name=\"winch\" type=\"winch\">data/Maps/garden/Objects/winch.xml</Object>\n") &&
           demo::InsertBeforeLast(garden / "Subs/sub0/game0.xml", "\t\t\t</objects>", kGardenDragScene);
}
