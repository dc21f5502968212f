// Study token 7: the layered picture (type 106). One layer of two tiles on a dark frame: a red tile
// with the left half of a white bar and a blue tile with its right half, each standing on the
// other's place (blue on the left, red on the right). Clicked one after the other they glide across
// and trade places; the bar is whole, the layer is done and the window closes.
#include <string>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kLayerTile = 64, kLayerFrameWidth = 176, kLayerFrameHeight = 96;
constexpr int kLayerOriginX = 424, kLayerOriginY = 292;

// The frame the tiles lie in.
Picture LayerFrame() {
    return {"layer_frame", kLayerFrameWidth, kLayerFrameHeight, [](int x, int y, unsigned char* p) {
                const bool rim = x < 6 || y < 6 || x >= kLayerFrameWidth - 6 || y >= kLayerFrameHeight - 6;
                rim ? Set(p, 150, 120, 70) : Set(p, 40, 30, 25);
            }};
}

// A tile of one colour with its half of the white bar (the left tile's bar reaches its right edge,
// the right tile's its left edge); lighter under the pointer and when picked, a gold rim in place.
Picture LayerTile(const std::string& colour, const std::string& look, int r, int g, int b) {
    const bool left = colour == "red";
    return {"layer_" + colour + (look.empty() ? "" : "_" + look), kLayerTile, kLayerTile,
            [left, look, r, g, b](int x, int y, unsigned char* p) {
                const bool rim = x < 4 || y < 4 || x >= kLayerTile - 4 || y >= kLayerTile - 4;
                if (rim && look == "home") return Set(p, 230, 190, 60);
                const bool bar = y >= 26 && y < 38 && (left ? x >= 16 : x < kLayerTile - 16);
                if (bar) return Set(p, 245, 245, 245);
                const int lift = look == "hover" ? 30 : look == "picked" ? 55 : 0;
                Set(p, r + lift > 255 ? 255 : r + lift, g + lift, b + lift > 255 ? 255 : b + lift);
            }};
}

std::string LayerLooks(const std::string& colour) {
    std::string images = "<States size=\"5\">";
    for (const char* look : {"", "", "_hover", "_picked", "_home"})
        images += "<action>spt_layer_" + colour + look + "</action>";
    return images + "</States>";
}

// A tile of layer 1 at `at` wanting `need`.
std::string LayerTileRecord(const std::string& colour, int id, float at, float need) {
    return "\t\t<sprite>" + LayerLooks(colour) + "<id>" + std::to_string(id) +
           "</id><mutex>1</mutex><sequence>1</sequence>" + Point("position", at, 16) +
           Point("need_position", need, 16) + "<press_sound>click</press_sound></sprite>\n";
}

std::string LayerDescription() {
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kLayerOriginX), static_cast<float>(kLayerOriginY)) +
           "</field_data></Puzzle>\n\t<step>1</step>\n\t<Sprites_Desc_States size=\"3\">\n"
           "\t\t<sprite><States size=\"1\"><action>spt_layer_frame</action></States><id>1</id><mutex>0</mutex>"
           "<sequence>0</sequence>" +
           Point("position", 0, 0) + "</sprite>\n" + LayerTileRecord("blue", 2, 16, 96) +
           LayerTileRecord("red", 3, 96, 16) + "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(study, collect_layers) {
    Game game;
    game.token = 7;
    game.type = 106;
    game.pictures.push_back(LayerFrame());
    for (const char* look : {"", "hover", "picked", "home"}) {
        game.pictures.push_back(LayerTile("red", look, 200, 50, 40));
        game.pictures.push_back(LayerTile("blue", look, 40, 70, 200));
    }
    game.scene = LayerDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
