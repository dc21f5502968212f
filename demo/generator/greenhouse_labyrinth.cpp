// Greenhouse token 9: the arrow labyrinth (type 215) with latched arrows. A walled corridor of
// brown hedges runs across the window, the green walker at its left end and the gold goal at its
// right end; four blue arrow buttons lie below it. One click on the right arrow latches it: the
// walker walks right at 240 a second until it touches the goal, which solves the game.
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kGreenLabyrinthOriginX = 340, kGreenLabyrinthOriginY = 260;
constexpr int kGreenLabyrinthWidth = 340, kGreenLabyrinthHeight = 80, kGreenLabyrinthHedge = 16;
constexpr int kGreenLabyrinthPiece = 32, kGreenLabyrinthArrow = 40;

// The hedges round the corridor: a frame kGreenLabyrinthHedge thick, clear inside.
Picture GreenLabyrinthWalls() {
    return {"labyrinth_walls", kGreenLabyrinthWidth, kGreenLabyrinthHeight, [](int x, int y, unsigned char* p) {
                if (x < kGreenLabyrinthHedge || y < kGreenLabyrinthHedge || x >= kGreenLabyrinthWidth - kGreenLabyrinthHedge ||
                    y >= kGreenLabyrinthHeight - kGreenLabyrinthHedge)
                    Set(p, 110, 80, 50);
            }};
}

// A blue button with a white arrow pointing right, left, up or down.
Picture GreenLabyrinthArrow(const std::string& name, int dx, int dy) {
    return {name, kGreenLabyrinthArrow, kGreenLabyrinthArrow, [dx, dy](int x, int y, unsigned char* p) {
                const int c = kGreenLabyrinthArrow / 2;
                // Along the arrow's way u, across it v.
                const int u = dx * (x - c) + dy * (y - c), v = dx * (y - c) + dy * (x - c);
                const bool head = u >= -8 && u <= 10 && (v < 0 ? -v : v) <= (10 - u) / 2 + 1;
                if (head) Set(p, 240, 240, 250);
                else Set(p, 50, 80, 170);
            }};
}

std::string GreenLabyrinthSprite(int id, int mutex, float x, float y, const std::vector<std::string>& states,
                            const std::string& extra) {
    return "\t\t<sprite>" + StatesList(states) + "<id>" + std::to_string(id) + "</id><mutex>" + std::to_string(mutex) +
           "</mutex>" + Point("position", x, y) + extra + "</sprite>\n";
}

std::string GreenLabyrinthDescription() {
    std::string sprites;
    sprites += GreenLabyrinthSprite(101, 0, 0, 0, {"spt_labyrinth_walls"}, "<mask_spt>spt_labyrinth_walls</mask_spt>");
    sprites += GreenLabyrinthSprite(501, 0, 290, 24, {"spt_labyrinth_goal"}, "<mask_spt>spt_labyrinth_goal</mask_spt>");
    const char* arrows[] = {"spt_labyrinth_up", "spt_labyrinth_left", "spt_labyrinth_right", "spt_labyrinth_down"};
    for (int k = 0; k < 4; ++k)
        sprites += GreenLabyrinthSprite(11 + k, 10, 80.0f + 50.0f * static_cast<float>(k), 110, {arrows[k], arrows[k], arrows[k]}, "");
    sprites += GreenLabyrinthSprite(301, 0, 20, 24,
                               {"spt_labyrinth_walker", "spt_labyrinth_walker", "spt_labyrinth_walker",
                                "spt_labyrinth_walker", "spt_labyrinth_walker"},
                               "<mask_spt>spt_labyrinth_walker_mask</mask_spt><speed>240</speed>");
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kGreenLabyrinthOriginX), static_cast<float>(kGreenLabyrinthOriginY)) +
           "</field_data></Puzzle>\n\t<type_no_demo>1</type_no_demo>\n"
           "\t<Sprites_Desc_States size=\"7\">\n" +
           sprites + "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

std::vector<Picture> GreenLabyrinthPictures() {
    return {GreenLabyrinthWalls(),
            Flat("labyrinth_goal", kGreenLabyrinthPiece, kGreenLabyrinthPiece, 220, 180, 40),
            Disc("labyrinth_walker", kGreenLabyrinthPiece, 40, 180, 60),
            Flat("labyrinth_walker_mask", kGreenLabyrinthPiece, kGreenLabyrinthPiece, 255, 255, 255),
            GreenLabyrinthArrow("labyrinth_up", 0, -1),
            GreenLabyrinthArrow("labyrinth_left", -1, 0),
            GreenLabyrinthArrow("labyrinth_right", 1, 0),
            GreenLabyrinthArrow("labyrinth_down", 0, 1)};
}

}  // namespace

ROOM_GAME(greenhouse, labyrinth) {
    Game game;
    game.token = 9;
    game.type = 215;
    game.pictures = GreenLabyrinthPictures();
    game.scene = GreenLabyrinthDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
