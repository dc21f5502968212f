// The demo's game screen (interface layout 2): the right menu with the hint button (it waits beyond the
// right edge and slides in by its second-position delta when the location starts), the
// score and time texts on a dark plate under it, and the mini window's close and skip buttons (hidden until a mini window opens; the
// skip's face fills as its charge grows). It has no global-map dialog,
// so the location starts its stored or default game directly.
#include <string>

#include "DemoStep.h"
#include "GardenArt.h"

namespace {

// A small button; a caption token, when given, is written on it; a hidden one waits until play shows it;
// one its owner draws is left out of the screen's own drawing.
std::string GameScreenButton(const char* name, int id, int x, int y, const char* caption = nullptr,
                             bool hidden = false, int width = 96, int height = 28, bool ownerDrawn = false) {
    std::string ctrl = std::string("    <ctrl>\n      <class_name>CButton</class_name>\n      <type>Button</type>\n      <name>") +
                       name + "</name>\n      <id>" + std::to_string(id) + "</id>\n      <pos x=\"" + std::to_string(x) +
                       "\" y=\"" + std::to_string(y) +
                       "\"/>\n      <size x=\"" + std::to_string(width) + "\" y=\"" + std::to_string(height) +
                       "\"/>\n      <sprites><spt>spt_btn_close_0</spt><spt>spt_btn_close_1</spt>"
                       "<spt>spt_btn_close_2</spt><spt>spt_btn_close_3</spt><spt>spt_btn_close_4</spt></sprites>\n";
    if (hidden) ctrl += "      <visible>0</visible>\n";
    if (ownerDrawn) ctrl += "      <manual_render>1</manual_render>\n";
    if (caption)
        ctrl += std::string("      <btn_text token=\"") + caption +
                "\">\n        <font type=\"normal\" color=\"FFF2EAD2\">system</font>\n"
                "        <font type=\"hover\" color=\"FFFFE070\">system</font>\n"
                "        <align>TS_ALIGNHCENTER|TS_ALIGNVCENTER</align>\n      </btn_text>\n";
    return ctrl + "    </ctrl>\n";
}

// The mini window's skip button: a clip button of the skip's charge, its active face filling its
// disabled one from the left as the charge grows (the fill is clipped to the button's place in the
// layout, where it stays: below the window's frame) and taking the player's click once full; its
// caption is drawn over the window's blackout. The window's sub-game block gives its four looks.
std::string GameScreenSkipButton() {
    return "    <ctrl>\n      <class_name>CClipButton</class_name>\n      <type>Button</type>\n"
           "      <name>SkipMiniWindowBtn</name>\n      <id>3</id>\n      <pos x=\"454\" y=\"638\"/>\n"
           "      <size x=\"96\" y=\"32\"/>\n      <control>skip</control>\n"
           "      <ClipRectangle>454|638|96|32</ClipRectangle>\n"
           "      <RenderTextOverAll>1</RenderTextOverAll>\n      <visible>0</visible>\n"
           "      <btn_text token=\"Skip\">\n        <font type=\"normal\" color=\"FFF2EAD2\">system</font>\n"
           "        <font type=\"hover\" color=\"FFFFE070\">system</font>\n"
           "        <align>TS_ALIGNHCENTER|TS_ALIGNVCENTER</align>\n      </btn_text>\n    </ctrl>\n";
}

// A line of the right menu, centred on its plate in the small font, so that it fits beside the
// scene's right edge and reads on a light room as on the lawn.
std::string GameScreenText(const char* name, int id, int x, int y) {
    return std::string("    <ctrl>\n      <class_name>CText</class_name>\n      <type>Text</type>\n      <name>") + name +
           "</name>\n      <id>" + std::to_string(id) + "</id>\n      <pos x=\"" + std::to_string(x) + "\" y=\"" +
           std::to_string(y) + "\"/>\n      <size x=\"96\" y=\"22\"/>\n      <font_name>fnt_system</font_name>\n" +
           "      <align>2</align>\n    </ctrl>\n";
}

// The plate under the score and time lines: deep blue with a golden rim, as the banners are.
constexpr int kScorePlateW = 96, kScorePlateH = 52;

bool GameScreenWritePlate(const std::filesystem::path& file) {
    using namespace demo;
    ArtCanvas canvas(kScorePlateW, kScorePlateH);
    const ArtShape plate = ArtBox(1, 1, kScorePlateW - 1, kScorePlateH - 1, 8);
    canvas.Fill(plate, ArtRgb(22, 34, 78, 0.92f));
    canvas.Outline(plate, 2.0f, ArtRgb(214, 176, 88));
    return canvas.WritePicture(file);
}

const char* const kScorePlateControl =
    "    <ctrl>\n      <type>BackGround</type>\n      <name>score_plate</name>\n      <pos x=\"0\" y=\"74\"/>\n"
    "      <size x=\"96\" y=\"52\"/>\n      <sprites><spt>spt_score_plate</spt></sprites>\n    </ctrl>\n";

const char* const kScorePlateSprite =
    "Texture tex_score_plate\n{\n  filename = \"Data/Gui/Hiding/score_plate.png\"\n}\n\n"
    "Sprite spt_score_plate\n{\n  texture = tex_score_plate\n  rect = 0, 0, 96, 52\n}\n";

// The mini window's close button: the size of its looks (the window's sub-game block), so that
// they are drawn as they are, inside the window's frame. It hangs under the window's game and is
// drawn with it (so it shrinks and fades with the window), never by the game screen at its own place.
constexpr int kCloseSize = 32;

const char* const kGameScreenHead =
    "<gui name=\"game_screen\">\n  <Resources>Data/Gui/Hiding/main.res</Resources>\n  <pos x=\"0\" y=\"0\"/>\n  <ctrls>\n";
const char* const kGameScreenTail = "  </ctrls>\n</gui>\n";

}  // namespace

DEMO_STEP(game_screen) {
    // "ButtonMenu" stands on the screen itself, with the in-game menu (step scenes_menu).
    const std::string rightMenu = std::string(kGameScreenHead) + GameScreenButton("ButtonHint", 2, 0, 40, "Hint") + kScorePlateControl +
                                  GameScreenText("text_scores", 3, 0, 78) + GameScreenText("text_time_left", 4, 0, 101) +
                                  kGameScreenTail;
    const std::string main = std::string(kGameScreenHead) +
                             "    <ctrl>\n      <type>BackGround</type>\n      <name>right_menu</name>\n"
                             "      <id>1</id>\n      <pos x=\"1160\" y=\"120\"/>\n      <size x=\"110\" y=\"160\"/>\n"
                             // The control centre draws the right menu in its interface layer.
                             "      <manual_render>1</manual_render>\n"
                             "      <delta_second x=\"-250\" y=\"0\"/>\n"
                             "      <ext_path>Data/Gui/Hiding/RightMenu.xml</ext_path>\n    </ctrl>\n" +
                             GameScreenButton("CloseMiniWindowBtn", 2, 1000, 20, nullptr, true, kCloseSize, kCloseSize, true) +
                             GameScreenSkipButton() + kGameScreenTail;
    const std::filesystem::path dir = root / "Data/Gui/Hiding";
    return GameScreenWritePlate(dir / "score_plate.png") &&
           demo::WriteText(dir / "main.res", std::string("; The game screen's interface resources.\n"
                                                         "Include \"Data/Gui/Authorize/Buttons.res\"\n") +
                                                 kScorePlateSprite) &&
           demo::WriteText(dir / "main.xml", main) && demo::WriteText(dir / "RightMenu.xml", rightMenu);
}
