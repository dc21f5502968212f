// The extras dialog's own music view: its category "Music" lists the garden's two tracks on panels
// copied from the dialog's "music_element_panel" (title, "Play" turning into "Stop", "Save" writing
// the track's sound file into "Exports/" of the player's data folder, and a progress bar), with the
// looping "demo_loop" movie as the view's idle animation in the frame's lower right area. The
// dialog and the gallery draw in a fixed order (the extras over the menu, the gallery over the
// extras) so that a screen the extras open with a higher priority, such as the achievements, comes
// on top. Runs after the extras' and the gallery's steps (its name sorts after them) and extends
// their files, "gui_layouts" and "localization".
#include <string>

#include "DemoStep.h"

namespace demo {
std::string MenuCloseLookButtonCtrl(int ctrlId, int x, int y, const std::string& token, const std::string& extra,
                                    const std::string& name);  // buttons.cpp
}  // namespace demo

namespace {

const char* const kExtrasTrackLayoutPath = "Data/Gui/Extras/ExtrasTrack.xml";
const char* const kExtrasMusicGroupPath = "Data/Scripts/Extra/music.xml";

// One track's panel: its title, "Play" and "Stop" in one place, "Save" beside them and the progress
// bar under the title.
std::string ExtrasTrackLayout() {
    return "<gui name=\"extras_track\">\n  <Resources>Data/Gui/Extras/Gallery.res</Resources>\n  <ctrls>\n"
           "    <ctrl>\n      <class_name>CText</class_name>\n      <type>Text</type>\n      <name>Title</name>\n"
           "      <id>1</id>\n      <pos x=\"0\" y=\"0\"/>\n      <size x=\"200\" y=\"28\"/>\n      <font_name>system</font_name>\n"
           "      <align>2</align>\n    </ctrl>\n" +
           demo::MenuCloseLookButtonCtrl(2, 220, 0, "ExtraPlay", "", "ButtonPlay") +
           demo::MenuCloseLookButtonCtrl(3, 220, 0, "ExtraStop", "      <visible>0</visible>\n", "ButtonStop") +
           demo::MenuCloseLookButtonCtrl(4, 324, 0, "ExtraSaveTrack", "", "ButtonSave") +
           "    <ctrl>\n      <class_name>CStatusCheck</class_name>\n      <type>StatusCheck</type>\n"
           "      <name>music_progress_status_check</name>\n      <id>5</id>\n      <pos x=\"20\" y=\"34\"/>\n"
           "      <size x=\"160\" y=\"12\"/>\n      <sprites><spt>spt_volume_fill</spt></sprites>\n"
           "      <back_spt>spt_volume_back</back_spt>\n    </ctrl>\n  </ctrls>\n</gui>\n";
}

const char* const kExtrasTrackTemplate =
    "    <ctrl>\n      <type>BackGround</type>\n      <name>music_element_panel</name>\n      <id>95</id>\n"
    "      <pos x=\"20\" y=\"60\"/>\n      <size x=\"420\" y=\"50\"/>\n      <visible>0</visible>\n"
    "      <ext_path>Data/Gui/Extras/ExtrasTrack.xml</ext_path>\n    </ctrl>\n";

// The tracks keep the garden's sound files under their own names; the group's idle movie sits in
// the frame's lower right area (screen coordinates).
bool ExtrasMusicData(const std::filesystem::path& file) {
    return demo::ReplaceFirst(file, "<Group type=\"ET_MUSIC\" enabled=\"1\">",
                              "<Group type=\"ET_MUSIC\" enabled=\"1\" anim_name=\"demo_loop\" anim_pos_x=\"520\" "
                              "anim_pos_y=\"330\">") &&
           demo::ReplaceFirst(file, "music_name=\"garden_day_mus\"", "music_name=\"garden_day_mus\" save_filename=\"garden_day.wav\"") &&
           demo::ReplaceFirst(file, "music_name=\"garden_dusk_mus\"",
                              "music_name=\"garden_dusk_mus\" save_filename=\"garden_dusk.wav\"");
}

}  // namespace

DEMO_STEP(extras_music) {
    return demo::WriteText(root / kExtrasTrackLayoutPath, ExtrasTrackLayout()) && ExtrasMusicData(root / kExtrasMusicGroupPath) &&
           demo::InsertBeforeLast(root / "Data/Gui/Extras/Extras.xml", "  </ctrls>", kExtrasTrackTemplate);
}

// Without a second priority every shown dialog draws in list order, where the achievements come
// before the extras.
DEMO_STEP(gui_layouts_extras_music) {
    const std::filesystem::path layout = root / "Data/Gui/Authorize/AuthorizeInterface.xml";
    return demo::ReplaceFirst(layout, "      <name>extra_dialog</name>\n",
                              "      <name>extra_dialog</name>\n      <render_priority>10</render_priority>\n") &&
           demo::ReplaceFirst(layout, "      <name>extras_gallery</name>\n",
                              "      <name>extras_gallery</name>\n      <render_priority>12</render_priority>\n");
}

DEMO_STEP(localization_extras_music) {
    return demo::InsertBeforeLast(root / "Data/Scripts/System/Localization.xml", "</Localization>",
                                  "\t<Element>\n\t\t<Token>ExtraSaveTrack</Token>\n\t\t<Text>Save</Text>\n\t</Element>\n");
}
