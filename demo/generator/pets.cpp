// The garden's ladybird pet: lighting the lamp finds it, and a purple popup says so; the popup's
// "Pets" button opens the pets screen (a meadow in a wooden frame) with the ladybird waiting in its
// strip. Clicking it offers it for one garden star; "Buy" pays the winch's star, and the ladybird
// revives into the meadow with a burst. Clicking it there shows its information dialog. The menu
// layer holds a pets screen of its own for the extras dialog's "Button_Pets".
#include <stb_image_write.h>

#include <cmath>
#include <string>
#include <vector>

#include "DemoStep.h"

namespace pets_demo {

// These sizes feed the PNG, the sprite rect and the layout alike, so changing one here moves all
// three. The positions inside the layouts are plain numbers and must be adjusted by hand: the
// strip fits as 40 + 720 + 40 = 800.
constexpr int kDialogW = 800, kDialogH = 520;
constexpr int kStripW = 720, kStripH = 80;
// kPopupTemplate repeats 300 and 72 as text, so a change here has to be made there as well.
constexpr int kPlateW = 300, kPlateH = 72;
constexpr int kBuyW = 320, kBuyH = 200;
constexpr int kInfoW = 320, kInfoH = 220;
constexpr int kButtonW = 96, kButtonH = 28;
constexpr int kBig = 96, kIcon = 48;
// Relative to the game folder and ending in a slash, since file names are appended directly. It is
// joined to root for writing and put into the XML as it stands.
const char* const kFolder = "Data/Gui/Dialogs/Pets_Dialog/";
const char* const kPopupFolder = "Data/Gui/Dialogs/Pet_Obtain_Dialog/";

using Pixels = std::vector<unsigned char>;

// Does no bounds check: x must be below width and y within the rows of px. Channels are cut to a
// byte, so 256 would become 0; keep them in 0 to 255.
void Put(Pixels& px, int width, int x, int y, int r, int g, int b, int a = 255) {
    unsigned char* p = &px[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = static_cast<unsigned char>(r), p[1] = static_cast<unsigned char>(g), p[2] = static_cast<unsigned char>(b);
    p[3] = static_cast<unsigned char>(a);
}

bool PetWritePng(const std::filesystem::path& path, int width, int height, const Pixels& px) {
    // This overload throws when the folder can't be made, whereas a failed PNG write comes back as
    // false.
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), width, height, 4, px.data(), width * 4) != 0;
}

// A plate of one colour inside an edge `edge` pixels wide.
bool PetWritePlate(const std::filesystem::path& path, int w, int h, int edge, const int inside[3], const int rim[3]) {
    Pixels px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // With w = 96 and edge = 2, columns 0, 1, 94 and 95 belong to the rim, and rows work
            // the same way. The rim lies inside the w x h size, so it takes room from the plate
            // and does not enlarge the picture.
            const bool border = x < edge || y < edge || x >= w - edge || y >= h - edge;
            const int* c = border ? rim : inside;
            Put(px, w, x, y, c[0], c[1], c[2]);
        }
    return PetWritePng(path, w, h, px);
}

// The ladybird seen from above on nothing: a red shell with black spots and a black head.
bool WriteLadybird(const std::filesystem::path& path, int size) {
    // Starts fully transparent; pixels outside the head and shell are never written and stay so.
    Pixels px(static_cast<size_t>(size) * size * 4, 0);
    // All measures scale with size, so the 48 pixel icon is the same drawing as the 96 pixel
    // picture. At 96 the centre is 48 and the shell's radius 40.32.
    const float c = size / 2.0f, r = size * 0.42f;
    // Spot centres in shell units, where 1 is the shell's radius, mirrored left and right of the
    // seam.
    const float spots[][2] = {{-0.45f, -0.1f}, {0.45f, -0.1f}, {-0.35f, 0.45f}, {0.35f, 0.45f}};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The half pixel samples at the pixel's centre. The shell sits 6% of the size below
            // the middle to leave room for the head: at 96 its centre is at y = 53.76 and it ends
            // at 94.08, still inside the picture.
            const float dx = (x + 0.5f - c) / r, dy = (y + 0.5f - c - size * 0.06f) / r;
            // The head is an ellipse near the shell's upper end, at size 96 about 18 pixels to
            // each side and 14 up and down around y = 13.7.
            const float hx = (x + 0.5f - c) / (r * 0.45f), hy = (y + 0.5f - (c - r * 0.85f)) / (r * 0.35f);
            // Tested before the shell so that the head covers it where the two overlap.
            if (hx * hx + hy * hy < 1) {
                Put(px, size, x, y, 20, 16, 16);
                continue;
            }
            if (dx * dx + dy * dy >= 1) continue;
            // A plain distance to each side: the seam is 4 pixels wide at size 96 and 2 at size
            // 48.
            bool spot = std::fabs(dx) < 0.04f;  // the shell's seam
            // Here 0.04 is a squared distance, so a spot's radius is 0.2 of the shell's, about 8
            // pixels at size 96.
            for (const auto& s : spots) spot |= (dx - s[0]) * (dx - s[0]) + (dy - s[1]) * (dy - s[1]) < 0.04f;
            if (spot) Put(px, size, x, y, 20, 16, 16);
            else Put(px, size, x, y, 220, 30, 30);
        }
    return PetWritePng(path, size, size, px);
}

// The texture is named after the sprite, so a unique sprite name gives a unique texture name too.
// The rect covers the whole picture, so w and h must be the PNG's size. The blank line at the end
// lets several results be joined directly.
std::string SpriteScript(const std::string& name, const std::string& file, int w, int h) {
    return "Texture tex_" + name + "\n{\n  filename = \"" + file + "\"\n}\n\nSprite " + name + "\n{\n  texture = tex_" +
           name + "\n  rect = 0, 0, " + std::to_string(w) + ", " + std::to_string(h) + "\n}\n\n";
}

std::string Pos(int x, int y) { return "<pos x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>"; }
std::string Size(int w, int h) { return "<size x=\"" + std::to_string(w) + "\" y=\"" + std::to_string(h) + "\"/>"; }

// A null sprite leaves out the <sprites> element, giving a control with a place and a size but no
// picture in the layout, as for "icon" and "InfoImage". The extra XML goes in unescaped as the
// last child.
std::string PetBackground(const char* name, int id, int x, int y, int w, int h, const char* sprite, const std::string& extra = "") {
    return std::string("    <ctrl><class_name>CBackGround</class_name><type>BackGround</type><name>") + name + "</name><id>" +
           std::to_string(id) + "</id>" + Pos(x, y) + Size(w, h) +
           (sprite ? std::string("<sprites><spt>") + sprite + "</spt></sprites>" : std::string()) + extra + "</ctrl>\n";
}

// The height is fixed at 24. Without extra the control has no text in the layout, as with
// "buy_cost" and "info_dialog".
std::string Text(const char* name, int id, int x, int y, int w, const std::string& extra = "") {
    return std::string("    <ctrl><class_name>CText</class_name><type>Text</type><name>") + name + "</name><id>" +
           std::to_string(id) + "</id>" + Pos(x, y) + Size(w, 24) + "<font_name>fnt_system</font_name>" + extra +
           "</ctrl>\n";
}

// All five sprite entries name the same picture, so hovering shows only in the text's colour. The
// token must have an entry in pets_localization.
std::string PetButton(const char* name, int id, int x, int y, const char* token, const std::string& extra = "") {
    return std::string("    <ctrl><class_name>CButton</class_name><type>Button</type><name>") + name + "</name><id>" +
           std::to_string(id) + "</id>" + Pos(x, y) + Size(kButtonW, kButtonH) +
           "<sprites><spt>spt_pet_btn</spt><spt>spt_pet_btn</spt><spt>spt_pet_btn</spt><spt>spt_pet_btn</spt>"
           "<spt>spt_pet_btn</spt></sprites><tutorial_ignore>1</tutorial_ignore>"
           "<btn_text token=\"" + token + "\"><font type=\"normal\" color=\"FFF2EAD2\">system</font>"
           "<font type=\"hover\" color=\"FFFFE070\">system</font><align>TS_ALIGNHCENTER|TS_ALIGNVCENTER</align>"
           "</btn_text>" + extra + "</ctrl>\n";
}

// Points each layout at dialog.res, so a sprite used in ctrls has to be among those
// pets_dialog_files puts there. The popup takes its sprites from another script and therefore
// builds its own wrapper.
std::string Layout(const char* name, const std::string& ctrls) {
    return std::string("<gui name=\"") + name + "\">\n  <Resources>" + kFolder + "dialog.res</Resources>\n  <ctrls>\n" + ctrls +
           "  </ctrls>\n</gui>\n";
}

// The pets screen at (112, 100): the meadow, the star count, "Close", and the strip along its
// bottom whose first pet sits at (162, 536).
std::string PetsLayout() {
    // The first pet's place adds up from the screen, the strip and the inventory_rect of
    // kPetsFile: 112 + 40 + 10 = 162 and 100 + 420 + 16 = 536.
    return Layout("pets_dialog", PetBackground("MainBackGround", 1, 0, 0, kDialogW, kDialogH, "spt_pets_meadow") +
                                     PetBackground("Inventory", 2, 40, 420, kStripW, kStripH, "spt_pets_strip") +
                                     Text("TextResource", 3, 40, 16, 200, "<type_resource>garden_star</type_resource>") +
                                     PetButton("Button_Close", 4, 680, 16, "PetsClose"));
}

// The confirmation at (352, 284), bark brown: the price, "Buy" at (464, 424) and "Close" at (568, 424).
std::string BuyLayout() {
    // Button positions are relative to the dialog: "Buy" lands at 352 + 112 = 464 and 284 + 140 =
    // 424. "Button_Close" must keep id 6, which ScreenDialogs names as the dialog's cancel_id.
    return Layout("buy_pet", PetBackground("MainBackGround", 1, 0, 0, kBuyW, kBuyH, "spt_pets_buy") +
                                 Text("buy_label", 2, 30, 50, 200, "<default_text>PetBuyText</default_text>") + Text("buy_cost", 3, 240, 50, 40) +
                                 PetBackground("InfoImage", 4, 0, 0, 1, 1, nullptr) + PetButton("Button_Buy", 5, 112, 140, "PetBuy") +
                                 PetButton("Button_Close", 6, 216, 140, "PetsClose"));
}

// The information dialog at (352, 254): the title, the text, the pet's picture, "OK".
std::string InfoLayout() {
    // Picture and button are both 96 wide and centred at 112 in the 320 wide plate. The picture
    // ends at 76 + 96 = 172, just above the button at 180. "PetInfoOk" closes the dialog by its
    // name, so "PetInfoDialog" must match the one in ScreenDialogs.
    return Layout("pet_info", PetBackground("info_plate", 1, 0, 0, kInfoW, kInfoH, "spt_pets_info") +
                                  Text("info_dialog", 2, 20, 16, 280) + Text("info_dialog_desc", 3, 20, 44, 280) +
                                  PetBackground("InfoImage", 4, 112, 76, kBig, kBig, nullptr) +
                                  PetButton("PetInfoOk", 5, 112, 180, "PetOk",
                                         "<close_dialog_by_click>PetInfoDialog</close_dialog_by_click>"));
}

// The popup at (362, 12): the plate, the ladybird's icon, the text and "Pets" at (554, 34).
std::string PopupLayout() {
    // This layout draws from the game screen's main.res. pets_game_screen appends the plate's
    // sprite there, but not spt_btn_close_0 to 4, which that script must already hold. The button
    // lands at 362 + 192 = 554 and 12 + 22 = 34.
    return "<gui name=\"pet_popup\">\n  <Resources>Data/Gui/Hiding/main.res</Resources>\n  <ctrls>\n" +
           PetBackground("popup_plate", 1, 0, 0, kPlateW, kPlateH, "spt_pet_plate") + PetBackground("icon", 2, 12, 12, kIcon, kIcon, nullptr) +
           Text("text_desc", 3, 72, 10, 120) +
           "    <ctrl><class_name>CButton</class_name><type>Button</type><name>BtnShowDialogPets</name><id>4</id>" + Pos(192, 22) +
           Size(kButtonW, kButtonH) +
           "<sprites><spt>spt_btn_close_0</spt><spt>spt_btn_close_1</spt><spt>spt_btn_close_2</spt>"
           "<spt>spt_btn_close_3</spt><spt>spt_btn_close_4</spt></sprites><tutorial_ignore>1</tutorial_ignore>"
           "<btn_text token=\"PetsOpen\"><font type=\"normal\" color=\"FFF2EAD2\">system</font>"
           "<font type=\"hover\" color=\"FFFFE070\">system</font><align>TS_ALIGNHCENTER|TS_ALIGNVCENTER</align></btn_text></ctrl>\n"
           "  </ctrls>\n</gui>\n";
}

// Dialogs are declared hidden and disabled. The extra lines bring their own indentation and line
// ends, because the closing tag follows them directly.
std::string Dialog(const char* cls, const char* name, int x, int y, int w, int h, const std::string& extra) {
    return std::string("    <ctrl>\n      <class_name>") + cls + "</class_name>\n      <type>Dialog</type>\n      <name>" + name +
           "</name>\n      " + Pos(x, y) + "\n      " + Size(w, h) + "\n      <visible>0</visible>\n      <enable>0</enable>\n" +
           extra + "    </ctrl>\n";
}

// The three dialogs of a layer: the confirmation and the information dialog before the pets screen,
// which looks them up when it loads.
std::string ScreenDialogs() {
    // A std::string copy, since two C strings can't be joined with +.
    const std::string folder = kFolder;
    // Each dialog is centred on x = 512, for example 112 + 800 / 2 and 352 + 320 / 2, so a new
    // width needs a new x. The names are links: dlg_buy_pet must equal the first dialog's name,
    // and dialog_info in kPetsFile the second's.
    return Dialog("CBuyPetsDialog", "BuyPetDialog", 352, 284, kBuyW, kBuyH,
                  "      <render_priority>55</render_priority>\n      <cancel_id>6</cancel_id>\n      <ext_path>" + folder +
                      "Buy.xml</ext_path>\n") +
           Dialog("CXDialog", "PetInfoDialog", 352, 254, kInfoW, kInfoH,
                  "      <blackout>0</blackout>\n      <ext_path>" + folder + "Info.xml</ext_path>\n") +
           Dialog("CPetsDialog", "PetsDialog", 112, 100, kDialogW, kDialogH,
                  "      <blackout>96</blackout>\n      <data_file>" + folder + "pets.xml</data_file>\n"
                  "      <dlg_buy_pet>BuyPetDialog</dlg_buy_pet>\n      <ext_path>" + folder + "Pets.xml</ext_path>\n");
}

// Being one literal, it can't pick up kPlateW, kPlateH or kPopupFolder; size and path have to
// follow those by hand.
const char* const kPopupTemplate =
    "    <ctrl>\n      <class_name>CPetObtainDialog</class_name>\n      <type>Dialog</type>\n"
    "      <name>PetObtainDialog</name>\n      <pos x=\"362\" y=\"12\"/>\n      <size x=\"300\" y=\"72\"/>\n"
    "      <visible>0</visible>\n      <blackout>0</blackout>\n      <render_priority>6</render_priority>\n"
    "      <ext_path>Data/Gui/Dialogs/Pet_Obtain_Dialog/Popup.xml</ext_path>\n    </ctrl>\n";

// The pet's name is the same "ladybird" that the lamp gives and that kPetsFile uses for its
// object; all three must change together. The text is a token from pets_localization.
const char* const kPopupTable =
    "<Dialog_params>\n  <pets>\n    <pet>\n      <pet_name>ladybird</pet_name>\n"
    "      <localized_text>PetLadybirdFound</localized_text>\n      <spt_image>spt_pet_ladybird_icon</spt_image>\n"
    "    </pet>\n  </pets>\n</Dialog_params>\n";

// States: 0 not found, 1 in the strip, 2 the revival (a burst at the meadow's spot), 3 at rest,
// 4 the click reaction that shows the information dialog.
const char* const kPetsFile =
    "<Objects>\n  <resources>Data/Gui/Dialogs/Pets_Dialog/pets.res</resources>\n"
    "  <inventory_rect x=\"10\" y=\"16\" w=\"700\" h=\"48\"/>\n  <offset_pictures>64</offset_pictures>\n"
    "  <dialog_info>PetInfoDialog</dialog_info>\n  <sound_buy_pet>click</sound_buy_pet>\n"
    "  <Object>\n    <name>ladybird</name>\n    <buy_resource count=\"1\">garden_star</buy_resource>\n    <States>\n"
    "      <State/>\n"
    "      <State><type>INVENTORY</type><sprite>spt_pet_ladybird_icon</sprite></State>\n"
    "      <State><sprite>spt_pet_ladybird</sprite><position x=\"352\" y=\"200\"/>"
    "<buy_particle x=\"512\" y=\"348\">find_object</buy_particle></State>\n"
    "      <State><sprite>spt_pet_ladybird</sprite><position x=\"352\" y=\"200\"/><sound_click>click</sound_click></State>\n"
    "      <State><sprite>spt_pet_ladybird</sprite><position x=\"352\" y=\"200\"/>"
    "<text_info_dialog>PetInfoTitle</text_info_dialog><text_info_dialog_desc>PetInfoDesc</text_info_dialog_desc>"
    "<background_dialog>spt_pet_ladybird</background_dialog></State>\n"
    "    </States>\n  </Object>\n</Objects>\n";

// The text is inserted unescaped, so an ampersand or an opening angle bracket in it would break
// the localization file.
std::string LocalizationElement(const char* token, const char* text) {
    return std::string("\t<Element>\n\t\t<Token>") + token + "</Token>\n\t\t<Text>" + text + "</Text>\n\t</Element>\n";
}

}  // namespace pets_demo

namespace pd = pets_demo;

DEMO_STEP(pets_dialog_files) {
    const std::filesystem::path folder = root / pd::kFolder;
    // Kept relative because it goes into the scripts as the texture's file name; the writes below
    // put root in front.
    const std::string pictures = std::string(pd::kFolder) + "Pictures/";
    const int meadow[3] = {96, 150, 70}, wood[3] = {110, 70, 36}, strip[3] = {60, 100, 44}, cream[3] = {240, 230, 200};
    const int button[3] = {90, 60, 30}, gold[3] = {220, 180, 80}, bark[3] = {70, 45, 25};
    // Each entry's path and size must repeat those of the matching PetWritePlate call below, or
    // the sprite would cut out the wrong area.
    const std::string dialogRes = pd::SpriteScript("spt_pets_meadow", pictures + "meadow.png", pd::kDialogW, pd::kDialogH) +
                                  pd::SpriteScript("spt_pets_strip", pictures + "strip.png", pd::kStripW, pd::kStripH) +
                                  pd::SpriteScript("spt_pets_buy", pictures + "buy.png", pd::kBuyW, pd::kBuyH) +
                                  pd::SpriteScript("spt_pets_info", pictures + "info.png", pd::kInfoW, pd::kInfoH) +
                                  pd::SpriteScript("spt_pet_btn", pictures + "button.png", pd::kButtonW, pd::kButtonH);
    // The 96 pixel picture also fixes where the revival's burst goes. The pet stands at (352, 200)
    // in a screen at (112, 100), so its centre is 112 + 352 + 48 = 512 and 100 + 200 + 48 = 348,
    // the buy_particle position in kPetsFile. Changing kBig or either position moves that point.
    const std::string petsRes = pd::SpriteScript("spt_pet_ladybird", pictures + "ladybird.png", pd::kBig, pd::kBig) +
                                pd::SpriteScript("spt_pet_ladybird_icon", pictures + "ladybird_icon.png", pd::kIcon, pd::kIcon);
    // The chain stops at the first failure and leaves the files already written in place.
    return pd::PetWritePlate(root / pictures / "meadow.png", pd::kDialogW, pd::kDialogH, 12, meadow, wood) &&
           pd::PetWritePlate(root / pictures / "strip.png", pd::kStripW, pd::kStripH, 4, strip, wood) &&
           pd::PetWritePlate(root / pictures / "buy.png", pd::kBuyW, pd::kBuyH, 6, bark, gold) &&
           pd::PetWritePlate(root / pictures / "info.png", pd::kInfoW, pd::kInfoH, 6, cream, wood) &&
           pd::PetWritePlate(root / pictures / "button.png", pd::kButtonW, pd::kButtonH, 2, button, gold) &&
           pd::WriteLadybird(root / pictures / "ladybird.png", pd::kBig) &&
           pd::WriteLadybird(root / pictures / "ladybird_icon.png", pd::kIcon) && demo::WriteText(folder / "dialog.res", dialogRes) &&
           demo::WriteText(folder / "pets.res", petsRes) && demo::WriteText(folder / "pets.xml", pd::kPetsFile) &&
           demo::WriteText(folder / "Pets.xml", pd::PetsLayout()) && demo::WriteText(folder / "Buy.xml", pd::BuyLayout()) &&
           demo::WriteText(folder / "Info.xml", pd::InfoLayout());
}

// The game screen: the popup's template, its table and look, and the three dialogs.
DEMO_STEP(pets_game_screen) {
    const std::filesystem::path hiding = root / "Data/Gui/Hiding";
    std::string guiRes;
    // The script must exist by now, as this step extends it; if it can't be read, the step fails
    // before writing anything.
    if (!demo::ReadText(hiding / "main.res", guiRes)) return false;
    const std::string pictures = std::string(pd::kPopupFolder) + "Pictures/";
    const int purple[3] = {96, 36, 110}, gold[3] = {220, 180, 80};
    // The icon is declared here as well as in pets.res, because the popup's layout names only
    // main.res. Both entries point at the one picture that pets_dialog_files writes.
    guiRes += "\n; The pet popup.\n" + pd::SpriteScript("spt_pet_plate", pictures + "plate.png", pd::kPlateW, pd::kPlateH) +
              pd::SpriteScript("spt_pet_ladybird_icon", std::string(pd::kFolder) + "Pictures/ladybird_icon.png", pd::kIcon, pd::kIcon);
    // The screen's main.xml is changed last, once the picture, sprites, layout and table it leads
    // to have been written. The popup and the three dialogs go in as one text, with the popup
    // first.
    return pd::PetWritePlate(root / pictures / "plate.png", pd::kPlateW, pd::kPlateH, 3, purple, gold) &&
           demo::WriteText(hiding / "main.res", guiRes) &&
           demo::WriteText(root / pd::kPopupFolder / "Popup.xml", pd::PopupLayout()) &&
           demo::WriteText(root / pd::kPopupFolder / "dialog_params.xml", pd::kPopupTable) &&
           demo::InsertBeforeLast(hiding / "main.xml", "</ctrls>", std::string(pd::kPopupTemplate) + pd::ScreenDialogs());
}

// The menu layer's pets screen, for the extras dialog's "Button_Pets".
DEMO_STEP(pets_gui_layouts) {
    // The same three dialogs as on the game screen, sharing their names, layouts and pet table, so
    // a change in ScreenDialogs reaches both layers. The marker here includes the two spaces
    // before the closing tag and has to match the file exactly.
    return demo::InsertBeforeLast(root / "Data/Gui/Authorize/AuthorizeInterface.xml", "  </ctrls>", pd::ScreenDialogs());
}

// Lighting the lamp finds the ladybird (with the journal's task the lamp already gives).
DEMO_STEP(pets_lamp) {
    // The search text must match the lamp's file to the letter. The new value keeps the task and
    // adds the pet after a bar.
    return demo::ReplaceFirst(root / "data/Maps/garden/Objects/lamp.xml", "<add_resource>task_light_lamp</add_resource>",
                              "<add_resource>task_light_lamp|ladybird</add_resource>");
}

DEMO_STEP(pets_localization) {
    // Plate texts carry their colour in front: the buttons' pale FFF2EAD2 on the purple and bark
    // plates, dark FF4A2A10 on the cream information dialog. Button texts have none, since
    // btn_text sets colours for normal and hover itself. "PetsClose" serves both the pets screen
    // and the confirmation.
    return demo::InsertBeforeLast(
        root / "Data/Scripts/System/Localization.xml", "</Localization>",
        pd::LocalizationElement("PetLadybirdFound", "#FFF2EAD2*A ladybird!*") +
            pd::LocalizationElement("PetsOpen", "Pets") + pd::LocalizationElement("PetsClose", "Close") +
            pd::LocalizationElement("PetBuy", "Buy") + pd::LocalizationElement("PetOk", "OK") +
            pd::LocalizationElement("PetBuyText", "#FFF2EAD2*Revive it for stars:*") +
            pd::LocalizationElement("PetInfoTitle", "#FF4A2A10*The ladybird*") +
            pd::LocalizationElement("PetInfoDesc", "#FF4A2A10*It came with the lamp's light.*"));
}
