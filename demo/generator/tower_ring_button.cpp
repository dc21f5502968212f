// Tower token 5: the ring button (type 240). A dark ring lies on the tower floor with three discs on
// it, red, green and blue, each one place short of its own: a round brass button at the right turns
// the ring's pieces one place on toward larger angles (clockwise on the screen), and one press sends
// every disc home, where it shows a gold rim; the window then closes.
#include <cmath>
#include <string>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

// The field's origin is the screen's corner; every picture is centred on its place. The ring takes
// the pieces within 100 of its centre ("arroy_rotation").
constexpr int kRingButtonCentreX = 480, kRingButtonCentreY = 380;
constexpr int kRingButtonRingSize = 200, kRingButtonRadius = 70;
constexpr int kRingButtonDiscSize = 44;
constexpr int kRingButtonButtonX = 700, kRingButtonButtonY = 380, kRingButtonButtonSize = 56;
constexpr float kRingButtonPi = 3.1415927f;

// The place at `third` thirds of a turn round the ring (0 right, then clockwise on the screen).
void RingButtonPlace(int third, float& x, float& y) {
    const float a = 2.0f * kRingButtonPi * static_cast<float>(third) / 3.0f;
    x = static_cast<float>(kRingButtonCentreX) + std::cos(a) * kRingButtonRadius;
    y = static_cast<float>(kRingButtonCentreY) + std::sin(a) * kRingButtonRadius;
}

// The ring's mask: the whole disc its pieces lie on.
Picture RingButtonMaskPicture() {
    Picture picture{"tower_ring_mask", kRingButtonRingSize, kRingButtonRingSize, [](int x, int y, unsigned char* p) {
                        const float d = std::hypot(x - kRingButtonRingSize / 2.0f, y - kRingButtonRingSize / 2.0f);
                        if (d > 98) return Set(p, 0, 0, 0, 0);
                        Set(p, 255, 255, 255);
                    }};
    picture.centred = true;
    return picture;
}

Picture RingButtonRingPicture() {
    Picture picture{"tower_ring", kRingButtonRingSize, kRingButtonRingSize, [](int x, int y, unsigned char* p) {
                        const float d = std::hypot(x - kRingButtonRingSize / 2.0f, y - kRingButtonRingSize / 2.0f);
                        if (d > 92 || d < 48) return Set(p, 0, 0, 0, 0);
                        Set(p, 60, 52, 48);
                    }};
    picture.centred = true;
    return picture;
}

// A disc of the colour; with `home` a gold rim round it.
Picture RingButtonDiscPicture(const std::string& sprite, int r, int g, int b, bool home) {
    Picture picture{sprite, kRingButtonDiscSize, kRingButtonDiscSize, [r, g, b, home](int x, int y, unsigned char* p) {
                        const float d = std::hypot(x - kRingButtonDiscSize / 2.0f, y - kRingButtonDiscSize / 2.0f);
                        if (d > kRingButtonDiscSize / 2.0f - 1) return Set(p, 0, 0, 0, 0);
                        if (home && d > kRingButtonDiscSize / 2.0f - 6) return Set(p, 240, 200, 60);
                        Set(p, r, g, b);
                    }};
    picture.centred = true;
    return picture;
}

// The brass button, lighter under the pointer.
Picture RingButtonButtonPicture(bool lit) {
    Picture picture{lit ? "tower_ring_button_lit" : "tower_ring_button", kRingButtonButtonSize, kRingButtonButtonSize,
                    [lit](int x, int y, unsigned char* p) {
                        const float d = std::hypot(x - kRingButtonButtonSize / 2.0f, y - kRingButtonButtonSize / 2.0f);
                        if (d > kRingButtonButtonSize / 2.0f - 1) return Set(p, 0, 0, 0, 0);
                        const int shade = lit ? 40 : 0;
                        Set(p, 170 + shade, 130 + shade, 50 + shade / 2);
                    }};
    picture.centred = true;
    return picture;
}

std::string RingButtonSprite(int id, int mutex, const std::string& states, float x, float y, const std::string& extra) {
    std::string items;
    size_t count = 0, from = 0;
    while (true) {
        const size_t bar = states.find('|', from);
        items += "<action>spt_" + states.substr(from, bar - from) + "</action>";
        ++count;
        if (bar == std::string::npos) break;
        from = bar + 1;
    }
    return "\t\t<sprite><States size=\"" + std::to_string(count) + "\">" + items + "</States><id>" + std::to_string(id) +
           "</id><mutex>" + std::to_string(mutex) + "</mutex>" + Point("position", x, y) + extra + "</sprite>\n";
}

std::string RingButtonDescription() {
    std::string sprites = RingButtonSprite(1, 5, "tower_ring", kRingButtonCentreX, kRingButtonCentreY,
                                           "<sequence>3</sequence><press_sound>click</press_sound><mask_spt>spt_tower_ring_mask</mask_spt>");
    const char* const colours[] = {"red", "green", "blue"};
    std::string targets;
    for (int i = 0; i < 3; ++i) {
        float x = 0, y = 0, hx = 0, hy = 0;
        RingButtonPlace(i, x, y);
        RingButtonPlace(i + 1, hx, hy);  // its own place is the next one round
        const std::string disc = std::string("tower_disc_") + colours[i];
        sprites += RingButtonSprite(11 + i, 15, disc + "|" + disc + "|" + disc + "_home", x, y,
                                    "<paint>" + std::to_string(11 + i) + "</paint>");
        // A target set has no picture: it holds its point alone.
        targets += "\t\t<sprite><id>" + std::to_string(111 + i) + "</id><vector_int size=\"2\"><item>" +
                   std::to_string(static_cast<int>(std::lround(hx))) + "</item><item>" +
                   std::to_string(static_cast<int>(std::lround(hy))) + "</item></vector_int></sprite>\n";
    }
    sprites += RingButtonSprite(20, 7, "tower_ring_button|tower_ring_button|tower_ring_button_lit", kRingButtonButtonX,
                                kRingButtonButtonY, "<parent>1</parent>");
    return "<TWordsDesc>\n\t<Puzzle><field_data>" + Point("position", 0, 0) +
           "</field_data></Puzzle>\n\t<step>2</step>\n\t<arroy_rotation>100</arroy_rotation>\n\t<Sprites_Desc_States size=\"8\">\n" + sprites + targets +
           "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(tower, ring_button) {
    Game game;
    game.token = 5;
    game.type = 240;
    game.pictures = {RingButtonRingPicture(), RingButtonMaskPicture(),
                     RingButtonDiscPicture("tower_disc_red", 200, 50, 40, false),
                     RingButtonDiscPicture("tower_disc_red_home", 200, 50, 40, true),
                     RingButtonDiscPicture("tower_disc_green", 50, 170, 60, false),
                     RingButtonDiscPicture("tower_disc_green_home", 50, 170, 60, true),
                     RingButtonDiscPicture("tower_disc_blue", 50, 80, 210, false),
                     RingButtonDiscPicture("tower_disc_blue_home", 50, 80, 210, true),
                     RingButtonButtonPicture(false),
                     RingButtonButtonPicture(true)};
    game.scene = RingButtonDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
