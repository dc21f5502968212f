// Attic token 6: the angle-exchanging lock (type 520). Three arrows (80 x 24, turning about their
// centres) stand with their centres at (380, 292), (500, 292) and (620, 292), turned 30, 40 and 200
// degrees; their right angles are 40, 30 and 200. Two arrows whose angles lie within 15 degrees
// exchange them (400 ms); "Play" (460, 480) presses every arrow 120 px down into its slot (800 ms):
// all right, the lamp lights; otherwise they slide back. An arrow shows orange while wrong, green
// while right, yellow while selected.
#include <cstdlib>
#include <string>
#include <utility>

#include "AtticGames.h"

namespace demo::attic {
namespace {

constexpr int kAngleLockW = 80, kAngleLockH = 24;

// An arrow pointing right: a shaft with a head, in the given colour, a dark rim round the shaft.
Picture AngleLockArrow(const std::string& name, int r, int g, int b) {
    return {name, kAngleLockW, kAngleLockH, [r, g, b](int x, int y, unsigned char* p) {
                const int across = std::abs(y - kAngleLockH / 2);
                const bool head = x >= 56 && across <= (kAngleLockW - 1 - x) / 2;
                const bool shaft = x >= 2 && x < 56 && across <= 5;
                if (shaft && (across == 5 || x == 2)) Set(p, 50, 40, 30);
                else if (shaft || head) Set(p, r, g, b);
            }};
}

// A slot the arrows are pressed into: a dark groove with a light edge.
void PaintAngleLockSlot(int x, int y, unsigned char* p) {
    const bool edge = x < 2 || y < 2 || x >= 86 || y >= 30;
    if (edge) Set(p, 150, 130, 100);
    else Set(p, 45, 35, 30);
}

// The play button: a blue plate with a light triangle.
void PaintAngleLockPlay(int x, int y, unsigned char* p) {
    const bool arrow = x >= 30 && x <= 50 && std::abs(y - 20) <= (50 - x) / 2 + 1;
    if (arrow) Set(p, 235, 240, 220);
    else Set(p, 60, 90, 170);
}

Group AngleLockPoint(const std::string& tile, const char* first, const char* right, float homeX) {
    // The places are corners: the game adds the arrow's pivot (its centre).
    return {"Point",
            {{"value", tile}, {"value2", first}, {"value3", right}},
            {},
            {},
            {},
            Point("vec_val1", homeX, 280) + Point("vec_val2", homeX, 400)};
}

}  // namespace

ATTIC_GAME(angle_lock) {
    Game game;
    game.token = 6;
    game.type = 520;
    game.pictures = LampPictures();
    game.pictures.push_back(AngleLockArrow("angle_wrong", 230, 140, 40));
    game.pictures.push_back(AngleLockArrow("angle_right", 70, 200, 90));
    game.pictures.push_back(AngleLockArrow("angle_selected", 245, 235, 80));
    game.pictures.push_back({"angle_slot", 88, 32, PaintAngleLockSlot});
    game.pictures.push_back({"angle_play", 80, 40, PaintAngleLockPlay});
    const std::string pivot = Point("anchor", kAngleLockW / 2, kAngleLockH / 2);
    const std::string wrong = State("spt_angle_wrong", "Wait", pivot);
    const std::string arrow =
        wrong + wrong + State("spt_angle_right", "Wait", pivot) + State("spt_angle_selected", "Wait", pivot);
    // The looks are no goals of the object actions: the arrows and the button are decorations.
    const std::string decorate = "\t<decorate>1</decorate>\n";
    game.objects = {{"angle_a", arrow, 1100, decorate},
                    {"angle_b", arrow, 1100, decorate},
                    {"angle_c", arrow, 1100, decorate},
                    {"angle_slot_a", State("spt_angle_slot", "Wait")},
                    {"angle_slot_b", State("spt_angle_slot", "Wait")},
                    {"angle_slot_c", State("spt_angle_slot", "Wait")},
                    {"angle_play", State("spt_angle_play", "Wait") + State("spt_angle_play", "Wait"), 1100, decorate},
                    Lamp("lamp_angle_lock")};
    // The slots are scenery (not puzzle objects), placed first to lie below the arrows.
    game.scene = Scene({{"angle_slot_a", 336, 396},
                        {"angle_slot_b", 456, 396},
                        {"angle_slot_c", 576, 396},
                        {"angle_a", 380, 292},
                        {"angle_b", 500, 292},
                        {"angle_c", 620, 292},
                        {"angle_play", 460, 480},
                        {"lamp_angle_lock", 700, 560}});
    Group add{"AddParams", {{"value", "800"}, {"value2", "400"}, {"value3", "15"}}, {}, {}, {}, ""};
    Group play{"Play", {{"value", "angle_play"}}, {}, {}, {}, Point("vec_val1", 460, 480)};
    game.behavior = LampBehavior("lamp_angle_lock", {"angle_a", "angle_b", "angle_c", "angle_play"},
                                 {add, AngleLockPoint("angle_a", "30", "40", 340),
                                  AngleLockPoint("angle_b", "40", "30", 460),
                                  AngleLockPoint("angle_c", "200", "200", 580), play});
    return game;
}

}  // namespace demo::attic
