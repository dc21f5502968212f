// Study token 2: the relief of turning pieces (type 90). One stone piece carved with an arrow that
// points right and wants to point down: a click turns it a quarter, it shows its gold rim in place,
// and half a second later the window closes.
#include <cmath>
#include <string>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kReliefPiece = 96;
constexpr int kReliefOriginX = 512, kReliefOriginY = 352;

// The stone disc with its arrow along +x; lighter under the pointer, a gold rim once in place.
Picture ReliefPiecePicture(const char* look) {
    const std::string kind = look;
    return {std::string("relief_piece") + (kind.empty() ? "" : "_" + kind), kReliefPiece, kReliefPiece,
            [kind](int x, int y, unsigned char* p) {
                const int dx = x - kReliefPiece / 2, dy = y - kReliefPiece / 2, d = dx * dx + dy * dy;
                if (d >= 46 * 46) return;
                const bool done = kind == "done" || kind == "done_hover";
                const bool hover = kind == "hover" || kind == "done_hover";
                if (d >= 41 * 41) return done ? Set(p, 230, 190, 60) : Set(p, 90, 80, 70);
                const bool shaft = dx > -28 && dx < 20 && std::abs(dy) < 5;
                const bool head = dx >= 20 && dx < 36 && std::abs(dy) < 36 - dx;
                if (shaft || head) return Set(p, 60, 50, 40);
                const int lift = hover ? 30 : 0;
                Set(p, 170 + lift, 160 + lift, 140 + lift);
            },
            true};
}

std::string ReliefDescription() {
    std::string images = "<States size=\"6\">";
    for (const char* look : {"", "", "_hover", "", "_done", "_done_hover"})
        images += std::string("<action>spt_relief_piece") + look + "</action>";
    images += "</States>";
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kReliefOriginX), static_cast<float>(kReliefOriginY)) +
           "</field_data></Puzzle>\n\t<max_time_limit>0.5</max_time_limit>\n\t<Sprites_Desc_States size=\"1\">\n"
           "\t\t<sprite>" +
           images + "<id>1</id><mutex>1</mutex>" + Point("position", 0, 0) +
           "<first_angle>0</first_angle><angles>90</angles><user_sound1>click</user_sound1></sprite>\n"
           "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(study, bas_relief) {
    Game game;
    game.token = 2;
    game.type = 90;
    for (const char* look : {"", "hover", "done", "done_hover"}) game.pictures.push_back(ReliefPiecePicture(look));
    game.scene = ReliefDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
