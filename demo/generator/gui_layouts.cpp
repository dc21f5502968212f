// The demo's interface data: the tween pools, the main menu's layout (layer 1) with its resource
// script and panel picture.
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "DemoStep.h"

namespace demo {
// Declared by hand, as no header included here carries it. The returned text is spliced into the
// layout just before the closing ctrls tag, so it has to consist of whole ctrl elements: an
// unclosed tag there would break the entire menu document.
std::string MainMenuCtrls();                                   // main_menu.cpp
}  // namespace demo

namespace {

// A rounded panel, dark blue with a lighter rim; opaque, so that a dialog drawn on it hides what
// lies under it.
bool WriteDemoPanel(const std::filesystem::path& path, int w, int h) {
    // Corner radius in pixels. Each side of the picture has to be longer than twice this (36), or
    // the left and right corner zones below would overlap; the sizes used here, 256x160 and
    // 320x160, leave plenty of room.
    constexpr int kRadius = 18;
    // Four bytes per pixel, rows packed without padding. The cast comes first so that the whole
    // product is computed in size_t rather than int.
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Clamps the pixel to the nearest point of an inner rectangle that lies 18 pixels
            // inside the picture. With w = 256, x = 0 gives 18, x = 100 stays 100 and x = 255
            // gives 237, so both sides come out symmetric.
            const int cx = x < kRadius ? kRadius : (x >= w - kRadius ? w - kRadius - 1 : x);
            const int cy = y < kRadius ? kRadius : (y >= h - kRadius ? h - kRadius - 1 : y);
            // The distance to that inner rectangle decides everything below. It is 0 in the
            // middle, grows straight outwards along the sides and radially in the corners, which
            // is what rounds them without a separate corner case.
            const float d = std::hypot(static_cast<float>(x - cx), static_cast<float>(y - cy));
            unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            // The outermost pixels of a straight side sit at exactly 18, so the comparison has to
            // include equality or the panel would lose its edge row. The corner pixel (0, 0) is
            // about 25.5 away and falls outside.
            const bool inside = d <= kRadius;
            // Covers distances above 15 up to 18. On a straight side that is three pixels: x = 0,
            // 1 and 2 have distances 18, 17 and 16, while x = 3 has 15 and already belongs to the
            // body.
            const bool rim = inside && d > kRadius - 3;
            p[0] = rim ? 150 : 24;
            p[1] = rim ? 180 : 36;
            p[2] = rim ? 230 : 72;
            // Alpha is all or nothing, so the rounded edge is not smoothed. Pixels cut off at the
            // corners still hold the body's dark blue in their colour bytes; only their alpha
            // hides them.
            p[3] = inside ? 255 : 0;
        }
    // The PNG writer opens the file but makes no folders, so the path has to exist first. An
    // existing folder is fine; a real failure throws here instead of returning false.
    std::filesystem::create_directories(path.parent_path());
    // The last argument is the row stride in bytes, equal to the packed row of the buffer. The
    // library returns 0 on failure, which becomes false.
    return stbi_write_png(path.string().c_str(), w, h, 4, px.data(), w * 4) != 0;
}

// A filled rectangle with a border of another colour, RGBA.
bool WriteDemoFramed(const std::filesystem::path& path, int w, int h, int border, const unsigned char fill[4],
                     const unsigned char edge[4]) {
    // No clearing is relied on here: the loop gives each pixel either the edge or the fill colour.
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The border is taken from inside the given size and does not enlarge the picture.
            // With w = 400 and border = 6, columns 0 to 5 and 394 to 399 are edge.
            const bool onEdge = x < border || y < border || x >= w - border || y >= h - border;
            const unsigned char* c = onEdge ? edge : fill;
            // Copies all four channels, alpha included, so a caller can make fill or edge
            // translucent. Array parameters are plain pointers in C++, so the [4] is not checked
            // and a shorter array would be read past its end.
            std::copy(c, c + 4, &px[(static_cast<size_t>(y) * w + x) * 4]);
        }
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), w, h, 4, px.data(), w * 4) != 0;
}

// A golden diamond on transparency.
bool WriteDemoOrnament(const std::filesystem::path& path) {
    // Has to agree with the 40x40 rect of spt_ornament in the resource script, whose hotspot 20,
    // 20 is the centre used for the diamond below.
    constexpr int kSide = 40;
    // The zero fill matters: pixels outside the diamond are skipped by the loop and stay
    // transparent black.
    std::vector<unsigned char> px(static_cast<size_t>(kSide) * kSide * 4, 0);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // The sum of the horizontal and vertical distances from (20, 20) gives a diamond. Its
            // left tip is the single pixel (0, 20); the right tip would fall on x = 40, outside
            // the picture, so the last column ends in three pixels, y = 19 to 21.
            if (std::abs(x - kSide / 2) + std::abs(y - kSide / 2) > kSide / 2) continue;
            unsigned char* p = &px[(static_cast<size_t>(y) * kSide + x) * 4];
            p[0] = 240, p[1] = 200, p[2] = 80, p[3] = 255;
        }
    // Unlike the two writers above, this one creates no folder and relies on an earlier call
    // having made it.
    return stbi_write_png(path.string().c_str(), kSide, kSide, 4, px.data(), kSide * 4) != 0;
}

}  // namespace

// Builds three texts, then writes them with five pictures below root; the result is true only if
// all eight files were written.
DEMO_STEP(gui_layouts) {
    // The size attributes are counted by hand and must follow the number of entries. btn_hover
    // ends at scale 1.06 and btn_rest brings it back to 1; menu_bob returns to 1 by itself, so it
    // can repeat without a jump.
    const char* tweens =
        "<tweens size=\"3\">\n"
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
        "  <tween_queue>\n"
        "    <name>btn_hover</name>\n"
        "    <anchor x=\"0.5\" y=\"0.5\"/>\n"
        "    <queue_array size=\"1\">\n"
        "      <queue size=\"1\">\n"
        "        <transform><duration>120</duration><type>scale</type><param1>1.06</param1>"
        "<param2>1.06</param2><type_int>ease_outQuad</type_int></transform>\n"
        "      </queue>\n"
        "    </queue_array>\n"
        "  </tween_queue>\n"
        "  <tween_queue>\n"
        "    <name>btn_rest</name>\n"
        "    <anchor x=\"0.5\" y=\"0.5\"/>\n"
        "    <queue_array size=\"1\">\n"
        "      <queue size=\"1\">\n"
        "        <transform><duration>120</duration><type>scale</type><param1>1</param1>"
        "<param2>1</param2><type_int>ease_outQuad</type_int></transform>\n"
        "      </queue>\n"
        "    </queue_array>\n"
        "  </tween_queue>\n"
        "</tweens>\n";

    // Each rect repeats the pixel size handed to the matching writer at the end of this step, for
    // example 300 by 60 for the plate, so a size has to be changed in both places. The sprite
    // names are the ones the layout refers to.
    const char* resources =
        "; The main menu's interface resources.\n"
        "Include \"Data/Gui/Authorize/TextDemo.res\"\n"
        "Include \"Data/Gui/Authorize/Buttons.res\"\n"
        "Include \"Data/Gui/Authorize/MainMenu.res\"\n"
        "Texture tex_menu_panel\n"
        "{\n"
        "  filename = \"Data/Gui/Authorize/panel.png\"\n"
        "}\n"
        "\n"
        "Sprite spt_menu_panel\n"
        "{\n"
        "  texture = tex_menu_panel\n"
        "  rect = 0, 0, 256, 160\n"
        "}\n"
        "\n"
        "Texture tex_menu_panel_wide\n"
        "{\n"
        "  filename = \"Data/Gui/Authorize/panel_wide.png\"\n"
        "}\n"
        "\n"
        "Sprite spt_menu_panel_wide\n"
        "{\n"
        "  texture = tex_menu_panel_wide\n"
        "  rect = 0, 0, 320, 160\n"
        "}\n"
        "\n"
        "Texture tex_menu_frame\n"
        "{\n"
        "  filename = \"Data/Gui/Authorize/frame.png\"\n"
        "}\n"
        "\n"
        "Sprite spt_menu_frame\n"
        "{\n"
        "  texture = tex_menu_frame\n"
        "  rect = 0, 0, 400, 300\n"
        "}\n"
        "\n"
        "Texture tex_title_plate\n"
        "{\n"
        "  filename = \"Data/Gui/Authorize/plate.png\"\n"
        "}\n"
        "\n"
        "Sprite spt_title_plate\n"
        "{\n"
        "  texture = tex_title_plate\n"
        "  rect = 0, 0, 300, 60\n"
        "}\n"
        "\n"
        "Texture tex_ornament\n"
        "{\n"
        "  filename = \"Data/Gui/Authorize/ornament.png\"\n"
        "}\n"
        "\n"
        "Sprite spt_ornament\n"
        "{\n"
        "  texture = tex_ornament\n"
        "  rect = 0, 0, 40, 40\n"
        "  hotspot = 20, 20\n"
        "}\n";

    // Layer 1: the menu's frame, the title plate, an ornament bobbing in a loop; then the main
    // menu's own controls.
    const std::string layout = std::string() +
        "<gui name=\"authorize\">\n"
        "  <mouse_move_parallax limit_x=\"6\" limit_y=\"4\"/>\n"
        "  <Resources>Data/Gui/Authorize/Authorize.res</Resources>\n"
        "  <pos x=\"0\" y=\"0\"/>\n"
        "  <ctrls>\n"
        "    <ctrl>\n"
        "      <type>BackGround</type>\n"
        "      <name>menu_frame</name>\n"
        "      <pos x=\"312\" y=\"250\"/>\n"
        "      <size x=\"400\" y=\"300\"/>\n"
        "      <sprites><spt>spt_menu_frame</spt></sprites>\n"
        "      <coeff_visible_speed>400</coeff_visible_speed>\n"
        "    </ctrl>\n"
        "    <ctrl>\n"
        "      <type>BackGround</type>\n"
        "      <name>title_plate</name>\n"
        "      <pos x=\"362\" y=\"222\"/>\n"
        "      <size x=\"300\" y=\"60\"/>\n"
        "      <sprites><spt>spt_title_plate</spt></sprites>\n"
        "    </ctrl>\n"
        // The game's title on the plate, golden.
        "    <ctrl>\n"
        "      <class_name>CText</class_name>\n"
        "      <type>Text</type>\n"
        "      <name>title_plate_text</name>\n"
        "      <pos x=\"362\" y=\"232\"/>\n"
        "      <size x=\"300\" y=\"40\"/>\n"
        "      <font_name>fnt_main</font_name>\n"
        "      <default_text>DemoMenuTitle</default_text>\n"
        "      <align>2</align>\n"
        "    </ctrl>\n"
        "    <ctrl>\n"
        "      <type>BackGround</type>\n"
        "      <name>ornament</name>\n"
        "      <pos x=\"512\" y=\"500\"/>\n"
        "      <size x=\"40\" y=\"40\"/>\n"
        "      <sprites><spt>spt_ornament</spt></sprites>\n"
        "      <tweens_loop_norm><queue>\n"
        "        <transform><type>scale</type><param1>1.3</param1><param2>1.3</param2><duration>700</duration>"
        "<type_int>ease_inOutQuad</type_int></transform>\n"
        "        <transform><type>scale</type><param1>1</param1><param2>1</param2><duration>700</duration>"
        "<type_int>ease_inOutQuad</type_int></transform>\n"
        "      </queue></tweens_loop_norm>\n"
        "    </ctrl>\n"
        // The text controls: a title typing itself in at the top; at the lower left, on a panel,
        // a paragraph with a coloured run and a forced break, and the player's name field.
        "    <ctrl>\n"
        "      <class_name>CText</class_name>\n"
        "      <type>Text</type>\n"
        "      <name>text_demo_title</name>\n"
        "      <pos x=\"262\" y=\"30\"/>\n"
        "      <size x=\"500\" y=\"50\"/>\n"
        "      <font_name>main</font_name>\n"
        "      <default_text>DemoTextTitle</default_text>\n"
        "      <align>2</align>\n"
        "      <effect_on>1</effect_on>\n"
        "      <coeff_fx>1500</coeff_fx>\n"
        "      <start_fx_time>0.2</start_fx_time>\n"
        "    </ctrl>\n"
        "    <ctrl>\n"
        "      <type>BackGround</type>\n"
        "      <name>text_demo_panel</name>\n"
        "      <pos x=\"16\" y=\"556\"/>\n"
        "      <size x=\"280\" y=\"136\"/>\n"
        "      <sprites><spt>spt_text_panel</spt></sprites>\n"
        "    </ctrl>\n"
        "    <ctrl>\n"
        "      <class_name>CTextBox</class_name>\n"
        "      <type>TextBox</type>\n"
        "      <name>text_demo_paragraph</name>\n"
        "      <pos x=\"28\" y=\"566\"/>\n"
        "      <size x=\"256\" y=\"72\"/>\n"
        "      <style>TS_MULTILINE TS_ALIGNLEFT TS_ALIGNTOP</style>\n"
        "      <font>system</font>\n"
        "      <color>FFF0F4FF</color>\n"
        "      <default_text>DemoParagraph</default_text>\n"
        "    </ctrl>\n"
        "    <ctrl>\n"
        "      <class_name>CEditField</class_name>\n"
        "      <type>Edit</type>\n"
        "      <name>text_demo_name</name>\n"
        "      <pos x=\"28\" y=\"646\"/>\n"
        "      <size x=\"256\" y=\"32\"/>\n"
        "      <sprites><spt>spt_name_field</spt></sprites>\n"
        "      <font_name>system</font_name>\n"
        "      <default_text>DemoPlayerName</default_text>\n"
        "      <text_dx>10</text_dx>\n"
        "      <text_dy>7</text_dy>\n"
        "      <auto_edit>1</auto_edit>\n"
        "      <char_count>12</char_count>\n"
        "      <available_chars>ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz</available_chars>\n"
        "    </ctrl>\n"
        "    <ctrl>\n"
        "      <type>BackGround</type>\n"
        "      <name>menu_buttons</name>\n"
        "      <pos x=\"0\" y=\"0\"/>\n"
        "      <ext_path>Data/Gui/Authorize/MenuButtons.xml</ext_path>\n"
        "    </ctrl>\n"
        "    <ctrl>\n"
        "      <type>BackGround</type>\n"
        "      <name>side_forms</name>\n"
        "      <pos x=\"764\" y=\"232\"/>\n"
        "      <size x=\"240\" y=\"365\"/>\n"
        "      <ext_path>Data/Gui/Authorize/Forms/SideForms.xml</ext_path>\n"
        "    </ctrl>\n"
            // The popup demo button (its picture comes from the scenes step), captioned.
        "    <ctrl>\n"
        "      <type>Button</type>\n"
        "      <name>btn_popup_demo</name>\n"
        "      <pos x=\"904\" y=\"704\"/>\n"
        "      <size x=\"96\" y=\"40\"/>\n"
        "      <sprites><spt>spt_popup_demo_button</spt></sprites>\n"
        "      <tooltip>popup_demo|Popups follow the pointer</tooltip>\n"
        "      <btn_text token=\"PopupDemoCaption\">\n        <font type=\"normal\" color=\"FFF2EAD2\">system</font>\n"
        "        <font type=\"hover\" color=\"FFFFE070\">system</font>\n"
        "        <align>TS_ALIGNHCENTER|TS_ALIGNVCENTER</align>\n      </btn_text>\n"
        "    </ctrl>\n" +
        demo::MainMenuCtrls() +
        "  </ctrls>\n"
        "</gui>\n";

    // The menu frame is opaque: the landscape behind it and, when the frame is a dialog's, the menu
    // under the dialog stay hidden.
    const unsigned char frameFill[4] = {20, 30, 60, 255}, frameEdge[4] = {200, 160, 70, 255};
    // The plate's fill has alpha 235, so a little of what lies behind shows through, while its
    // edge is solid.
    const unsigned char plateFill[4] = {90, 40, 30, 235}, plateEdge[4] = {220, 180, 90, 255};
    // The chain stops at the first failure, leaving files already written in place. Order counts:
    // the panel comes before the ornament because it creates the Authorize folder the ornament is
    // saved into.
    return WriteDemoPanel(root / "Data/Gui/Authorize/panel.png", 256, 160) &&
           WriteDemoPanel(root / "Data/Gui/Authorize/panel_wide.png", 320, 160) &&
           WriteDemoFramed(root / "Data/Gui/Authorize/frame.png", 400, 300, 6, frameFill, frameEdge) &&
           WriteDemoFramed(root / "Data/Gui/Authorize/plate.png", 300, 60, 3, plateFill, plateEdge) &&
           WriteDemoOrnament(root / "Data/Gui/Authorize/ornament.png") &&
           demo::WriteText(root / "data/scripts/system/gui_tweens.xml", tweens) &&
           demo::WriteText(root / "Data/Gui/Authorize/Authorize.res", resources) &&
           demo::WriteText(root / "Data/Gui/Authorize/AuthorizeInterface.xml", layout);
}
