// The garden's star as a game resource: the winch's star slides in as a resource popup (a green
// plate with the star's icon, its text and an "Album" button) once the achievement popup has gone;
// the button opens the collection album of the game screen at the star's page, and the album
// keeps a second page, the moon, closed. Each step extends the file of the step its name follows.
#include <stb_image_write.h>

#include <cmath>
#include <string>
#include <vector>

#include "DemoStep.h"

namespace garden_resources {

// These sizes feed the drawn pictures, the sprite rects and the control sizes in the layouts, so
// those follow a change here. The dialog entries kPopupTemplate and kAlbumDialog repeat 300 by 72
// and 500 by 420 as plain text and must be edited by hand to match.
constexpr int kPlateW = 300, kPlateH = 72;
constexpr int kIcon = 48;
constexpr int kAlbumW = 500, kAlbumH = 420;
constexpr int kPageW = 320, kPageH = 240;

using Pixels = std::vector<unsigned char>;

// Sets one RGBA pixel in a row-major buffer. Nothing checks the position, so callers keep x below
// width and y inside the buffer. Colours are cut to a byte, so they must lie in 0 to 255.
void ResourcePut(Pixels& px, int width, int x, int y, int r, int g, int b, int a = 255) {
    // Four bytes per pixel: in the 48 wide icon, pixel (1, 1) starts at byte (48 + 1) * 4 = 196.
    // The cast widens y before the multiplication.
    unsigned char* p = &px[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = static_cast<unsigned char>(r), p[1] = static_cast<unsigned char>(g), p[2] = static_cast<unsigned char>(b);
    p[3] = static_cast<unsigned char>(a);
}

bool WriteResourcePng(const std::filesystem::path& path, int width, int height, const Pixels& px) {
    // The PNG writer does not create folders, so the parent must exist first. This call throws if
    // it fails, whereas a failed write below is reported as false.
    std::filesystem::create_directories(path.parent_path());
    // The last argument is the length of a row in bytes; rows follow each other without padding,
    // so px must hold width * height * 4 bytes.
    return stbi_write_png(path.string().c_str(), width, height, 4, px.data(), width * 4) != 0;
}

// A five-pointed star of outer radius r around the origin.
bool InStar(float x, float y, float r) {
    // With y growing downwards, the added quarter turn makes the angle zero straight up. The angle
    // then runs from -pi/2 to 3pi/2.
    const float d = std::hypot(x, y), a = std::atan2(y, x) + 3.14159265f / 2;
    // Turns the angle into a wave that goes from 0 to 1 and back five times per turn. The scaled
    // angle can be as low as -1.25, and fmod keeps the sign of its argument, so 100.5 is added to
    // keep it positive. At angle 0, fmod gives 0.5 and swing is 0; a tenth of a turn further it is
    // 1.
    const float swing = std::fabs(std::fmod(a * 5 / (2 * 3.14159265f) + 100.5f, 1.0f) - 0.5f) * 2;
    // The allowed distance swings between 0.4 r in the notches and r at the tips. For the icon's r
    // of 22 that is 8.8 to 22 pixels.
    return d < r * (0.4f + 0.6f * swing);
}

// The popup's plate: deep green with a golden edge.
bool WriteResourcePlate(const std::filesystem::path& path) {
    Pixels px(static_cast<size_t>(kPlateW) * kPlateH * 4);
    for (int y = 0; y < kPlateH; ++y)
        for (int x = 0; x < kPlateW; ++x) {
            // The edge is 3 pixels wide on all four sides: columns 0 to 2 and 297 to 299, rows 0
            // to 2 and 69 to 71.
            const bool edge = x < 3 || y < 3 || x >= kPlateW - 3 || y >= kPlateH - 3;
            // Alpha 240 lets a little of the scene show through the plate, edge included.
            if (edge) ResourcePut(px, kPlateW, x, y, 220, 180, 80, 240);
            else ResourcePut(px, kPlateW, x, y, 24, 92, 40, 240);
        }
    return WriteResourcePng(path, kPlateW, kPlateH, px);
}

// The star's icon: a golden star on nothing.
bool WriteIcon(const std::filesystem::path& path) {
    // The zero fill matters here: pixels outside the star are not written below and keep alpha 0,
    // which leaves the icon's surroundings transparent.
    Pixels px(static_cast<size_t>(kIcon) * kIcon * 4, 0);
    // The added half pixel samples at pixel centres, so x runs from -23.5 to 23.5, evenly around
    // the middle. Radius 22 leaves a narrow margin inside the 48 pixel square.
    for (int y = 0; y < kIcon; ++y)
        for (int x = 0; x < kIcon; ++x)
            if (InStar(static_cast<float>(x) - kIcon / 2 + 0.5f, static_cast<float>(y) - kIcon / 2 + 0.5f, 22))
                ResourcePut(px, kIcon, x, y, 255, 210, 60);
    return WriteResourcePng(path, kIcon, kIcon, px);
}

// The album's cover: dark red leather around a cream sheet.
bool WriteAlbumBack(const std::filesystem::path& path) {
    Pixels px(static_cast<size_t>(kAlbumW) * kAlbumH * 4);
    for (int y = 0; y < kAlbumH; ++y)
        for (int x = 0; x < kAlbumW; ++x) {
            // The bottom band is 62 pixels high, against 14 on the other sides, because it carries
            // the buttons and the counter. It starts at row 358: the page text ends above it at
            // 316 + 24 = 340, and the "Prev" and "Next" buttons cover rows 372 to 399 on the
            // leather.
            const bool cover = x < 14 || y < 14 || x >= kAlbumW - 14 || y >= kAlbumH - 62;
            if (cover) ResourcePut(px, kAlbumW, x, y, 120, 30, 40);
            else ResourcePut(px, kAlbumW, x, y, 240, 232, 206);
        }
    return WriteResourcePng(path, kAlbumW, kAlbumH, px);
}

// A page's picture: a star (golden on night blue when `open`, else a grey shape on grey).
bool WritePage(const std::filesystem::path& path, bool open) {
    Pixels px(static_cast<size_t>(kPageW) * kPageH * 4);
    for (int y = 0; y < kPageH; ++y)
        for (int x = 0; x < kPageW; ++x) {
            // The centre is (160, 120), so a radius of 100 leaves 20 pixels above and below. Both
            // variants use the same test, so the open and closed pictures share one outline.
            const bool star = InStar(static_cast<float>(x) - kPageW / 2, static_cast<float>(y) - kPageH / 2, 100);
            if (open) {
                if (star) ResourcePut(px, kPageW, x, y, 255, 210, 60);
                else ResourcePut(px, kPageW, x, y, 20, 30, 90);
            } else {
                if (star) ResourcePut(px, kPageW, x, y, 150, 150, 150);
                else ResourcePut(px, kPageW, x, y, 90, 90, 90);
            }
        }
    return WriteResourcePng(path, kPageW, kPageH, px);
}

// Builds a texture and a sprite entry for one picture. The texture is named after the sprite with
// "tex_" in front, and the rect covers the whole file, so w and h must be the picture's real size.
std::string SpriteScript(const std::string& name, const std::string& file, int w, int h) {
    return "Texture tex_" + name + "\n{\n  filename = \"" + file + "\"\n}\n\nSprite " + name + "\n{\n  texture = tex_" +
           name + "\n  rect = 0, 0, " + std::to_string(w) + ", " + std::to_string(h) + "\n}\n\n";
}

std::string Pos(int x, int y) { return "<pos x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>"; }
std::string Size(int w, int h) { return "<size x=\"" + std::to_string(w) + "\" y=\"" + std::to_string(h) + "\"/>"; }

// A null sprite leaves out the sprites element. The icon and MainImage are made that way, as their
// pictures are named in the popup's and the album's data instead.
std::string Background(const char* name, int id, int x, int y, int w, int h, const char* sprite) {
    // The null test must come before the concatenation, since adding a null char pointer to a
    // std::string is undefined.
    return std::string("    <ctrl><class_name>CBackGround</class_name><type>BackGround</type><name>") + name + "</name><id>" +
           std::to_string(id) + "</id>" + Pos(x, y) + Size(w, h) +
           (sprite ? std::string("<sprites><spt>") + sprite + "</spt></sprites>" : std::string()) + "</ctrl>\n";
}

// The height is fixed at 24, the same as the textbox sizes in kCollections; extra goes unchanged
// inside the control, so it must be complete XML.
std::string Text(const char* name, int id, int x, int y, int w, const std::string& extra = "") {
    return std::string("    <ctrl><class_name>CText</class_name><type>Text</type><name>") + name + "</name><id>" +
           std::to_string(id) + "</id>" + Pos(x, y) + Size(w, 24) + "<font_name>fnt_system</font_name>" + extra +
           "</ctrl>\n";
}

// Buttons have a fixed size of 96 by 28. The token is a key that localization_resources defines,
// not the caption itself, so a new button needs an element there too.
std::string ResourceButton(const char* name, int id, int x, int y, const char* token, const std::string& extra = "") {
    return std::string("    <ctrl><class_name>CButton</class_name><type>Button</type><name>") + name + "</name><id>" +
           std::to_string(id) + "</id>" + Pos(x, y) + Size(96, 28) +
           "<sprites><spt>spt_btn_close_0</spt><spt>spt_btn_close_1</spt><spt>spt_btn_close_2</spt>"
           "<spt>spt_btn_close_3</spt><spt>spt_btn_close_4</spt></sprites><tutorial_ignore>1</tutorial_ignore>"
           "<btn_text token=\"" + token + "\"><font type=\"normal\" color=\"FFF2EAD2\">system</font>"
           "<font type=\"hover\" color=\"FFFFE070\">system</font><align>TS_ALIGNHCENTER|TS_ALIGNVCENTER</align>"
           "</btn_text>" + extra + "</ctrl>\n";
}

// The popup at (362, 12): its plate, the icon, the text and the "Album" button at (554, 34).
std::string PopupLayout() {
    // Coordinates are relative to the popup. The text spans 72 to 192 and the button starts right
    // there, ending 12 pixels before the plate's right edge. The two buttons share one place, and
    // show_button in kPopupDescriptions picks BtnShowDialogShop.
    return "<gui name=\"resource_popup\">\n  <Resources>Data/Gui/Hiding/main.res</Resources>\n  <ctrls>\n" +
           Background("popup_plate", 1, 0, 0, kPlateW, kPlateH, "spt_res_plate") +
           Background("icon", 2, 12, 12, kIcon, kIcon, nullptr) + Text("text_desc", 3, 72, 10, 120) +
           ResourceButton("BtnShowDialogShop", 4, 192, 22, "ResAlbum") + ResourceButton("BtnShowDialogPets", 5, 192, 22, "ResAlbum") +
           "  </ctrls>\n</gui>\n";
}

// The album at (262, 150): the page's picture and text, "Prev", the counter and "Next" along its
// bottom, "Close" at its top right.
std::string AlbumLayout() {
    // The picture is centred, with 90 + 320 + 90 = 500, and "Prev" and "Next" both stand 24 pixels
    // from their side. The close button names CollectionDialog, which must stay the name given in
    // kAlbumDialog.
    return "<gui name=\"collection_album\">\n  <Resources>Data/Gui/Hiding/main.res</Resources>\n  <ctrls>\n" +
           Background("album_back", 1, 0, 0, kAlbumW, kAlbumH, "spt_album_back") +
           Background("MainImage", 2, 90, 60, kPageW, kPageH, nullptr) + Text("page_text", 3, 40, 316, 420) +
           ResourceButton("button_left", 4, 24, 372, "AlbumPrev") + ResourceButton("button_right", 5, 380, 372, "AlbumNext") +
           Text("title_desc", 6, 226, 376, 60) +
           ResourceButton("btn_album_close", 7, 380, 20, "AlbumClose",
                  "<close_dialog_by_click>CollectionDialog</close_dialog_by_click>") +
           "  </ctrls>\n</gui>\n";
}

// The ext_path must match where game_screen_resource_album writes PopupLayout. The dialog starts
// hidden and has no blackout.
const char* const kPopupTemplate =
    "    <ctrl>\n      <class_name>CResourceObtainDialog</class_name>\n      <type>Dialog</type>\n"
    "      <name>ResourceObtainDialog</name>\n      <pos x=\"362\" y=\"12\"/>\n      <size x=\"300\" y=\"72\"/>\n"
    "      <visible>0</visible>\n      <blackout>0</blackout>\n      <render_priority>6</render_priority>\n"
    "      <ext_path>Data/Gui/Dialogs/Resource_Obtain_Dialog/Popup.xml</ext_path>\n    </ctrl>\n";

// The dialog's name is referred to by both the popup's open_dialog_by_click and the album's close
// button, so renaming it means changing all three. Its two paths are the files written from
// kCollections and AlbumLayout.
const char* const kAlbumDialog =
    "    <ctrl>\n      <class_name>CCollectionDialog</class_name>\n      <type>Dialog</type>\n"
    "      <name>CollectionDialog</name>\n      <pos x=\"262\" y=\"150\"/>\n      <size x=\"500\" y=\"420\"/>\n"
    "      <visible>0</visible>\n      <enable>0</enable>\n      <blackout>96</blackout>\n"
    "      <data_file>Data/Gui/Dialogs/Collection_Dialog/collections.xml</data_file>\n"
    "      <ext_path>Data/Gui/Dialogs/Collection_Dialog/Album.xml</ext_path>\n    </ctrl>\n";

// The resource name links this entry to the count in game_params_resources, spt_image to a sprite
// added to main.res, and localized_text to a token in localization_resources.
const char* const kPopupDescriptions =
    "<Dialog_params>\n  <resources>\n    <resource>\n      <resource_name>garden_star</resource_name>\n"
    "      <localized_text>ResGardenStar</localized_text>\n      <spt_image>spt_res_star_icon</spt_image>\n"
    "      <show_button>BtnShowDialogShop</show_button>\n"
    "      <open_dialog_by_click>CollectionDialog</open_dialog_by_click>\n"
    "      <text_pos>70|16</text_pos>\n    </resource>\n  </resources>\n</Dialog_params>\n";

// The page position (90, 60) plus the textbox offset (-50, 256) gives (40, 316), exactly where
// AlbumLayout puts page_text. Move one and the other has to follow.
const char* const kCollections =
    "<Collections show_get_dialog=\"1\" show_last_found=\"0\" save_page_open_order=\"1\">\n"
    "  <Collection name=\"garden_star\">\n    <sprite_open>spt_album_star</sprite_open>\n"
    "    <sprite_close>spt_album_closed</sprite_close>\n    <pos x=\"90\" y=\"60\"/>\n"
    "    <textbox><ctrl>page_text</ctrl><text>AlbumStarText</text><font>fnt_system</font>"
    "<pos x=\"-50\" y=\"256\"/><size x=\"420\" y=\"24\"/></textbox>\n  </Collection>\n"
    "  <Collection name=\"garden_moon\">\n    <sprite_open>spt_album_star</sprite_open>\n"
    "    <sprite_close>spt_album_closed</sprite_close>\n    <pos x=\"90\" y=\"60\"/>\n"
    "    <textbox><ctrl>page_text</ctrl><text>AlbumMoonText</text><disabled>1</disabled>"
    "<pos x=\"-50\" y=\"256\"/><size x=\"420\" y=\"24\"/></textbox>\n  </Collection>\n"
    "</Collections>\n";

// Token and text go in unescaped, so they must already be valid XML content.
std::string LocalizationElement(const char* token, const char* text) {
    return std::string("\t<Element>\n\t\t<Token>") + token + "</Token>\n\t\t<Text>" + text + "</Text>\n\t</Element>\n";
}

}  // namespace garden_resources

namespace gr = garden_resources;

// Steps run in one chain that stops at the first failure; files written by then stay on disk.
DEMO_STEP(game_screen_resource_album) {
    const std::filesystem::path hiding = root / "Data/Gui/Hiding";
    const std::filesystem::path dialogs = root / "Data/Gui/Dialogs";
    std::string guiRes;
    if (!demo::ReadText(hiding / "main.res", guiRes)) return false;
    const std::string pictures = "Data/Gui/Dialogs/Pictures/";
    // Entries are appended without looking for earlier ones, so main.res must not hold them yet.
    // The same relative folder serves the sprite paths and, joined to root, the PNG files, which
    // keeps both in agreement.
    guiRes += "\n; The resource popup and the collection album.\n" +
              gr::SpriteScript("spt_res_plate", pictures + "res_plate.png", gr::kPlateW, gr::kPlateH) +
              gr::SpriteScript("spt_res_star_icon", pictures + "res_star_icon.png", gr::kIcon, gr::kIcon) +
              gr::SpriteScript("spt_album_back", pictures + "album_back.png", gr::kAlbumW, gr::kAlbumH) +
              gr::SpriteScript("spt_album_star", pictures + "album_star.png", gr::kPageW, gr::kPageH) +
              gr::SpriteScript("spt_album_closed", pictures + "album_closed.png", gr::kPageW, gr::kPageH);
    // The pictures are written before the main.res that refers to them, and main.xml gains its two
    // dialogs last, once their layouts and data exist.
    return gr::WriteResourcePlate(root / pictures / "res_plate.png") && gr::WriteIcon(root / pictures / "res_star_icon.png") &&
           gr::WriteAlbumBack(root / pictures / "album_back.png") && gr::WritePage(root / pictures / "album_star.png", true) &&
           gr::WritePage(root / pictures / "album_closed.png", false) && demo::WriteText(hiding / "main.res", guiRes) &&
           demo::WriteText(dialogs / "Resource_Obtain_Dialog/Popup.xml", gr::PopupLayout()) &&
           demo::WriteText(dialogs / "Resource_Obtain_Dialog/dialog_params.xml", gr::kPopupDescriptions) &&
           demo::WriteText(dialogs / "Collection_Dialog/Album.xml", gr::AlbumLayout()) &&
           demo::WriteText(dialogs / "Collection_Dialog/collections.xml", gr::kCollections) &&
           demo::InsertBeforeLast(hiding / "main.xml", "</ctrls>", std::string(gr::kPopupTemplate) + gr::kAlbumDialog);
}

// The star is one of one in the whole game, and announced by its resource popup.
DEMO_STEP(game_params_resources) {
    // The name must equal resource_name in kPopupDescriptions. It is also the name of the album's
    // first page.
    return demo::InsertBeforeLast(root / "Data/Game_Param.xml", "</Game_Params>",
                                  "  <resource_count size=\"1\">\n    <buy_resourse><name>garden_star</name>"
                                  "<total_count>1</total_count></buy_resourse>\n  </resource_count>\n"
                                  "  <old_resource_obtain>1</old_resource_obtain>\n");
}

DEMO_STEP(localization_resources) {
    // These tokens are the ones the popup, the album's buttons and kCollections refer to; a token
    // changed on one side only no longer finds its text.
    return demo::InsertBeforeLast(
        root / "Data/Scripts/System/Localization.xml", "</Localization>",
        gr::LocalizationElement("ResGardenStar", "#FFF2EAD2*A star! (%CURRENT_NUM%/%TOTAL%)*") +
            gr::LocalizationElement("ResGardenStar_multi", "#FFF2EAD2*%NUM% more stars*") +
            gr::LocalizationElement("ResAlbum", "Album") + gr::LocalizationElement("AlbumPrev", "Prev") +
            gr::LocalizationElement("AlbumNext", "Next") + gr::LocalizationElement("AlbumClose", "Close") +
            gr::LocalizationElement("AlbumStarText", "#FF4A2A10*The garden's star, turned out of the old winch.*") +
            gr::LocalizationElement("AlbumMoonText", "#FF4A2A10*A moon still hides somewhere.*"));
}
