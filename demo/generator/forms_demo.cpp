// The demo's form controls: the pictures and resource script of the check box and volume slider
// that the settings dialog uses, and of the main menu's list of player names with its tooltip and
// the "About" text beside it; and the child layouts that the menu's layouts name by ext_path.
#include <stb_image_write.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "DemoStep.h"

namespace {

using FormsPixel = std::function<void(int x, int y, unsigned char* rgba)>;

// Calls paint once for each pixel, row by row, with a pointer to that pixel's four RGBA bytes. The
// buffer starts as zeros, so a pixel that paint leaves alone stays fully transparent; the volume
// fill relies on this.
bool WriteFormsPicture(const std::filesystem::path& path, int w, int h, const FormsPixel& paint) {
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) paint(x, y, &px[(static_cast<size_t>(y) * w + x) * 4]);
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), w, h, 4, px.data(), w * 4) != 0;
}

// Narrows without clamping, so callers must keep values within 0 to 255; 256 would wrap to 0.
void FormsSet(unsigned char* p, int r, int g, int b, int a) {
    p[0] = static_cast<unsigned char>(r), p[1] = static_cast<unsigned char>(g);
    p[2] = static_cast<unsigned char>(b), p[3] = static_cast<unsigned char>(a);
}

// A check box look: a dark square with a rim, lighter when hovered, a golden mark when checked.
FormsPixel FormsCheckLook(bool checked, bool hover, bool disabled) {
    // Captures by value because the returned function outlives this call's parameters. The numbers
    // fit a 24 by 24 picture only: the rim is 0 to 1 and 22 to 23, and the mark is the 12 pixels
    // from 6 to 17, which leaves 6 on either side.
    return [=](int x, int y, unsigned char* p) {
        const bool rim = x < 2 || y < 2 || x > 21 || y > 21;
        const bool mark = checked && x >= 6 && x <= 17 && y >= 6 && y <= 17;
        // The order of the tests decides the look: disabled comes first, so it hides both the
        // hover colour and the mark.
        if (disabled) return FormsSet(p, rim ? 120 : 60, rim ? 120 : 60, rim ? 120 : 60, 230);
        if (rim) return FormsSet(p, hover ? 255 : 200, hover ? 230 : 160, hover ? 150 : 70, 255);
        if (mark) return FormsSet(p, 240, 200, 80, 255);
        FormsSet(p, 20, 30, 60, 230);
    };
}

// Tooltip parts: a rim on the outer edges of the frame (top of "up", sides, bottom of "down").
FormsPixel FormsTipPart(bool top, bool bottom, int w, int h) {
    return [=](int x, int y, unsigned char* p) {
        // With top and bottom both false only the sides are rimmed, so all rows of the picture are
        // alike. That lets the middle part be 200 high as a picture while the tooltip's layout
        // gives it 48.
        const bool rim = x < 2 || x >= w - 2 || (top && y < 2) || (bottom && y >= h - 2);
        if (rim) return FormsSet(p, 220, 180, 90, 255);
        FormsSet(p, 40, 28, 20, 235);
    };
}

// One name gives the pair tex_ and spt_; the layouts refer to the spt_ one. The rect covers the
// whole picture, so w and h must be the size the PNG is written with.
std::string FormsSprite(const std::string& name, const std::string& file, int w, int h) {
    return "Texture tex_" + name + "\n{\n  filename = \"Data/Gui/Authorize/Forms/" + file + "\"\n}\n\nSprite spt_" + name +
           "\n{\n  texture = tex_" + name + "\n  rect = 0, 0, " + std::to_string(w) + ", " + std::to_string(h) + "\n}\n\n";
}

// The resource script of every form picture.
std::string FormsResources() {
    // Names, files and sizes here repeat those in WriteFormsPictures. A picture added or resized
    // in one place needs the same change in the other.
    std::string res = "; The form controls of the main menu and its settings dialog.\n";
    const char* looks[] = {"check_off", "check_off_over", "check_on", "check_on_over", "check_disabled"};
    for (const char* look : looks) res += FormsSprite(look, std::string(look) + ".png", 24, 24);
    res += FormsSprite("volume_back", "volume_back.png", 160, 12);
    res += FormsSprite("volume_fill", "volume_fill.png", 160, 12);
    res += FormsSprite("volume_knob", "volume_knob.png", 12, 20);
    res += FormsSprite("list_panel", "list_panel.png", 240, 200);
    res += FormsSprite("about_panel", "about_panel.png", 240, 150);
    res += FormsSprite("players_list_panel", "players_list_panel.png", 240, 150);
    res += FormsSprite("tip_up", "tip_up.png", 220, 6);
    res += FormsSprite("tip_middle", "tip_middle.png", 220, 200);
    res += FormsSprite("tip_down", "tip_down.png", 220, 6);
    return res;
}

const char* const kFormsLayoutHead = "<gui>\n  <Resources>Data/Gui/Authorize/Forms.res</Resources>\n  <pos x=\"0\" y=\"0\"/>\n  <ctrls>\n";
const char* const kFormsLayoutTail = "  </ctrls>\n</gui>\n";

// Every layout of this file goes through here, so they all load Forms.res and start at 0, 0.
std::string FormsLayout(const std::string& ctrls) { return kFormsLayoutHead + ctrls + kFormsLayoutTail; }

std::string VolumeKnobLayout() {
    // The knob is 20 high and the bar pictures 12, so y = (12 - 20) / 2 = -4 centres it on the
    // bar. One sprite fills all five places, so the knob looks the same in each state.
    return FormsLayout(
        "    <ctrl><type>Button</type><name>volume_knob</name><id>1</id><pos x=\"0\" y=\"-4\"/><size x=\"12\" y=\"20\"/>"
        "<sprites><spt>spt_volume_knob</spt><spt>spt_volume_knob</spt><spt>spt_volume_knob</spt><spt>spt_volume_knob</spt>"
        "<spt>spt_volume_knob</spt></sprites><subtype>box</subtype><standart>1</standart></ctrl>\n");
}

// The right side of the menu: the list of player names and the "About" text below it.
std::string SideFormsLayout() {
    // The list's text_id 1 and tool_tip_id 2 are the ids of player_name and player_tip in
    // PlayerList.xml, so renumbering there must be followed here. The step of 22 leaves 2 pixels
    // between names that are 20 high. The list ends at y 200 and the "About" panel begins at 215,
    // a gap of 15.
    return FormsLayout(
        "    <ctrl><class_name>CBaseListBox</class_name><type>ListBox</type><name>player_names</name><pos x=\"0\" y=\"0\"/>"
        "<size x=\"240\" y=\"200\"/><sprites><spt>spt_list_panel</spt></sprites><text_id>1</text_id>"
        "<tool_tip_id>2</tool_tip_id><height_step>22</height_step><ext_path>Data/Gui/Authorize/Forms/PlayerList.xml</ext_path>"
        "</ctrl>\n"
        "    <ctrl><class_name>CRichText</class_name><type>RichText</type><name>about_text</name><pos x=\"0\" y=\"215\"/><size x=\"240\" y=\"150\"/>"
        "<sprites><spt>spt_about_panel</spt></sprites><font_name>fnt_system</font_name><shift_left>10</shift_left>"
        "<shift_top>8</shift_top><shift_right>-10</shift_right><shift_bottom>-8</shift_bottom></ctrl>\n");
}

std::string PlayerListLayout() {
    // The name runs from x 14 to 224, clear of the 3-pixel rim of the 240-wide list panel. The
    // tooltip's height of 60 is the sum of its three parts in PlayerTip.xml: 6 + 48 + 6.
    return FormsLayout(
        "    <ctrl><class_name>CText</class_name><type>Text</type><name>player_name</name><id>1</id><pos x=\"14\" y=\"10\"/>"
        "<size x=\"210\" y=\"20\"/><font_name>fnt_system</font_name></ctrl>\n"
        "    <ctrl><class_name>CToolTip</class_name><type>Dialog</type><name>player_tip</name><id>2</id><pos x=\"0\" y=\"0\"/>"
        "<size x=\"220\" y=\"60\"/><visible>0</visible><ext_path>Data/Gui/Authorize/Forms/PlayerTip.xml</ext_path></ctrl>\n");
}

std::string PlayerTipLayout() {
    // The three frame parts carry no position here, only sizes. The two text lines take y 6 to 26
    // and 28 to 48, and x 10 to 210 of the 220 width, so they stay inside the frame.
    return FormsLayout(
        "    <ctrl><type>BackGround</type><name>up</name><id>1</id><size x=\"220\" y=\"6\"/><sprites><spt>spt_tip_up</spt></sprites></ctrl>\n"
        "    <ctrl><type>BackGround</type><name>middle</name><id>2</id><size x=\"220\" y=\"48\"/>"
        "<sprites><spt>spt_tip_middle</spt></sprites></ctrl>\n"
        "    <ctrl><type>BackGround</type><name>down</name><id>3</id><size x=\"220\" y=\"6\"/><sprites><spt>spt_tip_down</spt></sprites></ctrl>\n"
        "    <ctrl><class_name>CText</class_name><type>Text</type><name>title_text</name><id>4</id><pos x=\"10\" y=\"6\"/><size x=\"200\" y=\"20\"/>"
        "<font_name>fnt_system</font_name></ctrl>\n"
        "    <ctrl><class_name>CText</class_name><type>Text</type><name>desc_text</name><id>5</id><pos x=\"10\" y=\"28\"/><size x=\"200\" y=\"20\"/>"
        "<font_name>fnt_system</font_name></ctrl>\n");
}

// Each picture is written only while ok is still true, so the first failure skips the rest and is
// what the caller gets back.
bool WriteFormsPictures(const std::filesystem::path& dir) {
    bool ok = true;
    const char* looks[] = {"check_off", "check_off_over", "check_on", "check_on_over", "check_disabled"};
    // The index picks the look, so the order of the names matters: 3 is checked and hovered, which
    // is "check_on_over", and 4 is the disabled one. The bound 5 has to follow the length of the
    // list.
    for (int i = 0; i < 5; ++i)
        ok = ok && WriteFormsPicture(dir / (std::string(looks[i]) + ".png"), 24, 24,
                                     FormsCheckLook(i == 2 || i == 3, i == 1 || i == 3, i == 4));
    ok = ok && WriteFormsPicture(dir / "volume_back.png", 160, 12, [](int x, int y, unsigned char* p) {
        // Rows 3 to 8 form a denser groove; the rows above and below have the same colour at a
        // lower alpha.
        FormsSet(p, 30, 30, 50, (y < 3 || y > 8) ? 120 : 220);
    });
    ok = ok && WriteFormsPicture(dir / "volume_fill.png", 160, 12, [](int x, int y, unsigned char* p) {
        // Paints only the groove's rows and leaves the others transparent. The colour brightens by
        // one every 4 pixels: at x = 159 red is 200 + 39 = 239 and green 199, well below the limit
        // of 255.
        if (y >= 3 && y <= 8) FormsSet(p, 200 + x / 4, 160 + x / 4, 60, 255);
    });
    ok = ok && WriteFormsPicture(dir / "volume_knob.png", 12, 20, [](int x, int y, unsigned char* p) {
        // A rim of one pixel on a 12 by 20 picture: columns 0 and 11, rows 0 and 19.
        const bool rim = x < 1 || x > 10 || y < 1 || y > 18;
        FormsSet(p, rim ? 90 : 245, rim ? 70 : 235, rim ? 40 : 210, 255);
    });
    // Makes a painter for a given panel size. The size is copied into the inner function, since
    // the parameters are gone by the time it runs. Each call below gives the size twice; if the
    // two differed, the right and bottom rims would be misplaced or missing.
    auto panel = [](int w, int h) {
        return [w, h](int x, int y, unsigned char* p) {
            const bool rim = x < 3 || y < 3 || x >= w - 3 || y >= h - 3;
            if (rim) FormsSet(p, 200, 160, 70, 255);
            else FormsSet(p, 20, 30, 60, 190);
        };
    };
    ok = ok && WriteFormsPicture(dir / "list_panel.png", 240, 200, panel(240, 200));
    ok = ok && WriteFormsPicture(dir / "about_panel.png", 240, 150, panel(240, 150));
    ok = ok && WriteFormsPicture(dir / "players_list_panel.png", 240, 150, panel(240, 150));
    // At a height of 6 the upper part has its rim in rows 0 and 1, and the lower part in rows 4
    // and 5, so together with the middle they form one closed frame.
    ok = ok && WriteFormsPicture(dir / "tip_up.png", 220, 6, FormsTipPart(true, false, 220, 6));
    ok = ok && WriteFormsPicture(dir / "tip_middle.png", 220, 200, FormsTipPart(false, false, 220, 200));
    ok = ok && WriteFormsPicture(dir / "tip_down.png", 220, 6, FormsTipPart(false, true, 220, 6));
    return ok;
}

}  // namespace

DEMO_STEP(forms_demo) {
    // FormsSprite and the layouts spell this folder out as text of their own, so moving it means
    // changing them too.
    const std::filesystem::path dir = root / "Data/Gui/Authorize/Forms";
    // The pictures come first, and writing them also creates the folder. Forms.res lies beside
    // that folder, not in it, which is the path the layout head names.
    return WriteFormsPictures(dir) && demo::WriteText(root / "Data/Gui/Authorize/Forms.res", FormsResources()) &&
           demo::WriteText(dir / "VolumeKnob.xml", VolumeKnobLayout()) &&
           demo::WriteText(dir / "SideForms.xml", SideFormsLayout()) &&
           demo::WriteText(dir / "PlayerList.xml", PlayerListLayout()) &&
           demo::WriteText(dir / "PlayerTip.xml", PlayerTipLayout());
}
