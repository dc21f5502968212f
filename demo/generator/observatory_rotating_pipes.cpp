// Observatory token 11: the rotating pipes (type 192). On a dark plate whose corner stands at
// (340, 290): a blue water tank on the left, a pipe joint in the middle and a basin on the right.
// The joint (a grey square) shows its pipe upright, closed to the tank; one click turns it across,
// the tank's water (the demo's sparkle particles) runs again through it and reaches the basin after
// 0.3 s, where it sparkles too, and the game is solved.
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kPipesOriginX = 340, kPipesOriginY = 290;
constexpr int kPipesPlateW = 344, kPipesPlateH = 120, kPipesJoint = 48;

// The joint: a grey square (lighter under the pointer) with its blue pipe upright or across.
Picture PipesJointPicture(const std::string& name, bool across, bool lit) {
    Picture joint{name, kPipesJoint, kPipesJoint, [across, lit](int x, int y, unsigned char* p) {
                      const int along = across ? x : y, side = across ? y : x;
                      if (side >= 18 && side < 30 && along >= 0) {
                          Set(p, 60, 110, 200);
                      } else if (lit) {
                          Set(p, 170, 170, 175);
                      } else {
                          Set(p, 130, 130, 135);
                      }
                  }};
    joint.centred = true;
    return joint;
}

std::string PipesSprite(const std::vector<std::string>& images, int id, int mutex, float x, float y,
                        const std::string& extra) {
    return "\t\t<sprite>" + StatesList(images) + "<id>" + std::to_string(id) + "</id><mutex>" + std::to_string(mutex) +
           "</mutex>" + Point("position", x, y) + extra + "</sprite>\n";
}

std::string PipesTexts(const char* name, const std::vector<std::string>& items) {
    std::string text = std::string("<") + name + " size=\"" + std::to_string(items.size()) + "\">";
    for (const std::string& item : items) text += "<action>" + item + "</action>";
    return text + "</" + name + ">";
}

std::string PipesDescription() {
    std::string sprites;
    sprites += PipesSprite({"spt_pipes_plate", "spt_pipes_plate"}, 0, 0, 0, 0, "");
    // The tank: its water's look is decided by the joint (its "need_state"); in the joint's second
    // orientation it reaches the basin (id 3) after 0.3 s.
    sprites += PipesSprite({"spt_pipes_tank", "spt_pipes_tank"}, 1, 20, 20, 30,
                           "<brush>1</brush><need_state>2</need_state>" +
                               PipesTexts("Animations", {"sparkle|60|60", "sparkle|130|60"}) +
                               PipesTexts("strings", {"2|3|0.3"}));
    sprites += PipesSprite({"spt_pipes_joint_up", "spt_pipes_joint_up", "spt_pipes_joint_up_lit", "spt_pipes_joint_across",
                            "spt_pipes_joint_across_lit"},
                           2, 100, 172, 60,
                           "<brush>1</brush><max_height>2</max_height><sequence>2</sequence><need_state>1</need_state>"
                           "<press_sound>click</press_sound>");
    sprites += PipesSprite({"spt_pipes_basin", "spt_pipes_basin"}, 3, 5, 260, 36,
                           "<brush>1</brush><need_angle>1</need_angle>" + PipesTexts("Animations", {"sparkle|290|56"}));
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kPipesOriginX), static_cast<float>(kPipesOriginY)) +
           "</field_data></Puzzle>\n\t<Sprites_Desc_States size=\"4\">\n" + sprites +
           "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(observatory, rotating_pipes) {
    Game game;
    game.token = 11;
    game.type = 192;
    game.pictures.push_back(Flat("pipes_plate", kPipesPlateW, kPipesPlateH, 40, 35, 50));
    game.pictures.push_back(Flat("pipes_tank", 60, 60, 50, 90, 170));
    game.pictures.push_back(Flat("pipes_basin", 60, 40, 30, 50, 110));
    game.pictures.push_back(PipesJointPicture("pipes_joint_up", false, false));
    game.pictures.push_back(PipesJointPicture("pipes_joint_up_lit", false, true));
    game.pictures.push_back(PipesJointPicture("pipes_joint_across", true, false));
    game.pictures.push_back(PipesJointPicture("pipes_joint_across_lit", true, true));
    game.scene = PipesDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
