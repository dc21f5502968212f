// The painting's game: a small painting hangs in the garden's upper left; its click opens game 21,
// a 3 x 3 picture puzzle (game type 5) in the mini window. The picture is a quilt of nine coloured
// patches with a landscape stitched across them in dark thread (the sun, the hills, a house and a
// tree), so that a patch away from home breaks its lines; it is cut from a generated image in three
// looks: bright when a patch is home, dim when it is not, pale while it is under the pointer or
// picked. Two picked patches trade places in two flights
// with a sparkle each; swaps score with "click_score" and "double_swap_bonus", and the finishing
// time earns one of three bonuses. Runs after the garden's steps and adds to their files.
#include <stb_image_write.h>

#include <cmath>
#include <string>
#include <vector>

#include "DemoStep.h"

namespace {

struct PatchColour {
    int r, g, b;
};

// The patch of piece k (row by row); the demo test knows them too.
const PatchColour kPatches[9] = {{220, 60, 60},  {230, 150, 40}, {230, 220, 60}, {80, 200, 70},  {60, 200, 200},
                                 {60, 110, 220}, {150, 80, 220}, {220, 90, 180}, {140, 100, 60}};
constexpr int kPuzzleSide = 360, kCell = 120;
constexpr int kFieldX = 322, kFieldY = 204;
// The painting in the garden: a gold frame round the nine patches.
constexpr int kPaintingX = 180, kPaintingY = 96, kPaintingW = 64, kPaintingH = 48;

enum class Look { Home, Away, Over };

unsigned char Channel(int value) { return static_cast<unsigned char>(value < 0 ? 0 : value > 255 ? 255 : value); }

PatchColour InLook(const PatchColour& c, Look look) {
    switch (look) {
    case Look::Home: return c;
    case Look::Away: return {c.r * 55 / 100, c.g * 55 / 100, c.b * 55 / 100};
    case Look::Over: return {(c.r + 255) / 2, (c.g + 255) / 2, (c.b + 255) / 2};
    }
    return c;
}

// Whether the landscape's thread passes through (x, y) of the quilt: the sun's ring, the hills'
// line, the house with its roof and door, the tree's crown and trunk, and a bird. The thread keeps
// clear of each patch's middle (60, 70), where the demo test reads the patch's colour.
bool OnLandscapeThread(int x, int y) {
    const auto ring = [&](float cx, float cy, float r) {
        return std::abs(std::hypot(static_cast<float>(x) - cx, static_cast<float>(y) - cy) - r) <= 1.5f;
    };
    const auto segment = [&](float x0, float y0, float x1, float y1) {
        const float dx = x1 - x0, dy = y1 - y0, length = std::hypot(dx, dy);
        const float t = ((x - x0) * dx + (y - y0) * dy) / (length * length);
        if (t < 0 || t > 1) return false;
        return std::abs((x - x0) * dy - (y - y0) * dx) / length <= 1.5f;
    };
    const float hill = 200.0f + 25.0f * std::sin(static_cast<float>(x) * 6.2831853f / kPuzzleSide);
    const bool hills = std::abs(static_cast<float>(y) - hill) <= 1.5f && !(x > 80 && x < 220 && y > 225);
    const bool house = segment(80, 270, 220, 270) || segment(80, 340, 220, 340) || segment(80, 270, 80, 340) ||
                       segment(220, 270, 220, 340) || segment(70, 270, 150, 225) || segment(150, 225, 230, 270) ||
                       segment(135, 300, 165, 300) || segment(135, 300, 135, 340) || segment(165, 300, 165, 340);
    const bool tree = ring(305, 215, 30) || segment(300, 245, 300, 290) || segment(310, 245, 310, 290);
    const bool bird = segment(40, 30, 55, 40) || segment(55, 40, 70, 30);
    return ring(255, 75, 50) || hills || house || tree || bird;
}

// The quilt: each patch with a darker 6-pixel seam and a light stitch line across its top, and the
// landscape's thread across all of them.
bool WriteQuilt(const std::filesystem::path& path, Look look) {
    std::vector<unsigned char> px(static_cast<size_t>(kPuzzleSide) * kPuzzleSide * 4);
    for (int y = 0; y < kPuzzleSide; ++y)
        for (int x = 0; x < kPuzzleSide; ++x) {
            const int cx = x % kCell, cy = y % kCell;
            PatchColour c = InLook(kPatches[(y / kCell) * 3 + x / kCell], look);
            if (cx < 6 || cy < 6 || cx >= kCell - 6 || cy >= kCell - 6) c = {c.r * 7 / 10, c.g * 7 / 10, c.b * 7 / 10};
            else if (OnLandscapeThread(x, y)) c = {c.r * 3 / 10, c.g * 3 / 10, c.b * 3 / 10};
            else if (cy >= 18 && cy < 21 && (cx / 6) % 2 == 0) c = {c.r + 50, c.g + 50, c.b + 50};
            unsigned char* p = &px[(static_cast<size_t>(y) * kPuzzleSide + x) * 4];
            p[0] = Channel(c.r), p[1] = Channel(c.g), p[2] = Channel(c.b), p[3] = 255;
        }
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), kPuzzleSide, kPuzzleSide, 4, px.data(), kPuzzleSide * 4) != 0;
}

bool WritePainting(const std::filesystem::path& path) {
    std::vector<unsigned char> px(static_cast<size_t>(kPaintingW) * kPaintingH * 4);
    constexpr int kFrame = 5;
    for (int y = 0; y < kPaintingH; ++y)
        for (int x = 0; x < kPaintingW; ++x) {
            PatchColour c{200, 160, 60};
            if (x >= kFrame && y >= kFrame && x < kPaintingW - kFrame && y < kPaintingH - kFrame) {
                const int column = (x - kFrame) * 3 / (kPaintingW - 2 * kFrame);
                const int row = (y - kFrame) * 3 / (kPaintingH - 2 * kFrame);
                c = kPatches[row * 3 + column];
            }
            unsigned char* p = &px[(static_cast<size_t>(y) * kPaintingW + x) * 4];
            p[0] = Channel(c.r), p[1] = Channel(c.g), p[2] = Channel(c.b), p[3] = 255;
        }
    return stbi_write_png(path.string().c_str(), kPaintingW, kPaintingH, 4, px.data(), kPaintingW * 4) != 0;
}

std::string PuzzleSprite(const std::string& name, const std::string& file, int w, int h) {
    return "Texture tex_" + name + "\n{\n  filename = \"" + file + "\"\n}\n\nSprite " + name + "\n{\n  texture = tex_" +
           name + "\n  rect = 0, 0, " + std::to_string(w) + ", " + std::to_string(h) + "\n}\n\n";
}

std::string PuzzleDescription() {
    return "<Puzzle>\n\t<field_data><width>" + std::to_string(kPuzzleSide) + "</width><height>" +
           std::to_string(kPuzzleSide) + "</height><segments>9</segments><position><x>" + std::to_string(kFieldX) +
           "</x><y>" + std::to_string(kFieldY) + "</y></position></field_data>\n"
           "\t<active_image>spt_quilt_home</active_image>\n\t<inactive_image>spt_quilt_away</inactive_image>\n"
           "\t<over_image>spt_quilt_over</over_image>\n\t<user_sound1>click</user_sound1>\n</Puzzle>\n";
}

// Game 21's entry up to its end objects: the flights' sparkle (at a patch's middle) and speed, the
// swap scores, and the time bands (seconds).
const char* const kPuzzleGame =
    "\t\t\t\t<Game>\n\t\t\t\t\t<n>21</n>\n\t\t\t\t\t<game_type>5</game_type>\n"
    "\t\t\t\t\t<game_params size=\"12\"><action>particle:sparkle</action><action>effect_coeff:2</action>"
    "<action>effect_dx:60</action><action>effect_dy:60</action>"
    "<action>click_score:10</action><action>double_swap_bonus:50</action><action>time_per_click:5</action>"
    "<action>best_time:60</action><action>second_best_time:180</action><action>best_bonus:300</action>"
    "<action>second_best_bonus:100</action><action>no_bonus:10</action></game_params>\n"
    "\t\t\t\t\t<path>data/Maps/garden/Subs/sub0/game21.xml</path>\n"
    "\t\t\t\t\t<sub_game>1</sub_game>\n"
    "\t\t\t\t\t<game_behavior size=\"1\"><action>game</action></game_behavior>\n";

}  // namespace

DEMO_STEP(picture_puzzle_game) {
    const std::filesystem::path garden = root / "data/Maps/garden";
    const std::string textures = "data/Maps/garden/Textures/";
    std::string res = "\n; The painting and its picture puzzle's quilt in three looks.\n";
    const std::pair<Look, const char*> looks[] = {{Look::Home, "home"}, {Look::Away, "away"}, {Look::Over, "over"}};
    for (const auto& [look, name] : looks) {
        const std::string file = textures + "quilt_" + name + ".png";
        if (!WriteQuilt(root / file, look)) return false;
        res += PuzzleSprite(std::string("spt_quilt_") + name, file, kPuzzleSide, kPuzzleSide);
    }
    if (!WritePainting(root / (textures + "painting.png"))) return false;
    res += PuzzleSprite("spt_painting", textures + "painting.png", kPaintingW, kPaintingH);

    std::string objectsRes, mainXml;
    if (!demo::ReadText(garden / "Objects.res", objectsRes) || !demo::ReadText(garden / "main.xml", mainXml))
        return false;
    if (!demo::AddMiniWindowEntry(mainXml, "painting", 21) || !demo::CountOneMore(mainXml, "Games")) return false;
    const size_t gamesEnd = mainXml.find("\t\t\t</Games>");
    if (gamesEnd == std::string::npos) return false;
    mainXml.insert(gamesEnd, kPuzzleGame + demo::IterateAtGameEnd("painting") + "\t\t\t\t</Game>\n");
    const std::string scene = "\t\t\t\t<object><name>painting</name><position><x>" + std::to_string(kPaintingX) +
                              "</x><y>" + std::to_string(kPaintingY) + "</y></position><visible>1</visible></object>\n";
    return demo::WriteText(garden / "Objects.res", objectsRes + res) &&
           demo::WriteText(garden / "Objects/painting.xml", demo::WindowGameOpener("painting", "spt_painting")) &&
           demo::InsertBeforeLast(garden / "Objects.xml", "</Objects>",
                                  "\t<Object name=\"painting\" type=\"painting\">data/Maps/garden/Objects/painting.xml"
                                  "</Object>\n") &&
           demo::InsertBeforeLast(garden / "Subs/sub0/game0.xml", "\t\t\t</objects>", scene) &&
           demo::WriteText(garden / "Subs/sub0/game21.xml", PuzzleDescription()) &&
           demo::WriteText(garden / "main.xml", mainXml);
}

DEMO_STEP(sounds_picture_puzzle) {
    return demo::InsertAfterFirst(root / "Data/Scripts/Sounds/SettingsSounds.xml", "<Settings>\n",
                                  "  <Item>\n    <Name>mini_games_operations</Name>\n"
                                  "    <Value>Data/Sounds/click.wav</Value>\n  </Item>\n");
}
