// Observatory token 7: the energy chain of turning connector pieces (type 174). On a dark plate
// whose corner stands at (362, 300): an orange source on the left, a violet target on the right and
// between them one grey piece whose bar stands upright, across the way. One press turns the piece a
// quarter: its bar lies along the way, its connectors face the source and the target, the chain
// lights and the game is solved.
#include <string>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kEnergyPlateX = 362, kEnergyPlateY = 300, kEnergyPlateW = 300, kEnergyPlateH = 140;
constexpr int kEnergyEnd = 48;                      // the source and the target, centred
constexpr int kEnergyBarW = 20, kEnergyBarH = 70;  // the piece, centred, upright
// Field places of the sprites' centres.
constexpr int kEnergySourceX = 50, kEnergyPieceX = 150, kEnergyTargetX = 250, kEnergyRowY = 70;

Picture EnergyPlatePicture() {
    return {"obs_ec_plate", kEnergyPlateW, kEnergyPlateH, [](int x, int y, unsigned char* p) {
                const bool rim = x < 4 || y < 4 || x >= kEnergyPlateW - 4 || y >= kEnergyPlateH - 4;
                if (rim) Set(p, 70, 64, 90);
                else Set(p, 26, 24, 38);
            }};
}

Picture EnergyBarPicture(const std::string& name, int r, int g, int b) {
    Picture picture = Flat(name, kEnergyBarW, kEnergyBarH, r, g, b);
    picture.centred = true;
    return picture;
}

Picture EnergyEndPicture(const std::string& name, int r, int g, int b) {
    Picture picture = Disc(name, kEnergyEnd, r, g, b);
    picture.centred = true;
    return picture;
}

std::string EnergySprite(int id, int mutex, int x, const std::string& states, const std::string& extra) {
    return "\t\t<sprite>" + states + "<id>" + std::to_string(id) + "</id><mutex>" + std::to_string(mutex) +
           "</mutex>" + Point("position", static_cast<float>(x), static_cast<float>(kEnergyRowY)) + extra +
           "</sprite>\n";
}

// Connectors: (direction to the piece's angle, value); neighbours "direction|id".
std::string EnergyDescription() {
    const std::string source = StatesList({"spt_obs_ec_source", "spt_obs_ec_source", "spt_obs_ec_source",
                                           "spt_obs_ec_source", "spt_obs_ec_source_lit"});
    const std::string target = StatesList({"spt_obs_ec_target", "spt_obs_ec_target", "spt_obs_ec_target",
                                           "spt_obs_ec_target", "spt_obs_ec_target_lit"});
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kEnergyPlateX), static_cast<float>(kEnergyPlateY)) +
           "</field_data></Puzzle>\n\t<Sprites_Desc_States size=\"4\">\n"
           "\t\t<sprite>" + StatesList({"spt_obs_ec_plate"}) + "<id>1</id><mutex>0</mutex>" + Point("position", 0, 0) +
           "</sprite>\n" +
           EnergySprite(1000, 1, kEnergySourceX, source,
                        "<Points size=\"1\">" + Point("point", 0, 1) +
                            "</Points><Animations size=\"1\"><action>0|10</action></Animations>") +
           EnergySprite(10, 100, kEnergyPieceX,
                        StatesList({"spt_obs_ec_bar", "spt_obs_ec_bar", "spt_obs_ec_bar_hover",
                                    "spt_obs_ec_bar_turn", "spt_obs_ec_bar_lit"}),
                        "<Points size=\"2\">" + Point("point", 90, 2) + Point("point", 270, 3) +
                            "</Points><Animations size=\"2\"><action>180|1000</action><action>0|2000</action>"
                            "</Animations><rotate>90</rotate><speed>8</speed><press_sound>click</press_sound>") +
           EnergySprite(2000, 2, kEnergyTargetX, target,
                        "<Points size=\"1\">" + Point("point", 180, 4) +
                            "</Points><Animations size=\"1\"><action>180|10</action></Animations>") +
           "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(observatory, energy_chain) {
    Game game;
    game.token = 7;
    game.type = 174;
    game.pictures = {EnergyPlatePicture(),
                     EnergyEndPicture("obs_ec_source", 230, 130, 40),
                     EnergyEndPicture("obs_ec_source_lit", 255, 200, 90),
                     EnergyEndPicture("obs_ec_target", 120, 70, 170),
                     EnergyEndPicture("obs_ec_target_lit", 220, 160, 250),
                     EnergyBarPicture("obs_ec_bar", 110, 120, 140),
                     EnergyBarPicture("obs_ec_bar_hover", 150, 160, 180),
                     EnergyBarPicture("obs_ec_bar_turn", 170, 180, 200),
                     EnergyBarPicture("obs_ec_bar_lit", 250, 220, 60)};
    game.scene = EnergyDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
