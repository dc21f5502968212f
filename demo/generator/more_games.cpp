// The demo's other-games dialogs: "more_games" in the main menu opens a dialog with two picture
// tiles scrolling in a clipped area between "Up" and "Down"; a tile opens the detail page, dressed
// from "Data/Gui/MoreGames/details.xml" with the tile's picture, its title and a "Visit" button that
// opens https://example.com/ in the desktop's browser. The steps extend the files of "buttons",
// "gui_layouts" and "localization", each named after it.
#include <stb_image_write.h>

#include <cmath>
#include <string>
#include <vector>

#include "DemoStep.h"

namespace demo {
// Draws the tiles and the plate, builds two dialog layouts and their records as text, and hooks
// them into the menu. A tile's name ties the parts together: "tile_a" names the control, ends its
// sprite's name, is passed on by the click and names the record that dresses the detail page. The
// first step writes files of its own, while the other three insert text ahead of the last closing
// tag of a file that must already exist, and return false if the file or the tag is missing.
std::string MenuCloseLookButtonCtrl(int ctrlId, int x, int y, const std::string& token, const std::string& extra,
                                    const std::string& name);  // buttons.cpp
// Declared by hand, so the parameter types must follow the definition, or the program won't link.
std::string MenuSideButtonCtrl(int ctrlId, int x, int y, const std::string& token, const std::string& extra,
                               const std::string& name);  // buttons.cpp
}  // namespace demo

namespace {

// The dialogs' sizes further down repeat these two numbers as text, so a change here has to be
// made there too.
constexpr int kPromoPlateW = 400, kPromoPlateH = 440;
// At x = 20 a tile ends at 280, inside the clip, which runs from 20 to 300.
constexpr int kPromoTileW = 260, kPromoTileH = 130;
// Relative to the output root, with forward slashes, as it also goes into the scripts and layouts.
// The dialog controls below spell the same folder out again.
const char* const kPromoFolder = "Data/Gui/MoreGames";

struct PromoColour {
    unsigned char r, g, b;
};

// A tile: a flat field with a lighter disc (the first) or square (the second) in the middle.
bool WritePromoTile(const std::filesystem::path& path, PromoColour field, PromoColour mark, bool disc) {
    // Three bytes a pixel, without padding. The cast comes first so that the product is worked out
    // in size_t.
    std::vector<unsigned char> px(static_cast<size_t>(kPromoTileW) * kPromoTileH * 3);
    for (int y = 0; y < kPromoTileH; ++y)
        for (int x = 0; x < kPromoTileW; ++x) {
            // Offsets from the middle, which is (130, 65).
            const int dx = x - kPromoTileW / 2, dy = y - kPromoTileH / 2;
            // Both tests are strict. The square takes offsets -29 to 29, so it is 59 px a side;
            // the disc leaves out (20, 30), whose distance is about 36.06.
            const bool inMark = disc ? std::hypot(dx, dy) < 36 : (std::abs(dx) < 30 && std::abs(dy) < 30);
            const PromoColour c = inMark ? mark : field;
            unsigned char* p = &px[(static_cast<size_t>(y) * kPromoTileW + x) * 3];
            p[0] = c.r, p[1] = c.g, p[2] = c.b;
        }
    // The folder has to exist before the PNG writer opens the file, and this step's pictures are
    // written ahead of its text files.
    std::filesystem::create_directories(path.parent_path());
    // The last argument is the length of a row in bytes, 780 here, and must match the layout of
    // px. The writer returns 0 on failure.
    return stbi_write_png(path.string().c_str(), kPromoTileW, kPromoTileH, 3, px.data(), kPromoTileW * 3) != 0;
}

// The dialogs' plate: slate blue with a silver edge.
bool WritePromoPlate(const std::filesystem::path& path) {
    std::vector<unsigned char> px(static_cast<size_t>(kPromoPlateW) * kPromoPlateH * 3);
    for (int y = 0; y < kPromoPlateH; ++y)
        for (int x = 0; x < kPromoPlateW; ++x) {
            // The edge is 4 px wide on each side: columns 0 to 3 and 396 to 399, and rows 0 to 3
            // and 436 to 439.
            const bool edge = x < 4 || y < 4 || x >= kPromoPlateW - 4 || y >= kPromoPlateH - 4;
            unsigned char* p = &px[(static_cast<size_t>(y) * kPromoPlateW + x) * 3];
            p[0] = edge ? 200 : 34, p[1] = edge ? 204 : 44, p[2] = edge ? 214 : 78;
        }
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), kPromoPlateW, kPromoPlateH, 3, px.data(), kPromoPlateW * 3) != 0;
}

std::string PromoPos(int x, int y) { return "<pos x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>"; }
std::string PromoSize(int w, int h) { return "<size x=\"" + std::to_string(w) + "\" y=\"" + std::to_string(h) + "\"/>"; }

// An empty sprite name leaves the <sprites> element out altogether. The clip markers use this, as
// they have nothing to draw, and so does the detail picture, whose sprite comes from the record.
std::string PromoBackGround(const std::string& name, int id, int x, int y, int w, int h, const std::string& sprite) {
    return "    <ctrl>\n      <type>BackGround</type>\n      <name>" + name + "</name>\n      <id>" + std::to_string(id) +
           "</id>\n      " + PromoPos(x, y) + "\n      " + PromoSize(w, h) + "\n" +
           (sprite.empty() ? "" : "      <sprites><spt>" + sprite + "</spt></sprites>\n") + "    </ctrl>\n";
}

// The box is as wide as the plate and starts at its left edge. Both dialogs give it the same
// control name; only the id and the token differ.
std::string PromoTitle(int id, const std::string& token) {
    return "    <ctrl>\n      <class_name>CText</class_name>\n      <type>Text</type>\n      <name>promo_title</name>\n"
           "      <id>" + std::to_string(id) + "</id>\n      " + PromoPos(0, 12) + "\n      " + PromoSize(kPromoPlateW, 30) +
           "\n      <font_name>fnt_main</font_name>\n      <default_text>" + token + "</default_text>\n      <align>2</align>\n"
           "    </ctrl>\n";
}

// A tile: its picture in every look; a click opens the detail page on the tile's record.
std::string PromoTile(const std::string& name, int id, int y) {
    // The same sprite five times, so the tile looks alike in each button state.
    std::string looks;
    for (int look = 0; look < 5; ++look) looks += "<spt>spt_promo_" + name + "</spt>";
    // The click parameter is the tile's own name and has to equal the name of a <param> in
    // "details.xml". The sprite comes from "spt_promo_" and that name, so a new tile needs a
    // matching sprite in the resources as well.
    return "    <ctrl>\n      <class_name>CButton</class_name>\n      <type>Button</type>\n      <name>" + name + "</name>\n"
           "      <id>" + std::to_string(id) + "</id>\n      " + PromoPos(20, y) + "\n      " + PromoSize(kPromoTileW, kPromoTileH) +
           "\n      <sprites>" + looks + "</sprites>\n      <subtype>0</subtype>\n      <scrollable>1</scrollable>\n"
           "      <open_dialog_by_click>more_games_detail</open_dialog_by_click>\n"
           "      <open_dialog_by_click_param>" + name + "</open_dialog_by_click_param>\n    </ctrl>\n";
}

// The list: the clip from (20, 50), 280 x 300, holds the two tiles; "Up" and "Down" at the right,
// 12 px inside the plate's edge.
std::string PromoListLayout() {
    // The order of the controls matters: the tiles stand between "begin_render_clip" and
    // "end_render_clip", while the plate, the title and the buttons stay outside the pair. The
    // tiles are 150 px apart, the same as the scroll step, so one step up brings the second from y
    // = 210 to 60, where the first one was.
    return std::string("<gui name=\"more_games\">\n  <Resources>") + kPromoFolder + "/MoreGames.res</Resources>\n  <ctrls>\n" +
           PromoBackGround("promo_plate", 1, 0, 0, kPromoPlateW, kPromoPlateH, "spt_promo_plate") + PromoTitle(2, "PromoTitle") +
           PromoBackGround("begin_render_clip", 3, 0, 0, 1, 1, "") + PromoTile("tile_a", 4, 60) + PromoTile("tile_b", 5, 210) +
           PromoBackGround("end_render_clip", 6, 0, 0, 1, 1, "") +
           demo::MenuCloseLookButtonCtrl(7, 292, 60, "PromoUp", "", "button_up") +
           demo::MenuCloseLookButtonCtrl(8, 292, 322, "PromoDown", "", "button_down") +
           demo::MenuCloseLookButtonCtrl(9, 152, 400, "ExtraClose",
                                         "      <close_dialog_by_click>more_games_dialog</close_dialog_by_click>\n",
                                         "btn_promo_close") +
           "  </ctrls>\n</gui>\n";
}

// The detail page: the picture, the title and "Visit" are dressed from the record.
std::string PromoDetailLayout() {
    // The picture, the text and the "Visit" button are found by the control names
    // "detail_picture", "detail_text" and "detail_link". PromoRecord writes the same names, so a
    // rename has to be made in both. The picture's x of 70 centres it: (400 - 260) / 2.
    return std::string("<gui name=\"more_games_detail\">\n  <Resources>") + kPromoFolder + "/MoreGames.res</Resources>\n  <ctrls>\n" +
           PromoBackGround("promo_plate", 1, 0, 0, kPromoPlateW, kPromoPlateH, "spt_promo_plate") +
           PromoTitle(2, "PromoDetailTitle") + PromoBackGround("detail_picture", 3, 70, 60, kPromoTileW, kPromoTileH, "") +
           "    <ctrl>\n      <class_name>CTextBox</class_name>\n      <type>TextBox</type>\n      <name>detail_text</name>\n"
           "      <id>4</id>\n      " + PromoPos(0, 206) + "\n      " + PromoSize(kPromoPlateW, 24) + "\n"
           "      <style>TS_ALIGNHCENTER TS_ALIGNTOP</style>\n      <font>system</font>\n      <color>FFF2EAD2</color>\n"
           "    </ctrl>\n" +
           demo::MenuCloseLookButtonCtrl(5, 152, 250, "PromoVisit", "", "detail_link") +
           demo::MenuCloseLookButtonCtrl(6, 152, 400, "ExtraClose",
                                         "      <close_dialog_by_click>more_games_detail</close_dialog_by_click>\n",
                                         "btn_detail_close") +
           "  </ctrls>\n</gui>\n";
}

// One record for one tile. The sizes of 1 on the text and background lists are written by hand and
// must grow with any entry added to them.
std::string PromoRecord(const std::string& tile, const std::string& text) {
    std::string looks;
    // Gives the link button five looks, "spt_btn_close_0" to "spt_btn_close_4", in that order.
    for (int look = 0; look < 5; ++look) looks += "<look>spt_btn_close_" + std::to_string(look) + "</look>";
    return "  <param name=\"" + tile + "\">\n    <text_box_params size=\"1\"><text_box_param><ctrl_name>detail_text</ctrl_name>"
           "<text_token>" + text + "</text_token></text_box_param></text_box_params>\n"
           "    <button_params><ctrl_name>detail_link</ctrl_name><url>https://example.com/</url><images>" + looks +
           "</images></button_params>\n    <background_params size=\"1\"><background><ctrl_name>detail_picture</ctrl_name>"
           "<image_spt>spt_promo_" + tile + "</image_spt></background></background_params>\n  </param>\n";
}

// Both dialogs have the same size and place, so the detail page covers the list exactly. The place
// centres the plate on a 1024 x 768 screen: (1024 - 400) / 2 = 312 and (768 - 440) / 2 = 164. The
// scroll range, 0 down to -150, is a single step, enough for two tiles; a third one needs a lower
// min_scroll.
const char* const kPromoDialogs =
    "    <ctrl>\n      <class_name>CMoreGamesDialog</class_name>\n      <type>Dialog</type>\n"
    "      <name>more_games_dialog</name>\n      <pos x=\"312\" y=\"164\"/>\n      <size x=\"400\" y=\"440\"/>\n"
    "      <visible>0</visible>\n      <blackout>128</blackout>\n"
    "      <btn_render_clip_pos>20 x 50</btn_render_clip_pos>\n      <btn_render_clip_size>280 x 300</btn_render_clip_size>\n"
    "      <scroll_speed_max>900</scroll_speed_max>\n      <scroll_speed_min>150</scroll_speed_min>\n"
    "      <scroll_speed_slowdown>1500</scroll_speed_slowdown>\n      <scroll_step>150</scroll_step>\n"
    "      <max_scroll>0</max_scroll>\n      <min_scroll>-150</min_scroll>\n"
    "      <ext_path>Data/Gui/MoreGames/MoreGames.xml</ext_path>\n    </ctrl>\n"
    "    <ctrl>\n      <class_name>MoreGamesDetailInfoDialog</class_name>\n      <type>Dialog</type>\n"
    "      <name>more_games_detail</name>\n      <pos x=\"312\" y=\"164\"/>\n      <size x=\"400\" y=\"440\"/>\n"
    "      <visible>0</visible>\n      <blackout>0</blackout>\n      <render_priority>20</render_priority>\n"
    "      <data_file>Data/Gui/MoreGames/details.xml</data_file>\n"
    "      <ext_path>Data/Gui/MoreGames/Detail.xml</ext_path>\n    </ctrl>\n";

}  // namespace

// The && chain stops at the first failure, so the files after it are not written.
DEMO_STEP(more_games) {
    // The path says where the files go on disk; the string below is what the scripts hold, without
    // the output root.
    const std::filesystem::path folder = root / kPromoFolder;
    const std::string dir = kPromoFolder;
    // The sprite names must be "spt_promo_" followed by the tile's name, because the tile and its
    // record both build them that way.
    const std::string res = "; The other-games dialogs' pictures, with the menu's buttons and fonts.\n"
                            "Include \"Data/Gui/Authorize/Authorize.res\"\n" +
                            demo::SpriteScript("spt_promo_tile_a", dir + "/tile_a.png", kPromoTileW, kPromoTileH) +
                            demo::SpriteScript("spt_promo_tile_b", dir + "/tile_b.png", kPromoTileW, kPromoTileH) +
                            demo::SpriteScript("spt_promo_plate", dir + "/plate.png", kPromoPlateW, kPromoPlateH);
    // The list's size is written by hand and has to match the number of records.
    const std::string details = "<list size=\"2\">\n" + PromoRecord("tile_a", "PromoTextA") +
                                PromoRecord("tile_b", "PromoTextB") + "</list>\n";
    return WritePromoTile(folder / "tile_a.png", {40, 160, 150}, {230, 245, 240}, true) &&
           WritePromoTile(folder / "tile_b.png", {170, 60, 150}, {250, 220, 80}, false) &&
           WritePromoPlate(folder / "plate.png") && demo::WriteText(folder / "MoreGames.res", res) &&
           demo::WriteText(folder / "MoreGames.xml", PromoListLayout()) &&
           demo::WriteText(folder / "Detail.xml", PromoDetailLayout()) && demo::WriteText(folder / "details.xml", details);
}

// "more_games" above "Achievements", facing "Extra".
DEMO_STEP(buttons_more_games) {
    // The marker includes its two leading spaces, so it matches only a closing tag indented like
    // that. The button opens the dialog by the name "more_games_dialog", which kPromoDialogs gives
    // it.
    return demo::InsertBeforeLast(root / "Data/Gui/Authorize/MenuButtons.xml", "  </ctrls>",
                                  demo::MenuSideButtonCtrl(12, 328, 470, "PromoMenuBtn",
                                                                "      <open_dialog_by_click>more_games_dialog</open_dialog_by_click>\n",
                                                                "more_games"));
}

DEMO_STEP(gui_layouts_more_games) {
    // Adds both dialogs at once, at the end of the interface's control list. "gui_layouts" sorts
    // before this step, so its file is there to extend.
    return demo::InsertBeforeLast(root / "Data/Gui/Authorize/AuthorizeInterface.xml", "  </ctrls>", kPromoDialogs);
}

DEMO_STEP(localization_more_games) {
    // The left-hand names are the tokens that the layouts, the records and the menu button refer
    // to, so the spelling must agree.
    const char* texts[][2] = {{"PromoMenuBtn", "More games"}, {"PromoTitle", "Other games"},
                              {"PromoDetailTitle", "About this game"}, {"PromoUp", "Up"},
                              {"PromoDown", "Down"}, {"PromoVisit", "Visit"},
                              {"PromoTextA", "A game of lights and circles"}, {"PromoTextB", "A game of squares"}};
    std::string elements;
    // The texts go into the XML as they are, without escaping, so they must not contain "&" or
    // "<".
    for (const auto& text : texts)
        elements += std::string("\t<Element>\n\t\t<Token>") + text[0] + "</Token>\n\t\t<Text>" + text[1] + "</Text>\n\t</Element>\n";
    return demo::InsertBeforeLast(root / "Data/Scripts/System/Localization.xml", "</Localization>", elements);
}
