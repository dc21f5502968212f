// Attic token 11: the good guy who cleans spreading points (type 515). Four round points in a row
// at x 340, 440, 540 and 640, y 300 (48 x 48), each linked to its neighbours; the yellow good guy
// stands on the first, the third is bad (purple). The points he can reach glow green; a click on
// the second walks him there (400 ms), the bad third point next to his arrival turns clean, no bad
// point is left, the lamp lights and the window closes.
#include <cstdlib>
#include <string>

#include "AtticGames.h"

namespace demo::attic {
namespace {

constexpr int kGoodGuyPointSize = 48;
constexpr int kGoodGuyW = 24, kGoodGuyH = 32;

// A round point of the given colour with a darker rim; `spots` adds dark spots (the bad look).
Picture GoodGuyPoint(const std::string& name, int r, int g, int b, bool spots) {
    return {name, kGoodGuyPointSize, kGoodGuyPointSize, [r, g, b, spots](int x, int y, unsigned char* p) {
                const int dx = x - 24, dy = y - 24, d2 = dx * dx + dy * dy;
                if (d2 > 23 * 23) return;
                if (d2 > 20 * 20) Set(p, r / 2, g / 2, b / 2);
                else if (spots && (std::abs(dx - 6) + std::abs(dy + 5) < 5 || std::abs(dx + 7) + std::abs(dy - 6) < 4))
                    Set(p, 50, 10, 50);
                else Set(p, r, g, b);
            }};
}

// The good guy: a yellow body under a round head.
void PaintGoodGuy(int x, int y, unsigned char* p) {
    const int hx = x - 12, hy = y - 8;
    if (hx * hx + hy * hy <= 49) Set(p, 250, 225, 150);
    else if (y >= 15 && x >= 4 && x < 20) Set(p, 240, 200, 60);
}

}  // namespace

ATTIC_GAME(good_guy) {
    Game game;
    game.token = 11;
    game.type = 515;
    game.pictures = LampPictures();
    game.pictures.push_back(GoodGuyPoint("guy_point_clean", 90, 160, 220, false));
    game.pictures.push_back(GoodGuyPoint("guy_point_bad", 150, 40, 150, true));
    game.pictures.push_back(GoodGuyPoint("guy_point_offered", 120, 220, 120, false));
    game.pictures.push_back({"good_guy", kGoodGuyW, kGoodGuyH, PaintGoodGuy});
    // States: 1 clean, 2 bad (its next state is the clean one), 3 clean and within reach.
    const std::string point = State("spt_guy_point_clean", "Wait") + State("spt_guy_point_clean", "Wait") +
                              State("spt_guy_point_bad", "Wait", "<jump_to_state>1</jump_to_state>") +
                              State("spt_guy_point_offered", "Wait");
    // The game moves the guy and the points through their states itself: they are no part of the
    // completion test of the object actions.
    const std::string decorate = "<decorate>1</decorate>";
    game.objects = {{"good_guy", State("spt_good_guy", "Wait") + State("spt_good_guy", "Wait"), 1100, decorate}};
    std::vector<std::tuple<std::string, int, int>> placed = {{"good_guy", 340, 240}};
    std::vector<std::string> puzzle = {"good_guy"};
    std::vector<Group> groups = {
        {"GoodGuy", {{"value", "good_guy"}, {"value2", "guy_point_1"}}, {}, {}, {}, Point("vec_val1", 12, -30)},
        {"AddParams", {{"value", "400"}}},
        {"Skip", {{"value7", "0"}}, {}, {}, {"guy_point_2"}}};
    for (int i = 1; i <= 4; ++i) {
        const std::string name = "guy_point_" + std::to_string(i);
        game.objects.push_back({name, point, 1100, decorate});
        placed.emplace_back(name, 240 + 100 * i, 300);
        puzzle.push_back(name);
        Group group{"Point", {{"value", name}, {"value2", i == 3 ? "2" : "1"}}, {}, {}, {},
                    Point("vec_val1", 240.0f + 100 * i, 300)};
        if (i > 1) group.actions.push_back("guy_point_" + std::to_string(i - 1));
        if (i < 4) group.actions.push_back("guy_point_" + std::to_string(i + 1));
        groups.push_back(group);
    }
    game.objects.push_back(Lamp("lamp_good_guy"));
    placed.emplace_back("lamp_good_guy", 700, 560);
    game.scene = Scene(placed);
    game.behavior = LampBehavior("lamp_good_guy", puzzle, groups);
    return game;
}

}  // namespace demo::attic
