// Kitchen token 2: pieces clicked one group at a time (type 117). Two green apples (group 11) and
// one orange (group 12) lie in a row; a click picks a piece and rings it white. Once a group is
// begun it must be finished before the other: an apple, then the orange, puts every piece back.
// The orange, then both apples, picks them all and the window closes.
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kGroupsPieceSize = 60, kGroupsGap = 130;
constexpr int kGroupsOriginX = 360, kGroupsOriginY = 330;

// A round fruit of the colour; under the pointer lighter, picked with a white ring.
Picture GroupsFruitPicture(const std::string& name, int r, int g, int b, int look) {
    return {name, kGroupsPieceSize, kGroupsPieceSize, [r, g, b, look](int x, int y, unsigned char* p) {
                const int c = kGroupsPieceSize / 2, dx = x - c, dy = y - c, d = dx * dx + dy * dy;
                if (d >= 29 * 29) return;
                if (look == 3 && d >= 23 * 23) {
                    Set(p, 255, 255, 255);
                    return;
                }
                const int lift = look == 2 ? 50 : 0;
                Set(p, r + lift > 255 ? 255 : r + lift, g + lift > 255 ? 255 : g + lift, b + lift > 255 ? 255 : b + lift);
            }};
}

std::string GroupsList(const std::vector<std::string>& names) {
    std::string text = "<States size=\"" + std::to_string(names.size()) + "\">";
    for (const std::string& name : names) text += "<action>" + name + "</action>";
    return text + "</States>";
}

std::string GroupsPiece(int id, int group, const std::string& fruit, int place) {
    const std::string base = "spt_groups_" + fruit;
    return "\t\t<sprite>" + GroupsList({base, base, base + "_hover", base + "_picked"}) + "<id>" + std::to_string(id) +
           "</id><mutex>" + std::to_string(group) + "</mutex>" +
           Point("position", static_cast<float>(place * kGroupsGap), 0) + "<press_sound>click</press_sound></sprite>\n";
}

std::string GroupsDescription() {
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kGroupsOriginX), static_cast<float>(kGroupsOriginY)) +
           "</field_data></Puzzle>\n\t<Sprites_Desc_States size=\"3\">\n" + GroupsPiece(1, 11, "apple", 0) +
           GroupsPiece(2, 12, "orange", 1) + GroupsPiece(3, 11, "apple", 2) + "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(kitchen, click_groups) {
    Game game;
    game.token = 2;
    game.type = 117;
    for (int look = 1; look <= 3; ++look) {
        const std::string suffix = look == 2 ? "_hover" : look == 3 ? "_picked" : "";
        game.pictures.push_back(GroupsFruitPicture("groups_apple" + suffix, 60, 170, 50, look));
        game.pictures.push_back(GroupsFruitPicture("groups_orange" + suffix, 240, 140, 20, look));
    }
    game.scene = GroupsDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
