// Kitchen token 8: the memory game (type 146). Four cards lie face down in a row (dark blue backs,
// lighter under the pointer); the first and third hide a red face, the second and fourth a green
// one. A click turns a card face up and a second click another (each fade takes about 0.64 s): two red or two green fade away,
// a red and a green fade back face down. Once all four are gone the game waits half a second and
// the window closes.
#include <string>

#include "DemoStep.h"
#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kMemoryCardWidth = 56, kMemoryCardHeight = 80, kMemoryCardGap = 64, kMemoryCardTop = 40;
constexpr int kMemoryOriginX = 384, kMemoryOriginY = 288;  // the field's corner on the screen
const char* const kMemoryRes = "data/Maps/kitchen/memory.res";
const char* const kMemoryTextures = "data/Maps/kitchen/Textures/";

// A card with a light rim: `r`, `g`, `b` inside.
Painter MemoryCardPainter(int r, int g, int b) {
    return [r, g, b](int x, int y, unsigned char* p) {
        const bool rim = x < 4 || y < 4 || x >= kMemoryCardWidth - 4 || y >= kMemoryCardHeight - 4;
        if (rim) Set(p, 230, 230, 220);
        else Set(p, r, g, b);
    };
}

std::string MemorySpriteScript(const std::string& name) {
    return "Texture tex_" + name + "\n{\n  filename = \"" + kMemoryTextures + name + ".png\"\n}\n\nSprite " + name +
           "\n{\n  texture = tex_" + name + "\n  rect = 0, 0, " + std::to_string(kMemoryCardWidth) + ", " +
           std::to_string(kMemoryCardHeight) + "\n  hotspot = 0, 0\n}\n\n";
}

bool WriteMemoryResources(const std::filesystem::path& root) {
    std::string script;
    bool written = true;
    auto picture = [&](const std::string& name, const Painter& paint) {
        script += MemorySpriteScript(name);
        written = written &&
                  WritePng(root / (std::string(kMemoryTextures) + name + ".png"), kMemoryCardWidth, kMemoryCardHeight, paint);
    };
    picture("spt_memory_back", MemoryCardPainter(40, 50, 140));
    picture("spt_memory_back_over", MemoryCardPainter(80, 90, 190));
    picture("spt_memory_red", MemoryCardPainter(200, 40, 40));
    picture("spt_memory_green", MemoryCardPainter(40, 180, 60));
    return written && demo::WriteText(root / kMemoryRes, script);
}

// Card n (0 up) of the pair key: images 0 and 1 the back, 2 the back under the pointer, 3 the face.
std::string MemoryCard(int n, int key) {
    const std::string face = key == 1 ? "spt_memory_red" : "spt_memory_green";
    return "\t\t<sprite><States size=\"4\"><action>spt_memory_back</action><action>spt_memory_back</action>"
           "<action>spt_memory_back_over</action><action>" + face + "</action></States><id>" + std::to_string(n + 1) +
           "</id><mutex>1</mutex><sequence>" + std::to_string(key) + "</sequence>" +
           Point("position", static_cast<float>(n * kMemoryCardGap), static_cast<float>(kMemoryCardTop)) +
           "<press_sound>click</press_sound></sprite>\n";
}

std::string MemoryDescription() {
    return "<TWordsDesc>\n\t<Resource>" + std::string(kMemoryRes) + "</Resource>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kMemoryOriginX), static_cast<float>(kMemoryOriginY)) +
           "</field_data></Puzzle>\n\t<pause_time>0.5</pause_time>\n\t<coeff_swap>400</coeff_swap>\n\t<Sprites_Desc_States size=\"4\">\n" +
           MemoryCard(0, 1) + MemoryCard(1, 2) + MemoryCard(2, 1) + MemoryCard(3, 2) +
           "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(kitchen, memory) {
    Game game;
    game.token = 8;
    game.type = 146;
    game.scene = MemoryDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    game.extraFiles = WriteMemoryResources;
    return game;
}

}  // namespace demo::rooms
