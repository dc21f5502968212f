// Cellar token 7: the tiles slid and turned into place (type 285), chosen by click. Two 90-unit
// cells in a row whose first corner stands at (420, 310): an amber tile on the left whose place is
// the empty cell (a dark hole) on its right. A click chooses the tile (a gold rim), a click on the
// hole trades their places: the tile is home (a green rim) and the window closes.
#include <string>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kTurnedTile = 84, kTurnedCell = 90;
// The cells stand 10 in from the field origin: a place of (0, 0) would count as none.
constexpr int kTurnedOriginX = 410, kTurnedOriginY = 300, kTurnedInset = 10;

// The amber tile with a rim of the given colour.
Picture TurnedTilePicture(const std::string& name, int rimR, int rimG, int rimB) {
    return {name, kTurnedTile, kTurnedTile, [=](int x, int y, unsigned char* p) {
                const bool rim = x < 4 || y < 4 || x >= kTurnedTile - 4 || y >= kTurnedTile - 4;
                if (rim) Set(p, rimR, rimG, rimB);
                else Set(p, 220, 150, 40);
            }};
}

std::string TurnedPoint(const char* key, int column) {
    return Point(key, static_cast<float>(kTurnedInset + kTurnedCell * column), static_cast<float>(kTurnedInset));
}

std::string TurnedDescription() {
    // Images: 1 plain, 2 under the pointer, 3 chosen, 4 chosen under the pointer, 5 home.
    const std::string tile = "<States size=\"6\"><action>spt_turn_tile</action><action>spt_turn_tile</action>"
                             "<action>spt_turn_tile_hover</action><action>spt_turn_tile_chosen</action>"
                             "<action>spt_turn_tile_chosen</action><action>spt_turn_tile_home</action></States>";
    const std::string hole = "<States size=\"3\"><action>spt_turn_hole</action><action>spt_turn_hole</action>"
                             "<action>spt_turn_hole_lit</action></States>";
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kTurnedOriginX), static_cast<float>(kTurnedOriginY)) +
           "</field_data></Puzzle>\n\t<type_no_demo>1</type_no_demo>\n\t<width_segment>" + std::to_string(kTurnedCell) +
           "</width_segment><height_segment>" + std::to_string(kTurnedCell) +
           "</height_segment>\n\t<Sprites_Desc_States size=\"2\">\n"
           "\t\t<sprite>" + hole + "<id>2</id><mutex>1000</mutex>" + TurnedPoint("position", 1) +
           "<speed>1.5</speed><press_sound>click</press_sound></sprite>\n"
           "\t\t<sprite>" + tile + "<id>1</id><mutex>1</mutex>" + TurnedPoint("position", 0) +
           TurnedPoint("need_position", 1) + "<speed>1.5</speed><press_sound>click</press_sound></sprite>\n"
           "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(cellar, turned_tiles) {
    Game game;
    game.token = 7;
    game.type = 285;
    game.pictures = {TurnedTilePicture("turn_tile", 70, 50, 30), TurnedTilePicture("turn_tile_hover", 240, 235, 220),
                     TurnedTilePicture("turn_tile_chosen", 250, 210, 40), TurnedTilePicture("turn_tile_home", 60, 200, 80),
                     Flat("turn_hole", kTurnedTile, kTurnedTile, 25, 25, 35),
                     Flat("turn_hole_lit", kTurnedTile, kTurnedTile, 60, 60, 80)};
    game.scene = TurnedDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
