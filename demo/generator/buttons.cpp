// The main menu's buttons: five looks for each of the menu's column buttons, its side buttons and
// the dialogs' close button (normal, hover, pressed, pressed with hover, disabled; one picture per
// look), their resource script that the menu's script includes, the child layout with the buttons
// and the "About" panel that one of them shows, the over sound and the pointing-finger cursor that
// hovered buttons ask for.
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "DemoStep.h"

namespace {

constexpr int kDemoButtonLooks = 5;

struct DemoButtonColour {
    unsigned char r, g, b, a;
};

struct DemoButtonLook {
    DemoButtonColour fill, rim;
};

// The five looks of a button whose normal fill is `base`.
std::vector<DemoButtonLook> DemoButtonLooks(DemoButtonColour base) {
    auto scaled = [](DemoButtonColour c, float f, unsigned char a) {
        auto one = [f](unsigned char v) { return static_cast<unsigned char>(std::min(255.0f, v * f)); };
        return DemoButtonColour{one(c.r), one(c.g), one(c.b), a};
    };
    const DemoButtonColour gold{250, 210, 110, 255}, light{255, 236, 170, 255};
    return {
        {scaled(base, 1.0f, 230), {150, 190, 200, 255}},  // normal
        {scaled(base, 1.45f, 240), gold},                 // hover
        {scaled(base, 0.7f, 240), gold},                  // pressed
        {scaled(base, 1.2f, 240), light},                 // pressed with hover
        {{70, 70, 74, 190}, {120, 120, 124, 255}},        // disabled
    };
}

// The looks of a button, one picture each ("<id>_<look>.png"): a rounded bar with a rim and a
// lighter top half.
bool WriteDemoButtonLooks(const std::filesystem::path& dir, const std::string& id, int w, int h, DemoButtonColour base) {
    const std::vector<DemoButtonLook> looks = DemoButtonLooks(base);
    const int radius = h / 3;
    std::filesystem::create_directories(dir);
    for (int look = 0; look < kDemoButtonLooks; ++look) {
        std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int cx = std::clamp(x, radius, w - radius - 1);
                const int cy = std::clamp(y, radius, h - radius - 1);
                const float d = std::hypot(static_cast<float>(x - cx), static_cast<float>(y - cy));
                if (d > radius) continue;
                const bool rim = d > radius - 2 || x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
                DemoButtonColour c = rim ? looks[look].rim : looks[look].fill;
                if (!rim && y < h / 2) {  // a soft sheen on the upper half
                    c.r = static_cast<unsigned char>(std::min(255, c.r + 18));
                    c.g = static_cast<unsigned char>(std::min(255, c.g + 18));
                    c.b = static_cast<unsigned char>(std::min(255, c.b + 18));
                }
                unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        const std::filesystem::path path = dir / (id + "_" + std::to_string(look) + ".png");
        if (!stbi_write_png(path.string().c_str(), w, h, 4, px.data(), w * 4)) return false;
    }
    return true;
}

// The textures and sprites of a button's five looks.
std::string DemoButtonSprites(const std::string& id, int w, int h) {
    std::string script;
    for (int look = 0; look < kDemoButtonLooks; ++look) {
        const std::string n = id + "_" + std::to_string(look);
        script += "Texture tex_btn_" + n + "\n{\n  filename = \"Data/Gui/Authorize/Buttons/" + n + ".png\"\n}\n\n";
        script += "Sprite spt_btn_" + n + "\n{\n  texture = tex_btn_" + n + "\n  rect = 0, 0, " + std::to_string(w) + ", " +
                  std::to_string(h) + "\n}\n\n";
    }
    return script;
}

// A "ctrl" of a button: its five looks, the hover tweens, the over sound, a label with a font and
// colour per look, and further elements.
std::string DemoButtonCtrl(const std::string& id, int ctrlId, int x, int y, int w, int h, const std::string& token,
                           const std::string& extra, const std::string& name = "") {
    std::string ctrl = "    <ctrl>\n      <class_name>CButton</class_name>\n      <type>Button</type>\n"
                       "      <name>" + (name.empty() ? "btn_" + id : name) + "</name>\n      <id>" + std::to_string(ctrlId) + "</id>\n"
                       "      <pos x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>\n"
                       "      <size x=\"" + std::to_string(w) + "\" y=\"" + std::to_string(h) + "\"/>\n      <sprites>";
    for (int look = 0; look < kDemoButtonLooks; ++look) ctrl += "<spt>spt_btn_" + id + "_" + std::to_string(look) + "</spt>";
    ctrl += "</sprites>\n"
            "      <TweenTemplate>btn_rest</TweenTemplate>\n"
            "      <TweenOverTemplate>btn_hover</TweenOverTemplate>\n"
            "      <over_sound>btn_over</over_sound>\n"
            "      <btn_text token=\"" + token + "\">\n"
            "        <font type=\"normal\" color=\"FFF2EAD2\">system</font>\n"
            "        <font type=\"hover\" color=\"FFFFE070\">system</font>\n"
            "        <font type=\"press\" color=\"FFD8B860\">system</font>\n"
            "        <font type=\"press_over\" color=\"FFFFE9A0\">system</font>\n"
            "        <font type=\"disabled\" color=\"FF9A9A9A\">system</font>\n"
            "        <align>TS_ALIGNHCENTER|TS_ALIGNVCENTER</align>\n"
            "      </btn_text>\n" +
            extra + "    </ctrl>\n";
    return ctrl;
}

// A short soft blip for the mouse entering a button.
std::vector<uint8_t> DemoOverSoundWav() {
    constexpr int kRate = 22050;
    std::vector<int16_t> samples(static_cast<size_t>(kRate * 0.08));
    for (size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double tone = std::sin(2 * 3.14159265358979 * (880.0 + 900.0 * t) * t) * std::exp(-t * 45.0);
        samples[i] = static_cast<int16_t>(std::lround(0.35 * tone * 32767.0));
    }
    std::vector<uint8_t> b;
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto text = [&](const char* s) { b.insert(b.end(), s, s + 4); };
    const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    text("RIFF"), put(36 + data, 4), text("WAVE"), text("fmt "), put(16, 4), put(1, 2), put(1, 2);
    put(kRate, 4), put(kRate * 2, 4), put(2, 2), put(16, 2), text("data"), put(data, 4);
    for (int16_t s : samples) put(static_cast<uint16_t>(s), 2);
    return b;
}

// The menu's column buttons: 160 x 36 inside the menu frame, below the greeting's lines; the side
// buttons, 116 x 28, in two rows of two at the frame's lower corners, with room for their longest
// caption ("Achievements"); the close look, 96 x 28, and the row look, 88 x 28, of which six stand in
// a 600 px frame with 8 px between them and 16 px to each side.
constexpr int kColumnW = 160, kColumnH = 36, kSideW = 116, kSideH = 28, kCloseW = 96, kCloseH = 28, kRowW = 88;

// The "About" panel's contents: the game's title and what the demo is.
std::string AboutPanelLayout() {
    return "<gui name=\"about_panel\">\n"
           "  <Resources>Data/Gui/Authorize/Authorize.res</Resources>\n"
           "  <ctrls>\n"
           "    <ctrl>\n"
           "      <class_name>CText</class_name>\n"
           "      <type>Text</type>\n"
           "      <name>about_title</name>\n"
           "      <pos x=\"0\" y=\"14\"/>\n"
           "      <size x=\"256\" y=\"40\"/>\n"
           "      <font_name>fnt_main</font_name>\n"
           "      <default_text>DemoMenuTitle</default_text>\n"
           "      <align>2</align>\n"
           "    </ctrl>\n"
           "    <ctrl>\n"
           "      <class_name>CTextBox</class_name>\n"
           "      <type>TextBox</type>\n"
           "      <name>about_text</name>\n"
           "      <pos x=\"18\" y=\"62\"/>\n"
           "      <size x=\"220\" y=\"86\"/>\n"
           "      <style>TS_MULTILINE TS_ALIGNHCENTER TS_ALIGNTOP</style>\n"
           "      <font>system</font>\n"
           "      <color>FFF0F4FF</color>\n"
           "      <default_text>DemoAboutText</default_text>\n"
           "    </ctrl>\n"
           "  </ctrls>\n"
           "</gui>\n";
}

}  // namespace

DEMO_STEP(buttons) {
    const struct {
        const char* id;
        int w, h;
        DemoButtonColour base;
    } atlases[] = {{"start", kColumnW, kColumnH, {30, 86, 96, 255}},   {"about", kColumnW, kColumnH, {40, 70, 110, 255}},
                   {"options", kColumnW, kColumnH, {70, 60, 110, 255}}, {"players", kColumnW, kColumnH, {90, 70, 50, 255}},
                   {"close", kCloseW, kCloseH, {60, 60, 90, 255}},      {"side", kSideW, kSideH, {60, 60, 90, 255}},
                   {"row", kRowW, kCloseH, {60, 60, 90, 255}},
                   {"exit", kSideW, kSideH, {100, 40, 40, 255}}};
    const auto dir = root / "Data/Gui/Authorize";
    std::string script = "; The menu's buttons, five looks each (included by Authorize.res).\n";
    bool ok = true;
    for (const auto& a : atlases) {
        ok = ok && WriteDemoButtonLooks(dir / "Buttons", a.id, a.w, a.h, a.base);
        script += DemoButtonSprites(a.id, a.w, a.h);
    }

    // The buttons live in a child layout, so that "About" reaches its sibling panel; "Options" opens
    // the settings dialog of the menu's layer.
    const std::string layout =
        "<gui name=\"menu_buttons\">\n"
        "  <Resources>Data/Gui/Authorize/Authorize.res</Resources>\n"
        "  <pos x=\"0\" y=\"0\"/>\n"
        "  <ctrls>\n" +
        DemoButtonCtrl("start", 1, 432, 304, kColumnW, kColumnH, "Start", "", "Play") +
        DemoButtonCtrl("about", 2, 432, 346, kColumnW, kColumnH, "About",
                       "      <visible_enable>about_panel:1:1</visible_enable>\n") +
        DemoButtonCtrl("options", 3, 432, 388, kColumnW, kColumnH, "Options",
                       "      <open_dialog_by_click>setting_dialog</open_dialog_by_click>\n", "Settings") +
        DemoButtonCtrl("exit", 6, 580, 504, kSideW, kSideH, "Exit", "", "Exit") +
        "    <ctrl>\n"
        "      <type>BackGround</type>\n"
        "      <name>about_panel</name>\n"
        "      <id>5</id>\n"
        "      <pos x=\"40\" y=\"320\"/>\n"
        "      <size x=\"256\" y=\"160\"/>\n"
        "      <visible>0</visible>\n"
        "      <sprites><spt>spt_menu_panel</spt></sprites>\n"
        "      <ext_path>Data/Gui/Authorize/AboutPanel.xml</ext_path>\n"
        "    </ctrl>\n"
        "  </ctrls>\n"
        "</gui>\n";

    auto over = DemoOverSoundWav();
    ok = ok && demo::WriteText(dir / "Buttons.res", script) && demo::WriteText(dir / "MenuButtons.xml", layout) &&
         demo::WriteText(dir / "AboutPanel.xml", AboutPanelLayout()) &&
         demo::WriteBytes(root / "Data/Sounds/over.wav", over.data(), over.size());
    // Hovered buttons ask for the pointing finger; it taps like the hand.
    ok = ok && demo::WriteText(root / "data/hardware_cursors/finger.xml",
                               "<cursor xhot=\"11\" yhot=\"1\">\n\t<frame path=\"hand_0.png\"/>\n"
                               "\t<frame path=\"hand_1.png\"/>\n</cursor>\n");
    return ok;
}

// The exit dialog's confirming button, which closes it with a result; a button in one of the menu
// buttons' looks, for the player dialogs.
namespace demo {
std::string ExitConfirmButtonCtrl(int ctrlId, int x, int y) {
    return DemoButtonCtrl("close", ctrlId, x, y, kCloseW, kCloseH, "Leave",
                          "      <close_dialog_by_click>exit_dialog</close_dialog_by_click>\n", "button_ok");
}

// A button of the close look (96 x 28) with its own name, caption token and extra keys.
std::string MenuCloseLookButtonCtrl(int ctrlId, int x, int y, const std::string& token, const std::string& extra,
                                    const std::string& name) {
    return DemoButtonCtrl("close", ctrlId, x, y, kCloseW, kCloseH, token, extra, name);
}

// A button of the row look (88 x 28) with its own name, caption token and extra keys.
std::string MenuRowLookButtonCtrl(int ctrlId, int x, int y, const std::string& token, const std::string& extra,
                                  const std::string& name) {
    return DemoButtonCtrl("row", ctrlId, x, y, kRowW, kCloseH, token, extra, name);
}

// A side button of the main menu (116 x 28, the side look) with its name, caption token and extra keys.
std::string MenuSideButtonCtrl(int ctrlId, int x, int y, const std::string& token, const std::string& extra,
                               const std::string& name) {
    return DemoButtonCtrl("side", ctrlId, x, y, kSideW, kSideH, token, extra, name);
}

std::string MenuLookButtonCtrl(const std::string& look, int ctrlId, int x, int y, int w, int h, const std::string& token,
                               const std::string& name, const std::string& extra) {
    return DemoButtonCtrl(look, ctrlId, x, y, w, h, token, extra, name);
}

}  // namespace demo
