// Boathouse token 3: the ring round a button (type 63). A round brass button stands on the field
// with four stones round it, three grey and a gold one below it; the gold stone's place is the one
// at the button's right. A press moves every stone one place round the button, anticlockwise on
// the screen: the gold stone glides home and the window closes.
#include <string>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kRingOriginX = 400, kRingOriginY = 260;
constexpr int kRingSize = 40;  // the button and every stone, so the ring lies round the button's centre
constexpr int kRingButtonX = 120, kRingButtonY = 120, kRingReach = 50;

// A round picture: a disc of one colour with a darker rim, on nothing.
Picture RingDiscPicture(const std::string& name, int r, int g, int b) {
    return {name, kRingSize, kRingSize, [=](int x, int y, unsigned char* p) {
                const int dx = 2 * x + 1 - kRingSize, dy = 2 * y + 1 - kRingSize;
                const int d = dx * dx + dy * dy;
                if (d < (kRingSize - 8) * (kRingSize - 8)) Set(p, r, g, b);
                else if (d < kRingSize * kRingSize) Set(p, r / 2, g / 2, b / 2);
            }};
}

std::string RingStates(const std::string& look) {
    return "<States size=\"4\"><action>spt_" + look + "</action><action>spt_" + look + "</action><action>spt_" +
           look + "_lit</action><action>spt_" + look + "_home</action></States>";
}

std::string RingStone(int id, int mutex, int dx, int dy, const std::string& look, const std::string& extra) {
    return "\t\t<sprite>" + RingStates(look) + "<id>" + std::to_string(id) + "</id><mutex>" + std::to_string(mutex) +
           "</mutex>" +
           Point("position", static_cast<float>(kRingButtonX + dx), static_cast<float>(kRingButtonY + dy)) + extra +
           "</sprite>\n";
}

std::string RingDescription() {
    const std::string home = Point("need_position", static_cast<float>(kRingButtonX + kRingReach),
                                   static_cast<float>(kRingButtonY));
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kRingOriginX), static_cast<float>(kRingOriginY)) +
           "</field_data></Puzzle>\n\t<Sprites_Desc_States size=\"5\">\n" +
           RingStone(1, 5, 0, 0, "ring_button", "<press_sound>click</press_sound>") +
           RingStone(10, 10, kRingReach, 0, "ring_grey", "") + RingStone(11, 15, 0, kRingReach, "ring_gold", home) +
           RingStone(12, 10, -kRingReach, 0, "ring_grey", "") + RingStone(13, 10, 0, -kRingReach, "ring_grey", "") +
           "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(boathouse, ring) {
    Game game;
    game.token = 3;
    game.type = 63;
    game.pictures = {RingDiscPicture("ring_button", 180, 140, 60),      RingDiscPicture("ring_button_lit", 230, 190, 90),
                     RingDiscPicture("ring_button_home", 140, 100, 40), RingDiscPicture("ring_grey", 130, 130, 130),
                     RingDiscPicture("ring_grey_lit", 180, 180, 180),   RingDiscPicture("ring_grey_home", 130, 130, 130),
                     RingDiscPicture("ring_gold", 220, 180, 40),        RingDiscPicture("ring_gold_lit", 250, 220, 90),
                     RingDiscPicture("ring_gold_home", 60, 200, 80)};
    game.scene = RingDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
