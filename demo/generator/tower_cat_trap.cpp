// Tower token 8: the cat trapped on a hexagonal board (type 268). A board of two pale cells lies on
// the tower floor, an amber cat sitting on the left one. A click on the right cell blocks it (dark
// red): the cat has no way left to the edge, it is trapped, and a moment later the window closes.
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

// The field's origin is the screen's corner; cells and cat are drawn from their top-left corner.
constexpr int kCatTrapLeftX = 400, kCatTrapY = 330;
constexpr int kCatTrapCellSize = 112;

std::string CatTrapDescription() {
    // The cell looks: free, free, under the pointer, blocked. The board sprite itself is hidden.
    const std::vector<std::string> cell = {"spt_tower_cat_cell", "spt_tower_cat_cell", "spt_tower_cat_cell_lit",
                                           "spt_tower_cat_cell_blocked"};
    const std::string cells = "\t\t<sprite>" + StatesList(cell) +
                              "<id>1</id><visible>0</visible><press_sound>click</press_sound></sprite>\n";
    const std::string cat = "\t\t<sprite>" + StatesList({"spt_tower_cat"}) + "<id>101</id>" +
                            Point("need_position", 0, 0) + "<need_delta_first_angle>60</need_delta_first_angle></sprite>\n";
    const std::string size = std::to_string(kCatTrapCellSize);
    return "<TWordsDesc>\n\t<Puzzle><field_data>" + Point("position", 0, 0) + "</field_data></Puzzle>\n" +
           "\t<width>2</width>\n\t<height>1</height>\n\t<width_segment>" + size + "</width_segment>\n\t<height_segment>" +
           size + "</height_segment>\n\t" + Point("border_local_position", kCatTrapLeftX, kCatTrapY) +
           "\n\t<step>0</step>\n\t<pause_time>0.5</pause_time>\n\t<Sprites_Desc_States size=\"2\">\n" + cells + cat +
           "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(tower, cat_trap) {
    Game game;
    game.token = 8;
    game.type = 268;
    game.pictures = {Flat("tower_cat_cell", kCatTrapCellSize - 8, kCatTrapCellSize - 8, 150, 160, 170),
                     Flat("tower_cat_cell_lit", kCatTrapCellSize - 8, kCatTrapCellSize - 8, 190, 200, 210),
                     Flat("tower_cat_cell_blocked", kCatTrapCellSize - 8, kCatTrapCellSize - 8, 140, 30, 30),
                     Disc("tower_cat", kCatTrapCellSize - 8, 230, 150, 40)};
    game.scene = CatTrapDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
