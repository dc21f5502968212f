// The garden's laboratory: "Lab" beside the game screen's "Menu" opens a greenhouse bench over the
// whole screen with a plate of things to buy for the coins the garden pays (the coin of the find
// list is worth 5). The plate lists a flower pot for 5 and, once the pot is bought, a glass bell
// for 10; the player's coins and the selected thing's price stand above "Buy" and "Close". A bought
// thing stands on the bench from then on. The bench is drawn over the banners (their priority is
// below the laboratory's), which wait out their time under it. Extends the game screen's layout
// and resources, the program's main resources, the coin's description and the localization.
#include <string>

#include "DemoStep.h"
#include "GardenArt.h"

namespace garden_laboratory {

constexpr int kScreenW = 1024, kScreenH = 768;
constexpr int kPlateW = 420, kPlateH = 200;
constexpr int kPlateX = 302, kPlateY = 520;
constexpr int kIcon = 48, kElement = 96;
constexpr int kButtonW = 96, kButtonH = 28;
const char* const kFolder = "Data/Gui/Dialogs/Laboratory/";

// The bench: a green-grey wall with a wooden shelf across it and a lighter window.
bool WriteBench(const std::filesystem::path& file) {
    using namespace demo;
    ArtCanvas canvas(kScreenW, kScreenH);
    canvas.Fill(ArtBox(0, 0, kScreenW, kScreenH), ArtLinear(0, 0, ArtRgb(70, 96, 84), 0, kScreenH, ArtRgb(34, 48, 40)));
    canvas.Fill(ArtBox(380, 60, 644, 300, 6), ArtLinear(0, 60, ArtRgb(190, 220, 230), 0, 300, ArtRgb(140, 180, 200)));
    canvas.Outline(ArtBox(380, 60, 644, 300, 6), 6.0f, ArtRgb(120, 84, 50));
    canvas.Fill(ArtBox(120, 420, 904, 446, 3), ArtLinear(0, 420, ArtRgb(150, 104, 60), 0, 446, ArtRgb(96, 64, 36)));
    return canvas.WritePicture(file);
}

// The plate of the offer: dark wood with a golden rim.
bool WritePlate(const std::filesystem::path& file) {
    using namespace demo;
    ArtCanvas canvas(kPlateW, kPlateH);
    const ArtShape plate = ArtBox(1, 1, kPlateW - 1, kPlateH - 1, 10);
    canvas.Fill(plate, ArtLinear(0, 0, ArtRgb(92, 60, 34), 0, kPlateH, ArtRgb(60, 38, 22)));
    canvas.Outline(plate, 3.0f, ArtRgb(220, 180, 80));
    return canvas.WritePicture(file);
}

bool WriteButton(const std::filesystem::path& file) {
    using namespace demo;
    ArtCanvas canvas(kButtonW, kButtonH);
    const ArtShape button = ArtBox(1, 1, kButtonW - 1, kButtonH - 1, 6);
    canvas.Fill(button, ArtRgb(40, 90, 60));
    canvas.Outline(button, 2.0f, ArtRgb(220, 180, 80));
    return canvas.WritePicture(file);
}

// A terracotta flower pot with a green sprout, at `size`.
bool WritePot(const std::filesystem::path& file, int size) {
    using namespace demo;
    const float s = static_cast<float>(size) / 96.0f;
    ArtCanvas canvas(size, size);
    canvas.Fill(ArtPolygon({{22 * s, 50 * s}, {74 * s, 50 * s}, {66 * s, 92 * s}, {30 * s, 92 * s}}), ArtRgb(200, 96, 50));
    canvas.Fill(ArtBox(18 * s, 44 * s, 78 * s, 56 * s, 3 * s), ArtRgb(170, 76, 40));
    canvas.Fill(ArtCapsule(48 * s, 46 * s, 48 * s, 18 * s, 3 * s), ArtRgb(60, 150, 60));
    canvas.Fill(ArtEllipse(36 * s, 22 * s, 12 * s, 6 * s), ArtRgb(80, 180, 70));
    canvas.Fill(ArtEllipse(60 * s, 28 * s, 12 * s, 6 * s), ArtRgb(80, 180, 70));
    return canvas.WritePicture(file);
}

// A glass bell: a pale blue dome with a knob and a light glint.
bool WriteBell(const std::filesystem::path& file, int size) {
    using namespace demo;
    const float s = static_cast<float>(size) / 96.0f;
    ArtCanvas canvas(size, size);
    const ArtShape dome = ArtUnion(ArtCircle(48 * s, 50 * s, 32 * s), ArtBox(16 * s, 50 * s, 80 * s, 86 * s));
    canvas.Fill(dome, ArtRgb(170, 210, 235, 0.75f));
    canvas.Outline(dome, 2.0f * s, ArtRgb(230, 245, 255));
    canvas.Fill(ArtCircle(48 * s, 14 * s, 6 * s), ArtRgb(200, 230, 245));
    canvas.Fill(ArtEllipse(34 * s, 40 * s, 5 * s, 12 * s), ArtRgb(255, 255, 255, 0.8f));
    return canvas.WritePicture(file);
}

std::string Pos(int x, int y) { return "<pos x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>"; }
std::string Size(int w, int h) { return "<size x=\"" + std::to_string(w) + "\" y=\"" + std::to_string(h) + "\"/>"; }

std::string Text(const char* name, int id, int x, int y, int w, const std::string& extra = "") {
    return std::string("    <ctrl><class_name>CText</class_name><type>Text</type><name>") + name + "</name><id>" +
           std::to_string(id) + "</id>" + Pos(x, y) + Size(w, 24) + "<font_name>fnt_system</font_name>" + extra +
           "</ctrl>\n";
}

std::string Button(const char* name, int id, int x, int y, const char* token, const std::string& extra = "") {
    return std::string("    <ctrl><class_name>CButton</class_name><type>Button</type><name>") + name + "</name><id>" +
           std::to_string(id) + "</id>" + Pos(x, y) + Size(kButtonW, kButtonH) +
           "<sprites><spt>spt_lab_btn</spt><spt>spt_lab_btn</spt><spt>spt_lab_btn</spt><spt>spt_lab_btn</spt>"
           "<spt>spt_lab_btn</spt></sprites><tutorial_ignore>1</tutorial_ignore>"
           "<btn_text token=\"" + token + "\"><font type=\"normal\" color=\"FFF2EAD2\">system</font>"
           "<font type=\"hover\" color=\"FFFFE070\">system</font><align>TS_ALIGNHCENTER|TS_ALIGNVCENTER</align>"
           "</btn_text>" + extra + "</ctrl>\n";
}

// The plate at (302, 520): the offer list along its top (icons 48 wide, one per 64), the coins and
// the price, then "Buy" and "Close".
std::string PlateLayout() {
    return std::string("<gui name=\"laboratory\">\n  <Resources>") + kFolder + "dialog.res</Resources>\n  <ctrls>\n" +
           "    <ctrl><class_name>CBackGround</class_name><type>BackGround</type><name>lab_plate</name><id>1</id>" +
           Pos(0, 0) + Size(kPlateW, kPlateH) + "<sprites><spt>spt_lab_plate</spt></sprites></ctrl>\n" +
           "    <ctrl><class_name>CMultiElement</class_name><name>shoping</name><id>2</id>" + Pos(24, 20) +
           Size(256, 64) +
           "<width_segment>64</width_segment><height_segment>64</height_segment><horizontal>1</horizontal>"
           "<max_visible>4</max_visible><selectable>1</selectable></ctrl>\n" +
           Text("money_caption", 3, 24, 100, 80, "<default_text>LabCoins</default_text>") +
           Text("money_text", 4, 104, 100, 60) +
           Text("money_need_caption", 5, 200, 100, 80, "<default_text>LabPrice</default_text>") +
           Text("money_need_text", 6, 280, 100, 60) + Button("button_buy", 7, 96, 152, "LabBuy") +
           Button("button_lab_close", 8, 228, 152, "LabClose",
                  "<close_dialog_by_click>laboratory_dialog</close_dialog_by_click>") +
           "  </ctrls>\n</gui>\n";
}

// The pot stands left on the shelf, the bell right of it; the icons are the small pictures.
const char* const kLaboratoryFile =
    "<Laboratory>\n  <Resources>Data/Gui/Dialogs/Laboratory/things.res</Resources>\n  <Objects_Descs>\n"
    "    <object><name>flower_pot</name><icon_spt>spt_lab_pot_icon</icon_spt><element_spt>spt_lab_pot</element_spt>"
    "<position x=\"360\" y=\"326\"/><money>5</money></object>\n"
    "    <object><name>glass_bell</name><icon_spt>spt_lab_bell_icon</icon_spt><element_spt>spt_lab_bell</element_spt>"
    "<position x=\"568\" y=\"326\"/><money>10</money>"
    "<dependes_objects><item>flower_pot</item></dependes_objects></object>\n"
    "  </Objects_Descs>\n</Laboratory>\n";

const char* const kScreenEntries =
    "    <ctrl>\n      <class_name>CLaboratoryDialog</class_name>\n      <type>Dialog</type>\n"
    "      <name>laboratory_dialog</name>\n      <pos x=\"302\" y=\"520\"/>\n      <size x=\"420\" y=\"200\"/>\n"
    "      <visible>0</visible>\n      <enable>0</enable>\n      <blackout>0</blackout>\n"
    "      <render_priority>8</render_priority>\n"
    "      <ext_path>Data/Gui/Dialogs/Laboratory/Laboratory.xml</ext_path>\n    </ctrl>\n"
    "    <ctrl>\n      <class_name>CButton</class_name>\n      <type>Button</type>\n      <name>ButtonMap</name>\n"
    "      <id>902</id>\n      <pos x=\"24\" y=\"644\"/>\n      <size x=\"120\" y=\"48\"/>\n"
    "      <sprites><spt>spt_menu_btn</spt><spt>spt_menu_btn_over</spt><spt>spt_menu_btn_press</spt>"
    "<spt>spt_menu_btn_over</spt><spt>spt_menu_btn</spt></sprites>\n      <tutorial_ignore>1</tutorial_ignore>\n"
    "      <btn_text token=\"LabOpen\">\n        <font type=\"normal\" color=\"FFF2EAD2\">system</font>\n"
    "        <font type=\"hover\" color=\"FFFFE070\">system</font>\n"
    "        <align>TS_ALIGNHCENTER|TS_ALIGNVCENTER</align>\n      </btn_text>\n    </ctrl>\n";

}  // namespace garden_laboratory

namespace gl = garden_laboratory;

DEMO_STEP(garden_laboratory) {
    const std::filesystem::path folder = root / gl::kFolder;
    const std::string pictures = std::string(gl::kFolder) + "Pictures/";
    const std::string dialogRes = demo::SpriteScript("spt_lab_plate", pictures + "plate.png", gl::kPlateW, gl::kPlateH) +
                                  demo::SpriteScript("spt_lab_btn", pictures + "button.png", gl::kButtonW, gl::kButtonH);
    const std::string thingsRes = demo::SpriteScript("spt_lab_pot", pictures + "pot.png", gl::kElement, gl::kElement) +
                                  demo::SpriteScript("spt_lab_pot_icon", pictures + "pot_icon.png", gl::kIcon, gl::kIcon) +
                                  demo::SpriteScript("spt_lab_bell", pictures + "bell.png", gl::kElement, gl::kElement) +
                                  demo::SpriteScript("spt_lab_bell_icon", pictures + "bell_icon.png", gl::kIcon, gl::kIcon);
    return gl::WriteBench(root / pictures / "bench.png") && gl::WritePlate(root / pictures / "plate.png") &&
           gl::WriteButton(root / pictures / "button.png") && gl::WritePot(root / pictures / "pot.png", gl::kElement) &&
           gl::WritePot(root / pictures / "pot_icon.png", gl::kIcon) &&
           gl::WriteBell(root / pictures / "bell.png", gl::kElement) &&
           gl::WriteBell(root / pictures / "bell_icon.png", gl::kIcon) && demo::WriteText(folder / "dialog.res", dialogRes) &&
           demo::WriteText(folder / "things.res", thingsRes) && demo::WriteText(folder / "Laboratory.xml", gl::PlateLayout()) &&
           demo::WriteText(root / "Data/Scripts/Game/Laboratory/Laboratory.xml", gl::kLaboratoryFile) &&
           demo::InsertBeforeLast(root / "Data/Gui/Hiding/main.xml", "</ctrls>", gl::kScreenEntries);
}

// The coin pays 5 when it is found (runs after the garden's objects are written).
DEMO_STEP(garden_objects_coin_money) {
    return demo::ReplaceFirst(root / "data/Maps/garden/Objects/coin.xml", "\t<layer>11</layer>\n",
                              "\t<layer>11</layer>\n\t<money>5</money>\n");
}

// The bench is the program's own sprite "spt_back_lab" (the laboratory draws it over the screen).
DEMO_STEP(main_res_laboratory_bench) {
    std::string script;
    if (!demo::ReadText(root / "Data/main.res", script)) return false;
    return demo::WriteText(root / "Data/main.res",
                           script + "\n; The laboratory's bench.\n" +
                               demo::SpriteScript("spt_back_lab", std::string(gl::kFolder) + "Pictures/bench.png",
                                                  gl::kScreenW, gl::kScreenH));
}

DEMO_STEP(localization_garden_laboratory) {
    const char* texts[][2] = {{"LabOpen", "Lab"}, {"LabCoins", "Coins:"}, {"LabPrice", "Price:"},
                              {"LabBuy", "Buy"},  {"LabClose", "Close"}};
    std::string elements;
    for (const auto& text : texts)
        elements += std::string("\t<Element>\n\t\t<Token>") + text[0] + "</Token>\n\t\t<Text>" + text[1] + "</Text>\n\t</Element>\n";
    return demo::InsertBeforeLast(root / "Data/Scripts/System/Localization.xml", "</Localization>", elements);
}
