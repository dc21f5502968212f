// Attic token 7: carry and unlock (type 525). Two jars, red at (360, 300) and blue at (440, 300),
// and two shelves, the left one at (360, 440) and the right one at (500, 440). A click takes a jar
// up, the next click over a free shelf puts it there (the jar goes into the shelf's look, the jar
// itself out of the window at (-400, -400)); anywhere else it flies home. With both shelves filled
// the lever at (640, 300) turns gold, and a click on it checks after a second: red on the left and
// blue on the right turn both shelves green and win; a wrong pair shows red shelves and starts the
// puzzle again.
#include <cstdlib>

#include "AtticGames.h"

namespace demo::attic {
namespace {

constexpr int kCarryJarW = 40, kCarryJarH = 48, kCarryShelfW = 100, kCarryShelfH = 60;

// A jar: a rounded body of the colour under a light lid.
Painter CarryJar(int r, int g, int b) {
    return [r, g, b](int x, int y, unsigned char* p) {
        if (y < 8) {
            if (x >= 8 && x < kCarryJarW - 8) Set(p, 220, 210, 190);
            return;
        }
        const int dx = x < 6 ? 6 - x : (x >= kCarryJarW - 6 ? x - (kCarryJarW - 7) : 0);
        const int dy = y >= kCarryJarH - 6 ? y - (kCarryJarH - 7) : 0;
        if (dx * dx + dy * dy <= 36) Set(p, r, g, b);
    };
}

// A shelf: a brown plank along the bottom, and above it, once filled, a jar outline of the colour
// (grey while it waits for the check, red for a wrong jar, green for a right one).
Painter CarryShelf(bool filled, int r, int g, int b) {
    return [filled, r, g, b](int x, int y, unsigned char* p) {
        if (y >= kCarryShelfH - 14) {
            Set(p, y < kCarryShelfH - 11 ? 200 : 150, y < kCarryShelfH - 11 ? 150 : 100, 60);
            return;
        }
        if (!filled) return;
        const bool inside = x >= 30 && x < 70 && y >= 4;
        const bool rim = inside && (x < 34 || x >= 66 || y < 8);
        if (rim) Set(p, r, g, b);
        else if (inside) Set(p, r / 2, g / 2, b / 2);
    };
}

// The lever: a rod on a base, its knob grey while locked, gold once unlocked.
Painter CarryLever(int r, int g, int b) {
    return [r, g, b](int x, int y, unsigned char* p) {
        if (y >= 64) Set(p, 80, 70, 60);
        else if (y < 16) Set(p, r, g, b);
        else if (x >= 9 && x < 15) Set(p, 160, 160, 170);
    };
}

}  // namespace

ATTIC_GAME(carry_unlock) {
    Game game;
    game.token = 7;
    game.type = 525;
    game.pictures = LampPictures();
    game.pictures.push_back({"carry_jar_red", kCarryJarW, kCarryJarH, CarryJar(210, 50, 40)});
    game.pictures.push_back({"carry_jar_blue", kCarryJarW, kCarryJarH, CarryJar(50, 90, 220)});
    game.pictures.push_back({"carry_shelf", kCarryShelfW, kCarryShelfH, CarryShelf(false, 0, 0, 0)});
    game.pictures.push_back({"carry_shelf_held", kCarryShelfW, kCarryShelfH, CarryShelf(true, 170, 170, 170)});
    game.pictures.push_back({"carry_shelf_wrong", kCarryShelfW, kCarryShelfH, CarryShelf(true, 230, 40, 40)});
    game.pictures.push_back({"carry_shelf_right", kCarryShelfW, kCarryShelfH, CarryShelf(true, 60, 220, 80)});
    game.pictures.push_back({"carry_lever_locked", 24, 80, CarryLever(120, 120, 120)});
    game.pictures.push_back({"carry_lever_open", 24, 80, CarryLever(240, 200, 40)});
    // A jar's states: resting, carried and two placed ones; the place's number picks the entry of the
    // jar's list, so the red jar ends in its last state on the left shelf, the blue one on the right.
    auto jar = [](const std::string& sprite) {
        return State(sprite, "Wait") + State(sprite, "Wait") + State(sprite, "Wait") + State(sprite, "Wait");
    };
    // A shelf's states: empty, (unused), holding a jar, a wrong jar, the right jar.
    const std::string shelf = State("spt_carry_shelf", "Wait") + State("spt_carry_shelf", "Wait") +
                              State("spt_carry_shelf_held", "Wait") + State("spt_carry_shelf_wrong", "Wait") +
                              State("spt_carry_shelf_right", "Wait");
    game.objects = {{"carry_jar_red", jar("spt_carry_jar_red"), 1102},
                    {"carry_jar_blue", jar("spt_carry_jar_blue"), 1102},
                    {"carry_shelf_left", shelf},
                    {"carry_shelf_right", shelf},
                    {"carry_lever", State("spt_carry_lever_locked", "Wait") + State("spt_carry_lever_open", "Wait")},
                    Lamp("lamp_carry")};
    game.scene = Scene({{"carry_jar_red", 360, 300},
                        {"carry_jar_blue", 440, 300},
                        {"carry_shelf_left", 360, 440},
                        {"carry_shelf_right", 500, 440},
                        {"carry_lever", 640, 300},
                        {"lamp_carry", 700, 560}});
    Group add{"AdditionalParam", {{"value", "1"}}, {}, {}, {}, ""};
    Group drag{"DragObjects", {}, {}, {}, {"carry_jar_red", "carry_jar_blue"}, Point("vec_val1", -400, -400),
               {"0|1|3|2", "0|1|2|3"}};
    // W: a filled shelf holds a jar (state 2); the check shows the last entry (right) or the one
    // before it (wrong).
    Group watch{"WatchElements", {{"value", "0|1|2|2|3|4"}}, {}, {}, {"carry_shelf_left", "carry_shelf_right"}, "",
                {"2", "3"}, {"0", "0"}};
    Group lever{"UnlockButton", {{"value", "carry_lever"}, {"value2", "0|1"}}, {}, {}, {"3", "3"}, ""};
    game.behavior = LampBehavior("lamp_carry",
                                 {"carry_jar_red", "carry_jar_blue", "carry_shelf_left", "carry_shelf_right",
                                  "carry_lever"},
                                 {add, drag, watch, lever});
    return game;
}

}  // namespace demo::attic
