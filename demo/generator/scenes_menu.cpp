// The location's in-game menu: the toolbar button "ButtonMenu" on the right menu strip and the
// dialog "menu_dialog" with "button_resume" and "button_menu" in the game screen's layout
// (interface layout 2), with their pictures in the layout's resource script. Runs after
// scenes_loading, which writes that layout; without it there is no game screen to add to.
// The three buttons are "tutorial_ignore": a shown tutorial step never blocks the way into the
// menu, and Escape opens it whatever the step, so the menu it opens must answer.
#include <stb_image_write.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "DemoStep.h"

namespace {

// A framed panel: a dark plum fill with a golden rim, rounded corners.
bool WriteMenuPanelPng(const std::filesystem::path& path, int w, int h, unsigned char r, unsigned char g,
                       unsigned char b) {
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4, 0);
    const int radius = std::min(w, h) / 6;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int cx = std::clamp(x, radius, w - radius - 1), cy = std::clamp(y, radius, h - radius - 1);
            const int dx = x - cx, dy = y - cy;
            if (dx * dx + dy * dy > radius * radius) continue;
            const bool rim = x < 4 || y < 4 || x >= w - 4 || y >= h - 4 || dx * dx + dy * dy > (radius - 4) * (radius - 4);
            unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = rim ? 230 : r, p[1] = rim ? 190 : g, p[2] = rim ? 90 : b, p[3] = 245;
        }
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), w, h, 4, px.data(), w * 4) != 0;
}

std::string MenuSprite(const std::string& name, const std::string& file, int w, int h) {
    return "Texture tex_" + name + "\n{\n  filename = \"" + file + "\"\n}\nSprite spt_" + name + "\n{\n  texture = tex_" +
           name + "\n  rect = 0, 0, " + std::to_string(w) + ", " + std::to_string(h) + "\n}\n";
}

// A button with one picture per look (normal, hover, pressed, pressed with hover, disabled), which
// no tutorial step blocks.
std::string MenuButtonCtrl(const std::string& name, int id, int x, int y, int w, int h, const std::string& sprite,
                           const std::string& token) {
    std::string ctrl = "    <ctrl>\n      <class_name>CButton</class_name>\n      <type>Button</type>\n      <name>" + name +
                       "</name>\n      <id>" + std::to_string(id) + "</id>\n      <pos x=\"" + std::to_string(x) +
                       "\" y=\"" + std::to_string(y) + "\"/>\n      <size x=\"" + std::to_string(w) + "\" y=\"" +
                       std::to_string(h) + "\"/>\n      <sprites>";
    for (const char* look : {"", "_over", "_press", "_over", ""}) ctrl += "<spt>spt_" + sprite + look + "</spt>";
    ctrl += "</sprites>\n      <tutorial_ignore>1</tutorial_ignore>\n";
    if (!token.empty())
        ctrl += "      <btn_text token=\"" + token +
                "\">\n        <font type=\"normal\" color=\"FFF2EAD2\">system</font>\n"
                "        <font type=\"hover\" color=\"FFFFE070\">system</font>\n"
                "        <align>TS_ALIGNHCENTER|TS_ALIGNVCENTER</align>\n      </btn_text>\n";
    return ctrl + "    </ctrl>\n";
}


bool AppendMenuText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::app | std::ios::binary);
    return out && (out << text) && out.flush();
}

}  // namespace

DEMO_STEP(scenes_menu) {
    const std::filesystem::path dir = root / "Data/Gui/Hiding";
    if (!std::filesystem::exists(dir / "main.xml")) return true;
    const bool pictures = WriteMenuPanelPng(dir / "menu_panel.png", 320, 220, 52, 30, 60) &&
                          WriteMenuPanelPng(dir / "menu_btn.png", 120, 48, 40, 70, 110) &&
                          WriteMenuPanelPng(dir / "menu_btn_over.png", 120, 48, 70, 110, 160) &&
                          WriteMenuPanelPng(dir / "menu_btn_press.png", 120, 48, 30, 50, 80) &&
                          WriteMenuPanelPng(dir / "wide_btn.png", 200, 44, 40, 90, 70) &&
                          WriteMenuPanelPng(dir / "wide_btn_over.png", 200, 44, 70, 140, 100) &&
                          WriteMenuPanelPng(dir / "wide_btn_press.png", 200, 44, 30, 60, 50);
    if (!pictures) return false;
    const std::string resources =
        "\n; The in-game menu.\n" + MenuSprite("menu_panel", "Data/Gui/Hiding/menu_panel.png", 320, 220) +
        MenuSprite("menu_btn", "Data/Gui/Hiding/menu_btn.png", 120, 48) +
        MenuSprite("menu_btn_over", "Data/Gui/Hiding/menu_btn_over.png", 120, 48) +
        MenuSprite("menu_btn_press", "Data/Gui/Hiding/menu_btn_press.png", 120, 48) +
        MenuSprite("wide_btn", "Data/Gui/Hiding/wide_btn.png", 200, 44) +
        MenuSprite("wide_btn_over", "Data/Gui/Hiding/wide_btn_over.png", 200, 44) +
        MenuSprite("wide_btn_press", "Data/Gui/Hiding/wide_btn_press.png", 200, 44);
    // The dialog's buttons, in a child layout of their own (positions inside the dialog).
    const std::string buttons = "<gui name=\"menu_dialog\">\n  <Resources>Data/Gui/Hiding/main.res</Resources>\n"
                                "  <pos x=\"0\" y=\"0\"/>\n  <ctrls>\n" +
                                MenuButtonCtrl("button_resume", 1, 60, 50, 200, 44, "wide_btn", "Resume") +
                                MenuButtonCtrl("button_menu", 2, 60, 120, 200, 44, "wide_btn", "MainMenu") +
                                "  </ctrls>\n</gui>\n";
    const std::string ctrls = MenuButtonCtrl("ButtonMenu", 901, 24, 700, 120, 48, "menu_btn", "Menu") +
                              "    <ctrl>\n      <class_name>CXDialog</class_name>\n      <type>Dialog</type>\n"
                              "      <name>menu_dialog</name>\n      <pos x=\"352\" y=\"274\"/>\n"
                              "      <size x=\"320\" y=\"220\"/>\n      <visible>0</visible>\n      <enable>0</enable>\n"
                              "      <sprites><spt>spt_menu_panel</spt></sprites>\n"
                              "      <ext_path>Data/Gui/Hiding/MenuDialog.xml</ext_path>\n    </ctrl>\n";
    return AppendMenuText(dir / "main.res", resources) && demo::WriteText(dir / "MenuDialog.xml", buttons) &&
           demo::InsertBeforeLast(dir / "main.xml", "</ctrls>", ctrls);
}

// The in-game menu's buttons read as words: "MainMenu" is the token of the way back, not its text.
DEMO_STEP(localization_in_game_menu) {
    return demo::InsertBeforeLast(root / "Data/Scripts/System/Localization.xml", "</Localization>",
                                  "\t<Element>\n\t\t<Token>MainMenu</Token>\n\t\t<Text>Main menu</Text>\n\t</Element>\n");
}
