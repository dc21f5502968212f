// Study token 3: the flower discs (type 93). Two green discs side by side, a yellow petal on each
// pointing at the other disc and wanting it: a click picks the left petal, a click on the right one
// sends each over to the other disc, and the window closes.
#include <cmath>
#include <string>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kFlowerDisc = 80, kFlowerGap = 100;
constexpr int kFlowerPetalW = 40, kFlowerPetalH = 10;
constexpr int kFlowerOriginX = 462, kFlowerOriginY = 352;

Picture FlowerDiscPicture() {
    return {"flower_disc", kFlowerDisc, kFlowerDisc,
            [](int x, int y, unsigned char* p) {
                const int dx = x - kFlowerDisc / 2, dy = y - kFlowerDisc / 2;
                if (dx * dx + dy * dy < 38 * 38) Set(p, 70, 150, 60);
            },
            true};
}

// A petal from its disc's centre outward; lighter under the pointer, orange once picked.
Picture FlowerPetalPicture(const char* look) {
    const std::string kind = look;
    return {std::string("flower_petal") + (kind.empty() ? "" : "_" + kind), kFlowerPetalW, kFlowerPetalH,
            [kind](int x, int y, unsigned char* p) {
                // Tapering from its root (x 0) to its tip.
                const float half = kFlowerPetalH / 2.0f * (1.0f - x / (kFlowerPetalW + 8.0f));
                if (std::fabs(y + 0.5f - kFlowerPetalH / 2.0f) > half) return;
                if (kind == "picked") return Set(p, 250, 140, 50);
                if (kind == "hover") return Set(p, 250, 250, 150);
                Set(p, 230, 220, 60);
            }};
}

std::string FlowerSprite(int id, int mutex, int left, const std::string& extra, const std::string& images) {
    return "\t\t<sprite>" + images + "<id>" + std::to_string(id) + "</id><mutex>" + std::to_string(mutex) + "</mutex>" +
           Point("position", static_cast<float>(left), 0) + extra + "</sprite>\n";
}

std::string FlowerDescription() {
    const std::string disc = "<States size=\"2\"><action>spt_flower_disc</action><action>spt_flower_disc</action></States>";
    const std::string petal =
        "<States size=\"4\"><action>spt_flower_petal</action><action>spt_flower_petal</action>"
        "<action>spt_flower_petal_hover</action><action>spt_flower_petal_picked</action></States>";
    const std::string discKeys = "<angles>4</angles><press_sound>click</press_sound>";
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kFlowerOriginX), static_cast<float>(kFlowerOriginY)) +
           "</field_data></Puzzle>\n\t<step>5</step>\n\t<divide_max_lim>150</divide_max_lim>\n"
           "\t<Sprites_Desc_States size=\"4\">\n" +
           FlowerSprite(1, 1, 0, discKeys, disc) + FlowerSprite(2, 2, kFlowerGap, discKeys, disc) +
           FlowerSprite(3, 100, 0, "<sequence>1</sequence><paint>2</paint><first_angle>0</first_angle>"
                                   "<press_sound>click</press_sound>",
                        petal) +
           FlowerSprite(4, 100, kFlowerGap, "<sequence>2</sequence><paint>1</paint><first_angle>2</first_angle>"
                                            "<press_sound>click</press_sound>",
                        petal) +
           "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(study, collect_flower) {
    Game game;
    game.token = 3;
    game.type = 93;
    game.pictures.push_back(FlowerDiscPicture());
    for (const char* look : {"", "hover", "picked"}) game.pictures.push_back(FlowerPetalPicture(look));
    game.scene = FlowerDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
