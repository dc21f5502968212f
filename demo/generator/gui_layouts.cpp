// The demo's interface data: the tween pools, the main menu's layout (layer 1) with its resource
// script and panel picture, and the options dialog's child layout that the menu names by ext_path.
#include <stb_image_write.h>

#include <cmath>
#include <vector>

#include "DemoStep.h"

namespace {

// A rounded translucent panel, dark blue with a lighter rim.
bool WriteDemoPanel(const std::filesystem::path& path) {
    constexpr int kW = 256, kH = 160, kRadius = 18;
    std::vector<unsigned char> px(static_cast<size_t>(kW) * kH * 4);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const int cx = x < kRadius ? kRadius : (x >= kW - kRadius ? kW - kRadius - 1 : x);
            const int cy = y < kRadius ? kRadius : (y >= kH - kRadius ? kH - kRadius - 1 : y);
            const float d = std::hypot(static_cast<float>(x - cx), static_cast<float>(y - cy));
            unsigned char* p = &px[(static_cast<size_t>(y) * kW + x) * 4];
            const bool inside = d <= kRadius;
            const bool rim = inside && d > kRadius - 3;
            p[0] = rim ? 150 : 24;
            p[1] = rim ? 180 : 36;
            p[2] = rim ? 230 : 72;
            p[3] = inside ? (rim ? 255 : 200) : 0;
        }
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), kW, kH, 4, px.data(), kW * 4) != 0;
}

}  // namespace

DEMO_STEP(gui_layouts) {
    const char* tweens =
        "<tweens size=\"1\">\n"
        "  <tween_queue>\n"
        "    <name>menu_bob</name>\n"
        "    <anchor x=\"0.5\" y=\"0.5\"/>\n"
        "    <queue_array size=\"1\">\n"
        "      <queue size=\"2\">\n"
        "        <transform><duration>600</duration><type>scale</type><param1>1.05</param1>"
        "<param2>1.05</param2><type_int>ease_inOutQuad</type_int></transform>\n"
        "        <transform><duration>600</duration><type>scale</type><param1>1</param1>"
        "<param2>1</param2><type_int>ease_inOutQuad</type_int></transform>\n"
        "      </queue>\n"
        "    </queue_array>\n"
        "  </tween_queue>\n"
        "</tweens>\n";

    const char* resources =
        "; The main menu's interface resources.\n"
        "Texture tex_menu_panel\n"
        "{\n"
        "  filename = \"Data/Gui/Authorize/panel.png\"\n"
        "}\n"
        "\n"
        "Sprite spt_menu_panel\n"
        "{\n"
        "  texture = tex_menu_panel\n"
        "  rect = 0, 0, 256, 160\n"
        "}\n";

    // Layer 1: the options dialog starts hidden; its contents come from its own layout file.
    const char* layout =
        "<gui name=\"authorize\">\n"
        "  <mouse_move_parallax limit_x=\"6\" limit_y=\"4\"/>\n"
        "  <Resources>Data/Gui/Authorize/Authorize.res</Resources>\n"
        "  <pos x=\"0\" y=\"0\"/>\n"
        "  <ctrls>\n"
        "    <ctrl>\n"
        "      <class_name>CXDialog</class_name>\n"
        "      <type>Dialog</type>\n"
        "      <name>options_dialog</name>\n"
        "      <pos x=\"384\" y=\"300\"/>\n"
        "      <size x=\"256\" y=\"160\"/>\n"
        "      <visible>0</visible>\n"
        "      <sprites><spt>spt_menu_panel</spt></sprites>\n"
        "      <render_priority>2</render_priority>\n"
        "      <ext_path>Data/Gui/Authorize/OptionsDialog.xml</ext_path>\n"
        "    </ctrl>\n"
        "  </ctrls>\n"
        "</gui>\n";

    const char* child =
        "<gui name=\"options_dialog\">\n"
        "  <Resources>Data/Gui/Authorize/Authorize.res</Resources>\n"
        "  <ctrls>\n"
        "    <ctrl>\n"
        "      <type>Dialog</type>\n"
        "      <name>options_frame</name>\n"
        "      <id>1</id>\n"
        "      <pos x=\"8\" y=\"8\"/>\n"
        "      <size x=\"240\" y=\"144\"/>\n"
        "      <visible>0</visible>\n"
        "    </ctrl>\n"
        "  </ctrls>\n"
        "</gui>\n";

    return WriteDemoPanel(root / "Data/Gui/Authorize/panel.png") &&
           demo::WriteText(root / "data/scripts/system/gui_tweens.xml", tweens) &&
           demo::WriteText(root / "Data/Gui/Authorize/Authorize.res", resources) &&
           demo::WriteText(root / "Data/Gui/Authorize/AuthorizeInterface.xml", layout) &&
           demo::WriteText(root / "Data/Gui/Authorize/OptionsDialog.xml", child);
}
