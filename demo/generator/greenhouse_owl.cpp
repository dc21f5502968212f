// Greenhouse token 8: the guided item search (type 220). A brown owl at the right of a green bed
// asks for two items in turn: first the red flower on the left, then the blue pot beside it; a
// dark mark below each item lights gold once that item is found and the owl asks for the next. A
// click on the pot first is wrong (nothing changes); the flower, then the pot, solve the game.
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kOwlOriginX = 380, kOwlOriginY = 280;
constexpr int kOwlItemSize = 48, kOwlMarkHeight = 16;
constexpr float kOwlItemY = 40, kOwlMarkY = 110;

std::string OwlSprite(int id, int mutex, float x, float y, const std::vector<std::string>& states,
                      const std::string& extra) {
    return "\t\t<sprite>" + StatesList(states) + "<id>" + std::to_string(id) + "</id><mutex>" + std::to_string(mutex) +
           "</mutex>" + Point("position", x, y) + extra + "</sprite>\n";
}

// An item of the look ("owl_flower" or "owl_pot"): plain, under the pointer, pressed, found.
std::string OwlItem(int id, float x, const std::string& look) {
    const std::string name = "spt_" + look;
    return OwlSprite(id, 100, x, kOwlItemY, {name, name, name + "_hover", name + "_hover", name, name + "_found"},
                     "<min_length>255</min_length>");
}

std::string OwlMark(int id, float x) {
    return OwlSprite(id, 0, x, kOwlMarkY, {"spt_owl_mark", "spt_owl_mark", "spt_owl_mark", "spt_owl_mark_lit"}, "");
}

std::string OwlDescription() {
    std::string sprites;
    sprites += OwlSprite(900, 0, -20, 20, {"spt_owl_bed"}, "");
    sprites += OwlSprite(50, 2000, 200, 30, {"spt_owl_guide", "spt_owl_guide", "spt_owl_guide", "spt_owl_guide"},
                         "<vector_int size=\"2\"><param>101</param><param>102</param></vector_int>");
    sprites += OwlItem(101, 0, "owl_flower");
    sprites += OwlItem(102, 80, "owl_pot");
    sprites += OwlMark(201, 0);
    sprites += OwlMark(202, 80);
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kOwlOriginX), static_cast<float>(kOwlOriginY)) +
           "</field_data></Puzzle>\n\t<Sprites_Desc_States size=\"6\">\n" + sprites +
           "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

// The owl: a brown body with two pale eyes on a clear square.
Picture OwlGuide() {
    return {"owl_guide", 64, 80, [](int x, int y, unsigned char* p) {
                const int dx = x - 32, dy = y - 44;
                if (dx * dx * 4 + dy * dy * 3 <= 30 * 30 * 3) Set(p, 120, 80, 40);
                for (int eye : {20, 44}) {
                    const int ex = x - eye, ey = y - 30;
                    if (ex * ex + ey * ey <= 6 * 6) Set(p, 240, 230, 190);
                }
            }};
}

std::vector<Picture> OwlPictures() {
    return {Flat("owl_bed", 300, 140, 60, 110, 50),
            OwlGuide(),
            Flat("owl_flower", kOwlItemSize, kOwlItemSize, 200, 40, 60),
            Flat("owl_flower_hover", kOwlItemSize, kOwlItemSize, 240, 90, 110),
            Flat("owl_flower_found", kOwlItemSize, kOwlItemSize, 110, 40, 50),
            Flat("owl_pot", kOwlItemSize, kOwlItemSize, 50, 70, 200),
            Flat("owl_pot_hover", kOwlItemSize, kOwlItemSize, 100, 130, 240),
            Flat("owl_pot_found", kOwlItemSize, kOwlItemSize, 40, 50, 110),
            Flat("owl_mark", kOwlItemSize, kOwlMarkHeight, 40, 40, 40),
            Flat("owl_mark_lit", kOwlItemSize, kOwlMarkHeight, 230, 190, 40)};
}

}  // namespace

ROOM_GAME(greenhouse, owl) {
    Game game;
    game.token = 8;
    game.type = 220;
    game.pictures = OwlPictures();
    game.scene = OwlDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
