// The garden's inventory strip: a sliding inventory ("CInventory") right of the find list in the
// game screen's bottom strip, with its plate, two scroll buttons, the name line of the first item,
// a count text, four slots of 64 with a light under each, the lid it shows while empty, and the
// popup that describes a hovered item. The key's hover picture and description text, the strip's
// render target (its clip), its strings and its opening sound come with it.
#include <string>

#include "demo/generator/DemoStep.h"
#include "demo/generator/GardenArt.h"
#include "demo/generator/GardenPictures.h"

namespace {

constexpr int kPlateW = 310, kPlateH = 66;
constexpr int kArrowW = 20, kArrowH = 56;
constexpr int kSlotLight = 40;
constexpr int kLidW = 256, kLidH = 40;

bool WritePlate(const std::filesystem::path& file) {
    using namespace demo;
    ArtCanvas canvas(kPlateW, kPlateH);
    const ArtShape plate = ArtBox(1, 1, kPlateW - 1, kPlateH - 1, 8);
    canvas.Fill(plate, ArtLinear(0, 0, ArtRgb(74, 52, 34), 0, kPlateH, ArtRgb(44, 30, 20)));
    canvas.Outline(plate, 2.0f, ArtRgb(214, 170, 80));
    // The wells of the four slots.
    for (int k = 0; k < 4; ++k) {
        const float x = 34.0f + 64.0f * static_cast<float>(k);
        canvas.Fill(ArtBox(x, 2, x + 44, 46, 6), ArtRgb(24, 16, 10, 0.55f), false);
    }
    return canvas.WritePicture(file);
}

bool WriteArrow(const std::filesystem::path& file, bool left) {
    using namespace demo;
    ArtCanvas canvas(kArrowW, kArrowH);
    canvas.Fill(ArtBox(1, 1, kArrowW - 1, kArrowH - 1, 5), ArtRgb(96, 70, 40));
    const float tip = left ? 5.0f : 15.0f, back = left ? 15.0f : 5.0f;
    canvas.Fill(ArtPolygon({{tip, 28}, {back, 18}, {back, 38}}), ArtRgb(240, 212, 130));
    return canvas.WritePicture(file);
}

bool WriteSlotLight(const std::filesystem::path& file) {
    using namespace demo;
    ArtCanvas canvas(kSlotLight, kSlotLight);
    canvas.Fill(ArtBox(0, 0, kSlotLight, kSlotLight, 7),
                ArtRadial(20, 20, 26, ArtRgb(255, 240, 190, 0.45f), ArtRgb(255, 220, 140, 0.05f)), false);
    return canvas.WritePicture(file);
}

// The lid over the empty strip: a dark cloth with a clasp.
bool WriteLid(const std::filesystem::path& file) {
    using namespace demo;
    ArtCanvas canvas(kLidW, kLidH);
    canvas.Fill(ArtBox(0, 0, kLidW, kLidH, 6), ArtLinear(0, 0, ArtRgb(40, 58, 84), 0, kLidH, ArtRgb(22, 32, 50)));
    canvas.Fill(ArtBox(118, 12, 138, 28, 3), ArtRgb(214, 170, 80));
    return canvas.WritePicture(file);
}

std::string StripSpriteScript(const std::string& name, const std::string& file, int w, int h) {
    return "Texture tex_" + name + "\n{\n  filename = \"" + file + "\"\n}\n\nSprite " + name + "\n{\n  texture = tex_" +
           name + "\n  rect = 0, 0, " + std::to_string(w) + ", " + std::to_string(h) + "\n}\n\n";
}

std::string Button(const char* name, int id, int x, const char* sprite) {
    std::string sprites;
    for (int state = 0; state < 5; ++state) sprites += std::string("<spt>") + sprite + "</spt>";
    return std::string("    <ctrl><class_name>CButton</class_name><type>Button</type><name>") + name + "</name><id>" +
           std::to_string(id) + "</id><pos x=\"" + std::to_string(x) + "\" y=\"5\"/><size x=\"20\" y=\"56\"/><sprites>" +
           sprites + "</sprites></ctrl>\n";
}

// The strip's children: the plate, the scroll buttons, the name line, the count template and the
// slot light (drawn by the strip under each element, never on its own).
std::string InventoryChildren() {
    return "<gui name=\"inventory_strip\">\n  <Resources>Data/Gui/Hiding/FindList.res</Resources>\n  <pos x=\"0\" y=\"0\"/>\n"
           "  <ctrls>\n"
           "    <ctrl><type>BackGround</type><name>back_inv</name><pos x=\"0\" y=\"0\"/><size x=\"310\" y=\"66\"/>"
           "<sprites><spt>spt_inv_back</spt></sprites></ctrl>\n" +
           Button("inv_scroll_left", 1, 4, "spt_inv_left") + Button("inv_scroll_right", 2, 286, "spt_inv_right") +
           "    <ctrl><class_name>CText</class_name><type>Text</type><name>desc_name</name><id>4</id>"
           "<pos x=\"26\" y=\"47\"/><size x=\"258\" y=\"18\"/><font_name>fnt_system</font_name></ctrl>\n"
           "    <ctrl><class_name>CText</class_name><type>Text</type><name>count</name><id>3</id>"
           "<pos x=\"0\" y=\"0\"/><size x=\"40\" y=\"16\"/><font_name>fnt_system</font_name></ctrl>\n"
           "    <ctrl><type>BackGround</type><name>backlight_inventory_element</name><pos x=\"0\" y=\"0\"/>"
           "<size x=\"40\" y=\"40\"/><visible>0</visible><sprites><spt>spt_inv_slot</spt></sprites></ctrl>\n"
           "  </ctrls>\n</gui>\n";
}

// The strip itself, right of the find list's column in "toolbar_panel" (screen 590, 694).
const char* const kInventoryStrip =
    "    <ctrl><class_name>CInventory</class_name><name>inventory</name><id>7</id><pos x=\"290\" y=\"0\"/>"
    "<size x=\"310\" y=\"66\"/><ext_path>Data/Gui/Hiding/Inventory.xml</ext_path>"
    "<width_segment>64</width_segment><height_segment>64</height_segment><horizontal>1</horizontal>"
    "<max_visible>4</max_visible><drugable>1</drugable><hos_spot_x>36</hos_spot_x><hos_spot_y>4</hos_spot_y>"
    "<hos_spot_rt_x>12</hos_spot_rt_x><hos_spot_rt_y>0</hos_spot_rt_y><render_target>inventory_rt</render_target>"
    "<left_button_id>1</left_button_id><right_button_id>2</right_button_id><template_text_id>count</template_text_id>"
    "<text_delta_x>26</text_delta_x><text_delta_y>26</text_delta_y>"
    "<close_spt>spt_inv_closed</close_spt><delta_x_anim>24</delta_x_anim><delta_y_anim>4</delta_y_anim>"
    "<dlg_popup>popup_demo</dlg_popup></ctrl>\n";

}  // namespace

DEMO_STEP(win_garden_inventory) {
    const std::filesystem::path hiding = root / "Data/Gui/Hiding";
    const std::string textures = "Data/Textures/Inventory/";
    std::string resources;
    if (!demo::ReadText(hiding / "FindList.res", resources)) return false;
    resources += StripSpriteScript("spt_inv_back", textures + "plate.png", kPlateW, kPlateH) +
                 StripSpriteScript("spt_inv_left", textures + "left.png", kArrowW, kArrowH) +
                 StripSpriteScript("spt_inv_right", textures + "right.png", kArrowW, kArrowH) +
                 StripSpriteScript("spt_inv_slot", textures + "slot.png", kSlotLight, kSlotLight) +
                 StripSpriteScript("spt_inv_closed", textures + "lid.png", kLidW, kLidH);
    const std::filesystem::path garden = root / "data/Maps/garden";
    return WritePlate(root / (textures + "plate.png")) && WriteArrow(root / (textures + "left.png"), true) &&
           WriteArrow(root / (textures + "right.png"), false) && WriteSlotLight(root / (textures + "slot.png")) &&
           WriteLid(root / (textures + "lid.png")) && demo::WriteText(hiding / "FindList.res", resources) &&
           demo::WriteText(hiding / "Inventory.xml", InventoryChildren()) &&
           // The find list keeps the strip's left part; the inventory takes the right.
           demo::ReplaceFirst(hiding / "FindList.xml", "<size x=\"600\" y=\"66\"/>", "<size x=\"290\" y=\"66\"/>") &&
           demo::InsertBeforeLast(hiding / "FindList.xml", "  </ctrls>", kInventoryStrip) &&
           demo::WriteGardenKeyIcon(garden / "Textures/key_icon-hover.png", true) &&
           demo::InsertAfterFirst(garden / "Objects/key.xml", "<type>key</type>\n",
                                  "\t<text_inv_desc>GardenKeyDesc</text_inv_desc>\n") &&
           demo::InsertBeforeLast(root / "Data/Scripts/System/RenderTargets/RTList.xml", "</Targets>",
                                  "  <Item name=\"inventory_rt\" Width=\"256\" Height=\"44\" Original=\"0\"/>\n") &&
           demo::InsertBeforeLast(root / "Data/Scripts/System/Localization.xml", "</Localization>",
                                  "\t<Element>\n\t\t<Token>inventory_text_empty</Token>\n\t\t<Text>Nothing carried yet</Text>\n"
                                  "\t</Element>\n\t<Element>\n\t\t<Token>GardenKeyDesc</Token>\n"
                                  "\t\t<Text>Heavy and cold; it smells of rust.</Text>\n\t</Element>\n") &&
           demo::InsertAfterFirst(root / "Data/Scripts/Sounds/SettingsSounds.xml", "<Settings>\n",
                                  "  <Item>\n    <Name>open_inventory</Name>\n    <Value>Data/Sounds/click.wav</Value>\n"
                                  "  </Item>\n");
}
