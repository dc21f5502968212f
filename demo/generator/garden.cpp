// The demo's first location "garden": its record "main.xml" (one player block, sub-location 0
// with the garden scene, game 0, and a mini-game entry, game 1), its resources, the scene file
// placing three objects, the objects list with one description per object, the inventory tweens,
// the prompts, and the run's global objects and instruments.
#include <string>

#include "DemoStep.h"
#include "GardenPictures.h"

namespace {

// Builds two script blocks, a texture on the file and a sprite on that texture. The texture's name
// comes from the sprite's, so "spt_lamp" reads from "tex_spt_lamp" and the two names can't drift
// apart. The closing blank line lets several results be joined into one script, as the step does
// for Objects.res.
std::string GardenSprite(const std::string& name, const std::string& file, int w, int h) {
    return "Texture tex_" + name + "\n{\n  filename = \"" + file + "\"\n}\n\nSprite " + name + "\n{\n  texture = tex_" +
           name + "\n  rect = 0, 0, " + std::to_string(w) + ", " + std::to_string(h) + "\n}\n\n";
}

// The object's name doubles as its type, and the one state shows the given sprite. The states'
// size is part of the fixed text, so a second state would need that count raised too. Strings go
// in unescaped: a name with "&" or "<" would break the XML.
std::string GardenDescription(const std::string& name, const std::string& sprite, int layer) {
    return "<Object>\n\t<name>" + name + "</name>\n\t<type>" + name + "</type>\n\t<layer>" + std::to_string(layer) +
           "</layer>\n\t<states size=\"1\">\n\t\t<states>\n\t\t\t<sprite>" + sprite +
           "</sprite>\n\t\t</states>\n\t</states>\n</Object>\n";
}

// One row of the scene's object list, indented to sit inside the <objects> element that the step
// wraps around all the rows.
std::string GardenSceneObject(const std::string& name, int x, int y) {
    return "\t\t\t\t<object><name>" + name + "</name><position><x>" + std::to_string(x) + "</x><y>" +
           std::to_string(y) + "</y></position></object>\n";
}

// The size attributes are counted by hand (two music actions, one block, two games) and have to
// follow any entry added or removed. The paths to main.res, promts.xml and game0.xml must stay
// equal to the ones the step below writes. Game 1 has no scene path of its own; it names the
// object type "chest" in game 0, so the chest's name in the step matters here as well.
const char* kGardenMain =
    "<Location_Desc>\n"
    "\t<TechName>garden</TechName>\n"
    "\t<Resources>data/Maps/garden/main.res</Resources>\n"
    "\t<MusicArray size=\"2\"><action>garden_day_mus|0</action><action>garden_dusk_mus|1</action></MusicArray>\n"
    "\t<Players_Desc_Blocks size=\"1\">\n"
    "\t\t<block>\n"
    "\t\t\t<Name>gardener</Name>\n"
    "\t\t\t<player_index>0</player_index>\n"
    "\t\t\t<Promts>data/Maps/garden/Dialogs/promts.xml</Promts>\n"
    "\t\t\t<Default_SubLocation>0</Default_SubLocation>\n"
    "\t\t\t<start_game>0</start_game>\n"
    "\t\t</block>\n"
    "\t</Players_Desc_Blocks>\n"
    "\t<Location size=\"1\">\n"
    "\t\t<SubLocation>\n"
    "\t\t\t<n>0</n>\n"
    "\t\t\t<Games size=\"2\">\n"
    "\t\t\t\t<Game>\n"
    "\t\t\t\t\t<n>0</n>\n"
    "\t\t\t\t\t<game_type>0</game_type>\n"
    "\t\t\t\t\t<Location>1</Location>\n"
    "\t\t\t\t\t<path>data/Maps/garden/Subs/sub0/game0.xml</path>\n"
    "\t\t\t\t\t<Backgrounds size=\"1\"><action>spt_garden_back</action></Backgrounds>\n"
    "\t\t\t\t\t<game_behavior size=\"1\"><action>game</action></game_behavior>\n"
    "\t\t\t\t</Game>\n"
    "\t\t\t\t<Game>\n"
    "\t\t\t\t\t<n>1</n>\n"
    "\t\t\t\t\t<game_type>1</game_type>\n"
    "\t\t\t\t\t<sub_game>1</sub_game>\n"
    "\t\t\t\t\t<game_behavior size=\"1\"><action>game</action></game_behavior>\n"
    "\t\t\t\t\t<iterated_objects size=\"1\"><object><type>chest</type><game_n>0</game_n></object></iterated_objects>\n"
    "\t\t\t\t</Game>\n"
    "\t\t\t</Games>\n"
    "\t\t</SubLocation>\n"
    "\t</Location>\n"
    "</Location_Desc>\n";

}  // namespace

// Pictures and descriptions are written inside the loop, while the shared lists are gathered in
// strings and written at the end. The first failed write makes the step return false; files
// written before it stay on disk.
DEMO_STEP(garden) {
    const std::filesystem::path garden = root / "data/Maps/garden";
    struct GardenObject {
        const char* name;
        int x, y, layer;
    };
    // The position goes to the scene and the layer to the object's description. The scene text
    // below says size="3" literally, so a fourth object needs that number changed as well.
    const GardenObject objects[] = {{"lamp", 300, 420, 10}, {"key", 640, 560, 11}, {"chest", 900, 470, 12}};

    // The same 1280 by 800 is repeated in the rect of "spt_garden_back" below; change both
    // together.
    if (!demo::WriteGardenBackground(garden / "Textures/garden_back.png", 1280, 800)) return false;
    std::string objectsRes, objectsList, scene;
    for (const GardenObject& o : objects) {
        // Relative to the root, because the same string is used twice: under root to write the
        // picture, and as it stands in the sprite script that refers to it.
        const std::string file = std::string("data/Maps/garden/Textures/") + o.name + ".png";
        if (!demo::WriteGardenPicture(root / file, o.name)) return false;
        const std::string sprite = std::string("spt_") + o.name;
        objectsRes += GardenSprite(sprite, file, 48, 48);
        const std::string descFile = std::string("data/Maps/garden/Objects/") + o.name + ".xml";
        if (!demo::WriteText(root / descFile, GardenDescription(o.name, sprite, o.layer))) return false;
        objectsList += std::string("\t<Object name=\"") + o.name + "\" type=\"" + o.name + "\">" + descFile + "</Object>\n";
        scene += GardenSceneObject(o.name, o.x, o.y);
    }
    // The chain stops at the first write that fails, so the later files are then not attempted.
    return demo::WriteText(garden / "main.xml", kGardenMain) &&
           demo::WriteText(garden / "main.res",
                           GardenSprite("spt_garden_back", "data/Maps/garden/Textures/garden_back.png", 1280, 800)) &&
           demo::WriteText(garden / "Objects.res", objectsRes) &&
           demo::WriteText(garden / "Objects.xml", "<Objects>\n" + objectsList + "</Objects>\n") &&
           demo::WriteText(garden / "Subs/sub0/game0.xml",
                           "<Scene>\n\t<fields size=\"1\">\n\t\t<field>\n\t\t\t<index>0</index>\n\t\t\t<objects size=\"3\">\n" +
                               scene + "\t\t\t</objects>\n\t\t</field>\n\t</fields>\n</Scene>\n") &&
           demo::WriteText(garden / "inventory_tweens.xml",
                           "<tweens size=\"1\">\n\t<tween_queue>\n\t\t<type>0</type>\n\t\t<name>to_inventory</name>\n"
                           "\t</tween_queue>\n</tweens>\n") &&
           demo::WriteText(garden / "Dialogs/promts.xml",
                           "<Promts size=\"1\">\n\t<promt>\n\t\t<token>garden_welcome</token>\n\t</promt>\n</Promts>\n") &&
           demo::WriteText(root / "Data/Scripts/Objects/global_objects.xml", "<Objects>\n</Objects>\n") &&
           demo::WriteText(root / "Data/Scripts/Objects/Instruments.xml", "<Objects>\n</Objects>\n") &&
           demo::WriteText(root / "Data/Scripts/Objects/Instruments.res", "; The instruments' resources (none yet).\n");
}
