// Kitchen token 1: buttons pressed in a code order (type 147). Three copper buttons in a row with
// one, two and three white pips; the code is "3|1|2". A button under the pointer glows; a pressed
// one sinks dark; a press off the code releases them all. The three-pip button, then the one-pip
// button, then the two-pip button opens the lock and the window closes.
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kCodeButtonSize = 64, kCodeButtonGap = 130;
constexpr int kCodeOriginX = 360, kCodeOriginY = 330;

// A rounded copper square with `pips` white pips in a row; lighter under the pointer, dark pressed.
Picture CodeButtonPicture(const std::string& name, int pips, int look) {
    return {name, kCodeButtonSize, kCodeButtonSize, [pips, look](int x, int y, unsigned char* p) {
                const int s = kCodeButtonSize, r = 10;
                const int cx = x < r ? r : (x >= s - r ? s - r - 1 : x), cy = y < r ? r : (y >= s - r ? s - r - 1 : y);
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > r * r) return;
                const int spacing = s / (pips + 1);
                for (int i = 1; i <= pips; ++i) {
                    const int dx = x - spacing * i, dy = y - s / 2;
                    if (dx * dx + dy * dy <= 36) {
                        Set(p, 250, 250, 250);
                        return;
                    }
                }
                const bool rim = x < 4 || y < 4 || x >= s - 4 || y >= s - 4;
                if (look == 2) Set(p, rim ? 255 : 230, rim ? 200 : 130, rim ? 120 : 60);
                else if (look == 3) Set(p, rim ? 60 : 90, rim ? 30 : 44, rim ? 16 : 24);
                else Set(p, rim ? 150 : 190, rim ? 80 : 100, rim ? 40 : 50);
            }};
}

std::string CodeList(const char* tag, const std::vector<std::string>& names) {
    std::string text = std::string("<") + tag + " size=\"" + std::to_string(names.size()) + "\">";
    for (const std::string& name : names) text += "<action>" + name + "</action>";
    return text + "</" + tag + ">";
}

std::string CodeButton(int number) {
    const std::string base = "spt_code_button" + std::to_string(number);
    return "\t\t<sprite>" + CodeList("States", {base, base, base + "_hover", base + "_pressed"}) + "<id>" +
           std::to_string(number) + "</id><mutex>" + std::to_string(number) + "</mutex>" +
           Point("position", static_cast<float>((number - 1) * kCodeButtonGap), 0) +
           "<press_sound>click</press_sound><min_length>255</min_length><speed>0</speed></sprite>\n";
}

std::string CodeDescription() {
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kCodeOriginX), static_cast<float>(kCodeOriginY)) +
           "</field_data></Puzzle>\n\t<words>3|1|2</words>\n\t<Sprites_Desc_States size=\"3\">\n" + CodeButton(1) +
           CodeButton(2) + CodeButton(3) + "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(kitchen, code_buttons) {
    Game game;
    game.token = 1;
    game.type = 147;
    for (int number = 1; number <= 3; ++number) {
        const std::string base = "code_button" + std::to_string(number);
        game.pictures.push_back(CodeButtonPicture(base, number, 1));
        game.pictures.push_back(CodeButtonPicture(base + "_hover", number, 2));
        game.pictures.push_back(CodeButtonPicture(base + "_pressed", number, 3));
    }
    game.scene = CodeDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
