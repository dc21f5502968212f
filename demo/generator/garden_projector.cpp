// The garden's projector (after the "garden_objects" steps, whose files it extends, and after
// "game_screen", whose layout gains "ButtonSkip"): a click on it sends "GBM_PLAYCUTSCENE" with the
// declared movie "garden_film", which plays full screen in the cut-scene dialog: the intro movie
// with its line of text above the bottom strip, so that the find list stays readable under it. The
// movie shows the game screen's skip button when it starts (step "movies_skip_button"), and a click
// on it ends the cut scene.
#include <stb_image_write.h>

#include <cmath>
#include <string>
#include <vector>

#include "DemoStep.h"

namespace {

constexpr int kProjectorWidth = 48, kProjectorHeight = 44;

// A film projector: a dark body with two film reels on top and a bright lens at its front.
bool ProjectorWritePicture(const std::filesystem::path& path) {
    std::vector<unsigned char> px(static_cast<size_t>(kProjectorWidth) * kProjectorHeight * 4, 0);
    auto put = [&](int x, int y, unsigned char r, unsigned char g, unsigned char b) {
        unsigned char* p = &px[(static_cast<size_t>(y) * kProjectorWidth + x) * 4];
        p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
    };
    for (int y = 0; y < kProjectorHeight; ++y)
        for (int x = 0; x < kProjectorWidth; ++x) {
            const float reelA = std::hypot(x - 13.5f, y - 9.5f), reelB = std::hypot(x - 31.5f, y - 9.5f);
            const bool body = x >= 4 && x < 40 && y >= 18 && y < 40;
            const bool lens = x >= 40 && x < 47 && y >= 23 && y < 33;
            if (reelA < 9 || reelB < 9) {
                const bool hub = reelA < 2.5f || reelB < 2.5f;
                const bool rim = (reelA > 7.5f && reelA < 9) || (reelB > 7.5f && reelB < 9);
                if (hub || rim) put(x, y, 200, 200, 210);
                else put(x, y, 60, 60, 70);
            } else if (lens) {
                put(x, y, 250, 240, 170);
            } else if (body) {
                const bool edge = x == 4 || x == 39 || y == 18 || y == 39;
                if (edge) put(x, y, 25, 25, 30);
                else put(x, y, 70, 75, 90);
            }
        }
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), kProjectorWidth, kProjectorHeight, 4, px.data(), kProjectorWidth * 4) !=
           0;
}

// Each click plays the cut scene; the second state goes back to the first.
const char* const kProjectorDescription =
    "<Object>\n\t<name>projector</name>\n\t<type>projector</type>\n\t<layer>11</layer>\n\t<states>\n"
    "\t\t<states><sprite>spt_projector</sprite><mode>Click</mode><messages><message name=\"ENGINE\">"
    "<msg>GBM_PLAYCUTSCENE</msg><str1>garden_film</str1></message></messages></states>\n"
    "\t\t<states><sprite>spt_projector</sprite><mode>Click</mode><messages><message name=\"ENGINE\">"
    "<msg>GBM_PLAYCUTSCENE</msg><str1>garden_film</str1></message></messages>"
    "<jump_to_state>0</jump_to_state></states>\n"
    "\t</states>\n</Object>\n";

// Below the looping clip, above the winch, outside the mini window.
const char* const kProjectorScene =
    "\t\t\t\t<object><name>projector</name><position><x>704</x><y>236</y></position><visible>1</visible></object>\n";

// The skip button of the game screen, in the top right corner, hidden until a movie shows it.
const char* const kProjectorSkipButton =
    "    <ctrl>\n      <class_name>CButton</class_name>\n      <type>Button</type>\n      <name>ButtonSkip</name>\n"
    "      <id>31</id>\n      <pos x=\"900\" y=\"16\"/>\n      <size x=\"96\" y=\"28\"/>\n"
    "      <sprites><spt>spt_btn_close_0</spt><spt>spt_btn_close_1</spt><spt>spt_btn_close_2</spt>"
    "<spt>spt_btn_close_3</spt><spt>spt_btn_close_4</spt></sprites>\n"
    "      <visible>0</visible>\n      <enable>0</enable>\n"
    "      <btn_text token=\"Skip\">\n        <font type=\"normal\" color=\"FFF2EAD2\">system</font>\n"
    "        <font type=\"hover\" color=\"FFFFE070\">system</font>\n"
    "        <align>TS_ALIGNHCENTER|TS_ALIGNVCENTER</align>\n      </btn_text>\n    </ctrl>\n";

std::string ProjectorSpriteEntry() {
    return "Texture tex_spt_projector\n{\n  filename = \"data/Maps/garden/Textures/projector.png\"\n}\n\n"
           "Sprite spt_projector\n{\n  texture = tex_spt_projector\n  rect = 0, 0, " +
           std::to_string(kProjectorWidth) + ", " + std::to_string(kProjectorHeight) + "\n}\n\n";
}

}  // namespace

DEMO_STEP(garden_objects_projector) {
    const std::filesystem::path garden = root / "data/Maps/garden";
    std::string objectsRes;
    if (!demo::ReadText(garden / "Objects.res", objectsRes)) return false;
    return ProjectorWritePicture(garden / "Textures/projector.png") &&
           demo::WriteText(garden / "Objects.res", objectsRes + ProjectorSpriteEntry()) &&
           demo::WriteText(garden / "Objects/projector.xml", kProjectorDescription) &&
           demo::InsertBeforeLast(garden / "Objects.xml", "</Objects>",
                                  "\t<Object name=\"projector\" type=\"projector\">"
                                  "data/Maps/garden/Objects/projector.xml</Object>\n") &&
           demo::InsertBeforeLast(garden / "Subs/sub0/game0.xml", "\t\t\t</objects>", kProjectorScene) &&
           demo::InsertBeforeLast(root / "Data/Gui/Hiding/main.xml", "</ctrls>", kProjectorSkipButton);
}

// The intro movie, written by "movies", shows the game screen's skip button when it starts (the
// menu's layouts have none, so it changes nothing there).
DEMO_STEP(movies_skip_button) {
    return demo::ReplaceFirst(root / "Data/Scripts/Objects/Tarvex_Movie/demo_intro.xml", "<Scene><life_time>9</life_time>",
                              "<Scene><life_time>9</life_time><button_skip_action>1</button_skip_action>");
}

// The garden's film: the intro movie as "movies_skip_button" leaves it, its line of text raised from
// the bottom strip (where the find list stands) to just above it.
DEMO_STEP(movies_skip_button_garden_film) {
    const std::filesystem::path dir = root / "Data/Scripts/Objects/Tarvex_Movie";
    std::string film;
    const std::string line = "<create_position x=\"212\" y=\"700\"/><enable_time>0.2</enable_time>";
    if (!demo::ReadText(dir / "demo_intro.xml", film)) return false;
    const size_t at = film.find(line);
    if (at == std::string::npos) return false;
    film.replace(at, line.size(), "<create_position x=\"212\" y=\"636\"/><enable_time>0.2</enable_time>");
    return demo::WriteText(dir / "garden_film.xml", film) &&
           demo::InsertBeforeLast(dir / "Declared.xml", "</Movies_array>",
                                  "<Movie><Name>garden_film</Name><Dir>Data/Scripts/Objects/Tarvex_Movie/garden_film.xml"
                                  "</Dir></Movie>");
}
