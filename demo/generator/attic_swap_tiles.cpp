// Attic token 10: the shifting tile field (type 365). Nine tiles of 60 x 60, each front a colour
// of its own, on a 3 x 3 field of 64 px cells whose centres stand at x 438, 502, 566 and y 310,
// 374, 438 (field origin (406, 278)); the cursor, a light frame, stands on the middle cell, whose
// tile (id 5) shows its gold back from the start. The targets are that tile and the one right of
// it (id 6): a click on the right tile moves the cursor there, turns it, slides the top and bottom
// rows one cell left (their left tiles wrap to the right end) and wins; the window closes 1.5 s
// later. The tiles come from the game's own resource script, their hot spots at their centres, so
// that the field wraps evenly on every side.
#include <string>
#include <vector>

#include "AtticGames.h"
#include "DemoStep.h"

namespace demo::attic {
namespace {

constexpr int kSwapTileSize = 60, kSwapCell = 64, kSwapCursorSize = 64;
constexpr int kSwapTileCount = 9;
const char* const kSwapTilesRes = "data/Maps/attic/swap_tiles.res";
const char* const kSwapTilesTextures = "data/Maps/attic/Textures/";

// The fronts' colours, tile 1 to 9 (also what the demo test looks for).
constexpr int kSwapFront[kSwapTileCount][3] = {{200, 60, 60},  {60, 170, 70},  {60, 90, 210},
                                               {200, 160, 40}, {150, 70, 180}, {40, 170, 170},
                                               {220, 110, 40}, {120, 120, 120}, {230, 120, 170}};

bool SwapRim(int x, int y) { return x < 3 || y < 3 || x >= kSwapTileSize - 3 || y >= kSwapTileSize - 3; }

Painter SwapFront(int tile) {
    const int* c = kSwapFront[tile];
    return [c](int x, int y, unsigned char* p) {
        if (SwapRim(x, y)) Set(p, 40, 30, 25);
        else Set(p, c[0], c[1], c[2]);
    };
}

// The front under the pointer: a light plate.
void PaintSwapHover(int x, int y, unsigned char* p) {
    if (SwapRim(x, y)) Set(p, 250, 250, 230);
    else Set(p, 210, 205, 190);
}

// The back: gold with a light diamond; just turned and under the pointer a lighter gold.
Painter SwapBack(int r, int g, int b) {
    return [r, g, b](int x, int y, unsigned char* p) {
        const int d = (x > 30 ? x - 30 : 30 - x) + (y > 30 ? y - 30 : 30 - y);
        if (SwapRim(x, y)) Set(p, 120, 90, 20);
        else if (d < 12) Set(p, 255, 245, 200);
        else Set(p, r, g, b);
    };
}

// The cursor: a light frame round a cell, clear inside.
void PaintSwapCursor(int x, int y, unsigned char* p) {
    if (x < 4 || y < 4 || x >= kSwapCursorSize - 4 || y >= kSwapCursorSize - 4) Set(p, 250, 250, 250);
}

std::string SwapSprite(const std::string& name, int size) {
    const std::string half = std::to_string(size / 2);
    return "Texture tex_" + name + "\n{\n  filename = \"" + kSwapTilesTextures + name + ".png\"\n}\n\nSprite " + name +
           "\n{\n  texture = tex_" + name + "\n  rect = 0, 0, " + std::to_string(size) + ", " + std::to_string(size) +
           "\n  hotspot = " + half + ", " + half + "\n}\n\n";
}

bool WriteSwapPicture(const std::filesystem::path& root, const std::string& name, int size, const Painter& paint,
                      std::string& script) {
    script += SwapSprite(name, size);
    return WritePng(root / (std::string(kSwapTilesTextures) + name + ".png"), size, size, paint);
}

bool WriteSwapResources(const std::filesystem::path& root) {
    std::string script;
    bool written = WriteSwapPicture(root, "spt_swap_hover", kSwapTileSize, PaintSwapHover, script) &&
                   WriteSwapPicture(root, "spt_swap_turned", kSwapTileSize, SwapBack(250, 215, 90), script) &&
                   WriteSwapPicture(root, "spt_swap_back", kSwapTileSize, SwapBack(215, 170, 50), script) &&
                   WriteSwapPicture(root, "spt_swap_back_hover", kSwapTileSize, SwapBack(240, 200, 120), script) &&
                   WriteSwapPicture(root, "spt_swap_cursor", kSwapCursorSize, PaintSwapCursor, script);
    for (int tile = 0; written && tile < kSwapTileCount; ++tile)
        written = WriteSwapPicture(root, "spt_swap_front" + std::to_string(tile + 1), kSwapTileSize,
                                   SwapFront(tile), script);
    return written && demo::WriteText(root / kSwapTilesRes, script);
}

std::string SwapList(const char* tag, const std::vector<std::string>& names) {
    std::string text = std::string("<") + tag + " size=\"" + std::to_string(names.size()) + "\">";
    for (const std::string& name : names) text += "<action>" + name + "</action>";
    return text + "</" + tag + ">";
}

std::string SwapTilesDescription() {
    std::string sprites;
    for (int id = 1; id <= kSwapTileCount; ++id) {
        const std::string front = "spt_swap_front" + std::to_string(id);
        sprites += "\t\t<sprite>" +
                   SwapList("States", {front, front, "spt_swap_hover", "spt_swap_turned", "spt_swap_back",
                                       "spt_swap_back_hover"}) +
                   "<id>" + std::to_string(id) + "</id><mutex>100</mutex>" + Point("position", 0, 0) + "</sprite>\n";
    }
    // The cursor is drawn over the tiles, in the interface pass.
    sprites += "\t\t<sprite>" + SwapList("States", {"spt_swap_cursor"}) + "<id>20</id><mutex>200</mutex>" +
               Point("position", 0, 0) + "<render_up>1</render_up></sprite>\n";
    const std::string cell = std::to_string(kSwapCell), field = std::to_string(3 * kSwapCell);
    return "<TWordsDesc>\n\t<Resource>" + std::string(kSwapTilesRes) + "</Resource>\n\t<Puzzle><field_data>" +
           Point("position", 406, 278) + "</field_data></Puzzle>\n\t<Sprites_Desc_States size=\"" +
           std::to_string(kSwapTileCount + 1) + "\">\n" + sprites +
           "\t</Sprites_Desc_States>\n\t<params size=\"1\"><param><name>Main</name><value>32x32|" + cell + "x" + cell +
           "|3x3|1x1|0x0|" + field + "x" + field +
           "</value><value2>5|6</value2><value3>1|2|3|4|5|6|7|8|9</value3></param></params>\n"
           "\t<ints size=\"1\"><param>6</param></ints>\n\t<step>70</step>\n\t<pause_time>1.5</pause_time>\n"
           "</TWordsDesc>\n";
}

}  // namespace

ATTIC_GAME(swap_tiles) {
    Game game;
    game.token = 10;
    game.type = 365;
    game.scene = SwapTilesDescription();
    game.extraFiles = WriteSwapResources;
    return game;
}

}  // namespace demo::attic
