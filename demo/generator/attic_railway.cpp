// Attic token 3: railway switches (type 522). One route of four nodes: the start (340, 300), the
// switch (480, 300), the final node (620, 300) and a siding (600, 420). The switch's exits name
// the siding first, so it stands the wrong way; a click turns it toward the final node, and "Play"
// (340, 440) lays the rail there (200 px a second). The expected ids are "1": a run into the siding
// restarts the puzzle.
#include <cstdlib>

#include "AtticGames.h"

namespace demo::attic {
namespace {

// The switch: a dark lever pointing up from its pivot near the bottom, a light knob at its tip.
void PaintRailSwitch(int x, int y, unsigned char* p) {
    if (y < 10) Set(p, 230, 200, 90);
    else Set(p, 60, 50, 45);
}

// A rail piece: two steel rails on brown sleepers; the texture repeats downwards as it stretches.
void PaintRail(int x, int y, unsigned char* p) {
    if (x == 2 || x == 3 || x == 10 || x == 11) Set(p, 190, 190, 200);
    else if (y % 8 < 3) Set(p, 120, 80, 40);
}

// The failed rail: the same in red.
void PaintRailFailed(int x, int y, unsigned char* p) {
    if (x == 2 || x == 3 || x == 10 || x == 11) Set(p, 230, 60, 50);
    else if (y % 8 < 3) Set(p, 140, 40, 30);
}

// The start button: a green plate with a light arrow.
void PaintRailPlay(int x, int y, unsigned char* p) {
    const bool arrow = x >= 24 && x <= 40 && std::abs(y - 20) <= (40 - x) / 2 + 1;
    if (arrow) Set(p, 235, 240, 220);
    else Set(p, 60, 150, 70);
}

}  // namespace

ATTIC_GAME(railway) {
    Game game;
    game.token = 3;
    game.type = 522;
    game.pictures = LampPictures();
    game.pictures.push_back({"rail_switch", 12, 44, PaintRailSwitch});
    game.pictures.push_back({"rail", 14, 64, PaintRail});
    game.pictures.push_back({"rail_failed", 14, 64, PaintRailFailed});
    game.pictures.push_back({"rail_play", 64, 40, PaintRailPlay});
    game.objects = {{"rail_switch", State("spt_rail_switch", "Wait") + State("spt_rail_switch", "Wait")},
                    {"rail_play", State("spt_rail_play", "Wait") + State("spt_rail_play", "Wait")},
                    Lamp("lamp_railway")};
    game.scene = Scene({{"rail_switch", 480, 300}, {"rail_play", 340, 440}, {"lamp_railway", 700, 560}});
    Group add{"AddParams", {{"value", "5"}, {"value3", "400"}}, {}, {}, {}, Point("vec_val5", 6, 40)};
    Group path{"Path",
               {{"value", "spt_rail"}, {"value3", "200"}, {"value6", "1"}, {"value7", "spt_rail_failed"}},
               {{340, 300}, {480, 300}, {620, 300}, {600, 420}},
               {},
               {"start", "rail_switch", "final", "siding"},
               "",
               {"1", "3|2", "1", "1"}};
    Group play{"Play", {{"value", "rail_play"}}, {}, {}, {}, Point("vec_val1", 340, 440)};
    game.behavior = LampBehavior("lamp_railway", {"rail_switch", "rail_play"}, {add, path, play});
    return game;
}

}  // namespace demo::attic
