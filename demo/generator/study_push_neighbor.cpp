// Study token 4: the lamps that put out their neighbours (type 83). Three round lamps on a dark
// plate: the left and the right one name the middle one, which names none, so lighting the middle
// lamp last lights all three and the window closes.
#include <string>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kLampSize = 50, kLampGap = 65;
constexpr int kLampOriginX = 422, kLampOriginY = 327;
constexpr int kLampPlateW = 200, kLampPlateH = 70;

// A round lamp: dark when out, warmer under the pointer, bright yellow when lit.
Picture LampPicture(const std::string& look, int r, int g, int b) {
    return {"lamp_" + look, kLampSize, kLampSize, [r, g, b](int x, int y, unsigned char* p) {
                const int dx = 2 * x + 1 - kLampSize, dy = 2 * y + 1 - kLampSize;
                if (dx * dx + dy * dy < (kLampSize - 4) * (kLampSize - 4)) Set(p, r, g, b);
            }};
}

std::string LampSprite(int id, int mutex, float left, float top, const std::string& neighbours,
                       const std::string& images) {
    return "\t\t<sprite>" + images + "<id>" + std::to_string(id) + "</id><mutex>" + std::to_string(mutex) + "</mutex>" +
           Point("position", left, top) + "<neighbors>" + neighbours + "</neighbors><user_sound1>click</user_sound1></sprite>\n";
}

std::string LampDescription() {
    const std::string lamp =
        "<States size=\"4\"><action>spt_lamp_out</action><action>spt_lamp_out</action>"
        "<action>spt_lamp_hover</action><action>spt_lamp_lit</action></States>";
    const std::string plate = "<States size=\"1\"><action>spt_lamp_plate</action></States>";
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kLampOriginX), static_cast<float>(kLampOriginY)) +
           "</field_data></Puzzle>\n\t<Sprites_Desc_States size=\"4\">\n" +
           "\t\t<sprite>" + plate + "<id>1</id><mutex>0</mutex>" + Point("position", -10, -10) + "</sprite>\n" +
           LampSprite(2, 1, 0, 0, "2", lamp) + LampSprite(3, 2, kLampGap, 0, "", lamp) +
           LampSprite(4, 3, 2 * kLampGap, 0, "2", lamp) + "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(study, push_neighbor) {
    Game game;
    game.token = 4;
    game.type = 83;
    game.pictures.push_back(Flat("lamp_plate", kLampPlateW, kLampPlateH, 50, 40, 35));
    game.pictures.push_back(LampPicture("out", 70, 55, 35));
    game.pictures.push_back(LampPicture("hover", 130, 105, 60));
    game.pictures.push_back(LampPicture("lit", 250, 230, 90));
    game.scene = LampDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
