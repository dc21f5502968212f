// Greenhouse token 1: the casket struck by a hammer (type 202). Three brass keys in a row, one, two
// and three pips on them, a dark lamp under each, a grey hammer resting at the right and a red start
// button. Clicked keys light their rim and show their place in the selection; the start button sends
// the hammer over the selected keys, one strike each 0.3 s, and each strike lights the key's lamp
// green when it is the casket's code at that place, red when not. The code is 2, 1: the middle key,
// then the left one, then start.
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kCasketKey = 64, kCasketLamp = 32, kCasketGap = 100;
constexpr int kCasketOriginX = 360, kCasketOriginY = 300;

// A brass key plate with `pips` dark pips (its code), its rim lit when `rim` is set and `place`
// small white marks at its bottom (its place in the selection).
Picture CasketKeyPicture(const std::string& name, int pips, bool rim, int place) {
    return {name, kCasketKey, kCasketKey, [pips, rim, place](int x, int y, unsigned char* p) {
                if (x < 4 || y < 4 || x >= kCasketKey - 4 || y >= kCasketKey - 4) {
                    if (rim) Set(p, 250, 230, 150);
                    else Set(p, 120, 90, 40);
                    return;
                }
                for (int pip = 0; pip < pips; ++pip) {
                    const int cx = 16 + 16 * pip, dx = x - cx, dy = y - 26;
                    if (dx * dx + dy * dy < 25) return Set(p, 60, 40, 20);
                }
                for (int mark = 0; mark < place; ++mark)
                    if (y >= 46 && y < 54 && x >= 14 + 14 * mark && x < 22 + 14 * mark) return Set(p, 250, 250, 250);
                Set(p, 180, 140, 60);
            }};
}

Picture CasketLampPicture(const std::string& name, int r, int g, int b) {
    return {name, kCasketLamp, kCasketLamp, [r, g, b](int x, int y, unsigned char* p) {
                const int dx = x - kCasketLamp / 2, dy = y - kCasketLamp / 2;
                if (dx * dx + dy * dy < 14 * 14) Set(p, r, g, b);
            }};
}

// The round start button, as big as a key.
Picture CasketButtonPicture(const std::string& name, int r, int g, int b) {
    return {name, kCasketKey, kCasketKey, [r, g, b](int x, int y, unsigned char* p) {
                const int dx = x - kCasketKey / 2, dy = y - kCasketKey / 2;
                if (dx * dx + dy * dy < 28 * 28) Set(p, r, g, b);
            }};
}

std::string CasketList(const std::vector<std::string>& names) {
    std::string text = "<States size=\"" + std::to_string(names.size()) + "\">";
    for (const std::string& name : names) text += "<action>" + name + "</action>";
    return text + "</States>";
}

std::string CasketSprite(int id, int mutex, float x, float y, const std::vector<std::string>& states,
                         const std::string& extra) {
    return "\t\t<sprite>" + CasketList(states) + "<id>" + std::to_string(id) + "</id><mutex>" +
           std::to_string(mutex) + "</mutex>" + Point("position", x, y) + extra + "</sprite>\n";
}

std::string CasketDescription() {
    std::string sprites;
    for (int k = 0; k < 3; ++k) {
        const std::string key = "spt_casket_key" + std::to_string(k + 1);
        sprites += CasketSprite(11 + k, 100, static_cast<float>(kCasketGap * k), 0,
                                {key, key, key + "_hover", key + "_first", key + "_second", key + "_third"},
                                "<need_delta_first_angle>" + std::to_string(k + 1) +
                                    "</need_delta_first_angle><press_sound>click</press_sound>");
    }
    for (int k = 0; k < 3; ++k)
        sprites += CasketSprite(31 + k, 10, static_cast<float>(kCasketGap * k + 16), 90,
                                {"spt_casket_lamp", "spt_casket_lamp", "spt_casket_lamp", "spt_casket_lamp_wrong",
                                 "spt_casket_lamp_right"},
                                "<need_delta_first_angle>" + std::to_string(k + 1) + "</need_delta_first_angle>");
    sprites += CasketSprite(24, 0, 300, -70, {"spt_casket_hammer"},
                            "<max_height>300</max_height><press_sound>click</press_sound>");
    sprites += CasketSprite(25, 1, 320, 0, {"spt_casket_start", "spt_casket_start", "spt_casket_start_hover",
                                            "spt_casket_start_running"},
                            "<vector_int size=\"2\"><param>2</param><param>1</param></vector_int>");
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kCasketOriginX), static_cast<float>(kCasketOriginY)) +
           "</field_data></Puzzle>\n\t<pause_time>0.3</pause_time>\n\t<steam_right_anim>sparkle</steam_right_anim>\n"
           "\t<Sprites_Desc_States size=\"8\">\n" +
           sprites + "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

std::vector<Picture> CasketPictures() {
    std::vector<Picture> pictures;
    for (int k = 1; k <= 3; ++k) {
        const std::string key = "casket_key" + std::to_string(k);
        pictures.push_back(CasketKeyPicture(key, k, false, 0));
        pictures.push_back(CasketKeyPicture(key + "_hover", k, true, 0));
        pictures.push_back(CasketKeyPicture(key + "_first", k, true, 1));
        pictures.push_back(CasketKeyPicture(key + "_second", k, true, 2));
        pictures.push_back(CasketKeyPicture(key + "_third", k, true, 3));
    }
    pictures.push_back(CasketLampPicture("casket_lamp", 50, 50, 50));
    pictures.push_back(CasketLampPicture("casket_lamp_wrong", 220, 40, 30));
    pictures.push_back(CasketLampPicture("casket_lamp_right", 40, 210, 60));
    pictures.push_back(Flat("casket_hammer", 24, 56, 110, 110, 120));
    pictures.push_back(CasketButtonPicture("casket_start", 190, 30, 30));
    pictures.push_back(CasketButtonPicture("casket_start_hover", 230, 60, 50));
    pictures.push_back(CasketButtonPicture("casket_start_running", 120, 20, 20));
    return pictures;
}

}  // namespace

ROOM_GAME(greenhouse, casket) {
    Game game;
    game.token = 1;
    game.type = 202;
    game.pictures = CasketPictures();
    game.scene = CasketDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
