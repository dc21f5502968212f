// The story's end: the vault, the last level, has a door like every room; with no level after it
// the door leads to the final comic, one page over the whole screen ("comics_end" of the vault's
// player block, shown by the game screen's "comics_dialog"), whose "OK" goes to the main menu.
#include <cstdlib>
#include <string>

#include "DemoStep.h"
#include "RoomGames.h"

namespace {

constexpr int kPageW = 1024, kPageH = 768;
const char* const kPageFile = "data/Maps/vault/Textures/final_comic.png";

// Two panels on a dark page: the vault's round door standing open on a gold light, and the garden
// at dusk with the star over its lantern.
void PaintFinalComic(int x, int y, unsigned char* p) {
    using demo::rooms::Set;
    const bool left = x >= 40 && x < 500 && y >= 60 && y < 560;
    const bool right = x >= 524 && x < 984 && y >= 60 && y < 560;
    const bool border = (left && (x < 46 || x >= 494 || y < 66 || y >= 554)) ||
                        (right && (x < 530 || x >= 978 || y < 66 || y >= 554));
    if (border) return Set(p, 236, 226, 196);
    if (left) {
        const int dx = x - 270, dy = y - 310;
        const int d2 = dx * dx + dy * dy;
        if (d2 < 120 * 120) return Set(p, 255, 214 - (d2 / 300), 90);               // the light inside
        if (d2 < 140 * 140) return Set(p, 70, 74, 82);                            // the door's frame
        const int ox = x - 420, oy = y - 310;                                     // the door, swung open
        if (ox * ox * 4 + oy * oy < 130 * 130) return Set(p, 150, 156, 166);
        return Set(p, 110 + (x + y) % 10, 114 + (x + y) % 10, 124 + (x + y) % 10);  // steel plates
    }
    if (right) {
        const int sx = x - 760, sy = y - 150;
        if (std::abs(sx) + std::abs(sy) < 22 || (std::abs(sx) < 4 && std::abs(sy) < 36) ||
            (std::abs(sy) < 4 && std::abs(sx) < 36))
            return Set(p, 255, 230, 120);                                          // the star
        if (y >= 420) return Set(p, 60, 110 + (x % 14 < 2 ? -20 : 0), 50);          // the lawn
        const int lx = x - 640;
        if (y >= 330 && y < 420 && std::abs(lx) < 3) return Set(p, 40, 34, 30);     // the lantern's post
        if (y >= 300 && y < 330 && std::abs(lx) < 14) return Set(p, 255, 200, 90);  // its light
        return Set(p, 40 + y / 12, 30 + y / 14, 80 + y / 10);                       // the evening sky
    }
    Set(p, 24, 22, 34);
}

// The page's closing line under the two panels, and its "OK".
std::string ComicsLayout() {
    return "<gui name=\"comics_dialog\">\n  <Resources>Data/Gui/Hiding/main.res</Resources>\n  <pos x=\"0\" y=\"0\"/>\n"
           "  <ctrls>\n"
           "    <ctrl><class_name>CText</class_name><type>Text</type><name>comics_text</name><id>2</id>"
           "<pos x=\"40\" y=\"600\"/><size x=\"944\" y=\"40\"/><font_name>fnt_system</font_name>"
           "<default_text>FinalComicText</default_text><align>2</align></ctrl>\n" +
           demo::WideOkButtonCtrl(412, 680) + "  </ctrls>\n</gui>\n";
}

const char* const kComicsEntry =
    "    <ctrl>\n      <class_name>CComicsDialog</class_name>\n      <type>Dialog</type>\n"
    "      <name>comics_dialog</name><blackout>0</blackout>\n      <pos x=\"0\" y=\"0\"/>\n"
    "      <size x=\"1024\" y=\"768\"/>\n      <visible>0</visible>\n      <enable>0</enable>\n"
    "      <ext_path>Data/Gui/Hiding/Comics.xml</ext_path>\n    </ctrl>\n";

const char* const kComicsText =
    "\t<Element>\n\t\t<Token>FinalComicText</Token>\n"
    "\t\t<Text>The vault stands open, and the star shines over the garden. The story ends here.</Text>\n"
    "\t</Element>\n";

}  // namespace

// Named to run after the rooms' steps, which write the vault's files, and after the game screen's.
DEMO_STEP(story_end) {
    std::string vaultRes;
    if (!demo::ReadText(root / "data/Maps/vault/main.res", vaultRes)) return false;
    return demo::rooms::WritePng(root / kPageFile, kPageW, kPageH, PaintFinalComic) &&
           demo::WriteText(root / "data/Maps/vault/main.res",
                           vaultRes + demo::SpriteScript("spt_final_comic", kPageFile, kPageW, kPageH)) &&
           demo::WriteText(root / "Data/Gui/Hiding/Comics.xml", ComicsLayout()) &&
           demo::InsertBeforeLast(root / "Data/Gui/Hiding/main.xml", "</ctrls>", kComicsEntry) &&
           demo::InsertBeforeLast(root / "Data/Scripts/System/Localization.xml", "</Localization>", kComicsText) &&
           demo::ReplaceFirst(root / "data/Maps/vault/main.xml", "<start_game>0</start_game>",
                              "<start_game>0</start_game>\n\t\t\t<comics_end size=\"1\"><action>spt_final_comic</action>"
                              "</comics_end>");
}
