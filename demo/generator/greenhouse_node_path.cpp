// Greenhouse token 7: the piece moved between nodes with a step budget (type 211). A red piece
// stands on the start node at the left of a row of three; the step node 100 to its right is lit as
// within reach (120), the gold exit another 100 further is not. A click on the step node moves the
// piece there and, after the step's pause of 0.3 s, takes one of the budget's 3 units (the counter,
// sprite 2, at the top right); the exit is lit now, and a click on it moves the piece there and
// solves the game.
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kNodePathOriginX = 380, kNodePathOriginY = 280;
constexpr int kNodePathSize = 48, kNodePathCounter = 40;
constexpr float kNodePathRowY = 60;

// A round piece on a clear square.
Picture NodePathPiece() {
    return {"node_path_piece", kNodePathSize, kNodePathSize, [](int x, int y, unsigned char* p) {
                const int dx = x - kNodePathSize / 2, dy = y - kNodePathSize / 2;
                if (dx * dx + dy * dy <= 14 * 14) Set(p, 200, 40, 40);
            }};
}

std::string NodePathSprite(int id, int mutex, float x, float y, const std::vector<std::string>& states,
                           const std::string& extra) {
    return "\t\t<sprite>" + StatesList(states) + "<id>" + std::to_string(id) + "</id><mutex>" + std::to_string(mutex) +
           "</mutex>" + Point("position", x, y) + extra + "</sprite>\n";
}

// A node of the look ("node_path_node" or "node_path_exit"): plain, lit, visited and visited lit.
std::string NodePathNode(int id, float x, int paint, const std::string& look) {
    const std::string name = "spt_" + look;
    return NodePathSprite(id, 250, x, kNodePathRowY, {name, name, name + "_lit", name + "_done", name + "_done_lit"},
                          "<paint>" + std::to_string(paint) + "</paint>");
}

std::string NodePathDescription() {
    std::string sprites;
    sprites += NodePathSprite(1000, 0, -20, 20, {"spt_node_path_bed"}, "");
    sprites += NodePathNode(10, 0, 1, "node_path_node");
    sprites += NodePathNode(11, 100, 1, "node_path_node");
    sprites += NodePathNode(12, 200, 4, "node_path_exit");
    sprites += NodePathSprite(2, 0, 240, 0, {"spt_node_path_counter", "spt_node_path_counter"},
                              "<first_state>3</first_state>");
    sprites += NodePathSprite(1, 0, 0, kNodePathRowY, {"spt_node_path_piece", "spt_node_path_piece"},
                              "<speed>1</speed><need_state>10</need_state>");
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kNodePathOriginX), static_cast<float>(kNodePathOriginY)) +
           "</field_data></Puzzle>\n\t<step>120</step>\n\t<pause_time>0.3</pause_time>\n\t<alpha_matrix>11|12</alpha_matrix>\n"
           "\t<Sprites_Desc_States size=\"6\">\n" +
           sprites + "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

std::vector<Picture> NodePathPictures() {
    return {Flat("node_path_bed", 290, 130, 110, 80, 50),
            Flat("node_path_node", kNodePathSize, kNodePathSize, 40, 90, 40),
            Flat("node_path_node_lit", kNodePathSize, kNodePathSize, 120, 200, 120),
            Flat("node_path_node_done", kNodePathSize, kNodePathSize, 150, 110, 60),
            Flat("node_path_node_done_lit", kNodePathSize, kNodePathSize, 200, 160, 90),
            Flat("node_path_exit", kNodePathSize, kNodePathSize, 170, 150, 40),
            Flat("node_path_exit_lit", kNodePathSize, kNodePathSize, 250, 230, 120),
            Flat("node_path_exit_done", kNodePathSize, kNodePathSize, 150, 110, 60),
            Flat("node_path_exit_done_lit", kNodePathSize, kNodePathSize, 200, 160, 90),
            Flat("node_path_counter", kNodePathCounter, kNodePathCounter, 60, 60, 160),
            NodePathPiece()};
}

}  // namespace

ROOM_GAME(greenhouse, node_path) {
    Game game;
    game.token = 7;
    game.type = 211;
    game.pictures = NodePathPictures();
    game.scene = NodePathDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
