// Workshop token 7: the dial lock (type 501). A brass needle turning about its middle at (512, 320)
// points up at the first of four indicator lamps round it, at 0, 90, 180 and 270 degrees (up,
// right, down, left); the blue button below turns it 90 degrees clockwise, one of three moves. A
// needle at rest switches the lamp it points at; the lamp at 90 degrees (the right one) lit opens
// the lock: one press solves. The moves are left to play with: a wrong lamp lit turns off again at
// the next visit, and the last move turns the needle back and starts the lock again.
#include <cstdlib>
#include <string>
#include <utility>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kDialNeedleW = 16, kDialNeedleH = 160, kDialLampSize = 32;
constexpr int kDialCentreX = 512, kDialCentreY = 320;

// The needle: a brass bar pointing up from the middle, a short dark tail below it.
void PaintDialNeedle(int x, int y, unsigned char* p) {
    const int across = std::abs(2 * x - (kDialNeedleW - 1));
    if (y < kDialNeedleH / 2) {
        if (across <= (y < 16 ? y : 15)) Set(p, 210, 170, 70);
    } else if (y < kDialNeedleH / 2 + 24 && across <= 9) {
        Set(p, 80, 60, 40);
    }
}

// A round lamp: dark grey while off, bright yellow while lit, a dark rim round both.
Picture DialLamp(const std::string& name, bool lit) {
    return {name, kDialLampSize, kDialLampSize, [lit](int x, int y, unsigned char* p) {
                const int dx = x - kDialLampSize / 2, dy = y - kDialLampSize / 2, d = dx * dx + dy * dy;
                if (d >= 16 * 16) return;
                if (d >= 13 * 13) Set(p, 40, 30, 20);
                else if (lit) Set(p, 250, 230, 60);
                else Set(p, 70, 70, 75);
            }};
}

// The button: a blue plate with a light arrow bending clockwise.
void PaintDialButton(int x, int y, unsigned char* p) {
    const int dx = x - 32, dy = y - 24, d = dx * dx + dy * dy;
    const bool arc = d >= 10 * 10 && d < 14 * 14 && !(dx < 0 && dy > 0);
    const bool head = x >= 20 && x < 28 && y >= 30 && y < 40 && std::abs(x - 24) <= (y - 30) / 2 + 1;
    if (arc || head) Set(p, 235, 240, 220);
    else Set(p, 60, 90, 170);
}

// The lamp at `degrees`: its corner, 110 from the centre.
std::pair<float, float> DialLampCorner(int degrees) {
    const float x = kDialCentreX - kDialLampSize / 2.0f, y = kDialCentreY - kDialLampSize / 2.0f;
    switch (degrees) {
        case 0: return {x, y - 110};
        case 90: return {x + 110, y};
        case 180: return {x, y + 110};
        default: return {x - 110, y};
    }
}

}  // namespace

ROOM_GAME(workshop, dial) {
    Game game;
    game.token = 7;
    game.type = 501;
    game.pictures = LampPictures();
    Picture needle{"dial_needle", kDialNeedleW, kDialNeedleH, PaintDialNeedle};
    needle.centred = true;
    game.pictures.push_back(needle);
    game.pictures.push_back(DialLamp("dial_lamp_off", false));
    game.pictures.push_back(DialLamp("dial_lamp_on", true));
    game.pictures.push_back({"dial_button", 64, 48, PaintDialButton});
    // The looks are no goals of the object actions: the needle, the lamps and the button are
    // decorations the game sets itself.
    const std::string decorate = "\t<decorate>1</decorate>\n";
    const std::string needleState = State("spt_dial_needle", "Wait");
    const std::string off = State("spt_dial_lamp_off", "Wait");
    const std::string lamp = off + off + State("spt_dial_lamp_on", "Wait");
    game.objects = {{"dial_needle", needleState + needleState + needleState, 1110, decorate},
                    {"dial_lamp_0", lamp, 1100, decorate},
                    {"dial_lamp_90", lamp, 1100, decorate},
                    {"dial_lamp_180", lamp, 1100, decorate},
                    {"dial_lamp_270", lamp, 1100, decorate},
                    {"dial_button", State("spt_dial_button", "Wait"), 1100, decorate},
                    Lamp("lamp_dial")};
    game.scene = Scene({{"dial_lamp_0", 496, 194},
                        {"dial_lamp_90", 606, 304},
                        {"dial_lamp_180", 496, 414},
                        {"dial_lamp_270", 386, 304},
                        {"dial_needle", kDialCentreX, kDialCentreY},
                        {"dial_button", 480, 470},
                        {"lamp_dial", 700, 560}});
    Group circle{"MainCircle", {{"value", "dial_needle"}, {"value2", "0"}}, {}, {}, {"dial_lamp_90"},
                 Point("vec_val1", kDialCentreX, kDialCentreY)};
    Group indicators{"Indicators", {}, {}, {}, {"dial_lamp_0", "dial_lamp_90", "dial_lamp_180", "dial_lamp_270"}, ""};
    indicators.actions2 = {"0", "90", "180", "270"};
    for (int degrees : {0, 90, 180, 270}) indicators.points.push_back(DialLampCorner(degrees));
    Group display{"Display", {{"value", "3"}}, {}, {}, {}, ""};
    Group skip{"Skip", {{"value", "1"}}, {}, {}, {"90"}, ""};
    skip.actions2 = {"dial_lamp_90"};
    Group button{"dial_button", {{"value", "90"}, {"value2", "400"}}, {}, {}, {}, ""};
    game.behavior = LampBehavior("lamp_dial", {"dial_needle", "dial_lamp_0", "dial_lamp_90", "dial_lamp_180",
                                               "dial_lamp_270", "dial_button"},
                                 {circle, indicators, display, skip, button});
    return game;
}

}  // namespace demo::rooms
