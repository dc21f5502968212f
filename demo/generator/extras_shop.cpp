// The demo's shop in the main menu's layer, opened by the extras' "Shop" and drawn over them: a
// purple plate with its title, the player's stars ("MoneyCount"), one item ("Lantern", priced one
// "garden_star", the price drawn beside it) and "Close". The menu has no buy dialog, so the item
// is only on show. Extends the files of "gui_layouts" and "localization".
#include <stb_image_write.h>

#include <string>
#include <vector>

#include "DemoStep.h"

namespace demo {
std::string MenuCloseLookButtonCtrl(int ctrlId, int x, int y, const std::string& token, const std::string& extra,
                                    const std::string& name);  // buttons.cpp
}  // namespace demo

namespace {

constexpr int kShopPlateW = 400, kShopPlateH = 260;
const char* const kShopLayoutPath = "Data/Gui/Extras/Shop.xml";
const char* const kShopCataloguePath = "Data/Scripts/Extra/shop.xml";

// Deep purple with a silver edge.
bool WriteShopPlate(const std::filesystem::path& path) {
    std::vector<unsigned char> px(static_cast<size_t>(kShopPlateW) * kShopPlateH * 4);
    for (int y = 0; y < kShopPlateH; ++y)
        for (int x = 0; x < kShopPlateW; ++x) {
            unsigned char* p = &px[(static_cast<size_t>(y) * kShopPlateW + x) * 4];
            const bool edge = x < 4 || y < 4 || x >= kShopPlateW - 4 || y >= kShopPlateH - 4;
            p[0] = edge ? 200 : 70;
            p[1] = edge ? 200 : 30;
            p[2] = edge ? 215 : 100;
            p[3] = 255;
        }
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), kShopPlateW, kShopPlateH, 4, px.data(), kShopPlateW * 4) != 0;
}

std::string ShopText(const std::string& name, int id, int x, int y, int w, const std::string& token, const std::string& extra) {
    return "    <ctrl>\n      <class_name>CText</class_name>\n      <type>Text</type>\n      <name>" + name + "</name>\n      <id>" +
           std::to_string(id) + "</id>\n      <pos x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
           "\"/>\n      <size x=\"" + std::to_string(w) + "\" y=\"28\"/>\n      <font_name>system</font_name>\n" +
           (token.empty() ? "" : "      <default_text>" + token + "</default_text>\n") + "      <align>2</align>\n" + extra +
           "    </ctrl>\n";
}

std::string ShopLayout() {
    return "<gui name=\"extras_shop\">\n  <Resources>Data/Gui/Extras/Shop.res</Resources>\n  <ctrls>\n"
           "    <ctrl>\n      <type>BackGround</type>\n      <name>shop_plate</name>\n      <id>1</id>\n"
           "      <pos x=\"0\" y=\"0\"/>\n      <size x=\"400\" y=\"260\"/>\n      <sprites><spt>spt_shop_plate</spt></sprites>\n"
           "    </ctrl>\n" +
           ShopText("shop_title", 2, 0, 12, kShopPlateW, "ShopTitle", "") + ShopText("shop_stars", 3, 40, 56, 120, "ShopStars", "") +
           ShopText("MoneyCount", 4, 160, 56, 60, "", "") +
           demo::MenuCloseLookButtonCtrl(5, 60, 110, "ShopLantern",
                                         "      <shop_item_unique_id>1</shop_item_unique_id>\n"
                                         "      <price_pos_x>140</price_pos_x>\n      <price_pos_y>6</price_pos_y>\n",
                                         "shop_lantern") +
           demo::MenuCloseLookButtonCtrl(7, 152, 214, "ExtraClose",
                                         "      <close_dialog_by_click>GameShopDialog</close_dialog_by_click>\n", "shop_close") +
           "  </ctrls>\n</gui>\n";
}

const char* const kShopCatalogue =
    "<game_shop_items>\n  <group type=\"gui_object_group_openable\">\n"
    "    <item unique_id=\"1\"><buy_resource count=\"1\">garden_star</buy_resource>"
    "</item>\n  </group>\n</game_shop_items>\n";

const char* const kShopDialogTemplate =
    "    <ctrl>\n      <class_name>CGameShopDialog</class_name>\n      <type>Dialog</type>\n"
    "      <name>GameShopDialog</name>\n      <pos x=\"312\" y=\"200\"/>\n      <size x=\"400\" y=\"260\"/>\n"
    "      <visible>0</visible>\n      <blackout>96</blackout>\n      <render_priority>20</render_priority>\n"
    "      <shop_xml>Data/Scripts/Extra/shop.xml</shop_xml>\n      <font_name>fnt_system</font_name>\n"
    "      <ext_path>Data/Gui/Extras/Shop.xml</ext_path>\n    </ctrl>\n";

}  // namespace

DEMO_STEP(extras_shop) {
    const std::filesystem::path gui = root / "Data/Gui/Extras";
    const std::string res = "; The shop: its plate, with the menu's buttons and fonts.\nInclude \"Data/Gui/Authorize/Authorize.res\"\n" +
                            demo::SpriteScript("spt_shop_plate", "Data/Gui/Extras/shop_plate.png", kShopPlateW, kShopPlateH);
    return WriteShopPlate(gui / "shop_plate.png") && demo::WriteText(gui / "Shop.res", res) &&
           demo::WriteText(root / kShopLayoutPath, ShopLayout()) && demo::WriteText(root / kShopCataloguePath, kShopCatalogue);
}

DEMO_STEP(gui_layouts_extras_shop) {
    return demo::InsertBeforeLast(root / "Data/Gui/Authorize/AuthorizeInterface.xml", "  </ctrls>", kShopDialogTemplate);
}

DEMO_STEP(localization_extras_shop) {
    const char* texts[][2] = {{"ShopTitle", "Shop"}, {"ShopStars", "Stars:"}, {"ShopLantern", "Lantern"}};
    std::string elements;
    for (const auto& text : texts)
        elements += std::string("\t<Element>\n\t\t<Token>") + text[0] + "</Token>\n\t\t<Text>" + text[1] + "</Text>\n\t</Element>\n";
    return demo::InsertBeforeLast(root / "Data/Scripts/System/Localization.xml", "</Localization>", elements);
}
