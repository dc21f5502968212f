// The demo's declared movies: the list, "demo_intro" (the main menu's intro movie: a star sprite
// fading in, moved, turned and grown by its script, a localised line of text, the demo clip with
// its alpha companion and a sparkle emitter over a half-dark backdrop) and "demo_loop" (the clip
// and a turning star, looping, for a location), and the star's texture.
#include <stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

#include "DemoStep.h"

namespace {

constexpr int kDemoStarSize = 48;

std::string DemoMoviePoint(const char* key, int x, int y) {
    return std::string("<") + key + " x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>";
}

std::string DemoMovieAction(const char* type, const char* coeff, const char* onTime, const std::string& target) {
    return std::string("<action><type>") + type + "</type><coeff>" + coeff + "</coeff><on_time>" + onTime +
           "</on_time>" + target + "</action>";
}

// The star: one solid colour, so that its turn leaves its look alone and its place is easy to find.
bool WriteDemoStar(const std::filesystem::path& path) {
    std::vector<uint32_t> pixels(size_t(kDemoStarSize) * kDemoStarSize, 0xFFC030FFu);  // RGBA bytes FF 30 C0 FF
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), kDemoStarSize, kDemoStarSize, 4, pixels.data(), kDemoStarSize * 4) != 0;
}

std::string DemoIntroScene() {
    const std::string star =
        "<Layer><resource>Data/Textures/Movies/star.png</resource>" + DemoMoviePoint("create_position", 200, 560) +
        DemoMoviePoint("hot_spot_position", 24, 24) +
        "<enable_time>0</enable_time><life_time>9</life_time><alpha_enable_coeff>5</alpha_enable_coeff>"
        "<affine_behavior>" +
        DemoMovieAction("move", "1", "0.2", DemoMoviePoint("move_position", 760, 560)) +
        DemoMovieAction("rotate", "1", "0.2", "<rotation>3.14159</rotation>") +
        DemoMovieAction("scale", "0.5", "1.2", "<scale>1.5</scale>") +
        "</affine_behavior></Layer>";
    const std::string text = "<Layer>" + DemoMoviePoint("create_position", 212, 700) +
                             "<enable_time>0.2</enable_time><life_time>9</life_time>"
                             "<resource_text>DemoWelcome</resource_text>"
                             "<textbox><CParams><parameter>width</parameter><value>600</value></CParams>"
                             "<CParams><parameter>height</parameter><value>50</value></CParams></textbox></Layer>";
    const std::string clip = "<Layer><movie_avi>Data/Video/demo_clip.mkv</movie_avi>" +
                             DemoMoviePoint("create_anim_position", 600, 300) +
                             DemoMoviePoint("virtual_video_size", 192, 144) +
                             "<enable_time>0</enable_time><life_time>9</life_time><loop>1</loop>"
                             "<alpha_enable_coeff>5000</alpha_enable_coeff></Layer>";
    const std::string sparkle = "<Layer><particle>sparkle</particle>" + DemoMoviePoint("create_fx_position", 300, 330) +
                                "<enable_time>0.5</enable_time><life_time>9</life_time></Layer>";
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Scene><life_time>9</life_time>"
           "<black_alpha_max>128</black_alpha_max><Layers>" +
           star + text + clip + sparkle + "</Layers></Scene>\n";
}

// The loop: the demo clip with its alpha companion (its corners transparent) and the star turning
// and bobbing beside it; drawn at the place of the object that plays it.
std::string DemoLoopScene() {
    const std::string clip = "<Layer><movie_avi>Data/Video/demo_clip.mkv</movie_avi>" +
                             DemoMoviePoint("create_anim_position", 0, 0) + DemoMoviePoint("virtual_video_size", 128, 96) +
                             "<enable_time>0</enable_time><life_time>3600</life_time><loop>1</loop>"
                             "<alpha_enable_coeff>5000</alpha_enable_coeff></Layer>";
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Scene><life_time>3600</life_time><Layers>" + clip + "<Layer>"
           "<resource>Data/Textures/Movies/star.png</resource>" +
           DemoMoviePoint("create_position", 180, 40) + DemoMoviePoint("hot_spot_position", 24, 24) +
           "<life_time>3600</life_time><loop>1</loop><affine_behavior>" +
           DemoMovieAction("rotate", "2", "0", "<rotation>6.28318</rotation>") +
           DemoMovieAction("move", "1", "0", DemoMoviePoint("move_position", 180, 80)) +
           DemoMovieAction("move", "1", "1", DemoMoviePoint("move_position", 180, 40)) +
           "</affine_behavior></Layer></Layers></Scene>\n";
}

}  // namespace

DEMO_STEP(movies) {
    const auto dir = root / "Data/Scripts/Objects/Tarvex_Movie";
    return WriteDemoStar(root / "Data/Textures/Movies/star.png") &&
           demo::WriteText(dir / "Declared.xml",
                           "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Movies><Movies_array>"
                           "<Movie><Name>demo_intro</Name><Dir>Data/Scripts/Objects/Tarvex_Movie/demo_intro.xml</Dir></Movie>"
                           "<Movie><Name>demo_loop</Name><Dir>Data/Scripts/Objects/Tarvex_Movie/demo_loop.xml</Dir></Movie>"
                           "</Movies_array></Movies>\n") &&
           demo::WriteText(dir / "demo_intro.xml", DemoIntroScene()) && demo::WriteText(dir / "demo_loop.xml", DemoLoopScene());
}
