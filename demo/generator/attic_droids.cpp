// Attic token 1: droid rendezvous (type 351). Droid a flies from (300, 300) to (460, 300) in a
// second, rests there two seconds and flies back in a second; droid b does the same from (660, 300)
// to (500, 300): resting, they stand R = 40 apart, and a click on either wins.
#include <cstdlib>

#include "AtticGames.h"

namespace demo::attic {
namespace {

// Three segments of four points: there, a rest (one point repeated), back.
std::vector<std::pair<float, float>> DroidPath(float fromX, float toX, float y) {
    std::vector<std::pair<float, float>> path;
    auto segment = [&](float a, float b) {
        for (int i = 0; i < 4; ++i) path.emplace_back(a + (b - a) * static_cast<float>(i) / 3.0f, y);
    };
    segment(fromX, toX);
    segment(toX, toX);
    segment(toX, fromX);
    return path;
}

// A round droid with a red eye.
void PaintDroid(int x, int y, unsigned char* p) {
    if ((x - 20) * (x - 20) + (y - 20) * (y - 20) > 400) return;
    const bool eye = (x - 20) * (x - 20) + (y - 16) * (y - 16) <= 16;
    if (eye) Set(p, 230, 40, 40);
    else Set(p, 170, 180, 195);
}

}  // namespace

ATTIC_GAME(droids) {
    Game game;
    game.token = 1;
    game.type = 351;
    game.pictures = LampPictures();
    game.pictures.push_back({"droid", 40, 40, PaintDroid});
    const std::string droid = State("spt_droid", "Wait") + State("spt_droid", "Wait");
    game.objects = {{"droid_a", droid}, {"droid_b", droid}, Lamp("lamp_droids")};
    game.scene = Scene({{"droid_a", 300, 300}, {"droid_b", 660, 300}, {"lamp_droids", 700, 560}});
    Group a{"Droid", {{"value", "droid_a"}}, {}, DroidPath(300, 460, 300), {"1", "0.5", "1"}, ""};
    Group b{"Droid", {{"value", "droid_b"}}, {}, DroidPath(660, 500, 300), {"1", "0.5", "1"}, ""};
    Group reach{"AddParams", {{"value", "40"}}, {}, {}, {}, ""};
    game.behavior = LampBehavior("lamp_droids", {"droid_a", "droid_b"}, {a, b, reach});
    return game;
}

}  // namespace demo::attic
