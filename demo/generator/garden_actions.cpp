// The garden's object actions: leaving its "off" state the lamp shows the hidden ring, the letter
// goes into the notepad (it flies to the game screen's "NotepadBtn" and leaves the scene), and the
// key goes into the inventory with the sound "to_inventory_obj". The steps extend the files of
// "garden_objects", "game_screen" and "sounds", so their names sort after those.
#include <string>

#include "DemoStep.h"

namespace {


const char* kGardenNotepadButton =
    "    <ctrl>\n      <class_name>CButton</class_name>\n      <type>Button</type>\n      <name>NotepadBtn</name>\n"
    "      <id>9</id>\n      <pos x=\"40\" y=\"40\"/>\n      <size x=\"96\" y=\"28\"/>\n"
    "      <sprites><spt>spt_btn_close_0</spt><spt>spt_btn_close_1</spt><spt>spt_btn_close_2</spt>"
    "<spt>spt_btn_close_3</spt><spt>spt_btn_close_4</spt></sprites>\n"
    "      <btn_text token=\"Notes\">\n        <font type=\"normal\" color=\"FFF2EAD2\">system</font>\n"
    "        <font type=\"hover\" color=\"FFFFE070\">system</font>\n"
    "        <align>TS_ALIGNHCENTER|TS_ALIGNVCENTER</align>\n      </btn_text>\n    </ctrl>\n";

}  // namespace

DEMO_STEP(garden_objects_actions) {
    const std::filesystem::path objects = root / "data/Maps/garden/Objects";
    const std::string lampOff = "<sprite>spt_lamp</sprite><mode>Click</mode>";
    const std::string letterState = "<states><sprite>spt_letter</sprite><mode>Click</mode></states>";
    // The three hidden objects of the find list are found by the press itself: a state with an
    // action ("Click") would take the press for its action instead.
    for (const char* hidden : {"coin", "shell", "feather"}) {
        const std::string state = std::string("<sprite>spt_") + hidden + "</sprite><mode>Click</mode>";
        if (!demo::ReplaceFirst(objects / (std::string(hidden) + ".xml"), state,
                                     std::string("<sprite>spt_") + hidden + "</sprite>"))
            return false;
    }
    return demo::ReplaceFirst(objects / "lamp.xml", lampOff,
                                   lampOff + "<messages><message name=\"ring\"><msg>GBM_VISIBLE</msg></message>"
                                             "</messages>") &&
           demo::ReplaceFirst(objects / "letter.xml", letterState,
                                   "<states><sprite>spt_letter</sprite><mode>AddToNotepad</mode>"
                                   "<messages><message name=\"letter\"><msg>GBM_HIDE</msg></message></messages>"
                                   "</states>\n\t\t<states><sprite>spt_letter</sprite><mode>Wait</mode></states>") &&
           demo::ReplaceFirst(root / "Data/Gui/Hiding/main.xml", "  <ctrls>\n",
                                   std::string("  <ctrls>\n") + kGardenNotepadButton);
}

// The sound list is written by "sounds", which sorts after the garden steps.
DEMO_STEP(sounds_garden_actions) {
    return demo::ReplaceFirst(root / "Data/Scripts/Sounds/SettingsSounds.xml", "<Settings>\n",
                                   "<Settings>\n  <Item>\n    <Name>to_inventory_obj</Name>\n"
                                   "    <Value>Data/Sounds/click.wav</Value>\n  </Item>\n");
}
