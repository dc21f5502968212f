// The garden's strategy guide and the developer game selector: the button "StrategyGuide" under
// "Tasks" opens "strategy_guide", a book of a contents page whose two lines lead to the chapters
// "The garden" (with a map that opens larger in "guide_picture") and "The lamp"; in cheat mode G
// shows "show_all_game_dialog" with the garden's quests.
#include <stb_image_write.h>

#include <string>
#include <vector>

#include "DemoStep.h"

namespace {

// Each pair serves three uses: the PNG that is drawn, the rect of its sprite and the size of its
// control in the layouts. The dialog entries in kGuideControls repeat the same numbers as plain
// text (500 by 440, 120 by 90, 600 by 400), so a change here has to be carried over there by hand.
constexpr int kGuideWidth = 500, kGuideHeight = 440;
constexpr int kGuideMapWidth = 120, kGuideMapHeight = 90;
constexpr int kSelectorWidth = 600, kSelectorHeight = 400;

using GuidePixels = std::vector<unsigned char>;

// Writes one opaque pixel. The width must be the row width the buffer was allocated with, and x
// and y must lie inside the picture, as nothing is checked here. Colours are expected in 0 to 255,
// because the casts keep only the low eight bits.
void GuidePut(GuidePixels& px, int width, int x, int y, int r, int g, int b) {
    // Four bytes per pixel, row after row: with width 500, the pixel x = 2, y = 1 starts at byte
    // (500 + 2) * 4 = 2008.
    unsigned char* p = &px[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = static_cast<unsigned char>(r), p[1] = static_cast<unsigned char>(g), p[2] = static_cast<unsigned char>(b);
    p[3] = 255;
}

// Expects exactly width * height * 4 bytes with no padding between rows, which is why the stride
// passed on is width * 4. The result is false when the PNG cannot be written.
bool WriteGuidePng(const std::filesystem::path& path, int width, int height, const GuidePixels& px) {
    // The PNG writer opens the file but makes no folders, so the parent has to exist first. A
    // folder that is already there is no error; a real failure throws instead of returning false.
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), width, height, 4, px.data(), width * 4) != 0;
}

// A green cloth cover round a dark page (the contents' links are white).
bool WriteGuideBack(const std::filesystem::path& path) {
    GuidePixels px(static_cast<size_t>(kGuideWidth) * kGuideHeight * 4);
    for (int y = 0; y < kGuideHeight; ++y)
        for (int x = 0; x < kGuideWidth; ++x) {
            // The cover is 14 pixels wide on each side: columns 0 to 13 and 486 to 499, rows 0 to
            // 13 and 426 to 439. Controls in GuideLayout have to stay inside that to sit on the
            // page.
            const bool cover = x < 14 || y < 14 || x >= kGuideWidth - 14 || y >= kGuideHeight - 14;
            if (cover) GuidePut(px, kGuideWidth, x, y, 40, 90, 60);
            else GuidePut(px, kGuideWidth, x, y, 54, 44, 36);
        }
    return WriteGuidePng(path, kGuideWidth, kGuideHeight, px);
}

// The garden's map: grass with a grey path and the yellow lamp.
bool WriteGuideMap(const std::filesystem::path& path) {
    GuidePixels px(static_cast<size_t>(kGuideMapWidth) * kGuideMapHeight * 4);
    for (int y = 0; y < kGuideMapHeight; ++y)
        for (int x = 0; x < kGuideMapWidth; ++x) {
            // Offsets from the lamp's centre at (90, 25). The comparison below is strict, so the
            // disc covers columns 81 to 99 and rows 16 to 34 and stays clear of the path in rows
            // 51 to 61.
            const int lx = x - 90, ly = y - 25;
            if (lx * lx + ly * ly < 10 * 10) GuidePut(px, kGuideMapWidth, x, y, 250, 210, 40);
            else if (y > 50 && y < 62) GuidePut(px, kGuideMapWidth, x, y, 150, 150, 150);
            else GuidePut(px, kGuideMapWidth, x, y, 70, 150, 70);
        }
    return WriteGuidePng(path, kGuideMapWidth, kGuideMapHeight, px);
}

// The selector's dark slate with a lighter line between its two columns.
bool WriteSelectorBack(const std::filesystem::path& path) {
    GuidePixels px(static_cast<size_t>(kSelectorWidth) * kSelectorHeight * 4);
    for (int y = 0; y < kSelectorHeight; ++y)
        for (int x = 0; x < kSelectorWidth; ++x) {
            // With a width of 600 this picks columns 299 and 300, a line two pixels wide that
            // straddles the middle.
            if (x >= kSelectorWidth / 2 - 1 && x <= kSelectorWidth / 2) GuidePut(px, kSelectorWidth, x, y, 120, 120, 140);
            else GuidePut(px, kSelectorWidth, x, y, 30, 32, 44);
        }
    return WriteGuidePng(path, kSelectorWidth, kSelectorHeight, px);
}

// Builds a texture and a sprite entry tied together by the "tex_" prefix. The file is given
// relative to the root and must name the same place the picture is written to, and w and h must be
// that picture's size, as the rect starts at 0, 0 and takes all of it.
std::string GuideSprite(const std::string& name, const std::string& file, int w, int h) {
    return "Texture tex_" + name + "\n{\n  filename = \"" + file + "\"\n}\n\nSprite " + name + "\n{\n  texture = tex_" + name +
           "\n  rect = 0, 0, " + std::to_string(w) + ", " + std::to_string(h) + "\n}\n\n";
}

const char* const kGuideFile =
    "<resources>Data/Scripts/Guide/guide.res</resources>\n"
    "<toc><h2>GuideContents</h2><ul><li>GuideGarden</li><li>GuideLamp</li></ul></toc>\n"
    "<guide>\n"
    "  <chapter><h2>GuideGarden</h2>\n"
    "    <page><img src=\"spt_guide_map\" position=\"0\"/><ul><li>GuideGardenLine1</li><li>GuideGardenLine2</li></ul></page>\n"
    "  </chapter>\n"
    "  <chapter><h2>GuideLamp</h2>\n"
    "    <page><ul><li>GuideLampLine1</li><li>GuideLampLine2</li></ul></page>\n"
    "  </chapter>\n"
    "</guide>\n";

// The shared frame of the controls in the three layouts. The extra text is pasted in unchanged
// just before the closing tag, so it must be well-formed, indented and end with its own newline.
// Nothing is escaped, so names must not contain markup characters.
std::string GuideCtrl(const char* cls, const char* type, const std::string& name, int id, int x, int y, int w, int h,
                      const std::string& extra = "") {
    // Starting with a std::string makes the whole chain string concatenation; two plain character
    // pointers cannot be added.
    return std::string("    <ctrl>\n      <class_name>") + cls + "</class_name>\n      <type>" + type + "</type>\n      <name>" +
           name + "</name>\n      <id>" + std::to_string(id) + "</id>\n      <pos x=\"" + std::to_string(x) + "\" y=\"" +
           std::to_string(y) + "\"/>\n      <size x=\"" + std::to_string(w) + "\" y=\"" + std::to_string(h) + "\"/>\n" +
           extra + "    </ctrl>\n";
}

// Buttons share one size, 96 by 28, and one set of five sprites, so callers choose only the place
// and the token. The token needs an entry in localization_garden_guide.
std::string GuideButton(const std::string& name, int id, int x, int y, const char* token) {
    return GuideCtrl("CButton", "Button", name, id, x, y, 96, 28,
                     "      <sprites><spt>spt_btn_close_0</spt><spt>spt_btn_close_1</spt><spt>spt_btn_close_2</spt>"
                     "<spt>spt_btn_close_3</spt><spt>spt_btn_close_4</spt></sprites>\n"
                     "      <btn_text token=\"" +
                         std::string(token) +
                         "\">\n        <font type=\"normal\" color=\"FFF2EAD2\">system</font>\n"
                         "        <font type=\"hover\" color=\"FFFFE070\">system</font>\n"
                         "        <align>TS_ALIGNHCENTER|TS_ALIGNVCENTER</align>\n      </btn_text>\n");
}

// One-line text with a fixed height of 24. It names its font as fnt_system in font_name, whereas
// the text box in GuideLayout uses a font tag with the short name.
std::string GuideText(const std::string& name, int id, int x, int y, int w) {
    return GuideCtrl("CText", "Text", name, id, x, y, w, 24, "      <font_name>fnt_system</font_name>\n");
}

// The book: caption and page number at the top, the lines on the left page, the picture slots on
// the right page (slot 0 holds the map) under their cover frame, paging buttons and Close below.
std::string GuideLayout() {
    // The control names are a contract with kGuideControls, whose strategy_guide entry refers to
    // guide_caption, guide_text, guide_count, guide_cover and the buttons by name; rename them in
    // both places. Ids are unique within the layout: 1 to 5 here, 6 to 9 for the lower buttons and
    // 10 to 14 for the picture slots.
    std::string ctrls = GuideCtrl("CBackGround", "BackGround", "BgBackGround", 1, 0, 0, kGuideWidth, kGuideHeight,
                                  "      <sprites><spt>spt_guide_back</spt></sprites>\n") +
                        GuideText("guide_caption", 2, 30, 24, 300) + GuideText("guide_count", 3, 420, 24, 50) +
                        GuideCtrl("CTextBox", "TextBox", "guide_text", 4, 30, 70, 220, 300,
                                  "      <style>TS_ALIGNLEFT TS_ALIGNTOP TS_MULTILINE</style>\n      <font>system</font>\n"
                                  "      <color>FFE8DCC0</color>\n") +
                        GuideCtrl("CBackGround", "BackGround", "guide_cover", 5, 262, 72, 176, 136,
                                  "      <sprites><spt>spt_guide_cover</spt></sprites>\n");
    // Each slot moves 20 right and 30 down from the one before: slot 0 is guide_img0 with id 10 at
    // (280, 90), slot 4 is guide_img4 with id 14 at (360, 210). The count must agree with the
    // btn_image_0 to btn_image_4 tags. No sprite is given, as the picture comes from the page
    // shown.
    for (int slot = 0; slot < 5; ++slot)
        ctrls += GuideCtrl("CButton", "Button", "guide_img" + std::to_string(slot), 10 + slot, 280 + 20 * slot, 90 + 30 * slot,
                           kGuideMapWidth, kGuideMapHeight);
    // At 96 wide, the first three buttons leave gaps of 14 (30 + 96 = 126, next at 140), and Close
    // ends at 470. Their bottom edge, 392 + 28 = 420, stays above the cover's lower border at 426.
    ctrls += GuideButton("guide_prev", 6, 30, 392, "GuidePrev") + GuideButton("guide_begin", 7, 140, 392, "GuideBegin") +
             GuideButton("guide_next", 8, 250, 392, "GuideNext") + GuideButton("button_close", 9, 374, 392, "GuideClose");
    // The gui name repeats the name of the dialog in kGuideControls that loads this layout. The
    // resource file is the main.res to which the step adds the sprites used above.
    return "<gui name=\"strategy_guide\">\n  <Resources>Data/Gui/Hiding/main.res</Resources>\n  <pos x=\"0\" y=\"0\"/>\n"
           "  <ctrls>\n" +
           ctrls + "  </ctrls>\n</gui>\n";
}

// A single background as large as the map at full size. It names no sprite because the picture
// shown depends on the one clicked.
std::string PictureLayout() {
    return "<gui name=\"guide_picture\">\n  <Resources>Data/Gui/Hiding/main.res</Resources>\n  <pos x=\"0\" y=\"0\"/>\n"
           "  <ctrls>\n" +
           GuideCtrl("CBackGround", "BackGround", "MainBackGround", 1, 0, 0, kGuideMapWidth, kGuideMapHeight) + "  </ctrls>\n</gui>\n";
}

// The button ends at 590 and 390, ten pixels short of the right and lower edges, and shares the
// guide's "Close" token.
std::string SelectorLayout() {
    return "<gui name=\"show_all_game_dialog\">\n  <Resources>Data/Gui/Hiding/main.res</Resources>\n  <pos x=\"0\" y=\"0\"/>\n"
           "  <ctrls>\n" +
           GuideCtrl("CBackGround", "BackGround", "BgBackGround", 1, 0, 0, kSelectorWidth, kSelectorHeight,
                     "      <sprites><spt>spt_selector_back</spt></sprites>\n") +
           GuideButton("button_ok", 2, 494, 362, "GuideClose") + "  </ctrls>\n</gui>\n";
}

// The button under "Tasks", the guide at (262, 164) drawing its pictures at half size, the picture
// dialog at (452, 320) showing a clicked one at full size, and the selector at (212, 184).
const char* const kGuideControls =
    "    <ctrl>\n      <class_name>CButton</class_name>\n      <type>Button</type>\n      <name>StrategyGuide</name>\n"
    "      <pos x=\"40\" y=\"112\"/>\n      <size x=\"96\" y=\"28\"/>\n"
    "      <sprites><spt>spt_btn_close_0</spt><spt>spt_btn_close_1</spt><spt>spt_btn_close_2</spt>"
    "<spt>spt_btn_close_3</spt><spt>spt_btn_close_4</spt></sprites>\n"
    "      <btn_text token=\"GuideButton\">\n        <font type=\"normal\" color=\"FFF2EAD2\">system</font>\n"
    "        <font type=\"hover\" color=\"FFFFE070\">system</font>\n"
    "        <align>TS_ALIGNHCENTER|TS_ALIGNVCENTER</align>\n      </btn_text>\n    </ctrl>\n"
    "    <ctrl>\n      <class_name>CStrategyGuide</class_name>\n      <type>Dialog</type>\n      <name>strategy_guide</name>\n"
    "      <pos x=\"262\" y=\"164\"/>\n      <size x=\"500\" y=\"440\"/>\n      <visible>0</visible>\n      <enable>0</enable>\n"
    "      <blackout>96</blackout>\n      <data_file>Data/Scripts/Guide/guide.xml</data_file>\n"
    "      <btn_next>guide_next</btn_next>\n      <btn_prev>guide_prev</btn_prev>\n"
    "      <btn_return_begin>guide_begin</btn_return_begin>\n      <text_caption>guide_caption</text_caption>\n"
    "      <text_description>guide_text</text_description>\n      <text_count>guide_count</text_count>\n"
    "      <cover>guide_cover</cover>\n      <btn_image_0>guide_img0</btn_image_0>\n      <btn_image_1>guide_img1</btn_image_1>\n"
    "      <btn_image_2>guide_img2</btn_image_2>\n      <btn_image_3>guide_img3</btn_image_3>\n"
    "      <btn_image_4>guide_img4</btn_image_4>\n      <scale_image>50</scale_image>\n"
    "      <open_dialog>guide_picture</open_dialog>\n      <ext_path>Data/Gui/Hiding/StrategyGuide.xml</ext_path>\n    </ctrl>\n"
    "    <ctrl>\n      <class_name>CDlgOpenPicture</class_name>\n      <type>Dialog</type>\n      <name>guide_picture</name>\n"
    "      <pos x=\"452\" y=\"320\"/>\n      <size x=\"120\" y=\"90\"/>\n      <visible>0</visible>\n"
    "      <enable>0</enable>\n      <blackout>0</blackout>\n      <ext_path>Data/Gui/Hiding/GuidePicture.xml</ext_path>\n    </ctrl>\n"
    "    <ctrl>\n      <class_name>CShowAllGameDialog</class_name>\n      <type>Dialog</type>\n"
    "      <name>show_all_game_dialog</name>\n      <pos x=\"212\" y=\"184\"/>\n      <size x=\"600\" y=\"400\"/>\n"
    "      <visible>0</visible>\n      <enable>0</enable>\n      <blackout>0</blackout>\n"
    "      <ext_path>Data/Gui/Hiding/ShowAllGame.xml</ext_path>\n    </ctrl>\n";

// The page under the picture slots: a thin brown frame.
bool WriteGuideCover(const std::filesystem::path& path) {
    // The same size is written as plain numbers in the spt_guide_cover entry and in the
    // guide_cover control, so all three must change together.
    constexpr int w = 176, h = 136;
    // The zero fill matters: pixels the loop skips keep alpha 0, so the inside of the frame stays
    // transparent.
    GuidePixels px(static_cast<size_t>(w) * h * 4, 0);
    // Six pixels on each side: columns 0 to 5 and 170 to 175, rows 0 to 5 and 130 to 135.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x < 6 || y < 6 || x >= w - 6 || y >= h - 6) GuidePut(px, w, x, y, 120, 80, 40);
    return WriteGuidePng(path, w, h, px);
}

}  // namespace

// Extends main.res and main.xml in the Hiding folder, so both must already exist, and writes the
// remaining files whole. The sprite entries are appended to whatever main.res holds, so the step
// expects a main.res that does not have them yet.
DEMO_STEP(garden_guide) {
    const std::filesystem::path hiding = root / "Data/Gui/Hiding";
    const std::filesystem::path guide = root / "Data/Scripts/Guide";
    std::string guiRes;
    // Reading comes first, so a failed read ends the step before anything has been written.
    if (!demo::ReadText(hiding / "main.res", guiRes)) return false;
    // The leading newline keeps the new entries off the last existing line, even if that line has
    // no line end.
    guiRes += "\n; The strategy guide and the game selector.\n" +
              GuideSprite("spt_guide_back", "Data/Gui/Hiding/guide_back.png", kGuideWidth, kGuideHeight) +
              GuideSprite("spt_guide_cover", "Data/Gui/Hiding/guide_cover.png", 176, 136) +
              GuideSprite("spt_selector_back", "Data/Gui/Hiding/selector_back.png", kSelectorWidth, kSelectorHeight);
    // The chain stops at the first failure and leaves the files written so far in place. Pictures
    // come before the resource files that name them, and main.xml is changed last, so it gains the
    // dialogs only once their layouts and data exist.
    return WriteGuideBack(hiding / "guide_back.png") && WriteGuideCover(hiding / "guide_cover.png") &&
           WriteSelectorBack(hiding / "selector_back.png") && WriteGuideMap(guide / "map.png") &&
           demo::WriteText(guide / "guide.res", "; The guide's pictures.\n" +
                                                    GuideSprite("spt_guide_map", "Data/Scripts/Guide/map.png", kGuideMapWidth, kGuideMapHeight)) &&
           demo::WriteText(guide / "guide.xml", kGuideFile) && demo::WriteText(hiding / "main.res", guiRes) &&
           demo::WriteText(hiding / "StrategyGuide.xml", GuideLayout()) &&
           demo::WriteText(hiding / "GuidePicture.xml", PictureLayout()) &&
           demo::WriteText(hiding / "ShowAllGame.xml", SelectorLayout()) &&
           demo::InsertBeforeLast(hiding / "main.xml", "</ctrls>", kGuideControls);
}

// The selector's list font, in the main resources (written by the step this one's name follows).
DEMO_STEP(main_res_selector_font) {
    // The whole file is read, extended in memory and written back, so the existing entries are
    // kept.
    std::string mainRes;
    if (!demo::ReadText(root / "Data/main.res", mainRes)) return false;
    // The colour is the same FFFFE070 that GuideButton uses for its hover text.
    mainRes += "\nFont fnt_zm_objectslist-active : fnt_main\n{\n  filename = \"Data/Fonts/main.fnt\"\n  color = FFFFE070\n}\n";
    return demo::WriteText(root / "Data/main.res", mainRes);
}

// The name sorts after "localization", whose file this step extends.
DEMO_STEP(localization_garden_guide) {
    // Pairs of token and shown text. GuideClose serves both the guide and the selector, while
    // GuideContents and GuideBegin share a word but stay separate tokens, one for the heading and
    // one for the button.
    const char* const tokens[][2] = {{"GuideButton", "Guide"},
                                     {"GuideContents", "Contents"},
                                     {"GuideGarden", "The garden"},
                                     {"GuideLamp", "The lamp"},
                                     {"GuideGardenLine1", "Look around the garden."},
                                     {"GuideGardenLine2", "The map shows the path."},
                                     {"GuideLampLine1", "The lamp stands by the path."},
                                     {"GuideLampLine2", "Light it to see more."},
                                     {"GuidePrev", "Prev"},
                                     {"GuideNext", "Next"},
                                     {"GuideBegin", "Contents"},
                                     {"GuideClose", "Close"}};
    std::string elements;
    // The texts go into the XML unescaped, so an ampersand or angle bracket in a pair would have
    // to be written as an entity.
    for (const auto& [token, text] : tokens)
        elements += std::string("\t<Element>\n\t\t<Token>") + token + "</Token>\n\t\t<Text>" + text + "</Text>\n\t</Element>\n";
    // All elements go in with one insertion, which keeps them in the order of the table.
    return demo::InsertBeforeLast(root / "Data/Scripts/System/Localization.xml", "</Localization>", elements);
}
