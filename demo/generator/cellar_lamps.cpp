// Cellar token 1: linked state sprites (type 540). Two dark lamps side by side; the left lamp is
// linked to the right one, so a press on the left lamp lights both. Half a second later the window
// closes.
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kCellarLamp = 64, kCellarLampGap = 200;
constexpr int kCellarOriginX = 380, kCellarOriginY = 330;

// A round lamp on a clear ground: dark grey glass when out, warm yellow when lit; under the pointer
// its rim is lighter.
Picture CellarLampPicture(const std::string& name, bool lit, bool hover) {
    return {name, kCellarLamp, kCellarLamp, [lit, hover](int x, int y, unsigned char* p) {
                const int dx = x - kCellarLamp / 2, dy = y - kCellarLamp / 2, d = dx * dx + dy * dy;
                if (d >= 30 * 30) return;
                if (d >= 25 * 25) Set(p, hover ? 150 : 100, hover ? 130 : 90, hover ? 110 : 70);
                else if (lit) Set(p, 250, 220, 90);
                else Set(p, 40, 40, 48);
            }};
}

// Lamp `mutex` at field x `left`, drawn on layer `paint`, its link as "Points".
std::string CellarLampSprite(int mutex, int left, const std::string& links) {
    const char* const images[] = {"spt_cel_lamp_off", "spt_cel_lamp_off", "spt_cel_lamp_off_hover", "spt_cel_lamp_on",
                                  "spt_cel_lamp_on_hover"};
    std::string states = "<States size=\"5\">";
    for (const char* image : images) states += std::string("<action>") + image + "</action>";
    states += "</States>";
    return "\t\t<sprite>" + states + "<id>" + std::to_string(mutex) + "</id><mutex>" + std::to_string(mutex) +
           "</mutex><paint>" + std::to_string(mutex) + "</paint><sequence>2</sequence><first_state>0</first_state>"
           "<need_state>1</need_state>" + Point("position", static_cast<float>(left), 0) +
           "<press_sound>click</press_sound>" + links + "</sprite>\n";
}

std::string CellarLampsDescription() {
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kCellarOriginX), static_cast<float>(kCellarOriginY)) +
           "</field_data></Puzzle>\n\t<pause_time>0.5</pause_time>\n\t<Sprites_Desc_States size=\"2\">\n" +
           CellarLampSprite(1, 0, "<Points size=\"1\">" + Point("point", 2, 0) + "</Points>") +
           CellarLampSprite(2, kCellarLampGap, "") + "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(cellar, lamps) {
    Game game;
    game.token = 1;
    game.type = 540;
    game.pictures = {CellarLampPicture("cel_lamp_off", false, false), CellarLampPicture("cel_lamp_off_hover", false, true),
                     CellarLampPicture("cel_lamp_on", true, false), CellarLampPicture("cel_lamp_on_hover", true, true)};
    game.scene = CellarLampsDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
