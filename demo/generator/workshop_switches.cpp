// Workshop token 2: particle switches (type 329). Three bronze lamps in a row, each glittering while
// it is on; a click turns a lamp over. The left lamp also puts out the right one; the middle lamp
// lights the left one again. All start lit: the middle lamp, then the left one, puts every lamp out
// and the window closes.
#include <cstdlib>
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kSwitchesLamp = 56, kSwitchesGap = 130;
constexpr int kSwitchesOriginX = 360, kSwitchesOriginY = 330;

// A round bronze lamp on a clear ground; under the pointer its rim is lighter. Dark enough that the
// sparkles over it stand out.
Picture SwitchesLampPicture(const std::string& name, bool hover) {
    return {name, kSwitchesLamp, kSwitchesLamp, [hover](int x, int y, unsigned char* p) {
                const int dx = x - kSwitchesLamp / 2, dy = y - kSwitchesLamp / 2, d = dx * dx + dy * dy;
                if (d >= 27 * 27) return;
                if (d >= 22 * 22) Set(p, hover ? 170 : 120, hover ? 140 : 90, hover ? 90 : 50);
                else Set(p, 90, 64, 36);
            }};
}

std::string SwitchesList(const std::vector<std::string>& names) {
    std::string text = "<States size=\"" + std::to_string(names.size()) + "\">";
    for (const std::string& name : names) text += "<action>" + name + "</action>";
    return text + "</States>";
}

// Lamp `id` at field x `left`, its links as (id, value) pairs.
std::string SwitchesLamp(int id, int left, const std::vector<std::pair<int, int>>& links) {
    const float centreX = static_cast<float>(kSwitchesOriginX + left + kSwitchesLamp / 2);
    const float centreY = static_cast<float>(kSwitchesOriginY + kSwitchesLamp / 2);
    std::string points = "<Points size=\"" + std::to_string(links.size()) + "\">";
    for (const auto& [to, value] : links)
        points += Point("point", static_cast<float>(to), static_cast<float>(value));
    points += "</Points>";
    return "\t\t<sprite>" + SwitchesList({"spt_switch_lamp", "spt_switch_lamp", "spt_switch_lamp_hover"}) + "<id>" +
           std::to_string(id) + "</id><mutex>50</mutex>" + Point("position", static_cast<float>(left), 0) +
           "<particle_fx>sparkle</particle_fx>" + Point("particle_fx_delta", centreX, centreY) +
           "<press_sound>click</press_sound>" + points + "</sprite>\n";
}

std::string SwitchesDescription() {
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kSwitchesOriginX), static_cast<float>(kSwitchesOriginY)) +
           "</field_data></Puzzle>\n\t<Sprites_Desc_States size=\"3\">\n" + SwitchesLamp(1, 0, {{3, 0}}) +
           SwitchesLamp(2, kSwitchesGap, {{1, 1}}) + SwitchesLamp(3, 2 * kSwitchesGap, {}) +
           "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(workshop, switches) {
    Game game;
    game.token = 2;
    game.type = 329;
    game.pictures = {SwitchesLampPicture("switch_lamp", false), SwitchesLampPicture("switch_lamp_hover", true)};
    game.scene = SwitchesDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
