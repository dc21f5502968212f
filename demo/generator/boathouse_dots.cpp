// Boathouse token 4: the dots joined in order (type 56). Three grey dots of one figure on the field,
// two above and one below between them; the upper left one starts gold. A click on the upper right
// dot, which comes after it, lights it gold and a white line joins them; a click on the lower dot,
// the figure's last, draws the second line and the window closes. A dot's place is its centre, so
// the lines run through the dots' middles.
#include <string>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kDotsOriginX = 400, kDotsOriginY = 260;
constexpr int kDotsSize = 40;

// A round dot of one colour with a darker rim, on nothing; its hot spot is its centre.
Picture DotsDiscPicture(const std::string& name, int r, int g, int b) {
    Picture dot{name, kDotsSize, kDotsSize, [=](int x, int y, unsigned char* p) {
                    const int dx = 2 * x + 1 - kDotsSize, dy = 2 * y + 1 - kDotsSize;
                    const int d = dx * dx + dy * dy;
                    if (d < (kDotsSize - 8) * (kDotsSize - 8)) Set(p, r, g, b);
                    else if (d < kDotsSize * kDotsSize) Set(p, r / 2, g / 2, b / 2);
                }};
    dot.centred = true;
    return dot;
}

std::string DotsSprite(int x, int y, const std::string& before) {
    return "\t\t<sprite><States size=\"4\"><action>spt_dots_grey</action><action>spt_dots_grey</action>"
           "<action>spt_dots_hover</action><action>spt_dots_gold</action></States><mutex>1</mutex>" +
           Point("position", static_cast<float>(x), static_cast<float>(y)) + "<neighbors>" + before +
           "</neighbors></sprite>\n";
}

std::string DotsDescription() {
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kDotsOriginX), static_cast<float>(kDotsOriginY)) +
           "</field_data></Puzzle>\n\t<Sprites_Desc_States size=\"3\">\n" + DotsSprite(40, 60, "") +
           DotsSprite(180, 60, "0") + DotsSprite(110, 180, "1|-1") + "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(boathouse, dots) {
    Game game;
    game.token = 4;
    game.type = 56;
    game.pictures = {DotsDiscPicture("dots_grey", 130, 130, 130), DotsDiscPicture("dots_hover", 180, 180, 180),
                     DotsDiscPicture("dots_gold", 220, 180, 40)};
    game.scene = DotsDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
