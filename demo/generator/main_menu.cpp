// The main menu's own data: two branding logos shown on the first visit, the history comic's page
// list, the menu's background control "back-main" drawn by the scene, the greeting, the profile's
// name in "name_welcome", and the exit dialog with its confirming button and "Stay", which closes
// it and keeps the menu.
#include <stb_image_write.h>

#include <cmath>
#include <vector>

#include "DemoStep.h"

namespace demo {
std::string ExitConfirmButtonCtrl(int ctrlId, int x, int y);  // buttons.cpp
std::string MenuCloseLookButtonCtrl(int ctrlId, int x, int y, const std::string& token, const std::string& extra,
                                    const std::string& name);
}  // namespace demo

namespace {

// A full-screen logo: a flat colour with a lighter ring in the middle.
bool WriteDemoLogo(const std::filesystem::path& path, const unsigned char base[3], const unsigned char ring[3]) {
    constexpr int kW = 512, kH = 384;
    std::vector<unsigned char> px(static_cast<size_t>(kW) * kH * 3);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const float d = std::hypot(static_cast<float>(x - kW / 2), static_cast<float>(y - kH / 2));
            const unsigned char* c = (d > 70 && d < 100) ? ring : base;
            unsigned char* p = &px[(static_cast<size_t>(y) * kW + x) * 3];
            p[0] = c[0], p[1] = c[1], p[2] = c[2];
        }
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), kW, kH, 3, px.data(), kW * 3) != 0;
}

}  // namespace

namespace demo {

// The top-level controls of layer 1 that the main menu scene looks up by name.
std::string MainMenuCtrls() {
    return
        // Drawn by the scene under its decor, not by the interface.
        "    <ctrl>\n"
        "      <type>BackGround</type>\n"
        "      <name>back-main</name>\n"
        "      <pos x=\"0\" y=\"0\"/>\n"
        "      <size x=\"1024\" y=\"768\"/>\n"
        "      <sprites><spt>spt_menu_back</spt></sprites>\n"
        "      <manual_render>1</manual_render>\n"
        "    </ctrl>\n"
        "    <ctrl>\n"
        "      <class_name>CText</class_name>\n"
        "      <type>Text</type>\n"
        "      <name>greeting</name>\n"
        "      <pos x=\"0\" y=\"120\"/>\n"
        "      <size x=\"1024\" y=\"40\"/>\n"
        "      <font_name>fnt_main</font_name>\n"
        "      <default_text>DemoWelcome</default_text>\n"
        "      <align>2</align>\n"
        "    </ctrl>\n"
        "    <ctrl>\n"
        "      <class_name>CText</class_name>\n"
        "      <type>Text</type>\n"
        "      <name>greeting_hint</name>\n"
        "      <pos x=\"0\" y=\"180\"/>\n"
        "      <size x=\"1024\" y=\"40\"/>\n"
        "      <font_name>fnt_main</font_name>\n"
        "      <default_text>DemoHint</default_text>\n"
        "      <align>2</align>\n"
        "    </ctrl>\n"
        // The current profile's name at the upper left, in the font of the "Players" button's
        // caption: hovering that button hands its caption's font to this text, and back on leaving.
        "    <ctrl>\n"
        "      <class_name>CText</class_name>\n"
        "      <type>Text</type>\n"
        "      <name>name_welcome</name>\n"
        "      <pos x=\"24\" y=\"20\"/>\n"
        "      <size x=\"220\" y=\"40\"/>\n"
        "      <font_name>system</font_name>\n"
        "    </ctrl>\n"
        "    <ctrl>\n"
        "      <class_name>CXDialog</class_name>\n"
        "      <type>Dialog</type>\n"
        "      <name>exit_dialog</name>\n"
        "      <pos x=\"352\" y=\"300\"/>\n"
        "      <size x=\"320\" y=\"160\"/>\n"
        "      <visible>0</visible>\n"
        "      <enable>0</enable>\n"
        "      <sprites><spt>spt_menu_panel_wide</spt></sprites>\n"
        "      <render_priority>3</render_priority>\n"
        "      <cancel_id>3</cancel_id>\n"
        "      <ext_path>Data/Gui/Authorize/ExitDialog.xml</ext_path>\n"
        "    </ctrl>\n";
}

}  // namespace demo

DEMO_STEP(main_menu) {
    const unsigned char firstBase[3] = {200, 40, 40}, firstRing[3] = {250, 210, 60};
    const unsigned char secondBase[3] = {30, 120, 110}, secondRing[3] = {220, 240, 240};
    const char* resources =
        "; The main menu's background picture.\n"
        "Texture tex_menu_back\n{\n  filename = \"Data/Textures/demo_background.png\"\n}\n\n"
        "Sprite spt_menu_back\n{\n  texture = tex_menu_back\n  rect = 0, 0, 1024, 768\n}\n";
    const std::string exitDialog =
        "<gui name=\"exit_dialog\">\n"
        "  <Resources>Data/Gui/Authorize/Authorize.res</Resources>\n"
        "  <ctrls>\n"
        "    <ctrl>\n"
        "      <class_name>CText</class_name>\n"
        "      <type>Text</type>\n"
        "      <name>exit_question</name>\n"
        "      <id>1</id>\n"
        "      <pos x=\"0\" y=\"12\"/>\n"
        "      <size x=\"320\" y=\"40\"/>\n"
        "      <font_name>fnt_main</font_name>\n"
        "      <default_text>DemoExitQuestion</default_text>\n"
        "      <align>2</align>\n"
        "    </ctrl>\n" +
        demo::MenuCloseLookButtonCtrl(3, 112, 62, "Stay", "", "button_cancel") + demo::ExitConfirmButtonCtrl(2, 112, 110) +
        "  </ctrls>\n"
        "</gui>\n";
    const char* history =
        "<History>\n"
        "  <vector><page>spt_history_1</page><page>spt_history_2</page></vector>\n"
        "</History>\n";
    return WriteDemoLogo(root / "branding/1_studio.png", firstBase, firstRing) &&
           WriteDemoLogo(root / "branding/2_engine.png", secondBase, secondRing) &&
           demo::WriteText(root / "Data/Gui/Authorize/MainMenu.res", resources) &&
           demo::WriteText(root / "Data/Gui/Authorize/ExitDialog.xml", exitDialog) &&
           demo::WriteText(root / "Data/Scripts/Game/History.xml", history);
}
