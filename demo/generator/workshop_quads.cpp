// Workshop token 3: quads joined by lines (type 349). Three stone quads in a row, each marked with
// the number of lines it needs as white dots: the left and right quads one, the middle one two. The
// outer quads may link to the middle one, the middle one to both. A click on the left quad, then
// the middle one, draws the first line; the middle quad, then the right one, the second: every quad
// turns green, the lamp lights and the window closes.
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kQuadsSize = 64, kQuadsGap = 150, kQuadsLeft = 330, kQuadsTop = 330, kQuadsLineHeight = 6;

// A stone quad with `dots` white dots in a row across its middle; green once it has its lines.
Picture QuadsFacePicture(const std::string& name, int dots, bool done) {
    return {name, kQuadsSize, kQuadsSize, [dots, done](int x, int y, unsigned char* p) {
                const bool rim = x < 4 || y < 4 || x >= kQuadsSize - 4 || y >= kQuadsSize - 4;
                if (rim) {
                    Set(p, 200, 196, 180);
                    return;
                }
                for (int dot = 0; dot < dots; ++dot) {
                    const int cx = kQuadsSize / 2 + (2 * dot - (dots - 1)) * 10, dx = x - cx, dy = y - kQuadsSize / 2;
                    if (dx * dx + dy * dy < 36) {
                        Set(p, 250, 250, 250);
                        return;
                    }
                }
                if (done) Set(p, 60, 170, 80);
                else Set(p, 110, 104, 96);
            }};
}

// A frame round a quad (clear inside): amber under the pointer, white when selected, blue on a
// quad the selected one may link to.
Picture QuadsFramePicture(const std::string& name, int r, int g, int b) {
    return {name, kQuadsSize, kQuadsSize, [r, g, b](int x, int y, unsigned char* p) {
                if (x < 4 || y < 4 || x >= kQuadsSize - 4 || y >= kQuadsSize - 4) Set(p, r, g, b);
            }};
}

}  // namespace

ROOM_GAME(workshop, quads) {
    Game game;
    game.token = 3;
    game.type = 349;
    game.pictures = LampPictures();
    game.pictures.push_back(QuadsFacePicture("quad_one", 1, false));
    game.pictures.push_back(QuadsFacePicture("quad_one_done", 1, true));
    game.pictures.push_back(QuadsFacePicture("quad_two", 2, false));
    game.pictures.push_back(QuadsFacePicture("quad_two_done", 2, true));
    game.pictures.push_back(QuadsFramePicture("quad_hover", 240, 180, 60));
    game.pictures.push_back(QuadsFramePicture("quad_pick", 250, 250, 250));
    game.pictures.push_back(QuadsFramePicture("quad_cand", 80, 140, 250));
    game.pictures.push_back(Flat("quad_line", 8, kQuadsLineHeight, 230, 210, 120));
    const std::string decorate = "<decorate>1</decorate>\n";
    // A quad's state counts its lines from 1: states 0 to required + 1.
    const std::string one = State("spt_quad_one", "Wait"), two = State("spt_quad_two", "Wait");
    game.objects.push_back({"quad_a", one + one + State("spt_quad_one_done", "Wait"), 1100, decorate});
    game.objects.push_back({"quad_b", two + two + two + State("spt_quad_two_done", "Wait"), 1100, decorate});
    game.objects.push_back({"quad_c", one + one + State("spt_quad_one_done", "Wait"), 1100, decorate});
    // The highlights lie below the quads, so that a click finds the quad; the game draws them again
    // above.
    for (const char* light : {"quad_hover", "quad_pick", "quad_cand"})
        game.objects.push_back(
            {light, State(std::string("spt_") + light, "Wait") + State(std::string("spt_") + light, "Wait"), 1090, decorate});
    game.objects.push_back(Lamp("lamp_quads"));
    game.scene = Scene({{"quad_a", kQuadsLeft, kQuadsTop},
                        {"quad_b", kQuadsLeft + kQuadsGap, kQuadsTop},
                        {"quad_c", kQuadsLeft + 2 * kQuadsGap, kQuadsTop},
                        {"quad_hover", kQuadsLeft, kQuadsTop},
                        {"quad_pick", kQuadsLeft, kQuadsTop},
                        {"quad_cand", kQuadsLeft, kQuadsTop},
                        {"lamp_quads", 700, 560}},
                       // The frames show only once the game puts them on a quad (pointer, click).
                       {"quad_hover", "quad_pick", "quad_cand"});
    Group add, sounds, lights, a, b, c;
    add.name = "AddParams";
    add.texts = {{"value", "spt_quad_line"}};
    add.pointMembers = Point("vec_val5", kQuadsSize / 2.0f, (kQuadsSize - kQuadsLineHeight) / 2.0f);
    add.points = {{0.0f, -8.0f}, {0.0f, 8.0f}};
    sounds.name = "Sounds";
    sounds.texts = {{"value", "click"}, {"value2", "click"}};
    lights.name = "QuadParam";
    lights.texts = {{"value", "quad_hover"}, {"value2", "quad_pick"}, {"value3", "quad_cand"}};
    a.name = b.name = c.name = "Quad";
    a.texts = {{"value", "quad_a"}, {"value2", "1"}};
    a.actions = {"quad_b"};
    b.texts = {{"value", "quad_b"}, {"value2", "2"}};
    b.actions = {"quad_a", "quad_c"};
    c.texts = {{"value", "quad_c"}, {"value2", "1"}};
    c.actions = {"quad_b"};
    game.behavior = LampBehavior("lamp_quads", {"quad_a", "quad_b", "quad_c", "quad_hover", "quad_pick", "quad_cand"},
                                 {add, sounds, lights, a, b, c});
    return game;
}

}  // namespace demo::rooms
