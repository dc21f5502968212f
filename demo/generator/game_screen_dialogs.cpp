// The dialogs the rooms' games show from the game screen (interface layout 2), each a panel with
// a line that says what happened and an "OK" that closes it: "WrongDialog" (the labyrinth chase's
// catch; its close puts the hero back at the start), "MinigameHexagonWinDialog" and
// "MinigameHexagonLoseDialog" (the hexagon puzzle's end and its dead end). Each joins the game
// screen's layout with a layout file of its own.
#include <string>

#include "DemoStep.h"
#include "GameScreenDialogs.h"

namespace {

struct GameScreenDialog {
    const char* name;     // the name the games look it up by
    const char* file;     // its layout file under "Data/Gui/Hiding"
    const char* token;    // the token of its line
    const char* text;     // the line
};

constexpr GameScreenDialog kGameScreenDialogs[] = {
    {"WrongDialog", "WrongDialog.xml", "DemoWrongDialog", "Caught!"},
    {"MinigameHexagonWinDialog", "HexagonWin.xml", "DemoHexagonWin", "Solved!"},
    {"MinigameHexagonLoseDialog", "HexagonLose.xml", "DemoHexagonLose", "No moves left"},
};

constexpr int kDialogX = 352, kDialogY = 300, kDialogW = 320, kDialogH = 220;

std::string DialogControl(const GameScreenDialog& dialog) {
    return std::string("    <ctrl>\n      <class_name>CXDialog</class_name>\n      <type>Dialog</type>\n      <name>") +
           dialog.name + "</name><blackout>96</blackout>\n      <pos x=\"" + std::to_string(kDialogX) + "\" y=\"" +
           std::to_string(kDialogY) + "\"/>\n      <size x=\"" + std::to_string(kDialogW) + "\" y=\"" +
           std::to_string(kDialogH) +
           "\"/>\n      <visible>0</visible>\n      <enable>0</enable>\n"
           "      <sprites><spt>spt_menu_panel</spt></sprites>\n      <ok_id>1</ok_id>\n"
           "      <ext_path>Data/Gui/Hiding/" +
           dialog.file + "</ext_path>\n    </ctrl>\n";
}

// The panel's line across its upper half and the "OK" button below it.
std::string DialogLayout(const GameScreenDialog& dialog) {
    return std::string("<gui name=\"") + dialog.name +
           "\">\n  <Resources>Data/Gui/Hiding/main.res</Resources>\n  <pos x=\"0\" y=\"0\"/>\n  <ctrls>\n"
           "    <ctrl>\n      <class_name>CText</class_name>\n      <type>Text</type>\n      <name>dialog_text</name>\n"
           "      <id>2</id>\n      <pos x=\"20\" y=\"40\"/>\n      <size x=\"280\" y=\"40\"/>\n"
           "      <font_name>fnt_main</font_name>\n      <default_text>" +
           dialog.token +
           "</default_text>\n      <align>2</align>\n    </ctrl>\n" +
           demo::GameScreenDialogOkButton(130) + "  </ctrls>\n</gui>\n";
}

}  // namespace

std::string demo::GameScreenDialogOkButton(int y) { return demo::WideOkButtonCtrl(60, y); }

DEMO_STEP(game_screen_dialogs) {
    const std::filesystem::path hiding = root / "Data/Gui/Hiding";
    for (const GameScreenDialog& dialog : kGameScreenDialogs)
        if (!demo::WriteText(hiding / dialog.file, DialogLayout(dialog)) ||
            !demo::InsertBeforeLast(hiding / "main.xml", "</ctrls>", DialogControl(dialog)))
            return false;
    return true;
}

DEMO_STEP(localization_game_screen_dialogs) {
    std::string elements;
    for (const GameScreenDialog& dialog : kGameScreenDialogs)
        elements += std::string("\t<Element>\n\t\t<Token>") + dialog.token + "</Token>\n\t\t<Text>" + dialog.text +
                    "</Text>\n\t</Element>\n";
    return demo::InsertBeforeLast(root / "Data/Scripts/System/Localization.xml", "</Localization>", elements);
}
