// The extras dialog's doors and its unlockable board: four buttons along the plate's foot open the
// pets screen, the shop, the album and the achievements of the main menu (each when the menu has
// it; the menu gets the game screen's album), and a control right of the action button offers the
// garden's match-3 board (game 2) once a "garden_star" is held, showing how many are. Runs after
// the extras' own step (its name sorts after it) and adds to its layout, to "gui_layouts" and to
// "localization".
#include <string>

#include "DemoStep.h"

namespace demo {
std::string MenuCloseLookButtonCtrl(int ctrlId, int x, int y, const std::string& token, const std::string& extra,
                                    const std::string& name);  // buttons.cpp
std::string MenuRowLookButtonCtrl(int ctrlId, int x, int y, const std::string& token, const std::string& extra,
                                  const std::string& name);  // buttons.cpp
}  // namespace demo

namespace {

const char* const kUnlockLayoutPath = "Data/Gui/Extras/Unlockable.xml";
const char* const kUnlockDataPath = "Data/Scripts/Extra/unlockable.xml";

const char* const kUnlockData =
    "<unlockable>\n"
    "  <minigame><location>garden</location><sublocation>0</sublocation><game>2</game><parent_game>0</parent_game>"
    "<unlock_resource name=\"garden_star\" count=\"1\"/></minigame>\n"
    "  <minigame_button_name>unlock_play</minigame_button_name>\n"
    "  <resource_counter_name>unlock_count</resource_counter_name>\n"
    "  <return_to_dialogs><item>extra_dialog</item></return_to_dialogs>\n"
    "</unlockable>\n";

std::string UnlockLayout() {
    return "<gui name=\"extras_unlockable\">\n  <Resources>Data/Gui/Extras/Extras.res</Resources>\n  <ctrls>\n"
           "    <ctrl>\n      <class_name>CText</class_name>\n      <type>Text</type>\n      <name>unlock_count</name>\n"
           "      <id>1</id>\n      <pos x=\"0\" y=\"0\"/>\n      <size x=\"110\" y=\"28\"/>\n      <font_name>system</font_name>\n"
           "      <default_text>UnlockBoardCount</default_text>\n      <align>2</align>\n    </ctrl>\n" +
           demo::MenuCloseLookButtonCtrl(2, 116, 0, "UnlockBoardPlay", "", "unlock_play") + "  </ctrls>\n</gui>\n";
}

std::string UnlockCtrl(int id) {
    return "    <ctrl>\n      <class_name>CExtraUnlockableMinigameCtrl</class_name>\n      <type>BackGround</type>\n"
           "      <name>unlock_board</name>\n      <id>" + std::to_string(id) + "</id>\n      <pos x=\"372\" y=\"410\"/>\n"
           "      <size x=\"216\" y=\"28\"/>\n      <data_file>" + kUnlockDataPath + "</data_file>\n"
           "      <ext_path>" + kUnlockLayoutPath + "</ext_path>\n    </ctrl>\n";
}

}  // namespace

// Along the plate's foot, two on each side of "Close"; the board's offer right of the action button.
DEMO_STEP(extras_actions) {
    const char* doors[][2] = {{"Button_Pets", "ExtraPetsBtn"}, {"Button_Shop", "ExtraShopBtn"},
                              {"Button_collection", "ExtraAlbumBtn"}, {"Button_achievements", "ExtraAchievementsBtn"}};
    const int xs[] = {16, 112, 400, 496};
    std::string ctrls;
    for (int i = 0; i < 4; ++i) ctrls += demo::MenuRowLookButtonCtrl(90 + i, xs[i], 510, doors[i][1], "", doors[i][0]);
    ctrls += UnlockCtrl(94);
    return demo::WriteText(root / kUnlockDataPath, kUnlockData) && demo::WriteText(root / kUnlockLayoutPath, UnlockLayout()) &&
           demo::InsertBeforeLast(root / "Data/Gui/Extras/Extras.xml", "  </ctrls>", ctrls);
}

// The game screen's collection album in the menu's layer too, drawn over the extras, so that
// "Album" opens it there.
DEMO_STEP(gui_layouts_extras_actions) {
    return demo::InsertBeforeLast(
        root / "Data/Gui/Authorize/AuthorizeInterface.xml", "  </ctrls>",
        "    <ctrl>\n      <class_name>CCollectionDialog</class_name>\n      <type>Dialog</type>\n"
        "      <name>CollectionDialog</name>\n      <pos x=\"262\" y=\"150\"/>\n      <size x=\"500\" y=\"420\"/>\n"
        "      <visible>0</visible>\n      <enable>0</enable>\n      <blackout>96</blackout>\n"
        "      <render_priority>20</render_priority>\n"
        "      <data_file>Data/Gui/Dialogs/Collection_Dialog/collections.xml</data_file>\n"
        "      <ext_path>Data/Gui/Dialogs/Collection_Dialog/Album.xml</ext_path>\n    </ctrl>\n");
}

DEMO_STEP(localization_extras_actions) {
    const char* texts[][2] = {{"ExtraPetsBtn", "Pets"},           {"ExtraShopBtn", "Shop"},
                              {"ExtraAlbumBtn", "Album"},         {"ExtraAchievementsBtn", "Awards"},
                              {"UnlockBoardCount", "Stars: %CURRENT_NUM%"}, {"UnlockBoardPlay", "Board"}};
    std::string elements;
    for (const auto& text : texts)
        elements += std::string("\t<Element>\n\t\t<Token>") + text[0] + "</Token>\n\t\t<Text>" + text[1] + "</Text>\n\t</Element>\n";
    return demo::InsertBeforeLast(root / "Data/Scripts/System/Localization.xml", "</Localization>", elements);
}
