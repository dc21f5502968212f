// The garden's bottom strip becomes the location toolbar ("CToolbarPanel"): its find list, its
// inventory and a description panel each slide below the screen when closed; right of the strip
// stand the check boxes "InventoryBtn" (the inventory in place of the list) and "SearchListBtn"
// (the list back), one set of which only one is ticked, and under them the lock "LockBtn" that
// pins the inventory open. The toolbar's press, close and search-start sounds come with it.
#include <string>

#include "demo/generator/DemoStep.h"
#include "demo/generator/GardenArt.h"

namespace {

constexpr int kToolbarBoxW = 56, kToolbarBoxH = 26;

// One look of a box: a plate, lit when ticked and grey when disabled, with the box's sign.
enum class ToolbarLook { Plain, Ticked, Disabled };

void ToolbarDrawSign(demo::ArtCanvas& canvas, char sign, const demo::ArtColour& ink) {
    using namespace demo;
    switch (sign) {
    case 'b':  // four slots of the inventory
        for (int k = 0; k < 4; ++k) {
            const float x = 17.0f + 12.0f * static_cast<float>(k % 2), y = 3.0f + 10.0f * static_cast<float>(k / 2);
            canvas.Fill(ArtBox(x, y, x + 9, y + 8, 2), ink);
        }
        break;
    case 'l':  // three lines of a list
        for (int row = 0; row < 3; ++row)
            canvas.Fill(ArtBox(16, 6.0f + 6.0f * static_cast<float>(row), 40, 9.0f + 6.0f * static_cast<float>(row), 1), ink);
        break;
    default:  // a padlock
        canvas.Fill(ArtBox(20, 11, 36, 22, 2), ink);
        canvas.Outline(ArtBox(23, 4, 33, 14, 4), 2.0f, ink);
        break;
    }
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

std::string ToolbarSpriteScript(const std::string& name, const std::string& file) {
    return "Texture tex_" + name + "\n{\n  filename = \"" + file + "\"\n}\n\nSprite " + name + "\n{\n  texture = tex_" +
           name + "\n  rect = 0, 0, " + std::to_string(kToolbarBoxW) + ", " + std::to_string(kToolbarBoxH) + "\n}\n\n";
}

// A check box of the toolbar (looks: unticked, unticked hovered, ticked, ticked hovered, disabled).
std::string ToolbarBox(const char* name, int id, int x, int y, const std::string& stem, const char* extra) {
    const std::string plain = "<spt>spt_tb_" + stem + "</spt>", ticked = "<spt>spt_tb_" + stem + "_on</spt>";
    return std::string("    <ctrl><class_name>CCheckBox</class_name><type>CheckBox</type><name>") + name + "</name><id>" +
           std::to_string(id) + "</id><pos x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
           "\"/><size x=\"56\" y=\"26\"/>" + extra + "<sprites>" + plain + plain + ticked + ticked + "<spt>spt_tb_" +
           stem + "_off</spt></sprites></ctrl>\n";
}

// The description panel over the strip's place (hidden until a game shows its text).
const char* const kToolbarDescPanel =
    "    <ctrl><type>BackGround</type><name>desc_panel</name><id>9</id><pos x=\"0\" y=\"0\"/><size x=\"600\" y=\"66\"/>"
    "<visible>0</visible><delta_second x=\"0\" y=\"100\"/><lock_delta x=\"606\" y=\"36\"/>"
    "<ext_path>Data/Gui/Hiding/DescPanel.xml</ext_path></ctrl>\n";
const char* const kToolbarDescChildren =
    "<gui name=\"desc_panel\">\n  <Resources>Data/Gui/Hiding/FindList.res</Resources>\n  <pos x=\"0\" y=\"0\"/>\n"
    "  <ctrls>\n"
    "    <ctrl><class_name>CTextBox</class_name><name>place_desc</name><id>1</id><pos x=\"8\" y=\"8\"/>"
    "<size x=\"584\" y=\"50\"/><font_name>fnt_system</font_name></ctrl>\n"
    "  </ctrls>\n</gui>\n";

}  // namespace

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
                              "<lock_delta x=\"606\" y=\"36\"/>") &&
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
