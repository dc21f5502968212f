// Greenhouse token 6: pieces swapped in pairs (type 204). A blue pot stands on the left place and
// a red pot on the right; below each place a dark lamp waits for the pot that belongs there (the
// blue pot's lamp under the right place, the red pot's under the left). A click on one pot selects
// it (a gold rim), a click on the other swaps the two at once: both lamps light and the game is
// solved.
#include <algorithm>
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kPairsOriginX = 360, kPairsOriginY = 260;
constexpr int kPairsPot = 80, kPairsLampWidth = 80, kPairsLampHeight = 30;
constexpr float kPairsLeftX = 60, kPairsRightX = 200, kPairsPotY = 60, kPairsLampY = 170;

// A pot of the colour: a tapered body on a clear square; `rim` paints a gold band round its top.
Picture PairsPotPicture(const std::string& name, int r, int g, int b, bool rim, int lift = 0) {
    return {name, kPairsPot, kPairsPot, [r, g, b, rim, lift](int x, int y, unsigned char* p) {
                const int inset = 8 + y / 8;
                if (x < inset || x >= kPairsPot - inset || y < 6) return;
                if (rim && y < 18) return Set(p, 230, 190, 50);
                Set(p, std::min(255, r + lift), std::min(255, g + lift), std::min(255, b + lift));
            }};
}

std::string PairsSprite(int id, int mutex, float x, float y, const std::vector<std::string>& states,
                        const std::string& extra) {
    return "\t\t<sprite>" + StatesList(states) + "<id>" + std::to_string(id) + "</id><mutex>" + std::to_string(mutex) +
           "</mutex>" + Point("position", x, y) + extra + "</sprite>\n";
}

// A pot: its group, its target (200 + paint), its home and its draw order.
std::string PairsPot(int id, const std::string& colour, float x, float homeX) {
    const std::string pot = "spt_pairs_" + colour;
    return PairsSprite(id, 100, x, kPairsPotY, {pot, pot, pot + "_hover", pot + "_selected"},
                       "<brush>1</brush><paint>" + std::to_string(id) + "</paint><sequence>2</sequence>" +
                           Point("need_position", homeX, kPairsPotY) + "<press_sound>click</press_sound>");
}

std::string PairsDescription() {
    std::string sprites;
    sprites += PairsSprite(1000, 0, 20, 40, {"spt_pairs_bench"}, "");
    sprites += PairsPot(1, "blue", kPairsLeftX, kPairsRightX);
    sprites += PairsPot(2, "red", kPairsRightX, kPairsLeftX);
    const std::vector<std::string> lamp = {"spt_pairs_lamp", "spt_pairs_lamp", "spt_pairs_lamp", "spt_pairs_lamp_lit"};
    sprites += PairsSprite(201, 200, kPairsRightX, kPairsLampY, lamp, "<need_angle>1</need_angle>");
    sprites += PairsSprite(202, 200, kPairsLeftX, kPairsLampY, lamp, "<need_angle>1</need_angle>");
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kPairsOriginX), static_cast<float>(kPairsOriginY)) +
           "</field_data></Puzzle>\n\t<Sprites_Desc_States size=\"5\">\n" + sprites +
           "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

std::vector<Picture> PairsPictures() {
    return {Flat("pairs_bench", 260, 200, 120, 90, 60),
            PairsPotPicture("pairs_blue", 50, 90, 200, false),
            PairsPotPicture("pairs_blue_hover", 50, 90, 200, false, 40),
            PairsPotPicture("pairs_blue_selected", 50, 90, 200, true),
            PairsPotPicture("pairs_red", 190, 50, 40, false),
            PairsPotPicture("pairs_red_hover", 190, 50, 40, false, 40),
            PairsPotPicture("pairs_red_selected", 190, 50, 40, true),
            Flat("pairs_lamp", kPairsLampWidth, kPairsLampHeight, 40, 40, 40),
            Flat("pairs_lamp_lit", kPairsLampWidth, kPairsLampHeight, 250, 240, 120)};
}

}  // namespace

ROOM_GAME(greenhouse, pairs) {
    Game game;
    game.token = 6;
    game.type = 204;
    game.pictures = PairsPictures();
    game.scene = PairsDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
