// Cellar token 2: the move-limit hexagon board (type 337). A row of three cells, direction 0 to the
// right and 1 to the left, the piece on the left cell and its target the right one. Moves slide: a
// click on the piece, then one on the middle cell sends it on to the right end. Half a second later
// the window closes.
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kCellarCell = 64, kCellarCellPitch = 100;
constexpr int kCellarBoardX = 380, kCellarBoardY = 330;

// A cell: a square slab with a dark rim; lighter under the pointer, green where the piece may go,
// brown once left behind.
Picture CellarCellPicture(const std::string& name, int r, int g, int b) {
    return {name, kCellarCell, kCellarCell, [r, g, b](int x, int y, unsigned char* p) {
                const bool rim = x < 4 || y < 4 || x >= kCellarCell - 4 || y >= kCellarCell - 4;
                if (rim) Set(p, 30, 30, 36);
                else Set(p, r, g, b);
            }};
}

// The piece: a round red stone on a clear ground, brighter when picked.
Picture CellarStonePicture(const std::string& name, bool picked) {
    return {name, kCellarCell, kCellarCell, [picked](int x, int y, unsigned char* p) {
                const int dx = x - kCellarCell / 2, dy = y - kCellarCell / 2;
                if (dx * dx + dy * dy < 22 * 22) Set(p, picked ? 240 : 200, picked ? 80 : 50, 50);
            }};
}

std::string CellarCellSprite(int id) {
    const int right = id < 3 ? id + 1 : -1, left = id > 1 ? id - 1 : -1;
    return "\t\t<sprite>" +
           StatesList({"spt_cel_cell", "spt_cel_cell", "spt_cel_cell_hover", "spt_cel_cell_reach", "spt_cel_cell_left"}) +
           "<id>" + std::to_string(id) + "</id><mutex>100</mutex>" +
           Point("position", static_cast<float>(kCellarCellPitch * (id - 1)), 0) +
           "<vector_int size=\"2\"><item>" + std::to_string(right) + "</item><item>" + std::to_string(left) +
           "</item></vector_int></sprite>\n";
}

std::string CellarHexagonDescription() {
    const std::string stone =
        "\t\t<sprite>" + StatesList({"spt_cel_stone", "spt_cel_stone", "spt_cel_stone", "spt_cel_stone_picked"}) +
        "<id>50</id><mutex>50</mutex>" + Point("position", 0, 0) +
        "<first_state>1</first_state><need_state>3</need_state><speed>1</speed><press_sound>click</press_sound>"
        "<Points size=\"2\">" + Point("point", 1, 0) + Point("point", 3, 0) + "</Points></sprite>\n";
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kCellarBoardX), static_cast<float>(kCellarBoardY)) +
           "</field_data></Puzzle>\n\t<pause_time>0.5</pause_time>\n\t<show_skip>1</show_skip>\n"
           "\t<Sprites_Desc_States size=\"4\">\n" +
           CellarCellSprite(1) + CellarCellSprite(2) + CellarCellSprite(3) + stone +
           "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(cellar, hexagon) {
    Game game;
    game.token = 2;
    game.type = 337;
    game.pictures = {CellarCellPicture("cel_cell", 150, 150, 160), CellarCellPicture("cel_cell_hover", 190, 190, 200),
                     CellarCellPicture("cel_cell_reach", 90, 190, 90), CellarCellPicture("cel_cell_left", 120, 80, 50),
                     CellarStonePicture("cel_stone", false), CellarStonePicture("cel_stone_picked", true)};
    game.scene = CellarHexagonDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
