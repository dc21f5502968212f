// The garden's bottom strip becomes the location toolbar ("CToolbarPanel"): its find list (on a
// wooden plate like the inventory's), its inventory and a description panel (on a plate too) each
// slide below the screen when closed; right of the strip stand the check boxes "InventoryBtn" (the inventory in
// place of the list, labelled "BAG") and "SearchListBtn" (the list back, "LIST"), one set of which
// only one is ticked, and under them the lock "LockBtn" that pins the inventory open. The toolbar's press, close and search-start sounds come with it.
#include <cmath>
#include <string>

#include "demo/generator/BlockLetters.h"
#include "demo/generator/DemoStep.h"
#include "demo/generator/GardenArt.h"
#include "demo/generator/GardenPictures.h"

namespace {

constexpr int kToolbarBoxW = 56, kToolbarBoxH = 26;
// The plates reach the screen's bottom edge, 8 below the strip, so that the list's three rows lie
// on the same wood; their panels are as tall.
constexpr int kFindListW = 290, kStripPlateH = 74;

// One look of a box: a plate, lit when ticked and grey when disabled, with the box's sign.
enum class ToolbarLook { Plain, Ticked, Disabled };

// The box's label in block letters, centred: "BAG" (the inventory) and "LIST" (the find list); the
// lock shows a padlock.
void ToolbarDrawSign(demo::ArtCanvas& canvas, char sign, const demo::ArtColour& ink) {
    using namespace demo;
    if (sign == 'b' || sign == 'l') {
        const std::string label = sign == 'b' ? "BAG" : "LIST";
        constexpr int kScale = 2;
        const int left = (kToolbarBoxW - rooms::BlockTextWidth(label, kScale)) / 2;
        const int top = (kToolbarBoxH - rooms::kBlockLetterHeight * kScale) / 2;
        ArtShape letters;
        letters.distance = [label, left, top](float x, float y) {
            return rooms::BlockTextCovers(label, kScale, static_cast<int>(std::floor(x)) - left,
                                          static_cast<int>(std::floor(y)) - top)
                       ? -1.0f
                       : 1.0f;
        };
        letters.left = static_cast<float>(left), letters.top = static_cast<float>(top);
        letters.right = static_cast<float>(left + rooms::BlockTextWidth(label, kScale));
        letters.bottom = static_cast<float>(top + rooms::kBlockLetterHeight * kScale);
        canvas.Fill(letters, ink);
        return;
    }
    canvas.Fill(ArtBox(20, 11, 36, 22, 2), ink);
    canvas.Outline(ArtBox(23, 4, 33, 14, 4), 2.0f, ink);
}

bool ToolbarWriteBox(const std::filesystem::path& file, char sign, ToolbarLook look) {
    using namespace demo;
    ArtCanvas canvas(kToolbarBoxW, kToolbarBoxH);
    const ArtShape plate = ArtBox(1, 1, kToolbarBoxW - 1, kToolbarBoxH - 1, 6);
    const ArtColour face = look == ToolbarLook::Ticked     ? ArtRgb(214, 170, 80)
                           : look == ToolbarLook::Disabled ? ArtRgb(90, 90, 90)
                                                           : ArtRgb(74, 52, 34);
    canvas.Fill(plate, face);
    canvas.Outline(plate, 2.0f, look == ToolbarLook::Disabled ? ArtRgb(130, 130, 130) : ArtRgb(240, 212, 130));
    ToolbarDrawSign(canvas, sign, look == ToolbarLook::Ticked ? ArtRgb(60, 36, 18) : ArtRgb(240, 226, 190));
    return canvas.WritePicture(file);
}

std::string ToolbarSpriteScript(const std::string& name, const std::string& file, int w = kToolbarBoxW,
                                int h = kToolbarBoxH) {
    return "Texture tex_" + name + "\n{\n  filename = \"" + file + "\"\n}\n\nSprite " + name + "\n{\n  texture = tex_" +
           name + "\n  rect = 0, 0, " + std::to_string(w) + ", " + std::to_string(h) + "\n}\n\n";
}

// A check box of the toolbar (looks: unticked, unticked hovered, ticked, ticked hovered, disabled).
std::string ToolbarBox(const char* name, int id, int x, int y, const std::string& stem, const char* extra) {
    const std::string plain = "<spt>spt_tb_" + stem + "</spt>", ticked = "<spt>spt_tb_" + stem + "_on</spt>";
    return std::string("    <ctrl><class_name>CCheckBox</class_name><type>CheckBox</type><name>") + name + "</name><id>" +
           std::to_string(id) + "</id><pos x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
           "\"/><size x=\"56\" y=\"26\"/>" + extra + "<sprites>" + plain + plain + ticked + ticked + "<spt>spt_tb_" +
           stem + "_off</spt></sprites></ctrl>\n";
}

// The description panel over the strip's place, on a plate of its own (hidden until a game shows
// its text, or a staged search its pictures over it).
constexpr int kDescPanelW = 600;
const char* const kToolbarDescPanel =
    "    <ctrl><type>BackGround</type><name>desc_panel</name><id>9</id><pos x=\"0\" y=\"0\"/><size x=\"600\" y=\"74\"/>"
    "<visible>0</visible><delta_second x=\"0\" y=\"100\"/><lock_delta x=\"606\" y=\"36\"/>"
    "<sprites><spt>spt_desc_plate</spt></sprites><ext_path>Data/Gui/Hiding/DescPanel.xml</ext_path></ctrl>\n";
const char* const kToolbarDescChildren =
    "<gui name=\"desc_panel\">\n  <Resources>Data/Gui/Hiding/FindList.res</Resources>\n  <pos x=\"0\" y=\"0\"/>\n"
    "  <ctrls>\n"
    "    <ctrl><class_name>CTextBox</class_name><type>TextBox</type><name>place_desc</name><id>1</id><pos x=\"8\" y=\"8\"/>"
    "<size x=\"584\" y=\"50\"/><font_name>fnt_system</font_name></ctrl>\n"
    "  </ctrls>\n</gui>\n";

}  // namespace

// The inventory's wood, without its slots, in a paler rim; its shading runs across, so that every
// row of the plate is alike.
bool demo::WriteGardenStripPlate(const std::filesystem::path& file, int width, int height) {
    using namespace demo;
    ArtCanvas canvas(width, height);
    const ArtShape plate = ArtBox(1, 1, static_cast<float>(width - 1), static_cast<float>(height - 1), 4);
    canvas.Fill(plate, ArtLinear(0, 0, ArtRgb(74, 52, 34), static_cast<float>(width), 0, ArtRgb(56, 38, 24)));
    canvas.Outline(plate, 2.0f, ArtRgb(206, 186, 144));
    return canvas.WritePicture(file);
}

DEMO_STEP(win_garden_toolbar) {
    const std::filesystem::path hiding = root / "Data/Gui/Hiding";
    const std::string textures = "Data/Textures/Toolbar/";
    std::string resources;
    if (!demo::ReadText(hiding / "FindList.res", resources)) return false;
    const struct {
        const char* stem;
        char sign;
    } boxes[] = {{"bag", 'b'}, {"list", 'l'}, {"lock", 'k'}};
    for (const auto& box : boxes) {
        const struct {
            const char* suffix;
            ToolbarLook look;
        } looks[] = {{"", ToolbarLook::Plain}, {"_on", ToolbarLook::Ticked}, {"_off", ToolbarLook::Disabled}};
        for (const auto& look : looks) {
            const std::string name = std::string("spt_tb_") + box.stem + look.suffix;
            const std::string file = textures + box.stem + look.suffix + ".png";
            if (!ToolbarWriteBox(root / file, box.sign, look.look)) return false;
            resources += ToolbarSpriteScript(name, file);
        }
    }
    const std::string plate = textures + "find_list_plate.png";
    if (!demo::WriteGardenStripPlate(root / plate, kFindListW, kStripPlateH)) return false;
    resources += ToolbarSpriteScript("spt_find_list_plate", plate, kFindListW, kStripPlateH);
    const std::string descPlate = textures + "desc_plate.png";
    if (!demo::WriteGardenStripPlate(root / descPlate, kDescPanelW, kStripPlateH)) return false;
    resources += ToolbarSpriteScript("spt_desc_plate", descPlate, kDescPanelW, kStripPlateH);
    const std::string buttons = ToolbarBox("InventoryBtn", 10, 606, 4, "bag", "<subsubtype>pressed</subsubtype><mutex>1</mutex>") +
                                ToolbarBox("SearchListBtn", 11, 664, 4, "list", "<subsubtype>pressed</subsubtype><mutex>1</mutex>") +
                                ToolbarBox("LockBtn", 12, 606, 36, "lock", "<state>2</state>");
    return demo::WriteText(hiding / "FindList.res", resources) &&
           demo::ReplaceFirst(hiding / "main.xml", "<type>BackGround</type>\n      <name>toolbar_panel</name>",
                              "<class_name>CToolbarPanel</class_name>\n      <name>toolbar_panel</name>") &&
           // Each panel slides below the screen when closed; the lock stands right of the strip. The
           // list takes an id, so that the toolbar finds it by its name.
           demo::ReplaceFirst(hiding / "FindList.xml", "<name>list_game</name><pos x=\"0\" y=\"0\"/>",
                              "<name>list_game</name><pos x=\"0\" y=\"0\"/><id>8</id><delta_second x=\"0\" y=\"100\"/>"
                              "<lock_delta x=\"606\" y=\"36\"/><sprites><spt>spt_find_list_plate</spt></sprites>") &&
           demo::ReplaceFirst(hiding / "FindList.xml",
                              "<sprites><spt>spt_find_list_plate</spt></sprites><size x=\"290\" y=\"66\"/>",
                              "<sprites><spt>spt_find_list_plate</spt></sprites><size x=\"290\" y=\"74\"/>") &&
           demo::ReplaceFirst(hiding / "FindList.xml", "<name>inventory</name><id>7</id><pos x=\"290\" y=\"0\"/>",
                              "<name>inventory</name><id>7</id><pos x=\"290\" y=\"0\"/><delta_second x=\"0\" y=\"100\"/>"
                              "<lock_delta x=\"316\" y=\"36\"/>") &&
           demo::InsertBeforeLast(hiding / "FindList.xml", "  </ctrls>", std::string(kToolbarDescPanel) + buttons) &&
           demo::WriteText(hiding / "DescPanel.xml", kToolbarDescChildren) &&
           demo::InsertAfterFirst(root / "Data/Scripts/Sounds/SettingsSounds.xml", "<Settings>\n",
                                  "  <Item>\n    <Name>press_list_inv</Name>\n    <Value>Data/Sounds/click.wav</Value>\n"
                                  "  </Item>\n  <Item>\n    <Name>press_inventory</Name>\n"
                                  "    <Value>Data/Sounds/click.wav</Value>\n  </Item>\n  <Item>\n"
                                  "    <Name>close_inventory</Name>\n    <Value>Data/Sounds/click.wav</Value>\n"
                                  "  </Item>\n  <Item>\n    <Name>hidden_play</Name>\n"
                                  "    <Value>Data/Sounds/click.wav</Value>\n  </Item>\n");
}
