// Tower token 7: the pairs turned over (type 236). Two face-down tiles of one motif lie on the tower
// floor; a click on each turns it over to show a gold star, and after the pause both stay open as
// a found pair: the game is done and the window closes.
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

// The field's origin is the screen's corner; every picture is centred on its place.
constexpr int kPairLeftX = 400, kPairRightX = 624, kPairY = 380;
constexpr int kPairTileSize = 96;

Picture PairCentred(Picture picture) {
    picture.centred = true;
    return picture;
}

std::string PairTile(int id, int x) {
    // One row of four looks: face down, face down under the pointer, open, found.
    const std::vector<std::string> looks = {"spt_tower_tile", "spt_tower_tile", "spt_tower_tile_lit",
                                            "spt_tower_tile_star", "spt_tower_tile_found"};
    return "\t\t<sprite>" + StatesList(looks) + "<id>" + std::to_string(id) +
           "</id><mutex>100</mutex><brush>1</brush><need_state>4</need_state><sequence>1</sequence>"
           "<press_sound>click</press_sound>" +
           Point("position", static_cast<float>(x), kPairY) + "</sprite>\n";
}

std::string PairDescription() {
    return "<TWordsDesc>\n\t<Puzzle><field_data>" + Point("position", 0, 0) +
           "</field_data></Puzzle>\n\t<pause_time>0.5</pause_time>\n\t<step>3000</step>\n"
           "\t<Sprites_Desc_States size=\"2\">\n" +
           PairTile(1, kPairLeftX) + PairTile(2, kPairRightX) + "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(tower, pair_finding) {
    Game game;
    game.token = 7;
    game.type = 236;
    game.pictures = {PairCentred(Flat("tower_tile", kPairTileSize, kPairTileSize, 70, 80, 110)),
                     PairCentred(Flat("tower_tile_lit", kPairTileSize, kPairTileSize, 110, 120, 160)),
                     PairCentred(Disc("tower_tile_star", kPairTileSize, 240, 200, 60)),
                     PairCentred(Disc("tower_tile_found", kPairTileSize, 250, 220, 120))};
    game.scene = PairDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
