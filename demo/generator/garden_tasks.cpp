// The garden's task journal (after the "game_screen", "game_params" and "garden_objects" steps,
// whose files it extends): the button "TaskBtn" under "Notes" slides the journal "task_dialog" in
// from the left over a darkened garden. Its one task, "task_light_lamp", is received with every new
// profile (the game parameters' "default_resources") and completed by the lamp's unlit state, whose
// "add_resource" raises the task's counter each time the lamp is lit; the journal then shows the
// task struck out with its ticked box. The task's masks are 0, so nothing opens by itself.
#include <stb_image_write.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "DemoStep.h"

namespace {

// Generates the art, layout and settings of one dialog as text and PNG files under `root`. The
// picture writers fill RGBA buffers and save them, while the string builders return script or XML
// fragments without touching the disk. The first step joins both: it writes the pictures,
// registers them as sprites, then writes or patches the files that use them. The second step
// supplies the texts for the tokens those files mention. The parts are tied together only by
// matching strings (sprite, control, token and resource names), so a rename must be made on both
// sides.
constexpr int kJournalWidth = 420, kJournalHeight = 320;
// The tick's strokes are given in fixed pixels for a box of 24, so another size would move the
// outline but leave the tick where it is.
constexpr int kCheckSize = 24;
constexpr int kIconSize = 44;

using Pixels = std::vector<unsigned char>;

// Sets one opaque pixel in a row-by-row RGBA buffer. Nothing is checked here: x must be below
// `width` and y below the picture's height, which the callers' loop bounds ensure. With width 24,
// pixel (9, 18) starts at byte (18 * 24 + 9) * 4 = 1764.
void JournalPut(Pixels& px, int width, int x, int y, unsigned char r, unsigned char g, unsigned char b) {
    unsigned char* p = &px[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
}

bool SavePng(const std::filesystem::path& path, int width, int height, const Pixels& px) {
    // The PNG writer does not create folders, so they are made first; folders that exist already
    // are no error. A failure here throws, whereas a failed write of the picture returns false.
    std::filesystem::create_directories(path.parent_path());
    // The stride of width * 4 means rows lie back to back without padding, just as JournalPut
    // addresses them.
    return stbi_write_png(path.string().c_str(), width, height, 4, px.data(), width * 4) != 0;
}

// A cream page with a brown rim and faint ruled lines.
bool WriteJournalPicture(const std::filesystem::path& path) {
    // No fill colour is needed, because each pixel takes one of the three branches below and ends
    // up opaque.
    Pixels px(static_cast<size_t>(kJournalWidth) * kJournalHeight * 4);
    for (int y = 0; y < kJournalHeight; ++y)
        for (int x = 0; x < kJournalWidth; ++x) {
            const bool rim = x < 6 || y < 6 || x >= kJournalWidth - 6 || y >= kJournalHeight - 6;
            // Of the rows 41 to 219, the remainder 47 picks 47, 97, 147 and 197, so the lines end
            // above the arrows and tabs, which start at y 236.
            const bool ruled = y > 40 && y < 220 && y % 50 == 47;
            if (rim) JournalPut(px, kJournalWidth, x, y, 110, 70, 35);
            else if (ruled) JournalPut(px, kJournalWidth, x, y, 215, 195, 160);
            else JournalPut(px, kJournalWidth, x, y, 244, 232, 200);
        }
    return SavePng(path, kJournalWidth, kJournalHeight, px);
}

// A box outline; ticked, with a green tick inside.
bool WriteCheckPicture(const std::filesystem::path& path, bool ticked) {
    // The zero fill makes untouched pixels fully transparent, so the page shows through the inside
    // of the box.
    Pixels px(static_cast<size_t>(kCheckSize) * kCheckSize * 4, 0);
    for (int y = 0; y < kCheckSize; ++y)
        for (int x = 0; x < kCheckSize; ++x) {
            const bool edge = x < 2 || y < 2 || x >= kCheckSize - 2 || y >= kCheckSize - 2;
            // The outline and the tick cannot overlap: the tick covers x 4 to 20 and y 4 to 19,
            // while the outline takes only the outer two pixels on each side.
            if (edge) JournalPut(px, kCheckSize, x, y, 90, 60, 30);
            // Two strokes: down to (9, 18), then up to (20, 5).
            const bool shortStroke = x >= 4 && x <= 9 && std::abs(y - (x + 9)) <= 1;
            // Multiplying before dividing keeps the slope in integers: x = 14 gives 5 * 13 / 11 =
            // 5, so y = 13, and x = 20 gives y = 5. The tolerance of 1 makes the stroke three
            // pixels high in each column.
            const bool longStroke = x >= 9 && x <= 20 && std::abs(y - (18 - (x - 9) * 13 / 11)) <= 1;
            if (ticked && (shortStroke || longStroke)) JournalPut(px, kCheckSize, x, y, 30, 150, 40);
        }
    return SavePng(path, kCheckSize, kCheckSize, px);
}

// A small lamp: a dark cage with a yellow flame.
bool WriteLampIcon(const std::filesystem::path& path) {
    Pixels px(static_cast<size_t>(kIconSize) * kIconSize * 4, 0);
    // The loops cover only x 12 to 31 and y 4 to 39; the margin around the lamp keeps its zero
    // fill and stays transparent.
    for (int y = 4; y < kIconSize - 4; ++y)
        for (int x = 12; x < kIconSize - 12; ++x) {
            const bool cage = x < 15 || x >= kIconSize - 15 || y < 8 || y >= kIconSize - 8;
            const int dx = x - kIconSize / 2, dy = y - kIconSize / 2;
            // An upright ellipse about the centre (22, 22): the factor 3 narrows it, so it reaches
            // 4 pixels sideways (48 < 60) but 7 up and down (49 < 60). That keeps it clear of the
            // cage bars.
            const bool flame = dx * dx * 3 + dy * dy < 60;
            if (cage) JournalPut(px, kIconSize, x, y, 60, 60, 70);
            else if (flame) JournalPut(px, kIconSize, x, y, 250, 200, 60);
        }
    return SavePng(path, kIconSize, kIconSize, px);
}

// Returns a texture block and a sprite block that refers to it as "tex_" plus the name, with a
// rect covering the whole picture. w and h must therefore equal the PNG's size. The blank line at
// the end lets several results be joined directly.
std::string JournalSprite(const std::string& name, const std::string& file, int w, int h) {
    return "Texture tex_" + name + "\n{\n  filename = \"" + file + "\"\n}\n\nSprite " + name + "\n{\n  texture = tex_" +
           name + "\n  rect = 0, 0, " + std::to_string(w) + ", " + std::to_string(h) + "\n}\n\n";
}

// Returns a button without an id, since JournalLayout numbers the finished text. `caption` is a
// localization token, not the text shown, and the values go into the XML unescaped, so they must
// not contain markup characters.
std::string JournalButton(const std::string& name, int x, int y, const char* caption) {
    return "    <ctrl>\n      <class_name>CButton</class_name>\n      <type>Button</type>\n      <name>" + name +
           "</name>\n      <pos x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
           "\"/>\n      <size x=\"96\" y=\"28\"/>\n      <sprites><spt>spt_btn_close_0</spt><spt>spt_btn_close_1</spt>"
           "<spt>spt_btn_close_2</spt><spt>spt_btn_close_3</spt><spt>spt_btn_close_4</spt></sprites>\n"
           "      <btn_text token=\"" +
           caption +
           "\">\n        <font type=\"normal\" color=\"FFF2EAD2\">system</font>\n"
           "        <font type=\"hover\" color=\"FFFFE070\">system</font>\n"
           "        <align>TS_ALIGNHCENTER|TS_ALIGNVCENTER</align>\n      </btn_text>\n    </ctrl>\n";
}

std::string JournalTextBox(const std::string& name, int x, int y, int w) {
    return "    <ctrl>\n      <class_name>CTextBox</class_name>\n      <type>TextBox</type>\n      <name>" + name +
           "</name>\n      <pos x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>\n      <size x=\"" +
           std::to_string(w) + "\" y=\"22\"/>\n      <style>TS_ALIGNLEFT TS_ALIGNTOP</style>\n      <font>system</font>\n"
           "      <color>FF3A2A14</color>\n    </ctrl>\n";
}

// Without a sprite the control gets no "sprites" element at all. The tick box and the icon in each
// slot are made that way, as their pictures are named in tasks.xml instead.
std::string JournalPicture(const std::string& name, int x, int y, int w, int h, const char* sprite = nullptr) {
    std::string ctrl = "    <ctrl>\n      <type>BackGround</type>\n      <name>" + name + "</name>\n      <pos x=\"" +
                       std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>\n      <size x=\"" +
                       std::to_string(w) + "\" y=\"" + std::to_string(h) + "\"/>\n";
    if (sprite) ctrl += std::string("      <sprites><spt>") + sprite + "</spt></sprites>\n";
    return ctrl + "    </ctrl>\n";
}

// The journal's own layout: its page, the title, two task slots, the arrows, tabs and close button.
std::string JournalLayout() {
    // The order of joining decides the ids: the page gets 1, the title 2, the slots 3 to 6 and 7
    // to 10, and the buttons 11 to 16. Inserting or moving a control shifts the id of each one
    // after it.
    std::string ctrls = JournalPicture("MainTaskBackGround", 0, 0, kJournalWidth, kJournalHeight, "spt_task_journal") + JournalTextBox("task_title", 24, 16, 260);
    // The number of slots must agree with "task_count_in_one_page" in kTasksFile.
    for (int slot = 1; slot <= 2; ++slot) {
        // Slot 1 starts at y 56 and slot 2 at 156; the second description ends at 156 + 26 + 22 =
        // 204, above the buttons.
        const int y = 56 + (slot - 1) * 100;
        const std::string n = std::to_string(slot);
        ctrls += JournalPicture("task_state_image_" + n, 20, y + 4, kCheckSize, kCheckSize) + JournalTextBox("task_name_" + n, 56, y, 280) +
                 JournalTextBox("task_description_" + n, 56, y + 26, 290) + JournalPicture("task_image_" + n, 356, y, kIconSize, kIconSize);
    }
    ctrls += JournalButton("LeftTaskBtn", 20, 236, "TaskJournalPrev") + JournalButton("RightTaskBtn", 304, 236, "TaskJournalNext") +
             JournalButton("TaskBtnSwitch", 20, 276, "TaskJournalTasksTab") +
             JournalButton("NotesBtnSwitch", 120, 276, "TaskJournalNotesTab") +
             JournalButton("StatusBtnSwitch", 220, 276, "TaskJournalStatusTab") + JournalButton("CloseBtn", 304, 10, "TaskJournalClose");
    // Numbered in order: a journal finds its children by id.
    int id = 1;
    // The search cannot stop at "<class_name>", because there "name>" follows an underscore and
    // not the opening bracket. Each control has exactly one "<name>", so each receives one id.
    for (size_t at = ctrls.find("<name>"); at != std::string::npos; at = ctrls.find("<name>", at + 1)) {
        const std::string tag = "<id>" + std::to_string(id++) + "</id>\n      ";
        ctrls.insert(at, tag);
        // Moves back onto the "<name>" just pushed along by the insertion, so that the search from
        // `at + 1` goes past it. Without this the same tag would be found again and the loop would
        // never end.
        at += tag.size();
    }
    return "<gui name=\"task_dialog\">\n  <Resources>Data/Gui/Hiding/main.res</Resources>\n  <pos x=\"0\" y=\"0\"/>\n"
           "  <ctrls>\n" +
           ctrls + "  </ctrls>\n</gui>\n";
}

// The button beneath "Notes", then the journal: waiting off the screen on the left, it slides 750
// to the right to stand at (250, 90).
const char* const kJournalControls =
    "    <ctrl>\n      <class_name>CButton</class_name>\n      <type>Button</type>\n      <name>TaskBtn</name>\n"
    "      <pos x=\"40\" y=\"76\"/>\n      <size x=\"96\" y=\"28\"/>\n"
    "      <sprites><spt>spt_btn_close_0</spt><spt>spt_btn_close_1</spt><spt>spt_btn_close_2</spt>"
    "<spt>spt_btn_close_3</spt><spt>spt_btn_close_4</spt></sprites>\n"
    "      <btn_text token=\"TaskJournalButton\">\n        <font type=\"normal\" color=\"FFF2EAD2\">system</font>\n"
    "        <font type=\"hover\" color=\"FFFFE070\">system</font>\n"
    "        <align>TS_ALIGNHCENTER|TS_ALIGNVCENTER</align>\n      </btn_text>\n    </ctrl>\n"
    "    <ctrl>\n      <class_name>CTaskDialog</class_name>\n      <type>BackGround</type>\n      <name>task_dialog</name>\n"
    "      <pos x=\"-500\" y=\"90\"/>\n      <size x=\"420\" y=\"320\"/>\n      <delta_second x=\"750\" y=\"0\"/>\n"
    "      <coeff_int_second>1500</coeff_int_second>\n      <visible>0</visible>\n      <enable>0</enable>\n"
    "      <data_file>Data/Gui/Dialogs/Task_Dialog/tasks.xml</data_file>\n      <default_group>EG_TASKS</default_group>\n"
    "      <black_blender>1</black_blender>\n      <render_black_coeff>110</render_black_coeff>\n"
    "      <render_black_speed>400</render_black_speed>\n      <hold_timer>0.3</hold_timer>\n"
    "      <sound_close>click</sound_close>\n      <ext_path>Data/Gui/Hiding/TaskDialog.xml</ext_path>\n    </ctrl>\n";

// The resource name "task_light_lamp" must be spelt the same here, in the action added to
// Game_Param.xml and in the lamp's "add_resource". The three sprites named here are those the step
// adds to main.res.
const char* const kTasksFile =
    "<Tasks>\n  <Resources>Data/Gui/Dialogs/Task_Dialog/tasks.res</Resources>\n"
    "  <strike_out_task>1</strike_out_task>\n  <task_check_sprite>spt_task_check</task_check_sprite>\n"
    "  <task_check_on_sprite>spt_task_check_on</task_check_on_sprite>\n"
    "  <task_count_in_one_page>2</task_count_in_one_page>\n  <sort_tasks_by_state>1</sort_tasks_by_state>\n"
    "  <task>\n    <resource_name>task_light_lamp</resource_name>\n    <name_token>TaskLightLampName</name_token>\n"
    "    <description_token>TaskLightLampText</description_token>\n    <image_name>spt_task_lamp</image_name>\n"
    "    <player>0</player>\n    <location>0</location>\n"
    "    <activate_dialog_in_states>0</activate_dialog_in_states>\n"
    "    <activate_task_panel_in_states>0</activate_task_panel_in_states>\n  </task>\n</Tasks>\n";

// "task_title" is the text box made in JournalLayout, and both tokens get their texts in the
// localization step.
const char* const kCollectionsFile =
    "<Collections>\n  <TaskNotesCtrl name=\"task_title\" token_task=\"TaskJournalTitle\" "
    "token_notes=\"TaskJournalNotesTitle\"/>\n</Collections>\n";

}  // namespace

DEMO_STEP(garden_tasks) {
    const std::filesystem::path hiding = root / "Data/Gui/Hiding";
    const std::filesystem::path tasks = root / "Data/Gui/Dialogs/Task_Dialog";
    std::string guiRes;
    // Read before anything is written, so a missing main.res ends the step with no file changed.
    if (!demo::ReadText(hiding / "main.res", guiRes)) return false;
    // The new sprites are added to the script's existing text, because the later write replaces
    // the whole file.
    guiRes += "\n" + JournalSprite("spt_task_journal", "Data/Gui/Hiding/task_journal.png", kJournalWidth, kJournalHeight) +
              JournalSprite("spt_task_check", "Data/Gui/Hiding/task_check.png", kCheckSize, kCheckSize) +
              JournalSprite("spt_task_check_on", "Data/Gui/Hiding/task_check_on.png", kCheckSize, kCheckSize) +
              JournalSprite("spt_task_lamp", "Data/Gui/Hiding/task_lamp.png", kIconSize, kIconSize);
    // The chain stops at the first failure and leaves what was already written in place. The
    // pictures come before main.res, so the script is not extended with sprites whose pictures
    // failed to save.
    return WriteJournalPicture(hiding / "task_journal.png") && WriteCheckPicture(hiding / "task_check.png", false) &&
           WriteCheckPicture(hiding / "task_check_on.png", true) && WriteLampIcon(hiding / "task_lamp.png") &&
           demo::WriteText(hiding / "main.res", guiRes) && demo::WriteText(hiding / "TaskDialog.xml", JournalLayout()) &&
           demo::InsertBeforeLast(hiding / "main.xml", "</ctrls>", kJournalControls) &&
           demo::WriteText(tasks / "tasks.res", "; The task journal's own resources (none yet).\n") &&
           demo::WriteText(tasks / "tasks.xml", kTasksFile) && demo::WriteText(tasks / "collections.xml", kCollectionsFile) &&
           demo::InsertAfterFirst(root / "Data/Game_Param.xml", "<action>demo_coins:5</action>\n",
                                  "   <action>task_light_lamp</action>\n") &&
           demo::ReplaceFirst(root / "data/Maps/garden/Objects/lamp.xml", "<sprite>spt_lamp</sprite>",
                              "<sprite>spt_lamp</sprite><add_resource>task_light_lamp</add_resource>");
}

// Kept apart from the step above because it extends Localization.xml: steps run in name order, and
// this name sorts after "localization".
DEMO_STEP(localization_garden_tasks) {
    // Each pair is a token and its text. A new caption, title or task text above needs its row
    // here, and both halves go into the XML unescaped.
    const char* const tokens[][2] = {
        {"TaskJournalButton", "Tasks"},        {"TaskJournalTitle", "Tasks of the garden"},
        {"TaskJournalNotesTitle", "Finds"},    {"TaskJournalTasksTab", "Tasks"},
        {"TaskJournalNotesTab", "Finds"},      {"TaskJournalStatusTab", "Status"},
        {"TaskJournalPrev", "Prev"},           {"TaskJournalNext", "Next"},
        {"TaskJournalClose", "Close"},         {"TaskLightLampName", "Light the lamp"},
        {"TaskLightLampText", "The garden is dark: light the old lamp."}};
    std::string elements;
    for (const auto& [token, text] : tokens)
        elements += std::string("\t<Element>\n\t\t<Token>") + token + "</Token>\n\t\t<Text>" + text + "</Text>\n\t</Element>\n";
    // All the elements are gathered first and go in with a single insertion, which keeps them in
    // the table's order.
    return demo::InsertBeforeLast(root / "Data/Scripts/System/Localization.xml", "</Localization>", elements);
}
