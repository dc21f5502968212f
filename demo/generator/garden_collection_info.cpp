// The garden's finds: "Finds" beside the game screen's "Lab" opens a navy page with a button for each
// thing the garden can give, the winch's star and the lamp's ladybird. A button lights up once the
// player holds its thing (the star's and the ladybird's counters); a lit one, clicked, opens a cream
// panel on the page with the thing's picture and a line about it. "OK" closes the panel first and
// then the page. Extends the game screen's layout and the localization.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "DemoStep.h"
#include "GardenArt.h"

namespace garden_collection_info {

// The dialog's entry in kScreenEntries repeats this size as literal text, so a change here has to
// be made there too.
constexpr int kPageW = 500, kPageH = 380;
constexpr int kPanelW = 420, kPanelH = 130;
// The side of a thing's picture on its button and, larger, on the panel. Both are used for drawing
// the file and for its sprite's rect.
constexpr int kThing = 64, kPicture = 96;
constexpr int kButtonW = 96, kButtonH = 28;
// Ends with a slash because file names are appended directly, both in the layouts and when the
// step builds its paths.
const char* const kFolder = "Data/Gui/Dialogs/Collection_Info/";

// Ten corners, alternating between the full radius and 0.45 of it, make the five tips.
demo::ArtShape Star(float cx, float cy, float r) {
    std::vector<demo::ArtPoint> points;
    for (int k = 0; k < 10; ++k) {
        // Starts at minus a quarter turn, which points up as y grows downwards, and goes on in
        // steps of 36 degrees. The first corner is therefore (cx, cy - r).
        const float a = -1.5707963f + static_cast<float>(k) * 3.14159265f / 5.0f;
        const float d = k % 2 == 0 ? r : r * 0.45f;
        points.push_back({cx + d * std::cos(a), cy + d * std::sin(a)});
    }
    return demo::ArtPolygon(points);
}

// The star at `size`, golden or the grey of a thing not yet held.
bool WriteStar(const std::filesystem::path& file, int size, bool held) {
    using namespace demo;
    const float s = static_cast<float>(size);
    ArtCanvas canvas(size, size);
    // The star's lower tips reach about 0.81 of the radius below its centre, while the top one
    // reaches all of it; moving the centre down evens the margins. At size 64 the centre is at
    // 34.6 and the radius 29.4, so the star spans about 5.1 to 58.4.
    canvas.Fill(Star(s / 2, s / 2 + s * 0.04f, s * 0.46f), held ? ArtRgb(255, 210, 60) : ArtRgb(110, 110, 120));
    return canvas.WritePicture(file);
}

// The ladybird at `size`: a red shell with black spots and a black head, or all grey.
bool WriteLadybird(const std::filesystem::path& file, int size, bool held) {
    using namespace demo;
    const float s = static_cast<float>(size);
    ArtCanvas canvas(size, size);
    const ArtColour dark = held ? ArtRgb(20, 16, 16) : ArtRgb(80, 80, 88);
    // The head goes first because the shell, drawn next, has to cover its lower part: the head
    // reaches down to 0.36 of the size and the shell begins at 0.20. The line and the spots come
    // last, on top of the shell.
    canvas.Fill(ArtCircle(s / 2, s * 0.22f, s * 0.14f), dark);
    canvas.Fill(ArtCircle(s / 2, s * 0.56f, s * 0.36f), held ? ArtRgb(220, 30, 30) : ArtRgb(120, 120, 128));
    // The line between the wings is two pixels wide at either size, unlike the other parts, which
    // scale with the picture.
    canvas.Fill(ArtBox(s / 2 - 1, s * 0.22f, s / 2 + 1, s * 0.92f), dark);
    // Each pair holds an offset from the middle and a height from the top, as shares of the size.
    // At size 64 the first spot is centred at about (21.8, 29.4) with radius 3.8.
    for (const auto& [dx, dy] : {std::pair{-0.16f, 0.46f}, {0.16f, 0.46f}, {-0.18f, 0.68f}, {0.18f, 0.68f}})
        canvas.Fill(ArtCircle(s * (0.5f + dx), s * dy, s * 0.06f), dark);
    return canvas.WritePicture(file);
}

// A rounded plate with a golden rim, shared by the page, the panel and the button. The corners
// outside the rounding stay transparent, so the picture keeps its alpha channel.
bool WritePlate(const std::filesystem::path& file, int w, int h, const demo::ArtColour& inside) {
    using namespace demo;
    ArtCanvas canvas(w, h);
    const ArtShape plate = ArtBox(1, 1, static_cast<float>(w - 1), static_cast<float>(h - 1), 10);
    canvas.Fill(plate, inside);
    // Drawn after the inside because the line straddles the plate's edge, 1.5 pixels to each side,
    // and its inner half would otherwise be painted over.
    canvas.Outline(plate, 3.0f, ArtRgb(220, 180, 80));
    return canvas.WritePicture(file);
}

std::string Pos(int x, int y) { return "<pos x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>"; }
std::string Size(int w, int h) { return "<size x=\"" + std::to_string(w) + "\" y=\"" + std::to_string(h) + "\"/>"; }

// With a null sprite the <sprites> element is left out altogether; the panel's picture control is
// made this way, as its image is named per thing in the data. `extra` is raw XML put before the
// closing tag.
std::string Background(const char* name, int id, int x, int y, int w, int h, const char* sprite,
                       const std::string& extra = "") {
    return std::string("    <ctrl><class_name>CBackGround</class_name><type>BackGround</type><name>") + name + "</name><id>" +
           std::to_string(id) + "</id>" + Pos(x, y) + Size(w, h) +
           (sprite ? std::string("<sprites><spt>") + sprite + "</spt></sprites>" : std::string()) + extra + "</ctrl>\n";
}

// The height is fixed at 24 and the caller chooses the width. `extra` is raw XML, used for the
// title's default text and alignment.
std::string Text(const char* name, int id, int x, int y, int w, const std::string& extra = "") {
    return std::string("    <ctrl><class_name>CText</class_name><type>Text</type><name>") + name + "</name><id>" +
           std::to_string(id) + "</id>" + Pos(x, y) + Size(w, 24) + "<font_name>fnt_system</font_name>" + extra +
           "</ctrl>\n";
}

// A thing's button: its picture while held (normal, hover, pressed), grey while not (disabled).
std::string ThingButton(const char* name, int id, int x, const std::string& thing) {
    // The sprite list goes by position: the lit picture fills the first four places and the grey
    // one must stay fifth, the place for the disabled look.
    const std::string lit = "<spt>spt_info_" + thing + "</spt>";
    return std::string("    <ctrl><class_name>CButton</class_name><type>Button</type><name>") + name + "</name><id>" +
           std::to_string(id) + "</id>" + Pos(x, 70) + Size(kThing, kThing) + "<sprites>" + lit + lit + lit + lit +
           "<spt>spt_info_" + thing + "_grey</spt></sprites><tutorial_ignore>1</tutorial_ignore></ctrl>\n";
}

// The page at (262, 150): the title, the two things, the panel (hidden; it comes down 10 pixels as
// it opens) and "OK".
std::string PageLayout() {
    // Positions are relative to the page. The buttons span 70 to 134 down and the panel starts at
    // 150, so the open panel leaves them uncovered. The panel is centred with 40 pixels on each
    // side (40 + 420 + 40 = 500), and so is "OK" (202 + 48 = 250). Its id 9 is the <ok_id> in
    // kScreenEntries, so the two must change together.
    return std::string("<gui name=\"collection_info\">\n  <Resources>") + kFolder + "info.res</Resources>\n  <ctrls>\n" +
           Background("info_page", 1, 0, 0, kPageW, kPageH, "spt_info_page") +
           Text("info_title", 2, 20, 20, 460, "<default_text>InfoTitle</default_text><align>2</align>") +
           ThingButton("btn_star", 3, 40, "star") + ThingButton("btn_ladybird", 4, 130, "ladybird") +
           Background("info_panel", 5, 40, 150, kPanelW, kPanelH, "spt_info_panel",
                      std::string("<visible>0</visible><delta_second x=\"0\" y=\"10\"/><ext_path>") + kFolder +
                          "Panel.xml</ext_path>") +
           "    <ctrl><class_name>CButton</class_name><type>Button</type><name>info_ok</name><id>9</id>" + Pos(202, 330) +
           Size(kButtonW, kButtonH) +
           "<sprites><spt>spt_info_btn</spt><spt>spt_info_btn</spt><spt>spt_info_btn</spt><spt>spt_info_btn</spt>"
           "<spt>spt_info_btn</spt></sprites><tutorial_ignore>1</tutorial_ignore>"
           "<btn_text token=\"InfoOk\"><font type=\"normal\" color=\"FFF2EAD2\">system</font>"
           "<font type=\"hover\" color=\"FFFFE070\">system</font><align>TS_ALIGNHCENTER|TS_ALIGNVCENTER</align>"
           "</btn_text></ctrl>\n  </ctrls>\n</gui>\n";
}

// The panel's picture and its line.
std::string PanelLayout() {
    // The picture takes 16 to 112 across and the text starts at 128, leaving 16 pixels between
    // them. Both are centred on height 64: 16 + 96 / 2 and 52 + 24 / 2. The two control names are
    // the ones that Thing() writes into the data.
    return std::string("<gui name=\"collection_info_panel\">\n  <Resources>") + kFolder + "info.res</Resources>\n  <ctrls>\n" +
           Background("panel_pic", 1, 16, 16, kPicture, kPicture, nullptr) +
           Text("panel_text", 2, 128, 52, 280) + "  </ctrls>\n</gui>\n";
}

// Ties a counter to its button and to what the panel shows for it. The names "info_panel",
// "panel_text" and "panel_pic" must match those in PageLayout and PanelLayout; they are plain
// strings, so the compiler won't notice a mismatch.
std::string Thing(const char* counter, const char* button, const char* token, const char* picture) {
    return std::string("  <object name=\"") + counter + "\"><parent_button_name>" + button +
           "</parent_button_name><open_dialog_on_click><dialog_name>info_panel</dialog_name>"
           "<text_ctrl>panel_text</text_ctrl><text_token>" + token + "</text_token><image_ctrl>panel_pic</image_ctrl>"
           "<image_name>" + picture + "</image_name></open_dialog_on_click></object>\n";
}

// Two controls for the game screen: the dialog, hidden and disabled at first, and the button that
// opens it by name, so "CollectionInfo_dialog" must read the same in both. The button's
// "spt_menu_btn" sprites are not among those this step defines.
const char* const kScreenEntries =
    "    <ctrl>\n      <class_name>CCollectionInfoDialog</class_name>\n      <type>Dialog</type>\n"
    "      <name>CollectionInfo_dialog</name>\n      <pos x=\"262\" y=\"150\"/>\n      <size x=\"500\" y=\"380\"/>\n"
    "      <visible>0</visible>\n      <enable>0</enable>\n      <blackout>96</blackout>\n      <ok_id>9</ok_id>\n"
    "      <data_file>Data/Gui/Dialogs/Collection_Info/info.xml</data_file>\n"
    "      <ext_path>Data/Gui/Dialogs/Collection_Info/Info.xml</ext_path>\n    </ctrl>\n"
    "    <ctrl>\n      <class_name>CButton</class_name>\n      <type>Button</type>\n      <name>ButtonFinds</name>\n"
    "      <id>903</id>\n      <pos x=\"156\" y=\"644\"/>\n      <size x=\"120\" y=\"48\"/>\n"
    "      <sprites><spt>spt_menu_btn</spt><spt>spt_menu_btn_over</spt><spt>spt_menu_btn_press</spt>"
    "<spt>spt_menu_btn_over</spt><spt>spt_menu_btn</spt></sprites>\n      <tutorial_ignore>1</tutorial_ignore>\n"
    "      <open_dialog_by_click>CollectionInfo_dialog</open_dialog_by_click>\n"
    "      <btn_text token=\"InfoOpen\">\n        <font type=\"normal\" color=\"FFF2EAD2\">system</font>\n"
    "        <font type=\"hover\" color=\"FFFFE070\">system</font>\n"
    "        <align>TS_ALIGNHCENTER|TS_ALIGNVCENTER</align>\n      </btn_text>\n    </ctrl>\n";

}  // namespace garden_collection_info

namespace gci = garden_collection_info;

// Builds the sprite script and the data as strings first, then draws the pictures and writes the
// files. Picture names appear once in the script and once in the drawing calls, and have to agree.
DEMO_STEP(garden_collection_info) {
    using demo::ArtRgb;
    const std::filesystem::path folder = root / gci::kFolder;
    const std::string pictures = std::string(gci::kFolder) + "Pictures/";
    std::string res;
    // Each thing gets three sprites: lit and grey for its button, and a big one for the panel.
    // ThingButton puts together the first two names by the same pattern, so the words "star" and
    // "ladybird" must match the ones given to it in PageLayout.
    for (const char* thing : {"star", "ladybird"}) {
        const std::string name = std::string("spt_info_") + thing;
        res += demo::SpriteScript(name, pictures + thing + ".png", gci::kThing, gci::kThing) +
               demo::SpriteScript(name + "_grey", pictures + thing + "_grey.png", gci::kThing, gci::kThing) +
               demo::SpriteScript(name + "_big", pictures + thing + "_big.png", gci::kPicture, gci::kPicture);
    }
    // The rects use the same constants as the WritePlate calls below, so the sprites cover their
    // whole pictures.
    res += demo::SpriteScript("spt_info_page", pictures + "page.png", gci::kPageW, gci::kPageH) +
           demo::SpriteScript("spt_info_panel", pictures + "panel.png", gci::kPanelW, gci::kPanelH) +
           demo::SpriteScript("spt_info_btn", pictures + "button.png", gci::kButtonW, gci::kButtonH);
    // The second argument has to be a button name from PageLayout, the third a token from the
    // localization step below, and the last one of the "_big" sprites above.
    const std::string data = "<objects>\n" + gci::Thing("garden_star", "btn_star", "InfoStarText", "spt_info_star_big") +
                             gci::Thing("ladybird", "btn_ladybird", "InfoLadybirdText", "spt_info_ladybird_big") +
                             "</objects>\n";
    const std::filesystem::path p = root / pictures;
    // Stops at the first failure. The game screen's layout is extended last, so it doesn't gain a
    // button for a dialog whose files could not be written.
    return gci::WriteStar(p / "star.png", gci::kThing, true) && gci::WriteStar(p / "star_grey.png", gci::kThing, false) &&
           gci::WriteStar(p / "star_big.png", gci::kPicture, true) &&
           gci::WriteLadybird(p / "ladybird.png", gci::kThing, true) &&
           gci::WriteLadybird(p / "ladybird_grey.png", gci::kThing, false) &&
           gci::WriteLadybird(p / "ladybird_big.png", gci::kPicture, true) &&
           gci::WritePlate(p / "page.png", gci::kPageW, gci::kPageH, ArtRgb(36, 44, 90)) &&
           gci::WritePlate(p / "panel.png", gci::kPanelW, gci::kPanelH, ArtRgb(240, 230, 200)) &&
           gci::WritePlate(p / "button.png", gci::kButtonW, gci::kButtonH, ArtRgb(60, 70, 130)) &&
           demo::WriteText(folder / "info.res", res) && demo::WriteText(folder / "Info.xml", gci::PageLayout()) &&
           demo::WriteText(folder / "Panel.xml", gci::PanelLayout()) && demo::WriteText(folder / "info.xml", data) &&
           demo::InsertBeforeLast(root / "Data/Gui/Hiding/main.xml", "</ctrls>", gci::kScreenEntries);
}

// Adds the dialog's texts to the existing list, so Localization.xml must have been written, with
// its closing tag, before this step runs.
DEMO_STEP(localization_garden_collection_info) {
    // Pairs of token and text. Each token is used by name elsewhere: "InfoOpen" and "InfoOk" on
    // the buttons, "InfoTitle" on the page, and the last two in the data built by the step above.
    const char* texts[][2] = {{"InfoOpen", "Finds"},
                              {"InfoTitle", "What the garden gave"},
                              {"InfoOk", "OK"},
                              {"InfoStarText", "#FF3C2814*The winch's star.*"},
                              {"InfoLadybirdText", "#FF3C2814*The lamp's ladybird.*"}};
    std::string elements;
    // The texts go in unescaped, so "&" or "<" in one would have to be written as an XML entity;
    // apostrophes are fine as they are.
    for (const auto& text : texts)
        elements += std::string("\t<Element>\n\t\t<Token>") + text[0] + "</Token>\n\t\t<Text>" + text[1] + "</Text>\n\t</Element>\n";
    return demo::InsertBeforeLast(root / "Data/Scripts/System/Localization.xml", "</Localization>", elements);
}
