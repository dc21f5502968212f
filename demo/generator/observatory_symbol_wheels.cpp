// Observatory token 4: the symbol wheels (type 187). Four brass wheels in a row on a dark plate
// whose corner stands at (340, 290), 80 apart; each shows one of four symbols: a red dot, a green
// bar, a blue cross, a white ring. The first three already show their targets (dot, bar, cross);
// the fourth shows a cross and wants the ring: one click on it turns it on and the code is entered.
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kSymbolWheelsOriginX = 340, kSymbolWheelsOriginY = 290;
constexpr int kWheelsPlateW = 344, kWheelsPlateH = 120, kWheelSize = 64;

// Whether the pixel's centre lies on symbol s of a wheel (measured from the wheel's middle).
bool WheelsSymbolAt(int symbol, float dx, float dy) {
    const float r2 = dx * dx + dy * dy;
    switch (symbol) {
        case 1: return r2 <= 10.0f * 10.0f;
        case 2: return dx >= -18 && dx <= 18 && dy >= -5 && dy <= 5;
        case 3: return (dx >= -4 && dx <= 4 && dy >= -16 && dy <= 16) || (dy >= -4 && dy <= 4 && dx >= -16 && dx <= 16);
        default: return r2 <= 16.0f * 16.0f && r2 >= 10.0f * 10.0f;
    }
}

// A brass wheel (lighter under the pointer) with its symbol in its colour.
Picture WheelsPicture(const std::string& name, int symbol, bool lit) {
    return {name, kWheelSize, kWheelSize, [=](int x, int y, unsigned char* p) {
                const float dx = x + 0.5f - kWheelSize / 2.0f, dy = y + 0.5f - kWheelSize / 2.0f;
                if (dx * dx + dy * dy > 30.0f * 30.0f) return;
                if (WheelsSymbolAt(symbol, dx, dy)) {
                    static const int colours[4][3] = {{210, 40, 30}, {40, 170, 60}, {40, 80, 210}, {245, 245, 245}};
                    const int* c = colours[symbol - 1];
                    Set(p, c[0], c[1], c[2]);
                } else if (lit) {
                    Set(p, 230, 190, 90);
                } else {
                    Set(p, 180, 140, 60);
                }
            }};
}

std::string WheelsSprite(int id, float x, int first, int need) {
    std::vector<std::string> images = {"spt_wheel_sym1"};
    for (int symbol = 1; symbol <= 4; ++symbol) {
        images.push_back("spt_wheel_sym" + std::to_string(symbol));
        images.push_back("spt_wheel_sym" + std::to_string(symbol) + "_lit");
    }
    return "\t\t<sprite>" + StatesList(images) + "<id>" + std::to_string(id) + "</id><mutex>100</mutex>" +
           Point("position", x, 28) + "<first_state>" + std::to_string(first) + "</first_state><need_state>" +
           std::to_string(need) + "</need_state><sequence>2</sequence><press_sound>click</press_sound></sprite>\n";
}

std::string SymbolWheelsDescription() {
    std::string sprites = "\t\t<sprite>" + StatesList({"spt_wheels_plate", "spt_wheels_plate"}) + "<mutex>0</mutex>" +
                          Point("position", 0, 0) + "</sprite>\n";
    const int first[] = {1, 2, 3, 3}, need[] = {1, 2, 3, 4};
    for (int i = 0; i < 4; ++i) sprites += WheelsSprite(i + 1, 12.0f + 84.0f * static_cast<float>(i), first[i], need[i]);
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kSymbolWheelsOriginX), static_cast<float>(kSymbolWheelsOriginY)) +
           "</field_data></Puzzle>\n\t<Sprites_Desc_States size=\"5\">\n" + sprites +
           "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(observatory, symbol_wheels) {
    Game game;
    game.token = 4;
    game.type = 187;
    game.pictures.push_back(Flat("wheels_plate", kWheelsPlateW, kWheelsPlateH, 40, 35, 50));
    for (int symbol = 1; symbol <= 4; ++symbol) {
        const std::string name = "wheel_sym" + std::to_string(symbol);
        game.pictures.push_back(WheelsPicture(name, symbol, false));
        game.pictures.push_back(WheelsPicture(name + "_lit", symbol, true));
    }
    game.scene = SymbolWheelsDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
