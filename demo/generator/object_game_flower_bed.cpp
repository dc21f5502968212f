// The flower bed's game: a bed of three sprouts in the garden's upper left opens game 22, an object
// game (game type 3000) in the mini window, its "path" the scene of its buds (no inside phase). Three closed buds stand in a row; a click opens a bud,
// and once all three bloom the game is won and the window closes. Its skip file opens the buds one
// per frame. The step extends the garden's files, so its name sorts after theirs.
#include <stb_image_write.h>

#include <string>
#include <vector>

#include "DemoStep.h"

namespace {

struct FlowerColour {
    int r, g, b;
};

constexpr int kBedX = 84, kBedY = 180, kBedW = 64, kBedH = 48;
constexpr int kBudSide = 64, kBudY = 300;
constexpr int kBudX[] = {330, 470, 610};
const char* const kBudNames[] = {"bud_left", "bud_middle", "bud_right"};
// The mini window's frame lies at layer 1000 of the game's stage: the buds stand above it.
constexpr int kBudLayer = 1100;

unsigned char FlowerChannel(int value) { return static_cast<unsigned char>(value < 0 ? 0 : value > 255 ? 255 : value); }

bool WriteFlowerPicture(const std::filesystem::path& path, int w, int h, FlowerColour (*colourAt)(int, int)) {
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const FlowerColour c = colourAt(x, y);
            unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = FlowerChannel(c.r), p[1] = FlowerChannel(c.g), p[2] = FlowerChannel(c.b), p[3] = 255;
        }
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), w, h, 4, px.data(), w * 4) != 0;
}

// Brown soil with three green sprouts.
FlowerColour BedColour(int x, int y) {
    const bool sprout = y < 30 && (x % 21) >= 8 && (x % 21) < 13;
    if (sprout) return {60, 170, 60};
    return y >= 30 ? FlowerColour{110, 70, 40} : FlowerColour{90, 60, 35};
}

// A closed bud: a dark green square with a lighter green bulb in its middle.
FlowerColour ClosedBudColour(int x, int y) {
    const int dx = x - kBudSide / 2, dy = y - kBudSide / 2;
    return dx * dx + dy * dy < 22 * 22 ? FlowerColour{70, 150, 50} : FlowerColour{30, 80, 30};
}

// An open bloom: pink petals round a yellow heart on the same dark green.
FlowerColour OpenBudColour(int x, int y) {
    const int dx = x - kBudSide / 2, dy = y - kBudSide / 2, d = dx * dx + dy * dy;
    if (d < 8 * 8) return {240, 210, 60};
    if (d < 28 * 28) return {230, 110, 170};
    return {30, 80, 30};
}

std::string FlowerSprite(const std::string& name, const std::string& file, int w, int h) {
    return "Texture tex_" + name + "\n{\n  filename = \"" + file + "\"\n}\n\nSprite " + name + "\n{\n  texture = tex_" +
           name + "\n  rect = 0, 0, " + std::to_string(w) + ", " + std::to_string(h) + "\n}\n\n";
}

std::string BudDescription(const std::string& name) {
    return "<Object>\n\t<name>" + name + "</name>\n\t<type>" + name + "</type>\n\t<layer>" + std::to_string(kBudLayer) +
           "</layer>\n\t<states>\n"
           "\t\t<states><sprite>spt_bud_closed</sprite><mode>Click</mode><sound_fx>click</sound_fx></states>\n"
           "\t\t<states><sprite>spt_bud_open</sprite><mode>Wait</mode></states>\n\t</states>\n</Object>\n";
}

const char* const kSkipPath = "data/Maps/garden/Subs/sub0/game22_skip.xml";
const char* const kScenePath = "data/Maps/garden/Subs/sub0/game22.xml";

// One step per bud, each done when its bud has opened.
std::string SkipSequence() {
    std::string text = "<steps size=\"3\">\n";
    for (const char* bud : kBudNames)
        text += std::string("\t<step><type>iterate_obj</type><object_name>") + bud +
                "</object_name><complited_conditions size=\"1\"><condition name=\"" + bud +
                "\" state=\"1\"/></complited_conditions></step>\n";
    return text + "</steps>\n";
}

std::string BudScene() {
    std::string objects;
    for (size_t i = 0; i < std::size(kBudNames); ++i)
        objects += std::string("\t\t\t\t<object><name>") + kBudNames[i] + "</name><position><x>" +
                   std::to_string(kBudX[i]) + "</x><y>" + std::to_string(kBudY) + "</y></position></object>\n";
    return "<Scene>\n\t<fields size=\"1\">\n\t\t<field>\n\t\t\t<index>0</index>\n\t\t\t<objects size=\"3\">\n" + objects +
           "\t\t\t</objects>\n\t\t</field>\n\t</fields>\n</Scene>\n";
}

std::string FlowerGame() {
    return std::string("\t\t\t\t<Game>\n\t\t\t\t\t<n>22</n>\n\t\t\t\t\t<game_type>3000</game_type>\n"
                       "\t\t\t\t\t<game_params size=\"1\"><action>skip_config:") +
           kSkipPath + "</action></game_params>\n\t\t\t\t\t<path>" + kScenePath +
           "</path>\n\t\t\t\t\t<sub_game>1</sub_game>\n"
           "\t\t\t\t\t<game_behavior size=\"1\"><action>game</action></game_behavior>\n" +
           demo::IterateAtGameEnd("flower_bed") + "\t\t\t\t</Game>\n";
}

}  // namespace

DEMO_STEP(object_game_flower_bed) {
    const std::filesystem::path garden = root / "data/Maps/garden";
    const std::string textures = "data/Maps/garden/Textures/";
    if (!WriteFlowerPicture(root / (textures + "flower_bed.png"), kBedW, kBedH, BedColour) ||
        !WriteFlowerPicture(root / (textures + "bud_closed.png"), kBudSide, kBudSide, ClosedBudColour) ||
        !WriteFlowerPicture(root / (textures + "bud_open.png"), kBudSide, kBudSide, OpenBudColour))
        return false;
    const std::string res = "\n; The flower bed and its object game's buds, closed and open.\n" +
                            FlowerSprite("spt_flower_bed", textures + "flower_bed.png", kBedW, kBedH) +
                            FlowerSprite("spt_bud_closed", textures + "bud_closed.png", kBudSide, kBudSide) +
                            FlowerSprite("spt_bud_open", textures + "bud_open.png", kBudSide, kBudSide);
    std::string objectsRes, mainXml;
    if (!demo::ReadText(garden / "Objects.res", objectsRes) || !demo::ReadText(garden / "main.xml", mainXml))
        return false;
    if (!demo::AddMiniWindowEntry(mainXml, "flower_bed", 22) || !demo::CountOneMore(mainXml, "Games")) return false;
    const size_t gamesEnd = mainXml.find("\t\t\t</Games>");
    if (gamesEnd == std::string::npos) return false;
    mainXml.insert(gamesEnd, FlowerGame());
    std::string objects =
        "\t<Object name=\"flower_bed\" type=\"flower_bed\">data/Maps/garden/Objects/flower_bed.xml</Object>\n";
    for (const char* bud : kBudNames) {
        const std::string file = std::string("data/Maps/garden/Objects/") + bud + ".xml";
        if (!demo::WriteText(root / file, BudDescription(bud))) return false;
        objects += std::string("\t<Object name=\"") + bud + "\" type=\"" + bud + "\">" + file + "</Object>\n";
    }
    const std::string scene = "\t\t\t\t<object><name>flower_bed</name><position><x>" + std::to_string(kBedX) +
                              "</x><y>" + std::to_string(kBedY) + "</y></position><visible>1</visible></object>\n";
    return demo::WriteText(garden / "Objects.res", objectsRes + res) &&
           demo::WriteText(garden / "Objects/flower_bed.xml", demo::WindowGameOpener("flower_bed", "spt_flower_bed")) &&
           demo::InsertBeforeLast(garden / "Objects.xml", "</Objects>", objects) &&
           demo::InsertBeforeLast(garden / "Subs/sub0/game0.xml", "\t\t\t</objects>", scene) &&
           demo::WriteText(root / kScenePath, BudScene()) && demo::WriteText(root / kSkipPath, SkipSequence()) &&
           demo::WriteText(garden / "main.xml", mainXml);
}
