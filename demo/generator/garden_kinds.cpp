// The garden's animated object and its film screen (after the "garden_objects" and
// "scenes_animations" steps, whose files it extends; the step's name sorts after both and after
// "movies"): a fire drawn by an animated object from a generated flame strip, and an outdoor film
// screen on two legs over the lawn, which plays the demo clip once each time it is clicked. And
// the hint particle's travel parameters on the game screen's hint button, once the game screen's
// layout (written by "scenes_loading") has a control "ButtonHint".
#include <stb_image_write.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DemoStep.h"
#include "GardenArt.h"

namespace {

constexpr int kGardenFireWidth = 32;
constexpr int kGardenFireHeight = 48;
constexpr int kGardenFireFrames = 6;
// The flame's colour per frame (RGB): every one bright red, some green, little blue.
constexpr uint32_t kGardenFireColours[kGardenFireFrames] = {0xFF6010, 0xFF8020, 0xF0A030,
                                                            0xFF7018, 0xE85010, 0xFFB040};

// Six frames side by side: a flame (a drop narrowing upward, its height flickering from frame to
// frame) in the frame's colour, transparent around it.
bool WriteGardenFireStrip(const std::filesystem::path& path) {
    const int w = kGardenFireWidth * kGardenFireFrames, h = kGardenFireHeight;
    std::vector<unsigned char> px(size_t(w) * h * 4, 0);
    for (int frame = 0; frame < kGardenFireFrames; ++frame) {
        const float top = 6.0f + float(frame % 3) * 4.0f;  // the flame's tip
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < kGardenFireWidth; ++x) {
                if (float(y) < top) continue;
                const float t = (float(y) - top) / (float(h) - top);  // 0 at the tip, 1 at the base
                const float half = 2.0f + 12.0f * t;
                if (std::abs(float(x) - 15.5f) > half) continue;
                unsigned char* p = &px[(size_t(y) * w + size_t(frame * kGardenFireWidth + x)) * 4];
                const uint32_t rgb = kGardenFireColours[frame];
                p[0] = (rgb >> 16) & 0xFF, p[1] = (rgb >> 8) & 0xFF, p[2] = rgb & 0xFF, p[3] = 0xFF;
            }
    }
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    return stbi_write_png(path.string().c_str(), w, h, 4, px.data(), w * 4) != 0;
}

const char* kGardenFireScript =
    "; The garden's fire: six flame frames, looping.\n"
    "Texture tex_garden_fire\n{\n  filename = \"data/Scripts/Animations/garden_fire.png\"\n}\n"
    "Animation anim_garden_fire\n{\n  texture = tex_garden_fire\n  rect = 0, 0, 32, 48\n  hotspot = 16, 48\n"
    "  frames = 6\n  fps = 12\n  mode = FORWARD, LOOP\n}\n";

const char* kGardenFireDescription =
    "<Object>\n\t<name>fire</name>\n\t<type>fire</type>\n\t<layer>11</layer>\n"
    "\t<animation_descs>\n\t\t<animation><name>idle</name><states><action>garden_fire</action></states></animation>\n"
    "\t</animation_descs>\n</Object>\n";

// The scene's new objects: the fire (kind 1) by the lamp and the film screen, which plays its clip
// when it is clicked.
const char* kGardenKindsScene =
    "\t\t\t\t<object><name>fire</name><type>1</type><position><x>420</x><y>520</y></position>"
    "<visible>1</visible></object>\n"
    "\t\t\t\t<object><name>film_screen</name><position><x>628</x><y>108</y></position></object>\n";

// The film screen: a dark wooden frame round a slate-grey sheet, on two legs; the clip (128 x 96)
// plays on the sheet, 12 pixels inside the frame's outer edge.
constexpr int kScreenW = 152, kScreenH = 140, kScreenFrameBottom = 116;

bool WriteGardenFilmScreen(const std::filesystem::path& file) {
    using namespace demo;
    ArtCanvas canvas(kScreenW, kScreenH);
    const ArtColour wood = ArtRgb(92, 58, 32), dark = ArtRgb(54, 34, 20);
    for (const float x : {22.0f, 130.0f}) canvas.Fill(ArtBox(x - 4, 60, x + 4, kScreenH - 1, 2), wood);
    const ArtShape frame = ArtBox(1, 1, kScreenW - 1, kScreenFrameBottom, 5);
    canvas.Fill(frame, wood);
    canvas.Outline(frame, 2.0f, dark);
    canvas.Fill(ArtBox(10, 10, kScreenW - 10, kScreenFrameBottom - 6, 2), ArtRgb(44, 50, 60));
    return canvas.WritePicture(file);
}

// A click on the screen plays the clip once (its click animation); a click while it plays is let be.
const char* const kGardenFilmScreenDescription =
    "<Object>\n\t<name>film_screen</name>\n\t<type>film_screen</type>\n\t<layer>0</layer>\n"
    "\t<states size=\"1\">\n\t\t<states>\n\t\t\t<sprite>spt_film_screen</sprite>\n"
    "\t\t\t<click_anim>garden_clip</click_anim>\n\t\t</states>\n"
    "\t</states>\n</Object>\n";

const char* const kGardenFilmScreenSprite =
    "Texture tex_film_screen\n{\n  filename = \"data/Maps/garden/Textures/film_screen.png\"\n}\n\n"
    "Sprite spt_film_screen\n{\n  texture = tex_film_screen\n  rect = 0, 0, 152, 140\n}\n\n";

// The garden's clip: the demo clip with its alpha companion (its corners transparent) played once,
// its two seconds, on the screen's sheet 12 pixels inside the frame.
const char* const kGardenClipMovie =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Scene><life_time>2</life_time><Layers>"
    "<Layer><movie_avi>Data/Video/demo_clip.mkv</movie_avi><create_anim_position x=\"12\" y=\"12\"/>"
    "<virtual_video_size x=\"128\" y=\"96\"/><enable_time>0</enable_time><life_time>2</life_time>"
    "<alpha_enable_coeff>5000</alpha_enable_coeff></Layer></Layers></Scene>\n";

bool WriteGardenClipMovie(const std::filesystem::path& movies) {
    return demo::WriteText(movies / "garden_clip.xml", kGardenClipMovie) &&
           demo::InsertBeforeLast(movies / "Declared.xml", "</Movies_array>",
                                  "<Movie><Name>garden_clip</Name><Dir>Data/Scripts/Objects/Tarvex_Movie/garden_clip.xml"
                                  "</Dir></Movie>");
}

std::string ReadGardenFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}


// The hint button's travel: the "Get_Hint" particle flying at half the curve per second through a
// point above the middle of the screen, drawn anew within 80 pixels each time.
const char* kGardenHintButtonParams =
    "\n      <move_particle_name>Get_Hint</move_particle_name>"
    "\n      <move_particle_speed>0.5</move_particle_speed>"
    "\n      <move_particle_first_target_pos>512x200</move_particle_first_target_pos>"
    "\n      <move_particle_first_target_pos_deviation>80</move_particle_first_target_pos_deviation>";

}  // namespace

DEMO_STEP(scenes_loading_hint) {
    // "ButtonHint" stands in the game screen's layout or in its right menu.
    for (const char* file : {"main.xml", "RightMenu.xml"}) {
        const std::filesystem::path layout = root / "Data/Gui/Hiding" / file;
        if (!std::filesystem::exists(layout)) continue;
        std::string content = ReadGardenFile(layout);
        const std::string marker = "<name>ButtonHint</name>";
        const size_t at = content.find(marker);
        if (at == std::string::npos || content.find("<move_particle_name>") != std::string::npos) continue;
        content.insert(at + marker.size(), kGardenHintButtonParams);
        return demo::WriteText(layout, content);
    }
    return true;
}

DEMO_STEP(scenes_animations_garden) {
    const std::filesystem::path animations = root / "data/Scripts/Animations";
    const std::filesystem::path garden = root / "data/Maps/garden";
    std::string objectsRes;
    if (!demo::ReadText(garden / "Objects.res", objectsRes)) return false;
    return WriteGardenFireStrip(animations / "garden_fire.png") &&
           WriteGardenFilmScreen(garden / "Textures/film_screen.png") &&
           WriteGardenClipMovie(root / "Data/Scripts/Objects/Tarvex_Movie") &&
           demo::WriteText(garden / "Objects.res", objectsRes + kGardenFilmScreenSprite) &&
           demo::WriteText(garden / "Objects/film_screen.xml", kGardenFilmScreenDescription) &&
           demo::InsertBeforeLast(garden / "Objects.xml", "</Objects>",
                                  "\t<Object name=\"film_screen\" type=\"film_screen\">"
                                  "data/Maps/garden/Objects/film_screen.xml</Object>\n") &&
           demo::WriteText(animations / "garden_fire.res", kGardenFireScript) &&
           demo::WriteText(animations / "garden_fire.xml",
                           "<Animation>\n  <Resource path=\"data/Scripts/Animations/garden_fire.res\">\n"
                           "    <part><name>anim_garden_fire</name></part>\n  </Resource>\n</Animation>\n") &&
           demo::InsertBeforeLast(animations / "Animations.xml", "</Animations>",
                                    "  <Animation><name>garden_fire</name>"
                                    "<path>data/Scripts/Animations/garden_fire.xml</path></Animation>\n") &&
           demo::WriteText(garden / "Objects/fire.xml", kGardenFireDescription) &&
           demo::InsertBeforeLast(garden / "Objects.xml", "</Objects>",
                                    "\t<Object name=\"fire\" type=\"fire\">data/Maps/garden/Objects/fire.xml</Object>\n") &&
           demo::InsertBeforeLast(garden / "Subs/sub0/game0.xml", "\t\t\t</objects>", kGardenKindsScene);
}
