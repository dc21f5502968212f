// The demo's shop in the main menu's layer, opened by the extras' "Shop" and drawn over them: a
// purple plate with its title, the player's stars ("MoneyCount"), one item ("Lantern", priced one
// "garden_star", the price drawn beside it) and "Close". With a star, the lantern opens the buy
// dialog over the shop (its question, the lantern's icon, "Buy" and "Cancel"); bought, the lantern
// shows a green tick for its price (the quiz adds its button to the plate, extras_shop_quiz.cpp).
// Extends the files of "gui_layouts" and "localization".
#include <stb_image_write.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "DemoStep.h"

namespace demo {
// Declared by hand, so a change to the parameters in buttons.cpp must be repeated here or the link
// fails. `extra` takes ready-made XML lines for the control, each with its own indent and newline.
std::string MenuCloseLookButtonCtrl(int ctrlId, int x, int y, const std::string& token, const std::string& extra,
                                    const std::string& name);  // buttons.cpp
}  // namespace demo

namespace {

// The same size stands as plain numbers (400 x 260) in ShopLayout and kShopDialogTemplate, so a
// change here has to be carried to both.
constexpr int kShopPlateW = 400, kShopPlateH = 260;
// Repeated as 320 x 150 in ShopBuyLayout and in the buy dialog's entry of kShopDialogTemplate.
constexpr int kBuyPlateW = 320, kBuyPlateH = 150;
// The icon's 48 is repeated as the size of "IconImage" in ShopBuyLayout. The tick's arms are drawn
// with fixed coordinates meant for a side of 24 and don't scale with it.
constexpr int kShopIconSide = 48, kShopTickSide = 24;
// kShopDialogTemplate spells out this path and the next one again, in its ext_path and shop_xml.
const char* const kShopLayoutPath = "Data/Gui/Extras/Shop.xml";
const char* const kShopCataloguePath = "Data/Scripts/Extra/shop.xml";

// A picture of w x h whose pixels `paint` colours (RGBA).
template <class Paint>
bool WriteShopPicture(const std::filesystem::path& path, int w, int h, Paint paint) {
    // Starts zeroed, four bytes a pixel; the cast widens the product before it can overflow an
    // int.
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    // Rows run from the top, so with w = 48 the pixel x = 5, y = 2 starts at byte (2 * 48 + 5) * 4
    // = 404. `paint` gets a pointer to those four bytes and must stay within them.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) paint(x, y, &px[(static_cast<size_t>(y) * w + x) * 4]);
    // The PNG writer doesn't make folders. An existing folder is fine, but a failure here throws
    // instead of returning false.
    std::filesystem::create_directories(path.parent_path());
    // The last argument is the length of a row in bytes; the rows are packed without padding. The
    // writer returns 0 on failure.
    return stbi_write_png(path.string().c_str(), w, h, 4, px.data(), w * 4) != 0;
}

// Opaque unless `a` is given. Channels are expected in 0..255, as the casts keep just the low
// eight bits: 300 would become 44.
void SetPixel(unsigned char* p, int r, int g, int b, int a = 255) {
    p[0] = static_cast<unsigned char>(r), p[1] = static_cast<unsigned char>(g), p[2] = static_cast<unsigned char>(b);
    p[3] = static_cast<unsigned char>(a);
}

// Deep purple with a silver edge.
bool WriteShopPlate(const std::filesystem::path& path, int w, int h) {
    return WriteShopPicture(path, w, h, [w, h](int x, int y, unsigned char* p) {
        // Four pixels on each side: for a width of 400, columns 0 to 3 and 396 to 399.
        const bool edge = x < 4 || y < 4 || x >= w - 4 || y >= h - 4;
        SetPixel(p, edge ? 200 : 70, edge ? 200 : 30, edge ? 215 : 100);
    });
}

// The lantern's icon: an amber glass in a dark frame.
bool WriteShopLantern(const std::filesystem::path& path) {
    return WriteShopPicture(path, kShopIconSide, kShopIconSide, [](int x, int y, unsigned char* p) {
        // Leaves the glass columns 8 to 39 and rows 6 to 41, which is 32 x 36 pixels.
        const bool frame = x < 8 || x >= kShopIconSide - 8 || y < 6 || y >= kShopIconSide - 6;
        if (frame) SetPixel(p, 60, 45, 30);
        else SetPixel(p, 250, 190, 60);
    });
}

// The bought sign: a green tick on a clear ground.
bool WriteShopTick(const std::filesystem::path& path) {
    return WriteShopPicture(path, kShopTickSide, kShopTickSide, [](int x, int y, unsigned char* p) {
        // Falls one row for every two columns: its centre goes from row 15 at x = 2 to row 18 at x
        // = 9, and the tolerance of 2 makes it five pixels thick.
        const bool shortArm = x < 10 && std::abs(y - (12 + x / 2 + 2)) <= 2 && x >= 2;
        // Rises one row a column, from row 20 at x = 8 to row 5 at x = 23. The arms overlap in
        // columns 8 and 9, so the tick has no gap at its corner.
        const bool longArm = x >= 8 && std::abs(y - (20 - (x - 8))) <= 2;
        if (shortArm || longArm) SetPixel(p, 40, 200, 70);
        else SetPixel(p, 0, 0, 0, 0);
    });
}

// An empty token leaves out the default text altogether. The strings go into the XML unescaped, so
// they must not contain "<" or "&".
std::string ShopText(const std::string& name, int id, int x, int y, int w, const std::string& token, const std::string& extra) {
    return "    <ctrl>\n      <class_name>CText</class_name>\n      <type>Text</type>\n      <name>" + name + "</name>\n      <id>" +
           std::to_string(id) + "</id>\n      <pos x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
           "\"/>\n      <size x=\"" + std::to_string(w) + "\" y=\"28\"/>\n      <font_name>system</font_name>\n" +
           (token.empty() ? "" : "      <default_text>" + token + "</default_text>\n") + "      <align>2</align>\n" + extra +
           "    </ctrl>\n";
}

std::string ShopLayout() {
    // Names and numbers here tie to other pieces: shop_item_unique_id 1 is the unique_id in
    // kShopCatalogue, and "Close" names the dialog as kShopDialogTemplate does. "MoneyCount" gets
    // no token, since its text is a number and not a fixed label.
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

// The icon's sprite is declared in Shop.res, which the extras_shop step writes; renaming it means
// changing both.
const char* const kShopCatalogue =
    "<game_shop_items>\n  <group type=\"gui_object_group_openable\">\n"
    "    <item unique_id=\"1\"><buy_resource count=\"1\">garden_star</buy_resource>"
    "<spt_icon>spt_shop_lantern</spt_icon></item>\n  </group>\n</game_shop_items>\n";

// The buy dialog's children: its plate, the question, the item's icon, "Buy" (OK) and "Cancel".
std::string ShopBuyLayout() {
    // The ids of "Buy" (3) and "Cancel" (4) are the ok_id and cancel_id in kShopDialogTemplate and
    // must change together. "IconImage" is given no sprite here, as the picture depends on the
    // item.
    return "<gui name=\"extras_shop_buy\">\n  <Resources>Data/Gui/Extras/Shop.res</Resources>\n  <ctrls>\n"
           "    <ctrl>\n      <type>BackGround</type>\n      <name>shop_buy_plate</name>\n      <id>1</id>\n"
           "      <pos x=\"0\" y=\"0\"/>\n      <size x=\"320\" y=\"150\"/>\n"
           "      <sprites><spt>spt_shop_buy_plate</spt></sprites>\n    </ctrl>\n" +
           ShopText("shop_buy_question", 2, 80, 30, 230, "ShopBuyQuestion", "") +
           "    <ctrl>\n      <type>BackGround</type>\n      <name>IconImage</name>\n      <id>5</id>\n"
           "      <pos x=\"20\" y=\"20\"/>\n      <size x=\"48\" y=\"48\"/>\n    </ctrl>\n" +
           demo::MenuCloseLookButtonCtrl(3, 40, 100, "ShopBuy", "", "shop_buy") +
           demo::MenuCloseLookButtonCtrl(4, 184, 100, "ShopCancel", "", "shop_buy_cancel") + "  </ctrls>\n</gui>\n";
}

// Both dialogs start hidden. Priority 20 puts the shop over the extras (10) and the gallery (12),
// and 30 puts the buy dialog over the shop. The buy dialog is centred across the shop: 312 + (400
// - 320) / 2 = 352.
const char* const kShopDialogTemplate =
    "    <ctrl>\n      <class_name>CGameShopDialog</class_name>\n      <type>Dialog</type>\n"
    "      <name>GameShopDialog</name>\n      <pos x=\"312\" y=\"200\"/>\n      <size x=\"400\" y=\"260\"/>\n"
    "      <visible>0</visible>\n      <blackout>96</blackout>\n      <render_priority>20</render_priority>\n"
    "      <shop_xml>Data/Scripts/Extra/shop.xml</shop_xml>\n      <font_name>fnt_system</font_name>\n"
    "      <v_sign_spt>spt_shop_bought</v_sign_spt>\n"
    "      <ext_path>Data/Gui/Extras/Shop.xml</ext_path>\n    </ctrl>\n"
    "    <ctrl>\n      <class_name>CXDialog</class_name>\n      <type>Dialog</type>\n"
    "      <name>GameShopBuyDialog</name>\n      <pos x=\"352\" y=\"250\"/>\n      <size x=\"320\" y=\"150\"/>\n"
    "      <visible>0</visible>\n      <render_priority>30</render_priority>\n"
    "      <ok_id>3</ok_id>\n      <cancel_id>4</cancel_id>\n"
    "      <ext_path>Data/Gui/Extras/ShopBuy.xml</ext_path>\n    </ctrl>\n";

}  // namespace

DEMO_STEP(extras_shop) {
    const std::filesystem::path gui = root / "Data/Gui/Extras";
    // Each sprite is declared with the constants its picture is painted with, so the two sizes
    // can't drift apart.
    const std::string res =
        "; The shop and its buy dialog: their plates, the lantern's icon and the bought sign, with the menu's buttons "
        "and fonts.\nInclude \"Data/Gui/Authorize/Authorize.res\"\n" +
        demo::SpriteScript("spt_shop_plate", "Data/Gui/Extras/shop_plate.png", kShopPlateW, kShopPlateH) +
        demo::SpriteScript("spt_shop_buy_plate", "Data/Gui/Extras/shop_buy_plate.png", kBuyPlateW, kBuyPlateH) +
        demo::SpriteScript("spt_shop_lantern", "Data/Gui/Extras/shop_lantern.png", kShopIconSide, kShopIconSide) +
        demo::SpriteScript("spt_shop_bought", "Data/Gui/Extras/shop_bought.png", kShopTickSide, kShopTickSide);
    // The chain stops at the first failure and returns false; files written before that stay on
    // disk.
    return WriteShopPlate(gui / "shop_plate.png", kShopPlateW, kShopPlateH) &&
           WriteShopPlate(gui / "shop_buy_plate.png", kBuyPlateW, kBuyPlateH) && WriteShopLantern(gui / "shop_lantern.png") &&
           WriteShopTick(gui / "shop_bought.png") && demo::WriteText(gui / "Shop.res", res) &&
           demo::WriteText(root / kShopLayoutPath, ShopLayout()) && demo::WriteText(gui / "ShopBuy.xml", ShopBuyLayout()) &&
           demo::WriteText(root / kShopCataloguePath, kShopCatalogue);
}

// Needs the layout that "gui_layouts" writes, hence the name that sorts after it. The anchor's
// two-space indent is that of the outer list's closing tag.
DEMO_STEP(gui_layouts_extras_shop) {
    return demo::InsertBeforeLast(root / "Data/Gui/Authorize/AuthorizeInterface.xml", "  </ctrls>", kShopDialogTemplate);
}

DEMO_STEP(localization_extras_shop) {
    // The first of each pair is the token used in the layouts above. "ExtraClose", also used
    // there, isn't added here.
    const char* texts[][2] = {{"ShopTitle", "Shop"},
                              {"ShopStars", "Stars:"},
                              {"ShopLantern", "Lantern"},
                              {"ShopBuyQuestion", "Buy the lantern for one star?"},
                              {"ShopBuy", "Buy"},
                              {"ShopCancel", "Cancel"}};
    std::string elements;
    // The leading std::string makes the "+" join text; two bare literals could not be added.
    for (const auto& text : texts)
        elements += std::string("\t<Element>\n\t\t<Token>") + text[0] + "</Token>\n\t\t<Text>" + text[1] + "</Text>\n\t</Element>\n";
    return demo::InsertBeforeLast(root / "Data/Scripts/System/Localization.xml", "</Localization>", elements);
}
