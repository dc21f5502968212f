// Library token 3: peg solitaire (type 295). A wooden template cell waits in the corner; the game
// makes three cells from it in a row, red pieces on the first two. Holding the button on the first
// piece turns it gold and lights the third cell green; a click there jumps the piece over the
// second, which goes: one piece is left and the lamp lights.
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kPegCell = 48;
constexpr int kPegOriginX = 380, kPegOriginY = 300, kPegStep = 80;

// A wooden cell with a round hollow of the given colour in its middle (the hollow's colour shows
// the cell's role).
Picture PegCellPicture(const std::string& name, int r, int g, int b) {
    return {name, kPegCell, kPegCell, [r, g, b](int x, int y, unsigned char* p) {
                const int dx = 2 * x + 1 - kPegCell, dy = 2 * y + 1 - kPegCell;
                if (dx * dx + dy * dy < 34 * 34) Set(p, r, g, b);
                else Set(p, 120, 80, 40);
            }};
}

}  // namespace

ROOM_GAME(library, peg_solitaire) {
    Game game;
    game.token = 3;
    game.type = 295;
    game.pictures = LampPictures();
    game.pictures.push_back(PegCellPicture("peg_template", 70, 50, 30));
    game.pictures.push_back(PegCellPicture("peg_piece", 210, 40, 40));
    game.pictures.push_back(PegCellPicture("peg_selected", 230, 190, 40));
    game.pictures.push_back(PegCellPicture("peg_landing", 60, 190, 70));
    game.pictures.push_back(PegCellPicture("peg_empty", 60, 40, 25));
    const std::string decorate = "<decorate>1</decorate>\n";
    // State 0 is the template's own look; the cells take states 1 to 4 by role.
    const std::string states = State("spt_peg_template", "Wait") + State("spt_peg_piece", "Wait") +
                               State("spt_peg_selected", "Wait") + State("spt_peg_landing", "Wait") +
                               State("spt_peg_empty", "Wait");
    game.objects.push_back({"peg_cell", states, 1100, decorate});
    game.objects.push_back(Lamp("lamp_peg"));
    game.scene = Scene({{"peg_cell", 290, 540}, {"lamp_peg", 700, 560}});
    Group generator, cell, sounds;
    generator.name = "MapGenerator";
    generator.texts = {{"value", "1|1|0"}};
    generator.actions = {std::to_string(kPegOriginX) + "|" + std::to_string(kPegOriginY) + "|" +
                         std::to_string(kPegStep) + "|" + std::to_string(kPegStep) + "|3|1"};
    cell.name = "MapCell";
    cell.texts = {{"value", "peg_cell"}, {"value2", "1|2|3|4"}};
    sounds.name = "Sounds";
    game.behavior = LampBehavior("lamp_peg", {"peg_cell"}, {generator, cell, sounds});
    return game;
}

}  // namespace demo::rooms
