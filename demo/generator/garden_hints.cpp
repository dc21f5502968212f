// The garden's drag pair (after the "garden_objects" step, whose files it extends): a crank that
// can be dragged ("ActiveDrag", "mode_param" naming the winch) onto a winch, which turns to its
// next look when the crank is dropped on it; the crank stays where it was dropped.
#include <string>

#include "DemoStep.h"
#include "GardenPictures.h"

namespace {

// One name yields the file, the texture and the sprite: "winch" gives winch.png, tex_winch and
// spt_winch. The object descriptions below rely on that spelling. The rect is fixed at 48 by 48.
std::string GardenDragSprite(const std::string& name) {
    const std::string file = "data/Maps/garden/Textures/" + name + ".png";
    return "Texture tex_" + name + "\n{\n  filename = \"" + file + "\"\n}\n\nSprite spt_" + name + "\n{\n  texture = tex_" +
           name + "\n  rect = 0, 0, 48, 48\n}\n\n";
}

// The mode_param must match the winch's object name. Both states use the same sprite, so the crank
// looks the same once it can no longer be dragged.
const char* kGardenCrankDescription =
    "<Object>\n\t<name>crank</name>\n\t<type>crank</type>\n\t<layer>12</layer>\n\t<states>\n"
    "\t\t<states><sprite>spt_crank</sprite><mode>ActiveDrag</mode><mode_param>winch</mode_param>"
    "<mode_param2>0</mode_param2><mode_param4>1</mode_param4></states>\n"
    "\t\t<states><sprite>spt_crank</sprite><mode>Wait</mode></states>\n\t</states>\n</Object>\n";

// The order of the states carries the behaviour: the plain look comes first, and the next state is
// the turned one.
const char* kGardenWinchDescription =
    "<Object>\n\t<name>winch</name>\n\t<type>winch</type>\n\t<layer>10</layer>\n\t<states>\n"
    "\t\t<states><sprite>spt_winch</sprite><mode>Wait</mode></states>\n"
    "\t\t<states><sprite>spt_winch_turned</sprite><mode>Wait</mode></states>\n\t</states>\n</Object>\n";

// The names must match those registered in Objects.xml. The crank starts 250 pixels left of the
// winch, so the two 48-pixel pictures do not overlap.
const char* kGardenDragScene =
    "\t\t\t\t<object><name>crank</name><position><x>450</x><y>300</y></position><visible>1</visible></object>\n"
    "\t\t\t\t<object><name>winch</name><position><x>700</x><y>300</y></position><visible>1</visible></object>\n";

}  // namespace

// The name continues "garden_objects" and so sorts after the step whose files are read and
// extended here.
DEMO_STEP(garden_objects_drag) {
    const std::filesystem::path garden = root / "data/Maps/garden";
    std::string res;
    if (!demo::ReadText(garden / "Objects.res", res)) return false;
    // Three sprites for two objects, because winch_turned is only the winch's second look.
    for (const char* name : {"crank", "winch", "winch_turned"}) res += GardenDragSprite(name);
    // Pictures and descriptions are written before Objects.xml and the scene refer to them; the
    // first failure ends the chain.
    return demo::WriteGardenPicture(garden / "Textures/crank.png", "crank") &&
           demo::WriteGardenPicture(garden / "Textures/winch.png", "winch") &&
           demo::WriteGardenPicture(garden / "Textures/winch_turned.png", "winch_turned") &&
           demo::WriteText(garden / "Objects.res", res) &&
           demo::WriteText(garden / "Objects/crank.xml", kGardenCrankDescription) &&
           demo::WriteText(garden / "Objects/winch.xml", kGardenWinchDescription) &&
           demo::InsertBeforeLast(garden / "Objects.xml", "</Objects>",
                                  "\t<Object name=\"crank\" type=\"crank\">data/Maps/garden/Objects/crank.xml</Object>\n"
                                  "\t<Object name=\"winch\" type=\"winch\">data/Maps/garden/Objects/winch.xml</Object>\n") &&
           demo::InsertBeforeLast(garden / "Subs/sub0/game0.xml", "\t\t\t</objects>", kGardenDragScene);
}
