// Observatory token 5: the eighth-turn discs (type 188). Five bronze discs in a row on a dark plate
// whose corner stands at (302, 290), 76 apart, plate and discs inside the window's frame (its
// inner edge runs from x 264 to 740); each has a dark notch on its rim, upright at its
// angle 0. The first four stand on their targets (0, 90, 180 and 270 degrees); the fifth stands at
// 315 and wants 0: one click turns it on by an eighth and the five discs on target solve the game.
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kEighthOriginX = 302, kEighthOriginY = 290;
constexpr int kEighthPlateW = 400, kEighthPlateH = 120, kEighthDisc = 64, kEighthPitch = 76;

// A bronze disc (lighter under the pointer), centred, with its notch at the top.
Picture EighthDiscPicture(const std::string& name, bool lit) {
    Picture disc{name, kEighthDisc, kEighthDisc, [lit](int x, int y, unsigned char* p) {
                     const float dx = x + 0.5f - kEighthDisc / 2.0f, dy = y + 0.5f - kEighthDisc / 2.0f;
                     if (dx * dx + dy * dy > 30.0f * 30.0f) return;
                     if (dx >= -5 && dx <= 5 && dy <= -18) {
                         Set(p, 40, 25, 15);
                     } else if (lit) {
                         Set(p, 205, 150, 85);
                     } else {
                         Set(p, 176, 120, 60);
                     }
                 }};
    disc.centred = true;
    return disc;
}

std::string EighthDiscSprite(int id, float x, int first, int need) {
    return "\t\t<sprite>" + StatesList({"spt_eighth_disc", "spt_eighth_disc", "spt_eighth_disc_lit"}) + "<id>" +
           std::to_string(id) + "</id><mutex>100</mutex>" + Point("position", x, 60) + "<first_angle>" +
           std::to_string(first) + "</first_angle><need_angle>" + std::to_string(need) +
           "</need_angle><press_sound>click</press_sound></sprite>\n";
}

std::string EighthDescription() {
    std::string sprites = "\t\t<sprite>" + StatesList({"spt_eighth_plate", "spt_eighth_plate"}) + "<mutex>0</mutex>" +
                          Point("position", 0, 0) + "</sprite>\n";
    const int first[] = {0, 90, 180, 270, 315}, need[] = {0, 90, 180, 270, 0};
    for (int i = 0; i < 5; ++i)
        sprites += EighthDiscSprite(i + 1, 44.0f + static_cast<float>(kEighthPitch * i), first[i], need[i]);
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kEighthOriginX), static_cast<float>(kEighthOriginY)) +
           "</field_data></Puzzle>\n\t<Sprites_Desc_States size=\"6\">\n" + sprites +
           "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(observatory, eighth_discs) {
    Game game;
    game.token = 5;
    game.type = 188;
    game.pictures.push_back(Flat("eighth_plate", kEighthPlateW, kEighthPlateH, 40, 35, 50));
    game.pictures.push_back(EighthDiscPicture("eighth_disc", false));
    game.pictures.push_back(EighthDiscPicture("eighth_disc_lit", true));
    game.scene = EighthDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
