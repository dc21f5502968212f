// The garden's mini-game entry: game 1 becomes a mini-game shown in the mini window, reached from
// game 0's sub-game list through the chest, with its window look (a generated back, an expanding
// frame, close and skip buttons in four looks each, their positions and the window offset). Runs
// after the garden step and adds to the files it wrote.
#include <stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DemoStep.h"

namespace {

// A button's face: a light rim round its colour; with `cross`, a cross in the captions' colour
// across its middle (the close button's sign).
bool WriteMiniGamePng(const std::filesystem::path& path, int w, int h, unsigned char r, unsigned char g,
                      unsigned char b, int border, bool cross = false) {
    std::vector<unsigned char> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &px[(size_t(y) * w + x) * 4];
            const bool edge = x < border || y < border || x >= w - border || y >= h - border;
            const int inset = border + 6;
            const bool inside = x >= inset && y >= inset && x < w - inset && y < h - inset;
            const bool sign = cross && inside && (std::abs(x - y) <= 1 || std::abs(x + y - (w - 1)) <= 1);
            p[0] = edge ? 240 : sign ? 242 : r;
            p[1] = edge ? 220 : sign ? 234 : g;
            p[2] = edge ? 160 : sign ? 210 : b;
            p[3] = 255;
        }
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), w, h, 4, px.data(), w * 4) != 0;
}

// The window's frame: a light rim round a brown band, clear inside, so that the game's field drawn
// under it shows through.
bool WriteMiniFramePng(const std::filesystem::path& path, int size, int band) {
    std::vector<unsigned char> px(size_t(size) * size * 4, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int depth = std::min(std::min(x, y), std::min(size - 1 - x, size - 1 - y));
            if (depth >= band) continue;
            unsigned char* p = &px[(size_t(y) * size + x) * 4];
            const bool rim = depth < band / 3;
            p[0] = rim ? 240 : 120;
            p[1] = rim ? 220 : 90;
            p[2] = rim ? 160 : 60;
            p[3] = 255;
        }
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), size, size, 4, px.data(), size * 4) != 0;
}

std::string MiniGameSprite(const std::string& name, const std::string& file, int w, int h) {
    return "Texture tex_" + name + "\n{\n  filename = \"" + file + "\"\n}\n\nSprite " + name + "\n{\n  texture = tex_" +
           name + "\n  rect = 0, 0, " + std::to_string(w) + ", " + std::to_string(h) + "\n}\n\n";
}

std::string MiniGamePoint(const char* name, int x, int y) {
    return std::string("<") + name + "><x>" + std::to_string(x) + "</x><y>" + std::to_string(y) + "</y></" + name + ">";
}


bool ReplaceOnce(std::string& text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at == std::string::npos) return false;
    text.replace(at, from.size(), to);
    return true;
}

// Where the window and its buttons stand (design coordinates).
constexpr int kMiniWindowX = 262, kMiniWindowY = 134;
constexpr int kMiniOffsetX = 0, kMiniOffsetY = 10;
// The 32 x 32 close button in the window's top right corner, inside the frame's band.
constexpr int kMiniCloseDeltaX = 438, kMiniCloseDeltaY = 6;

std::string MiniGameEntry() {
    const std::string block =
        "<sub_game_block>"
        "<back_spt>spt_mini_back</back_spt>"
        "<button_spt_active>spt_mini_close_0</button_spt_active><button_spt_over>spt_mini_close_1</button_spt_over>"
        "<button_spt_press>spt_mini_close_2</button_spt_press><button_spt_disable>spt_mini_close_3</button_spt_disable>"
        "<button_skip_spt_active>spt_mini_skip_0</button_skip_spt_active>"
        "<button_skip_spt_over>spt_mini_skip_1</button_skip_spt_over>"
        "<button_skip_spt_press>spt_mini_skip_2</button_skip_spt_press>"
        "<button_skip_spt_disable>spt_mini_skip_3</button_skip_spt_disable>" +
        MiniGamePoint("window_pos", kMiniWindowX, kMiniWindowY) +
        MiniGamePoint("window_offset", kMiniOffsetX, kMiniOffsetY) +
        MiniGamePoint("button_delta", kMiniCloseDeltaX, kMiniCloseDeltaY) +
        "<expanding_sprite>spt_mini_frame</expanding_sprite><frame_width>500</frame_width>"
        "<frame_height>500</frame_height>" +
        MiniGamePoint("delta_expanding_sprite", -10, -10) + "</sub_game_block>";
    return "\t\t\t\t\t<subgames size=\"1\"><subgame><clk_object>chest</clk_object><game>1</game>"
           "<mini_window>1</mini_window>" +
           block + "</subgame></subgames>\n";
}

}  // namespace

DEMO_STEP(garden_minigame) {
    const std::filesystem::path garden = root / "data/Maps/garden";
    const std::string textures = "data/Maps/garden/Textures/";
    std::string res = "\n; The mini window of game 1.\n";
    if (!WriteMiniGamePng(root / (textures + "mini_back.png"), 480, 480, 60, 70, 110, 6)) return false;
    if (!WriteMiniFramePng(root / (textures + "mini_frame.png"), 64, 12)) return false;
    res += MiniGameSprite("spt_mini_back", textures + "mini_back.png", 480, 480);
    res += MiniGameSprite("spt_mini_frame", textures + "mini_frame.png", 64, 64);
    const unsigned char looks[4][3] = {{170, 60, 60}, {210, 90, 90}, {120, 40, 40}, {110, 110, 110}};
    for (int look = 0; look < 4; ++look) {
        const std::string close = "mini_close_" + std::to_string(look), skip = "mini_skip_" + std::to_string(look);
        if (!WriteMiniGamePng(root / (textures + close + ".png"), 32, 32, looks[look][0], looks[look][1],
                              looks[look][2], 3, true) ||
            !WriteMiniGamePng(root / (textures + skip + ".png"), 96, 32, looks[look][1], looks[look][0],
                              looks[look][2], 3))
            return false;
        res += MiniGameSprite("spt_" + close, textures + close + ".png", 32, 32);
        res += MiniGameSprite("spt_" + skip, textures + skip + ".png", 96, 32);
    }
    std::string mainRes, mainXml;
    if (!demo::ReadText(garden / "main.res", mainRes) || !demo::ReadText(garden / "main.xml", mainXml)) return false;
    // Game 0 reaches game 1 through the chest; game 1 is a mini-game of the mini-game framework.
    if (!ReplaceOnce(mainXml, "\t\t\t\t\t<Location>1</Location>\n", "\t\t\t\t\t<Location>1</Location>\n" + MiniGameEntry()) ||
        !ReplaceOnce(mainXml, "<game_type>1</game_type>", "<game_type>17</game_type>"))
        return false;
    return demo::WriteText(garden / "main.res", mainRes + res) && demo::WriteText(garden / "main.xml", mainXml);
}
