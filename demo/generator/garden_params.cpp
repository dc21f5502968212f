// The garden game's parameters for its find list and score: beside the find count and the three
// hidden objects the game gets the score of a find and the time between finds that still counts
// as a run; the mini-game entry gets a sparkle of its scene life. The objects' list names become
// localised texts. The step extends what "win_garden" and "garden_minigame" wrote, so its name
// sorts after those (steps run in name order).
#include <string>

#include "DemoStep.h"

namespace {

const char* kGardenParamsOld =
    "<game_params size=\"2\"><action>find_count:3</action>"
    "<action>finds:coin#1|shell#1|feather#1</action></game_params>";
const char* kGardenParamsNew =
    "<game_params size=\"4\"><action>find_count:3</action>"
    "<action>finds:coin#1|shell#1|feather#1</action><action>click_score:100</action>"
    "<action>time_per_click:5</action></game_params>";
// Scene life starts with an additional game, so the sparkle belongs to game 1, the mini-game the
// chest opens: it lives in the mini window once that game's class is built.
const char* kGardenMiniGameLife =
    "\n\t\t\t\t\t<scene_common_life size=\"1\"><element><name>sparkle</name><content_type>particle</content_type>"
    "<layer>1</layer><delta_position><x>240</x><y>120</y></delta_position></element></scene_common_life>";


}  // namespace

DEMO_STEP(win_garden_params) {
    const std::filesystem::path garden = root / "data/Maps/garden";
    if (!demo::ReplaceFirst(garden / "main.xml", kGardenParamsOld, kGardenParamsNew) ||
        !demo::InsertAfterFirst(garden / "main.xml", "<game_type>17</game_type>", kGardenMiniGameLife))
        return false;
    const struct {
        const char* type;
        const char* text;
    } finds[] = {{"coin", "Coin"}, {"shell", "Shell"}, {"feather", "Feather"}};
    std::string texts;
    for (const auto& find : finds) {
        const std::string token = std::string("garden_") + find.type + "_name";
        if (!demo::ReplaceFirst(garden / "Objects" / (std::string(find.type) + ".xml"),
                                     std::string("<name_desc>") + find.text + "</name_desc>",
                                     "<name_desc>" + token + "</name_desc>"))
            return false;
        texts += "\t<Element>\n\t\t<Token>" + token + "</Token>\n\t\t<Text>" + find.text + "</Text>\n\t</Element>\n";
    }
    return demo::InsertBeforeLast(root / "Data/Scripts/System/Localization.xml", "</Localization>", texts);
}
